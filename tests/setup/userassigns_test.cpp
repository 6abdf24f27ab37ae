// The three assign-set overview pages and the edit-assign module on fresh
// trees, fed every record as the main view's dispatch feeds them, windows
// closed; the surface's notes are recorded.
#include "setup/AssignModule.h"
#include "setup/UserAssigns.h"
#include "setup/useractions.h"
#include "setup/usercode.h"

#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/hostile_text.h"
#include "common/records.h"
#include "model/midiremote.h"
#include "model/prefs.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The registration runs while globals are initialised, before any test starts. GoogleTest owns and
// deletes the environment, so the pointer is kept only to have something to initialise.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Takes the place of the MIDI output through midicom and keeps each short message as status, first
// and second data byte. SysEx messages are dropped, as no test here looks at them.
class NoteRecorder : public CMidiCom
{
public:
    void sendMessage(int status, int data1, int data2) override { notes.push_back({ status, data1, data2 }); }
    void sendSysExMessage(const uint8_t*) override {}
    std::vector<std::array<int, 3>> notes;
};

class UserAssignsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
        for (auto& set : userbtns)
            for (UserButton& b : set)
                b = UserButton{};
        usercode_hooks.updateBtn = user_updatebtn;
        usercode_hooks.midicontrolEncoder = user_midicontrol_encoder;
        midicom = &midi;
        module = std::make_unique<AssignModule>();
        for (int set = 0; set < 3; ++set)
            pages[set] = std::make_unique<UserAssigns>(set);
        // Handles whatever building the trees and pages has queued; the notes this sends are then
        // thrown away, so a test sees only those it causes.
        deliver();
        midi.notes.clear();
    }
    void TearDown() override
    {
        // Pages and module go before the trees, because their controls hold pointers to tree
        // nodes, such as button.param. The queue and the recorder are members of the fixture, so
        // the global pointers to them are cleared as well.
        for (auto& page : pages)
            page.reset();
        module.reset();
        midicom = nullptr;
        usercode_hooks = UserCodeHooks{};
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    // Every record to the module's pages, then to the three overview pages
    // in set order, as the dispatch hands them on.
    void deliver()
    {
        // Handling a record can queue new ones, so the queue is taken again until it comes back
        // empty. The limit of 20 rounds ends the loop even if changes keep causing one another.
        for (int round = 0; round < 20; ++round)
        {
            const std::vector<sMSG> records = takeRecords(queue);
            if (records.empty())
                return;
            for (sMSG m : records)
            {
                record_forPages(m);
                for (int set = 0; set < 3; ++set)
                    module->offerUserControl(set, &m);
                for (auto& page : pages)
                    page->processMessage(&m);
            }
        }
    }

    void fromConsole(Cparam* p, int value)
    {
        // The guard needs a name: it marks the change as the console's for as long as it lives,
        // and an unnamed temporary would be gone before setInt runs.
        const ConsoleOrigin console;
        p->setInt(value);
    }
    void codeFromConsole(Cparam* p, const std::string& code)
    {
        const ConsoleOrigin console;
        p->setString(code.c_str(), static_cast<int>(code.size()));
    }

    // Picks the list entry that reads text, as a user does.
    static void pick(juce::ComboBox& box, const juce::String& text)
    {
        // The synchronous notification runs the box's handlers before pick returns, so the list
        // that depends on this choice is ready for the next pick. When no entry matches, FAIL
        // returns from this helper only, and the calling test runs on with the failure recorded.
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText(i) == text)
            {
                box.setSelectedItemIndex(i, juce::sendNotificationSync);
                return;
            }
        FAIL() << "no entry " << text;
    }
    static std::vector<std::string> entries(const juce::ComboBox& box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box.getNumItems(); ++i)
            out.push_back(box.getItemText(i).toStdString());
        return out;
    }

    CmessageQueue queue{ nullptr, nullptr };
    NoteRecorder midi;
    std::unique_ptr<AssignModule> module;
    std::array<std::unique_ptr<UserAssigns>, 3> pages;
};

