// A device catalogue for the communicator's tests: input and output names
// set by the test, an event log of opens and closes, and outputs that record
// every message with the time it arrived. A recording output also notes two
// faults: a send that overlaps another send, and a close while the MIDI
// connection lock is free (a send on another thread could then use the
// closed device).
#pragma once

#include "midi/MidiCom.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

struct SentMessage
{
    std::string device;
    Bytes bytes;
    Clock::time_point at;
};

class FakeCatalogue : public midi::MidiCatalogue
{
public:
    juce::StringArray inputNames() override { return inputs; }
    juce::StringArray outputNames() override { return outputs; }

    std::unique_ptr<midi::MidiInputPort> openInput(const juce::String& name, juce::MidiInputCallback& cb) override
    {
        if (!inputs.contains(name))
            return nullptr;
        return std::make_unique<Input>(*this, name.toStdString(), cb);
    }

    std::unique_ptr<midi::MidiSink> openOutput(const juce::String& name) override
    {
        if (!outputs.contains(name))
            return nullptr;
        return std::make_unique<Output>(*this, name.toStdString());
    }

    // What the open input's device would deliver; any thread.
    void deliver(const juce::MidiMessage& message)
    {
        if (juce::MidiInputCallback* cb = callback.load())
            cb->handleIncomingMidiMessage(nullptr, message);
    }

    std::vector<SentMessage> sent()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return sentMessages;
    }

    juce::StringArray inputs;
    juce::StringArray outputs;
    // "open in A", "close out B", ... in order.
    std::vector<std::string> events;
    std::atomic<juce::MidiInputCallback*> callback{ nullptr };
    std::atomic<int> overlappingSends{ 0 };
    std::atomic<int> closesWithoutLock{ 0 };

private:
    class Input : public midi::MidiInputPort
    {
    public:
        Input(FakeCatalogue& c, std::string name, juce::MidiInputCallback& cb) : catalogue(c), name(std::move(name))
        {
            catalogue.events.push_back("open in " + this->name);
            catalogue.callback = &cb;
        }
        ~Input() override
        {
            catalogue.callback = nullptr;
            catalogue.events.push_back("close in " + name);
        }

    private:
        FakeCatalogue& catalogue;
        const std::string name;
    };

    class Output : public midi::MidiSink
    {
    public:
        Output(FakeCatalogue& c, std::string name) : catalogue(c), name(std::move(name))
        {
            catalogue.events.push_back("open out " + this->name);
        }
        ~Output() override
        {
            // The lock is recursive, so only another thread can tell whether
            // this one holds it.
            bool lockFree = false;
            std::thread([&] {
                lockFree = MidiConnectionCriticalSection.tryEnter();
                if (lockFree)
                    MidiConnectionCriticalSection.exit();
            }).join();
            if (lockFree)
                ++catalogue.closesWithoutLock;
            catalogue.events.push_back("close out " + name);
        }

        void send(const juce::MidiMessage& message) override
        {
            if (++inside > 1)
                ++catalogue.overlappingSends;
            std::this_thread::yield();
            const uint8_t* data = message.getRawData();
            SentMessage m{ name, Bytes(data, data + message.getRawDataSize()), Clock::now() };
            {
                const std::lock_guard<std::mutex> lock(catalogue.mutex);
                catalogue.sentMessages.push_back(std::move(m));
            }
            --inside;
        }

    private:
        FakeCatalogue& catalogue;
        const std::string name;
        std::atomic<int> inside{ 0 };
    };

    std::mutex mutex;
    std::vector<SentMessage> sentMessages;
};
