// What the top bar's buttons hand on to the libraries, talkback and the
// recorders. The main view fills the table at start with what exists; a hook
// left empty makes its button do only the top bar's own part.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Cparam;

struct TopBarHooks
{
    // Copies the selected channel into the channel copy buffer.
    void (*copy2Buffer)() = nullptr;
    // The channel paste pop-up for a copy source strip (-1: a channel preset
    // loaded from a file).
    std::unique_ptr<juce::Component> (*makePasteSelect)(int source) = nullptr;
    // The preset pop-up of the store (mode 0) or recall (mode 1) button,
    // for the channel editor's page.
    std::unique_ptr<juce::Component> (*makePresetSelect)(int mode, int page) = nullptr;
    // Talkback 0 (A) or 1 (B) pressed or released.
    void (*talk_button)(int talkback, bool pressed) = nullptr;
    // Transport buttons 0 stop, 1 play, 2 rewind, 3 fast forward, 4 record
    // of the USB recorder and of the card recorder.
    void (*rec_tapeButtonPressed)(int button) = nullptr;
    void (*quillControl_buttonPressed)(int button) = nullptr;
    // Sends one parameter to the console at once (nothing while offline).
    void (*sendParam)(Cparam* p) = nullptr;
};

extern TopBarHooks topbar_hooks;
