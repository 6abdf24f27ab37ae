/*
 * Shows one strip's signal path on a single page, drawn as columns whose order follows where the
 * insert sits and whether the equaliser or the dynamics come first. setParams reads those two
 * positions into insertPos and dynPos, binds the controls, then lays out and repaints; resized and
 * the paint code both place things from these fields, so their numbers must agree. processMessage
 * matches an announced parameter by address and refreshes its controls, or calls setParams again
 * when colours, visibility or column order change. Clicks on the link and the group buttons are
 * turned into parameter changes by the page itself.
 */
#include "channel/ChannelDetail.h"

#include "channel/chanconfig.h"
#include "channel/channelconst.h"
#include "channel/pagebinding.h"

#include "model/root.h"
#include "widgets/filtermath.h"
#include "widgets/striptext.h"

namespace
{
using juce::Colour;
using juce::Justification;
using juce::Rectangle;

const Colour pageColour(0xff3e3e3e);
const Colour panelColour(0xff111111);
const Colour frameColour(0xff4b4b4b);
const Colour textColour(0xffededed);
const Colour accent(0xff63a9ff);
const Colour offGrey(0xff808080);
const Colour groupButton(0xff515050);
const Colour groupText(0xffa0a5ab);

// Strip numbers form contiguous ranges: inputs 0-31, auxiliary inputs 32-39, effects returns
// 40-47, buses 48-63, matrices 64-69, then the mains 70 and 71. The comparisons in this file
// depend on that order, as does the link index strip / 2, which needs each pair to start on an
// even number.
constexpr int lastInput = 31;
constexpr int firstAux = 32;
constexpr int firstReturn = 40;
constexpr int lastReturn = 47;
constexpr int firstBus = 48;
constexpr int firstMatrix = 64;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int firstDca = 72;
constexpr int automixStrips = 8;
constexpr int subgroupTap = 5; // send "type" "GRP"
constexpr int matrixSends = 6;
constexpr int panelWidth = 116;

// Frames of the button picture strip: an off and an on picture each.
enum Picture
{
    picLinkLeft = 0,
    picLinkRight = 2,
    picPhantom = 4,
    picPhase = 6,
    picDelay = 8,
    picLowcut = 10,
    picLR = 12,
    picMC = 14,
    picPosition = 16,
};

bool isAuxOrReturn(int s) { return s >= firstAux && s <= lastReturn; }
bool isMatrix(int s) { return s >= firstMatrix && s < mainStereo; }
// Matrices answer false here like the inputs do, so code that counts send rows asks isMatrix
// first; otherwise strips 64-69 would get the bus rows.
bool hasMatrixSends(int s) { return (s >= firstBus && s < firstMatrix) || s >= mainStereo; }

void styleGroupButton(gButton& b, const juce::String& text)
{
    b.setButtonText(text);
    setTextButtonColours(b, groupButton, accent, panelColour, groupText);
}

// Pan bars: a filled bar from the centre, the centre again on a double
// click.
void stylePanBar(kFader& f, int centre)
{
    f.setSliderStyle(juce::Slider::LinearBar);
    f.setColour(juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    f.setColour(juce::Slider::rotarySliderFillColourId, accent);
    f.setColour(juce::Slider::textBoxOutlineColourId, pageColour);
    f.setDoubleClickReturnValue(true, static_cast<double>(centre));
}

// The three offsets of the flow diagram: s moves the chain after the gate
// right for an insert before it, e and d place the equaliser and the
// dynamics, t moves the dynamics threshold with the insert.
struct Offsets
{
    int s, e, d, t;
};

// For an insert before the blocks and the equaliser first, (0, 1) gives s = 27, e = 119, d = 238,
// t = 37. The 119 is a panel of 116 plus a gap of 3, and the 27 is the insert column of 24 plus
// the same gap. An insertPos of -1, for strips without an insert column, counts as before.
Offsets offsetsOf(int insertPos, int dynPos)
{
    const bool post = insertPos > 0;
    const bool eqFirst = dynPos > 0;
    return { post ? 0 : 27, eqFirst ? 119 : 238, eqFirst ? 238 : 119, post ? 0 : 37 };
}
} // namespace

ChannelDetail::ChannelDetail(MainView* o)
    : owner(o), gateButton(TRANS("Gate"), accent), eqButton(TRANS("EQ"), accent), dynButton(TRANS("Comp"), accent),
      header(o, 0)
{
    setName("ChannelDetail");
    setPictures(linkButton, "detailbuttons", picLinkLeft);
    setPictures(phantomButton, "detailbuttons", picPhantom);
    setPictures(phaseButton, "detailbuttons", picPhase);
    setPictures(delayButton, "detailbuttons", picDelay);
    setPictures(insertButton, "detailinsert", 0);
    setPictures(lowcutButton, "detailbuttons", picLowcut);
    setPictures(lrButton, "detailbuttons", picLR);
    setPictures(mcButton, "detailbuttons", picMC);
    setPictures(insertPosButton, "detailbuttons", picPosition, true);
    setPictures(dynPosButton, "detailbuttons", picPosition, true);
    linkButton.addListener(this);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &linkButton, &phantomButton, &phaseButton, &delayButton, &insertButton, &lowcutButton, &lrButton,
             &mcButton, &gateButton, &eqButton, &dynButton, &gateThreshold, &dynThreshold, &gateMeter, &dynMeter,
             &gainScale, &trimScale, &lowcutScale, &gainFader, &trimFader, &lowcutFader, &insertPosButton,
             &dynPosButton, &insertList })
        addChildComponent(*c);
    gateMeter.lightColours = true;
    dynMeter.lightColours = true;
    for (kFader* f : { &gainFader, &trimFader, &lowcutFader })
        f->setColour(juce::Slider::rotarySliderFillColourId, accent);
    for (int i = 0; i < sendRows; ++i)
    {
        auto fader = std::make_unique<kFader>(kFaderHorizontal);
        fader->setName(juce::String(i + 1));
        fader->setColour(juce::Slider::rotarySliderFillColourId, accent);
        fader->setColour(juce::Slider::backgroundColourId, frameColour);
        addChildComponent(*fader);
        sendFaders[static_cast<size_t>(i)] = std::move(fader);
    }
    styleGroupButton(automixX, "X");
    styleGroupButton(automixY, "Y");
    for (int j = 0; j < dcaCount; ++j)
        styleGroupButton(dcaButtons[static_cast<size_t>(j)], juce::String(j + 1));
    for (int j = 0; j < muteGroupCount; ++j)
    {
        auto b = std::make_unique<kButton>(juce::String(j + 1), accent);
        b->setColour(juce::TextButton::textColourOnId, Colour(0xffff4242));
        muteButtons[static_cast<size_t>(j)] = std::move(b);
    }
    for (juce::Button* b : { static_cast<juce::Button*>(&automixX), static_cast<juce::Button*>(&automixY) })
    {
        b->addListener(this);
        addChildComponent(*b);
    }
    for (gButton& b : dcaButtons)
    {
        b.addListener(this);
        addChildComponent(b);
    }
    for (auto& b : muteButtons)
    {
        // Clicks flip group bits: the page handles them, not the button.
        b->addListener(this);
        addChildComponent(*b);
    }
    gateGraph.line = accent;
    dynGraph.line = accent;
    eqGraph.curveStroke[0] = eqGraph.curveStroke[1] = accent;
    eqGraph.curveFill[0] = eqGraph.curveFill[1] = Colour(0x8063a9ff);
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &gateGraph, &dynGraph, &eqGraph })
        addChildComponent(*c);
    panBox.setColour(juce::TextEditor::outlineColourId, panelColour);
    panBox.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    addChildComponent(panBox);
    // Reads the model, so root must be filled before the page is built. The rounding finds the
    // middle of a range from 0: a maximum of 100 gives 101 / 2 = 50. The send pans use the same
    // centre and so need the same range.
    const int centre = (root->strips[0]->mix->pan->max + 1) / 2;
    stylePanBar(panFader, centre);
    addChildComponent(panFader);
    for (int i = 0; i < sendRows; ++i)
    {
        auto on = std::make_unique<iButton>();
        setPictures(*on, "detailsendon", 0);
        addChildComponent(*on);
        sendOnButtons[static_cast<size_t>(i)] = std::move(on);
    }
    for (int k = 0; k < sendPairs; ++k)
    {
        auto pan = std::make_unique<kFader>(kFaderVertical);
        stylePanBar(*pan, centre);
        addChildComponent(*pan);
        sendPans[static_cast<size_t>(k)] = std::move(pan);
    }
    addAndMakeVisible(header);
}

