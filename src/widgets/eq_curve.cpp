/*
 * Draws a strip's equaliser response and turns handle gestures into parameter changes. Owners push
 * band values in, which become filter sections plus a frequency and gain per marker; painting
 * evaluates runs of those sections and also moves the handles onto their markers. A gesture writes
 * to the parameter tree and leaves the sections alone, so the curve moves once the owner pushes
 * the new values back and repaints. Sections 4 and 5 hold either the last two bands or the
 * high-pass, depending on the strip.
 */
#include "eq_curve.h"

#include "artwork.h"
#include "graphdraw.h"
#include "model/local.h"
#include "model/root.h"

#include <cmath>

const juce::uint32 eqcol6[6] = { 0xff00ccc9, 0xff23727f, 0xffec008c, 0xffffa800, 0xff39b54a, 0xffed1c24 };
const juce::uint32 eqcol_lc = 0xffa6f3f7;
const unsigned char scftypes[eqTypeCount] = { 16, 17, 18, 19, 20, 21, 0, 1, 2, 3, 4, 5, 6, 7 };

namespace
{
constexpr int lastPlainType = 5; // types above are crossovers
constexpr int hpfLabelFrame = 6;
const juce::Colour offStroke(0xff808080);
const juce::Colour offFill(0x80808080);
const juce::Colour crosshair(0xfffffaf8);
const juce::Colour border(0xff4b4b4b);

// The 4th-order Butterworth high-pass of the input channels as two sections.
constexpr float hpfQ[2] = { 0.5411961078643799f, 1.3065630197525024f };

// The band's type index on a six-band strip, or -1 when the tree has none.
int bandType(int strip, int band)
{
    if (root == nullptr || strip < 0 || strip >= Croot::stripCount || root->strips[strip]->eq == nullptr)
        return -1;
    const Cchpeq* eq = root->strips[strip]->eq;
    if (band >= eq->bandCount || eq->bands[band] == nullptr)
        return -1;
    return eq->bands[band]->type->value;
}
} // namespace

CeqCurve::CeqCurve(void*)
{
    // The sections have no initialiser; as identities, those not yet set add nothing to the curve.
    for (auto& s : coeffs)
        filter_identity(s);
    hpfLabel = artwork_frame("eqlabels", hpfLabelFrame);
    if (hpfLabel.isValid())
    {
        labelWidth = hpfLabel.getWidth();
        labelHeight = hpfLabel.getHeight();
    }
    for (int i = 0; i < handleCount; ++i)
    {
        bandLabel[i] = artwork_frame("eqlabels", i);
        handles[static_cast<size_t>(i)] = std::make_unique<FilterDrag>(this, i);
        // Added hidden: a handle shows once setFreqlines counts it in.
        addChildComponent(*handles[static_cast<size_t>(i)]);
    }
}

void CeqCurve::setCoeffs(int stripIndex, int band, int type, float f, float g, float q)
{
    if (band < 0 || band >= sections || type < 0 || type >= eqTypeCount)
        return;
    strip = stripIndex;
    // The neighbour's type comes from the tree, not from an earlier call, so the tree must hold
    // the new type before the values are pushed. With a crossover in band 0, a push for band 1
    // would otherwise overwrite the second half of the pair.
    if (stripIndex >= 32)
    {
        if (band == 1 && bandType(stripIndex, 0) > lastPlainType)
            return;
        if (band == 4 && bandType(stripIndex, 5) > lastPlainType)
            return;
    }
    if (stripIndex < 32 || type <= lastPlainType)
    {
        eqHelper(coeffs[band], scftypes[type], f, g, q);
        bandFreq[band] = f;
        bandGain[band] = g;
        return;
    }
    // A crossover fills the section pair at the equaliser's edge: band 1 as
    // a high-pass in sections 0 and 1, band 6 as a low-pass in 4 and 5.
    const int t = band == 5 ? 4 : band;
    eq_crossover(coeffs[t], coeffs[t + 1], scftypes[type], t == 0, f);
    // Both markers of the pair stand at the crossover frequency.
    bandFreq[t] = bandFreq[t + 1] = f;
    bandGain[t] = g;
}

void CeqCurve::setHpfCoeffs(int, int, float f)
{
    // These sections are free on a four-band strip; on a six-band one this would overwrite its
    // last two bands. The two Q values multiply to 0.707, which puts the pair 3 dB down at f.
    eqHelper(coeffs[4], SHAPE_HP2, f, 0.0f, hpfQ[0]);
    eqHelper(coeffs[5], SHAPE_HP2, f, 0.0f, hpfQ[1]);
    bandFreq[4] = f;
    bandGain[4] = 0.0f;
}

