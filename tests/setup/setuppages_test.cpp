// The Setup window's "Mixer" and "Preamps" pages, driven through the
// module's record dispatch, with a silent console stand-in hearing what
// they send. Run in a private network namespace.
#include "channel/link_env.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"

#include "setup/MixerSetup.h"
#include "setup/PreampSetup.h"
#include "setup/SetupModule.h"

#include "model/aesdevs.h"
#include "model/application.h"
#include "model/builtin.h"
#include "model/channel.h"
#include "model/config.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"
#include "model/show.h"
#include "show/presetworker.h"
#include "widgets/alertbox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

// Answers every question as told and keeps the questions, warnings and the
// file names the save dialogs propose.
class PageAlerts : public AlertResponder
{
public:
    void showWarning(const juce::String& title, const juce::String&) override
    {
        warnings.push_back(title.toStdString());
    }
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        questions.push_back((title + "|" + text).toStdString());
        return answer;
    }
    // No dialog opens. The file name of start is what would be proposed to the user, and target is
    // returned as the choice, so a test sets target before it clicks Create.
    juce::File chooseFileToSave(const juce::String&, const juce::File& start, const juce::String&) override
    {
        proposed.push_back(start.getFileName().toStdString());
        return target;
    }
    Strings questions;
    Strings warnings;
    Strings proposed;
    bool answer = true;
    juce::File target;
};

long count(const Strings& list, const std::string& item) { return std::count(list.begin(), list.end(), item); }

class SetupPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
        alert_setResponder(&alerts);
        parts.connectPage = &connectPage;
        module = std::make_unique<SetupModule>(parts);
        module->setSize(600, 406);
        takeRecords(queue);
    }
    // The module goes before the trees its controls point into. Kmdl is a global that one of the
    // tests changes, so it is put back to 0 for the next test.
    void TearDown() override
    {
        module.reset();
        alert_setResponder(nullptr);
        Kmdl = 0;
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    MixerSetup& mixer() { return *module->tabbedComponent().mixerSetup(); }
    PreampSetup& preamps() { return *module->tabbedComponent().preampSetup(); }

    // Hands the pages every record posted since the last call, and those
    // their reactions post in turn.
    void dispatch()
    {
        // Handling a record can post more, so the queue is read until it is empty. The tenth round
        // has to find it empty at the latest; pages that keep answering each other's records end
        // as a failure instead of an endless loop.
        for (int round = 0; round < 10; ++round)
        {
            std::vector<sMSG> waiting = takeRecords(queue);
            if (waiting.empty())
                return;
            for (sMSG& r : waiting)
            {
                record_forPages(r);
                module->processMessage(&r);
            }
        }
        ADD_FAILURE() << "records kept coming";
    }
    // A click as the user makes it, and what it changed dispatched.
    void click(juce::Button& b)
    {
        // triggerClick() only posts the click. It has to be pumped before dispatch(), or there
        // would be no records yet to hand over.
        b.triggerClick();
        pumpMessages(20);
        dispatch();
    }
    void fromConsole(Cparam* p, int value)
    {
        {
            // The inner block ends this object's life before dispatch(). Only setInt() counts as
            // the console's doing, while anything the pages change in response does not.
            const ConsoleOrigin console;
            p->setInt(value);
        }
        dispatch();
    }

    CmessageQueue queue{ nullptr, nullptr };
    PageAlerts alerts;
    juce::Component connectPage;
    SetupParts parts;
    std::unique_ptr<SetupModule> module;
};

// ------------------------------------------------------------------ Mixer

TEST_F(SetupPagesTest, TheMixerAndPreampsTabsHoldTheirPages)
{
    auto& tabs = module->tabbedComponent();
    EXPECT_EQ(tabs.page(SetupModuleTabbedComponent::mixerTab), tabs.mixerSetup());
    EXPECT_EQ(tabs.page(SetupModuleTabbedComponent::preampsTab), tabs.preampSetup());
}

