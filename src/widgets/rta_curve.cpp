/*
 * Turns frames of 100 band levels into bars with peak marks or a scrolling spectrogram. prepare
 * fixes the columns, scale and starting gain for the current size. takeFrame then either steps the
 * bars at once and repaints the rectangles that changed, or sets newData and leaves the step to
 * paint. A frame must be stepped once, since a step advances hold counts and gain: newData means
 * not stepped yet, framePending means stepped but not drawn. Levels, peaks and offset are in 1/256
 * dB, and automatic gain moves the offset for the next frame.
 */
#include "rta_curve.h"

#include "model/prefs.h"
#include "model/root.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// The position is the source number, so the order matters: "Mon" has to stay at 72, the value of
// monitorSource. Post-equaliser sources use the same names after 98 is taken off.
const char* const rtasrctxt[rtaSourceCount] = {
    "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
    "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
    "Ch17", "Ch18", "Ch19", "Ch20", "Ch21", "Ch22", "Ch23", "Ch24",
    "Ch25", "Ch26", "Ch27", "Ch28", "Ch29", "Ch30", "Ch31", "Ch32",
    "Aux1", "Aux2", "Aux3", "Aux4", "Aux5", "Aux6", "Aux7", "Aux8",
    "Fx1L", "Fx1R", "Fx2L", "Fx2R", "Fx3L", "Fx3R", "Fx4L", "Fx4R",
    "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6", "Bus7", "Bus8",
    "Bus9", "Bs10", "Bs11", "Bs12", "Bs13", "Bs14", "Bs15", "Bs16",
    "Mtx1", "Mtx2", "Mtx3", "Mtx4", "Mtx5", "Mtx6", "Main", "Mono",
    "Mon", "Talk", "GQ1A", "GQ1B", "GQ2A", "GQ2B", "GQ3A", "GQ3B",
    "GQ4A", "GQ4B", "GQ5A", "GQ5B", "GQ6A", "GQ6B", "GQ7A", "GQ7B",
    "GQ8A", "GQ8B", "GEQ1", "GEQ2", "GEQ3", "GEQ4", "GEQ5", "GEQ6",
    "GEQ7", "GEQ8",
};

// One flag for all graphs rather than one per graph, so two bar graphs with automatic gain would
// share it.
bool lastup = false;

namespace
{
// The rows of the picture that hold the labels (and what lies under them).
constexpr int labelRows = 45;

constexpr int monitorSource = 72;
constexpr int postTaps = 98; // sources from here on are post-equaliser taps
constexpr int soloPriority = 32; // bit of /-prefs/rta/options
constexpr int displayedRange = 35; // dB over the graph's height
constexpr int offsetCeiling = 55;  // dB
// 3072 / 256 = 12 dB.
constexpr int gainBase = 3072;     // 1/256 dB added to the preferred gain
const juce::Colour labelColour(0xff63a9ff);
constexpr juce::uint32 markerRgb = 0x0080ffff;

// Bar mode steps toward an average 24 dB below full scale, the spectrogram
// toward about 28 dB below; a step is a quarter dB.
constexpr int barTarget = -6144;
constexpr int spectrumTarget = -7169;
constexpr int gainStep = 64;
constexpr int clipLevel = 31;
constexpr int barPause = 20;
constexpr int spectrumPause = 10;

// Rises from 0 to 250 over 0 to 49.
int ramp(int j) { return (j * 5243) >> 10; }

// Palette segments of 50 entries: each channel is 0, 255, rising (ramp of
// the position) or falling (ramp of 49 - the position).
enum Tchannel : int
{
    ZERO,
    FULL,
    UP,
    DOWN,
};
// Red, green and blue per segment. Neighbours meet at nearly the same colour, so the scale runs
// from black through blue, cyan, green and yellow to red.
const Tchannel segments[5][3] = {
    { ZERO, ZERO, UP }, { ZERO, UP, FULL }, { ZERO, FULL, DOWN }, { UP, FULL, ZERO }, { FULL, DOWN, ZERO },
};

juce::uint8 channelValue(Tchannel c, int j)
{
    switch (c)
    {
    case FULL:
        return 255;
    case UP:
        return static_cast<juce::uint8>(ramp(j));
    case DOWN:
        return static_cast<juce::uint8>(ramp(49 - j));
    default:
        return 0;
    }
}

int rtaSource() { return root != nullptr ? root->stat->rtasource->value : 0; }

int peakHoldSeconds() { return root != nullptr ? root->prefs->rta->peakhold->value : 0; }

// The cap keeps an opacity above 1 from wrapping round in the 8-bit alpha.
int alphaOf(float opacity, int alpha) { return std::min(255, static_cast<int>(std::lround(alpha * opacity))); }
} // namespace

