// The meter window's module: which batch the console hears requested and
// given up as the tab changes, the console's meter page and the tabs
// following each other, tab stepping by keys, and the records the dispatch
// hands the pages through the real tabbed component.
#include "channel/link_env.h"
#include "common/fresh_trees.h"
#include "common/records.h"

#include "app/ToolStages.h"
#include "meters/MeterModule.h"
#include "widgets/metercontrol.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

// The tests use these both as tab indices and as subscripts of the tab names, so tab order and
// name order must agree.
constexpr int channelTab = MeterTarget::channelTab;
constexpr int mixBusTab = MeterTarget::mixBusTab;
constexpr int auxFxTab = MeterTarget::auxFxTab;
constexpr int inOutTab = MeterTarget::inOutTab;
constexpr int automixTab = MeterTarget::automixTab;

class MeterModuleTest : public ::testing::Test
{
protected:
    // The queue is in place before the trees and the module, and the console link is ready before
    // build() creates the module, so that what the module sends has a listener.
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
        savedConnected = meter_connected;
        meter_connected = [] { return true; };
        console = std::make_unique<ConsoleLink>();
        ASSERT_TRUE(console->ready());
        build();
    }
    // The stage lets go of the tabs before they are destroyed. The module goes before the console
    // and the trees, because its destruction still gives up the shown batch.
    void TearDown() override
    {
        stage.setTarget(nullptr);
        module.reset();
        console.reset();
        meter_connected = savedConnected;
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    // Starts a test case from a new module showing Channel. The assignment constructs the new
    // module before it destroys the old one, so the old one's last messages may mix with the new
    // one's first; settle() and forget() clear both away before the case listens.
    void build()
    {
        stage.setTarget(nullptr);
        module = std::make_unique<MeterModule>();
        stage.setTarget(&module->tabs);
        settle();
        forget();
    }

    // Lets what was sent so far arrive, then forgets it.
    void forget()
    {
        console->sent();
        console->clear();
    }

    // Runs the tab bar's pending change, and offers the records that were
    // posted (and those they cause) to the meter stage.
    void settle()
    {
        // The tab bar announces a change asynchronously. Dispatching its pending messages here
        // makes the change happen within the call, without a running message loop.
        EXPECT_TRUE(records_deliver(queue, stage,
                                    [this] { module->tabs.getTabbedButtonBar().dispatchPendingMessages(); }))
            << "records kept coming";
    }

    // A tab chosen by its name, as a click on the tab bar chooses it.
    void chooseByName(int tab)
    {
        // The second argument asks for a change message, which settle() then dispatches.
        module->tabs.getTabbedButtonBar().setCurrentTabIndex(tab, true);
        settle();
    }

    // Calls the click handler directly, with no mouse involved. The tab and the console's page
    // have followed only after settle() has handed round the records this causes.
    void chooseByToggle(int tab)
    {
        module->tabs.buttonClicked(module->tabs.toggle(tab));
        settle();
    }

    // What the console heard: addresses, meter requests as "meters N".
    Strings heard(size_t atLeast)
    {
        // The first call asks for at least the expected number of messages and drops the result;
        // the second takes whatever has come, so a message too many fails the comparison as well.
        console->sent(atLeast);
        return console->sent();
    }

    // Returns names rather than a single index, so comparing with a one-entry list also proves
    // that no second toggle is pressed.
    Strings pressedToggles() const
    {
        Strings pressed;
        for (int t = 0; t < MeterModuleTabbedComponent::tabCount; ++t)
            if (module->tabs.toggle(t)->getToggleState())
                pressed.push_back(module->tabs.getTabNames()[t].toStdString());
        return pressed;
    }

    // The parameter that holds the console's meter page: a toggle writes it, and a change to it
    // moves the tab.
    static Cparam* consolePage() { return root->stat->page[1]; }

    // Declared first and therefore destroyed last, after the module and the stage that work with
    // its records.
    CmessageQueue queue{ nullptr, nullptr };
    bool (*savedConnected)() = nullptr;
    std::unique_ptr<ConsoleLink> console;
    MeterStage stage;
    std::unique_ptr<MeterModule> module;
};

