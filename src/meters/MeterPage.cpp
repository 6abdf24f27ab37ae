#include "meters/MeterPage.h"

#include "model/root.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

// A run of meters side by side, in batch order: every meter of the run has
// one type and top, and steps right by `step`, with 10 pixels more after the
// meter at `gapAfter`. The meter at `labelled` carries the run's scale
// labels: a level scale on a level meter, the reduction scale on a gain
// reduction meter (whose marks always show).
struct MeterRun
{
    int count;
    GradMeterType type;
    int top;
    int left;
    int step;
    int gapAfter;
    int labelled;
};

// A run of numbers under the meters, boxes of 24 by 18. Number j belongs to
// strip firstStrip + j * stripStep, or to none when firstStrip is white;
// its text is texts[j], or j + 1 without texts.
struct NumberRun
{
    int count;
    int top;
    int left;
    int step;
    int gapAfter;
    int firstStrip;
    int stripStep;
    const char* const* texts;
};

struct Title
{
    const char* text;
    int x, y, w, h;
};

struct MeterPageSpec
{
    std::vector<MeterRun> meters;
    std::vector<NumberRun> numbers;
    std::vector<Title> titles;
};

namespace
{
using juce::Colour;

constexpr int white = -1;
constexpr int none = -1;
constexpr int gap = 10;
constexpr int meterHeight = 100;
constexpr int numberWidth = 24;
constexpr int numberHeight = 18;

const Colour field(0xff111111);
const Colour text(0xffededed);
const Colour muted(0xffff4242);

// Strips of the numbers.
constexpr int firstAuxIn = 32;
constexpr int firstFxReturn = 40;
constexpr int firstBus = 48;
constexpr int firstMatrix = 64;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;

const char* const monoText[] = { "M/C" };
const char* const stereoText[] = { "LR" };
const char* const monitorTexts[] = { "L", "R" };

int runLeft(int left, int step, int gapAfter, int j) { return left + j * step + (gapAfter >= 0 && j > gapAfter ? gap : 0); }

std::vector<NumberRun> busNumbers()
{
    std::vector<NumberRun> runs;
    for (const int top : { 134, 300 })
    {
        runs.push_back({ 16, top, 40, 24, none, firstBus, 1, nullptr });
        runs.push_back({ 6, top, 464, 24, none, firstMatrix, 1, nullptr });
        runs.push_back({ 1, top, 640, 0, none, mainMono, 0, monoText });
        runs.push_back({ 1, top, 690, 0, none, mainStereo, 0, stereoText });
    }
    return runs;
}

const MeterPageSpec inputPage{
    {
        { 32, 1, 20, 10, 24, 16, 16 },
        { 32, 2, 160, 6, 24, 15, 15 },
        { 32, 3, 290, 6, 24, 15, 15 },
    },
    { { 32, 120, 10, 24, 15, 0, 1, nullptr } },
    {
        { "Input Channels", 300, 4, 200, 20 },
        { "Gain Reduction Gate", 300, 140, 200, 20 },
        { "Gain Reduction Dyn", 300, 270, 200, 20 },
    },
};

const MeterPageSpec outputPage{
    {
        { 16, 1, 30, 30, 24, 0, 0 },   // mix buses
        { 6, 1, 30, 454, 24, 0, 0 },   // matrices
        { 2, 1, 30, 670, 24, 0, 0 },   // main left, right
        { 1, 1, 30, 630, 0, none, 0 }, // mono/centre
        { 16, 3, 200, 36, 24, none, 15 },
        { 6, 3, 200, 460, 24, none, 5 },
        { 1, 3, 200, 686, 0, none, 0 },
        { 1, 3, 200, 636, 0, none, 0 },
    },
    busNumbers(),
    {
        { "Mix Bus", 150, 14, 200, 20 },
        { "Matrix", 460, 14, 150, 20 },
        { "Main Bus", 600, 14, 150, 20 },
        { "Gain Reduction Dyn", 150, 180, 200, 20 },
        { "Gain Reduction Dyn", 435, 180, 200, 20 },
    },
};

// The effects returns stand in left/right pairs, 20 pixels apart.
const MeterPageSpec returnPage{
    {
        { 6, 1, 30, 70, 24, 0, 0 },  // auxiliary sends
        { 8, 1, 30, 270, 24, 0, 0 }, // auxiliary returns
        { 2, 1, 30, 506, 20, 0, 0 },
        { 2, 1, 30, 560, 20, none, none },
        { 2, 1, 30, 604, 20, none, none },
        { 2, 1, 30, 648, 20, none, none },
    },
    {
        { 6, 130, 80, 24, none, white, 0, nullptr },
        { 8, 130, 280, 24, none, firstAuxIn, 1, nullptr },
        { 4, 130, 524, 44, none, firstFxReturn, 2, nullptr },
    },
    {
        { "Aux Sends", 60, 16, 200, 20 },
        { "Aux Returns", 280, 16, 200, 20 },
        { "ST FX Returns", 500, 16, 200, 20 },
    },
};

const MeterPageSpec ioPage{
    {
        { 32, 1, 20, 10, 24, 16, 16 },     // inputs
        { 8, 1, 150, 190, 24, 0, 0 },      // auxiliary returns
        { 16, 1, 280, 10, 24, none, none }, // outputs
        { 16, 1, 280, 394, 24, 0, 0 },     // monitoring-network outputs
        { 6, 1, 150, 10, 24, none, none },  // auxiliary sends
        { 2, 1, 150, 644, 24, 0, 0 },      // AES/EBU
        { 2, 1, 150, 722, 24, 0, 0 },      // monitor
    },
    {
        { 32, 120, 10, 24, 15, white, 0, nullptr },
        { 6, 250, 10, 24, none, white, 0, nullptr },
        { 8, 250, 200, 24, none, white, 0, nullptr },
        { 2, 250, 652, 24, none, white, 0, nullptr },
        { 2, 250, 732, 22, none, white, 0, monitorTexts },
        { 16, 380, 10, 24, none, white, 0, nullptr },
        { 16, 380, 404, 24, none, white, 0, nullptr },
    },
    {
        { "Inputs 1-16", 100, 6, 200, 20 },
        { "Inputs 17-32", 500, 6, 200, 20 },
        { "Aux Sends", 4, 136, 150, 20 },
        { "Aux Returns", 196, 136, 200, 20 },
        { "AES/EBU", 628, 136, 100, 20 },
        { "Monitor", 706, 136, 100, 20 },
        { "Outputs", 100, 266, 200, 20 },
        { "Corda Outputs", 500, 266, 200, 20 },
    },
};

bool mixOn(int strip)
{
    const Cchannel* channel = root != nullptr ? root->strips[strip] : nullptr;
    return channel == nullptr || channel->mix == nullptr || channel->mix->on == nullptr || channel->mix->on->value == 1;
}

// Paints a meter of a row in place of the framework, to the same pixels:
// the meter's scale as the framework paints it (clipped to the meter, its
// opaque bars left out), then its bars. The framework clips the scale
// against the bars whenever any of the meter is repainted, and paints it
// wherever a neighbour's bar reaching into the meter moved, only for that
// bar to paint over it. Here the scale is painted only where something of
// it shows: where neither the meter's own bars nor the bars painted after
// it cover it.
class RowMeterPainter : public juce::CachedComponentImage
{
public:
    static RowMeterPainter& attach(gMeter& m)
    {
        auto* painter = new RowMeterPainter(m);
        m.setCachedComponentImage(painter);
        return *painter;
    }

