// How the effects rack follows the records: the console's effect screen,
// routing lamps and texts on both pages, type changes, meters, the A/B link
// of dual effects; and the effect window's side panels: page, link, Freeze,
// and the effects preset file.
#include "rack_fixture.h"

#include "common/recording_alerts.h"

#include "effects/FxInfoBox.h"
#include "model/channel.h"
#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/buttoncontrol.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/textbox.h"

#include <algorithm>
#include <functional>
#include <string>

namespace
{
// These are effect codes, not places in a slot's type list. The type parameter holds a place, so
// tests that write it convert first with fx_position(slot, code).
constexpr int chamberReverb = 1; // three pages
constexpr int vintageRoom = 8;
constexpr int stereoPitch = 12;
constexpr int dualPitch = 13;
constexpr int stereoGraphicEq = 23;
constexpr int dualGraphicEq = 24;

size_t at(int i) { return static_cast<size_t>(i); }

// 0 is the home screen and n stands for effect n, so a value of 3 belongs to the window in
// fxpage[2].
Cparam* effectScreen() { return root->stat->page[5]; }

// Strips count from zero while insert points keep 0 for "none": point 12 is strip 11 and point 5
// is strip 4. The shift is not the same throughout, as point 55 ("Main LR") is strip 70.
Cparam* insertSwitch(int strip) { return root->strips[strip]->insert->on; }

Cparam* returnSwitch(int strip) { return root->strips[strip]->mix->on; }

// A value the console sent.
void fromConsole(Cparam* p, int v)
{
    // The marker must be a named local: it then lives until the function returns and covers
    // setInt. An unnamed temporary would be gone before the call.
    const ConsoleOrigin console;
    p->setInt(v);
}

// A user's edit on an effect editor's control.
void userEdit(Cparam* p, int v)
{
    const LinkedEdit mark(p);
    p->setInt(v);
}

// Indexed by slot across both pages, so leftPanel(5) goes with column 1 of page 1 (4 * 1 + 1).
// TearDown deletes the slot objects, so a reference must not be kept beyond the test.
Cfxinfobox& leftPanel(int fx) { return *pFxInfoLeft[at(fx)]; }
Cfxinfobox& rightPanel(int fx) { return *pFxInfoRight[at(fx)]; }

// What the action printed on standard output (the file warnings).
std::string capture(const std::function<void()>& action)
{
    // GoogleTest allows one capture of standard output at a time, so the action must not start its
    // own. GetCapturedStdout also ends the capture.
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

juce::uint32 lineColour(const kTextbox& line) { return line.findColour(juce::TextEditor::textColourId).getARGB(); }

// Answers the file choices from a script and the overwrite question "no".
class EffectDialogs : public RecordingAlerts
{
public:
    juce::File chooseFileToSave(const juce::String& title, const juce::File&, const juce::String& patterns) override
    {
        // Logged as "save|title|patterns" before the answer goes back, so a test can check the
        // wording of the dialog as well as its effect.
        dialogs.push_back(("save|" + title + "|" + patterns).toStdString());
        return answer;
    }
    juce::File chooseFileToOpen(const juce::String& title, const juce::File&, const juce::String& patterns) override
    {
        dialogs.push_back(("open|" + title + "|" + patterns).toStdString());
        return answer;
    }
    bool askOkCancel(const juce::String& title, const juce::String&) override
    {
        dialogs.push_back(("ask|" + title).toStdString());
        return false;
    }

    // Both file choosers return this until a test changes it, so it has to be set before the click
    // that opens the dialog.
    juce::File answer;
    std::vector<std::string> dialogs;
};

// Starts each test from a known state: both tabs built, no A/B links, the sources of slots 0 to 3
// on their insert, the effect screen at home, the queue delivered and an own folder for preset
// files.
class RackChangesTest : public RackTest
{
protected:
    void SetUp() override
    {
        RackTest::SetUp();
        // GTEST_SKIP leaves only the base class's SetUp, so without this check the lines below
        // would go on to build tabs without a display.
        if (IsSkipped())
            return;
        // rack() builds a tab at its first call. Building both here means the changes below reach
        // two finished tabs, not one created halfway through a delivery.
        rack(0);
        rack(1);
        for (int fx = 0; fx < Cchanfx::slots; ++fx)
            root->fxunits[fx]->ablink = 0;
        for (int k = 0; k < 4; ++k)
            for (Cparam* src : { root->fxunits[k]->source->l, root->fxunits[k]->source->r })
                src->setInt(0);
        effectScreen()->setInt(0);
        deliverQueued();
        // Cleared after the delivery, because the effect screen's record handed on just above can
        // itself set oldfx.
        oldfx = 0;
        linkFlag = false;
        linkParam = nullptr;
        // The responder is a member of this fixture, so TearDown must unset it before the object
        // dies or later alerts would go to a dangling pointer.
        alert_setResponder(&dialogs);
        ASSERT_TRUE(folder.createDirectory());
    }

    void TearDown() override
    {
        if (!IsSkipped())
        {
            alert_setResponder(nullptr);
            // Saving and loading a preset leaves the working directory in folder. Step out before
            // deleting it, or the tests that follow would run in a directory that no longer
            // exists.
            before.setAsCurrentWorkingDirectory();
            folder.deleteRecursively();
            linkFlag = false;
            linkParam = nullptr;
        }
        RackTest::TearDown();
    }

    // The text blocks waiting in the queue applied line by line, as the
    // queue thread does; the other records are handed to the racks.
    void applyTextBlocks()
    {
        // Takes one round from the queue. Lines applied here change parameters, which post records
        // of their own; the deliverQueued at the end hands those to the racks.
        for (const sMSG& m : takeRecords(queue))
        {
            if (m.kind != MSG_TEXTBLOCK)
            {
                deliver(m);
                continue;
            }
            auto* block = static_cast<sTextBlock*>(m.payload);
            // processLine gets the address of this pointer and may move it, so the position one
            // line leaves behind is where the next begins. Working on a copy leaves the block's
            // own field as posted.
            Cnode* current = block->current;
            for (const juce::String& line :
                 juce::StringArray::fromLines(juce::String(block->text, static_cast<size_t>(block->length))))
                block->target->processLine(line.toRawUTF8(), &current);
            // Whoever takes a block off the queue has to release it, and only after its last line,
            // since both text and target are read from it.
            sTextBlock::release(block);
        }
        deliverQueued();
    }

    // triggerClick only posts the click, so the handler runs inside pumpMessages; the records it
    // posts are then delivered before the test looks at the result.
    void click(juce::Button& b) { b.triggerClick(); pumpMessages(); deliverQueued(); }

    EffectDialogs dialogs;
    const juce::File before = juce::File::getCurrentWorkingDirectory();
    // Below the test process's own home, which no other test shares.
    const juce::File folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("rackchanges");
};

// The second half guards against a handler that toggles the window: going home would then reopen
// the one the user had already closed.
TEST_F(RackChangesTest, ConsoleEffectScreenOpensAWindowAndHomeClosesOnlyAnOpenOne)
{
    fromConsole(effectScreen(), 3);
    deliverQueued();
    EXPECT_NE(fxpage[2], nullptr);
    EXPECT_EQ(oldfx, 3);
    fromConsole(effectScreen(), 0);
    deliverQueued();
    EXPECT_EQ(fxpage[2], nullptr);
    EXPECT_EQ(oldfx, 0);

    // The user closed the window before the console went home: it stays
    // closed.
    fromConsole(effectScreen(), 5);
    deliverQueued();
    ASSERT_NE(fxpage[4], nullptr);
    Cchanfx::showEffectWindow(4, false);
    fromConsole(effectScreen(), 0);
    deliverQueued();
    EXPECT_EQ(fxpage[4], nullptr);
    EXPECT_EQ(oldfx, 0);
}

TEST_F(RackChangesTest, SourcesBindReturnOrInsertLampsAndNameTheInsertPoint)
{
    // Column 1 of page 0 is slot 1; its side A follows the left source and insert point ins[2].
    auto& col = column(0, 1);
    Cparam* sourceL = root->fxunits[1]->source->l;
    sourceL->setInt(5); // "Bus 05"
    deliverQueued();
    EXPECT_TRUE(col.returnA.isVisible());
    EXPECT_EQ(col.returnA.param, returnSwitch(42));
    EXPECT_FALSE(col.insertA.isVisible());
    EXPECT_EQ(col.routingA.getSelectedItemIndex(), 5);
    EXPECT_EQ(leftPanel(1).lineA->getText(), sourceL->getStringRef());

    // The return switch lights the lamp and brightens line A.
    returnSwitch(42)->setInt(1);
    deliverQueued();
    EXPECT_TRUE(col.returnA.getToggleState());
    EXPECT_EQ(lineColour(*leftPanel(1).lineA), Cfxinfobox::brightLine);
    returnSwitch(42)->setInt(0);
    deliverQueued();
    EXPECT_FALSE(col.returnA.getToggleState());
    EXPECT_EQ(lineColour(*leftPanel(1).lineA), Cfxinfobox::dimLine);

    // Both changes wait in the queue together. Source 0 means "the insert", so the lamp moves from
    // the bus return to the switch of the strip at insert point 12, which is strip 11 from zero.
    insertPoint(1, 0)->setInt(12);
    sourceL->setInt(0);
    deliverQueued();
    EXPECT_FALSE(col.returnA.isVisible());
    EXPECT_TRUE(col.insertA.isVisible());
    EXPECT_EQ(col.insertA.param, insertSwitch(11));
    EXPECT_EQ(col.routingA.getItemText(0), "Insert-Ch 12");
    EXPECT_EQ(col.routingA.getSelectedItemIndex(), 0);
    insertSwitch(11)->setInt(1);
    deliverQueued();
    EXPECT_TRUE(col.insertA.getToggleState());
    EXPECT_EQ(lineColour(*leftPanel(1).lineA), Cfxinfobox::brightLine);

    // Without an insert point side A shows neither lamp, the plain name and
    // a bright line.
    insertPoint(1, 0)->setInt(0);
    deliverQueued();
    EXPECT_FALSE(col.insertA.isVisible());
    EXPECT_FALSE(col.returnA.isVisible());
    EXPECT_EQ(col.routingA.getItemText(0), "Insert");
    EXPECT_EQ(lineColour(*leftPanel(1).lineA), Cfxinfobox::brightLine);
    // Side B and the other columns were left alone.
    EXPECT_FALSE(col.returnB.isVisible());
    EXPECT_FALSE(column(0, 0).returnA.isVisible());
}

TEST_F(RackChangesTest, InsertPointsOnPageOneShowTheirStripAndThePanelLine)
{
    // Column 1 of page 1 is slot 4 * 1 + 1 = 5, hence leftPanel(5) and insertPoint(5, ...).
    auto& col = column(1, 1);
    Cfxinfobox& panel = leftPanel(5);
    insertPoint(5, 1)->setInt(55); // fx6R: "Main LR", which takes both sides
    deliverQueued();
    EXPECT_EQ(col.routingB.getText(), "Main LR");
    EXPECT_EQ(col.lastB, 55);
    EXPECT_TRUE(col.insertB.isVisible());
    EXPECT_EQ(col.insertB.param, insertSwitch(70));
    // Only side B was written, yet both lines must name the strip, because "Main LR" takes the
    // pair.
    for (kTextbox* line : { panel.lineA.get(), panel.lineB.get() })
    {
        EXPECT_EQ(line->getText(), " LR");
        EXPECT_EQ(lineColour(*line), Cfxinfobox::dimLine);
    }

    insertSwitch(70)->setInt(1);
    deliverQueued();
    EXPECT_TRUE(col.insertB.getToggleState());
    EXPECT_EQ(lineColour(*panel.lineB), Cfxinfobox::brightLine);
    insertSwitch(70)->setInt(0);
    deliverQueued();
    EXPECT_FALSE(col.insertB.getToggleState());
    EXPECT_EQ(lineColour(*panel.lineB), Cfxinfobox::dimLine);

    // Main LR had claimed both sides, so side A is set to 0 as well; the lines then differ again,
    // "Ch 05" against "Off".
    insertPoint(5, 1)->setInt(5);
    insertPoint(5, 0)->setInt(0);
    deliverQueued();
    EXPECT_EQ(panel.lineB->getText(), "Ch 05");
    EXPECT_EQ(col.insertB.param, insertSwitch(4));
    EXPECT_FALSE(col.insertA.isVisible());
    EXPECT_EQ(panel.lineA->getText(), "Off");
    // Page 1 has no returns.
    EXPECT_FALSE(col.returnB.isVisible());
}

TEST_F(RackChangesTest, LinkedDualEffectMirrorsOnlyTheUsersOwnEdits)
{
    setCode(4, dualGraphicEq);
    ASSERT_EQ(fx_paramCount(dualGraphicEq), 64);
    deliverQueued();
    root->fxunits[4]->ablink = 1;
    // Each half has 32 parameters, so the partner lies 32 away: 2 + 32 = 34 and 39 - 32 = 7. One
    // case starts in each half.
    const struct
    {
        int edited;
        int mirrored;
    } cases[] = { { 2, 34 }, { 39, 7 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.edited);
        // Picks a value the parameter does not hold yet, as an edit that changes nothing would
        // give the link nothing to mirror.
        const int v = par(4, c.edited)->value == 3 ? 4 : 3;
        userEdit(par(4, c.edited), v);
        deliverQueued();
        EXPECT_EQ(par(4, c.mirrored)->value, v);
        EXPECT_FALSE(linkFlag);
    }

    // Parameter 34 now equals parameter 2 and serves as the baseline. The writes to 2 below use
    // offsets from 2 to 6, each a real change, so a stray copy would show in 34.
    const int before = par(4, 34)->value;
    // A value from the console is never copied.
    fromConsole(par(4, 2), before + 2);
    deliverQueued();
    EXPECT_EQ(par(4, 34)->value, before);

    // An edit that changed nothing leaves no mark for the console's next
    // value of the same parameter.
    userEdit(par(4, 2), par(4, 2)->value);
    fromConsole(par(4, 2), before + 3);
    deliverQueued();
    EXPECT_EQ(par(4, 34)->value, before);

    // A side button's edit is not the effect parameter's.
    userEdit(local->effects[4]->fxbtn[0], 1);
    fromConsole(par(4, 2), before + 4);
    deliverQueued();
    EXPECT_EQ(par(4, 34)->value, before);

    // The console's record of another parameter between the edit and its
    // own record neither takes the copy nor loses it.
    userEdit(par(4, 2), before + 5);
    // Holds back the edit's own record so that the console's record of parameter 3 arrives first.
    // A copy wrongly spent on that one would land in 3 + 32 = 35.
    const std::vector<sMSG> edit = takeRecords(queue);
    fromConsole(par(4, 3), par(4, 3)->value + 1);
    const int other = par(4, 35)->value;
    deliverQueued();
    EXPECT_EQ(par(4, 35)->value, other);
    for (const sMSG& m : edit)
        deliver(m);
    deliverQueued();
    EXPECT_EQ(par(4, 34)->value, before + 5);

    // With the link off nothing is copied.
    root->fxunits[4]->ablink = 0;
    userEdit(par(4, 2), before + 6);
    deliverQueued();
    EXPECT_EQ(par(4, 34)->value, before + 5);
}

TEST_F(RackChangesTest, CopyFxParamIgnoresWhatIsNotAParameterOfTheEffect)
{
    setCode(4, dualGraphicEq);
    // Drops the records setCode posted, so that the emptiness check below sees nothing but what
    // the copies post.
    takeRecords(queue);
    Cchanfx::copyFxParam(4, root->fxunits[4]->par);
    Cchanfx::copyFxParam(4, nullptr);
    // The parameter is a real one but belongs to slot 4, not to the slot named in the call.
    Cchanfx::copyFxParam(8, par(4, 8));
    EXPECT_TRUE(takeRecords(queue).empty());
    // A parameter past the effect's count has no other half.
    setCode(4, stereoGraphicEq);
    // count is itself the first index past the effect's parameters, and the assertion keeps it
    // within the 64 that a dual effect uses in this slot.
    const int count = fx_paramCount(stereoGraphicEq);
    ASSERT_LT(count, 64);
    takeRecords(queue);
    Cchanfx::copyFxParam(4, par(4, count));
    EXPECT_TRUE(takeRecords(queue).empty());
}

TEST_F(RackChangesTest, BatchNineDrivesEachTabsSlotsAndOpenPanels)
{
    // Eight slots of four values, all different, so a value sent to the wrong meter is noticed.
    // Slot n reads 4n to 4n + 3: the first two go to meter A, the last two to meter B.
    float values[32];
    for (int i = 0; i < 32; ++i)
        values[i] = 0.02f + 0.03f * static_cast<float>(i);
    Cchanfx::showEffectWindow(5, true);
    deliver(records_meterBatch(9, values));
    for (int p : { 0, 1 })
        for (int k = 0; k < Cchanfx::columns; ++k)
        {
            SCOPED_TRACE(::testing::Message() << "page " << p << " column " << k);
            const int n = 4 * p + k;
            auto& col = column(p, k);
            const gMeter* meters[] = { &col.meterA, &col.meterA, &col.meterB, &col.meterB };
            for (int v = 0; v < 4; ++v)
            {
                // The raw value goes through a fresh meter's own setMeter, so the expected level
                // includes whatever conversion the meter applies.
                gMeter expected(0);
                expected.setMeter(0, values[4 * n + v]);
                EXPECT_FLOAT_EQ(meters[v]->level[v % 2], expected.level[0]) << v;
            }
        }
    // Only the open window's panel moves.
    gMeter expected(0);
    // Slot 5 starts at 4 * 5 = 20. Slot 6 received values in the same batch, but its window is
    // closed, so its panel must still rest at the floor.
    expected.setMeter(0, values[20]);
    EXPECT_FLOAT_EQ(leftPanel(5).meter->level[0], expected.level[0]);
    EXPECT_FLOAT_EQ(leftPanel(6).meter->level[0], leftPanel(6).meter->floor());
}

TEST_F(RackChangesTest, TypeChangeRebuildsOnlyAnOpenWindow)
{
    fromConsole(root->fxunits[1]->type, fx_position(1, stereoPitch));
    deliverQueued();
    EXPECT_EQ(column(0, 1).typeBox.getSelectedItemIndex(), fx_position(1, stereoPitch));
    EXPECT_EQ(fxpage[1], nullptr);
    EXPECT_EQ(pFxContent[1], nullptr);

    Cchanfx::showEffectWindow(1, true);
    // Kept for its address alone; the type change replaces the content, so this pointer must not
    // be followed afterwards.
    const CEffectContent* first = pFxContent[1].get();
    ASSERT_NE(first, nullptr);
    fromConsole(root->fxunits[1]->type, fx_position(1, dualPitch));
    deliverQueued();
    ASSERT_NE(fxpage[1], nullptr);
    ASSERT_NE(pFxContent[1], nullptr);
    EXPECT_NE(pFxContent[1].get(), first);
    EXPECT_EQ(pFxContent[1]->getParentComponent(), fxcomp[1].get());
    EXPECT_EQ(column(0, 1).typeBox.getSelectedItemIndex(), fx_position(1, dualPitch));
    EXPECT_TRUE(fxpage[1]->getName().endsWith("Dual Pitch Shifter"));
}

// The page parameter counts from zero and the label from one: values 1, 2 and 0 read "2/3", "3/3"
// and "1/3", the last press wrapping round.
TEST_F(RackChangesTest, PagePressesCycleThroughTheEffectsPages)
{
    setCode(0, chamberReverb);
    ASSERT_EQ(fx_pageCount(chamberReverb), 3);
    Cchanfx::showEffectWindow(0, true);
    deliverQueued();
    kButton& pageButton = *rightPanel(0).pageButton;
    EXPECT_EQ(pageButton.getButtonText(), "1/3");
    for (const char* label : { "2/3", "3/3", "1/3" })
    {
        click(pageButton);
        EXPECT_EQ(pageButton.getButtonText(), label);
    }
    EXPECT_EQ(page(0)->value, 0);
}

TEST_F(RackChangesTest, LinkButtonCopiesTowardsTheSideNotShownThenOnlyClears)
{
    setCode(4, dualGraphicEq);
    Cchanfx::showEffectWindow(4, true);
    // Showing page 1 puts side B in front, so the link button copies B to A, that is from 32 + i
    // to i.
    page(4)->setInt(1);
    deliverQueued();
    Cfxinfobox& panel = rightPanel(4);
    ASSERT_TRUE(panel.sideB);
    // i and i + 32 have the same parity, so this fill makes both halves equal. The two values
    // written next, at 33 and 63, are the differences that show the direction, arriving at 1 and
    // 31.
    for (int i = 0; i < 64; ++i)
        par(4, i)->setInt(i % 2 == 0 ? 10 : 20);
    par(4, 33)->setInt(5);
    par(4, 63)->setInt(7);
    deliverQueued();

    click(*panel.linkButton);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(par(4, i)->value, par(4, 32 + i)->value) << i;
    EXPECT_EQ(par(4, 1)->value, 5);
    EXPECT_EQ(par(4, 31)->value, 7);
    EXPECT_EQ(root->fxunits[4]->ablink, 1);
    EXPECT_TRUE(panel.linkButton->getToggleState());

    par(4, 40)->setInt(3);
    // The record of parameter 40 is discarded so that it cannot reach the racks. Its partner, 40 -
    // 32 = 8, then stays at 10 unless switching the link off copies, which would make it 3.
    takeRecords(queue);
    click(*panel.linkButton);
    EXPECT_EQ(root->fxunits[4]->ablink, 0);
    EXPECT_FALSE(panel.linkButton->getToggleState());
    EXPECT_EQ(par(4, 8)->value, 10);
}

TEST_F(RackChangesTest, FreezeLightsWithItsParameterFromTheConsole)
{
    setCode(0, vintageRoom);
    Cchanfx::showEffectWindow(0, true);
    deliverQueued();
    kButton& freeze = *rightPanel(0).freezeButton;
    ASSERT_TRUE(freeze.isVisible());
    // Parameter 12 is the one the Freeze button follows for this effect; the button is never
    // clicked here, so its state comes from the console's record.
    fromConsole(par(0, 12), 1);
    deliverQueued();
    EXPECT_TRUE(freeze.getToggleState());
    fromConsole(par(0, 12), 0);
    deliverQueued();
    EXPECT_FALSE(freeze.getToggleState());
}

TEST_F(RackChangesTest, SavedPresetLoadsIntoAnotherSlotWithoutItsSource)
{
    setCode(2, stereoGraphicEq);
    par(2, 3)->setInt(17);
    par(2, 30)->setInt(4);
    deliverQueued();
    // Chosen without an extension: both saving and loading must add ".efx" themselves.
    dialogs.answer = folder.getChildFile("eq");
    click(*rightPanel(2).saveButton);
    const juce::File saved = folder.getChildFile("eq.efx");
    ASSERT_TRUE(saved.existsAsFile());
    EXPECT_EQ(dialogs.dialogs.at(0), "save|Save as effects preset...|*.efx");
    // trimEnd keeps a newline at the end of the file from counting as a fourth, empty line.
    juce::StringArray lines = juce::StringArray::fromLines(saved.loadFileAsString().trimEnd());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("type "));
    EXPECT_TRUE(lines[1].startsWith("source "));
    EXPECT_TRUE(lines[2].startsWith("par "));

    dialogs.answer = folder.getChildFile("eq");
    // Not click(), whose deliverQueued would hand the loaded text block to the racks as an
    // ordinary record before applyTextBlocks could take it.
    rightPanel(6).loadButton->triggerClick();
    pumpMessages();
    EXPECT_EQ(dialogs.dialogs.at(1), "open|Please select effects preset...|*.efx");
    applyTextBlocks();
    EXPECT_EQ(root->fxunits[6]->code(), stereoGraphicEq);
    EXPECT_EQ(par(6, 3)->value, 17);
    EXPECT_EQ(par(6, 30)->value, 4);
    EXPECT_TRUE(dialogs.warnings.empty());
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
}

TEST_F(RackChangesTest, MissingOrUnfitPresetChangesNothingAndTellsTheUser)
{
    setCode(6, dualGraphicEq);
    const int code = root->fxunits[6]->code();
    takeRecords(queue);

    // No such file exists, so the failure comes from opening it and not from its content.
    dialogs.answer = folder.getChildFile("gone");
    click(*rightPanel(6).loadButton);
    const std::vector<std::string> notValid{ "Failed to open effects preset...|This wasn't a valid file..." };
    EXPECT_EQ(dialogs.warnings, notValid);

    // Each file would change something it must not, or put values on an
    // effect they were not saved from.
    const char* const unfit[] = {
        "type HALL\npar 1 2 3\n",                   // the slot does not offer it
        "par 1 2 3\ntype GEQ\n",                    // values before the type
        "par 1 2 3\n",                              // no type at all
        "type GEQ\n/ch/01/mix/on OFF\n",            // outside the slot
        "type GEQ\nsource/../../ch/01 x\n",         // another path
        "type GEQ\ntype GEQ2\n",                    // two types
        "type #3\npar 1\n",                         // a position, not a name
    };
    // Slots offer different types. The first case in the table means something only while this
    // slot has no hall reverb, so that is checked by itself.
    ASSERT_FALSE(fx_presetTextFits(6, "type HALL\n")) << "FX7 offers no hall reverb";
    for (const char* text : unfit)
    {
        SCOPED_TRACE(text);
        const juce::File file = folder.getChildFile("unfit.efx");
        ASSERT_TRUE(file.replaceWithText(text));
        // Warnings pile up in the responder; without this the comparison would also see those of
        // the earlier cases.
        dialogs.warnings.clear();
        dialogs.answer = file;
        const std::string printed = capture([&] { click(*rightPanel(6).loadButton); });
        EXPECT_EQ(printed, "Preset warning: Wrong effects preset!\n");
        EXPECT_EQ(dialogs.warnings, notValid);
        EXPECT_TRUE(takeRecords(queue).empty());
        EXPECT_EQ(root->fxunits[6]->code(), code);
    }
    // The accepted form, as a counterpart to the table: comments and blank lines may stand before
    // the single type, with source and values after it.
    EXPECT_TRUE(fx_presetTextFits(6, "# comment\n\ntype GEQ\nsource INS INS\npar 1 2\n"));
}

TEST_F(RackChangesTest, SaveAsksBeforeReplacingTheNameWithItsExtensionAndReportsFailure)
{
    const juce::File existing = folder.getChildFile("mine.efx");
    ASSERT_TRUE(existing.replaceWithText("keep"));
    // The name lacks its extension, so the question has to be asked about "mine.efx", the file
    // that would really be replaced. The scripted "no" must leave its content alone.
    dialogs.answer = folder.getChildFile("mine");
    click(*rightPanel(0).saveButton);
    EXPECT_EQ(dialogs.dialogs.back(), "ask|File already exists");
    EXPECT_EQ(existing.loadFileAsString(), "keep");

    // A folder in the file's place cannot be written.
    ASSERT_TRUE(folder.getChildFile("taken.efx").createDirectory());
    dialogs.answer = folder.getChildFile("taken.efx");
    // The dialogs answer "no" to an overwrite question, which would end the save; reaching the I/O
    // error shows that a folder does not raise that question.
    const std::string printed = capture([&] { click(*rightPanel(0).saveButton); });
    EXPECT_EQ(printed, "Preset warning: FILE I/O ERROR!\n");
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    // The first 16 characters are the title and its separator; the message after them is left
    // open.
    EXPECT_EQ(dialogs.warnings[0].substr(0, 16), "FILE I/O ERROR!|");
}

TEST_F(RackChangesTest, TypeChangeShowsTheTapButtonsOnlyForEffectsThatTakeTaps)
{
    EXPECT_FALSE(column(1, 0).tapButton.isVisible()) << "Dual Graphic EQ takes no taps";
    // Effects with and without a tap parameter alternate, so from one case to the next the buttons
    // must appear or vanish, and fxtapbtn must drop the parameter of the effect before.
    const struct
    {
        int code;
        int tapped; // -1: none
    } cases[] = { { 20, 1 }, { 0, -1 }, { 10, 0 }, { stereoGraphicEq, -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        fromConsole(root->fxunits[2]->type, fx_position(2, c.code));
        deliverQueued();
        const bool shown = c.tapped >= 0;
        EXPECT_EQ(column(0, 2).tapButton.isVisible(), shown);
        EXPECT_EQ(leftPanel(2).tapButton->isVisible(), shown);
        EXPECT_EQ(fxtapbtn[2].tapped, shown ? par(2, c.tapped) : nullptr);
    }
}

TEST_F(RackChangesTest, TapFlashSetsEveryRecordsBlinks)
{
    // On comes first so that the second pass is a real change, whatever value the preference had
    // before the test.
    for (const bool on : { true, false })
    {
        root->guiprefs->tapflash->setInt(on ? 1 : 0);
        deliverQueued();
        for (const FxTapRecord& tap : fxtapbtn)
            EXPECT_EQ(tap.blinksLeft, on ? -1 : 6);
    }
}

// The brightest grey in area: how light a text drawn there is.
int brightest(const juce::Image& image, juce::Rectangle<int> area)
{
    // An area without pixels gives 0, so text that is missing altogether cannot pass for dim text.
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            most = std::max(most, static_cast<int>(image.getPixelAt(x, y).getBrightness() * 255.0f));
    return most;
}

// The window as a person sees it (test-output/): inside its light frame the
// left panel names the strip that takes the insert, dim while the insert is
// off and bright while it is on.
TEST_F(RackChangesTest, PanelsLookRight)
{
    setCode(4, dualGraphicEq);
    insertPoint(4, 0)->setInt(55);
    Cchanfx::showEffectWindow(4, true);
    deliverQueued();
    // A part of the window inside its frame that covers line A of the left panel, so the light
    // frame does not raise the brightness measured.
    const juce::Rectangle<int> lineA(4, 6, 44, 18);
    const juce::Image off = snapshot(*fxcomp[4]);
    insertSwitch(70)->setInt(1);
    deliverQueued();
    const juce::Image on = snapshot(*fxcomp[4]);
    EXPECT_TRUE(writePng(on, "fxwindow_panels.png"));
    for (const juce::Point<int> edge : { juce::Point<int>(0, 120), juce::Point<int>(on.getWidth() - 1, 120),
                                         juce::Point<int>(400, 1) })
        EXPECT_EQ(on.getPixelAt(edge.x, edge.y).getARGB(), 0xffbdbbbau) << edge.toString();
    // Dim text must lie above 64 and at most at 96, bright text at 192 or more; the wide gap
    // leaves room for differences in font smoothing.
    EXPECT_GT(brightest(off, lineA), 0x40) << "the line's text is there";
    EXPECT_LE(brightest(off, lineA), 0x60);
    EXPECT_GE(brightest(on, lineA), 0xc0);
    // The strip's switch is in the shared tree and SetUp does not reset it, while the page-one
    // insert test expects strip 70 to start off.
    insertSwitch(70)->setInt(0);
    deliverQueued();
}
} // namespace
