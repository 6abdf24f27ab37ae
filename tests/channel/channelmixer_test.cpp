// The Mixer tab: Move and its pad, and the bank presets through the file
// dialogs (answered here) and the message queue (running here, so that the
// order of what it applies and announces shows).
#include "channel_env.h"

#include "channel/ChannelMixer.h"
#include "common/forwarded.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/preset.h"
#include "widgets/alertbox.h"

namespace
{
// Answers the file choices; the warnings and questions are the log's below.
class AnsweringChooser : public AlertResponder
{
public:
    juce::File chooseFileToOpen(const juce::String& title, const juce::File& folder,
                                const juce::String& patterns) override
    {
        // Keeps the request for the test to check and answers at once, so no native dialog blocks
        // the run.
        asked.push_back({ title, folder, patterns });
        return answer;
    }
    juce::File chooseFileToSave(const juce::String& title, const juce::File& suggestion,
                                const juce::String& patterns) override
    {
        asked.push_back({ title, suggestion, patterns });
        return answer;
    }

    struct Question
    {
        juce::String title;
        // The folder to start in for an open request, the suggested file for a save.
        juce::File where;
        juce::String patterns;
    };
    std::vector<Question> asked;
    juce::File answer; // empty: cancel
};

class WarningLog : public AnsweringChooser
{
public:
    void showWarning(const juce::String& title, const juce::String& text) override
    {
        // Joins title and text in one string, so that a test can compare whole warnings in order.
        warnings.push_back((title + " / " + text).toStdString());
    }
    // Answers every question with Cancel.
    bool askOkCancel(const juce::String&, const juce::String&) override { return false; }
    std::vector<std::string> warnings;
};

// The worker of a program with a screen shows its warnings in boxes.
class ScreenPreset : public Preset
{
public:
    using Preset::Preset;
    // Sends the warning through alert_show_warning, which reaches the responder that SetUp
    // installed; that is how it ends up in WarningLog.
    void showWarningBox(const juce::String& title, const juce::String& text) override
    {
        ::alert_show_warning(title.toRawUTF8(), text.toRawUTF8());
    }
};

// Runs the tab on real files in a temporary folder, with the dialogs answered by alerts. Saving
// writes the file directly; loading goes through the message queue, which a test starts with
// runQueue when it wants the lines of a file applied. Without that, notifications wait until
// notified() takes them.
class ChannelMixerTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("r60-banks");
        // Clears what an aborted run may have left.
        folder.deleteRecursively();
        folder.createDirectory();
        // The working folder belongs to the whole process and the tab moves it, so TearDown needs
        // the old one.
        savedCwd = juce::File::getCurrentWorkingDirectory();
        // Starting in a folder apart from the bank files lets a test tell whether the tab moved
        // the working folder to them.
        elsewhere = folder.getChildFile("elsewhere");
        elsewhere.createDirectory();
        elsewhere.setAsCurrentWorkingDirectory();
        preset = &presets;
        alert_setResponder(&alerts);
        quietly(root->guiprefs->activebank, 2);
        mixer = std::make_unique<ChannelMixer>(&view);
    }

    void TearDown() override
    {
        // The order matters: the mixer goes first, then the queue thread is stopped, and only then
        // are the responder and the preset taken away. The working folder is restored before the
        // tree it lies in is deleted.
        mixer.reset();
        stopQueue();
        alert_setResponder(nullptr);
        preset = nullptr;
        savedCwd.setAsCurrentWorkingDirectory();
        folder.deleteRecursively();
        ChannelTest::TearDown();
    }

    // The queue applies text blocks and forwards its records from here on.
    void runQueue()
    {
        // Cleared first, so that nothing finds the old queue through this pointer while it is
        // being replaced.
        ui::qmain = nullptr;
        queue = std::make_unique<CmessageQueue>(&forwarded, root);
        ui::qmain = queue.get();
        queue->startThread();
    }
    void stopQueue()
    {
        if (queue != nullptr)
            queue->stopThread(2000);
    }

    void press(juce::Button& b)
    {
        b.triggerClick();
        // The click arrives as a message, so it takes effect only while pumping.
        pumpMessages(10);
    }

    bool bankAnnounced() { return forwarded.hasNotified(root->guiprefs->activebank); }

    juce::File folder;
    juce::File elsewhere;
    juce::File savedCwd;
    Cfileio fileio;
    // Holds the address of fileio, which therefore has to be declared above it.
    ScreenPreset presets{ &fileio };
    WarningLog alerts;
    // The same object as alerts, seen as the part that answers the file dialogs.
    AnsweringChooser& chooser = alerts;
    // The queue gets a pointer to this, so its thread has to be stopped in TearDown before the
    // members go.
    Forwarded forwarded;
    FakeMainView view;
    std::unique_ptr<ChannelMixer> mixer;
};

