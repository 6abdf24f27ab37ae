// The channel section: the tab frame, Esc, the icon buttons, and the rules
// that run on a change of tab (move pad, icons, binding, key solo, meter
// requests, stacking), with and without a console.
#include "channel_env.h"
#include "link_env.h"

#include "channel/ChannelDetail.h"
#include "channel/ChannelMain.h"
#include "channel/ChannelSection.h"
#include "channel/ChannelSends.h"
#include "channel/DynamicsPage.h"
#include "channel/PagePlace.h"
#include "channel/keysolo.h"
#include "model/guiprefs.h"
#include "model/logic.h"
#include "widgets/metercontrol.h"
#include "widgets/textbox.h"

#include <algorithm>
#include <functional>

namespace
{
using Sent = std::vector<std::string>;

const Sent tabMeterRequests = { "meters 6", "meters 9", "meters 14", "meters 10" };

class ChannelSectionTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        quietly(root->stat->selidx, 4);
        quietly(root->stat->keysolo, 0);
        quietly(root->guiprefs->activebank, 0);
        view.strips.setSize(1000, 700);
        parent.addAndMakeVisible(view.strips);
        section = std::make_unique<ChannelSection>(&view);
        EXPECT_EQ(section->effectsRack(TAB_FXA), nullptr);
        // As the view does once the window shows.
        section->buildEffectsRacks();
        parent.addAndMakeVisible(*section);
        notified();
    }

    void TearDown() override
    {
        section.reset();
        ChannelTest::TearDown();
    }

    // Selects a tab as the other parts of the window do, and lets the
    // change reach the section.
    void select(int tab)
    {
        section->selectTab(tab);
        section->tabs.getTabbedButtonBar().dispatchPendingMessages();
    }

    // The strip the page of a tab was last bound to.
    int boundStrip(int tab)
    {
        if (auto* detail = dynamic_cast<ChannelDetail*>(section->page(tab)))
            return detail->strip;
        if (auto* page = dynamic_cast<DynamicsPage*>(section->page(tab)))
            return page->strip;
        if (auto* sends = dynamic_cast<ChannelSends*>(section->page(tab)))
            return sends->strip;
        if (auto* main = dynamic_cast<ChannelMain*>(section->page(tab)))
            return main->strip;
        ADD_FAILURE() << "tab " << tab << " binds no strip";
        return -1;
    }

    FakeMainView view;
    juce::Component parent;
    std::unique_ptr<ChannelSection> section;
};

TEST_F(ChannelSectionTest, TabsInOrderWithTheirPagesAndIcons)
{
    const char* const texts[] = { "Mixer", "Channel", "Config", "Gate", "Dyn", "EQ", "Sends", "Main", "FX1 - 4",
                                  "FX5 - 8" };
    const char* const pages[] = { "Mixer",       "ChannelDetail", "ChannelConfig",  "ChannelGate",   "ChannelComp",
                                  "ChannelEq",   "ChannelSends",  "ChannelMain",    "Cchanfx page 0", "Cchanfx page 1" };
    auto& bar = section->tabs.getTabbedButtonBar();
    ASSERT_EQ(bar.getNumTabs(), channelTabCount);
    EXPECT_EQ(section->tabs.getTabBarDepth(), ChannelSection::tabDepth);
    for (int t = 0; t < channelTabCount; ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(bar.getTabNames()[t], texts[t]);
        EXPECT_EQ(section->tabs.getTabContentComponent(t)->getName(), pages[t]);
        EXPECT_EQ(bar.getTabButton(t)->getExtraComponent(), section->icon(t));
        EXPECT_EQ(section->icon(t)->getWidth(), ChannelSection::iconSize);
    }
    // Construction ran no rules: nothing was notified, only the Mixer icon is lit.
    EXPECT_EQ(section->shownTab(), TAB_MIXER);
    EXPECT_TRUE(section->icon(TAB_MIXER)->getToggleState());
    EXPECT_EQ(view.compactToFront, 0);
    section->setBounds(0, 0, 1100, 342);
    EXPECT_EQ(section->tabs.getBounds(), juce::Rectangle<int>(0, 0, 2258, 342));
}

