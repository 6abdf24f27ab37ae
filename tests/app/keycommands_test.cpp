// The key commands of the main view built in this process: the command
// table as the command manager and the key-mapping editor see it, each
// command pressed through the key-mapping set with its default key, and the
// key-mapping file written with the windows' states and read at the next
// registration.
#include "app/KeymapComponent.h"
#include "app/ToolWindow.h"
#include "app/keycommands.h"
#include "mainview_fixture.h"

#include "model/application.h"
#include "model/channel.h"
#include "model/config.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/settings.h"
#include "pageapi/ServiceHooks.h"
#include "widgets/alertbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;
using Main = MainContentComponent;

// Plain int copies of the modifier flags, so that key() can take 0 for no modifier.
constexpr int shift = ModifierKeys::shiftModifier;
constexpr int ctrl = ModifierKeys::ctrlModifier;
constexpr int alt = ModifierKeys::altModifier;

// The text character is left at 0, which JUCE's comparison accepts as a match for any. Letter
// codes compare without regard to case, so key('m', shift) finds a default key given as 'M'.
KeyPress key(int code, int modifiers = 0) { return KeyPress(code, ModifierKeys(modifiers), 0); }

juce::File keyFile() { return settings_file("R60Edit.keys"); }

// Answers every file choice with Cancel and notes the save requests and
// questions.
class ChoiceLog : public AlertResponder
{
public:
    void showWarning(const juce::String&, const juce::String&) override {}
    // The question is noted and refused, so a command that asks first can be tested without its
    // action being carried out.
    bool askOkCancel(const juce::String& title, const juce::String&) override
    {
        questions.add(title);
        return false;
    }
    juce::File chooseFileToSave(const juce::String& title, const juce::File& start, const juce::String&) override
    {
        saves.add(title + " | " + start.getFileName());
        // An empty File is the answer for Cancel: the save dialog is recorded, but no file is
        // chosen.
        return {};
    }

    juce::StringArray saves;
    juce::StringArray questions;
};

// The commands run in a real ApplicationCommandManager, and press() goes through its mapping set,
// so a test covers the default key, the lookup and the command together. Hooks and the alert
// responder take the place of what the commands would otherwise start or ask.
class KeyCommandsTest : public MainViewFixture
{
protected:
    void SetUp() override
    {
        MainViewFixture::SetUp();
        // A skip in the base class ends only that function, not this one. Without the return the
        // code below would go on with a view that may not have been built.
        if (IsSkipped())
            return;
        // Registers the commands with their default keys and applies the mapping file, if there is
        // one. Tests call it again to stand for a new start of the program.
        view->registersKeyCommands();
        alert_setResponder(&choices);
    }

    // The view adds the mapping set to its window's key listeners when it
    // is built.
    void beforeView() override
    {
        manager = std::make_unique<juce::ApplicationCommandManager>();
        // The fixture owns the manager; the global is a plain pointer to it, so it must be cleared
        // before the manager goes.
        keycommands_manager = manager.get();
    }

    void TearDown() override
    {
        alert_setResponder(nullptr);
        // The hooks hold references to local variables of the test body, which no longer exist
        // here. They are emptied before the view is torn down, so that nothing can call them on
        // the way.
        service_hooks = {};
        effectwindow_hooks = {};
        MainViewFixture::TearDown();
        // The manager goes only after the base class has finished, because the window has the
        // manager's mapping set among its key listeners.
        keycommands_manager = nullptr;
        manager.reset();
    }

    // A key as the mapping set hears it from a window; true when a command
    // took it.
    bool press(const KeyPress& k) { return manager->getKeyMappings()->keyPressed(k, view.get()); }

    ChannelEditorTarget& editor() { return *view->channelEditor(); }

    // Makes the strip the selected one, on which the channel commands act, and returns it so the
    // test can look at its parameters. The index counts from 0.
    Cchannel* select(int strip)
    {
        root->stat->selidx->setInt(strip);
        return root->strips[strip];
    }

    std::unique_ptr<juce::ApplicationCommandManager> manager;
    ChoiceLog choices;
};

