// The three library pages built headless on the offline trees: their
// buttons, clicks and the change records the library window hands on,
// every question and file choice answered by a script.
#include "library_env.h"

#include "library/LibraryChannel.h"
#include "library/LibraryModule.h"
#include "library/libchannel.h"
#include "library/libeffects.h"
#include "library/library.h"
#include "library/librouting.h"

#include "common/drawn_glyphs.h"
#include "common/hostile_text.h"
#include "common/param_text.h"
#include "common/records.h"
#include "model/fxdsp.h"
#include "model/fxunit.h"
#include "model/libpreset.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Keeps what the pages ask of the dialogs that import and export.
class RecordingPreset : public Preset
{
public:
    using Preset::Preset;
    void getExternalPreset(int type, int first) override { calls.push_back("import " + std::to_string(type) + " " + std::to_string(first)); }
    void saveAsLibPreset(int type, int slot, const char* name) override
    {
        calls.push_back("save as " + std::to_string(type) + " " + std::to_string(slot) + " " + name);
    }
    // The selection arrives by reference, and each row that is reported is also cleared in the
    // caller's own object. With rows 0 and 5 set in library 1 the entry reads "export 1 0 5", and
    // the caller gets the selection back empty.
    void exportPresets(int type, Tpresetselection& selection) override
    {
        std::string rows;
        for (int k = 0; k < 100; ++k)
            if (selection[static_cast<size_t>(k)])
            {
                rows += " " + std::to_string(k);
                selection[static_cast<size_t>(k)] = false;
            }
        calls.push_back("export " + std::to_string(type) + rows);
    }
    std::vector<std::string> calls;
};

class LibraryPages : public LibraryFixture
{
protected:
    // Both confirmation questions and the select mode start switched off, so a test that expects a
    // question from a preference has to turn that preference on itself.
    LibraryPages()
    {
        root->prefs->confirm_overwrite->setInt(0);
        root->prefs->confirm_sceneload->setInt(0);
        local->lib->select->setInt(0);
    }

    // The slots of the three libraries lie in one array, a hundred to a library: type 0 is
    // channel, 1 effects, 2 routing. Effects row 3 is therefore entry 103. The row has to stay
    // within 0 to 99, or it lands in the neighbouring library.
    static Clibpreset* slot(int type, int row) { return root->libs->slots[type * 100 + row]; }
    static std::string nameOf(int type, int row) { return slot(type, row)->nameText->getStringRef(); }
    static std::string slotText(int type, int row) { return contentOf(Cfileio::getPresetFilename(type, static_cast<unsigned>(row))); }
    // Gives the slot file without its header line, so that two bodies compare equal when only the
    // name or the flags in the header differ. A text without a newline gives an empty string.
    static std::string body(int type, int row)
    {
        const std::string all = slotText(type, row);
        const size_t newline = all.find('\n');
        return newline == std::string::npos ? "" : all.substr(newline + 1);
    }

    // The selected strip stored as channel slot row under name.
    void storeChannel(int row, const char* name, int fader)
    {
        select(4);
        set(root->strips[4]->mix->fader, fader);
        lib_storePreset(0, row, name);
    }

    // Hands the change record straight to the page. The kind has to name the tree the parameter
    // lives in: NODE_LIBS for slot names, NODE_LOCAL for the parameters under local->lib.
    static void deliver(LibraryPage& page, Cparam* p, int nodeKind)
    {
        records_offer(page, p, nodeKind);
    }
    // The user types name into the page's name editor and presses Return.
    static void type(LibraryPage& page, const char* name, int nodeKind)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
        // with its own checks.
        ASSERT_TRUE(page.nameEditor.isVisible());
        // The text is set without notification, so textChanged is called by hand. The record then
        // delivered is for whatever parameter the editor is bound to: the slot's own name for a
        // rename, channame for a new preset.
        page.nameEditor.setText(name, juce::dontSendNotification);
        page.nameEditor.textChanged();
        deliver(page, page.nameEditor.param, nodeKind);
    }
    static juce::MouseEvent click(LibraryPage& page, juce::ModifierKeys mods = {}, bool dragged = false)
    {
        const juce::Point<float> at(5.0f, 5.0f);
        const juce::Time now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &page, &page, now, at,
                                now, 1, dragged);
    }
    // The page is told the row directly as well, because the table reports no change when the row
    // was already the selected one.
    static void current(LibraryPage& page, int row)
    {
        page.table.selectRow(row);
        page.selectedRowsChanged(row);
    }

    // The pages are members, so they are built after the LibraryFixture constructor and before the
    // body of the LibraryPages constructor. They already exist when the preferences are written
    // there.
    LibraryChannel channel;
    LibraryEffects effects;
    LibraryRouting routing;
};

