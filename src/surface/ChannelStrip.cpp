/*
 * Shows and edits one channel, bus, main or DCA strip. setParams binds the controls to the model
 * nodes of a strip index, and the bus value decides whether the fader works on the strip's own
 * level or on its send to a master. Clicks write parameters, while processMessage brings changed
 * parameters back and refreshes the parts that show them. Hard mute is derived from the mute
 * indicators' toggle states and the DCA switches, so it has to be worked out again after
 * membership is shown.
 */
#include "surface/ChannelStrip.h"

#include "model/application.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"
#include "widgets/striptext.h"

const char* const amix_txt[3] = { " ", "X", "Y" };

namespace
{
using juce::Colour;

constexpr int automixStrips = 8;
constexpr int lastSendStrip = 47;
constexpr int lastBusStrip = 63;
constexpr int lastLinkedStrip = 69;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int firstBus = 48;
constexpr int lastBus = 15;
constexpr int sourceStrips = 40;

const Colour selectedText(0xff63a9ff);
const Colour plainText(0xffe0e0e0);

// Null for a DCA index or one out of range; callers take null to mean that the strip has no mix,
// group or automix nodes.
Cchannel* channelOf(int strip) { return strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr; }

// DCAs follow the strips in the index space, so stripCount + 2 gives dcas[2]. Null for anything
// outside those eight.
Cdca* dcaOf(int strip)
{
    const int d = strip - Croot::stripCount;
    return d >= 0 && d < 8 ? root->dcas[d] : nullptr;
}

Cchconfig* configOf(int strip)
{
    if (const Cchannel* c = channelOf(strip))
        return c->config;
    const Cdca* d = dcaOf(strip);
    return d != nullptr ? d->config : nullptr;
}

// Falls back to colour 0 when the index has neither a channel nor a DCA.
int colourOf(int strip)
{
    const Cchconfig* c = configOf(strip);
    return c != nullptr ? c->color->value : 0;
}

bool isOn(const Cparam* p) { return p != nullptr && p->value != 0; }
bool bit(const Cparam* mask, int k) { return mask != nullptr && (mask->value & (1 << k)) != 0; }

// Changes membership in one group and keeps the others: with mask 5, k = 2 gives 1, and a second
// call gives 5 again.
void flipBit(Cparam* mask, int k)
{
    if (mask != nullptr)
        mask->setInt(mask->value ^ (1 << k));
}

// A scribble colour with a dark field lights the indicator's text; an
// inverted one fills the indicator.
void setDcaColours(gButton& b, int c)
{
    // Colours 0-7 put coloured text on black, and 8 upwards black text on the colour. The dark
    // entries 0 and 8 get a grey in place of black, so that fill and text stay apart.
    const bool inverted = c >= 8;
    const Colour on = inverted ? namecolour(c) : Colour(c == 0 ? 0xff606060 : 0xff000000);
    const Colour onText = inverted ? Colour(c == 8 ? 0xff808080 : 0xff000000) : namecolour(c);
    setTextButtonColours(b, Colour(0xff212121), on, onText, Colour(0xff4b4b4b));
}

// Spans y 85 to 349, which encloses the value box, the fader and the send-on switch, the controls
// that act on the viewed master.
const juce::Rectangle<int> busFrame(1, 85, 45, 264);
constexpr int linkMarkTop = 107;
} // namespace

