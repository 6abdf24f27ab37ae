// A save that fails is told on the screen: in the real program, ctrl + S on
// the Mixer tab asks for a scene file; the user clicks into the chooser's
// file box, types a path below a file (no folder can be made there, which
// stops root too) and presses Return twice (the first takes the chooser to
// the path's folder). The chooser closes, the box "FILE I/O
// ERROR!" stands on the screen (it differs from what shows there once it is
// closed), the warning line is on standard output, and nothing is written. On a virtual
// display of its own, without a window manager and under openbox, idle and
// with every core busy, inside the private network namespace the test run
// provides.
#include "common/busy_loops.h"
#include "common/same_picture.h"
#include "editor_process.h"
#include "openbox_test.h"
#include "own_screen.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <ostream>
#include <string>

namespace
{
using namespace editor_process;

constexpr const char* chooserTitle = "Save as scene file...";
constexpr const char* boxTitle = "FILE I/O ERROR!";

struct Setting
{
    const char* name;
    bool managed;
    bool busy;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

// The chooser's file box: the white row nearest the chooser's bottom, down
// its middle; empty when there is none in the shot.
std::optional<juce::Point<int>> fileBox(const juce::Image& chooser)
{
    const int x = chooser.getWidth() / 2;
    for (int y = chooser.getHeight() - 1; y >= chooser.getHeight() / 2; --y)
    {
        const juce::Colour c = chooser.getPixelAt(x, y);
        if (c.getRed() > 240 && c.getGreen() > 240 && c.getBlue() > 240)
            return juce::Point<int>(x, y);
    }
    return std::nullopt;
}

class FailedSaveEndToEnd : public OpenboxTest, public ::testing::WithParamInterface<Setting>
{
};

TEST_P(FailedSaveEndToEnd, ASceneSavedWhereNoFileCanBeWrittenIsToldInABox)
{
    const Setting& s = GetParam();
    const OwnDesktop desktop(1366, 768, s.managed);
    ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox could not be started";
    const BusyLoops busy(s.busy ? juce::SystemStats::getNumCpus() : 0);
    const juce::String name = juce::String("failedsave-") + s.name;
    // The chooser opens in the working folder, the program's HOME.
    const juce::File blocked = home.getChildFile("blocked");
    ASSERT_TRUE(blocked.replaceWithText("a file where a folder should be"));
    const juce::File target = blocked.getChildFile("Verse.scn");

    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    typeInto(main, "ctrl+s");
    ASSERT_TRUE(waitForWindow(editor, chooserTitle, true, 20000)) << log.loadFileAsString();
    const juce::Rectangle<int> chooser = placeOf(editor, chooserTitle);
    ASSERT_FALSE(chooser.isEmpty());
    std::optional<juce::Point<int>> box;
    settledShotOf(chooser, name + "-chooser",
                  [&](const juce::Image& shot) { return (box = fileBox(shot)).has_value(); });
    ASSERT_TRUE(box.has_value()) << "no file box in " << name << "-chooser.png";
    const juce::Point<int> at = chooser.getPosition() + *box;
    runTool({ "xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "click", "1" });
    runTool({ "xdotool", "key", "ctrl+a" });
    runTool({ "xdotool", "type", "--delay", "20", target.getFullPathName() });
    runTool({ "xdotool", "mousemove", "0", "0" });
    settledShotOf(chooser, name + "-typed");
    // The first Return takes the chooser to the path's folder, leaving the
    // file's name in the box; the second saves.
    runTool({ "xdotool", "key", "Return" });
    settledShotOf(chooser, name + "-named");
    runTool({ "xdotool", "key", "Return" });

    EXPECT_TRUE(waitForWindow(editor, chooserTitle, false, 20000)) << "the chooser closes";
    ASSERT_TRUE(waitForWindow(editor, boxTitle, true, 20000)) << "the box opens; " << log.loadFileAsString();
    const juce::Rectangle<int> place = placeOf(editor, boxTitle);
    ASSERT_FALSE(place.isEmpty());
    const juce::Image shown = settledShotOf(place, name + "-box");
    runTool({ "import", "-window", "root", outputFolder().getChildFile(name + "-screen.png").getFullPathName() });
    EXPECT_TRUE(log.loadFileAsString().contains("Preset warning: FILE I/O ERROR!")) << log.loadFileAsString();
    EXPECT_FALSE(target.exists());
    EXPECT_EQ(blocked.loadFileAsString(), "a file where a folder should be");
    EXPECT_EQ(home.findChildFiles(juce::File::findFiles, true, "*.scn").size(), 0) << "nothing saved elsewhere";

    // Ok closes the box; what the screen shows there then is the main
    // window, which the box covered.
    typeInto(findWindow(editor, boxTitle), "Return");
    ASSERT_TRUE(waitForWindow(editor, boxTitle, false, 20000)) << "Ok closes the box";
    const juce::Image closed = settledShotOf(place, name + "-closed");
    EXPECT_GT(differingPixels(shown, closed), place.getWidth() * place.getHeight() / 5)
        << "the box was on the screen: " << name << "-box.png";
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, FailedSaveEndToEnd,
                         ::testing::Values(Setting{ "bare-idle", false, false }, Setting{ "openbox-idle", true, false },
                                           Setting{ "bare-busy", false, true }, Setting{ "openbox-busy", true, true }),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return juce::String(info.param.name).replaceCharacter('-', '_').toStdString();
                         });
} // namespace
