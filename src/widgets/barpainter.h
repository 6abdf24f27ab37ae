// Paints the meter bars that changed inside a container without the
// framework's walk through the container's children.
//
// At meter rate the window's dirty region is a few dozen small areas, each a
// bar's changed rows. The framework takes that region down through every
// component whose bounds meet it, saving, cutting and excluding the clip at
// each one, only to copy a few rows of kept pixels at the bottom. Attached to
// a container (through the framework's cached-image hook), this painter
// paints the bars that changed since its last paint and that nothing else
// draws over straight into the container's clip, and leaves the rest of the
// clip, if there is any, to the framework as before.
//
// A bar qualifies only while the framework's paint of its area would be
// the bar's own paint: it keeps what it shows (every pixel opaque), it and
// every component between it and the container are shown, untransformed,
// without alpha or effect and inside their parents, and no later sibling on
// the way up reaches over it, save the one that hands the bar its overlay
// while the bar draws it. Components between a bar and the container must
// not draw over their children (paintOverChildren); none of ours does.
//
// Where a bar lies is found again only after a repaint inside the container
// that was not a bar's own: the framework repaints wherever a component
// moves, shows, hides, changes its order, transform or alpha.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class kMeter;

class MeterBarPainter : public juce::CachedComponentImage
{
public:
    // Attaches a painter to the container, which owns it from then on; the
    // bars already inside it and those added later report to it.
    static MeterBarPainter& attach(juce::Component& container);
    ~MeterBarPainter() override;

    void paint(juce::Graphics& g) override;
    // Repaints go on to the window as they would without a painter.
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>&) override;
    void releaseResources() override {}

    // The painter of the nearest container above the bar that has one, or
    // null: the bar reports its changes there.
    static MeterBarPainter* above(const juce::Component& bar);
    void add(kMeter& bar);
    void remove(kMeter& bar);
    // Repaints the area of the bar, which changed.
    void repaintBar(kMeter& bar, juce::Rectangle<int> area);
    // Where bars lie and what lies over them is found again.
    void forgetPlaces() { ++stamp; }

private:
    explicit MeterBarPainter(juce::Component& c) : container(c) {}

    struct Alone
    {
        kMeter* bar;
        juce::Rectangle<int> area; // in the container
        // The rows of it repainted since the last paint: the bar paints
        // these alone, the framework any other part of it in the clip.
        juce::Rectangle<int> repainted;
        const juce::Component* top; // the container's child that holds the bar
    };

    // True, with where the bar lies, when the bar may paint alone into g.
    bool paintsAlone(kMeter& bar, const juce::Graphics& g, Alone& alone);
    void findPlace(kMeter& bar) const;
    static bool paintsPlainly(const juce::Component& c);
    void paintAlone(juce::Graphics& g);
    // Paints the bars of one group (those in one child of the container).
    void paintGroup(juce::Graphics& g, std::vector<Alone>::iterator from, std::vector<Alone>::iterator to);

    juce::Component& container;
    std::vector<kMeter*> bars;
    std::vector<kMeter*> pending;
    unsigned stamp = 1;
    bool barRepainting = false;
    // Kept between paints to spare the heap.
    std::vector<kMeter*> taken;
    std::vector<Alone> alone;
    // The changed rows of a group's bars at their places, kept without
    // alpha as the bars keep them.
    juce::Image together;
};
