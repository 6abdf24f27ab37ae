// The Setup window's module on its own: its tabs and icons, the console's
// SETUP screen choosing the tab, Shift + arrows, what it hands the
// connection page, and the GUI Prefs page's bindings, record refresh, key
// editor and window reset question.
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"

#include "setup/GuiSetup.h"
#include "setup/MidiSetup.h"
#include "setup/SetupModule.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/alertbox.h"

#include <string>
#include <vector>

namespace
{
// The initialiser runs before main, so the environment is registered before googletest starts the
// first test. Googletest takes ownership of the pointer, so nothing here may delete it.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

using Tabs = SetupModuleTabbedComponent;

// Answers every question as told and keeps them.
class ScriptedAlerts : public AlertResponder
{
public:
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        // A bar joins title and text so that one comparison checks both, as in "Initialize
        // windows?|Utility windows will be closed."
        questions.push_back((title + "|" + text).toStdString());
        return answer;
    }
    std::vector<std::string> questions;
    bool answer = false;
};

// A connection page that notes the kinds of the records it is handed.
class NotingPage : public juce::Component
{
public:
    ~NotingPage() override { alive = false; }
    std::vector<int> kinds;
    bool alive = true;
};

class SetupModuleTest : public ::testing::Test
{
protected:
    // The order matters: the queue is in place before the trees that post to it, and parts is
    // filled before the module is built from it.
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
        alert_setResponder(&alerts);
        parts.connectPage = &connectPage;
        parts.connectRecords = [this](const sMSG* r) { connectPage.kinds.push_back(r->kind); };
        // withMappings is read on each call, not when the module is built, so a test can switch
        // between a mapping set and null halfway through.
        parts.keyMappings = [this] { return withMappings ? commands.getKeyMappings() : nullptr; };
        module = std::make_unique<SetupModule>(parts);
        module->setSize(600, 406);
        // Drops whatever building the trees and the module posted, so the first dispatch() carries
        // only what the test itself changed.
        takeRecords(queue);
    }
    // The module goes first, because its controls point at parameters that live in the trees. The
    // responder is reset while alerts still exists, and the queue pointer is cleared last.
    void TearDown() override
    {
        module.reset();
        alert_setResponder(nullptr);
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    Tabs& tabs() { return module->tabbedComponent(); }
    GuiSetup& page() { return *tabs().guiSetup(); }

    // Plays the dispatch's part for what changed since the last call.
    void dispatch()
    {
        // Makes a single pass: a record that processMessage() posts in response stays in the queue
        // until the next call.
        for (sMSG& r : takeRecords(queue))
            module->processMessage(&r);
    }
    // A record of p as the dispatch hands it on, without changing p.
    void deliver(Cparam* p)
    {
        p->notify(p);
        dispatch();
    }

    // Returns a list rather than one index, so that no pressed icon, or two of them, also fails a
    // comparison with a single tab.
    std::vector<int> pressedIcons() const
    {
        std::vector<int> pressed;
        for (int t = 0; t < Tabs::tabCount; ++t)
            if (module->tabbedComponent().icon(t)->getToggleState())
                pressed.push_back(t);
        return pressed;
    }

    CmessageQueue queue{ nullptr, nullptr };
    ScriptedAlerts alerts;
    NotingPage connectPage;
    juce::ApplicationCommandManager commands;
    bool withMappings = true;
    SetupParts parts;
    std::unique_ptr<SetupModule> module;
};

