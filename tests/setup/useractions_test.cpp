/*
 * Stores assignment codes in the config tree, has user_assignctrl parse them, then presses, taps
 * and turns the controls and checks the parameters, lamps, views and surface messages that follow.
 * Time comes from a fake clock that only the test code moves, so tap intervals and blink ticks are
 * exact. The button and encoder tables, the clock and the hooks are global: SetUp resets them
 * before each test, and TearDown removes the clock and the hooks. UserEncoderTest adds an enabled
 * surface whose messages are recorded.
 */
#include "model/console_fixture.h"

#include "link/LinkClock.h"
#include "link/TickNeed.h"
#include "model/prefs.h"
#include "setup/useractions.h"
#include "setup/usercode.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
juce::uint32 now = 0;
juce::uint32 testClock() { return now; }

class UserActionsTest : public ConsoleFixture
{
protected:
    void SetUp() override
    {
        now = 1000000;
        osc::setClock(testClock);
        // As the program installs them: a parse ends by refreshing the lamp
        // or the surface encoder.
        usercode_hooks.updateBtn = user_updatebtn;
        usercode_hooks.midicontrolEncoder = user_midicontrol_encoder;
        // These tables outlast a test, so an assignment or a tap history from an earlier one would
        // still be in them.
        for (auto& set : userbtns)
            for (UserButton& b : set)
                b = UserButton{};
        for (auto& set : userencs)
            for (UserEncoder& e : set)
                e = UserEncoder{};
        scr_jump(0, 0); // forgets the views of earlier tests
        settle();
    }
    void TearDown() override
    {
        osc::setClock(nullptr);
        usercode_hooks = UserCodeHooks{};
    }

    UserButton& button(const char* code, int set = 0, int n = 0)
    {
        // The flat number 8 * set + n, 12 for button 4 of set 1, is also the index of the lamp in
        // buttonstate. The reference returned is to the global record, so a later call for the
        // same set and n changes what it shows.
        root->config->userBtn[set][n]->setString(code, static_cast<int>(std::strlen(code)));
        user_assignctrl(true, set, n, 8 * set + n);
        settle();
        return userbtns[set][n];
    }

    // An effect button on a parameter of our own, its lamp derived.
    UserButton& effectButton(Cparam* p)
    {
        // params owns the parameter until the fixture is destroyed, so the bound pointer stays
        // good for the whole test. No code is parsed: letter and binding are set by hand, and
        // user_updatebtn derives the tempo fields from the parameter.
        params.emplace_back(p);
        UserButton& b = userbtns[0][0];
        b.letter = 'X';
        b.bound = p;
        user_updatebtn(0, 0);
        return b;
    }

    void tap(juce::uint32 after)
    {
        // The clock moves before the press, so the argument is the interval back to the previous
        // tap.
        now += after;
        user_button(0, 0, 0);
    }

    static bool lamp(int set = 0, int n = 0) { return local->user->buttonstate[8 * set + n]->value != 0; }

    static void view(int screen, int page)
    {
        root->stat->page[screen]->setInt(page);
        root->stat->screen->setInt(screen);
    }
    static std::pair<int, int> currentView()
    {
        const int screen = root->stat->screen->value;
        return { screen, root->stat->page[screen]->value };
    }

    // The change records the queue carries for p, taken as the queue thread
    // would take them.
    int changesOf(const Cparam* p)
    {
        // Counting empties the queue and drops the records of other parameters, so each call
        // reports only what was queued since the last one.
        int changes = 0;
        sMSG m;
        while (queue->ring().takeMessage(m))
            if (m.payload == p)
                ++changes;
        return changes;
    }

    std::vector<std::unique_ptr<Cparam>> params;
};

Cparam* delayTime() { return Cparam::makeInt("time", 0, 1, 3000, "%d", UNIT_MS); }

// 0.05 Hz to 20 Hz in 400 logarithmic steps.
Cparam* modulationRate()
{
    // Step i gives 0.05 * exp(i * ln(400) / 400): step 0 is 0.05 Hz, step 400 is 0.05 * 400 = 20
    // Hz. Neighbours lie about 1.5 % apart, hence the tolerance when rates are compared.
    return Cparam::makeLog("rate", 0, 400, 0.05f, std::log(400.0f) / 400.0f, "%.2f", UNIT_HZ);
}

