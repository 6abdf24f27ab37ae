#include "effects/FxInfoBox.h"

#include "effects/fxcodes.h"
#include "model/root.h"
#include "widgets/buttoncontrol.h"

namespace
{
const juce::Colour panelButton(0xff111111);
const juce::Colour pageLit(0xff63a9ff);
const juce::Colour buttonText(0xffe0e0e0);
const juce::Colour freezeLit(0xffffff00);

// Dual effects name their two pages by side; the others count them.
juce::String pageLabel(int code, int pages, int page)
{
    if (fx_isDual(code))
        return page == 0 ? "A" : "B";
    return juce::String(page + 1) + "/" + juce::String(pages);
}
} // namespace

Cfxinfobox::Cfxinfobox(int fxSlot, int side) : slot(fxSlot), right(side != 0)
{
    if (right)
        buildRightPanel();
    setSize(right ? rightWidth : leftWidth, panelHeight);
}

void Cfxinfobox::buildRightPanel()
{
    linkButton = std::make_unique<iButton>();
    pageButton = std::make_unique<kButton>("Page", pageLit);
    setTextButtonColours(*pageButton, panelButton, pageLit, pageLit, buttonText);
    freezeButton = std::make_unique<kButton>("Freeze", freezeLit);
    addAndMakeVisible(*linkButton);
    addAndMakeVisible(*pageButton);
    // Shown and bound only for the effect that freezes.
    addChildComponent(*freezeButton);
}

Cfxinfobox::~Cfxinfobox() = default;

void Cfxinfobox::resized()
{
    if (!right)
        return;
    linkButton->setBounds(4, 106, 36, 36);
    pageButton->setBounds(4, 188, 36, 24);
    freezeButton->setBounds(0, 188, 42, 24);
}

void Cfxinfobox::showEffect(int code, int page)
{
    if (!right)
        return;
    linkButton->setVisible(fx_hasLinkButton(code));
    linkButton->setToggleState(root->fxunits[slot]->ablink != 0, juce::dontSendNotification);

    const int pages = fx_pageCount(code);
    if (pages > 1)
    {
        const juce::String label = pageLabel(code, pages, page);
        if (pageButton->getButtonText() != label)
            pageButton->setButtonText(label);
    }
    pageButton->setVisible(pages > 1);

    sideB = page > 0;
    paramCount = fx_paramCount(code);

    const FxCode* row = fx_codeRow(code);
    const bool freezes = row != nullptr && row->freeze >= 0;
    if (freezes)
        freezeButton->setParam(root->fxunits[slot]->pars[row->freeze]);
    freezeButton->setVisible(freezes);
}
