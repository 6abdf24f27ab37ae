/*
 * Runs the editor page of one dynamics block, taking its parameters, bounds, captions and transfer
 * curve from a DynamicsPageSpec, so that one class can serve different blocks. setParams binds the
 * controls and graphs to a strip. After that processMessage feeds meter values to the meters and
 * hands changed parameters first to refreshControl, then to refreshGraphs. Parameters are fetched
 * through param, which gives null when the strip lacks the block. Automatic time decides which
 * controls show, so a change of it binds the whole page again.
 */
#include "channel/DynamicsPage.h"

#include "channel/keysolo.h"

#include "model/channel.h"
#include "model/root.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

namespace
{
using juce::Colour;
using juce::Rectangle;

// The batch this page listens to, and the positions in it for the header's two meters; the
// position of the gain value comes from the spec.
constexpr int meterBatch = 6;
constexpr int headerInValue = 0;
constexpr int headerOutValue = 3;

const Colour accent(0xff63a9ff);
const Colour grey(0xff808080);
const Colour filterFillOn(0x8063a9ff);
const Colour filterFillOff(0x80808080);
const Colour textColour(0xffededed);
const Colour frameColour(0xff4b4b4b);

const Rectangle<int> activeBounds(100, 30, 78, 26);
const Rectangle<int> autoTimeBounds(470, 114, 78, 24);
const Rectangle<int> filterBounds(620, 168, 43, 24);
const Rectangle<int> soloBounds(620, 198, 43, 24);
const Rectangle<int> keySourceBounds(692, 114, 88, 24);
const Rectangle<int> transferBounds(215, 32, 110, 76);
const Rectangle<int> envelopeBounds(432, 32, 156, 76);
const Rectangle<int> filterGraphBounds(622, 32, 156, 76);
const Rectangle<int> headerBounds(1, 0, 80, 306);
// The frames drawn around the three graphs.
const Rectangle<int> graphFrames[] = { { 213, 30, 114, 80 }, { 430, 30, 160, 80 }, { 620, 30, 160, 80 } };

// Captions both pages carry; each page adds those of its own controls.
const DynamicsPageSpec::Label sharedLabels[] = {
    { "Gain", { 256, 10, 116, 18 }, true, juce::Justification::centredLeft },
    { "Gain Envelope", { 460, 10, 116, 18 }, true, juce::Justification::centredLeft },
    { "Side Chain Filter", { 640, 10, 136, 18 }, true, juce::Justification::centredLeft },
    { "Key Source", { 620, 118, 95, 18 }, false, juce::Justification::centredLeft },
    { "Attack", { 440, 274, 50, 18 }, false, juce::Justification::centred },
    { "Hold", { 490, 274, 50, 18 }, false, juce::Justification::centred },
    { "Release", { 540, 274, 50, 18 }, false, juce::Justification::centred },
    { "Type", { 660, 274, 50, 18 }, false, juce::Justification::centred },
    { "Frequency", { 700, 274, 80, 18 }, false, juce::Justification::centred },
};

// Builds the texts by position: 0 Self, 1 to 32 channels, 33 to 40 auxiliary inputs, 41 to 48
// effects returns, 49 to 64 buses. That makes 65 texts, and i is not checked against the array, so
// keySourceCount has to agree with these loops.
std::array<juce::String, keySourceCount> makeKeySources()
{
    std::array<juce::String, keySourceCount> texts;
    size_t i = 0;
    texts[i++] = "Self";
    for (int c = 1; c <= 32; ++c)
        texts[i++] = juce::String::formatted("Channel %02d", c);
    for (int a = 1; a <= 8; ++a)
        texts[i++] = "Aux " + juce::String(a);
    for (int r = 1; r <= 4; ++r)
        for (const char* side : { "L", "R" })
            texts[i++] = "Fx Rtn " + juce::String(r) + side;
    for (int b = 1; b <= 16; ++b)
        texts[i++] = juce::String::formatted("Bus %02d", b);
    return texts;
}

// The item positions a separator goes before: the first channel, the first
// auxiliary input and the first bus.
constexpr int keySourceGroupStarts[] = { 1, 33, 49 };

void fillKeySources(juce::ComboBox& box)
{
    for (int i = 0; i < keySourceCount; ++i)
    {
        if (std::find(std::begin(keySourceGroupStarts), std::end(keySourceGroupStarts), i) !=
            std::end(keySourceGroupStarts))
            box.addSeparator();
        // juce::ComboBox keeps id 0 for no selection, so ids are the position plus one: Aux 1 at
        // position 33 has id 34. Separators take no id and do not disturb the count.
        box.addItem(keysrc_txt[static_cast<size_t>(i)], i + 1);
    }
}

// A missing parameter counts as off, so results of param can be passed in unchecked.
bool isOn(const Cparam* p) { return p != nullptr && p->value == 1; }
} // namespace

