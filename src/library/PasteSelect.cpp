/*
 * Binds one toggle per channel scope to the bchnscope parameters, so the choice lives in the model
 * and not in the pop-up, and pastes by handing the buffer that source selects to pastePreset. The
 * target strip is read from selidx when it is painted or pasted to, not fixed at opening.
 */
#include "PasteSelect.h"

#include "model/local.h"
#include "model/root.h"
#include "widgets/popup.h"
#include "widgets/striptext.h"

namespace
{
const juce::Colour blue(0xff63a9ff);

// A strip number out of range gives an empty name instead of reading past channel_txt.
juce::String stripName(int strip)
{
    return strip >= 0 && strip < Croot::stripCount ? juce::String(channel_txt[strip]) : juce::String();
}
} // namespace

PasteSelect::PasteSelect(int from)
    : source(from), selectAll(juce::translate("Select All"), blue),
      action(juce::translate(from == fromFile ? "Load" : "Paste"), blue)
{
    selectAll.setClickingTogglesState(true);
    selectAll.addListener(this);
    addAndMakeVisible(selectAll);
    // A file offers only the sections it holds; a toggle it lacks shows
    // off, its parameter left as it is.
    const int offered = source == fromFile ? channel_sectionsIn(buffer()) : (1 << channel_scopes) - 1;
    for (int k = 0; k < channel_scopes; ++k)
    {
        auto& toggle = scope[static_cast<size_t>(k)];
        toggle = std::make_unique<tButton>(channel_scopeLabels[k], 0);
        toggle->setParam(local->lib->bchnscope[k]);
        // Bit k stands for scope k: with offered at 5, toggles 0 and 2 stay usable and the others
        // are switched off. A copied strip has every bit set, 127 for seven scopes.
        if ((offered & (1 << k)) == 0)
        {
            toggle->setEnabled(false);
            toggle->setToggleState(false, juce::dontSendNotification);
        }
        addAndMakeVisible(*toggle);
    }
    action.addListener(this);
    addAndMakeVisible(action);
    // Comes after the toggles are made, because it runs resized(), which dereferences each of
    // them.
    setSize(width, height);
    setAlwaysOnTop(true);
}

const Tchannelbuffer& PasteSelect::buffer() const { return source == fromFile ? channel_loaded : channel_copied; }

void PasteSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff212121));
    g.setColour(juce::Colour(0xffededed));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    const int w = getWidth() - 4;
    const juce::String from = source == fromFile ? juce::String("File") : stripName(source);
    g.drawText("FROM: " + from, 2, getHeight() - 64, w, 18, juce::Justification::centred);
    g.drawText("TO: " + stripName(root->stat->selidx->value), 2, getHeight() - 46, w, 18, juce::Justification::centred);
}

void PasteSelect::resized()
{
    selectAll.setBounds(6, 2, getWidth() - 12, 22);
    for (int k = 0; k < channel_scopes; ++k)
        scope[static_cast<size_t>(k)]->setBounds(6, 26 + 22 * k, getWidth() - 4, 26);
    action.setBounds(2, getHeight() - 28, getWidth() - 4, 26);
}

void PasteSelect::buttonClicked(juce::Button* b)
{
    if (b == &selectAll)
    {
        const bool all = selectAll.getToggleState();
        for (int k = 0; k < channel_scopes; ++k)
        {
            tButton& toggle = *scope[static_cast<size_t>(k)];
            // A section the file lacks keeps its parameter, whatever "Select All" does.
            if (!toggle.isEnabled())
                continue;
            local->lib->bchnscope[k]->setInt(all ? 1 : 0);
            toggle.setToggleState(all, juce::dontSendNotification);
        }
        return;
    }
    if (b == &action)
    {
        // Pastes onto the strip selected at this click, before the pop-up is closed.
        pastePreset(root->stat->selidx->value, buffer());
        popup_close(*this);
    }
}
