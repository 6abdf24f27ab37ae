// Shift and an arrow step a module's tabs: which keys count, and what
// happens at either end.
#include "widgets/toolmodule.h"

#include <gtest/gtest.h>

namespace
{
using Mods = juce::ModifierKeys;

TEST(ToolModule, OnlyShiftWithLeftOrRightIsAStep)
{
    struct Case
    {
        int key;
        int mods;
        int step;
    };
    const Case cases[] = {
        { juce::KeyPress::rightKey, Mods::shiftModifier, 1 },
        { juce::KeyPress::leftKey, Mods::shiftModifier, -1 },
        // A mouse button held meanwhile does not make it another key.
        { juce::KeyPress::leftKey, Mods::shiftModifier | Mods::leftButtonModifier, -1 },
        { juce::KeyPress::rightKey, 0, 0 },
        { juce::KeyPress::rightKey, Mods::shiftModifier | Mods::ctrlModifier, 0 },
        { juce::KeyPress::leftKey, Mods::shiftModifier | Mods::altModifier, 0 },
        { juce::KeyPress::upKey, Mods::shiftModifier, 0 },
        { 'a', Mods::shiftModifier, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolmodule_tabStep(juce::KeyPress(c.key, Mods(c.mods), 0)), c.step)
            << "key " << c.key << " mods " << c.mods;
}

TEST(ToolModule, StepStopsAtEitherEndAndStaysWithinCount)
{
    juce::TabbedComponent tabs(juce::TabbedButtonBar::TabsAtTop);
    for (const char* name : { "A", "B", "C" })
        tabs.addTab(name, juce::Colours::grey, nullptr, false);
    const juce::KeyPress right(juce::KeyPress::rightKey, Mods::shiftModifier, 0);
    const juce::KeyPress left(juce::KeyPress::leftKey, Mods::shiftModifier, 0);

    tabs.setCurrentTabIndex(0, false);
    EXPECT_TRUE(toolmodule_stepTab(left, tabs, 3));
    EXPECT_EQ(tabs.getCurrentTabIndex(), 0);
    EXPECT_TRUE(toolmodule_stepTab(right, tabs, 3));
    EXPECT_EQ(tabs.getCurrentTabIndex(), 1);
    // A count below the tabs held keeps the rest out of reach.
    EXPECT_TRUE(toolmodule_stepTab(right, tabs, 2));
    EXPECT_EQ(tabs.getCurrentTabIndex(), 1);
    EXPECT_TRUE(toolmodule_stepTab(right, tabs, 3));
    EXPECT_TRUE(toolmodule_stepTab(right, tabs, 3));
    EXPECT_EQ(tabs.getCurrentTabIndex(), 2);
    EXPECT_FALSE(toolmodule_stepTab(juce::KeyPress(juce::KeyPress::leftKey), tabs, 3));
    EXPECT_EQ(tabs.getCurrentTabIndex(), 2);
}
} // namespace
