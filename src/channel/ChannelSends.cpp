/*
 * Edits the sends of one strip: sixteen to the mix buses, six to the matrices, or none. setParams
 * is the centre of it: it stores the strip, binds or hides the columns, then the pan pairs, and
 * lays the page out again. Clicks on the tap toggles pass through buttonClicked and chooseTap into
 * the parameters, while console records enter through processMessage and refresh single controls,
 * or call setParams again when a change alters which controls show. The helpers that find a send
 * or its destination read the stored strip, so it has to be set before anything is bound.
 */
#include "channel/ChannelSends.h"

#include "channel/pagecontrols.h"

#include "model/application.h"
#include "model/guiprefs.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"
#include "widgets/striptext.h"

namespace
{
using juce::Colour;

const Colour text(0xffededed);
const Colour field(0xff111111);
// Strip indices: a send's destination strip is its number counted from firstBus or firstMatrix.
constexpr int firstBus = 48;
constexpr int firstMatrix = 64;
constexpr int inputStrips = 48;
// Distance between neighbouring columns in pixels. layoutColumns tells the two layouts apart by
// comparing with busPitch, so the two pitches must differ.
constexpr int busPitch = 46;
constexpr int matrixPitch = 60;
constexpr int matrixPairs = ChannelSends::matrixSends / 2;

// Column labels under the bus sends, and the names a bus's field starts
// with: the buses' default scribble names.
const char* const* const bussends_txt = channelname_txt + firstBus;

// Indexed by the value of a send's type parameter, so the order is fixed. The last entry is drawn
// for bus sends only.
const char* const tap_txt[ChannelSends::tapCount] = { "Input", "Pre EQ", "Post EQ", "Pre Fader", "Post Fader", "Sub Group" };

// Meter batch 0 holds the levels of strips 0-69; batch 6 the selected
// strip's own.
constexpr int stripLevelBatch = 0;
constexpr int selectedStripBatch = 6;

// Top of tap row t: row 0 lies at 11, row 5 at 96. Toggles, labels and joining lines share it and
// so stay aligned.
int tapTop(int t) { return 11 + 17 * t; }

// A missing parameter counts as off.
bool isOn(const Cparam* p) { return p != nullptr && p->value == 1; }

// Takes the destination's strip index, not the send number.
Cparam* linkOf(int s) { return root->strips[s]->link; }

Cparam* colourOf(int s) { return root->strips[s]->config->color; }

void show(juce::Component& c, bool visible) { c.setVisible(visible); }
} // namespace

// Builds the controls for the larger layout, 16 columns and 8 pairs; setParams hides those a strip
// does not need. No send is bound yet.
ChannelSends::ChannelSends(MainView* o) : owner(o), inputfield(o, 0)
{
    setName("ChannelSends");
    for (size_t j = 0; j < columns.size(); ++j)
    {
        Column& c = columns[j];
        for (auto& tap : c.taps)
        {
            tap = std::make_unique<juce::ToggleButton>();
            tap->setColour(juce::ToggleButton::textColourId, text);
            // All toggles are children of the page, and JUCE groups siblings by id, so each column
            // needs its own. Ids start at 1 because 0 means no group.
            tap->setRadioGroupId(static_cast<int>(j) + 1);
            tap->addListener(this);
            addAndMakeVisible(*tap);
        }
        pagecontrols_setImages(c.on, "sendsonoff", 0, 1);
        addAndMakeVisible(c.on);
        addAndMakeVisible(c.level);
        pagecontrols_styleValueBox(c.box);
        // The page writes one "dB" beside the boxes.
        c.box.unitShown = false;
        addAndMakeVisible(c.box);
        // A starting binding only; bindColumn replaces it with the real destination.
        c.name.setParams(firstBus + static_cast<int>(j));
        c.name.colour = 0;
        c.name.clickable = false;
        addAndMakeVisible(c.name);
    }
    for (size_t p = 0; p < pairs; ++p)
    {
        pans[p] = std::make_unique<kFader>(kFaderVertical);
        pagecontrols_stylePanBar(*pans[p]);
        addAndMakeVisible(*pans[p]);
        lrPans[p].setButtonText("LR PAN");
        setTextButtonColours(lrPans[p], lrPans[p].findColour(juce::TextButton::buttonColourId), Colour(look::accent),
                             Colour(look::accent), text);
        addAndMakeVisible(lrPans[p]);
    }
    addAndMakeVisible(inputfield);
    pagecontrols_setImages(linkToggle, "sendslink", 0, 1);
    // The link switch is a preference, not a strip's parameter, so it is bound once and setParams
    // only shows or hides it.
    linkToggle.setParam(root->guiprefs->sendslink);
    addAndMakeVisible(linkToggle);
}

