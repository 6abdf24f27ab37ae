/*
 * Builds eight columns from a table, keeps their widgets in step with the mixer model and lays
 * them out. The constructor makes each strip, then its graphs where the table asks for them, and
 * sets the size last, which runs the first layout. Records enter at processMessage and part into
 * meter batches, matched by batch number, and parameter changes, matched mostly by the parameter's
 * address. Parameter changes then take one of two routes, depending on whether the section has
 * graphs. A null widget pointer marks what a column lacks, and the code tests for it before use.
 */
#include "surface/ColumnSection.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "pageapi/ChannelEditorTarget.h"

namespace
{
using juce::Colour;

constexpr int lastBusStrip = 63;
constexpr int reductionBatch = 16;
constexpr int reductionMeterType = 5;

const Colour accent(0xff63a9ff);

// Null for an index outside the channel strips; the callers then leave the column without graphs.
Cchannel* channelOf(int strip) { return strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr; }

// Bounds relative to a column's left edge.
using Place = juce::Rectangle<int>;
const Place eqPlace{ 2, 4, 43, 32 };
// The switch covers curve and reduction bar together: 39 + 4 = 43 pixels wide, from x 2 to 45.
const Place dynSwitchPlace{ 2, 39, 43, 32 };
const Place dynGraphPlace{ 2, 39, 39, 32 };
const Place reductionPlace{ 41, 39, 4, 32 };
const Place panPlace{ 2, 75, 43, 19 };

// Takes null, so that resized can pass a column's optional widgets without testing each.
void place(juce::Component* c, int left, const Place& p)
{
    if (c != nullptr)
        c->setBounds(p.translated(left, 0));
}
} // namespace

ColumnSection::ColumnSection(MainView* o, const SectionSpec& s) : owner(o), spec(s)
{
    setName(spec.name);
    for (int k = 0; k < SectionSpec::columns; ++k)
    {
        Column& c = columns[static_cast<size_t>(k)];
        const int strip = spec.column[static_cast<size_t>(k)].strip;
        // The strip comes before the graphs, because bindGraphs reads the strip index from it.
        c.channelStrip = std::make_unique<ChannelStrip>(owner, strip);
        if (spec.graphs)
            buildGraphs(c, strip);
        addAndMakeVisible(*c.channelStrip);
    }
    // Setting the size runs resized, which dereferences the strip of each column, so the loop must
    // have filled them all.
    setSize(spec.width, spec.height);
}

ColumnSection::~ColumnSection() = default;

// Children in painting order: meter, curves, the switches over them, pan.
void ColumnSection::buildGraphs(Column& c, int strip)
{
    Cchannel* channel = channelOf(strip);
    if (channel == nullptr)
        return;
    if (channel->dyn != nullptr)
    {
        c.dyn = std::make_unique<DynamicsBlockView>(reductionMeterType);
        blockview_styleDynamics(*c.dyn);
        addAndMakeVisible(c.dyn->meter);
        addAndMakeVisible(c.dyn->graph);
    }
    if (channel->eq != nullptr)
    {
        c.eqGraph = std::make_unique<CeqCurve>(this);
        blockview_styleEqGraph(*c.eqGraph);
        addAndMakeVisible(*c.eqGraph);
        c.eqSwitch = std::make_unique<kButton>();
        blockview_styleSwitch(*c.eqSwitch);
        c.eqSwitch->addListener(this);
        addAndMakeVisible(*c.eqSwitch);
    }
    if (c.dyn != nullptr)
    {
        c.dyn->onSwitch.addListener(this);
        addAndMakeVisible(c.dyn->onSwitch);
    }
    if (channel->mix->pan != nullptr)
    {
        c.pan = blockview_makePanBar();
        addAndMakeVisible(*c.pan);
    }
    bindGraphs(c);
}

void ColumnSection::bindGraphs(Column& c)
{
    const int strip = c.channelStrip->strip;
    Cchannel* channel = channelOf(strip);
    if (channel == nullptr)
        return;
    if (c.dyn != nullptr)
    {
        blockview_showBlockState(*c.dyn, channel->dyn->on);
        c.dyn->graph.setDynDiag(strip);
    }
    // The curve and its switch are made together, so this one test covers both.
    if (c.eqGraph != nullptr)
    {
        blockview_hold(*c.eqSwitch, channel->eq->on);
        blockview_calcEq(*c.eqGraph, strip);
    }
    if (c.pan != nullptr)
        blockview_bindPan(*c.pan, channel->mix->pan);
}

