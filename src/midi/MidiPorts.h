// The MIDI devices under the communicator: a catalogue that lists the
// system's input and output devices by name and opens them by name, an open
// output (a sink for messages) and an open input (delivering to a callback
// until it is closed). The system's catalogue uses the framework's devices;
// on a machine without MIDI it lists nothing and opens nothing.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace midi
{
// An open output device; deleting it closes the device.
class MidiSink
{
public:
    virtual ~MidiSink() = default;
    virtual void send(const juce::MidiMessage& message) = 0;
};

// An open, started input device; deleting it stops delivery and closes it.
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
};

class MidiCatalogue
{
public:
    virtual ~MidiCatalogue() = default;
    // Device names in the system's order.
    virtual juce::StringArray inputNames() = 0;
    virtual juce::StringArray outputNames() = 0;
    // The first device of that name, opened; null when no device has the
    // name or it cannot be opened.
    virtual std::unique_ptr<MidiInputPort> openInput(const juce::String& name, juce::MidiInputCallback& callback) = 0;
    virtual std::unique_ptr<MidiSink> openOutput(const juce::String& name) = 0;
};

std::unique_ptr<MidiCatalogue> systemCatalogue();
} // namespace midi
