#include "effects/GrLeds.h"

#include "effects/fxmeters.h"

namespace
{
void addLeds(juce::Component& owner, std::vector<std::unique_ptr<gui_meter_led>>& leds, int count, int typeOf0,
             int typeStep)
{
    for (int k = 0; k < count; ++k)
        leds.push_back(fx_meterLed(owner, typeOf0 + typeStep * k));
    // Neither the meter nor its lamps take the mouse.
    owner.setInterceptsMouseClicks(false, false);
}
} // namespace

// ---------------------------------------------------------------- Cdeessermtr

Cdeessermtr::Cdeessermtr(int meterNumber) : meter(meterNumber)
{
    // Meters 0 and 2 use the first row of round lamps, 1 and 3 the second.
    addLeds(*this, leds, ledCount, meter % 2 == 0 ? 10 : 17, 1);
}

void Cdeessermtr::resized()
{
    static constexpr juce::Point<int> arc[ledCount] = { { 0, 0 },   { 2, 10 },  { 6, 20 }, { 12, 28 },
                                                        { 21, 34 }, { 30, 38 }, { 41, 40 } };
    static constexpr juce::Point<int> mirrored[ledCount] = { { 40, 0 },  { 38, 10 }, { 34, 20 }, { 28, 28 },
                                                             { 20, 34 }, { 11, 38 }, { 0, 40 } };
    const juce::Point<int>* points = meter < 2 ? arc : mirrored;
    for (int k = 0; k < ledCount; ++k)
        leds[static_cast<size_t>(k)]->setBounds(points[k].x, points[k].y, 8, 8);
}

int Cdeessermtr::level(float v)
{
    static constexpr float above[ledCount] = { 0.8f, 0.5f, 0.3f, 0.2f, 0.1f, 0.05f, 0.01f };
    for (int L = 0; L < ledCount; ++L)
        if (v > above[L])
            return L;
    return ledCount;
}

void Cdeessermtr::setGR(float v)
{
    const int L = level(v);
    if (L == fill)
        fx_setLit(*leds[static_cast<size_t>(fill)], true);
    for (; L < fill; --fill)
        fx_setLit(*leds[static_cast<size_t>(fill)], true);
    for (; fill < L; ++fill)
        fx_setLit(*leds[static_cast<size_t>(fill)], false);
    if (fill > ledCount - 1)
        fill = ledCount - 1;
}

// ---------------------------------------------------------------- Climitmtr

Climitmtr::Climitmtr(int columnNumber) : column(columnNumber) { addLeds(*this, leds, ledCount, 24, 0); }

void Climitmtr::resized()
{
    for (int i = 0; i < ledCount; ++i)
        leds[static_cast<size_t>(i)]->setBounds(0, 6 * i, 13, 5);
}

int Climitmtr::litCount(float v)
{
    // Rounded to the nearest lamp; the product stays in single precision so
    // that values on a lamp's edge land where the console's own meter puts them.
    const float lamps = v * 32.0f * 6.0f;
    return fx_meterIndex(static_cast<double>(lamps) + 0.5, 0, ledCount);
}

void Climitmtr::setValue(float v)
{
    fill = litCount(v);
    for (int i = 0; i < ledCount; ++i)
        fx_setLit(*leds[static_cast<size_t>(i)], i < fill);
}