CrtaCurve::CrtaCurve(void*) : specImage(juce::Image::ARGB, 200, 100, true)
{
    // At -200 dB the first real level of a band becomes its peak.
    std::fill(std::begin(peak), std::end(peak), noLevel);
    shownMark.fill(-1);
    for (int i = 0; i < paletteSize; ++i)
    {
        // Entry 75 is segment 1, position 25: red 0, green ramp(25) = 128, blue 255.
        const auto& s = segments[i / 50];
        const int j = i % 50;
        palette[i] = juce::Colour(channelValue(s[0], j), channelValue(s[1], j), channelValue(s[2], j),
                                  static_cast<juce::uint8>(0xb0))
                         .getARGB();
    }
    // Position 0 would be a translucent black; fully transparent lets what lies beneath show where
    // a band is quiet.
    palette[0] = 0;
}

int rta_windowSource()
{
    const Cstate* stat = root->stat;
    const Crtaprefs* prefs = root->prefs->rta;
    int base;
    if ((prefs->options->value & soloPriority) != 0 && stat->solo->value != 0)
        base = monitorSource;
    else
    {
        const int source = prefs->source->value;
        // The console's source may already be a post tap. Taking 98 off first leaves the choice of
        // tap to the pos setting: 100 becomes 2, and then 2 or 100, never 198.
        const int current = stat->rtasource->value;
        if (source == 0)
            base = stat->selidx->value;
        else if (source == 1)
            base = monitorSource;
        // "None" (the console's source has no entry) keeps the console's
        // source; v - 2 would point it at channel 1.
        else if (source < 0)
            base = current >= postTaps ? current - postTaps : current;
        else
            base = source - 2;
    }
    return prefs->pos->value != 0 ? base + postTaps : base;
}

// Call it once the bounds are set, and again after a size change: resized only rescales the
// spectrogram, while edges and scale keep the values computed here.
void CrtaCurve::prepare(DataSource source, bool spectrogramMode)
{
    dataSource = source;
    spectrogram = spectrogramMode;
    resized();
    const float step = static_cast<float>(getWidth()) / static_cast<float>(bands);
    float x = 0.0f;
    for (int& edge : edges)
    {
        // Whole pixels cut from a running sum, so widths may differ by one: a width of 250 gives
        // edges 0, 2, 5, 7. The extra last edge closes band 99.
        edge = static_cast<int>(x);
        x += step;
    }
    // A height of 350 gives 350 * 128 / 35 = 1280, and 256 * 1280 / 32768 = 10 pixels per dB.
    scale = getHeight() * 128 / displayedRange;
    maxOffset = offsetCeiling;
    const Crtaprefs* prefs = root->prefs->rta;
    if (prefs->autogain->value == 0)
    {
        autoGain = false;
        // The cast drops fractions of a dB. A gain of 10 gives 2560 + 3072 = 5632, or 22 dB. With
        // automatic gain the offset goes on from where it stood.
        offset = static_cast<int>(prefs->gain->getFloat()) * 256 + gainBase;
    }
    else
        autoGain = true;
    offset = std::clamp(offset, 0, offsetCeiling * 256);
    countdown = 0;
    clearSpecImage();
}

