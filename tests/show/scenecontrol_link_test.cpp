// The console-show scene list page with a console connected: what the
// stand-in on 127.0.0.1 hears from its buttons and records. Run in a private
// network namespace.
#include "showlink.h"

#include "common/drawn_glyphs.h"
#include "common/hostile_text.h"
#include "common/param_text.h"
#include "common/recording_alerts.h"
#include "common/records.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/showcontrol.h"
#include "show/scenecontrol.h"

namespace
{
using Args = std::vector<std::vector<std::string>>;

// Counts the questions and gives one answer to all of them.
class AnsweringAlerts : public ::RecordingAlerts
{
public:
    bool askOkCancel(const juce::String&, const juce::String&) override
    {
        ++questions;
        return answer;
    }
    int questions = 0;
    bool answer = false;
};

class ConsolePage : public ShowLink
{
protected:
    ConsolePage() { alert_setResponder(&answers); }
    ~ConsolePage() override { alert_setResponder(nullptr); }
    static Csceneentry* entry(int n) { return root->show->showfile->scenes[n]; }
    void deliver(Cparam* p) { records_offer(page, p, NODE_SHOW); }

    AnsweringAlerts answers;
    SceneControl page{ false };
};

TEST_F(ConsolePage, ButtonsAndSafesBecomeConsoleCommands)
{
    setText(entry(3)->nameText, "Intro");
    setText(entry(3)->notes, "Act 1");
    entry(3)->hasdata->setInt(1);
    setText(local->scenes->name, "Fresh");

    page.saveScene(3);
    page.saveScene(4); // empty: the scratch name
    local->undopoint->setInt(0);
    page.loadScene(3);
    EXPECT_EQ(local->undopoint->value, 2);
    page.copyScene(3);
    page.pasteScene(7);

    page.selectedScene = 3;
    page.safesClicked(3, 10); // "FX"
    EXPECT_EQ(entry(3)->safes->value, 0x04);
    deliver(entry(3)->safes);

    ASSERT_TRUE(console.waitFor("/rename", 1, 1000));
    EXPECT_EQ(argumentsOf("/save"), (Args{ { "scene", "3", "Intro", "Act 1", "0" }, { "scene", "4", "Fresh", "", "0" } }));
    EXPECT_EQ(argumentsOf("/load"), (Args{ { "scene", "3", "0", "0" } }));
    EXPECT_EQ(argumentsOf("/copy"), (Args{ { "scene", "3", "7", "0" } }));
    EXPECT_EQ(argumentsOf("/rename"), (Args{ { "scene", "3", "Intro", "Act 1" } }));
    ASSERT_TRUE(console.waitFor("/-show/showfile/scene/003/safes", 1, 1000));
}

TEST_F(ConsolePage, DeletingMarkedScenesAsksAndDeletesOnlyThoseHoldingData)
{
    for (const int n : { 2, 5 })
        entry(n)->hasdata->setInt(1);
    entry(6)->hasdata->setInt(1); // stored, not marked

    page.marks[2] = page.marks[5] = page.marks[8] = true; // 8 is empty
    page.deleteClicked(); // answered Cancel
    EXPECT_TRUE(page.marks[2] && page.marks[5] && page.marks[8]);

    answers.answer = true;
    page.deleteClicked();
    EXPECT_EQ(answers.questions, 2);
    for (const int n : { 2, 5, 8 })
        EXPECT_FALSE(page.marks[static_cast<size_t>(n)]) << n;

    // Without marks the selected scene goes, unasked while overwrites are not confirmed.
    root->prefs->confirm_overwrite->setInt(0);
    page.selectedScene = 6;
    page.deleteClicked();

    ASSERT_TRUE(console.waitFor("/delete", 3, 1000));
    EXPECT_EQ(argumentsOf("/delete"), (Args{ { "scene", "2" }, { "scene", "5" }, { "scene", "6" } }));
}

// A name comes back from the console with whatever bytes it holds: the list
// shows each of them as one Latin-1 character.
TEST_F(ConsolePage, AnEchoedSceneNameIsShownOneLatin1CharacterPerByte)
{
    LinkFixture::deliver(packet("/-show/showfile/scene/007/name", hostileBytes));
    settle();
    ASSERT_STREQ(entry(7)->nameText->getStringRef(), hostileBytes);
    page.setSize(880, 544);
    const DrawnGlyphs screen(page);
    EXPECT_TRUE(screen.drew(hostileShown()));
}
} // namespace
