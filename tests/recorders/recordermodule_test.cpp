// The recorder window's content built headless: which tabs a card type
// gives, which tab the recorder choice and the console's USB page select,
// the picture toggles, the keys, and where the records go.
#include "recorder_fixture.h"

#include "common/records.h"

#include "recorders/QuillControlPage.h"
#include "recorders/RecordControl.h"
#include "recorders/RecorderModule.h"

#include "model/guiprefs.h"
#include "widgets/buttoncontrol.h"

#include <memory>

namespace
{
class RecorderModuleTest : public RecorderLink
{
protected:
    // The card type and the choice are stored before the module is made, because the tests read
    // the tabs and the selected one straight after construction. A second call replaces the
    // module, so one test can run several card types.
    void build(int cardType, int choice)
    {
        root->stat->kcardtype->setInt(cardType);
        root->guiprefs->show_control[1]->setInt(choice);
        module = std::make_unique<RecorderModule>(nullptr);
        module->setSize(880, 480);
    }
    void offer(Cparam* p) { records_offer(module->tabs, p); }
    int current() const { return module->tabs.getCurrentTabIndex(); }
    // Reads the picture's own toggle state, which is a separate thing from the tab index; the
    // tests check both, so that a lit picture and the shown page cannot drift apart.
    bool lit(int tab) const { return module->tabs.icons[static_cast<size_t>(tab)]->getToggleState(); }

    std::unique_ptr<RecorderModule> module;
};

TEST_F(RecorderModuleTest, CardTypeGivesTheTabsAndChoiceTheFirstOne)
{
    struct Case
    {
        int cardType, choice, tabs, shown;
    };
    // Types 10 and 12 give two tabs, and 0, 2 and 11 give one. The choice counts only where its
    // tab exists: { 2, 1, 1, 0 } asks for tab 1 of a single tab and must end on tab 0.
    const Case cases[] = {
        { 10, 1, 2, 1 }, { 12, 1, 2, 1 }, { 12, 0, 2, 0 }, { 2, 1, 1, 0 }, { 0, 1, 1, 0 }, { 11, 0, 1, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("card " + std::to_string(c.cardType) + " choice " + std::to_string(c.choice));
        build(c.cardType, c.choice);
        EXPECT_EQ(module->tabs.getNumTabs(), c.tabs);
        EXPECT_EQ(module->tabs.tabCount, c.tabs);
        EXPECT_EQ(module->tabs.card != nullptr, c.tabs == 2);
        EXPECT_EQ(current(), c.shown);
        EXPECT_TRUE(lit(c.shown));
        EXPECT_EQ(module->tabs.getTabNames()[c.tabs - 1], c.tabs == 2 ? "Quill SD-Recorder" : "USB Recorder");
    }
}

TEST_F(RecorderModuleTest, ChoiceAndUsbPageRecordsSelectAnExistingTab)
{
    for (const int cardType : { 10, 3 })
    {
        SCOPED_TRACE(cardType);
        build(cardType, 0);
        // With one tab, the index for a value of 1 falls back to 0, so both records must leave
        // card type 3 where it is.
        const int cardTab = cardType == 10 ? 1 : 0;
        for (Cparam* p : { root->guiprefs->show_control[1], root->stat->page[7] })
        {
            p->setInt(1);
            offer(p);
            EXPECT_EQ(current(), cardTab);
            // The index is checked straight after the record, the picture after messages have run.
            pump(5);
            EXPECT_TRUE(lit(cardTab));
            p->setInt(0);
            offer(p);
            EXPECT_EQ(current(), 0);
        }
    }
}

TEST_F(RecorderModuleTest, ShiftArrowsStepWithinTheTabsAndAreAlwaysTaken)
{
    using K = juce::KeyPress;
    const juce::ModifierKeys shift(juce::ModifierKeys::shiftModifier);
    build(12, 0);
    // At the left end the key is still reported as taken although the index stays at 0; the right
    // end behaves the same at index 1.
    EXPECT_TRUE(module->keyPressed(K(K::leftKey, shift, 0)));
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(module->keyPressed(K(K::rightKey, shift, 0)));
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(module->keyPressed(K(K::rightKey, shift, 0)));
    EXPECT_EQ(current(), 1);
    EXPECT_FALSE(module->keyPressed(K(K::rightKey, {}, 0)));
    pump(5);
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(0));
    module->tabs.buttonClicked(module->tabs.icons[0]);
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(lit(0));
}

TEST_F(RecorderModuleTest, RecordsReachBothPages)
{
    build(10, 1);
    root->stat->tape->etime->setInt(65);
    offer(root->stat->tape->etime);
    // 65 counts seconds: 1 minute and 5 seconds, with blanks in front.
    EXPECT_EQ(module->tabs.usb->elapsed.getText(), "  01:05");
    root->stat->urec->etime->setInt(3725040);
    offer(root->stat->urec->etime);
    // This page counts in thousandths: 3725040 is 3725 seconds, or 1 h 2 min 5 s, and the
    // remaining 40 shows as 04.
    EXPECT_EQ(module->tabs.card->elapsed.getText(), "01:02:05:04");
    root->guiprefs->show_control[1]->setInt(0);
    offer(root->guiprefs->show_control[1]);
    EXPECT_EQ(current(), 0) << "the choice goes no further than the tabs";
}
} // namespace