TEST_F(UserActionsTest, TappedDelayTimeFollowsTheTapsWithinTenPercent)
{
    Cparam* time = delayTime();
    effectButton(time);
    time->setInt(100);
    tap(0);
    tap(600);
    EXPECT_EQ(time->value, 600);
    // With a mean of 600 the limit is 660, so this tap leaves the value alone.
    tap(700); // more than 10 % above the mean: the history starts again
    EXPECT_EQ(time->value, 600);
    tap(700);
    EXPECT_EQ(time->value, 700);
    tap(720);
    // The mean spans four intervals, and 700 stands in for those not yet tapped since the restart:
    // 2820 / 4 = 705.
    EXPECT_EQ(time->value, (700 + 700 + 700 + 720) / 4);
}

TEST_F(UserActionsTest, TappedRateIsTheInverseOfTheIntervalWithTheLongestPeriodCapped)
{
    Cparam* rate = modulationRate();
    effectButton(rate);
    ASSERT_TRUE(userbtns[0][0].tempo.enabled);
    tap(0);
    tap(500);
    EXPECT_NEAR(rate->getFloat(), 2.0f, 0.05f);
    rate->setInt(0);
    tap(40); // shorter than the 50 ms of 20 Hz: ignored
    EXPECT_EQ(rate->value, 0);
    // A rate of 0.05 Hz would allow a period of 20 s, but the cap is 5 s. The late tap still opens
    // the new history, so the next one, 4900 ms later, gives 1000 / 4900 = 0.204 Hz.
    tap(5100); // longer than the 5000 ms cap: clears the history
    tap(4900);
    EXPECT_NEAR(rate->getFloat(), 1000.0f / 4900.0f, 0.01f);
}

TEST_F(UserActionsTest, AParameterWithoutALongEnoughPeriodIsNeitherTappedNorBlinked)
{
    Cparam* shortTime = Cparam::makeInt("time", 0, 1, 400, "%d", UNIT_MS);
    shortTime->setInt(300);
    const UserButton& b = effectButton(shortTime);
    EXPECT_FALSE(b.tempo.enabled);
    EXPECT_EQ(b.tempo.blinkInterval, 0u);
    tap(0);
    tap(300);
    EXPECT_EQ(shortTime->value, 300);
    for (int tick = 0; tick < 20; ++tick)
    {
        now += 50;
        user_blinkStep(0);
        EXPECT_FALSE(lamp());
    }
}

TEST_F(UserActionsTest, ATapBlinksSixTimesAtTheTempoOrEndlesslyWithTapFlash)
{
    for (const int flash : { 0, 1 })
    {
        SCOPED_TRACE(flash);
        root->guiprefs->tapflash->setInt(flash);
        Cparam* time = delayTime();
        effectButton(time);
        tap(0);
        tap(500);
        ASSERT_EQ(time->value, 500);
        user_updatebtn(0, 0);
        EXPECT_TRUE(TickNeed::anyHeld()) << "ticks are asked for while it blinks";
        int blinks = 0;
        bool wasOn = false;
        // 200 ticks of 50 ms at a tempo of 500 ms hold 10000 / 500 = 20 blinks, counted at each
        // change from dark to lit. Six blinks are over after about three seconds, and from then on
        // no ticks may be asked for.
        for (int tick = 0; tick < 200; ++tick) // ten seconds of ticks
        {
            now += 50;
            user_blinkStep(0);
            blinks += lamp() && !wasOn ? 1 : 0;
            wasOn = lamp();
        }
        EXPECT_EQ(blinks, flash ? 20 : 6);
        EXPECT_EQ(TickNeed::anyHeld(), flash == 1);
    }
}

TEST_F(UserActionsTest, ATwoValuedEffectParameterToggles)
{
    Cparam* on = Cparam::makeInt("on", 0, 0, 1);
    on->setInt(0);
    effectButton(on);
    tap(10);
    EXPECT_EQ(on->value, 1);
    user_updatebtn(0, 0);
    EXPECT_TRUE(lamp());
    tap(10);
    EXPECT_EQ(on->value, 0);
}

