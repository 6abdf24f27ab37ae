/*
 * Turns a port's status text into a column of device pictures. The model gives a picture code for
 * a letter, placing packs the codes into three slots from the top, and drawing repeats that
 * placement on each call, with no state kept.
 */
#include "devicepictures.h"

#include "model/aesdevs.h"
#include "widgets/artwork.h"

namespace
{
constexpr int slotsPerPort = 3;
constexpr int slotHeight = 70;

// The devices are stored at twice the size they are shown at.
void drawDevice(juce::Graphics& g, const DevicePlacement& d, int left, int top)
{
    // The sign picks the sheet and the size the frame, counted from 0: -1 is small frame 0, 3 is
    // large frame 2.
    const juce::Image picture = d.picture < 0 ? artwork_frame("aesdevsmall", -d.picture - 1)
                                              : artwork_frame("aesdevlarge", d.picture - 1);
    if (!picture.isValid())
        return;
    const juce::Rectangle<float> box(static_cast<float>(left), static_cast<float>(top + slotHeight * d.slot),
                                     picture.getWidth() / 2.0f, picture.getHeight() / 2.0f);
    g.drawImage(picture, box);
}
} // namespace

std::vector<DevicePlacement> devicepictures_place(const char* port)
{
    std::vector<DevicePlacement> placed;
    int slot = 0;
    for (const char* c = port; c != nullptr && *c != '\0'; ++c)
    {
        const Taesdev* device = aesdev_of(*c);
        if (device == nullptr)
            continue;
        const int code = device->picture;
        const int needs = code < 0 ? 1 : 2;
        // Codes 4, 5, -2: 4 covers slots 0 and 1, 5 would reach 2 + 2 > 3 and is skipped, -2 takes
        // slot 2.
        if (code == 0 || slot + needs > slotsPerPort)
            continue;
        placed.push_back({ code, slot });
        slot += needs;
    }
    return placed;
}

void devicepictures_draw(juce::Graphics& g, const char* port, int left, int top)
{
    for (const DevicePlacement& d : devicepictures_place(port))
        drawDevice(g, d, left, top);
}