void CrtaCurve::resized()
{
    // Rescaling keeps the history drawn so far. The minimum of 1 is there because an image cannot
    // have an empty side.
    if (spectrogram)
        specImage = specImage.rescaled(std::max(1, getWidth()), std::max(1, getHeight()));
}

void CrtaCurve::clearSpecImage() { specImage.clear(specImage.getBounds()); }

void CrtaCurve::fillBackground()
{
    // An opaque component gets nothing painted beneath it, so paintBackdrop has to cover every
    // pixel from now on. The flag also serves as "filled" in the backdrop key.
    setOpaque(true);
    repaint();
}

bool CrtaCurve::BackdropKey::operator==(const BackdropKey& o) const
{
    return w == o.w && h == o.h && source == o.source && background == o.background && grid == o.grid
           && spectrogram == o.spectrogram && showGrid == o.showGrid && filled == o.filled;
}

CrtaCurve::BackdropKey CrtaCurve::backdropKey() const
{
    return { getWidth(), getHeight(), rtaSource(), background, grid, spectrogram, showGrid, isOpaque() };
}

const juce::Image& CrtaCurve::backdropImage()
{
    const BackdropKey key = backdropKey();
    if (backdrop.isValid() && key == drawnKey)
        return backdrop;
    // takeFrame compares this key with the current one to tell whether the backdrop on screen is
    // out of date.
    drawnKey = key;
    backdrop = juce::Image(juce::Image::ARGB, std::max(1, key.w), std::max(1, key.h), true);
    juce::Graphics g(backdrop);
    if (key.filled)
        g.fillAll(background);
    if (showGrid && grid != background)
        drawGrid(g, key.w, key.h);
    drawLabels(g, key.w);
    return backdrop;
}

juce::String CrtaCurve::sourceName(int rtasource)
{
    // 100 is the post tap of source 2, "Ch03"; 170 comes down to 72, the monitor.
    const int s = rtasource >= postTaps ? rtasource - postTaps : rtasource;
    if (s == monitorSource)
        return "Monitor";
    return s >= 0 && s < rtaSourceCount ? rtasrctxt[s] : "";
}

juce::String CrtaCurve::sourceTap(int rtasource)
{
    const int s = rtasource >= postTaps ? rtasource - postTaps : rtasource;
    if (s == monitorSource)
        return {};
    return rtasource < postTaps ? "Pre" : "Post";
}

void CrtaCurve::unpackBands(const void* payload, int16_t* out)
{
    const auto* words = static_cast<const juce::uint32*>(payload);
    for (int i = 0; i < bands; ++i)
    {
        const juce::uint32 w = words[i / 2];
        // The narrowing cast restores the sign: a half of 0xff00 becomes -256, which is -1 dB. The
        // payload must hold 50 words.
        out[i] = static_cast<int16_t>(i % 2 == 0 ? w & 0xffff : w >> 16);
    }
}

juce::Colour CrtaCurve::withOpacity(juce::Colour c) const
{
    return c.withAlpha(static_cast<juce::uint8>(alphaOf(opacity, c.getAlpha())));
}

// Adds the offset, moves the held peak and turns both into heights, where 0 dB is the full height.
// With h 350 and scale 1280, a level of -2560 (-10 dB) gives 350 - 100 = 250. Peaks are stored
// with the offset in them, so a held peak stays put when the gain moves.
int CrtaCurve::stepBand(int k, int v, int h, int peakhold, int& previousMarker)
{
    const int level = offset + v;
    int markLevel = noLevel;
    if (peakhold == 0)
        peak[k] = level;
    else if (level > peak[k])
    {
        peak[k] = level;
        hold[k] = 0;
        markLevel = level;
    }
    else
    {
        // The count goes on once the hold time is over, so the peak falls on every further frame
        // until a higher level resets it. With 2 seconds it waits 40 frames, then loses 25 units,
        // about a tenth of a dB, per frame.
        hold[k] += 1;
        // peakhold is in seconds, at 20 frames a second.
        if (hold[k] >= 20 * peakhold && peak[k] > noLevel)
            peak[k] -= 50 / peakhold;
        markLevel = peak[k];
    }
    const int64_t s = scale;
    // Without a peak, noLevel lands far below the graph and is clamped to -1, which means no mark.
    const int markHeight = std::clamp(h + static_cast<int>((markLevel * s) >> 15), -1, h);
    // Read the old mark before the next line overwrites it; stepBars shows that one.
    previousMarker = marker[k];
    marker[k] = markHeight;
    return std::min(h, h + static_cast<int>((level * s) >> 15));
}

