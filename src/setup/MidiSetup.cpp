/*
 * Keeps the remote switch, the MIDI device choice, the followed bank and the interface flags in
 * step with the parameters behind them. User actions mostly just write parameters; the change
 * records that reach processMessage then open ports, refill the device lists, resize the surface's
 * range or repack the flags. The flags exist twice, as bits of remoteIoenable and as one local
 * parameter per bit, and each form is rebuilt from the other, with a comparison in flagChanged
 * ending the round trip. The model roots must exist before the page is built, while midi_com may
 * be null and is tested before use.
 */
#include "MidiSetup.h"

#include "link/OscSubscription.h"
#include "midi/MidiCom.h"
#include "midi/SurfaceRemote.h"
#include "model/application.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/prefs.h"
#include "model/root.h"

#include <string>

namespace
{
using juce::Colour;

constexpr juce::uint32 background = 0xff3e3e3e;
constexpr juce::uint32 panel = 0xff111111;
constexpr juce::uint32 labelColour = 0xffededed;
constexpr int toggleWidth = 200;
constexpr int toggleHeight = 20;

// Each flag's text and place; flag 2 has no toggle.
struct FlagPlace
{
    const char* text;
    int x;
    int y;
};
// Indexed by bit number of remoteIoenable, so the order of the entries is fixed by the mask and
// not by the layout. Captions that occur twice belong to different columns: entry 3 at x 240 lies
// under "MIDI Receive", entry 4 at x 440 under "MIDI Transmit".
constexpr FlagPlace flagPlaces[MidiSetup::flagCount] = {
    { "MIDI In/Out", 240, 34 },     { "Card MIDI", 240, 54 },     { nullptr, 0, 0 },
    { "Program change", 240, 134 }, { "Program change", 440, 134 }, { "Fader pos CC", 240, 154 },
    { "Fader pos CC", 440, 154 },   { "Ch mute CC", 240, 174 },   { "Ch mute CC", 440, 174 },
    { "Ch pan CC", 240, 194 },      { "Ch pan CC", 440, 194 },    { "OSC over MIDI Sysex", 240, 214 },
    { "K-TOUCH over MIDI", 240, 274 }, { "K-TOUCH over Ethernet", 240, 294 },
};

// The place is the top left of a box 200 wide and 30 high in which the text is centred vertically,
// so y is not the baseline.
struct Label
{
    const char* text;
    int x;
    int y;
    bool bold;
};
constexpr Label labels[] = {
    { "Mackie Control (Edit)", 40, 6, true },   { "Controlled Fader Bank", 40, 66, true },
    { "Remote Interface (Edit)", 40, 126, true }, { "MIDI Control Interface", 240, 6, true },
    { "MIDI Receive", 240, 106, true },         { "MIDI Transmit", 440, 106, true },
    { "K-TOUCH Remote Control", 240, 246, true }, { "MIDI Input", 40, 146, false },
    { "MIDI Output", 40, 206, false },
};

Cparam* remoteEnable() { return root->prefs->remoteEnable; }
bool remoteOn() { return remoteEnable()->value == 1; }

// The user fader bank the surface follows, null for all strips.
const Cparam* followedBankCount()
{
    // The value 1 picks bank[5] and 2 picks bank[6]; any other value gives null, which
    // redefineBank takes as the full range.
    const int m = root->guiprefs->midibank->value;
    return m == 1 || m == 2 ? root->guiprefs->bank[m == 1 ? 5 : 6]->count : nullptr;
}

// A device is stored by its Latin-1 bytes, so one named beyond Latin-1 is
// stored with '?' and only its listed entry names it again; -1 for none.
int storedDeviceIndex(const juce::StringArray& names, const Cparam* stored)
{
    const char* bytes = stored->getStringRef();
    const std::string wanted = bytes != nullptr ? bytes : "";
    for (int i = 0; i < names.size(); ++i)
        if (latin1_fromString(names[i]) == wanted)
            return i;
    return -1;
}

// The name to open a stored device by; a device missing from the list may
// have been plugged in since it was read, so its stored text is tried.
juce::String storedDevice(const juce::StringArray& names, const Cparam* stored)
{
    const int i = storedDeviceIndex(names, stored);
    return i >= 0 ? names[i] : latin1_textOf(stored);
}
} // namespace