void ColumnSection::rebind()
{
    for (int k = 0; k < SectionSpec::columns; ++k)
    {
        Column& c = columns[static_cast<size_t>(k)];
        const int strip = spec.column[static_cast<size_t>(k)].strip;
        // Strips above 63 keep the bus they have.
        if (strip <= lastBusStrip)
            c.channelStrip->bus = local->busmaster->value;
        c.channelStrip->setParams(strip);
        bindGraphs(c);
    }
    repaint();
}

// ---------------------------------------------------------------- records

void ColumnSection::processMessage(sMSG* record)
{
    // A notification without a payload is dropped here, so notice and the handlers behind it can
    // use the parameter unchecked; meters tests its payload itself.
    if (record->kind == MSG_METERS)
        meters(*record);
    else if (record->kind == MSG_NOTIFY && record->payload != nullptr)
        notice(*record);
}

void ColumnSection::meters(const sMSG& record)
{
    if (record.type != 1 || record.payload == nullptr)
        return;
    const int batch = record.index;
    // Two views of one payload. The batch number decides which is read: the floats for a fader
    // meter's batch, the 16-bit values for batch 16. The offsets come from the section's table and
    // are not checked here, so they must lie within the batch.
    const auto* levels = static_cast<const float*>(record.payload);
    const auto* values = static_cast<const short*>(record.payload);
    for (int k = 0; k < SectionSpec::columns; ++k)
    {
        const SectionColumn& d = spec.column[static_cast<size_t>(k)];
        Column& c = columns[static_cast<size_t>(k)];
        for (int bar = 0; bar < 2; ++bar)
            if (d.faderMeter[static_cast<size_t>(bar)].batch == batch)
                c.channelStrip->setFaderMeter(bar, levels[d.faderMeter[static_cast<size_t>(bar)].value]);
        if (batch == reductionBatch && d.reduction >= 0 && c.dyn != nullptr)
            c.dyn->meter.setS16Meter(0, values[d.reduction]);
    }
}

void ColumnSection::notice(const sMSG& record)
{
    // The payload of a notification is the changed parameter itself. The handlers compare its
    // address with the parameters their widgets are bound to.
    auto* p = static_cast<Cparam*>(record.payload);
    if (spec.graphs)
        graphNotice(record, p);
    else
        stripNotice(record, p);
}

// The bus and matrix sections.
void ColumnSection::graphNotice(const sMSG& record, Cparam* p)
{
    switch (record.type)
    {
    case NODE_CONFIG:
    case NODE_MIX:
    case NODE_DCA:
    case NODE_SOLOSW:
        // The bar is set without notifying its listeners, so a change that came from the model is
        // not sent out again as a user's move.
        for (Column& c : columns)
            if (c.pan != nullptr && p == c.pan->param)
                c.pan->setValue(p->value, juce::dontSendNotification);
        offerStrips(record);
        break;
    case NODE_DYN:
        dynamicsNotice(record, p);
        break;
    case NODE_EQ:
        for (int k = 0; k < SectionSpec::columns; ++k)
            if (const kButton* on = columns[static_cast<size_t>(k)].eqSwitch.get(); on != nullptr && p == on->param)
                calc_eqgraph(k);
        break;
    case NODE_BAND:
        // The band is not traced to its strip: all eight curves are worked out again, and
        // calc_eqgraph passes over the columns without one.
        for (int k = 0; k < SectionSpec::columns; ++k)
            calc_eqgraph(k);
        break;
    case NODE_LOCAL:
        if (p == local->busmaster)
            sends_on_fader();
        break;
    case NODE_GUIPREFS:
        if (p == root->guiprefs->fdrfine)
            offerStrips(record);
        break;
    case NODE_MUTE:
    case NODE_PREFS:
        offerStrips(record);
        break;
    case NODE_PLAIN:
        if (p == root->stat->selidx)
            offerStrips(record);
        // The selection frame.
        repaint();
        break;
    default:
        break;
    }
}

// A dynamics change redraws only the curve of its own strip.
void ColumnSection::dynamicsNotice(const sMSG& record, Cparam* p)
{
    // The on switch is found by its parameter's address. For other dynamics parameters the
    // record's index is compared with the strip index, whereas in a meter record the same field
    // holds the batch number.
    for (Column& c : columns)
    {
        if (c.dyn == nullptr)
            continue;
        const int strip = c.channelStrip->strip;
        if (p == c.dyn->onSwitch.param)
        {
            blockview_showBlockState(*c.dyn, p);
            c.dyn->graph.repaint();
        }
        else if (record.index == strip)
            c.dyn->graph.setDynDiag(strip);
    }
}