TEST_F(SetupModuleTest, SixTabsWithTheConnectionPageFirstAndNotOwned)
{
    ASSERT_EQ(tabs().getNumTabs(), Tabs::tabCount);
    const juce::StringArray names{ "Connection", "Mixer", "GUI Prefs", "Midi Control", "Preamps", "Card" };
    EXPECT_EQ(tabs().getTabNames(), names);
    for (int t = 0; t < Tabs::tabCount; ++t)
    {
        EXPECT_EQ(tabs().getTabBackgroundColour(t), juce::Colour(0xff3e3e3e)) << t;
        EXPECT_EQ(tabs().icon(t)->getWidth(), 36) << t;
    }
    EXPECT_EQ(tabs().page(0), &connectPage);
    EXPECT_EQ(tabs().page(2), tabs().guiSetup());
    ASSERT_NE(tabs().midiSetup(), nullptr);
    EXPECT_EQ(tabs().page(3), tabs().midiSetup());
    EXPECT_EQ(tabs().getTabBarDepth(), 36);
    // The 600 by 406 module keeps a margin of 2 on each side: 600 - 4 = 596 wide and 406 - 4 = 402
    // high.
    EXPECT_EQ(tabs().getBounds(), juce::Rectangle<int>(2, 2, 596, 402));
    EXPECT_EQ(pressedIcons(), std::vector<int>{ 0 });

    // connectPage is a member of the fixture, so the module may detach it but must not delete it.
    // Otherwise it would be destroyed a second time with the fixture.
    module.reset();
    EXPECT_TRUE(connectPage.alive);
    EXPECT_EQ(connectPage.getParentComponent(), nullptr);
}

TEST_F(SetupModuleTest, TheConsolesSetupScreenChoosesTheTab)
{
    // GLOB, CONF, REMOTE, NETW, NAMES, PREAMPS, CARD
    const char* const shown[] = { "Mixer", "Mixer", "Midi Control", "Connection", "GUI Prefs", "Preamps", "Card" };
    Cparam* screenPage = root->stat->page[3];
    for (int value = 0; value < 7; ++value)
    {
        // The value indexes shown. 0 and 1 both give "Mixer", so the second round checks that the
        // tab stays put. deliver() adds a record of its own, which covers a value that was already
        // set.
        screenPage->setInt(value);
        deliver(screenPage);
        EXPECT_EQ(tabs().getCurrentTabName(), shown[value]) << value;
        // The icons follow the tab through the message loop, so this waits for them. The result is
        // ignored because the next line reports the actual list after a timeout.
        pumpUntil([&] { return pressedIcons() == std::vector<int>{ tabs().getCurrentTabIndex() }; });
        EXPECT_EQ(pressedIcons(), std::vector<int>{ tabs().getCurrentTabIndex() }) << value;
    }
    EXPECT_TRUE(connectPage.kinds.empty()) << "the screen's record goes no further";
    // Another screen's page is the connection page's to see.
    deliver(root->stat->page[2]);
    EXPECT_EQ(connectPage.kinds, std::vector<int>{ MSG_NOTIFY });
    EXPECT_EQ(tabs().getCurrentTabName(), "Card");
}

TEST_F(SetupModuleTest, OnlyChangeRecordsReachTheConnectionPage)
{
    deliver(local->setup->network->status);
    sMSG tick{};
    tick.kind = MSG_TICK;
    module->processMessage(&tick);
    EXPECT_EQ(connectPage.kinds, std::vector<int>{ MSG_NOTIFY });
}

TEST_F(SetupModuleTest, ShiftArrowsStepThroughTheTabsWithoutWrapping)
{
    using juce::KeyPress;
    using juce::ModifierKeys;
    struct Case
    {
        int from;
        int key;
        int modifiers;
        // What keyPressed() returns. It is true at both ends too: Shift + right on the last tab is
        // used up although the tab does not change.
        bool taken;
        int to;
    };
    const Case cases[] = {
        { Tabs::cardTab, KeyPress::rightKey, ModifierKeys::shiftModifier, true, Tabs::cardTab },
        { Tabs::mixerTab, KeyPress::leftKey, ModifierKeys::shiftModifier, true, Tabs::connectionTab },
        { Tabs::connectionTab, KeyPress::leftKey, ModifierKeys::shiftModifier, true, Tabs::connectionTab },
        { Tabs::guiPrefsTab, KeyPress::rightKey, ModifierKeys::shiftModifier, true, Tabs::midiTab },
        { Tabs::guiPrefsTab, KeyPress::rightKey, 0, false, Tabs::guiPrefsTab },
        { Tabs::guiPrefsTab, KeyPress::rightKey, ModifierKeys::shiftModifier | ModifierKeys::ctrlModifier, false,
          Tabs::guiPrefsTab },
        { Tabs::guiPrefsTab, KeyPress::upKey, ModifierKeys::shiftModifier, false, Tabs::guiPrefsTab },
    };
    for (const Case& c : cases)
    {
        tabs().setCurrentTabIndex(c.from, true);
        EXPECT_EQ(module->keyPressed(KeyPress(c.key, ModifierKeys(c.modifiers), 0)), c.taken) << c.from << " " << c.key;
        EXPECT_EQ(tabs().getCurrentTabIndex(), c.to) << c.from << " " << c.key;
    }
}

