/*
 * Carries surface messages to the open MIDI output and passes received ones to the installed
 * decoder. Direct sends go out on the caller's thread, while deferLowerRow only stores a row and
 * wakes run, which sends the latest one later. The output, the stored row and its flag are shared
 * between threads and are touched under the connection lock.
 */
#include "MidiCom.h"

#include <cstring>

juce::CriticalSection MidiConnectionCriticalSection;
midi::CMidiCom* midi_com = nullptr;

namespace midi
{
namespace
{
// The plain letter of each Latin-1 character from U+00C0 to U+00FF.
constexpr char latin1Letters[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
// 64 letters and the terminating zero.
static_assert(sizeof latin1Letters == 0x40 + 1, "one letter per character");

uint8_t sevenBit(uint8_t c)
{
    if (c < 0x80)
        return c;
    // 0xE9 gives index 0x29, the letter 'e'; 0x80 to 0xBF have no entry and become '?'.
    return c >= 0xC0 ? static_cast<uint8_t>(latin1Letters[c - 0xC0]) : static_cast<uint8_t>('?');
}
} // namespace

void sevenBitSysEx(uint8_t* message, int size)
{
    // The first and last bytes are the F0 and F7 frame, which must keep their high bit.
    for (int i = 1; i < size - 1; ++i)
        message[i] = sevenBit(message[i]);
}

void CMidiInputCb::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    // Loaded once, so the pointer tested is the pointer called even if the decoder is changed
    // meanwhile.
    if (const Decoder decode = decoder.load())
        decode(message);
}

CMidiCom::CMidiCom(std::unique_ptr<MidiCatalogue> catalogue) : juce::Thread("MidiCom"), catalogue(std::move(catalogue))
{
}

CMidiCom::~CMidiCom()
{
    // The thread ends first because it uses the output.
    stopThread(200);
    input.reset();
    {
        const juce::ScopedLock lock(MidiConnectionCriticalSection);
        output.reset();
    }
    if (midi_com == this)
        midi_com = nullptr;
    if (midicom == this)
        midicom = nullptr;
}

void CMidiCom::setMidiInputDevice(const juce::String& name)
{
    if (name == inputName)
        return;
    input.reset();
    inputName = name;
    input = catalogue->openInput(name, callback);
}

void CMidiCom::setMidiOutputDevice(const juce::String& name)
{
    const bool reopen = name != outputName || !outputOpen();
    if (reopen && catalogue->outputNames().contains(name))
    {
        // Opened before the lock is taken, so that senders do not wait for the device. A listed
        // device that fails to open leaves no output.
        std::unique_ptr<MidiSink> opened = catalogue->openOutput(name);
        // A send on another thread holds the lock while it uses the output,
        // so the old device is closed only between two sends.
        const juce::ScopedLock lock(MidiConnectionCriticalSection);
        output = std::move(opened);
    }
    outputName = name;
    startThread();
    // A row may have waited for an output.
    notify();
}

bool CMidiCom::outputOpen() const
{
    const juce::ScopedLock lock(MidiConnectionCriticalSection);
    return output != nullptr;
}

void CMidiCom::send(const juce::MidiMessage& message)
{
    const juce::ScopedLock lock(MidiConnectionCriticalSection);
    if (output != nullptr)
        output->send(message);
}

void CMidiCom::sendMessage(int status, int data1, int data2)
{
    send(juce::MidiMessage(status & 0xFF, data1 & 0xFF, data2 & 0xFF));
}

void CMidiCom::sendSysExMessage(const uint8_t* cell)
{
    uint8_t message[cellSize];
    std::memcpy(message, cell, cellSize);
    sevenBitSysEx(message, cellSize);
    send(juce::MidiMessage(message, cellSize));
}

void CMidiCom::deferLowerRow(const uint8_t* row)
{
    {
        const juce::ScopedLock lock(MidiConnectionCriticalSection);
        std::memcpy(mididata, row, rowSize);
        sevenBitSysEx(mididata, rowSize);
        sendflag = true;
    }
    notify();
}

bool CMidiCom::rowWaiting() const
{
    const juce::ScopedLock lock(MidiConnectionCriticalSection);
    return sendflag;
}

bool CMidiCom::rowReady() const
{
    const juce::ScopedLock lock(MidiConnectionCriticalSection);
    return sendflag && output != nullptr;
}

void CMidiCom::sendWaitingRow()
{
    const juce::ScopedLock lock(MidiConnectionCriticalSection);
    // Checked again because the output may have been replaced during the gathering sleep.
    if (!sendflag || output == nullptr)
        return;
    output->send(juce::MidiMessage(mididata, rowSize));
    sendflag = false;
}

void CMidiCom::run()
{
    while (!threadShouldExit())
    {
        // Woken by a new row, a new output or the request to stop.
        if (!rowReady())
        {
            // A notify that comes between the check and this wait is kept by the event, so the
            // wait returns at once.
            wait(-1);
            continue;
        }
        // A row stored at 0 ms goes out at 50, with a change from 20 ms already in it; a change at
        // 60 ms goes out at 150.
        sleep(gatherMs);
        sendWaitingRow();
        sleep(periodMs - gatherMs);
    }
}
} // namespace midi