// A code the parse leaves unassigned does nothing, so its caption is the
// code itself rather than an assignment's caption.
TEST_F(UserAssignsTest, UnassignedCodesShowTheirOwnText)
{
    const struct
    {
        bool button;
        const char* code;
        const char* caption;
    } cases[] = {
        { true, "O!!", "O!!" },   { true, "M", "M" },        { true, "P99S", "P99S" },
        { true, "Q12", "Q12" },   { true, "", "-" },         { true, "O05", "Ch06: ON" },
        { false, "M", "M" },      { false, "F!!", "F!!" },   { false, "P99", "P99" },
        { false, "", "-" },       { false, "P05", "Ch06: Pan" },
    };
    // All cases go to the same button or encoder of set 1, so each code also has to replace the
    // caption of the one before. Strips count from 0 and captions from 1, hence Ch06 for O05.
    for (const auto& c : cases)
    {
        Cparam* code = c.button ? root->config->userBtn[1][3] : root->config->userEnc[1][2];
        codeFromConsole(code, c.code);
        deliver();
        const juce::String shown = c.button ? pages[1]->buttons[3].button.getButtonText()
                                            : pages[1]->encoders[2].name.captionText();
        EXPECT_EQ(shown, c.caption) << (c.button ? "button " : "encoder ") << c.code;
    }
}

TEST_F(UserAssignsTest, ACodeFromTheConsoleReachesRecordsLampsAndSurfaceWithTheWindowsClosed)
{
    fromConsole(root->prefs->remoteEnable, 1);
    fromConsole(root->stat->userbank, 0);
    fromConsole(root->strips[5]->mix->on, 1);
    deliver();
    codeFromConsole(root->config->userBtn[0][2], "O05");
    deliver();
    EXPECT_EQ(userbtns[0][2].letter, 'O');
    EXPECT_EQ(userbtns[0][2].bound, root->strips[5]->mix->on);
    const kButton& button = pages[0]->buttons[2].button;
    EXPECT_EQ(button.getButtonText(), "Ch06: ON");
    EXPECT_EQ(button.param, root->strips[5]->mix->on);
    // Notes sent by the assignment itself are dropped, so the one left comes from the mute: 84 + 2
    // = 86 for button 2, with 127 for a lit lamp.
    midi.notes.clear();
    fromConsole(root->strips[5]->mix->on, 0);
    deliver();
    EXPECT_TRUE(button.getToggleState()) << "lit while the channel is muted";
    EXPECT_EQ(local->user->buttonstate[2]->value, 1);
    EXPECT_EQ(midi.notes, (std::vector<std::array<int, 3>>{ { 0x90, 86, 127 } }));
}

TEST_F(UserAssignsTest, SelectingTheActiveSetSendsItsSevenButtonNotes)
{
    fromConsole(root->prefs->remoteEnable, 1);
    deliver();
    midi.notes.clear();
    fromConsole(root->stat->userbank, 1);
    deliver();
    ASSERT_EQ(midi.notes.size(), 7u);
    // A set has eight buttons, but the surface gets notes for the first seven only, 84 to 90.
    for (int n = 0; n < 7; ++n)
    {
        EXPECT_EQ(midi.notes[n][0], 0x90);
        EXPECT_EQ(midi.notes[n][1], 84 + n);
    }
}

TEST_F(UserAssignsTest, AMuteButtonTogglesItsStripItself)
{
    codeFromConsole(root->config->userBtn[0][0], "O05");
    deliver();
    fromConsole(root->strips[5]->mix->on, 1);
    deliver();
    // triggerClick only posts the click, so the message loop has to run before anything happens. A
    // second toggle by the record's way back would leave the strip at 1 again.
    pages[0]->buttons[0].button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    deliver();
    EXPECT_EQ(root->strips[5]->mix->on->value, 0) << "toggled once, not pressed a second time";
    EXPECT_TRUE(pages[0]->buttons[0].button.getToggleState());
}