// Filled during static initialisation and read by the page's constructor, so no page may be built
// by a static object of another source file, whose order against this one is not fixed.
const std::array<juce::String, keySourceCount> keysrc_txt = makeKeySources();

// Appends three time faders and two filter faders after the page's own and returns the whole list.
std::vector<DynamicsPageSpec::Fader> DynamicsPageSpec::withTimeAndFilter(std::vector<Fader> own, ParamOf attack,
                                                                         ParamOf hold, ParamOf release,
                                                                         ParamOf filterType, ParamOf filterFrequency)
{
    constexpr int gridScale = 11;
    const struct
    {
        ParamOf param;
        int left;
        int boxLeft;
        int boxWidth;
        // Marks the rows that bindFaders hides under automatic time and that refreshGraphs ties to
        // the envelope graph.
        bool time;
    } rows[] = {
        { attack, 450, 440, 52, true },     { hold, 500, 492, 59, true },
        { release, 550, 550, 62, true },    { filterType, 670, 668, 42, false },
        { filterFrequency, 720, 713, 62, false },
    };
    // Only the horizontal places differ from row to row. The scale runs from 164 to 270, four
    // pixels short of the fader's 160 to 274 at either end.
    for (const auto& r : rows)
        own.push_back({ r.param, { r.left, 160, 32, 114 }, { r.boxLeft, 144, r.boxWidth, 17 }, gridScale,
                        { r.left, 164, 32, 106 }, r.time });
    return own;
}

// Creates the controls the spec lists and places them, but binds no strip; that is left to
// setParams.
DynamicsPage::DynamicsPage(MainView* o, const DynamicsPageSpec& s)
    : spec(s), owner(o), thresholdFader(s.thresholdType), header(o, 0), gainMeter(s.meterType)
{
    setName(spec.name);
    active.setButtonText(TRANS("Active"));
    autoTimeButton.setButtonText(TRANS("Auto Time"));
    filter.setButtonText(TRANS("Filter"));
    solo.addListener(this);
    // Added in the spec's order, so selectors[i] belongs to spec.selectors[i]; bindSelectors and
    // resized rely on that.
    for (const auto& sel : spec.selectors)
        selectors.add(new rButton(sel.vertical, sel.labels, sel.count, sel.pitch, textColour));
    for (const auto& f : spec.faders)
    {
        auto* row = faders.add(new FaderRow(f));
        row->fader.setColour(juce::Slider::rotarySliderFillColourId, accent);
    }
    keySource.setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    keySource.setColour(juce::ComboBox::outlineColourId, frameColour);
    keySource.setColour(juce::ComboBox::textColourId, Colour(0xffe0e0e0));
    keySource.setColour(juce::ComboBox::arrowColourId, Colour(0xffe0e0e0));
    fillKeySources(keySource);
    envelopeGraph.kind = spec.timeKind;

    // Scales first, so that they lie behind their faders.
    for (FaderRow* row : faders)
    {
        row->scale.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(row->scale);
    }
    std::vector<kTextbox*> boxes{ &thresholdBox };
    for (FaderRow* row : faders)
        boxes.push_back(&row->box);
    for (kTextbox* box : boxes)
    {
        box->setColour(juce::TextEditor::outlineColourId, Colour(0xff111111));
        box->setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible(box);
    }
    for (FaderRow* row : faders)
        addAndMakeVisible(row->fader);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &active, &filter, &solo, &thresholdFader, &keySource, &transferGraph, &envelopeGraph, &filterGraph,
             &header, &gainMeter })
        addAndMakeVisible(c);
    // Added hidden, then shown only when the spec has an automatic time parameter.
    addChildComponent(autoTimeButton);
    autoTimeButton.setVisible(spec.autoTime != nullptr);
    for (rButton* r : selectors)
        addAndMakeVisible(r);
    resized();
}

