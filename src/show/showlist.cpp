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

void paintCellText(juce::Graphics& g, const juce::String& text, int width, int height, juce::Justification where,
                   bool current, bool selected)
{
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.setColour(selected ? (current ? Colour(0xff111111) : Colour(0xff63a9ff)) : Colour(0xffededed));
    g.drawText(text, 2, 0, width - 4, height, where, true);
    g.setColour(Colour(0xff8a8a8a));
    g.drawVerticalLine(width - 1, 0.0f, static_cast<float>(height));
    g.drawHorizontalLine(height - 1, 0.0f, static_cast<float>(width));
}
} // namespace showlist
