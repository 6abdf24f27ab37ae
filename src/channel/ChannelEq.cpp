/*
 * Edits the parametric equaliser of one strip and keeps the page in step with the parameter tree.
 * setParams works out the band count and crossover columns, binds the widgets through bindColumns
 * and refreshes everything through initeq. Changes come back as records to processMessage, which
 * matches the changed parameter by its address and updates just the part of the page it concerns.
 * Members that reach into the strip's equaliser do not test for one themselves, so hasEq must hold
 * before they run. The analyser laid over the graph reads a buffer shared by the whole file, which
 * meter records fill.
 */
#include "channel/ChannelEq.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "model/builtin.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"

#include <algorithm>
#include <string>

namespace
{
using juce::Colour;

const char* const button_txt[ChannelEq::maxBands] = { "Low", "Low2", "LoMid", "HiMid", "High2", "High" };
// Texts of band buttons 1-3, which name other bands on four-band strips.
const char* const fourBandTxt[3] = { "LoMid", "HiMid", "High" };

// Strips 32 to 47 have four bands but no low cut; from this index on a strip has six bands.
constexpr int firstBus = 48;
constexpr int inputChannels = 32;
constexpr int firstCrossoverType = 6; // "BU6"
// Compared with the raw value of a gain parameter, whereas writes go through setFloat with 0.0f,
// in dB.
constexpr int flatGain = 60;          // the gain index of 0 dB
// Added to the selected strip's index for the tap after the equaliser: strip 5 is source 5 before
// it and 103 after it.
constexpr int postTaps = 98;          // analyser sources after the equaliser
// The lowest 16-bit level; at 1/256 dB a step it stands for -128 dB.
constexpr int noLevel = -32768;

const Colour pageColour(0xff3e3e3e);
const Colour fieldColour(0xff111111);
const Colour frameColour(0xff4b4b4b);
const Colour captionColour(0xffededed);
const Colour boxText(0xffe0e0e0);
const Colour selectedText(0xff63a9ff);
const Colour curveLine(0xff63a9ff);
// The line's blue at half opacity, so that what lies behind the filled response still shows
// through.
const Colour curveFill(0x8063a9ff);

// Shared by the graph, the analyser and the black field in paint, so the three must stay congruent
// for levels and response to line up.
const juce::Rectangle<int> graphArea(90, 10, 700, 180);

// One buffer for the whole file rather than a member, because getrtacurve is static and is handed
// to the analyser curve as a plain function.
int16_t bufRta[CrtaCurve::bands];

// Column 0 starts at x 220 and column 5 at 630; with boxes 66 wide the last one ends at 696, just
// left of the band faders at 703.
int columnLeft(int k) { return 220 + 82 * k; }

// Off and on frames of a toggle picture as normal, hover and pressed images.
void setPictures(juce::ImageButton& b, const char* picture)
{
    // JUCE's ImageButton also draws its pressed image while the toggle state is on, so the on
    // frame serves for both.
    const juce::Image off = artwork_frame(picture, 0);
    const juce::Image on = artwork_frame(picture, 1);
    b.setImages(true, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
}

// Whether an open window other than this page still uses meter batch 15:
// the analyser window, or an effect window showing the analyser over its
// graphic equaliser.
bool analyserStillUsed()
{
    // Looks a window up by its name in winstate_txt, whose index is shared with guiprefs->windows;
    // a name not found counts as closed.
    const auto windowOpen = [](const std::string& name) {
        for (int i = 0; i < Clocalprefs::windowCount; ++i)
            if (name == Clocalprefs::winstate_txt[i])
                return root->guiprefs->windows[i]->actpage->value != 0;
        return false;
    };
    // The setting counts effect slots from 0 and the window names from 1, so slot 0 is window
    // "fx1"; a negative value means no effect window is asked about.
    const int slot = root->prefs->rta->rtaongeq->value;
    return windowOpen("rta") || (slot >= 0 && windowOpen("fx" + std::to_string(slot + 1)));
}

// RESET's "Ok": the start text for the strip's band count.
void resetBands(int strip)
{
    // Tests the strip again here because this runs as a callback, apart from the page's own hasEq
    // check.
    if (strip < 0 || strip >= Croot::stripCount || root->strips[strip]->eq == nullptr)
        return;
    // Text and size are chosen by the same flag and must stay paired, since the size is passed
    // separately from the text.
    const bool six = root->strips[strip]->eq->bandCount == ChannelEq::maxBands;
    root->strips[strip]->loadFromRcFile(six ? eq6init_text : eq4init_text, six ? eq6init_size : eq4init_size);
}
} // namespace

// Controls for page-wide settings are bound here once; those that belong to a strip stay unbound
// until setParams.
ChannelEq::ChannelEq(MainView* o) : owner(o), inputfield(o, 0)
{
    setName("ChannelEq");
    for (kCombobox& box : typeBoxes)
    {
        box.setColour(juce::ComboBox::backgroundColourId, Colour(0x00000000));
        box.setColour(juce::ComboBox::outlineColourId, frameColour);
        box.setColour(juce::ComboBox::textColourId, boxText);
        box.setColour(juce::ComboBox::arrowColourId, boxText);
        // Item ids start at 1 because a JUCE combo box uses id 0 for "nothing selected". These six
        // names are a first filling, which refillTypeBox replaces.
        for (int t = 0; t < 6; ++t)
            box.addItem(Cpeqband::eqtypes[t], t + 1);
        addAndMakeVisible(box);
    }
    for (kTextbox& box : valueBoxes)
        addAndMakeVisible(box);
    for (int k = 0; k < maxBands; ++k)
    {
        auto& b = bandButtons[static_cast<size_t>(k)];
        b = std::make_unique<kButton>(TRANS(button_txt[k]), Colour(eqcol6[k]));
        // The shared group id makes the six band buttons exclusive, so switching one on releases
        // the one before.
        b->setRadioGroupId(2);
        b->setClickingTogglesState(true);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    for (iButton& b : flatButtons)
    {
        setPictures(b, "eqflat");
        b.addListener(this);
        addAndMakeVisible(b);
    }
    addAndMakeVisible(lowCutBox);
    setPictures(lowCutButton, "eqlowcut");
    addAndMakeVisible(lowCutButton);
    rtaButton.setButtonText(TRANS("RTA"));
    rtaButton.setParam(root->prefs->rta->rtaoneq);
    addAndMakeVisible(rtaButton);
    preButton.setParam(root->stat->rtaeqpre);
    addAndMakeVisible(preButton);
    specButton.setParam(root->stat->rtamodeeq);
    addAndMakeVisible(specButton);
    eqButton.setButtonText(TRANS("EQ"));
    addAndMakeVisible(eqButton);
    resetButton.setButtonText(TRANS("RESET"));
    resetButton.addListener(this);
    addAndMakeVisible(resetButton);
    for (int k = 0; k < maxBands; ++k)
        graph.bandColour[k] = Colour(eqcol6[k]);
    for (int i = 0; i < 2; ++i)
    {
        graph.curveStroke[i] = curveLine;
        graph.curveFill[i] = curveFill;
    }
    // Added hidden and ahead of the graph: children added later are drawn on top, so the response
    // curve and its handles stay above the analyser.
    addChildComponent(rta);
    addAndMakeVisible(graph);
    for (auto& f : bandFaders)
    {
        f = std::make_unique<kFader>(kFaderHorizontal);
        f->setSliderStyle(juce::Slider::LinearBar);
        addAndMakeVisible(*f);
    }
    addAndMakeVisible(inputfield);
    // Starts with the lowest level everywhere, so that no stray curve shows before the first
    // analyser record arrives.
    std::fill(std::begin(bufRta), std::end(bufRta), static_cast<int16_t>(noLevel));
}

// The pointer stays valid for the life of the program, but the levels behind it change with each
// analyser record.
const int16_t* ChannelEq::getrtacurve() { return bufRta; }

// The precondition of bandType and bandParam, which follow the eq pointer without a test.
bool ChannelEq::hasEq() const
{
    return strip >= 0 && strip < Croot::stripCount && root->strips[strip]->eq != nullptr;
}

// A crossover in band 0 hides column 1 and one in band 5 hides column 4. The flags are raised only
// on six-band strips, so with four bands this comes down to k < 4.
bool ChannelEq::columnShown(int k) const
{
    if (k >= bandCount)
        return false;
    return !(k == 1 && firstCrossover) && !(k == 4 && lastCrossover);
}

// The caller must ensure hasEq() and a band below bandCount; neither is tested here.
Cparam* ChannelEq::bandType(int band) const { return root->strips[strip]->eq->bands[band]->type; }

// The order of this table defines the rows for value boxes and band faders alike, and paint lists
// its captions in the same order.
Cparam* ChannelEq::bandParam(int row, int band) const
{
    const Cpeqband* b = root->strips[strip]->eq->bands[band];
    Cparam* const byRow[rows] = { b->g, b->f, b->q };
    return byRow[row];
}

// ---------------------------------------------------------------- binding

void ChannelEq::setParams(int s)
{
    // Stored first because hasEq reads it. A strip without an equaliser hides the page and leaves
    // the old bindings as they are.
    strip = s;
    if (!hasEq())
    {
        setVisible(false);
        repaint();
        return;
    }
    setVisible(true);
    inputfield.setParams(strip);
    // Cleared for every strip, since only the six-band branch sets them; left over from a matrix,
    // they would hide column 1 of an input channel.
    firstCrossover = false;
    lastCrossover = false;
    if (strip < inputChannels)
    {
        lowCutBox.setParam(root->strips[strip]->preamp->hpf);
        lowCutButton.setParam(root->strips[strip]->preamp->hpon);
        // Four bands leave the fifth colour free, so the low cut takes it; the six-band branch
        // gives it back to band 4.
        graph.bandColour[4] = Colour(eqcol_lc);
        bandCount = 4;
    }
    else
    {
        lowCutBox.setVisible(false);
        lowCutButton.setVisible(false);
        bandCount = strip < firstBus ? 4 : maxBands;
        if (bandCount == maxBands)
        {
            // Types from index 6 up count as crossovers: a first band of type 6 hides column 1,
            // one of type 5 does not.
            firstCrossover = bandType(0)->value >= firstCrossoverType;
            lastCrossover = bandType(maxBands - 1)->value >= firstCrossoverType;
            graph.bandColour[4] = Colour(eqcol6[4]);
        }
    }
    // The order matters: the binding needs the band count and the flags just set, and initeq
    // decides what to show from the parameters bound here.
    bindColumns();
    initeq();
    // Called even though the size is unchanged, because it also shows or hides the low cut
    // controls for the new strip.
    resized();
    repaint();
}

void ChannelEq::bindColumns()
{
    // A null parameter marks a box as unused; refreshBoxes and refillTypeBox hide such boxes, so
    // nothing stays tied to the strip shown before.
    for (int k = 0; k < maxBands; ++k)
    {
        typeBoxes[static_cast<size_t>(k)].setParam(k < bandCount ? bandType(k) : nullptr);
        for (int r = 0; r < rows; ++r)
            valueBox(r, k).setParam(columnShown(k) ? bandParam(r, k) : nullptr);
    }
}

void ChannelEq::initeq()
{
    if (!hasEq())
        return;
    // Coming from band 5 of a main to an input channel selects band 0. Without this, selectBand
    // would clamp the 5 to band 3 instead.
    if (bandCount == 4 && selectedBand > 3)
        selectedBand = 0;
    // Drops the levels of the previous source, so they are not drawn as if they belonged to this
    // strip.
    std::fill(std::begin(bufRta), std::end(bufRta), static_cast<int16_t>(noLevel));
    const Crtaprefs* prefs = root->prefs->rta;
    const bool overlay = prefs->rtaoneq->value != 0;
    if (overlay)
    {
        layoutAnalyser();
        rta.prepare(&ChannelEq::getrtacurve, root->stat->rtamodeeq->value != 0);
        // Sixteenths turned into an opacity: a setting of 8 gives 0.5 and 16 gives 1.0.
        rta.opacity = static_cast<float>(prefs->visibility->value) * 0.0625f;
        setrtasource();
    }
    // Must come before the type boxes are refilled, because refillTypeBox looks at the visibility
    // of the gain box that is set here.
    refreshBoxes();
    for (int k = 0; k < maxBands; ++k)
        refillTypeBox(k);
    eqButton.setParam(root->strips[strip]->eq->on);
    rtaButton.setToggleState(prefs->rtaoneq->value == 1, juce::dontSendNotification);
    specButton.setToggleState(root->stat->rtamodeeq->value == 1, juce::dontSendNotification);
    // May move selectedBand off a column taken by a crossover, so it has to run before the
    // selection is stored in eqband below.
    refreshBandButtons();
    Cparam* eqband = local->chan->eqband;
    eqband->setInt(selectedBand);
    for (int k = 0; k < maxBands; ++k)
    {
        bandButtons[static_cast<size_t>(k)]->setVisible(k < bandCount);
        // A remembered gain belongs to the strip it was taken from. It is cleared and the toggle
        // switched on, which is the state for "nothing to restore".
        local->chan->cheqgain[k]->setFloat(0.0f);
        flatButtons[static_cast<size_t>(k)].setToggleState(true, juce::dontSendNotification);
        showFlatButton(k);
    }
    // Input channels get a fifth line, for the low cut beside their four bands.
    graph.setFreqlines(strip < inputChannels ? 5 : bandCount);
    // The band faders and box colours follow the new strip even when the
    // selected band stays the same and so no change record comes back.
    selectBand(selectedBand);
    refreshGraph();
    // Asks for the analyser's meter batch on each binding while the overlay is on; osc_subs may be
    // null, and then no request goes out.
    if (overlay && osc_subs != nullptr)
        osc_subs->send_metersrequest(analyserBatch);
}

void ChannelEq::refreshBoxes()
{
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < maxBands; ++k)
        {
            kTextbox& box = valueBox(r, k);
            const bool shown = box.param != nullptr && columnShown(k);
            box.setVisible(shown);
            if (!shown)
                continue;
            box.resetValue();
            // The gain row also supplies the gains the graph keeps for its bands, so both are
            // refreshed in one pass.
            if (r == 0)
                graph.bandGain[k] = box.param->getFloat();
        }
}

void ChannelEq::refillTypeBox(int k)
{
    kCombobox& box = typeBoxes[static_cast<size_t>(k)];
    // isVisible gives the box's own flag whether or not its parents show, so this works while the
    // page itself is hidden.
    if (box.param == nullptr || !valueBox(0, k).isVisible())
    {
        box.setVisible(false);
        return;
    }
    box.clear(juce::dontSendNotification);
    // The list is as long as the parameter has values, capped by the table of names, so a band
    // offers just the types it can take.
    const int types = static_cast<int>(box.param->valueCount());
    for (int t = 0; t < types && t < eqTypeCount; ++t)
        box.addItem(Cpeqband::eqtypes[t], t + 1);
    box.setVisible(true);
    box.setValue();
}

void ChannelEq::refreshBandButtons()
{
    // Buttons 1 to 3 are the ones whose text depends on the band count: button 1 reads "LoMid"
    // with four bands and "Low2" with six. Button 0 is "Low" in both cases.
    for (int k = 1; k <= 3; ++k)
    {
        const juce::String text = TRANS(bandCount == maxBands ? button_txt[k] : fourBandTxt[k - 1]);
        kButton& b = *bandButtons[static_cast<size_t>(k)];
        if (b.getButtonText() != text)
        {
            b.setButtonText(text);
            b.repaint();
        }
    }
    if (bandCount != maxBands)
        return;
    // A band whose column a crossover took gives the selection to its
    // neighbour on the crossover's side.
    if (selectedBand == 4 && !columnShown(4))
        selectedBand = 5;
    if (selectedBand == 1 && !columnShown(1))
        selectedBand = 0;
}

// A flat toggle goes with a band type that has a gain.
void ChannelEq::showFlatButton(int k)
{
    // Types 0 and 5 are cuts and those from 6 on crossovers, which leaves 1 to 4. columnShown has
    // to be tested first, as it keeps bandType from indexing past the strip's bands.
    const bool shown = columnShown(k) && bandType(k)->value >= 1 && bandType(k)->value <= 4;
    flatButtons[static_cast<size_t>(k)].setVisible(shown);
}

void ChannelEq::graphMode()
{
    const Cchannel* channel = root->strips[strip];
    // Two switches packed into one number: 1 for the equaliser and 2 for the low cut, so both on
    // gives 3 and the low cut alone gives 2.
    graph.mode = channel->eq->on->value;
    if (strip < inputChannels)
        graph.mode += 2 * channel->preamp->hpon->value;
}

void ChannelEq::refreshGraph()
{
    for (int k = 0; k < maxBands; ++k)
    {
        if (k < bandCount)
        {
            const Cpeqband* b = root->strips[strip]->eq->bands[k];
            graph.setCoeffs(strip, k, b->type->value, b->f->getFloat(), b->g->getFloat(), b->q->getFloat());
        }
        else
        {
            // Bands the strip lacks become neutral filters; otherwise coefficients left from a
            // six-band strip would still shape the combined response.
            filter_identity(graph.coeffs[k]);
            graph.bandGain[k] = 0.0f;
        }
    }
    if (strip < inputChannels)
        graph.setHpfCoeffs(0, 0, root->strips[strip]->preamp->hpf->getFloat());
    graphMode();
    graph.bandCount = bandCount;
    graph.repaint();
}

void ChannelEq::calc_eqgraph(int band)
{
    if (!hasEq() || band < 0 || band >= bandCount)
        return;
    // Held to the end of the function, so that a call from another thread cannot change the
    // coefficients while the message thread paints.
    const juce::MessageManagerLock lock;
    const Cpeqband* b = root->strips[strip]->eq->bands[band];
    graph.setCoeffs(strip, band, b->type->value, b->f->getFloat(), b->g->getFloat(), b->q->getFloat());
    graph.repaint();
}

// ---------------------------------------------------------------- analyser

void ChannelEq::setrtasource()
{
    // While this page shows the overlay, the source follows the selected strip and the Pre switch;
    // in other cases the choice is left to rta_windowSource.
    Cstate* stat = root->stat;
    int source;
    if (shownAsTab() && root->prefs->rta->rtaoneq->value != 0)
        source = stat->selidx->value + (stat->rtaeqpre->value != 0 ? 0 : postTaps);
    else
        source = rta_windowSource();
    stat->rtasource->setInt(source);
    // The action takes the number read back from the state, so the console is sent exactly what
    // the tree holds.
    Cparam* action = root->action->setrtasrc;
    action->setInt(stat->rtasource->value);
    osc::sendDirect(action);
}

void ChannelEq::overlayChanged(bool on)
{
    // Switching on rebinds the whole page, and initeq then prepares the curve, sets the source and
    // requests the meters.
    if (on)
    {
        rta.setVisible(true);
        setParams(strip);
        return;
    }
    // The batch is shared with other windows, so it is given up only when none of them still draws
    // from it.
    if (osc_subs != nullptr && !analyserStillUsed())
        osc_subs->send_unsubscribe(analyserBatch);
    rta.setVisible(false);
    rtaButton.setToggleState(false, juce::dontSendNotification);
    // With the overlay setting now off, this hands the analyser source back to what
    // rta_windowSource chooses.
    setrtasource();
}

void ChannelEq::meters(const sMSG& record)
{
    if (record.type != 1 || record.payload == nullptr)
        return;
    if (record.index == 6)
    {
        // The batch is an array of floats, of which the first drives the In meter and the fourth
        // the Out meter.
        const auto* values = static_cast<const float*>(record.payload);
        inputfield.inMeter.setMeter(0, values[0]);
        inputfield.outMeter.setMeter(0, values[3]);
    }
    else if (record.index == analyserBatch)
    {
        CrtaCurve::unpackBands(record.payload, bufRta);
        // Set before the repaint is requested, so that the curve finds the fresh frame marked when
        // it paints.
        rta.newData = true;
        rta.repaint();
    }
}

// ---------------------------------------------------------------- records

void ChannelEq::processMessage(sMSG* record)
{
    if (record == nullptr)
        return;
    // Meter records are taken before the hasEq test, because they need no bound equaliser.
    if (record->kind == MSG_METERS)
    {
        meters(*record);
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr || !hasEq())
        return;
    // The payload is the changed parameter itself, so the comparisons below are by address and not
    // by value.
    const auto* p = static_cast<const Cparam*>(record->payload);
    if (p == root->stat->selidx)
    {
        for (Cparam* m : local->chan->cheqgain)
            m->setFloat(0.0f);
        setParams(strip);
        repaint();
        graph.repaint();
        return;
    }
    // The first and last bands of matrices and mains may be crossovers,
    // which change the columns.
    if (bandCount == maxBands && bandType(0)->valueCount() > firstCrossoverType &&
        (p == bandType(0) || p == bandType(maxBands - 1)))
    {
        // Any type change of these two bands rebinds the page, also between two ordinary types. A
        // bus whose type list stops before the crossovers goes on to the band loop instead.
        setParams(strip);
        return;
    }
    for (int k = 0; k < bandCount; ++k)
    {
        const Cpeqband* b = root->strips[strip]->eq->bands[k];
        if (p == b->type || p == b->f || p == b->g || p == b->q)
        {
            bandChanged(k);
            return;
        }
    }
    // Analyser settings are looked at only if the record was none of the strip's own.
    if (!stripRecord(p))
        analyserRecord(p);
}

bool ChannelEq::stripRecord(const Cparam* p)
{
    const Cchannel* channel = root->strips[strip];
    const bool lowCut = strip < inputChannels;
    // The lowCut test comes first in each condition so that preamp is read only for input
    // channels.
    if (p == channel->eq->on || (lowCut && p == channel->preamp->hpon))
    {
        eqButton.setToggleState(channel->eq->on->value == 1, juce::dontSendNotification);
        if (lowCut)
            lowCutButton.setToggleState(channel->preamp->hpon->value == 1, juce::dontSendNotification);
        graphMode();
        graph.repaint();
    }
    else if (p == local->chan->eqband)
        selectBand(p->value);
    else if (lowCut && p == channel->preamp->hpf)
    {
        lowCutBox.resetValue();
        graph.setHpfCoeffs(0, 0, p->getFloat());
        graph.repaint();
    }
    else
        return false;
    return true;
}

void ChannelEq::analyserRecord(const Cparam* p)
{
    const Cstate* stat = root->stat;
    if (p == stat->rtamodeeq)
    {
        // The curve is laid out again as well as repainted, since the mode changes between
        // spectrum and spectrogram.
        rta.spectrogram = p->value != 0;
        rta.resized();
        rta.repaint();
        specButton.setToggleState(p->value == 1, juce::dontSendNotification);
    }
    else if (p == stat->rtaeqpre || p == stat->solo)
    {
        setrtasource();
        rta.repaint();
        preButton.setToggleState(stat->rtaeqpre->value == 1, juce::dontSendNotification);
    }
    else if (p == root->prefs->rta->rtaoneq)
        overlayChanged(p->value != 0);
    else if (p == root->prefs->rta->visibility)
    {
        rta.opacity = static_cast<float>(p->value) * 0.0625f;
        rta.repaint();
    }
}

void ChannelEq::bandChanged(int k)
{
    calc_eqgraph(k);
    showFlatButton(k);
    typeBoxes[static_cast<size_t>(k)].setValue();
    for (int r = 0; r < rows; ++r)
        valueBox(r, k).resetValue();
    // The faders show the selected band alone, so a change to another band leaves them untouched.
    if (k == selectedBand)
        for (auto& f : bandFaders)
            f->setParam(f->param);
    // A band with a gain, and the cuts, which have none to flatten.
    const int type = bandType(k)->value;
    // Any gain other than 0 dB ends the flat state. The write made by flatClicked itself comes
    // back with the value 60, so a band just flattened keeps its toggle off and can be restored.
    if (bandParam(0, k)->value != flatGain || type == 0 || type == 5)
        flatButtons[static_cast<size_t>(k)].setToggleState(true, juce::dontSendNotification);
}

// Brings the boxes, faders, band button and graph to one band. With four bands a stored 5 becomes
// 3, and the result is written back to eqband so that tree and page agree.
void ChannelEq::selectBand(int band)
{
    selectedBand = bandCount == 4 ? std::min(band, 3) : band;
    for (int k = 0; k < bandCount; ++k)
        for (int r = 0; r < rows; ++r)
        {
            // Recoloured where it stands: text set anew would put the
            // stored value in place of what the user is typing.
            kTextbox& box = valueBox(r, k);
            box.applyColourToAllText(k == selectedBand ? selectedText : boxText);
            box.resetValue();
        }
    repaint();
    for (int r = 0; r < rows; ++r)
    {
        kFader& f = *bandFaders[static_cast<size_t>(r)];
        f.setColour(juce::Slider::rotarySliderFillColourId, Colour(eqcol6[selectedBand]));
        f.setParam(bandParam(r, selectedBand));
    }
    // Set without notification, so that buttonClicked does not run again for a selection that is
    // already made.
    bandButtons[static_cast<size_t>(selectedBand)]->setToggleState(true, juce::dontSendNotification);
    graph.selectedBand = selectedBand;
    local->chan->eqband->setInt(selectedBand);
    graph.repaint();
}

// ---------------------------------------------------------------- clicks

void ChannelEq::buttonClicked(juce::Button* b)
{
    if (b == &resetButton)
    {
        alert_show_question(resetBands, strip, "Reset all bands and ", "lose current settings?");
        return;
    }
    // A band button merely writes eqband; the page follows when the change record reaches
    // selectBand, the same way as for a change made elsewhere.
    for (int k = 0; k < maxBands; ++k)
    {
        if (b == bandButtons[static_cast<size_t>(k)].get())
        {
            // The radio group reports the button it released as well.
            if (b->getToggleState())
                local->chan->eqband->setInt(k);
            return;
        }
        if (b == &flatButtons[static_cast<size_t>(k)])
        {
            flatClicked(k);
            return;
        }
    }
}

// The flat toggle remembers a band's gain and sets it flat, and restores it.
void ChannelEq::flatClicked(int k)
{
    if (!hasEq() || k >= bandCount)
        return;
    // With a gain of 4 dB, the first click stores 4, sets the gain to 0 and switches the toggle
    // off; the second puts 4 back, clears the store and switches the toggle on.
    Cparam* g = bandParam(0, k);
    Cparam* remembered = local->chan->cheqgain[k];
    iButton& toggle = flatButtons[static_cast<size_t>(k)];
    const bool flat = g->value == flatGain;
    if (toggle.getToggleState())
    {
        // The gain is flat already, so there is nothing to keep and the toggle stays on.
        if (flat)
            remembered->setFloat(0.0f);
        else
        {
            remembered->setFloat(g->getFloat());
            g->setFloat(0.0f);
            toggle.setToggleState(false, juce::dontSendNotification);
        }
    }
    else if (!flat)
        g->setFloat(0.0f); // moved meanwhile: flat again, the remembered gain stays
    else
    {
        // The gain is restored before the store is cleared; the other way round it would come back
        // as 0.
        g->setFloat(remembered->getFloat());
        remembered->setFloat(0.0f);
        toggle.setToggleState(true, juce::dontSendNotification);
    }
}

// ---------------------------------------------------------------- look

void ChannelEq::layoutAnalyser()
{
    rta.setBounds(graphArea);
    rta.setVisible(root->prefs->rta->rtaoneq->value == 1);
}

void ChannelEq::resized()
{
    // Without an equaliser nothing is placed; setParams calls this again once a strip with one is
    // bound.
    if (!hasEq())
        return;
    layoutAnalyser();
    graph.setBounds(graphArea);
    // Puts the graph above the analyser without taking the keyboard focus, so its handles stay
    // within reach of the mouse.
    graph.toFront(false);
    for (int k = 0; k < maxBands; ++k)
    {
        const int left = columnLeft(k);
        bandButtons[static_cast<size_t>(k)]->setBounds(left, 196, 50, 20);
        // 270 is the column's left edge plus the 50 of the band button, so the toggle sits flush
        // against it.
        flatButtons[static_cast<size_t>(k)].setBounds(270 + 82 * k, 196, 20, 20);
        typeBoxes[static_cast<size_t>(k)].setBounds(left, 218, 66, 19);
        // Rows are 19 apart, at 239, 258 and 277. The band faders here and the captions in paint
        // repeat these numbers and must move with them.
        for (int r = 0; r < rows; ++r)
            valueBox(r, k).setBounds(left, 239 + 19 * r, 66, 17);
    }
    eqButton.setBounds(90, 196, 50, 20);
    resetButton.setBounds(150, 196, 50, 20);
    rtaButton.setBounds(742, 196, 50, 20);
    preButton.setBounds(702, 218, 40, 20);
    specButton.setBounds(744, 218, 50, 20);
    lowCutButton.setBounds(102, 230, 24, 24);
    lowCutBox.setBounds(90, 258, 50, 17);
    lowCutButton.setVisible(hasLowCut());
    lowCutBox.setVisible(hasLowCut());
    for (int r = 0; r < rows; ++r)
        bandFaders[static_cast<size_t>(r)]->setBounds(703, 239 + 19 * r, 89, 17);
    inputfield.setBounds(1, 0, 80, 306);
}

void ChannelEq::paint(juce::Graphics& g)
{
    g.fillAll(pageColour);
    g.setColour(fieldColour);
    g.fillRect(82, 3, 720, getHeight() - 6);
    g.setColour(frameColour);
    g.drawRect(88, 8, 704, 184, 1);
    g.setColour(juce::Colours::black);
    g.fillRect(graphArea);
    // A strip without an equaliser gets the empty background and no captions.
    if (!hasEq())
        return;
    const bool fourBands = bandCount < maxBands;
    if (fourBands)
        for (int k = 0; k < bandCount; ++k)
        {
            // A coloured divider 4 pixels left of each column, drawn on four-band strips only.
            g.setColour(Colour(eqcol6[k]));
            g.drawRect(216 + 82 * k, 196, 2, 98, 1);
        }
    g.setColour(captionColour);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    if (hasLowCut())
        g.drawText(TRANS("Low Cut"), 92, 277, 50, 18, juce::Justification::centredLeft, true);
    const char* const rowLabels[] = { "Mode", "Gain", "Freq", "Qual" };
    const int rowTops[] = { 220, 239, 258, 277 };
    for (int i = 0; i < 4; ++i)
        g.drawText(TRANS(rowLabels[i]), 180, rowTops[i], 50, 18, juce::Justification::centredLeft, true);
    if (!fourBands)
        return;
    // These captions lie between x 600 and 700, where columns 4 and 5 stand on six-band strips, so
    // they are drawn for four bands only.
    const char* const faderLabels[] = { "Gain:", "Frequency:", "Quality:" };
    for (int r = 0; r < rows; ++r)
        g.drawText(TRANS(faderLabels[r]), 600, 239 + 19 * r, 100, 18, juce::Justification::centredRight, true);
}
