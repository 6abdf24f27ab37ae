// The editor show's cue list without its window: candidates, add, insert,
// renumbering and delete on the cue entries, every question answered by a
// script.
#include "showfiles.h"

#include "common/hostile_text.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "show/cuelist.h"

#include <deque>
#include <memory>

namespace
{
using Numbers = std::vector<int>;
using Texts = std::vector<std::string>;

// Keeps every question as "title|text" and answers from a script: the index
// of the button (0 goes ahead), Cancel once the script has run out.
class ScriptedAlerts : public RecordingAlerts
{
public:
    bool askOkCancel(const juce::String& title, const juce::String& text) override { return ask(title, text) == 0; }
    int askChoice(const juce::String& title, const juce::String& text, const juce::StringArray&) override
    {
        return ask(title, text);
    }
    int ask(const juce::String& title, const juce::String& text)
    {
        questions.push_back((title + "|" + text).toStdString());
        if (answers.empty())
            return -1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }

    std::deque<int> answers;
    Texts questions;
};

// Inherits the constructors of CueList and replaces the step that would open a window: the row is
// only noted, and a test makes the choice itself by calling numberChosen.
class Cues : public CueList
{
public:
    using CueList::CueList;
    int chooserRow = -1;

protected:
    void openNumberChooser(int row) override { chooserRow = row; }
};

class CueListTest : public ShowFiles
{
protected:
    CueListTest()
    {
        cuecopy = new Ccueentry(0, "cuecopy");
        cuecopy->createPath();
        alert_setResponder(&script);
        // Both confirmations are on so that deletes, overwrites and loads reach the script. Row -1
        // means no current cue, and level 0 is the whole number.
        root->prefs->confirm_overwrite->setInt(1);
        root->prefs->confirm_sceneload->setInt(1);
        root->action->gocue->setInt(-1);
        root->prefs->scene_advance->setInt(0);
        root->pcshow->current->setInt(-1);
        control()->numbidx->setInt(0);
    }
    ~CueListTest() override
    {
        // The responder is a pointer to a member of this fixture, so it must be taken back before
        // the members are destroyed.
        alert_setResponder(nullptr);
        TreeDeleter{}(cuecopy);
        cuecopy = nullptr;
    }

    static Ccuecontrol* control() { return local->scenes->cuecontrol[0]; }
    static Ccueentry* entry(int row) { return root->pcshow->showfile->cues[row]; }

    // Editor-show cues named after their numbers, then the list over them.
    Cues& listOf(const Numbers& numbers)
    {
        // Only the rows of the given numbers are written. Rows behind them keep what earlier steps
        // left, so a test that calls this again must fill or empty all rows still in use.
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            entry(static_cast<int>(i))->numb->setInt(numbers[i]);
            const std::string name = "c" + std::to_string(numbers[i]);
            entry(static_cast<int>(i))->nameText->setString(name.c_str(), static_cast<int>(name.size()));
        }
        // Built after the entries are filled, so that it starts from them. Replacing the list
        // destroys the one before it, so a reference from an earlier call must not be used again.
        list = std::make_unique<Cues>(true);
        return *list;
    }
    // The numbers of the used entries; the entry behind them must be empty.
    Numbers numbers() const
    {
        Numbers out;
        for (int i = 0; i < list->cueCount; ++i)
            out.push_back(entry(i)->numb->value);
        if (list->cueCount < CueList::entryCount)
        {
            EXPECT_EQ(entry(list->cueCount)->numb->value, 0) << "entry behind the list";
        }
        return out;
    }
    static std::string nameAt(int row) { return entry(row)->nameText->getStringRef(); }
    static Texts labels() { return { CueList::nextnumtxt[0], CueList::nextnumtxt[1], CueList::nextnumtxt[2] }; }

    ScriptedAlerts script;
    std::unique_ptr<Cues> list;
};

TEST_F(CueListTest, AddToAnEmptyShowStartsAtTheChosenLevel)
{
    // A number holds three digits, one per level: 100 is 1.0.0, 10 is 0.1.0 and 1 is 0.0.1. The
    // level in numbidx picks the digit that the first cue gets.
    const std::pair<int, int> cases[] = { { 0, 100 }, { 1, 10 }, { 2, 1 } };
    for (const auto& [level, numb] : cases)
    {
        Cues& cues = listOf({});
        control()->numbidx->setInt(level);
        cues.addClicked();
        EXPECT_EQ(numbers(), Numbers{ numb }) << "level " << level;
        EXPECT_EQ(cues.chooserRow, 0);
        // listOf({}) writes no entry, so the cue has to go here or the next level would not start
        // from an empty show.
        cues.deleteCue(0);
    }
    EXPECT_TRUE(script.questions.empty());
}

