/*
 * Changes parameters of the offline console tree and checks which other values move with them:
 * linked strips, mute groups, solo and cue lists, surface calls and loudspeaker groups. A test
 * lays down its starting values with setInt, setString or setFloat, mostly followed by settle(),
 * then makes the change under test with set() and reads the results straight from the tree. Links,
 * solos and options made earlier in a test stay in force for its later steps, so the order of the
 * steps matters. The flag link.connected decides whether linking and single changes copy values
 * here or are left to the console. Surface tests read the recorded MIDI messages and calls
 * instead, and clear them to narrow what they compare.
 */
#include "console_fixture.h"

#include <string>

namespace
{
class DerivedTest : public ConsoleFixture
{
protected:
    // Pairs count from 0, so chlink(2) joins strip indexes 4 and 5, which are channels 5-6.
    Cparam* chlink(int pair) { return root->config->links[pair]; }
    Cparam* solosw(int k) { return root->stat->solosw[k]; }
    // The bus index is relative to what the strip feeds: sends[0] of strip 3 goes to bus 1, while
    // sends[0] of strip 48 goes to matrix 1.
    Cchsend* send(int k, int bus) { return strip(k)->mix->sends[bus]; }
};

// ---------------------------------------------------------------- AES50 status

TEST(Aes50Map, DeviceLettersGiveOneKindDigitPerBlock)
{
    // In these rows A fills two blocks with 2, G four with 4, X four with 0, a small d one with 3,
    // and E fills up to the sixth block with 3. AE thus gives 22 and then 3333. Blocks left over
    // are spaces, and a device behind G, X or d adds nothing, as GE shows. A text of ten
    // characters is taken differently: its last six are the map as they stand.
    const struct
    {
        const char* text;
        const char* map;
    } cases[] = {
        { "AE", "223333" },         { "E", "333333" },        { "A", "22    " },   { "AA", "2222  " },
        { "AAAAE", "222222" },      { "AG", "224444" },       { "GE", "4444  " },  { "XA", "0000  " },
        { "B", "      " },          { "", "      " },         { "dA", "3     " },  { "AdR", "223   " },
        { "xyzA123412", "123412" }, { "ABCDEFGHIJ", "EFGHIJ" },
    };
    for (const auto& c : cases)
    {
        // Six blocks and the terminating zero that EXPECT_STREQ needs.
        char map[7];
        aes50_blockmap(c.text, map);
        EXPECT_STREQ(map, c.map) << c.text;
    }
}

// Head amps 32-79 belong to port A and 80-127 to port B, 48 each, so one digit of the block map
// covers eight of them.
TEST_F(DerivedTest, Aes50StatusSetsThePortsPreampModels)
{
    root->stat->aes50A->setString("AE", 2);
    settle();
    // AE maps to 223333: two blocks of eight make the first 16 preamps model 2, the other 32 model
    // 3.
    for (int c = 0; c < 48; ++c)
        EXPECT_EQ(root->headamps[32 + c]->model, c < 16 ? 2 : 3) << c;
    // The status of port A must not reach the preamps of port B.
    for (int c = 0; c < 48; ++c)
        EXPECT_EQ(root->headamps[80 + c]->model, 0) << c;
    root->stat->aes50B->setString("xyzA1234G1", 10);
    settle();
    // The ten characters end in 1234G1, one model for each eight preamps. G is no digit and gives
    // model 0, so preamps 32-39 of the port get 0 and 40-47 get 1.
    const int expected[6] = { 1, 2, 3, 4, 0, 1 };
    for (int c = 0; c < 48; ++c)
        EXPECT_EQ(root->headamps[80 + c]->model, expected[c / 8]) << c;
    EXPECT_EQ(root->headamps[0]->model, 2) << "the console's own preamps";
}

// ---------------------------------------------------------------- links offline

TEST_F(DerivedTest, LinkingChannelsCopiesValuesAndSpreadsThePans)
{
    Cchannel* ch1 = strip(0);
    Cchannel* ch2 = strip(1);
    // The left channel gets a value in each block that linking may copy; the right one gets its
    // own name and source, so that a wrong copy of those would show.
    ch1->config->nameText->setString("Vox", 3);
    ch1->config->source->setInt(7);
    ch1->config->color->setInt(3);
    ch1->gate->keysrc->setInt(5);
    ch1->mix->fader->setInt(700);
    ch1->mix->on->setInt(1);
    ch1->dyn->thr->setInt(33);
    ch1->eq->bands[0]->g->setInt(80);
    ch1->mix->sends[1]->level->setInt(90);
    ch1->mix->sends[0]->pan->setFloat(30.0f);
    ch2->config->nameText->setString("Gtr", 3);
    ch2->config->source->setInt(9);
    // With fdrmute and dynLink on and the other two options left alone, fader, mute and dynamics
    // go across but the equaliser does not.
    root->config->fdrmute->setInt(1);
    root->config->dynLink->setInt(1);
    settle();

    set(chlink(0), 1);
    EXPECT_EQ(ch2->mix->fader->value, 700);
    EXPECT_EQ(ch2->mix->on->value, 1);
    EXPECT_EQ(ch2->dyn->thr->value, 33);
    EXPECT_EQ(ch2->config->color->value, 3);
    EXPECT_EQ(ch2->mix->sends[1]->level->value, 90);
    EXPECT_NE(ch2->eq->bands[0]->g->value, 80) << "eq link option off";
    // Name, source and key source belong to the single channel and stay as they were, whatever the
    // options say.
    EXPECT_EQ(textOf(ch2->config->nameText), "Gtr");
    EXPECT_EQ(ch2->config->source->value, 9);
    EXPECT_EQ(ch2->gate->keysrc->value, 0);
    EXPECT_FLOAT_EQ(ch1->mix->pan->getFloat(), -100.0f);
    EXPECT_FLOAT_EQ(ch2->mix->pan->getFloat(), 100.0f);
    // Pan is checked on the first send of each bus pair, hence the step of two. The 30.0 put on
    // send 0 earlier is overwritten by the spread.
    for (int b = 0; b < 16; b += 2)
    {
        EXPECT_FLOAT_EQ(ch1->mix->sends[b]->pan->getFloat(), -100.0f) << b;
        EXPECT_FLOAT_EQ(ch2->mix->sends[b]->pan->getFloat(), 100.0f) << b;
    }

    // Unlinking centres only the pans that are still spread.
    setFloat(ch1->mix->sends[2]->pan, -50.0f);
    set(chlink(0), 0);
    EXPECT_FLOAT_EQ(ch1->mix->pan->getFloat(), 0.0f);
    EXPECT_FLOAT_EQ(ch2->mix->pan->getFloat(), 0.0f);
    EXPECT_FLOAT_EQ(ch1->mix->sends[0]->pan->getFloat(), 0.0f);
    EXPECT_FLOAT_EQ(ch1->mix->sends[2]->pan->getFloat(), -50.0f);
    // The pair is judged as a whole: the left pan was moved to -50, so the right one keeps its 100
    // although it never left its end.
    EXPECT_FLOAT_EQ(ch2->mix->sends[2]->pan->getFloat(), 100.0f);
}

// One row of the link table. The param function picks the same parameter from whichever strip it
// is given, so a row can write one strip and read the other.
struct LinkCopyCase
{
    const char* what;
    // A pointer to member, because the tree exists only while a test runs and the option has to be
    // looked up in it then.
    Cparam* Cconfig::*option; // null: no option needed
    bool optionOn;
    Cparam* (*param)(Cchannel*);
    int value;
    bool copied;
};

TEST_F(DerivedTest, ChangesFollowALinkedPartnerAsTheLinkOptionsAllow)
{
    // The rows run in order on one tree and leave their values behind. Neighbouring rows for the
    // same parameter therefore use different numbers, such as 90 and then 91, so that a leftover
    // cannot pass for a copy.
    const LinkCopyCase cases[] = {
        { "eq band, eq off", &Cconfig::eqLink, false, [](Cchannel* s) { return s->eq->bands[0]->g; }, 90, false },
        { "eq band, eq on", &Cconfig::eqLink, true, [](Cchannel* s) { return s->eq->bands[0]->g; }, 91, true },
        { "eq on, eq on", &Cconfig::eqLink, true, [](Cchannel* s) { return s->eq->on; }, 1, true },
        { "fader, fdrmute off", &Cconfig::fdrmute, false, [](Cchannel* s) { return s->mix->fader; }, 500, false },
        { "fader, fdrmute on", &Cconfig::fdrmute, true, [](Cchannel* s) { return s->mix->fader; }, 501, true },
        { "dca bits, fdrmute on", &Cconfig::fdrmute, true, [](Cchannel* s) { return s->grp->dca; }, 5, true },
        { "gate, dyn off", &Cconfig::dynLink, false, [](Cchannel* s) { return s->gate->thr; }, 40, false },
        { "gate filter, dyn on", &Cconfig::dynLink, true, [](Cchannel* s) { return s->gate->filter->f; }, 41, true },
        { "insert, dyn on", &Cconfig::dynLink, true, [](Cchannel* s) { return s->insert->on; }, 1, true },
        { "trim, hadly off", &Cconfig::hadly, false, [](Cchannel* s) { return s->preamp->trim; }, 80, false },
        { "trim, hadly on", &Cconfig::hadly, true, [](Cchannel* s) { return s->preamp->trim; }, 81, true },
        { "delay, hadly on", &Cconfig::hadly, true, [](Cchannel* s) { return s->delay->time; }, 300, true },
        { "send level", nullptr, false, [](Cchannel* s) { return s->mix->sends[4]->level; }, 77, true },
        { "colour", nullptr, false, [](Cchannel* s) { return s->config->color; }, 4, true },
        { "source never", nullptr, false, [](Cchannel* s) { return s->config->source; }, 12, false },
        { "pan never", nullptr, false, [](Cchannel* s) { return s->mix->pan; }, 20, false },
        { "automix never", nullptr, false, [](Cchannel* s) { return s->automix->weight; }, 20, false },
    };
    set(chlink(2), 1); // channels 5-6
    for (const LinkCopyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.option != nullptr)
            set(root->config->*(c.option), c.optionOn ? 1 : 0);
        // The partner's old value is what a row that must not copy expects to find again; copied
        // rows do not use it.
        const int before = c.param(strip(5))->value;
        set(c.param(strip(4)), c.value);
        EXPECT_EQ(c.param(strip(5))->value, c.copied ? c.value : before);
        // The right strip leads just the same.
        if (c.copied)
        {
            set(c.param(strip(5)), c.value - 1);
            // One less than the row's value makes this a real change; for the on switches it goes
            // from 1 back to 0, so switching off is followed too.
            EXPECT_EQ(c.param(strip(4))->value, c.value - 1);
        }
    }
}

