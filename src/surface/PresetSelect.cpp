/*
 * Builds a small pop-up in one of two shapes, chosen by load: 0 gives the saving form with scope
 * switches, anything else just two action buttons. The switches are bound straight to the
 * library's scope parameters, so an action passes on only the direction and which button was
 * pressed. The labels and the parameters share one index.
 */
#include "surface/PresetSelect.h"

#include "model/local.h"
#include "pageapi/TopBarHooks.h"
#include "widgets/popup.h"

const char* const PresetSelect::scopeLabels[scopes] = { "HA Config", "Scribble Strip", "Gate", "Compressor",
                                                       "EQ",        "Sends",          "Main/Fader" };

namespace
{
constexpr int actionPitch = 30;
constexpr int scopeTop = 63;
constexpr int scopePitch = 22;
} // namespace

PresetSelect::PresetSelect(int l, int t) : load(l), tab(t)
{
    const bool saving = load == 0;
    actions[0].setButtonText(juce::translate(saving ? "Save as scene" : "Load scene"));
    actions[1].setButtonText(juce::translate(saving ? "Save as preset" : "Load preset"));
    for (kButton& b : actions)
    {
        b.addListener(this);
        addAndMakeVisible(b);
    }
    if (saving)
    {
        for (int k = 0; k < scopes; ++k)
        {
            auto& toggle = scope[static_cast<size_t>(k)];
            toggle = std::make_unique<tButton>(scopeLabels[k], 0);
            toggle->setParam(local->lib->bchnscope[k]);
            addAndMakeVisible(*toggle);
        }
        selectAll = std::make_unique<kButton>(juce::translate("Select All"), juce::Colour(0xff63a9ff));
        selectAll->setClickingTogglesState(true);
        selectAll->addListener(this);
        addAndMakeVisible(*selectAll);
    }
    // setSize calls resized() at once, so it has to follow the creation of the switches that
    // resized() places.
    setSize(width, saving ? saveHeight : loadHeight);
    setAlwaysOnTop(true);
}

void PresetSelect::paint(juce::Graphics& g) { popup_fill(g); }

void PresetSelect::resized()
{
    const int w = getWidth() - 4;
    for (int k = 0; k < 2; ++k)
        actions[static_cast<size_t>(k)].setBounds(2, 3 + actionPitch * k, w, 26);
    // The scope switches exist exactly when selectAll does, so this one test covers them too.
    if (selectAll == nullptr)
        return;
    for (int k = 0; k < scopes; ++k)
        scope[static_cast<size_t>(k)]->setBounds(2, scopeTop + scopePitch * k, w, scopePitch);
    selectAll->setBounds(2, scopeTop + scopePitch * scopes + 1, w, 24);
}

// "Select All" sets every scope switch to its own state; an action closes
// the pop-up.
void PresetSelect::buttonClicked(juce::Button* b)
{
    if (selectAll != nullptr && b == selectAll.get())
    {
        const bool all = selectAll->getToggleState();
        for (int k = 0; k < scopes; ++k)
        {
            local->lib->bchnscope[k]->setInt(all ? 1 : 0);
            // The parameter has been written just above; the switch only has to show it, without
            // sending a click of its own.
            scope[static_cast<size_t>(k)]->setToggleState(all, juce::dontSendNotification);
        }
        return;
    }
    // Passes true when loading, with 0 for the scene and 1 for the preset. With no hook installed
    // the click just closes the pop-up.
    for (int k = 0; k < 2; ++k)
        if (b == &actions[static_cast<size_t>(k)] && topbar_hooks.presetAction != nullptr)
            topbar_hooks.presetAction(load != 0, k);
    popup_close(*this);
}