TEST_F(KeyCommandsTest, TheTableAsTheKeyEditorSeesIt)
{
    juce::Array<juce::CommandID> ids;
    view->getAllCommands(ids);
    // The range 0x2000 to 0x204A has 75 numbers, of which 60 are commands, so 15 are unused.
    ASSERT_EQ(ids.size(), 60);
    EXPECT_EQ(ids.getFirst(), 0x2000);
    // The table is not in numerical order: the seventh entry is 0x2001.
    EXPECT_EQ(ids[6], 0x2001);
    EXPECT_EQ(ids.getLast(), 0x204A);
    // A SortedSet takes no duplicates, so a size of 60 below shows that no number is used twice.
    juce::SortedSet<int> distinct;
    for (int id : ids)
    {
        distinct.add(id);
        EXPECT_TRUE(id >= 0x2000 && id <= 0x204A) << std::hex << id;
    }
    EXPECT_EQ(distinct.size(), 60);

    // The texts the key-mapping file and the key editor show.
    struct Row
    {
        int id;
        const char* name;
        const char* category;
        const char* key;
    };
    // The texts are compared exactly, including the blank at the end of some names. The key texts
    // are those JUCE makes of a key press, such as "cursor down".
    const Row rows[] = {
        { 0x2000, "Open Home/Mixer window", "Main window", "shift + home" },
        { 0x201F, "Toggle Mainsection Width", "Main window", "+" },
        { 0x2027, "Select next fader layer", "Main window", "alt + cursor down" },
        { 0x2030, "Open the SAVE dialog relevant to active window tab", "Main window", "ctrl + S" },
        { 0x2008, "Toggle FX8 editing windows", "Effects", "F8" },
        { 0x2015, "Toggle MONITOR window", "Settings", "F12" },
        { 0x202E, "Toggle selected channel Dyn/Comp on/off ", "Channel (selected)", "shift + D" },
        { 0x2038, "'Undo' (Show control)", "Show control", "alt + backspace" },
        { 0x2043, "Select 'STOP'", "Recorder control", "shift + delete" },
        { 0x2044, "Select 'PLAY'", "Recorder control", "shift + spacebar" },
        { 0x2047, "Select 'REC'", "Recorder control", "shift + insert" },
        { 0x201E, "Toggle USER 2 window", "Utilities", "shift + F12" },
        { 0x2042, "Toggle ASSIGN Set C window", "Assign", "alt + F3" },
        { 0x2034, "Reset global size to 'Standard' ", "General", "ctrl + -" },
        { 0x2020, "Toggle through tabs left-2-right", "General", "shift + cursor right" },
        { 0x204A, "Toggle DCA spill window", "Utilities", "ctrl + D" },
    };
    for (const Row& row : rows)
    {
        const juce::ApplicationCommandInfo* info = manager->getCommandForID(row.id);
        ASSERT_NE(info, nullptr) << row.name;
        EXPECT_EQ(info->shortName, row.name);
        EXPECT_EQ(info->description, "");
        EXPECT_EQ(info->categoryName, row.category);
        // The compact toggle 0x201F is the one row with two default keys; its second is checked
        // after the loop.
        const auto keys = manager->getKeyMappings()->getKeyPressesAssignedToCommand(row.id);
        ASSERT_EQ(keys.size(), row.id == 0x201F ? 2 : 1) << row.name;
        EXPECT_EQ(keys[0].getTextDescription(), juce::String(row.key)) << row.name;
    }
    // "+" is a shifted character on some layouts: the compact toggle takes
    // it either way, and no other command has shift + "+".
    EXPECT_EQ(manager->getKeyMappings()->getKeyPressesAssignedToCommand(0x201F)[1].getTextDescription(),
              "shift + +");
    EXPECT_EQ(manager->getKeyMappings()->findCommandForKeyPress(key('+', shift)), 0x201F);
    // JUCE lists a category where its first command was registered, so this also checks the order
    // of the table.
    EXPECT_EQ(manager->getCommandCategories(),
              juce::StringArray({ "Main window", "Effects", "Settings", "Channel (selected)", "Show control",
                                  "Recorder control", "Utilities", "Assign", "General" }));
    // Only the two tab commands cannot be changed in the key editor.
    for (int id : ids)
        EXPECT_EQ((manager->getCommandForID(id)->flags & juce::ApplicationCommandInfo::readOnlyInKeyEditor) != 0,
                  id == 0x2020 || id == 0x2021)
            << std::hex << id;

    // 0x200A is one of the unused numbers. The info must come back as it was passed in, neither
    // cleared nor half filled.
    juce::ApplicationCommandInfo untouched(0x200A);
    untouched.shortName = "as it was";
    view->getCommandInfo(0x200A, untouched);
    EXPECT_EQ(untouched.shortName, "as it was");
    EXPECT_TRUE(untouched.defaultKeypresses.isEmpty());
    // The numbers just outside the range and several unused ones inside it. Returning false tells
    // JUCE that this target did not handle the command.
    for (int id : { 0x1FFF, 0x200A, 0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0x2022, 0x202F, 0x2039, 0x203F, 0x204B })
        EXPECT_FALSE(view->perform(juce::ApplicationCommandTarget::InvocationInfo(id))) << std::hex << id;
}

