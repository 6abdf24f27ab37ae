// One meter bar, and the rules every meter shares: a linear level from a
// meter batch becomes decibels, and a display value in decibels becomes the
// bar's unlit height.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// True while the link to the console is up. The link's owner installs it;
// while it is null the link counts as down and every meter shows empty.
extern bool (*meter_connected)();
bool meter_linkUp();

class kMeter;
class MeterBarPainter;

// Gives a bar the pixels its owner paints under it as its backdrop, drawn by
// `paintBeneath` (the owner's own painting, in the owner's coordinates), or
// makes it see-through when `covered` is false (the owner does not know
// every pixel there) or the screen is scaled (a picture drawn scaled would
// not match). Owners call it from their paint with the screen's context.
void meter_showOwnerBeneath(kMeter& bar, const juce::Graphics& screen, bool covered,
                            const std::function<void(juce::Graphics&)>& paintBeneath);

// Gives a bar what its window shows under it as its backdrop: the painting
// of its nearest opaque owner and of everything in that owner but the bar,
// on the bar's area. Made for bars that a sibling (a slider) reaches under,
// whose owners cannot draw that themselves. The bar stays see-through where
// such a picture could differ from the window: no opaque owner, a
// transformed, translucent or self-painting (cached) component on the way,
// something shown over the bar, or a scaled screen. Called, like
// meter_showOwnerBeneath, from the paint of the bar's parent with the
// screen's context: whatever changes under the bar repaints that parent too.
void meter_showWindowBeneath(kMeter& bar, const juce::Graphics& screen);
// True while meter_showWindowBeneath paints a bar's backdrop: paints meant
// for the window must not take that picture for it.
bool meter_paintingBeneath();

// Level in dB of a linear meter value (1.0 = full scale). Silence, values
// too small to show and anything not a number read as -127 dB; levels are
// limited to +20 dB so that a corrupt value cannot hold a bar up for ages.
float meter_dB(float lin);

// Automix gain in dB of a gain in 1/256 dB below unity, limited to the
// meter's 12 dB: 0 shows nothing, -3072 a full bar.
float meter_amixGain(short g);

// The unlit pixels from the top of a bar of height h showing v dB with the
// floor f (negative): h at or below the floor, h v / f above it.
float meter_darkHeight(float h, float v, float f);

// One bar: kind 0 and 2 rise from the bottom and turn yellow to red in the
// top tenth, kind 1 hangs from the top in blue, kind 3 hangs in red. The
// unlit part shows the owner's background, or the backdrop once an owner
// that knows every pixel under the bar has set it: one flat colour, or a
// picture of what it paints there.
class kMeter : public juce::Component
{
public:
    explicit kMeter(int kind);
    ~kMeter() override;

    // Shows display value v (dB) against the bar's floor and repaints the
    // rows that change.
    void showLevel(float v);
    // Empty bar.
    void park();
    // The flat colour under the bar; an opaque one makes the bar opaque, so
    // that its owner does not repaint beneath it at meter rate.
    void setBackdrop(juce::Colour c);
    // The owner's pixels under the bar, the bar's size: the bar draws them
    // and is opaque. An invalid picture makes it see-through again. The
    // same pixels again change nothing.
    void setBackdrop(const juce::Image& picture);
    // What the see-through neighbour `giver`, painted after the bar, draws
    // over it, the bar's size: while the bar keeps its pixels, it draws this
    // over them, so that a level change need not paint the neighbour. An
    // invalid picture takes it away; the same pixels again change nothing.
    void setOverlay(const juce::Image& picture, juce::Component& giver);
    // True when a paint of the bar into g draws its overlay: the neighbour
    // then leaves the bar's area out of its own painting.
    bool drawsOverlay(const juce::Graphics& g) const;
    // True when the overlay drawn is c's.
    bool overlaidBy(const juce::Component& c) const { return overlayGiver == &c; }
    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override;

    const int kind;
    juce::Colour colour{ 0xff00ec27 };
    float darkHeight = -80.0f;
    float floor = -80.0f;

private:
    friend class MeterBarPainter;

    bool hangs() const { return kind == 1 || kind == 3; }
    // The dark height as drawn: within the bar.
    float drawnDarkHeight() const;
    // Sets the dark height and repaints the rows between the old edge of the
    // lit part and the new one.
    void showDarkHeight(float d);
    // The whole bar lit, drawn once per size and colour.
    const juce::Image& litBar();
    // True while the bar stands on a flat colour or on an opaque picture of
    // its size: it then keeps what it shows and a paint copies rows of it.
    bool keepsShown() const;
    // Brings the kept pixels to the level drawn: the rows between the old
    // and the new edge of the lit part, or all of them after a change of
    // size, colour or backdrop.
    void updateShown();
    void drawBackdropRow(juce::PixelARGB* row, int y) const;
    void drawDarkAndLitShown();
    void drawShownRows(int from, int to);
    void drawCutRow(juce::PixelARGB* row, int y, float opacity) const;
    bool overlayFits() const;
    // Repaints the area, through the painter of the container above if
    // there is one.
    void repaintBar(juce::Rectangle<int> area);

    juce::Colour backdrop;
    juce::Image backdropPicture;
    bool pictureOpaque = false;
    juce::Image overlay;
    juce::Component::SafePointer<juce::Component> overlayGiver;
    MeterBarPainter* painter = nullptr;
    // Listed with the painter as changed since its last paint, and the
    // rows repainted since then.
    bool changePending = false;
    juce::Range<int> repaintedRows;
    // Kept by the painter: where the bar lies in its container, whether it
    // may paint alone there and under whose overlay, as found at its stamp.
    struct Place
    {
        juce::Rectangle<int> area;
        const juce::Component* top = nullptr;
        const juce::Component* giver = nullptr;
        unsigned stamp = 0;
        bool alone = false;
    };
    Place place;
    juce::Image lit;
    juce::Colour litColour;
    // What the bar shows on its backdrop, at the dark height shownDark, the
    // backdrop alone and the bar lit whole on it. Every pixel shown is
    // opaque, so these are kept without alpha: the framework copies such a
    // picture into the window's pixels where it blends one that has alpha,
    // pixel by pixel, at meter rate. Rows that mix pixels are worked out
    // with alpha in rowPixels first.
    juce::Image shown;
    juce::Image darkShown;
    juce::Image litShown;
    std::vector<juce::PixelARGB> rowPixels;
    juce::Colour shownColour;
    float shownDark = 0.0f;
};