ChannelSends::~ChannelSends() = default;

// Gives 16 for strip 10, 6 for strips 50 and 70, and 0 for strip 64, where the page has nothing to
// show.
int ChannelSends::shownSends() const
{
    if (hasBusSends(strip))
        return busSends;
    return hasMatrixSends(strip) ? matrixSends : 0;
}

// On strip 10 send 3 goes to strip 51, on strip 50 to strip 67. A strip without sends also gets
// the matrix base, so the result means something only while shownSends is above zero.
int ChannelSends::destination(int j) const { return (hasBusSends(strip) ? firstBus : firstMatrix) + j; }

Cchsend* ChannelSends::send(int j) const { return root->strips[strip]->mix->sends[j]; }

// Reads the link of the pair's first destination only: pair 2 of an input strip asks strip 52.
bool ChannelSends::pairLinked(int pair) const { return isOn(linkOf(destination(2 * pair))); }

// Switching one radio toggle on switches the others of its group off.
void ChannelSends::showTap(int j, int tap)
{
    // A value outside the six taps leaves the toggles as they were. Without notification, showing
    // a stored tap does not come back through buttonClicked as a choice.
    if (tap >= 0 && tap < tapCount)
        columns[static_cast<size_t>(j)].taps[static_cast<size_t>(tap)]->setToggleState(true, juce::dontSendNotification);
}

void ChannelSends::bindColumn(int j)
{
    Column& c = columns[static_cast<size_t>(j)];
    const Cchsend* s = send(j);
    const bool allTaps = hasBusSends(strip);
    for (int t = 0; t < tapCount; ++t)
        show(*c.taps[static_cast<size_t>(t)], allTaps || t < subgroupTap);
    showTap(j, s->type->value);
    const int dest = destination(j);
    c.name.setParams(dest);
    c.name.colour = colourOf(dest)->value;
    c.name.repaint();
    show(c.name, true);
    c.on.setParam(s->on);
    // In the sub group tap the level fader and box are unbound and hidden, and layoutColumns puts
    // a larger on switch in their room.
    const bool subgroup = allTaps && s->type->value >= subgroupTap;
    if (subgroup)
    {
        c.level.setParam(nullptr);
        c.box.setParam(nullptr);
    }
    else
    {
        c.level.setParam(s->level);
        c.level.resized(); // the meter starts from its floor
        c.box.setParam(s->level);
    }
    show(c.level, !subgroup);
    show(c.box, !subgroup);
}

// A linked destination pair shows one pan bar in place of the second send's
// on switch; "LR PAN" puts the strip's own pan on the bar and locks it.
void ChannelSends::bindPair(int pair)
{
    const Cchsend* first = send(2 * pair);
    // Linked destinations are not enough: while the first send of a bus pair is in the sub group
    // tap, the pair keeps both on switches and gets no pan bar.
    const bool linked = pairLinked(pair) && !(hasBusSends(strip) && first->type->value >= subgroupTap);
    kFader& bar = *pans[static_cast<size_t>(pair)];
    kButton& follow = lrPans[static_cast<size_t>(pair)];
    if (linked)
    {
        const bool follows = isOn(first->panFollow);
        pagecontrols_bindBar(bar, follows ? root->strips[strip]->mix->pan : first->pan);
        bar.setEnabled(!follows);
        follow.setParam(first->panFollow);
    }
    else
    {
        pagecontrols_bindBar(bar, nullptr);
        follow.setParam(nullptr);
    }
    show(follow, linked);
    show(columns[static_cast<size_t>(2 * pair + 1)].on, !linked);
}