TEST_F(KeyCommandsTest, BankAndTabKeysStopAtTheEnds)
{
    Cparam* bank = root->guiprefs->activebank;
    struct BankCase
    {
        int from;
        KeyPress k;
        int to;
    };
    // From bank 3 the keys lead to 4 and 2. At banks 8 and 0 the value stays, with no wrap to the
    // other end, but the key still counts as taken.
    for (const BankCase& c : { BankCase{ 8, key(KeyPress::downKey, alt), 8 }, BankCase{ 0, key(KeyPress::upKey, alt), 0 },
                               BankCase{ 3, key(KeyPress::downKey, alt), 4 }, BankCase{ 3, key(KeyPress::upKey, alt), 2 } })
    {
        bank->setInt(c.from);
        EXPECT_TRUE(press(c.k));
        EXPECT_EQ(bank->value, c.to) << "from bank " << c.from;
    }

    struct TabCase
    {
        int from;
        KeyPress k;
        int to;
    };
    // Taken from the tab count, so the end case still tests the end when tabs are added.
    const int last = channelTabCount - 1;
    // The arrows move one tab and stop at both ends; shift + home goes straight from tab 5 to tab
    // 0.
    for (const TabCase& c : { TabCase{ last, key(KeyPress::rightKey, shift), last },
                              TabCase{ 0, key(KeyPress::leftKey, shift), 0 },
                              TabCase{ 2, key(KeyPress::rightKey, shift), 3 },
                              TabCase{ 5, key(KeyPress::leftKey, shift), 4 },
                              TabCase{ 5, key(KeyPress::homeKey, shift), 0 } })
    {
        editor().selectTab(c.from);
        EXPECT_TRUE(press(c.k));
        EXPECT_EQ(editor().shownTab(), c.to) << "from tab " << c.from;
    }
}

TEST_F(KeyCommandsTest, SwitchesOfTheSelectedStrip)
{
    Cchannel* strip = select(3);
    struct SwitchCase
    {
        KeyPress k;
        Cparam* p;
    };
    // Each key is pressed twice: the first press must flip the switch and the second bring it
    // back. That works from either starting value and leaves the compact setting unchanged between
    // its two rows, "+" and shift + "+".
    for (const SwitchCase& c : { SwitchCase{ key('m', shift), strip->mix->on },
                                 SwitchCase{ key('s', shift), root->stat->solosw[3] },
                                 SwitchCase{ key('e', shift), strip->eq->on },
                                 SwitchCase{ key('g', shift), strip->gate->on },
                                 SwitchCase{ key('d', shift), strip->dyn->on },
                                 SwitchCase{ key('+'), root->guiprefs->maincompact },
                                 SwitchCase{ key('+', shift), root->guiprefs->maincompact } })
    {
        const int before = c.p->value;
        EXPECT_TRUE(press(c.k));
        EXPECT_EQ(c.p->value, before == 0 ? 1 : 0) << c.k.getTextDescription();
        EXPECT_TRUE(press(c.k));
        EXPECT_EQ(c.p->value, before) << c.k.getTextDescription();
    }

    // A bus has no gate: the key changes nothing of it.
    Cchannel* bus = select(50);
    // The null gate is the point of this case: the command must cope with a strip that lacks the
    // block. The key is still taken, and the equaliser's switch serves as a sign that nothing else
    // was toggled instead.
    ASSERT_EQ(bus->gate, nullptr);
    const int busEq = bus->eq->on->value;
    EXPECT_TRUE(press(key('g', shift)));
    EXPECT_EQ(bus->eq->on->value, busEq);

    EXPECT_TRUE(press(key('n', ctrl)));
    EXPECT_EQ(root->action->editname->value, 1);
    // Set away from the standard first, so that the return to 1.0 can be seen.
    root->guiprefs->guiscale->setFloat(2.0f);
    EXPECT_TRUE(press(key('-', ctrl)));
    EXPECT_FLOAT_EQ(root->guiprefs->guiscale->getFloat(), 1.0f);
}

