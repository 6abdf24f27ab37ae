// Operations of subsystems that come after the surface and the key commands:
// the channel-preset dialogs of the library, the recorder's transport,
// talkback and the effect windows. The callers (the key commands, the top
// bar) reach them only through these tables, which the application fills at
// start as each subsystem arrives; while an entry is empty its call does
// nothing.
#pragma once

#include <functional>

struct ServiceHooks
{
    // Save dialog for a ".chn" file with the blocks of strip (0-79) that
    // `lib/chanscope` selects.
    std::function<void(int strip)> saveAsChannelPreset;
    // Open dialog for a ".chn" file, then the paste pop-up, which applies
    // the `lib/bchnscope` scope.
    std::function<void()> loadChannelPreset;
    // USB recorder transport: 0 stop, 1 play/pause, 2 rewind, 3 fast
    // forward, 4 record.
    std::function<void(int button)> rec_tapeButtonPressed;
    // Talkback A (0) or B (1) pressed or released.
    std::function<void(int talkback, bool pressed)> talk_button;
};
extern ServiceHooks service_hooks;

struct EffectWindowHooks
{
    // Effect slot fx (0-7): with show false an open window closes, else the
    // slot's effect window is built and shown.
    std::function<void(int fx, bool show)> showEffectWindow;
};
extern EffectWindowHooks effectwindow_hooks;

// Calls an entry of a table when it is filled.
template <class Signature, class... Args> void hooks_call(const std::function<Signature>& hook, Args... args)
{
    if (hook)
        hook(args...);
}
