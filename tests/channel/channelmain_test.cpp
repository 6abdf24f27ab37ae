// The Main page: the predicted main-bus gains in both panning modes, the
// records they follow, what each strip kind shows, an effects return used
// as an insert, group memberships and their colours, automix and the grids.
#include "channel_env.h"

#include "channel/ChannelMain.h"
#include "common/records.h"
#include "model/config.h"
#include "widgets/groupselect.h"
#include "widgets/metercontrol.h"
#include "widgets/popup.h"
#include "widgets/striptext.h"

#include <cmath>

namespace
{
// Drives the Main page against a model and checks the gains gL, gM and gR it predicts, what it
// shows, and which parameters its controls write. There are two paths: setParams rebinds the page
// to a strip and works from the model, while a changed parameter travels as a record through the
// queue and reaches the page in deliver. Clicks write the parameter first, and the button follows
// when its record comes back. Gains are linear factors; this constant plus one is 1.41254, or +3
// dB, the gain of a side with the pan fully over to it.
constexpr float a = 0.4125375747680664f;
constexpr int panCentre = 50;
constexpr int panRight = 100;
constexpr int panLeft = 0;
// With the fader here a gain of 1 still lands on index 121: (-0.01 + 30) * 161 / 40 + 0.5 = 121.2.
constexpr int faderZero = 767; // -0.01 dB

// Tests that feed meter records point meter_connected at this; TearDown sets the pointer back to
// null.
bool meterLinkUp() { return true; }

class ChannelMainTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        // Brings the strips these tests lean on to one state: on the stereo bus, off the mono bus,
        // centred, unlinked and in no group.
        for (int s : { 0, 3, 10, 40, 41 })
        {
            Cchmix* mix = root->strips[s]->mix;
            mix->st->setInt(1);
            mix->mono->setInt(0);
            mix->mlevel->setInt(0);
            mix->pan->setInt(panCentre);
            mix->fader->setInt(faderZero);
            root->strips[s]->link->setInt(0);
            root->strips[s]->grp->dca->setInt(0);
            root->strips[s]->grp->mute->setInt(0);
        }
        root->strips[3]->automix->group->setInt(0);
        root->config->monoMode->setInt(0);
        for (Cparam* p : root->config->amixenable)
            p->setInt(0);
        // Source 0 on the left would make strip 40 an insert and hide most of its page, so the
        // slot starts on other sources.
        root->fxunits[0]->source->l->setInt(1);
        root->fxunits[0]->source->r->setInt(2);
        // Drops the notifications of the lines above, so the first deliver brings only what a test
        // changed.
        notified();
        page = std::make_unique<ChannelMain>(&view);
        page->setSize(1000, 306);
    }

    void TearDown() override
    {
        page.reset();
        meter_connected = nullptr;
        ChannelTest::TearDown();
    }

    // Hands the page what was notified, as the dispatch does, and what that
    // causes in turn.
    void deliver() { EXPECT_TRUE(records_deliver(*queue, *page)) << "records kept coming"; }
    // Sets p as a user edit would and hands the page what that caused.
    void set(Cparam* p, int v)
    {
        // setInt notifies, unlike quietly, so the page must pick the change up from its record
        // without a new setParams.
        p->setInt(v);
        deliver();
    }

    int meterIndex(ChannelMain::GainMeter m) const
    {
        // A gain meter keeps its level index, 0 to 161, as the value of its fader.
        return static_cast<int>(page->gainMeters[static_cast<size_t>(m)].fader.getValue());
    }

    FakeMainView view;
    std::unique_ptr<ChannelMain> page;
};

