// The "Mixer Safes" page offline: its switches and "All" buttons change the
// console show's header masks through the mirror bits, and only the console
// show's header moves the switches.
#include "showfiles.h"
#include "showpages.h"

#include "common/records.h"
#include "model/local.h"
#include "model/show.h"
#include "show/scenesafes.h"

namespace
{
// The page and the header are joined here by hand: a click changes a parameter, and nothing
// reaches the page until the test delivers that parameter's record.
class SafesPage : public ShowFiles
{
protected:
    static Cshowentry& header() { return *root->show->showfile->header; }

    // What a click on a switch does: its mirror bit toggles, and the bit's
    // record reaches the page.
    void tick(const juce::String& label)
    {
        // The cast gives null both for a missing label and for a button of another type. The
        // assertion then leaves tick() only, and the comparison in the calling test fails as well.
        auto* s = dynamic_cast<tButton*>(buttonLabelled(page, label));
        ASSERT_NE(s, nullptr) << label;
        s->buttonClicked(s);
        // Mirror bits travel as NODE_LOCAL, while the header masks in the tests below are
        // delivered as NODE_SHOW.
        deliver(s->param, NODE_LOCAL);
    }
    void deliver(Cparam* p, int kind)
    {
        records_offer(page, p, kind);
    }
    SceneSafes page;
};

TEST_F(SafesPage, TickedSwitchSetsItsBitInItsMask)
{
    // The rows build on each other, because the header is not reset between them. "DCA 3 Group"
    // therefore expects 128 from "Center/Mono" plus its own 1024, and moving either row changes
    // the expected values.
    const struct
    {
        const char* label;
        Cparam* Cshowentry::*field;
        int value;
    } cases[] = {
        { "Bus 05 Send", &Cshowentry::mxsends, 1 << 4 },
        { "FX 2R", &Cshowentry::returns, 1 << 11 },
        { "Center/Mono", &Cshowentry::lrmtxdca, 1 << 7 },
        { "DCA 3 Group", &Cshowentry::lrmtxdca, (1 << 7) | (1 << 10) },
        { "Surface state", &Cshowentry::console, 1 << 6 },
        { "FX 8", &Cshowentry::effects, 1 << 7 },
    };
    for (const auto& c : cases)
    {
        tick(c.label);
        EXPECT_EQ((header().*c.field)->value, c.value) << c.label;
    }
    // A second click on the same switch clears its bit; no other switch of this mask was ticked,
    // so 0 remains.
    tick("FX 2R");
    EXPECT_EQ(header().returns->value, 0);
}

TEST_F(SafesPage, AllButtonSetsAndClearsItsWholeMaskAndTheSwitchesFollow)
{
    // The index of the console mask's button in allButtons; the next test uses 4 for chan16.
    constexpr int console = 3;
    page.buttonClicked(nullptr); // not one of the page's buttons: ignored
    kButton& all = *page.allButtons[console];
    // Calling the handler directly does not toggle the button, so the state the page reads is set
    // first, without a notification that could run the handler twice.
    all.setToggleState(true, juce::dontSendNotification);
    page.buttonClicked(&all);
    // Seven switches, bits 0 to 6: 127.
    EXPECT_EQ(header().console->value, 127);
    deliver(header().console, NODE_SHOW);
    for (const char* label : { "Configuration", "Monitor", "Routing", "Out Patch", "User In", "User Out", "Surface state" })
        EXPECT_TRUE(buttonLabelled(page, label)->getToggleState()) << label;
    EXPECT_EQ(header().inputs->value, 0);

    all.setToggleState(false, juce::dontSendNotification);
    page.buttonClicked(&all);
    deliver(header().console, NODE_SHOW);
    EXPECT_EQ(header().console->value, 0);
    EXPECT_FALSE(buttonLabelled(page, "Surface state")->getToggleState());
}

TEST_F(SafesPage, AllButtonsStartOffSoTheFirstClickOfAFullMaskChangesNothing)
{
    // Set before the page is built, which is how the switch shows the mask without any record
    // being delivered.
    header().chan16->setInt(65535);
    SceneSafes fresh;
    EXPECT_TRUE(buttonLabelled(fresh, "Ch 16")->getToggleState());
    kButton& all = *fresh.allButtons[4];
    EXPECT_FALSE(all.getToggleState());
    // The first click turns the button on and writes the full mask again, 65535 for 16 bits; the
    // second turns it off and clears it.
    for (const int expected : { 65535, 0 })
    {
        all.setToggleState(!all.getToggleState(), juce::dontSendNotification);
        fresh.buttonClicked(&all);
        EXPECT_EQ(header().chan16->value, expected);
    }
}

TEST_F(SafesPage, OnlyTheConsoleShowsHeaderMovesTheSwitches)
{
    // The same field with the same record kind, but in the editor's show, so neither of those is
    // enough to tell the two apart.
    Cparam* editorMask = root->pcshow->showfile->header->console;
    editorMask->setInt(127);
    deliver(editorMask, NODE_SHOW);
    EXPECT_FALSE(buttonLabelled(page, "Monitor")->getToggleState());
    EXPECT_EQ(local->scenes->paramsafebut[33]->value, 0);

    // 2 is bit 1, the "Monitor" switch, whose mirror is entry 33.
    header().console->setInt(2);
    deliver(header().console, NODE_SHOW);
    EXPECT_TRUE(buttonLabelled(page, "Monitor")->getToggleState());
    EXPECT_EQ(local->scenes->paramsafebut[33]->value, 1);
}
} // namespace
