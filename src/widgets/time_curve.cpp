/*
 * Draws a strip's gate or compressor times as a trapezoid. Each paint fetches the three parameter
 * values with readTimes, turns them into pixel columns with envelope_shape, and fills and strokes
 * the outline from those. Nothing is kept between paints, so a changed value shows only once the
 * component is repainted.
 */
#include "time_curve.h"

#include "model/root.h"

EnvelopeShape envelope_shape(int w, int h, int attack, int hold, int release)
{
    // Each time gets at most a third of the width. With w 90, h 60 and the highest indices (120,
    // 100, 100), attack and release come to 30 pixels and half the hold to 15, so left is 30,
    // right 60 and top 30, and the outline runs from column 0 to 90.
    const float d = static_cast<float>(w) / 3.0f;
    const int a = static_cast<int>(d * static_cast<float>(attack) / 121.0f + 0.5f);
    const int l = static_cast<int>(d * static_cast<float>(release) / 101.0f + 0.5f);
    const int hh = static_cast<int>(d * static_cast<float>(hold) / 101.0f + 0.5f) / 2;
    const int c = w / 2;
    return { c - hh, c + hh, h - static_cast<int>(d), a, l };
}

bool CtimeCurve::readTimes(int& attack, int& hold, int& release) const
{
    // On false the outputs keep what the caller put in them.
    if (root == nullptr || strip < 0 || strip >= Croot::stripCount)
        return false;
    const Cchannel* channel = root->strips[strip];
    if (kind == KIND_GATE && channel->gate != nullptr)
    {
        attack = channel->gate->attack->value;
        hold = channel->gate->hold->value;
        release = channel->gate->release->value;
        return true;
    }
    if (kind == KIND_DYN && channel->dyn != nullptr)
    {
        attack = channel->dyn->attack->value;
        hold = channel->dyn->hold->value;
        release = channel->dyn->release->value;
        return true;
    }
    return false;
}

void CtimeCurve::paint(juce::Graphics& g)
{
    g.fillAll(background);
    int attack = 0;
    int hold = 0;
    int release = 0;
    if (!readTimes(attack, hold, release))
        return;
    const int w = getWidth();
    const int h = getHeight();
    const auto s = envelope_shape(w, h, attack, hold, release);
    juce::Path path;
    path.startNewSubPath(static_cast<float>(s.left - s.attackWidth), static_cast<float>(h));
    path.lineTo(static_cast<float>(s.left), static_cast<float>(s.top));
    path.lineTo(static_cast<float>(s.right), static_cast<float>(s.top));
    path.lineTo(static_cast<float>(s.right + s.releaseWidth), static_cast<float>(h));
    if (fillMode != 0)
    {
        // Only the copy is closed, so the stroke below leaves the base line open.
        juce::Path area(path);
        area.closeSubPath();
        g.setColour(fill);
        g.fillPath(area);
    }
    if (fillMode != 1)
    {
        g.setColour(stroke);
        g.strokePath(path, juce::PathStrokeType(strokeWidth, juce::PathStrokeType::mitered,
                                                juce::PathStrokeType::butt));
    }
    if (h > 0)
    {
        // The hold time between two thin marks.
        g.setColour(stroke);
        g.fillRect(s.left, 0, 1, h);
        // right is one past the flat part, hence the - 1; with no hold the two marks stand side by
        // side at the centre.
        g.fillRect(s.right - 1, 0, 1, h);
    }
}