TEST_F(ChannelMainTest, GainsOfPanModeAssignmentAndLink)
{
    // A linked strip loses 3 dB at the centre: 10^(-3/20) is about 0.708.
    const float m3 = std::pow(10.0f, -3.0f / 20.0f);
    struct Case
    {
        const char* name;
        int mode, st, link, pan, mono, mlevel;
        float gL, gM, gR;
    };
    // The mono level 80 as a share of the top index 161, about 0.497, is how far LCR blends from
    // plain stereo panning towards the centre bus.
    const float v = 80.0f / 161.0f;
    // For the LCR blend at the centre, each side keeps 1 - 0.497 = 0.503 and the mono bus gets
    // 0.497 * 1.41254 = 0.702. Far right, the centre share moves to the right side, so the two
    // terms add up to 1.41254 again, whatever the blend.
    const Case cases[] = {
        { "centre", 0, 1, 0, panCentre, 0, 0, 1.0f, 0.0f, 1.0f },
        { "full right", 0, 1, 0, panRight, 0, 0, 0.0f, 0.0f, 1.0f + a },
        { "full left", 0, 1, 0, panLeft, 0, 0, 1.0f + a, 0.0f, 0.0f },
        { "linked pair", 0, 1, 1, panCentre, 0, 0, m3, 0.0f, m3 },
        { "LCR without mono level", 1, 1, 0, panCentre, 1, 0, 1.0f, 0.0f, 1.0f },
        { "LCR blend at the centre", 1, 1, 0, panCentre, 1, 80, 1.0f - v, v * (1.0f + a), 1.0f - v },
        { "LCR blend far right", 1, 1, 0, panRight, 1, 80, 0.0f, 0.0f, (1.0f + a) * (1.0f - v) + v * (1.0f + a) },
        { "not on the main stereo", 0, 0, 0, panCentre, 0, 0, 0.0f, 0.0f, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cchmix* mix = root->strips[0]->mix;
        // quietly leaves no record behind, so the gains below can only come from setParams.
        quietly(root->config->monoMode, c.mode);
        quietly(mix->st, c.st);
        quietly(root->strips[0]->link, c.link);
        quietly(mix->pan, c.pan);
        quietly(mix->mono, c.mono);
        quietly(mix->mlevel, c.mlevel);
        page->setParams(0);
        EXPECT_NEAR(page->gL, c.gL, 1e-5f);
        EXPECT_NEAR(page->gM, c.gM, 1e-5f);
        EXPECT_NEAR(page->gR, c.gR, 1e-5f);
    }
}

TEST_F(ChannelMainTest, MonoLevelSetsTheMonoGainInLrPlusMono)
{
    Cchmix* mix = root->strips[0]->mix;
    // Off the stereo bus and on the mono bus, only gM may be left, at the mono level itself: -0.19
    // dB is a factor of about 0.978.
    quietly(mix->st, 0);
    quietly(mix->mono, 1);
    quietly(mix->mlevel, 120); // -0.19 dB
    page->setParams(0);
    EXPECT_EQ(page->gL, 0.0f);
    EXPECT_EQ(page->gR, 0.0f);
    EXPECT_NEAR(page->gM, std::pow(10.0f, mix->mlevel->getFloat() / 20.0f), 1e-5f);
    set(mix->mono, 0);
    EXPECT_EQ(page->gM, 0.0f);
}

TEST_F(ChannelMainTest, GainMetersShowTheLevelIndexAtTheFader)
{
    page->setParams(0);
    // (0 + 30) * 161 / 40 + 0.5 = 121.25
    EXPECT_EQ(meterIndex(ChannelMain::gainLeft), 121);
    EXPECT_EQ(meterIndex(ChannelMain::gainRight), 121);
    EXPECT_EQ(meterIndex(ChannelMain::gainMono), 0);

    // The scale is made of straight pieces and the index is cut, not rounded up: -20 dB gives
    // 60.875 and so 60. 4e-7 is about -128 dB, under the -90 dB where the lowest piece runs out,
    // and must give 0 just as a gain of zero does, which has no finite logarithm.
    const struct
    {
        float lin;
        int index;
    } levels[] = {
        { 0.0f, 0 },        { 4e-7f, 0 },      { 1.0f, 121 },
        { std::pow(10.0f, -20.0f / 20.0f), 60 },  // (-20 + 50) * 161 / 80 + 0.5
        { std::pow(10.0f, -40.0f / 20.0f), 30 },  // (-40 + 70) * 161 / 160 + 0.5
        { std::pow(10.0f, -80.0f / 20.0f), 3 },   // (-80 + 90) * 161 / 480 + 0.5
        { std::pow(10.0f, 10.0f / 20.0f), 161 },
    };
    for (const auto& l : levels)
        EXPECT_EQ(channelmain_levelIndex(l.lin), l.index) << l.lin;
}

TEST_F(ChannelMainTest, GainsFollowTheirRecords)
{
    Cchmix* mix = root->strips[0]->mix;
    page->setParams(0);
    set(mix->pan, panRight);
    EXPECT_EQ(page->gL, 0.0f);
    EXPECT_EQ(page->panFader.getValue(), panRight);
    EXPECT_EQ(page->panBox.getText(), "+100");
    EXPECT_EQ(meterIndex(ChannelMain::gainLeft), 0);

    set(mix->st, 0);
    EXPECT_FALSE(page->stereoToggle.getToggleState());
    EXPECT_EQ(page->gR, 0.0f);
    set(mix->st, 1);
    EXPECT_TRUE(page->stereoToggle.getToggleState());

    set(mix->fader, 0);
    // The meter shows gain and fader together, so a closed fader brings it to 0 although the gain
    // itself leaves the fader out.
    EXPECT_EQ(meterIndex(ChannelMain::gainRight), 0);
    set(mix->fader, faderZero);
    // Fully right adds 3 dB: (2.99 + 30) * 161 / 40 + 0.5 = 133.3, above the 121 of a centred
    // strip.
    EXPECT_GT(meterIndex(ChannelMain::gainRight), 121);

    set(mix->mono, 1);
    set(mix->mlevel, 120);
    // Pan is still fully right here; outside LCR mode it does not touch the mono gain, which is
    // 0.978 at level 120.
    EXPECT_GT(page->gM, 0.9f);
    EXPECT_EQ(page->monoLevel.fader.getValue(), 120.0);
    set(root->config->monoMode, 1);
    EXPECT_TRUE(page->panMode.buttons[1]->getToggleState());
    // Fully right in LCR: the centre gets nothing.
    EXPECT_EQ(page->gM, 0.0f);
}

TEST_F(ChannelMainTest, GainMetersScaleTheStripLevel)
{
    meter_connected = meterLinkUp;
    quietly(root->strips[0]->mix->pan, panRight);
    page->setParams(0);
    // Only the fourth value is set, so the right meter has to show it times the right gain: 0.5 *
    // 1.41254 = 0.706, about -3 dB. The left gain is zero, and its meter must stay at or below -60
    // dB.
    const float levels[4] = { 0.0f, 0.0f, 0.0f, 0.5f };
    sMSG record{};
    record.kind = MSG_METERS;
    record.type = 1;
    record.index = 6;
    record.payload = const_cast<float*>(levels);
    page->processMessage(&record);
    EXPECT_LE(page->gainMeters[ChannelMain::gainLeft].level[0], -60.0f);
    EXPECT_NEAR(page->gainMeters[ChannelMain::gainRight].level[0], 20.0f * std::log10(0.5f * (1.0f + a)), 0.1f);
}

TEST_F(ChannelMainTest, WhatEachStripKindShows)
{
    struct Case
    {
        int strip;
        bool page, stereo, pan, panBound, mono, meters, automix;
    };
    // The mono toggle goes with the stereo column and the pan mode with the meters column. Strip
    // 64 keeps just its groups, 71 shows a pan that is bound to no parameter, and 72 hides the
    // page itself.
    const Case cases[] = {
        { 0, true, true, true, true, true, true, true },
        { 10, true, true, true, true, true, true, false },
        { 50, true, true, true, true, true, true, false },
        { 64, true, false, false, false, false, false, false },
        { 70, true, false, true, true, false, false, false },
        { 71, true, false, true, false, false, true, false },
        { 72, false, false, false, false, false, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        page->setParams(c.strip);
        EXPECT_EQ(page->isVisible(), c.page);
        if (!c.page)
            continue;
        EXPECT_EQ(page->stereoToggle.isVisible(), c.stereo);
        EXPECT_EQ(page->monoToggle.isVisible(), c.stereo);
        EXPECT_EQ(page->panFader.isVisible(), c.pan);
        EXPECT_EQ(page->panBox.isVisible(), c.pan);
        EXPECT_EQ(page->panFader.param != nullptr, c.panBound);
        EXPECT_EQ(page->monoLevel.isVisible(), c.mono);
        EXPECT_EQ(page->monoBox.isVisible(), c.mono);
        for (const mFader& m : page->gainMeters)
            EXPECT_EQ(m.isVisible(), c.meters);
        EXPECT_EQ(page->panMode.isVisible(), c.meters);
        for (juce::Component* part : std::initializer_list<juce::Component*>{
                 &page->weightFader, &page->weightBox, &page->weightScale, &page->amixMeter, &page->amixX, &page->amixY })
            EXPECT_EQ(part->isVisible(), c.automix);
        for (const gButton& b : page->dcaButtons)
            EXPECT_TRUE(b.isVisible());
        EXPECT_TRUE(page->muteGrid.isVisible());
        if (c.strip > 63)
        {
            // From strip 64 on the page predicts no gain, even where the meters are shown, as on
            // 71.
            EXPECT_EQ(page->gL + page->gM + page->gR, 0.0f);
            EXPECT_EQ(meterIndex(ChannelMain::gainLeft), 0);
        }
    }
    // The mono/centre strip has no pan to edit.
    page->setParams(71);
    // A synchronous notification runs the fader's listeners as a drag would; with no parameter
    // bound, nothing may be notified.
    page->panFader.setValue(80.0, juce::sendNotificationSync);
    EXPECT_TRUE(notified().empty());
}

TEST_F(ChannelMainTest, InsertedEffectsReturnKeepsOnlyItsGroups)
{
    Cparam* side = root->fxunits[0]->source->l;
    quietly(side, 0); // "INS"
    page->setParams(40);
    EXPECT_TRUE(page->insertedReturn);
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &page->stereoToggle, &page->monoToggle, &page->panFader, &page->panBox, &page->monoLevel, &page->monoBox,
             &page->gainMeters[0], &page->gainMeters[1], &page->gainMeters[2], &page->panMode })
        EXPECT_FALSE(part->isVisible());
    EXPECT_TRUE(page->dcaButtons[2].isVisible());
    // triggerClick only posts the click, so the messages must be pumped before the model shows it.
    page->dcaButtons[2].triggerClick();
    page->muteButtons[1].triggerClick();
    pumpMessages();
    // Button n flips bit n: the third DCA button gives 1 << 2, the second mute button 1 << 1.
    EXPECT_EQ(root->strips[40]->grp->dca->value, 0b100);
    EXPECT_EQ(root->strips[40]->grp->mute->value, 0b10);
    deliver();
    EXPECT_TRUE(page->dcaButtons[2].getToggleState());
    EXPECT_TRUE(page->muteButtons[1].getToggleState());
    writePng(snapshot(*page), "channelmain_insert.png");

    // The right side of the slot is no insert; the left no longer either.
    page->setParams(41);
    EXPECT_FALSE(page->insertedReturn);
    EXPECT_TRUE(page->panFader.isVisible());
    // With the slot off insert, setParams has to show again what it hid for this same strip.
    quietly(side, 1);
    page->setParams(40);
    EXPECT_FALSE(page->insertedReturn);
    EXPECT_TRUE(page->stereoToggle.isVisible());
    EXPECT_TRUE(page->gainMeters[0].isVisible());
}