TEST_F(MeterModuleTest, BuiltWithFiveTabsTheFirstShownAndNothingRequested)
{
    const Strings names = { "Channel", "Mix Bus", "Aux/FX", "In/Out", "Automix" };
    Strings tabNames;
    for (const juce::String& name : module->tabs.getTabNames())
        tabNames.push_back(name.toStdString());
    EXPECT_EQ(tabNames, names);
    EXPECT_EQ(module->tabs.getTabBarDepth(), 36);
    EXPECT_EQ(module->tabs.shownTab(), channelTab);
    EXPECT_EQ(pressedToggles(), Strings{ "Channel" });
    for (int t = 0; t < MeterModuleTabbedComponent::tabCount; ++t)
    {
        // The toggle sits inside its tab button as the extra component, as wide as the tab bar is
        // deep (36).
        const auto* button = module->tabs.getTabbedButtonBar().getTabButton(t);
        EXPECT_EQ(button->getExtraComponent(), module->tabs.toggle(t));
        EXPECT_EQ(module->tabs.toggle(t)->getBounds().getWidth(), 36);
        // levelPage() gives null for the tab that has no level page; that tab must hold the
        // automix page instead.
        EXPECT_EQ(module->tabs.getTabContentComponent(t), module->tabs.levelPage(t) != nullptr
                                                              ? static_cast<juce::Component*>(module->tabs.levelPage(t))
                                                              : &module->tabs.automix);
    }
    EXPECT_TRUE(module->getWantsKeyboardFocus());
    EXPECT_TRUE(module->isOpaque());
    EXPECT_TRUE(heard(0).empty());

    // A margin of 2 on each side leaves 806 by 436 of 810 by 440. At 3 by 1 the subtraction would
    // give -1 and -3, and the size must stop at 0 instead.
    module->setSize(810, 440);
    EXPECT_EQ(module->tabs.getBounds(), juce::Rectangle<int>(2, 2, 806, 436));
    module->setSize(3, 1);
    EXPECT_EQ(module->tabs.getBounds(), juce::Rectangle<int>(2, 2, 0, 0));
}