// The DCA section: a name or colour may be any DCA's, so every strip binds
// again.
void ColumnSection::stripNotice(const sMSG& record, Cparam*)
{
    switch (record.type)
    {
    case NODE_DCA:
    case NODE_SOLOSW:
    case NODE_PREFS:
    case NODE_GUIPREFS:
        offerStrips(record);
        break;
    case NODE_CONFIG:
        // Only the strips need binding: this route is taken by sections without graphs.
        for (int k = 0; k < SectionSpec::columns; ++k)
            columns[static_cast<size_t>(k)].channelStrip->setParams(spec.column[static_cast<size_t>(k)].strip);
        break;
    default:
        break;
    }
}

void ColumnSection::offerStrips(const sMSG& record)
{
    for (Column& c : columns)
    {
        // Each strip gets its own copy: none may change what the next is told.
        sMSG copy = record;
        c.channelStrip->processMessage(&copy);
    }
}

// Does nothing for a column out of range or without an equaliser, so callers may run it over all
// columns. The switch is refreshed along with the curve, so both show the same state.
void ColumnSection::calc_eqgraph(int column)
{
    if (column < 0 || column >= SectionSpec::columns)
        return;
    Column& c = columns[static_cast<size_t>(column)];
    const Cchannel* channel = channelOf(c.channelStrip->strip);
    if (c.eqGraph == nullptr || channel == nullptr || channel->eq == nullptr)
        return;
    blockview_hold(*c.eqSwitch, channel->eq->on);
    blockview_calcEq(*c.eqGraph, c.channelStrip->strip);
}

// Applies the bus master to strips 0 to 63 only; the others are not told of it.
void ColumnSection::sends_on_fader()
{
    for (Column& c : columns)
        if (c.channelStrip->strip <= lastBusStrip)
            c.channelStrip->showBus(local->busmaster->value);
}

// ---------------------------------------------------------------- clicks

void ColumnSection::buttonClicked(juce::Button* b)
{
    for (Column& c : columns)
    {
        const int strip = c.channelStrip->strip;
        // A column without this switch gives null here, which never equals the button clicked.
        if (b == c.eqSwitch.get())
            blockview_clicked(*b, c.eqSwitch->param, owner, TAB_EQ, strip);
        else if (c.dyn != nullptr && b == &c.dyn->onSwitch)
            blockview_clicked(*b, c.dyn->onSwitch.param, owner, TAB_DYN, strip);
    }
}

// ---------------------------------------------------------------- drawing

juce::Rectangle<int> ColumnSection::selectionFrame() const
{
    if (!spec.graphs)
        return {};
    const int selected = root->stat->selidx->value;
    // The frame spans y 2 to 102 while the strips start at 94, so its last 8 rows lie under the
    // strip, a child painted after its parent.
    for (int k = 0; k < SectionSpec::columns; ++k)
        if (columns[static_cast<size_t>(k)].channelStrip->strip == selected)
            return { spec.column[static_cast<size_t>(k)].left, 2, columnWidth, frameHeight };
    return {};
}

void ColumnSection::paint(juce::Graphics& g)
{
    // The grey fill stays visible as a 2-pixel border round the black. The frame comes last, or
    // the black would cover it.
    g.fillAll(Colour(0xffbdbbba));
    g.setColour(Colour(0xff000000));
    g.fillRect(2, 2, getWidth() - 4, getHeight() - 4);
    if (const auto frame = selectionFrame(); !frame.isEmpty())
    {
        g.setColour(accent);
        g.drawRect(frame, 1);
    }
}

void ColumnSection::resized()
{
    // The section keeps its size whatever its window asks.
    if (getWidth() != spec.width || getHeight() != spec.height)
    {
        // This calls resized again, now with the right size, and that inner call does the whole
        // layout; hence the return. It goes no deeper, since the test above then fails.
        setSize(spec.width, spec.height);
        return;
    }
    // 94 with graphs (92 + 2), otherwise 2.
    const int stripTop = spec.graphs ? graphsHeight + 2 : 2;
    for (int k = 0; k < SectionSpec::columns; ++k)
    {
        Column& c = columns[static_cast<size_t>(k)];
        const int left = spec.column[static_cast<size_t>(k)].left;
        place(c.eqGraph.get(), left, eqPlace);
        place(c.eqSwitch.get(), left, eqPlace);
        if (c.dyn != nullptr)
        {
            place(&c.dyn->onSwitch, left, dynSwitchPlace);
            place(&c.dyn->graph, left, dynGraphPlace);
            place(&c.dyn->meter, left, reductionPlace);
            // The first binding ran before the graph was placed here, so the curve is set again
            // once its bounds are known.
            c.dyn->graph.setDynDiag(c.channelStrip->strip);
        }
        place(c.pan.get(), left, panPlace);
        c.channelStrip->setBounds(left, stripTop, ChannelStrip::width, ChannelStrip::height);
    }
}