TEST_F(ChannelMainTest, GroupButtonsFlipTheirBitAndFollowRecords)
{
    page->setParams(0);
    Cgrpmap* grp = root->strips[0]->grp;
    page->dcaButtons[7].triggerClick();
    page->muteButtons[5].triggerClick();
    pumpMessages();
    EXPECT_EQ(grp->dca->value, 0x80);
    EXPECT_EQ(grp->mute->value, 0x20);
    // The buttons wait for the change to come back.
    EXPECT_FALSE(page->dcaButtons[7].getToggleState());
    deliver();
    EXPECT_TRUE(page->dcaButtons[7].getToggleState());
    EXPECT_TRUE(page->muteButtons[5].getToggleState());
    // The same click takes the bit out again, so the map ends at 0.
    page->dcaButtons[7].triggerClick();
    pumpMessages();
    deliver();
    EXPECT_EQ(grp->dca->value, 0);
    EXPECT_FALSE(page->dcaButtons[7].getToggleState());
    // Another strip's memberships change nothing here.
    set(root->strips[3]->grp->dca, 1);
    EXPECT_FALSE(page->dcaButtons[0].getToggleState());
}

TEST_F(ChannelMainTest, DcaButtonsWearTheirDcasColours)
{
    // Colours 8 and 12 are 0 and 4 turned round: the name colour moves from the text to the fill.
    const struct
    {
        int colour;
        juce::uint32 on, textOn;
    } cases[] = {
        { 0, 0xff606060, namecolours[0] },
        { 4, 0xff000000, namecolours[4] },
        { 8, namecolours[0], 0xff808080 },
        { 12, namecolours[4], 0xff000000 },
    };
    page->setParams(0);
    // This colour belongs to a DCA and not to the shown strip, so the page must follow its record
    // while strip 0 is bound.
    Cparam* colour = root->dcas[3]->config->color;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colour);
        set(colour, c.colour);
        const gButton& b = page->dcaButtons[3];
        EXPECT_EQ(b.findColour(juce::TextButton::buttonOnColourId).getARGB(), c.on);
        EXPECT_EQ(b.findColour(juce::TextButton::textColourOnId).getARGB(), c.textOn);
    }
    // Puts the colour back, as SetUp does not reset it.
    quietly(colour, 0);
}

