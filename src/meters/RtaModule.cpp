/*
 * Runs the analyser page, from incoming levels and preferences to the graph and its controls.
 * Meter records are unpacked into the shared buffer bufRta, which the graph reads through
 * getrtacurve. Parameter notifications pass through handlePreference, which updates the controls,
 * rescales the graph or moves the analyser's source point, and sends certain edits on to the
 * console. displayScaling turns range, gain and graph size into the graph's drawing values, so it
 * runs after a change to one of these. prepareShow must run before the page is shown, as it gives
 * the graph its level source.
 */
#include "RtaModule.h"

#include "link/OscSubscription.h"
#include "model/guiprefs.h"
#include "model/prefs.h"
#include "model/root.h"
#include "pageapi/MainView.h"
#include "widgets/artwork.h"
#include "widgets/metercontrol.h"

#include <algorithm>
#include <cmath>

namespace
{
using juce::Colour;

const char* scale1_txt[] = { "16s", "8s", "4s", "2s", "1s", "0.5s" };
const char* scale2_txt[] = { "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s" };
const char* scale3_txt[] = { "60", "50", "40", "30", "20", "10" };
const char* scale30_txt[] = { "30", "25", "20", "15", "10", "5" };
const char* scale4_txt[] = { "80%", "70%", "60%", "50%", "40%", "30%" };
const char* position_txt[] = { "Pre", "Post" };
const char* rmspeak_txt[] = { "Peak", "RMS" };
const char* range_txt[] = { "30 dB", "60 dB" };
// In the order of their bits in the analyser options.
const char* const option_txt[RtaModule::optionCount] = { "Pre EQ",   "Spectrograph", "Use RTA Source",
                                                          "Post GEQ", "Spectrograph", "Solo Priority" };

constexpr int radioPitch = 20;
constexpr int scaleLabelWidth = 20;
constexpr int gainDivisions = 6;
const Colour accent(0xff63a9ff);
const Colour lightText(0xffededed);
const Colour pageFill(0xff111111);
const Colour pageFrame(0xffbdbbba);

// Analyser source points: the strips, then the monitor; a tap after the
// equaliser adds postTaps.
constexpr int monitorPoint = 72;
constexpr int postTaps = 98;
constexpr int soloPriorityBit = 5;
constexpr int16_t emptyBand = -32768;
constexpr float pageOpacity = 0.7f;
// The top of the level scale is this many dB less the span shown.
constexpr int scaleTop = 90;

constexpr int frequencyLabels = 18;
const char* const frequency_txt[frequencyLabels] = { "20", "40", "60", "80", "100", "200", "400", "600", "800",
                                                     "1k", "2k", "3k", "4k", "5k", "6k", "8k", "10k", "Hz  " };
constexpr double frequencyOf[frequencyLabels] = { 20,   40,   60,   80,   100,  200,  400,   600,   800,
                                                  1000, 2000, 3000, 4000, 5000, 6000, 8000, 10000, 18000 };
// Below this width the compact graph leaves every other label out.
constexpr int sparseLabelsBelow = 452;

Crtaprefs& rta() { return *root->prefs->rta; }

// Bit 5 has the weight 32, so an options value of 36 has solo priority on and a value of 4 has it
// off.
bool soloPriority() { return ((rta().options->value >> soloPriorityBit) & 1) != 0; }

// Strips the tap from a source point: 103 and 5 both give 5, and the monitor's 72 stays 72.
int pointOf(int rtasource) { return rtasource >= postTaps ? rtasource - postTaps : rtasource; }

void sendToConsole(Cparam* p)
{
    // Without a subscription object the parameter is not sent, and nothing here keeps it for
    // later.
    if (osc_subs != nullptr)
        osc_subs->sendParam(p);
}

// What each fader group shows: its parameter, its scale's divisions and
// labels.
struct GroupSpec
{
    Cparam* param;
    int divisions;
    // Points to one of the static tables above, so a scale can keep the pointer without owning the
    // texts.
    const char** labels;
};

GroupSpec groupSpec(int k)
{
    // Only the gain group depends on the range, so its spec has to be fetched again after each
    // range change.
    const bool wide = rta().range->value == 1;
    switch (k)
    {
    case 0:
        return { rta().decay, 6, scale1_txt };
    case 1:
        return { rta().peakhold, 8, scale2_txt };
    case RtaModule::gainGroup:
        return { RtaModule::gainParam(), gainDivisions, wide ? scale30_txt : scale3_txt };
    default:
        return { rta().visibility, 6, scale4_txt };
    }
}

// Pads to two digits: 7 becomes "07", while 12 is left alone.
juce::String numbered(const char* prefix, int n) { return prefix + juce::String(n).paddedLeft('0', 2); }
} // namespace

