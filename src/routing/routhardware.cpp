/*
 * Paints two status displays of the routing window from values passed in by the caller, keeping no
 * state between calls. Both functions lay down the grey panels first and then put headings and
 * pictures on top.
 */
#include "routhardware.h"

#include "widgets/artwork.h"
#include "widgets/devicepictures.h"
#include "widgets/lookandfeel.h"

namespace
{
const juce::Colour panelColour(0xff808080);
const juce::Colour textColour(0xffededed);
constexpr int firstSlotTop = 264;

// Uses whatever font is set in g, so the caller chooses it beforehand.
void drawHeading(juce::Graphics& g, const char* text, int x, int y, int width)
{
    g.setColour(textColour);
    g.drawText(text, juce::Rectangle<int>(x, y, width, 20), juce::Justification::centredLeft, false);
}
} // namespace

void drawConnectedDevices(juce::Graphics& g, const char* portA, const char* portB)
{
    struct Port
    {
        const char* status;
        int panelLeft;
        int nameLeft;
        int pictureLeft;
        const char* name;
    };
    // Port B repeats the layout of port A 416 pixels further right, as in 90 and 506.
    const Port ports[] = { { portA, 90, 96, 116, "AES50-A" }, { portB, 506, 512, 532, "AES50-B" } };
    g.setFont(look::arial(15.0f, juce::Font::bold));
    for (const Port& p : ports)
    {
        g.setColour(panelColour);
        g.fillRoundedRectangle(juce::Rectangle<float>(static_cast<float>(p.panelLeft), 230.0f, 200.0f, 210.0f), 6.0f);
    }
    drawHeading(g, "Connected Devices", 94, 208, 160);
    for (const Port& p : ports)
    {
        drawHeading(g, p.name, p.nameLeft, 234, 160);
        devicepictures_draw(g, p.status, p.pictureLeft, firstSlotTop);
    }
}

void drawInstalledCard(juce::Graphics& g, int cardType)
{
    g.setColour(panelColour);
    g.fillRoundedRectangle(juce::Rectangle<float>(90.0f, 190.0f, 480.0f, 140.0f), 6.0f);
    g.setFont(look::arial(15.0f, juce::Font::bold));
    drawHeading(g, "Installed Card", 94, 168, 200);
    // The panel and its heading are already drawn, so an unknown type leaves an empty panel. Type
    // 1 is frame 0 and type 13 is frame 12.
    if (cardType < 1 || cardType > 13)
        return;
    const juce::Image picture = artwork_frame("cardplates", cardType - 1);
    if (picture.isValid())
        g.drawImageAt(picture, 130, 212);
}