TEST_F(KeyCommandsTest, FaderKeysMoveWhatTheBusMasterShows)
{
    // The parameter a row expects to move: the send at index 2, the strip's fader or its mlevel.
    enum Target
    {
        send3,
        fader,
        mlevel
    };
    struct FaderCase
    {
        int strip;
        int busmaster;
        bool fine;
        int direction;
        Target target;
        // The expected change in the parameter's own integer steps, with its sign.
        int steps;
    };
    // On strip 3, bus master 2 moves send 2, 16 the fader and 17 mlevel. The strip matters too:
    // strip 50 moves its fader with master 2, and strip 66 does so even with master 17. A fader
    // goes 12 steps, or 6 when fine; a send or mlevel goes 2, or 1 when fine.
    const FaderCase cases[] = {
        { 3, 2, false, 1, send3, 2 },   { 3, 2, true, 1, send3, 1 },    { 3, 2, false, -1, send3, -2 },
        { 3, 16, false, 1, fader, 12 }, { 3, 16, true, 1, fader, 6 },   { 3, 16, false, -1, fader, -12 },
        { 50, 17, false, 1, mlevel, 2 }, { 50, 17, true, -1, mlevel, -1 }, { 50, 2, false, 1, fader, 12 },
        { 66, 17, false, 1, fader, 12 }, { 3, 17, false, 1, mlevel, 2 },
    };
    for (const FaderCase& c : cases)
    {
        Cchannel* strip = select(c.strip);
        local->busmaster->setInt(c.busmaster);
        root->guiprefs->fdrfine->setInt(c.fine ? 1 : 0);
        Cparam* moved = c.target == send3 ? strip->mix->sends[2]->level
                        : c.target == fader ? strip->mix->fader
                                            : strip->mix->mlevel;
        // The start at 100 leaves room both ways: the row with -12 ends at 88. The fader gets the
        // same value, so that the check further down notices if it moved along with a send or
        // mlevel.
        moved->setInt(100);
        strip->mix->fader->setInt(100);
        EXPECT_TRUE(press(key(c.direction > 0 ? KeyPress::upKey : KeyPress::downKey, shift)));
        EXPECT_EQ(moved->value, 100 + c.steps) << "strip " << c.strip << ", master " << c.busmaster;
        if (c.target != fader)
        {
            EXPECT_EQ(strip->mix->fader->value, 100) << "strip " << c.strip << ": the fader stays";
        }
    }
}

TEST_F(KeyCommandsTest, SaveAndLoadFollowTheShownTab)
{
    std::vector<int> presetSaves;
    std::vector<std::vector<int>> loadScopes;
    service_hooks.saveAsChannelPreset = [&](int strip) { presetSaves.push_back(strip); };
    service_hooks.loadChannelPreset = [&] {
        std::vector<int> scope;
        // Copies the toggles at the moment the hook is called, which shows that the command set
        // the scope before it asked for the preset and not after.
        for (Cparam* toggle : local->lib->bchnscope)
            scope.push_back(toggle->value);
        loadScopes.push_back(scope);
    };
    select(5);

    // Mixer tab: the whole state from byte 128, then the scene save.
    editor().selectTab(TAB_MIXER);
    Cfileio& io = *preset->fileio;
    // Set to 0 so that the length found afterwards can only come from this key press.
    io.worklen = 0;
    EXPECT_TRUE(press(key('s', ctrl)));
    std::vector<char> expected(Cfileio::workSize);
    // The test writes the same state into a buffer of its own and compares. The result is the
    // position after the last byte, counted from the start of the buffer, so it includes the
    // header and must be greater than headerSize.
    const int end = root->getAllParams(expected.data(), Cfileio::headerSize, 0, Cfileio::workSize);
    ASSERT_GT(end, Cfileio::headerSize);
    ASSERT_LE(end, Cfileio::workSize);
    EXPECT_EQ(io.worklen, end);
    // Only the part after the header is compared. The strings are built with explicit lengths, so
    // a zero byte would not end the comparison early.
    EXPECT_EQ(std::string(io.buffer.get() + Cfileio::headerSize, static_cast<size_t>(end - Cfileio::headerSize)),
              std::string(expected.data() + Cfileio::headerSize, static_cast<size_t>(end - Cfileio::headerSize)));
    // The dialog was asked for once and cancelled. The buffer had been filled nonetheless, so the
    // state is collected whether or not a file is chosen.
    EXPECT_EQ(choices.saves, juce::StringArray("Save as scene file... | scene.scn"));
    EXPECT_TRUE(presetSaves.empty());

    // EQ tab: the EQ block's scope bit, then the channel preset of the
    // selection.
    editor().selectTab(TAB_EQ);
    // 127 has all seven bits set. The save must replace it with 16, which is 1 << 4, the same
    // place the EQ block has among the toggles checked for loading below, and not merely add a
    // bit.
    local->lib->chanscope->setInt(127);
    EXPECT_TRUE(press(key('s', ctrl)));
    EXPECT_EQ(local->lib->chanscope->value, 16);
    EXPECT_EQ(presetSaves, std::vector<int>({ 5 }));

    // An effects tab saves nothing.
    editor().selectTab(TAB_FXA);
    // Cleared again, because the Mixer save left its length here and the check below would
    // otherwise see that.
    io.worklen = 0;
    EXPECT_TRUE(press(key('s', ctrl)));
    EXPECT_EQ(local->lib->chanscope->value, 16);
    EXPECT_EQ(presetSaves.size(), 1u);
    EXPECT_EQ(choices.saves.size(), 1);
    EXPECT_EQ(io.worklen, 0);

    // Loading: the Mixer tab takes every block, the EQ tab its own.
    for (Cparam* toggle : local->lib->bchnscope)
        toggle->setInt(0);
    // The order of the tabs matters. All toggles start at 0, so Mixer has to set all seven; EQ
    // then has to clear the other six and keep index 4; the effects tab has to set them all again.
    // So an effects tab loads with every block, although it saves nothing.
    editor().selectTab(TAB_MIXER);
    EXPECT_TRUE(press(key('l', ctrl)));
    editor().selectTab(TAB_EQ);
    EXPECT_TRUE(press(key('l', ctrl)));
    editor().selectTab(TAB_FXB);
    EXPECT_TRUE(press(key('l', ctrl)));
    EXPECT_EQ(loadScopes, std::vector<std::vector<int>>({ { 1, 1, 1, 1, 1, 1, 1 },
                                                          { 0, 0, 0, 0, 1, 0, 0 },
                                                          { 1, 1, 1, 1, 1, 1, 1 } }));
}