TEST_F(ChannelMixerTest, SaveWritesTheBankRelativeWithoutHeader)
{
    setBank(2, { 5, 6, 7 });
    root->guiprefs->bank[2]->nameText->setString("Drums", 5);
    // No extension is given here: the tab has to add .bnk itself.
    chooser.answer = folder.getChildFile("kit");
    press(mixer->saveButton);

    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].title, "Save as bank preset...");
    EXPECT_EQ(chooser.asked[0].where, elsewhere.getChildFile("Drums.bnk"));
    EXPECT_EQ(chooser.asked[0].patterns, "*.bnk");
    const juce::File saved = folder.getChildFile("kit.bnk");
    ASSERT_TRUE(saved.existsAsFile());
    const juce::StringArray lines = juce::StringArray::fromLines(saved.loadFileAsString().trim());
    // Without this an empty file would pass the loop below unchecked.
    ASSERT_FALSE(lines.isEmpty());
    // Relative lines such as count 3 name no bank, which is what lets a file saved from one bank
    // load into another.
    for (const juce::String& line : lines)
    {
        EXPECT_FALSE(line.startsWith("#")) << line;
        EXPECT_FALSE(line.startsWith("/")) << line;
        EXPECT_FALSE(line.contains("guiprefs")) << line;
    }
    EXPECT_TRUE(lines.contains("count 3")) << lines.joinIntoString("\n");
    // A new file leaves the working folder alone.
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), elsewhere);
}

TEST_F(ChannelMixerTest, BankNameCannotLeadTheSuggestionOutOfTheWorkingFolder)
{
    // Taken as a path, this name would put the suggestion one level above the working folder.
    root->guiprefs->bank[2]->nameText->setString("../up", 5);
    press(mixer->saveButton);
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].where.getParentDirectory(), elsewhere);
}

TEST_F(ChannelMixerTest, SaveOverAFileMovesTheWorkingFolderThere)
{
    const juce::File old = folder.getChildFile("old.bnk");
    // The existing target makes the difference: saving over it moves the working folder, saving a
    // new file does not.
    old.replaceWithText("old");
    chooser.answer = old;
    press(mixer->saveButton);
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
    EXPECT_NE(old.loadFileAsString(), "old");
}

// A failed save is told on standard output and in a box that names the
// file.
TEST_F(ChannelMixerTest, SaveFromTheSpillBankAndFailuresInABox)
{
    // Bank 8, the spill bank, can be saved although it can be neither loaded nor moved.
    quietly(root->guiprefs->activebank, 8);
    chooser.answer = folder.getChildFile("spill.bnk");
    press(mixer->saveButton);
    EXPECT_TRUE(folder.getChildFile("spill.bnk").existsAsFile());

    chooser.answer = folder.getChildFile("no/such/folder/x.bnk");
    // A plain file in the place of the first folder makes it impossible to create the rest of the
    // path, so the save must fail.
    folder.getChildFile("no").replaceWithText("a file where a folder should be");
    ::testing::internal::CaptureStdout();
    press(mixer->saveButton);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Preset warning: FILE I/O ERROR!\n");
    EXPECT_EQ(alerts.warnings, std::vector<std::string>{ "FILE I/O ERROR! / This file could not be written:\n" +
                                                         chooser.answer.getFullPathName().toStdString() });
    EXPECT_FALSE(folder.getChildFile("no/such").exists());

    // Cancelled: nothing written, nothing said.
    chooser.answer = juce::File();
    press(mixer->saveButton);
    // Still just spill.bnk from the first save.
    EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, false, "*.bnk").size(), 1);
}