// Stores the offset in dB in both gain preferences, so 4608 is written as 18.
void CrtaCurve::writeGain() const
{
    if (root == nullptr)
        return;
    const float db = static_cast<float>(offset) / 256.0f;
    root->prefs->rta->gain->setFloat(db);
    root->prefs->rta->gain30->setFloat(db);
}

void CrtaCurve::autoGainBars(int maximum, int sum)
{
    // Too loud: the offset drops in one go so that the loudest band sits at 0 dB. With offset 4608
    // and maximum -2000 the sum is 2608, and the offset becomes 2000. The preferences get the new
    // gain only with a later step.
    if (offset + maximum >= clipLevel)
    {
        offset = -maximum;
        countdown = barPause;
        return;
    }
    if (countdown != 0)
    {
        --countdown;
        return;
    }
    // Offset 4608 and a mean of -11000 give -6392, below -6144, so the offset rises to 4672.
    const bool up = offset + sum / bands < barTarget;
    if (up && offset < maxOffset * 256)
        offset += gainStep;
    else if (!up && offset > 0)
        offset -= gainStep;
    // A change of direction waits, so the offset does not hunt.
    if (up != lastup)
    {
        // The step that turned round stays in force; the next 20 frames take none.
        countdown = barPause;
        lastup = up;
    }
    writeGain();
}

// Unlike the bars, this pauses only after clipping and otherwise steps on each frame within the
// limits, without watching for a change of direction. The preferences are written during the pause
// too.
void CrtaCurve::autoGainSpectrum(int maximum, int sum)
{
    if (offset + maximum >= clipLevel)
    {
        offset = -maximum;
        countdown = spectrumPause;
        return;
    }
    if (countdown != 0)
        --countdown;
    else if (offset + sum / bands > spectrumTarget)
    {
        if (offset > 0)
            offset -= gainStep;
    }
    else if (offset < maxOffset * 256)
        offset += gainStep;
    writeGain();
}

int CrtaCurve::spectrumIndex(int level)
{
    // At -15 dB, -3840 * 32000 / 30 = -4096000, which is -125 steps and index 124. At -30 dB the
    // -250 steps are held at -249, index 0.
    const int64_t scaled = static_cast<int64_t>(level) * 32000 / 30;
    const int64_t steps = scaled >> 15; // floor division by 32768
    return 249 + static_cast<int>(std::min<int64_t>(0, std::max<int64_t>(-249, steps)));
}

void CrtaCurve::drawGrid(juce::Graphics& g, int w, int h) const
{
    g.setColour(grid);
    const float bottom = static_cast<float>(h);
    for (int decade = 10; decade <= 1000; decade *= 10)
        for (int d = 1; d <= 9; ++d)
        {
            // The place of a frequency on the log axis: 2.9957 is ln 20 and 0.14476 is 1 / ln
            // 1000, so 200 Hz falls at a third of the width. 10 Hz comes out left of the graph and
            // is clipped.
            const double x = w * (std::log(decade * d) - 2.995732274) * 0.144764827;
            g.drawVerticalLine(static_cast<int>(x), 0.0f, bottom);
        }
    // 10 kHz, the first line after the loop's last one at 9 kHz.
    g.drawVerticalLine(static_cast<int>(w * 0.8996566846919956), 0.0f, bottom);
    if (!spectrogram && w - 2 > 2)
        for (int k = 1; k <= 5; ++k)
            g.drawHorizontalLine(k * h / 6, 2.0f, static_cast<float>(w - 2));
}

