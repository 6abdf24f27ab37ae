/*
 * Ties one strip's mix, group and automix parameters to the page's controls and works out how much
 * of its level reaches the left, centre and right buses. setParams stores the strip and binds the
 * controls; later changes arrive through processMessage, which refreshes what shows the changed
 * parameter. The shares gL, gM and gR are the state between them: setChannelGains writes them, the
 * gain meters' faders show them times the strip's fader, and incoming levels are multiplied by
 * them. Clicks on the group and automix buttons only write parameters, and processMessage brings
 * the buttons into line with the values.
 */
#include "channel/ChannelMain.h"

#include "channel/pagecontrols.h"

#include "model/config.h"
#include "model/root.h"
#include "widgets/groupselect.h"
#include "widgets/lookandfeel.h"
#include "widgets/popup.h"
#include "widgets/striptext.h"

#include <cmath>

namespace
{
using juce::Colour;

const Colour text(0xffededed);
const Colour field(0xff111111);
const char* pan_mode_txt[2] = { "LR + Mono", "LCR" };

// Strip numbers count from 0: 40-47 are the effects returns, 64-69 the matrices, 70 and 71 the two
// main strips, and 72 upward the DCAs, which live in root->dcas and not in root->strips. Only
// strips below firstMatrix have main-bus assignments here.
constexpr int firstReturn = 40;
constexpr int lastReturn = 47;
constexpr int firstMatrix = 64;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int firstDca = 72;
constexpr int automixStrips = 8;
constexpr int insertSource = 0; // "INS"
constexpr int monoModeLcr = 1;
// The top index of the fader law, reached at +10 dB. Dividing a level parameter's index by it
// gives a position from 0 to 1.
constexpr int levelSteps = 161;

constexpr int selectedStripBatch = 6;
constexpr int automixBatch = 16;
constexpr int automixOffset = 88;

// The gain of +3 dB, less one: how far the near side rises at full pan.
constexpr float a = 0.4125375747680664f;

// A strip without the parameter counts as off.
bool isOn(const Cparam* p) { return p != nullptr && p->value == 1; }

// Linear gain of a level in dB; nothing at -90 dB and below.
float linear(float dB) { return dB > -90.0f ? static_cast<float>(std::exp(dB * 0.115129254758358)) : 0.0f; }

// P runs from -100 (left) to 100 (right). The far side falls linearly to 0 while the near side
// rises to 1.41: P = 0 gives 1 and 1, P = 50 gives left 0.5 and right 1.21, P = 100 gives 0 and
// 1.41.
float left(float P) { return 1.0f - (P > 0.0f ? P : a * P) / 100.0f; }
float right(float P) { return 1.0f + (P < 0.0f ? P : a * P) / 100.0f; }

// The left, right and centre shares of a left/centre/right blend.
float blendLeft(float P)
{
    // The pieces meet at 1 for P = -50. Beyond that the centre fades out and left climbs on to
    // 1.41 at -100; from the middle rightwards left gets nothing.
    if (P < -50.0f)
        return 1.0f - a * (1.0f + P / 50.0f);
    return P < 0.0f ? -P / 50.0f : 0.0f;
}

float blendRight(float P)
{
    if (P > 50.0f)
        return 1.0f + a * (P / 50.0f - 1.0f);
    return P > 0.0f ? P / 50.0f : 0.0f;
}

// The centre peaks at 1.41 for P = 0, passes 1 at -50 and 50, and reaches 0 at either end. Its
// four pieces must keep meeting at those points, or the meters would jump as the pan moves.
float blendCentre(float P)
{
    if (P < -50.0f)
        return 2.0f + P / 50.0f;
    if (P < 0.0f)
        return 1.0f + a * (1.0f + P / 50.0f);
    if (P <= 50.0f)
        return 1.0f + a * (1.0f - P / 50.0f);
    return 2.0f - P / 50.0f;
}

void show(juce::Component& c, bool visible) { c.setVisible(visible); }

void hideAll(std::initializer_list<juce::Component*> parts)
{
    for (juce::Component* c : parts)
        c->setVisible(false);
}

void styleGroupButton(juce::Button& b, const juce::String& label)
{
    b.setButtonText(label);
    setTextButtonColours(b, Colour(0xff515050), Colour(look::accent), Colour(0xff111111), Colour(0xffa0a5ab));
}

void centred(juce::Graphics& g, const char* t, int x, int y, int w)
{
    g.drawText(t, x, y, w, 18, juce::Justification::centred, false);
}
} // namespace