TEST_F(KeyCommandsTest, KeysOfTheLaterSubsystemsReachTheirHooks)
{
    // The lists keep the order of the calls, so a swapped pair of buttons would show as well as a
    // missing one.
    std::vector<int> transport;
    std::vector<std::pair<int, bool>> talk;
    std::vector<std::pair<int, bool>> effects;
    service_hooks.rec_tapeButtonPressed = [&](int button) { transport.push_back(button); };
    service_hooks.talk_button = [&](int which, bool pressed) { talk.emplace_back(which, pressed); };
    effectwindow_hooks.showEffectWindow = [&](int fx, bool show) { effects.emplace_back(fx, show); };

    // Pressed in the order of the button numbers: shift + delete (stop) must give 0, shift + space
    // (play) 1, and so on to shift + insert (record) with 4.
    for (const KeyPress& k : { key(KeyPress::deleteKey, shift), key(KeyPress::spaceKey, shift), key('r', shift), key('f', shift),
                               key(KeyPress::insertKey, shift) })
        EXPECT_TRUE(press(k));
    EXPECT_EQ(transport, std::vector<int>({ 0, 1, 2, 3, 4 }));

    // The flag handed to the talk hook follows the latch of that side. One is set and the other
    // not, so a fixed value could not pass for both.
    root->config->talk->A->latch->setInt(1);
    root->config->talk->B->latch->setInt(0);
    EXPECT_TRUE(press(key('a', ctrl)));
    EXPECT_TRUE(press(key('b', ctrl)));
    EXPECT_EQ(talk, (std::vector<std::pair<int, bool>>{ { 0, true }, { 1, false } }));

    // Relies on the key codes of F1 to F8 following one another. F1 must arrive as effect 0 and F8
    // as effect 7, each with show false.
    for (int n = 0; n < 8; ++n)
        EXPECT_TRUE(press(key(KeyPress::F1Key + n)));
    ASSERT_EQ(effects.size(), 8u);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(effects[static_cast<size_t>(n)], std::make_pair(n, false));

    // The show-control undo asks before it restores the snapshot.
    state_createUndoPoint();
    EXPECT_TRUE(press(key(KeyPress::backspaceKey, alt)));
    EXPECT_EQ(choices.questions, juce::StringArray("Restore console state?"));
}