void CeqCurve::setFreqlines(int n)
{
    shownHandles = n;
    // Component visibility may be changed only on the message thread or under this lock. The lock
    // waits for the message thread, so a caller that thread is itself waiting for would deadlock.
    const juce::MessageManagerLock lock;
    for (int k = 0; k < handleCount; ++k)
        handles[static_cast<size_t>(k)]->setVisible(k < n);
}

void CeqCurve::changeMouseValue(unsigned band, int kind, int delta)
{
    if (band >= static_cast<unsigned>(handleCount) || root == nullptr)
        return;
    const int b = static_cast<int>(band);
    // The gesture goes to the strip selected in the tree, not to the strip member that the last
    // setCoeffs left.
    const int s = root->stat->selidx->value;
    if (s < 0 || s >= Croot::stripCount)
        return;
    const Cchannel* channel = root->strips[s];
    // On the first 32 strips, handles 4 and up stand for the high-pass. It has a frequency but no
    // gain or Q, so the other kinds change no parameter there and just select the handle.
    if (b >= 4 && s <= 31)
    {
        // The high-pass runs 20 to 400 Hz in 101 steps; 1.15 makes one pixel
        // travel about as far along the axis as a band's frequency does.
        if (kind == DRAG_FREQ)
        {
            const float v = static_cast<float>(delta) * 1.15f * pixelStep + ddelta[b];
            const int steps = static_cast<int>(v);
            Cparam* hpf = channel->preamp->hpf;
            hpf->setInt(hpf->value + steps);
            ddelta[b] = v - static_cast<float>(steps);
        }
    }
    else if (channel->eq != nullptr && b < channel->eq->bandCount)
    {
        const Cpeqband* target = channel->eq->bands[b];
        if (kind == DRAG_FREQ)
        {
            // Parameters move in whole steps and the rest is carried over. At 402 pixels a pixel
            // is 0.5 step: the first gives 0 steps and leaves 0.5, the second gives 1 and leaves
            // 0. The cast truncates toward zero, so leftward drags carry a negative rest in the
            // same way.
            const float v = static_cast<float>(delta) * pixelStep + ddelta[b];
            const int steps = static_cast<int>(v);
            target->f->setInt(target->f->value + steps);
            ddelta[b] = v - static_cast<float>(steps);
        }
        else if (kind == DRAG_GAIN)
            target->g->setFloat(target->g->getFloat() - 0.5f * static_cast<float>(delta));
        else if (kind == DRAG_Q)
            target->q->setInt(target->q->value + delta);
    }
    // Reached even when no parameter changed, so touching a handle is enough to select its band,
    // here and in the shared local state.
    selectedBand = b;
    if (local != nullptr)
        local->chan->eqband->setInt(b);
}

// A drag across the full width makes 201 steps; the zero case avoids dividing by an empty width.
void CeqCurve::resized() { pixelStep = getWidth() > 0 ? 201.0f / static_cast<float>(getWidth()) : 0.0f; }

float CeqCurve::levelY(double level) const
{
    const float h = static_cast<float>(getHeight());
    return (1.0f - centre) * h - 2.0f * centre * h * static_cast<float>(level) / static_cast<float>(span);
}

double CeqCurve::levelAt(int firstSection, int count, float f) const
{
    return filter_level(coeffs[firstSection], count, f);
}

juce::Point<int> CeqCurve::markerPosition(int i) const
{
    const float h = static_cast<float>(getHeight());
    const int cx = static_cast<int>(graph_column(bandFreq[i], getWidth()));
    // Agrees with levelY while centre is 0.5, its default: at height 200 and span 40, +10 dB is
    // row 50 in both.
    const int cy = static_cast<int>(h / 2.0f - h * bandGain[i] / static_cast<float>(span));
    return { cx, cy };
}