TEST_F(SetupModuleTest, AnIconButtonShowsItsTabAndStaysTheOnlyOnePressed)
{
    // triggerClick() only posts the click, so the tab changes once messages are pumped.
    tabs().icon(Tabs::preampsTab)->triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return tabs().getCurrentTabIndex() == Tabs::preampsTab; }));
    EXPECT_EQ(pressedIcons(), std::vector<int>{ Tabs::preampsTab });
    // A change of tab from elsewhere moves the pressed icon along.
    tabs().setCurrentTabIndex(Tabs::guiPrefsTab, true);
    EXPECT_TRUE(pumpUntil([&] { return pressedIcons() == std::vector<int>{ Tabs::guiPrefsTab }; }));
}

// ---------------------------------------------------------------- GUI Prefs

TEST_F(SetupModuleTest, GuiPrefsControlsEditTheirOwnPreference)
{
    Clocalprefs* prefs = root->guiprefs;
    struct Case
    {
        const char* label;
        Cparam* param;
    };
    // Each label is paired with the one parameter its toggle must write. A toggle bound to a
    // neighbour's parameter would leave this one unchanged and fail.
    const Case cases[] = {
        { "Fader mode fine", prefs->fdrfine },
        { "Tap flashing always", prefs->tapflash },
        { "Bus button names", prefs->busselect },
        { "Deactivate mouse wheel", prefs->mousewheeloff },
        { "DCA-Spill layer jump", prefs->dcaspilljump },
        { "Selected screen follows mixer", prefs->syncscreen },
        { "Selected channel follows mixer", prefs->synchannel },
        { "Restore windows at startup", prefs->winrestore },
        { "Apply changes to all channels", prefs->sendslink },
        { "Meter 50%", prefs->updrate[0] },
        { "RTA 50%", prefs->updrate[1] },
    };
    for (const Case& c : cases)
    {
        // The starting value is read rather than assumed, so a preference that starts switched on
        // is covered too: 0 must become 1, and 1 must become 0.
        const int before = c.param->value;
        page().toggle(c.label).triggerClick();
        pumpUntil([&] { return c.param->value != before; });
        EXPECT_EQ(c.param->value, before == 0 ? 1 : 0) << c.label;
    }
    for (int k = 0; k < GuiSetup::pins; ++k)
    {
        EXPECT_EQ(page().pinToggle(k).getButtonText(), Clocalprefs::windowontop[k]);
        page().pinToggle(k).triggerClick();
        pumpUntil([&] { return prefs->winontop[k]->value == 1; });
        EXPECT_EQ(prefs->winontop[k]->value, 1) << k;
    }
    // The choices: the value is the choice's row.
    page().showControl().choice(1).triggerClick();
    // Both clicks are queued in order, so waiting for the second one is enough. showControl()
    // writes show_control[0] and transport() writes show_control[1].
    page().transport().choice(1).triggerClick();
    pumpUntil([&] { return prefs->show_control[1]->value == 1; });
    EXPECT_EQ(prefs->show_control[0]->value, 1);
    EXPECT_EQ(prefs->show_control[1]->value, 1);
    EXPECT_EQ(page().showControl().choice(3).getToggleState(), false);
}