TEST_F(CueListTest, AddFindsTheNextFreeLevelAndKeepsTheOrder)
{
    Cues& cues = listOf({ 100, 200 });
    cues.setNextCueNumber(0);
    EXPECT_EQ(labels(), (Texts{ "[2]", "1.1", "1.0.1" }));

    cues.addClicked();
    // Level 0 would give 200, which is taken, so the add falls to the point level: 100 + 10 = 110.
    // That level is written back to numbidx, and c200 moves from row 1 to row 2.
    EXPECT_EQ(numbers(), (Numbers{ 100, 110, 200 }));
    EXPECT_EQ(cues.selectedCue, 1);
    EXPECT_EQ(control()->pos->value, 1);
    EXPECT_EQ(control()->numbidx->value, 1);
    EXPECT_EQ(cues.chooserRow, 1);
    EXPECT_EQ(nameAt(1), "") << "a new cue is empty";
    EXPECT_EQ(nameAt(2), "c200");

    // At the point level after 1.1.0 only sub-points are free before 2.0.0.
    cues.setCurrentCueNumber(1);
    EXPECT_EQ(labels(), (Texts{ "1", "1.1", "1.1.1" }));
    control()->numbidx->setInt(2);
    cues.addClicked();
    EXPECT_EQ(numbers(), (Numbers{ 100, 110, 111, 200 }));
}

TEST_F(CueListTest, AddWithEveryLevelTakenOffersInsert)
{
    Cues& cues = listOf({ 100, 101, 110, 200 });
    cues.addClicked(); // 2.0.0, 1.1.0 and 1.0.1 are taken
    EXPECT_EQ(script.questions, Texts{ "You can't add a Cue here!|Choose another position or insert here." });
    EXPECT_EQ(numbers(), (Numbers{ 100, 101, 110, 200 }));

    script.answers = { 0, 0 }; // Insert, then Increment
    cues.addClicked();
    // 2.0.0 follows directly, so both whole numbers move up by 100: 100, 101, 110 and 200 become
    // 200, 201, 210 and 300. The new cue takes the freed 100 in row 0.
    EXPECT_EQ(numbers(), (Numbers{ 100, 200, 201, 210, 300 }));
    EXPECT_EQ(nameAt(0), "");
}

TEST_F(CueListTest, InsertMovesTheRunOfItsLevel)
{
    Cues& cues = listOf({ 500, 501, 600, 800 });
    script.answers = { -1 };
    cues.insertClicked();
    EXPECT_EQ(script.questions, Texts{ "Increment Cue numbers or add sub cue?|#5.x.x ... #6.x.x" });
    EXPECT_EQ(numbers(), (Numbers{ 500, 501, 600, 800 })) << "Cancel";

    script.answers = { 0 };
    cues.insertClicked();
    // The run ends at the first gap, here 7.x.x, so 800 stays. 500, 501 and 600 go up by 100, the
    // sub cue 501 along with its whole number.
    EXPECT_EQ(numbers(), (Numbers{ 500, 600, 601, 700, 800 }));
    EXPECT_EQ(cues.cueCount, 5);
    EXPECT_EQ(nameAt(0), "");
    EXPECT_EQ(nameAt(1), "c500");

    // "Add Cue" adds after the cue instead.
    script.answers = { 1 };
    // Row 1 now holds 600. The next whole number, 700, is in use, so the new cue becomes 610, and
    // it stands in row 3 because 601 sorts before it.
    cues.selectedCue = 1;
    cues.insertClicked();
    EXPECT_EQ(numbers(), (Numbers{ 500, 600, 601, 610, 700, 800 }));
    EXPECT_EQ(cues.chooserRow, 3);
}