TEST_F(DerivedTest, ConnectedTheConsoleLinksButLinkOptionsStillCopy)
{
    // While connected, linking a pair copies nothing here, neither values nor the spread of the
    // pans.
    link.connected = true;
    strip(0)->mix->fader->setInt(600);
    strip(0)->eq->bands[1]->g->setInt(100);
    set(chlink(0), 1);
    EXPECT_NE(strip(1)->mix->fader->value, 600);
    EXPECT_EQ(strip(1)->mix->pan->value, 0) << "pans stay";
    set(root->config->eqLink, 1);
    // Switching the option on copies the equaliser of the pair that is already linked, connected
    // or not, so the 100 set before the link arrives now.
    EXPECT_EQ(strip(1)->eq->bands[1]->g->value, 100);
    set(strip(0)->eq->bands[1]->g, 30);
    EXPECT_EQ(strip(1)->eq->bands[1]->g->value, 100) << "single changes are the console's";
}

TEST_F(DerivedTest, LinkOptionSwitchedOnCopiesItsBlocksOfEveryLinkedPair)
{
    struct Case
    {
        Cparam* Cconfig::*option;
        Cparam* (*param)(Cchannel*);
    };
    const Case cases[] = {
        { &Cconfig::hadly, [](Cchannel* s) { return s->preamp->invert; } },
        { &Cconfig::eqLink, [](Cchannel* s) { return s->eq->bands[2]->q; } },
        { &Cconfig::dynLink, [](Cchannel* s) { return s->dyn->ratio; } },
        { &Cconfig::fdrmute, [](Cchannel* s) { return s->grp->mute; } },
    };
    // Connected, a single change does not follow to the partner, so a copy seen below can come
    // only from switching the option on.
    link.connected = true;
    set(chlink(3), 1); // channels 7-8
    for (const Case& c : cases)
    {
        c.param(strip(6))->setInt(1);
        set(root->config->*(c.option), 0);
        // Shows that the partner does not hold the value yet, without which the check after the
        // switch would prove nothing.
        EXPECT_NE(c.param(strip(7))->value, 1);
        set(root->config->*(c.option), 1);
        EXPECT_EQ(c.param(strip(7))->value, 1);
    }
    // Sources 3 and 4 lead to headamps[2] and headamps[3], one less than the source number. The
    // loop left hadly on, so it goes off and on again to make a fresh switch.
    strip(6)->config->source->setInt(3);
    strip(7)->config->source->setInt(4);
    root->headamps[2]->gain->setInt(77);
    set(root->config->hadly, 0);
    set(root->config->hadly, 1);
    EXPECT_EQ(root->headamps[3]->gain->value, 77);
}

