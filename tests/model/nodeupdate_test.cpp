/*
 * Changes single parameters of the console's tree and checks what follows elsewhere: other
 * parameters, values computed for head amps, MIDI messages, surface calls and records in the
 * queue. The tests mostly build a state, settle it, clear what was recorded, make one change and
 * compare. Clearing comes after the setup, because the setup can leave messages and calls of its
 * own. The table tests run their rows on one tree, so a row either sets what it depends on or
 * builds on what the row before left.
 */
#include "console_fixture.h"

#include <map>
#include <string>

namespace
{
class NodeUpdateTest : public ConsoleFixture
{
protected:
    Cparam* point(int p) { return root->insert->ins[p]; }
    // Qualified, because the parameter named strip hides the fixture's function. The result can be
    // null, as the reset in the insert test allows for.
    Cchinsert* insert(int strip) { return ConsoleFixture::strip(strip)->insert; }
};

// ---------------------------------------------------------------- inserts

struct InsertStep
{
    // Counted from 0: 4 is channel 5, 49 is bus 2, 64 a matrix, 70 main stereo and 71 main mono.
    int strip;
    int sel; // 0 OFF, 1-16 FX1L ... FX8R, 17-22 AUX1-6
};

// One run of steps with the state expected at its end. A point's index is sel - 1, so FX3L (5) is
// point 4. The strip code stored there is strip + 1 for the channels used here and strip - 15 from
// the buses on: bus 2 gives 49 - 15 = 34, main stereo 70 - 15 = 55.
struct InsertCase
{
    const char* what;
    std::vector<InsertStep> steps;
    std::map<int, int> points;             // point -> strip code; others 0
    std::map<int, std::pair<int, int>> strips; // strip -> (sel, on)
};

TEST_F(NodeUpdateTest, InsertPointsBelongToOneStripAtATime)
{
    // Main stereo holds a left and right pair whichever side it selects: sel 8 is FX4R, yet points
    // 6 and 7 are both taken. Losing one side costs it the pair, so point 0 goes back to 0 when
    // channel 3 takes point 1. A strip robbed of its point ends with sel and on both 0, while one
    // that chooses OFF itself keeps on at 1.
    const InsertCase cases[] = {
        { "channel 5 takes FX3L", { { 4, 5 } }, { { 4, 5 } }, { { 4, { 5, 1 } } } },
        { "bus 2 takes FX3L from channel 5",
          { { 4, 5 }, { 49, 5 } },
          { { 4, 34 } },
          { { 4, { 0, 0 } }, { 49, { 5, 1 } } } },
        { "main stereo takes both sides of FX2", { { 70, 3 } }, { { 2, 55 }, { 3, 55 } }, { { 70, { 3, 1 } } } },
        { "main stereo moves from FX2L to FX4R",
          { { 70, 3 }, { 70, 8 } },
          { { 6, 55 }, { 7, 55 } },
          { { 70, { 8, 1 } } } },
        { "a strip moving to AUX3 frees FX1L", { { 0, 1 }, { 0, 19 } }, { { 18, 1 } }, { { 0, { 19, 1 } } } },
        { "switching the insert off frees the point", { { 20, 16 }, { 20, 0 } }, {}, { { 20, { 0, 1 } } } },
        { "channel takes one side of main stereo's pair",
          { { 70, 1 }, { 2, 2 } },
          { { 1, 3 } },
          { { 70, { 0, 0 } }, { 2, { 2, 1 } } } },
        { "matrix and main mono codes", { { 64, 17 }, { 71, 22 } }, { { 16, 49 }, { 21, 56 } }, {} },
    };
    for (const InsertCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Frees the strips first and the points second, then settles, so that no claim from the
        // row before reaches the next one.
        for (int s = 0; s < Croot::stripCount; ++s)
            if (insert(s) != nullptr)
            {
                insert(s)->sel->setInt(0);
                insert(s)->on->setInt(0);
            }
        for (int p = 0; p < Cinshelper::points; ++p)
            point(p)->setInt(0);
        settle();
        for (const InsertStep& step : c.steps)
        {
            // Settled step by step, so that a second claim meets a point that is already taken.
            insert(step.strip)->on->setInt(1);
            insert(step.strip)->sel->setInt(step.sel);
            settle();
        }
        for (int p = 0; p < Cinshelper::points; ++p)
        {
            // Points not listed must read 0, which catches a point that was left behind when its
            // strip moved away.
            const auto it = c.points.find(p);
            EXPECT_EQ(point(p)->value, it == c.points.end() ? 0 : it->second) << Cinshelper::insertstr[p];
        }
        for (const auto& [s, selOn] : c.strips)
        {
            EXPECT_EQ(insert(s)->sel->value, selOn.first) << "strip " << s;
            EXPECT_EQ(insert(s)->on->value, selOn.second) << "strip " << s;
        }
    }
}

// ---------------------------------------------------------------- personal-mixer scope

TEST_F(NodeUpdateTest, ScopeBitOneIsThePrerequisiteOfBitsTwoAndThree)
{
    // Bit 1 has the value 2. Setting bit 2 or 3 brings it along: 0 to 4 ends as 6, and 1 to 12 as
    // 14. Clearing it takes bits 2 and 3 away: 7 to 5 ends as 1. Clearing wins when both happen at
    // once, so 3 to 8 ends as 0.
    const struct
    {
        int from;
        int to;
        int end;
    } cases[] = {
        { 0, 4, 6 }, { 7, 5, 1 }, { 2, 3, 3 }, { 0, 1, 1 }, { 6, 4, 0 }, { 1, 12, 14 }, { 3, 8, 0 }, { 6, 7, 7 },
    };
    Cparam* scope = root->config->orbo->scope;
    for (const auto& c : cases)
    {
        set(scope, 0);
        set(scope, c.from);
        // The starting values already obey the rule, so they must be kept unchanged; otherwise the
        // row would test another transition.
        ASSERT_EQ(scope->value, c.from);
        set(scope, c.to);
        EXPECT_EQ(scope->value, c.end) << c.from << " -> " << c.to;
        // The same request of 4 gives 6 after 0 but 0 after 6, so the result depends on the
        // previous value. What is remembered must be the corrected value, not the requested one.
        EXPECT_EQ(root->config->orbo->oldscope, c.end);
    }
}

// ---------------------------------------------------------------- user controls

struct Binding
{
    int control;
    char type;
    int channel;
    int number;
};

// Bindings made on otherwise unbound controls, then one value written to one control.
struct UserCase
{
    const char* what;
    std::vector<Binding> bindings;
    int control;
    int value;
    std::map<int, int> expected; // control -> value; unlisted stay 5
};

TEST_F(NodeUpdateTest, UserControlsBoundToOneMessageShareTheirValue)
{
    // Type letters match without regard to case, so 'c' and 'C' share, as do 'n' and 'N'. Program
    // change differs: button 2 pressed at 127 hands its number 12 to encoders 24 and 30 and not
    // its value, and released at 10 it hands on nothing. An encoder shares its value with other
    // encoders but leaves the button alone. Channel 0 binds nothing, even when two controls agree
    // on it.
    const UserCase cases[] = {
        { "control change on the same channel and number",
          { { 0, 'C', 1, 7 }, { 5, 'C', 1, 7 }, { 6, 'C', 2, 7 }, { 7, 'C', 1, 8 } },
          0, 100, { { 0, 100 }, { 5, 100 } } },
        { "the other one leads just the same", { { 0, 'C', 1, 7 }, { 5, 'C', 1, 7 } }, 5, 3, { { 0, 3 }, { 5, 3 } } },
        { "push and toggle of one kind", { { 1, 'c', 1, 7 }, { 28, 'C', 1, 7 } }, 28, 90, { { 1, 90 }, { 28, 90 } } },
        { "notes", { { 2, 'N', 16, 60 }, { 3, 'n', 16, 60 }, { 4, 'C', 16, 60 } }, 2, 127, { { 2, 127 }, { 3, 127 } } },
        { "program change pressed",
          { { 2, 'P', 3, 12 }, { 24, 'P', 3, 0 }, { 30, 'P', 3, 0 }, { 25, 'P', 4, 0 }, { 9, 'P', 3, 0 } },
          2, 127, { { 2, 127 }, { 24, 12 }, { 30, 12 } } },
        { "program change released", { { 2, 'P', 3, 12 }, { 24, 'P', 3, 0 } }, 2, 10, { { 2, 10 } } },
        { "program change encoder", { { 26, 'P', 3, 0 }, { 27, 'P', 3, 0 }, { 2, 'P', 3, 9 } }, 26, 40,
          { { 26, 40 }, { 27, 40 } } },
        { "unbound controls share nothing", { { 0, ' ', 1, 7 }, { 5, 'C', 1, 7 } }, 0, 50, { { 0, 50 } } },
        { "channel out of range", { { 0, 'C', 0, 7 }, { 5, 'C', 0, 7 } }, 0, 50, { { 0, 50 } } },
    };
    for (const UserCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (Cuserpar* u : root->stat->userpar)
        {
            u->bind(' ', 0, 0);
            // No row writes or expects 5 as a result of sharing, so a control still at 5 was left
            // alone.
            u->value->setInt(5);
        }
        for (const Binding& b : c.bindings)
            root->stat->userpar[b.control]->bind(b.type, b.channel, b.number);
        set(root->stat->userpar[c.control]->value, c.value);
        for (int u = 0; u < Cstate::userpars; ++u)
        {
            const auto it = c.expected.find(u);
            EXPECT_EQ(root->stat->userpar[u]->value->value, it == c.expected.end() ? 5 : it->second) << u;
        }
    }
}

// ---------------------------------------------------------------- head amps

TEST_F(NodeUpdateTest, HeadampGainAsCoarseStepsAndFineRemainder)
{
    // The rows of model 2 fit gain = -2 + 2.5 * coarse + fine: 10 dB is 4 steps and 2.0, and 60 dB
    // is 19 steps and 14.5. Those of model 1 fit -14 + 6 * coarse + fine: 20 dB is 5 steps and
    // 4.0. The remainder may be negative, as at -12 dB.
    const struct
    {
        int headamp;
        int model;
        float db;
        int coarse;
        float fine;
    } cases[] = {
        { 0, 0, 60.0f, 19, 14.5f },   // the console's own preamps are model 2
        { 31, 2, -12.0f, 0, -10.0f },
        { 5, 2, 10.0f, 4, 2.0f },
        { 40, 1, 20.0f, 5, 4.0f },
        { 40, 1, -12.0f, 2, -10.0f },
        { 41, 3, 10.0f, 5, 0.0f },
        { 90, 4, 60.0f, 15, 18.0f },
        { 90, 0, 0.5f, 25, 0.0f },
        { 140, 0, -12.0f, 0, 0.0f },
    };
    for (const auto& c : cases)
    {
        Cheadamp* h = root->headamps[c.headamp];
        h->model = c.model;
        // Moves the gain off its present value, so that there is a real change after the model was
        // set even where the row asks for the gain already held.
        h->gain->setInt(h->gain->value == 0 ? 1 : 0);
        setFloat(h->gain, c.db);
        EXPECT_EQ(h->coarse, c.coarse) << c.headamp << " " << c.db;
        EXPECT_FLOAT_EQ(h->fine, c.fine) << c.headamp << " " << c.db;
    }
    // The first row wrote 0 here, so a 2 shows that the update restored the model.
    EXPECT_EQ(root->headamps[0]->model, 2);
    // With this step and base, a gain of 0.5 dB is (0.5 + 12) / 0.5 = 25 steps, with no remainder.
    EXPECT_FLOAT_EQ(root->headamps[140]->step, 0.5f);
    EXPECT_FLOAT_EQ(root->headamps[140]->base, -12.0f);
}

TEST_F(NodeUpdateTest, HeadampChangesRefreshTheChannelsTheyFeed)
{
    surfaceOn();
    // Sources count from 1 and head amps from 0, so source 1 is head amp 0.
    strip(2)->config->source->setInt(1); // channel 3 from head amp 0
    strip(3)->config->source->setInt(2);
    settle();
    surface.calls.clear();
    midi.messages.clear();
    set(root->headamps[0]->phantom, 1);
    const std::vector<std::string> calls = { "gain 2 0" };
    EXPECT_EQ(surface.calls, calls);
    // A note-on whose note is the strip's place on the surface, with velocity 127 for a lit LED.
    // Channel 4 hangs on head amp 1 and must stay out of both lists.
    const std::vector<MidiMessage> led = { { 0x90, 2, 127 } };
    EXPECT_EQ(midi.messages, led);

    // The trim record lets pages showing the gain refresh.
    root->headamps[1]->gain->setInt(50);
    bool trimNotified = false;
    sMSG m;
    // Reads the ring until it is empty, since the trim record may stand behind others. It is
    // recognised by the parameter it points to.
    while (queue->ring().takeMessage(m))
        trimNotified = trimNotified || m.payload == strip(3)->preamp->trim;
    EXPECT_TRUE(trimNotified);
}

// ---------------------------------------------------------------- preamps

TEST_F(NodeUpdateTest, PreampShowsGainOrTrimAndPhantomOnTheRecLed)
{
    surfaceOn();
    strip(1)->config->source->setInt(2);          // head amp 1, model 2
    strip(4)->config->source->setInt(41);         // head amp 40, unknown model
    root->headamps[1]->phantom->setInt(1);
    settle();
    // A strip whose head amp has a known model shows the gain, the other its trim. With encoder
    // mode 2 the gain is still shown, but the phantom state no longer goes to the rec LED.
    const struct
    {
        int strip;
        int encoder;
        std::vector<std::string> calls;
        std::vector<MidiMessage> messages;
    } cases[] = {
        { 1, 0, { "gain 1 0" }, { { 0x90, 1, 127 } } },
        { 4, 0, { "trim 4 80" }, { { 0x90, 4, 0 } } },
        { 1, 2, { "gain 1 0" }, {} },
    };
    for (const auto& c : cases)
    {
        local->midi->encoder->setInt(c.encoder);
        settle();
        // No LED state is -1, so the next one counts as new and is sent even if the LED already
        // shows it.
        rmt_recrdy[c.strip] = -1;
        surface.calls.clear();
        midi.messages.clear();
        // Passes through 81 and back, so that there is a change even when the trim already stood
        // at 80, as it does for strip 1 in the last row.
        strip(c.strip)->preamp->trim->setInt(80);
        strip(c.strip)->preamp->trim->setInt(80 + 1);
        strip(c.strip)->preamp->trim->setInt(80);
        settle();
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // called. The three changes may each cause a call, and the last one counts.
        ASSERT_FALSE(surface.calls.empty());
        EXPECT_EQ(surface.calls.back(), c.calls.back()) << c.strip;
        EXPECT_EQ(midi.messages, c.messages) << c.strip;
    }
}

// ---------------------------------------------------------------- tape lamps

TEST_F(NodeUpdateTest, TapeLampsFollowTheTapeState)
{
    // State 2 lights play, 4 rec, 5 ff and 6 rew; the others leave all four dark. The lamps are
    // read after stop is pressed, and stop itself must fall back to 0.
    Crectape* tape = local->rec->tape;
    const struct
    {
        int state;
        int rec, play, ff, rew;
    } cases[] = {
        { 0, 0, 0, 0, 0 }, { 1, 0, 0, 0, 0 }, { 2, 0, 1, 0, 0 }, { 3, 0, 0, 0, 0 },
        { 4, 1, 0, 0, 0 }, { 5, 0, 0, 1, 0 }, { 6, 0, 0, 0, 1 },
    };
    for (const auto& c : cases)
    {
        root->stat->tape->state->setInt(c.state);
        set(tape->stop, 1);
        EXPECT_EQ(tape->rec->value, c.rec) << c.state;
        EXPECT_EQ(tape->play->value, c.play) << c.state;
        EXPECT_EQ(tape->ff->value, c.ff) << c.state;
        EXPECT_EQ(tape->rew->value, c.rew) << c.state;
        EXPECT_EQ(tape->stop->value, 0) << c.state;
    }
}

// ---------------------------------------------------------------- sends and mixes

struct SurfaceCase
{
    const char* what;
    int first;        // first strip on the surface
    int selected;     // /-stat/selidx
    bool sendsOnFader;
    bool effectsOnFaders;
    bool remote;
    // A plain function pointer takes only lambdas without a capture, so the changes reach root
    // without going through the test object.
    void (*change)(); // the change made
    std::vector<MidiMessage> messages;
    std::vector<std::string> calls;
};

TEST_F(NodeUpdateTest, SendsAndMixesFeedTheSurface)
{
    // The status byte is 0xE0 plus the fader's place: bus 3 is strip 50, which is place 2 when the
    // surface starts at 48. The data bytes are the low and high 7 bits: a fader of 512 gives 8192,
    // sent as 0 and 64, and 1023 gives 16368, sent as 112 and 127. The rows depend on their order:
    // the pan rows expect no fader message because strip 1 already stands at 512.
    const SurfaceCase cases[] = {
        { "send level 160 on the bus fader", 48, 6, true, false, true,
          [] { root->strips[6]->mix->sends[2]->level->setInt(160); },
          { { 0xE2, 26, 127 } }, { "mute 50 0" } },
        { "send level 0", 48, 6, true, false, true,
          [] { root->strips[6]->mix->sends[2]->level->setInt(0); },
          { { 0xE2, 0, 0 } }, { "mute 50 0" } },
        { "send to the selected bus on the strip's fader", 0, 50, true, false, true,
          [] { root->strips[6]->mix->sends[2]->level->setInt(80); },
          { { 0xE6, 77, 63 } }, { "mute 6 0" } },
        { "send while the faders show effects", 48, 6, true, true, true,
          [] { root->strips[6]->mix->sends[2]->on->setInt(1); },
          {}, { "mute 50 1" } },
        { "channel fader while bus 3 shows its sends", 0, 50, true, false, true,
          [] { root->strips[6]->mix->fader->setInt(700); },
          {}, {} },
        { "channel fader", 0, 0, false, false, true,
          [] { root->strips[1]->mix->fader->setInt(512); },
          { { 0xE1, 0, 64 } }, { "mute 1 0" } },
        { "channel pan once the fader is in place", 0, 0, false, false, true,
          [] { root->strips[1]->mix->pan->setInt(30); },
          {}, { "mute 1 0", "pan 1 30" } },
        { "channel pan ring while the faders show effects", 0, 0, false, true, true,
          [] { root->strips[1]->mix->pan->setInt(20); },
          {}, { "mute 1 0", "pan 1 20" } },
        { "main stereo off the surface moves the master fader", 0, 0, false, false, true,
          [] { root->mainst->mix->fader->setInt(1023); },
          { { 0xE8, 112, 127 } }, {} },
        { "remote disabled", 0, 0, false, false, false,
          [] { root->strips[1]->mix->fader->setInt(100); },
          {}, {} },
    };
    for (const SurfaceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        surfaceOn(c.first);
        root->stat->selidx->setInt(c.selected);
        root->stat->sendsonfader->setInt(c.sendsOnFader ? 1 : 0);
        local->midi->effect->setInt(c.effectsOnFaders ? 1 : 0);
        local->midi->par2fdr->setInt(c.effectsOnFaders ? 1 : 0);
        root->prefs->remoteEnable->setInt(c.remote ? 1 : 0);
        settle();
        // Switching the surface, selection and modes can cause feedback of its own, so the records
        // are emptied just before the change under test.
        midi.messages.clear();
        surface.calls.clear();
        c.change();
        settle();
        EXPECT_EQ(midi.messages, c.messages);
        EXPECT_EQ(surface.calls, c.calls);
    }
}

TEST_F(NodeUpdateTest, StMarksTheRecLedInPanMode)
{
    // Moved beforehand, so that the fader's own message falls before the clearing below and the
    // LED is left alone in the list.
    surfaceOn();
    set(strip(3)->mix->fader, 300);
    local->midi->encoder->setInt(2);
    settle();
    midi.messages.clear();
    set(strip(3)->mix->st, 1);
    const std::vector<MidiMessage> led = { { 0x90, 3, 127 } };
    EXPECT_EQ(midi.messages, led);
}

// ---------------------------------------------------------------- DCAs

TEST_F(NodeUpdateTest, DcaFeedbackOnlyForADcaOnTheSurface)
{
    // Bit 1 is DCA 2, so channel 1 becomes its member.
    strip(0)->grp->dca->setInt(0b10);
    settle();
    // DCA 2 is strip 73, place 1 on a surface that starts at 72. When the surface starts at 0, the
    // member channel is refreshed with its own position 0, not with the DCA's 512.
    const struct
    {
        const char* what;
        int first;
        bool remote;
        std::vector<MidiMessage> messages;
        std::vector<std::string> calls;
    } cases[] = {
        { "DCA 2 on the surface", 72, true, { { 0xE1, 0, 64 } }, { "mute 73 0" } },
        { "DCA 2 off the surface; its member channel 1 is on it", 0, true, { { 0xE0, 0, 0 } }, { "mute 0 0" } },
        { "remote disabled", 72, false, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        surfaceOn(c.first);
        root->prefs->remoteEnable->setInt(c.remote ? 1 : 0);
        set(root->dcas[1]->fader, 0);
        // Forgets the positions already sent. Otherwise channel 1, which stays at 0 in the second
        // row, would have nothing new to send.
        for (int& position : rmt_fader)
            position = -1;
        midi.messages.clear();
        surface.calls.clear();
        set(root->dcas[1]->fader, 512);
        EXPECT_EQ(midi.messages, c.messages);
        EXPECT_EQ(surface.calls, c.calls);
    }
}

// ---------------------------------------------------------------- names and equaliser

TEST_F(NodeUpdateTest, StripNamesGoToTheSurfaceDisplay)
{
    surfaceOn();
    strip(2)->config->nameText->setString("Snare", 5);
    settle();
    ASSERT_EQ(midi.sysex.size(), 2u);
    const std::vector<uint8_t> upper = { 0xF0, 0, 0, 0x66, 0x14, 0x12, 14, 'C', 'h', '0', '3', ' ', ' ', '|', 0xF7 };
    const std::vector<uint8_t> lower = { 0xF0, 0, 0, 0x66, 0x14, 0x12, 70, 'S', 'n', 'a', 'r', 'e', ' ', '|', 0xF7 };
    EXPECT_EQ(midi.sysex[0], upper);
    EXPECT_EQ(midi.sysex[1], lower);

    surfaceOn(72);
    root->stat->selidx->setInt(0);
    root->dcas[3]->config->nameText->setString("Drums", 5);
    settle();
    // Again one upper and one lower message, which holds only if the earlier pair is no longer in
    // the record.
    ASSERT_EQ(midi.sysex.size(), 2u);
    EXPECT_EQ(std::string(midi.sysex[0].begin() + 7, midi.sysex[0].begin() + 13), "DCA4  ");
    EXPECT_EQ(std::string(midi.sysex[1].begin() + 7, midi.sysex[1].begin() + 13), "Drums ");
    // DCA 4 is the fourth strip of a surface that starts at 72, hence place 3 and offset 77.
    EXPECT_EQ(midi.sysex[1][6], 7 * 3 + 56);

    // The surface now starts behind strip 2, which stays selected: its display line must not be
    // sent, while the feedback for the selected strip still is.
    surfaceOn(8);
    set(root->stat->selidx, 2);
    surface.calls.clear();
    set(strip(2)->config->color, 4);
    EXPECT_TRUE(midi.sysex.empty()) << "not on the surface";
    // The selected strip's display, then the gain feedback a new source may need.
    const std::vector<std::string> calls = { "7seg", "trim 2 0" };
    EXPECT_EQ(surface.calls, calls);
}

TEST_F(NodeUpdateTest, EqualiserBandsOfTheSelectedStripOnTheEncoders)
{
    surfaceOn(48);
    local->midi->encoder->setInt(4);
    // A channel's band b sits on encoders 2b and 2b + 1. A bus has more bands than encoder pairs:
    // here bands 0, 3 and 5 land on pairs 0, 2 and 3, and band 1 has none. Strip 3 is not on this
    // surface, so being selected is what counts.
    const struct
    {
        int strip;
        int band;
        std::vector<std::string> calls;
    } cases[] = {
        { 3, 1, { "eqpar 2 3", "eqpar 3 3" } },
        { 3, 3, { "eqpar 6 3", "eqpar 7 3" } },
        { 40, 0, {} },
        { 50, 0, { "eqpar 0 50", "eqpar 1 50" } },
        { 50, 1, {} },
        { 50, 3, { "eqpar 4 50", "eqpar 5 50" } },
        { 50, 5, { "eqpar 6 50", "eqpar 7 50" } },
    };
    for (const auto& c : cases)
    {
        set(root->stat->selidx, c.strip);
        // Cleared after the selection, whose own feedback would otherwise be counted.
        surface.calls.clear();
        Cparam* g = strip(c.strip)->eq->bands[c.band]->g;
        set(g, g->value == 10 ? 11 : 10);
        EXPECT_EQ(surface.calls, c.calls) << c.strip << " band " << c.band;
    }
    set(root->stat->selidx, 9);
    surface.calls.clear();
    set(strip(3)->eq->bands[0]->g, 99);
    EXPECT_TRUE(surface.calls.empty()) << "not the selected strip";

    // The equaliser's switch goes by place on the surface and not by selection: strip 50 is place
    // 2 when the surface starts at 48, though strip 9 is selected.
    midi.messages.clear();
    set(strip(50)->eq->on, 1);
    const std::vector<MidiMessage> led = { { 0x90, 2, 127 } };
    EXPECT_EQ(midi.messages, led);
}

// ---------------------------------------------------------------- routing and mute modes

TEST_F(NodeUpdateTest, ActiveInputBlocksRefreshThePreampsTheyFeed)
{
    surfaceOn();
    strip(1)->config->source->setInt(10);  // block 9-16
    strip(2)->config->source->setInt(3);   // block 1-8
    strip(33)->config->source->setInt(34); // aux 2
    settle();
    // A source's block is (source - 1) / 8: source 10 is in block 1, source 3 in block 0 and
    // source 34 in block 4. Block 26 feeds the same inputs as block 1, but only while routswitch
    // is 1, so the same change has no effect in the third row.
    const struct
    {
        int block;
        int routswitch;
        std::vector<std::string> calls;
    } cases[] = {
        { 1, 0, { "trim 1 0" } },
        { 0, 0, { "trim 2 0" } },
        { 26, 0, {} },
        { 26, 1, { "trim 1 0" } },
        { 4, 0, { "trim 33 0" } }, // the surface decides what it shows
    };
    for (const auto& c : cases)
    {
        root->config->routing->routswitch->setInt(c.routswitch);
        settle();
        surface.calls.clear();
        // Switches between 4 and 5, so the block changes whatever it held before.
        Cparam* block = root->config->routing->blocks[c.block];
        set(block, block->value == 5 ? 4 : 5);
        EXPECT_EQ(surface.calls, c.calls) << c.block << " " << c.routswitch;
    }
    // A user-input slot refreshes the blocks that use user inputs.
    set(root->config->routing->routswitch, 0);
    set(root->config->routing->blocks[0], 20);
    surface.calls.clear();
    set(root->config->userrout->in[2], 9); // head amp 8
    // Strip 2 takes source 3, the third user-input slot. That slot now leads to head amp 8, so the
    // gain is shown where the rows above showed the trim.
    EXPECT_EQ(surface.calls, std::vector<std::string>{ "gain 2 0" });
}

TEST_F(NodeUpdateTest, GroupChangesRepostHardMuteWhileAMuteModeIsOn)
{
    // Counting empties the ring, so a later call sees only the records made since the one before.
    const auto hardmuteRecords = [this] {
        int n = 0;
        sMSG m;
        while (queue->ring().takeMessage(m))
            n += m.payload == root->prefs->hardmute ? 1 : 0;
        return n;
    };
    // With no mute mode on, a changed mute group must post nothing for hardmute; the same kind of
    // change posts exactly one record once dcamute is 1.
    strip(5)->grp->mute->setInt(1);
    EXPECT_EQ(hardmuteRecords(), 0);
    root->prefs->dcamute->setInt(1);
    settle();
    strip(5)->grp->mute->setInt(2);
    EXPECT_EQ(hardmuteRecords(), 1);
}
} // namespace