// Null before the first binding and for a number outside the model. The refresh helpers below use
// the result untested, because processMessage has already returned in that case.
Cchannel* ChannelDetail::channel() const
{
    return strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr;
}

// An effects return whose slot takes its input from an insert on the
// return's side is not a source of the main mix.
bool ChannelDetail::feedsInsert() const
{
    // Each effects slot has two return strips, the left one even. Strip 43 gives slot (43 - 40) /
    // 2 = 1 and, being odd, its right source. A slot without a source record counts as a normal
    // return.
    if (strip < firstReturn || strip > lastReturn)
        return false;
    const Cfxunitsrc* source = root->fxunits[(strip - firstReturn) / 2]->source;
    return source != nullptr && (strip % 2 == 0 ? source->l : source->r)->value == 0;
}

// ---------------------------------------------------------------- binding

void ChannelDetail::setParams(int s)
{
    strip = s;
    header.setParams(s);
    Cchannel* ch = channel();
    if (ch == nullptr)
        return;
    if (!isAuxOrReturn(s) && ch->insert != nullptr && ch->dyn != nullptr)
    {
        insertPos = ch->insert->pos->value;
        dynPos = ch->dyn->pos->value;
        insertPosButton.setParam(ch->insert->pos);
        dynPosButton.setParam(ch->dyn->pos);
    }
    else
    {
        // -1 means no insert column. dynPos 1 puts the equaliser in the first block place, the one
        // panelLefts keeps for these strips: its graph lands at 209 + 27 + 119 = 355, inside the
        // panel at 347.
        insertPos = -1;
        dynPos = 1;
        hide(insertPosButton);
        hide(dynPosButton);
    }
    bindLevels(*ch);
    bindButtons(*ch);
    insertList.bind(s);
    // The send rows must be bound before the pans: bindSends shows both rows of a pair, and
    // bindSendPans then hides the second one where a pan takes its place. The other way round the
    // row would come back in the same spot as the pan.
    bindSends(*ch);
    bindSendPans(*ch);
    gateMeter.initMeter();
    dynMeter.initMeter();
    bindGraphs(*ch);
    bindGroups(*ch);
    // JUCE calls resized only when the size changes, but a new insert or dynamics position moves
    // the columns at the same size.
    resized();
    repaint();
}