TEST_F(CueListTest, InsertDropsTheCueThatWouldLeaveItsLevel)
{
    Cues& cues = listOf({ 347, 348, 349 });
    script.answers = { 0, 0 };
    cues.insertClicked();
    // Each level is a single digit, so 349 cannot become 350 without leaving 3.4.x. The increment
    // is asked first, then the loss of c349; after both, 348 becomes 349, 347 becomes 348 and the
    // new 347 is empty.
    EXPECT_EQ(script.questions, (Texts{ "Increment Cue numbers?|From #3.4.7 to #3.4.9", "Delete Cue? |#3.4.9: c349" }));
    EXPECT_EQ(numbers(), (Numbers{ 347, 348, 349 }));
    EXPECT_EQ(nameAt(0), "");
    EXPECT_EQ(nameAt(2), "c348");

    // Cancelling the drop leaves the list.
    script.answers = { 0, -1 };
    cues.insertClicked();
    EXPECT_EQ(nameAt(0), "");
    EXPECT_EQ(nameAt(1), "c347");
}

TEST_F(CueListTest, PointInsertDropsTheLastPointWithItsSubCues)
{
    Cues& cues = listOf({ 180, 190, 191, 192, 200 });
    script.answers = { 0, 0 };
    cues.insertClicked();
    EXPECT_EQ(script.questions.back(), "Delete Cue and all Sub-Cues?|#1.9: c190 and #1.9.x");
    // 190 has no next point within 1.x.x, so it goes together with 191 and 192. 180 becomes 190
    // and the new cue gets 180: five cues less three plus one.
    EXPECT_EQ(numbers(), (Numbers{ 180, 190, 200 }));
    EXPECT_EQ(nameAt(1), "c180");
}

TEST_F(CueListTest, APointRunEndsAtTheNextWholeNumber)
{
    Cues& cues = listOf({ 510, 520, 605 });
    script.answers = { 0 };
    cues.insertClicked();
    EXPECT_EQ(script.questions, Texts{ "Increment Cue numbers or add sub cue?|#5.1.x ... #5.2.x" });
    EXPECT_EQ(numbers(), (Numbers{ 510, 520, 530, 605 }));
}

TEST_F(CueListTest, RenumberingMovesTheCueToItsPlace)
{
    struct Case
    {
        const char* typed;
        Numbers after;
        std::string movedName;
    };
    const Case cases[] = {
        { "3.5", { 100, 300, 350 }, "c200" },
        { "0.5", { 100, 200, 300 }, "c200" },
        { "abc", { 100, 200, 300 }, "c200" },
        { "5.12", { 100, 200, 300 }, "c200" }, // a level holds one digit
        { "1.5.3", { 100, 153, 300 }, "c200" },
    };
    for (const Case& c : cases)
    {
        Cues& cues = listOf({ 100, 200, 300 });
        cues.selectedCue = 1;
        // With -1 as the first argument the typed text decides, and the selected cue is the one
        // that moves. 3.5 gives 350, which sorts behind 300, so c200 goes from row 1 to row 2 and
        // the selection goes with it.
        cues.numberChosen(-1, c.typed);
        EXPECT_EQ(numbers(), c.after) << c.typed;
        EXPECT_EQ(nameAt(cues.selectedCue), c.movedName) << c.typed;
        EXPECT_EQ(control()->numbidx->value, 0);
    }
    EXPECT_TRUE(script.questions.empty());
}

TEST_F(CueListTest, RenumberingOntoATakenNumberAsks)
{
    Cues& cues = listOf({ 100, 200, 300 });
    cues.selectedCue = 1;
    cues.numberChosen(-1, "3");
    EXPECT_EQ(script.questions, Texts{ "Overwrite existing Cue? |#3.0.0: c300" });
    EXPECT_EQ(numbers(), (Numbers{ 100, 200, 300 }));
    EXPECT_EQ(cues.selectedCue, 2) << "Cancel stays on the target";

    script.answers = { 0 };
    // The cancelled call moved the selection to row 2, so the cue to renumber has to be selected
    // again.
    cues.selectedCue = 1;
    cues.numberChosen(-1, "3");
    EXPECT_EQ(numbers(), (Numbers{ 100, 300 }));
    EXPECT_EQ(nameAt(1), "c200");
    EXPECT_EQ(cues.selectedCue, 1);
}