    // Tests against the clip's bounds first, as the framework does: the
    // exact test builds a list on the heap.
    void paint(juce::Graphics& g) override
    {
        if (!barsAlone())
        {
            meter.paintEntireComponent(g, false);
            return;
        }
        const juce::Rectangle<int> clipBounds = g.getClipBounds();
        if (scaleShows(g, clipBounds))
            paintScale(g);
        for (const auto& bar : meter.bars)
            if (bar->isVisible() && clipBounds.intersects(bar->getBounds()))
            {
                const juce::Graphics::ScopedSaveState state(g);
                g.setOrigin(bar->getPosition());
                bar->paintEntireComponent(g, false);
            }
    }
    // Repaints go on to the row as they would without a painter.
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    // The bars of the meters painted after this one that lie over it.
    void setLaterBars(std::vector<const kMeter*> bars)
    {
        laterBars = std::move(bars);
        layoutWhenFound.clear();
    }

private:
    explicit RowMeterPainter(gMeter& m) : meter(m) {}

    static bool covers(const kMeter& bar) { return bar.isVisible() && bar.isOpaque(); }
    static bool coversLater(const kMeter& bar) { return covers(bar) && bar.getParentComponent()->isVisible(); }

    // The meter holds nothing but its bars, and they paint only inside
    // themselves: what the painter knows how to paint.
    bool barsAlone() const
    {
        for (const auto& bar : meter.bars)
            if (!bar->isPaintingUnclipped())
                return false;
        return meter.getNumChildComponents() == static_cast<int>(std::size(meter.bars));
    }