TEST_F(DerivedTest, SendsToALinkedBusPairFollowEachOther)
{
    set(root->config->links[24], 1); // buses 1-2
    set(send(3, 0)->level, 120);
    // The links array goes on behind the channel pairs: 24 is buses 1-2 and 32 is matrices 1-2.
    // Either send of the pair leads the other.
    EXPECT_EQ(send(3, 1)->level->value, 120);
    set(send(3, 1)->on, 1);
    EXPECT_EQ(send(3, 0)->on->value, 1);
    set(send(3, 2)->level, 50);
    EXPECT_NE(send(3, 3)->level->value, 50) << "buses 3-4 not linked";

    set(root->config->links[32], 1); // matrices 1-2
    set(send(48, 0)->level, 33);
    EXPECT_EQ(send(48, 1)->level->value, 33);
}

TEST_F(DerivedTest, LinkingABusOrMatrixPairAlignsTheSendsToIt)
{
    // The sends are set before their pairs are linked, so linking itself has to align them. Strips
    // from 0 to 47 feed the bus pair, and strips 48 and 70 feed the matrix pair.
    send(0, 4)->level->setInt(100);
    send(0, 4)->on->setInt(1);
    send(31, 4)->level->setInt(60);
    send(47, 4)->level->setInt(20);
    send(70, 2)->level->setInt(44);
    send(48, 2)->level->setInt(45);
    settle();
    set(root->config->links[26], 1); // buses 5-6
    // Link 26 is two pairs after 24, so sends 4 and 5 belong together and the even one gives its
    // values to the odd one.
    EXPECT_EQ(send(0, 5)->level->value, 100);
    EXPECT_EQ(send(0, 5)->on->value, 1);
    EXPECT_EQ(send(31, 5)->level->value, 60);
    EXPECT_EQ(send(47, 5)->level->value, 20);
    set(root->config->links[33], 1); // matrices 3-4
    EXPECT_EQ(send(70, 3)->level->value, 44);
    EXPECT_EQ(send(48, 3)->level->value, 45);
}

