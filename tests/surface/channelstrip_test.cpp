// The channel strip: solo rules, the bus and mono views, hard mute, group
// membership clicks and automix, and how records refresh what it shows.
#include "surface_env.h"

#include "common/records.h"

#include "widgets/striptext.h"

namespace
{
// Drives strips as a user and the console would: clicks and fader moves go in through the widgets,
// other changes through the model, and deliver() brings the strips up to date before they are
// checked. The tests then compare the model's values with what the strips display. The table tests
// run their cases on one fixture, so each case first presets the values its rule depends on and
// initialises the section again. One index from 0 to 79 addresses channels, buses, matrices, mains
// and DCAs alike.
constexpr int dca3 = 74;
constexpr int dca5 = 76;
// Buses start at strip 48 and DCAs at strip 72, while the names count from 1: bus 3 is 48 + 2 =
// 50, DCA 5 is 72 + 4 = 76.
constexpr int bus3 = 50;
constexpr int mainStereo = 70;

using ChannelStripTest = StripAreaTest;

Cparam* soloOf(int strip) { return root->stat->solosw[strip]; }

// triggerClick() only posts the click, so messages are pumped for the button's handler to run
// before this returns. Callers follow it with deliver() before they look at the strips.
void clickOn(juce::Button& b)
{
    b.triggerClick();
    pumpMessages(5);
}

TEST_F(ChannelStripTest, SoloRules)
{
    struct Case
    {
        const char* what;
        std::vector<int> soloedBefore;
        int linkPair; // strip index of the even strip of a linked pair, or -1
        bool exclusive;
        bool followSolo;
        int clicked;
        // In ascending strip order, because the check below collects the soloed strips from 0
        // upwards and compares the vectors as they are.
        std::vector<int> soloedAfter;
        // The selection starts at strip 0 in each case, so 0 here means that the click did not
        // move it.
        int selection;
    };
    const Case cases[] = {
        { "DCA solos exclude each other", { dca5 }, -1, false, false, dca3, { dca3 }, 0 },
        { "channels add up", { 3 }, -1, false, false, 2, { 2, 3 }, 0 },
        { "a linked pair solos together", {}, 0, false, false, 0, { 0, 1 }, 0 },
        { "and unsolos together", { 0, 1 }, 0, false, false, 0, {}, 0 },
        { "follow solo selects the soloed bus", {}, -1, false, true, bus3, { bus3 }, bus3 },
        { "unsoloing moves nothing", { bus3 }, -1, false, true, bus3, {}, 0 },
        { "a DCA never moves the selection", {}, -1, false, true, dca3, { dca3 }, 0 },
        { "nor with exclusive solo", {}, -1, true, true, dca3, { dca3 }, 0 },
        { "exclusive solo solos one strip", { 3, 9 }, -1, true, false, 5, { 5 }, 0 },
        { "exclusive solo with follow solo", {}, -1, true, true, 5, { 5 }, 5 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 80; ++k)
            preset(soloOf(k), 0);
        for (int k : c.soloedBefore)
            preset(soloOf(k), 1);
        for (Cparam* link : root->config->links)
            preset(link, 0);
        // The link is set on the even strip only: with linkPair 0, strip 0 carries it for strips 0
        // and 1.
        if (c.linkPair >= 0)
            preset(root->strips[c.linkPair]->link, 1);
        preset(root->config->solo->exclusive, c.exclusive ? 1 : 0);
        preset(root->config->solo->followsolo, c.followSolo ? 1 : 0);
        preset(root->stat->selidx, 0);
        // Bank 5 shows strips 0 to 79, so whichever strip a row names can be clicked and
        // inspected.
        showBank(5);
        section->initFaderSection();
        // Reset after the setup, so the count covers only what the click causes.
        solostateSends = 0;

        clickOn(cs(c.clicked).solo);
        deliver();
        std::vector<int> soloed;
        for (int k = 0; k < 80; ++k)
            if (soloOf(k)->value == 1)
                soloed.push_back(k);
        EXPECT_EQ(soloed, c.soloedAfter);
        EXPECT_EQ(root->stat->selidx->value, c.selection);
        // Strip 3 and DCA 5 are soloed beforehand in some rows, so this also catches a switch left
        // lit after a click elsewhere cleared its solo: clicking strip 5 with exclusive solo must
        // turn off the switch of strip 3.
        for (int k : { c.clicked, 3, dca5 })
            EXPECT_EQ(cs(k).solo.getToggleState(), soloOf(k)->value == 1) << "switch of strip " << k;
        if (!c.exclusive)
        {
            EXPECT_GE(solostateSends, 1) << "the console hears the solo switches";
        }
    }
}

// The bus master counts buses from 0: 4 is bus 5, whose own strip is 48 + 4 = 52 and whose send is
// at index 4 of the channel's sends. The values 16 and 17 lie past the sixteen buses and select
// the normal and the mono view.
TEST_F(ChannelStripTest, BusViewEditsTheSendToTheMaster)
{
    preset(root->strips[52]->config->color, 5);
    local->busmaster->setInt(4);
    deliver();

    ChannelStrip& ch1 = cs(0);
    Cchsend* send = root->strips[0]->mix->sends[4];
    EXPECT_EQ(ch1.fader.faderParam, send->level);
    EXPECT_EQ(ch1.valueBox.param, send->level);
    EXPECT_EQ(ch1.sendOn.param, send->on);
    EXPECT_TRUE(ch1.sendOn.isVisible());
    EXPECT_FALSE(ch1.onSwitch.isVisible());
    for (const kButton& m : ch1.muteIndicators)
        EXPECT_FALSE(m.isVisible());
    // The frame takes bus 5's colour.
    const juce::Image image = ch1.createComponentSnapshot(ch1.getLocalBounds());
    EXPECT_EQ(image.getPixelAt(1, 200).getARGB(), namecolour(5).getARGB());

    // Moving the fader edits the send.
    ch1.fader.fader.setValue(100, juce::sendNotificationSync);
    // The notification is synchronous, so the send has changed by the time setValue() returns and
    // no deliver() is needed.
    EXPECT_EQ(send->level->value, 100);

    // Buses keep their own faders.
    EXPECT_EQ(cs(48).fader.faderParam, root->strips[48]->mix->fader);
    EXPECT_TRUE(cs(48).onSwitch.isVisible());

    // Mono/centre view: buses too show their mono level.
    local->busmaster->setInt(17);
    deliver();
    EXPECT_EQ(cs(48).fader.faderParam, root->strips[48]->mix->mlevel);
    EXPECT_EQ(cs(48).sendOn.param, root->strips[48]->mix->mono);
    // Strip 64 is a matrix, which keeps its fader in the mono view.
    EXPECT_EQ(cs(64).fader.faderParam, root->strips[64]->mix->fader);

    // Back to normal.
    local->busmaster->setInt(16);
    deliver();
    EXPECT_EQ(ch1.fader.faderParam, root->strips[0]->mix->fader);
    EXPECT_EQ(ch1.onSwitch.param, root->strips[0]->mix->on);
    EXPECT_FALSE(ch1.sendOn.isVisible());
    EXPECT_TRUE(ch1.muteIndicators[0].isVisible());
}

TEST_F(ChannelStripTest, MeterBarsAndAutomixControls)
{
    for (int k = 0; k < 80; ++k)
        EXPECT_EQ(cs(k).fader.barCount, k == mainStereo ? 2 : 1) << k;
    // Both sides of the boundary: strip 7 has an automix control, strip 8 a null pointer, so code
    // going through the strips must check before using it.
    EXPECT_NE(cs(7).automix, nullptr);
    EXPECT_EQ(cs(8).automix, nullptr);

    // Group X while X is enabled shows the automix control.
    preset(root->config->amixenable[0], 1);
    clickOn(*cs(3).automix);
    deliver();
    EXPECT_EQ(root->strips[3]->automix->group->value, 1);
    EXPECT_EQ(cs(3).automix->getButtonText(), "X");
    EXPECT_TRUE(cs(3).fader.amixShown);
    // Disabling X hides it again.
    root->config->amixenable[0]->setInt(0);
    deliver();
    // Only the control is hidden. The strip is still in group 1, which the next click then clears.
    EXPECT_FALSE(cs(3).fader.amixShown);
    // With neither group enabled a click clears the group.
    clickOn(*cs(3).automix);
    deliver();
    EXPECT_EQ(root->strips[3]->automix->group->value, 0);
}

// Without inverted mutes a hard mute changes the text colour, 0xffff4242 instead of 0xffbdbbba,
// and the fill stays 0xff515050. With inverted mutes the text stays 0xff22ff22 and the fill drops
// from that green to 0xff515050.
TEST_F(ChannelStripTest, HardMute)
{
    struct Case
    {
        const char* what;
        int hardmute, dcamute, invert;
        bool engaged; // mute group 2 engaged (hard mute) or DCA 1 off (DCA mute)
        bool hardMuted;
        const char* label;
        juce::uint32 onText;
        juce::uint32 onColour;
    };
    const Case cases[] = {
        { "engaged mute group 2", 1, 0, 0, true, true, "Mute", 0xffff4242, 0xff515050 },
        { "group 2 not engaged", 1, 0, 0, false, false, "Mute", 0xffbdbbba, 0xff515050 },
        { "DCA mute: DCA 1 off", 0, 1, 0, true, true, "Mute", 0xffff4242, 0xff515050 },
        { "inverted mutes, hard-muted", 1, 0, 1, true, true, "On", 0xff22ff22, 0xff515050 },
        { "inverted mutes, active", 1, 0, 1, false, false, "On", 0xff22ff22, 0xff22ff22 },
        { "hard mute off", 0, 0, 0, true, false, "Mute", 0xffbdbbba, 0xff515050 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        preset(root->strips[0]->mix->on, 1);
        // Memberships are bit masks counted from bit 0: 1 << 1 joins mute group 2, 1 << 0 joins
        // DCA 1.
        preset(root->strips[0]->grp->mute, 1 << 1);
        preset(root->strips[0]->grp->dca, 1 << 0);
        // Mute group 2 starts disengaged and DCA 1 on, so the record sent below brings a real
        // change in the rows that engage one of them.
        preset(root->config->muteGroups[1], 0);
        preset(root->dcas[0]->on, 1);
        preset(root->prefs->hardmute, c.hardmute);
        preset(root->prefs->dcamute, c.dcamute);
        preset(root->prefs->invertmutes, c.invert);
        section->initFaderSection();
        // Discards what the setup left waiting, so the strip learns of the engagement only from
        // the record that follows.
        records();
        // The change arrives as a record, as from the console.
        if (c.engaged)
            (c.dcamute != 0 ? root->dcas[0]->on : root->config->muteGroups[1])->setInt(c.dcamute != 0 ? 0 : 1);
        deliver();
        const kButton& on = cs(0).onSwitch;
        EXPECT_EQ(cs(0).hardMuted, c.hardMuted);
        // The toggle state follows the strip's own on value even while it is hard-muted; hardMuted
        // and the colours carry the difference.
        EXPECT_TRUE(on.getToggleState()) << "its own on is 1";
        EXPECT_EQ(on.getButtonText(), c.label);
        EXPECT_EQ(on.findColour(juce::TextButton::textColourOnId).getARGB(), c.onText);
        EXPECT_EQ(on.findColour(juce::TextButton::buttonOnColourId).getARGB(), c.onColour);
    }
}

// Indicator n toggles bit n of the strip's mask and leaves the others: DCA indicator 2 gives 1 <<
// 2 = 4, mute indicator 4 gives 1 << 4 = 16. Colour 12 is the inverted form of colour 4, so it
// goes into the fill, while the plain colour 3 goes into the text.
TEST_F(ChannelStripTest, MembershipIndicatorsToggleTheirBits)
{
    ChannelStrip& ch = cs(10);
    preset(root->dcas[2]->config->color, 12);
    clickOn(ch.dcaIndicators[2]);
    clickOn(ch.muteIndicators[4]);
    deliver();
    EXPECT_EQ(root->strips[10]->grp->dca->value, 1 << 2);
    EXPECT_EQ(root->strips[10]->grp->mute->value, 1 << 4);
    EXPECT_TRUE(ch.dcaIndicators[2].getToggleState());
    EXPECT_EQ(ch.dcaIndicators[2].getButtonText(), "3");
    // An unlit indicator shows a single blank instead of its number.
    EXPECT_EQ(ch.dcaIndicators[0].getButtonText(), " ");
    // An inverted DCA colour fills the indicator.
    EXPECT_EQ(ch.dcaIndicators[2].findColour(juce::TextButton::buttonOnColourId).getARGB(), namecolour(4).getARGB());
    EXPECT_TRUE(ch.muteIndicators[4].getToggleState());
    // A DCA's colour change recolours the indicators showing it.
    root->dcas[2]->config->color->setInt(3);
    deliver();
    EXPECT_EQ(ch.dcaIndicators[2].findColour(juce::TextButton::textColourOnId).getARGB(), namecolour(3).getARGB());
    // And back to the colour it had before.
    root->dcas[2]->config->color->setInt(12);
    deliver();
    EXPECT_EQ(ch.dcaIndicators[2].findColour(juce::TextButton::buttonOnColourId).getARGB(), namecolour(4).getARGB());
    // DCA strips show no membership.
    EXPECT_FALSE(cs(dca3).dcaIndicators[0].isVisible());
    EXPECT_FALSE(cs(dca3).muteIndicators[0].isVisible());
    clickOn(ch.dcaIndicators[2]);
    deliver();
    // The second click clears the bit again: 4 becomes 0.
    EXPECT_EQ(root->strips[10]->grp->dca->value, 0);
}

TEST_F(ChannelStripTest, RecordsRefreshNameFaderAndSource)
{
    ChannelStrip& ch = cs(1);
    root->strips[1]->config->nameText->setString("Snare", 5);
    root->strips[1]->mix->fader->setInt(700);
    root->strips[1]->config->source->setInt(0);
    root->dcas[2]->fader->setInt(300);
    deliver();
    EXPECT_EQ(ch.scribble.name, "Snare");
    EXPECT_EQ(static_cast<int>(ch.fader.fader.getValue()), 700);
    // Compared with the box's own formatting, so the test proves the text was refreshed without
    // fixing how a level is written.
    EXPECT_EQ(ch.valueBox.getText(), ch.valueBox.shownText());
    EXPECT_FALSE(ch.scribble.source) << "no input source: a black field";
    EXPECT_EQ(static_cast<int>(cs(dca3).fader.fader.getValue()), 300) << "DCA records carry the DCA's own index";
    root->strips[1]->config->nameText->setString("", 0);
    deliver();
    // Default names count from 1 and are padded to two digits, so strip index 1 reads "Ch 02".
    EXPECT_EQ(ch.scribble.name, "Ch 02");
}

// A picture of a bank to look at: bank 1 with names, colours, a bus view
// frame and a soloed, linked, selected pair.
TEST_F(ChannelStripTest, BankForLookingAt)
{
    for (int k = 0; k < 16; ++k)
    {
        preset(root->strips[k]->config->source, 1);
        // Turns off strips 0, 3, 6, 9, 12 and 15, so the picture has both switch states.
        preset(root->strips[k]->mix->on, k % 3 != 0 ? 1 : 0);
    }
    root->strips[0]->config->nameText->setString("Kick", 4);
    preset(root->strips[0]->config->color, 9);
    preset(root->strips[2]->config->color, 4);
    preset(root->strips[2]->link, 1);
    preset(soloOf(2), 1);
    preset(soloOf(3), 1);
    preset(root->stat->selidx, 3);
    // Bits 0 and 2: the strip belongs to DCA 1 and DCA 3.
    preset(root->strips[4]->grp->dca, 0x5);
    showBank(1);
    const juce::Image image = section->createComponentSnapshot(section->getLocalBounds());
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile("test-output").getChildFile("bank1.png");
    file.getParentDirectory().createDirectory();
    // A FileOutputStream on an existing file writes on from its end, so an old picture has to go
    // first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    // Only the writing is checked; no pixel is compared.
    EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}
} // namespace