TEST_F(UserActionsTest, ChanPageButtonPressedTwiceReturnsToTheViewBefore)
{
    root->prefs->viewrtn->setInt(1);
    view(1, 2); // "METER", third page
    root->stat->selidx->setInt(9);
    button("P0301"); // strip 3, "CHAN", page 1
    user_button(0, 0, 0);
    EXPECT_EQ(currentView(), std::make_pair(0, 1));
    EXPECT_EQ(root->stat->selidx->value, 3);
    user_button(0, 0, 0);
    EXPECT_EQ(currentView(), std::make_pair(1, 2));
}

TEST_F(UserActionsTest, ChanPageButtonWithAnotherStripSelectedOnlySelects)
{
    root->prefs->viewrtn->setInt(1);
    view(1, 2);
    button("P0301");
    user_button(0, 0, 0);
    // The page is still shown, but for strip 4, so the next press is no return: it selects strip 3
    // and ends sends on fader.
    root->stat->selidx->setInt(4);
    root->stat->sendsonfader->setInt(1);
    user_button(0, 0, 0);
    EXPECT_EQ(currentView(), std::make_pair(0, 1));
    EXPECT_EQ(root->stat->selidx->value, 3);
    EXPECT_EQ(root->stat->sendsonfader->value, 0);
}

// A jump remembers the view it leaves under the screen it goes to: (1, 2) for screen 0, (3, 1) for
// screen 6. The jump to page 0 of screen 0 drops both, so a return ends at (0, 0). SetUp relies on
// this.
TEST_F(UserActionsTest, AJumpToChanHomeForgetsEveryView)
{
    view(1, 2);
    scr_jump(0, 1);
    view(3, 1);
    scr_jump(6, 2);
    scr_jump(0, 0);
    for (const int screen : { 0, 6 })
    {
        view(2, 1);
        scr_return(screen);
        EXPECT_EQ(currentView(), std::make_pair(0, 0)) << screen;
    }
}

TEST_F(UserActionsTest, JumpAndReturnClearTheUtilitiesAndIgnoreScreensBeyondTheLast)
{
    root->stat->utils->setInt(1);
    view(4, 1);
    scr_jump(11, 0);
    EXPECT_EQ(root->stat->utils->value, 0);
    EXPECT_EQ(currentView(), std::make_pair(4, 1));
    root->stat->utils->setInt(1);
    scr_return(11);
    EXPECT_EQ(root->stat->utils->value, 0);
    EXPECT_EQ(currentView(), std::make_pair(4, 1));
}

TEST_F(UserActionsTest, EffectPageButtonShowsTheStripsLayer)
{
    root->prefs->viewrtn->setInt(1);
    view(0, 0);
    button("P0253"); // layer 2 of "FX3"
    user_button(0, 0, 0);
    EXPECT_EQ(currentView(), std::make_pair(5, 3));
    // Page 0 is HOME, so page 3 is FX3 and belongs to effects[2]. The layer in the code counts
    // from 1 and fxlayer from 0, so 02 becomes 1.
    EXPECT_EQ(local->effects[2]->fxlayer->value, 1);
    user_updatebtn(0, 0);
    EXPECT_TRUE(lamp());
    local->effects[2]->fxlayer->setInt(0);
    user_updatebtn(0, 0);
    EXPECT_FALSE(lamp());
    user_button(0, 0, 0); // the same page on another layer: shows the button's layer
    EXPECT_EQ(local->effects[2]->fxlayer->value, 1);
    EXPECT_EQ(currentView(), std::make_pair(5, 3));
    user_button(0, 0, 0); // shown already: back
    EXPECT_EQ(currentView(), std::make_pair(0, 0));
}

TEST_F(UserActionsTest, PageJumpLampsOfAllSetsFollowTheView)
{
    button("P0301", 0, 0);
    button("P0000", 1, 4);
    button("P0021", 2, 7); // "ROUTE", page 1
    view(2, 1);
    // These lamps depend on the view all sets share, so refreshing one button must bring the
    // others up to date, whichever set it is in.
    user_updatebtn(0, 0);
    EXPECT_FALSE(lamp(0, 0));
    EXPECT_FALSE(lamp(1, 4));
    EXPECT_TRUE(lamp(2, 7));
    view(0, 1);
    root->stat->selidx->setInt(3);
    user_updatebtn(1, 4);
    EXPECT_TRUE(lamp(0, 0));
    EXPECT_FALSE(lamp(2, 7));
}

