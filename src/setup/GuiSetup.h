// The "GUI Prefs" tab of the Setup window: the editor's own preferences in
// -guiprefs (show-control and transport targets, surface behaviour, how the
// editor follows the console's selections, window memory, meter rates and
// the always-on-top flags), the key-mapping editor and the window reset.
#pragma once

#include "model/os_msg.h"
#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Cparam;

// A vertical group of choices bound to one integer parameter: choice k
// stands for the value k.
class ChoiceGroup : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int rowHeight = 20;

    ChoiceGroup(const juce::String& name, std::initializer_list<const char*> labels, int radioGroup);

    void setParam(Cparam* p);
    Cparam* getParam() const { return param; }
    // Shows the parameter's value; a value without a choice changes nothing.
    void showValue();
    juce::ToggleButton& choice(int k) { return *choices[static_cast<size_t>(k)]; }
    int choiceCount() const { return static_cast<int>(choices.size()); }

    void resized() override;
    void buttonClicked(juce::Button* b) override;

private:
    std::vector<std::unique_ptr<juce::ToggleButton>> choices;
    Cparam* param = nullptr;
};

// The framework's key-mapping editor for a mapping set, in the colours of
// the editor, shown in a call-out box that owns it.
class KeymapEditor : public juce::Component
{
public:
    explicit KeymapEditor(juce::KeyPressMappingSet& mappings);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::KeyMappingEditorComponent& editor() { return mappingEditor; }

private:
    juce::KeyMappingEditorComponent mappingEditor;
};

class GuiSetup : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int pins = 16;

    // keyMappings gives the application's key mapping set when "Shortcut
    // Keys" is pressed; null there opens nothing.
    explicit GuiSetup(std::function<juce::KeyPressMappingSet*()> keyMappings);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    // A record of the dispatch: the choice groups and the toggles that follow
    // their -guiprefs values show a change made elsewhere.
    void processMessage(const sMSG* msg);

    // The preference toggles in the order of their table, then the 16
    // always-on-top toggles.
    tButton& toggle(const juce::String& label);
    tButton& pinToggle(int k) { return *pinToggles[static_cast<size_t>(k)]; }
    ChoiceGroup& showControl() { return showControlGroup; }
    ChoiceGroup& transport() { return transportGroup; }
    kButton& shortcutKeysButton() { return shortcutKeys; }
    kButton& initializeButton() { return initialize; }

private:
    struct Toggle
    {
        std::unique_ptr<tButton> button;
        bool followsRecords;
    };

    void addToggles();
    void addPinToggles();
    void openKeymapEditor();
    void showToggles(const Cparam* p);

    const std::function<juce::KeyPressMappingSet*()> keyMappings;
    ChoiceGroup showControlGroup{ "show_control", { "PC Cues", "PC Scenes", "PC Snippets", "Use mixer setting" }, 1 };
    ChoiceGroup transportGroup{ "transport_txt", { "USB 2-Track", "Quill 32-Track" }, 2 };
    std::vector<Toggle> toggles;
    std::array<std::unique_ptr<tButton>, pins> pinToggles;
    kButton shortcutKeys{ "Shortcut Keys", juce::Colour(0xff63a9ff) };
    kButton initialize{ "Initialize", juce::Colour(0xff63a9ff) };
};
