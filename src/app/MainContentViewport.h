// The scrolling frame of the main view's strip area. The main view's layout
// depends on what the frame shows, so every move or resize of the visible
// area lays the view out again.
#pragma once

#include "widgets/my_Viewport.h"

class MainContentComponent;

class MainContentViewport : public juce::kViewport
{
public:
    explicit MainContentViewport(MainContentComponent* view) : mainView(view) {}

    void visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea) override;

private:
    MainContentComponent* const mainView;
};