void ChannelDetail::bindLevels(const Cchannel& ch)
{
    Cheadamp* headamp = adjustableHeadamp(ch);
    Cchpreamp* preamp = ch.preamp;
    bindOrHide(gainFader, headamp != nullptr ? headamp->gain : nullptr);
    bindOrHide(trimFader, headamp == nullptr && preamp != nullptr ? preamp->trim : nullptr);
    bindOrHide(lowcutFader, preamp != nullptr ? preamp->hpf : nullptr);
    bindOrHide(gateThreshold, ch.gate != nullptr ? ch.gate->thr : nullptr);
    bindOrHide(dynThreshold, ch.dyn != nullptr ? ch.dyn->thr : nullptr);
    // The scales copy the visibility that the bindings above have just set, so they come after
    // them.
    gainScale.setVisible(gainFader.isVisible());
    trimScale.setVisible(trimFader.isVisible());
    lowcutScale.setVisible(lowcutFader.isVisible());
    bindOrHide(phantomButton, headamp != nullptr ? headamp->phantom : nullptr);
}

void ChannelDetail::bindButtons(const Cchannel& ch)
{
    // Both strips of a pair edit the pair's one switch; the page handles its
    // clicks.
    linkButton.param = ch.link != nullptr ? root->config->links[strip / 2] : nullptr;
    linkButton.setToggleState(isOn(linkButton.param), juce::dontSendNotification);
    linkButton.setVisible(linkButton.param != nullptr);
    Cchpreamp* preamp = ch.preamp;
    bindOrHide(phaseButton, preamp != nullptr ? preamp->invert : nullptr);
    bindOrHide(delayButton, ch.delay != nullptr ? ch.delay->on : nullptr);
    bindOrHide(insertButton, ch.insert != nullptr ? ch.insert->on : nullptr);
    bindOrHide(lowcutButton, preamp != nullptr ? preamp->hpon : nullptr);
    const bool toMains = !feedsInsert();
    bindOrHide(lrButton, toMains ? ch.mix->st : nullptr);
    bindOrHide(mcButton, toMains ? ch.mix->mono : nullptr);
    setPictures(linkButton, "detailbuttons", strip % 2 == 0 ? picLinkLeft : picLinkRight);
    bindOrHide(gateButton, ch.gate != nullptr ? ch.gate->on : nullptr);
    bindOrHide(dynButton, ch.dyn != nullptr ? ch.dyn->on : nullptr);
    if (ch.dyn != nullptr)
        dynButton.setButtonText(TRANS(ch.dyn->mode->value == 0 ? "Comp" : "Exp"));
    bindOrHide(eqButton, ch.eq != nullptr ? ch.eq->on : nullptr);
    Cparam* pan = isMatrix(strip) || strip == mainMono || feedsInsert() ? nullptr : ch.mix->pan;
    bindOrHide(panFader, pan);
    panBox.setParam(pan);
    panBox.setVisible(pan != nullptr);
}

// A send at a tap point shows its level in the bus or matrix colour (grey
// while off); a subgroup send only switches on or off.
void ChannelDetail::bindSends(const Cchannel& ch)
{
    // A bus such as strip 50 shows six rows for strips 64-69, an input shows sendRows rows
    // starting at strip 48, and a matrix none. The loop still runs over all rows, so that those
    // the strip does not use are hidden after a strip that used them.
    const int rows = isMatrix(strip) ? 0 : hasMatrixSends(strip) ? matrixSends : sendRows;
    const int firstTarget = hasMatrixSends(strip) ? firstMatrix : firstBus;
    for (int i = 0; i < sendRows; ++i)
    {
        kFader& fader = *sendFaders[static_cast<size_t>(i)];
        iButton& on = *sendOnButtons[static_cast<size_t>(i)];
        const Cchsend* send = i < rows && i < ch.mix->sendCount ? ch.mix->sends[i] : nullptr;
        // The tap value is taken as a subgroup only on bus sends; comparing rows keeps a matrix
        // send with the same value from losing its fader.
        const bool subgroup = send != nullptr && rows == sendRows && send->type->value == subgroupTap;
        if (send == nullptr || subgroup)
            bindOrHide(fader, nullptr);
        else
        {
            const Colour c = isOn(send->on) ? namecolour(root->strips[firstTarget + i]->config->color->value) : offGrey;
            fader.setColour(juce::Slider::rotarySliderFillColourId, c);
            bindOrHide(fader, send->level);
        }
        bindOrHide(on, subgroup ? send->on : nullptr);
    }
}

