/*
 * Frames an effect window and lays out the slot's side panels and editor, looking them up by slot
 * number at each call and skipping an absent one.
 */
#include "effects/EffectComponent.h"

#include "effects/ChannelFx.h"

namespace
{
const juce::Colour fill(0xff3e3e3e);
const juce::Colour frame(0xffbdbbba);
constexpr int frameThickness = 2;
} // namespace

CEffectComponent::CEffectComponent(int slot) : fx(slot) { setSize(width, height); }

CEffectComponent::~CEffectComponent()
{
    // A part that already sits in another component is left there; removing a child does not
    // delete it.
    for (juce::Component* shown : { static_cast<juce::Component*>(pFxContent[fx].get()),
                                    static_cast<juce::Component*>(pFxInfoLeft[fx].get()),
                                    static_cast<juce::Component*>(pFxInfoRight[fx].get()) })
        if (shown != nullptr && shown->getParentComponent() == this)
            removeChildComponent(shown);
}

void CEffectComponent::paint(juce::Graphics& g)
{
    g.fillAll(fill);
    g.setColour(frame);
    g.drawRect(getLocalBounds(), frameThickness);
}

void CEffectComponent::resized()
{
    if (auto& left = pFxInfoLeft[fx])
        left->setBounds(2, 0, Cfxinfobox::leftWidth, Cfxinfobox::panelHeight);
    if (auto& right = pFxInfoRight[fx])
        right->setBounds(getWidth() - 46, 0, Cfxinfobox::rightWidth, Cfxinfobox::panelHeight);
    // The editor spans x 50 to 808, which is where the right panel starts: 854 - 46.
    if (auto& editor = pFxContent[fx])
        editor->setBounds(50, 4, 758, 238);
}
