// The pictures of the devices a console reports on its AES50 ports, placed
// in a column of three 70-pixel slots: the routing window's Inputs page and
// the library's personal-mixer page show them the same way.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// One device picture in a port's column of slots.
struct DevicePlacement
{
    int picture; // the device's picture code: -1 to -12 one slot, 1 to 10 two slots
    int slot;    // the first slot it covers, 0 to 2

    bool operator==(const DevicePlacement& o) const { return picture == o.picture && slot == o.slot; }
};

// The pictures a port status text shows, in order. Characters that are no
// device letter, devices without a picture and devices that no longer fit
// take no slot; a later, smaller device may still fit.
std::vector<DevicePlacement> devicepictures_place(const char* port);

// Every picture of the port's status text, the column's top left corner at
// (left, top).
void devicepictures_draw(juce::Graphics& g, const char* port, int left, int top);
