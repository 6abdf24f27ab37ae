/*
 * Keeps one set of user controls in step with the parameters its codes name. The constructor has
 * each code parsed by user_assignctrl; the binding methods then read the shared userencs and
 * userbtns tables, connect the widgets and copy the shown texts into encoderText and encoderValue.
 * Later records go through processMessage, which tries changes of codes, colours and states first,
 * then the parameters the codes are bound to, and last a refresh of values and lamps. Parsing has
 * to come before binding, because binding takes what the parser left in the tables.
 */
#include "UserAssigns.h"

#include "useractions.h"
#include "usercaptions.h"
#include "usercode.h"

#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/midiremote.h"
#include "model/prefs.h"
#include "model/root.h"
#include "recorders/recsend.h"
#include "widgets/lookandfeel.h"
#include "widgets/striptext.h"

#include <cstdio>
#include <cstring>

namespace
{
const juce::Colour textColour(0xffededed);

// Notes 84-90 light user buttons 1-7 of the surface; button 8 has none.
constexpr int firstButtonNote = 84;
constexpr int surfaceButtons = 7;

// The surface's displays take the tree's Latin-1 bytes.
void copyText(char (&to)[32], const juce::String& text)
{
    // Copies at most 31 bytes. strncpy writes no end mark when the text fills that space, hence
    // the explicit zero in the last byte.
    std::strncpy(to, latin1_fromString(text).c_str(), sizeof to - 1);
    to[sizeof to - 1] = 0;
}

// The range a recorder list's maximum gives a fader (never empty).
double rangeTop(const Cparam* max) { return max->value > 0 ? max->value : 0.1; }

juce::String clockText(int ms)
{
    // Milliseconds are cut off, not rounded: 3725000 gives 3725 seconds and "01:02:05". Hours wrap
    // at 100 to stay at two digits.
    const int seconds = ms / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (seconds / 3600) % 100, seconds / 60 % 60, seconds % 60);
    return text;
}
} // namespace

UserAssigns::UserAssigns(int setNumber) : set(setNumber)
{
    for (Encoder& e : encoders)
    {
        e.fader.setColour(juce::Slider::backgroundColourId, juce::Colour(0xff212121));
        e.box.setFont(look::arial(12.0f));
        addAndMakeVisible(e.scale);
        addAndMakeVisible(e.fader);
        addAndMakeVisible(e.box);
        addAndMakeVisible(e.name);
    }
    for (Button& b : buttons)
    {
        addAndMakeVisible(b.button);
        b.button.addListener(this);
    }
    // The last argument numbers the controls through all sets: with four encoders a set, encoder 1
    // of set 2 is 4 * 2 + 1 = 9. Both loops must run before updateLcdAndFader, which binds from
    // the parsed tables.
    for (int i = 0; i < userEncoders; ++i)
        user_assignctrl(false, set, i, userEncoders * set + i);
    for (int n = 0; n < userButtons; ++n)
        user_assignctrl(true, set, n, userButtons * set + n);
    updateLcdAndFader();
    updateUserButton();
    setSize(252, 320);
    // Every page sets its blink counts from the preference.
    root->guiprefs->tapflash->notify(root->guiprefs->tapflash);
}

UserAssigns::~UserAssigns()
{
    for (Encoder& e : encoders)
        e.fader.removeListener(this);
}

void UserAssigns::setParams()
{
    for (int i = 0; i < userEncoders; ++i)
        bindEncoder(i);
    for (int n = 0; n < userButtons; ++n)
        bindButton(n);
}

void UserAssigns::bindEncoder(int i)
{
    Encoder& e = encoders[i];
    const UserEncoder& parsed = userencs[set][i];
    e.position = parsed.letter == 'U' && parsed.number == 0;
    // A remote code sends the surface's own messages: nothing to show.
    e.param = parsed.letter == 'R' || e.position ? nullptr : parsed.bound;
    e.name.setCaption(latin1_toString(user_encoderCaption(set, i).c_str()));
    // Taken off on every binding and put back below for the position alone, since a fader with a
    // parameter has no use for sliderValueChanged.
    e.fader.removeListener(this);
    e.fader.setParam(e.param);
    e.box.setParam(e.param);
    const Curechelper* urec = root->urec;
    // Marker and session choose from recorder lists whose length changes, so the range follows the
    // list's maximum in whole steps.
    if (e.param == local->urec->marker)
        e.fader.setRange(0.0, rangeTop(urec->markermax), 1.0);
    else if (e.param == local->urec->session)
        e.fader.setRange(0.0, rangeTop(urec->sessionmax), 1.0);
    if (e.position)
    {
        // The fader drives no parameter of its own here; its moves reach sliderValueChanged
        // through the listener. The range comes before showPosition because a slider clamps its
        // value to the range.
        e.fader.param = nullptr;
        e.fader.setRange(0.0, rangeTop(urec->sessionlen), 1.0);
        e.fader.addListener(this);
        showPosition(i);
    }
    else if (e.param == nullptr)
        e.box.setText({}, false);
    e.fader.setVisible(e.param != nullptr || e.position);
    e.box.setVisible(e.param != nullptr || e.position);
    // Comes last because both texts are read back from the widgets filled above.
    copyText(encoderText[set][i], e.name.captionText());
    copyText(encoderValue[set][i], e.box.getText());
}

