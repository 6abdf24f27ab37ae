// The one effect editor class: it builds, binds, refreshes, paints and lays
// out the controls of an EditorSpec. Every editor of the effect windows is
// a SpecEditor reading its class's description.
#pragma once

#include "effects/EditorSpec.h"
#include "effects/EffectContent.h"

#include <memory>
#include <vector>

class Cparam;

class SpecEditor : public CEffectContent, private juce::Button::Listener
{
public:
    explicit SpecEditor(const EditorSpec& spec);
    ~SpecEditor() override;

    bool processMessage(sMSG* msg) override;
    void setParams(int fx, int page, int code) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int controlCount() const { return static_cast<int>(controls.size()); }
    juce::Component* control(int i) const;
    // The parameter control i shows, or null while it is unbound.
    Cparam* boundParam(int i) const;
    // The parameter control i's description names for the current slot, page and code.
    Cparam* describedParam(int i) const;
    // Parameter k of the slot's effect unit, or null outside the unit or while there is none.
    Cparam* slotParam(int k) const;
    // Binds control i to p (not null) as its kind binds; for hooks whose
    // controls change parameters with a mode.
    void attach(int i, Cparam* p);

    const EditorSpec& spec;
    int fx = 0;
    int page = 0;
    int code = -1;

private:
    struct Control
    {
        std::unique_ptr<juce::Component> component;
        Cparam* param = nullptr;
    };

    void build(const FxControl& c);
    void bind(int i);
    void refresh(int i);
    bool placed(int i) const;
    juce::Rectangle<int> boundsOf(int i) const;
    void buttonClicked(juce::Button* b) override;

    std::vector<Control> controls;
    std::unique_ptr<EditorHooks> extra;
};

// The editor of an effect code, or null for a code outside 0-60 or one
// whose editor is not described.
std::unique_ptr<CEffectContent> fx_makeEditor(int code);
