// A test that needs the display and the framework's GUI services: skipped
// without a display. A fixture that sets up more calls this SetUp first and
// returns when it skipped.
#pragma once

#include "common/gui_session.h"
#include "editor_process.h"

#include <gtest/gtest.h>

#include <memory>

class DisplayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!editor_process::haveDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        gui = gui_startSession();
    }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};
