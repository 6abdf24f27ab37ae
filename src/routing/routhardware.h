// The hardware the console reports: the devices on its two AES50 ports,
// drawn on the Inputs page, and the installed expansion card, drawn on the
// Card page. Both only read status values; they change nothing.
#pragma once

#include <juce_graphics/juce_graphics.h>

// The "Connected Devices" panels of ports A and B with their pictures.
void drawConnectedDevices(juce::Graphics& g, const char* portA, const char* portB);
// The "Installed Card" panel with the picture of card type 1 to 13 (none
// for 0).
void drawInstalledCard(juce::Graphics& g, int cardType);