TEST_F(SetupModuleTest, GuiPrefsFollowRecordsOfTheListedPreferencesOnly)
{
    Clocalprefs* prefs = root->guiprefs;
    struct Case
    {
        const char* label;
        Cparam* param;
        // Whether a record of the parameter moves the toggle. Where it is false, the value changes
        // but the button keeps its old state.
        bool follows;
    };
    const Case cases[] = {
        { "Fader mode fine", prefs->fdrfine, true },
        { "Restore windows at startup", prefs->winrestore, true },
        { "Meter 50%", prefs->updrate[0], true },
        { "RTA 50%", prefs->updrate[1], true },
        { "Bus button names", prefs->busselect, false },
        { "Selected channel follows mixer", prefs->synchannel, false },
    };
    for (const Case& c : cases)
    {
        const bool shown = page().toggle(c.label).getToggleState();
        // Sets the opposite of what is shown: a button that is off gets 1, so it turns on if it
        // follows and stays off if it does not.
        c.param->setInt(shown ? 0 : 1);
        dispatch();
        EXPECT_EQ(page().toggle(c.label).getToggleState(), c.follows ? !shown : shown) << c.label;
    }
    prefs->winontop[12]->setInt(1);
    prefs->show_control[0]->setInt(2);
    prefs->show_control[1]->setInt(1);
    // One dispatch carries all three changes, so each record has to find its own control. Pin 11
    // is checked as the neighbour that must stay off.
    dispatch();
    EXPECT_TRUE(page().pinToggle(12).getToggleState());
    EXPECT_FALSE(page().pinToggle(11).getToggleState());
    EXPECT_TRUE(page().showControl().choice(2).getToggleState());
    EXPECT_TRUE(page().transport().choice(1).getToggleState());
}

TEST_F(SetupModuleTest, InitializeAsksAndOnOkAsksTheViewToCloseTheWindows)
{
    // Cancel comes first because nothing in the loop sets closewindows back to 0; after the OK
    // round it would stay 1.
    for (const bool ok : { false, true })
    {
        alerts.answer = ok;
        alerts.questions.clear();
        page().initializeButton().triggerClick();
        pumpUntil([&] { return !alerts.questions.empty(); });
        EXPECT_EQ(alerts.questions, std::vector<std::string>{ "Initialize windows?|Utility windows will be closed." });
        EXPECT_EQ(local->setup->closewindows->value, ok ? 1 : 0);
    }
}

TEST_F(SetupModuleTest, ShortcutKeysOpensTheKeyEditorInACallOutBox)
{
    // The call-out box is a desktop window of its own, not a child of the module, so the search
    // goes through the desktop's windows and looks for an editor among each box's children.
    const auto openEditors = [] {
        int count = 0;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*>(juce::Desktop::getInstance().getComponent(i)))
                for (auto* child : box->getChildren())
                    count += dynamic_cast<KeymapEditor*>(child) != nullptr ? 1 : 0;
        return count;
    };
    withMappings = false;
    page().shortcutKeysButton().triggerClick();
    // Absence gives no event to wait for, so a fixed time is pumped.
    pumpMessages(100);
    EXPECT_EQ(openEditors(), 0) << "no mapping set, nothing to edit";

    withMappings = true;
    page().shortcutKeysButton().triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return openEditors() == 1; }));
    juce::Desktop& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
        {
            auto* editor = dynamic_cast<KeymapEditor*>(box->getChildComponent(0));
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->getBounds().getWidth(), 600);
            EXPECT_EQ(editor->getBounds().getHeight(), 500);
            // The inner editor keeps 4 free on each side of 600 by 500, which leaves 592 by 492.
            EXPECT_EQ(editor->editor().getBounds(), juce::Rectangle<int>(4, 4, 592, 492));
            // dismiss() only posts its request, so the box is still on the desktop while the loop
            // goes on counting through it.
            box->dismiss();
        }
    EXPECT_TRUE(pumpUntil([&] { return openEditors() == 0; })) << "the box deletes the editor";
}

TEST_F(SetupModuleTest, GuiPrefsPageAsDrawn)
{
    tabs().setCurrentTabIndex(Tabs::guiPrefsTab, true);
    pumpMessages(50);
    EXPECT_TRUE(writePng(snapshot(*module), "setup-gui-prefs.png"));
    // Taken from the page alone, so the coordinates below count from the page's corner and not the
    // module's. The point at 2, 2 shows the same colour as the tab background.
    const juce::Image picture = snapshot(page());
    // The pin beside "Always on Top", and the dark inner field.
    EXPECT_EQ(picture.getPixelAt(566, 19), juce::Colour(0xff63a9ff));
    EXPECT_EQ(picture.getPixelAt(10, 10), juce::Colour(0xff111111));
    EXPECT_EQ(picture.getPixelAt(2, 2), juce::Colour(0xff3e3e3e));
}
} // namespace