// A start builds the Mixer tab and the effects racks only; another page is
// built when its tab is first shown, and shows what changed in the model
// before, without the records it missed. It is hidden with its tab as a page
// built at once would be.
TEST_F(ChannelSectionTest, PagesAreBuiltWhenFirstShownWithWhatChangedBefore)
{
    const auto place = [this](int tab) { return dynamic_cast<PagePlace*>(section->tabs.getTabContentComponent(tab)); };
    for (int t = TAB_CHANNEL; t < channelTabCount; ++t)
    {
        ASSERT_NE(place(t), nullptr) << t;
        EXPECT_EQ(place(t)->builtPage() != nullptr, t == TAB_FXA || t == TAB_FXB) << t;
    }
    Cparam* pan = root->strips[7]->mix->pan;
    kTextbox before;
    before.setParam(pan);
    const juce::String startText = before.getText();
    quietly(root->stat->selidx, 7);
    quietly(pan, pan->value + 10);
    before.resetValue();
    ASSERT_NE(before.getText(), startText);
    // Records offered to a page not built yet are dropped, not built for.
    section->offer(TAB_MAIN, nullptr);
    section->rebind(TAB_MAIN, 3);
    EXPECT_EQ(place(TAB_MAIN)->builtPage(), nullptr);

    select(TAB_MAIN);
    auto* main = dynamic_cast<ChannelMain*>(place(TAB_MAIN)->builtPage());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->strip, 7);
    EXPECT_EQ(main->panBox.getText(), before.getText());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->getBounds(), place(TAB_MAIN)->getLocalBounds());
    EXPECT_EQ(place(TAB_EQ)->builtPage(), nullptr);

    select(TAB_EQ);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->getParentComponent(), nullptr);
    select(TAB_MAIN);
    EXPECT_EQ(main->getParentComponent(), place(TAB_MAIN));
    EXPECT_EQ(place(TAB_MAIN)->builtPage(), main);
}

TEST_F(ChannelSectionTest, PlainEscGoesToMixerAndPassesTheKeyOn)
{
    using M = juce::ModifierKeys;
    const struct
    {
        int modifiers;
        bool toMixer;
    } cases[] = { { 0, true },
                  { M::shiftModifier, false },
                  { M::ctrlModifier, false },
                  { M::altModifier, false },
                  { M::commandModifier, false } };
    for (int from = TAB_CHANNEL; from < channelTabCount; ++from)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << "tab " << from << " modifiers " << c.modifiers);
            select(from);
            EXPECT_FALSE(section->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey, M(c.modifiers), 0)));
            section->tabs.getTabbedButtonBar().dispatchPendingMessages();
            EXPECT_EQ(section->shownTab(), c.toMixer ? TAB_MIXER : from);
        }
    // An index out of range selects nothing.
    select(TAB_SENDS);
    select(channelTabCount);
    select(-1);
    EXPECT_EQ(section->shownTab(), TAB_SENDS);
    // Other keys are passed on too and change nothing.
    select(TAB_EQ);
    EXPECT_FALSE(section->keyPressed(juce::KeyPress('a')));
    EXPECT_EQ(section->shownTab(), TAB_EQ);
}

TEST_F(ChannelSectionTest, TabChangeLightsTheIconBindsThePageAndStacksTheSection)
{
    view.strips.toFront(false);
    for (int tab : { TAB_GATE, TAB_MAIN, TAB_MIXER, TAB_FXB, TAB_CHANNEL })
    {
        SCOPED_TRACE(tab);
        quietly(root->stat->selidx, 10 + tab);
        select(tab);
        for (int t = 0; t < channelTabCount; ++t)
            EXPECT_EQ(section->icon(t)->getToggleState(), t == tab) << "icon " << t;
        if (tab >= TAB_CHANNEL && tab <= TAB_MAIN)
        {
            EXPECT_EQ(boundStrip(tab), 10 + tab);
        }
        // Mixer: the strips' upper half shows in the editor's place.
        const bool sectionOnTop = parent.getIndexOfChildComponent(section.get()) >
                                  parent.getIndexOfChildComponent(&view.strips);
        EXPECT_EQ(sectionOnTop, tab != TAB_MIXER);
    }
    // The racks follow no strip.
    EXPECT_EQ(section->page(TAB_FXB), nullptr);
    EXPECT_NE(section->effectsRack(TAB_FXB), nullptr);
    EXPECT_EQ(view.compactToFront, 5);
}