void CeqCurve::drawGrid(juce::Graphics& g, int w, int h) const
{
    g.setColour(grid);
    const float bottom = static_cast<float>(h);
    for (int decade = 10; decade <= 1000; decade *= 10)
        for (int d = 1; d <= 9; ++d)
        {
            // Lines that fall outside the axis are dropped by the range test.
            const double u = graph_column(static_cast<float>(decade * d), w);
            if (u >= 0.0 && u <= w)
                g.drawVerticalLine(static_cast<int>(u), 0.0f, bottom);
        }
    g.drawVerticalLine(static_cast<int>(0.8996566534042358 * w), 0.0f, bottom);
    g.drawVerticalLine(w, 0.0f, bottom);

    const float zero = (1.0f - centre) * static_cast<float>(h);
    g.fillRect(2.0f, zero - 1.0f, static_cast<float>(w - 4), 2.0f);

    // Rows of 5 dB, or 10 dB for spans from 100: span 40 gives 8 rows and 7 lines between them.
    // Rows under 3 pixels high are not drawn.
    const int n = span <= 99 ? span / 5 : span / 10;
    if (h >= 3 * n && n >= 2)
        for (int i = 1; i < n; ++i)
            g.drawHorizontalLine(i * h / n, 2.0f, static_cast<float>(w - 2));
}

void CeqCurve::drawCurve(juce::Graphics& g, int firstSection, int count, juce::Colour stroke,
                         juce::Colour fill) const
{
    const int w = getWidth();
    const float h = static_cast<float>(getHeight());
    // The run is read through this one pointer across consecutive sections, so firstSection +
    // count must not exceed 6.
    const double* s = coeffs[firstSection];
    juce::Path curve;
    curve.startNewSubPath(0.0f, levelY(filter_level(s, count, 20.0f)));
    for (int u = 2; u < w; ++u)
    {
        const float f = graph_frequency(u, w);
        if (f > graphNyquist)
            break;
        const double omega = filter_omega(f);
        const double level = power_db(filter_powerAt(s, count, std::cos(omega), std::sin(omega)));
        curve.lineTo(static_cast<float>(u), levelY(level));
    }
    graph_fillAndStroke(g, curve, static_cast<float>(w), h / 2.0f, fillMode, fill, stroke, strokeWidth);
}

void CeqCurve::drawMarkers(juce::Graphics& g)
{
    const int h = getHeight();
    for (int i = 0; i < shownHandles && i < handleCount; ++i)
    {
        const auto p = markerPosition(i);
        // The handles get their place here, during painting, so the area that takes the mouse
        // follows a new frequency, gain or size only after a repaint.
        handles[static_cast<size_t>(i)]->setTopLeftPosition(p.x - handleOffset, p.y - handleOffset);
        g.setColour(bandColour[i]);
        // Below the 14 rows left free at the top; a shorter graph would give a height of 0 or
        // less.
        if (h >= 15)
            g.fillRect(p.x, 14, 1, h - 14);
        // The high-pass has no gain to point at, so it gets no crosshair.
        if (!isHpfHandle(i))
        {
            g.setColour(crosshair);
            g.fillRect(p.x, p.y - 4, 1, 9);
            g.fillRect(p.x - 4, p.y, 9, 1);
        }
        const juce::Image& label = isHpfHandle(i) ? hpfLabel : bandLabel[i];
        g.drawImage(label, p.x - 8, 0, 16, 16, 0, 0, labelWidth, labelHeight);
    }
    // Handles of nearby bands overlap, and the front one takes the mouse, so the selected band
    // stays reachable. The false keeps the keyboard focus where it is.
    if (selectedBand >= 0 && selectedBand < shownHandles && selectedBand < handleCount)
        handles[static_cast<size_t>(selectedBand)]->toFront(false);
}

void CeqCurve::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(background);
    // Giving the grid the background's colour turns it off.
    if (w > 200 && grid != background)
        drawGrid(g, w, h);

    // High-pass on with the equaliser off: it gets a curve of its own, beneath the grey one of the
    // bands.
    if (mode == 2)
        drawCurve(g, 4, 2, curveStroke[0], curveFill[0]);
    const bool on = (mode & 1) != 0;
    // Strips above 47 draw six sections in any mode. On the others, sections 4 and 5 join the
    // bands when both bits are set: mode 3 draws one combined curve, mode 1 just the four bands.
    drawCurve(g, 0, strip > 47 || mode > 2 ? 6 : 4, on ? curveStroke[1] : offStroke, on ? curveFill[1] : offFill);

    drawMarkers(g);

    // A graph this narrow has no grid, so it gets a plain 0 dB line and a border instead.
    if (w <= 43)
    {
        g.setColour(grid);
        g.fillRect(0, static_cast<int>((1.0f - centre) * static_cast<float>(h)), w, 1);
        g.setColour(border);
        g.drawRect(getLocalBounds(), 1);
    }
}