    bool scaleShows(const juce::Graphics& g, juce::Rectangle<int> clipBounds)
    {
        for (const auto& area : scaleArea())
            if (clipBounds.intersects(area) && g.clipRegionIntersects(area))
                return true;
        return false;
    }

    // The meter less the bars that cover it, found again when the meter
    // moved or a bar turned opaque, see-through or moved.
    const juce::RectangleList<int>& scaleArea()
    {
        layout.clear();
        layout.push_back(meter.getLocalBounds());
        for (const auto& bar : meter.bars)
            if (covers(*bar))
                layout.push_back(bar->getBounds());
        for (const kMeter* bar : laterBars)
            if (coversLater(*bar))
                layout.push_back(meter.getLocalArea(bar, bar->getLocalBounds()));
        if (layout != layoutWhenFound)
        {
            layoutWhenFound = layout;
            open = layout.front();
            for (size_t i = 1; i < layout.size(); ++i)
                open.subtract(layout[i]);
        }
        return open;
    }

    void paintScale(juce::Graphics& g) const
    {
        const juce::Graphics::ScopedSaveState state(g);
        bool barsLeftOut = false;
        for (const auto& bar : meter.bars)
            if (covers(*bar) && !bar->getBounds().isEmpty())
            {
                g.excludeClipRegion(bar->getBounds());
                barsLeftOut = true;
            }
        if (!barsLeftOut || !g.isClipEmpty())
            meter.paint(g);
    }

    gMeter& meter;
    std::vector<const kMeter*> laterBars;
    // The meter's bounds and the covering bars' (kept to spare the heap).
    std::vector<juce::Rectangle<int>> layout;
    std::vector<juce::Rectangle<int>> layoutWhenFound;
    juce::RectangleList<int> open;
};

int meterWidth(const gMeter& m)
{
    if (!m.isLevelMeter())
        return 38;
    return m.levelLabels ? 34 : 24;
}
} // namespace

MeterPage::MeterPage(const MeterPageSpec& pageSpec) : spec(pageSpec)
{
    setOpaque(true);
    for (const MeterRun& run : spec.meters)
        for (int j = 0; j < run.count; ++j)
        {
            auto m = std::make_unique<gMeter>(run.type);
            if (m->isLevelMeter())
                m->levelLabels = j == run.labelled;
            else
            {
                m->lightColours = true;
                m->grLabels = j == run.labelled;
            }
            // The meters stand on the page's dark inner field.
            m->setBackdrop(field);
            RowMeterPainter::attach(*m);
            rowAt(run.top).addAndMakeVisible(*m);
            meters.push_back(std::move(m));
        }
}