// The fader-law index 0-161 of a level: the scale is finer near 0 dB.
int channelmain_levelIndex(float lin)
{
    // Catches zero before the logarithm, which would give minus infinity.
    if (lin <= 5e-7f)
        return 0;
    // Each range uses its own slope, and neighbours agree where they meet: -10 dB gives 80.5 by
    // either of the first two formulas. The final 0.5 rounds to the nearest step, so 0 dB gives
    // 120.75 and returns 121.
    const float d = 20.0f * std::log10(lin);
    float index = 0.0f;
    if (d >= -10.0f)
        index = (d + 30.0f) * levelSteps / 40.0f;
    else if (d >= -30.0f)
        index = (d + 50.0f) * levelSteps / 80.0f;
    else if (d >= -60.0f)
        index = (d + 70.0f) * levelSteps / 160.0f;
    else if (d > -90.0f)
        index = (d + 90.0f) * levelSteps / 480.0f;
    else
        return 0;
    return static_cast<int>(index + 0.5f);
}

ChannelMain::ChannelMain(MainView* o)
    : owner(o), panMode(true, pan_mode_txt, 2, 20, Colour(0xff808080)), inputfield(o, 0)
{
    setName("ChannelMain");
    pagecontrols_setImages(stereoToggle, "mainassign", 0, 1);
    pagecontrols_setImages(monoToggle, "mainassign", 2, 3);
    pagecontrols_styleValueBox(panBox);
    pagecontrols_stylePanBar(panFader);
    // The gain meters and the panning mode only display values here; disabling them keeps the
    // mouse from changing them.
    for (mFader& m : gainMeters)
        m.setEnabled(false);
    panMode.setEnabled(false);
    pagecontrols_styleValueBox(monoBox);
    amixMeter.lightColours = true;
    pagecontrols_styleValueBox(weightBox);
    styleGroupButton(amixX, "X");
    styleGroupButton(amixY, "Y");
    for (int k = 0; k < dcaGroups; ++k)
        styleGroupButton(dcaButtons[static_cast<size_t>(k)], juce::String(k + 1));
    for (int k = 0; k < muteGroups; ++k)
    {
        kButton& b = muteButtons[static_cast<size_t>(k)];
        b.setButtonText(juce::String(k + 1));
        b.setColour(juce::TextButton::textColourOnId, Colour(0xffff4242));
    }
    pagecontrols_setImages(dcaGrid, "groupgrid", 0, 1);
    pagecontrols_setImages(muteGrid, "groupgrid", 0, 1);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &stereoToggle, &monoToggle, &panBox, &panFader, &monoLevel, &gainMeters[0], &gainMeters[1],
             &gainMeters[2], &panMode, &monoBox, &weightScale, &weightFader, &amixMeter, &weightBox, &amixX, &amixY })
        addAndMakeVisible(c);
    for (auto& b : dcaButtons)
        addAndMakeVisible(b);
    for (auto& b : muteButtons)
        addAndMakeVisible(b);
    addAndMakeVisible(dcaGrid);
    addAndMakeVisible(muteGrid);
    addAndMakeVisible(inputfield);
    // Only these buttons and the group buttons below report to buttonClicked. The other controls
    // work through the parameters bound to them.
    for (juce::Button* b : std::initializer_list<juce::Button*>{ &amixX, &amixY, &dcaGrid, &muteGrid })
        b->addListener(this);
    for (auto& b : dcaButtons)
        b.addListener(this);
    for (auto& b : muteButtons)
        b.addListener(this);
}

bool ChannelMain::isInsertedReturn(int s)
{
    if (s < firstReturn || s > lastReturn)
        return false;
    // Two neighbouring returns share an effect slot, the even strip being its left side: 42 and 43
    // both give slot 1, with 42 reading l and 43 reading r.
    const Cfxunitsrc* source = root->fxunits[(s - firstReturn) / 2]->source;
    const Cparam* side = s % 2 == 0 ? source->l : source->r;
    return side->value == insertSource;
}

