// The tests of the main view's tool windows: each test builds a main view of
// its own, on the shared display and in a private network namespace, with
// an empty settings folder.
#pragma once

#include "app/MainContentComponent.h"
#include "common/gui_session.h"
#include "common/network_guard.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class WindowsTest : public ::testing::Test
{
public:
    static Cwindowstate* entry(int i) { return root->guiprefs->windows[i]; }

    static juce::Rectangle<int> centredOnScreen(int width, int height)
    {
        const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        return juce::Rectangle<int>(width, height).withCentre(area.getCentre());
    }

protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == 0)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        if (!onlyLoopback())
            GTEST_SKIP() << "needs a private network namespace with loopback only";
        gui = gui_startSession();
        settings_folder().deleteRecursively();
        workingFolder = juce::File::getCurrentWorkingDirectory();
        mainWindow = std::make_unique<juce::DocumentWindow>("tool windows test", juce::Colours::black, 0);
        view = std::make_unique<MainContentComponent>(mainWindow.get());
    }

    void TearDown() override
    {
        view.reset();
        mainWindow.reset();
        if (gui != nullptr)
            workingFolder.setAsCurrentWorkingDirectory();
    }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    juce::File workingFolder;
    std::unique_ptr<juce::DocumentWindow> mainWindow;
    std::unique_ptr<MainContentComponent> view;
};