MeterPage::Row::Row(const MeterPage& owner, int rowTop) : top(rowTop), page(owner)
{
    setOpaque(true);
    setInterceptsMouseClicks(false, true);
}

void MeterPage::Row::paint(juce::Graphics& g)
{
    g.setOrigin(-getPosition());
    page.paintPage(g);
}

MeterPage::Row& MeterPage::rowAt(int top)
{
    for (auto& row : rows)
        if (row->top == top)
            return *row;
    rows.push_back(std::make_unique<Row>(*this, top));
    addAndMakeVisible(*rows.back());
    return *rows.back();
}

void MeterPage::setMeters(const float* values, int count)
{
    const int n = std::min(count, static_cast<int>(meters.size()));
    for (int i = 0; i < n; ++i)
        meters[static_cast<size_t>(i)]->setMeter(0, values[i]);
}

void MeterPage::initMeters()
{
    for (auto& m : meters)
        m->initMeter();
}

void MeterPage::resized()
{
    for (auto& row : rows)
        row->setBounds(0, row->top, getWidth(), meterHeight);
    size_t i = 0;
    for (const MeterRun& run : spec.meters)
        for (int j = 0; j < run.count; ++j, ++i)
        {
            gMeter& m = *meters[i];
            m.setBounds(runLeft(run.left, run.step, run.gapAfter, j), 0, meterWidth(m), meterHeight);
        }
    showLaterBarsToPainters();
}

void MeterPage::showLaterBarsToPainters()
{
    for (auto& row : rows)
    {
        const int count = row->getNumChildComponents();
        for (int i = 0; i < count; ++i)
        {
            auto& m = static_cast<gMeter&>(*row->getChildComponent(i));
            std::vector<const kMeter*> laterBars;
            for (int later = i + 1; later < count; ++later)
                for (const auto& bar : static_cast<gMeter&>(*row->getChildComponent(later)).bars)
                    if (m.getBounds().intersects(row->getLocalArea(bar.get(), bar->getLocalBounds())))
                        laterBars.push_back(bar.get());
            static_cast<RowMeterPainter&>(*m.getCachedComponentImage()).setLaterBars(std::move(laterBars));
        }
    }
}

std::vector<MeterPage::Number> MeterPage::numbers() const
{
    std::vector<Number> shown;
    for (const NumberRun& run : spec.numbers)
        for (int j = 0; j < run.count; ++j)
        {
            const juce::Rectangle<int> box(runLeft(run.left, run.step, run.gapAfter, j), run.top, numberWidth,
                                           numberHeight);
            const juce::String label = run.texts != nullptr ? juce::String(run.texts[j]) : juce::String(j + 1);
            const bool red = run.firstStrip != white && !mixOn(run.firstStrip + j * run.stripStep);
            shown.push_back({ box, label, red ? muted : text });
        }
    return shown;
}

void MeterPage::paint(juce::Graphics& g) { paintPage(g); }

void MeterPage::paintPage(juce::Graphics& g) const
{
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(field);
    g.fillRect(5, 5, std::max(0, getWidth() - 10), std::max(0, getHeight() - 10));
    g.setFont(look::arial(14.0f, juce::Font::bold));
    g.setColour(text);
    for (const Title& t : spec.titles)
        g.drawText(t.text, t.x, t.y, t.w, t.h, juce::Justification::centred, false);
    for (const Number& n : numbers())
    {
        g.setColour(n.colour);
        g.drawText(n.text, n.box, juce::Justification::centred, false);
    }
}

Meterinput::Meterinput() : MeterPage(inputPage) {}
Meteroutput::Meteroutput() : MeterPage(outputPage) {}
Meterreturn::Meterreturn() : MeterPage(returnPage) {}
Meterio::Meterio() : MeterPage(ioPage) {}