TEST_F(ChannelMixerTest, BankSavedFromOneBankLoadsIntoAnother)
{
    setBank(2, { 11, 12, 13, 14 });
    const juce::File file = folder.getChildFile("four.bnk");
    ASSERT_TRUE(channelmixer_saveBank(file, 2));
    // The target starts with fewer and different strips, so both count and slots have to come from
    // the file.
    setBank(5, { 40, 41 });
    quietly(root->guiprefs->activebank, 5);
    // The queue thread applies the lines, so the load may finish after press has returned; hence
    // the wait for the announcement below.
    runQueue();
    chooser.answer = folder.getChildFile("four"); // the extension is forced
    press(mixer->loadButton);

    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].title, "Please select bank preset...");
    EXPECT_EQ(chooser.asked[0].where, elsewhere);
    EXPECT_EQ(chooser.asked[0].patterns, "*.bnk");
    ASSERT_TRUE(pumpUntil([this] { return bankAnnounced(); }));
    // Announced once, after every line of the file was applied.
    const auto params = forwarded.takeNotified();
    // Whoever rebuilds on activebank must find the whole bank in place, so its record has to be
    // the last.
    EXPECT_EQ(params.back(), root->guiprefs->activebank);
    EXPECT_EQ(std::count(params.begin(), params.end(), root->guiprefs->activebank), 1);
    EXPECT_EQ(bankSlots(5, 4), (std::vector<int>{ 11, 12, 13, 14 }));
    EXPECT_EQ(root->guiprefs->bank[5]->count->value, 4);
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
}

TEST_F(ChannelMixerTest, BankFileChangesNothingButItsBank)
{
    setBank(3, { 1, 2 });
    setBank(4, { 9 });
    quietly(root->guiprefs->activebank, 3);
    quietly(root->stat->selidx, 0);
    const juce::File file = folder.getChildFile("sly.bnk");
    // Only relative lines that stay inside the bank may count. The others start at the root or
    // climb out with two dots, and the later /count 7 must not override count 3.
    file.replaceWithText("count 3\n"
                         "/count 7\n"
                         "/-guiprefs/activebank 4\n"
                         "../bank5/count 1\n"
                         "/-stat/selidx 9\n"
                         "channels/channel/2 33\n");
    runQueue();
    chooser.answer = file;
    press(mixer->loadButton);
    ASSERT_TRUE(pumpUntil([this] { return bankAnnounced(); }));
    EXPECT_EQ(root->guiprefs->bank[3]->count->value, 3);
    // Still the single slot from setBank.
    EXPECT_EQ(root->guiprefs->bank[4]->count->value, 1);
    EXPECT_EQ(root->guiprefs->activebank->value, 3);
    EXPECT_EQ(root->stat->selidx->value, 0);
}