TEST_F(ChannelSectionTest, ClickOnTheIconOfTheCurrentTabRunsNoRule)
{
    ConsoleLink console;
    select(TAB_CHANNEL);
    if (console.ready())
        console.sent(1 + tabMeterRequests.size());
    quietly(root->stat->selidx, 20);
    quietly(root->stat->keysolo, 1);
    console.clear();
    const int fronts = view.compactToFront;
    section->icon(TAB_CHANNEL)->triggerClick();
    pumpMessages();
    EXPECT_EQ(boundStrip(TAB_CHANNEL), 4);
    EXPECT_EQ(root->stat->keysolo->value, 1);
    EXPECT_TRUE(notified().empty());
    EXPECT_EQ(view.compactToFront, fronts);
    if (console.ready())
    {
        EXPECT_EQ(console.sent(), Sent{});
    }
    // Another tab's icon selects its tab.
    section->icon(TAB_SENDS)->triggerClick();
    pumpMessages();
    EXPECT_EQ(section->shownTab(), TAB_SENDS);
    EXPECT_EQ(boundStrip(TAB_SENDS), 20);
}

TEST_F(ChannelSectionTest, KeySoloOffOnEveryTabButGateAndDynOffline)
{
    ConsoleLink console;
    console.setConnected(false);
    select(TAB_GATE);
    quietly(root->stat->keysolo, 1);
    select(TAB_DYN);
    select(TAB_GATE);
    EXPECT_EQ(root->stat->keysolo->value, 1);
    // The console's screen follows the page; key solo itself stays.
    EXPECT_EQ(root->stat->page[0]->value, keysolo::gatePage);
    const std::vector<Cparam*> changed = notified();
    EXPECT_EQ(std::count(changed.begin(), changed.end(), root->stat->keysolo), 0);
    select(TAB_FXA);
    EXPECT_EQ(root->stat->keysolo->value, 0);
    EXPECT_EQ(notified(), std::vector<Cparam*>{ root->stat->keysolo });
    if (console.ready())
    {
        EXPECT_EQ(console.sent(), Sent{});
    }
}

TEST_F(ChannelSectionTest, TabChangeSendsKeySoloAndRequestsTheMeterBatches)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    struct Step
    {
        int tab;
        Sent sent;
    };
    auto then = [](Sent first) {
        first.insert(first.end(), tabMeterRequests.begin(), tabMeterRequests.end());
        return first;
    };
    // The Gate and Dyn pages, bound with key solo on, switch the console's
    // screen to themselves.
    const Sent follow = { "/-stat/selidx", "/-stat/screen/CHAN/page", "/-stat/screen/screen" };
    const Step steps[] = {
        { TAB_GATE, then(follow) },
        { TAB_DYN, then(follow) },
        // Sent also when it was off already.
        { TAB_CONFIG, then({ "/-stat/keysolo" }) },
        { TAB_MIXER, then({ "/-stat/keysolo" }) },
        { TAB_FXA, then({ "/-stat/keysolo" }) },
    };
    quietly(root->stat->keysolo, 1);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.tab);
        console.clear();
        select(s.tab);
        EXPECT_EQ(console.sent(s.sent.size()), s.sent);
    }
    EXPECT_EQ(root->stat->keysolo->value, 0);
}

// Only the user's choice of tab moves the console's key solo and screen: a
// rerun (after a transfer, say) and a tab the console's own screen chose
// leave key solo as it is and send nothing of it; a binding that follows
// the console's selection follows without a send.
TEST_F(ChannelSectionTest, TabChangesTheUserDidNotMakeSendNoKeySoloNorScreen)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    struct Case
    {
        const char* what;
        int shown; // the tab before
        std::function<void(ChannelSection&)> change;
        int keysoloAfter;
        Sent sent;
    };
    const Case cases[] = {
        { "rerun on Config", TAB_CONFIG, [](ChannelSection& s) { s.rerunTabChange(); }, 1, tabMeterRequests },
        { "rerun on Gate", TAB_GATE, [](ChannelSection& s) { s.rerunTabChange(); }, 1, tabMeterRequests },
        { "the console's screen chose Config", TAB_MIXER,
          [](ChannelSection& s) {
              const ConsoleOrigin console;
              s.selectTab(TAB_CONFIG);
          },
          1, tabMeterRequests },
        { "the console's screen chose Dyn", TAB_MIXER,
          [](ChannelSection& s) {
              const ConsoleOrigin console;
              s.selectTab(TAB_DYN);
          },
          1, tabMeterRequests },
        { "the console selected a strip", TAB_GATE,
          [](ChannelSection& s) {
              const ConsoleOrigin console;
              s.rebind(TAB_GATE, 9);
          },
          1, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        select(c.shown);
        quietly(root->stat->keysolo, 1);
        console.clear();
        c.change(*section);
        section->tabs.getTabbedButtonBar().dispatchPendingMessages();
        EXPECT_EQ(root->stat->keysolo->value, c.keysoloAfter);
        EXPECT_EQ(console.sent(c.sent.size()), c.sent) << "a value sent back could overwrite a newer one";
    }
    // The user's own choice still reaches the console.
    console.clear();
    select(TAB_EQ);
    EXPECT_EQ(root->stat->keysolo->value, 0);
    console.sent(1 + tabMeterRequests.size());
    EXPECT_EQ(console.valuesSentTo("/-stat/keysolo"), Sent{ "0" });
}