DynamicsPage::~DynamicsPage() { solo.removeListener(this); }

// Null when there is no model, the index is out of range or the strip lacks this block. It is
// worked out afresh at each call, so no strip pointer is kept that could go stale.
const Cchannel* DynamicsPage::boundStrip() const
{
    if (root == nullptr || strip < 0 || strip >= Croot::stripCount)
        return nullptr;
    const Cchannel* channel = root->strips[strip];
    return channel != nullptr && spec.hasBlock(*channel) ? channel : nullptr;
}

// Runs one of the spec's accessors on the bound strip. Null means either that no strip is bound or
// that the spec leaves this accessor empty, as it may for autoTime.
Cparam* DynamicsPage::param(ParamOf of) const
{
    const Cchannel* channel = boundStrip();
    return channel != nullptr && of != nullptr ? of(*channel) : nullptr;
}

// Binds the page to strip s and reads its values again. The order matters at the top: param needs
// strip, while bindFaders, bindSelectors and the envelope graph's visibility need autoTime.
void DynamicsPage::setParams(int s)
{
    strip = s;
    // A strip without the block hides the page and leaves the old bindings in place;
    // processMessage then drops records until a strip with the block is set.
    if (boundStrip() == nullptr)
    {
        setVisible(false);
        repaint();
        return;
    }
    setVisible(true);
    // Stays false when the spec has no automatic time, since param then gives null.
    autoTime = isOn(param(spec.autoTime));
    header.setParams(strip);
    gainMeter.initMeter();
    // Laying the fader out again parks its level bars at the floor.
    thresholdFader.resized();
    thresholdFader.setParam(param(spec.threshold));
    thresholdBox.setParam(param(spec.threshold));
    bindFaders();
    // Without a key source parameter the list is hidden and keeps its former binding.
    Cparam* keySourceParam = param(spec.keySource);
    if (keySourceParam != nullptr)
        keySource.setParam(keySourceParam);
    keySource.setVisible(keySourceParam != nullptr);
    active.setParam(param(spec.on));
    if (spec.autoTime != nullptr)
        autoTimeButton.setParam(param(spec.autoTime));
    filter.setParam(param(spec.filterOn));
    // Key solo is read from the console's status, not from the strip, so it does not depend on
    // which strip is shown.
    solo.setToggleState(isOn(root->stat->keysolo), juce::dontSendNotification);
    solo.setVisible(true);
    bindSelectors();
    showTransfer();
    envelopeGraph.strip = strip;
    envelopeGraph.setVisible(!autoTime);
    envelopeGraph.repaint();
    showFilter();
    // Runs at every successful binding, so also when refreshControl binds the same strip again
    // after a change of automatic time.
    keysolo::follow(spec.chanPage);
    repaint();
}