TEST_F(ChannelMixerTest, LoadThatFindsNothingStillAnnouncesTheBank)
{
    struct Case
    {
        const char* what;
        juce::File answer;
        std::vector<std::string> warnings;
    };
    const std::string notValid = "Failed to open bank preset... / This wasn't a valid file...";
    // The answer without extension gets .bnk added and so meets this folder.
    folder.getChildFile("adir.bnk").createDirectory();
    // Just the missing file brings a warning; a cancelled dialog, a folder and an empty file pass
    // in silence.
    const Case cases[] = {
        { "cancelled", juce::File(), {} },
        { "no such file", folder.getChildFile("missing.bnk"), { notValid } },
        { "a folder", folder.getChildFile("adir"), {} },
        { "an empty file", folder.getChildFile("empty.bnk"), {} },
    };
    folder.getChildFile("empty.bnk").create();
    setBank(2, { 7, 8 });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        alerts.warnings.clear();
        chooser.answer = c.answer;
        press(mixer->loadButton);
        // The queue is not running here, so the notification is still there to be read. Exactly
        // one must come even though nothing was loaded.
        EXPECT_EQ(notified(), std::vector<Cparam*>{ root->guiprefs->activebank });
        EXPECT_EQ(alerts.warnings, c.warnings);
        EXPECT_EQ(bankSlots(2, 2), (std::vector<int>{ 7, 8 }));
    }
}

TEST_F(ChannelMixerTest, SpillBankIsNeitherLoadedNorMoved)
{
    quietly(root->guiprefs->activebank, 8);
    press(mixer->moveButton);
    // The button must not stay down when Move is refused.
    EXPECT_FALSE(mixer->moveButton.getToggleState());
    EXPECT_EQ(mixer->pad, nullptr);
    EXPECT_EQ(view.strips.getNumChildComponents(), 0);

    chooser.answer = folder.getChildFile("any.bnk");
    press(mixer->loadButton);
    // Load stops before the dialog and, unlike a cancelled load, announces nothing.
    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_TRUE(notified().empty());
}

TEST_F(ChannelMixerTest, MoveLaysThePadOverTheStripsUntilReset)
{
    setBank(2, { 3, 7, 9, 12, 15 });
    press(mixer->moveButton);
    ASSERT_TRUE(mixer->moveButton.getToggleState());
    ASSERT_NE(mixer->pad, nullptr);
    EXPECT_EQ(mixer->pad->getParentComponent(), &view.strips);
    // The pad takes 47 pixels for each of the bank's five strips, 235 in all.
    EXPECT_EQ(mixer->pad->getBounds(), juce::Rectangle<int>(0, 0, 5 * 47, 660));
    EXPECT_EQ(mixer->pad->bank, 2);
    // The flag follows the pad: 1 while it lies over the strips, 0 once it is gone.
    EXPECT_EQ(local->activechannelsort->value, 1);

    // A second click takes it away.
    press(mixer->moveButton);
    EXPECT_EQ(mixer->pad, nullptr);
    EXPECT_EQ(local->activechannelsort->value, 0);

    // A change of bank does too (the dispatch calls resetChannelMove).
    press(mixer->moveButton);
    ASSERT_NE(mixer->pad, nullptr);
    // Does the same cleanup as a second click, but without one, so it has to release the button as
    // well.
    mixer->resetChannelMove();
    EXPECT_EQ(mixer->pad, nullptr);
    EXPECT_FALSE(mixer->moveButton.getToggleState());
    EXPECT_EQ(local->activechannelsort->value, 0);
}
} // namespace

namespace
{
TEST_F(ChannelMixerTest, PaintsTheColumnAndBlackBesideIt)
{
    quietly(root->stat->selidx, 3);
    mixer->setSize(300, 306);
    const juce::Image picture = snapshot(*mixer);
    // Leaves the temporary folder before the picture is written, since TearDown deletes that
    // folder.
    savedCwd.setAsCurrentWorkingDirectory();
    writePng(picture, "channelmixer.png");
    // The tab is made wider than its column here, and the rest must come out black.
    EXPECT_EQ(picture.getPixelAt(200, 100).getARGB(), 0xff000000u);
    EXPECT_EQ(picture.getPixelAt(1, 140).getARGB(), 0xff2f2f2fu);
    for (int x : { 42, 43 })
        EXPECT_EQ(picture.getPixelAt(x, 300).getARGB(), 0xff8a8a8au) << x;
}
} // namespace
