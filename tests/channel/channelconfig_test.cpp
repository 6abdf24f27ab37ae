// The Config tab and the texts of its source and insert lists: entries under
// every kind of routing, the insert and link questions, which controls each
// kind of strip shows, and what the page does with the records that come
// back.
#include "page_env.h"

#include "channel/ChannelConfig.h"
#include "channel/chanconfig.h"

#include "model/builtin.h"
#include "model/local.h"
#include "widgets/artwork.h"
#include "widgets/metercontrol.h"

#include <string>

namespace
{
const std::string insertQuestion = "Insert position already in use!|Do you want to overwrite?";

// States are mostly prepared with quietly(), whose records are dropped, and then shown with
// bind(). Where the page itself has to react, a test uses setInt() and then deliver().
class ConfigTest : public OnePageTest<ChannelConfig, 800>
{
protected:
    void chooseInsert(int item)
    {
        // The synchronous notification runs the list's change handler before this call returns, so
        // any question has been asked and answered by the time deliver() handles the resulting
        // records.
        page->insertList.setSelectedItemIndex(item, juce::sendNotificationSync);
        deliver();
    }

    // The value is also the item index in the insert list: 0 is OFF, 2 * slot + 1 and 2 * slot + 2
    // are the left and right sides of effect slots 0-7, and the Aux points start at 17. So 3 is
    // Fx2L and 11 is Fx6L.
    static Cparam* sel(int strip) { return root->strips[strip]->insert->sel; }
};

// ---------------------------------------------------------------- source texts

TEST_F(ConfigTest, SourceEntriesNameWhereEachInputComesFrom)
{
    Croutingcfg* routing = root->config->routing;
    Cuserslot* const* slots = root->config->userrout->in;
    struct Case
    {
        const char* what;
        int block;  // the value of routing block 1 (inputs 9-16)
        int slot;   // the value of user input slot 9
        int entry;
        const char* text;
    };
    // Block values step through each source in eights: 5 is the second AES50 A block, so entry 9
    // reads A09, and 15 is the sixth AES50 B block, so entry 16 reads B48. Value 21 sends inputs
    // 9-16 through the user slots, whose own numbers run on from source to source: 40 is A08 (40 -
    // 32), 81 is B01 (81 - 80), 160 is C32 (160 - 128) and 166 is Aux6 (166 - 160).
    const Case cases[] = {
        { "local input", 1, 0, 9, "09 : In09" },
        { "AES50 A", 5, 0, 9, "09 : A09" },
        { "AES50 B, last of its block", 15, 0, 16, "16 : B48" },
        { "card", 17, 0, 10, "10 : C10" },
        { "empty user slot", 21, 0, 9, "09 :  - " },
        { "user slot with a local input", 21, 3, 9, "09 : In03" },
        { "user slot with AES50 A", 21, 40, 9, "09 : A08" },
        { "user slot with AES50 B", 21, 81, 9, "09 : B01" },
        { "user slot with the card", 21, 160, 9, "09 : C32" },
        { "user slot with an aux input", 21, 166, 9, "09 : Aux6" },
        { "user slot with the external talkback", 21, 168, 9, "09 : TBex" },
        { "an input of another block", 5, 0, 1, "01 : In01" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        quietly(routing->blocks[1], c.block);
        // The slot is written in every case, also where the block does not use it, so that no
        // value from the case before shows through. Index 8 is user input 9, as the array counts
        // from 0.
        quietly(slots[8], c.slot);
        EXPECT_EQ(chanconfig_getInsertEntry(0, c.entry), c.text);
    }
}

TEST_F(ConfigTest, InternalTalkbackIsBracketedOnConsolesWithoutIt)
{
    // Value 20 routes inputs 1-8 through the user slots, and 167 puts the internal talkback into
    // the first of them, so entry 1 shows it.
    quietly(root->config->routing->blocks[0], 20);
    quietly(root->config->userrout->in[0], 167);
    // The model is a global outside the parameter trees and has to be put back by hand. The checks
    // in the loop are EXPECT, not ASSERT, so a failing one still reaches the restore.
    const int savedModel = Kmdl;
    for (auto [model, text] : { std::pair{ 0, "01 : TBin" }, std::pair{ 3, "01 : TBin" }, std::pair{ 1, "01 : [TBin]" } })
    {
        Kmdl = model;
        EXPECT_EQ(chanconfig_getInsertEntry(0, 1), text) << "model " << model;
    }
    Kmdl = savedModel;
}

TEST_F(ConfigTest, AuxEntriesFollowTheAuxBlock)
{
    Cparam* aux = root->config->routing->blocks[Croutingcfg::AUX_BLOCK];
    struct Case
    {
        int block;
        std::vector<std::string> texts; // aux inputs 1-6
    };
    // A source is appended only to the inputs that the block reroutes: value 5 covers four, so Aux
    // 5 and 6 keep their plain names, 1 and 13 cover two, and 12 covers all six.
    const Case cases[] = {
        { 0, { "Aux 1", "Aux 2", "Aux 3", "Aux 4", "Aux 5", "Aux 6" } },                    // AUX1-4
        { 5, { "Aux 1: A01", "Aux 2: A02", "Aux 3: A03", "Aux 4: A04", "Aux 5", "Aux 6" } }, // A1-4
        { 1, { "Aux 1: In01", "Aux 2: In02", "Aux 3", "Aux 4", "Aux 5", "Aux 6" } },         // AN1-2
        { 12, { "Aux 1: C01", "Aux 2: C02", "Aux 3: C03", "Aux 4: C04", "Aux 5: C05", "Aux 6: C06" } },
        { 13, { "Aux 1:  - ", "Aux 2:  - ", "Aux 3", "Aux 4", "Aux 5", "Aux 6" } }, // UIN1-2, empty slots
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        // The aux inputs follow the 32 channel inputs in the source list, so aux input 1 is entry
        // 33.
        quietly(aux, c.block);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(chanconfig_getInsertEntry(0, 33 + i).toStdString(), c.texts[static_cast<size_t>(i)]);
    }
}

TEST_F(ConfigTest, PlaybackSwitchReadsThePlayBlocks)
{
    Croutingcfg* routing = root->config->routing;
    quietly(routing->blocks[Croutingcfg::PLAY_FIRST], 10);                      // B1-8
    // The play blocks are laid out like the ones used otherwise, so the aux block of the play set
    // lies AUX_BLOCK places after its first block.
    quietly(routing->blocks[Croutingcfg::PLAY_FIRST + Croutingcfg::AUX_BLOCK], 8); // B1-4
    // The play blocks are already changed here, but must not show until the switch is set.
    EXPECT_EQ(chanconfig_getInsertEntry(0, 1), "01 : In01");
    quietly(routing->routswitch, 1);
    EXPECT_EQ(chanconfig_getInsertEntry(0, 1), "01 : B01");
    EXPECT_EQ(chanconfig_getInsertEntry(0, 33), "Aux 1: B01");
    // Only the first and the aux play block were changed, so input 9 still reads as a local input.
    EXPECT_EQ(chanconfig_getInsertEntry(0, 9), "09 : In09");
}

TEST_F(ConfigTest, FixedSourceEntriesAndIndexesOutsideTheLists)
{
    EXPECT_EQ(chanconfig_getInsertEntry(0, 0), "OFF");
    EXPECT_EQ(chanconfig_getInsertEntry(0, 39), "USB L");
    EXPECT_EQ(chanconfig_getInsertEntry(0, 41), "Fx 1L");
    EXPECT_EQ(chanconfig_getInsertEntry(0, 64), "Bus 16");
    // The source list ends at 64 and the insert list at 22. The indexes just outside either end
    // must give an empty text.
    for (auto [list, index] : { std::pair{ 0, -1 }, std::pair{ 0, 65 }, std::pair{ 1, -1 }, std::pair{ 1, 23 } })
        EXPECT_EQ(chanconfig_getInsertEntry(list, index), "") << list << " " << index;
    // A block or position out of range gives the same text as an empty user slot.
    for (auto [block, position] : { std::pair{ -1, 0 }, std::pair{ 24, 0 }, std::pair{ 0, 8 } })
        EXPECT_EQ(userslot_makesrcname(block, position), ":  - ");
}

// ---------------------------------------------------------------- insert texts

TEST_F(ConfigTest, InsertEntriesBracketPointsThatAreNotFree)
{
    // The type names are read from the tree, so the expected texts hold whatever types the slots
    // have.
    const juce::String type1 = root->fxunits[0]->type->getStringRef();
    const juce::String type6 = root->fxunits[5]->type->getStringRef();
    EXPECT_EQ(chanconfig_getInsertEntry(1, 0), "OFF");
    EXPECT_EQ(chanconfig_getInsertEntry(1, 1), "Fx1L:" + type1);
    EXPECT_EQ(chanconfig_getInsertEntry(1, 2), "Fx1R:" + type1);
    // Each side has a source of its own, so taking the left one must bracket Fx1L and leave Fx1R
    // as it was.
    quietly(root->fxunits[0]->source->l, 3);
    EXPECT_EQ(chanconfig_getInsertEntry(1, 1), "[Fx1L:" + type1 + "]");
    EXPECT_EQ(chanconfig_getInsertEntry(1, 2), "Fx1R:" + type1);
    quietly(root->fxunits[0]->source->r, 4);
    EXPECT_EQ(chanconfig_getInsertEntry(1, 2), "[Fx1R:" + type1 + "]");
    EXPECT_EQ(chanconfig_getInsertEntry(1, 11), "Fx6L:" + type6);
    EXPECT_EQ(chanconfig_getInsertEntry(1, 17), "Aux 1");
    // This output belongs to Aux 1. Giving it a source brackets that entry alone, and Aux 2 stays
    // free.
    quietly(root->outputs[16]->src, 5);
    EXPECT_EQ(chanconfig_getInsertEntry(1, 17), "[Aux 1]");
    EXPECT_EQ(chanconfig_getInsertEntry(1, 18), "Aux 2");
}

TEST_F(ConfigTest, LongTypeNamesAreKeptWhole)
{
    // Every type of every slot: the text is never cut and never shared.
    for (int slot = 0; slot < 8; ++slot)
    {
        Cparam* type = root->fxunits[slot]->type;
        // Kept from before the type changes and looked at again after them. A text living in a
        // buffer that later calls reuse would have been overwritten by then.
        const juce::String first = chanconfig_getInsertEntry(1, 2 * slot + 1);
        for (int t = 0; t < type->count; ++t)
        {
            quietly(type, t);
            const juce::String name = type->getStringRef();
            EXPECT_TRUE(chanconfig_getInsertEntry(1, 2 * slot + 2).endsWith(name));
        }
        EXPECT_TRUE(first.startsWith("Fx")); // an earlier text is unchanged
        // The trees outlive the test, so the slot is not left on the last type tried.
        quietly(type, 0);
    }
}

TEST_F(ConfigTest, CheckEntryFindsTheFirstOtherHolder)
{
    quietly(sel(50), 3);
    // The first argument is the strip that asks, and it never counts as a holder. Strip 0 is
    // therefore told of strip 50, while strip 50 asking about its own point gets noStrip.
    EXPECT_EQ(chanconfig_checkEntry(0, 3), 50);
    EXPECT_EQ(chanconfig_checkEntry(50, 3), noStrip);
    EXPECT_EQ(chanconfig_checkEntry(50, 4), noStrip);
    // The tree keeps one holder per point; a second one stored behind its
    // back shows the order of the walk: inputs first, then 48-71.
    sel(5)->value = 3;
    // Both 5 and 50 now hold point 3. Strip 0 gets the lower one; strip 5 is passed over when it
    // asks itself, and the walk goes on to 50.
    EXPECT_EQ(chanconfig_checkEntry(0, 3), 5);
    EXPECT_EQ(chanconfig_checkEntry(5, 3), 50);
    sel(5)->value = 0;
    // Selection 0 is compared like any other: strip 0 holds none.
    EXPECT_EQ(chanconfig_checkEntry(1, 0), 0);
}

// ---------------------------------------------------------------- insert choice

TEST_F(ConfigTest, InsertChoiceAsksOnlyWhenThePointIsHeld)
{
    struct Case
    {
        const char* what;
        int holder; // strip holding...
        int held;   // ...this choice first; -1 none
        int strip;  // the page's strip
        int item;
        bool asks;
    };
    // Main LR takes both sides of an effect with one choice, other strips only the side they name.
    // With strip 70 on 1 (Fx1L), item 2 (Fx1R) is therefore held, while with bus strip 50 on 1 it
    // is free. The same holds the other way round: strip 20 on 4 (Fx2R) makes Main LR ask when it
    // picks 3 (Fx2L).
    const Case cases[] = {
        { "free point", -1, 0, 3, 5, false },
        { "OFF never asks", 7, 3, 7, 0, false },
        { "point of another channel", 5, 3, 3, 3, true },
        { "the other side of Main LR's choice", 70, 1, 3, 2, true },
        { "Main LR choosing a side another strip holds", 20, 4, 70, 3, true },
        { "a strip's own point", 3, 3, 3, 3, false },
        { "the other side of a bus's choice", 50, 1, 3, 2, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears every strip the table names, so that a holder from an earlier case cannot cause a
        // question in this one.
        for (int s : { 3, 5, 7, 20, 50, 70 })
            quietly(sel(s), 0);
        if (c.holder >= 0)
            quietly(sel(c.holder), c.held);
        bind(c.strip);
        alerts.asked.clear();
        // Questions are answered with Cancel, so a case that asks does not take the point. That is
        // why the stored choice is checked only where nothing was asked.
        alerts.answer = false;
        chooseInsert(c.item);
        EXPECT_EQ(alerts.asked, c.asks ? std::vector<std::string>{ insertQuestion } : std::vector<std::string>{});
        if (!c.asks)
        {
            EXPECT_EQ(sel(c.strip)->value, c.item);
        }
    }
}

TEST_F(ConfigTest, CancelLeavesTheChoiceAndTheListReturnsToIt)
{
    quietly(sel(70), 1); // Main LR on Fx1L (and so Fx1R)
    quietly(sel(3), 9);
    bind(3);
    chooseInsert(2); // Fx1R
    EXPECT_EQ(sel(3)->value, 9);
    // The list itself had already moved to item 2 when the question came, so its return to 9 shows
    // that the page sets it back after a cancel.
    EXPECT_EQ(page->insertList.getSelectedItemIndex(), 9);
    EXPECT_EQ(sel(70)->value, 1);
}

TEST_F(ConfigTest, OkTakesThePointAndTheTreeReleasesTheOldHolder)
{
    // Switched on beforehand so that the release can be seen to turn the old holder's insert off
    // as well as clear its choice.
    quietly(root->strips[5]->insert->on, 1);
    quietly(sel(5), 3);
    bind(3);
    alerts.answer = true;
    chooseInsert(3);
    EXPECT_EQ(alerts.asked.size(), 1u);
    EXPECT_EQ(sel(3)->value, 3);
    // The page is bound to strip 3 throughout; strip 5 loses the point because the tree allows one
    // holder per point.
    EXPECT_EQ(sel(5)->value, 0);
    EXPECT_EQ(root->strips[5]->insert->on->value, 0);
    EXPECT_EQ(page->insertList.getSelectedItemIndex(), 3);
}

// ---------------------------------------------------------------- stereo link

TEST_F(ConfigTest, LinkingAsksWhenConfirmationsAreOnAndUnlinkingNever)
{
    // A link belongs to a pair of strips, at index strip / 2: strips 48 and 49 share links[24].
    // The page is bound to the second of them, and the question must still name the pair in order.
    Cparam* link = root->config->links[24];
    bind(49);
    quietly(root->prefs->confirm_general, 1);
    ASSERT_TRUE(page->linkButton.isVisible());

    alerts.answer = false;
    // triggerClick() only posts the click, so the message loop has to run before anything can be
    // checked.
    page->linkButton.triggerClick();
    pumpMessages();
    EXPECT_EQ(alerts.asked, std::vector<std::string>{ "Do you want to LINK |MixBus 01 and MixBus 02 ?" });
    EXPECT_EQ(link->value, 0);
    // After a cancel the button must show the stored value again, not the state the click would
    // have given it.
    EXPECT_FALSE(page->linkButton.getToggleState());

    alerts.answer = true;
    page->linkButton.triggerClick();
    pumpMessages();
    EXPECT_EQ(link->value, 1);
    EXPECT_TRUE(page->linkButton.getToggleState());

    alerts.asked.clear();
    // Confirmations are still on here, so the empty list shows that unlinking skips the question
    // by itself.
    page->linkButton.triggerClick();
    pumpMessages();
    EXPECT_TRUE(alerts.asked.empty());
    EXPECT_EQ(link->value, 0);

    // Without confirmations linking goes straight through.
    quietly(root->prefs->confirm_general, 0);
    page->linkButton.triggerClick();
    pumpMessages();
    EXPECT_TRUE(alerts.asked.empty());
    EXPECT_EQ(link->value, 1);
}

TEST_F(ConfigTest, BothStripsOfAPairShowThePairsLink)
{
    quietly(root->config->links[1], 1);
    for (int s : { 2, 3 })
    {
        bind(s);
        EXPECT_EQ(page->linkButton.param, root->config->links[1]);
        EXPECT_TRUE(page->linkButton.getToggleState());
    }
    // The page is still bound to strip 3, the second of the pair, and must follow a change of the
    // shared link.
    root->config->links[1]->setInt(0);
    deliver();
    EXPECT_FALSE(page->linkButton.getToggleState());
}

// ---------------------------------------------------------------- what shows

TEST_F(ConfigTest, EachKindOfStripShowsItsControls)
{
    struct Case
    {
        int strip;
        bool link, source, insert, lowcut, delay, polarity;
    };
    // Strip 0 shows everything; 35 keeps link, source and polarity, and 40 and 47 only the link.
    // The strips from 48 up all have an insert: 64 adds polarity to the link, while 70 and 71 have
    // no link, as they are not paired.
    const Case cases[] = {
        { 0, true, true, true, true, true, true },      { 35, true, true, false, false, false, true },
        { 40, true, false, false, false, false, false }, { 47, true, false, false, false, false, false },
        { 48, true, false, true, false, false, false },  { 64, true, false, true, false, false, true },
        { 70, false, false, true, false, false, false }, { 71, false, false, true, false, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        bind(c.strip);
        EXPECT_EQ(page->linkButton.isVisible(), c.link);
        EXPECT_EQ(page->sourceList.isVisible(), c.source);
        // The five insert parts have to appear and vanish together.
        for (juce::Component* insert : std::initializer_list<juce::Component*>{ &page->insertList, &page->insertOnButton,
                                                                                &page->prepostButton,
                                                                                &page->beforeIndicator,
                                                                                &page->afterIndicator })
            EXPECT_EQ(insert->isVisible(), c.insert);
        EXPECT_EQ(page->lowcutFader.isVisible(), c.lowcut);
        EXPECT_EQ(page->lowcutButton.isVisible(), c.lowcut);
        EXPECT_EQ(page->delayFader.isVisible(), c.delay);
        EXPECT_EQ(page->feetBox.isVisible(), c.delay);
        EXPECT_EQ(page->metresBox.isVisible(), c.delay);
        EXPECT_EQ(page->polarityButton.isVisible(), c.polarity);
        // Every shown fader has its value box and scale.
        EXPECT_EQ(page->lowcutBox.isVisible(), c.lowcut);
        EXPECT_EQ(page->lowcutScale.isVisible(), c.lowcut);
        EXPECT_EQ(page->delayScale.isVisible(), c.delay);
    }
}

TEST_F(ConfigTest, GainWhereTheHeadAmpMayBeAdjustedElseTrim)
{
    Cparam* source = root->strips[0]->config->source;
    Cparam* block = root->config->routing->blocks[0];
    // Source 1 with block 0 on the local inputs leads to In01, and so to the first head amp. The
    // page has to follow both steps to find which gain it may show.
    quietly(source, 1);
    bind(0);
    EXPECT_TRUE(page->gainFader.isVisible());
    EXPECT_FALSE(page->trimFader.isVisible());
    EXPECT_EQ(page->gainFader.param, root->headamps[0]->gain);
    EXPECT_EQ(page->phantomButton.param, root->headamps[0]->phantom);

    // AES50 A: a stage box whose preamp the editor does not know.
    block->setInt(4);
    deliver();
    EXPECT_FALSE(page->gainFader.isVisible());
    EXPECT_TRUE(page->trimFader.isVisible());
    EXPECT_EQ(page->trimFader.param, root->strips[0]->preamp->trim);
    // Phantom power belongs to the head amp, so its button goes when the gain does.
    EXPECT_FALSE(page->phantomButton.isVisible());
    EXPECT_EQ(page->trimBox.param, root->strips[0]->preamp->trim);

    // Back to the local inputs through the source.
    quietly(block, 0);
    source->setInt(2);
    deliver();
    EXPECT_TRUE(page->gainFader.isVisible());
    EXPECT_EQ(page->gainFader.param, root->headamps[1]->gain);
    EXPECT_TRUE(page->phantomButton.isVisible());

    // The preferences take the head amps away from the editor.
    root->prefs->haflags->setInt(2);
    deliver();
    EXPECT_FALSE(page->gainFader.isVisible());
    // Hiding the fader is not enough: it must also let go of the head amp's parameter.
    EXPECT_EQ(page->gainFader.param, nullptr);
    EXPECT_TRUE(page->trimFader.isVisible());
}

TEST_F(ConfigTest, SourceListTextsFollowTheRoutingAtTheNextBinding)
{
    quietly(root->strips[0]->config->source, 9);
    bind(0);
    EXPECT_EQ(page->sourceList.getItemText(9), "09 : In09");
    EXPECT_EQ(page->sourceList.getSelectedItemIndex(), 9);
    // Block 1 covers inputs 9-16, so value 5 turns entry 9 from In09 into A09. The list has to
    // pick this up from the record, as the test does not call bind() again.
    root->config->routing->blocks[1]->setInt(5);
    deliver();
    EXPECT_EQ(page->sourceList.getItemText(9), "09 : A09");
}

// ---------------------------------------------------------------- delay

TEST_F(ConfigTest, DelayShowsInThreeUnitsWithOneIndex)
{
    Cparam* time = root->strips[4]->delay->time;
    quietly(time, 100);
    bind(4);
    // The time, feet and metres parameters hold the same index and differ only in the text shown
    // for it. Binding copies the strip's index into the two mirrors.
    EXPECT_EQ(local->delay_ft->value, 100);
    EXPECT_EQ(local->delay_mt->value, 100);

    // Typing feet moves the fader and the metres box.
    page->feetBox.setText("100", juce::dontSendNotification);
    // The text was set without a notification, so the handler is called by hand, as if the user
    // had finished typing.
    page->feetBox.textChanged();
    deliver();
    const int index = local->delay_ft->value;
    // Typing 100 feet must not end up as index 100: the text is converted to an index first, and
    // that index then goes to all three parameters.
    EXPECT_NE(index, 100);
    EXPECT_EQ(time->value, index);
    EXPECT_EQ(local->delay_mt->value, index);
    EXPECT_EQ(static_cast<int>(page->delayFader.getValue()), index);
    EXPECT_EQ(page->metresBox.getText(), page->metresBox.shownText());
    EXPECT_EQ(page->delayBox.getText(), page->delayBox.shownText());

    // A change of the time itself reaches both mirrors.
    time->setInt(2000);
    deliver();
    EXPECT_EQ(local->delay_ft->value, 2000);
    EXPECT_EQ(local->delay_mt->value, 2000);
    EXPECT_EQ(page->feetBox.getText(), page->feetBox.shownText());
}

TEST_F(ConfigTest, MirrorsOfAStripWithoutDelayAreLeftAlone)
{
    bind(4);
    // Strip 4 was bound last before strip 48, which has no delay. If the page still held on to the
    // old time parameter, the mirror's change would be written to it; the added 7 makes such a
    // write visible.
    const int time = root->strips[4]->delay->time->value;
    bind(48);
    local->delay_ft->setInt(time + 7);
    deliver();
    EXPECT_EQ(root->strips[4]->delay->time->value, time);
}

// ---------------------------------------------------------------- refresh

TEST_F(ConfigTest, ButtonsFollowTheirParameters)
{
    Cchannel* ch = root->strips[6];
    // Source 7 is local input 7, which ties the phantom button to headamps[6] in the table below.
    quietly(ch->config->source, 7);
    bind(6);
    struct Case
    {
        Cparam* p;
        iButton& button;
    };
    const Case cases[] = {
        { root->headamps[6]->phantom, page->phantomButton }, { ch->preamp->invert, page->polarityButton },
        { ch->preamp->hpon, page->lowcutButton },            { ch->delay->on, page->delayButton },
        { ch->insert->on, page->insertOnButton },
    };
    for (const Case& c : cases)
    {
        c.p->setInt(1);
        deliver();
        EXPECT_TRUE(c.button.getToggleState()) << c.p->name;
        c.p->setInt(0);
        deliver();
        EXPECT_FALSE(c.button.getToggleState()) << c.p->name;
    }
    ch->insert->pos->setInt(1);
    deliver();
    // One parameter drives all three: the button and both indicators.
    for (iButton* b : { &page->prepostButton, &page->beforeIndicator, &page->afterIndicator })
        EXPECT_TRUE(b->getToggleState());
    quietly(ch->insert->pos, 0);
}

TEST_F(ConfigTest, InsertPictureFollowsTheSlotsType)
{
    quietly(sel(3), 3); // Fx2L
    bind(3);
    // The slot is (choice - 1) / 2, so 3 gives 1, the second effect.
    EXPECT_EQ(page->insertSlot, 1);
    EXPECT_EQ(page->insertCode, root->fxunits[1]->code());
    Cparam* type = root->fxunits[1]->type;
    // Picks a type other than the current one, so that the value really changes.
    type->setInt(type->value == 0 ? 1 : 0);
    deliver();
    EXPECT_EQ(page->insertCode, root->fxunits[1]->code());
    EXPECT_TRUE(page->insertList.getItemText(3).endsWith(type->getStringRef()));
    quietly(type, 0);

    quietly(sel(3), 17); // Aux 1: no effect picture
    bind(3);
    // Choice 17 gives (17 - 1) / 2 = 8, one past the last effect slot, and so no picture code.
    EXPECT_EQ(page->insertSlot, 8);
    EXPECT_EQ(page->insertCode, -1);
}

TEST_F(ConfigTest, FadersFollowTheirParameters)
{
    Cchannel* ch = root->strips[2];
    bind(2);
    ch->preamp->hpf->setInt(40);
    deliver();
    EXPECT_EQ(static_cast<int>(page->lowcutFader.getValue()), 40);
    EXPECT_EQ(page->lowcutBox.getText(), page->lowcutBox.shownText());
}

TEST_F(ConfigTest, MetersOfBatchSixReachTheHeader)
{
    bind(0);
    float values[4] = { 0.5f, 0.1f, 0.2f, 0.25f };
    sMSG m;
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = 6;
    // The message points at the local array, so the later change of values[0] reaches the second
    // message without setting the payload again.
    m.payload = values;
    // Meters move only while a console is connected.
    bool (*const savedHook)() = meter_connected;
    meter_connected = [] { return true; };
    page->processMessage(&m);
    // The first value is raised for the batch that must be ignored. Had the page taken it, the
    // input meter would show the level of 1.0 instead of 0.5.
    m.index = 7; // another batch
    values[0] = 1.0f;
    page->processMessage(&m);
    // Put back before the checks, so the hook is restored whatever they find.
    meter_connected = savedHook;
    EXPECT_FLOAT_EQ(page->header.inMeter.level[0], meter_dB(0.5f));
    // The input meter takes the first value of the batch and the output meter the fourth.
    EXPECT_FLOAT_EQ(page->header.outMeter.level[0], meter_dB(0.25f));
}
} // namespace

namespace
{
// Pixels of area in colour.
int pixelsIn(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    // Only exact matches count, so the blended pixels at the edges of letters are left out.
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt(x, y) == colour;
    return n;
}

// Paints an input channel with every part shown, and Main LR, also for a
// person to look at (test-output/); the page must paint without a console.
// The channel shows its source heading and its insert's effect picture; Main
// LR has neither, and its left part is the bare panel.
TEST_F(ConfigTest, PagesPaintForALook)
{
    const juce::Colour panel(0xff111111), text(0xffededed);
    // Both areas are in the page's own coordinates and have to move with its layout.
    const juce::Rectangle<int> sourceHeading(232, 16, 64, 20), insertPicture(538, 180, 240, 67);
    Cchannel* ch = root->strips[0];
    quietly(ch->config->source, 1);
    quietly(sel(0), 1);
    quietly(ch->insert->on, 1);
    quietly(ch->delay->on, 1);
    quietly(ch->preamp->hpon, 1);
    quietly(ch->gate->on, 1);
    bind(0);
    const juce::Image channel = snapshot(*page);
    EXPECT_TRUE(writePng(channel, "config-channel01.png"));
    EXPECT_GT(pixelsIn(channel, sourceHeading, text), 20) << "the \"Source\" heading";
    // A code of -1 means no picture, and there would be nothing to compare with.
    ASSERT_GE(page->insertCode, 0);
    const juce::Image picture = artwork_frame("fxpictures", page->insertCode);
    // With equal sizes, one x and y offset serves for both images in the loop below.
    ASSERT_EQ(picture.getBounds(), insertPicture.withZeroOrigin());
    // Every third pixel each way gives at most 80 * 23 = 1840 samples. Pixels that are not fully
    // opaque are skipped, as the panel shows through them; the count at the end makes sure enough
    // were left for the comparison to mean something.
    int compared = 0;
    for (int y = 0; y < picture.getHeight(); y += 3)
        for (int x = 0; x < picture.getWidth(); x += 3)
            if (picture.getPixelAt(x, y).getAlpha() == 255)
            {
                ASSERT_EQ(channel.getPixelAt(insertPicture.getX() + x, insertPicture.getY() + y),
                          picture.getPixelAt(x, y))
                    << x << "," << y;
                ++compared;
            }
    EXPECT_GT(compared, 1000);

    // The same page object is bound again, so anything left over from the channel would show in
    // this picture.
    bind(70);
    const juce::Image mainLR = snapshot(*page);
    EXPECT_TRUE(writePng(mainLR, "config-mainlr.png"));
    EXPECT_EQ(pixelsIn(mainLR, sourceHeading, text), 0);
    const juce::Rectangle<int> leftPart(90, 10, 430, 290);
    // Each of the 430 * 290 pixels must have the panel's colour, so one stray pixel of a hidden
    // control fails the check.
    EXPECT_EQ(pixelsIn(mainLR, leftPart, panel), leftPart.getWidth() * leftPart.getHeight())
        << "no source, gain, low cut or delay";
    EXPECT_EQ(pixelsIn(mainLR, insertPicture, panel), insertPicture.getWidth() * insertPicture.getHeight())
        << "no insert picture";
}
} // namespace
