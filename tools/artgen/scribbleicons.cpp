// Pictograms of what a strip carries: drums and percussion, strings, keys,
// winds, microphones and voices, loudspeakers and monitors, players and
// computers, effects and a few general signs. Each is a few strokes and
// fills on a 72 x 72 grid, bold enough to read at half size on a scribble
// field.
#include "scribbleicons.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace
{
using juce::Path;

constexpr float pi = juce::MathConstants<float>::pi;
float rad(float degrees) { return degrees * pi / 180.0f; }

// Draws in grid coordinates with one ink; strokes are round-ended.
class Pen
{
public:
    // The transform only shifts and does not scale, so one grid unit is one unit of the Graphics
    // passed in. The ink is set once here, and the drawing methods rely on nobody changing the
    // colour while the Pen is in use.
    Pen(juce::Graphics& graphics, juce::Point<float> origin, juce::Colour ink)
        : g(graphics), place(juce::AffineTransform::translation(origin))
    {
        g.setColour(ink);
    }

    // Holds for the strokes that follow, until the next call; fills ignore it. Shapes that need
    // several thicknesses therefore set it between their strokes.
    void width(float w) { strokeWidth = w; }

    void line(float x1, float y1, float x2, float y2)
    {
        // Drawn as a path so that it gets the same round ends and the same shift as the other
        // strokes.
        Path p;
        p.startNewSubPath(x1, y1);
        p.lineTo(x2, y2);
        stroke(p);
    }
    // Open polyline through x, y pairs; closed when close is set.
    void poly(std::initializer_list<float> xy, bool close = false) { stroke(polygon(xy, close)); }
    // The last point is joined to the first, so the list need not repeat it.
    void fillPoly(std::initializer_list<float> xy) { fill(polygon(xy, true)); }
    void quad(float x1, float y1, float cx, float cy, float x2, float y2)
    {
        Path p;
        p.startNewSubPath(x1, y1);
        p.quadraticTo(cx, cy, x2, y2);
        stroke(p);
    }
    // The line is centred on the radius and reaches half the pen's width beyond it. At the usual
    // width of 4 a circle of radius 28 about (36, 36) fills 6 to 66; disc, its filled counterpart,
    // ends at r exactly.
    void circle(float cx, float cy, float r) { ellipse(cx - r, cy - r, 2 * r, 2 * r); }
    void disc(float cx, float cy, float r) { fillEllipse(cx - r, cy - r, 2 * r, 2 * r); }
    void ellipse(float x, float y, float w, float h)
    {
        Path p;
        p.addEllipse(x, y, w, h);
        stroke(p);
    }
    void fillEllipse(float x, float y, float w, float h)
    {
        Path p;
        p.addEllipse(x, y, w, h);
        fill(p);
    }
    // An ellipse turned by degrees about its centre.
    void tilted(float cx, float cy, float rx, float ry, float degrees, bool filled = false)
    {
        Path p;
        p.addEllipse(cx - rx, cy - ry, 2 * rx, 2 * ry);
        // With y growing downwards a positive angle turns clockwise, so -12 raises the right end.
        p.applyTransform(juce::AffineTransform::rotation(rad(degrees), cx, cy));
        filled ? fill(p) : stroke(p);
    }
    void rect(float x, float y, float w, float h, float corner = 0.0f)
    {
        Path p;
        p.addRoundedRectangle(x, y, w, h, corner);
        stroke(p);
    }
    void box(float x, float y, float w, float h, float corner = 0.0f)
    {
        Path p;
        p.addRoundedRectangle(x, y, w, h, corner);
        fill(p);
    }
    // Angles in degrees clockwise from twelve o'clock.
    void arc(float cx, float cy, float rx, float ry, float from, float to)
    {
        Path p;
        // The final true starts a new sub-path, so no line leads to the arc from elsewhere. Angles
        // may be negative: -90 to 90 is the upper half and 90 to 270 the lower one.
        p.addCentredArc(cx, cy, rx, ry, 0.0f, rad(from), rad(to), true);
        stroke(p);
    }
    // A point on a circle, angle as for arc.
    static juce::Point<float> at(float cx, float cy, float r, float degrees)
    {
        // Sine for x and minus cosine for y put 0 degrees at the top and count clockwise: 90
        // degrees on a circle of radius 22 about (36, 36) is (58, 36).
        return { cx + r * std::sin(rad(degrees)), cy - r * std::cos(rad(degrees)) };
    }

private:
    static Path polygon(std::initializer_list<float> xy, bool close)
    {
        Path p;
        // The first pair is read without a check, so the list must hold at least two numbers.
        const float* v = xy.begin();
        p.startNewSubPath(v[0], v[1]);
        // The test on i + 1 stops before an incomplete pair, so a stray last number is ignored
        // instead of being read past.
        for (size_t i = 2; i + 1 < xy.size(); i += 2)
            p.lineTo(v[i], v[i + 1]);
        if (close)
            p.closeSubPath();
        return p;
    }
    void stroke(const Path& p)
    {
        g.strokePath(p, juce::PathStrokeType(strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                     place);
    }
    void fill(const Path& p) { g.fillPath(p, place); }

    // Held by reference, so a Pen must not outlive the Graphics it was given.
    juce::Graphics& g;
    juce::AffineTransform place;
    float strokeWidth = 4.0f;
};

// Shared shapes.
void drumShell(Pen& p, float x, float top, float w, float headH, float depth)
{
    // The walls start at the middle of the head's height, where the ellipse is widest, so they run
    // into it without a step. For the snare drum that is y 35; the walls end at 55 and the lower
    // rim reaches 62.
    const float cy = top + headH / 2;
    p.ellipse(x, top, w, headH);
    p.line(x, cy, x, cy + depth);
    p.line(x + w, cy, x + w, cy + depth);
    p.arc(x + w / 2, cy + depth, w / 2, headH / 2, 90, 270);
}

void keyboard(Pen& p, float top, float h)
{
    // The outline is 56 wide and divided every 8 units, which makes seven white keys.
    p.rect(8, top, 56, h, 2);
    for (float x = 16; x < 64; x += 8)
        p.line(x, top, x, top + h);
    // With the offset of 1 and a width of 6, each black key is centred on a dividing line: 12
    // gives 13 to 19, around 16. The line at 32 gets none, which leaves the groups of two and
    // three seen on a piano.
    for (float x : { 12.0f, 20.0f, 36.0f, 44.0f, 52.0f })
        p.box(x + 1, top, 6, h * 0.55f);
}

void person(Pen& p, float cx, float top, float scale)
{
    p.disc(cx, top + 9 * scale, 9 * scale);
    p.arc(cx, top + 40 * scale, 17 * scale, 17 * scale, -90, 90);
}

void handMic(Pen& p, float cx, float cy, float degrees)
{
    p.tilted(cx, cy, 9, 9, 0, true);
    // The angle points from the handle to the head, so the handle lies 180 degrees the other way,
    // from the head's edge at 9 out to 38. At 45 degrees it runs down to the left.
    const auto a = Pen::at(cx, cy, 9, degrees + 180);
    const auto b = Pen::at(cx, cy, 38, degrees + 180);
    p.width(7);
    p.line(a.x, a.y, b.x, b.y);
    // Goes back to 4 and not to the width that was set before, so a caller wanting another
    // thickness must set it after this call.
    p.width(4);
}

void speakerCone(Pen& p, float x)
{
    // The shape is 24 wide and mirrored about y 36, the height the sound waves are centred on as
    // well.
    p.fillPoly({ x, 28, x + 10, 28, x + 24, 16, x + 24, 56, x + 10, 44, x, 44 });
}

void waves(Pen& p, float cx, float cy, int count)
{
    for (int i = 1; i <= count; ++i)
        p.arc(cx, cy, 8.0f * static_cast<float>(i), 8.0f * static_cast<float>(i), 45, 135);
}

using Pictogram = void (*)(Pen&);

// The position in this table is the icon number, so inserting or moving an entry changes the
// picture behind each number after it; add new ones at the end. The lambdas capture nothing, which
// is what lets them convert to plain function pointers.
const Pictogram pictograms[] = {
    // kick drum
    [](Pen& p) {
        p.circle(36, 33, 25);
        p.circle(36, 33, 14);
        p.disc(36, 33, 4);
        p.line(18, 52, 10, 66);
        p.line(54, 52, 62, 66);
    },
    // snare drum with sticks
    [](Pen& p) {
        drumShell(p, 10, 28, 52, 14, 20);
        p.line(24, 41, 24, 60);
        p.line(48, 41, 48, 60);
        // The sticks cross at x 36 and stop at y 26, just above the top of the drum's head at 28.
        p.line(16, 6, 40, 26);
        p.line(56, 6, 32, 26);
    },
    // rack tom
    [](Pen& p) {
        drumShell(p, 14, 12, 44, 14, 26);
        p.line(36, 52, 36, 66);
        p.line(26, 66, 46, 66);
    },
    // floor tom
    [](Pen& p) {
        drumShell(p, 12, 8, 48, 14, 32);
        p.line(14, 34, 6, 66);
        p.line(58, 34, 66, 66);
    },
    // hi-hat
    [](Pen& p) {
        p.ellipse(8, 12, 56, 9);
        p.ellipse(8, 24, 56, 9);
        p.line(36, 4, 36, 12);
        p.line(36, 33, 36, 60);
        p.line(36, 60, 22, 68);
        p.line(36, 60, 50, 68);
    },
    // crash cymbal
    [](Pen& p) {
        p.tilted(34, 22, 28, 7, -12);
        p.disc(34, 22, 3);
        p.line(34, 25, 40, 60);
        p.line(40, 60, 28, 68);
        p.line(40, 60, 52, 68);
    },
    // drum kit
    [](Pen& p) {
        p.circle(36, 50, 15);
        p.disc(36, 50, 3);
        p.circle(20, 24, 8);
        p.circle(52, 24, 8);
        p.line(4, 12, 22, 6);
        p.line(50, 6, 68, 12);
        p.line(13, 9, 10, 60);
        p.line(59, 9, 62, 60);
    },
    // conga
    [](Pen& p) {
        p.ellipse(20, 6, 32, 10);
        // A quadratic curve does not reach its control point: with that at x 10, halfway along the
        // side is only at x 16. Moving the control point by 2 moves the bulge there by 1.
        p.quad(20, 11, 10, 40, 24, 66);
        p.quad(52, 11, 62, 40, 48, 66);
        p.line(24, 66, 48, 66);
        p.line(17, 30, 55, 30);
    },
    // tambourine
    [](Pen& p) {
        p.circle(36, 36, 22);
        for (int i = 0; i < 6; ++i)
        {
            // Six discs 60 degrees apart, the first at the top, centred on the ring's line so that
            // they stick out on both sides.
            const auto c = Pen::at(36, 36, 22, 60.0f * static_cast<float>(i));
            p.disc(c.x, c.y, 5);
        }
    },
    // maracas
    [](Pen& p) {
        p.tilted(24, 22, 11, 15, -20, true);
        p.tilted(48, 22, 11, 15, 20, true);
        p.width(5);
        p.line(28, 34, 30, 66);
        p.line(44, 34, 42, 66);
    },
    // electric guitar
    [](Pen& p) {
        p.fillEllipse(8, 38, 30, 26);
        p.fillEllipse(14, 30, 20, 18);
        p.tilted(34, 34, 5, 9, 45, true);
        p.width(5);
        p.line(26, 46, 58, 14);
        p.width(9);
        p.line(57, 15, 64, 8);
    },
    // acoustic guitar
    [](Pen& p) {
        // The two arcs leave out the parts where their circles would overlap and meet near (42.8,
        // 38.7) and at its mirror image, giving one outline with a waist. Changing a radius or a
        // centre means working out the angles again.
        p.arc(36, 52, 15, 15, 27, 333);
        p.arc(36, 30, 11, 11, -142, 142);
        p.circle(36, 48, 5);
        p.width(6);
        p.line(36, 19, 36, 4);
    },
    // bass guitar
    [](Pen& p) {
        p.fillEllipse(6, 42, 26, 24);
        p.fillEllipse(10, 36, 18, 16);
        p.width(5);
        p.line(22, 50, 60, 12);
        p.width(8);
        p.line(59, 13, 65, 7);
        // A thinner pen for the four pegs, which stand at right angles to the neck, two on each
        // side.
        p.width(3);
        p.line(58, 8, 54, 4);
        p.line(64, 14, 68, 18);
        p.line(62, 4, 58, 0);
        p.line(68, 10, 72, 14);
    },
    // guitar amplifier
    [](Pen& p) {
        p.rect(8, 12, 56, 48, 4);
        p.line(8, 24, 64, 24);
        for (float x : { 18.0f, 28.0f, 38.0f })
            p.disc(x, 18, 2.5f);
        p.rect(16, 30, 40, 24, 2);
    },
    // bass cabinet
    [](Pen& p) {
        p.rect(10, 6, 52, 60, 3);
        p.circle(24, 22, 8);
        p.circle(48, 22, 8);
        p.circle(24, 48, 8);
        p.circle(48, 48, 8);
    },
    // piano keys
    [](Pen& p) { keyboard(p, 18, 36); },
    // organ: two manuals
    [](Pen& p) {
        keyboard(p, 8, 24);
        keyboard(p, 40, 24);
    },
    // synthesiser: keys and knobs
    [](Pen& p) {
        keyboard(p, 32, 30);
        p.rect(8, 8, 56, 20, 2);
        for (float x : { 18.0f, 30.0f, 42.0f, 54.0f })
            p.disc(x, 18, 4);
    },
    // trumpet
    [](Pen& p) {
        p.line(6, 36, 44, 36);
        p.fillPoly({ 44, 36, 66, 24, 66, 48 });
        p.rect(16, 26, 22, 18, 6);
        for (float x : { 20.0f, 27.0f, 34.0f })
            p.line(x, 20, x, 30);
    },
    // saxophone
    [](Pen& p) {
        p.line(30, 6, 24, 10);
        p.width(6);
        p.quad(30, 8, 36, 30, 34, 50);
        // Begins where the first curve ends, with a control point that carries on in nearly the
        // same direction, so the tube bends without a kink.
        p.quad(34, 50, 32, 64, 44, 62);
        p.width(4);
        p.fillPoly({ 42, 64, 62, 44, 54, 40, 40, 56 });
        for (float y : { 22.0f, 31.0f, 40.0f })
            p.disc(40, y, 2.5f);
    },
    // trombone
    [](Pen& p) {
        p.line(14, 28, 58, 28);
        p.line(24, 42, 58, 42);
        // A half circle of radius 7 about y 35 joins the ends of the two tubes at y 28 and 42.
        p.arc(58, 35, 7, 7, 0, 180);
        p.line(40, 28, 40, 42);
        p.fillPoly({ 4, 16, 16, 26, 16, 30, 4, 40 });
        p.line(24, 42, 24, 50);
    },
    // violin
    [](Pen& p) {
        p.arc(36, 50, 13, 13, 30, 330);
        p.arc(36, 30, 10, 10, -145, 145);
        p.quad(30, 44, 33, 40, 30, 36);
        p.quad(42, 44, 39, 40, 42, 36);
        p.width(5);
        p.line(36, 20, 36, 6);
        p.width(4);
        p.circle(38, 5, 3);
    },
    // double bass
    [](Pen& p) {
        p.arc(36, 46, 16, 16, 30, 330);
        p.arc(36, 22, 12, 12, -145, 145);
        p.line(36, 62, 36, 70);
        p.width(6);
        p.line(36, 10, 36, 0);
        p.width(3);
        p.line(36, 14, 36, 58);
    },
    // flute
    [](Pen& p) {
        p.width(6);
        p.line(4, 40, 68, 26);
        for (int i = 0; i < 6; ++i)
        {
            const float x = 20.0f + 8.0f * static_cast<float>(i);
            // The fraction follows the tube's slope, 14 up over 64 across, and the last 6 lifts
            // the keys off it: at x 20 the disc is at y 30.5, at x 60 it is at 21.75.
            p.disc(x, 40.0f - (x - 4.0f) * 14.0f / 64.0f - 6.0f, 2.5f);
        }
    },
    // harp
    [](Pen& p) {
        p.poly({ 14, 66, 14, 8, 58, 30, 20, 66 }, true);
        for (float x : { 22.0f, 30.0f, 38.0f, 46.0f })
            p.line(x, 14 + (x - 14) * 0.5f, x, 66 - (x - 14) * 0.5f);
    },
    // accordion
    [](Pen& p) {
        p.rect(6, 14, 12, 44, 2);
        p.rect(54, 14, 12, 44, 2);
        // The folds run from plate to plate, x 18 to 54, and touch y 14 and 58, where the two
        // lines below close them off.
        p.poly({ 18, 14, 24, 58, 30, 14, 36, 58, 42, 14, 48, 58, 54, 14 });
        p.line(18, 14, 54, 14);
        p.line(18, 58, 54, 58);
    },
    // harmonica
    [](Pen& p) {
        p.rect(6, 24, 60, 24, 4);
        for (int i = 0; i < 6; ++i)
            p.box(11.0f + 9.0f * static_cast<float>(i), 32, 5, 8);
    },
    // hand-held microphone
    [](Pen& p) {
        handMic(p, 44, 22, 45);
        p.width(2.5f);
        p.line(38, 16, 50, 28);
    },
    // microphone on a boom stand
    [](Pen& p) {
        p.disc(14, 14, 7);
        p.width(5);
        p.line(18, 18, 30, 30);
        p.width(4);
        p.line(24, 24, 60, 12);
        p.line(44, 18, 44, 64);
        p.line(44, 64, 30, 68);
        p.line(44, 64, 58, 68);
    },
    // headset microphone
    [](Pen& p) {
        p.arc(36, 34, 22, 24, -90, 90);
        p.box(10, 30, 8, 16, 3);
        p.box(54, 30, 8, 16, 3);
        // The arm starts at the middle of the left ear pad's lower edge: the pad spans x 10 to 18
        // and ends at y 46.
        p.quad(14, 46, 16, 62, 34, 62);
        p.disc(36, 62, 4);
    },
    // lavalier microphone
    [](Pen& p) {
        p.box(28, 8, 16, 22, 7);
        p.rect(26, 30, 20, 8, 2);
        p.quad(36, 38, 36, 60, 58, 62);
    },
    // studio condenser microphone
    [](Pen& p) {
        p.rect(24, 6, 24, 38, 11);
        for (float y : { 16.0f, 24.0f, 32.0f })
            p.line(26, y, 46, y);
        // The cradle passes 4 units below the body, which ends at y 44, and the pole begins at the
        // cradle's lowest point, y 48.
        p.arc(36, 30, 18, 18, 90, 270);
        p.line(36, 48, 36, 64);
        p.line(24, 64, 48, 64);
    },
    // wireless microphone
    [](Pen& p) {
        handMic(p, 30, 30, 0);
        // The handle ends at y 68, 38 units below the head's centre. handMic has left the pen at
        // 4, so this stub comes out thinner than the handle.
        p.line(30, 68, 30, 70);
        p.arc(30, 30, 20, 20, 25, 65);
        p.arc(30, 30, 28, 28, 25, 65);
    },
    // male voice
    [](Pen& p) { person(p, 36, 10, 1.2f); },
    // female voice
    [](Pen& p) {
        p.disc(36, 20, 10);
        p.arc(36, 20, 15, 15, -120, 120);
        p.line(23, 27, 22, 42);
        p.line(49, 27, 50, 42);
        p.arc(36, 62, 18, 16, -90, 90);
    },
    // choir
    [](Pen& p) {
        // The figures share one ink, so drawing one later does not hide those before it; where
        // shoulders overlap, the lines simply cross.
        person(p, 16, 18, 0.7f);
        person(p, 56, 18, 0.7f);
        person(p, 36, 8, 0.85f);
    },
    // speech at a lectern
    [](Pen& p) {
        p.fillPoly({ 16, 36, 56, 36, 50, 66, 22, 66 });
        p.line(46, 36, 54, 14);
        p.disc(55, 11, 4);
        p.disc(28, 14, 7);
    },
    // talkback: speech bubble
    [](Pen& p) {
        p.rect(8, 10, 56, 36, 10);
        // The tail starts at y 44, above the bubble's lower edge at 46, so that it merges with the
        // outline.
        p.fillPoly({ 20, 44, 32, 44, 16, 62 });
        for (float x : { 24.0f, 36.0f, 48.0f })
            p.disc(x, 28, 3.5f);
    },
    // audience
    [](Pen& p) {
        for (float x : { 12.0f, 36.0f, 60.0f })
            person(p, x, 14, 0.55f);
        for (float x : { 24.0f, 48.0f })
            person(p, x, 34, 0.55f);
    },
    // loudspeaker box
    [](Pen& p) {
        p.rect(14, 6, 44, 60, 3);
        p.circle(36, 20, 6);
        p.circle(36, 46, 13);
        p.disc(36, 46, 4);
    },
    // floor wedge
    [](Pen& p) {
        p.poly({ 6, 62, 66, 62, 66, 40, 22, 14, 6, 30 }, true);
        p.tilted(38, 40, 10, 12, -30);
    },
    // subwoofer
    [](Pen& p) {
        p.rect(8, 8, 56, 56, 3);
        p.circle(36, 36, 21);
        p.circle(36, 36, 9);
    },
    // line array
    [](Pen& p) {
        p.poly({ 14, 8, 58, 8, 56, 22, 16, 22 }, true);
        p.poly({ 17, 24, 57, 24, 54, 38, 20, 38 }, true);
        p.poly({ 22, 40, 56, 42, 50, 56, 26, 54 }, true);
        p.poly({ 30, 57, 52, 60, 44, 70, 32, 68 }, true);
    },
    // in-ear monitor
    [](Pen& p) {
        p.tilted(24, 24, 12, 14, -20, true);
        p.width(5);
        p.line(30, 34, 38, 44);
        p.width(3);
        p.quad(38, 44, 50, 60, 62, 64);
    },
    // headphones
    [](Pen& p) {
        p.width(5);
        p.arc(36, 40, 24, 26, -90, 90);
        p.box(6, 38, 12, 24, 4);
        p.box(54, 38, 12, 24, 4);
    },
    // loudspeaker sound
    [](Pen& p) {
        speakerCone(p, 6);
        // The cone ends at x 30 and the arcs pass x 40, 48 and 56, which keeps them clear of it
        // and inside the grid.
        waves(p, 32, 36, 3);
    },
    // muted loudspeaker
    [](Pen& p) {
        speakerCone(p, 6);
        p.line(42, 26, 62, 46);
        p.line(62, 26, 42, 46);
    },
    // laptop
    [](Pen& p) {
        p.rect(14, 12, 44, 32, 2);
        p.fillPoly({ 8, 50, 64, 50, 68, 58, 4, 58 });
    },
    // phone or tablet
    [](Pen& p) {
        p.rect(20, 4, 32, 64, 5);
        p.line(20, 14, 52, 14);
        p.line(20, 56, 52, 56);
        p.disc(36, 62, 2.5f);
    },
    // playback
    [](Pen& p) {
        p.circle(36, 36, 28);
        p.fillPoly({ 28, 22, 50, 36, 28, 50 });
    },
    // compact disc
    [](Pen& p) {
        p.circle(36, 36, 28);
        p.circle(36, 36, 7);
        p.arc(36, 36, 18, 18, 290, 340);
    },
    // cassette tape
    [](Pen& p) {
        p.rect(6, 14, 60, 44, 4);
        p.circle(24, 32, 6);
        p.circle(48, 32, 6);
        p.poly({ 18, 58, 22, 48, 50, 48, 54, 58 });
    },
    // turntable
    [](Pen& p) {
        p.rect(6, 10, 60, 52, 3);
        p.circle(30, 36, 18);
        p.disc(30, 36, 3);
        p.poly({ 58, 16, 58, 42, 44, 50 });
    },
    // video camera
    [](Pen& p) {
        p.rect(6, 22, 40, 30, 4);
        p.fillPoly({ 46, 37, 66, 24, 66, 50 });
        p.circle(16, 14, 6);
        p.circle(34, 14, 6);
    },
    // screen
    [](Pen& p) {
        p.rect(6, 10, 60, 40, 3);
        p.line(36, 50, 36, 60);
        p.line(22, 62, 50, 62);
    },
    // radio mast
    [](Pen& p) {
        p.poly({ 24, 68, 36, 22, 48, 68 });
        p.line(28, 52, 44, 52);
        p.disc(36, 20, 4);
        p.arc(36, 20, 12, 12, -60, -30);
        p.arc(36, 20, 12, 12, 30, 60);
        p.arc(36, 20, 20, 20, -60, -30);
        p.arc(36, 20, 20, 20, 30, 60);
    },
    // network
    [](Pen& p) {
        p.rect(26, 6, 20, 16, 2);
        p.rect(6, 50, 20, 16, 2);
        p.rect(46, 50, 20, 16, 2);
        p.poly({ 36, 22, 36, 36 });
        // The bracket's crossbar at y 36 is where the line from the upper box ends, so the three
        // boxes are joined.
        p.poly({ 16, 50, 16, 36, 56, 36, 56, 50 });
    },
    // USB
    [](Pen& p) {
        p.line(36, 8, 36, 64);
        p.fillPoly({ 36, 2, 43, 12, 29, 12 });
        p.disc(36, 62, 5);
        p.poly({ 36, 50, 18, 36, 18, 26 });
        p.poly({ 36, 42, 54, 30, 54, 22 });
        p.disc(18, 24, 4);
        p.box(50, 16, 8, 8);
    },
    // reverb: a decaying tail
    [](Pen& p) {
        p.line(6, 64, 66, 64);
        float h = 52;
        // Draws eight bars, at x 10 to 59, each 0.72 times as high as the one before: 52, 37.4, 27
        // and so on down to about 5.
        for (float x = 10; x < 66; x += 7, h *= 0.72f)
            p.line(x, 64, x, 64 - h);
    },
    // delay: echoes
    [](Pen& p) {
        p.disc(14, 36, 9);
        p.circle(36, 36, 7);
        p.circle(54, 36, 5);
        p.circle(66, 36, 3);
    },
    // modulation: a wave
    [](Pen& p) {
        for (int i = 0; i < 4; ++i)
        {
            const float x = 6.0f + 15.0f * static_cast<float>(i);
            const float dir = i % 2 == 0 ? -1.0f : 1.0f;
            // The control point lies 30 above or below the centre line, but the curve gets only
            // half as far, so the wave swings between y 21 and 51. Each arch ends where the next
            // begins, from x 6 to 66.
            p.quad(x, 36, x + 7.5f, 36 + dir * 30, x + 15, 36);
        }
    },
    // compressor: transfer curve
    [](Pen& p) {
        p.poly({ 8, 6, 8, 64, 66, 64 });
        p.width(5);
        // Rises one for one as far as (38, 34), then only 10 over the next 28, the flatter line
        // above a compressor's threshold.
        p.poly({ 8, 64, 38, 34, 66, 24 });
    },
    // equaliser
    [](Pen& p) {
        for (float x : { 16.0f, 36.0f, 56.0f })
            p.line(x, 8, x, 64);
        // Each cap is 14 wide and starts 7 left of its slider's line: 9 for the one at 16.
        p.box(9, 40, 14, 8, 2);
        p.box(29, 18, 14, 8, 2);
        p.box(49, 32, 14, 8, 2);
    },
    // gate: an opening edge
    [](Pen& p) { p.poly({ 4, 56, 22, 56, 22, 16, 50, 16, 50, 56, 68, 56 }); },
    // effects: sparkle
    [](Pen& p) {
        // Points alternate between tip and notch; skipping one would flatten a ray.
        p.fillPoly({ 30, 8, 36, 26, 54, 32, 36, 38, 30, 56, 24, 38, 6, 32, 24, 26 });
        p.fillPoly({ 56, 44, 59, 53, 68, 56, 59, 59, 56, 68, 53, 59, 44, 56, 53, 53 });
    },
    // fader
    [](Pen& p) {
        p.line(36, 6, 36, 66);
        p.box(24, 34, 24, 14, 2);
        for (float y : { 10.0f, 22.0f, 54.0f, 62.0f })
            p.line(14, y, 20, y);
    },
    // knob
    [](Pen& p) {
        p.circle(36, 38, 20);
        p.line(36, 38, 50, 24);
        // Leaves the lowest 90 degrees open, as on a knob whose travel ends at both sides of the
        // bottom.
        p.arc(36, 38, 29, 29, -135, 135);
    },
    // clock
    [](Pen& p) {
        p.circle(36, 36, 28);
        p.line(36, 36, 36, 18);
        p.line(36, 36, 48, 42);
    },
    // bell
    [](Pen& p) {
        p.fillPoly({ 12, 54, 20, 46, 22, 24, 30, 14, 42, 14, 50, 24, 52, 46, 60, 54 });
        p.disc(36, 60, 5);
        p.disc(36, 11, 4);
    },
    // light bulb
    [](Pen& p) {
        // The glass is open for 80 degrees at the bottom. Its ends fall near (23, 43) and (49,
        // 43), where the two lines of the neck take over.
        p.arc(36, 28, 20, 20, -140, 140);
        p.line(23, 43, 27, 50);
        p.line(49, 43, 45, 50);
        p.box(26, 52, 20, 6, 2);
        p.box(29, 60, 14, 6, 3);
    },
    // star
    [](Pen& p) {
        p.fillPoly({ 36, 4, 44, 26, 68, 27, 49, 42, 56, 66, 36, 52, 16, 66, 23, 42, 4, 27, 28, 26 });
    },
    // heart
    [](Pen& p) {
        p.disc(24, 26, 15);
        p.disc(48, 26, 15);
        // The outer corners lie about 14.8 from the disc centres, just inside their radius of 15,
        // so the sides leave the round parts without a visible corner.
        p.fillPoly({ 10.5f, 32, 36, 64, 61.5f, 32, 36, 26 });
    },
    // smile
    [](Pen& p) {
        p.circle(36, 36, 28);
        p.disc(26, 28, 4);
        p.disc(46, 28, 4);
        // Goes from 110 to 250 degrees by way of 180, the lowest point, so the mouth curves
        // upwards at its ends.
        p.arc(36, 38, 16, 14, 110, 250);
    },
};
// Ties the table's length to the limit that drawScribbleIcon tests, so an accepted number has an
// entry. It checks the count only; two swapped entries would still build.
static_assert(std::size(pictograms) == scribbleIconCount, "one pictogram per scribble icon");
} // namespace

void drawScribbleIcon(juce::Graphics& g, juce::Rectangle<float> cell, int icon, juce::Colour ink)
{
    // A number outside the table paints nothing, which leaves the cell as it was.
    if (icon < 0 || icon >= scribbleIconCount)
        return;
    // A new Pen for each icon starts at width 4, so a thickness set in one pictogram does not
    // carry over into the next. Only the cell's position is used: a cell smaller than 72 units
    // does not shrink the picture.
    Pen pen(g, cell.getPosition(), ink);
    pictograms[icon](pen);
}
