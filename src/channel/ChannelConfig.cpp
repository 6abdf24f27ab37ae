/*
 * Shows and edits the input-side parameters of one strip by binding each control to a parameter of
 * the model. setParams is the centre: it stores the strip number, binds the groups of controls and
 * hides those whose parameter the strip lacks, and the paint code then reads the controls'
 * visibility and toggle states. Announced changes come back through processMessage, which either
 * refreshes the control concerned or runs setParams again when the change affects which controls
 * are shown. The helpers take the strip from the shared field, so it must be set first.
 */
#include "channel/ChannelConfig.h"

#include "channel/chanconfig.h"
#include "channel/pagebinding.h"

#include "model/fxdsp.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/artwork.h"

namespace
{
const juce::Colour pageColour(0xff3e3e3e);
const juce::Colour panelColour(0xff111111);
const juce::Colour textColour(0xffededed);
const juce::Colour accent(0xff63a9ff);
constexpr int panelLeft = 82;
constexpr int panelWidth = 712;
// Strip numbers count from 0. The headings for low cut and delay are drawn up to 31, the source up
// to 39, and a stereo link exists up to 69, so that links[strip / 2] is read with an index of at
// most 34.
constexpr int lastInput = 31;
constexpr int lastWithSource = 39;
constexpr int firstWithoutLink = 70;

// Frames of the button picture strip, each an unlit and a lit picture.
enum ButtonPicture
{
    picPhantom = 0,
    picPolarity = 2,
    picLowcut = 4,
    picDelay = 6,
    picInsert = 8,
    picPre = 10,
    picInsertPoint = 12,
};

// Frames of the status picture strip, unlit then lit.
enum StatusPicture
{
    statusPhantom = 0,
    statusDelay = 2,
    statusLowcut = 4,
    statusGate = 6,
    statusDyn = 8,
};

void heading(juce::Graphics& g, const char* text, int x, int y, int w, juce::Justification j)
{
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText(text, x, y, w, 18, j, false);
}

void label(juce::Graphics& g, const char* text, int x, int y, int w)
{
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.drawText(text, x, y, w, 18, juce::Justification::centredLeft, false);
}
} // namespace

ChannelConfig::ChannelConfig(MainView* o) : owner(o), header(o, 0)
{
    setName("ChannelConfig");
    addAndMakeVisible(header);
    for (iButton* b : { &linkButton, &phantomButton, &polarityButton, &lowcutButton, &delayButton, &prepostButton,
                        &insertOnButton, &beforeIndicator, &afterIndicator })
        addChildComponent(*b);
    setPictures(phantomButton, "cfgbuttons", picPhantom);
    setPictures(polarityButton, "cfgbuttons", picPolarity);
    setPictures(lowcutButton, "cfgbuttons", picLowcut);
    setPictures(delayButton, "cfgbuttons", picDelay);
    setPictures(insertOnButton, "cfgbuttons", picInsert);
    setPictures(prepostButton, "cfgbuttons", picPre, true);
    setPictures(beforeIndicator, "cfgbuttons", picInsertPoint, true);
    setPictures(afterIndicator, "cfgbuttons", picInsertPoint);
    linkButton.addListener(this);
    for (kFader* f : { &gainFader, &trimFader, &lowcutFader, &delayFader })
    {
        f->setColour(juce::Slider::rotarySliderFillColourId, accent);
        addChildComponent(*f);
    }
    for (kTextbox* box : { &gainBox, &trimBox, &lowcutBox, &delayBox, &feetBox, &metresBox })
    {
        box->setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        box->setColour(juce::TextEditor::outlineColourId, panelColour);
        addChildComponent(*box);
    }
    for (FaderScale* s : { &gainScale, &trimScale, &lowcutScale, &delayScale })
        addChildComponent(*s);
    sourceList.setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    for (auto id : { juce::ComboBox::outlineColourId, juce::ComboBox::textColourId, juce::ComboBox::arrowColourId })
        sourceList.setColour(id, insertList.findColour(id));
    // Item ids start at 1 because a JUCE combo box keeps id 0 for no selection. bindLists changes
    // the texts later under the same ids.
    for (int i = 0; i < sourceEntries; ++i)
        sourceList.addItem(chanconfig_getInsertEntry(0, i), i + 1);
    addChildComponent(sourceList);
    addChildComponent(insertList);
    for (int i = 0; i < 10; ++i)
        status[i] = artwork_frame("cfgstatus", i);
    for (int i = 0; i < 2; ++i)
        eqStatus[i] = artwork_frame("cfgstatuseq", i);
}

// Null until a strip is bound and for numbers outside the model. The bind helpers that call it and
// paintStatus use the result untested, so they may run only after setParams or paint has tested
// it.
Cchannel* ChannelConfig::channel() const
{
    return strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr;
}