TEST_F(SetupPagesTest, SampleRateIsStoredAndTheRateCommandSentOnlyOnline)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    struct Case
    {
        int button;
        bool online;
        int clockrate;
        Strings sent; // values of /-action/setsrate
    };
    // The button's index is stored as clockrate and the command carries index + 1, so button 1
    // stores 1 and sends "2". The second row goes back to 0 so that the offline row is a real
    // change as well.
    const Case cases[] = {
        { 1, true, 1, { "2" } },
        { 0, true, 0, { "1" } },
        { 1, false, 1, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        console.setConnected(c.online);
        console.clear();
        click(*mixer().clockRate().buttons[c.button]);
        EXPECT_EQ(root->prefs->clockrate->value, c.clockrate);
        EXPECT_EQ(root->action->setsrate->value, c.button + 1);
        // Called with the expected number before the values are read, so that messages still on
        // their way are counted.
        console.sent(c.sent.size());
        EXPECT_EQ(console.valuesSentTo("/-action/setsrate"), c.sent);
        // The page stores the preference but leaves it to the rate command to tell the console, so
        // this address must stay silent.
        EXPECT_EQ(count(console.sent(), "/-prefs/clockrate"), 0);
    }
}

TEST_F(SetupPagesTest, ClockSourceAndShowControlGoToTheConsoleAtOnce)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    click(*mixer().syncConf().buttons[2]);
    click(*mixer().showControl().buttons[1]);
    EXPECT_EQ(root->prefs->clocksource->value, 2);
    EXPECT_EQ(root->prefs->show_control->value, 1);
    const Strings sent = console.sent(2);
    EXPECT_EQ(count(sent, "/-prefs/clocksource"), 1);
    EXPECT_EQ(count(sent, "/-prefs/show_control"), 1);
}

TEST_F(SetupPagesTest, OnlyTheConsoleSidePreferencesAreSentByThePage)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    struct Case
    {
        const char* toggle;
        const char* address;
        // Whether the click itself sends the value. The parameter flips in the model in either
        // case.
        bool sent;
    };
    const Case cases[] = {
        { "Hard Mutes", "/-prefs/hardmute", true },
        { "Scene Go Next", "/-prefs/scene_advance", true },
        { "Channel ON buttons", "/-prefs/invertmutes", true },
        { "General", "/-prefs/confirm_general", false },
        { "Auto Select", "/-prefs/autosel", false },
        // The change loop sends these, not the page.
        { "HA Config", "/config/linkcfg/hadly", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toggle);
        console.clear();
        tButton& t = mixer().toggle(c.toggle);
        const int before = t.param->value;
        click(t);
        EXPECT_EQ(t.param->value, 1 - before);
        EXPECT_EQ(count(console.sent(c.sent ? 1 : 0), c.address), c.sent ? 1 : 0);
    }
}

TEST_F(SetupPagesTest, ConsolePreferencesFromTheConsoleAreShownAndNotSentBack)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    for (const char* toggle : { "12h Clock Mode", "Scene Go Next", "Hard Mutes" })
    {
        SCOPED_TRACE(toggle);
        tButton& t = mixer().toggle(toggle);
        fromConsole(t.param, 1 - t.param->value);
        EXPECT_EQ(t.getToggleState(), t.param->value == 1);
    }
    EXPECT_TRUE(console.sent().empty()) << "a value sent back could overwrite a newer change on the console";
    click(mixer().toggle("12h Clock Mode"));
    console.sent(1);
    // The starting value is not fixed, so the expectation is read from the model: a toggle that
    // starts at 0 is set to 1 by the console, clicked back to 0, and "0" is sent.
    EXPECT_EQ(console.valuesSentTo("/-prefs/clockmode"), Strings{ root->prefs->clockmode->value == 1 ? "1" : "0" })
        << "the editor's own edit is sent";
    // The editor-only ones only change from the page.
    const bool shown = mixer().toggle("General").getToggleState();
    fromConsole(root->prefs->confirm_general, shown ? 0 : 1);
    EXPECT_EQ(mixer().toggle("General").getToggleState(), shown);
}

