// The MIDI communicator: the program's one gateway to MIDI. It opens one
// input and one output device chosen by name, hands what the input receives
// to the control-surface decoder, sends every surface message whole under
// the MIDI connection lock, and runs the thread "MidiCom" that sends the
// deferred lower display row at most once per 100 ms.
#pragma once

#include "MidiPorts.h"

#include "model/midiremote.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>

// Serialises every MIDI output, the replacement of the open output and the
// hand-over of the deferred row. Recursive.
extern juce::CriticalSection MidiConnectionCriticalSection;

namespace midi
{
// Receives on the framework's MIDI input thread.
class CMidiInputCb : public juce::MidiInputCallback
{
public:
    using Decoder = void (*)(const juce::MidiMessage&);

    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;

    // The control-surface decoder; while none is installed every message is
    // ignored.
    std::atomic<Decoder> decoder{ nullptr };
};

// The program's instance is made by the main view and lives until the
// framework shuts down (hence DeletedAtShutdown).
class CMidiCom : public ::CMidiCom, public juce::Thread, private juce::DeletedAtShutdown
{
public:
    static constexpr int cellSize = 15;
    static constexpr int rowSize = 64;
    // The deferred row goes out at most once per period; a change waits the
    // gathering time first, so that the changes that follow it closely go
    // out in the same message.
    static constexpr int periodMs = 100;
    static constexpr int gatherMs = 50;

    explicit CMidiCom(std::unique_ptr<MidiCatalogue> catalogue);
    ~CMidiCom() override;
    CMidiCom(const CMidiCom&) = delete;
    CMidiCom& operator=(const CMidiCom&) = delete;

    // Message thread. Choosing the present input again does nothing; a name
    // no device has leaves no input open.
    void setMidiInputDevice(const juce::String& name);
    // Message thread. A name no device has keeps the open output; starts
    // the thread.
    void setMidiOutputDevice(const juce::String& name);

    // Any thread; dropped while no output is open. SysEx data bytes are
    // made 7-bit (see sevenBitSysEx).
    void sendMessage(int status, int data1, int data2) override;
    void sendSysExMessage(const uint8_t* cell) override;
    // Any thread: the whole lower display row (64 bytes of SysEx) replaces
    // the one waiting, if any.
    void deferLowerRow(const uint8_t* row);
    bool rowWaiting() const;

    juce::StringArray inputNames() { return catalogue->inputNames(); }
    juce::StringArray outputNames() { return catalogue->outputNames(); }
    bool inputEnabled() const { return input != nullptr; }
    bool outputOpen() const;
    CMidiInputCb& inputCallback() { return callback; }

    void run() override;

private:
    void send(const juce::MidiMessage& message);
    bool rowReady() const;
    void sendWaitingRow();

    std::unique_ptr<MidiCatalogue> catalogue;
    CMidiInputCb callback;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiSink> output;
    juce::String inputName;
    juce::String outputName;
    // The deferred row and whether it waits, under the connection lock.
    uint8_t mididata[rowSize] = {};
    bool sendflag = false;
};

// Replaces every data byte of a SysEx message (the bytes between F0 and F7)
// that is 0x80 or above, which would end the message on the wire: a Latin-1
// letter by its plain letter, anything else by '?'.
void sevenBitSysEx(uint8_t* message, int size);
} // namespace midi

// The program's communicator (also installed as the model's midicom).
extern midi::CMidiCom* midi_com;