void CrtaCurve::drawLabels(juce::Graphics& g, int w) const
{
    const int source = rtaSource();
    g.setColour(labelColour);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText(sourceName(source), w - 104, 4, 100, 18, juce::Justification::centredRight, false);
    const auto tap = sourceTap(source);
    // The text ends at row 41. Labels must stay within labelRows, because an opaque graph copies
    // just those rows from the picture.
    if (tap.isNotEmpty())
        g.drawText(tap, w - 104, 21, 100, 20, juce::Justification::centredRight, false);
}

// Steps the bands with one offset, then lets the automatic gain choose the offset for the next
// frame. Each call counts as a frame of time for holds and pauses.
void CrtaCurve::stepBars(const int16_t* levels, int h)
{
    const State before = state();
    const int holdSeconds = peakHoldSeconds();
    int maximum = std::numeric_limits<int>::min();
    int sum = 0;
    for (int k = 0; k < bands; ++k)
    {
        const int v = levels[k];
        maximum = std::max(maximum, v);
        sum += v;
        int previous = -1;
        const int height = stepBand(k, v, h, holdSeconds, previous);
        shownBar[static_cast<size_t>(k)] = height;
        // The mark of the frame before shows where the bar fell below it.
        shownMark[static_cast<size_t>(k)] = previous >= 0 && (height <= 0 || height < previous) ? previous : -1;
    }
    if (autoGain)
        autoGainBars(maximum, sum);
    // Hold counts and the countdown belong to the state, so a frame that merely advances one of
    // them is not settled.
    settled = state() == before;
}

void CrtaCurve::drawShownBars(juce::Graphics& g, int h) const
{
    const juce::Colour barColour = withOpacity(bar);
    const juce::Colour markColour = juce::Colour(markerRgb).withAlpha(static_cast<juce::uint8>(alphaOf(opacity, 255)));
    for (size_t k = 0; k < bands; ++k)
    {
        const int x = edges[k];
        const int width = edges[k + 1] - x;
        if (shownBar[k] > 0)
        {
            g.setColour(barColour);
            g.fillRect(x, h - shownBar[k], width, shownBar[k]);
        }
        if (shownMark[k] >= 0)
        {
            g.setColour(markColour);
            g.fillRect(x, h - shownMark[k], width, 1);
        }
    }
}

// Works out which pixels drawShownBars will paint differently, so the two must agree on where bars
// and marks go. A bar that grows from 100 to 120 in a graph 350 high changes rows 230 to 250 and
// nothing below.
juce::RectangleList<int> CrtaCurve::changedArea(const std::array<int, bands>& barBefore,
                                                const std::array<int, bands>& markBefore) const
{
    const int h = getHeight();
    std::array<ChangedRows, bands> changed{};
    size_t count = 0;
    for (size_t k = 0; k < bands; ++k)
    {
        // Starts inside out, top at h and bottom at 0, so the first add sets both and an untouched
        // band fails the test at the end.
        ChangedRows rows{ static_cast<int>(k), h, 0 };
        const int topBefore = h - std::max(0, barBefore[k]);
        const int topNow = h - std::max(0, shownBar[k]);
        if (topBefore != topNow)
            rows.add(std::min(topBefore, topNow), std::max(topBefore, topNow));
        if (markBefore[k] != shownMark[k])
            for (const int mark : { markBefore[k], shownMark[k] })
                if (mark >= 0)
                    rows.add(h - mark, h - mark + 1);
        // Bands without a pixel of width, as on a very narrow graph, have nothing to repaint.
        if (rows.top < rows.bottom && edges[k + 1] > edges[k])
            changed[count++] = rows;
    }
    return cheapestRuns(changed.data(), count);
}