// Automatic time hides the time faders, their scales and boxes; they keep
// the binding they had.
void DynamicsPage::bindFaders()
{
    for (FaderRow* row : faders)
    {
        const bool shown = !(autoTime && row->spec.time);
        row->scale.setVisible(shown);
        if (shown)
            row->fader.setParam(param(row->spec.param));
        else
            row->fader.setVisible(false);
        // Asks the fader's own visible flag after the binding rather than shown, so the box is
        // bound only if the fader did end up visible. The flag does not depend on whether the page
        // itself is on screen.
        if (row->fader.isVisible())
            row->box.setParam(row->fader.param);
        else
            row->box.setVisible(false);
    }
}

void DynamicsPage::bindSelectors()
{
    for (int i = 0; i < selectors.size(); ++i)
    {
        const DynamicsPageSpec::Selector& sel = spec.selectors[static_cast<size_t>(i)];
        // A selector that matters for manual time only is hidden under automatic time and keeps
        // its earlier binding meanwhile.
        const bool shown = !(autoTime && sel.manualTimeOnly);
        if (shown)
            selectors[i]->setParam(param(sel.param));
        selectors[i]->setVisible(shown);
    }
}

// The spec holds a pointer to one of the graph's member functions, so each page can choose its own
// curve. The line is grey while the block is off.
void DynamicsPage::showTransfer()
{
    (transferGraph.*spec.drawTransfer)(strip);
    transferGraph.line = isOn(param(spec.on)) ? accent : grey;
    transferGraph.repaint();
}

// The switch changes only the colours: a filter that is off still shows its curve, in grey. If the
// type or frequency parameter is missing, the graph keeps the curve it had.
void DynamicsPage::showFilter()
{
    const bool on = isOn(param(spec.filterOn));
    filterGraph.stroke = on ? accent : grey;
    filterGraph.fill = on ? filterFillOn : filterFillOff;
    const Cparam* type = param(spec.filterType);
    const Cparam* frequency = param(spec.filterFrequency);
    if (type != nullptr && frequency != nullptr)
        filterGraph.setCoeffs(type->value, frequency->getFloat());
    filterGraph.repaint();
}