TEST_F(ChannelMainTest, AutomixGroupsWeightAndGain)
{
    meter_connected = meterLinkUp;
    Cchautomix* am = root->strips[3]->automix;
    page->setParams(3);
    EXPECT_EQ(page->weightFader.param, am->weight);
    // The second click goes to amixY while amixX is lit, so a strip can change group directly,
    // from 1 to 2.
    for (auto [button, group] : { std::pair{ &page->amixX, 1 }, std::pair{ &page->amixY, 2 } })
    {
        button->triggerClick();
        pumpMessages();
        EXPECT_EQ(am->group->value, group);
        deliver();
        EXPECT_TRUE(button->getToggleState());
    }
    // Clicking the lit button leaves the group, which is value 0.
    page->amixY.triggerClick();
    pumpMessages();
    EXPECT_EQ(am->group->value, 0);
    deliver();
    EXPECT_FALSE(page->amixX.getToggleState());
    EXPECT_FALSE(page->amixY.getToggleState());

    set(am->weight, 30);
    EXPECT_EQ(page->weightFader.getValue(), 30.0);
    EXPECT_EQ(page->weightBox.getText(), page->weightBox.shownText());

    // Batch 16: the strip's automix gain, only while its group is enabled.
    std::vector<short> batch(96, 0);
    // The automix gains start at entry 88, one per strip, so strip 3 reads entry 91.
    batch[88 + 3] = -1536; // 6 dB
    sMSG record{};
    record.kind = MSG_METERS;
    record.type = 1;
    record.index = 16;
    record.payload = batch.data();
    const float floor = page->amixMeter.level[0];
    quietly(am->group, 1);
    page->processMessage(&record);
    EXPECT_EQ(page->amixMeter.level[0], floor);
    // amixenable counts groups from zero, so entry 0 belongs to group 1. The same record that was
    // ignored a moment ago now moves the meter.
    quietly(root->config->amixenable[0], 1);
    page->processMessage(&record);
    EXPECT_NE(page->amixMeter.level[0], floor);
    // Outside any group the record must bring the meter back to its floor, not leave the last gain
    // standing.
    quietly(am->group, 0);
    page->processMessage(&record);
    EXPECT_EQ(page->amixMeter.level[0], floor);
    writePng(snapshot(*page), "channelmain_channel.png");
}