TEST_F(LibraryPages, SaveOnAStoredSlotRenamesOrOverwritesAsThePreferenceSays)
{
    storeChannel(2, "Vocal", 300);
    // Taken while the fader is at 300. The strip moves to 20 next, so a store made by mistake
    // would show up as a different body.
    const std::string stored = body(0, 2);
    set(root->strips[4]->mix->fader, 20);
    current(channel, 2);

    // Without the overwrite question Save edits the name: a rename, never a
    // store of the strip as it is now.
    channel.buttonClicked(&channel.save);
    // The binding decides what Return will do: an editor on the slot's nameText renames, while one
    // on channame stores a new preset.
    EXPECT_EQ(channel.nameEditor.param, slot(0, 2)->nameText);
    EXPECT_EQ(textOf(local->lib->channame), "Vocal");
    type(channel, "Lead Vocal", NODE_LIBS);
    // A question is recorded as title, bar, text. Positions are shown counting from one, so row 2
    // appears as "3: ".
    ASSERT_EQ(dialogs.questions, std::vector<std::string>{ "Rename preset?|3: Lead Vocal" });
    EXPECT_EQ(body(0, 2), stored);
    EXPECT_EQ(nameOf(0, 2), "Lead Vocal");
    EXPECT_NE(slotText(0, 2).find("Lead Vocal"), std::string::npos);

    // With it the strip replaces the content under the name it has.
    dialogs.questions.clear();
    root->prefs->confirm_overwrite->setInt(1);
    channel.buttonClicked(&channel.save);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{ "Overwrite preset: |3: Lead Vocal" });
    EXPECT_NE(body(0, 2), stored);
    EXPECT_EQ(nameOf(0, 2), "Lead Vocal");

    // "Cancel" keeps the slot as it was.
    const std::string now = slotText(0, 2);
    set(root->strips[4]->mix->fader, 500);
    // The fader has just been moved to 500, so a store that went ahead in spite of the refusal
    // would change the slot text and be noticed.
    dialogs.answer = false;
    channel.buttonClicked(&channel.save);
    EXPECT_EQ(slotText(0, 2), now);
}

// A slot's name holds the tree's bytes: the list and the questions show each
// byte as one Latin-1 character, and a store under the name keeps its bytes.
TEST_F(LibraryPages, SlotNamesAreShownAskedAndKeptOneLatin1CharacterPerByte)
{
    storeChannel(2, hostileBytes, 300);
    ASSERT_EQ(nameOf(0, 2), hostileBytes);
    const DrawnGlyphs screen(channel);
    EXPECT_TRUE(screen.drew(hostileShown()));

    root->prefs->confirm_overwrite->setInt(1);
    current(channel, 2);
    channel.buttonClicked(&channel.save);
    // toStdString gives UTF-8, so the question is compared in another encoding than the name: a
    // name byte such as 0xE9 reads as two bytes here and stays a single byte in nameText and in
    // the file.
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{ ("Overwrite preset: |3: " + hostileShown()).toStdString() });
    EXPECT_EQ(nameOf(0, 2), hostileBytes);
    EXPECT_NE(slotText(0, 2).find(hostileBytes), std::string::npos);
}

TEST_F(LibraryPages, CancelledRenameBringsTheStoredNameBack)
{
    lib_restoreFactoryPresets();
    const std::string before = body(1, 0);
    const std::string name = nameOf(1, 0);
    current(effects, 0);
    effects.nameClicked(0);
    dialogs.answer = false;
    type(effects, "Mine", NODE_LIBS);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{ "Rename preset?|1: Mine" });
    EXPECT_EQ(nameOf(1, 0), name);
    // The header read posts the old name; that is no new edit.
    deliver(effects, slot(1, 0)->nameText, NODE_LIBS);
    // The count still being one shows that the record just delivered raised no second question.
    EXPECT_EQ(dialogs.questions.size(), 1u);

    // A factory effects preset renamed keeps its body and its effect code.
    dialogs.answer = true;
    const int code = slot(1, 0)->flags->value;
    // No nameClicked comes before this second try. type() insists on a visible editor, so a
    // refused rename has to leave the editor open, unlike a refused new preset, which closes it.
    type(effects, "Mine", NODE_LIBS);
    EXPECT_EQ(nameOf(1, 0), "Mine");
    EXPECT_EQ(body(1, 0), before);
    EXPECT_EQ(slot(1, 0)->flags->value, code);
}

