// The Config and Channel tabs' pictures: their switches, the link switch,
// the signal-flow pictures and the effect picture strip.
#pragma once

#include <juce_graphics/juce_graphics.h>

void drawConfigButtons(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawConfigLink(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawConfigStatus(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawConfigStatusEq(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawEffectPictures(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDetailButtons(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDetailInsert(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawDetailSendOn(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