TEST_F(UserAssignsTest, MidiEncodersOfSetBEditTheirOwnValueNodes)
{
    for (int i = 0; i < 4; ++i)
        codeFromConsole(root->config->userEnc[1][i], "MC01" + std::to_string(100 + i));
    deliver();
    for (int i = 0; i < 4; ++i)
    {
        // The value nodes of the encoders follow those of the buttons, four to a set: encoder 2 of
        // set B is firstEncoder + 4 + 2. The check on set A's node would catch an index without
        // the set.
        Cparam* node = root->stat->userpar[Cuserpar::firstEncoder + 4 + i]->value;
        EXPECT_EQ(pages[1]->encoders[i].fader.param, node) << i;
        pages[1]->encoders[i].fader.setValue(40 + i, juce::sendNotificationSync);
        EXPECT_EQ(node->value, 40 + i);
        EXPECT_EQ(root->stat->userpar[Cuserpar::firstEncoder + i]->value->value, 0) << "set A's stays";
    }
    EXPECT_EQ(pages[1]->encoders[0].name.captionText(), "CC 1:100");
}

TEST_F(UserAssignsTest, ThePositionEncoderAtZeroLocatesToOne)
{
    fromConsole(root->urec->sessionlen, 60000);
    codeFromConsole(root->config->userEnc[0][1], "U0");
    deliver();
    UserAssigns::Encoder& e = pages[0]->encoders[1];
    ASSERT_TRUE(e.position);
    EXPECT_EQ(e.fader.getMaximum(), 60000.0);
    e.fader.setValue(5000, juce::sendNotificationSync);
    EXPECT_EQ(root->action->setposition->value, 5000);
    // The fader starts at 0, but the locate request for it carries 1, while the position shown
    // stays 0.
    e.fader.setValue(0, juce::sendNotificationSync);
    EXPECT_EQ(root->stat->urec->etime->value, 0);
    EXPECT_EQ(root->action->setposition->value, 1);
    // 3723000 ms are 3600000 + 120000 + 3000, or one hour, two minutes and three seconds. The text
    // goes to the page and to the shared table that the surface reads.
    fromConsole(root->stat->urec->etime, 3723000);
    deliver();
    EXPECT_EQ(e.box.getText(), "01:02:03");
    EXPECT_STREQ(encoderValue[0][1], "01:02:03");
}

TEST_F(UserAssignsTest, EditingARowWritesTheCodeAndTheOverviewFollows)
{
    UserControlPage& page = *module->tabs.pages[0];
    // Rows 0 to 3 of boxes are the set's encoders and the buttons follow, so row 4 is button 0.
    // The second index is the depth of the choice: kind first, then the item within it. Mute group
    // 3 is written as 80 + 2, at once, while the overview changes only when the record is
    // delivered.
    pick(*page.boxes[4][0], "Mutes");
    pick(*page.boxes[4][1], "MuteGrp 3");
    EXPECT_STREQ(root->config->userBtn[0][0]->getStringRef(), "O82");
    deliver();
    EXPECT_EQ(pages[0]->buttons[0].button.getButtonText(), "Grp3: ON");
    fromConsole(root->config->muteGroups[2], 1);
    deliver();
    EXPECT_TRUE(pages[0]->buttons[0].button.getToggleState());
}

// Scene names in the lists and the captions are the tree's bytes, each one
// Latin-1 character.
TEST_F(UserAssignsTest, SceneNamesInListsAndCaptionsAreLatin1)
{
    // The name is given as four bytes, the last a single Latin-1 byte. Read as UTF-8 it would not
    // come out as the accented letter.
    root->show->showfile->scenes[2]->nameText->setString(latin1Bytes, 4);
    UserControlPage& page = *module->tabs.pages[0];
    pick(*page.boxes[4][0], "Scene Recall");
    pick(*page.boxes[4][1], juce::String(L"02: Caf\u00e9"));
    EXPECT_STREQ(root->config->userBtn[0][0]->getStringRef(), "S002");
    deliver();
    EXPECT_EQ(pages[0]->buttons[0].button.getButtonText(), juce::String(L"Scn:02 Caf\u00e9"));
}

