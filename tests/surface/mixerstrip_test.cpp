// The mixer strip: gain or trim by the input's head amp, bus-send taps and
// pair pans, matrix sends, the equaliser response as numbers, the
// gain-reduction meters, clicks with and without the command key, and what
// each strip kind has.
#include "surface_env.h"

#include "common/same_picture.h"
#include "view_standin.h"

#include "common/peer_mouse.h"

#include "pageapi/ChannelEditorTarget.h"
#include "widgets/filtermath.h"
#include "widgets/striptext.h"

#include <cmath>

namespace
{
// Strip numbers count from zero: buses start at 48, so bus 3 is strip 50; matrices start at 64 and
// DCAs take 72 to 79. The send and link indices used below count from zero as well.
constexpr int bus3 = 50;
constexpr int mainStereo = 70;
constexpr int dca1 = 72;
const juce::Colour orange(0xfffb8c33);
const juce::Colour blue(0xff63a9ff);
const juce::Colour grey(0xff808080);

using MixerStripTest = StripAreaTest;

juce::Colour fillOf(const kFader& bar) { return bar.findColour(juce::Slider::rotarySliderFillColourId); }

Cchannel* channel(int strip) { return root->strips[strip]; }

// For an input, k picks the bus the send goes to; for a bus or a main it picks the matrix. send(4,
// 5) is therefore channel 5's send to bus 6.
Cchsend* send(int strip, int k) { return channel(strip)->mix->sends[k]; }

TEST_F(MixerStripTest, GainOrTrimFollowsTheHeadAmpOfTheSource)
{
    Croutingcfg* routing = root->config->routing;
    struct Case
    {
        const char* what;
        int strip;
        int source;
        Cparam* setting;
        int value;
        int headamp; // -1: the strip's trim
    };
    // Source 1 is local input 1 and leads to head amp 0. Source 33, the first aux input, leads
    // there too, but only with the aux block set to 2. With source 0, an unknown stage box or
    // preamp control switched off, no head amp can be set, and the strip's own trim takes over.
    const Case cases[] = {
        { "channel 1 from local input 1", 0, 1, nullptr, 0, 0 },
        { "channel 6 from local input 6", 5, 6, nullptr, 0, 5 },
        { "no source", 0, 0, nullptr, 0, -1 },
        { "a stage box of unknown model", 0, 1, routing->blocks[0], 4, -1 },
        { "preamp control switched off", 0, 1, root->prefs->haflags, 2, -1 },
        { "aux input 1 from local inputs 1-4", 32, 33, routing->blocks[Croutingcfg::AUX_BLOCK], 2, 0 },
        { "aux input without a preamp", 32, 33, routing->blocks[Croutingcfg::AUX_BLOCK], 0, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MixerStrip& ms = *section->upper(c.strip);
        channel(c.strip)->config->source->setInt(c.source);
        // The source is delivered on its own first. The setting that follows must then move the
        // bar by itself, with no source change to cause the rebinding.
        deliver();
        // The routing, head-amp and preference records reach the strip
        // through the dispatch's rebind.
        if (c.setting != nullptr)
            c.setting->setInt(c.value);
        deliver();
        Cparam* expected = c.headamp >= 0 ? root->headamps[c.headamp]->gain : channel(c.strip)->preamp->trim;
        EXPECT_EQ(ms.gainBar->param, expected);
        EXPECT_EQ(ms.gainBox->param, expected);
        EXPECT_EQ(fillOf(*ms.gainBar), c.headamp >= 0 ? orange : blue);
        EXPECT_TRUE(ms.gainBar->isVisible());
        if (ms.phantomSwitch != nullptr)
        {
            EXPECT_EQ(ms.phantomSwitch->isEnabled(), c.headamp >= 0);
            EXPECT_EQ(ms.phantomSwitch->param, c.headamp >= 0 ? root->headamps[c.headamp]->phantom : nullptr);
        }
        // Routing blocks and preferences are not part of one strip, so a value left behind would
        // change the head amp found in the next case.
        if (c.setting != nullptr)
            c.setting->setInt(0);
        deliver();
    }
}

TEST_F(MixerStripTest, GainPhantomAndPolarityFollowTheirValues)
{
    MixerStrip& ms = *section->upper(0);
    channel(0)->config->source->setInt(1);
    deliver();
    Cheadamp* headamp = root->headamps[0];
    headamp->gain->setInt(headamp->gain->max);
    headamp->phantom->setInt(1);
    channel(0)->preamp->invert->setInt(1);
    deliver();
    EXPECT_EQ(ms.gainBar->getValue(), headamp->gain->max);
    EXPECT_EQ(ms.gainBox->getText(), ms.gainBox->shownText());
    EXPECT_FALSE(ms.gainBox->getText().isEmpty());
    EXPECT_TRUE(ms.phantomSwitch->getToggleState());
    EXPECT_TRUE(ms.polaritySwitch->getToggleState());
    // A drag on the bar is an edit of the head amp's gain.
    ms.gainBar->setValue(3.0, juce::sendNotificationSync);
    // The bar works in the parameter's own steps, not in decibels: a bar value of 3.0 is stored as
    // step 3.
    EXPECT_EQ(headamp->gain->value, 3);
}

TEST_F(MixerStripTest, LinkedBusPairTurnsTheSecondSendIntoAPan)
{
    // links has one entry for two neighbouring strips, so 50 / 2 = 25 is the link of buses 3 and
    // 4.
    Cparam* link34 = root->config->links[bus3 / 2];
    link34->setInt(1);
    deliver();
    for (int s : { 0, 17, 40, 47 })
    {
        SCOPED_TRACE(s);
        const MixerStrip& ms = *section->upper(s);
        // While the pair is linked, the first send keeps its bar and the second one's row is given
        // to the pan. Hence sendBars[3] goes and pairPans[1] (3 / 2 = 1) appears at its y
        // position, bound to the pan of send 2, the first of the pair.
        EXPECT_FALSE(ms.sendBars[3]->isVisible());
        EXPECT_FALSE(ms.sendSwitches[3]->isVisible());
        ASSERT_TRUE(ms.pairPans[1]->isVisible());
        EXPECT_EQ(ms.pairPans[1]->param, send(s, 2)->pan);
        EXPECT_TRUE(ms.pairPans[1]->isEnabled());
        EXPECT_EQ(ms.pairPans[1]->getY(), ms.sendBars[3]->getY());
        EXPECT_FALSE(ms.pairPans[0]->isVisible());
        EXPECT_TRUE(ms.sendBars[2]->isVisible());
    }

    // Pan follow: the bar shows the strip's own pan and cannot be moved.
    MixerStrip& ms = *section->upper(0);
    send(0, 2)->panFollow->setInt(1);
    deliver();
    EXPECT_EQ(ms.pairPans[1]->param, channel(0)->mix->pan);
    EXPECT_FALSE(ms.pairPans[1]->isEnabled());
    channel(0)->mix->pan->setInt(10);
    deliver();
    EXPECT_EQ(ms.pairPans[1]->getValue(), 10.0);
    EXPECT_EQ(ms.pan->getValue(), 10.0);

    // A subgroup pair has no pan; unlinking gives the row back.
    send(0, 2)->panFollow->setInt(0);
    send(0, 2)->type->setInt(5);
    deliver();
    EXPECT_FALSE(ms.pairPans[1]->isVisible());
    // The type was set through the first send, yet the second one's On switch appears, although
    // the buses are still linked: a subgroup pair keeps a switch in the second row instead of a
    // pan.
    EXPECT_TRUE(ms.sendSwitches[3]->isVisible());
    send(0, 2)->type->setInt(0);
    link34->setInt(0);
    deliver();
    EXPECT_FALSE(ms.pairPans[1]->isVisible());
    EXPECT_TRUE(ms.sendBars[3]->isVisible());
    EXPECT_EQ(ms.sendBars[3]->param, send(0, 3)->level);
}

TEST_F(MixerStripTest, SendTapAndOnDecideBarOrSwitchAndColour)
{
    MixerStrip& ms = *section->upper(4);
    // Send 5 of strip 4 goes to bus 6, whose strip is 48 + 5. The send takes its colour from that
    // bus strip, not from the channel it sits on.
    channel(48 + 5)->config->color->setInt(2); // bus 6 green
    deliver();
    const juce::Colour busColour = namecolour(2);
    struct Case
    {
        const char* what;
        int type;
        int on;
        bool bar;
        juce::Colour fill;
    };
    // Types 3 and 4 have a level to set and show the bar; type 5 feeds a subgroup, where on or off
    // is the choice, so the switch replaces the bar. The fill colour is compared for the bar rows
    // only.
    const Case cases[] = {
        { "post-fader send on", 4, 1, true, busColour },
        { "pre-fader send off greys", 3, 0, true, grey },
        { "subgroup send shows its switch", 5, 1, false, busColour },
        { "subgroup send off", 5, 0, false, grey },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        send(4, 5)->type->setInt(c.type);
        send(4, 5)->on->setInt(c.on);
        deliver();
        kFader& bar = *ms.sendBars[5];
        kButton& on = *ms.sendSwitches[5];
        EXPECT_EQ(bar.isVisible(), c.bar);
        EXPECT_EQ(on.isVisible(), !c.bar);
        if (c.bar)
        {
            EXPECT_EQ(bar.param, send(4, 5)->level);
            EXPECT_EQ(fillOf(bar), c.fill);
        }
        else
        {
            EXPECT_EQ(on.param, send(4, 5)->on);
            EXPECT_EQ(on.getToggleState(), c.on == 1);
            // These colours belong to the switch's lit state, so they stay the bus colour even
            // while the send is off; the toggle state alone says which it is.
            EXPECT_EQ(on.findColour(juce::TextButton::buttonOnColourId), busColour);
            EXPECT_EQ(on.findColour(juce::TextButton::textColourOnId), busColour);
            EXPECT_EQ(on.getButtonText(), "On");
        }
    }
    // A bus colour change recolours the sends to that bus.
    channel(48 + 5)->config->color->setInt(1);
    send(4, 5)->type->setInt(4);
    send(4, 5)->on->setInt(1);
    deliver();
    EXPECT_EQ(fillOf(*ms.sendBars[5]), namecolour(1));
    send(4, 5)->type->setInt(5);
    deliver();
    for (int id : { juce::TextButton::buttonOnColourId, juce::TextButton::textColourOnId })
        EXPECT_EQ(ms.sendSwitches[5]->findColour(id), namecolour(1));
    send(4, 5)->type->setInt(4);
    deliver();
    // The level follows its records.
    send(4, 5)->level->setInt(77);
    deliver();
    EXPECT_EQ(ms.sendBars[5]->getValue(), 77.0);
}

TEST_F(MixerStripTest, MatrixSendsOfBusesAndMains)
{
    // Matrices 1 and 2 are strips 64 and 65, so their link is entry 32.
    Cparam* link12 = root->config->links[64 / 2];
    for (int s : { bus3, mainStereo, 71 })
    {
        SCOPED_TRACE(s);
        MixerStrip& ms = *section->upper(s);
        ASSERT_EQ(ms.sendBars.size(), 6u);
        ASSERT_EQ(ms.pairPans.size(), 3u);
        EXPECT_TRUE(ms.sendSwitches.empty());
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(ms.matrixSendLabel(k), "Mtx " + juce::String(k + 1));
        // The row at y = 78 belongs to the second matrix send and is handed to the pair's pan
        // while the matrices are linked, which is why both are checked against the same rectangle.
        EXPECT_EQ(ms.sendBars[1]->getBounds(), juce::Rectangle<int>(2, 78, 43, 12));
        link12->setInt(1);
        deliver();
        EXPECT_EQ(ms.matrixSendLabel(0), "Mtx 1-2");
        EXPECT_EQ(ms.matrixSendLabel(1), "Pan");
        EXPECT_EQ(ms.matrixSendLabel(2), "Mtx 3");
        EXPECT_FALSE(ms.sendBars[1]->isVisible());
        EXPECT_EQ(ms.pairPans[0]->getBounds(), juce::Rectangle<int>(2, 78, 43, 12));
        EXPECT_EQ(ms.pairPans[0]->param, send(s, 0)->pan);
        // The link is shared by the three strips, so it is undone before the next one is checked
        // for its unlinked captions.
        link12->setInt(0);
        deliver();
    }
    // Matrix colours; off greys.
    MixerStrip& ms = *section->upper(bus3);
    channel(64 + 2)->config->color->setInt(3);
    send(bus3, 2)->on->setInt(1);
    deliver();
    EXPECT_EQ(fillOf(*ms.sendBars[2]), namecolour(3));
    send(bus3, 2)->on->setInt(0);
    deliver();
    EXPECT_EQ(fillOf(*ms.sendBars[2]), grey);
    // The mono main has no pan of its own to follow.
    send(71, 0)->panFollow->setInt(1);
    // Both mains are told to follow, so their own pan makes the difference: the stereo main shows
    // it, the mono main hides the bar.
    send(mainStereo, 0)->panFollow->setInt(1);
    link12->setInt(1);
    deliver();
    EXPECT_FALSE(section->upper(71)->pairPans[0]->isVisible());
    EXPECT_EQ(section->upper(mainStereo)->pairPans[0]->param, channel(mainStereo)->mix->pan);
}

// Every kind of strip has the widgets of its kind; DCAs have none.
TEST_F(MixerStripTest, WidgetsByStripKind)
{
    struct Case
    {
        int strip;
        bool gain, phantom, polarity, insert, gate, dyn, pan;
        size_t sends;
    };
    // Widgets a strip lacks are not created at all, so presence is tested by the pointer and not
    // by visibility. Code that walks a strip's widgets needs a null check.
    const Case cases[] = {
        { 0, true, true, true, true, true, true, true, 16 },
        { 33, true, false, true, false, false, false, true, 16 },
        { 41, false, false, false, false, false, false, true, 16 },
        { 55, false, false, false, true, false, true, true, 6 },
        { 66, false, false, true, true, false, true, false, 0 },
        { mainStereo, false, false, false, true, false, true, true, 6 },
        { 71, false, false, false, true, false, true, false, 6 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        const MixerStrip& ms = *section->upper(c.strip);
        EXPECT_EQ(ms.getName(), "Mixer-Channelstrip");
        EXPECT_EQ(ms.gainBar != nullptr, c.gain);
        EXPECT_EQ(ms.phantomSwitch != nullptr, c.phantom);
        EXPECT_EQ(ms.polaritySwitch != nullptr, c.polarity);
        EXPECT_EQ(ms.insertSwitch != nullptr, c.insert);
        EXPECT_EQ(ms.gate != nullptr, c.gate);
        EXPECT_EQ(ms.dyn != nullptr, c.dyn);
        EXPECT_EQ(ms.pan != nullptr, c.pan);
        EXPECT_EQ(ms.sendBars.size(), c.sends);
        EXPECT_NE(ms.eqGraph, nullptr);
    }
    // DCAs and strips without matrix sends paint no captions either.
    root->config->links[64 / 2]->setInt(1);
    deliver();
    // The matrix link is on here, the state in which a strip with matrix sends would show "Mtx
    // 1-2"; these strips must return an empty caption all the same.
    for (int s : { 0, 40, 66, dca1, 79 })
        EXPECT_EQ(section->upper(s)->matrixSendLabel(0), "") << s;
    for (int d = dca1; d < 80; ++d)
        EXPECT_EQ(section->upper(d)->getNumChildComponents(), 0);
    const MixerStrip& ms = *section->upper(0);
    EXPECT_EQ(ms.gate->graph.getBounds(), juce::Rectangle<int>(2, 180, 39, 32));
    EXPECT_EQ(ms.gate->meter.getBounds(), juce::Rectangle<int>(40, 180, 4, 32));
    EXPECT_EQ(ms.dyn->onSwitch.getBounds(), juce::Rectangle<int>(2, 250, 43, 32));
    EXPECT_EQ(ms.sendBars[15]->getBounds(), juce::Rectangle<int>(2, 168, 43, 9));
    EXPECT_EQ(ms.pairPans[7]->getBounds(), juce::Rectangle<int>(2, 168, 43, 8));
}

// One section of the input's high-pass as the graph must hold it.
void expectHighPassSection(const double* s, float f, double q)
{
    // Bilinear transform at 96 kHz: the tangent warps the corner frequency so that the digital
    // filter meets it exactly at f.
    const double c = std::tan(juce::MathConstants<double>::pi * f / 96000.0);
    const double k = 1.0 / (1.0 + c / q + c * c);
    // The order is the one the graph stores: the feed-forward terms k, k and -2k, with the middle
    // one last, then the two feedback terms with their signs already reversed, the second-order
    // one before the first-order one.
    const double expected[sectionSize] = { k, k, -2.0 * k, -(1.0 - c / q + c * c) * k, 2.0 * (1.0 - c * c) * k };
    for (int i = 0; i < sectionSize; ++i)
        EXPECT_NEAR(s[i], expected[i], 1e-6) << "term " << i;
}

TEST_F(MixerStripTest, EqualiserResponseOfBusesAndInputs)
{
    // A bus: six peak bands, each adding its own response.
    Cchpeq* eq = channel(bus3)->eq;
    ASSERT_EQ(eq->bandCount, 6);
    eq->on->setInt(1);
    // The bands differ in frequency and gain, so that a dropped or mixed-up band changes the sum:
    // the gains run -5, -3, -1, 1, 3, 5 dB.
    for (int i = 0; i < 6; ++i)
    {
        eq->bands[i]->type->setInt(2);
        eq->bands[i]->f->setInt(20 + 30 * i);
        eq->bands[i]->g->setFloat(static_cast<float>(2 * i - 5));
    }
    deliver();
    const CeqCurve& busGraph = *section->upper(bus3)->eqGraph;
    EXPECT_EQ(busGraph.mode, 1);
    for (float f : { 100.0f, 1000.0f, 5000.0f })
    {
        double sum = 0.0;
        for (int i = 0; i < 6; ++i)
        {
            const Cpeqband& b = *eq->bands[i];
            double s[sectionSize];
            eqHelper(s, scftypes[2], b.f->getFloat(), b.g->getFloat(), b.q->getFloat());
            // The levels are in decibels, so bands in series add up. levelAt(0, 6, f) must give
            // the same total over sections 0 to 5.
            sum += filter_level(s, 1, f);
        }
        EXPECT_NEAR(busGraph.levelAt(0, 6, f), sum, 1e-9) << f;
    }

    // An input: four bands plus the fourth-order high-pass in sections 4, 5.
    Cchpreamp* preamp = channel(0)->preamp;
    preamp->hpf->setInt(50);
    preamp->hpon->setInt(1);
    channel(0)->eq->on->setInt(0);
    deliver();
    const CeqCurve& inputGraph = *section->upper(0)->eqGraph;
    const float f = preamp->hpf->getFloat();
    // The mode tells which parts are active: 1 for the bands alone, 2 for the high-pass alone and
    // 3 for both, as the last step shows.
    EXPECT_EQ(inputGraph.mode, 2);
    // These are the two quality factors of a fourth-order Butterworth filter. Their product is
    // 0.7071, so the two sections together are 3.01 dB down at the corner.
    expectHighPassSection(inputGraph.coeffs[4], f, 0.5411961);
    expectHighPassSection(inputGraph.coeffs[5], f, 1.3065630);
    EXPECT_NEAR(inputGraph.levelAt(4, 2, f), -3.0103, 0.01);
    // An octave below the corner, a fourth-order slope loses about 10 log10(1 + 2^8) = 24.1 dB,
    // hence the limit of -23. A decade above it the loss is practically zero.
    EXPECT_LT(inputGraph.levelAt(4, 2, f / 2.0f), -23.0);
    EXPECT_NEAR(inputGraph.levelAt(4, 2, 10.0f * f), 0.0, 0.01);
    channel(0)->eq->on->setInt(1);
    deliver();
    EXPECT_EQ(inputGraph.mode, 3);
    EXPECT_TRUE(section->upper(0)->eqSwitch->getToggleState());
}

TEST_F(MixerStripTest, BlocksSwitchedOffDrawGreyThinCurves)
{
    MixerStrip& ms = *section->upper(2);
    channel(2)->gate->on->setInt(1);
    channel(2)->dyn->on->setInt(0);
    deliver();
    EXPECT_TRUE(ms.gate->onSwitch.getToggleState());
    EXPECT_EQ(ms.gate->graph.line, blue);
    EXPECT_FLOAT_EQ(ms.gate->graph.strokeWidth, 2.2f);
    EXPECT_FALSE(ms.dyn->onSwitch.getToggleState());
    EXPECT_EQ(ms.dyn->graph.line, grey);
    EXPECT_FLOAT_EQ(ms.dyn->graph.strokeWidth, 1.0f);
    // A threshold change redraws the curve.
    const std::vector<float> before(std::begin(ms.dyn->graph.heights), std::end(ms.dyn->graph.heights));
    // The dynamics block is still switched off at this point; its thin grey curve has to follow
    // the settings all the same.
    channel(2)->dyn->thr->setInt(60);
    channel(2)->dyn->ratio->setInt(11);
    deliver();
    EXPECT_NE(std::vector<float>(std::begin(ms.dyn->graph.heights), std::end(ms.dyn->graph.heights)), before);
}

TEST_F(MixerStripTest, Batch16ReachesTheGainReductionMeters)
{
    // A value is the block's gain: full scale reduces nothing, a tenth of
    // it reduces by 20 dB.
    std::array<short, 96> values{};
    // Zero would mean a gain of nothing and light meters that should stay dark, so the batch
    // starts at full scale and just three blocks are lowered.
    values.fill(32767);
    values[3] = 3277;      // gate of channel 4
    // The batch holds the gates of the 32 channels first, their dynamics from 32 and the bus
    // dynamics from 64, so bus 3 sits at 64 + 2 = 66.
    values[32 + 5] = 3277; // dynamics of channel 6
    values[64 + 2] = 3277; // dynamics of bus 3
    meter_connected = [] { return true; };
    // Bus 3 lies outside the bank shown: built now, as when scrolled into
    // view (a strip not built yet shows the next batch once it is).
    section->upper(bus3);
    sMSG m;
    m.kind = MSG_METERS;
    m.type = 1;
    m.index = 16;
    m.payload = values.data();
    stage->processMessage(&m);
    auto lit = [](const gMeter& g) { return g.level[0] > g.floor(); };
    EXPECT_TRUE(lit(section->upper(3)->gate->meter));
    EXPECT_FALSE(lit(section->upper(3)->dyn->meter));
    EXPECT_TRUE(lit(section->upper(5)->dyn->meter));
    EXPECT_FALSE(lit(section->upper(5)->gate->meter));
    EXPECT_TRUE(lit(section->upper(bus3)->dyn->meter));
    // meter_connected outlives the test and would otherwise go on reporting a connection to later
    // ones.
    meter_connected = nullptr;
}

// The see-through switch over a gate or dynamics block is left out of a
// paint that reaches only its blank lower inside, as its meter's rows there
// are repainted at meter rate. Whatever its state, it draws nothing there;
// and the strip repainted only there, level after level, looks as painted
// whole.
TEST_F(MixerStripTest, BlockSwitchesDrawNothingWhereTheyAreLeftOutOfAPaint)
{
    MixerStrip& ms = *section->upper(3);
    BlockSwitch& sw = ms.gate->onSwitch;
    ASSERT_FALSE(sw.blankArea().isEmpty());
    for (const bool on : { false, true })
        for (const bool over : { false, true })
            for (const bool down : { false, true })
            {
                SCOPED_TRACE(testing::Message() << "on " << on << " over " << over << " down " << down);
                sw.setToggleState(on, juce::dontSendNotification);
                juce::Image alone(juce::Image::ARGB, sw.getWidth(), sw.getHeight(), true);
                {
                    juce::Graphics g(alone);
                    // Naming kButton calls the base class's drawing directly, so the switch is
                    // drawn in full and BlockSwitch cannot leave itself out. The image starts
                    // transparent, so a pixel with any alpha was drawn.
                    sw.kButton::paintButton(g, over, down);
                }
                int drawnInside = 0, drawnOutside = 0;
                for (int y = 0; y < alone.getHeight(); ++y)
                    for (int x = 0; x < alone.getWidth(); ++x)
                        (sw.blankArea().contains(x, y) ? drawnInside : drawnOutside) += alone.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
                EXPECT_EQ(drawnInside, 0);
                EXPECT_GT(drawnOutside, 0);
            }

    meter_connected = [] { return true; };
    gMeter& meter = ms.gate->meter;
    // Both rectangles are converted to the strip's coordinates before they are intersected, since
    // the switch and the meter each have their own origin.
    const juce::Rectangle<int> lowerMeter =
        ms.getLocalArea(&sw, sw.blankArea()).getIntersection(ms.getLocalArea(&meter, meter.getLocalBounds()));
    ASSERT_FALSE(lowerMeter.isEmpty());
    juce::Image screen(juce::Image::ARGB, ms.getWidth(), ms.getHeight(), true);
    {
        juce::Graphics g(screen);
        ms.paintEntireComponent(g, false);
    }
    // The values jump up and down, so the partial paints must both extend and erase the bar.
    // Remains of an earlier level would stay in screen, which is not repainted whole in this loop.
    for (const short value : { 3277, 300, 32767, 1000, 12000, 30, 20000 })
    {
        SCOPED_TRACE(value);
        meter.setS16Meter(0, value);
        {
            juce::Graphics g(screen);
            g.reduceClipRegion(lowerMeter);
            ms.paintEntireComponent(g, false);
        }
        juce::Image whole(juce::Image::ARGB, ms.getWidth(), ms.getHeight(), true);
        {
            juce::Graphics g(whole);
            ms.paintEntireComponent(g, false);
        }
        int differing = 0;
        for (int y = lowerMeter.getY(); y < lowerMeter.getBottom(); ++y)
            for (int x = lowerMeter.getX(); x < lowerMeter.getRight(); ++x)
                differing += screen.getPixelAt(x, y) != whole.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    meter_connected = nullptr;
}

// Over its meter's bar a block switch hands what it draws to the bar: the
// strip painted whole looks the same whether the switch drew over the bar
// (its first paint) or the bar drew the switch's part; and repainted only
// in the bar's rows, level after level, it looks as painted whole.
TEST_F(MixerStripTest, ABarDrawsWhatItsBlockSwitchDrawsOverIt)
{
    meter_connected = [] { return true; };
    MixerStrip& ms = *section->upper(3);
    for (DynamicsBlockView* block : { ms.gate.get(), ms.dyn.get() })
    {
        kMeter& bar = *block->meter.bars[0];
        block->meter.setS16Meter(0, 12000);
        const auto whole = [&ms] {
            juce::Image shot(juce::Image::ARGB, ms.getWidth(), ms.getHeight(), true);
            juce::Graphics g(shot);
            ms.paintEntireComponent(g, false);
            return shot;
        };
        juce::Image probe(juce::Image::ARGB, 1, 1, true);
        const juce::Graphics probing(probe);
        // This paint has to come before the question to the bar: the switch hands its part over in
        // the course of painting. The next whole() is then drawn with the bar's help and must give
        // the same picture.
        const juce::Image drawnBySwitch = whole();
        ASSERT_TRUE(bar.drawsOverlay(probing));
        EXPECT_TRUE(samePicture(whole(), drawnBySwitch));

        const juce::Rectangle<int> rows = ms.getLocalArea(&bar, bar.getLocalBounds());
        juce::Image screen = whole();
        for (const short value : { 3277, 300, 32767, 1000, 12000, 30, 20000 })
        {
            SCOPED_TRACE(value);
            block->meter.setS16Meter(0, value);
            {
                juce::Graphics g(screen);
                g.reduceClipRegion(rows);
                ms.paintEntireComponent(g, false);
            }
            // Unlike the clip, the comparison covers the whole strip, so it also fails if a level
            // change alters anything outside the bar's rows.
            EXPECT_TRUE(samePicture(screen, whole()));
        }
        // Hidden, the switch is no longer drawn by the bar either.
        block->onSwitch.setVisible(false);
        EXPECT_FALSE(bar.drawsOverlay(probing));
        block->onSwitch.setVisible(true);
    }
    meter_connected = nullptr;
}

// Clicks as the pointer makes them, on a strip shown on its own.
class MixerStripClickTest : public StripAreaTest
{
protected:
    void SetUp() override
    {
        StripAreaTest::SetUp();
        view.editor = &editor;
    }

    void click(MixerStrip& ms, juce::Component& target, juce::ModifierKeys keys, bool right = false)
    {
        // A strip on its own has no window. It is put on the desktop to get a peer, which the
        // pointer events go through, and taken off again once the messages have been pumped.
        ms.addToDesktop(0);
        ms.setVisible(true);
        juce::ComponentPeer* peer = ms.getPeer();
        ASSERT_NE(peer, nullptr);
        const auto at = ms.getLocalPoint(&target, target.getLocalBounds().getCentre()).toFloat();
        mouse.click(*peer, at, keys, 1, right);
        pumpMessages(5);
        ms.removeFromDesktop();
    }

    // The view keeps a pointer to the editor, so the editor is declared first and destroyed after
    // the view.
    EditorStandIn editor;
    ViewStandIn view;
    PeerMouse mouse;
};

TEST_F(MixerStripClickTest, PlainClickOpensThePageAndSelectsCommandClickToggles)
{
    MixerStrip bus(&view, bus3);
    Cparam* dynOn = channel(bus3)->dyn->on;
    dynOn->setInt(0);
    root->stat->selidx->setInt(7);
    records();

    click(bus, bus.dyn->onSwitch, {});
    EXPECT_EQ(editor.tab, TAB_DYN);
    EXPECT_EQ(root->stat->selidx->value, bus3);
    // The page opens first, for the strip selected until then.
    EXPECT_EQ(editor.selectionAtTab, 7);
    EXPECT_EQ(dynOn->value, 0);

    editor.tab = -1;
    root->stat->selidx->setInt(7);
    // The command key turns the click into an edit of the switch: no page opens and the selection
    // stays at 7.
    click(bus, bus.dyn->onSwitch, juce::ModifierKeys(juce::ModifierKeys::commandModifier));
    EXPECT_EQ(dynOn->value, 1);
    EXPECT_TRUE(bus.dyn->onSwitch.getToggleState());
    EXPECT_EQ(editor.tab, -1);
    EXPECT_EQ(root->stat->selidx->value, 7);

    // The right button toggles as well, back off.
    click(bus, bus.dyn->onSwitch, {}, true);
    EXPECT_EQ(dynOn->value, 0);
    // The count covers the three clicks so far, of which the plain one alone selected the strip.
    EXPECT_EQ(editor.selections, 1);
    EXPECT_EQ(root->stat->selidx->value, 7);
}

TEST_F(MixerStripClickTest, EachSwitchOpensItsPage)
{
    MixerStrip input(&view, 3);
    channel(3)->config->source->setInt(4);
    // This strip was built outside the section, so setParams() is called by hand after its source
    // or send type changes. Source 4 binds it to head amp 3.
    input.setParams();
    struct Case
    {
        const char* what;
        juce::Component* target;
        int tab; // -1: no page
        Cparam* toggled;
    };
    // The send switch is the one that opens no page, yet its plain click still selects the strip.
    // Insert, phantom and polarity share the configuration page.
    const Case cases[] = {
        { "insert", input.insertSwitch.get(), TAB_CONFIG, channel(3)->insert->on },
        { "phantom", input.phantomSwitch.get(), TAB_CONFIG, root->headamps[3]->phantom },
        { "polarity", input.polaritySwitch.get(), TAB_CONFIG, channel(3)->preamp->invert },
        { "gate", &input.gate->onSwitch, TAB_GATE, channel(3)->gate->on },
        { "equaliser", input.eqSwitch.get(), TAB_EQ, channel(3)->eq->on },
        { "send 2 On switch", input.sendSwitches[1].get(), -1, send(3, 1)->on },
    };
    send(3, 0)->type->setInt(5); // sends 1 and 2 to a subgroup
    input.setParams();
    ASSERT_TRUE(input.sendSwitches[1]->isVisible());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        editor.tab = -1;
        root->stat->selidx->setInt(0);
        const int before = c.toggled->value;
        click(input, *c.target, {});
        EXPECT_EQ(editor.tab, c.tab);
        EXPECT_EQ(root->stat->selidx->value, 3);
        EXPECT_EQ(c.toggled->value, before);
        click(input, *c.target, juce::ModifierKeys(juce::ModifierKeys::commandModifier));
        // The switches hold 0 or 1, so 1 - before is the flipped state whatever the earlier value
        // was.
        EXPECT_EQ(c.toggled->value, 1 - before);
    }
    // Without a head amp the phantom switch takes no click.
    channel(3)->config->source->setInt(0);
    input.setParams();
    // The switch was bound to head amp 3 until the source was removed, so that is the value a
    // stray click would still change.
    const int phantom = root->headamps[3]->phantom->value;
    click(input, *input.phantomSwitch, juce::ModifierKeys(juce::ModifierKeys::commandModifier));
    EXPECT_EQ(root->headamps[3]->phantom->value, phantom);
}

TEST_F(MixerStripClickTest, WithoutAnEditorAClickOnlySelects)
{
    // There are two ways to have no editor: a view without one, and no view at all, as with the
    // orphan strip below. The click must cope with both and still select the strip.
    view.editor = nullptr;
    MixerStrip bus(&view, bus3);
    root->stat->selidx->setInt(0);
    click(bus, *bus.eqSwitch, {});
    EXPECT_EQ(root->stat->selidx->value, bus3);
    MixerStrip orphan(nullptr, 9);
    click(orphan, orphan.gate->onSwitch, {});
    EXPECT_EQ(root->stat->selidx->value, 9);
}
} // namespace