void ChannelSends::hideColumn(int j)
{
    Column& c = columns[static_cast<size_t>(j)];
    for (auto& tap : c.taps)
        show(*tap, false);
    for (juce::Component* part : std::initializer_list<juce::Component*>{ &c.name, &c.level, &c.box, &c.on })
        show(*part, false);
    c.on.param = nullptr;
    c.level.setParam(nullptr);
    c.box.setParam(nullptr);
}

// Run for a new strip and again after any change that alters the layout. The strip is stored first
// because everything below reads it. Strip 50 binds columns 0 to 5 and pairs 0 to 2 and hides the
// rest; strip 64 hides the page and leaves the old bindings alone.
void ChannelSends::setParams(int s)
{
    strip = s;
    const int sends = shownSends();
    setVisible(sends > 0);
    if (sends > 0)
    {
        inputfield.setParams(s);
        for (int j = 0; j < busSends; ++j)
            if (j < sends)
                bindColumn(j);
            else
                hideColumn(j);
        for (int p = 0; p < pairs; ++p)
            if (p < sends / 2)
                bindPair(p);
            else
            {
                pagecontrols_bindBar(*pans[static_cast<size_t>(p)], nullptr);
                show(lrPans[static_cast<size_t>(p)], false);
            }
        show(linkToggle, sends == busSends);
    }
    // Called directly because the places depend on the strip's kind, its taps and its links, which
    // change while the page's size does not.
    resized();
    repaint();
}

// Writes the tap to one send, or, with the sends link on, to send j of strips 0 to 47. The link
// has no effect on buses and mains.
void ChannelSends::chooseTap(int j, int tap)
{
    if (root->guiprefs->sendslink->value == 1 && hasBusSends(strip))
    {
        if (root->prefs->confirm_general->value != 0 &&
            !alert_confirm()->askOkCancel(TRANS("Global send taps mode!"), TRANS("Apply changes to all channels?"),
                                          TRANS("Ok"), TRANS("Cancel")))
        {
            // The click has already moved the radio toggle, so a refusal binds the page again to
            // show the tap still stored.
            setParams(strip);
            return;
        }
        for (int i = 0; i < inputStrips; ++i)
            root->strips[i]->mix->sends[j]->type->setInt(tap);
        return;
    }
    send(j)->type->setInt(tap);
}

void ChannelSends::buttonClicked(juce::Button* b)
{
    // A radio choice also sends a click for the toggle it switches off. Without this test that old
    // tap would be written as well.
    if (!b->getToggleState())
        return;
    for (int j = 0; j < shownSends(); ++j)
        for (int t = 0; t < tapCount; ++t)
            if (b == columns[static_cast<size_t>(j)].taps[static_cast<size_t>(t)].get())
            {
                chooseTap(j, t);
                return;
            }
}

// A destination's link or scribble colour changes the page's layout or
// its names.
bool ChannelSends::destinationChanged(const sMSG& record, const Cparam* p) const
{
    const bool toBuses = hasBusSends(strip);
    const int first = toBuses ? firstBus : firstMatrix;
    const int count = toBuses ? busSends : matrixSends;
    // Destinations are strips 48 to 63 or 64 to 69; records of other strips are dropped before the
    // pointers are compared.
    if (record.index < first || record.index >= first + count)
        return false;
    for (int d = first; d < first + count; ++d)
        if (p == linkOf(d) || p == colourOf(d))
            return true;
    return false;
}