// Creates the controls once; what depends on the strip is left to setParams at the end, which may
// run again for another strip.
ChannelStrip::ChannelStrip(MainView* o, int s, bool) : owner(o), strip(s), bus(local->busmaster->value),
      scribble(s, false, false, false)
{
    setTextButtonColours(solo, Colour(0xff8a8a8a), Colour(0xfffed641), Colour(0xfffed641), Colour(0xffbdbbba));
    solo.setButtonText("Solo");
    solo.addListener(this);
    addAndMakeVisible(scribble);
    addAndMakeVisible(solo);
    // Has to come before setParams: no colour equals -1, so the first colourDcaIndicator call for
    // each DCA really sets the colours.
    dcaIndicatorColour.fill(-1);
    for (size_t k = 0; k < dcaIndicators.size(); ++k)
    {
        setTextButtonColours(dcaIndicators[k], Colour(0xff212121), Colour(0xff212121), Colour(0xff63a9ff),
                             Colour(0xff4b4b4b));
        dcaIndicators[k].setButtonText(" ");
        dcaIndicators[k].addListener(this);
        addAndMakeVisible(dcaIndicators[k]);
    }
    // Decided by the strip given at construction only. Elsewhere automix is tested for null rather
    // than the strip number.
    if (strip < automixStrips)
    {
        automix = std::make_unique<gButton>();
        setTextButtonColours(*automix, Colour(0xff212121), Colour(0xff63a9ff), Colour(0xff111111), Colour(0xff4b4b4b));
        automix->addListener(this);
        addAndMakeVisible(*automix);
    }
    valueBox.unitShown = false;
    valueBox.setJustification(juce::Justification::centred);
    valueBox.setFont(look::arial(14.0f));
    addAndMakeVisible(valueBox);
    // A fader drag inside the scrolling strip area moves the fader only.
    fader.fader.setViewportIgnoreDragFlag(true);
    fader.amix.setViewportIgnoreDragFlag(true);
    addAndMakeVisible(fader);
    for (kButton& m : muteIndicators)
    {
        setTextButtonColours(m, Colour(0xff4b4b4b), Colour(0xffff4243), Colour(0xffff4243), Colour(0xff4b4b4b));
        m.addListener(this);
        addAndMakeVisible(m);
    }
    addAndMakeVisible(onSwitch);
    const juce::Image off = artwork_frame("sendon", 0);
    const juce::Image on = artwork_frame("sendon", 1);
    // An image button draws its down image while toggled on as well, so frame 1 serves as the on
    // state. Frame 0 at 0.8 opacity marks the mouse over a switch that is off.
    sendOn.setImages(false, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
    // Added hidden; bindChannel shows it in bus view.
    addChildComponent(sendOn);
    setParams(strip);
}

ChannelStrip::~ChannelStrip() = default;

// Sends to buses 0-15 exist for strips 0-47, and the mono view covers strips 0-63. Other strips
// keep their own fader whatever the bus value is.
bool ChannelStrip::inBusView() const
{
    return (bus >= 0 && bus <= lastBus && strip <= lastSendStrip) || (bus == monoView && strip <= lastBusStrip);
}

// Rebinds the same strip, since another master means other parameters behind the fader and the
// send-on switch. The repaint draws the frame in the new master's colour.
void ChannelStrip::showBus(int busmaster)
{
    bus = busmaster;
    setParams(strip);
    repaint();
}

void ChannelStrip::setAutomixGain(float dB)
{
    // Skips the redraw when the gain has not moved.
    if (dB == fader.amixLevel)
        return;
    fader.amixLevel = dB;
    fader.barC.showLevel(dB);
}

// ---------------------------------------------------------------- binding

void ChannelStrip::setParams(int s)
{
    strip = s;
    selected = root->stat->selidx->value == strip;
    scribble.setParams(strip);
    const Cparam* soloSwitch = strip >= 0 && strip < Cstate::soloSwitches ? root->stat->solosw[strip] : nullptr;
    // Without a notification the change counts as display only; otherwise it would come back
    // through buttonClicked as if the user had clicked.
    solo.setToggleState(soloSwitch != nullptr && soloSwitch->value == 1, juce::dontSendNotification);
    // Clears what the previous strip left behind. A DCA strip or a bus view does not set these
    // again, and checkHardmute would count stale toggles.
    for (kButton& m : muteIndicators)
        m.setToggleState(false, juce::dontSendNotification);
    Cchannel* channel = channelOf(strip);
    if (channel != nullptr)
        bindChannel(*channel);
    else if (const Cdca* dca = dcaOf(strip))
    {
        bindFader(dca->fader);
        onSwitch.setParam(dca->on);
        sendOn.setVisible(false);
        look::setColours(fader.fader, { { juce::Slider::thumbColourId, namecolour(dca->config->color->value) } });
    }
    fader.selected = selected;
    // The stereo main is the one strip with two level bars. Set before fader.resized(), which lays
    // the fader out.
    fader.barCount = strip == mainStereo ? 2 : 1;
    showSelection();
    if (automix != nullptr)
        showAutomix();
    fader.resized();
    if (channel != nullptr)
        showDcaMembership();
    resized();
    checkHardmute();
    if (strip >= firstBus)
        repaint();
}

void ChannelStrip::bindChannel(Cchannel& channel)
{
    // Chooses the parameters behind the fader and the switches. In bus view these are the send's
    // level and on switch, or the mono level and mono assignment; otherwise the strip's own fader
    // and on switch.
    Cchmix* mix = channel.mix;
    const bool sendView = strip <= lastSendStrip && bus >= 0 && bus <= lastBus;
    const bool mono = strip <= lastBusStrip && bus == monoView;
    if (sendView || mono)
    {
        // A bus at or beyond the strip's send count has no send; null is then bound, so that the
        // controls do not keep the previous master's parameters.
        Cchsend* send = sendView && bus < mix->sendCount ? mix->sends[bus] : nullptr;
        bindFader(sendView ? (send != nullptr ? send->level : nullptr) : mix->mlevel);
        sendOn.setParam(sendView ? (send != nullptr ? send->on : nullptr) : mix->mono);
        sendOn.setVisible(true);
        onSwitch.setVisible(false);
        for (kButton& m : muteIndicators)
            m.setVisible(false);
    }
    else
    {
        bindFader(mix->fader);
        onSwitch.setParam(mix->on);
        sendOn.setVisible(false);
        showMuteMembership();
        for (kButton& m : muteIndicators)
            m.setVisible(true);
    }
    look::setColours(fader.fader, { { juce::Slider::thumbColourId, namecolour(channel.config->color->value) } });
    // Only strips 0-39 have a source to mark in the scribble field; a value of 0 means none.
    if (strip < sourceStrips && channel.config->source != nullptr)
        scribble.source = channel.config->source->value > 0;
}

// Fader and value box must share one parameter, as showOnOrFader refreshes both when the fader's
// parameter changes.
void ChannelStrip::bindFader(Cparam* level)
{
    fader.setParam(level);
    valueBox.setParam(level);
}

// Bit k of the group mask is membership in DCA k + 1: mask 5 lights indicators 1 and 3 and leaves
// the others blank.
void ChannelStrip::showDcaMembership()
{
    const Cchannel* channel = channelOf(strip);
    if (channel == nullptr)
        return;
    for (int k = 0; k < 8; ++k)
    {
        gButton& b = dcaIndicators[static_cast<size_t>(k)];
        const bool member = bit(channel->grp->dca, k);
        b.setToggleState(member, juce::dontSendNotification);
        b.setButtonText(member ? juce::String(k + 1) : juce::String(" "));
        // The colour belongs to the DCA and not to this strip, so the cached value stays valid
        // when the strip is rebound.
        colourDcaIndicator(k);
    }
}

void ChannelStrip::showMuteMembership()
{
    const Cchannel* channel = channelOf(strip);
    if (channel == nullptr)
        return;
    // checkHardmute takes mute-group membership from these toggle states, so call it after this
    // method.
    for (int k = 0; k < 6; ++k)
        muteIndicators[static_cast<size_t>(k)].setToggleState(bit(channel->grp->mute, k), juce::dontSendNotification);
}

// The automix control shows only while the strip's group is enabled.
void ChannelStrip::showAutomix()
{
    const Cchannel* channel = channelOf(strip);
    if (automix == nullptr || channel == nullptr || channel->automix == nullptr)
        return;
    // Clamped because the value indexes amix_txt and, less one, amixenable. Group 2 shows "Y" and
    // looks at amixenable[1]; group 0 never reaches the array, since g > 0 is tested first.
    const int g = juce::jlimit(0, 2, channel->automix->group->value);
    automix->setToggleState(g > 0, juce::dontSendNotification);
    automix->setButtonText(amix_txt[g]);
    const bool active = g > 0 && isOn(root->config->amixenable[g - 1]);
    // Lays the fader out again only when the automix control appears or disappears.
    if (active != fader.amixShown)
    {
        fader.amixShown = active;
        fader.resized();
    }
    fader.setAmixParam(channel->automix->weight);
}

void ChannelStrip::showSelection()
{
    look::setColours(valueBox, { { juce::TextEditor::textColourId, selected ? selectedText : plainText } });
    // The colour id applies to text entered later; text already in the box needs this call to
    // change.
    valueBox.applyColourToAllText(selected ? selectedText : plainText);
    valueBox.resetValue();
    fader.selected = selected;
    fader.repaint();
    repaint();
}

// Works out whether a group silences the strip although its own on switch may be on, then colours
// the switch to match.
void ChannelStrip::checkHardmute()
{
    hardMuted = false;
    const Cprefs* prefs = root->prefs;
    const Cchannel* channel = channelOf(strip);
    // The hardmute preference comes first: while it is on, DCA switches are not looked at, even if
    // dcamute is on too. In either mode one active group is enough.
    if (isOn(prefs->hardmute))
    {
        for (size_t k = 0; k < muteIndicators.size(); ++k)
            if (muteIndicators[k].getToggleState() && isOn(root->config->muteGroups[k]))
                hardMuted = true;
    }
    else if (isOn(prefs->dcamute) && channel != nullptr)
    {
        // A DCA mutes its members while its on switch is off. DCA strips have no membership and
        // skip this branch.
        for (int k = 0; k < 8; ++k)
            if (bit(channel->grp->dca, k) && !isOn(root->dcas[k]->on))
                hardMuted = true;
    }
    // The toggle state is the on parameter in both styles. "On" lights green for a strip that is
    // on and stays grey if hard-muted; "Mute" fills red for a strip that is off and turns its
    // caption red if it is on but hard-muted.
    if (isOn(prefs->invertmutes))
    {
        onSwitch.setButtonText(TRANS("On"));
        setTextButtonColours(onSwitch, Colour(0xff515050), Colour(hardMuted ? 0xff515050 : 0xff22ff22),
                             Colour(0xff22ff22), Colour(0xffbdbbba));
    }
    else
    {
        onSwitch.setButtonText(TRANS("Mute"));
        setTextButtonColours(onSwitch, Colour(0xffff4242), Colour(0xff515050),
                             Colour(hardMuted ? 0xffff4242 : 0xffbdbbba), Colour(0xffff4242));
    }
    onSwitch.repaint();
}

// ---------------------------------------------------------------- clicks

void ChannelStrip::buttonClicked(juce::Button* b)
{
    if (b == &solo)
        soloClicked();
    else if (b == automix.get())
        automixClicked();
    Cchannel* channel = channelOf(strip);
    if (channel == nullptr)
        return;
    for (int k = 0; k < 8; ++k)
        if (b == &dcaIndicators[static_cast<size_t>(k)])
            flipBit(channel->grp->dca, k);
    for (int k = 0; k < 6; ++k)
        if (b == &muteIndicators[static_cast<size_t>(k)])
            flipBit(channel->grp->mute, k);
}

// A linked pair solos together; DCA solos exclude each other and never
// move the selection.
void ChannelStrip::soloClicked()
{
    if (strip < 0 || strip >= Cstate::soloSwitches)
        return;
    Cparam* const* switches = root->stat->solosw;
    Cparam* own = switches[strip];
    // Exclusive solo leaves the switches to solo_selectsingle, so neither the link nor the DCA
    // rule below applies.
    if (isOn(root->config->solo->exclusive))
    {
        solo_selectsingle(strip);
        followSolo();
        return;
    }
    own->setInt(1 - own->value);
    if (strip <= lastLinkedStrip)
    {
        // Linked strips are even-odd neighbours, and strip ^ 1 finds the partner from either side:
        // 4 gives 5, 5 gives 4. The partner takes this strip's new value rather than flipping its
        // own.
        if (isOn(root->strips[strip]->link))
            switches[strip ^ 1]->setInt(own->value);
        app_sendSolostates();
        followSolo();
        return;
    }
    app_sendSolostates();
    if (strip <= mainMono)
    {
        followSolo();
        return;
    }
    // Reached by DCA strips only. The other DCA solos are cleared even when this click switched
    // its own solo off, and the states are sent again afterwards.
    for (int k = Croot::stripCount; k < Cstate::soloSwitches; ++k)
        if (k != strip)
            switches[k]->setInt(0);
    app_sendSolostates();
}

// Must run after the solo value is written: the selection moves only to a strip whose solo is now
// 1, so switching a solo off leaves it alone.
void ChannelStrip::followSolo()
{
    if (strip <= mainMono && isOn(root->config->solo->followsolo) && root->stat->solosw[strip]->value == 1)
        root->stat->selidx->setInt(strip);
}

void ChannelStrip::automixClicked()
{
    const Cchannel* channel = channelOf(strip);
    if (channel == nullptr || channel->automix == nullptr)
        return;
    Cparam* group = channel->automix->group;
    // Toggles between no group and the first enabled one. With X enabled, a strip in Y goes to
    // none and the next click puts it in X; Y is assigned only while X is disabled. With neither
    // enabled, a click removes the strip from its group.
    if (isOn(root->config->amixenable[0]))
        group->setInt(group->value == 0 ? 1 : 0);
    else if (isOn(root->config->amixenable[1]))
        group->setInt(group->value == 0 ? 2 : 0);
    else
        group->setInt(0);
}

// ---------------------------------------------------------------- records

void ChannelStrip::processMessage(sMSG* record)
{
    // The payload is read as a parameter below, which holds for notify records only.
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    auto* p = static_cast<Cparam*>(record->payload);
    const int kind = record->type;
    // Works on a copy, because the index may be rewritten below and the caller's record must keep
    // its own.
    sMSG r = *record;
    // Done before the index is compared: hard mute depends on DCA, mute-group and preference
    // values that do not belong to this strip.
    if (kind == NODE_DCA || kind == NODE_MUTE || kind == NODE_PREFS)
        checkHardmute();
    // An automix enable concerns each strip that may be in the group, so it is given this strip's
    // index to reach ownRecord and showAutomix.
    if (kind == NODE_AMIXENABLE)
        r.index = static_cast<uint16_t>(strip);

    const Cparam* soloSwitch = strip >= 0 && strip < Cstate::soloSwitches ? root->stat->solosw[strip] : nullptr;
    if (p == soloSwitch)
        solo.setToggleState(p->value == 1, juce::dontSendNotification);
    else if (p == root->guiprefs->fdrfine)
        fader.resized();
    else if (r.index == strip)
    {
        // ownRecord calls anyRecord itself for the kinds that need both, so returning here avoids
        // handling the record twice.
        ownRecord(r, p, kind);
        return;
    }
    anyRecord(r, p, kind);
}

// A record about this strip's own nodes.
void ChannelStrip::ownRecord(const sMSG& record, Cparam* p, int kind)
{
    const Cchannel* channel = channelOf(strip);
    switch (kind)
    {
    case NODE_CONFIG:
        // A DCA strip has no channel config to compare with, so its scribble field is reloaded for
        // whichever config value changed.
        if (channel == nullptr)
            scribble.setParams(strip);
        else if (p == channel->config->nameText)
            scribble.setParams(strip);
        else if (p == channel->config->color)
        {
            scribble.setParams(strip);
            look::setColours(fader.fader, { { juce::Slider::thumbColourId, namecolour(p->value) } });
        }
        else if (p == channel->config->source && strip < sourceStrips)
        {
            scribble.source = p->value > 0;
            scribble.repaint();
        }
        // Already does what anyRecord would do for this kind, hence the return.
        colourFollowUp(record, p);
        return;
    case NODE_SEND:
        // In bus view the fader is bound to the send level, so showOnOrFader catches level changes
        // and only the send's on switch is left to test.
        if (!showOnOrFader(p) && p == sendOn.param)
            sendOn.setToggleState(p->value == 1, juce::dontSendNotification);
        return;
    case NODE_MIX:
    case NODE_DCA:
    case NODE_MUTE:
        if (!showOnOrFader(p) && p == sendOn.param)
            sendOn.setToggleState(p->value == 1, juce::dontSendNotification);
        if (channel != nullptr && p == channel->grp->dca)
            showDcaMembership();
        if (channel != nullptr && p == channel->grp->mute)
            showMuteMembership();
        // After showMuteMembership, because the call in processMessage still saw the old toggles.
        checkHardmute();
        break;
    case NODE_AUTOMIX:
    case NODE_AMIXENABLE:
        if (channel != nullptr && channel->automix != nullptr && p == channel->automix->weight)
            fader.resetAmixValue();
        showAutomix();
        break;
    case NODE_CHLINK:
    case NODE_PREFS:
    case NODE_GUIPREFS:
    case NODE_PLAIN:
        // What these do does not depend on the index.
        break;
    default:
        return;
    }
    anyRecord(record, p, kind);
}

// Records of any index: a DCA's values arrive with the DCA's own index,
// bus and DCA names and colours with theirs.
void ChannelStrip::anyRecord(const sMSG& record, Cparam* p, int kind)
{
    switch (kind)
    {
    case NODE_CONFIG:
        colourFollowUp(record, p);
        break;
    case NODE_MIX:
    case NODE_DCA:
        // Compares parameters, not indices, so a value bound here is refreshed even if its record
        // carries another index.
        showOnOrFader(p);
        break;
    case NODE_CHLINK:
        repaint();
        break;
    case NODE_PREFS:
        if (p == root->prefs->invertmutes)
            checkHardmute();
        break;
    case NODE_GUIPREFS:
        if (p == root->guiprefs->newdcacolor)
            setParams(strip);
        break;
    case NODE_PLAIN:
        if (p == root->stat->selidx)
        {
            // Runs in every strip that gets the record, so the old selection goes dark as the new
            // one lights up.
            selected = p->value == strip;
            showSelection();
        }
        break;
    default:
        break;
    }
}

// True when p is one of the two bound values, which tells ownRecord not to look at the send-on
// switch.
bool ChannelStrip::showOnOrFader(const Cparam* p)
{
    if (p == onSwitch.param)
    {
        onSwitch.setToggleState(p->value == 1, juce::dontSendNotification);
        return true;
    }
    if (p == fader.faderParam)
    {
        fader.resetValue();
        valueBox.resetValue();
        return true;
    }
    return false;
}

// The bus view's frame takes the viewed master's colour; DCA indicators
// take their DCA's.
void ChannelStrip::colourFollowUp(const sMSG& record, const Cparam* p)
{
    if (bus != normalView)
    {
        // Bus value 3 is strip 51; the mono view takes its frame colour from strip 71.
        const int viewed = bus == monoView ? mainMono : firstBus + bus;
        const Cchconfig* c = configOf(viewed);
        if (c != nullptr && p == c->color)
            repaint();
    }
    const int dca = record.index - Croot::stripCount;
    if (dca >= 0 && dca < 8 && p == root->dcas[dca]->config->color)
        recolourDcaIndicator(dca);
}

void ChannelStrip::recolourDcaIndicator(int dca)
{
    if (colourDcaIndicator(dca))
        dcaIndicators[static_cast<size_t>(dca)].repaint();
}

bool ChannelStrip::colourDcaIndicator(int dca)
{
    const int colour = root->dcas[dca]->config->color->value;
    int& shown = dcaIndicatorColour[static_cast<size_t>(dca)];
    // False tells recolourDcaIndicator that no repaint is needed.
    if (colour == shown)
        return false;
    shown = colour;
    setDcaColours(dcaIndicators[static_cast<size_t>(dca)], colour);
    return true;
}

// ---------------------------------------------------------------- drawing

void ChannelStrip::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Read from the model again, so the drawing is right even if no selection record has arrived
    // yet.
    selected = root->stat->selidx->value == strip;
    g.setColour(Colour(selected ? 0xff3e3e3e : 0xff212121));
    g.fillRect(1, 1, w - 2, h - 2);
    const bool dcaStrip = dcaOf(strip) != nullptr;
    if (inBusView())
    {
        g.setColour(namecolour(colourOf(bus == monoView ? mainMono : firstBus + bus)));
        look::outline(g, busFrame);
    }
    else if (dcaStrip)
        g.fillAll(Colour(0x664b4b4b));
    if (strip >= 0 && strip <= lastLinkedStrip && isOn(root->strips[strip]->link))
    {
        // The mark is split over the pair: the even strip draws its half at the right edge, the
        // odd strip at the left, so they meet at the border.
        const bool even = strip % 2 == 0;
        g.drawImageAt(artwork_frame("striplink", even ? 0 : 1), even ? 32 : 1, linkMarkTop);
    }
    g.setFont(look::arial(12.0f));
    g.setColour(dcaStrip ? Colour(0xfffffaf8) : Colour(selected ? 0xff63a9ff : 0xffededed));
    if (strip >= 0 && strip < Cstate::soloSwitches)
        g.drawText(channelname_txt[strip], 0, h - 20, w, 18, juce::Justification::centred, false);
    if (selected)
    {
        g.setColour(selectedText);
        // Starts one pixel above the strip, which clips off the top line and leaves the frame open
        // there.
        look::outline(g, { 0, -1, w, h + 1 });
    }
}

