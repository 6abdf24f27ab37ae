// The real program's file dialog as a user sees it: opened with a key
// command (Ctrl+L, the channel preset's load), read from a shot of the
// screen. A file entry's size and date, and the labels of the dialog's
// buttons, the disabled "Open" included, stand out from their backgrounds
// by a contrast of at least 4.5:1, the arrow of its "up" button by 3:1. On
// a virtual display of the size the dialog was found dim on, without a
// window manager and under openbox, idle and with every core busy, inside
// the private network namespace the test run provides.
#include "common/busy_loops.h"
#include "editor_process.h"
#include "own_screen.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace editor_process;

constexpr const char* dialogTitle = "Please select channel preset...";
constexpr double readable = 4.5;

double luminance(juce::Colour c)
{
    const auto linear = [](juce::uint8 v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.getRed()) + 0.7152 * linear(c.getGreen()) + 0.0722 * linear(c.getBlue());
}

double contrast(juce::Colour a, juce::Colour b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the lettering in an area against the area's background
// (the colour most of its pixels have): the highest that a few of its
// pixels reach, so that a stray pixel does not count as lettering.
double letteringContrast(const juce::Image& shot, juce::Rectangle<int> area)
{
    constexpr size_t lettering = 5;
    area = area.getIntersection(shot.getBounds());
    std::map<juce::uint32, int> counts;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ++counts[shot.getPixelAt(x, y).getARGB()];
    if (counts.empty())
        return 0.0;
    const auto background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                            })->first;
    std::vector<double> contrasts;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            contrasts.push_back(contrast(shot.getPixelAt(x, y), juce::Colour(background)));
    if (contrasts.size() < lettering)
        return 0.0;
    std::nth_element(contrasts.begin(), contrasts.begin() + (lettering - 1), contrasts.end(), std::greater<>());
    return contrasts[lettering - 1];
}

bool near(juce::Colour c, juce::uint32 argb)
{
    const juce::Colour w(argb);
    return std::abs(c.getRed() - w.getRed()) + std::abs(c.getGreen() - w.getGreen())
               + std::abs(c.getBlue() - w.getBlue())
           <= 6;
}

// Where the dialog's parts are in a shot of it, found by the colours the
// program's look gives them.
struct DialogParts
{
    // The file list's first entry, the one file of the folder.
    juce::Rectangle<int> firstEntry;
    // The text buttons along the bottom, left to right.
    std::vector<juce::Rectangle<int>> buttons;
    // The "up" button beside the folder box, above the list's right end.
    juce::Rectangle<int> up;
};

constexpr juce::uint32 listBackground = 0xFF2A2A2A;
constexpr juce::uint32 buttonFrame = 0xFF8A8A8A;
constexpr int entryHeight = 22;

// The longest run of the colour down the column x; empty when none.
juce::Range<int> longestRunDown(const juce::Image& shot, int x, int top, int bottom,
                                const std::function<bool(juce::Colour)>& in)
{
    juce::Range<int> longest, run;
    for (int y = top; y < bottom; ++y)
    {
        if (in(shot.getPixelAt(x, y)))
            run = run.isEmpty() ? juce::Range<int>(y, y + 1) : run.withEnd(y + 1);
        else
            run = {};
        if (run.getLength() > longest.getLength())
            longest = run;
    }
    return longest;
}

// The framed boxes that lie across columns x0 to x1 within rows top to
// bottom, left to right. Each side of a box's frame is a run down a few
// adjacent columns: a box's left side and its right side come one after
// the other.
std::vector<juce::Rectangle<int>> framedBoxes(const juce::Image& shot, int x0, int x1, int top, int bottom)
{
    const auto isFrame = [](juce::Colour c) { return near(c, buttonFrame); };
    std::vector<juce::Rectangle<int>> sides;
    for (int x = std::max(0, x0); x < std::min(x1, shot.getWidth()); ++x)
    {
        const juce::Range<int> run = longestRunDown(shot, x, std::max(0, top), bottom, isFrame);
        if (run.getLength() < 12)
            continue;
        const juce::Rectangle<int> column(x, run.getStart(), 1, run.getLength());
        if (!sides.empty() && sides.back().getRight() == x)
            sides.back() = sides.back().getUnion(column);
        else
            sides.push_back(column);
    }
    std::vector<juce::Rectangle<int>> boxes;
    for (size_t i = 0; i + 1 < sides.size(); i += 2)
        boxes.push_back(sides[i].getUnion(sides[i + 1]));
    return boxes;
}