void UserAssigns::bindButton(int n)
{
    Button& b = buttons[n];
    const UserButton& parsed = userbtns[set][n];
    // Switches toggle their own parameter; everything else, MIDI and remote
    // codes included, is pressed through the user actions as on the surface
    // and shows its lamp.
    const bool toggles = parsed.letter == 'A' || parsed.letter == 'I' || parsed.letter == 'O';
    b.param = toggles ? parsed.bound : nullptr;
    b.button.setParam(b.param);
    // lit() reads b.param, so this has to follow its assignment.
    b.button.setToggleState(lit(n), juce::dontSendNotification);
}

// A switch lights by its value, a muted strip or DCA while it is off;
// everything else shows its lamp.
bool UserAssigns::lit(int n) const
{
    const Cparam* p = buttons[n].param;
    if (p == nullptr)
        return local->user->buttonstate[userButtons * set + n]->value != 0;
    const UserButton& parsed = userbtns[set][n];
    return parsed.letter == 'O' && parsed.number < 80 ? p->value == 0 : p->value == 1;
}

void UserAssigns::updateUserButton()
{
    for (int n = 0; n < userButtons; ++n)
        buttons[n].button.setButtonText(latin1_toString(user_buttonCaption(set, n).c_str()));
}

// Does more than colours: setParams at the end binds all encoders and buttons again, which is why
// the record handlers call this after parsing a code anew.
void UserAssigns::updateLcdAndFader()
{
    const int colour = root->config->userColor[set]->value;
    for (Encoder& e : encoders)
    {
        e.name.setColourId(colour);
        e.fader.setColour(juce::Slider::rotarySliderFillColourId, namecolour(colour));
    }
    setParams();
}

void UserAssigns::buttonClicked(juce::Button* clicked)
{
    // A button with a parameter is left out, since it toggles that itself and a user action on top
    // would act twice.
    for (int n = 0; n < userButtons; ++n)
        if (clicked == &buttons[n].button && buttons[n].param == nullptr)
            user_button(set, n, 0);
}

void UserAssigns::sliderValueChanged(juce::Slider* s)
{
    for (const Encoder& e : encoders)
    {
        if (s != &e.fader || !e.position)
            continue;
        const int v = static_cast<int>(s->getValue());
        root->stat->urec->etime->setInt(v);
        // Values below 2 go out as 1, so the fader's bottom end sends 1 and not 0, while etime
        // keeps the raw value; 5000 is sent unchanged.
        rec_setAndSend(root->action->setposition, v < 2 ? 1 : v);
        juce::Thread::sleep(1);
    }
}

void UserAssigns::showPosition(int i)
{
    Encoder& e = encoders[i];
    const int ms = local->urec->etime->value;
    // With a notification, each time shown would come back through sliderValueChanged and be sent
    // to the recorder as a new position.
    e.fader.setValue(ms, juce::dontSendNotification);
    e.box.setText(clockText(ms), false);
    copyText(encoderValue[set][i], e.box.getText());
}

bool UserAssigns::isActiveSet() const
{
    return root->stat->userbank->value == set && root->prefs->remoteEnable->value != 0;
}

void UserAssigns::sendLamp(int n) const
{
    // Button index 2 sends note 84 + 2 = 86, with velocity 127 for lit and 0 for dark. The state
    // is read from the widget, so callers set the toggle first.
    if (n < surfaceButtons && isActiveSet())
        midi_sendMessage(0x90, firstButtonNote + n, buttons[n].button.getToggleState() ? 127 : 0);
}