TEST_F(SetupPagesTest, RecordsRefreshTheGroupsAndConsoleToggles)
{
    // A group's value is the index of its button, counted from 0, so clocksource 3 has to press
    // the fourth button and monoMode 1 the second.
    fromConsole(root->prefs->clocksource, 3);
    fromConsole(root->config->monoMode, 1);
    fromConsole(root->config->eqLink, 1);
    fromConsole(root->config->monoLink, 1);
    EXPECT_TRUE(mixer().syncConf().buttons[3]->getToggleState());
    EXPECT_TRUE(mixer().panMode().buttons[1]->getToggleState());
    EXPECT_TRUE(mixer().toggle("EQ").getToggleState());
    EXPECT_TRUE(mixer().toggle("M/C depends on Main LR").getToggleState());
}

TEST_F(SetupPagesTest, TheClockTextFollowsTheClockMode)
{
    // juce::Time counts months from 0, so 11 is December and 0 is January.
    const juce::Time evening(2026, 11, 14, 20, 5, 0, 0, true);
    const juce::Time morning(2026, 0, 3, 0, 30, 0, 0, true);
    EXPECT_EQ(MixerSetup::clockText(evening, false), "14 Dec 2026  20:05");
    EXPECT_EQ(MixerSetup::clockText(evening, true), "14 Dec 2026  8:05pm");
    // Half past midnight is the edge case: hour 0 has to read as 12am and not as 0am.
    EXPECT_EQ(MixerSetup::clockText(morning, true), "3 Jan 2026  12:30am");
}

TEST_F(SetupPagesTest, SyncMixerSetsTheConsolesClockOnlyOnline)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    console.setConnected(false);
    click(mixer().syncMixerButton());
    EXPECT_TRUE(console.sent().empty());
    EXPECT_FALSE(mixer().syncMixerButton().getToggleState());
    console.setConnected(true);
    click(mixer().syncMixerButton());
    EXPECT_FALSE(console.sent(1).empty());
    EXPECT_TRUE(mixer().syncMixerButton().getToggleState());
}

class BootFileTest : public SetupPagesTest
{
protected:
    // The base class builds the trees first. The folder is emptied before use, so files left by an
    // interrupted run cannot pass for new ones. preset only points at the worker, which the
    // fixture owns.
    void SetUp() override
    {
        SetupPagesTest::SetUp();
        folder.deleteRecursively();
        folder.createDirectory();
        preset = &worker;
        // The application keeps the scene copy entry outside the trees.
        scncopy = new Csceneentry(0, "scncopy", "copy-paste-buffer");
        scncopy->createPath();
    }
    // Undoes SetUp() in reverse: the copy entry and the preset pointer are cleared before the base
    // class deletes the trees.
    void TearDown() override
    {
        freshTrees_deleteNode(scncopy);
        scncopy = nullptr;
        preset = nullptr;
        folder.deleteRecursively();
        SetupPagesTest::TearDown();
    }
    Cfileio fileio;
    PresetWorker worker{ &fileio };
    const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("bootfile");
};