// The shown strip's own send or mix parameter; true when it was one of the
// page's.
bool ChannelSends::refreshSendsOf(const Cparam* p)
{
    for (int j = 0; j < shownSends(); ++j)
    {
        Column& c = columns[static_cast<size_t>(j)];
        const Cchsend* s = send(j);
        if (p == s->level)
        {
            c.level.resetValue();
            c.box.resetValue();
            return true;
        }
        if (p == s->type)
        {
            showTap(j, p->value);
            if (j % 2 == 0 && j + 1 < shownSends())
                showTap(j + 1, p->value);
            // A tap can enter or leave the sub group, which swaps the fader for the large switch
            // and may swap the pan bar for the second on switch, so the whole page is bound again.
            setParams(strip);
            return true;
        }
        if (p == s->on)
        {
            c.on.setToggleState(isOn(p), juce::dontSendNotification);
            return true;
        }
    }
    // A send's pan and its follow switch end up here; the caller finds them through the pan bars
    // and LR PAN switches.
    return false;
}

void ChannelSends::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS)
    {
        if (record->type != 1 || record->payload == nullptr || shownSends() == 0)
            return;
        const auto* v = static_cast<const float*>(record->payload);
        // The meter beside a send shows its destination's level: on strip 10, column 3 takes
        // v[51].
        if (record->index == stripLevelBatch)
            for (int j = 0; j < shownSends(); ++j)
                columns[static_cast<size_t>(j)].level.setMeter(0, v[destination(j)]);
        else if (record->index == selectedStripBatch)
        {
            inputfield.inMeter.setMeter(0, v[0]);
            inputfield.outMeter.setMeter(0, v[3]);
        }
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    // Tested before the strip is looked at, so the toggle stays right even while the page shows no
    // sends. The repaint renews the caption, which paint words after the toggle's state.
    if (p == root->guiprefs->sendslink)
    {
        linkToggle.setToggleState(isOn(p), juce::dontSendNotification);
        repaint();
        return;
    }
    if (shownSends() == 0)
        return;
    // These records carry the destination's index, so they must be caught before the filter on the
    // shown strip below.
    if (destinationChanged(*record, p))
    {
        setParams(strip);
        return;
    }
    // NODE_MIX records skip refreshSendsOf and can match only in the pan loop, where a bar that
    // follows is bound to the strip's own pan.
    if (record->index != strip || (record->type != NODE_SEND && record->type != NODE_MIX))
        return;
    if (record->type == NODE_SEND && refreshSendsOf(p))
        return;
    for (int k = 0; k < shownSends() / 2; ++k)
    {
        kFader& bar = *pans[static_cast<size_t>(k)];
        // The loop goes on after a match: several pairs may follow the strip's pan, and then their
        // bars share one parameter and each needs the new value.
        if (p == bar.param)
            bar.setValue(p->value, juce::dontSendNotification);
        else if (p == lrPans[static_cast<size_t>(k)].param)
        {
            lrPans[static_cast<size_t>(k)].setToggleState(isOn(p), juce::dontSendNotification);
            // The follow switch decides which parameter the bar holds, so the pair has to be bound
            // again.
            setParams(strip);
            return;
        }
    }
}

// The pitch also selects the bus or matrix geometry. At bus pitch column 3 is shifted by 138,
// which puts its toggles at x 289.
void ChannelSends::layoutColumns(int pitch, int first, int count)
{
    const bool toBuses = pitch == busPitch;
    for (int j = first; j < first + count; ++j)
    {
        Column& c = columns[static_cast<size_t>(j)];
        const int step = pitch * j;
        for (int t = 0; t < tapCount; ++t)
            c.taps[static_cast<size_t>(t)]->setBounds(151 + step, tapTop(t), 15, 15);
        c.name.setBounds(134 + step, 114, 45, 18);
        c.box.setBounds(toBuses ? 134 + step : 132 + step, 154, toBuses ? 46 : 60, 17);
        c.level.setBounds(130 + step, 170, 44, 110);
        // In the sub group tap the switch is 36 pixels wide and takes the hidden fader's place. On
        // a linked bus pair the even column's switch moves from 147 to 142 to give room to the pan
        // bar, which starts at 159.
        if (toBuses && send(j)->type->value >= subgroupTap)
            c.on.setBounds(138 + step, 204, 36, 36);
        else if (toBuses && pairLinked(j / 2))
            c.on.setBounds((j % 2 == 0 ? 142 : 152) + step, 134, 18, 18);
        else
            c.on.setBounds(147 + step, 134, 18, 18);
    }
    // One bar serves two columns: that of bus pair 1 starts at 159 + 92 = 251.
    const int pairPitch = 2 * pitch;
    const int panLeft = toBuses ? 159 : 166;
    for (int p = 0; p < count / 2; ++p)
    {
        pans[static_cast<size_t>(p)]->setBounds(panLeft + pairPitch * p, 134, 40, 19);
        lrPans[static_cast<size_t>(p)].setBounds(panLeft + 43 + pairPitch * p, 134, 22, 19);
    }
}

