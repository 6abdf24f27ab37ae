/*
 * Implements the MIDI catalogue on JUCE's device classes. Names are turned into device identifiers
 * by a fresh search of the system's list at each opening, and an opened device is wrapped in an
 * object that owns it. A failed search or opening comes back as null.
 */
#include "MidiPorts.h"

namespace midi
{
namespace
{
// Without the ALSA sequencer device the system has no MIDI, and every look
// for devices would only print ALSA's complaint to the terminal.
bool haveMidiService()
{
#if JUCE_LINUX
    // With this node absent the device lists below are empty, so lookups by name fail without JUCE
    // being asked.
    return juce::File("/dev/snd/seq").exists();
#else
    return true;
#endif
}

juce::Array<juce::MidiDeviceInfo> inputDevices()
{
    return haveMidiService() ? juce::MidiInput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo>();
}

juce::Array<juce::MidiDeviceInfo> outputDevices()
{
    return haveMidiService() ? juce::MidiOutput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo>();
}

juce::StringArray namesOf(const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (const auto& d : devices)
        names.add(d.name);
    return names;
}

// The identifier of the first device called name, or empty.
juce::String identifierOf(const juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& name)
{
    // When two devices share a name the first in the list wins, and the second cannot be reached
    // by name.
    for (const auto& d : devices)
        if (d.name == name)
            return d.identifier;
    return {};
}

class SystemSink : public MidiSink
{
public:
    explicit SystemSink(std::unique_ptr<juce::MidiOutput> device) : device(std::move(device)) {}
    // Relies on a non-null device, which openOutput checks before it builds the sink.
    void send(const juce::MidiMessage& message) override { device->sendMessageNow(message); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

class SystemInput : public MidiInputPort
{
public:
    // The parameter hides the member of the same name and is empty after the move, hence
    // this->device.
    explicit SystemInput(std::unique_ptr<juce::MidiInput> device) : device(std::move(device)) { this->device->start(); }
    // Stops delivery before the member's destructor closes the device.
    ~SystemInput() override { device->stop(); }

private:
    std::unique_ptr<juce::MidiInput> device;
};

class SystemCatalogue : public MidiCatalogue
{
public:
    juce::StringArray inputNames() override { return namesOf(inputDevices()); }
    juce::StringArray outputNames() override { return namesOf(outputDevices()); }

    std::unique_ptr<MidiInputPort> openInput(const juce::String& name, juce::MidiInputCallback& callback) override
    {
        const juce::String id = identifierOf(inputDevices(), name);
        // An empty identifier means that no listed device has the name, for instance because it
        // was unplugged after the names were read.
        if (id.isEmpty())
            return nullptr;
        auto device = juce::MidiInput::openDevice(id, &callback);
        return device == nullptr ? nullptr : std::make_unique<SystemInput>(std::move(device));
    }

    std::unique_ptr<MidiSink> openOutput(const juce::String& name) override
    {
        const juce::String id = identifierOf(outputDevices(), name);
        if (id.isEmpty())
            return nullptr;
        // Opening can still fail for a listed device, so the result is tested before it is
        // wrapped.
        auto device = juce::MidiOutput::openDevice(id);
        return device == nullptr ? nullptr : std::make_unique<SystemSink>(std::move(device));
    }
};
} // namespace

std::unique_ptr<MidiCatalogue> systemCatalogue() { return std::make_unique<SystemCatalogue>(); }
} // namespace midi
