// Pictures of the hardware the routing window shows: the devices on the
// console's AES50 ports (one slot and two slots high) and the front plates
// of the expansion cards.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Frame k shows the device of picture code -(k + 1); codes -2 and -9 look
// alike.
void drawDeviceOneSlot(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Frame k shows the device of picture code k + 1; codes 4 and 7 look alike.
void drawDeviceTwoSlots(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Frame k shows card type k + 1; types 10 and 12 look alike, and so do 11
// and 13.
void drawCardPlate(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