TEST_F(LibraryPages, ARenamedChannelPresetKeepsTheSectionsOfItsOwnText)
{
    // The preamp's low cut is on; a gate filter line is not the gate.
    write(Cfileio::getPresetFilename(0, 8),
          header("9 \"Bass\" 0 %0000000000000000 1") + "/preamp +0.0 OFF ON 24 100\n/gate/filter ON 3 1k00\n");
    // The file was written behind the library's back. The slot nodes have to take in its header
    // before the page can treat row 8 as a stored preset.
    lib_restorePresetNames();
    current(channel, 8);
    channel.nameClicked(8);
    type(channel, "Bass DI", NODE_LIBS);
    // 1028 is 1024 + 4, in binary 0000010000000100, the same digits the renamed header carries
    // below. The file was written with all sixteen digits zero, so the value must come from the
    // body's text and not from the old header.
    EXPECT_EQ(LibraryChannel::getPresetFlags(), 1028);
    EXPECT_EQ(slotText(0, 8).substr(0, 128), header("9 \"Bass DI\" 0 %0000010000000100 1"));
}

// Unlike type(), nothing here opens the name editor: the slot's name changes by itself and its
// record reaches the page, which must not take it for a rename by the user.
TEST_F(LibraryPages, ANameChangedByOthersAsksNothing)
{
    storeChannel(6, "Drums", 300);
    current(channel, 6);
    setText(slot(0, 6)->nameText, "Imported");
    deliver(channel, slot(0, 6)->nameText, NODE_LIBS);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(LibraryPages, ANewPresetNeedsANameAndAYes)
{
    select(4);
    current(channel, 4);
    // Row 4 is empty, so there is no stored name to edit. Save notes the row in newSlotRow and
    // binds the editor to channame, and nothing is stored until a name is typed and confirmed.
    channel.buttonClicked(&channel.save);
    EXPECT_EQ(channel.newSlotRow, 4);
    EXPECT_EQ(channel.nameEditor.param, local->lib->channame);

    // An empty name is no answer: no question is asked, the editor stays open and the slot stays
    // empty.
    type(channel, "", NODE_LOCAL);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(channel.nameEditor.isVisible());
    EXPECT_EQ(slot(0, 4)->hasdata->value, 0);

    dialogs.answer = false;
    type(channel, "Kick", NODE_LOCAL);
    EXPECT_EQ(slot(0, 4)->hasdata->value, 0);
    EXPECT_FALSE(channel.nameEditor.isVisible());

    dialogs.answer = true;
    // The refused question closed the editor, so it has to be opened again before type() can be
    // used.
    channel.nameClicked(4);
    type(channel, "Kick", NODE_LOCAL);
    EXPECT_EQ(dialogs.questions.back(), "Save preset?|5: Kick");
    EXPECT_EQ(nameOf(0, 4), "Kick");
    // The selected strip has not changed since the store, so a fresh copy of it must equal the
    // file's body once the buffer's own header is skipped.
    copy2Buffer(channel_copied);
    EXPECT_EQ(body(0, 4), std::string(channel_copied.text + copybuffer_headerSize));
    EXPECT_EQ(slot(0, 4)->flags->value, LibraryChannel::getPresetFlags());
    EXPECT_FALSE(channel.nameEditor.isVisible());
    EXPECT_EQ(textOf(local->lib->channame), "");
}

TEST_F(LibraryPages, MarksAreForStoredSlotsAndGoWhenSelectTurnsOff)
{
    lib_restoreFactoryPresets();
    local->lib->select->setInt(1);
    LibraryPage* const pages[] = { &channel, &effects, &routing };
    for (LibraryPage* page : pages)
    {
        page->cellClicked(0, 2, click(*page));
        // Row 99 holds no factory preset, so the same click that marks row 0 must leave it
        // unmarked.
        page->cellClicked(99, 2, click(*page));
        // A drag marks nothing.
        page->cellClicked(1, 2, click(*page, {}, true));
        EXPECT_TRUE(page->marks[0]);
        EXPECT_FALSE(page->marks[99]);
        EXPECT_FALSE(page->marks[1]);
    }
    local->lib->select->setInt(0);
    // The marks are checked only after each page has been handed the record for select.
    for (LibraryPage* page : pages)
        deliver(*page, local->lib->select, NODE_LOCAL);
    for (LibraryPage* page : pages)
        EXPECT_FALSE(page->marks[0]);

    // Command-click on the position marks too; on the name it opens the editor.
    channel.cellClicked(1, 1, click(channel, juce::ModifierKeys::commandModifier));
    EXPECT_TRUE(channel.marks[1]);
    channel.cellClicked(1, 2, click(channel, juce::ModifierKeys::commandModifier));
    EXPECT_TRUE(channel.nameEditor.isVisible());
    EXPECT_EQ(channel.currentRow, 1);
    channel.cellClicked(3, 2, click(channel));
    EXPECT_FALSE(channel.nameEditor.isVisible());
}

TEST_F(LibraryPages, DeleteAsksOnceForTheMarksAndOnceForOneSlotWhenWanted)
{
    lib_restoreFactoryPresets();
    // Deleting marked rows asks even with the preference off, and one question covers both rows. A
    // single slot, further down, follows the preference.
    root->prefs->confirm_overwrite->setInt(0);
    effects.marks[1] = effects.marks[3] = true;
    effects.buttonClicked(&effects.remove);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{ "Delete selected presets?|" });
    for (int row : { 1, 3 })
    {
        EXPECT_EQ(slot(1, row)->hasdata->value, 0);
        EXPECT_EQ(slot(1, row)->flags->value, 0);
        EXPECT_EQ(nameOf(1, row), "");
        EXPECT_FALSE(effects.marks[static_cast<size_t>(row)]);
    }
    // Row 2 lies between the two marked rows and must survive.
    EXPECT_EQ(slot(1, 2)->hasdata->value, 1);

    // One slot: at once without the preference, asked with it.
    dialogs.questions.clear();
    current(routing, 0);
    routing.deleteKeyPressed(0);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(slot(2, 0)->hasdata->value, 0);
    root->prefs->confirm_overwrite->setInt(1);
    const std::string name = nameOf(2, 1);
    current(routing, 1);
    dialogs.answer = false;
    routing.buttonClicked(&routing.remove);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{ "Delete preset? |2: " + name });
    EXPECT_EQ(slot(2, 1)->hasdata->value, 1);
}

