// The cue MIDI page offline: its table texts, the boxes each MIDI mode
// shows, which clicks select a cue, and the current-cue highlight.
#include "showfiles.h"

#include "common/gui_environment.h"
#include "common/records.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/show.h"
#include "show/scenesmidi.h"

namespace
{
// Drives the page without a message loop: records, paints and clicks are all issued by the test,
// so their order is exactly as written.
class MidiPage : public ShowFiles
{
protected:
    MidiPage() { page.setBounds(0, 0, 880, 502); }
    static Ccueentry& cue(int n) { return *root->show->showfile->cues[n]; }
    void deliver(Cparam* p)
    {
        records_offer(page, p, NODE_SHOW);
    }
    // Paints the page, which binds the editors of the selected cue.
    void show() { snapshot(page); }
    // A click on row, with or without a drag between press and release.
    void click(int row, bool dragged = false)
    {
        const auto at = juce::Point<float>(20.0f, 20.0f);
        const auto released = dragged ? at.translated(0.0f, 30.0f) : at;
        // Takes the release position first and the press position near the end. For a drag the two
        // lie 30 pixels apart and the last argument is true, so both signs of a drag agree.
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), released, {}, 1.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &page.table, &page.table, juce::Time::getCurrentTime(), at,
                                 juce::Time::getCurrentTime(), 1, dragged);
        page.cellClicked(row, 1, e);
    }

    ScenesMidi page;
};

// A cue number packs three levels: hundreds and up, tens, ones. 1234 becomes 12.3.4, and 501 keeps
// its middle zero as 5.0.1. The leading blanks grow with the number of levels, and 0, an unused
// cue, gives no text.
TEST_F(MidiPage, IndexShowsTheLevelsOfTheCueNumberBehindOneTwoOrThreeBlanks)
{
    const std::pair<int, const char*> cases[] = {
        { 0, "" }, { 100, " 1" }, { 110, "  1.1" }, { 111, "   1.1.1" }, { 1234, "   12.3.4" }, { 500, " 5" }, { 501, "   5.0.1" },
    };
    for (const auto& [numb, text] : cases)
        EXPECT_EQ(ScenesMidi::cueIndexText(numb), text) << numb;
    // One row per cue slot, whether it is in use or not.
    EXPECT_EQ(page.getNumRows(), 500);
}

TEST_F(MidiPage, EachModeShowsTheBoxesItUses)
{
    const struct
    {
        int type;
        bool channel, number, value;
    } cases[] = {
        { 0, false, false, false },
        { 1, true, true, false },
        { 2, true, true, true },
        { 3, true, true, true },
    };
    for (const auto& c : cases)
    {
        // Cue 0 is the selected one without any click. The mode is changed behind the page's back,
        // so the paint that follows is needed for the boxes to catch up.
        cue(0).miditype->setInt(c.type);
        show();
        SCOPED_TRACE(c.type);
        EXPECT_EQ(page.channelBox.isVisible(), c.channel);
        EXPECT_EQ(page.numberBox.isVisible(), c.number);
        EXPECT_EQ(page.valueBox.isVisible(), c.value);
        EXPECT_TRUE(page.mode.buttons[c.type]->getToggleState());
    }
    // Checked after the last mode, 3, once the boxes are bound to the cue.
    EXPECT_EQ(page.valueBox.param, cue(0).midipara2);
    EXPECT_EQ(page.channelBox.param, cue(0).midichan);
}

TEST_F(MidiPage, OnlyAPlainClickOnAStoredCueSelectsIt)
{
    cue(3).numb->setInt(300);
    cue(5).numb->setInt(500);
    click(3);
    EXPECT_EQ(page.selectedCue, 3);
    EXPECT_EQ(local->scenes->midicontrol->pos->value, 3);

    click(4); // an empty slot
    // Cue 5 is in use, so the drag alone must be what rejects this click; row 4 above fails for
    // having no cue number.
    click(5, true);
    EXPECT_EQ(page.selectedCue, 3);
    // The table's own selection has to stay in step with the page, not just the stored position.
    EXPECT_EQ(page.table.getSelectedRow(), 3);
    EXPECT_EQ(local->scenes->midicontrol->pos->value, 3);
}

TEST_F(MidiPage, CurrentCueFollowsTheConsoleOnlyInCueMode)
{
    root->prefs->show_control->setInt(0); // CUES
    root->show->current->setInt(7);
    deliver(root->show->current);
    EXPECT_EQ(page.currentCue, 7);
    for (const int mode : { 1, 2 }) // SCENES, SNIPPETS
    {
        root->prefs->show_control->setInt(mode);
        // A value other than 7, so that following it by mistake would show.
        root->show->current->setInt(9);
        deliver(root->show->current);
        EXPECT_EQ(page.currentCue, 7) << mode;
    }
}
} // namespace
