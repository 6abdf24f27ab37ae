// The effect windows of the real program come up in front of the main
// window under a window manager, however the user or the console opens
// them: the picture of a rack slot clicked with or without a type list used
// just before, the slot's key, a type changed while the window is open, the
// console's request and the windows reopened at start; a tool window opened
// by its button after a type list comes up in front too. In front means on
// top of the window manager's stacking order, active where the user opened
// it (the console's leaves the main window active, with the focus), and seen
// on the screen: the window's place shows its content as it looks once
// raised by hand. On a virtual display of its own
// with openbox, idle and with every core busy, inside the private network
// namespace the test run provides.
#include "desktop_cases.h"
#include "editor_process.h"
#include "following_console.h"
#include "window_front.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <iterator>
#include <string>

namespace
{
using namespace editor_process;

// The top bar's Setup button, from the main window's content.
constexpr juce::Point<int> setupButton{ 1012, 27 };

// The type chooser's call-out box: its 450-pixel content and borders.
bool typeChooserSized(juce::Rectangle<int> place) { return place.getWidth() > 450 && place.getWidth() < 520; }

// The "Type" button's chooser (a call-out box with a 20-pixel border around
// a list of 68-pixel rows, inside a 2-pixel margin) opened and row chosen
// with the pointer; the chooser stays open.
void pickFromTypeChooser(const Editor& editor, int column, int row)
{
    const juce::Rectangle<int> box = clickOpening(editor, mainOrigin(editor) + typeButton(column), typeChooserSized);
    ASSERT_FALSE(box.isEmpty()) << "the type chooser opened";
    juce::Thread::sleep(500);
    clickAt(box.getTopLeft() + juce::Point<int>(20 + 2 + 120, 20 + 2 + 68 * row + 34));
    juce::Thread::sleep(500);
}

// A way of opening a window (slot 2's "FX 2 - ...", unless another title
// is given), run with the rack tab shown and the main window in front.
struct Opening
{
    const char* name;
    std::function<void(const Editor&)> open;
    // The window stays open from the case before.
    bool windowOpen;
    const char* title = slot2;
};

// Under openbox only, idle and busy.
class FrontWindowsCase : public DesktopCase<Scenario>
{
protected:
    // The window with the title is shown, and in front as front tells once
    // the screen has settled (on top and active, unless told otherwise); it
    // stays there, and the screen shows it.
    static void expectInFront(const Editor& editor, const char* title, const juce::String& name,
                              const std::function<bool(const std::string& window)>& front = inFront)
    {
        expectSeen(editor, shownInFront(editor, title, true, front), name);
    }
};

// The user's ways of opening, one after the other in one run.
class UserOpenings : public FrontWindowsCase
{
};

// The console's request, after the user has used a type list.
class ConsoleRequest : public FrontWindowsCase
{
};
} // namespace

