/*
 * Computes and draws the level curve of a compressor, expander, gate or ducker. A setter reads the
 * strip's parameters from the shared tree, turns them into one row per column and repaints;
 * painting joins the stored rows and does not read the tree. The setters use the component's size
 * at the time of the call, so after a resize the owner has to call one again.
 */
#include "dyngraph.h"

#include "model/root.h"

#include <algorithm>
#include <cmath>

const float cfratio[ratioCount] = { 1.1f, 1.3f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.0f, 10.0f, 20.0f, 100.0f };

namespace
{
// The console's threshold and knee work in steps of 20 log10(2) dB.
constexpr double stepDb = 6.020599842071533;
constexpr double perStep = 0.16609640419483185; // 1 / stepDb
constexpr int gateDuck = 4;
constexpr int gateGate = 3;

// A level in dB taken to a linear factor in single precision and back: the
// gate's threshold and range carry that rounding.
float viaFactor(float db) { return 20.0f * std::log10(std::pow(10.0f, db / 20.0f)); }
} // namespace

void dyn_compressorHeights(float* heights, int columns, int h, int mode, float thr, float ratio, float knee)
{
    if (h <= 0)
        return;
    const bool expander = mode == 1;
    // w, in steps from the threshold, is negative on the side where the gain changes: above it for
    // the compressor, below it for the expander. G is the reduction in dB. Threshold -30, ratio 2,
    // knee 0, input 0 dB: w = -5, s = -0.5, G = 15.05.
    const double e = expander ? thr / 6.0 : -thr / 6.0;
    const double f = expander ? perStep : -perStep;
    const double o = -0.3 * knee;
    const double m = 0.6 * knee;
    // At knee 0 the quadratic span from -m to m is empty, and the 1.0 just avoids a division by
    // zero.
    const double c = knee > 0.1f ? -1.0 / (1.2 * knee) : 1.0;
    const double s = expander ? 1.0 - ratio : 1.0 / ratio - 1.0;
    for (int i = 0; i < columns; ++i)
    {
        const double v = (static_cast<double>(i) / h - 1.0) * 60.0;
        const double w = f * v - e;
        // Quadratic soft knee, continuous with both straight parts.
        const double q = w < -m ? w : (o + w + c * w * w) / 2.0;
        const double G = w < m ? q * s * stepDb : 0.0;
        heights[i] = static_cast<float>((G - v) * h / 60.0 + 0.4);
    }
}

void dyn_gateHeights(float* heights, int columns, int h, int mode, float thr, float range)
{
    if (h <= 0)
        return;
    const double T = -viaFactor(-thr);
    const double cut = viaFactor(-range);
    const bool duck = mode == gateDuck;
    const double below = duck ? 0.0 : cut;
    const double above = duck ? cut : 0.0;
    // Extra dB lost per dB below the threshold; 0 stands for a switch in one step. Mode 1,
    // threshold -40, range 15, input -50: -10 * 2 = -20 is held at -15, so the output is -65.
    const int slope = mode < gateGate ? mode + 1 : 0;
    for (int i = 0; i < columns; ++i)
    {
        const double v = (static_cast<double>(i) / h - 1.0) * 80.0;
        double g = above;
        if (v < T)
            g = slope == 0 ? below : std::max(below, (v - T) * slope);
        heights[i] = static_cast<float>(-(v + g) * h / 80.0 + 0.4);
    }
}

Cdyngraph::Cdyngraph()
{
    // A unity line for a graph 110 pixels high; the last ten columns stay 0.
    for (int i = 0; i < 110; ++i)
        heights[i] = static_cast<float>(110 - i);
}

int Cdyngraph::columns() const { return std::min(getWidth(), static_cast<int>(maxColumns)); }

void Cdyngraph::setDynDiag(int strip)
{
    // Without a tree, a valid strip or its block, the previous curve stays.
    if (root != nullptr && strip >= 0 && strip < Croot::stripCount && root->strips[strip]->dyn != nullptr)
    {
        const Cchcomp* dyn = root->strips[strip]->dyn;
        dyn_compressorHeights(heights, columns(), getHeight(), dyn->mode->value, dyn->thr->getFloat(),
                              cfratio[std::clamp(dyn->ratio->value, 0, ratioCount - 1)], dyn->knee->getFloat());
    }
    repaint();
}

void Cdyngraph::setGateDiag(int strip)
{
    if (root != nullptr && strip >= 0 && strip < Croot::stripCount && root->strips[strip]->gate != nullptr)
    {
        const Cchgate* gate = root->strips[strip]->gate;
        dyn_gateHeights(heights, columns(), getHeight(), gate->mode->value, gate->thr->getFloat(),
                        gate->range->getFloat());
    }
    repaint();
}

void Cdyngraph::paint(juce::Graphics& g)
{
    g.fillAll(background);
    const int n = columns();
    if (n < 1)
        return;
    // The test below is on the previous height, so the first point past the top is still drawn, on
    // row 1: heights 3, 0.5, -1 give a point for 0.5 and none for -1.
    juce::Path path;
    path.startNewSubPath(1.0f, heights[0]);
    // Points above the top edge are left out; the line resumes at the next
    // point below it.
    for (int i = 1; i <= n - 2; ++i)
        if (heights[i - 1] > 1.0f)
            path.lineTo(static_cast<float>(i), std::max(heights[i], 1.0f));
    g.setColour(line);
    g.strokePath(path, juce::PathStrokeType(strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