juce::Rectangle<int> CrtaCurve::runArea(const ChangedRows* first, const ChangedRows* end) const
{
    // The range must hold at least one band, and end is one past the last. Unchanged bands in
    // between are covered as well.
    ChangedRows rows = *first;
    for (const ChangedRows* r = first + 1; r != end; ++r)
        rows.add(r->top, r->bottom);
    const int left = edges[first->band];
    return { left, rows.top, edges[(end - 1)->band + 1] - left, rows.bottom - rows.top };
}

// Runs of changed bands, each repainted as one rectangle, chosen for the
// least pixels painted plus a charge per rectangle: least[j] is the least
// cost of the first j changed bands, the last run of that choice starting
// at changed band runStart[j].
juce::RectangleList<int> CrtaCurve::cheapestRuns(const ChangedRows* changed, size_t count) const
{
    std::array<int64_t, bands + 1> least{};
    std::array<size_t, bands + 1> runStart{};
    // Two neighbours 5 pixels wide with the same 20 changed rows cost 2 * (100 + 600) = 1400 apart
    // and 200 + 600 = 800 together, so they share a rectangle. If the pair spans 255 pixels, one
    // rectangle costs 5700 and they stay apart.
    for (size_t j = 1; j <= count; ++j)
    {
        least[j] = std::numeric_limits<int64_t>::max();
        const int right = edges[changed[j - 1].band + 1];
        ChangedRows run = changed[j - 1];
        for (size_t i = j; i >= 1; --i)
        {
            run.add(changed[i - 1].top, changed[i - 1].bottom);
            const int64_t width = right - edges[changed[i - 1].band];
            const int64_t cost = width * (run.bottom - run.top) + rectangleCharge;
            // A longer run only adds pixels, and any run before it another
            // charge: nothing further left can do better.
            if (cost >= least[j])
                break;
            // The first try, band j on its own, always passes, so runStart[j] is below j and the
            // walk back further down comes to an end.
            if (least[i - 1] + cost < least[j])
            {
                least[j] = least[i - 1] + cost;
                runStart[j] = i - 1;
            }
        }
    }
    juce::RectangleList<int> area;
    // Walks back from the last run to the first. The runs cover separate columns, so there is
    // nothing to merge.
    for (size_t j = count; j > 0; j = runStart[j])
        area.addWithoutMerging(runArea(changed + runStart[j], changed + j));
    return area;
}

juce::RectangleList<int> CrtaCurve::stepShownBars()
{
    const int16_t* levels = dataSource != nullptr ? dataSource() : nullptr;
    if (levels == nullptr)
        return {};
    // Copies from before the step, which overwrites both arrays.
    const auto barBefore = shownBar;
    const auto markBefore = shownMark;
    stepBars(levels, getHeight());
    juce::RectangleList<int> area = changedArea(barBefore, markBefore);
    // Keeps an earlier step that still waits for its paint, even if this one changed nothing.
    framePending = framePending || !area.isEmpty();
    return area;
}

// Climbs to the window: a hidden parent on the way, or a top that is not on the desktop, means
// there is nothing to paint on.
bool CrtaCurve::isOnAWindow() const
{
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
    {
        if (!c->isVisible())
            return false;
        if (c->isOnDesktop())
            return true;
    }
    return false;
}

void CrtaCurve::takeFrame()
{
    // A frame already waiting for a whole repaint is stepped there, from the
    // newest levels.
    if (newData)
        return;
    if (spectrogram || !isOnAWindow() || barsMissing || dataSource == nullptr || !(backdropKey() == drawnKey))
    {
        // Nothing has been stepped yet, so the result of the last step must not pass for this
        // frame's. On a hidden graph newData stays set until a paint comes, and later frames
        // return early above.
        settled = false;
        newData = true;
        repaint();
        return;
    }
    for (const juce::Rectangle<int>& r : stepShownBars())
        repaint(r);
}