// The user's ways, one after the other in one run that starts with slot 2's
// window reopened; each opening but the last starts with the window closed
// and the main window in front.
TEST_P(UserOpenings, EveryWayOfOpeningAnEffectWindowBringsItInFront)
{
    const auto pictureOfSlot2 = [](const Editor& editor) { lateClickAt(editor, mainOrigin(editor) + picture(1)); };
    const Opening openings[] = {
        { "picture", pictureOfSlot2, false },
        { "type-list-then-picture",
          [&](const Editor& editor) {
              pickFromTypeList(editor, 1, 10);
              pictureOfSlot2(editor);
          },
          false },
        { "type-chooser-then-picture",
          [&](const Editor& editor) {
              pickFromTypeChooser(editor, 1, 1);
              pictureOfSlot2(editor);
          },
          false },
        { "type-list-then-key",
          [](const Editor& editor) {
              pickFromTypeList(editor, 1, 11);
              typeInto(findWindow(editor, "R60 EDIT .*"), "F2");
          },
          false },
        { "type-list-with-the-window-open", [](const Editor& editor) { pickFromTypeList(editor, 1, 12); }, true },
        // The tool windows come up the same way.
        { "type-list-then-setup-button",
          [](const Editor& editor) {
              pickFromTypeList(editor, 1, 13);
              lateClickAt(editor, mainOrigin(editor) + setupButton);
          },
          false, "Setup" },
    };
    ASSERT_TRUE(settings.getChildFile("R60Edit.prefs")
                    .replaceWithText("/-guiprefs/winrestore ON\n/-guiprefs/windows/fx2 ON \"\"\n"));
    Editor editor(home, {}, log);
    const std::string main = mainWindowReady(editor);
    ASSERT_FALSE(main.empty()) << log.loadFileAsString();
    {
        // More windows may come back at once, and only one can be
        // active; the main window may take the focus back as its own
        // start goes on.
        SCOPED_TRACE("reopened at start");
        expectInFront(editor, slot2, juce::String("front-reopened-") + load().name, onTop);
        typeInto(findWindow(editor, slot2), "Escape");
        ASSERT_TRUE(waitForWindow(editor, slot2, false, 10000));
    }
    clickAt(mainOrigin(editor) + fxTab);
    juce::Thread::sleep(1000);
    for (size_t i = 0; i < std::size(openings); ++i)
    {
        const Opening& opening = openings[i];
        SCOPED_TRACE(opening.name);
        ASSERT_EQ(findWindow(editor, opening.title).empty(), !opening.windowOpen);
        ASSERT_TRUE(activate(main)) << stackingText();
        opening.open(editor);
        expectInFront(editor, opening.title, juce::String("front-") + opening.name + "-" + load().name);
        const bool keptOpen = i + 1 < std::size(openings) && openings[i + 1].windowOpen;
        if (!keptOpen)
        {
            typeInto(findWindow(editor, opening.title), "Escape");
            ASSERT_TRUE(waitForWindow(editor, opening.title, false, 10000));
        }
    }
    editor.interrupt();
    ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

INSTANTIATE_TEST_SUITE_P(FrontWindowsEndToEnd, UserOpenings,
                         ::testing::Combine(::testing::Values(Scenario{ "FromTheWindowReopened" }),
                                            ::testing::ValuesIn(underOpenbox), ::testing::ValuesIn(loads())),
                         UserOpenings::nameOf);

// In a run connected to the console, the console's request made after the
// user has used a type list, which leaves the focus in the main window.
TEST_P(ConsoleRequest, AnEffectWindowTheConsoleAsksForComesInFrontAndLeavesTheFocus)
{
    FollowingConsole run(home, settings, log);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    Editor& editor = *run.editor;
    const std::string& main = run.main;
    clickAt(mainOrigin(editor) + fxTab);
    juce::Thread::sleep(1000);
    ASSERT_TRUE(activate(main)) << stackingText();
    pickFromTypeList(editor, 1, 10);
    ASSERT_TRUE(waitUntil([&] { return inFront(main); }, 5000, 200)) << stackingText();
    ASSERT_TRUE(run.console.sendChange("/-stat/screen/FX/page FX2"));
    // The main window keeps the focus, and the user's next key.
    const std::string window = shownInFront(editor, slot2, true, [&](const std::string& shown) {
        return inFrontFocusKept(editor, shown, main, true);
    });
    EXPECT_TRUE(escapeLeavesOpen(editor, slot2)) << "Escape reached the effect window";
    expectSeen(editor, window, juce::String("front-console-") + load().name);
    editor.interrupt();
    ASSERT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
}

INSTANTIATE_TEST_SUITE_P(FrontWindowsEndToEnd, ConsoleRequest,
                         ::testing::Combine(::testing::Values(Scenario{ "AfterATypeList" }),
                                            ::testing::ValuesIn(underOpenbox), ::testing::ValuesIn(loads())),
                         ConsoleRequest::nameOf);