// A linked pair's second row turns into the pair's pan; with pan follow it
// shows the strip's own pan and cannot be moved.
void ChannelDetail::bindSendPans(const Cchannel& ch)
{
    const int pairs = isMatrix(strip) ? 0 : hasMatrixSends(strip) ? matrixSends / 2 : sendPairs;
    const int firstTarget = hasMatrixSends(strip) ? firstMatrix : firstBus;
    for (int k = 0; k < sendPairs; ++k)
    {
        kFader& pan = *sendPans[static_cast<size_t>(k)];
        const Cchsend* send = k < pairs ? ch.mix->sends[2 * k] : nullptr;
        // For k = 3 on an input the link index is (48 + 6) / 2 = 27, the pair of strips 54 and 55.
        // A subgroup pair has no pan, and as in bindSends that test counts for bus sends alone.
        const bool linked = send != nullptr && isOn(root->config->links[(firstTarget + 2 * k) / 2]) &&
                            (pairs != sendPairs || send->type->value != subgroupTap);
        if (!linked)
        {
            bindOrHide(pan, nullptr);
            continue;
        }
        // The pan lies over this row: for k = 0 row 1 starts at 41 and the pan at 44.
        bindOrHide(*sendFaders[static_cast<size_t>(2 * k + 1)], nullptr);
        hide(*sendOnButtons[static_cast<size_t>(2 * k + 1)]);
        const bool follows = isOn(send->panFollow);
        bindOrHide(pan, follows ? ch.mix->pan : send->pan);
        // Set in both directions, because the same bar serves the next strip, where the pan may be
        // free to move.
        pan.setEnabled(!follows);
    }
}

void ChannelDetail::showBlockOn(kButton& button, Cdyngraph& graph, const Cparam* on)
{
    button.setToggleState(isOn(on), juce::dontSendNotification);
    graph.line = on != nullptr && on->value != 0 ? accent : offGrey;
    graph.repaint();
}

void ChannelDetail::bindGraphs(const Cchannel& ch)
{
    const bool gate = ch.gate != nullptr;
    const bool dyn = ch.dyn != nullptr;
    gateGraph.setVisible(gate);
    gateMeter.setVisible(gate);
    dynGraph.setVisible(dyn);
    dynMeter.setVisible(dyn);
    if (gate)
    {
        gateGraph.setGateDiag(strip);
        showBlockOn(gateButton, gateGraph, ch.gate->on);
    }
    if (dyn)
    {
        dynGraph.setDynDiag(strip);
        showBlockOn(dynButton, dynGraph, ch.dyn->on);
    }
    eqGraph.setVisible(ch.eq != nullptr);
    eqGraph.setFreqlines(0);
    calc_eqgraph();
}

void ChannelDetail::colourDca(int j)
{
    // Colours 0 to 7 appear as text on a dark fill, 8 and up as the fill with black text, except
    // that 8 gets grey text. Only the on colours are set, so a button for a group the strip is not
    // in keeps the look from styleGroupButton.
    const int c = root->dcas[j]->config->color->value;
    Colour text;
    Colour fill;
    if (c < 8)
    {
        text = namecolour(c);
        fill = c == 0 ? Colour(0xff606060) : juce::Colours::black;
    }
    else
    {
        text = c == 8 ? offGrey : juce::Colours::black;
        fill = namecolour(c);
    }
    gButton& b = dcaButtons[static_cast<size_t>(j)];
    b.setColour(juce::TextButton::buttonOnColourId, fill);
    b.setColour(juce::TextButton::textColourOnId, text);
}

void ChannelDetail::bindGroups(const Cchannel& ch)
{
    // Only strips 0 to 7 are read for the automix group; 1 lights X, 2 lights Y and any other
    // value neither.
    const bool automix = strip < automixStrips;
    automixX.setVisible(automix);
    automixY.setVisible(automix);
    if (automix)
    {
        automixX.setToggleState(ch.automix->group->value == 1, juce::dontSendNotification);
        automixY.setToggleState(ch.automix->group->value == 2, juce::dontSendNotification);
    }
    for (int j = 0; j < dcaCount; ++j)
    {
        gButton& b = dcaButtons[static_cast<size_t>(j)];
        // Bit j stands for button j + 1: a value of 5, binary 101, lights buttons 1 and 3. The
        // mute mask below is read in the same way.
        b.setToggleState((ch.grp->dca->value >> j & 1) != 0, juce::dontSendNotification);
        colourDca(j);
        b.setVisible(strip < firstDca);
    }
    for (int j = 0; j < muteGroupCount; ++j)
    {
        kButton& b = *muteButtons[static_cast<size_t>(j)];
        b.setToggleState((ch.grp->mute->value >> j & 1) != 0, juce::dontSendNotification);
        b.setVisible(strip < firstDca);
    }
}

