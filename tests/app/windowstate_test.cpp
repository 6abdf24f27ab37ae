// The stored main-window state is outside input: only a text that can place
// the window on a screen is restored, rewritten from the values read.
#include "app/windowstate.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const char* stored;
    const char* restored; // null: passed over
};

TEST(WindowState, OnlyTextsThatPlaceTheWindowOnAScreenAreRestored)
{
    // Two screens side by side.
    juce::RectangleList<int> screens;
    screens.add({ 0, 0, 1920, 1200 });
    screens.add({ 1920, 0, 1280, 1024 });
    const Case cases[] = {
        { "0 20 30 1172 740", nullptr }, // five numbers
        { "20 30 1172 740", "20 30 1172 740" },
        { "  20\t30 1172 740 ", "20 30 1172 740" },
        { "fs 20 30 1172 740", "fs 20 30 1172 740" },
        { "20 30 1172 740 frame 28 1 1 1", "20 30 1172 740 frame 28 1 1 1" },
        { "fs 2000 30 1172 740 frame 0 0 0 0", "fs 2000 30 1172 740 frame 0 0 0 0" },
        { "-500 -20 1172 740", "-500 -20 1172 740" },
        // What crashed the program at every start.
        { "0 99999 2147483647 2147483647", nullptr },
        { "0 0 2147483647 2147483647", nullptr },
        { "2147483647 0 1172 740", nullptr },
        { "-2147483648 -2147483648 1172 740", nullptr },
        { "0 0 99999999999 740", nullptr },
        // Off every screen, or a size the window cannot take.
        { "99999 0 1172 740", nullptr },
        { "3200 0 1172 740", nullptr },
        { "0 -800 1172 740", nullptr },
        { "20 30 399 740", nullptr },
        { "20 30 1172 10001", nullptr },
        { "20 30 0 0", nullptr },
        { "20 30 -1172 740", nullptr },
        // Not the framework's words or numbers.
        { "", nullptr },
        { "20 30 1172", nullptr },
        { "20 30 1172 740 extra", nullptr },
        { "20 30 1172 740 frame 28 1 1", nullptr },
        { "20 30 1172 740 frame 28 1 1 5000", nullptr },
        { "20 30 1172 740 frame -1 0 0 0", nullptr },
        { "fsx 20 30 1172 740", nullptr },
        { "20 30 1172.5 740", nullptr },
        { "20 30 1172x 740", nullptr },
        { "20 - 1172 740", nullptr },
        { "0x20 30 1172 740", nullptr },
    };
    for (const Case& c : cases)
    {
        const std::optional<juce::String> restored = windowstate_usable(c.stored, screens, { 400, 10000 });
        if (c.restored == nullptr)
            EXPECT_FALSE(restored.has_value()) << '"' << c.stored << "\" gave \"" << *restored << '"';
        else
            EXPECT_EQ(restored.value_or("(passed over)"), c.restored) << c.stored;
    }
}

// A window placed on a display's usable area: shrunk to it where larger,
// moved in as little as needed, its title bar never above the area's top.
TEST(WindowState, AWindowIsFittedIntoTheUsableArea)
{
    struct Fit
    {
        const char* what;
        juce::Rectangle<int> window, usable, expected;
    };
    const juce::Rectangle<int> small(0, 0, 1024, 768);
    const juce::Rectangle<int> large(0, 0, 1920, 1200);
    const juce::Rectangle<int> panelled(0, 24, 1024, 720);
    const Fit cases[] = {
        { "fits where it is", { 100, 80, 800, 600 }, small, { 100, 80, 800, 600 } },
        { "80 user slots", { 40, 60, 3810, 717 }, large, { 0, 60, 1920, 717 } },
        { "wider and higher", { 40, 60, 3810, 900 }, small, { 0, 0, 1024, 768 } },
        { "title bar above the screen", { 100, -20, 600, 400 }, small, { 100, 0, 600, 400 } },
        { "below a top panel", { 100, 0, 600, 400 }, panelled, { 100, 24, 600, 400 } },
        { "off the right and bottom", { 900, 700, 600, 400 }, small, { 424, 368, 600, 400 } },
        { "the main view centred", { -74, 28, 1172, 740 }, small, { 0, 28, 1024, 740 } },
        { "second display", { 1800, 100, 400, 300 }, { 1920, 0, 1024, 768 }, { 1920, 100, 400, 300 } },
    };
    for (const Fit& c : cases)
        EXPECT_EQ(windowstate_onScreen(c.window, c.usable), c.expected) << c.what;
}
} // namespace
