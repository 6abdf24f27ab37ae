// The routing window's content on fresh trees: the tabs the console's
// routing page selects, the picture toggles and the keys that step the
// tabs, the records the pages get through the module, and the loudspeaker
// setup page with a console stand-in on the other side.
#include "routing/RoutDelay.h"
#include "routing/RoutingModule.h"
#include "routing/RoutuVSetup.h"
#include "widgets/signaltap.h"
#include "routing/speakermodels.h"

#include "channel/link_env.h"
#include "common/forwarded.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"
#include "model/local.h"
#include "model/outputs.h"
#include "widgets/buttoncontrol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Tabs = RoutingModuleTabbedComponent;

// Takes the output number counted from 1, so output 1 is root->outputs[22]; the table rows and
// selectOutput() count from 0 instead.
UVspeaker& speakerOf(int output) { return *root->outputs[21 + output]->uV; }

// Each test gets fresh trees, a module built on them and a queue whose thread is not started.
// Records therefore wait until a test takes or delivers them, which keeps their order and number
// under the test's control.
class RoutingModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the trees and the module exist, so that whatever they post from here on lands
        // in this fixture's queue.
        ui::qmain = &queue;
        freshTrees_build();
        module = std::make_unique<RoutingModule>();
        module->setSize(1002, 570);
    }
    void TearDown() override
    {
        // The module goes before the trees it works on, and the queue pointer is cleared last
        // because the deletions before it may still use it.
        module.reset();
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    // Sets p as the console would and hands the module the record of the
    // change.
    void fromConsole(Cparam* p, int value)
    {
        sMSG record = noticeOf(p, value);
        module->processMessage(&record);
        // Changes passed on asynchronously by the controls need a turn of the message loop before
        // a test can look at them.
        settle();
    }
    // The record of setting p, taken from the queue.
    sMSG noticeOf(Cparam* p, int value)
    {
        // Empties the queue first, so that the one record expected below can only come from this
        // setInt().
        takeRecords(queue);
        p->setInt(value);
        const std::vector<sMSG> posted = takeRecords(queue);
        EXPECT_EQ(posted.size(), 1u);
        // An empty list is already reported by the check above; the blank record avoids calling
        // front() on it.
        return posted.empty() ? sMSG{} : posted.front();
    }
    // The assertion leaves only this helper when it fails, so the calling test still runs on to
    // its own checks.
    void deliver() { ASSERT_TRUE(records_deliver(queue, *module)); }
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(30); }
    int currentTab() const { return module->tabs.getCurrentTabIndex(); }
    RoutuVSetup& speakers() { return *module->tabs.speakers; }

    // Declared before the module, so that it is destroyed after it.
    CmessageQueue queue{ nullptr, nullptr };
    std::unique_ptr<RoutingModule> module;
};

TEST_F(RoutingModuleTest, EveryConsoleRoutingPageSelectsItsTab)
{
    // Indexed by the console's page value. Values 1 and 2 share the AES50 tab, so the table cannot
    // be turned round into a tab-to-page lookup.
    const int expected[] = { Tabs::inputsTab, Tabs::aes50Tab, Tabs::aes50Tab, Tabs::cardTab,  Tabs::xlrTab,
                             Tabs::out16Tab,  Tabs::auxTab,   Tabs::cordaTab, Tabs::userInTab };
    Cparam* page = root->stat->page[2];
    // Counting down makes page 0 come last, when the AES50 tab is open, so the inputs tab has to
    // be selected and cannot pass merely by being there from the start.
    for (int value = 8; value >= 0; --value)
    {
        fromConsole(page, value);
        EXPECT_EQ(currentTab(), expected[value]) << "page " << value;
    }
    // A value outside the table leaves the tab alone.
    EXPECT_EQ(Tabs::tabOfPage(9), -1);
    EXPECT_EQ(Tabs::tabOfPage(-1), -1);
}

TEST_F(RoutingModuleTest, TitlesKeepTheirBlanks)
{
    const juce::StringArray titles = module->tabs.getTabNames();
    ASSERT_EQ(titles.size(), Tabs::tabCount);
    EXPECT_EQ(titles[2], " Card ");
    EXPECT_EQ(titles[3], "   XLR   ");
    EXPECT_EQ(titles[5], "Out Delay");
    EXPECT_EQ(titles[8], "uV Setup");
    EXPECT_EQ(titles[10], "User Out");
}