void ChannelDetail::calc_eqgraph()
{
    const Cchannel* ch = channel();
    if (ch == nullptr || ch->eq == nullptr)
        return;
    const Cchpeq* eq = ch->eq;
    eqGraph.bandCount = eq->bandCount;
    // The curve has a fixed number of sections. Those beyond the strip's bands are made neutral,
    // or the bands of the strip shown before would still bend the curve.
    if (eq->bandCount < CeqCurve::sections)
        for (int i = eq->bandCount; i < CeqCurve::sections; ++i)
        {
            filter_identity(eqGraph.coeffs[i]);
            eqGraph.bandGain[i] = 0.0f;
        }
    for (int i = 0; i < eq->bandCount; ++i)
    {
        const Cpeqband* b = eq->bands[i];
        eqGraph.setCoeffs(strip, i, b->type->value, b->f->getFloat(), b->g->getFloat(), b->q->getFloat());
    }
    // The mode is a bit mask, 1 for the equaliser and 2 for the low cut, so both on give 3. Above
    // strip 31 the low cut bit stays clear and the old low cut coefficients are left as they are.
    int mode = isOn(eq->on) ? 1 : 0;
    if (strip <= lastInput)
    {
        eqGraph.setHpfCoeffs(strip, 0, ch->preamp->hpf->getFloat());
        mode |= isOn(ch->preamp->hpon) ? 2 : 0;
    }
    eqGraph.mode = mode;
    eqGraph.repaint();
}

// ---------------------------------------------------------------- clicks

void ChannelDetail::buttonClicked(juce::Button* b)
{
    Cchannel* ch = channel();
    if (ch == nullptr)
        return;
    if (b == &linkButton && linkButton.param != nullptr)
    {
        chanconfig_clickLink(strip, linkButton);
        return;
    }
    // XOR flips the one bit and leaves the other groups: with value 5, button 2 gives 5 ^ 2 = 7
    // and a second click 5 again. refreshGroups sets the buttons when the change is announced.
    for (int j = 0; j < dcaCount; ++j)
        if (b == &dcaButtons[static_cast<size_t>(j)])
            ch->grp->dca->setInt(ch->grp->dca->value ^ (1 << j));
    for (int j = 0; j < muteGroupCount; ++j)
        if (b == muteButtons[static_cast<size_t>(j)].get())
            ch->grp->mute->setInt(ch->grp->mute->value ^ (1 << j));
    if (b == &automixX || b == &automixY)
    {
        // Clicking the lit button clears the group to 0, and clicking the other one replaces it,
        // so X and Y exclude each other. ch->automix is used untested because bindGroups shows
        // these buttons only on strips 0 to 7.
        Cparam* group = ch->automix->group;
        const int v = b == &automixX ? 1 : 2;
        group->setInt(group->value == v ? 0 : v);
    }
}

// ---------------------------------------------------------------- refresh

void ChannelDetail::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS)
    {
        if (const float* v = header.showStripMeters(record))
        {
            gateMeter.setMeter(0, v[1]);
            dynMeter.setMeter(0, v[2]);
        }
        return;
    }
    Cchannel* ch = channel();
    if (record->kind != MSG_NOTIFY || record->payload == nullptr || ch == nullptr)
        return;
    // Parameters are told apart by address, so p can match bound controls and model fields alike.
    // Many branches below do not return, because one parameter can feed several parts of the page.
    const auto* p = static_cast<const Cparam*>(record->payload);
    if (ch->insert != nullptr)
    {
        const int sel = ch->insert->sel->value;
        // Selections 1 to 16 are the two sides of effects slots 0 to 7: 7 gives (7 - 1) / 2 = 3.
        // The range test comes first because other selections have no effects slot to read.
        if (sel >= 1 && sel <= 16 && p == root->fxunits[(sel - 1) / 2]->type)
            setParams(strip);
        // A refused choice is announced unchanged: the list shows the
        // stored one again.
        if (p == ch->insert->sel)
            insertList.showSelection();
    }
    if (ch->gate != nullptr && p == ch->gate->on)
        showBlockOn(gateButton, gateGraph, p);
    if (ch->dyn != nullptr && p == ch->dyn->on)
        showBlockOn(dynButton, dynGraph, p);
    if (ch->eq != nullptr && p == ch->eq->on)
    {
        eqButton.setToggleState(isOn(p), juce::dontSendNotification);
        setParams(strip);
        return;
    }
    // No return here: send pans that follow the strip are bound to this same parameter, and
    // refreshSends brings them up to date afterwards.
    if (panFader.param != nullptr && p == panFader.param)
    {
        panFader.setParam(panFader.param);
        panBox.resetValue();
    }
    if ((ch->insert != nullptr && p == ch->insert->pos) || (ch->dyn != nullptr && p == ch->dyn->pos))
        setParams(strip);
    if (record->type == NODE_CONFIG)
    {
        if (p == ch->config->source)
            setParams(strip);
        // The send bars wear the colour of their target, so a colour change on one of the target
        // strips, from 48 or from 64 on, is a reason to bind again though it belongs to another
        // strip.
        const int firstTarget = hasMatrixSends(strip) ? firstMatrix : firstBus;
        const int targets = hasMatrixSends(strip) ? matrixSends : isMatrix(strip) ? 0 : sendRows;
        for (int i = 0; i < targets; ++i)
            if (p == root->strips[firstTarget + i]->config->color)
            {
                setParams(strip);
                return;
            }
        for (int j = 0; j < dcaCount; ++j)
            if (p == root->dcas[j]->config->color)
            {
                colourDca(j);
                dcaButtons[static_cast<size_t>(j)].repaint();
            }
    }
    // What the gain fader shows depends on the whole routing and on which
    // head amps the preferences let the editor adjust.
    if (strip < firstReturn && (record->type == NODE_ROUTING || p == root->prefs->haflags))
        setParams(strip);
    // The chain stops at the first helper that returns true, meaning that nothing more is to be
    // done for p. A helper that returns false may still have updated something, and refreshSends
    // can then run; it comes last because it may bind the whole page again.
    if (refreshButtons(p) || refreshFaders(p) || refreshDynamics(record, p) || refreshGroups(record, p))
        return;
    if (record->type == NODE_SEND || record->type == NODE_MIX)
        refreshSends(p);
}

