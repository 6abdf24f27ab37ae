/*
 * Turns a number into four digit cells, a point position and a sign, and draws them as picture
 * frames. The fill functions choose rounding and point by kind, store the three fields and ask for
 * a repaint; paint then gets the frames from cells(). Code that sets the fields directly must call
 * repaint itself.
 */
#include "effects/SevenSeg.h"

#include "widgets/artwork.h"

#include <cmath>

namespace
{
constexpr int cellWidth = 12;
// Each point sits on the last pixel column of its 12-pixel cell.
constexpr int pointX[] = { 11, 23, 35 };
constexpr int pointY = 16;
// The delay patterns' ratios x 100, plain and then the X patterns.
constexpr int patternRatios[14] = { 25, 33, 38, 50, 67, 75, 100, 25, 33, 38, 50, 67, 75, 100 };
} // namespace

SevenSeg::SevenSeg(int readoutKind) : kind(readoutKind)
{
    setInterceptsMouseClicks(false, false);
    setSize(width, height);
}

std::array<int, 4> SevenSeg::cells() const
{
    const int thousands = digits / 1000 % 10;
    const int hundreds = digits / 100 % 10;
    const int tens = digits / 10 % 10;
    std::array<int, 4> c{ thousands, hundreds, tens, digits % 10 };
    // Leading zeros stay dark unless the point needs them ("0.38", "5.0").
    if (thousands == 0 && digits < 1000 && point >= 2)
        c[0] = SEG_EMPTY;
    if (hundreds == 0 && digits < 100 && point != 1 && point != 2)
        c[1] = SEG_EMPTY;
    if (tens == 0 && digits < 10 && point != 2 && point != 3)
        c[2] = SEG_EMPTY;
    // The sign replaces the thousands, leaving three digits for a negative number.
    if (negative)
        c[0] = SEG_MINUS;
    return c;
}

void SevenSeg::paint(juce::Graphics& g)
{
    const std::array<int, 4> c = cells();
    for (int i = 0; i < 4; ++i)
        g.drawImageAt(artwork_frame("sevenseg", c[static_cast<size_t>(i)]), cellWidth * i, 0);
    for (int i = 0; i < 3; ++i)
        g.drawImageAt(artwork_frame("sevenpoint", point == i + 1 ? 1 : 0), pointX[i], pointY);
}

void sevenseg_fill(SevenSeg& r, int kind, float x)
{
    int digits = 0;
    int point = 4;
    switch (kind)
    {
    case 3:
        digits = static_cast<int>(x + 0.5f);
        break;
    case 2:
    case 1:
        if (x < 100.0f)
        {
            // Adding 0.5 before the cut rounds: 2.5 becomes 250 with point 2 for kind 2, or 25
            // with point 3 for kind 1.
            digits = kind == 2 ? static_cast<int>(100.0f * x + 0.5f) : static_cast<int>(10.0f * x + 0.5f);
            point = kind == 2 ? 2 : 3;
        }
        else
            digits = static_cast<int>(x + 0.5f);
        break;
    default:
        break;
    }
    r.digits = digits < 0 ? 0 : digits;
    r.point = point;
    r.negative = x < 0.0f;
    r.repaint();
}

void Cmoddel7seg::set(float x) { sevenseg_fill(*this, kind, x); }

void green7seg_fill(Cgreen7seg& r, float x)
{
    switch (r.kind)
    {
    case 0:
    {
        // The choice index; X patterns read as negative ratios.
        const int n = juce::jlimit(0, 13, static_cast<int>(x));
        r.digits = patternRatios[n];
        r.point = 2;
        // Indexes 7-13 repeat the ratios with a minus: 9 shows "-0.38".
        r.negative = x > 6.0f;
        r.repaint();
        break;
    }
    case 1:
        sevenseg_fill(r, 2, x / 1000.0f);
        break;
    case 4:
        // Keeps the size of a negative value, which sevenseg_fill would turn into 0: -12.7 shows
        // 12 with a minus.
        r.digits = static_cast<int>(std::fabs(x));
        r.point = 4;
        r.negative = x < 0.0f;
        r.repaint();
        break;
    default:
        sevenseg_fill(r, r.kind, x);
        break;
    }
}