void CrtaCurve::drawSpectrum(juce::Graphics& g, const int16_t* levels, int w, int h)
{
    // Scrolls only for a new frame; a mere expose draws the image as it stands.
    if (newData && specImage.isValid())
    {
        int maximum = std::numeric_limits<int>::min();
        int sum = 0;
        {
            // Pixel access ends with this block, before the image is drawn below.
            juce::Image::BitmapData pixels(specImage, juce::Image::BitmapData::readWrite);
            const int rows = std::min(specImage.getHeight() - 1, h - 1);
            const int columns = std::min(specImage.getWidth(), w);
            // Each row takes the one under it, from the top down so that no row is overwritten
            // before it is copied. This frees the bottom row for the new frame.
            for (int y = 0; y < rows; ++y)
                std::memmove(pixels.getLinePointer(y), pixels.getLinePointer(y + 1),
                             static_cast<size_t>(columns * pixels.pixelStride));
            const int row = h - 1;
            for (int k = 0; k < bands; ++k)
            {
                const int v = levels[k];
                maximum = std::max(maximum, v);
                sum += v;
                // The opacity goes into the stored pixels, so a later change shows only in new
                // rows.
                const juce::Colour c = withOpacity(juce::Colour(palette[spectrumIndex(offset + v)]));
                for (int x = edges[k]; x < edges[k + 1]; ++x)
                    if (x >= 0 && x < specImage.getWidth() && row >= 0 && row < specImage.getHeight())
                        pixels.setPixelColour(x, row, c);
            }
        }
        if (autoGain)
            autoGainSpectrum(maximum, sum);
    }
    // Only the drawing is skipped when nothing is visible; the scroll above has already happened,
    // so the history has no gap.
    if (!g.getClipBounds().isEmpty())
        g.drawImageAt(specImage, 0, 0);
}

// On its own background the graph draws the fill and the grid straight away
// and copies only the labels' rows from the picture: copying all of it
// would blend every pixel of the graph at frame rate.
void CrtaCurve::paintBackdrop(juce::Graphics& g)
{
    // Needed on an opaque graph too: it also brings drawnKey up to date, without which takeFrame
    // would ask for a whole repaint each time.
    const juce::Image& picture = backdropImage();
    if (!isOpaque())
    {
        g.drawImageAt(picture, 0, 0);
        return;
    }
    const int w = picture.getWidth();
    const int rows = std::min(labelRows, picture.getHeight());
    g.fillAll(background);
    if (showGrid && grid != background)
        drawGrid(g, getWidth(), getHeight());
    g.drawImage(picture, 0, 0, w, rows, 0, 0, w, rows);
}

void CrtaCurve::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    paintBackdrop(g);
    if (dataSource == nullptr)
    {
        settled = false;
        return;
    }
    const int16_t* levels = dataSource();
    if (levels != nullptr && spectrogram)
    {
        // Each frame scrolls the picture, so even equal levels change it.
        settled = false;
        drawSpectrum(g, levels, w, h);
    }
    else if (levels != nullptr && (newData || framePending))
    {
        // With framePending alone the bars were stepped in stepShownBars; stepping again would
        // count the frame twice.
        if (newData)
            stepBars(levels, h);
        drawShownBars(g, h);
        barsMissing = false;
    }
    else
    {
        settled = false;
        // The backdrop has just covered the bars, so partial repaints would leave gaps. The next
        // takeFrame repaints the whole graph.
        barsMissing = true;
    }
    newData = false;
    framePending = false;
}

// Peaks, marks and holds of 100 bands each, then offset and countdown: 302 values, the size State
// is declared with. A new per-band field needs a larger State.
CrtaCurve::State CrtaCurve::state() const
{
    State s{};
    auto at = std::copy(std::begin(peak), std::end(peak), s.begin());
    at = std::copy(std::begin(marker), std::end(marker), at);
    at = std::copy(std::begin(hold), std::end(hold), at);
    *at++ = offset;
    *at = countdown;
    return s;
}