bool ChannelDetail::refreshButtons(const Cparam* p)
{
    for (iButton* b : { &linkButton, &phantomButton, &phaseButton, &delayButton, &insertButton, &lrButton, &mcButton })
        if (b->param != nullptr && b->param == p)
            b->setToggleState(isOn(p), juce::dontSendNotification);
    // The low cut switch also sets a bit of the curve's mode, so it needs the full binding, while
    // the buttons above need only their own state.
    if (lowcutButton.param == nullptr || p != lowcutButton.param)
        return false;
    lowcutButton.setToggleState(isOn(p), juce::dontSendNotification);
    setParams(strip);
    return true;
}

bool ChannelDetail::refreshFaders(const Cparam* p)
{
    for (kFader* f : { &gainFader, &trimFader })
        if (f->param != nullptr && f->param == p)
            f->setParam(f->param);
    if (lowcutFader.param != nullptr && p == lowcutFader.param)
    {
        lowcutFader.setParam(lowcutFader.param);
        // calc_eqgraph sets the low cut only for inputs, so just these strips need new
        // coefficients. The equaliser bands are unaffected and are not computed again.
        if (strip <= lastInput)
        {
            eqGraph.setHpfCoeffs(strip, 0, p->getFloat());
            eqGraph.repaint();
        }
        return true;
    }
    for (auto& f : sendFaders)
        if (f->param != nullptr && f->param == p)
            f->setParam(f->param);
    return false;
}

bool ChannelDetail::refreshDynamics(sMSG* record, const Cparam* p)
{
    const Cchannel* ch = channel();
    const Cchgate* gate = ch->gate;
    if (gate != nullptr && (p == gate->thr || p == gate->range || p == gate->on || p == gate->mode))
    {
        gateGraph.setGateDiag(strip);
        return true;
    }
    const Cchcomp* dyn = ch->dyn;
    if (!isAuxOrReturn(strip) && dyn != nullptr &&
        (p == dyn->thr || p == dyn->knee || p == dyn->ratio || p == dyn->on || p == dyn->mode))
    {
        dynGraph.setDynDiag(strip);
        dynButton.setButtonText(TRANS(dyn->mode->value == 0 ? "Comp" : "Exp"));
        return true;
    }
    if (record->type == NODE_BAND && record->index == strip && ch->eq != nullptr)
        for (int i = 0; i < ch->eq->bandCount; ++i)
        {
            const Cpeqband* b = ch->eq->bands[i];
            if (p == b->type || p == b->f || p == b->g || p == b->q)
            {
                calc_eqgraph();
                return true;
            }
        }
    return false;
}

bool ChannelDetail::refreshGroups(sMSG* record, const Cparam* p)
{
    if (record->index != strip)
        return false;
    const Cchannel* ch = channel();
    if (record->type == NODE_MIX)
    {
        // One announcement carries the whole mask, so each button is set from its own bit: 6
        // lights 2 and 3 and puts out the rest. The NODE_MIX branch then ends in false, since
        // refreshSends handles the same record type.
        for (int j = 0; j < dcaCount; ++j)
            if (p == ch->grp->dca)
                dcaButtons[static_cast<size_t>(j)].setToggleState((p->value >> j & 1) != 0, juce::dontSendNotification);
        for (int j = 0; j < muteGroupCount; ++j)
            if (p == ch->grp->mute)
                muteButtons[static_cast<size_t>(j)]->setToggleState((p->value >> j & 1) != 0,
                                                                    juce::dontSendNotification);
    }
    if (record->type == NODE_AUTOMIX && strip < automixStrips && p == ch->automix->group)
    {
        automixX.setToggleState(p->value == 1, juce::dontSendNotification);
        automixY.setToggleState(p->value == 2, juce::dontSendNotification);
        return true;
    }
    return false;
}

void ChannelDetail::refreshSends(const Cparam* p)
{
    for (auto& b : sendOnButtons)
        if (b->param != nullptr && b->param == p)
            b->setToggleState(isOn(p), juce::dontSendNotification);
    for (auto& f : sendPans)
        if (f->param != nullptr && f->param == p)
            f->setParam(f->param);
    const Cchannel* ch = channel();
    const int shown = isMatrix(strip) ? 0 : hasMatrixSends(strip) ? matrixSends : sendRows;
    for (int i = 0; i < shown && i < ch->mix->sendCount; ++i)
    {
        const Cchsend* send = ch->mix->sends[i];
        // Switching a send changes its bar's colour, and pan follow changes which parameter the
        // pan bar is bound to, so neither is a matter of one control. The binding refreshes all
        // rows, hence the return.
        if (p == send->on || (send->panFollow != nullptr && p == send->panFollow))
        {
            setParams(strip);
            return;
        }
    }
}

