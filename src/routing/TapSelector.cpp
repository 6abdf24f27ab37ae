/*
 * Draws nine signal taps as a list and writes the chosen one to the parameter given at
 * construction, which must not be null. Invisible buttons lie over the painted rows; a click sets
 * the parameter and closes the pop-up, while paint() reads the parameter again to place the frame.
 */
#include "TapSelector.h"

#include "widgets/signaltap.h"

#include "model/logic.h"
#include "widgets/lookandfeel.h"
#include "widgets/popup.h"

TapSelector::TapSelector(Cparam* tapParam) : tap(tapParam), current(tapParam->value)
{
    for (auto& button : buttons)
    {
        button = std::make_unique<tapButton>();
        addAndMakeVisible(*button);
        button->addListener(this);
    }
    // Comes after the buttons are made, because setSize() calls resized(), which dereferences each
    // of them. Nine rows of 21 below a margin of 4 end at 193.
    setSize(136, 194);
    setAlwaysOnTop(true);
}

void TapSelector::resized()
{
    rowHeight = 21;
    for (int i = 0; i < rowCount; ++i)
        buttons[static_cast<size_t>(i)]->setBounds(4, 4 + rowHeight * i, 130, rowHeight);
}

void TapSelector::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff111111));
    const float mark = static_cast<float>(rowHeight - 7);
    g.setFont(look::arial(mark));
    for (int i = 0; i < rowCount; ++i)
    {
        const float top = static_cast<float>(rowHeight * i + 4);
        signaltap_drawMark(g, { 4.0f, top, mark, mark }, i);
        g.setColour(juce::Colour(0xfffffaf8));
        g.drawText(taps_txt[i], juce::Rectangle<float>(static_cast<float>(rowHeight + 6), top, 120.0f, mark),
                   juce::Justification::centredLeft, false);
    }
    // The console may change the tap while the list is open.
    current = tap->value;
    g.setColour(juce::Colour(0xff63a9ff));
    g.drawRect(juce::Rectangle<float>(1.0f, static_cast<float>(rowHeight * current + 1), 134.0f,
                                      static_cast<float>(rowHeight)),
               2.0f);
}

void TapSelector::buttonClicked(juce::Button* button)
{
    for (int i = 0; i < rowCount; ++i)
        if (buttons[static_cast<size_t>(i)].get() == button)
        {
            current = i;
            tap->setInt(i);
            // Nothing here uses a member after this call, as closing may end the life of the list.
            popup_close(*this);
            return;
        }
}