// Loads the local flags from the mask before the toggles are bound to them, and reads the devices
// last, when both boxes are set up.
MidiSetup::MidiSetup()
{
    setName("MidiSetup");
    addAndMakeVisible(enable);
    enable.setParam(remoteEnable());
    bank.addItem("All (default)", 1);
    bank.addItem("User 1", 2);
    bank.addItem("User 2", 3);
    addAndMakeVisible(bank);
    bank.setParam(root->guiprefs->midibank);
    bank.addListener(this);
    for (juce::ComboBox* box : { &input, &output })
    {
        box->setTextWhenNothingSelected("select...");
        box->addListener(this);
        addAndMakeVisible(*box);
    }
    Cparam* const ioenable = root->prefs->remoteIoenable;
    for (int b = 0; b < flagCount; ++b)
    {
        Cparam* flag = local->setup->midiIO[b];
        // Loaded for a flag without a toggle too, so that all local flags agree with the mask. For
        // a mask of 5, flags 0 and 2 become 1 and the others 0.
        flag->setInt((ioenable->value >> b) & 1);
        if (flagPlaces[b].text == nullptr)
            continue;
        auto t = std::make_unique<tButton>(flagPlaces[b].text, 0);
        t->setParam(flag);
        addAndMakeVisible(*t);
        toggles[static_cast<size_t>(b)] = std::move(t);
    }
    getMidiDevices();
}

MidiSetup::~MidiSetup()
{
    bank.removeListener(this);
    input.removeListener(this);
    output.removeListener(this);
}

// Rebuilds one device box and opens the stored device if it is listed. Filling and selecting send
// no notification, because comboBoxChanged would treat that as a user's choice and switch the
// remote off.
void MidiSetup::chooseDevice(juce::ComboBox& box, const juce::StringArray& names, Cparam* stored)
{
    const bool isInput = &box == &input;
    box.clear(juce::dontSendNotification);
    box.setTextWhenNothingSelected("select...");
    for (int i = 0; i < names.size(); ++i)
        box.addItem(names[i], i + 1);
    const int i = storedDeviceIndex(names, stored);
    if (i < 0)
    {
        // A stored device that is not in the list is forgotten: its text is emptied and the box
        // stays on "select...".
        latin1_setText(stored, {});
        return;
    }
    if (midi_com != nullptr)
        isInput ? midi_com->setMidiInputDevice(names[i]) : midi_com->setMidiOutputDevice(names[i]);
    box.setSelectedId(i + 1, juce::dontSendNotification);
}

void MidiSetup::getMidiDevices()
{
    inputNames = midi_com != nullptr ? midi_com->inputNames() : juce::StringArray();
    outputNames = midi_com != nullptr ? midi_com->outputNames() : juce::StringArray();
    chooseDevice(input, inputNames, root->guiprefs->midiin);
    chooseDevice(output, outputNames, root->guiprefs->midiout);
}

// Handles the bank box and both device boxes. Picking a device switches the remote off, opens the
// new port and stores its name; the remote has to be enabled again afterwards.
void MidiSetup::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &bank)
    {
        // The box's own listener may come after this one.
        bank.comboBoxChanged(box);
        // Runs after the box has handled its own change, so that the surface is activated with the
        // new bank.
        midi_mc_activate(remoteOn());
        return;
    }
    const bool isInput = box == &input;
    if (!isInput && box != &output)
        return;
    const juce::StringArray& names = isInput ? inputNames : outputNames;
    // Item ids are the list index plus one: id 3 is names[2]. With nothing selected the id is 0,
    // the index -1, and the name stays empty.
    const int i = box->getSelectedId() - 1;
    const juce::String name = i >= 0 && i < names.size() ? names[i] : juce::String();
    remoteEnable()->setInt(0);
    if (midi_com != nullptr)
        isInput ? midi_com->setMidiInputDevice(name) : midi_com->setMidiOutputDevice(name);
    latin1_setText(isInput ? root->guiprefs->midiin : root->guiprefs->midiout, name);
}

