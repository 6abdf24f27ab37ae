#include "placeholders.h"

ConnectPageBase* pConnect = nullptr;

PlaceholderComponent::PlaceholderComponent(const char* standsFor) { setName(standsFor); }

void PlaceholderComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2f2f2f));
    g.setColour(juce::Colour(0xff4b4b4b));
    g.drawRect(getLocalBounds());
    g.setColour(juce::Colour(0xff8a8a8a));
    g.drawText(getName(), getLocalBounds().reduced(4), juce::Justification::topLeft);
}
