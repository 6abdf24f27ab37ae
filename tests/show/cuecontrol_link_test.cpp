// The console-show cue list page with a console connected: what the stand-in
// on 127.0.0.1 hears from its list operations, and the renumbering that
// deletes the old cue only once the console has reported the copy. Run in a
// private network namespace.
#include "showlink.h"

#include "common/recording_alerts.h"
#include "common/records.h"
#include "model/local.h"
#include "model/showcontrol.h"
#include "show/cuecontrol.h"

namespace
{
using Args = std::vector<std::vector<std::string>>;

class ConsoleCuePage : public ShowLink
{
protected:
    void SetUp() override
    {
        ShowLink::SetUp();
        alert_setResponder(&alerts);
        cuecopy = new Ccueentry(0, "cuecopy");
        cuecopy->createPath();
        setCues({ 100, 200, 300, 500, 700, 800 });
        page = std::make_unique<CueControl>(false);
    }
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        page.reset();
        TreeDeleter{}(cuecopy);
        cuecopy = nullptr;
        alert_setResponder(nullptr);
        ShowLink::TearDown();
    }

    static Ccueentry* cue(int row) { return root->show->showfile->cues[row]; }
    // The console's cue list as it reports it.
    static void setCues(const std::vector<int>& numbers)
    {
        for (int i = 0; i < CueList::entryCount; ++i)
            cue(i)->numb->setInt(i < static_cast<int>(numbers.size()) ? numbers[static_cast<size_t>(i)] : 0);
    }
    void deliver(Cparam* p, int kind)
    {
        records_offer(*page, p, kind);
    }
    // A click on the table as the framework reports it.
    juce::MouseEvent click(juce::ModifierKeys mods)
    {
        const juce::Point<float> at(5.0f, 5.0f);
        const juce::Time now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, page.get(), page.get(),
                                now, at, now, 1, false);
    }

    ::RecordingAlerts alerts;
    std::unique_ptr<CueControl> page;
};

TEST_F(ConsoleCuePage, RenumberingDeletesTheOldCueOnceTheCopyIsReported)
{
    page->selectedCue = 4;
    page->numberChosen(-1, "2.5");
    ASSERT_TRUE(console.waitFor("/copy", 1, 1000));
    EXPECT_EQ(argumentsOf("/copy"), (Args{ { "cue", "4", "250", "0" } }));

    // A report without the copy deletes nothing.
    deliver(cue(4)->nameText, NODE_SHOW);
    setCues({ 100, 200, 250, 300, 500, 700, 800 });
    deliver(cue(2)->numb, NODE_SHOW);
    ASSERT_TRUE(console.waitFor("/delete", 1, 1000));
    deliver(cue(3)->numb, NODE_SHOW); // once only
    console.waitFor("/delete", 2, 200);
    EXPECT_EQ(argumentsOf("/delete"), (Args{ { "cue", "5" } }));
}

TEST_F(ConsoleCuePage, ListButtonsBecomeConsoleCommands)
{
    page->selectedCue = 5;
    page->add.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(cue(6)->numb->value, 900) << "a cue added at the end is mirrored at once";

    page->selectedCue = 1;
    page->copyClicked(); // 3.0.0 is taken: 2.1.0
    root->prefs->confirm_overwrite->setInt(0);
    page->selectedCue = 2;
    page->deleteClicked();

    ASSERT_TRUE(console.waitFor("/delete", 1, 1000));
    EXPECT_EQ(argumentsOf("/add"), (Args{ { "cue", "900", "" } }));
    EXPECT_EQ(argumentsOf("/copy"), (Args{ { "cue", "1", "210", "0" } }));
    EXPECT_EQ(argumentsOf("/delete"), (Args{ { "cue", "2" } }));
}

TEST_F(ConsoleCuePage, SkipSwitchedByClickOrIconIsSent)
{
    const std::string path = cue(0)->skip->path;
    page->cellClicked(0, CueControl::skipColumn, click(juce::ModifierKeys::commandModifier));
    page->selectedCue = 0;
    page->buttonClicked(&page->columnIcons[2]);
    ASSERT_TRUE(console.waitFor(path, 2, 1000));
    EXPECT_EQ(argumentsOf(path.c_str()), (Args{ { "1" }, { "0" } }));
}
} // namespace
