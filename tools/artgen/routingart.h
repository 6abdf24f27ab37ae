// The routing window's pictures: the tab icons (0 IN, 1 OUT, 2 cards, 3 an
// XLR connector, 4 the delay sign, 5 a loudspeaker on a stand) in one ink,
// and the loudspeaker setup page's logos, loudspeaker types, EQ preset
// cards and modelled loudspeakers.
#pragma once

#include <juce_graphics/juce_graphics.h>

void drawRoutingTabIcon(juce::Graphics& g, juce::Rectangle<float> cell, int icon, juce::Colour ink);
void drawSpeakerLogo(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawSpeakerType(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawSpeakerEqCard(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawSpeakerModel(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