// One buffer for the class, because the graph takes its levels through a plain function pointer
// that carries no object.
int16_t RtaModule::bufRta[CrtaCurve::bands];

RtaModule::RtaModule(MainView* view)
    : owner(view), compactOff(artwork_frame("rtacompact", 0)), compactOn(artwork_frame("rtacompact", 1)),
      position(true, position_txt, 2, radioPitch, lightText), detector(true, rmspeak_txt, 2, radioPitch, lightText),
      range(true, range_txt, 2, radioPitch, lightText), autoGain("Auto Gain", 0)
{
    buildFaderGroups();
    for (auto* radio : { &position, &detector, &range })
        addAndMakeVisible(*radio);
    position.setParam(rta().pos);
    detector.setParam(rta().det);
    range.setParam(rta().range);
    addAndMakeVisible(autoGain);
    autoGain.setParam(rta().autogain);
    for (int b = 0; b < optionCount; ++b)
    {
        auto& option = options[static_cast<size_t>(b)];
        option = std::make_unique<tButton>(option_txt[b], 0);
        // Button b shows bit b: an options value of 36, binary 100100, lights buttons 2 and 5. The
        // state is set before the listener is added, so building the page writes nothing back.
        option->setToggleState(((rta().options->value >> b) & 1) != 0, juce::dontSendNotification);
        option->addListener(this);
        addAndMakeVisible(*option);
    }
    source.addItemList(sourceTexts(), 1);
    addAndMakeVisible(source);
    source.setParam(rta().source);
    mode.setButtonText(TRANS("Spectrograph"));
    addAndMakeVisible(mode);
    mode.setParam(rta().mode);
    addAndMakeVisible(graph);
    // The page lays black under the graph and nothing else.
    graph.fillBackground();
    // JUCE draws the down image for a button that is toggled on too, so compactOn shows for as
    // long as the compact view is on.
    compact.setImages(false, true, true, compactOff, 1.0f, {}, compactOff, 0.8f, {}, compactOn, 1.0f, {});
    compact.setClickingTogglesState(true);
    addAndMakeVisible(compact);
    compact.setParam(root->guiprefs->rtacompact);
}

void RtaModule::buildFaderGroups()
{
    for (int k = 0; k < faderGroups; ++k)
    {
        FaderGroup& g = groups[static_cast<size_t>(k)];
        const GroupSpec spec = groupSpec(k);
        g.scale.divisions = spec.divisions;
        g.scale.labels = spec.labels;
        g.scale.labelWidth = scaleLabelWidth;
        g.fader.setColour(juce::Slider::rotarySliderFillColourId, accent);
        g.box.setColour(juce::TextEditor::outlineColourId, Colour(0xff111111));
        g.box.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        for (juce::Component* c : { static_cast<juce::Component*>(&g.scale), static_cast<juce::Component*>(&g.fader),
                                    static_cast<juce::Component*>(&g.box) })
            addAndMakeVisible(c);
        g.fader.setParam(spec.param);
        g.box.setParam(spec.param);
    }
    // Of the four groups only gain needs the page as listener, since its fader writes two
    // parameters and rescales the graph.
    groups[gainGroup].fader.addListener(this);
}

// The gain group edits the gain of the present range, with that range's
// scale.
void RtaModule::bindGainGroup()
{
    FaderGroup& g = groups[gainGroup];
    // Reads the range preference, so the new range must already be stored when this runs.
    const GroupSpec spec = groupSpec(gainGroup);
    g.fader.setParam(spec.param);
    // A JUCE listener list ignores a listener it already holds, so repeated range changes do not
    // add up to repeated callbacks.
    g.fader.addListener(this);
    g.fader.repaint();
    g.box.setParam(spec.param);
    g.box.repaint();
    g.scale.labels = spec.labels;
    g.scale.divisions = spec.divisions;
    g.scale.labelWidth = scaleLabelWidth;
    g.scale.resized();
    g.scale.repaint();
}

