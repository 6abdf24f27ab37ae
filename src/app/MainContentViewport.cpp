/*
 * Turns each visible-area change into a full re-layout through resized(), ignoring the rectangle.
 */
#include "MainContentViewport.h"

#include "MainContentComponent.h"

void MainContentViewport::visibleAreaChanged(const juce::Rectangle<int>&) { mainView->resized(); }