void ChannelMain::setParams(int s)
{
    strip = s;
    // The strip number is stored even for a DCA, because the later checks against firstDca rely on
    // it to keep the other methods from indexing root->strips with it.
    if (s >= firstDca)
    {
        setVisible(false);
        repaint();
        return;
    }
    setVisible(true);
    inputfield.setParams(s);
    // Must be settled before the main-bus controls are bound or hidden; paint reads it too, to
    // leave out their captions.
    insertedReturn = isInsertedReturn(s);
    if (insertedReturn)
        hideAll({ &stereoToggle, &monoToggle, &panFader, &panBox, &monoLevel, &monoBox, &gainMeters[0],
                  &gainMeters[1], &gainMeters[2], &panMode });
    else
        bindMainBus();
    showGroups();
    if (!insertedReturn)
    {
        // The matrices and the main stereo strip have no meters. The mono/centre strip keeps them,
        // though setChannelGains gives it zero shares.
        const bool meters = s < firstMatrix || s == mainMono;
        for (juce::Component* c : std::initializer_list<juce::Component*>{ &gainMeters[0], &gainMeters[1],
                                                                          &gainMeters[2], &panMode })
            show(*c, meters);
        if (meters)
        {
            panMode.setParam(root->config->monoMode);
            panMode.setValue();
            setChannelGains();
        }
    }
    bindAutomix();
    resized();
    repaint();
}

// Shows again whatever an earlier strip had hidden, so the page can go from any kind of strip to
// any other. Strips without a parameter get null bindings, which no record's parameter can match
// in refreshMainBus.
void ChannelMain::bindMainBus()
{
    Cchmix* mix = root->strips[strip]->mix;
    if (strip < firstMatrix)
    {
        stereoToggle.setParam(mix->st);
        monoToggle.setParam(mix->mono);
        monoLevel.setParam(mix->mlevel);
        monoBox.setParam(mix->mlevel);
        show(monoLevel, true);
    }
    else
    {
        stereoToggle.param = monoToggle.param = nullptr;
        monoLevel.setParam(nullptr);
        monoBox.setParam(nullptr);
        hideAll({ &stereoToggle, &monoToggle, &monoLevel, &monoBox });
    }
    // Matrices have neither pan nor balance, so they leave before mix->pan is used.
    if (strip >= firstMatrix && strip < mainStereo)
    {
        pagecontrols_bindBar(panFader, nullptr);
        panBox.setParam(nullptr);
        show(panBox, false);
        return;
    }
    // The mono/centre strip has no pan: its bar rests at the centre,
    // unbound, and its box is empty.
    panFader.setParam(mix->pan);
    panBox.setParam(mix->pan);
    if (mix->pan == nullptr)
    {
        panFader.setValue(panFader.getDoubleClickReturnValue(), juce::dontSendNotification);
        panBox.setText({}, juce::dontSendNotification);
    }
    show(panFader, true);
    show(panBox, true);
}

void ChannelMain::colourDca(int k)
{
    const int c = root->dcas[k]->config->color->value;
    gButton& b = dcaButtons[static_cast<size_t>(k)];
    // Colours 0-7 give coloured lettering on a dark button; from 8 on the colour fills the button
    // and the lettering is dark. Colours 0 and 8 take a grey in place of black, for the button and
    // the lettering respectively.
    if (c < 8)
    {
        b.setColour(juce::TextButton::textColourOnId, namecolour(c));
        b.setColour(juce::TextButton::buttonOnColourId, Colour(c == 0 ? 0xff606060 : 0xff000000));
    }
    else
    {
        b.setColour(juce::TextButton::textColourOnId, Colour(c == 8 ? 0xff808080 : 0xff000000));
        b.setColour(juce::TextButton::buttonOnColourId, namecolour(c));
    }
}

