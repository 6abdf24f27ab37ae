// The console's real-time analyser: 100 bands on the 20 Hz to 20 kHz log
// axis, as bars with peak-hold marks or as a scrolling spectrogram. An
// overlay: it fills no background, so pages lay it over their own curves.
// The owner copies each analyser frame into a buffer, sets newData and
// repaints, or calls takeFrame; the graph pulls the buffer through
// dataSource. A paint without a frame to draw (an expose) shows no bars
// until the next frame. With automatic
// gain on, the graph moves its own level offset and writes it back to the
// analyser preferences.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cstdint>

// Short names of the analyser sources by index.
constexpr int rtaSourceCount = 98;
extern const char* const rtasrctxt[rtaSourceCount];

// Direction of the last automatic step in bar mode (true: raising).
extern bool lastup;

// The analyser source the analyser window's settings choose for the
// selected strip: the monitor while solo priority is on and something is
// soloed, else by /-prefs/rta/source (0 the selection, 1 the monitor, v
// strip v - 2, -1 "none": the console's current source stays), as a tap
// after the equaliser (+ 98) when /-prefs/rta/pos says so.
int rta_windowSource();

class CrtaCurve : public juce::Component
{
public:
    static constexpr int bands = 100;
    static constexpr int noLevel = -51200; // 1/256 dB: nothing to show
    static constexpr int paletteSize = 250;
    // The pixels of the graph a repainted rectangle costs as much as to
    // paint: the framework clears, sends and waits for each rectangle on its
    // own (measured in instructions over a drifting spectrum; dearer charges
    // painted more than they saved).
    static constexpr int rectangleCharge = 600;

    // Returns the 100 band levels of the newest frame, 1/256 dB each.
    using DataSource = const int16_t* (*)();

    explicit CrtaCurve(void* owner = nullptr);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void clearSpecImage();
    // For a page that shows the graph on its own: the graph fills its
    // background itself and is opaque, so a frame repaints nothing beneath.
    void fillBackground();
    // True when the last frame left the bars, marks and gain as they were:
    // the same levels again would draw the same picture.
    bool isSettled() const { return settled; }
    // The newest frame, for an owner that hands each one over as it comes:
    // in bar mode on a graph on screen the bars step now and only the rows
    // whose pixels change are repainted; anything else (the spectrogram, a
    // hidden graph, a new backdrop, bars lost to an expose) sets newData and
    // repaints the whole graph, stepped at paint as before.
    void takeFrame();
    // Steps the bars with the newest frame and returns the rectangles whose
    // pixels the step changes; the next paint draws the stepped bars.
    juce::RectangleList<int> stepShownBars();
    // A frame waits for a paint to draw it.
    bool hasFrameToDraw() const { return newData || framePending; }
    // Readies the graph for a page that shows it: the data source and the
    // display mode, the band columns and vertical scale for the current
    // size, the level offset from the analyser preferences (or automatic
    // gain), and an empty spectrogram.
    void prepare(DataSource source, bool spectrogramMode);

    // The analyser text of the selected source: its name and "Pre"/"Post",
    // or "Monitor" and no second line.
    static juce::String sourceName(int rtasource);
    static juce::String sourceTap(int rtasource);
    // The bands of an analyser meter record: 50 words of two 16-bit levels,
    // the first in the low half.
    static void unpackBands(const void* payload, int16_t* bands);

    DataSource dataSource = nullptr;
    juce::Colour background{ 0xff000000 };
    juce::Colour grid{ 0xff555555 };
    juce::Colour bar{ 0xff00a0ff };
    juce::Image specImage;
    int edges[bands + 1] = {};
    int peak[bands];
    int marker[bands] = {};
    int hold[bands] = {};
    int scale = 0;       // h * 128 / displayed range in dB
    int offset = 4608;   // 1/256 dB added to every level
    int countdown = 0;   // frames until the next automatic step
    int maxOffset = 60;  // dB; prepare() sets the analyser pages' 55
    float opacity = 1.0f;
    bool newData = false;
    bool autoGain = false;
    bool spectrogram = false;
    bool showGrid = false;
    juce::uint32 palette[paletteSize];

    // The per-frame steps paint runs; public so that a frame's effect can
    // be followed without a picture. stepBand updates band k with level v
    // for a graph h high and returns the bar height (0 or less: no bar);
    // previousMarker gets the mark of the frame before.
    int stepBand(int k, int v, int h, int peakhold, int& previousMarker);
    void autoGainBars(int maximum, int sum);
    void autoGainSpectrum(int maximum, int sum);
    // Palette index of a band level (offset included): 249 at 0 dB and
    // above, 0 (transparent) about 30 dB below.
    static int spectrumIndex(int level);

private:
    // What the grid and label picture is drawn from.
    struct BackdropKey
    {
        int w, h, source;
        juce::Colour background, grid;
        bool spectrogram, showGrid, filled;
        bool operator==(const BackdropKey& o) const;
    };
    BackdropKey backdropKey() const;
    // Background, grid and labels, drawn again only when what they show
    // changed.
    const juce::Image& backdropImage();
    void paintBackdrop(juce::Graphics& g);
    void drawGrid(juce::Graphics& g, int w, int h) const;
    void drawLabels(juce::Graphics& g, int w) const;
    // Steps every band with a frame into what is shown, noting whether the
    // frame changed the bars' state.
    void stepBars(const int16_t* levels, int h);
    void drawShownBars(juce::Graphics& g, int h) const;
    // Whether the graph and its parents are visible on a window. Unlike
    // isShowing() this asks the display nothing: whether a window is
    // minimised is a round trip to the display, too dear at frame rate. A
    // minimised window's rows repaint as a shown one's would, and its expose
    // on restoring repaints the whole graph.
    bool isOnAWindow() const;
    // The rows of a band whose pixels a step changes.
    struct ChangedRows
    {
        int band, top, bottom;
        void add(int first, int end)
        {
            top = std::min(top, first);
            bottom = std::max(bottom, end);
        }
    };
    // A few rectangles that cover the pixels of the bars and marks that
    // differ between two steps.
    juce::RectangleList<int> changedArea(const std::array<int, bands>& barBefore,
                                         const std::array<int, bands>& markBefore) const;
    // The rectangle over the rows of changed bands first to end.
    juce::Rectangle<int> runArea(const ChangedRows* first, const ChangedRows* end) const;
    juce::RectangleList<int> cheapestRuns(const ChangedRows* changed, size_t count) const;
    // The per-band state and gain a frame steps (a fixed size: this runs at
    // frame rate and allocates nothing).
    using State = std::array<int, 3 * bands + 2>;
    State state() const;
    void drawSpectrum(juce::Graphics& g, const int16_t* levels, int w, int h);
    void writeGain() const;
    juce::Colour withOpacity(juce::Colour c) const;

    juce::Image backdrop;
    BackdropKey drawnKey{};
    bool settled = false;
    // What the last step shows per band: the bar's height (none at 0 or
    // less) and the height of the mark drawn above it (none at -1).
    std::array<int, bands> shownBar{};
    std::array<int, bands> shownMark{};
    // A frame was stepped by takeFrame and waits for its paint.
    bool framePending = false;
    // A paint drew the graph without its bars: the next frame draws it all.
    bool barsMissing = true;
};
