#include "widgets/metercontrol.h"

#include <cmath>

bool (*meter_connected)() = nullptr;

bool meter_linkUp() { return meter_connected != nullptr && meter_connected(); }

namespace
{
constexpr double silence = 5e-7;
constexpr float silenceDB = -127.0f;
constexpr float ceilingDB = 20.0f;

const juce::Colour yellow(0xffffff00);
const juce::Colour red(0xffff0000);
} // namespace

float meter_dB(float lin)
{
    if (!(static_cast<double>(lin) > silence)) // NaN fails the comparison too
        return silenceDB;
    const float dB = 20.0f * std::log10(lin);
    return std::isfinite(dB) ? std::min(dB, ceilingDB) : ceilingDB;
}

float meter_amixGain(short g) { return juce::jlimit(-12.0f, 0.0f, -static_cast<float>(g) / 256.0f - 12.0f); }

float meter_darkHeight(float h, float v, float f)
{
    if (!(v > f)) // NaN shows empty
        return h;
    return h * v / f;
}

kMeter::kMeter(int meterKind) : kind(meterKind) {}

void kMeter::showLevel(float v)
{
    darkHeight = meter_darkHeight(static_cast<float>(getHeight()), v, floor);
    repaint();
}

void kMeter::park()
{
    darkHeight = static_cast<float>(getHeight());
    repaint();
}

void kMeter::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // Above 0 dB the stored height is negative and the bar is simply full:
    // limiting it here draws the same pixels and keeps the shapes finite.
    const float d = std::isfinite(darkHeight) ? juce::jlimit(0.0f, h, darkHeight) : h;
    using juce::ColourGradient;
    if (kind == 1 || kind == 3)
    {
        if (kind == 1)
            g.setGradientFill(ColourGradient(colour, 0, 0, juce::Colour(0xff63a9ff), 0, h, false));
        else
            g.setGradientFill(ColourGradient(juce::Colour(0x00000000), 0, -h, red, 0, h, false));
        g.fillRect(juce::Rectangle<float>(0, 0, w, h - d));
        return;
    }
    const float tenth = 0.1f * h;
    const ColourGradient body(colour, 0, 0.9f * h, yellow, 0, 0.1f, false);
    if (d < tenth)
    {
        g.setGradientFill(ColourGradient(yellow, 0, tenth, red, 0, 0, false));
        g.fillRect(juce::Rectangle<float>(0, d, w, tenth + 0.5f - d));
        g.setGradientFill(body);
        g.fillRect(juce::Rectangle<float>(0, tenth, w, 0.9f * h));
        return;
    }
    g.setGradientFill(body);
    g.fillRect(juce::Rectangle<float>(0, d, w, h - d));
}
