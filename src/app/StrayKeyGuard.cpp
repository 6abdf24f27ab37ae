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

// Keys a text box takes as typing; any other key ends the entry.
bool isTyping(const juce::KeyPress& key)
{
    using K = juce::KeyPress;
    const auto mods = key.getModifiers();
    if (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;
    const int code = key.getKeyCode();
    for (const int editing : { K::backspaceKey, K::deleteKey, K::leftKey, K::rightKey, K::homeKey, K::endKey })
        if (code == editing)
            return true;
    return key.getTextCharacter() >= ' ' && code != K::escapeKey && code != K::returnKey && code != K::tabKey;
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
    if (focused != nullptr && insideModalBox(focused))
        return;
    followTextBox(focused);
    if (focused == nullptr)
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

// A box still on the screen lost the focus to the user's click or key, or
// to another window; one gone from the screen closed under the user's hands
// unless the user ended the entry.
void StrayKeyGuard::followTextBox(juce::Component* focused)
{
    if (followingTextBox && focused != textBox)
    {
        const bool closed = textBox == nullptr || !textBox->isShowing();
        if (closed && !entryEndedByUser)
            keysHeld = true;
        followingTextBox = false;
    }
    if (auto* box = dynamic_cast<juce::TextEditor*>(focused); box != nullptr && !box->isReadOnly())
    {
        if (box != textBox || !followingTextBox)
            entryEndedByUser = false;
        textBox = box;
        textBoxWindow = box->getTopLevelComponent();
        followingTextBox = true;
        keysHeld = false;
        listenTo(*box);
        return;
    }
    if (keysHeld)
        holdKeysIn(focused);
}

// The guard hears the keys first: at the control that has the focus and,
// where none has it, at the window, before the key commands listening
// there.
void StrayKeyGuard::holdKeysIn(juce::Component* focused)
{
    if (focused != nullptr)
        listenTo(*focused);
    juce::Component* window = focused != nullptr ? focused->getTopLevelComponent() : textBoxWindow.getComponent();
    if (window == nullptr)
        return;
    window->removeKeyListener(this);
    window->addKeyListener(this);
    if (std::find(listened.begin(), listened.end(), window) == listened.end())
        listened.emplace_back(window);
}

// A click on a combo box (or its text) is the user's choice of it, whether
// or not it held the focus before.
void StrayKeyGuard::mouseDown(const juce::MouseEvent& e)
{
    tabbing = false;
    entryEndedByUser = true;
    keysHeld = false;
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
    if (keysHeld && !insideModalBox(origin))
        return true;
    if (origin == textBox && !isTyping(key))
        entryEndedByUser = true;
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