void ChannelSends::resized()
{
    const int sends = shownSends();
    if (sends == 0)
        return;
    layoutColumns(sends == busSends ? busPitch : matrixPitch, 0, sends);
    inputfield.setBounds(1, 0, 80, 306);
    linkToggle.setBounds(90, 114, 36, 36);
}

void ChannelSends::paintTapLabels(juce::Graphics& g, int rows, int rightColumn)
{
    for (int t = 0; t < rows; ++t)
    {
        g.drawText(tap_txt[t], 84, tapTop(t) - 1, 64, 17, juce::Justification::centredRight, false);
        g.drawText(tap_txt[t], rightColumn, tapTop(t) - 1, 64, 17, juce::Justification::centredLeft, false);
    }
}

void ChannelSends::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(field);
    g.fillRect(82, 3, 840, getHeight() - 6);
    const int sends = shownSends();
    if (sends == 0)
        return;
    g.setColour(text);
    g.setFont(look::arial(14.0f));
    if (sends == busSends)
    {
        paintTapLabels(g, tapCount, 856);
        // Short lines join the toggles of a pair at mid height: in pair 0 from x 170 to 190,
        // between toggles at 151 and 197.
        for (int j = 0; j < busSends; j += 2)
            for (int t = 0; t < tapCount; ++t)
                g.fillRect(170 + busPitch * j, tapTop(t) + 7, 20, 1);
        for (int j = 0; j < busSends; ++j)
            g.drawText(bussends_txt[j], 138 + busPitch * j, 280, 40, 18, juce::Justification::centred, false);
        g.drawText("dB", 874, 154, 30, 17, juce::Justification::centredLeft, false);
        const bool all = linkToggle.getToggleState();
        g.setFont(look::arial(12.0f));
        g.drawText("Changes", 86, 150, 60, 18, juce::Justification::centredLeft, false);
        g.drawText("affect", 86, 166, 60, 18, juce::Justification::centredLeft, false);
        g.drawText(all ? "all" : "selected", 86, 182, 64, 18, juce::Justification::centredLeft, false);
        g.drawText(all ? "Channels" : "Channel", 86, 198, 64, 18, juce::Justification::centredLeft, false);
        return;
    }
    paintTapLabels(g, subgroupTap, 472);
    for (int p = 0; p < matrixPairs; ++p)
        for (int t = 0; t < subgroupTap; ++t)
            g.fillRect(174 + 2 * matrixPitch * p, tapTop(t) + 7, 28, 1);
    for (int j = 0; j < matrixSends; ++j)
        g.drawText("Mtx " + juce::String(j + 1), 138 + matrixPitch * j, 280, 40, 18, juce::Justification::centred,
                   false);
    // A linked matrix pair is marked by a chain between its two name fields, pair 1 at 176 + 120 =
    // 296. The bus layout has returned by now and draws none.
    const juce::Image chain = artwork_image("sendschain");
    for (int p = 0; p < matrixPairs; ++p)
        if (pairLinked(p))
            g.drawImage(chain, 176 + 2 * matrixPitch * p, 113, 20, 20, 0, 0, chain.getWidth(), chain.getHeight());
}
