/*
 * Draws the level of one filter section over frequency. The type and frequency become coefficients
 * as soon as they are set; painting evaluates those at each column up to the Nyquist limit and
 * then marks the set frequency.
 */
#include "env_curve.h"

#include "graphdraw.h"

#include <cmath>

// coeffs has no initialiser, so a paint before the first setCoeffs needs this flat response.
CenvCurve::CenvCurve() { filter_identity(coeffs); }

void CenvCurve::setCoeffs(int type, float f)
{
    keyfilter_section(coeffs, type, f);
    frequency = f;
    repaint();
}

float CenvCurve::levelY(double level) const
{
    const float h = static_cast<float>(getHeight());
    // With h 100, centre 0.7 and span 40, 0 dB is row 30 and -20 dB is row 100, the bottom edge.
    return h * (1.0f - centre) - 2.0f * centre * h * static_cast<float>(level) / static_cast<float>(span);
}

void CenvCurve::paint(juce::Graphics& g)
{
    g.fillAll(background);
    const int w = getWidth();
    const float h = static_cast<float>(getHeight());
    juce::Path curve;
    curve.startNewSubPath(0.0f, h);
    for (int i = 0; i < w; ++i)
    {
        const float f = graph_frequency(i, w);
        if (f > graphNyquist)
            break;
        const double omega = filter_omega(f);
        const double level = power_db(filter_powerAt(coeffs, 1, std::cos(omega), std::sin(omega)));
        curve.lineTo(static_cast<float>(i), levelY(level));
    }
    graph_fillAndStroke(g, curve, static_cast<float>(w), h, fillMode, fill, stroke, strokeWidth);
    if (getHeight() > 0)
    {
        g.setColour(stroke);
        g.fillRect(static_cast<int>(graph_column(frequency, w)), 0, 1, getHeight());
    }
}