TEST_F(UserActionsTest, SendsOnFaderByStrip)
{
    struct Case
    {
        const char* code;
        int selidx;
        int busmaster;
        bool chanMix;
    } cases[] = {
        { "P050S", 5, 16, true },
        { "P500S", 50, 2, false },
        { "P650S", 65, 16, false },
        { "P710S", 71, 17, false },
    };
    // The kind of strip decides what a press does besides selecting it: channel 5 opens page 5 of
    // screen 0, while the others keep the view they had. Mix bus 50 becomes bus master 2.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        view(1, 0);
        root->stat->selidx->setInt(0);
        root->stat->sendsonfader->setInt(0);
        button(c.code);
        user_button(0, 0, 0);
        EXPECT_EQ(root->stat->selidx->value, c.selidx);
        EXPECT_EQ(local->busmaster->value, c.busmaster);
        EXPECT_EQ(root->stat->sendsonfader->value, 1);
        EXPECT_EQ(currentView(), c.chanMix ? std::make_pair(0, 5) : std::make_pair(1, 0));
        user_updatebtn(0, 0);
        EXPECT_TRUE(lamp()) << "lit while its strip has sends on fader";
        user_button(0, 0, 0);
        EXPECT_EQ(root->stat->sendsonfader->value, 0) << "pressed again: off";
    }
}

TEST_F(UserActionsTest, SendsOnFaderForMainLRDoesNothing)
{
    root->stat->selidx->setInt(3);
    root->stat->sendsonfader->setInt(0);
    button("P700S");
    user_button(0, 0, 0);
    EXPECT_EQ(root->stat->selidx->value, 3);
    EXPECT_EQ(root->stat->sendsonfader->value, 0);
}

TEST_F(UserActionsTest, ToggleButtonsFlipTheirParameterAndLightByTheirRule)
{
    Cparam* mute = root->strips[4]->mix->on;
    // The node is an on switch, so a strip's lamp is the inverse of its value. A mute group lights
    // with its value; its codes start at O80, so O81 is muteGroups[1].
    mute->setInt(1);
    button("O04");
    EXPECT_FALSE(lamp()) << "a strip that is on";
    user_button(0, 0, 0);
    EXPECT_EQ(mute->value, 0);
    user_updatebtn(0, 0);
    EXPECT_TRUE(lamp()) << "a muted strip lights";
    Cparam* group = root->config->muteGroups[1];
    group->setInt(0);
    button("O81", 0, 1);
    user_button(0, 1, 0);
    EXPECT_EQ(group->value, 1);
    user_updatebtn(0, 1);
    EXPECT_TRUE(lamp(0, 1)) << "a mute group lights when on";
}

TEST_F(UserActionsTest, EveryPressOfAMidiPushButtonIsAChange)
{
    // A push button reads 0 again after the press, so only the queued records show that something
    // happened. A small c in the code makes it a toggle between 0 and 127.
    const UserButton& b = button("MC05100");
    settle();
    for (int press = 0; press < 2; ++press)
    {
        user_button(0, 0, 0);
        EXPECT_EQ(b.bound->value, 0);
        EXPECT_GE(changesOf(b.bound), 1) << "press " << press;
    }
    button("Mc05100");
    user_button(0, 0, 0);
    EXPECT_EQ(userbtns[0][0].bound->value, 127);
    user_button(0, 0, 0);
    EXPECT_EQ(userbtns[0][0].bound->value, 0);
}

TEST_F(UserActionsTest, SceneAndSnippetLoadsOnlyForEntriesWithData)
{
    Cshowfile* show = root->show->showfile;
    show->scenes[7]->hasdata->setInt(0);
    show->snippets[3]->hasdata->setInt(1);
    local->undopoint->setInt(0);
    button("S007");
    user_button(0, 0, 0);
    EXPECT_EQ(local->undopoint->value, 0);
    button("S203");
    user_button(0, 0, 0);
    EXPECT_EQ(local->undopoint->value, 2);
}