// Sorts records by the identity of the parameter they carry. The node must be known to be a
// parameter before the second cast. followedBankCount can be null when no user bank is followed,
// and then matches nothing.
void MidiSetup::processMessage(const sMSG* msg)
{
    if (msg == nullptr || msg->kind != MSG_NOTIFY || msg->payload == nullptr)
        return;
    const auto* node = static_cast<const Cnode*>(msg->payload);
    if (!node->isParam())
        return;
    const auto* p = static_cast<const Cparam*>(node);
    if (p == remoteEnable())
        remoteChanged();
    else if (p == root->prefs->remoteIoenable)
        ioenableChanged();
    else if (p == root->guiprefs->midibank || (p != nullptr && p == followedBankCount()))
        redefineBank();
    else
        for (int b = 0; b < flagCount; ++b)
            if (p == local->setup->midiIO[b])
                flagChanged(b);
}

// Switching on opens the stored devices and falls back to off when neither an input nor an output
// could be opened; one of the two is enough. Switching off reads the device lists afresh.
void MidiSetup::remoteChanged()
{
    enable.setToggleState(remoteOn(), juce::dontSendNotification);
    if (remoteOn())
    {
        if (midi_com != nullptr)
        {
            midi_com->setMidiInputDevice(storedDevice(inputNames, root->guiprefs->midiin));
            midi_com->setMidiOutputDevice(storedDevice(outputNames, root->guiprefs->midiout));
        }
        if (midi_com == nullptr || (!midi_com->inputEnabled() && !midi_com->outputOpen()))
            remoteEnable()->setInt(0);
    }
    else
        getMidiDevices();
    // The switch is read again here because the failed opening above may have just reset it.
    midi_mc_activate(remoteOn());
}

void MidiSetup::ioenableChanged()
{
    const int v = root->prefs->remoteIoenable->value;
    for (int b = 0; b < flagCount; ++b)
        local->setup->midiIO[b]->setInt((v >> b) & 1);
}

// Folds one flag into the mask and leaves the other bits alone. With a mask of 5, setting flag 1
// gives 5 | 2 = 7, and clearing flag 0 gives 5 & ~1 = 4. The new mask is stored even without a
// connection; only the sending depends on one.
void MidiSetup::flagChanged(int b)
{
    Cparam* ioenable = root->prefs->remoteIoenable;
    const int bit = 1 << b;
    const int v = local->setup->midiIO[b]->value != 0 ? ioenable->value | bit : ioenable->value & ~bit;
    // The flags also follow the console's value: only a click changes it.
    if (v == ioenable->value)
        return;
    ioenable->setInt(v);
    if (osc_subs != nullptr && app_connected())
    {
        osc_subs->sendParam(ioenable);
        juce::Thread::sleep(1);
    }
}

// Limits the surface's first channel so that a group of eight still fits the followed bank: a
// count of 20 gives a top of 12, a count below 8 gives 0 and not a negative limit. The other
// properties of the parameter are passed back unchanged.
void MidiSetup::redefineBank()
{
    Cparam* channel = local->midi->channel;
    const Cparam* count = followedBankCount();
    const int top = count == nullptr ? 72 : juce::jmax(count->value - 8, 0);
    channel->reconfigure(channel->kind, 0, top, channel->fmin, channel->fmax, channel->data, channel->count,
                         channel->unit);
    // The old position may lie beyond the new top, so it returns to 0 and is marked as not valid
    // before the surface is activated again.
    channel->value = 0;
    channel->valid = false;
    midi_mc_activate(remoteOn());
}

void MidiSetup::resized()
{
    enable.setBounds(40, 34, 100, 26);
    bank.setBounds(40, 92, 176, 24);
    input.setBounds(40, 172, 176, 24);
    output.setBounds(40, 232, 176, 24);
    for (int b = 0; b < flagCount; ++b)
        if (tButton* t = flagToggle(b))
            t->setBounds(flagPlaces[b].x, flagPlaces[b].y, toggleWidth, toggleHeight);
}

void MidiSetup::paint(juce::Graphics& g)
{
    g.fillAll(Colour(background));
    g.setColour(Colour(panel));
    // The dark panel starts at x 230 and ends 5 pixels before the right edge: a width of 700 makes
    // it 465 wide.
    g.fillRect(juce::Rectangle<int>(230, 5, getWidth() - 5 - 230, getHeight() - 10));
    g.setColour(Colour(labelColour));
    for (const Label& l : labels)
    {
        g.setFont(juce::Font("Arial", 15.0f, l.bold ? juce::Font::bold : juce::Font::plain));
        g.drawText(l.text, l.x, l.y, 200, 30, juce::Justification::centredLeft, false);
    }
}
