// A test program's GUI services and the program's look, set up once for the
// whole run: register it with gui_environment() from one file of the program.
#pragma once

#include "common/gui_session.h"

#include "widgets/lookandfeel.h"

#include <gtest/gtest.h>

#include <memory>

class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = gui_startSession();
        look = std::make_unique<DefaultLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        look.reset();
        gui.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    std::unique_ptr<DefaultLookAndFeel> look;
};
