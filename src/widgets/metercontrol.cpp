#include "widgets/metercontrol.h"

#include "widgets/barpainter.h"
#include "widgets/childpainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

bool (*meter_connected)() = nullptr;

bool meter_linkUp() { return meter_connected != nullptr && meter_connected(); }

namespace
{
constexpr double silence = 5e-7;
constexpr float silenceDB = -127.0f;
constexpr float ceilingDB = 20.0f;

const juce::Colour yellow(0xffffff00);
const juce::Colour red(0xffff0000);

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData pa(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb(b, juce::Image::BitmapData::readOnly);
    const auto rowBytes = static_cast<size_t>(pa.width * pa.pixelStride);
    for (int y = 0; y < pa.height; ++y)
        if (std::memcmp(pa.getLinePointer(y), pb.getLinePointer(y), rowBytes) != 0)
            return false;
    return true;
}

// Rows of a picture the bar's size onto the same rows of the bar. Filled as
// a rectangle with the picture as its brush: drawn as an image, every call
// would make an edge table of the rows and an image object for them on the
// heap, at meter rate for every bar. (At a partial opacity the brush blends
// some pixels differently, so the one cut row is still drawn as an image.)
// The bar paints from its owner's clip, so the rows stop at the bar's width
// even while a picture made for an older size is still kept.
void drawRows(juce::Graphics& g, const juce::Image& picture, int top, int count, int width)
{
    if (count <= 0)
        return;
    g.setFillType(juce::FillType(picture, juce::AffineTransform()));
    g.fillRect(0, top, std::min(picture.getWidth(), width), count);
}

// The rows of a bar of height h that a change of its drawn dark height from
// a to b changes: those between the old and the new edge of the lit part,
// with the partly lit ones at either end.
juce::Range<int> rowsBetween(float h, bool hangs, float a, float b)
{
    const float from = hangs ? h - std::max(a, b) : std::min(a, b);
    const float to = hangs ? h - std::min(a, b) : std::max(a, b);
    return { static_cast<int>(std::floor(from)), static_cast<int>(std::ceil(to)) };
}

// A row of opaque pixels into a picture kept without alpha.
void keepRow(juce::uint8* kept, const juce::PixelARGB* row, int width)
{
    auto* p = reinterpret_cast<juce::PixelRGB*>(kept);
    for (int x = 0; x < width; ++x)
        p[x].set(row[x]);
}

bool allOpaque(const juce::Image& picture)
{
    if (picture.getFormat() != juce::Image::ARGB)
        return picture.getFormat() == juce::Image::RGB;
    const juce::Image::BitmapData data(picture, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
    {
        const auto* p = reinterpret_cast<const juce::PixelARGB*>(data.getLinePointer(y));
        for (int x = 0; x < data.width; ++x)
            if (p[x].getAlpha() != 0xff)
                return false;
    }
    return true;
}
} // namespace

float meter_dB(float lin)
{
    if (!(static_cast<double>(lin) > silence)) // NaN fails the comparison too
        return silenceDB;
    const float dB = 20.0f * std::log10(lin);
    return std::isfinite(dB) ? std::min(dB, ceilingDB) : ceilingDB;
}

float meter_amixGain(short g) { return juce::jlimit(-12.0f, 0.0f, -static_cast<float>(g) / 256.0f - 12.0f); }

float meter_darkHeight(float h, float v, float f)
{
    if (!(v > f)) // NaN shows empty
        return h;
    return h * v / f;
}

kMeter::kMeter(int meterKind) : kind(meterKind)
{
    // A bar draws only inside itself and nothing of its owners lies over it:
    // painted straight from the owner's clip, a level change skips the
    // framework's saving, cutting and excluding of that clip per bar.
    setPaintingIsUnclipped(true);
}

kMeter::~kMeter()
{
    if (painter != nullptr)
        painter->remove(*this);
}

void kMeter::parentHierarchyChanged()
{
    MeterBarPainter* const now = MeterBarPainter::above(*this);
    if (now == painter)
    {
        place = {};
        return;
    }
    if (painter != nullptr)
        painter->remove(*this);
    if (now != nullptr)
        now->add(*this);
}

void kMeter::repaintBar(juce::Rectangle<int> area)
{
    if (painter != nullptr)
        painter->repaintBar(*this, area);
    else
        repaint(area);
}

void kMeter::showLevel(float v) { showDarkHeight(meter_darkHeight(static_cast<float>(getHeight()), v, floor)); }

void kMeter::park() { showDarkHeight(static_cast<float>(getHeight())); }

void kMeter::setBackdrop(juce::Colour c)
{
    backdrop = c;
    backdropPicture = {};
    shown = {};
    setOpaque(c.isOpaque());
    repaintBar(getLocalBounds());
}

namespace
{
// The bar whose backdrop is being painted: it paints nothing meanwhile, and
// no paint inside changes a backdrop.
const kMeter* paintingBeneath = nullptr;

bool plainlyPainted(const juce::Component& c)
{
    return c.isVisible() && !c.isTransformed() && c.getAlpha() == 1.0f && c.getComponentEffect() == nullptr
           && c.getCachedComponentImage() == nullptr;
}

// True when nothing painted after c in its parent reaches over area (in the
// parent), and nothing before it that does is transformed.
bool paintedInOrder(const juce::Component& c, juce::Rectangle<int> area)
{
    bool later = false;
    for (const juce::Component* other : c.getParentComponent()->getChildren())
    {
        if (other == &c)
            later = true;
        else if (other->isVisible() && (other->isTransformed() || (later && other->getBounds().intersects(area))))
            return false;
    }
    return true;
}

// The path from the bar's nearest opaque owner down to the bar, when the
// owner's painting of the bar's area is what the window shows there.
std::vector<const juce::Component*> pathFromOpaqueOwner(const kMeter& bar)
{
    std::vector<const juce::Component*> path{ &bar };
    juce::Rectangle<int> area = bar.getBounds();
    for (const juce::Component* c = &bar;;)
    {
        const juce::Component* const parent = c->getParentComponent();
        if (parent == nullptr || !plainlyPainted(*c) || !parent->getLocalBounds().contains(area)
            || !paintedInOrder(*c, area))
            return {};
        path.insert(path.begin(), parent);
        if (parent->isOpaque())
            return plainlyPainted(*parent) ? path : std::vector<const juce::Component*>{};
        area += parent->getPosition();
        c = parent;
    }
}

// Paints what the framework paints of g's clip down the path, without the
// bar at its end: each component's own painting, then its children before
// the next one on the path (those after it keep off the bar). The ones on
// the path are painted one by one, not whole: a whole paint would leave out
// the area of the bar, which is opaque once it has its backdrop.
void paintDownTo(juce::Graphics& g, const std::vector<const juce::Component*>& path)
{
    for (size_t i = 0; i + 1 < path.size(); ++i)
    {
        auto& c = const_cast<juce::Component&>(*path[i]);
        {
            const juce::Graphics::ScopedSaveState state(g);
            c.paint(g);
        }
        for (juce::Component* child : c.getChildren())
        {
            if (child == path[i + 1])
                break;
            if (!child->isVisible())
                continue;
            const juce::Graphics::ScopedSaveState state(g);
            if (g.reduceClipRegion(child->getBounds()))
                paintChildInParent(g, *child);
        }
        g.setOrigin(path[i + 1]->getPosition());
    }
}
} // namespace

bool meter_paintingBeneath() { return paintingBeneath != nullptr; }

void meter_showWindowBeneath(kMeter& bar, const juce::Graphics& screen)
{
    if (paintingBeneath != nullptr)
        return;
    const std::vector<const juce::Component*> path = pathFromOpaqueOwner(bar);
    if (path.empty() || screen.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        bar.setBackdrop(juce::Image());
        return;
    }
    if (!screen.getClipBounds().intersects(bar.getBounds()))
        return;
    juce::Image picture(juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    {
        juce::Graphics g(picture);
        g.setOrigin(-bar.getBounds().getPosition());
        for (size_t i = path.size() - 2; i > 0; --i)
            g.setOrigin(-path[i]->getPosition());
        paintingBeneath = &bar;
        paintDownTo(g, path);
        paintingBeneath = nullptr;
    }
    bar.setBackdrop(picture);
}

void meter_showOwnerBeneath(kMeter& bar, const juce::Graphics& screen, bool covered,
                            const std::function<void(juce::Graphics&)>& paintBeneath)
{
    if (paintingBeneath != nullptr)
        return;
    const juce::Rectangle<int> area = bar.getBounds();
    if (!covered || area.isEmpty() || screen.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        bar.setBackdrop(juce::Image());
        return;
    }
    // A paint of the owner that does not reach the bar (a neighbour's bar
    // reaching over it) has not changed what lies under it.
    if (!screen.getClipBounds().intersects(area))
        return;
    juce::Image picture(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g(picture);
    g.setOrigin(-area.getPosition());
    paintBeneath(g);
    bar.setBackdrop(picture);
}

void kMeter::setBackdrop(const juce::Image& picture)
{
    if (picture.isValid() ? samePixels(picture, backdropPicture) : !isOpaque())
        return;
    backdropPicture = picture;
    pictureOpaque = picture.isValid() && allOpaque(picture);
    backdrop = juce::Colours::transparentBlack;
    shown = {};
    setOpaque(picture.isValid());
    repaintBar(getLocalBounds());
}

void kMeter::setOverlay(const juce::Image& picture, juce::Component& giver)
{
    juce::Component* const from = picture.isValid() ? &giver : nullptr;
    if (from != overlayGiver && painter != nullptr)
        painter->forgetPlaces();
    overlayGiver = from;
    if (samePixels(picture, overlay))
        return;
    overlay = picture;
    shown = {};
    repaintBar(getLocalBounds());
}

bool kMeter::overlayFits() const
{
    return overlay.isValid() && overlay.getFormat() == juce::Image::ARGB && overlay.getWidth() == getWidth()
           && overlay.getHeight() == getHeight();
}

bool kMeter::drawsOverlay(const juce::Graphics& g) const
{
    return overlayFits() && isVisible() && keepsShown() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
}

float kMeter::drawnDarkHeight() const
{
    const float h = static_cast<float>(getHeight());
    // Above 0 dB the stored height is negative and the bar is simply full:
    // limiting it here draws the same pixels and keeps the shapes finite.
    return std::isfinite(darkHeight) ? juce::jlimit(0.0f, h, darkHeight) : h;
}

void kMeter::showDarkHeight(float d)
{
    const float before = drawnDarkHeight();
    darkHeight = d;
    const float after = drawnDarkHeight();
    if (after == before)
        return;
    const juce::Range<int> rows = rowsBetween(static_cast<float>(getHeight()), hangs(), before, after);
    repaintBar({ 0, rows.getStart(), getWidth(), rows.getLength() });
}

const juce::Image& kMeter::litBar()
{
    const int w = getWidth();
    const int h = getHeight();
    if (lit.isValid() && lit.getWidth() == w && lit.getHeight() == h && litColour == colour)
        return lit;
    litColour = colour;
    lit = juce::Image(juce::Image::ARGB, std::max(w, 1), std::max(h, 1), true);
    juce::Graphics g(lit);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    using juce::ColourGradient;
    if (kind == 1)
        g.setGradientFill(ColourGradient(colour, 0, 0, juce::Colour(0xff63a9ff), 0, fh, false));
    else if (kind == 3)
        g.setGradientFill(ColourGradient(juce::Colour(0x00000000), 0, -fh, red, 0, fh, false));
    if (hangs())
    {
        g.fillRect(juce::Rectangle<float>(0, 0, fw, fh));
        return lit;
    }
    const float tenth = 0.1f * fh;
    g.setGradientFill(ColourGradient(yellow, 0, tenth, red, 0, 0, false));
    g.fillRect(juce::Rectangle<float>(0, 0, fw, tenth + 0.5f));
    g.setGradientFill(ColourGradient(colour, 0, 0.9f * fh, yellow, 0, 0.1f, false));
    g.fillRect(juce::Rectangle<float>(0, tenth, fw, 0.9f * fh));
    return lit;
}

bool kMeter::keepsShown() const
{
    if (!isOpaque())
        return false;
    if (!backdropPicture.isValid())
        return true;
    return pictureOpaque && backdropPicture.getWidth() == getWidth() && backdropPicture.getHeight() == getHeight();
}

void kMeter::updateShown()
{
    const int w = getWidth();
    const int h = getHeight();
    const float dark = drawnDarkHeight();
    litBar();
    if (!shown.isValid() || shown.getWidth() != w || shown.getHeight() != h || shownColour != litColour)
    {
        shown = juce::Image(juce::Image::RGB, w, h, false);
        darkShown = juce::Image(juce::Image::RGB, w, h, false);
        litShown = juce::Image(juce::Image::RGB, w, h, false);
        rowPixels.resize(static_cast<size_t>(w));
        shownColour = litColour;
        drawDarkAndLitShown();
        drawShownRows(0, h);
    }
    else if (dark != shownDark)
    {
        const juce::Range<int> rows = rowsBetween(static_cast<float>(h), hangs(), shownDark, dark);
        drawShownRows(std::max(rows.getStart(), 0), std::min(rows.getEnd(), h));
    }
    shownDark = dark;
}

// The pixels the framework's drawing gives, worked out here: the backdrop
// (opaque, so it replaces what lay beneath), then the lit rows blended over
// it as an image brush blends them.
void kMeter::drawBackdropRow(juce::PixelARGB* d, int y) const
{
    const int w = getWidth();
    if (!backdropPicture.isValid())
    {
        std::fill(d, d + w, backdrop.getPixelARGB());
        return;
    }
    const juce::Image::BitmapData beneath(backdropPicture, juce::Image::BitmapData::readOnly);
    if (beneath.pixelFormat == juce::Image::ARGB)
        std::memcpy(d, beneath.getLinePointer(y), static_cast<size_t>(w) * sizeof(juce::PixelARGB));
    else
        for (int x = 0; x < w; ++x)
            d[x].set(*reinterpret_cast<const juce::PixelRGB*>(beneath.getPixelPointer(x, y)));
}

void kMeter::drawDarkAndLitShown()
{
    const int w = getWidth();
    const juce::Image::BitmapData darkOut(darkShown, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData litOut(litShown, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData litRows(lit, juce::Image::BitmapData::readOnly);
    juce::PixelARGB* const d = rowPixels.data();
    for (int y = 0; y < litOut.height; ++y)
    {
        const auto* l = reinterpret_cast<const juce::PixelARGB*>(litRows.getLinePointer(y));
        drawBackdropRow(d, y);
        keepRow(darkOut.getLinePointer(y), d, w);
        for (int x = 0; x < w; ++x)
            d[x].blend(l[x]);
        keepRow(litOut.getLinePointer(y), d, w);
    }
}

// Lit rows come from the bar lit whole on its backdrop, dark ones from the
// backdrop. The cut row is drawn as an image at the cut's opacity, which
// the framework draws as an edge table: its first pixel blended at the
// opacity's alpha plus one, the others at 255/256 of that, or whole from
// 254 on.
void kMeter::drawShownRows(int from, int to)
{
    const int w = getWidth();
    const int h = getHeight();
    const juce::Image::BitmapData out(shown, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData litWhole(litShown, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData darkWhole(darkShown, juce::Image::BitmapData::readOnly);

    const float edge = hangs() ? static_cast<float>(h) - drawnDarkHeight() : drawnDarkHeight();
    const int row = static_cast<int>(std::floor(edge));
    const float cut = edge - static_cast<float>(row);
    const int litFrom = hangs() ? 0 : row + (cut > 0.0f ? 1 : 0);
    const int litTo = hangs() ? row : h;
    const int cutRow = cut > 0.0f && row < h ? row : -1;
    const auto rowBytes = static_cast<size_t>(w) * sizeof(juce::PixelRGB);
    std::optional<juce::Image::BitmapData> overRows;
    if (overlayFits())
        overRows.emplace(overlay, juce::Image::BitmapData::readOnly);

    juce::PixelARGB* const d = rowPixels.data();
    for (int y = from; y < to; ++y)
    {
        const juce::uint8* whole = (y >= litFrom && y < litTo ? litWhole : darkWhole).getLinePointer(y);
        if (y != cutRow && !overRows)
        {
            std::memcpy(out.getLinePointer(y), whole, rowBytes);
            continue;
        }
        const auto* rgb = reinterpret_cast<const juce::PixelRGB*>(whole);
        for (int x = 0; x < w; ++x)
            d[x].set(rgb[x]);
        if (y == cutRow)
            drawCutRow(d, y, hangs() ? cut : 1.0f - cut);
        // Blended as the framework blends the neighbour's fill over the bar.
        if (overRows)
        {
            const auto* o = reinterpret_cast<const juce::PixelARGB*>(overRows->getLinePointer(y));
            for (int x = 0; x < w; ++x)
                d[x].blend(o[x]);
        }
        keepRow(out.getLinePointer(y), d, w);
    }
}

void kMeter::drawCutRow(juce::PixelARGB* d, int y, float opacity) const
{
    const juce::uint32 first = juce::Colours::black.withAlpha(opacity).getAlpha() + 1u;
    if (first <= 1u)
        return;
    const juce::uint32 rest = (255u * first) >> 8;
    const juce::Image::BitmapData litRows(lit, juce::Image::BitmapData::readOnly);
    const auto* l = reinterpret_cast<const juce::PixelARGB*>(litRows.getLinePointer(y));
    d[0].blend(l[0], first);
    for (int x = 1; x < getWidth(); ++x)
    {
        if (rest < 0xfeu)
            d[x].blend(l[x], rest);
        else
            d[x].blend(l[x]);
    }
}

void kMeter::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0 || paintingBeneath == this)
        return;
    if (keepsShown() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        updateShown();
        const juce::Rectangle<int> rows = g.getClipBounds().getIntersection(getLocalBounds());
        drawRows(g, shown, rows.getY(), rows.getHeight(), w);
        return;
    }
    if (backdropPicture.isValid())
    {
        // Only the rows asked for.
        const juce::Rectangle<int> rows = g.getClipBounds().getIntersection(getLocalBounds());
        drawRows(g, backdropPicture, rows.getY(), rows.getHeight(), w);
    }
    else if (isOpaque())
    {
        g.setColour(backdrop);
        g.fillRect(getLocalBounds());
    }
    const juce::Image& bar = litBar();
    // The edge between the unlit and the lit part, and the one row it cuts,
    // which is lit in proportion.
    const float edge = hangs() ? static_cast<float>(h) - drawnDarkHeight() : drawnDarkHeight();
    const int row = static_cast<int>(std::floor(edge));
    const float cut = edge - static_cast<float>(row);
    if (hangs())
        drawRows(g, bar, 0, row, w);
    else
        drawRows(g, bar, row + (cut > 0.0f ? 1 : 0), h - row - (cut > 0.0f ? 1 : 0), w);
    if (cut <= 0.0f || row >= h)
        return;
    g.setOpacity(hangs() ? cut : 1.0f - cut);
    g.drawImage(bar, 0, row, w, 1, 0, row, w, 1);
}