void ChannelMain::showGroups()
{
    const Cgrpmap* grp = root->strips[strip]->grp;
    for (int k = 0; k < dcaGroups; ++k)
    {
        // Bit k of the mask stands for group k + 1: a value of 5 (binary 101) lights buttons 1 and
        // 3. Setting the state without notification keeps a refresh from acting like a click.
        dcaButtons[static_cast<size_t>(k)].setToggleState((grp->dca->value >> k & 1) != 0, juce::dontSendNotification);
        colourDca(k);
    }
    for (int k = 0; k < muteGroups; ++k)
        muteButtons[static_cast<size_t>(k)].setToggleState((grp->mute->value >> k & 1) != 0,
                                                           juce::dontSendNotification);
}

void ChannelMain::bindAutomix()
{
    const bool automix = strip < automixStrips;
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &weightFader, &weightBox, &weightScale,
                                                                      &amixMeter, &amixX, &amixY })
        show(*c, automix);
    // The automix controls are already hidden here, and their old bindings may stay.
    if (!automix)
        return;
    const Cchautomix* am = root->strips[strip]->automix;
    // The group value is 0 for none, 1 for X and 2 for Y, so at most one of the two buttons is
    // lit.
    amixX.setToggleState(am->group->value == 1, juce::dontSendNotification);
    amixY.setToggleState(am->group->value == 2, juce::dontSendNotification);
    weightFader.setParam(am->weight);
    weightBox.setParam(am->weight);
    amixMeter.initMeter();
    amixMeter.resized();
}

void ChannelMain::setChannelGains()
{
    if (strip >= firstMatrix)
    {
        // No main-bus share: the meters' faders rest at the bottom rather
        // than where the last strip left them.
        gL = gM = gR = 0.0f;
        for (mFader& meter : gainMeters)
            meter.fader.setValue(0, juce::dontSendNotification);
        return;
    }
    const Cchannel* channel = root->strips[strip];
    const Cchmix* mix = channel->mix;
    const float P = mix->pan->getFloat();
    // Without the stereo assignment the base lies below the floor of linear() and m becomes 0. A
    // linked strip gives 3 dB less, so m is about 0.71; otherwise m is 1.
    const float base = !isOn(mix->st) ? -199.0f : (isOn(channel->link) ? -3.0f : 0.0f);
    const float m = linear(base);
    gL = left(P) * m;
    gR = right(P) * m;
    // In LCR mode the centre is fed from the stereo signal, so m scales it and a strip without the
    // stereo assignment sends nothing there. In the other mode gM depends only on the mono
    // assignment and its level, not on pan or link.
    if (root->config->monoMode->value == monoModeLcr)
    {
        gM = 0.0f;
        if (isOn(mix->mono))
        {
            // The mono level acts as a blend between plain panning (v = 0) and left/centre/right
            // panning (v = 1). With P = 0, m = 1 and v = 0.5, left and right each get 0.5 and the
            // centre gets 0.5 * 1.41 = 0.71.
            const float v = static_cast<float>(mix->mlevel->value) / levelSteps;
            gL = gL * (1.0f - v) + v * m * blendLeft(P);
            gR = gR * (1.0f - v) + v * m * blendRight(P);
            gM = v * m * blendCentre(P);
        }
    }
    else
        gM = isOn(mix->mono) ? linear(mix->mlevel->getFloat()) : 0.0f;
    // The strip's fader goes into the displayed positions only and stays out of gL, gM and gR,
    // because those multiply a level that is already post-fader. Hard left with the fader at 0 dB
    // puts the left meter's fader at 133 and the right one at 0.
    const float F = linear(mix->fader->getFloat());
    const float gains[] = { gL, gM, gR };
    for (size_t i = 0; i < gainMeters.size(); ++i)
        gainMeters[i].fader.setValue(channelmain_levelIndex(gains[i] * F), juce::dontSendNotification);
}

// Exclusive or changes one membership and leaves the others: flipping bit 1 of 5 gives 7, and
// flipping it again gives 5.
void ChannelMain::flipBit(Cparam* mask, int bit) { mask->setInt(mask->value ^ (1 << bit)); }

