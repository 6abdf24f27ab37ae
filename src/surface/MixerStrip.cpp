#include "surface/MixerStrip.h"

MixerStrip::MixerStrip(MainView* o, int s) : owner(o), strip(s)
{
    setOpaque(true);
    setSize(width, height);
}

void MixerStrip::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff000000));
    g.setColour(juce::Colour(0xff212121));
    g.fillRect(getLocalBounds().reduced(1));
}
