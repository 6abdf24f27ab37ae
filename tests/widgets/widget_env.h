// Shared set-up of the widget tests: the framework's GUI services and the
// program's look-and-feel for the whole run, a record queue to read what a
// control posts, and small parameter trees built by hand.
#pragma once

#include "model/logic.h"
#include "model/os_msg.h"
#include "common/gui_environment.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// A click as the framework delivers it from the mouse, then the loop runs.
void click(juce::Button& button);

// True when a display is there for real windows (tests run under Xvfb).
bool haveDisplay();

// A parent node of kind NODE_CH, strip 5, owning the parameters added to
// it, and the queue that takes their change records.
class BoundControlTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Cparam* add(Cparam* p);
    // Marks the value stored and valid without posting anything.
    static void preset(Cparam* p, int value);
    // Takes every waiting record.
    std::vector<sMSG> records();

    Cnode strip{ "strip", NODE_CH, 5 };
    CmessageQueue queue{ nullptr, nullptr };
    std::vector<std::unique_ptr<Cparam>> owned;
};