TEST_F(BootFileTest, CreateSavesPrefsAndConsoleTreeUnderTheBootEntry)
{
    for (const bool noPopUp : { false, true })
    {
        SCOPED_TRACE(noPopUp);
        alerts.proposed.clear();
        alerts.target = folder.getChildFile(noPopUp ? "b.scn" : "a.scn");
        mixer().noPopUpToggle().setToggleState(noPopUp, juce::dontSendNotification);
        click(mixer().createButton());
        // The pop-up choice changes only the proposed file name; the entry name in the header line
        // stays CustomBootState in both rounds.
        EXPECT_EQ(alerts.proposed, Strings{ noPopUp ? "CustomBootState_NoPopUp.scn" : "CustomBootState.scn" });
        const std::string text = alerts.target.loadFileAsString().toStdString();
        // rfind() with position 0 can only match at the very start, so this checks that the file
        // begins with the header.
        EXPECT_EQ(text.rfind("#4.0# \"CustomBootState\"", 0), 0u) << text.substr(0, 128);
        // The leading newline ties each search to the start of a line. The preferences are written
        // without a slash in front and the console tree with one, which is how the two are told
        // apart.
        EXPECT_NE(text.find("\n-prefs/"), std::string::npos);
        EXPECT_NE(text.find("\n/config/"), std::string::npos);
        EXPECT_EQ(text.find("\n/-prefs"), std::string::npos) << "the console tree leaves out its - branches";
        EXPECT_EQ(scncopy->hasdata->value, 1);
    }
    EXPECT_TRUE(alerts.warnings.empty());
}

TEST_F(BootFileTest, AStateTooLargeForTheBufferIsRefusedAndNothingWritten)
{
    // A branch of long texts makes the tree outgrow the work buffer.
    Cnode* bulk = root->add(new Cnode("bulk", NODE_CONFIG, 0));
    const std::string text(200, 'N');
    // 200 parameters of 200 characters add at least 40,000 characters to the tree's text.
    for (int i = 0; i < 200; ++i)
        bulk->add(Cparam::makeString(node_name("%03d", i), i, 200))
            ->setString(text.c_str(), static_cast<int>(text.size()));
    alerts.target = folder.getChildFile("big.scn");
    // Four times the work size, so the measured length can go past workSize and the check below
    // does not stop at the limit.
    std::vector<char> probe(static_cast<size_t>(Cfileio::workSize) * 4);
    ASSERT_GT(root->getAllParams(probe.data(), 0, 0, static_cast<int>(probe.size())), Cfileio::workSize)
        << "the fixture must overfill the buffer";
    click(mixer().createButton());
    EXPECT_EQ(alerts.warnings, Strings{ "FILE I/O ERROR!" });
    // The size is checked before the save dialog, so the user is not asked for a file name that
    // would not be used.
    EXPECT_TRUE(alerts.proposed.empty());
    EXPECT_FALSE(alerts.target.exists());
}

// ------------------------------------------------------------- initialize

TEST_F(SetupPagesTest, CancellingAnInitializationChangesNothing)
{
    alerts.answer = false;
    const char* const titles[] = { "Do you really want to initialize ALL settings?",
                                   "Do you really want to initialize ALL show data?",
                                   "Do you want to restore all factory presets?" };
    // Initializing the show data sets current to -1, so a 4 that survives shows that nothing ran.
    // The record of this change is dropped so that the final check sees only what the cancelled
    // runs post.
    root->show->current->setInt(4);
    takeRecords(queue);
    for (int id = MixerSetup::initMixer; id <= MixerSetup::initLibraries; ++id)
    {
        SCOPED_TRACE(id);
        alerts.questions.clear();
        // The synchronous notification asks the question inside this call, so it can be checked on
        // the next line.
        mixer().initBox().setSelectedId(id, juce::sendNotificationSync);
        ASSERT_EQ(alerts.questions.size(), 1u);
        // titles counts from 0 and the ids from 1, because a combo box uses id 0 for no selection.
        EXPECT_EQ(alerts.questions[0].rfind(titles[id - 1], 0), 0u);
        EXPECT_TRUE(pumpUntil([&] { return mixer().initBox().getSelectedId() == 0; }));
        EXPECT_EQ(mixer().initBox().getText(), "");
    }
    EXPECT_EQ(local->undopoint->value, 0);
    EXPECT_EQ(root->show->current->value, 4);
    EXPECT_TRUE(takeRecords(queue).empty());
}

