/*
 * Turns pointer moves on one band's handle into relative steps for the graph that owns it:
 * sideways for frequency, up and down for gain or Q, the wheel for Q. It keeps no filter values,
 * only the last pointer position, which mouseDown must set before mouseDrag measures from it.
 */
#include "eq_curve.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

#include <cstdlib>

float ddelta[6] = {};

FilterDrag::FilterDrag(CeqCurve* graph, int bandIndex) : owner(graph), band(bandIndex) { setSize(size, size); }

void FilterDrag::mouseDown(const juce::MouseEvent& e)
{
    const auto p = e.getScreenPosition();
    lastX = p.x;
    lastY = p.y;
    if (local != nullptr)
        local->chan->eqband->setInt(band);
}

// Screen positions, so that the handle moving under the pointer does not
// disturb the deltas. Vertical moves act in whole 2-pixel steps.
void FilterDrag::mouseDrag(const juce::MouseEvent& e)
{
    const auto p = e.getScreenPosition();
    const int dy = p.y - lastY;
    if (p.x != lastX)
    {
        owner->changeMouseValue(static_cast<unsigned>(band), CeqCurve::DRAG_FREQ, p.x - lastX);
        lastX = p.x;
    }
    // A move of one pixel leaves lastY alone, so slow moves add up to a step. Screen y grows
    // downwards: 4 pixels up passes -2.
    if (std::abs(dy) >= 2)
    {
        const bool qDrag = e.mods.isCommandDown() || e.mods.isRightButtonDown();
        owner->changeMouseValue(static_cast<unsigned>(band), qDrag ? CeqCurve::DRAG_Q : CeqCurve::DRAG_GAIN, dy / 2);
        lastY = p.y;
    }
}

void FilterDrag::mouseUp(const juce::MouseEvent&)
{
    lastX = 0;
    lastY = 0;
}

void FilterDrag::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (root != nullptr && root->guiprefs->mousewheeloff->value != 0)
        return;
    owner->changeMouseValue(static_cast<unsigned>(band), CeqCurve::DRAG_Q, wheel.deltaY >= 0.0f ? 1 : -1);
}

void FilterDrag::paint(juce::Graphics& g)
{
    g.setColour(owner->bandColour[band]);
    g.drawEllipse(getLocalBounds().toFloat().reduced(1.0f), 2.0f);
}

void FilterDrag::resized()
{
    // The inner setSize brings resized back once more, which then finds the right size and stops.
    if (getWidth() != size || getHeight() != size)
        setSize(size, size);
}
