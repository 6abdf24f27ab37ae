#include "widgets/hovertips.h"

HoverTips::HoverTips(juce::Component& c) : tipped(c) { tipped.addMouseListener(this, true); }

HoverTips::~HoverTips() { tipped.removeMouseListener(this); }

void HoverTips::mouseEnter(const juce::MouseEvent&)
{
    if (tips == nullptr)
        tips = std::make_unique<juce::TooltipWindow>();
}

// Moving between the component and one inside it leaves one and enters the
// other: the window goes only once the pointer is outside them all.
void HoverTips::mouseExit(const juce::MouseEvent& e)
{
    if (!tipped.getScreenBounds().contains(e.getScreenPosition()))
        tips.reset();
}