void ChannelMain::buttonClicked(juce::Button* b)
{
    // The membership grids do not depend on the shown strip, so they come before the strip checks.
    if (b == &dcaGrid || b == &muteGrid)
    {
        popup_launch(std::make_unique<GroupSelect>(b == &muteGrid), *b);
        return;
    }
    if (strip >= firstDca)
        return;
    Cchannel* channel = root->strips[strip];
    if ((b == &amixX || b == &amixY) && strip < automixStrips)
    {
        const int g = b == &amixX ? 1 : 2;
        Cparam* group = channel->automix->group;
        // Clicking the group the strip is already in takes it out; clicking the other one moves it
        // there.
        group->setInt(group->value == g ? 0 : g);
        return;
    }
    for (int k = 0; k < dcaGroups; ++k)
        if (b == &dcaButtons[static_cast<size_t>(k)])
            flipBit(channel->grp->dca, k);
    for (int k = 0; k < muteGroups; ++k)
        if (b == &muteButtons[static_cast<size_t>(k)])
            flipBit(channel->grp->mute, k);
}

// A change of what the gains depend on; true when p was one.
bool ChannelMain::refreshMainBus(const Cparam* p)
{
    // Parameters are matched by address against what the controls are bound to. The values are set
    // without notification, so that showing a change does not write it back. The strip's fader has
    // no control of its own here but still changes the gains.
    if (p == stereoToggle.param || p == monoToggle.param)
        (p == stereoToggle.param ? stereoToggle : monoToggle).setToggleState(isOn(p), juce::dontSendNotification);
    else if (p == panFader.param)
    {
        panFader.setValue(p->value, juce::dontSendNotification);
        panBox.resetValue();
    }
    else if (p == monoLevel.faderParam)
    {
        monoLevel.resetValue();
        monoBox.resetValue();
    }
    else if (p == root->config->monoMode)
        panMode.setValue();
    else if (strip >= firstDca || p != root->strips[strip]->mix->fader)
        return false;
    setChannelGains();
    return true;
}

void ChannelMain::showAutomixGain(const short* values)
{
    if (strip >= automixStrips)
        return;
    // The gain is shown only if the strip is in X or Y and that group is enabled; group X uses
    // amixenable[0]. Otherwise the meter is emptied, so no old reading stays on it.
    const int g = root->strips[strip]->automix->group->value;
    if ((g == 1 || g == 2) && root->config->amixenable[g - 1]->value >= 1)
        amixMeter.setAmixMeter(values[automixOffset + strip]);
    else
        amixMeter.initMeter();
}

void ChannelMain::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS)
    {
        if (record->type != 1 || record->payload == nullptr || strip >= firstDca)
            return;
        // The batch decides how the payload is read: floats for the selected strip's levels,
        // shorts for the automix gains. Exchanging the casts would misread the memory.
        if (record->index == selectedStripBatch)
        {
            const auto* v = static_cast<const float*>(record->payload);
            inputfield.inMeter.setMeter(0, v[0]);
            inputfield.outMeter.setMeter(0, v[3]);
            // The shares from the last setChannelGains turn the post-fader level into what each
            // bus receives: a level of 0.5 with gL = 1.41 shows 0.71 on the left.
            const float gains[] = { gL, gM, gR };
            for (size_t i = 0; i < gainMeters.size(); ++i)
                gainMeters[i].setMeter(0, gains[i] * v[3]);
        }
        else if (record->index == automixBatch)
            showAutomixGain(static_cast<const short*>(record->payload));
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr || strip >= firstDca)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    // Parameters that affect the gains are handled first; what follows changes only the weight,
    // automix and group displays.
    if (refreshMainBus(p))
        return;
    if (p == weightFader.param)
    {
        weightFader.setValue(p->value, juce::dontSendNotification);
        weightBox.resetValue();
        return;
    }
    const Cchannel* channel = root->strips[strip];
    if (record->type == NODE_AUTOMIX && record->index == strip && strip < automixStrips &&
        p == channel->automix->group)
    {
        amixX.setToggleState(p->value == 1, juce::dontSendNotification);
        amixY.setToggleState(p->value == 2, juce::dontSendNotification);
    }
    else if (record->type == NODE_MIX && record->index == strip && (p == channel->grp->dca || p == channel->grp->mute))
        showGroups();
    else if (record->type == NODE_CONFIG)
        for (int k = 0; k < dcaGroups; ++k)
            if (p == root->dcas[k]->config->color)
            {
                // A DCA's colour can change whichever strip is shown, so the record is compared
                // with all eight colour parameters instead of being matched by strip.
                colourDca(k);
                dcaButtons[static_cast<size_t>(k)].repaint();
            }
}

