/*
 * Shows one channel as a narrow strip of bars, switches and graphs bound to the channel's
 * parameters. The constructor builds the widgets that the strip's index and the channel's blocks
 * call for; a widget the strip lacks stays a null pointer or an empty vector, which later code
 * tests. setParams binds the widgets and settles which sends and pair pans show, and it can run
 * again. Change records enter through processMessage, which either gives a bound control its new
 * value or, when bindings or colours change, calls rebindSoon. Clicks leave through
 * blockview_clicked with the parameter and editor page of the button.
 */
#include "surface/MixerStrip.h"

#include "model/application.h"
#include "model/root.h"
#include "pageapi/ChannelEditorTarget.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"
#include "widgets/striptext.h"

namespace
{
using juce::Colour;

// The strip index decides what a strip has: 0 to 31 have gate and phantom, 0 to 39 a gain, 0 to 47
// sends to the sixteen buses, while buses and mains send to the six matrices. Matrix strips 64 to
// 69 have no sends.
constexpr int lastInput = 31;
constexpr int lastSource = 39; // inputs and auxiliary inputs have a gain
constexpr int lastSendStrip = 47;
constexpr int firstBus = 48;
constexpr int lastBus = 63;
constexpr int firstMatrix = 64;
constexpr int lastMatrix = 69;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int busSends = 16;
constexpr int matrixSends = 6;
constexpr int subgroupTap = 5;

const Colour accent(0xff63a9ff);
const Colour offGrey(0xff808080);
const Colour headampOrange(0xfffb8c33);

Cchannel* channelOf(int strip) { return strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr; }

bool isOn(const Cparam* p) { return p != nullptr && p->value == 1; }

Colour scribbleColour(int strip)
{
    const Cchannel* c = channelOf(strip);
    return namecolour(c != nullptr ? c->config->color->value : 0);
}

// The pair link switches are kept by strip index / 2.
Cparam* pairLink(int firstStrip) { return root->config->links[firstStrip / 2]; }

std::unique_ptr<iButton> makeSwitch(const char* picture)
{
    auto b = std::make_unique<iButton>();
    // Frame 0 is the off picture and frame 1 the on picture. JUCE's ImageButton draws its down
    // image while toggled on as well, so the on frame is passed there; hovering shows the off
    // frame at 80 percent.
    const juce::Image off = artwork_frame(picture, 0);
    const juce::Image on = artwork_frame(picture, 1);
    b->setImages(false, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
    return b;
}

std::unique_ptr<kFader> makeBar(kFaderType type)
{
    auto bar = std::make_unique<kFader>(type);
    bar->setSliderStyle(juce::Slider::LinearBar);
    // Inside a scrolling viewport a drag on the bar could otherwise scroll the view as well as
    // change the value.
    bar->setViewportIgnoreDragFlag(true);
    return bar;
}

void fillBar(kFader& bar, Colour c)
{
    look::setColours(bar, { { juce::Slider::rotarySliderFillColourId, c } });
    bar.repaint();
}

struct Rect
{
    int x, y, w, h;
};
const Rect gainBoxBounds{ 2, 1, 43, 19 };
const Rect gainBarBounds{ 2, 19, 43, 9 };
const Rect insertBounds{ 2, 31, 14, 14 };
const Rect phantomBounds{ 16, 31, 15, 14 };
const Rect polarityBounds{ 31, 31, 14, 14 };
const Rect gateTop{ 2, 180, 39, 32 };
const Rect eqBounds{ 2, 215, 43, 32 };
const Rect dynTop{ 2, 250, 39, 32 };
const Rect panBounds{ 2, 285, 43, 19 };

void place(juce::Component* c, const Rect& r)
{
    if (c != nullptr)
        c->setBounds(r.x, r.y, r.w, r.h);
}

void placeDynamics(MixerStrip::DynamicsView* v, const Rect& graph)
{
    if (v == nullptr)
        return;
    place(&v->graph, graph);
    // The graph spans x 2 to 41 and the meter 40 to 44. The switch is 43 wide and spans 2 to 45,
    // so a click on the meter reaches it too.
    v->meter.setBounds(40, graph.y, 4, graph.h);
    v->onSwitch.setBounds(graph.x, graph.y, 43, graph.h);
}
} // namespace

MixerStrip::MixerStrip(MainView* o, int s) : owner(o), strip(s)
{
    setName("Mixer-Channelstrip");
    setOpaque(true);
    // Widgets must exist before setSize, since that triggers resized, which places them; setParams
    // comes last and settles their visibility. An index without a channel gives an empty strip of
    // the usual size.
    if (const Cchannel* channel = channelOf(strip))
        buildWidgets(*channel);
    setSize(width, height);
    setParams();
}

MixerStrip::~MixerStrip() = default;

// ---------------------------------------------------------------- building

void MixerStrip::buildWidgets(const Cchannel& channel)
{
    if (channel.insert != nullptr)
        insertSwitch = makeSwitch("stripinsert");
    if (strip <= lastSource || (strip >= firstMatrix && strip <= lastMatrix))
        polaritySwitch = makeSwitch("strippolarity");
    if (strip <= lastInput)
    {
        phantomSwitch = makeSwitch("stripphantom");
        gate = std::make_unique<DynamicsView>(6);
    }
    if (strip <= lastSource)
    {
        // The gain box and bar are made together, so a test of gainBar covers both.
        gainBox = std::make_unique<kTextbox>();
        gainBox->unitShown = false;
        gainBox->setJustification(juce::Justification::centred);
        gainBox->setFont(look::arial(12.0f));
        gainBar = makeBar(kFaderVertical);
    }
    if (channel.dyn != nullptr)
        dyn = std::make_unique<DynamicsView>(5);
    eqGraph = std::make_unique<CeqCurve>(this);
    blockview_styleEqGraph(*eqGraph);
    eqSwitch = std::make_unique<kButton>();
    blockview_styleSwitch(*eqSwitch);
    if (hasBusSends())
        buildSends(busSends);
    else if (hasMatrixSends())
        buildSends(matrixSends);
    if (channel.mix->pan != nullptr)
        pan = blockview_makePanBar();

    // Children in painting order: bars and graphs first, then the switches
    // (the transparent ones over their graphs). Which bars and send switches
    // show is left to setParams.
    for (kFader* f : sliders())
        addAndMakeVisible(f);
    if (gainBox != nullptr)
        addAndMakeVisible(*gainBox);
    addAndMakeVisible(*eqGraph);
    for (DynamicsView* v : { gate.get(), dyn.get() })
        if (v != nullptr)
        {
            blockview_styleDynamics(*v);
            addAndMakeVisible(v->graph);
            addAndMakeVisible(v->meter);
        }
    for (juce::Button* b : switches())
    {
        b->addListener(this);
        addAndMakeVisible(b);
    }
}

void MixerStrip::buildSends(int count)
{
    for (int k = 0; k < count; ++k)
        sendBars.push_back(makeBar(kFaderHorizontal));
    for (int j = 0; j < count / 2; ++j)
        pairPans.push_back(blockview_makePanBar());
    // Only bus sends have On buttons. For matrix sends the vector stays empty, which bindPairPan
    // and resized test for.
    if (count != busSends)
        return;
    for (int k = 0; k < count; ++k)
        sendSwitches.push_back(std::make_unique<kButton>("On", accent));
    sendSwitchColours.resize(sendSwitches.size());
}

// Every switch of the strip; the transparent ones lie over their graphs and
// so come last, on top.
std::vector<juce::Button*> MixerStrip::switches() const
{
    std::vector<juce::Button*> all;
    for (juce::Button* b : { static_cast<juce::Button*>(insertSwitch.get()),
                             static_cast<juce::Button*>(phantomSwitch.get()),
                             static_cast<juce::Button*>(polaritySwitch.get()) })
        if (b != nullptr)
            all.push_back(b);
    for (const auto& b : sendSwitches)
        all.push_back(b.get());
    for (DynamicsView* v : { gate.get(), dyn.get() })
        if (v != nullptr)
            all.push_back(&v->onSwitch);
    if (eqSwitch != nullptr)
        all.push_back(eqSwitch.get());
    return all;
}

std::vector<kFader*> MixerStrip::sliders() const
{
    // The pointers stay owned by the strip. Pair pans come after the send bars, which as children
    // added later puts a pair's pan above the second row it covers.
    std::vector<kFader*> all;
    for (kFader* f : { gainBar.get(), pan.get() })
        if (f != nullptr)
            all.push_back(f);
    for (const auto& f : sendBars)
        all.push_back(f.get());
    for (const auto& f : pairPans)
        all.push_back(f.get());
    return all;
}

bool MixerStrip::hasBusSends() const { return strip <= lastSendStrip; }

bool MixerStrip::hasMatrixSends() const
{
    return (strip >= firstBus && strip <= lastBus) || strip == mainStereo || strip == mainMono;
}

bool MixerStrip::pairLinked(int pair) const
{
    // Bus pair 3 starts at strip 48 + 6 = 54 and reads link 27; matrix pair 1 starts at strip 66
    // and reads link 33.
    return isOn(pairLink((hasBusSends() ? firstBus : firstMatrix) + 2 * pair));
}

// ---------------------------------------------------------------- binding

void MixerStrip::setParams()
{
    // The whole strip is bound below, so an update still pending would only repeat the work.
    cancelPendingUpdate();
    const Cchannel* channel = channelOf(strip);
    if (channel == nullptr)
        return;
    if (gainBar != nullptr)
        bindGain(*channel);
    if (insertSwitch != nullptr)
        blockview_hold(*insertSwitch, channel->insert->on);
    if (polaritySwitch != nullptr)
        blockview_hold(*polaritySwitch, channel->preamp->invert);
    showGraphs(*channel);
    if (hasBusSends())
        bindBusSends(*channel);
    else if (hasMatrixSends())
        bindMatrixSends(*channel);
    if (pan != nullptr)
        blockview_bindPan(*pan, channel->mix->pan);
    repaint();
}

// A head amp the editor may adjust gives the gain; any other source leaves
// only the strip's digital trim.
void MixerStrip::bindGain(const Cchannel& channel)
{
    const Cparam* source = channel.config->source;
    // The source value is one above the head amp index: value 5 asks for head amp 4, and 0 asks
    // for -1. A null result chooses the trim.
    Cheadamp* headamp = source != nullptr ? get_headamp(source->value - 1, true) : nullptr;
    Cparam* level = headamp != nullptr ? headamp->gain : channel.preamp->trim;
    look::setColours(*gainBar, { { juce::Slider::rotarySliderFillColourId, headamp != nullptr ? headampOrange : accent } });
    blockview_bindBar(*gainBar, level);
    gainBox->setParam(level);
    if (level == nullptr)
        gainBox->param = nullptr;
    gainBox->setVisible(level != nullptr);
    if (phantomSwitch != nullptr)
    {
        // Phantom power belongs to the head amp, so on the digital trim the switch is unbound and
        // disabled.
        blockview_hold(*phantomSwitch, headamp != nullptr ? headamp->phantom : nullptr);
        phantomSwitch->setEnabled(headamp != nullptr);
    }
}

void MixerStrip::showGraphs(const Cchannel& channel)
{
    if (gate != nullptr)
    {
        blockview_showBlockState(*gate, channel.gate->on);
        gate->graph.setGateDiag(strip);
    }
    if (eqSwitch != nullptr)
        blockview_hold(*eqSwitch, channel.eq->on);
    calc_eqgraph();
    if (dyn != nullptr)
    {
        blockview_showBlockState(*dyn, channel.dyn->on);
        dyn->graph.setDynDiag(strip);
    }
}

// A send at a tap point shows its level in the bus colour (grey while off);
// a subgroup send only switches on or off.
void MixerStrip::bindBusSends(const Cchannel& channel)
{
    for (int k = 0; k < busSends && k < channel.mix->sendCount; ++k)
    {
        const Cchsend* send = channel.mix->sends[k];
        kFader& bar = *sendBars[static_cast<size_t>(k)];
        kButton& on = *sendSwitches[static_cast<size_t>(k)];
        const Colour c = scribbleColour(firstBus + k);
        // Type 5 binds the bar to nothing and shows the On button that lies on it; other types, or
        // a missing one, bind the level and hide the button.
        const bool subgroup = send->type != nullptr && send->type->value == subgroupTap;
        blockview_bindBar(bar, subgroup ? nullptr : send->level);
        fillBar(bar, isOn(send->on) ? c : offGrey);
        if (auto& lit = sendSwitchColours[static_cast<size_t>(k)]; lit != c)
        {
            look::setColours(on, { { juce::TextButton::buttonOnColourId, c },
                                   { juce::TextButton::textColourOnId, c },
                                   { juce::TextButton::textColourOffId, Colour(0xffededed) } });
            lit = c;
        }
        blockview_hold(on, send->on);
        on.setVisible(subgroup);
    }
    // Pairs come after the single rows because the loop above sets the visibility of both rows,
    // and a linked pair must then hide its second one. The type of the pair's first send decides
    // for both: at type 5 there is no pan to show.
    for (int j = 0; j < busSends / 2; ++j)
    {
        const Cparam* type = channel.mix->sends[2 * j]->type;
        bindPairPan(channel, j, pairLinked(j) && (type == nullptr || type->value < subgroupTap));
    }
}

void MixerStrip::bindMatrixSends(const Cchannel& channel)
{
    for (int k = 0; k < matrixSends && k < channel.mix->sendCount; ++k)
    {
        const Cchsend* send = channel.mix->sends[k];
        kFader& bar = *sendBars[static_cast<size_t>(k)];
        blockview_bindBar(bar, send->level);
        fillBar(bar, isOn(send->on) ? scribbleColour(firstMatrix + k) : offGrey);
    }
    for (int j = 0; j < matrixSends / 2; ++j)
        bindPairPan(channel, j, pairLinked(j));
}

// A linked pair's second row turns into the pair's pan; with pan follow the
// bar shows the strip's own pan and cannot be moved.
void MixerStrip::bindPairPan(const Cchannel& channel, int pair, bool linked)
{
    kFader& panBar = *pairPans[static_cast<size_t>(pair)];
    if (!linked)
    {
        panBar.setVisible(false);
        return;
    }
    // Pair 2 takes its pan and follow flag from send 4 and gives up row 5 to the pan bar.
    const Cchsend* first = channel.mix->sends[2 * pair];
    const bool follow = isOn(first->panFollow);
    Cparam* target = follow ? channel.mix->pan : first->pan;
    sendBars[static_cast<size_t>(2 * pair + 1)]->setVisible(false);
    if (!sendSwitches.empty())
        sendSwitches[static_cast<size_t>(2 * pair + 1)]->setVisible(false);
    blockview_bindBar(panBar, target);
    panBar.setEnabled(!follow);
}

void MixerStrip::calc_eqgraph()
{
    if (eqGraph != nullptr)
        blockview_calcEq(*eqGraph, strip);
}

void MixerStrip::setStripMeter(int meter, short value)
{
    // Meter 0 is the gate and 1 the dynamics. Other numbers, and a block the strip lacks, such as
    // the gate of strip 40, are ignored.
    DynamicsView* v = meter == 0 ? gate.get() : meter == 1 ? dyn.get() : nullptr;
    if (v != nullptr)
        v->meter.setS16Meter(0, value);
}

// ---------------------------------------------------------------- clicks

Cparam* MixerStrip::switchParam(const juce::Button* b) const
{
    if (const auto* i = dynamic_cast<const iButton*>(b))
        return i->param;
    if (const auto* k = dynamic_cast<const kButton*>(b))
        return k->param;
    return nullptr;
}

int MixerStrip::pageOf(const juce::Button* b) const
{
    if (b == insertSwitch.get() || b == phantomSwitch.get() || b == polaritySwitch.get())
        return TAB_CONFIG;
    if (gate != nullptr && b == &gate->onSwitch)
        return TAB_GATE;
    if (dyn != nullptr && b == &dyn->onSwitch)
        return TAB_DYN;
    if (b == eqSwitch.get())
        return TAB_EQ;
    // Send switches have no editor page and end here with -1. Absent switches are null and so
    // cannot equal a clicked button.
    return -1;
}

void MixerStrip::buttonClicked(juce::Button* b)
{
    blockview_clicked(*b, switchParam(b), owner, pageOf(b), strip);
}

// ---------------------------------------------------------------- records

void MixerStrip::processMessage(sMSG* record)
{
    const Cchannel* channel = channelOf(strip);
    if (record->kind != MSG_NOTIFY || record->payload == nullptr || channel == nullptr)
        return;
    auto* p = static_cast<Cparam*>(record->payload);
    const int kind = record->type;
    // Gain and phantom are compared by pointer before the index test below, since the bound
    // parameter may belong to a head amp rather than to this strip's own blocks.
    if (gainBar != nullptr && p == gainBar->param)
    {
        gainBar->setValue(p->value, juce::dontSendNotification);
        gainBox->resetValue();
    }
    if (phantomSwitch != nullptr && p == phantomSwitch->param)
        phantomSwitch->setToggleState(isOn(p), juce::dontSendNotification);
    // The flag holds what paint last drew, so a strip repaints only when its own selection flips:
    // with strip 5 selected, a change to 7 repaints strips 5 and 7 and no others.
    if (p == root->stat->selidx && (p->value == strip) != selected)
        repaint();
    // These colours and links belong to the send targets, not to this strip, so they are tested
    // before records of other strips are dropped.
    if ((kind == NODE_CONFIG && rebindsOnColour(p)) || (kind == NODE_CHLINK && rebindsOnLink(p)))
    {
        rebindSoon();
        return;
    }
    if (record->index != strip)
        return;
    // A new source can bring or take away the adjustable head amp, so gain and phantom need new
    // bindings rather than a new value.
    if (kind == NODE_CONFIG && strip <= lastSource && p == channel->config->source)
        rebindSoon();
    else
        stripRecord(kind, p);
}

bool MixerStrip::rebindsOnColour(const Cparam* p) const
{
    const int first = hasBusSends() ? firstBus : hasMatrixSends() ? firstMatrix : -1;
    const int count = hasBusSends() ? busSends : matrixSends;
    for (int k = 0; first >= 0 && k < count; ++k)
        if (p == root->strips[first + k]->config->color)
            return true;
    return false;
}

bool MixerStrip::rebindsOnLink(const Cparam* p) const
{
    const int pairs = hasBusSends() ? busSends / 2 : hasMatrixSends() ? matrixSends / 2 : 0;
    for (int j = 0; j < pairs; ++j)
        if (p == pairLink((hasBusSends() ? firstBus : firstMatrix) + 2 * j))
            return true;
    return false;
}

// A record of one of this strip's own blocks.
void MixerStrip::stripRecord(int kind, Cparam* p)
{
    // Relies on processMessage having returned already for a strip without a channel.
    const Cchannel& channel = *channelOf(strip);
    switch (kind)
    {
    case NODE_PREAMP:
        if (polaritySwitch != nullptr && p == polaritySwitch->param)
            polaritySwitch->setToggleState(isOn(p), juce::dontSendNotification);
        if (strip <= lastInput && (p == channel.preamp->hpf || p == channel.preamp->hpon))
            calc_eqgraph();
        break;
    case NODE_GATE:
    case NODE_DYN:
        if (DynamicsView* v = kind == NODE_GATE ? gate.get() : dyn.get())
        {
            if (p == v->onSwitch.param)
                blockview_showBlockState(*v, p);
            // Runs for each record of the block, not just for its switch, so the diagram follows
            // changes of the other parameters.
            kind == NODE_GATE ? v->graph.setGateDiag(strip) : v->graph.setDynDiag(strip);
        }
        break;
    case NODE_INSERT:
        if (insertSwitch != nullptr && p == insertSwitch->param)
            insertSwitch->setToggleState(isOn(p), juce::dontSendNotification);
        break;
    case NODE_EQ:
        if (eqSwitch != nullptr && p == eqSwitch->param)
            eqSwitch->setToggleState(isOn(p), juce::dontSendNotification);
        calc_eqgraph();
        break;
    case NODE_BAND:
        calc_eqgraph();
        break;
    case NODE_MIX:
    case NODE_SEND:
        sendRecord(channel, p);
        break;
    default:
        break;
    }
}

// A level or pan moves its bar; whatever changes a send's looks or the
// pair's pan binding rebinds the strip.
void MixerStrip::sendRecord(const Cchannel& channel, Cparam* p)
{
    // A slider bound to the parameter needs just its new value, which ends the matter without a
    // rebind. Other parameters are looked up among the send switches, follow flags and types; one
    // that matches nothing is ignored.
    if (rereadSliders(p))
        return;
    for (int k = 0; k < channel.mix->sendCount; ++k)
    {
        const Cchsend* send = channel.mix->sends[k];
        if (p == send->on || p == send->panFollow || p == send->type)
        {
            rebindSoon();
            return;
        }
    }
}

bool MixerStrip::rereadSliders(const Cparam* p)
{
    bool found = false;
    // The loop has no early exit: with pan follow the strip's pan parameter moves its own pan bar
    // and the bars of linked pairs together. The null test keeps a null p from matching bars that
    // are unbound.
    for (kFader* f : sliders())
        if (f->param == p && p != nullptr)
        {
            f->setValue(p->value, juce::dontSendNotification);
            found = true;
        }
    return found;
}

// ---------------------------------------------------------------- drawing

void MixerStrip::paint(juce::Graphics& g)
{
    // Stored at drawing time so that processMessage can tell whether a selection change alters the
    // picture.
    selected = root != nullptr && root->stat->selidx->value == strip;
    g.fillAll(Colour(0xff000000));
    g.setColour(Colour(selected ? 0xff3e3e3e : 0xff212121));
    g.fillRect(1, 1, width - 2, height - 2);
    if (selected)
    {
        g.setColour(accent);
        look::outline(g, { 0, 0, width, height + 1 });
    }
    if (!hasMatrixSends())
        return;
    g.setFont(look::arial(10.0f));
    g.setColour(Colour(0xffededed));
    // Row k's label fills the ten pixels above its bar: row 2 is labelled at y = 90, and its bar,
    // placed in resized, starts at 100.
    for (int k = 0; k < matrixSends; ++k)
        g.drawText(matrixSendLabel(k), 2, 46 + 22 * k, 43, 10, juce::Justification::centred, false);
}

juce::String MixerStrip::matrixSendLabel(int row) const
{
    static const char* const pairNames[] = { "Mtx 1-2", "Mtx 3-4", "Mtx 5-6" };
    if (!hasMatrixSends() || row < 0 || row >= matrixSends)
        return {};
    // Unlinked, row 2 reads "Mtx 3". Linked, it becomes "Mtx 3-4" and row 3 becomes "Pan", in step
    // with the pan bar that bindPairPan shows there.
    if (!pairLinked(row / 2))
        return "Mtx " + juce::String(row + 1);
    return row % 2 == 0 ? pairNames[row / 2] : "Pan";
}

void MixerStrip::resized()
{
    place(gainBox.get(), gainBoxBounds);
    place(gainBar.get(), gainBarBounds);
    place(insertSwitch.get(), insertBounds);
    place(phantomSwitch.get(), phantomBounds);
    place(polaritySwitch.get(), polarityBounds);
    const bool bus = hasBusSends();
    for (size_t k = 0; k < sendBars.size(); ++k)
    {
        const int i = static_cast<int>(k);
        // Bus rows are 8 pixels apart but 9 high, so neighbours share a pixel line. The On button
        // gets the bounds of its bar, as the send's type decides which of them is used.
        place(sendBars[k].get(), bus ? Rect{ 2, 48 + 8 * i, 43, 9 } : Rect{ 2, 56 + 22 * i, 43, 12 });
        if (k < sendSwitches.size())
            place(sendSwitches[k].get(), Rect{ 2, 48 + 8 * i, 43, 9 });
    }
    for (size_t j = 0; j < pairPans.size(); ++j)
    {
        const int i = static_cast<int>(j);
        // A pan bar lies on the second row of its pair. For buses, pair 1 starts at 56 + 16 = 72,
        // as does row 3 at 48 + 24; for matrices both start at 122.
        place(pairPans[j].get(), bus ? Rect{ 2, 56 + 16 * i, 43, 8 } : Rect{ 2, 78 + 44 * i, 43, 12 });
    }
    placeDynamics(gate.get(), gateTop);
    place(eqGraph.get(), eqBounds);
    place(eqSwitch.get(), eqBounds);
    placeDynamics(dyn.get(), dynTop);
    place(pan.get(), panBounds);
}