void ChannelStrip::resized()
{
    const int h = getHeight();
    scribble.setBounds(1, 2, 45, 30);
    solo.setBounds(2, 34, 43, 24);
    const bool membership = channelOf(strip) != nullptr;
    for (int k = 0; k < 8; ++k)
    {
        gButton& b = dcaIndicators[static_cast<size_t>(k)];
        // Two rows of four: k = 5 lands at x 12, y 72.
        b.setBounds(1 + 11 * (k % 4), k < 4 ? 60 : 72, 11, 11);
        b.setVisible(membership);
    }
    valueBox.setBounds(2, 86, 43, 19);
    if (automix != nullptr)
        automix->setBounds(16, 106, 15, 15);
    fader.setBounds(4, 119, 40, 200);
    for (int k = 0; k < 6; ++k)
    {
        kButton& m = muteIndicators[static_cast<size_t>(k)];
        m.setBounds(3 + 7 * k, 322, 6, 7);
        // Only hides, never shows: in bus view bindChannel has hidden these indicators for strips
        // that do have membership.
        if (!membership)
            m.setVisible(false);
    }
    // Placed from the bottom edge so that it sits right above the strip name; at height 374 it
    // starts at y 330, just under the mute indicators.
    onSwitch.setBounds(2, h - 44, 43, 24);
    sendOn.setBounds(11, 322, 24, 24);
}