void ChannelMain::resized()
{
    using R = juce::Rectangle<int>;
    // Positions are fixed pixels that belong with the captions in paint; moving a control means
    // moving its caption there as well.
    const std::pair<juce::Component*, R> places[] = {
        { &stereoToggle, R(154, 78, 24, 24) }, { &monoToggle, R(253, 78, 24, 24) },
        { &panBox, R(144, 150, 43, 19) },      { &panFader, R(122, 174, 86, 32) },
        { &monoLevel, R(240, 160, 40, 110) },  { &monoBox, R(240, 140, 62, 17) },
        { &panMode, R(330, 78, 100, 40) },     { &amixX, R(590, 100, 24, 24) },
        { &amixY, R(622, 100, 24, 24) },       { &dcaGrid, R(760, 170, 24, 24) },
        { &muteGrid, R(760, 240, 24, 24) },    { &amixMeter, R(504, 42, 38, 102) },
        { &weightScale, R(452, 38, 47, 106) }, { &weightFader, R(452, 34, 32, 114) },
        { &weightBox, R(442, 18, 62, 17) },    { &inputfield, R(1, 0, 80, 306) },
    };
    for (const auto& [component, place] : places)
        component->setBounds(place);
    for (int i = 0; i < 3; ++i)
        gainMeters[static_cast<size_t>(i)].setBounds(320 + 34 * i, 160, 30, 110);
    for (int k = 0; k < dcaGroups; ++k)
        dcaButtons[static_cast<size_t>(k)].setBounds(492 + 32 * k, 170, 24, 24);
    for (int k = 0; k < muteGroups; ++k)
        muteButtons[static_cast<size_t>(k)].setBounds(515 + 36 * k, 240, 24, 24);
}

void ChannelMain::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xff3e3e3e));
    const bool matrix = strip >= firstMatrix && strip < mainStereo;
    g.setColour(field);
    if (!matrix)
        g.fillRect(82, 3, 354, getHeight() - 6);
    g.fillRect(440, 3, 354, getHeight() - 6);
    if (strip < firstMatrix)
    {
        g.setColour(Colour(0xff000000));
        g.fillRoundedRectangle(310.0f, 140.0f, 120.0f, 140.0f, 6.0f);
    }

    g.setColour(text);
    g.setFont(look::arial(14.0f, juce::Font::bold));
    if (!matrix)
        g.drawText("Main Output", 206, 16, 122, 18, juce::Justification::centred, false);
    g.drawText("Group Assignments", 546, 16, 140, 18, juce::Justification::centred, false);
    if (strip < automixStrips)
        centred(g, "Auto Mix", 556, 75, 120);
    centred(g, "DCA Group", 556, 145, 120);
    centred(g, "Mute Group", 556, 215, 120);

    g.setFont(look::arial(12.0f));
    centred(g, "Edit", 750, 194, 44);
    centred(g, "Edit", 750, 264, 44);

    // The captions below belong to main-bus controls that are hidden for these strips. The automix
    // captions at the end are not lost, since neither kind lies among strips 0-7.
    if (insertedReturn || matrix)
        return;
    g.setFont(look::arial(14.0f));
    if (strip == mainStereo)
    {
        centred(g, "Balance", 116, 124, 100);
        return;
    }
    centred(g, "Main Stereo", 116, 56, 100);
    centred(g, "Panorama", 116, 124, 100);
    centred(g, "Mono/Center", 216, 56, 100);
    centred(g, "Panning Mode", 316, 56, 100);
    centred(g, "Left", 318, 142, 34);
    centred(g, "Mono", 352, 142, 34);
    centred(g, "Right", 388, 142, 34);
    if (strip < automixStrips)
    {
        g.drawText("Weight", 450, 144, 60, 18, juce::Justification::centredLeft, false);
        g.drawText("GR", 510, 144, 40, 18, juce::Justification::centredLeft, false);
    }
}