TEST_F(UserAssignsTest, PageJumpListsFollowTheScreenAndPage)
{
    UserControlPage& page = *module->tabs.pages[0];
    pick(*page.boxes[4][0], "Jump to Page");
    pick(*page.boxes[4][1], "FX");
    EXPECT_EQ(entries(*page.boxes[4][2]),
              (std::vector<std::string>{ "HOME", "FX1", "FX2", "FX3", "FX4", "FX5", "FX6", "FX7", "FX8" }));
    // HOME has no layers, so the fourth list stays hidden until an effect page is picked.
    EXPECT_FALSE(page.boxes[4][3]->isVisible());
    pick(*page.boxes[4][2], "FX2");
    ASSERT_TRUE(page.boxes[4][3]->isVisible());
    EXPECT_EQ(entries(*page.boxes[4][3]), (std::vector<std::string>{ "-", "L1", "L2", "L3", "L4" }));
}

// The lists draw in their own colours, their text label included, whether
// the colours are set on each list or come from a look they share.
TEST_F(UserAssignsTest, ListsShowTheirColours)
{
    const UserComboBox& box = *module->tabs.pages[0]->boxes[2][1];
    struct Case
    {
        int id;
        juce::uint32 argb;
    };
    const Case cases[] = {
        { juce::ComboBox::backgroundColourId, 0x00000000 },
        { juce::ComboBox::outlineColourId, 0xff4b4b4b },
        { juce::ComboBox::textColourId, 0xffe0e0e0 },
        { juce::ComboBox::arrowColourId, 0xffe0e0e0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.findColour(c.id).getARGB(), c.argb) << std::hex << c.id;
    // The first child of a ComboBox is the label that draws its text. It has colours of its own,
    // so the box's text colour alone proves nothing about what is seen.
    const auto* label = dynamic_cast<const juce::Label*>(box.getChildComponent(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->findColour(juce::Label::textColourId).getARGB(), 0xffe0e0e0u);
}

TEST_F(UserAssignsTest, ACodeNoListCanShowIsNotAssigned)
{
    // Fader codes end at F79, the last DCA, so 85 matches no entry and the row falls back to its
    // first choice with the deeper lists hidden.
    codeFromConsole(root->config->userEnc[0][0], "F85");
    deliver();
    const UserControlPage& page = *module->tabs.pages[0];
    EXPECT_EQ(page.boxes[0][0]->getText(), "Not assigned");
    for (int l = 1; l < 4; ++l)
        EXPECT_FALSE(page.boxes[0][l]->isVisible()) << l;
}

TEST_F(UserAssignsTest, ASwatchSetsTheSetColourEverywhere)
{
    UserControlPage& page = *module->tabs.pages[1];
    page.swatches[12]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    // The click writes the code and the page's own colour directly; the overview captions take it
    // over only when the record is delivered.
    EXPECT_STREQ(root->config->userColor[1]->getStringRef(), "BLi");
    EXPECT_EQ(page.colour, 12);
    deliver();
    for (const auto& e : pages[1]->encoders)
        EXPECT_EQ(e.name.colourId(), 12);
    EXPECT_EQ(pages[0]->encoders[0].name.colourId(), 0) << "other sets keep theirs";
}

TEST_F(UserAssignsTest, TabsByIconAndShiftArrowsStopAtTheEnds)
{
    module->selectTab(1);
    EXPECT_EQ(module->tabs.getCurrentTabIndex(), 1);
    EXPECT_TRUE(module->tabs.icons[1]->getToggleState());
    EXPECT_FALSE(module->tabs.icons[0]->getToggleState());
    module->tabs.icons[2]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(module->tabs.getCurrentTabIndex(), 2);
    const juce::KeyPress shiftRight(juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0);
    // At the last tab the key is still reported as handled, though the index stays at 2. Without
    // shift the arrow is left for others to handle.
    EXPECT_TRUE(module->keyPressed(shiftRight));
    EXPECT_EQ(module->tabs.getCurrentTabIndex(), 2);
    EXPECT_FALSE(module->keyPressed(juce::KeyPress(juce::KeyPress::rightKey)));
    writePng(snapshot(*module), "setup-editassigns.png");
    writePng(snapshot(*pages[0]), "setup-assignset.png");
}
} // namespace