void ChannelConfig::setParams(int s)
{
    strip = s;
    header.setParams(s);
    const Cchannel* ch = channel();
    if (ch == nullptr)
        return;
    Cheadamp* headamp = adjustableHeadamp(*ch);
    bindLevels(headamp);
    bindDelay();
    bindLink();
    bindOrHide(phantomButton, headamp != nullptr ? headamp->phantom : nullptr);
    Cchpreamp* preamp = ch->preamp;
    bindOrHide(polarityButton, preamp != nullptr ? preamp->invert : nullptr);
    bindOrHide(lowcutButton, preamp != nullptr ? preamp->hpon : nullptr);
    bindOrHide(delayButton, ch->delay != nullptr ? ch->delay->on : nullptr);
    bindInsert();
    bindLists();
    repaint();
}

// Null means that the strip has no such parameter; fader, box and scale are then hidden together,
// so no scale is left standing alone.
void ChannelConfig::bindFader(kFader& fader, kTextbox& box, FaderScale& scale, Cparam* p)
{
    fader.setParam(p);
    box.setParam(p);
    fader.setVisible(p != nullptr);
    box.setVisible(p != nullptr);
    scale.setVisible(p != nullptr);
}

// Gain and trim share one place in the layout, so at most one may show. The trim is bound only
// when there is no adjustable head amp, which keeps the two cases apart.
void ChannelConfig::bindLevels(Cheadamp* headamp)
{
    const Cchannel* ch = channel();
    Cchpreamp* preamp = ch->preamp;
    bindFader(gainFader, gainBox, gainScale, headamp != nullptr ? headamp->gain : nullptr);
    bindFader(trimFader, trimBox, trimScale, headamp == nullptr && preamp != nullptr ? preamp->trim : nullptr);
    bindFader(lowcutFader, lowcutBox, lowcutScale, preamp != nullptr ? preamp->hpf : nullptr);
    bindFader(delayFader, delayBox, delayScale, ch->delay != nullptr ? ch->delay->time : nullptr);
}

// The feet and metres boxes edit two local parameters, not the strip. These are filled from the
// strip's delay time before the boxes are bound, so that the boxes do not start with the values of
// the strip shown before.
void ChannelConfig::bindDelay()
{
    const Cchannel* ch = channel();
    const bool hasDelay = ch->delay != nullptr;
    if (hasDelay)
        copyDelay(ch->delay->time->value);
    feetBox.setParam(hasDelay ? local->delay_ft : nullptr);
    metresBox.setParam(hasDelay ? local->delay_mt : nullptr);
    feetBox.setVisible(hasDelay);
    metresBox.setVisible(hasDelay);
}

// Both strips of a pair show and edit the pair's one parameter; only the
// page handles its clicks.
void ChannelConfig::bindLink()
{
    // Strips 6 and 7 both give index 3. Strips 70 and up have no pair, and the test keeps them
    // from reading a link.
    const bool linkable = strip < firstWithoutLink;
    linkButton.param = linkable ? root->config->links[strip / 2] : nullptr;
    // Without dontSendNotification the change of state would reach buttonClicked and count as a
    // click on the link.
    linkButton.setToggleState(isOn(linkButton.param), juce::dontSendNotification);
    const int frame = strip % 2 == 0 ? 0 : 2;
    setPictures(linkButton, "cfglink", frame);
    linkButton.setBounds(96, 32, 24, 24);
    linkButton.setVisible(linkable);
}

void ChannelConfig::bindInsert()
{
    // The pre/post button and both indicators are bound to the one position parameter, so a single
    // announcement brings all three up to date in showButtons.
    Cchinsert* insert = channel()->insert;
    for (iButton* b : { &prepostButton, &beforeIndicator, &afterIndicator })
        bindOrHide(*b, insert != nullptr ? insert->pos : nullptr);
    bindOrHide(insertOnButton, insert != nullptr ? insert->on : nullptr);
    // The indicators show where the insert sits; a click on them moves it.
    beforeIndicator.setClickingTogglesState(false);
    afterIndicator.setClickingTogglesState(false);
}