std::optional<DialogParts> findParts(const juce::Image& shot)
{
    const auto isList = [](juce::Colour c) { return c.getARGB() == listBackground; };
    const int w = shot.getWidth();
    const int h = shot.getHeight();
    // Down the middle, the list is the longest stretch of its background,
    // but for its first entry, whose name lies left of the middle.
    const juce::Range<int> list = longestRunDown(shot, w / 2, 0, h, isList);
    if (list.getLength() < 4 * entryHeight)
        return std::nullopt;
    // Across an empty entry, the list's sides.
    const int emptyRow = list.getStart() + 3 * entryHeight;
    int left = w / 2, right = w / 2;
    while (left > 0 && isList(shot.getPixelAt(left - 1, emptyRow)))
        --left;
    while (right < w && isList(shot.getPixelAt(right, emptyRow)))
        ++right;
    DialogParts parts;
    parts.firstEntry = { left, list.getStart(), right - left, entryHeight };

    // The text buttons lie in the last 46 rows, the "up" button in the
    // rows just above the list, over its right end.
    parts.buttons = framedBoxes(shot, 0, w, h - 46, h);
    const std::vector<juce::Rectangle<int>> above = framedBoxes(shot, right - 80, right, list.getStart() - 40,
                                                                list.getStart());
    if (!above.empty())
        parts.up = above.back();
    return parts;
}

struct Case
{
    const char* name;
    bool busy;
    bool windowManager;
};

void checkTheDialogReads(const Case& c)
{
    SCOPED_TRACE(c.name);
    const OwnDesktop desktop(1366, 768, c.windowManager);
    ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
    // The dialog opens in the working folder, the program's HOME.
    const juce::File home = freshHome("filedialog-e2e");
    ASSERT_TRUE(home.getChildFile("Kick.chn").replaceWithText("#4.0# a channel preset\n"));
    const BusyLoops busy(c.busy ? juce::SystemStats::getNumCpus() : 0);
    const juce::File log = home.getChildFile("editor.log");
    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    runTool({ "xdotool", "mousemove", "0", "0" });
    typeInto(main, "ctrl+l");
    ASSERT_TRUE(waitForWindow(editor, dialogTitle, true, 20000)) << log.loadFileAsString();
    const juce::Rectangle<int> place = placeOf(editor, dialogTitle);
    ASSERT_FALSE(place.isEmpty());
    const juce::String name = juce::String("filedialog-") + c.name;

    // Nothing chosen yet: "Open" is disabled. Once the list shows the file
    // and both buttons are found.
    std::optional<DialogParts> parts;
    const juce::Image unchosen = settledShotOf(place, name + "-unchosen", [&](const juce::Image& shot) {
        parts = findParts(shot);
        return parts && parts->buttons.size() == 2
               && letteringContrast(shot, parts->firstEntry.withTrimmedLeft(32).withWidth(120)) > readable;
    });
    ASSERT_TRUE(parts.has_value()) << "no file list in " << name << "-unchosen.png";
    ASSERT_EQ(parts->buttons.size(), 2u) << "Cancel and Open, in " << name << "-unchosen.png";
    const juce::Rectangle<int> entry = parts->firstEntry;
    // Size and date fill the entry's right part; the name ends well before.
    const juce::Rectangle<int> sizeAndDate = entry.withTrimmedLeft(entry.getWidth() * 6 / 10);
    EXPECT_GE(letteringContrast(unchosen, sizeAndDate), readable) << "size and date";
    const juce::Rectangle<int> cancel = parts->buttons[0];
    const juce::Rectangle<int> open = parts->buttons[1];
    EXPECT_GE(letteringContrast(unchosen, cancel.reduced(4)), readable) << "Cancel";
    EXPECT_GE(letteringContrast(unchosen, open.reduced(4)), readable) << "disabled Open";
    // The arrow is a picture, not lettering: 3:1 is what a picture needs.
    ASSERT_FALSE(parts->up.isEmpty()) << "no \"up\" button in " << name << "-unchosen.png";
    EXPECT_GE(letteringContrast(unchosen, parts->up.reduced(4)), 3.0) << "the \"up\" arrow";

    // The file chosen with the pointer: "Open" is enabled.
    const juce::Point<int> onEntry = place.getPosition() + entry.getCentre();
    runTool({ "xdotool", "mousemove", juce::String(onEntry.x), juce::String(onEntry.y), "click", "1" });
    runTool({ "xdotool", "mousemove", "0", "0" });
    const juce::Image chosen = settledShotOf(place, name + "-chosen", [&](const juce::Image& shot) {
        return letteringContrast(shot, open.reduced(4)) > letteringContrast(unchosen, open.reduced(4));
    });
    EXPECT_GE(letteringContrast(chosen, open.reduced(4)), readable) << "enabled Open";

    typeInto(findWindow(editor, dialogTitle), "Escape");
    EXPECT_TRUE(waitForWindow(editor, dialogTitle, false, 10000));
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

TEST(FileDialogEndToEnd, SizesDatesAndButtonLabelsStandOut)
{
    if (const std::string missing = desktopTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const Case& c : { Case{ "idle", false, false }, Case{ "busy-openbox", true, true } })
        checkTheDialogReads(c);
}
} // namespace
