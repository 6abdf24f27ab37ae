// The main view built in this process, in a window of its own, with an
// empty settings folder, for the tests that work it as the program does.
// It opens the link's socket, so it needs the private network namespace,
// and a display.
#pragma once

#include "app/MainContentComponent.h"
#include "app/storedstate.h"
#include "common/gui_session.h"
#include "common/network_guard.h"

#include "link/OscCom.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class MainViewFixture : public ::testing::Test
{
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
        mainWindow = std::make_unique<juce::DocumentWindow>("main view test", juce::Colours::black, 0);
        resetProcessState();
        beforeView();
        view = std::make_unique<MainContentComponent>(mainWindow.get());
        // As the main window does once its first paint is out.
        state_loadLibrary();
    }

    // What a test needs in place before the view is built, once the
    // framework's GUI services run.
    virtual void beforeView() {}

    // The program builds one main view per process; a view built earlier in
    // this process leaves these behind.
    static void resetProcessState()
    {
        osc::remoteIP.clear(); // else the next view's link ignores the console address it is pointed at
        userwidth[0] = userwidth[1] = 0.0f;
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
