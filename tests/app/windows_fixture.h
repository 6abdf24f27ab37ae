// The tests of the main view's tool windows: each test builds a main view of
// its own, on the shared display and in a private network namespace, with
// an empty settings folder.
#pragma once

#include "mainview_fixture.h"

#include "model/guiprefs.h"
#include "model/root.h"

class WindowsTest : public MainViewFixture
{
public:
    static Cwindowstate* entry(int i) { return root->guiprefs->windows[i]; }

    static juce::Rectangle<int> centredOnScreen(int width, int height)
    {
        const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        return juce::Rectangle<int>(width, height).withCentre(area.getCentre());
    }
};