TEST_F(CueListTest, TheCurrentCueFollowsDeletesAndMoves)
{
    struct Case
    {
        int current;
        int deleted;
        int after;
    };
    // Deleting the current cue leaves none current (-1), deleting row 0 shifts the current row
    // from 2 to 1, and deleting row 2 behind current row 1 changes nothing.
    for (const Case& c : { Case{ 2, 2, -1 }, Case{ 2, 0, 1 }, Case{ 1, 2, 1 } })
    {
        Cues& cues = listOf({ 100, 200, 300 });
        root->pcshow->current->setInt(c.current);
        cues.currentCue = c.current;
        cues.deleteCue(c.deleted);
        EXPECT_EQ(root->pcshow->current->value, c.after) << c.current << " " << c.deleted;
    }
    // Renumbering moves cues around the current one, or the current one.
    struct Move
    {
        int current, moved;
        const char* typed;
        Numbers after;
        int currentAfter;
    };
    // First, 300 becomes 150 and lands in front of c200, whose row goes from 1 to 2. Second, c300
    // loses a cue in front of it and gets it back as 250, so it stays in row 2. Third, c100 itself
    // goes to row 1 as 250.
    const Move moves[] = {
        { 1, 2, "1.5", { 100, 150, 200 }, 2 }, // in front of it
        { 2, 0, "2.5", { 200, 250, 300 }, 2 }, // from in front of it to behind it
        { 0, 0, "2.5", { 200, 250, 300 }, 1 }, // the current cue itself
    };
    for (const Move& m : moves)
    {
        Cues& cues = listOf({ 100, 200, 300 });
        root->pcshow->current->setInt(m.current);
        cues.currentCue = m.current;
        cues.selectedCue = m.moved;
        cues.numberChosen(-1, m.typed);
        EXPECT_EQ(numbers(), m.after) << m.typed;
        EXPECT_EQ(root->pcshow->current->value, m.currentAfter) << m.current << " " << m.typed;
    }
}

TEST_F(CueListTest, DeleteAsksWhenOverwritesAreConfirmed)
{
    Cues& cues = listOf({ 100, 110 });
    cues.selectedCue = 1;
    cues.deleteClicked();
    EXPECT_EQ(script.questions, Texts{ "Delete Cue? |#1.1.0: c110" });
    EXPECT_EQ(numbers(), (Numbers{ 100, 110 }));
    script.answers = { 0 };
    cues.deleteClicked();
    EXPECT_EQ(numbers(), Numbers{ 100 });
    EXPECT_EQ(cues.selectedCue, 0) << "back onto a cue";
}

TEST_F(CueListTest, QuestionsNameTheCueOneLatin1CharacterPerByte)
{
    Cues& cues = listOf({ 100, 110 });
    entry(1)->nameText->setString(hostileBytes, static_cast<int>(sizeof hostileBytes - 1));
    cues.selectedCue = 1;
    cues.deleteClicked();
    EXPECT_EQ(script.questions, Texts{ ("Delete Cue? |#1.1.0: " + hostileShown()).toStdString() });
}

TEST_F(CueListTest, LoadRequestsAskAsThePreferencesSay)
{
    Cues& cues = listOf({ 100 });
    control()->go->setInt(1);
    cues.loadRequested();
    // A cue that names neither scene nor snippet gets a warning instead of a question, and go
    // falls back to 0 although nothing was loaded.
    EXPECT_EQ(script.warnings, Texts{ "Load empty Cue?| " });
    EXPECT_EQ(root->pcshow->current->value, -1);
    EXPECT_EQ(control()->go->value, 0);

    // A cue naming a scene is asked for; Cancel loads nothing.
    entry(0)->scene->setInt(5);
    control()->go->setInt(1);
    cues.loadRequested();
    EXPECT_EQ(script.questions, Texts{ "Load Cue (scene and snippet)?|#1.0.0: c100" });
    EXPECT_EQ(root->pcshow->current->value, -1);
    entry(0)->scene->setInt(-1);

    // Without the question the cue loads (and becomes current) at once.
    root->prefs->confirm_sceneload->setInt(0);
    // With mode 0 a loaded cue becomes the current one. The cue is empty again, as at the start,
    // but with the confirmation off it is no longer refused.
    root->guiprefs->show_control[0]->setInt(0);
    control()->go->setInt(1);
    cues.loadRequested();
    EXPECT_EQ(root->pcshow->current->value, 0);
}

TEST_F(CueListTest, AFullListTakesNoMoreCues)
{
    Numbers all;
    for (int i = 0; i < CueList::entryCount; ++i)
        all.push_back(100 + i * 10);
    all[10] = 201; // alone at its level: an insert moves no run
    Cues& cues = listOf(all);
    cues.selectedCue = 10;
    // After 2.0.1 the number 2.0.2 is free, so it is the missing room and not a missing number
    // that stops the add. Add and insert give one warning each.
    cues.addClicked();
    cues.insertClicked();
    EXPECT_EQ(numbers(), all);
    EXPECT_EQ(script.warnings.size(), 2u);
}
} // namespace