TEST_F(ChannelSectionTest, KeySoloClickSwitchesTheConsoleToThePage)
{
    ConsoleLink console;
    for (bool connected : { false, true })
    {
        SCOPED_TRACE(connected);
        if (connected && !console.ready())
            GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
        console.setConnected(connected);
        quietly(root->stat->keysolo, 0);
        quietly(root->stat->page[0], 0);
        quietly(root->stat->screen, 4);
        console.clear();
        keysolo::toggle(keysolo::gatePage);
        EXPECT_EQ(root->stat->keysolo->value, 1);
        EXPECT_EQ(root->stat->page[0]->value, 2);
        EXPECT_EQ(root->stat->screen->value, 0);
        EXPECT_EQ(notified(), (std::vector<Cparam*>{ root->stat->keysolo, root->stat->page[0], root->stat->screen }));
        const Sent expected = { "/-stat/selidx", "/-stat/screen/CHAN/page", "/-stat/screen/screen", "/-stat/keysolo" };
        if (console.ready())
        {
            EXPECT_EQ(console.sent(connected ? expected.size() : 0), connected ? expected : Sent{});
        }
        // A second click turns it off again.
        keysolo::toggle(keysolo::gatePage);
        EXPECT_EQ(root->stat->keysolo->value, 0);
    }
}

TEST_F(ChannelSectionTest, RebindWhileKeySoloIsOnFollowsWithoutSendingKeySolo)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    quietly(root->stat->keysolo, 0);
    keysolo::follow(keysolo::dynPage);
    EXPECT_EQ(console.sent(), Sent{});
    quietly(root->stat->keysolo, 1);
    quietly(root->stat->page[0], 0);
    keysolo::follow(keysolo::dynPage);
    EXPECT_EQ(root->stat->page[0]->value, 3);
    EXPECT_EQ(console.sent(3), (Sent{ "/-stat/selidx", "/-stat/screen/CHAN/page", "/-stat/screen/screen" }));
}

TEST_F(ChannelSectionTest, AnyTabChangeClosesTheMovePad)
{
    quietly(root->guiprefs->activebank, 6);
    setBank(6, { 1, 2, 3 });
    select(TAB_MIXER);
    section->mixer->moveButton.triggerClick();
    pumpMessages();
    ASSERT_NE(section->mixer->pad, nullptr);
    EXPECT_EQ(section->mixer->pad->getParentComponent(), &view.strips);
    EXPECT_EQ(local->activechannelsort->value, 1);
    select(TAB_GATE);
    EXPECT_EQ(section->mixer->pad, nullptr);
    EXPECT_FALSE(section->mixer->moveButton.getToggleState());
    EXPECT_EQ(local->activechannelsort->value, 0);
    EXPECT_EQ(view.strips.getNumChildComponents(), 0);
}

TEST_F(ChannelSectionTest, MixerMeterAndNameFieldFollowTheDispatch)
{
    // Meters move only while a console is connected.
    bool (*const savedHook)() = meter_connected;
    meter_connected = [] { return true; };
    section->setMixerMeter(0, 0.5f);
    section->setMixerMeter(1, 0.25f);
    meter_connected = savedHook;
    EXPECT_GT(section->mixer->meter.level[0], section->mixer->meter.floor());
    EXPECT_GT(section->mixer->meter.level[1], section->mixer->meter.floor());
    section->bindMixerNameField(17);
    EXPECT_EQ(section->mixer->nameField.strip, 17);
}
} // namespace
