// Buttons here are pressed with the pointer. The framework lets a button
// that holds the keyboard focus act on Return, and the focus lands on
// buttons the user never clicked: the compact toggle after every page
// change, a page's first button when its window gets the focus back. A
// stray Return then toggled the top bar or asked to link channels. The
// guard listens on every button that takes the focus and keeps Return and
// space from it; the key commands still see the two keys. Buttons of modal
// boxes (message boxes, file dialogs, pop-ups) keep their keys.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class ButtonKeyGuard : private juce::FocusChangeListener, private juce::KeyListener
{
public:
    // mappings: the key commands' mapping set of the moment (may be null).
    explicit ButtonKeyGuard(std::function<juce::KeyPressMappingSet*()> mappings);
    ~ButtonKeyGuard() override;
    ButtonKeyGuard(const ButtonKeyGuard&) = delete;
    ButtonKeyGuard& operator=(const ButtonKeyGuard&) = delete;

    // Guards the button at once; the focus listener does so only once the
    // message loop has run.
    void guard(juce::Button& button);

private:
    void globalFocusChanged(juce::Component* focused) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;

    const std::function<juce::KeyPressMappingSet*()> mappings;
    std::vector<juce::Component::SafePointer<juce::Button>> guarded;
};
