// What a Mackie Control surface sends: faders, V-Pots, the jog wheel and
// buttons, decoded on the framework's MIDI input thread into parameter
// changes (through the setters, so the surface is redrawn by the feedback
// rules) and calls into the user controls and the USB recorder.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

class Cparam;

// The operations of the pages above the MIDI layer that the surface works;
// filled by the application. Empty entries do nothing.
struct SurfaceInputHooks
{
    // A press of user button n (0-6) of set (0-2).
    void (*userButton)(int set, int n) = nullptr;
    // The USB recorder's transport: 0 stop, 1 play, 2 rewind, 3 fast
    // forward, 4 record.
    void (*tapeButton)(int button) = nullptr;
    // A turn of d detents (-3 to +3) of user encoder n (0-3) of the active
    // user set.
    void (*userEncoder)(int n, int d) = nullptr;
};
extern SurfaceInputHooks surface_input_hooks;

// The decoder: one complete message from the chosen input.
void midi_surface_input(const juce::MidiMessage& message);

// Moves through the console's screens: direction 0 up, 1 down, 2 left,
// 3 right, 4 zoom; jog for the jog wheel.
void midi_navigate(int direction, bool jog);

// A stepped turn of d detents on p, counting small turns in accumulator so
// that a parameter of few values moves one value per many detents.
void midi_stepped_turn(Cparam* p, int32_t& accumulator, int d);