void ChannelConfig::bindLists()
{
    const Cchannel* ch = channel();
    if (ch->config->source != nullptr)
    {
        // The routing may have changed since the texts were made.
        for (int i = 0; i < sourceEntries; ++i)
            sourceList.changeItemText(i + 1, chanconfig_getInsertEntry(0, i));
        sourceList.setParam(ch->config->source);
    }
    else
    {
        sourceList.setParam(nullptr);
        sourceList.setVisible(false);
    }
    // Cleared before the early return, or a strip without an insert would still answer in
    // processMessage to the effects slot of the strip before it.
    insertSlot = -1;
    insertCode = -1;
    insertList.bind(strip);
    if (ch->insert == nullptr)
        return;
    // A selection of 0 gives s = -1 and leaves both fields at -1. Selection 6 gives s = 5 and slot
    // 2. Selection 17 gives s = 16 and slot 8, which lies past the effects slots, so the second
    // test leaves insertCode at -1 and fxunits is read only for 0 to 7.
    const int s = ch->insert->sel->value - 1;
    if (s >= 0)
        insertSlot = s / 2;
    if (s >= 0 && s <= 15)
        insertCode = root->fxunits[insertSlot]->code();
}

// The index is copied without conversion, and processMessage hands it back the same way, so the
// three parameters must have matching steps.
void ChannelConfig::copyDelay(int index)
{
    local->delay_ft->setInt(index);
    local->delay_mt->setInt(index);
}

void ChannelConfig::buttonClicked(juce::Button* b)
{
    if (b == &linkButton && linkButton.param != nullptr)
        chanconfig_clickLink(strip, linkButton);
}

void ChannelConfig::processMessage(sMSG* record)
{
    if (record->kind == MSG_METERS)
    {
        header.showStripMeters(record);
        return;
    }
    const Cchannel* ch = channel();
    if (record->kind != MSG_NOTIFY || record->payload == nullptr || ch == nullptr)
        return;
    auto* p = static_cast<Cparam*>(record->payload);
    constexpr int effectSlots = 8;
    // The slot test comes before the array access, because insertSlot can be 8 to 10 for auxiliary
    // pairs. A new effect type or selection changes the insert picture, so the page is bound
    // again.
    if ((insertSlot >= 0 && insertSlot < effectSlots && p == root->fxunits[insertSlot]->type) ||
        (ch->insert != nullptr && p == ch->insert->sel))
    {
        setParams(strip);
        return;
    }
    if (ch->delay != nullptr && (p == local->delay_ft || p == local->delay_mt))
    {
        // An edit in feet or metres goes to the strip's delay time. When that change is announced,
        // showFaders finds the delay fader and copies the value to both units.
        ch->delay->time->setInt(p->value);
        (p == local->delay_ft ? feetBox : metresBox).setParam(p);
        return;
    }
    // What the gain fader shows depends on the routing, the source and on
    // which head amps the preferences let the editor adjust.
    if (strip <= lastWithSource &&
        (record->type == NODE_ROUTING || (record->type == NODE_CONFIG && p == ch->config->source) ||
         p == root->prefs->haflags))
        setParams(strip);
    showButtons(p);
    if (showFaders(p))
        return;
    // These blocks have no control on this page, only a picture in the signal flow, so a repaint
    // is enough.
    const Cchgate* gate = ch->gate;
    const Cchcomp* dyn = ch->dyn;
    if ((gate != nullptr && p == gate->on) || (ch->eq != nullptr && p == ch->eq->on) ||
        (dyn != nullptr && (p == dyn->on || p == dyn->pos)))
        repaint();
}

void ChannelConfig::showButtons(const Cparam* p)
{
    for (iButton* b : { &linkButton, &phantomButton, &polarityButton, &lowcutButton, &delayButton, &prepostButton,
                        &insertOnButton, &beforeIndicator, &afterIndicator })
        if (b->param == p)
            b->setToggleState(p->value == 1, juce::dontSendNotification);
    // paintStatus takes the state of these three from the buttons, so the repaint follows the
    // toggle above.
    if (p == phantomButton.param || p == lowcutButton.param || p == delayButton.param)
        repaint();
}

bool ChannelConfig::showFaders(const Cparam* p)
{
    const std::pair<kFader*, kTextbox*> faders[] = { { &gainFader, &gainBox },
                                                     { &trimFader, &trimBox },
                                                     { &lowcutFader, &lowcutBox },
                                                     { &delayFader, &delayBox } };
    for (auto [fader, box] : faders)
        if (fader->param == p)
        {
            fader->setParam(fader->param);
            box->setParam(box->param);
            if (fader == &delayFader)
                copyDelay(p->value);
            return true;
        }
    return false;
}