TEST_F(UserActionsTest, ShowLampFollowsTheCurrentEntryOfTheShownList)
{
    root->show->current->setInt(5);
    const struct
    {
        int showControl;
        const char* code;
    } cases[] = { { 0, "S405" }, { 1, "S005" }, { 2, "S205" } };
    // show_control picks the list whose entry 5 is current: codes from 400 for 0, from 0 for 1,
    // from 200 for 2. S006 has another number and stays dark.
    for (const auto& c : cases)
    {
        root->prefs->show_control->setInt(c.showControl);
        button(c.code);
        EXPECT_TRUE(lamp()) << c.code;
        button("S006");
        EXPECT_EQ(lamp(), false) << c.code;
    }
}

TEST_F(UserActionsTest, RecorderLampsByState)
{
    // Lit buttons by /-stat/tape/state (USB "T0".."T9") and /-stat/urec/state
    // (card "U00".."U11").
    const char* const tapeLit[7] = { "0", "3", "145", "3", "267", "", "" };
    const char* const cardLit[4] = { "0", "3", "1459", "2" };
    for (int state = 0; state < 7; ++state)
    {
        // Each digit in a state's string is a lit button: state 2, "145", lights T1, T4 and T5 and
        // no others. An empty string means all dark.
        root->stat->tape->state->setInt(state);
        for (int number = 0; number < 10; ++number)
        {
            const std::string code = "T" + std::to_string(number);
            button(code.c_str());
            EXPECT_EQ(lamp(), std::strchr(tapeLit[state], '0' + number) != nullptr) << state << " " << code;
        }
    }
    for (int state = 0; state < 4; ++state)
    {
        root->stat->urec->state->setInt(state);
        for (int number = 0; number < 12; ++number)
        {
            char code[4];
            std::snprintf(code, sizeof code, "U%02d", number);
            button(code);
            const bool lit = number < 10 && std::strchr(cardLit[state], '0' + number) != nullptr;
            EXPECT_EQ(lamp(), lit) << state << " " << code;
        }
    }
}

class UserEncoderTest : public UserActionsTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first, as it clears userencs and installs the hook that draws.
        // Resetting rmt_enc to -1, which no ring position equals, makes the first draw a complete
        // one.
        UserActionsTest::SetUp();
        surfaceOn();
        local->midi->encoder->setInt(1);
        root->stat->userbank->setInt(1);
        rmt_enc[0] = -1;
    }

    UserEncoder& encoder(const char* code, const char* name, const char* value)
    {
        root->config->userEnc[1][0]->setString(code, static_cast<int>(std::strlen(code)));
        // The texts must be in place before the parse, because its last step draws them on the
        // surface through the hook.
        std::strcpy(encoderText[1][0], name);
        std::strcpy(encoderValue[1][0], value);
        user_assignctrl(false, 1, 0, 4);
        return userencs[1][0];
    }

    static std::vector<uint8_t> cell(int position, const char* text)
    {
        // The header contains zero bytes, so its length is given; otherwise the string would end
        // after the first byte. The text is cut to seven characters.
        const std::string bytes = std::string("\xF0\x00\x00\x66\x14\x12", 6) + static_cast<char>(position) +
                                  std::string(text, 7) + "\xF7";
        return { bytes.begin(), bytes.end() };
    }
};

TEST_F(UserEncoderTest, AnEncoderIsSentOnlyWhenItsRingMovesAndWholeAfterAReset)
{
    set(root->strips[2]->mix->fader, 512);
    midi.messages.clear();
    encoder("F02", "Ch 02 Fader", "-10.0 dB");
    // In integers 512 * 11 / 1024 is 5, and adding 1 gives ring position 6.
    const std::vector<MidiMessage> ring = { { 0xB0, 0x30, (512 * 11 / 1024 + 1) % 16 } };
    // Blanks are dropped and six characters kept before the bar. Position 56 is 8 cells of 7
    // characters further on, where the value goes.
    const std::vector<std::vector<uint8_t>> texts = { cell(0, "Ch02Fa|"), cell(56, "-10.0d|") };
    EXPECT_EQ(midi.messages, ring);
    EXPECT_EQ(midi.sysex, texts);
    midi.messages.clear();
    midi.sysex.clear();
    user_midicontrol_encoder(0);
    EXPECT_TRUE(midi.messages.empty());
    EXPECT_TRUE(midi.sysex.empty()) << "an unchanged value sends not even its texts";
    rmt_enc[0] = -1;
    user_midicontrol_encoder(0);
    EXPECT_EQ(midi.messages, ring);
    EXPECT_EQ(midi.sysex, texts);
    EXPECT_STREQ(encoderText[1][0], "Ch 02 Fader") << "the shared texts are left as they are";
}