// ---------------------------------------------------------------- layout

void ChannelDetail::resized()
{
    // With the insert before the blocks and the equaliser first, the EQ button comes to 235 + 27 +
    // 119 = 381 and the dynamics button to 235 + 27 + 238 = 500, in the panels that panelLefts
    // starts at 347 and 466.
    const auto [s, e, d, t] = offsetsOf(insertPos, dynPos);
    header.setBounds(1, 0, 80, 306);
    linkButton.setBounds(98, 26, 24, 24);
    phantomButton.setBounds(98, 53, 24, 24);
    phaseButton.setBounds(98, 80, 24, 24);
    delayButton.setBounds(98, 107, 24, 24);
    if (insertPos >= 0)
        insertButton.setBounds(insertPos > 0 ? 558 : 320, 26, 24, 24);
    lowcutButton.setBounds(218 + s + e, 136, 24, 24);
    lrButton.setBounds(596, 26, 24, 24);
    mcButton.setBounds(596, 53, 24, 24);
    gateButton.setBounds(235, 26, 50, 24);
    eqButton.setBounds(235 + s + e, 26, 50, 24);
    dynButton.setBounds(235 + s + d, 26, 50, 24);
    gateThreshold.setBounds(214, 160, 44, 114);
    dynThreshold.setBounds(206 + d + t, 160, 44, 114);
    gateMeter.setBounds(268, 169, 38, 102);
    dynMeter.setBounds(266 + s + d, 169, 38, 102);
    gainScale.setBounds(82, 164, 42, 106);
    trimScale.setBounds(96, 164, 42, 106);
    lowcutScale.setBounds(214 + s + e, 164, 60, 106);
    gainFader.setBounds(94, 160, 32, 114);
    trimFader.setBounds(94, 160, 32, 114);
    lowcutFader.setBounds(214 + s + e, 160, 32, 114);
    insertPosButton.setBounds(160, 183, 24, 24);
    dynPosButton.setBounds(160, 237, 24, 24);
    insertList.setBounds(86, 136, 108, 24);
    for (int i = 0; i < sendRows; ++i)
    {
        // The level bar and the switch of a row overlap, which works because bindSends shows at
        // most one of them.
        sendFaders[static_cast<size_t>(i)]->setBounds(706, 24 + 17 * i, 110, 20);
        sendOnButtons[static_cast<size_t>(i)]->setBounds(749, 24 + 17 * i, 20, 20);
    }
    for (int k = 0; k < sendPairs; ++k)
        sendPans[static_cast<size_t>(k)]->setBounds(715, 44 + 34 * k, 92, 14);
    automixX.setBounds(620, 128, 20, 20);
    automixY.setBounds(646, 128, 20, 20);
    // Four to a row: j = 5 lands in column 1 of row 1, at 620, 196. The mute groups below stand
    // three to a row, so there j = 4 lands at 632, 270.
    for (int j = 0; j < dcaCount; ++j)
        dcaButtons[static_cast<size_t>(j)].setBounds(594 + 26 * (j % 4), 170 + 26 * (j / 4), 20, 20);
    for (int j = 0; j < muteGroupCount; ++j)
        muteButtons[static_cast<size_t>(j)]->setBounds(602 + 30 * (j % 3), 240 + 30 * (j / 3), 22, 22);
    gateGraph.setBounds(209, 57, 100, 100);
    dynGraph.setBounds(209 + s + d, 57, 100, 100);
    eqGraph.setBounds(209 + s + e, 57, 100, 73);
    panBox.setBounds(656, 85, 43, 19);
    panFader.setBounds(595, 82, 60, 24);
}

// ---------------------------------------------------------------- painting

std::vector<int> ChannelDetail::panelLefts() const
{
    // Panels are 116 wide with gaps of 3, so they start 119 apart: 82, 201, 320, 439. An insert
    // before the blocks takes 320 and pushes both by 27 to 347 and 466; one after them takes 558.
    // Either way the next panel starts at 585. captions repeats both positions and must follow a
    // change here.
    const int a = insertPos > 0 ? 320 : 347;
    const int b = insertPos > 0 ? 439 : 466;
    if (strip <= lastInput)
        return { 82, 201, a, b, 585, 704 };
    if (isAuxOrReturn(strip))
        return { 82, 347, 585, 704 };
    if (isMatrix(strip))
        return { 82, a, b, 585 };
    return { 82, a, b, 585, 704 };
}

int ChannelDetail::insertColumn() const
{
    if (isAuxOrReturn(strip))
        return -1;
    return insertPos > 0 ? 558 : 320;
}