void UserAssigns::processMessage(sMSG* record)
{
    if (record == nullptr)
        return;
    if (record->kind == MSG_TICK && record->type == 3)
    {
        user_blinkStep(set);
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    // A rebound record ends here and a shown one goes straight to refresh. One that is notYet
    // handled is offered to handleBound first and reaches refresh if no bound parameter matches.
    const Handled handled = handleChange(p);
    if (handled == Handled::rebound || (handled == Handled::notYet && handleBound(p)))
        return;
    refresh(p);
}

// The records that rebind the page, and those that are only shown.
UserAssigns::Handled UserAssigns::handleChange(const Cparam* p)
{
    const Cstate* stat = root->stat;
    if (p == root->config->userColor[set])
    {
        updateLcdAndFader();
        return Handled::rebound;
    }
    if (p == stat->userbank)
    {
        // When this set becomes the active one, the surface still has the lamps of the set before,
        // so all seven are sent again.
        if (isActiveSet())
            for (int n = 0; n < surfaceButtons; ++n)
                sendLamp(n);
        return Handled::rebound;
    }
    bool code = false;
    for (int i = 0; i < userEncoders; ++i)
        if (p == root->config->userEnc[set][i])
        {
            user_assignctrl(false, set, i, userEncoders * set + i);
            code = true;
        }
    for (int n = 0; n < userButtons; ++n)
        if (p == root->config->userBtn[set][n])
        {
            user_assignctrl(true, set, n, userButtons * set + n);
            code = true;
        }
    if (p == root->guiprefs->tapflash)
    {
        for (UserButton& b : userbtns[set])
            b.tempo.blinksLeft = p->value != 0 ? -1 : tap_flashes;
        user_followBlinking();
        return Handled::shown;
    }
    if (p == stat->urec->etime)
    {
        // refreshEncoder compares with this local etime, not with the parameter of the present
        // record, so the position display depends on the copy.
        local->urec->etime->setInt(p->value);
        return Handled::shown;
    }
    const bool lamps = p == root->show->current || p == stat->tape->state || p == stat->urec->state;
    if (lamps)
        for (int n = 0; n < userButtons; ++n)
            user_updatebtn(set, n);
    // New codes, the lamp sources and the selection lead to a full rebind; other records are left
    // to handleBound.
    if (!code && !lamps && p != stat->selidx)
        return Handled::notYet;
    updateLcdAndFader();
    updateUserButton();
    return Handled::rebound;
}

// A parameter the parsed controls of this set act on.
bool UserAssigns::handleBound(const Cparam* p)
{
    bool matched = false;
    for (int i = 0; i < userEncoders; ++i)
        if (userencs[set][i].bound == p || userencs[set][i].second == p)
        {
            user_midicontrol_encoder(i);
            matched = true;
        }
    for (int n = 0; n < userButtons; ++n)
        if (userbtns[set][n].bound == p || userbtns[set][n].second == p)
        {
            user_updatebtn(set, n);
            matched = true;
        }
    // A match skips refresh, because the rebind below already reads the values and lamps again.
    if (!matched)
        return false;
    updateLcdAndFader();
    updateUserButton();
    return true;
}

void UserAssigns::refresh(const Cparam* p)
{
    for (int i = 0; i < userEncoders; ++i)
        refreshEncoder(i, p);
    for (int n = 0; n < userButtons; ++n)
        refreshButton(n, p);
}

void UserAssigns::refreshEncoder(int i, const Cparam* p)
{
    Encoder& e = encoders[i];
    const Curechelper* urec = root->urec;
    if (e.position && p == local->urec->etime)
        showPosition(i);
    else if (e.param != nullptr && p == e.param)
    {
        e.fader.setValue(p->value, juce::dontSendNotification);
        e.box.resetValue();
        copyText(encoderValue[set][i], e.box.getText());
    }
    else if ((e.position && p == urec->sessionlen) || (e.param == local->urec->marker && p == urec->markermax) ||
             (e.param == local->urec->session && p == urec->sessionmax))
    {
        // The record's own parameter is the new maximum: a markermax of 12 gives 0 to 12, and 0
        // gives the 0.1 of rangeTop.
        e.fader.setRange(0.0, rangeTop(p), 1.0);
        e.fader.repaint();
    }
}

void UserAssigns::refreshButton(int n, const Cparam* p)
{
    // A switch's lamp follows its parameter too, so that the surface sees
    // every change of either.
    Button& b = buttons[n];
    if (p != local->user->buttonstate[userButtons * set + n] && (b.param == nullptr || p != b.param))
        return;
    b.button.setToggleState(lit(n), juce::dontSendNotification);
    // Must follow setToggleState, as sendLamp sends the state the widget now has.
    sendLamp(n);
}

void UserAssigns::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff111111));
    g.setColour(juce::Colour(0xffbdbbba));
    g.drawRect(getLocalBounds(), 2);
    g.setColour(textColour);
    g.setFont(look::arial(14.0f));
    // The printed numbers run on from encoders to buttons: encoders are 1 to 4, button index 0 is
    // 5 and index 7 is 12.
    for (int i = 0; i < 4; ++i)
    {
        const int left = 25 + 60 * i;
        g.drawText(juce::String(i + 1), left, 122, 20, 16, juce::Justification::centred);
        g.drawText(juce::String(i + 5), left, 222, 20, 16, juce::Justification::centred);
        g.drawText(juce::String(i + 9), left, 272, 20, 16, juce::Justification::centred);
    }
}

void UserAssigns::resized()
{
    // Four columns at the same pitch of 60 that paint uses for its numbers; buttons 4 to 7 form
    // the second row under buttons 0 to 3.
    for (int i = 0; i < 4; ++i)
    {
        const int dx = 60 * i;
        Encoder& e = encoders[i];
        e.box.setBounds(11 + dx, 8, 50, 18);
        e.fader.setBounds(19 + dx, 24, 32, 104);
        e.scale.setBounds(19 + dx, 28, 32, 96);
        e.name.setBounds(7 + dx, 138, 54, 38);
        buttons[i].button.setBounds(8 + dx, 190, 52, 32);
        buttons[4 + i].button.setBounds(8 + dx, 240, 52, 32);
    }
}
