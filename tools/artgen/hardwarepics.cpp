/*
 * Turns a frame number into a hardware picture by looking up a table entry and laying out the
 * parts it names. The three public functions share one scheme: paint the metal body, then cut
 * strips off a shrinking rectangle for lamps, slots and sockets, so the order of the cuts is the
 * layout. Sockets scale with the room left to them, while lamps, screw holes and margins have
 * fixed pixel sizes. The tables are indexed by frame without a range check, so frame must stay
 * within their 12, 10 and 13 entries.
 */
#include "hardwarepics.h"

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;

const Colour accent(0xff63a9ff);
const Colour metalTop(0xff5c5c5c);
const Colour metalBottom(0xff2c2c2c);

enum Socket
{
    xlr,    // round, three pins
    jack,   // round, one hole
    rj45,   // square network jack
    optical // small square with a round port
};

// Only sets the gradient as the current fill; the caller must fill its shape before setting
// another colour. The gradient spans r, so pass the rectangle that is about to be filled.
void verticalMetal(Graphics& g, Rectangle<float> r, Colour top, Colour bottom)
{
    g.setGradientFill(juce::ColourGradient(top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
}

void drawSocket(Graphics& g, Rectangle<float> box, Socket kind)
{
    // The shorter side decides the size, so a socket stays round or square in a box of any shape.
    // Everything below is a fraction of that side.
    const auto square = box.withSizeKeepingCentre(std::min(box.getWidth(), box.getHeight()),
                                                  std::min(box.getWidth(), box.getHeight()));
    const float s = square.getWidth();
    switch (kind)
    {
    case xlr:
        g.setColour(Colour(0xff9a9a9a));
        g.fillEllipse(square);
        g.setColour(Colour(0xff101010));
        g.fillEllipse(square.reduced(s * 0.12f));
        g.setColour(Colour(0xffc8c8c8));
        // Pin centres as offsets from the middle in units of s, two above and one below. Half the
        // pin's diameter (0.06 s) is taken off because fillEllipse wants the top left corner.
        for (const auto& at : { juce::Point<float>(-0.18f, -0.1f), { 0.18f, -0.1f }, { 0.0f, 0.2f } })
            g.fillEllipse(square.getCentreX() + at.x * s - s * 0.06f, square.getCentreY() + at.y * s - s * 0.06f,
                          s * 0.12f, s * 0.12f);
        break;
    case jack:
        g.setColour(Colour(0xffb0b0b0));
        g.fillEllipse(square.reduced(s * 0.1f));
        g.setColour(Colour(0xff101010));
        g.fillEllipse(square.reduced(s * 0.32f));
        break;
    case rj45:
        g.setColour(Colour(0xffa0a0a0));
        g.fillRect(square);
        g.setColour(Colour(0xff0c0c0c));
        g.fillRect(square.reduced(s * 0.12f));
        g.setColour(Colour(0xff3ccf4e));
        g.fillRect(square.getX() + s * 0.15f, square.getY() + s * 0.15f, s * 0.18f, s * 0.12f);
        break;
    case optical:
        g.setColour(Colour(0xff1a1a1a));
        g.fillRoundedRectangle(square, s * 0.15f);
        g.setColour(Colour(0xffe03030));
        g.fillEllipse(square.reduced(s * 0.32f));
        break;
    }
}

// A row of count sockets evenly spread over area.
void drawSocketRow(Graphics& g, Rectangle<float> area, int count, Socket kind)
{
    // count must be above zero. Each socket gets 80 percent of the pitch, and its size is that
    // width or the row's height, whichever is smaller.
    const float pitch = area.getWidth() / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        drawSocket(g, Rectangle<float>(area.getX() + pitch * static_cast<float>(i), area.getY(), pitch,
                                       area.getHeight())
                          .reduced(pitch * 0.1f, 0.0f),
                   kind);
}

// A row of small status lamps, the first lit.
void drawLamps(Graphics& g, float x, float y, int count, float size)
{
    for (int i = 0; i < count; ++i)
    {
        // The second lamp is blue and the rest are dark. Lamps step by 1.8 times their size, 18
        // pixels for size 10 and 14.4 for size 8; callers cut off their strip with matching
        // numbers, so change them together.
        g.setColour(i == 0 ? Colour(0xff3ccf4e) : (i == 1 ? accent : Colour(0xff3a3a3a)));
        g.fillEllipse(x + static_cast<float>(i) * size * 1.8f, y, size, size);
    }
}

// A rack front with ears and screw holes; the inner face is returned.
Rectangle<float> drawRackFront(Graphics& g, Rectangle<float> c, Colour stripe)
{
    const auto body = c.reduced(2.0f);
    verticalMetal(g, body, metalTop, metalBottom);
    g.fillRoundedRectangle(body, 4.0f);
    g.setColour(Colour(0xff141414));
    g.drawRoundedRectangle(body, 4.0f, 2.0f);
    // The holes end 16 pixels in from the body's edge, so an ear of 22 keeps the face clear of
    // them.
    const float ear = 22.0f;
    g.setColour(Colour(0xff777777));
    for (const float x : { body.getX() + 6.0f, body.getRight() - 16.0f })
        for (const float y : { body.getY() + 6.0f, body.getBottom() - 16.0f })
            g.fillEllipse(x, y, 10.0f, 10.0f);
    const auto face = body.reduced(ear, 4.0f);
    g.setColour(stripe);
    g.fillRect(face.getX(), face.getY(), 8.0f, face.getHeight());
    // The stripe takes 8 of these 14 pixels and the other 6 are a gap.
    return face.withTrimmedLeft(14.0f);
}

// One table row per frame: socket kind and count, stripe colour as ARGB, and number of lamps.
struct OneSlotLook
{
    Socket socket;
    int sockets;
    juce::uint32 stripe;
    int lamps;
};

// Codes -1 to -12; -2 and -9 share their look.
const OneSlotLook oneSlot[12] = {
    { xlr, 8, 0xff63a9ff, 2 },  { jack, 16, 0xffe0a030, 3 }, { rj45, 2, 0xff3ccf4e, 4 },
    { xlr, 4, 0xffe03030, 2 },  { jack, 8, 0xff63a9ff, 2 },  { xlr, 6, 0xff9a60e0, 3 },
    { rj45, 4, 0xffe0a030, 2 }, { optical, 4, 0xffe03030, 4 }, { jack, 16, 0xffe0a030, 3 },
    { xlr, 8, 0xff3ccf4e, 4 },  { rj45, 3, 0xff63a9ff, 2 },  { optical, 2, 0xff9a60e0, 2 },
};

struct TwoSlotLook
{
    int body;     // 0 rack of several units, 1 stage box with handles, 2 desk with faders
    // Not read for a desk (body 2), which shows faders instead of sockets.
    int rowsOf;   // socket rows
    // Sockets in each row, or the number of faders on a desk.
    int perRow;
    juce::uint32 stripe;
};

// Codes 1 to 10; 4 and 7 share their look.
const TwoSlotLook twoSlots[10] = {
    { 2, 1, 8, 0xff63a9ff }, { 2, 1, 12, 0xffe0a030 }, { 0, 3, 8, 0xff3ccf4e }, { 1, 2, 8, 0xffe03030 },
    { 1, 3, 8, 0xff63a9ff }, { 0, 2, 12, 0xff9a60e0 }, { 1, 2, 8, 0xffe03030 }, { 0, 4, 8, 0xffe0a030 },
    { 1, 1, 8, 0xff3ccf4e }, { 2, 1, 6, 0xff9a60e0 },
};

void drawFaders(Graphics& g, Rectangle<float> area, int count)
{
    const float pitch = area.getWidth() / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
    {
        const float x = area.getX() + pitch * (static_cast<float>(i) + 0.5f);
        g.setColour(Colour(0xff0c0c0c));
        g.fillRect(x - 1.5f, area.getY(), 3.0f, area.getHeight());
        g.setColour(Colour(0xffd8d8d8));
        // Cap tops step through 20, 32, 44, 56 and 68 percent of the track and then repeat, so
        // every sixth fader matches the first.
        const float y = area.getY() + area.getHeight() * (0.2f + 0.12f * static_cast<float>(i % 5));
        g.fillRect(x - pitch * 0.3f, y, pitch * 0.6f, 10.0f);
    }
}

// One table row per frame; cards with sdSlots above zero get that many card slots between lamps
// and sockets.
struct CardLook
{
    Socket socket;
    int sockets;
    int sdSlots;
    int lamps;
};

// Card types 1 to 13; 10 and 12 share their look, and so do 11 and 13.
const CardLook cards[13] = {
    { rj45, 2, 0, 3 },   { optical, 4, 0, 2 }, { jack, 4, 0, 2 },  { rj45, 1, 2, 4 },   { xlr, 2, 0, 2 },
    { optical, 2, 0, 3 }, { rj45, 4, 0, 4 },   { jack, 8, 0, 2 },  { rj45, 1, 0, 2 },   { xlr, 4, 0, 3 },
    { optical, 6, 0, 2 }, { xlr, 4, 0, 3 },    { optical, 6, 0, 2 },
};
} // namespace

void drawDeviceOneSlot(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Frame 8 (code -9) reads the entry of code -2, so an edit there changes both pictures.
    const OneSlotLook& look = oneSlot[frame == 8 ? 1 : frame];
    // Shown at half size: 20 pixels, so that a device in the last slot
    // stays inside the personal-mixer page's shorter panel.
    auto face = drawRackFront(g, c.withHeight(40.0f), Colour(look.stripe));
    drawLamps(g, face.getX(), face.getCentreY() - 5.0f, look.lamps, 10.0f);
    // Lamps of size 10 step by 18, plus 8 pixels of gap: four lamps take 80 pixels off the left.
    face.removeFromLeft(static_cast<float>(look.lamps) * 18.0f + 8.0f);
    // Of the 40 rows the body keeps 36 and the face 28, which leaves 12 for the sockets; none can
    // be wider than that.
    drawSocketRow(g, face.reduced(0.0f, 8.0f), look.sockets, look.socket);
}

void drawDeviceTwoSlots(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Frame 6 (code 7) reads the entry of code 4.
    const TwoSlotLook& look = twoSlots[frame == 6 ? 3 : frame];
    // The lowest 24 rows stay empty for the same panel (see above).
    auto face = c.withTrimmedBottom(24.0f).reduced(4.0f);
    if (look.body == 1)
    {
        // Stage box: handles on both sides of a deep case.
        g.setColour(Colour(0xff1c1c1c));
        // The handles are cut off before the metal is painted, so the case drawn next is 36 pixels
        // narrower and sits between them.
        g.fillRoundedRectangle(face.removeFromLeft(18.0f).reduced(2.0f, 30.0f), 5.0f);
        g.fillRoundedRectangle(face.removeFromRight(18.0f).reduced(2.0f, 30.0f), 5.0f);
    }
    verticalMetal(g, face, metalTop, metalBottom);
    g.fillRoundedRectangle(face, 8.0f);
    g.setColour(Colour(0xff141414));
    g.drawRoundedRectangle(face, 8.0f, 2.5f);
    face.reduce(14.0f, 12.0f);
    g.setColour(Colour(look.stripe));
    g.fillRect(face.removeFromTop(8.0f));
    face.removeFromTop(8.0f);
    drawLamps(g, face.getX(), face.getY(), 4, 10.0f);
    // Lamp height 10 plus a gap of 8.
    face.removeFromTop(18.0f);
    if (look.body == 2)
    {
        // A small desk: a screen over a row of faders.
        g.setColour(accent.withAlpha(0.8f));
        g.fillRect(face.removeFromTop(40.0f).withSizeKeepingCentre(120.0f, 36.0f));
        face.removeFromTop(8.0f);
        drawFaders(g, face, look.perRow);
        return;
    }
    // Worked out before the loop, because face loses a row on each pass and its height would no
    // longer be the full one.
    const float rowHeight = face.getHeight() / static_cast<float>(look.rowsOf);
    // Rows alternate from the top, so three rows show XLR, jack, XLR.
    for (int r = 0; r < look.rowsOf; ++r)
        drawSocketRow(g, face.removeFromTop(rowHeight).reduced(0.0f, 4.0f), look.perRow, r % 2 == 0 ? xlr : jack);
}

void drawCardPlate(Graphics& g, Rectangle<float> c, int frame, int)
{
    // Frames 11 and 12 (types 12 and 13) read the entries of types 10 and 11.
    const CardLook& look = cards[frame == 11 ? 9 : (frame == 12 ? 10 : frame)];
    // 80 rows from the top: the setup window's card panel ends 88 rows
    // below where the picture starts.
    auto plate = c.reduced(2.0f, 0.0f).withTrimmedTop(4.0f).withHeight(80.0f);
    verticalMetal(g, plate, Colour(0xffb8b8b8), Colour(0xff707070));
    g.fillRoundedRectangle(plate, 3.0f);
    g.setColour(Colour(0xff2a2a2a));
    g.drawRoundedRectangle(plate, 3.0f, 1.5f);
    g.setColour(Colour(0xff4a4a4a));
    for (const float x : { plate.getX() + 8.0f, plate.getRight() - 18.0f })
        for (const float y : { plate.getY() + 8.0f, plate.getBottom() - 18.0f })
            g.fillEllipse(x, y, 10.0f, 10.0f);
    // The holes reach 18 pixels in from each side, so a margin of 30 clears them.
    plate.reduce(30.0f, 12.0f);
    drawLamps(g, plate.getX(), plate.getY(), look.lamps, 8.0f);
    // Lamps of size 8 step by 14.4, rounded up to 15 here. Type 4 with four lamps and two slots
    // gives up 70 + 140 = 210 pixels before its one socket.
    plate.removeFromLeft(static_cast<float>(look.lamps) * 15.0f + 10.0f);
    for (int i = 0; i < look.sdSlots; ++i)
    {
        const auto slot = plate.removeFromLeft(70.0f).reduced(6.0f, 20.0f);
        g.setColour(Colour(0xff101010));
        g.fillRoundedRectangle(slot, 2.0f);
        g.setColour(accent);
        // A small blue mark 6 pixels under the slot; it ends at row 46 of the 56 left inside the
        // margins.
        g.fillRect(slot.getX() + 4.0f, slot.getBottom() + 6.0f, 8.0f, 4.0f);
    }
    drawSocketRow(g, plate.reduced(0.0f, 8.0f), look.sockets, look.socket);
}
