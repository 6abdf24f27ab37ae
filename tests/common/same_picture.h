// Whether two pictures hold the same pixels, and whether a picture was
// drawn on a shot of a page.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

inline bool samePicture(const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// Anti-aliasing and rounding move a colour by a few shades at the most.
inline bool differByMoreThanAShade(juce::Colour p, juce::Colour q)
{
    return std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen())
               + std::abs(p.getBlue() - q.getBlue())
         > 24;
}

// How many pixels differ by more than a shade; -1 when the pictures cannot
// be compared. Painted on its own, an area differs from the same area in a
// whole repaint by a few shades of anti-aliasing and in a few pixels along
// its edges; another picture differs in most of its pixels.
inline int differingPixels(const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return -1;
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += differByMoreThanAShade(a.getPixelAt(x, y), b.getPixelAt(x, y)) ? 1 : 0;
    return count;
}

// Where the picture is opaque, the shot shows it at (left, top).
inline bool drawnAt(const juce::Image& shot, const juce::Image& picture, int left, int top)
{
    int opaque = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const juce::Colour p = picture.getPixelAt(x, y);
            if (p.getAlpha() != 255)
                continue;
            ++opaque;
            if (shot.getPixelAt(left + x, top + y) != p)
                return false;
        }
    return opaque > 0;
}

// The share of the picture's flat, opaque parts that the shot shows at half
// size at (left, top): a shot pixel is compared, allowing for rounding,
// where the four by four picture pixels it shrinks from are of one colour.
// 0 when the picture has too few such parts to tell.
inline double drawnHalfAt(const juce::Image& shot, const juce::Image& picture, int left, int top)
{
    const auto near = [](juce::Colour a, juce::Colour b) {
        const auto close = [](juce::uint8 u, juce::uint8 v) { return std::abs(int(u) - int(v)) <= 2; };
        return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) && close(a.getBlue(), b.getBlue());
    };
    int flat = 0;
    int shown = 0;
    for (int y = 1; y + 2 < picture.getHeight() / 2; ++y)
        for (int x = 1; x + 2 < picture.getWidth() / 2; ++x)
        {
            const juce::Colour p = picture.getPixelAt(2 * x, 2 * y);
            bool uniform = p.getAlpha() == 255;
            for (int dy = -1; dy <= 2 && uniform; ++dy)
                for (int dx = -1; dx <= 2 && uniform; ++dx)
                    uniform = picture.getPixelAt(2 * x + dx, 2 * y + dy) == p;
            if (!uniform)
                continue;
            ++flat;
            shown += near(shot.getPixelAt(left + x, top + y), p) ? 1 : 0;
        }
    return flat > 100 ? static_cast<double>(shown) / flat : 0.0;
}