TEST_F(DerivedTest, LinkedSolosAndHeadampsFollowOffline)
{
    set(solosw(10), 1);
    set(chlink(5), 1); // channels 11-12
    EXPECT_EQ(solosw(11)->value, 1) << "linking joins the solo";
    set(solosw(11), 0);
    EXPECT_EQ(solosw(10)->value, 0);

    // Head amps are found through the source of each strip: 11 and 12 lead to headamps[10] and
    // [11], which follow each other while the strips are linked and hadly is on.
    strip(10)->config->source->setInt(11);
    strip(11)->config->source->setInt(12);
    root->headamps[10]->gain->setInt(5);
    set(root->config->hadly, 1);
    set(root->headamps[10]->gain, 90);
    EXPECT_EQ(root->headamps[11]->gain->value, 90);
    set(root->headamps[11]->phantom, 1);
    EXPECT_EQ(root->headamps[10]->phantom->value, 1);
    set(root->config->hadly, 0);
    set(root->headamps[10]->gain, 20);
    // With hadly off the head amps part again: the first goes to 20 while its partner stays at the
    // 90 from before.
    EXPECT_EQ(root->headamps[11]->gain->value, 90);

    // Linking with hadly on gives the partner's head amp the same gain.
    strip(20)->config->source->setInt(21);
    strip(21)->config->source->setInt(22);
    root->headamps[20]->gain->setInt(123);
    set(root->config->hadly, 1);
    set(chlink(10), 1);
    EXPECT_EQ(root->headamps[21]->gain->value, 123);
}

