// The floating window of one effect slot. It shows the slot's content
// component without owning it, keeps its place and open flag in the slot's
// `/-guiprefs/windows` entry ("fx1" to "fx8") and uses its maximise button as
// the pin shared by all effect windows. Closing deletes the window; the
// slot's editor and side panels stay.
#pragma once

#include "widgets/frontwindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// What the effect windows need of the application around them; filled at
// start. An empty entry stands for a part that is absent.
struct FxWindowHooks
{
    // The key-command mappings: every shown effect window listens with them,
    // so that the key commands work while it is in front.
    std::function<juce::KeyListener*()> keyMappings;
    // The stored window-state text to place a window by, or nothing when it
    // cannot describe a window on the screens. Without it no stored place is
    // used.
    std::function<std::optional<juce::String>(const juce::String&)> usableState;
    // Moves a window placed by its stored state onto the screen it is most
    // on.
    std::function<void(juce::Component&)> keepOnScreen;
};
extern FxWindowHooks fxwindow_hooks;

class CEffectComponent;

class EffectWindow : public juce::DocumentWindow
{
public:
    static constexpr juce::uint32 background = 0xff111111;
    static constexpr juce::uint32 titleText = 0xff63a9ff;
    // The window entry of slot 0; the other slots follow.
    static constexpr int firstEntry = 19;
    // Shorter stored states hold no place.
    static constexpr int usableStateLength = 11;

    // On the desktop once it is first shown (present).
    EffectWindow(int fx, const juce::String& title);
    // Stores the window's place in the slot's entry.
    ~EffectWindow() override;
    EffectWindow(const EffectWindow&) = delete;
    EffectWindow& operator=(const EffectWindow&) = delete;

    // Escape without a modifier closes.
    bool keyPressed(const juce::KeyPress& key) override;
    // Clears the open flag and deletes the slot's content component and
    // then the window itself.
    void closeButtonPressed() override;
    // The pin: flips the flag of all effect windows and applies it here.
    void maximiseButtonPressed() override;

    // Places a new window by the slot's stored state, or centres it when
    // there is none; the size stays fixed either way.
    void restorePlace();
    // Keeps the window on top as the pin flag says and shows the flag on
    // the maximise button.
    void applyPin();
    // Shows content in front, with the key commands listening (FrontWindow:
    // the window takes the focus unless the console asked for it).
    void present(CEffectComponent& content);
    // The one size of every effect window: the content, the title bar and
    // the frame.
    void setFixedSize();

    const int fx;

private:
    FrontWindow front{ *this };
};
