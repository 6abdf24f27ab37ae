// The hardware the console reports: the devices on its two AES50 ports,
// drawn on the Inputs page, and the installed expansion card, drawn on the
// Card page. Both only read status values; they change nothing.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// One device picture in a port's column of three 70-pixel slots.
struct DevicePlacement
{
    int picture; // the device's picture code: -1 to -12 one slot, 1 to 10 two slots
    int slot;    // the first slot it covers, 0 to 2

    bool operator==(const DevicePlacement& o) const { return picture == o.picture && slot == o.slot; }
};

// The pictures a port status text shows, in order. Characters that are no
// device letter, devices without a picture and devices that no longer fit
// take no slot.
std::vector<DevicePlacement> routhw_placeDevices(const char* port);

// The "Connected Devices" panels of ports A and B with their pictures.
void drawConnectedDevices(juce::Graphics& g, const char* portA, const char* portB);
// The "Installed Card" panel with the picture of card type 1 to 13 (none
// for 0).
void drawInstalledCard(juce::Graphics& g, int cardType);