// ---------------------------------------------------------------- mute groups

TEST_F(DerivedTest, MuteGroupsMuteAndUnmuteTheirMembers)
{
    // Group bits: strip 0 in 3, strip 1 in 3 and 5, strip 2 in 5, strip 50 in 3.
    const std::pair<int, int> members[] = { { 0, 0b000100 }, { 1, 0b010100 }, { 2, 0b010000 }, { 50, 0b000100 } };
    // Bit n of the mask stands for muteGroups[n], which is group n + 1, so 0b010100 is a member of
    // groups 3 and 5.
    for (const auto& [k, bits] : members)
    {
        strip(k)->grp->mute->setInt(bits);
        strip(k)->mix->on->setInt(1);
    }
    settle();
    set(root->config->muteGroups[2], 1);
    set(root->config->muteGroups[4], 1);
    EXPECT_EQ(strip(0)->mix->on->value, 0);
    EXPECT_EQ(strip(1)->mix->on->value, 0);
    EXPECT_EQ(strip(2)->mix->on->value, 0);
    EXPECT_EQ(strip(50)->mix->on->value, 0);
    EXPECT_EQ(strip(3)->mix->on->value, 0) << "never on";

    set(root->config->muteGroups[2], 0);
    EXPECT_EQ(strip(0)->mix->on->value, 1);
    EXPECT_EQ(strip(50)->mix->on->value, 1);
    // Unmuting looks at the groups still active: 0b010100 shares bit 4 with group 5, so only
    // strips without such a bit come back on.
    EXPECT_EQ(strip(1)->mix->on->value, 0) << "group 5 still mutes it";
    EXPECT_EQ(strip(2)->mix->on->value, 0);

    set(root->prefs->hardmute, 1);
    set(root->config->muteGroups[4], 0);
    EXPECT_EQ(strip(1)->mix->on->value, 0) << "hard mute: nothing is unmuted";
    set(root->config->muteGroups[2], 1);
    // Strip 0 has been on since group 3 was released, and with hard mute the group no longer
    // touches the switch.
    EXPECT_EQ(strip(0)->mix->on->value, 1) << "hard mute: nothing is muted";
}

// ---------------------------------------------------------------- solo

TEST_F(DerivedTest, FollowingTheSelectionSolosTheSelectedStrip)
{
    root->config->solo->followsel->setInt(1);
    set(solosw(20), 1);
    set(solosw(30), 1);
    // Cleared here so that the count covers the selection change and not the two solos before it.
    solostatesSent = 0;
    set(root->stat->selidx, 5);
    EXPECT_EQ(solosw(5)->value, 1);
    int on = 0;
    for (Cparam* sw : root->stat->solosw)
        on += sw->value;
    // The sum is 1, so strip 5 is the one solo left: following the selection drops the solos on
    // strips 20 and 30.
    EXPECT_EQ(on, 1);
    EXPECT_GE(solostatesSent, 1);

    set(chlink(2), 1); // 5-6, strip indexes 4-5
    set(root->stat->selidx, 4);
    set(root->stat->selidx, 5);
    // Selecting either side of a linked pair solos both, also when the selection moves within the
    // pair.
    EXPECT_EQ(solosw(4)->value, 1);
    EXPECT_EQ(solosw(5)->value, 1);

    set(root->config->solo->followsel, 0);
    set(root->stat->selidx, 9);
    EXPECT_EQ(solosw(9)->value, 0);
}

