#include "StrayKeyGuard.h"

#include <algorithm>
#include <utility>

StrayKeyGuard::StrayKeyGuard(std::function<juce::KeyPressMappingSet*()> m) : mappings(std::move(m))
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.addFocusChangeListener(this);
    desktop.addGlobalMouseListener(this);
}

StrayKeyGuard::~StrayKeyGuard()
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.removeGlobalMouseListener(this);
    desktop.removeFocusChangeListener(this);
    for (auto& component : listened)
        if (component != nullptr)
            component->removeKeyListener(this);
}

void StrayKeyGuard::listenTo(juce::Component& component)
{
    listened.erase(std::remove(listened.begin(), listened.end(), nullptr), listened.end());
    if (std::find(listened.begin(), listened.end(), &component) != listened.end())
        return;
    component.addKeyListener(this);
    listened.emplace_back(&component);
}

void StrayKeyGuard::guard(juce::Button& button) { listenTo(button); }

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

bool isComboBoxKey(const juce::KeyPress& key)
{
    using K = juce::KeyPress;
    return key == K(K::returnKey) || key == K(K::upKey) || key == K(K::downKey) || key == K(K::leftKey)
           || key == K(K::rightKey);
}
} // namespace

// The top-level component of every control that gets the focus is listened
// to as well: a Tab key reaches it unused just before the window moves the
// focus on.
//
// The box the user chose stays chosen while the focus is in other windows:
// when its window gets the focus back, the box has it again as the user
// left it. Any other focus in its own window (its page went away) ends the
// choice.
void StrayKeyGuard::globalFocusChanged(juce::Component* focused)
{
    const bool byTab = std::exchange(tabbing, false);
    if (focused == nullptr || insideModalBox(focused))
        return;
    listenTo(*focused->getTopLevelComponent());
    if (auto* button = dynamic_cast<juce::Button*>(focused))
        guard(*button);
    auto* box = dynamic_cast<juce::ComboBox*>(focused);
    if (box != nullptr)
        listenTo(*box);
    if (focused == userFocused)
        return;
    if (box != nullptr && byTab)
        userFocused = box;
    else if (userFocused != nullptr && userFocused->getTopLevelComponent() == focused->getTopLevelComponent())
        userFocused = nullptr;
}

// A click on a combo box (or its text) is the user's choice of it, whether
// or not it held the focus before.
void StrayKeyGuard::mouseDown(const juce::MouseEvent& e)
{
    tabbing = false;
    juce::Component* pressed = e.originalComponent;
    auto* box = dynamic_cast<juce::ComboBox*>(pressed);
    if (box == nullptr && pressed != nullptr)
        box = pressed->findParentComponentOfClass<juce::ComboBox>();
    if (box != nullptr)
        userFocused = box;
}

bool StrayKeyGuard::toKeyCommands(const juce::KeyPress& key, juce::Component* origin)
{
    if (juce::KeyPressMappingSet* set = mappings())
        set->keyPressed(key, origin);
    return true;
}

bool StrayKeyGuard::comboBoxKeyPressed(const juce::KeyPress& key, juce::ComboBox& box)
{
    if (!isComboBoxKey(key) || userFocused == &box || insideModalBox(&box))
        return false;
    return toKeyCommands(key, &box);
}

// The listener runs before the control's own key handling; taking the key
// here is the only way to keep it from the control.
bool StrayKeyGuard::keyPressed(const juce::KeyPress& key, juce::Component* origin)
{
    const int code = key.getKeyCode();
    if (auto* box = dynamic_cast<juce::ComboBox*>(origin))
        return comboBoxKeyPressed(key, *box);
    if (dynamic_cast<juce::Button*>(origin) != nullptr)
    {
        if ((code != juce::KeyPress::returnKey && code != juce::KeyPress::spaceKey) || insideModalBox(origin))
            return false;
        return toKeyCommands(key, origin);
    }
    tabbing = code == juce::KeyPress::tabKey;
    return false;
}
