// The editor show's cue list page without a link: what its cells show, its
// clicks, in-place editors and records, every question answered Cancel.
#include "showfiles.h"

#include "common/param_text.h"
#include "common/records.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "show/cuecontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Calls the page's click, button and combo box handlers directly and reads the outcome from the
// nodes and widgets. The fixture fills the first four cues before it builds the page, and the
// tests count rows from there. Where a test changes a node itself, it hands the node to the page
// through deliver, or calls updateScreen, before it looks at the page. Some handlers only write a
// node, such as pos or go, and the work follows when that node is delivered.
class CuePage : public ShowFiles
{
protected:
    CuePage()
    {
        // The global cuecopy entry is created before the page and freed after it, so it exists for
        // the page's whole life.
        cuecopy = new Ccueentry(0, "cuecopy");
        cuecopy->createPath();
        root->prefs->confirm_sceneload->setInt(1);
        root->action->gocue->setInt(-1);
        root->guiprefs->show_control[0]->setInt(0);
        local->scenes->cuecontrol[0]->numbidx->setInt(0);
        // A cue number holds three parts in one integer: 111 is 1.1.1, 110 is 1.1 and 200 is 2.
        // The rows must be in ascending order.
        const int numbers[] = { 100, 110, 111, 200 };
        for (int i = 0; i < 4; ++i)
            cue(i)->numb->setInt(numbers[i]);
        // True selects the editor's show, the one under root->pcshow.
        page = std::make_unique<CueControl>(true);
    }
    ~CuePage() override
    {
        // Open menus go first, then the page, then cuecopy, the reverse of the order in which they
        // came.
        juce::PopupMenu::dismissAllActiveMenus();
        page.reset();
        TreeDeleter{}(cuecopy);
        cuecopy = nullptr;
    }

    static Ccuecontrol* control() { return local->scenes->cuecontrol[0]; }
    static Ccueentry* cue(int row) { return root->pcshow->showfile->cues[row]; }
    void deliver(Cparam* p, int kind)
    {
        records_offer(*page, p, kind);
    }
    // A click on the table as the framework reports it.
    juce::MouseEvent click(juce::ModifierKeys mods, int clicks = 1, bool dragged = false)
    {
        const juce::Point<float> at(5.0f, 5.0f);
        const juce::Time now = juce::Time::getCurrentTime();
        // The row and column go to cellClicked as arguments of their own, so the tests vary only
        // the modifiers, the click count and the last flag, which says that the mouse moved while
        // pressed.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, page.get(), page.get(),
                                now, at, now, clicks, dragged);
    }

    std::unique_ptr<CueControl> page;
    const juce::ModifierKeys plain, command{ juce::ModifierKeys::commandModifier };
};