std::vector<ChannelDetail::Caption> ChannelDetail::captions() const
{
    std::vector<Caption> out;
    auto title = [&out](const juce::String& text, int x, int y) {
        out.push_back({ text, { x, y, panelWidth, 18 }, Justification::centred, true });
    };
    auto label = [&out](const char* text, Rectangle<int> box, Justification j) {
        out.push_back({ text, box, j, false });
    };
    const Justification right = Justification::centredRight;
    const Justification left = Justification::centredLeft;
    const Justification centre = Justification::centred;
    const int a = insertPos > 0 ? 320 : 347;
    const int b = insertPos > 0 ? 439 : 466;
    const bool eqFirst = dynPos > 0;
    title(field_txt[0], 82, 6);
    if (strip <= lastInput)
        title(field_txt[1], 201, 6);
    if (isAuxOrReturn(strip))
        title(field_txt[2], 347, 6);
    else
    {
        title(field_txt[eqFirst ? 2 : 3], a, 6);
        title(field_txt[eqFirst ? 3 : 2], b, 6);
        out.push_back({ "Ins", { insertColumn(), 6, 24, 18 }, centre, true });
    }
    if (strip < firstMatrix || strip == mainStereo)
        title(field_txt[4], 585, 6);
    if (strip < firstBus)
        title(field_txt[5], 704, 6);
    else if (hasMatrixSends(strip))
        title(field_txt[6], 704, 6);
    if (strip < automixStrips)
        title("Auto Mix", 585, 110);
    title("DCA Groups", 585, 152);
    title("Mute Groups", 585, 221);

    if (strip < mainStereo)
        label("Stereo Link", { 95, 31, 95, 18 }, right);
    // A visible phantom button means that a head amp is bound, and bindLevels then shows the gain
    // fader in place of the trim, so this one test also picks the caption further down.
    const bool phantom = phantomButton.isVisible();
    if (strip <= lastInput)
    {
        if (phantom)
            label("Phantom", { 95, 58, 95, 18 }, right);
        label("Polarity", { 95, 85, 95, 18 }, right);
        label("Delay", { 95, 112, 95, 18 }, right);
        label("Threshold", { 204, 274, 60, 18 }, centre);
        label("GR", { 277, 274, 30, 18 }, left);
        // Caption position within the equaliser's panel: an insert after the blocks and the
        // equaliser first give 84 + 238 = 322, next to the panel edge at 320. The dynamics
        // threshold caption below uses 357 and 238 the other way round, because the dynamics take
        // the other panel.
        const int c = (insertPos > 0 ? 84 : 111) + (eqFirst ? 238 : 357);
        label("Low Cut", { c, 139, 95, 18 }, right);
        label("Frequency", { c, 274, 80, 18 }, centre);
        if (phantom)
            label("Gain", { 85, 274, 50, 18 }, centre);
        else
            label("Trim", { 85, 274, 56, 18 }, centre);
    }
    else if (strip < firstReturn)
    {
        label("Polarity", { 95, 85, 95, 18 }, right);
        label("Trim", { 85, 274, 56, 18 }, centre);
    }
    else if (isMatrix(strip))
        label("Polarity", { 95, 85, 95, 18 }, right);
    if (!isAuxOrReturn(strip))
    {
        label("Insert", { 95, 164, 93, 18 }, right);
        label("Dyn.", { 95, 218, 91, 18 }, right);
        label("Threshold", { (insertPos > 0 ? 84 : 111) + (eqFirst ? 357 : 238), 274, 60, 18 }, centre);
        label("GR", { (insertPos > 0 ? 156 : 183) + (eqFirst ? 357 : 238), 274, 30, 18 }, left);
    }
    if (strip == mainStereo)
        label("Balance", { 585, 64, 116, 18 }, centre);
    if (strip < firstMatrix && !feedsInsert())
    {
        label("Main Stereo", { 610, 30, 84, 18 }, right);
        label("Mono/Center", { 610, 57, 84, 18 }, right);
    }
    return out;
}

void ChannelDetail::paint(juce::Graphics& g)
{
    g.fillAll(pageColour);
    const int h = getHeight();
    g.setColour(panelColour);
    for (int x : panelLefts())
        g.fillRect(x, 3, panelWidth, h - 6);
    if (insertColumn() >= 0)
        g.fillRect(insertColumn(), 3, 24, h - 6);
    g.setColour(textColour);
    for (int i = 0; i < sendRows; ++i)
        if (sendFaders[static_cast<size_t>(i)]->isVisible())
            g.fillRect(783, 24 + 17 * i, 1, 20);
    g.setColour(frameColour);
    // The frames lie 2 outside the graphs: for an insert before the blocks and the equaliser
    // first, 234 + 119 = 353 against the graph's 209 + 27 + 119 = 355. Moving a graph in resized
    // means moving its frame too.
    const int b = insertPos > 0 ? 207 : 234;
    const bool eqFirst = dynPos > 0;
    if (strip <= lastInput)
        g.drawRect(207, 55, 104, 104, 1);
    if (!isAuxOrReturn(strip))
        g.drawRect(b + (eqFirst ? 238 : 119), 55, 104, 104, 1);
    g.drawRect(b + (eqFirst ? 119 : 238), 55, 104, 77, 1);
    g.setColour(textColour);
    for (const Caption& c : captions())
    {
        g.setFont(juce::Font("Arial", 14.0f, c.title ? juce::Font::bold : juce::Font::plain));
        g.drawText(c.text, c.box, c.justification, false);
    }
}
