#include "channel/PageStandIn.h"

PageStandIn::PageStandIn(const char* standsFor) { setName(standsFor); }

void PageStandIn::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff3e3e3e));
    g.setColour(juce::Colour(0xff8a8a8a));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    // The page is wider than the window shows; the name stays in sight.
    g.drawText(getName(), getLocalBounds().reduced(8), juce::Justification::topLeft);
}