Cparam* RtaModule::gainParam() { return rta().range->value == 1 ? rta().gain30 : rta().gain; }

juce::StringArray RtaModule::sourceTexts()
{
    // The position in this list is the source preference's value, so the order is fixed. After the
    // first two entries, position minus 2 is the source point: Chan 01 is 2 and point 0, Aux 1 is
    // 34 and point 32, Mono is 73 and point 71, just below monitorPoint.
    juce::StringArray texts{ "Selected Ch", "Monitor" };
    for (int n = 1; n <= 32; ++n)
        texts.add(numbered("Chan ", n));
    for (int n = 1; n <= 8; ++n)
        texts.add("Aux " + juce::String(n));
    for (int n = 1; n <= 4; ++n)
        for (const char* side : { "L", "R" })
            texts.add("Fx " + juce::String(n) + side);
    for (int n = 1; n <= 16; ++n)
        texts.add(numbered("Bus ", n));
    for (int n = 1; n <= 6; ++n)
        texts.add(numbered("Matrix ", n));
    texts.add("Main");
    texts.add("Mono");
    return texts;
}

void RtaModule::buttonClicked(juce::Button* b)
{
    for (int bit = 0; bit < optionCount; ++bit)
        if (options[static_cast<size_t>(bit)].get() == b)
        {
            // Changes the clicked button's bit and keeps the rest. From 5, switching bit 1 on
            // gives 7, and switching bit 0 off gives 4.
            const int others = rta().options->value & ~(1 << bit);
            rta().options->setInt(others | (b->getToggleState() ? 1 << bit : 0));
        }
}

void RtaModule::sliderValueChanged(juce::Slider* s)
{
    const int step = static_cast<int>(s->getValue());
    // One fader serves both ranges, so both gains are given the same step, whichever of them is
    // bound now.
    rta().gain->setInt(step);
    rta().gain30->setInt(step);
    displayScaling();
}

const int16_t* RtaModule::getrtacurve() { return bufRta; }

// ---------------------------------------------------------------- scaling

void RtaModule::displayScaling()
{
    // The 60 dB range gives a top of 30 and the 30 dB range a top of 60, so the two always add up
    // to scaleTop. The top is also the highest offset the graph may take.
    const bool wide = rta().range->value == 1;
    const int span = wide ? 60 : 30;
    const int top = scaleTop - span;
    const int w = graph.getWidth();
    // There is one edge more than there are bands, so band k lies between edges k and k + 1.
    // Multiplying before dividing spreads the rounding and makes the last edge exactly w.
    for (int k = 0; k <= CrtaCurve::bands; ++k)
        graph.edges[k] = k * w / CrtaCurve::bands;
    // A graph 300 high gets 640 for the 60 dB span and 1280 for the 30 dB span, so halving the
    // span doubles the scale.
    graph.scale = graph.getHeight() * 128 / span;
    graph.maxOffset = top;
    if (rta().autogain->value == 0)
    {
        graph.autoGain = false;
        // The offset counts in 256ths of the gain's unit: a gain of 12.5 gives 3200. In the 60 dB
        // range it is held between 0 and 7680.
        graph.offset = std::clamp(static_cast<int>(gainParam()->getFloat() * 256.0f), 0, top * 256);
    }
    else if (!graph.autoGain)
    {
        // Automatic gain starts from where the chosen gain left the graph.
        graph.autoGain = true;
        // Reached only on the switch into automatic gain; later calls leave the offset as the
        // graph has it.
        graph.offset = std::clamp(graph.offset, 0, top * 256);
    }
    graph.countdown = 0;
    graph.showGrid = true;
    graph.repaint();
}

// ---------------------------------------------------------------- source point

void RtaModule::setrtasource()
{
    Cparam* const current = root->stat->rtasource;
    const int value = rta_windowSource();
    // An unchanged point ends here, so calling this after any related change costs the console no
    // extra message.
    if (value == current->value)
        return;
    current->setInt(value);
    Cparam* const command = root->action->setrtasrc;
    command->setInt(current->value);
    // Paths under "/-" never leave through the queue: this is the only way
    // the console hears of the new point.
    sendToConsole(command);
}