TEST_F(KeyCommandsTest, WindowKeysToggleTheirWindows)
{
    struct WindowCase
    {
        KeyPress k;
        int entry;
    };
    // Pairs each key with its place in the saved window list. The assign sets lie side by side
    // there, so alt + F3, for Set C, is setA + 2.
    const WindowCase cases[] = {
        { key(KeyPress::F9Key), winstate::setup },           { key(KeyPress::F10Key), winstate::routing },
        { key(KeyPress::F11Key), winstate::library },        { key(KeyPress::F12Key), winstate::monitor },
        { key(KeyPress::F2Key, shift), winstate::scenes },   { key(KeyPress::F3Key, shift), winstate::recorder },
        { key(KeyPress::F4Key, shift), winstate::meter },    { key(KeyPress::F5Key, shift), winstate::mainmtr },
        { key(KeyPress::F6Key, shift), winstate::rta },      { key(KeyPress::F1Key, shift), winstate::editassign },
        { key(KeyPress::F1Key, alt), winstate::setA },       { key(KeyPress::F3Key, alt), winstate::setA + 2 },
        { key(KeyPress::F11Key, shift), winstate::user1 },   { key(KeyPress::F12Key, shift), winstate::user2 },
        { key('d', ctrl), winstate::dcaspill },
    };
    for (const WindowCase& c : cases)
    {
        // The first press must open the window and the second close it. The saved state in actpage
        // has to change each time too, 1 for open and 0 for closed.
        EXPECT_TRUE(press(c.k));
        EXPECT_NE(toolwindow_find(c.entry), nullptr) << c.k.getTextDescription();
        EXPECT_EQ(root->guiprefs->windows[c.entry]->actpage->value, 1);
        EXPECT_TRUE(press(c.k));
        EXPECT_EQ(toolwindow_find(c.entry), nullptr) << c.k.getTextDescription();
        EXPECT_EQ(root->guiprefs->windows[c.entry]->actpage->value, 0);
    }
}

// The keys reach the commands through the windows themselves: the main
// window and every tool window carry the mapping set as a key listener.
TEST_F(KeyCommandsTest, KeysWorkInTheMainWindowAndInEveryToolWindow)
{
    // Only a component on the desktop has a peer, and the key is handed to the peer, as the system
    // would do it. That way it has to pass through the window's own key listeners, which press()
    // goes around.
    mainWindow->addToDesktop();
    mainWindow->setVisible(true);
    Cparam* bank = root->guiprefs->activebank;
    bank->setInt(2);
    mainWindow->getPeer()->handleKeyPress(key(KeyPress::downKey, alt));
    EXPECT_EQ(bank->value, 3);

    Main::showMeterWindow(true);
    ToolWindow* meters = toolwindow_find(winstate::meter);
    ASSERT_NE(meters, nullptr);
    // Checked before use, since a window that is not on the desktop has no peer to take the key.
    ASSERT_NE(meters->getPeer(), nullptr);
    meters->getPeer()->handleKeyPress(key(KeyPress::downKey, alt));
    EXPECT_EQ(bank->value, 4);
    // This key closes the window that receives it, so meters must not be used afterwards; the
    // check looks the window up anew by its entry.
    meters->getPeer()->handleKeyPress(key(KeyPress::F4Key, shift));
    EXPECT_EQ(toolwindow_find(winstate::meter), nullptr) << "the window's own key closes it";
}

// Puts an element into one line of text, so that a list of them can be sorted and compared at
// once. An attribute that is absent counts as an empty string.
juce::String attributesOf(const juce::XmlElement& e)
{
    return e.getTagName() + " " + e.getStringAttribute("commandId") + " " + e.getStringAttribute("description") +
           " | " + e.getStringAttribute("key");
}

