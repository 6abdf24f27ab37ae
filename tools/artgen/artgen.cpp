// Draws the program's artwork with JUCE vector graphics and writes one PNG
// per entry of src/widgets/artwork_list.h into the folder given as the only
// argument. The build runs it and embeds the files, so no picture is kept in
// the source tree and every picture can be redrawn from here. A new picture
// is a line in artwork_list.h plus a routine in drawers[] below; the tool
// refuses to run (and so the build stops) while one has no routine.
#include "scribbleicons.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdio>
#include <cstring>

namespace
{
using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Rectangle;

const Colour accent(0xff63a9ff);

// One drawing routine per picture: it paints frame number frame (of frames)
// into cell, which lies in the whole image at the frame's place.
using Drawer = void (*)(Graphics&, Rectangle<float> cell, int frame, int frames);

void verticalGradient(Graphics& g, Rectangle<float> r, Colour top, Colour bottom)
{
    g.setGradientFill(ColourGradient(top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
}

// Fader cap of the main faders: metallic body, light lips, amber centre
// stripe and a silver medallion with an index line at mid-height. The stripe
// lies where the look-and-feel paints its two colour marks.
void drawCapMain(Graphics& g, Rectangle<float> c, int, int)
{
    const auto body = c.reduced(1.0f, 0.5f);
    verticalGradient(g, body, Colour(0xff4a4a4a), Colour(0xff1c1c1c));
    g.fillRoundedRectangle(body, 5.0f);

    ColourGradient metal(Colour(0xff2a2a2a), body.getX(), 0.0f, Colour(0xff2a2a2a), body.getRight(), 0.0f, false);
    metal.addColour(0.3, Colour(0xff5c5c5c));
    metal.addColour(0.55, Colour(0xff333333));
    g.setGradientFill(metal);
    g.fillRect(body.reduced(2.0f, 10.0f));

    const auto lipTop = Rectangle<float>(body.getX() + 1.0f, body.getY() + 1.0f, body.getWidth() - 2.0f, 8.0f);
    const auto lipBottom = lipTop.withY(body.getBottom() - 9.0f);
    verticalGradient(g, lipTop, Colour(0xffe8e8e8), Colour(0xff8a8a8a));
    g.fillRoundedRectangle(lipTop, 3.0f);
    verticalGradient(g, lipBottom, Colour(0xff9a9a9a), Colour(0xffdadada));
    g.fillRoundedRectangle(lipBottom, 3.0f);

    const float cx = c.getCentreX();
    const float cy = c.getCentreY();
    g.setColour(Colour(0xffd89a2a));
    g.fillRect(cx - 3.0f, body.getY() + 10.0f, 6.0f, body.getHeight() - 20.0f);

    const float r = 9.0f;
    ColourGradient silver(Colour(0xfff4f4f4), cx - r, cy - r, Colour(0xff6e6e6e), cx + r, cy + r, true);
    g.setGradientFill(silver);
    g.fillEllipse(cx - r, cy - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff1a1a1a));
    g.drawEllipse(cx - r, cy - r, 2 * r, 2 * r, 1.0f);
    g.fillRect(cx - r + 1.0f, cy - 0.75f, 2 * r - 2.0f, 1.5f);

    g.setColour(Colour(0xff0c0c0c));
    g.drawRoundedRectangle(body, 5.0f, 1.0f);
}

// A dark grey rounded bar with a bright centre line, lying or standing.
void drawBarCap(Graphics& g, Rectangle<float> c, bool lineAcross)
{
    const auto body = c.reduced(1.0f);
    verticalGradient(g, body, Colour(0xff5a5a5a), Colour(0xff262626));
    g.fillRoundedRectangle(body, 4.0f);
    g.setColour(Colour(0xff101010));
    g.drawRoundedRectangle(body, 4.0f, 1.5f);
    g.setColour(Colour(0xffffffff));
    if (lineAcross)
        g.fillRect(body.getX() + 3.0f, c.getCentreY() - 1.5f, body.getWidth() - 6.0f, 3.0f);
    else
        g.fillRect(c.getCentreX() - 1.5f, body.getY() + 3.0f, 3.0f, body.getHeight() - 6.0f);
}

void drawCapSmall(Graphics& g, Rectangle<float> c, int, int) { drawBarCap(g, c, true); }

void drawCapHorz(Graphics& g, Rectangle<float> c, int, int) { drawBarCap(g, c, false); }

// Effect knob: a dark knob whose pointer and value arc turn through 270
// degrees over the strip, from frame 0 at the far left to the last frame.
void drawKnob(Graphics& g, Rectangle<float> c, int frame, int frames)
{
    const float pi = juce::MathConstants<float>::pi;
    const float start = -0.75f * pi;
    const float end = 0.75f * pi;
    const float proportion = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0.0f;
    const float angle = start + proportion * (end - start);
    const auto centre = c.getCentre();
    const float outer = c.getWidth() * 0.5f - 2.0f;

    juce::Path track;
    track.addCentredArc(centre.x, centre.y, outer, outer, 0.0f, start, end, true);
    g.setColour(Colour(0xff111111));
    g.strokePath(track, juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    if (frame > 0)
    {
        juce::Path value;
        value.addCentredArc(centre.x, centre.y, outer, outer, 0.0f, start, angle, true);
        g.setColour(accent);
        g.strokePath(value, juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    const float r = outer - 5.0f;
    ColourGradient body(Colour(0xff5e5e5e), centre.x, centre.y - r, Colour(0xff1e1e1e), centre.x, centre.y + r, false);
    g.setGradientFill(body);
    g.fillEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour(Colour(0xff0a0a0a));
    g.drawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r, 1.0f);

    juce::Path pointer;
    pointer.addRoundedRectangle(-1.5f, -r + 2.0f, 3.0f, r * 0.55f, 1.0f);
    g.setColour(Colour(0xffededed));
    g.fillPath(pointer, juce::AffineTransform::rotation(angle).translated(centre.x, centre.y));
}

// A two-state push switch, off state above, lit state below.
void drawSwitch(Graphics& g, Rectangle<float> c, int frame, int)
{
    const bool lit = frame == 1;
    const auto body = c.reduced(2.0f);
    verticalGradient(g, body, Colour(0xff4b4b4b), Colour(0xff242424));
    g.fillRoundedRectangle(body, 3.0f);
    g.setColour(Colour(0xff111111));
    g.drawRoundedRectangle(body, 3.0f, 1.0f);
    const auto lamp = Rectangle<float>(body.getX() + 6.0f, body.getCentreY() - 2.5f, body.getWidth() - 12.0f, 5.0f);
    if (lit)
    {
        g.setColour(accent.withAlpha(0.35f));
        g.fillRoundedRectangle(lamp.expanded(2.0f), 3.0f);
    }
    g.setColour(lit ? accent : Colour(0xff151515));
    g.fillRoundedRectangle(lamp, 2.0f);
}

// ---- Scribble-strip pictures ----

// One film strip per variant, a pictogram per frame: dark ink for light
// scribble fields, light ink for dark ones and for the chooser.
void drawScribbles(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawScribbleIcon(g, c, frame, Colour(0xff000000));
}

void drawScribblesInverted(Graphics& g, Rectangle<float> c, int frame, int)
{
    drawScribbleIcon(g, c, frame, Colour(0xffffffff));
}

// ---- end of scribble-strip pictures ----

struct Picture
{
    const char* name;
    int width;
    int height;
    int frames;
    bool across;
};

const Picture pictures[] = {
#define ACROSS true
#define DOWN false
#define R60_ARTWORK(name, width, height, frames, layout) { #name, width, height, frames, layout },
#include "widgets/artwork_list.h"
#undef R60_ARTWORK
#undef DOWN
#undef ACROSS
};

struct NamedDrawer
{
    const char* name;
    Drawer draw;
};

const NamedDrawer drawers[] = {
    { "capmain", drawCapMain }, { "capsmall", drawCapSmall }, { "caphorz", drawCapHorz },
    { "knob65", drawKnob },     { "switch2", drawSwitch },
    // scribble-strip pictures
    { "scribbles", drawScribbles }, { "scribblesinv", drawScribblesInverted },
};

Drawer findDrawer(const char* name)
{
    for (const auto& d : drawers)
        if (std::strcmp(d.name, name) == 0)
            return d.draw;
    return nullptr;
}

juce::Image render(const Picture& p, Drawer draw)
{
    juce::Image image(juce::Image::ARGB, p.width, p.height, true);
    Graphics g(image);
    const int cellW = p.across ? p.width / p.frames : p.width;
    const int cellH = p.across ? p.height : p.height / p.frames;
    for (int i = 0; i < p.frames; ++i)
    {
        const Rectangle<int> cell(p.across ? i * cellW : 0, p.across ? 0 : i * cellH, cellW, cellH);
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(cell);
        draw(g, cell.toFloat(), i, p.frames);
    }
    return image;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: r60_artgen <output folder>\n");
        return 2;
    }
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    if (!folder.createDirectory())
    {
        std::fprintf(stderr, "r60_artgen: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto& p : pictures)
    {
        const Drawer draw = findDrawer(p.name);
        const bool fits = p.frames > 0 && (p.across ? p.width % p.frames : p.height % p.frames) == 0;
        if (draw == nullptr || !fits)
        {
            std::fprintf(stderr, "r60_artgen: %s has %s\n", p.name, draw == nullptr ? "no drawing" : "uneven frames");
            return 1;
        }
        const auto file = folder.getChildFile(juce::String(p.name) + ".png");
        if (!writePng(render(p, draw), file))
        {
            std::fprintf(stderr, "r60_artgen: cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