void RtaModule::followSolo()
{
    const Cstate& stat = *root->stat;
    if (soloPriority() && stat.solo->value != 0)
    {
        // With the monitor already shown, the flag keeps what it recorded when solo took over.
        if (stat.rtasource->value == monitorPoint)
            return;
        // Records whether the point being left is the strip chosen in the source box, whichever
        // tap it uses. Source 7 is Chan 06, and 7 - 2 matches both point 5 and point 103. The end
        // of solo reads this to decide whether to set the point again.
        soloTookChosenStrip = rta().source->value - 2 == pointOf(stat.rtasource->value);
        setrtasource();
    }
    else if (soloTookChosenStrip)
        setrtasource();
}

// ---------------------------------------------------------------- records

void RtaModule::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS)
    {
        if (record->type == 1 && record->index == analyserBatch && record->payload != nullptr)
        {
            // Unpacked into a local first, so that the new levels can be compared with the
            // previous ones still in bufRta.
            int16_t frame[CrtaCurve::bands];
            CrtaCurve::unpackBands(record->payload, frame);
            const bool linkUp = meter_linkUp();
            // True for a single frame, the first after the link drops. That frame skips the
            // comparison below, so the cleared peaks are drawn even when the levels have not
            // changed.
            const bool wentOffline = linkWasUp && !linkUp;
            linkWasUp = linkUp;
            if (wentOffline)
            {
                // The silent frame that follows going offline takes the held
                // peaks with it: the graph shows nothing while the link is down.
                std::fill(std::begin(graph.peak), std::end(graph.peak), CrtaCurve::noLevel);
            }
            else if (std::equal(std::begin(frame), std::end(frame), bufRta) && graph.isSettled())
            {
                // The same levels on a graph they no longer move draw the same
                // picture: the frame is skipped.
                return;
            }
            // The graph reads bufRta through getrtacurve, so the buffer is filled before the graph
            // is told of the frame.
            std::copy(std::begin(frame), std::end(frame), bufRta);
            graph.takeFrame();
        }
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    // A notification's payload is taken to be a parameter; the kind check above is what makes this
    // cast valid.
    auto* const p = static_cast<Cparam*>(record->payload);
    if (p == root->guiprefs->rtacompact)
    {
        compact.setToggleState(p->value == 1, juce::dontSendNotification);
        if (owner != nullptr)
            owner->followAnalyserCompact();
        // JUCE calls resized by itself only when the size changes, but the two layouts differ at
        // the same size too.
        resized();
        repaint();
        return;
    }
    handlePreference(p, record_fromConsole(*record));
    // The gain group holds one gain at a time, so a change to the gain of the other range matches
    // no fader and leaves the box alone.
    for (FaderGroup& g : groups)
        if (g.fader.param == p)
        {
            // A notifying call would reach sliderValueChanged and write this step into both gains.
            g.fader.setValue(p->value, juce::dontSendNotification);
            g.box.resetValue();
        }
}

