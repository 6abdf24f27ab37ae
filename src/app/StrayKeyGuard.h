// Buttons here are pressed with the pointer. The framework lets a button
// that holds the keyboard focus act on Return, and the focus lands on
// buttons the user never clicked: the compact toggle after every page
// change, a page's first button when its window gets the focus back. A
// stray Return then toggled the top bar or asked to link channels. The
// guard listens on every button that takes the focus and keeps Return and
// space from it; the key commands still see the two keys.
//
// A combo box opens on Return and steps its value on the cursor keys. It
// keeps those keys only while the user gave it the focus, by clicking it or
// tabbing to it; where the focus only landed on it (its page came up, its
// window got the focus back) the keys go to the key commands instead, so
// that the cursor keys still step through the channels.
//
// A text box the user types into may close without the user ending the
// entry: the entry it edits is gone, its page went away. The focus then
// lands on a control or a window whose keys are key commands, and the rest
// of what the user types would mute and solo channels on a live console.
// Those keys go nowhere until the user clicks somewhere.
//
// Buttons and combo boxes of modal boxes (message boxes, file dialogs,
// pop-ups) keep their keys.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class StrayKeyGuard : private juce::FocusChangeListener, private juce::KeyListener, private juce::MouseListener
{
public:
    // mappings: the key commands' mapping set of the moment (may be null).
    explicit StrayKeyGuard(std::function<juce::KeyPressMappingSet*()> mappings);
    ~StrayKeyGuard() override;
    StrayKeyGuard(const StrayKeyGuard&) = delete;
    StrayKeyGuard& operator=(const StrayKeyGuard&) = delete;

    // Guards the button at once; the focus listener does so only once the
    // message loop has run.
    void guard(juce::Button& button);

private:
    void globalFocusChanged(juce::Component* focused) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    void mouseDown(const juce::MouseEvent& e) override;

    void listenTo(juce::Component& component);
    // Hands the key to the key commands in place of the control.
    bool toKeyCommands(const juce::KeyPress& key, juce::Component* origin);
    bool comboBoxKeyPressed(const juce::KeyPress& key, juce::ComboBox& box);
    // Follows the text box holding the focus; starts holding keys where it
    // closed under the user's hands.
    void followTextBox(juce::Component* focused);
    void holdKeysIn(juce::Component* focused);

    const std::function<juce::KeyPressMappingSet*()> mappings;
    std::vector<juce::Component::SafePointer<juce::Component>> listened;
    // The combo box the user gave the focus to (none when the focus only
    // landed on it).
    juce::Component::SafePointer<juce::Component> userFocused;
    // A Tab key is moving the focus: the next control to get it is the
    // user's choice.
    bool tabbing = false;

    // The text box that has the focus, and its window.
    juce::Component::SafePointer<juce::Component> textBox, textBoxWindow;
    bool followingTextBox = false;
    // The user ended the entry: a key that is no typing (Return, Escape, a
    // key command) or a click.
    bool entryEndedByUser = false;
    // Keys go nowhere until the next click.
    bool keysHeld = false;
};