TEST_F(KeyCommandsTest, MappingFileHoldsTheDifferencesAndIsReadBack)
{
    // Unchanged keys: an empty element.
    EXPECT_TRUE(Main::saveWindowsStates(false));
    const juce::String unchanged = keyFile().loadFileAsString();
    EXPECT_TRUE(unchanged.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << unchanged;
    auto xml = juce::parseXML(keyFile());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "KEYMAPPINGS");
    // This attribute tells the reader that the elements are changes to the default keys and not a
    // complete set, which is why a file without elements means "all defaults".
    EXPECT_EQ(xml->getStringAttribute("basedOnDefaults"), "1");
    EXPECT_EQ(xml->getNumChildElements(), 0);

    // One key added to the DCA spill window, one to the Meters window, the
    // Setup window's F9 taken away.
    juce::KeyPressMappingSet& keys = *manager->getKeyMappings();
    // An added key is written as MAPPING and a default key taken away as UNMAPPING. The default
    // keys these two commands still have do not appear in the file.
    keys.addKeyPress(0x204A, key('k', ctrl));
    keys.addKeyPress(0x2011, key('m', ctrl));
    keys.removeKeyPress(key(KeyPress::F9Key));
    Main::saveWindowsStates(true);
    xml = juce::parseXML(keyFile());
    ASSERT_NE(xml, nullptr);
    juce::StringArray children;
    for (const auto* child : xml->getChildIterator())
        children.add(attributesOf(*child));
    // Sorted so that the order in which the elements were written does not matter. The command
    // numbers in the file are hexadecimal, in small letters and without 0x.
    children.sort(false);
    EXPECT_EQ(children, juce::StringArray({ "MAPPING 2011 Toggle METER window | ctrl + M",
                                            "MAPPING 204a Toggle DCA spill window | ctrl + K",
                                            "UNMAPPING 2009 Toggle SETUP window | F9" }));

    // A new start reads them back.
    view->registersKeyCommands();
    // Registering starts again from the default keys and then applies the file, so these results
    // come from what was saved: both added keys are there, F9 belongs to no command, and ctrl + D
    // still works beside ctrl + K.
    EXPECT_EQ(keys.findCommandForKeyPress(key('m', ctrl)), 0x2011);
    EXPECT_EQ(keys.findCommandForKeyPress(key('k', ctrl)), 0x204A);
    EXPECT_EQ(keys.findCommandForKeyPress(key(KeyPress::F9Key)), 0);
    EXPECT_EQ(keys.findCommandForKeyPress(key('d', ctrl)), 0x204A) << "the default stays";
    EXPECT_TRUE(press(key('m', ctrl)));
    EXPECT_NE(toolwindow_find(winstate::meter), nullptr);
}