TEST_F(UserEncoderTest, TheRingOfTheRecorderPositionDoesNotOverflow)
{
    // A fader at 1023 gives 1023 * 11 / 1024 + 1 = 11, and the recorder position must end there
    // too, though a large maximum times 11 can leave the range of a 32-bit int.
    root->stat->urec->etime->setInt(root->stat->urec->etime->max);
    encoder("U0", "Pos", "99:59");
    ASSERT_FALSE(midi.messages.empty());
    EXPECT_EQ(midi.messages.back(), (MidiMessage{ 0xB0, 0x30, 11 }));
}

TEST_F(UserEncoderTest, NothingIsDrawnInTheOtherModesOrWithTheRemoteOff)
{
    for (const auto& [enable, mode] : { std::make_pair(1, 2), std::make_pair(0, 1) })
    {
        root->prefs->remoteEnable->setInt(enable);
        local->midi->encoder->setInt(mode);
        midi.messages.clear();
        midi.sysex.clear();
        rmt_enc[0] = -1;
        encoder("F02", "Fader", "0");
        EXPECT_TRUE(midi.messages.empty());
        EXPECT_TRUE(midi.sysex.empty());
    }
}
} // namespace

namespace
{
TEST_F(UserEncoderTest, SurfaceTurnsActByTheCodeLetter)
{
    struct Case
    {
        char letter;
        int function;
        Cparam* bound;
        int start;
        int detents; // one message each of +1 or -1 detents
        int delta;   // per message
        int expected;
    };
    Cparam* fader = root->strips[2]->mix->fader;
    Cparam* pan = root->strips[2]->mix->pan;
    Cparam* on = root->strips[2]->mix->on;
    // Fader changes are not multiples of 6: one detent adds 6, two add 12 and three take off 19,
    // so the fraction is dropped after multiplying. Pan moves one unit per detent. An on switch
    // needs more than 32 detents in one direction before it flips, which keeps a slight touch from
    // muting.
    const Case cases[] = {
        { 'F', 0, fader, 512, 1, 1, 518 },  { 'F', 0, fader, 512, 1, -3, 493 },
        { 'D', 0, fader, 512, 1, 2, 524 },  { 'P', 0, pan, 50, 1, 3, 53 },
        { 'M', 0, on, 0, 32, 1, 0 },        { 'M', 0, on, 0, 33, 1, 1 },
        { 'D', 5, on, 1, 33, -1, 0 },       { 'X', 0, nullptr, 0, 1, 1, 0 },
    };
    for (const Case& c : cases)
    {
        UserEncoder& e = userencs[1][0];
        // A fresh record also forgets the detents counted in the case before.
        e = UserEncoder{};
        e.letter = c.letter;
        e.function = c.function;
        e.bound = c.bound;
        if (c.bound == nullptr)
        {
            user_midicontrol_turn(0, c.delta); // nothing bound: nothing to turn
            continue;
        }
        c.bound->setInt(c.start);
        for (int i = 0; i < c.detents; ++i)
            user_midicontrol_turn(0, c.delta);
        EXPECT_EQ(c.bound->value, c.expected) << c.letter << " " << c.detents << " x " << c.delta;
    }

    Cparam* etime = local->urec->etime;
    etime->setInt(10);
    userencs[1][0] = UserEncoder{};
    userencs[1][0].letter = 'U';
    // Nothing is bound here; the letter U alone leads the turn to the recorder position.
    user_midicontrol_turn(0, -2);
    EXPECT_EQ(etime->value, 8);
    user_midicontrol_turn(userEncoders, 1); // encoders 5-8 turn nothing
    EXPECT_EQ(etime->value, 8);
}
} // namespace