TEST_F(DerivedTest, SoloSwitchesKeepTheCueListAndSoloFlag)
{
    set(solosw(4), 1);
    set(solosw(49), 1);
    // The cue list holds strip indexes and ends at -1. While channel strip 4 is soloed, the solo
    // of strip 49 is not listed; it appears once strip 4 is released.
    EXPECT_EQ(cuesrc[0], 4);
    EXPECT_EQ(cuesrc[1], -1);
    EXPECT_EQ(root->stat->solo->value, 1);
    set(solosw(4), 0);
    EXPECT_EQ(cuesrc[0], 49);
    set(root->config->solo->busmode, 1);
    // With busmode on, the entry for strip 49 changes from 49 to 305, which is 256 more.
    EXPECT_EQ(cuesrc[0], 305);
    set(solosw(49), 0);
    EXPECT_EQ(root->stat->solo->value, 0);

    // A DCA solo follows membership changes of the DCA.
    set(solosw(73), 1);
    // Solo switch 73 is the DCA at index 1. It has no members yet, so the list is empty.
    EXPECT_EQ(cuesrc[0], -1);
    set(strip(8)->grp->dca, 2);
    set(root->dcas[1]->fader, 500);
    // Membership value 2 is bit 1, the soloed DCA, so strip 8 stands in for it in the list.
    EXPECT_EQ(cuesrc[0], 8);
}

TEST_F(DerivedTest, KeySoloLivesOnlyOnTheChannelScreensPagesTwoAndThree)
{
    const struct
    {
        int screen;
        int page;
        int keysolo;
    } cases[] = { { 0, 2, 1 }, { 0, 3, 1 }, { 0, 4, 0 }, { 0, 0, 0 }, { 1, 2, 0 }, { 5, 3, 0 } };
    // Each row starts on screen 0, page 2, where key solo can be on, then changes the page and
    // last the screen. Rows for another screen keep a page that would allow it, so the screen
    // alone has to end it.
    for (const auto& c : cases)
    {
        set(root->stat->screen, 0);
        set(root->stat->page[0], 2);
        set(root->stat->keysolo, 1);
        set(root->stat->page[0], c.page);
        set(root->stat->screen, c.screen);
        EXPECT_EQ(root->stat->keysolo->value, c.keysolo) << c.screen << " " << c.page;
    }
}

// ---------------------------------------------------------------- surface feedback

TEST_F(DerivedTest, SoloSwitchesLightTheSurfaceSoloLeds)
{
    surfaceOn(8); // strips 8-15 on the surface
    set(solosw(10), 1);
    set(solosw(30), 1);
    set(solosw(10), 0);
    // Each solo switch ends in a message for note 115, with 1 as long as at least one strip is
    // soloed. The message for the strip itself comes first, and only if that strip is on the
    // surface.
    const std::vector<MidiMessage> expected = {
        { 0x90, 10, 127 }, { 0x90, 115, 1 }, // strip 10 is surface strip 2
        { 0x90, 115, 1 },                    // strip 30 is not on the surface
        { 0x90, 10, 0 },   { 0x90, 115, 1 }, // strip 30 still soloed
    };
    EXPECT_EQ(midi.messages, expected);

    midi.messages.clear();
    set(root->prefs->remoteEnable, 0);
    set(solosw(11), 1);
    EXPECT_TRUE(midi.messages.empty()) << "remote disabled";
}