TEST_F(SetupPagesTest, MixerInitializationOnlineBelowConnectedSendsInitallWithoutTransfer)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    // Status 1 is online but not yet connected. syncdir is set to 1 as a marker: preparing a
    // transfer would change it, so finding 1 at the end shows that none was.
    local->setup->network->status->setInt(1);
    root->guiprefs->syncdir->setInt(1);
    takeRecords(queue);
    mixer().initBox().setSelectedId(MixerSetup::initMixer, juce::sendNotificationSync);
    EXPECT_EQ(local->undopoint->value, 1);
    EXPECT_GT(state_undoavail, 0);
    console.sent(1);
    EXPECT_EQ(console.valuesSentTo("/-action/initall"), Strings{ "1" });
    // The transfer would follow the console's reset half a second later.
    pumpMessages(700);
    EXPECT_EQ(root->guiprefs->syncdir->value, 1) << "no transfer was prepared";
    EXPECT_FALSE(osc_comm->isThreadRunning());
}

TEST_F(SetupPagesTest, MixerInitializationOfflineLoadsTheModelsInitText)
{
    struct Case
    {
        int model;
        bool applied;
    };
    // Models 0 and 7 have an init text that clears both values, while for 8 nothing is applied and
    // they stay 1.
    for (const Case c : { Case{ 0, true }, Case{ 7, true }, Case{ 8, false } })
    {
        SCOPED_TRACE(c.model);
        Kmdl = c.model;
        root->config->hadly->setInt(1);
        root->config->fdrmute->setInt(1);
        mixer().initBox().setSelectedId(MixerSetup::initMixer, juce::sendNotificationSync);
        // The box has to be back at id 0 before the next round, because selecting the id it
        // already shows would not notify anyone.
        pumpUntil([&] { return mixer().initBox().getSelectedId() == 0; });
        EXPECT_EQ(root->config->hadly->value == 0 && root->config->fdrmute->value == 0, c.applied);
    }
}

TEST_F(SetupPagesTest, ShowDataInitializationClearsBothCurrentEntries)
{
    Cfileio fileio;
    PresetWorker worker{ &fileio };
    preset = &worker;
    root->show->current->setInt(3);
    root->pcshow->current->setInt(5);
    mixer().initBox().setSelectedId(MixerSetup::initShowData, juce::sendNotificationSync);
    EXPECT_EQ(root->show->current->value, -1);
    EXPECT_EQ(root->pcshow->current->value, -1);
    preset = nullptr;
}

// ---------------------------------------------------------------- Preamps

TEST_F(SetupPagesTest, HaflagsFromTheConsoleSetTheFourSwitches)
{
    // The flags are bits, one for each switch: 5 is 1 + 4, so bits 0 and 2 are set and switches 0
    // and 2 turn on.
    fromConsole(root->prefs->haflags, 5);
    const bool shown[] = { true, false, true, false };
    for (int i = 0; i < PreampSetup::options; ++i)
    {
        EXPECT_EQ(preamps().option(i).getToggleState(), shown[i]) << i;
        EXPECT_EQ(local->setup->haflags[i]->value, shown[i] ? 1 : 0) << i;
    }
    // A change that comes from the console must not ask, even though turning a switch on by hand
    // can.
    EXPECT_TRUE(alerts.questions.empty());
}

