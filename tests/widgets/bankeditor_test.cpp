// The bank editor: how clicks on its scribble fields and buttons grow,
// shrink, clear and reset a fader bank, and how it edits the DCA spill.
#include "popup_env.h"

#include "widgets/userchannelselect.h"

namespace
{
constexpr int gap = Cuserbank::emptySlot;
constexpr int userBank = 6;

// Tests preset a bank, open an editor on it, click, and then read the bank's slots back. The
// editor's own state is read through lit().
class BankEditorTest : public PopupTest
{
protected:
    std::unique_ptr<UserChannelSelect> open(int b)
    {
        return std::make_unique<UserChannelSelect>(&owner, b);
    }
    // This is a click rather than a setToggleState(), so the button flips and the editor acts on
    // it as it would for a user.
    static void toggle(UserChannelSelect& editor, int strip) { click(*editor.fields[strip]->hitArea); }
    static bool lit(UserChannelSelect& editor, int strip) { return editor.fields[strip]->hitArea->getToggleState(); }
};

// A click on field s switches it (on when unlit, off when lit); a click on
// "blank" is the Blank button.
struct Step
{
    int strip; // -1: Blank
};
constexpr Step blankStep{ -1 };

// A bank preset to before must list exactly after once the steps have been clicked in order.
struct Sequence
{
    const char* what;
    std::vector<int> before;
    std::vector<Step> steps;
    std::vector<int> after;
};

// A gap is kept between two strips but not left stranded. Clicking 3 in { gap, 3, 7 } leaves { 7
// }, and clicking 7 in { 3, gap, 7 } leaves { 3 }. Blank adds one gap at the end, and a second
// Blank straight after it adds none.
TEST_F(BankEditorTest, GapAndRemovalSequences)
{
    const Sequence cases[] = {
        { "a strip, then one gap only", {}, { { 5 }, blankStep, blankStep }, { 5, gap } },
        { "a gap may start an empty bank", {}, { blankStep }, { gap } },
        { "strips append in click order", { 9 }, { { 3 }, { 40 }, { 72 } }, { 9, 3, 40, 72 } },
        { "a removed strip closes its place", { 1, 2, 3 }, { { 2 } }, { 1, 3 } },
        { "a leading gap goes with the strip after it", { gap, 3, 7 }, { { 3 } }, { 7 } },
        { "trailing gaps go with the last strip", { 3, gap, 7 }, { { 7 } }, { 3 } },
        { "a gap between strips stays", { 3, gap, 7, 9 }, { { 9 } }, { 3, gap, 7 } },
        { "the first of a twice-listed strip goes", { 4, 8, 4 }, { { 4 } }, { 8, 4 } },
        { "removing the only strip empties the bank", { gap, 3, gap }, { { 3 } }, {} },
    };
    for (const Sequence& c : cases)
    {
        SCOPED_TRACE(c.what);
        presetBank(userBank, c.before);
        auto editor = open(userBank);
        // The cast gives both arms of the conditional one type, juce::Button&.
        for (const Step& s : c.steps)
            click(s.strip < 0 ? static_cast<juce::Button&>(*editor->blank) : *editor->fields[s.strip]->hitArea);
        EXPECT_EQ(listOf(userBank), c.after);
        // A slot past the list must go back to 0. As 0 is also the number of the first strip, the
        // count alone tells a vacated slot from a listed one. The bound covers each slot the case
        // could have filled: with nothing before and three steps leaving two entries, slot 2 is
        // checked.
        for (size_t k = c.after.size(); k < c.before.size() + c.steps.size() && k < Cuserbank::slots; ++k)
            EXPECT_EQ(bank(userBank)->channel[k]->value, 0) << "vacated slot " << k;
    }
}

TEST_F(BankEditorTest, FieldsAreLitForTheStripsInTheList)
{
    presetBank(userBank, { 7, gap, 72 });
    preset(bank(userBank)->channel[3], 20); // past the list: not in the bank
    auto editor = open(userBank);
    // The gap has no field of its own, so it lights nothing.
    for (int i = 0; i < Cuserbank::slots; ++i)
        EXPECT_EQ(lit(*editor, i), i == 7 || i == 72) << "field " << i;
}

TEST_F(BankEditorTest, FieldsSitInRowsByStripKind)
{
    auto editor = open(userBank);
    EXPECT_EQ(editor->getWidth(), 722);
    EXPECT_EQ(editor->getHeight(), 212);
    // Columns are 45 apart from x 2 and rows 35 apart from y 3. Fields 0 to 63 stand sixteen to a
    // row, the rest eight to a row: field 47 is column 15 of row 2, at 2 + 45 * 15 = 677 and 3 +
    // 35 * 2 = 73.
    const std::pair<int, juce::Point<int>> table[] = {
        { 0, { 2, 3 } },    { 17, { 47, 38 } },  { 47, { 677, 73 } }, { 63, { 677, 108 } },
        { 64, { 2, 143 } }, { 71, { 317, 143 } }, { 72, { 2, 178 } }, { 79, { 317, 178 } },
    };
    for (const auto& [field, topLeft] : table)
        EXPECT_EQ(editor->fields[field]->getBounds(), juce::Rectangle<int>(topLeft.x, topLeft.y, 43, 32)) << field;
    // The hit area is placed in its field's coordinates and covers all of it.
    EXPECT_EQ(editor->fields[5]->hitArea->getBounds(), juce::Rectangle<int>(0, 0, 43, 32));
    EXPECT_EQ(editor->blank->getBounds(), juce::Rectangle<int>(407, 178, 88, 32));
    EXPECT_EQ(editor->nameBox->getBounds(), juce::Rectangle<int>(632, 148, 88, 20));

    // The spill editor is less tall, but field 71 keeps its place in the fifth row, which ends at
    // 143 + 32 = 175.
    auto spill = open(UserChannelSelect::dcaSpillBank);
    EXPECT_EQ(spill->getHeight(), 176);
    EXPECT_EQ(spill->fields[71]->getBounds(), juce::Rectangle<int>(317, 143, 43, 32));
}

TEST_F(BankEditorTest, AFullBankRefusesAnotherStrip)
{
    // Strip 0 in every slot fills the bank while leaving strip 5 unlisted, so the click below is
    // an attempt to add.
    presetBank(userBank, std::vector<int>(Cuserbank::slots, 0));
    auto editor = open(userBank);
    records();
    toggle(*editor, 5);
    // The click itself switches the button on, so a refusal has to switch it off again or the
    // field would show a strip the bank does not hold.
    EXPECT_FALSE(lit(*editor, 5));
    EXPECT_EQ(bank(userBank)->count->value, Cuserbank::slots);
    EXPECT_EQ(listOf(userBank), std::vector<int>(Cuserbank::slots, 0));
    click(*editor->blank);
    EXPECT_EQ(bank(userBank)->count->value, Cuserbank::slots);
}

TEST_F(BankEditorTest, RemovingAStripNotInTheListChangesNothing)
{
    presetBank(userBank, { 1, 2 });
    auto editor = open(userBank);
    // Lighting the field without a notification puts it out of step with the list. The click then
    // switches it off and so asks to remove a strip that is not there.
    editor->fields[9]->hitArea->setToggleState(true, juce::dontSendNotification);
    records();
    toggle(*editor, 9);
    EXPECT_EQ(listOf(userBank), (std::vector<int>{ 1, 2 }));
    EXPECT_EQ(recordsFor(bank(userBank)->count), 0);
}

TEST_F(BankEditorTest, EveryClickAsksTheStripAreaToFollowTheBank)
{
    presetBank(userBank, {});
    auto editor = open(userBank);
    juce::Button* buttons[] = { editor->fields[3]->hitArea.get(), editor->blank.get(), editor->init.get(),
                                editor->clearAll.get() };
    for (juce::Button* b : buttons)
    {
        // The flag is put back to 0 before each click, so each button has to raise it by itself.
        preset(local->activechannelsort, 0);
        click(*b);
        EXPECT_EQ(local->activechannelsort->value, 1) << b->getButtonText();
    }
}

TEST_F(BankEditorTest, InitBankRestoresTheDefaultsAndKeepsSlotsPastThem)
{
    // Forty slots are filled, more than the twenty defaults (32 to 47 and 60 to 63), so the test
    // can see what happens to the slots left over.
    std::vector<int> grown;
    for (int k = 0; k < 40; ++k)
        grown.push_back(k % 3 == 0 ? gap : k);
    presetBank(3, grown);
    bank(3)->nameText->setString("Wedges", 6);
    auto editor = open(3);
    EXPECT_EQ(editor->init->getButtonText(), "Init Bank");
    click(*editor->init);

    std::vector<int> defaults;
    for (int s = 32; s <= 47; ++s)
        defaults.push_back(s);
    for (int s = 60; s <= 63; ++s)
        defaults.push_back(s);
    EXPECT_EQ(listOf(3), defaults);
    // Slots 20 to 31 are cleared, but those from 32 on keep their old values: slot 34 still holds
    // 34 and slot 33 a gap. With the count at 20 they are outside the list.
    for (int k = 20; k < 32; ++k)
        EXPECT_EQ(bank(3)->channel[k]->value, 0) << k;
    for (int k = 32; k < 40; ++k)
        EXPECT_EQ(bank(3)->channel[k]->value, grown[static_cast<size_t>(k)]) << k;
    EXPECT_STREQ(bank(3)->nameText->getStringRef(), "Aux FX");
    EXPECT_EQ(editor->nameBox->getText(), "Aux FX");
    // Strip 47 was not in the old list, so its field is lit only if the editor refreshes its
    // fields after the reset.
    EXPECT_TRUE(lit(*editor, 47));
    EXPECT_FALSE(lit(*editor, 48));
}

TEST_F(BankEditorTest, InitNameOnAUserBankKeepsItsStrips)
{
    presetBank(7, { 4, gap, 9 });
    bank(7)->nameText->setString("Drums", 5);
    auto editor = open(7);
    // On this bank the same button has another caption and resets just the name; on bank 3 above
    // it resets the strips too.
    EXPECT_EQ(editor->init->getButtonText(), "Init Name");
    click(*editor->init);
    EXPECT_STREQ(bank(7)->nameText->getStringRef(), "User 2");
    EXPECT_EQ(listOf(7), (std::vector<int>{ 4, gap, 9 }));
}

TEST_F(BankEditorTest, ClearAllEmptiesEverySlot)
{
    presetBank(2, { 16, 17, 72 });
    // Slot 50 lies past the three listed strips, so clearing by the count alone would leave 33 in
    // it.
    preset(bank(2)->channel[50], 33);
    auto editor = open(2);
    click(*editor->clearAll);
    EXPECT_EQ(bank(2)->count->value, 0);
    for (int k = 0; k < Cuserbank::slots; ++k)
        EXPECT_EQ(bank(2)->channel[k]->value, 0) << k;
    EXPECT_FALSE(lit(*editor, 16));
}

// What the user types goes into one text line of the preferences file: a
// line break or a double quote there would break the file.
TEST_F(BankEditorTest, TypedBankNamesKeepToOneLineWithoutQuotes)
{
    auto editor = open(userBank);
    struct Typed
    {
        const char* typed;
        const char* stored;
    };
    // Quotes are dropped, each line break character becomes a space, and ten characters are kept.
    // The first case turns into "Vox Lead Band of five" and is cut after the B; "\r\n" gives two
    // spaces.
    const Typed cases[] = {
        { "Vox \"Lead\"\nBand of five", "Vox Lead B" },
        { "Keys\r\nPad", "Keys  Pad" },
        { "Drums", "Drums" },
    };
    for (const Typed& c : cases)
    {
        editor->nameBox->clear();
        editor->nameBox->insertTextAtCaret(juce::String::fromUTF8(c.typed));
        editor->nameBox->textChanged();
        const juce::String stored(bank(userBank)->nameText->getStringRef());
        EXPECT_EQ(stored, c.stored) << c.typed;
        EXPECT_FALSE(stored.containsAnyOf("\"\r\n"));
    }
}

TEST_F(BankEditorTest, SpillFieldsEditTheActiveDcaGroup)
{
    // Group 2 is bit 0x04 of a strip's mask. The first click turns 0x01 into 0x05 and the second
    // takes that bit out again, leaving the strip's other group alone.
    preset(prefs()->activedca, 2);
    preset(root->strips[10]->link, 1);
    preset(root->strips[10]->grp->dca, 0x01);
    preset(root->strips[11]->grp->dca, 0x01);
    auto editor = open(UserChannelSelect::dcaSpillBank);
    EXPECT_EQ(editor->fields.size(), Croot::stripCount);
    EXPECT_EQ(editor->blank, nullptr);
    records();

    toggle(*editor, 10);
    EXPECT_EQ(root->strips[10]->grp->dca->value, 0x05);
    EXPECT_TRUE(lit(*editor, 11)) << "the linked partner's field follows";
    EXPECT_EQ(root->strips[11]->grp->dca->value, 0x01) << "the partner's mask is left to the console";
    // The click writes activedca once although its value stays 2, so a check of the value alone
    // would miss it.
    EXPECT_EQ(recordsFor(prefs()->activedca), 1);

    toggle(*editor, 10);
    EXPECT_EQ(root->strips[10]->grp->dca->value, 0x01);
    EXPECT_FALSE(lit(*editor, 11));
    EXPECT_EQ(prefs()->activedca->value, 2);
}

TEST_F(BankEditorTest, Snapshot)
{
    presetBank(userBank, { 0, 1, gap, 48, 72, 73 });
    root->strips[0]->config->nameText->setString("Kick", 4);
    root->strips[0]->config->color->setInt(1);
    root->strips[1]->config->color->setInt(11);
    auto editor = open(userBank);
    const juce::Image image = snapshot(*editor);
    EXPECT_EQ(image.getWidth(), 722);
    EXPECT_EQ(image.getHeight(), 212);
    // An unlisted field is dimmed, a listed one is not.
    const juce::Colour dimmed = image.getPixelAt(2 + 45 * 2 + 20, 3 + 1);
    // The two points lie at the same place within their fields: x 112 is in field 2, which is not
    // listed, and x 22 in field 0, which is.
    EXPECT_NE(dimmed, image.getPixelAt(2 + 20, 3 + 1));
    toggle(*editor, 2);
    EXPECT_NE(snapshot(*editor).getPixelAt(2 + 45 * 2 + 20, 3 + 1), dimmed) << "a switched-on field lights up";
    auto file = testOutputFolder().getChildFile("bankeditor.png");
    // A FileOutputStream opened on an existing file writes after its contents, so a picture from
    // an earlier run has to go first. The picture saved is the one taken before field 2 was
    // switched on.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat().writeImageToStream(image, out);
}
} // namespace
