// The main window's first paint comes before the message loop runs: what
// the start values announced must be in place by then, also where handling
// one record announces another (the chosen DCA names its bank button).
#include "mainview_fixture.h"

#include <gtest/gtest.h>

namespace
{
bool showsButton(const juce::Component& c, const juce::String& text)
{
    if (const auto* button = dynamic_cast<const juce::Button*>(&c); button != nullptr && button->getButtonText() == text)
        return true;
    for (const auto* child : c.getChildren())
        if (showsButton(*child, text))
            return true;
    return false;
}

using StartValuesTest = MainViewFixture;

TEST_F(StartValuesTest, AreShownBeforeTheMessageLoopRuns)
{
    ASSERT_FALSE(showsButton(*view, "DCA 1")) << "the DCA bank is named before its DCA is chosen";
    view->paintStartValues();
    EXPECT_TRUE(showsButton(*view, "DCA 1"));
}
} // namespace
