// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/keymodifiers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace
{
// The X library's own function, which the framework's bindings held before
// they were pointed at the one below. The framework calls it for every key
// press, before it makes the press of its copy of the modifier keys.
juce::X11Symbols::XLookupString lookUpThrough = nullptr;
// The display server's mask of the alt key.
unsigned int altMask = Mod1Mask;

// The modifier that the display server's mapping gives the left alt key.
unsigned int altMaskOf(::Display* display)
{
    auto& x = *juce::X11Symbols::getInstance();
    const ::KeyCode alt = x.xKeysymToKeycode(display, XK_Alt_L);
    XModifierKeymap* mapping = x.xGetModifierMapping(display);
    if (mapping == nullptr)
        return Mod1Mask;
    unsigned int mask = Mod1Mask;
    for (int k = 0; alt != 0 && k < 8 * mapping->max_keypermod; ++k)
        if (mapping->modifiermap[k] == alt)
            mask = 1u << (k / mapping->max_keypermod);
    x.xFreeModifiermap(mapping);
    return mask;
}

// Declared as the framework binds it.
int lookUpWithPressModifiers(XKeyEvent* press, const char* text, int bytes, KeySym* sym, XComposeStatus* status)
{
    if (press != nullptr && juce::MessageManager::existsAndIsCurrentThread())
    {
        const std::pair<unsigned int, int> modifiers[] = { { ShiftMask, juce::ModifierKeys::shiftModifier },
                                                           { ControlMask, juce::ModifierKeys::ctrlModifier },
                                                           { altMask, juce::ModifierKeys::altModifier } };
        int held = 0;
        for (const auto& [mask, modifier] : modifiers)
            if ((press->state & mask) != 0)
                held |= modifier;
        auto& current = juce::ModifierKeys::currentModifiers;
        current = current.withOnlyMouseButtons().withFlags(held);
    }
    return lookUpThrough(press, text, bytes, sym, status);
}
} // namespace

void keymodifiers_followPresses()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || system->getDisplay() == nullptr)
        return;
    auto* x = juce::X11Symbols::getInstance();
    if (x->xLookupString == lookUpWithPressModifiers)
        return;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    altMask = altMaskOf(system->getDisplay());
    lookUpThrough = x->xLookupString;
    x->xLookupString = lookUpWithPressModifiers;
}
