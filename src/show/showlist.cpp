#include "showlist.h"

namespace showlist
{
using juce::Colour;

void paintRowBackground(juce::Graphics& g, int width, int height, bool current, bool selected)
{
    if (current)
        g.fillAll(Colour(0xff63a9ff));
    else if (selected)
    {
        g.fillAll(Colour(0xff3e3e3e));
        g.setColour(Colour(0xff63a9ff));
        g.drawHorizontalLine(1, 0.0f, static_cast<float>(width));
        g.drawHorizontalLine(height - 1, 0.0f, static_cast<float>(width));
    }
}

} // namespace showlist