TEST_F(RoutingModuleTest, APictureToggleSelectsItsTabAloneAndDropsTheDefaultTap)
{
    // Starts the default tap away from 0, otherwise the drop to 0 checked below would show
    // nothing.
    local->routing->routtapsel->setInt(3);
    // triggerClick() only posts the click; it takes effect while settle() runs the message loop.
    module->tabs.icons[Tabs::delayTab]->triggerClick();
    settle();
    EXPECT_EQ(currentTab(), Tabs::delayTab);
    EXPECT_EQ(local->routing->routtapsel->value, 0);
    for (int t = 0; t < Tabs::tabCount; ++t)
        EXPECT_EQ(module->tabs.icons[static_cast<size_t>(t)]->getToggleState(), t == Tabs::delayTab) << t;
}

TEST_F(RoutingModuleTest, ShiftArrowsStepTheTabsAndStopAtTheEnds)
{
    const auto shift = juce::ModifierKeys::shiftModifier;
    const auto command = juce::ModifierKeys::commandModifier;
    struct Case
    {
        int from;
        int key;
        int modifiers;
        bool handled;
        int to;
    };
    // At tab 0 and tab 10 the key still counts as handled although the tab stays, whereas a
    // missing Shift, an added Command or another arrow is reported as not handled.
    const Case cases[] = {
        { 0, juce::KeyPress::leftKey, shift, true, 0 },
        { 10, juce::KeyPress::rightKey, shift, true, 10 },
        { 4, juce::KeyPress::rightKey, shift, true, 5 },
        { 4, juce::KeyPress::leftKey, shift, true, 3 },
        { 4, juce::KeyPress::rightKey, 0, false, 4 },
        { 4, juce::KeyPress::leftKey, shift | command, false, 4 },
        { 4, juce::KeyPress::upKey, shift, false, 4 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(c.key));
        module->tabs.setCurrentTabIndex(c.from);
        // Calls the handler directly, so the test does not depend on which component holds the
        // keyboard focus.
        EXPECT_EQ(module->keyPressed(juce::KeyPress(c.key, juce::ModifierKeys(c.modifiers), 0)), c.handled);
        EXPECT_EQ(currentTab(), c.to);
    }
}

TEST_F(RoutingModuleTest, TheDelayPageKeepsTheMirrorsThroughTheModule)
{
    Cchdelay& delay = *root->outputs[4]->delay;
    // The module gets the record of the console's change, and deliver() then hands it the records
    // that its own changes put in the queue. All three parameters end at the same raw value, 40.
    fromConsole(delay.time, 40);
    deliver();
    EXPECT_EQ(local->outputdelay_ft[4]->value, 40);
    EXPECT_EQ(local->outputdelay_mt[4]->value, 40);
    // Now the change starts at one mirror: 55 has to reach the console's parameter and the other
    // mirror as well.
    local->outputdelay_ft[4]->setInt(55);
    deliver();
    EXPECT_EQ(delay.time->value, 55);
    EXPECT_EQ(local->outputdelay_mt[4]->value, 55);
}

TEST_F(RoutingModuleTest, TheTableShowsEveryCordaOutput)
{
    UVspeaker& third = speakerOf(3);
    // The group is set while the output has no loudspeaker, so its cell must stay empty until the
    // speaker is set to 4; only then does group 2 appear as "B".
    fromConsole(third.group, 2);
    EXPECT_EQ(RoutuVSetup::cellText(2, 2), "") << "no loudspeaker, no group";
    EXPECT_EQ(RoutuVSetup::cellText(2, 3), "-");
    fromConsole(third.speaker, 4);
    EXPECT_EQ(RoutuVSetup::cellText(2, 2), "B");
    // Row 2 is output 3. Its model is still 0, so the cell shows entry 0 of type 4's list.
    EXPECT_EQ(RoutuVSetup::cellText(2, 3), speaker_model[4][0]);
    EXPECT_EQ(RoutuVSetup::cellText(2, 1), "3");
    // Source and tap of an output that is not selected.
    Coutputs& ninth = *root->outputs[21 + 9];
    fromConsole(ninth.src, 5);
    fromConsole(ninth.pos, 2);
    EXPECT_EQ(RoutuVSetup::cellText(8, 4), output_txt[5]);
    EXPECT_EQ(RoutuVSetup::cellText(8, 5), tappos_txt[2]);
    // The cells above belong to row 8 while output 0 stays selected: the table text comes from the
    // trees and not from the page's selection.
    EXPECT_EQ(speakers().selectedOutput(), 0);
}