// Records are not filtered by strip index; a control is found by comparing the parameter's address
// with the one it is bound to.
void DynamicsPage::processMessage(sMSG* record)
{
    if (record == nullptr || boundStrip() == nullptr)
        return;
    if (record->kind == MSG_METERS)
    {
        meters(*record);
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    auto* p = static_cast<Cparam*>(record->payload);
    if (!refreshControl(p))
        return;
    // refreshControl does not look for the threshold or the key source and returns true for them,
    // so they are read again here.
    if (p == thresholdFader.faderParam)
    {
        thresholdFader.resetValue();
        thresholdBox.resetValue();
    }
    else if (p == keySource.param)
        keySource.setValue();
    refreshGraphs(p);
}

// The control bound to p reads it again; false when the page was bound
// anew and has read everything already.
bool DynamicsPage::refreshControl(Cparam* p)
{
    if (p == active.param)
    {
        active.setToggleState(isOn(p), juce::dontSendNotification);
        // Changes the colour only; refreshGraphs draws the curve again if the spec lists this
        // parameter among its transfer inputs.
        transferGraph.line = isOn(p) ? accent : grey;
        transferGraph.repaint();
        return true;
    }
    if (spec.autoTime != nullptr && p == autoTimeButton.param)
    {
        autoTimeButton.setToggleState(isOn(p), juce::dontSendNotification);
        // Automatic time changes which faders, selectors and graph are shown, so updating the
        // button alone would leave the page in its old layout.
        setParams(strip);
        return false;
    }
    if (p == filter.param)
    {
        filter.setToggleState(isOn(p), juce::dontSendNotification);
        showFilter();
        return true;
    }
    if (p == root->stat->keysolo)
    {
        solo.setToggleState(isOn(p), juce::dontSendNotification);
        return true;
    }
    for (rButton* r : selectors)
        if (p == r->param)
        {
            r->setValue();
            return true;
        }
    for (FaderRow* row : faders)
        if (p == row->fader.param)
        {
            // Set without notification, so that the slider's listeners do not take the console's
            // value for a move by the user.
            row->fader.setValue(p->value, juce::dontSendNotification);
            row->box.resetValue();
            return true;
        }
    // True also for a parameter that no control above holds, so the caller still checks the
    // threshold, the key source and the graphs.
    return true;
}

// Refreshes at most one graph, trying the transfer inputs first. The envelope graph is handed only
// the strip index, in setParams, so a repaint is all it gets here.
void DynamicsPage::refreshGraphs(Cparam* p)
{
    for (ParamOf input : spec.transferInputs)
        if (p == param(input))
        {
            showTransfer();
            return;
        }
    for (const FaderRow* row : faders)
        if (row->spec.time && p == param(row->spec.param))
        {
            envelopeGraph.repaint();
            return;
        }
    if (p == param(spec.filterType) || p == param(spec.filterFrequency))
        showFilter();
}

void DynamicsPage::meters(const sMSG& record)
{
    // Past this test the payload is read as floats, and it must reach at least to index 3 and to
    // spec.meterValue.
    if (record.type != 1 || record.index != meterBatch || record.payload == nullptr)
        return;
    const auto* values = static_cast<const float*>(record.payload);
    header.inMeter.setMeter(0, values[headerInValue]);
    gainMeter.setMeter(0, values[spec.meterValue]);
    header.outMeter.setMeter(0, values[headerOutValue]);
}

// Passes the request on with this page's number; the button's state is set in refreshControl when
// the key solo parameter is reported.
void DynamicsPage::buttonClicked(juce::Button* b)
{
    if (b == &solo)
        keysolo::toggle(spec.chanPage);
}

void DynamicsPage::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(Colour(0xff111111));
    g.fillRect(82, 3, 712, getHeight() - 6);
    // Each frame lies two pixels outside its graph: the transfer graph starts at 215, 32 and its
    // frame at 213, 30.
    g.setColour(frameColour);
    for (const auto& frame : graphFrames)
        g.drawRect(frame, 1);
    // The graph areas stay black while a graph is hidden.
    g.setColour(Colour(0xff000000));
    g.fillRect(envelopeBounds);
    g.fillRect(filterGraphBounds);
    g.setColour(textColour);
    auto draw = [&g](const DynamicsPageSpec::Label& l) {
        g.setFont(look::arial(14.0f, l.bold ? juce::Font::bold : juce::Font::plain));
        g.drawText(l.text, l.bounds, l.justification, true);
    };
    // Captions do not depend on automatic time, so Attack, Hold and Release stay in view while
    // their faders are hidden.
    for (const auto& l : sharedLabels)
        draw(l);
    for (const auto& l : spec.labels)
        draw(l);
}

// The places are constants or come from the spec and do not use the page's size, so the
// constructor can call this before the page has one.
void DynamicsPage::resized()
{
    active.setBounds(activeBounds);
    autoTimeButton.setBounds(autoTimeBounds);
    filter.setBounds(filterBounds);
    solo.setBounds(soloBounds);
    keySource.setBounds(keySourceBounds);
    transferGraph.setBounds(transferBounds);
    envelopeGraph.setBounds(envelopeBounds);
    filterGraph.setBounds(filterGraphBounds);
    header.setBounds(headerBounds);
    gainMeter.setBounds(spec.meter);
    thresholdFader.setBounds(spec.thresholdFader);
    thresholdBox.setBounds(spec.thresholdBox);
    for (int i = 0; i < selectors.size(); ++i)
        selectors[i]->setBounds(spec.selectors[static_cast<size_t>(i)].bounds);
    for (FaderRow* row : faders)
    {
        row->fader.setBounds(row->spec.fader);
        row->box.setBounds(row->spec.box);
        row->scale.setBounds(row->spec.scale);
    }
    // Keeps the page hidden after a new layout if its strip lacks the block; a negative index
    // leaves the visibility as it is.
    if (strip >= 0 && boundStrip() == nullptr)
        setVisible(false);
}