TEST_F(LibraryPages, LoadAsksByThePreferenceAndRecallsTheSlot)
{
    lib_restoreFactoryPresets();
    root->prefs->confirm_sceneload->setInt(1);
    // 255 sets the bits of all eight routing toggles, so the recall has something to apply.
    local->lib->routscope->setInt(255);
    current(routing, 0);
    dialogs.answer = false;
    routing.returnKeyPressed(0);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{ "Load Preset to current routing?|1: " + nameOf(2, 0) });
    // Nothing posted means the refused load never reached the recall.
    EXPECT_TRUE(applyPosted().empty());
    dialogs.answer = true;
    routing.buttonClicked(&routing.load);
    EXPECT_EQ(applyPosted().size(), 1u);

    // An empty slot is never recalled nor asked about; a double click
    // recalls without asking.
    dialogs.questions.clear();
    current(channel, 90);
    channel.buttonClicked(&channel.load);
    channel.cellDoubleClicked(90, 2, click(channel));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(applyPosted().empty());
    select(3);
    setScope(127);
    // confirm_sceneload is still 1 here, so it is the double click itself that skips the question.
    // It also moves the current row from 90 to 0.
    channel.cellDoubleClicked(0, 2, click(channel));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_FALSE(applyPosted().empty());
    EXPECT_EQ(channel.currentRow, 0);
}

TEST_F(LibraryPages, ImportAndExportGoToTheFileDialogsOfThePagesLibrary)
{
    lib_restoreFactoryPresets();
    RecordingPreset recorder{ &fileio };
    preset = &recorder;
    struct Case
    {
        LibraryPage* page;
        int row;
        bool marked;
        const char* expected; // null: nothing asked
    };
    // A marked row takes the export path and needs no current row; without marks the current row
    // is saved by itself, and an empty slot or row -1 asks nothing.
    const Case cases[] = {
        { &channel, 2, false, "save as 0 2 " },
        { &routing, 50, false, nullptr },   // an empty slot
        { &effects, -1, false, nullptr },   // no current row
        { &effects, -1, true, "export 1 0 5" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page->layout.kind);
        recorder.calls.clear();
        c.page->currentRow = c.row;
        if (c.marked)
            c.page->marks[0] = c.page->marks[5] = true;
        c.page->buttonClicked(&c.page->exportButton);
        if (c.expected == nullptr)
            EXPECT_TRUE(recorder.calls.empty());
        else
        {
            ASSERT_EQ(recorder.calls.size(), 1u);
            // Only the beginning is compared, because the "save as" entry ends with the preset's
            // name.
            EXPECT_EQ(recorder.calls[0].rfind(c.expected, 0), 0u) << recorder.calls[0];
        }
        EXPECT_FALSE(c.page->marks[0]);
    }
    recorder.calls.clear();
    routing.currentRow = 7;
    routing.buttonClicked(&routing.import);
    routing.currentRow = -1;
    routing.buttonClicked(&routing.import);
    // The second click came with no current row and must add nothing, so the single entry is the
    // one for row 7.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{ "import 2 7" });
    // The recorder is a local object, so the global pointer has to go back to worker before the
    // test ends, or it would be left dangling.
    preset = &worker;
}