// The batch of the page left is given up before the new page's batch is
// requested; Mix Bus and Automix read batches that are always streamed.
TEST_F(MeterModuleTest, ChangingTabMovesTheSubscription)
{
    // heard lists the messages in their order of arrival; givenUp lists the arguments that went
    // with "/unsubscribe".
    struct Case
    {
        int from;
        int to;
        Strings heard;
        Strings givenUp;
    };
    // Channel reads batch 1, Aux/FX batch 3 and In/Out batch 4. Leaving one of these unsubscribes
    // and entering one requests, so Aux/FX to Automix only unsubscribes, Mix Bus to In/Out only
    // requests, and In/Out to Aux/FX does both.
    const Case cases[] = {
        { channelTab, auxFxTab, { "/unsubscribe", "meters 3" }, { "meters/1" } },
        { channelTab, mixBusTab, { "/unsubscribe" }, { "meters/1" } },
        { auxFxTab, automixTab, { "/unsubscribe" }, { "meters/3" } },
        { mixBusTab, inOutTab, { "meters 4" }, {} },
        { automixTab, channelTab, { "meters 1" }, {} },
        { inOutTab, auxFxTab, { "/unsubscribe", "meters 3" }, { "meters/4" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        build();
        // A new module already shows Channel, so there is nothing to choose for that start.
        if (c.from != channelTab)
            chooseByName(c.from);
        // Drops the messages caused by reaching the starting tab, leaving only those of the change
        // under test.
        forget();
        chooseByName(c.to);
        // This comes before the check of the arguments because heard() asks for the expected
        // number of messages first.
        EXPECT_EQ(heard(c.heard.size()), c.heard);
        EXPECT_EQ(console->valuesSentTo("/unsubscribe"), c.givenUp);
        EXPECT_EQ(module->tabs.shownTab(), c.to);
        EXPECT_EQ(pressedToggles(), Strings{ module->tabs.getTabNames()[c.to].toStdString() });
    }
}

TEST_F(MeterModuleTest, NewPageStartsFromTheFloor)
{
    // One value for each of the 22 meters on the effects returns page.
    std::array<float, 22> loud{};
    loud.fill(1.0f);
    // The page is filled directly, not through the stage, because the stage would not pass batch 3
    // on while Channel is shown.
    module->tabs.returns.setMeters(loud.data(), static_cast<int>(loud.size()));
    module->tabs.automix.setGain(3, -6.0f);
    const gMeter& first = *module->tabs.returns.meters[0];
    // Without this check the loop below would also pass if the meters had never left their floor.
    ASSERT_GT(first.level[0], first.floor());

    chooseByName(auxFxTab);
    for (const auto& m : module->tabs.returns.meters)
        EXPECT_EQ(m->level[0], m->floor());
    chooseByName(automixTab);
    const gMeter& gain = module->tabs.automix.strips[3].gain;
    EXPECT_EQ(gain.level[0], gain.floor());
}

// Only a toggle moves the console's meter screen; the analyser's page (4)
// has no tab, so Automix stands for page 5.
TEST_F(MeterModuleTest, ToggleChoosesTabAndConsolePage)
{
    struct Case
    {
        int tab;
        int page;
        Strings heard;
    };
    // The rows run in order on one module, so what is heard depends on the row before. In/Out
    // follows Automix, which holds no subscription, and so causes only "meters 4"; the first row
    // leaves Channel and must give up batch 1.
    const Case cases[] = {
        { auxFxTab, 2, { "/unsubscribe", "meters 3" } },
        { automixTab, 5, { "/unsubscribe" } },
        { inOutTab, 3, { "meters 4" } },
        { mixBusTab, 1, { "/unsubscribe" } },
        { channelTab, 0, { "meters 1" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        chooseByToggle(c.tab);
        EXPECT_EQ(module->tabs.shownTab(), c.tab);
        EXPECT_EQ(consolePage()->value, c.page);
        EXPECT_EQ(pressedToggles(), Strings{ module->tabs.getTabNames()[c.tab].toStdString() });
        EXPECT_EQ(heard(c.heard.size()), c.heard);
        // Clears this row's messages so that the next row is compared with its own alone.
        forget();
    }

    // Chosen by name or by keys, the console's page stays where it was.
    chooseByName(auxFxTab);
    // Shift and right arrow step from Aux/FX to In/Out. The console's page would be 3 if keys
    // moved it, but it keeps the 0 left by the table's last row.
    module->keyPressed(juce::KeyPress(juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0));
    settle();
    EXPECT_EQ(module->tabs.shownTab(), inOutTab);
    EXPECT_EQ(consolePage()->value, 0);

    // A click from a button that is no toggle only presses the first toggle.
    juce::TextButton stranger;
    module->tabs.buttonClicked(&stranger);
    settle();
    EXPECT_EQ(module->tabs.shownTab(), inOutTab);
    EXPECT_EQ(pressedToggles(), Strings{ "Channel" });
}

TEST_F(MeterModuleTest, ConsolePageSelectsTheTab)
{
    struct Case
    {
        int page;
        int tab;
    };
    // From Aux/FX: the analyser's page leaves the tab alone.
    const Case cases[] = { { 5, automixTab }, { 4, auxFxTab }, { 0, channelTab }, { 3, inOutTab }, { 1, mixBusTab } };
    // Each page starts from a new module on Aux/FX, so a row that names another tab proves a real
    // move, and page 4 proves that nothing moved.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        build();
        chooseByName(auxFxTab);
        // Sets the parameter as a change from the console would; settle() delivers the resulting
        // record to the stage, which moves the tab.
        consolePage()->setInt(c.page);
        settle();
        EXPECT_EQ(module->tabs.shownTab(), c.tab);
        EXPECT_EQ(pressedToggles(), Strings{ module->tabs.getTabNames()[c.tab].toStdString() });
    }
}

TEST_F(MeterModuleTest, ShiftArrowsStepThroughTheTabs)
{
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;
    // consumed is what keyPressed() returns. It is separate from the move, since a key can be
    // consumed while the tab stays.
    struct Case
    {
        int from;
        int key;
        int modifiers;
        bool consumed;
        int to;
    };
    // At either end the step is consumed without wrapping round: shift-left on Channel stays on
    // Channel. The modifier must be shift alone, as neither a plain arrow nor shift with ctrl is
    // consumed, and the up arrow is left to others.
    const Case cases[] = {
        { channelTab, K::leftKey, M::shiftModifier, true, channelTab },
        { channelTab, K::rightKey, M::shiftModifier, true, mixBusTab },
        { automixTab, K::rightKey, M::shiftModifier, true, automixTab },
        { automixTab, K::leftKey, M::shiftModifier, true, inOutTab },
        { channelTab, K::leftKey, 0, false, channelTab },
        { auxFxTab, K::rightKey, 0, false, auxFxTab },
        { auxFxTab, K::leftKey, M::shiftModifier | M::ctrlModifier, false, auxFxTab },
        { auxFxTab, K::upKey, M::shiftModifier, false, auxFxTab },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key) + " mods " + std::to_string(c.modifiers));
        build();
        if (c.from != channelTab)
            chooseByName(c.from);
        forget();
        EXPECT_EQ(module->keyPressed(K(c.key, M(c.modifiers), 0)), c.consumed);
        settle();
        EXPECT_EQ(module->tabs.shownTab(), c.to);
        // A key that leaves the tab where it was must also leave the subscription alone. The
        // messages of real moves are covered by the subscription test.
        if (c.to == c.from)
        {
            EXPECT_TRUE(heard(0).empty());
        }
    }
}

// Level pages hear only the shown tab's batch; the automix page hears its
// batches whichever tab is shown.
TEST_F(MeterModuleTest, RecordsReachTheShownPageAndAlwaysTheAutomixPage)
{
    std::array<float, 96> levels{};
    levels.fill(1.0f);
    // Gains travel as shorts in steps of 1/256 dB: -1536 / 256 is -6. The gain meter counts up
    // from -12, so it shows -12 + 6 = -6.
    std::array<short, 96> gains{};
    gains.fill(-1536); // 6 dB taken off
    // Compares with the meter's own floor, because level and reduction meters rest at different
    // values.
    const auto raised = [](const gMeter& m) { return m.level[0] > m.floor(); };
    const auto anyRaised = [&](const MeterPage& page) {
        for (const auto& m : page.meters)
            if (raised(*m))
                return true;
        return false;
    };

    // Batch 3 while Channel is shown changes no meter.
    sMSG aux = records_meterBatch(3, levels.data());
    stage.processMessage(&aux);
    // Runs over the four tabs with level pages; Automix has none, so the loop ends at In/Out.
    for (int t = channelTab; t <= inOutTab; ++t)
        EXPECT_FALSE(anyRaised(*module->tabs.levelPage(t))) << t;
    // Batch 1 belongs to the shown tab, so the same levels now get through. This shows that batch
    // 3 was held back by the tab and not by the connection.
    sMSG inputs = records_meterBatch(1, levels.data());
    stage.processMessage(&inputs);
    EXPECT_TRUE(raised(*module->tabs.input.meters[31]));

    for (int tab : { channelTab, mixBusTab, automixTab })
    {
        SCOPED_TRACE(tab);
        chooseByName(tab);
        mFader& fader = module->tabs.automix.strips[0].fader;
        // Put down by hand, so each pass proves that batch 0 arrived anew and not that a level was
        // left over from the tab before.
        fader.level[0] = fader.holdFloor();
        sMSG faders = records_meterBatch(0, levels.data());
        sMSG automix = records_meterBatch(16, gains.data());
        stage.processMessage(&faders);
        stage.processMessage(&automix);
        EXPECT_GT(fader.level[0], fader.holdFloor());
        EXPECT_FLOAT_EQ(module->tabs.automix.strips[7].gain.level[0], -6.0f);
        // Takes the gain meter back to its floor for the same reason: the next pass must find -6
        // from its own batch 16.
        module->tabs.automix.setGain(7, -12.0f);
    }
}

TEST_F(MeterModuleTest, GoingAwayGivesUpTheShownBatch)
{
    struct Case
    {
        int tab;
        Strings givenUp;
    };
    // Channel and In/Out hold a batch of their own to give up; for Mix Bus and Automix the list
    // must stay empty.
    const Case cases[] = { { channelTab, { "meters/1" } }, { mixBusTab, {} }, { inOutTab, { "meters/4" } },
                           { automixTab, {} } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        build();
        chooseByName(c.tab);
        forget();
        // The stage must drop its pointer before the module is destroyed. It is the destruction
        // that sends the unsubscribe, not the detaching.
        stage.setTarget(nullptr);
        module.reset();
        // Called for its waiting only; the arguments are compared on the next line.
        heard(c.givenUp.size());
        EXPECT_EQ(console->valuesSentTo("/unsubscribe"), c.givenUp);
    }
    build();
}
} // namespace
