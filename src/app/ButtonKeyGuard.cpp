#include "ButtonKeyGuard.h"

#include <algorithm>

ButtonKeyGuard::ButtonKeyGuard(std::function<juce::KeyPressMappingSet*()> m) : mappings(std::move(m))
{
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

ButtonKeyGuard::~ButtonKeyGuard()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    for (auto& button : guarded)
        if (button != nullptr)
            button->removeKeyListener(this);
}

void ButtonKeyGuard::guard(juce::Button& button)
{
    guarded.erase(std::remove(guarded.begin(), guarded.end(), nullptr), guarded.end());
    if (std::find(guarded.begin(), guarded.end(), &button) != guarded.end())
        return;
    button.addKeyListener(this);
    guarded.emplace_back(&button);
}

void ButtonKeyGuard::globalFocusChanged(juce::Component* focused)
{
    if (auto* button = dynamic_cast<juce::Button*>(focused))
        guard(*button);
}

namespace
{
// Message boxes, file dialogs and pop-ups are answered from the keyboard:
// Return there presses their focused or default button as before.
bool insideModalBox(const juce::Component* c)
{
    const auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (const juce::Component* box = modal.getModalComponent(i); box == c || box->isParentOf(c))
            return true;
    return false;
}
} // namespace

// The listener runs before the button's own key handling; taking the key
// here is the only way to keep it from the button.
bool ButtonKeyGuard::keyPressed(const juce::KeyPress& key, juce::Component* origin)
{
    const int code = key.getKeyCode();
    if ((code != juce::KeyPress::returnKey && code != juce::KeyPress::spaceKey) || insideModalBox(origin))
        return false;
    if (juce::KeyPressMappingSet* set = mappings())
        set->keyPressed(key, origin);
    return true;
}
