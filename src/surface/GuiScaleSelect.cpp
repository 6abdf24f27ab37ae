/*
 * Turns a click on one of six buttons into a new GUI scale preference and then closes the pop-up.
 * A fixed scale is looked up by button index and followed by a call for the main view's standard
 * size; a fit is worked out from the view's present size and makes no such call.
 */
#include "surface/GuiScaleSelect.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/lookandfeel.h"
#include "widgets/popup.h"

const float GuiScaleSelect::scaling[fixedScales] = { 1.0f, 1270.0f / 940.0f, 1600.0f / 940.0f, 2.0f };

namespace
{
// The two fit buttons follow the fixed ones in the array, at 4 and 5; the labels keep the same
// order.
constexpr int widthButton = GuiScaleSelect::fixedScales;
constexpr int heightButton = GuiScaleSelect::fixedScales + 1;
constexpr float referenceWidth = 1172.0f;
constexpr float referenceHeight = 712.0f;
// Below these the scale would fall under its minimum of 0.5.
constexpr float narrowest = 577.0f;
constexpr float lowest = 356.0f;

const char* const labels[GuiScaleSelect::fixedScales + 2] = { "Standard", "Medium",       "High",
                                                              "Ultra",    "Window Width", "Window Height" };
} // namespace

GuiScaleSelect::GuiScaleSelect(MainView* o) : owner(o)
{
    for (size_t k = 0; k < buttons.size(); ++k)
    {
        buttons[k].setButtonText(juce::translate(labels[k]));
        buttons[k].addListener(this);
        addAndMakeVisible(buttons[k]);
    }
    setSize(width, height);
    setAlwaysOnTop(true);
}

void GuiScaleSelect::paint(juce::Graphics& g)
{
    popup_fill(g);
    g.setColour(juce::Colour(0xffededed));
    g.setFont(look::arial(13.0f, juce::Font::bold));
    g.drawText(juce::translate("Fit current:"), 2, 118, getWidth() - 4, 18, juce::Justification::centred);
}

void GuiScaleSelect::resized()
{
    const int w = getWidth() - 4;
    for (int k = 0; k < fixedScales; ++k)
        buttons[static_cast<size_t>(k)].setBounds(2, 3 + 30 * k, w, 26);
    buttons[widthButton].setBounds(2, 134, w, 32);
    buttons[heightButton].setBounds(2, 170, w, 32);
}

void GuiScaleSelect::buttonClicked(juce::Button* b)
{
    for (int k = 0; k < fixedScales; ++k)
        if (b == &buttons[static_cast<size_t>(k)])
            fixedScale(k);
    if (b == &buttons[widthButton] || b == &buttons[heightButton])
        fitTo(b == &buttons[widthButton]);
    // Closing comes last, after the scale is written, and no member is used after it.
    popup_close(*this);
}

// The scale the main view already has is applied again all the same.
void GuiScaleSelect::fixedScale(int k)
{
    Cparam* guiscale = root->guiprefs->guiscale;
    const float s = scaling[k];
    // The parameter's value is an index, so the wanted scale is converted and clamped before the
    // comparison.
    if (guiscale->valid && guiscale->clamp(guiscale->indexFromFloat(s)) == guiscale->value)
        guiscale->notify(guiscale);
    else
        guiscale->setFloat(s);
    owner->standardViewSize();
}

void GuiScaleSelect::fitTo(bool toWidth)
{
    const juce::Component* view = owner->viewComponent();
    if (view == nullptr)
        return;
    const float global = juce::Desktop::getInstance().getGlobalScaleFactor();
    // Component sizes are in logical units, so the global factor is multiplied back in: a view
    // 1172 wide at factor 1.25 counts as 1465, and 1465 / 1172 gives 1.25 again.
    const float p = static_cast<float>(toWidth ? view->getWidth() : view->getHeight()) * global;
    const float reference = toWidth ? referenceWidth : referenceHeight;
    const float least = toWidth ? narrowest : lowest;
    root->guiprefs->guiscale->setFloat(p > least ? p / reference : 0.5f);
}