TEST_F(RoutingModuleTest, SpeakerTableAgreesWithTheModelCounts)
{
    // The upper bound is included, as type 0, no loudspeaker, has an entry besides types 1 to
    // speakerTypes. Other tests here measure the model box against speaker_model_max, so they rely
    // on this agreement.
    for (int k = 0; k <= speakerTypes; ++k)
        EXPECT_EQ(speaker_modelEntries(k), speaker_model_max[k]) << k;
}

TEST_F(RoutingModuleTest, NoLoudspeakerListsOnlyNone)
{
    // Index 5 is the sixth output, which has no loudspeaker on fresh trees.
    speakers().selectOutput(5);
    EXPECT_EQ(speakers().selectedOutput(), 5);
    EXPECT_EQ(speakers().modelBox.getNumItems(), 1);
    EXPECT_EQ(speakers().modelBox.getItemText(0), "None");
    EXPECT_EQ(speakers().typeBox.getText(), "-");
}

TEST_F(RoutingModuleTest, SelectingAnOutputKeepsAModelItsTypeLists)
{
    UVspeaker& seventh = speakerOf(7);
    seventh.speaker->setInt(3);
    seventh.model->setInt(6);
    // Throws the records of both changes away, so the module has not been told of them and
    // selectOutput() has to read type and model from the tree.
    takeRecords(queue);
    speakers().selectOutput(6);
    settle();
    // Delivers whatever refilling the boxes may have posted; a model reset caused by the new list
    // would show up in the check below.
    deliver();
    EXPECT_EQ(seventh.model->value, 6);
    EXPECT_EQ(speakers().modelBox.getNumItems(), speaker_model_max[3]);
    EXPECT_EQ(speakers().modelBox.getText(), speaker_model[3][6]);
    EXPECT_EQ(speakers().typeBox.getText(), speaker_model[3][0]);
}

// The console's type arrives before or after its model: the model the
// console sent stays, and the list fits the new type.
TEST_F(RoutingModuleTest, ATypeFromTheConsoleKeepsTheConsolesModel)
{
    UVspeaker& first = speakerOf(1);
    // Only the order in which the module gets the two records differs between the rounds. The
    // models 5 and 7 differ too, so one round's result cannot pass for the other's.
    for (const bool typeFirst : { true, false })
    {
        SCOPED_TRACE(typeFirst ? "type first" : "model first");
        fromConsole(first.speaker, 1);
        // The record of this change is dropped when noticeOf() empties the queue on the next line.
        first.model->setInt(0);
        // Both values are in the tree before the module sees either record. Handling the type must
        // therefore not take the model for a leftover of the old type and reset it.
        sMSG type = noticeOf(first.speaker, 4);
        sMSG model = noticeOf(first.model, typeFirst ? 5 : 7);
        module->processMessage(typeFirst ? &type : &model);
        module->processMessage(typeFirst ? &model : &type);
        settle();
        deliver();
        EXPECT_EQ(first.model->value, typeFirst ? 5 : 7);
        // The exchange has to come to rest: nothing may still be waiting once the records are
        // delivered.
        EXPECT_TRUE(takeRecords(queue).empty());
        EXPECT_EQ(speakers().modelBox.getText(), speaker_model[4][typeFirst ? 5 : 7]);
    }
}