TEST_F(ChannelMainTest, GridButtonsOpenTheMembershipGrids)
{
    // Puts the page on the desktop, where the callouts open as top-level components. The parent
    // only borrows the page, which the fixture goes on owning.
    juce::Component parent;
    parent.setBounds(0, 0, 1000, 306);
    parent.addAndMakeVisible(*page);
    parent.addToDesktop(0);
    page->setParams(0);
    for (auto [button, mute] : { std::pair{ &page->dcaGrid, false }, std::pair{ &page->muteGrid, true } })
    {
        button->triggerClick();
        GroupSelect* grid = nullptr;
        // The callout does not open within the click call, so this pumps until a CallOutBox on the
        // desktop has a GroupSelect among its children.
        pumpUntil([&grid] {
            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                if (auto* box = dynamic_cast<juce::CallOutBox*>(juce::Desktop::getInstance().getComponent(i)))
                    for (auto* child : box->getChildren())
                        if ((grid = dynamic_cast<GroupSelect*>(child)) != nullptr)
                            return true;
            return false;
        });
        // Has to end the test on failure, because the next lines read through the pointer.
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->mute, mute);
        // Closes the grid before the next round, or the search could find this one again in place
        // of the new one.
        popup_close(*grid);
        pumpMessages();
    }
    parent.removeFromDesktop();
}
} // namespace