// The console's preferences are sent on when the editor changed them: sent
// back, a console's change could overwrite a newer one made there meanwhile.
void RtaModule::handlePreference(Cparam* p, bool fromConsole)
{
    Crtaprefs& prefs = rta();
    const Cstate& stat = *root->stat;
    const auto sendEdit = [p, fromConsole] {
        if (!fromConsole)
            sendToConsole(p);
    };
    if (p == prefs.mode)
    {
        // The graph's mode flag is set before its layout is redone, and the old spectrogram is
        // dropped before the repaint.
        graph.spectrogram = p->value != 0;
        graph.resized();
        mode.setToggleState(p->value == 1, juce::dontSendNotification);
        graph.clearSpecImage();
        graph.repaint();
    }
    // The 60 dB range shows gain30: its changes rescale as gain's do.
    else if (p == prefs.gain || p == prefs.gain30 || p == prefs.autogain)
    {
        displayScaling();
        if (p == prefs.autogain)
            autoGain.setToggleState(p->value == 1, juce::dontSendNotification);
    }
    else if (p == prefs.range)
    {
        range.setValue();
        bindGainGroup();
        displayScaling();
    }
    else if (p == prefs.source || p == prefs.pos)
    {
        setrtasource();
        if (p == prefs.source)
            source.setValue();
        else
            position.setValue();
        sendEdit();
    }
    else if (p == stat.solo)
        followSolo();
    else if (p == stat.selidx)
    {
        // The selected strip matters only while the source is "Selected Ch", value 0, and solo has
        // not claimed the analyser.
        if (!(soloPriority() && stat.solo->value != 0) && prefs.source->value == 0)
            setrtasource();
    }
    else if (p == stat.rtasource)
    {
        // The spectrogram's history belongs to the previous source point, so it is dropped rather
        // than continued with the new one.
        graph.clearSpecImage();
        graph.repaint();
    }
    else if (p == prefs.options)
    {
        for (int bit = 0; bit < optionCount; ++bit)
            options[static_cast<size_t>(bit)]->setToggleState(((p->value >> bit) & 1) != 0,
                                                              juce::dontSendNotification);
        sendEdit();
    }
    else if (p == prefs.det)
    {
        detector.setValue();
        sendEdit();
    }
    else if (p == prefs.decay)
        sendEdit();
}

// ---------------------------------------------------------------- show

void RtaModule::prepareShow()
{
    // Levels left from an earlier showing are wiped before the graph is given the buffer.
    std::fill(std::begin(bufRta), std::end(bufRta), emptyBand);
    graph.prepare(&RtaModule::getrtacurve, rta().mode->value != 0);
    graph.opacity = pageOpacity;
    // The page holds the offset to its own span, whatever the graph had.
    graph.autoGain = false;
    displayScaling();
    graph.clearSpecImage();
    compact.setToggleState(root->guiprefs->rtacompact->value != 0, juce::dontSendNotification);
    if (!isCompact())
    {
        // This can change the position and source preferences, so it comes before the controls are
        // shown.
        takeConsolePoint();
        showControls();
    }
}

void RtaModule::takeConsolePoint()
{
    Crtaprefs& prefs = rta();
    const int current = root->stat->rtasource->value;
    // Works back from the console's point to the two preferences: 103 is at or above 98, so the
    // position becomes Post, the point 5 and the source 7, which is Chan 06.
    prefs.pos->setInt(current >= postTaps ? 1 : 0);
    const int point = pointOf(current);
    if (point == monitorPoint)
        prefs.source->setInt(1);
    else if (point < monitorPoint)
    {
        // "Selected Ch" stays chosen when the console's point is the selected strip; writing the
        // strip's own entry would stop the source following the selection.
        const bool followsSelection = prefs.source->value == 0 && point == root->stat->selidx->value;
        if (!followsSelection && prefs.source->value != point + 2)
            prefs.source->setInt(point + 2);
    }
    else
    {
        // A graphic equaliser's point has no entry in the box.
        source.setSelectedId(0, juce::dontSendNotification);
        prefs.source->setInt(-1);
    }
}

void RtaModule::showControls()
{
    mode.setToggleState(rta().mode->value == 1, juce::dontSendNotification);
    position.setValue();
    autoGain.setToggleState(rta().autogain->value == 1, juce::dontSendNotification);
    for (FaderGroup& g : groups)
    {
        // Set silently, so that opening the page does not count as an edit of the gain.
        g.fader.setValue(g.fader.param->value, juce::dontSendNotification);
        g.box.resetValue();
    }
}

// ---------------------------------------------------------------- layout