TEST_F(RoutingModuleTest, TheConsoleHearsAChosenTypeAndTheModelReset)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    // The module built on the fixture's queue goes first, and a new one is made below once
    // ui::qmain points at the running queue.
    module.reset();
    ui::qmain = nullptr;
    Forwarded forwarded;
    CmessageQueue running(&forwarded, root);
    running.setLink(osc_comm);
    ui::qmain = &running;
    running.startThread();
    module = std::make_unique<RoutingModule>();

    UVspeaker& first = speakerOf(1);
    first.speaker->setInt(2);
    first.model->setInt(3);
    // Gives the queue's thread time to pass on the two changes before their records are taken.
    juce::Thread::sleep(100);
    for (const sMSG& m : forwarded.take())
        module->processMessage(const_cast<sMSG*>(&m));
    // Forgets what the setup sent, so that the counts below cover the chosen type alone.
    console.clear();

    // Ids in the box start at 1, as JUCE reserves 0 for no selection, so id 6 is type 5. The
    // asynchronous notice arrives while settle() runs the message loop.
    speakers().typeBox.setSelectedId(6, juce::sendNotificationAsync);
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    // Ends as soon as two messages, the type and the model, have gone out, or after three seconds.
    // Each turn also plays the window's part by handing the forwarded records to the module.
    while (juce::Time::getMillisecondCounter() < end && console.sent().size() < 2)
    {
        settle();
        for (const sMSG& m : forwarded.take())
            module->processMessage(const_cast<sMSG*>(&m));
    }
    EXPECT_EQ(first.speaker->value, 5);
    EXPECT_EQ(first.model->value, 0);
    EXPECT_EQ(console.valuesSentTo("/outputs/luma/01/uV/speaker").size(), 1u);
    // The model was 3, so its reset to 0 is a change the console must hear, and exactly once.
    EXPECT_EQ(console.valuesSentTo("/outputs/luma/01/uV/model").size(), 1u);
    EXPECT_EQ(speakers().modelBox.getText(), "None");
    EXPECT_EQ(speakers().modelBox.getNumItems(), speaker_model_max[5]);

    // The module leaves before its queue stops, and ui::qmain moves back to the fixture's queue
    // before the local one is destroyed, since TearDown() still deletes the trees.
    module.reset();
    running.stopThread(2000);
    ui::qmain = &queue;
}

// Pixels of area neither of the two colours: what a picture drawn there
// brings.
int otherPixels(const juce::Image& image, juce::Rectangle<int> area, juce::Colour a, juce::Colour b)
{
    // Each comparison adds 1 or 0. Passing the same colour twice, as for the bare panels, counts
    // every pixel that differs from that one colour.
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt(x, y) != a && image.getPixelAt(x, y) != b;
    return n;
}

// The speaker page shows the pictures of the chosen speaker, EQ preset and
// model on their panels (grey, dark, grey), and bare panels while the output
// has no speaker; the module is written to the test output for a look.
TEST_F(RoutingModuleTest, Snapshot)
{
    const juce::Colour grey(0xff808080), dark(0xff111111);
    // Inside the three panels, below their choice boxes.
    const juce::Rectangle<int> speakerPanel(540, 200, 100, 110), eqPanel(670, 200, 100, 110),
        modelPanel(800, 200, 100, 110);
    module->tabs.setCurrentTabIndex(Tabs::speakerTab);
    speakers().selectOutput(0);
    settle();
    const juce::Image none = snapshot(speakers());
    // The rectangles are in the speaker page's coordinates, so they are applied to its own
    // snapshot and not to the module's.
    EXPECT_EQ(otherPixels(none, speakerPanel, grey, grey), 0);
    EXPECT_EQ(otherPixels(none, eqPanel, dark, dark), 0);
    EXPECT_EQ(otherPixels(none, modelPanel, grey, grey), 0);

    // No record of these changes is handed to the module, so the page has to find the new values
    // in the tree when it paints.
    speakerOf(1).speaker->setInt(3);
    speakerOf(1).eq->setInt(2);
    speakerOf(1).model->setInt(2);
    speakerOf(1).group->setInt(1);
    settle();
    EXPECT_TRUE(writePng(snapshot(*module), "routing-module-uv.png"));
    const juce::Image chosen = snapshot(speakers());
    // Each area is 100 by 110, or 11000 pixels, so more than 2000 foreign ones cannot come from an
    // edge or a line of text.
    EXPECT_GT(otherPixels(chosen, speakerPanel, grey, dark), 2000) << "the uV-12 picture";
    EXPECT_GT(otherPixels(chosen, eqPanel, grey, dark), 2000) << "the Speech card";
    EXPECT_GT(otherPixels(chosen, modelPanel, grey, dark), 2000) << "the Coax 12 picture";
}
} // namespace
