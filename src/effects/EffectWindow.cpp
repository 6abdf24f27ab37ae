#include "effects/EffectWindow.h"

#include "effects/ChannelFx.h"
#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/latin1.h"
#include "widgets/windowplace.h"

FxWindowHooks fxwindow_hooks;

namespace
{
Cwindowstate* stateEntry(int fx) { return root->guiprefs->windows[EffectWindow::firstEntry + fx]; }

// Shared by the eight effect windows.
Cparam* pinFlag() { return root->guiprefs->winontop[0]; }

juce::String withoutFullScreen(const juce::String& state)
{
    const juce::String text = state.trimStart();
    return text.startsWithIgnoreCase("fs") ? text.fromFirstOccurrenceOf(" ", false, false) : text;
}
} // namespace

EffectWindow::EffectWindow(int slot, const juce::String& title)
    : juce::DocumentWindow(title, juce::Colour(background), juce::DocumentWindow::allButtons, false), fx(slot)
{
    setColour(juce::DocumentWindow::textColourId, juce::Colour(titleText));
    setUsingNativeTitleBar(false);
    setResizable(false, false);
    setFixedSize();
}

EffectWindow::~EffectWindow()
{
    const std::string state = windowplace_state(*this);
    stateEntry(fx)->state->setString(state.c_str(), static_cast<int>(state.size()));
}

bool EffectWindow::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey || key.getModifiers().isAnyModifierKeyDown())
        return false;
    closeButtonPressed();
    return true;
}

void EffectWindow::closeButtonPressed()
{
    // The last step deletes this window: nothing of it is read after.
    const int slot = fx;
    stateEntry(slot)->actpage->setInt(0);
    clearContentComponent();
    fxcomp[static_cast<size_t>(slot)].reset();
    fxpage[static_cast<size_t>(slot)].reset();
}

void EffectWindow::maximiseButtonPressed()
{
    pinFlag()->setInt(pinFlag()->value != 0 ? 0 : 1);
    applyPin();
}

void EffectWindow::applyPin()
{
    const bool pinned = pinFlag()->value != 0;
    if (pinned || isAlwaysOnTop())
        setAlwaysOnTop(pinned);
    if (auto* button = getMaximiseButton())
        button->setToggleState(pinned, juce::dontSendNotification);
}

void EffectWindow::restorePlace()
{
    const juce::String stored = latin1_toString(stateEntry(fx)->state->getStringRef());
    const std::optional<juce::String> usable =
        stored.length() >= usableStateLength && fxwindow_hooks.usableState ? fxwindow_hooks.usableState(stored)
                                                                             : std::nullopt;
    // A stored place never makes the window full screen or bigger.
    if (usable && restoreWindowStateFromString(withoutFullScreen(*usable)))
    {
        setFixedSize();
        if (fxwindow_hooks.keepOnScreen)
            fxwindow_hooks.keepOnScreen(*this);
        return;
    }
    centreWithSize(getWidth(), getHeight());
}

void EffectWindow::present(CEffectComponent& content)
{
    // Fixed size and the program's own title bar are set once, when the
    // window is made.
    setContentNonOwned(&content, false);
    front.showInFront();
    // Keys reach the window through its content; the window itself need not
    // hold the focus.
    setWantsKeyboardFocus(false);
    if (fxwindow_hooks.keyMappings)
        if (juce::KeyListener* mappings = fxwindow_hooks.keyMappings())
            addKeyListener(mappings);
}

void EffectWindow::setFixedSize() { setContentComponentSize(CEffectComponent::width, CEffectComponent::height); }
