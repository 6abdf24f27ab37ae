#include "PresetSelect.h"

#include "model/fileio.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "widgets/popup.h"

PresetSelect::PresetSelect(int m, int p) : mode(m), page(p)
{
    const bool storing = mode == 0;
    actions[0].setButtonText(juce::translate(storing ? "Save as scene" : "Load scene"));
    actions[1].setButtonText(juce::translate(storing ? "Save as preset" : "Load preset"));
    for (kButton& b : actions)
    {
        b.addListener(this);
        addAndMakeVisible(b);
    }
    if (storing)
    {
        selectAll = std::make_unique<kButton>(juce::translate("Select All"), juce::Colour(0xff63a9ff));
        selectAll->setClickingTogglesState(true);
        selectAll->addListener(this);
        addAndMakeVisible(*selectAll);
        for (int k = 0; k < channel_scopes; ++k)
        {
            auto& toggle = scope[static_cast<size_t>(k)];
            toggle = std::make_unique<tButton>(channel_scopeLabels[k], 0);
            toggle->setParam(local->lib->bchnscope[k]);
            addAndMakeVisible(*toggle);
        }
    }
    setSize(width, storing ? storeHeight : recallHeight);
    setAlwaysOnTop(true);
}

void PresetSelect::paint(juce::Graphics& g)
{
    popup_fill(g);
    g.setColour(juce::Colour(0xff3e3e3e));
    g.fillRect(0, 34, getWidth(), 1);
}

void PresetSelect::resized()
{
    const int w = getWidth() - 4;
    actions[0].setBounds(2, 2, w, 26);
    actions[1].setBounds(2, getHeight() - 28, w, 26);
    if (selectAll == nullptr)
        return;
    selectAll->setBounds(6, 40, getWidth() - 12, 22);
    for (int k = 0; k < channel_scopes; ++k)
        scope[static_cast<size_t>(k)]->setBounds(6, 62 + 22 * k, w, 26);
}

// "Select All" sets every scope toggle to its own state and leaves the
// pop-up open; an action closes it.
void PresetSelect::buttonClicked(juce::Button* b)
{
    if (selectAll != nullptr && b == selectAll.get())
    {
        const bool all = selectAll->getToggleState();
        for (int k = 0; k < channel_scopes; ++k)
        {
            local->lib->bchnscope[k]->setInt(all ? 1 : 0);
            scope[static_cast<size_t>(k)]->setToggleState(all, juce::dontSendNotification);
        }
        return;
    }
    for (int k = 0; k < 2; ++k)
        if (b == &actions[static_cast<size_t>(k)])
        {
            // The pop-up goes first: what the action opens (a file dialog,
            // then the paste pop-up of a loaded preset) must not open over
            // it. The box is deleted by the message loop, so the action
            // follows on the loop too.
            popup_close(*this);
            juce::MessageManager::callAsync([m = mode, k] { act(m, k); });
            return;
        }
}

void PresetSelect::act(int mode, int action)
{
    if (mode != 0 && action == 1)
    {
        loadChannelPreset();
        return;
    }
    if (preset == nullptr)
        return;
    if (mode != 0)
        preset->loadSceneFile();
    else if (action == 0)
    {
        preset->fileio->stateToWork();
        preset->saveAsScene(true, "scene");
    }
    else
        preset->saveAsChannelPreset(root->stat->selidx->value);
}