void ChannelConfig::resized()
{
    header.setBounds(1, 0, 80, 306);
    // bindLink sets these same bounds at each binding, so moving the button means changing both
    // places.
    linkButton.setBounds(96, 32, 24, 24);
    phantomButton.setBounds(96, 69, 24, 24);
    polarityButton.setBounds(96, 106, 24, 24);
    lowcutButton.setBounds(364, 69, 24, 24);
    delayButton.setBounds(460, 69, 24, 24);
    prepostButton.setBounds(730, 106, 24, 24);
    insertOnButton.setBounds(562, 106, 24, 24);
    beforeIndicator.setBounds(650, 69, 24, 24);
    afterIndicator.setBounds(750, 69, 24, 24);
    gainFader.setBounds(244, 160, 32, 114);
    trimFader.setBounds(244, 160, 32, 114);
    lowcutFader.setBounds(360, 160, 32, 114);
    delayFader.setBounds(460, 160, 32, 114);
    gainBox.setBounds(230, 142, 62, 17);
    trimBox.setBounds(230, 142, 62, 17);
    lowcutBox.setBounds(350, 142, 52, 17);
    delayBox.setBounds(450, 142, 62, 17);
    gainScale.setBounds(232, 164, 42, 106);
    trimScale.setBounds(246, 164, 42, 106);
    lowcutScale.setBounds(360, 164, 60, 106);
    delayScale.setBounds(460, 164, 32, 106);
    feetBox.setBounds(450, 102, 62, 17);
    metresBox.setBounds(450, 122, 62, 17);
    sourceList.setBounds(224, 106, 88, 24);
    insertList.setBounds(590, 106, 136, 24);
}

void ChannelConfig::paint(juce::Graphics& g)
{
    g.fillAll(pageColour);
    g.setColour(panelColour);
    g.fillRect(panelLeft, 3, panelWidth, getHeight() - 6);
    const Cchannel* ch = channel();
    if (ch == nullptr)
        return;
    g.setColour(textColour);
    if (strip <= lastWithSource)
        heading(g, "Source", 232, 16, 64, juce::Justification::centred);
    heading(g, "Insert Position", 590, 16, 136, juce::Justification::centred);
    // Headings go by the strip number, while most labels further down go by what the binding left
    // visible.
    if (strip <= lastInput)
    {
        heading(g, "Low Cut", 352, 16, 80, juce::Justification::centredLeft);
        heading(g, "Delay", 456, 16, 80, juce::Justification::centredLeft);
    }
    if (strip < firstWithoutLink)
        label(g, "Stereo Link", 128, 36, 100);
    if (phantomButton.isVisible())
        label(g, "Phantom", 128, 73, 100);
    if (polarityButton.isVisible())
        label(g, "Polarity", 128, 110, 100);
    if (gainFader.isVisible())
        label(g, "Gain", 246, 274, 56);
    else if (trimFader.isVisible())
        label(g, "Trim", 246, 274, 56);
    if (lowcutFader.isVisible())
        label(g, "Frequency", 350, 274, 80);
    if (delayFader.isVisible())
        label(g, "Delay", 460, 274, 80);
    // insertCode stays at -1 for an empty insert or an auxiliary pair. The range test guards both
    // the name table and the picture strip, which share this index.
    if (ch->insert != nullptr && insertCode >= 0 && insertCode < Cfxdsp::numTypes)
    {
        g.setFont(juce::Font("Arial", 20.0f, juce::Font::italic));
        g.drawText(effect_name[insertCode], 538, 150, 240, 22, juce::Justification::centred, false);
        g.drawImage(artwork_frame("fxpictures", insertCode), juce::Rectangle<float>(538.0f, 180.0f, 240.0f, 67.0f));
    }
    paintStatus(g);
}

// The signal flow at the top right: each block's picture lit while it is on.
void ChannelConfig::paintStatus(juce::Graphics& g)
{
    const Cchannel* ch = channel();
    constexpr int y = 42;
    auto draw = [&g](const juce::Image& image, int x, int w) {
        g.drawImage(image, juce::Rectangle<float>(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                                  27.0f));
    };
    auto picture = [this](int first, bool lit) -> const juce::Image& { return status[first + (lit ? 1 : 0)]; };
    if (phantomButton.isVisible())
        draw(picture(statusPhantom, phantomButton.getToggleState()), 527, 30);
    if (delayButton.isVisible())
        draw(picture(statusDelay, delayButton.getToggleState()), 561, 30);
    if (lowcutButton.isVisible())
        draw(picture(statusLowcut, lowcutButton.getToggleState()), 595, 30);
    if (ch->gate != nullptr)
        draw(picture(statusGate, isOn(ch->gate->on)), 629, 30);
    // The dynamics stand before or after the equaliser. First, they fill 663 to 693 and the
    // equaliser 697 to 760; otherwise the equaliser fills 663 to 726 and the dynamics start at
    // 731, so neither order overlaps.
    const bool dynFirst = ch->dyn != nullptr && ch->dyn->pos->value == 0;
    if (ch->eq != nullptr)
        draw(eqStatus[isOn(ch->eq->on) ? 1 : 0], dynFirst ? 697 : 663, 63);
    if (ch->dyn != nullptr)
        draw(picture(statusDyn, isOn(ch->dyn->on)), dynFirst ? 663 : 731, 30);
}
