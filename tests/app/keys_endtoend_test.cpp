// The key commands of the real program as a user has them: keys typed into
// the main window and into a tool window (xdotool), with the user's own key
// mappings read from their file at start and written back at the end.
// Under the virtual display, inside the private network namespace the test
// run provides.
#include "editor_process.h"
#include "standin/ConsoleStandin.h"

#include <gtest/gtest.h>

namespace
{
using namespace editor_process;

TEST(KeysEndToEnd, KeysActInEveryWindowAndTheUsersMappingsLast)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const juce::File home = freshHome("keys-e2e");
    ASSERT_TRUE(home.isDirectory());
    const juce::File settings = home.getChildFile(".config/.R60-Edit");
    const juce::File prefs = settings.getChildFile("R60Edit.prefs");
    const juce::File keys = settings.getChildFile("R60Edit.keys");
    const juce::File log = home.getChildFile("editor.log");

    // A first run writes the preferences and the unchanged key mappings.
    {
        Editor editor(home, {}, log);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    const auto unchanged = juce::parseXML(keys);
    ASSERT_NE(unchanged, nullptr) << keys.loadFileAsString();
    EXPECT_EQ(unchanged->getTagName(), "KEYMAPPINGS");
    EXPECT_EQ(unchanged->getNumChildElements(), 0);

    // The user gave the Meters window ctrl + M, took F9 from the Setup
    // window and left the editor on bank 6.
    ASSERT_TRUE(prefs.appendText("/-guiprefs/activebank 6\n"));
    const juce::String mappings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                  "<KEYMAPPINGS basedOnDefaults=\"1\">\r\n"
                                  "  <MAPPING commandId=\"2011\" description=\"Toggle METER window\" key=\"ctrl + M\"/>\r\n"
                                  "  <UNMAPPING commandId=\"2009\" description=\"Toggle SETUP window\" key=\"F9\"/>\r\n"
                                  "</KEYMAPPINGS>\r\n";
    ASSERT_TRUE(keys.replaceWithText(mappings));
    {
        Editor editor(home, {}, log);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        const std::string main = mainWindowReady(editor);
        ASSERT_FALSE(main.empty());

        typeInto(main, "ctrl+m");
        EXPECT_TRUE(waitForWindow(editor, "Meters", true, 5000)) << "the user's key opens the Meters window";
        typeInto(main, "F9");
        juce::Thread::sleep(1000);
        EXPECT_TRUE(findWindow(editor, "Setup").empty()) << "F9 was taken away";
        typeInto(main, "shift+F2");
        EXPECT_TRUE(waitForWindow(editor, "Show Control", true, 5000)) << "a default key";

        // From bank 6 down to 8, where a third step stays; then one up typed
        // into the Meters window: 7.
        for (int step = 0; step < 3; ++step)
            typeInto(main, "alt+Down");
        const std::string meters = findWindow(editor, "Meters");
        ASSERT_FALSE(meters.empty());
        typeInto(meters, "alt+Up");
        // The tool window's own toggle key closes it.
        typeInto(meters, "shift+F4");
        EXPECT_TRUE(waitForWindow(editor, "Meters", false, 5000)) << "shift + F4 typed into the Meters window";
        runTool({ "import", "-window", "root", outputFolder().getChildFile("keys.png").getFullPathName() });
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    EXPECT_EQ(storedGuiPref(prefs.loadFileAsString(), storedpref::activebank), "7") << prefs.loadFileAsString();

    // The user's mappings are written back as they were read.
    const auto written = juce::parseXML(keys);
    ASSERT_NE(written, nullptr) << keys.loadFileAsString();
    EXPECT_EQ(written->getStringAttribute("basedOnDefaults"), "1");
    juce::StringArray children;
    for (const auto* child : written->getChildIterator())
        children.add(child->getTagName() + " " + child->getStringAttribute("commandId") + " " +
                     child->getStringAttribute("key"));
    EXPECT_EQ(children, juce::StringArray({ "MAPPING 2011 ctrl + M", "UNMAPPING 2009 F9" }));
}

// Return and space never press a button that holds the focus only because
// a page changed or a window got the focus back; "+" typed as on a US
// keyboard (shift + "=") is the compact toggle, and the recorder's REC and
// STOP are shift + Insert and shift + Delete.
TEST(KeysEndToEnd, ReturnPressesNoButtonAndPlusIsTheCompactToggleOnAUsLayout)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    standin::ConsoleStandin console;
    ASSERT_TRUE(console.start());
    const juce::File home = freshHome("keys-return");
    const juce::File prefs = home.getChildFile(".config/.R60-Edit/R60Edit.prefs");
    const juce::File log = home.getChildFile("editor.log");
    const auto typed = [](const std::string& window, const char* keys) {
        typeInto(window, keys);
        juce::Thread::sleep(700);
    };
    {
        Editor editor(home, { "-i", "127.0.0.1" }, log);
        ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
        ASSERT_TRUE(console.waitFor("/formatsubscribe", 3, 10000));
        const std::string main = mainWindowReady(editor);
        ASSERT_FALSE(main.empty());

        // A page change hands the focus to the compact toggle.
        typed(main, "shift+Right");
        typed(main, "Return");
        typed(main, "space");
        // On the Config page, with an effect window opened and closed.
        typed(main, "shift+Right");
        typed(main, "F1");
        runTool({ "xdotool", "key", "F1" });
        juce::Thread::sleep(700);
        typed(main, "Return");
        typed(main, "Return");
        EXPECT_EQ(console.countOf("/config/chlink/1-2"), 0u);
        EXPECT_FALSE(windowShown("Do you want to LINK ", 0));
        // As a user has it: on another page an effect window opened and
        // closed with Escape, the Config tab clicked (the page change tells
        // the console the key solo is off), Return twice.
        typed(main, "shift+Left");
        typed(main, "F1");
        ASSERT_TRUE(waitForWindow(editor, "FX 1 - .*", true, 5000));
        typeInto(findWindow(editor, "FX 1 - .*"), "Escape");
        ASSERT_TRUE(waitForWindow(editor, "FX 1 - .*", false, 5000));
        const size_t soloSends = console.countOf("/-stat/keysolo");
        const juce::Point<int> configTab(210, 18);
        runTool({ "xdotool", "mousemove", "--window", juce::String(main), juce::String(configTab.x),
                  juce::String(configTab.y), "click", "1" });
        ASSERT_TRUE(console.waitFor("/-stat/keysolo", soloSends + 1, 5000)) << "the Config tab was clicked";
        typed(main, "Return");
        typed(main, "Return");
        EXPECT_EQ(console.countOf("/config/chlink/1-2"), 0u);
        EXPECT_FALSE(windowShown("Do you want to LINK ", 0));

        typed(main, "plus");
        EXPECT_EQ(console.countOf("/-stat/tape/state"), 0u) << "\"+\" started the recorder";
        typed(main, "shift+Insert");
        EXPECT_TRUE(console.waitFor("/-stat/tape/state", 1, 5000)) << "REC";
        typed(main, "shift+Delete");
        ASSERT_TRUE(console.waitFor("/-stat/tape/state", 2, 5000)) << "STOP";
        const auto states = console.receivedWith("/-stat/tape/state");
        EXPECT_EQ(states.back().arguments(), std::vector<std::string>({ "0" })) << "STOP is state 0";
        runTool({ "import", "-window", "root", outputFolder().getChildFile("keys-return.png").getFullPathName() });
        editor.interrupt();
        ASSERT_EQ(editor.waitForExit(20000), 0) << log.loadFileAsString();
    }
    EXPECT_EQ(storedGuiPref(prefs.loadFileAsString(), storedpref::maincompact), "ON")
        << "toggled by \"+\" alone, not by Return or space";
}

// A key-mapping file that cannot be written is named at the end and the
// program ends with status 1; the state files are written all the same.
TEST(KeysEndToEnd, AFailedKeyFileWriteEndsWithStatusOne)
{
    if (const std::string missing = userTestMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const juce::File home = freshHome("keys-unwritable");
    const juce::File settings = home.getChildFile(".config/.R60-Edit");
    ASSERT_TRUE(settings.getChildFile("R60Edit.keys").createDirectory());
    const juce::File log = home.getChildFile("editor.log");
    Editor editor(home, {}, log);
    ASSERT_TRUE(windowShown("R60 EDIT ", 20000)) << log.loadFileAsString();
    juce::Thread::sleep(500);
    editor.interrupt();
    EXPECT_EQ(editor.waitForExit(20000), 1) << log.loadFileAsString();
    EXPECT_TRUE(log.loadFileAsString().contains("could not write " +
                                                settings.getChildFile("R60Edit.keys").getFullPathName()))
        << log.loadFileAsString();
    EXPECT_TRUE(settings.getChildFile("R60Edit.prefs").existsAsFile());
    EXPECT_TRUE(settings.getChildFile("R60Edit.keys").isDirectory());
}
} // namespace