TEST_F(LibraryPages, EffectsPresetsTheActiveSlotCannotTakeAreGrey)
{
    // A code only the first four slots offer.
    int code = -1;
    // Walks the effect types of the first unit and stops at the first code that slot 4 does not
    // offer. A code of -1 means none was found, and the assertion after the loop ends the test.
    for (int k = 0; k < root->fxunits[0]->type->count && code < 0; ++k)
        if (!LibraryEffects::offers(4, fxalg_sequence[0][k]))
            code = fxalg_sequence[0][k];
    ASSERT_GE(code, 0);
    lib_restoreFactoryPresets();
    // An effects slot keeps its effect code in flags, so writing it there makes row 0 a preset
    // that slot 4 cannot take.
    slot(1, 0)->flags->setInt(code);

    const auto textColourOf = [this](int row) {
        juce::Image image(juce::Image::ARGB, 200, 20, true);
        juce::Graphics g(image);
        effects.paintCell(g, row, 3, 200, 20, false);
        // The darkest non-transparent pixel of the effect name's text.
        juce::Colour found;
        // Only fully opaque pixels count, which drops the blended edges of the letters, and
        // 0xff8a8a8a is passed over. The last match in row order wins; with no match the colour
        // stays transparent and the comparison fails.
        for (int y = 0; y < 18; ++y)
            for (int x = 2; x < 196; ++x)
                if (image.getPixelAt(x, y).getAlpha() == 255 && image.getPixelAt(x, y) != juce::Colour(0xff8a8a8a))
                    found = image.getPixelAt(x, y);
        return found;
    };
    local->lib->actfx->setInt(0);
    deliver(effects, local->lib->actfx, NODE_LOCAL);
    EXPECT_EQ(textColourOf(0), juce::Colour(0xffededed));
    local->lib->actfx->setInt(4);
    deliver(effects, local->lib->actfx, NODE_LOCAL);
    EXPECT_EQ(effects.activeSlot, 4);
    EXPECT_EQ(textColourOf(0), juce::Colour(0xff808080));
}

TEST_F(LibraryPages, ScopeTogglesStartFromTheirWordAndPagesDrawWithTheirArtwork)
{
    // At start, before any page is built, every toggle takes its word's
    // state: on while any bit is set. A page built later shows them.
    for (const int word : { 0, 0b0000100, 127 })
    {
        SCOPED_TRACE(word);
        setScope(word);
        local->lib->routscope->setInt(word);
        // One toggle in each group is first set against its word, so the alignment has to
        // overwrite it. With word 4 a single bit is set, yet every toggle must come out on.
        local->lib->bchnscope[2]->setInt(word != 0 ? 0 : 1);
        local->lib->broutscope[5]->setInt(word != 0 ? 0 : 1);
        LibraryModuleTabbedComponent::alignScopeToggles();
        const LibraryChannel later;
        for (const auto& toggle : later.scope)
            EXPECT_EQ(toggle->getToggleState(), word != 0);
        for (int k = 0; k < LibraryRouting::scopes; ++k)
            EXPECT_EQ(local->lib->broutscope[k]->value, word != 0 ? 1 : 0) << k;
    }
    EXPECT_EQ(channel.scope.size(), 6u);
    EXPECT_EQ(routing.scope.size(), 8u);
    EXPECT_EQ(routing.scope[7]->getButtonText(), "User Slots");
    EXPECT_EQ(channel.table.getHeader().getColumnName(3), "Flags");
    EXPECT_EQ(routing.table.getHeader().getNumColumns(true), 2);
    ASSERT_EQ(effects.slotChooser->buttons.size(), 8);
    EXPECT_EQ(effects.slotChooser->buttons[7]->getButtonText(), "FX 8");

    // A stored channel preset shows its sections as icons in the Flags column.
    lib_restoreFactoryPresets();
    ASSERT_NE(slot(0, 0)->flags->value, 0);
    juce::Image image(juce::Image::ARGB, 240, 20, true);
    {
        juce::Graphics g(image);
        channel.paintCell(g, 0, 3, 240, 20, false);
    }
    int painted = 0;
    // Samples the single pixel line at height 10, 220 positions wide, and wants more than 20 of
    // them painted.
    for (int x = 10; x < 230; ++x)
        painted += image.getPixelAt(x, 10).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT(painted, 20);
}
} // namespace