TEST_F(SetupPagesTest, OptionsAskBeforeTurningOnAndSendTheFlags)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    const std::string portB = "Enable preamp control on AES50 port B?|Local preamp settings will be overwritten!";

    alerts.answer = false;
    click(preamps().option(3));
    EXPECT_EQ(alerts.questions, Strings{ portB });
    // Refusing has to undo the click completely: the flags stay 0, the button goes back to off and
    // nothing is sent.
    EXPECT_EQ(root->prefs->haflags->value, 0);
    EXPECT_FALSE(preamps().option(3).getToggleState());
    EXPECT_TRUE(console.valuesSentTo("/-prefs/haflags").empty());

    alerts.answer = true;
    click(preamps().option(3));
    EXPECT_EQ(root->prefs->haflags->value, 8);
    EXPECT_TRUE(preamps().option(3).getToggleState());
    EXPECT_EQ(console.sent(1).size(), 1u);
    EXPECT_EQ(console.valuesSentTo("/-prefs/haflags").size(), 1u);

    // Turning an option off, and the stagebox lock either way, asks nothing.
    alerts.questions.clear();
    console.clear();
    click(preamps().option(3));
    click(preamps().option(0));
    EXPECT_TRUE(alerts.questions.empty());
    // Option 3 takes 8 away and option 0 adds 1, so 8 becomes 0 and then 1. Each click sends its
    // own message, which makes two.
    EXPECT_EQ(root->prefs->haflags->value, 1);
    console.sent(2);
    EXPECT_EQ(console.valuesSentTo("/-prefs/haflags").size(), 2u);
}

TEST_F(SetupPagesTest, ABlockBindsItsEightHeadampsAndNumbersThem)
{
    // Each block covers eight headamps, so block 10 starts at 10 * 8 = 80 and ends at 87.
    fromConsole(local->setup->preampblock, 10);
    EXPECT_TRUE(preamps().blockGroup().buttons[10]->getToggleState());
    for (int i = 0; i < PreampSetup::strips; ++i)
    {
        EXPECT_EQ(preamps().fader(i).param, root->headamps[80 + i]->gain) << i;
        EXPECT_EQ(preamps().valueBox(i).param, root->headamps[80 + i]->gain) << i;
        EXPECT_EQ(preamps().phantom(i).param, root->headamps[80 + i]->phantom) << i;
    }
    fromConsole(root->headamps[81]->phantom, 1);
    EXPECT_TRUE(preamps().phantom(1).getToggleState());

    struct Case
    {
        int block;
        int first;
    };
    // The first input is counted inside its own group. Blocks 0 to 3 are one group, 4 to 9 the
    // next and 10 to 15 the last, so block 9 gives (9 - 4) * 8 = 40 and block 15 gives (15 - 10) *
    // 8 = 40.
    for (const Case c : { Case{ 0, 0 }, Case{ 3, 24 }, Case{ 4, 0 }, Case{ 9, 40 }, Case{ 10, 0 }, Case{ 15, 40 } })
        EXPECT_EQ(PreampSetup::firstInput(c.block), c.first) << c.block;
}

TEST_F(SetupPagesTest, BlockNamesAndDevicePicturesFollowTheModel)
{
    // The argument is the model. Whether a local name is in brackets depends on it: block 0 is
    // plain for model 1 and bracketed for model 3.
    EXPECT_STREQ(PreampSetup::blockNames(1)[0], "Local 1-8");
    EXPECT_STREQ(PreampSetup::blockNames(7)[2], "[Local 17-24]");
    EXPECT_STREQ(PreampSetup::blockNames(3)[0], "[Local 1-8]");
    EXPECT_STREQ(PreampSetup::blockNames(3)[15], "AES50 B41-48");

    // Port A reports "D" here and port B gets "-" below, so block 5 and block 12 return those
    // letters. For the local blocks the letter comes from the model, and 0 means that there is no
    // device to show.
    root->stat->aes50A->setString("D", 1);
    struct Case
    {
        int block;
        int model;
        char letter;
    };
    const Case cases[] = {
        { 0, 0, 'C' }, { 3, 1, 'L' }, { 3, 2, 0 }, { 0, 8, 0 }, { 1, 5, 0 }, { 0, 6, 'J' }, { 5, 8, 'D' }, { 12, 0, '-' },
    };
    root->stat->aes50B->setString("-", 1);
    for (const Case& c : cases)
        EXPECT_EQ(PreampSetup::deviceLetter(c.block, c.model), c.letter) << c.block << " " << c.model;
    EXPECT_EQ(aesdev_of(PreampSetup::deviceLetter(0, 8)), nullptr);
}
} // namespace