// A mapping file that cannot be used is kept aside as "R60Edit.keys.bad",
// standard error says so, and the default keys are used: a file nested deep
// enough to overflow the parser's recursion, one whose entity refers to
// itself (the parser would expand it without end), one too large to be a
// mapping file, a pipe, an empty file, and files that are no mapping file.
TEST_F(KeyCommandsTest, UnusableMappingFilesAreKeptAsideAndTheDefaultsUsed)
{
    juce::KeyPressMappingSet& keys = *manager->getKeyMappings();
    // A ">" is allowed inside an attribute value. A check that counts nesting depth must not take
    // it for the end of the tag.
    const juce::String mapping = "<MAPPING commandId=\"2011\" description=\"a->b\" key=\"ctrl + M\"/>";
    juce::String deep = "<KEYMAPPINGS basedOnDefaults=\"1\">";
    for (int level = 0; level < 50000; ++level)
        deep += "<a>";
    // Closing tags up front, bare or as character data, hide no depth.
    juce::String closings;
    // Aimed at a depth count that closing tags can push below zero: 20,000 of them followed by
    // 40,000 opening tags would add up to only 20,000 levels.
    for (int level = 0; level < 20000; ++level)
        closings += "</a>";
    juce::String opened;
    for (int level = 0; level < 40000; ++level)
        opened += "<a>";
    // Flat and well formed, so that its size alone makes it unusable. The tags in the comment are
    // no elements and add no depth.
    juce::String large = "<KEYMAPPINGS basedOnDefaults=\"1\"><!-- <a><a><a> -->";
    while (large.length() < 300 * 1024)
        large += mapping;
    // A usable file that has what a simple scan could trip over: an XML declaration, a tag inside
    // a comment, ">" in an attribute and a separate closing tag. It adds ctrl + M and removes F9,
    // so both its being read and the return to the defaults can be seen from the keys.
    const juce::String good = "<?xml version=\"1.0\"?>\n<KEYMAPPINGS basedOnDefaults=\"1\"><!-- <x> -->" +
                              mapping + "<UNMAPPING commandId=\"2009\" key=\"F9\"></UNMAPPING></KEYMAPPINGS>";
    const struct
    {
        const char* what;
        juce::String text;
        // The row is made as a named pipe instead of a file. Opening one to read blocks until
        // somebody writes, so the program has to notice what it is before opening it, or the test
        // would hang.
        bool pipe;
    } cases[] = {
        { "50,000 levels", deep, false },  { "300 KB", large + "</KEYMAPPINGS>", false },
        { "closing tags first", "<KEYMAPPINGS>" + closings + opened, false },
        { "closing tags as character data", "<KEYMAPPINGS><![CDATA[" + closings + "]]>" + opened, false },
        { "a pipe", "", true },            { "no XML", "this is no XML <", false },
        { "an empty file", "", false },
        { "another element", "<OTHER basedOnDefaults=\"1\"/>", false },
        { "a self-referring entity",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE x [<!ENTITY a \"&xa;\">]>"
          "<KEYMAPPINGS basedOnDefaults=\"1\">&a;</KEYMAPPINGS>",
          false },
    };
    for (const auto& c : cases)
    {
        // The good file is loaded before each bad one, so the current keys differ from the
        // defaults. The bad file must then bring the defaults back and not just leave the keys as
        // they are.
        ASSERT_TRUE(keyFile().replaceWithText(good));
        view->registersKeyCommands();
        ASSERT_EQ(keys.findCommandForKeyPress(key('m', ctrl)), 0x2011) << "a good file is read";
        ASSERT_EQ(keys.findCommandForKeyPress(key(KeyPress::F9Key)), 0);
        // Removes what the row before set aside, so that the check for this file below speaks for
        // the present row.
        settings_file("R60Edit.keys.bad").deleteFile();
        // mkfifo fails when the path exists, so the good file has to go first.
        ASSERT_TRUE(keyFile().deleteFile());
        if (c.pipe)
            ASSERT_EQ(mkfifo(keyFile().getFullPathName().toRawUTF8(), 0600), 0);
        else
            ASSERT_TRUE(keyFile().replaceWithText(c.text));

        testing::internal::CaptureStderr();
        view->registersKeyCommands();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(keys.findCommandForKeyPress(key(KeyPress::F9Key)), 0x2009) << c.what;
        EXPECT_EQ(keys.findCommandForKeyPress(key('m', ctrl)), 0) << c.what;
        // Only the default key is left; the ctrl + M of the good file must not linger beside it.
        EXPECT_EQ(keys.getKeyPressesAssignedToCommand(0x2011).size(), 1) << c.what;
        EXPECT_FALSE(keyFile().exists()) << c.what;
        EXPECT_TRUE(settings_file("R60Edit.keys.bad").exists()) << c.what;
        EXPECT_NE(said.find("R60Edit.keys.bad"), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("the default key set is used"), std::string::npos) << c.what << ": " << said;
    }
    // A folder of that name only stops the writes: it stays.
    settings_file("R60Edit.keys.bad").deleteFile();
    // A folder is treated differently from the cases above: it is not moved aside, but the default
    // keys apply all the same.
    ASSERT_TRUE(keyFile().createDirectory());
    view->registersKeyCommands();
    EXPECT_EQ(keys.findCommandForKeyPress(key(KeyPress::F9Key)), 0x2009);
    EXPECT_TRUE(keyFile().isDirectory());
}

// What a write cut off by a kill left beside the file is removed at start.
TEST_F(KeyCommandsTest, TemporaryFilesOfAnInterruptedWriteAreRemoved)
{
    // The name has the form JUCE's TemporaryFile gives the file it writes before putting it in
    // place of the target: the target's name, "_temp" and a hexadecimal number.
    const juce::File leftover = settings_file("R60Edit_temp1a2b3c4d.keys");
    ASSERT_TRUE(leftover.replaceWithText("<KEYMAPPINGS"));
    view->registersKeyCommands();
    EXPECT_FALSE(leftover.exists());
}

TEST_F(KeyCommandsTest, FailedWriteIsReportedAndLeavesWhatWasThere)
{
    // Creating the file "kept" also creates a folder where the mapping file should be. As the
    // folder is not empty, it can be neither replaced by a file nor removed as an empty folder, so
    // the write has to fail.
    ASSERT_TRUE(keyFile().getChildFile("kept").create());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(keycommands_saveMappings());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not write " + keyFile().getFullPathName().toStdString()), std::string::npos) << said;
    EXPECT_TRUE(keyFile().getChildFile("kept").existsAsFile());

    // The windows are saved all the same.
    Main::showMeterWindow(true);
    // Starts a new capture, so that the message found below belongs to this second attempt.
    testing::internal::CaptureStderr();
    // False reports the mapping file that could not be written. The failure must not cut the rest
    // short: the Meters window opened above is closed afterwards.
    EXPECT_FALSE(Main::saveWindowsStates(false));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("R60Edit.keys"), std::string::npos);
    EXPECT_EQ(toolwindow_find(winstate::meter), nullptr);
}
} // namespace
