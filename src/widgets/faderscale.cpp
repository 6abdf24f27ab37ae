#include "widgets/faderscale.h"

#include "widgets/lookandfeel.h"

namespace
{
const char* const gain_txt[] = { "60", "48", "36", "24", "12", " ", "-12" };
const char* const eqgain_txt[] = { "18", "12", "6", " ", "-6 ", "-12" };
const char* const eqgainsigned_txt[] = { "18", "12", "+6", " ", "-6", "-12", "-18" };
const char* const lowcut_txt[] = { "230 Hz", "140 Hz", "90 Hz", "60 Hz", "40 Hz", "20 Hz" };
const char* const range60_txt[] = { "60", "50", "40", "30", "20", "10", " 0" };
const char* const five_txt[] = { "5", "4", "3", "2", "1", "0" };
const char* const faderlevel_txt[] = { "10", "5", "", "-5", "-10", "-20", "-30", "-50", "-oo" };
const char* const twelve_txt[] = { "+12", "+8", "+4", "0", "-4", "-8", "-12" };

constexpr int none = -1;
constexpr int lastStep = -2; // the extra line sits at the scale's last step

// How one scale type lays out. Steps run from firstStep to the divisions
// (one less for type 10); label i - firstStep names step i. Left labels
// start at x 0 with the ticks beyond them; right labels end at the right
// edge with the ticks before them.
struct ScaleLayout
{
    const char* const* texts; // null: none, or the owner's for type 10
    int textCount;
    int divisions;
    int firstStep;
    bool labelsRight;
    int labelWidth;   // 0: the owner's label width
    int labelDown;    // label top = trunc(i s) + labelDown - i climb
    int climb;        // type 1 moves each step up by its index
    int tickLeft;     // left labels: where ticks start
    int tickGap;      // right labels: tick width = w - tickGap
    int tickDown;     // tick y = trunc(i s) + tickDown - i climb
    int zeroStep;     // the step whose tick starts at x 4, or none
    bool lastStepOnly; // type 10 stops one step early
    int extraLeft;     // extra line: x, step (or lastStep), y offset, width w - extraCut
    int extraStep;
    int extraDown;
    int extraCut;
};

#define TEXTS(t) t, static_cast<int>(std::size(t))
const ScaleLayout layouts[] = {
    { TEXTS(gain_txt), 6, 0, false, 15, 0, 0, 16, 0, 5, none, false, 4, 5, 5, 4 },
    { TEXTS(eqgain_txt), 5, 0, false, 15, 5, 1, 16, 0, 10, none, false, 4, 3, 7, 4 },
    { TEXTS(eqgainsigned_txt), 6, 0, true, 15, 0, 0, 0, 15, 5, none, false, 0, 3, 5, 0 },
    { TEXTS(lowcut_txt), 6, 1, true, 30, 0, 0, 0, 30, 5, none, false, 0, 0, 5, 15 },
    { TEXTS(range60_txt), 6, 0, true, 15, 0, 0, 0, 15, 5, none, false, none, 0, 0, 0 },
    { TEXTS(five_txt), 5, 0, true, 6, 0, 0, 0, 8, 5, none, false, none, 0, 0, 0 },
    { TEXTS(faderlevel_txt), 8, 0, false, 15, 0, 0, 16, 0, 5, 2, false, none, 0, 0, 0 },
    { TEXTS(eqgainsigned_txt), 6, 0, false, 15, 0, 0, 16, 0, 5, none, false, 4, 3, 5, 4 },
    { TEXTS(twelve_txt), 6, 0, true, 15, 0, 0, 0, 15, 5, none, false, none, 0, 0, 0 },
    { nullptr, 0, 6, 0, false, 0, 0, 0, 0, 0, 0, none, false, none, 0, 0, 0 },  // 9: not built
    { nullptr, 0, 6, 0, true, 0, 0, 0, 0, 1, 5, none, true, 0, lastStep, 5, 15 },
    { nullptr, 0, 6, 0, false, 0, 0, 0, 0, 0, 5, none, false, none, 0, 0, 0 },
};
#undef TEXTS
constexpr int scaleTypes = static_cast<int>(std::size(layouts));

bool known(int type) { return type >= 0 && type < scaleTypes && type != 9; }

int trunc(float v) { return static_cast<int>(v); }
} // namespace

FaderScale::FaderScale(int scaleType) : type(scaleType), divisions(known(scaleType) ? layouts[scaleType].divisions : 6)
{
    resized();
}

void FaderScale::resized() { spacing = static_cast<float>(getHeight() - 10) / static_cast<float>(divisions); }

std::vector<FaderScale::Mark> FaderScale::marks() const
{
    std::vector<Mark> out;
    if (!known(type) || divisions <= 0)
        return out;
    const ScaleLayout& l = layouts[type];
    const int w = getWidth();
    const int lw = l.labelWidth > 0 ? l.labelWidth : labelWidth;
    const char* const* texts = type == 10 ? labels : l.texts;
    const int textCount = type == 10 ? divisions : l.textCount;
    const int last = l.lastStepOnly ? divisions - 1 : divisions;
    const auto stepY = [&](int i) { return trunc(static_cast<float>(i) * spacing); };

    if (texts != nullptr)
        for (int i = l.firstStep; i <= last; ++i)
        {
            const int n = i - l.firstStep;
            if (n >= textCount || texts[n] == nullptr || texts[n][0] == 0)
                continue;
            const juce::Rectangle<int> r(l.labelsRight ? w - lw : 0, stepY(i) + l.labelDown - i * l.climb, lw, 11);
            out.push_back({ r, texts[n],
                            type == 10 ? juce::Justification::centredLeft : juce::Justification::centredRight });
        }
    for (int i = l.firstStep; i <= last; ++i)
    {
        const int left = l.labelsRight ? 0 : (i == l.zeroStep ? 4 : l.tickLeft);
        const int width = l.labelsRight ? w - (l.tickGap + (type == 10 ? lw : 0)) : w - left;
        if (width > 0)
            out.push_back({ { left, stepY(i) + l.tickDown - i * l.climb, width, 1 }, {} });
    }
    if (l.extraLeft != none)
    {
        const int step = l.extraStep == lastStep ? divisions : l.extraStep;
        const int width = w - l.extraCut;
        if (width > 0)
            out.push_back({ { l.extraLeft, stepY(step) + l.extraDown, width, 1 }, {} });
    }
    return out;
}

void FaderScale::paint(juce::Graphics& g)
{
    const juce::Colour labelColour(lightColours ? 0xffededed : 0xff111111);
    const juce::Colour tickColour(lightColours ? 0xff8a8a8a : 0xff111111);
    g.setFont(look::arial(10.0f));
    for (const Mark& m : marks())
    {
        if (m.text.isEmpty())
        {
            g.setColour(tickColour);
            g.fillRect(m.bounds);
        }
        else
        {
            g.setColour(labelColour);
            g.drawText(m.text, m.bounds, m.justification, true);
        }
    }
}
