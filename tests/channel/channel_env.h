// Shared set-up of the channel-editor tests: the framework's GUI services
// and the program's look for the whole run, the trees built once, a queue
// that is not running to catch what the code under test notifies, and a main
// view with a strip area for the move pad.
#pragma once

#include "common/gui_environment.h"

#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "pageapi/MainView.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>


class FakeMainView : public MainView
{
public:
    juce::Component* stripArea() override { return &strips; }
    void compactToggleToFront(bool) override { ++compactToFront; }

    juce::Component strips;
    int compactToFront = 0;
};

class ChannelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The parameters notified since the last call, oldest first.
    std::vector<Cparam*> notified();
    // Sets p without a record left in the queue.
    void quietly(Cparam* p, int value);
    // Fills bank b with the given strips in its first slots and sets count.
    void setBank(int b, const std::vector<int>& strips);
    std::vector<int> bankSlots(int b, int n) const;

    std::unique_ptr<CmessageQueue> queue;

private:
    Croot* savedRoot = nullptr;
    Clocal* savedLocal = nullptr;
};