void RtaModule::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool small = isCompact();
    // Works on every child except the two named, so a control added to the page later is hidden in
    // the compact view without further code.
    for (juce::Component* c : getChildren())
        if (c != &compact && c != &graph)
            c->setVisible(!small);
    if (small)
        graph.setBounds(6, 6, w - 12, h - 26);
    else
    {
        // The graph ends 72 pixels above the bottom here and 20 in the compact view.
        // paintFrequencies starts its labels at those same heights, so both places must change
        // together.
        graph.setBounds(6, 6, w - 130, h - 78);
        source.setBounds(w - 110, 20, 100, 22);
        options[5]->setBounds(w - 111, 44, 100, 22);
        const int columns[2] = { w - 110, w - 55 };
        for (int k = 0; k < faderGroups; ++k)
        {
            FaderGroup& g = groups[static_cast<size_t>(k)];
            // The groups fill a grid of two by two: 0 and 1 make the upper row, 2 and 3 the lower,
            // with even ones on the left.
            const int x = columns[k % 2];
            const int y = k < 2 ? 64 : 204;
            g.box.setBounds(x, y, 52, 17);
            g.fader.setBounds(x, y + 16, 32, 114);
            g.scale.setBounds(x, y + 20, 52, 106);
        }
        autoGain.setBounds(w - 111, 340, 100, 22);
        mode.setBounds(w - 110, 364, 100, 22);
        options[0]->setBounds(85, h - 50, 100, 20);
        options[1]->setBounds(170, h - 50, 100, 20);
        options[3]->setBounds(85, h - 28, 100, 20);
        options[4]->setBounds(170, h - 28, 100, 20);
        options[2]->setBounds(280, h - 28, 120, 20);
        range.setBounds(w - 274, h - 47, 50, 47);
        position.setBounds(w - 220, h - 47, 50, 47);
        detector.setBounds(w - 170, h - 47, 50, 47);
    }
    const int toggle = w < compactBelow ? 18 : 36;
    compact.setBounds(6, 6, toggle, toggle);
    // Comes last because the band edges and the scale are worked out from the graph's new size.
    displayScaling();
}

// ---------------------------------------------------------------- painting

void RtaModule::paint(juce::Graphics& g)
{
    g.fillAll(pageFill);
    g.setColour(pageFrame);
    g.drawRect(getLocalBounds(), 2);
    g.setColour(juce::Colours::black);
    g.fillRect(graph.getBounds().expanded(2));
    if (!isCompact())
        paintTexts(g);
    paintFrequencies(g);
}

void RtaModule::paintTexts(juce::Graphics& g) const
{
    // The captions repeat the edge offsets used in resized, so a control moved there needs its
    // caption moved here. Decay and Peak Hold, for instance, end at 204, where the lower row's
    // boxes begin.
    const int w = getWidth();
    const int h = getHeight();
    using J = juce::Justification;
    g.setColour(lightText);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText("RTA Source", w - 110, 2, 100, 20, J::centredLeft, false);
    g.drawText("Channel EQ:", 6, h - 50, 80, 20, J::centredLeft, false);
    g.drawText("Graphic EQ:", 6, h - 28, 80, 20, J::centredLeft, false);
    g.drawText("Range:", w - 324, h - 48, 50, 20, J::centred, false);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.drawText("Decay", w - 120, 186, 50, 18, J::centred, false);
    g.drawText("Peak Hold", w - 65, 186, 50, 18, J::centred, false);
    g.drawText("RTA Gain", w - 120, 326, 50, 18, J::centred, false);
    g.drawText("EQ Overlay", w - 65, 326, 55, 18, J::centred, false);
}

void RtaModule::paintFrequencies(juce::Graphics& g) const
{
    const int w = getWidth();
    const bool small = isCompact();
    // Equals the graph's width in either layout, so the labels line up with the bands.
    const int length = small ? w - 12 : w - 130;
    const int top = small ? getHeight() - 20 : getHeight() - 72;
    const bool sparse = small && w < sparseLabelsBelow;
    g.setColour(lightText);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    for (int k = 0; k < frequencyLabels; ++k)
    {
        // In a narrow compact view the odd entries below 16 are left out. That keeps 20, 60, 100,
        // 400, 800, 2k, 4k, 6k and 10k, and the unit at the end.
        if (sparse && k % 2 == 1 && k < 16)
            continue;
        // Places labels on a logarithmic axis from 20 Hz to 20 kHz. For 200 Hz the ratio is one
        // third, so a length of 600 gives about 200 - 9 = 191. The label is 30 wide, which puts
        // its centre near 206, or 200 pixels into a graph that starts at 6. The first label sits a
        // little further right to stay on the page.
        const int left = k == 0 ? -4
                                : static_cast<int>(std::log(frequencyOf[k] / 20.0) / std::log(1000.0) * length) - 9;
        g.drawText(frequency_txt[k], left, top, 30, 18, juce::Justification::centred, false);
    }
}
