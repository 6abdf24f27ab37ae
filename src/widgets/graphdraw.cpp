/*
 * Fills a closed copy of the curve and strokes the curve itself, so the edges that close the area
 * get no outline.
 */
#include "graphdraw.h"

void graph_fillAndStroke(juce::Graphics& g, const juce::Path& curve, float width, float baseline, int fillMode,
                         juce::Colour fill, juce::Colour stroke, float strokeWidth)
{
    if (fillMode != 0)
    {
        juce::Path area(curve);
        // Expects a curve running from x 0 to width: the area drops to the baseline at the right
        // end and returns along it.
        area.lineTo(width, baseline);
        area.lineTo(0.0f, baseline);
        area.closeSubPath();
        g.setColour(fill);
        g.fillPath(area);
    }
    if (fillMode != 1)
    {
        g.setColour(stroke);
        g.strokePath(curve,
                     juce::PathStrokeType(strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