TEST_F(CuePage, CellsShowTheIndentedNumberAndTheNamedEntries)
{
    setText(root->pcshow->showfile->scenes[5]->nameText, "Intro");
    setText(root->pcshow->showfile->snippets[12]->nameText, "Drums");
    setText(cue(1)->nameText, "Verse");
    cue(1)->skip->setInt(1);
    cue(1)->scene->setInt(5);
    cue(1)->bit->setInt(12);
    struct Case
    {
        int row, column;
        const char* text;
    };
    // Each further part of the number indents it by two more blanks. Row 4 lies behind the four
    // cues and has number 0, so its cell stays empty.
    const Case cases[] = {
        { 0, CueControl::indexColumn, " 1" },        { 1, CueControl::indexColumn, "   1.1" },
        { 2, CueControl::indexColumn, "     1.1.1" }, { 4, CueControl::indexColumn, "" },
        { 1, CueControl::cueColumn, "Verse" },       { 1, CueControl::skipColumn, "Skip" },
        { 0, CueControl::skipColumn, "" },           { 1, CueControl::sceneColumn, "05: Intro" },
        { 1, CueControl::snippetColumn, "12: Drums" }, { 0, CueControl::sceneColumn, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(page->cellText(c.row, c.column), c.text) << c.row << "/" << c.column;
}

TEST_F(CuePage, AddOpensTheNumberChooserOverTheNewCue)
{
    // Row 3 is the last cue, 2.0.0, so the new one gets the next whole number, 300, in row 4.
    page->selectedCue = 3;
    page->add.triggerClick();
    // triggerClick only posts the click; the message loop has to run before the new cue exists.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(cue(4)->numb->value, 300);
    ASSERT_TRUE(page->numberChooser.isVisible());
    // The box must cover the new row: four rows of 20 above it plus 24 and 36 put its top at 140.
    EXPECT_EQ(page->numberChooser.getBounds(), juce::Rectangle<int>(10, 4 * 20 + 24 + 36, 80, 20));
    EXPECT_EQ(page->numberChooser.getItemText(0), "3");
    EXPECT_EQ(page->numberChooser.getItemText(1), "2.1");

    // Typing a number into it renumbers the new cue.
    page->numberChooser.setText("1.5", juce::dontSendNotification);
    // The text was set without a notification, so this call is what applies it. 1.5 becomes 150
    // and sorts between 111 and 200, which moves the new cue to row 3 and the old last cue to row
    // 4.
    page->comboBoxChanged(&page->numberChooser);
    EXPECT_EQ(cue(3)->numb->value, 150);
    EXPECT_EQ(cue(4)->numb->value, 200);
    EXPECT_FALSE(page->numberChooser.isVisible());
}

TEST_F(CuePage, ClicksSelectEditOrSwitchSkip)
{
    page->cellClicked(1, CueControl::cueColumn, click(plain));
    EXPECT_EQ(control()->pos->value, 1);
    EXPECT_EQ(page->numberChooser.getItemText(1), "1.1") << "candidates at the cue";

    // With the command key held, the column decides: the skip column switches the cue's skip, the
    // name column opens the text box on the cue's name.
    page->cellClicked(2, CueControl::skipColumn, click(command));
    EXPECT_EQ(cue(2)->skip->value, 1);
    page->cellClicked(2, CueControl::cueColumn, click(command));
    EXPECT_TRUE(page->nameBox.isVisible());
    EXPECT_EQ(page->nameBox.param, cue(2)->nameText);

    // An empty row or a moved click only puts the selection on the last cue.
    page->cellClicked(7, CueControl::skipColumn, click(command));
    page->cellClicked(1, CueControl::skipColumn, click(command, 1, true));
    // Row 3 is the last of the four cues, although the clicks were on rows 7 and 1.
    EXPECT_EQ(page->table.getSelectedRow(), 3);
    EXPECT_EQ(cue(7)->skip->value, 0);
    EXPECT_EQ(cue(1)->skip->value, 0);
    EXPECT_FALSE(page->nameBox.isVisible());

    // The "Skip" icon switches the selected cue's.
    page->selectedCue = 0;
    page->buttonClicked(&page->columnIcons[2]);
    EXPECT_EQ(cue(0)->skip->value, 1);
}

TEST_F(CuePage, ADoubleClickOnACueWithoutSceneOrSnippetLoadsNothing)
{
    // No current cue at the start, so a load that went through would show as a changed value.
    root->pcshow->current->setInt(-1);
    page->cellClicked(1, CueControl::cueColumn, click(plain, 2));
    // The double click only raises go; the question comes when that node is delivered, and go is
    // back at 0 afterwards even though the answer was Cancel.
    EXPECT_EQ(control()->go->value, 1);
    deliver(control()->go, NODE_LOCAL);
    EXPECT_EQ(alerts.warnings, std::vector<std::string>{ "Load empty Cue?| " });
    EXPECT_EQ(root->pcshow->current->value, -1);
    EXPECT_EQ(control()->go->value, 0);
}

TEST_F(CuePage, SafesShowTheSceneOfTheSelectedCue)
{
    root->pcshow->showfile->scenes[5]->safes->setInt(0x100 | 0x02); // Routing I/O and Talkback
    // Scene 0 has all eight bits from 0x02 to 0x100 set, so the dark buttons below can't come from
    // an empty mask.
    root->pcshow->showfile->scenes[0]->safes->setInt(0x1fe);
    // One digit for each safe button, in the order of page->safes.
    const auto lit = [&] {
        std::string s;
        for (const auto& t : page->safes)
            s += t->getToggleState() ? '1' : '0';
        return s;
    };
    cue(0)->scene->setInt(5);
    page->updateScreen();
    EXPECT_EQ(lit(), "10000001");
    cue(0)->scene->setInt(0);
    page->updateScreen();
    EXPECT_EQ(lit(), "00000000") << "scene 0 is recalled without safes";
    EXPECT_FALSE(page->safes[0]->isEnabled());
}

TEST_F(CuePage, RecordsMoveTheSelectionAndTheCurrentCue)
{
    control()->pos->setInt(2);
    deliver(control()->pos, NODE_LOCAL);
    EXPECT_EQ(page->selectedCue, 2);
    EXPECT_EQ(page->table.getSelectedRow(), 2);

    struct Case
    {
        int editorMode, consoleMode, expected;
    };
    // Editor mode 0 shows the current cue and mode 1 doesn't. Mode 3 follows the console's own
    // setting: 3/0 gives row 3 as 0 does, 3/1 gives -1 as 1 does.
    for (const Case& c : { Case{ 0, 1, 3 }, Case{ 1, 0, -1 }, Case{ 3, 0, 3 }, Case{ 3, 1, -1 } })
    {
        root->guiprefs->show_control[0]->setInt(c.editorMode);
        root->prefs->show_control->setInt(c.consoleMode);
        root->pcshow->current->setInt(3);
        deliver(root->pcshow->current, NODE_SHOW);
        EXPECT_EQ(page->currentCue, c.expected) << c.editorMode << "/" << c.consoleMode;
    }

    // The selected cue's skip follows the node's.
    control()->skip->setInt(1);
    // The skip goes to the row selected through pos at the start of this test, row 2.
    deliver(control()->skip, NODE_LOCAL);
    EXPECT_EQ(cue(2)->skip->value, 1);

    setText(root->pcshow->showfile->scenes[4]->nameText, "Chorus");
    deliver(root->pcshow->showfile->scenes[4]->nameText, NODE_SHOW);
    // Scene 4 is item 5 because item 0 stands for no scene. The chooser writes the number without
    // the leading zero that the table cells have.
    EXPECT_EQ(page->sceneChooser.getItemText(5), "4: Chorus");
    setText(root->pcshow->showfile->snippets[99]->nameText, "Outro");
    deliver(root->pcshow->showfile->snippets[99]->nameText, NODE_SHOW);
    EXPECT_EQ(page->snippetChooser.getItemText(100), "99: Outro");
    // Other texts of an entry, and the other show's names, leave the choosers.
    setText(root->pcshow->showfile->scenes[4]->notes, "Loud");
    deliver(root->pcshow->showfile->scenes[4]->notes, NODE_SHOW);
    setText(root->show->showfile->scenes[4]->nameText, "Bridge");
    deliver(root->show->showfile->scenes[4]->nameText, NODE_SHOW);
    EXPECT_EQ(page->sceneChooser.getItemText(5), "4: Chorus");

    local->undopoint->setInt(1);
    deliver(local->undopoint, NODE_LOCAL);
    EXPECT_TRUE(page->undo.getToggleState());
}

TEST_F(CuePage, ChoosersSetTheSelectedCuesSceneAndSnippet)
{
    page->selectedCue = 1;
    // Index 5 gives scene 4, and index 0 of the snippet chooser gives -1, no snippet.
    page->sceneChooser.setSelectedItemIndex(5, juce::dontSendNotification);
    page->comboBoxChanged(&page->sceneChooser);
    page->snippetChooser.setSelectedItemIndex(0, juce::dontSendNotification);
    page->comboBoxChanged(&page->snippetChooser);
    EXPECT_EQ(cue(1)->scene->value, 4);
    EXPECT_EQ(cue(1)->bit->value, -1);
    EXPECT_FALSE(page->sceneChooser.isVisible());
}
} // namespace