TEST_F(DerivedTest, SurfaceStateOfTheEditorTreeDrivesTheSurface)
{
    surfaceOn();
    Cmidinode* m = local->midi;
    m->encoder->setInt(4);
    m->effect->setInt(3);
    settle();
    surface.calls.clear();
    set(m->channel, 8);
    // A new channel bank takes the effect back to 0 and the encoder from 4 to 2, and the fader
    // bank is the first to be refreshed.
    EXPECT_EQ(m->effect->value, 0);
    EXPECT_EQ(m->encoder->value, 2);
    ASSERT_FALSE(surface.calls.empty());
    EXPECT_EQ(surface.calls.front(), "faderbank");

    rmt_fader[3] = 400;
    surface.calls.clear();
    set(m->par2fdr, 1);
    set(m->par2fdr, 0);
    const std::vector<MidiMessage> leds = { { 0x90, 50, 127 }, { 0x90, 50, 0 } };
    // The recorder is not cleared in this test, so the equality also shows that the channel change
    // above sent no MIDI.
    EXPECT_EQ(midi.messages, leds);
    // The fader position of 400 kept for the surface is dropped to -1 when the faders change their
    // use.
    EXPECT_EQ(rmt_fader[3], -1);
    const std::vector<std::string> calls = { "encoderbank", "encoderbank", "faderbank", "encoderbank" };
    EXPECT_EQ(surface.calls, calls);

    surface.calls.clear();
    set(root->stat->sendsonfader, 1);
    set(root->stat->selidx, 12);
    // Turning sends on fader on moves the faders once; a new selection is reported first and then
    // moves them again.
    const std::vector<std::string> selection = { "sends2fdr", "selidx 12", "sends2fdr" };
    EXPECT_EQ(surface.calls, selection);

    // With rmt_on false the values still change, but no surface call may follow.
    rmt_on = false;
    surface.calls.clear();
    set(m->fxparam, 5);
    set(m->channel, 3);
    EXPECT_TRUE(surface.calls.empty());
}

// ---------------------------------------------------------------- other state

TEST_F(DerivedTest, RecorderPositionsReachTheEditorTree)
{
    set(root->urec->sessionpos, 7);
    EXPECT_EQ(local->urec->session->value, 7);
    set(root->urec->markerpos, 3);
    EXPECT_EQ(local->urec->marker->value, 3);
}

TEST_F(DerivedTest, LoudspeakerGroupsShareEqualiserAndModel)
{
    UVspeaker* a = root->outputs[22]->uV;
    UVspeaker* b = root->outputs[23]->uV;
    UVspeaker* c = root->outputs[30]->uV;
    // All three start with the same group and the same speaker type, the two things that sharing a
    // model depends on.
    for (UVspeaker* s : { a, b, c })
    {
        s->speaker->setInt(2);
        s->group->setInt(1);
    }
    settle();
    set(a->eq, 3);
    // The equaliser goes to the whole group, from whichever output it was changed on.
    EXPECT_EQ(b->eq->value, 3);
    EXPECT_EQ(c->eq->value, 3);
    set(b->model, 4);
    EXPECT_EQ(a->model->value, 4);
    EXPECT_EQ(c->model->value, 4);

    // A new speaker type keeps a model only when the type has it.
    set(c->speaker, 5); // 4 entries: models 0-3
    // Model 4 came from the group, but type 5 ends at model 3, so it falls back to 0.
    EXPECT_EQ(c->model->value, 0);
    set(c->model, 2);
    EXPECT_EQ(a->model->value, 4) << "other speaker types keep theirs";
    set(c->speaker, 2);
    EXPECT_EQ(c->model->value, 4) << "takes the model of its speaker type";

    UVspeaker* alone = root->outputs[35]->uV;
    alone->model->setInt(6);
    set(alone->speaker, 3);
    EXPECT_EQ(alone->model->value, 0);
    set(alone->group, 1);
    EXPECT_EQ(alone->eq->value, 3) << "joining a group takes its equaliser";
}

TEST_F(DerivedTest, RoutingSwitchRefreshesTheSelectedInputBlocks)
{
    set(root->config->routing->routswitch, 1);
    std::vector<int> seen;
    // Set by hand instead of with set(), because the test has to see the records the rules post.
    // The first record is the switch itself; it is passed to derived_rules, and what the queue
    // holds afterwards is the result.
    root->config->routing->routswitch->setInt(0);
    sMSG m;
    ASSERT_TRUE(queue->ring().takeMessage(m));
    derived_rules(m);
    // The payload is tested for null before it is used as a node, and records other than routing
    // enums are dropped.
    while (queue->ring().takeMessage(m))
        if (auto* p = static_cast<Cnode*>(m.payload); p != nullptr && p->kind == PARAM_ENUM && m.type == NODE_ROUTING)
            seen.push_back(p->index);
    const std::vector<int> inBlocks = { 0, 1, 2, 3, 4 };
    EXPECT_EQ(seen, inBlocks);
}
} // namespace
