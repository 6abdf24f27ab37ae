// What every tool-window module shares around its tabs: the framed fill,
// the area inside the frame, and stepping the tabs with Shift and an arrow.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

void toolmodule_paintFrame(juce::Graphics& g, const juce::Component& module);
juce::Rectangle<int> toolmodule_inner(const juce::Component& module);
// +1 for Shift+Right, -1 for Shift+Left (Shift alone), else 0.
int toolmodule_tabStep(const juce::KeyPress& key);
