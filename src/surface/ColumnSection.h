// The content of the bus, matrix and DCA windows: eight strip columns side
// by side, each with the full lower strip of one strip index. The bus and
// matrix sections add above each strip a miniature of its equaliser
// response, its dynamics curve with the gain-reduction bar and, where the
// strip has a pan, a pan bar. A section is described by a table (strips,
// column edges, meter sources) and this one class builds, binds, refreshes,
// paints and lays out all of them.
//
// Clicking a graph opens that block of the strip in the channel editor and
// selects the strip; a command-click or right-click switches the block on
// or off.
#pragma once

#include "surface/ChannelStrip.h"
#include "surface/blockviews.h"

#include "pageapi/MainView.h"
#include "pageapi/SectionTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// A value of a meter batch.
struct MeterValue
{
    int batch = -1; // -1: none
    int value = 0;
};

// One column of a section.
struct SectionColumn
{
    int strip = 0;
    int left = 0; // the column's left edge; its graphs start 2 pixels further
    // The levels of the fader's bars 0 and 1 (as linear floats).
    std::array<MeterValue, 2> faderMeter;
    // The gain reduction of the strip's dynamics, a signed 16-bit value of
    // meter batch 16; -1 for none.
    int reduction = -1;
};

struct SectionSpec
{
    static constexpr int columns = 8;

    const char* name;
    int width;
    int height;
    // With the graphs and pan bars above the strips; without them the
    // strips stand at the top.
    bool graphs;
    std::array<SectionColumn, columns> column;
};

class ColumnSection : public juce::Component, public SectionTarget, private juce::Button::Listener
{
public:
    static constexpr int columnWidth = 47;
    static constexpr int graphsHeight = 92; // the strips start 2 pixels lower
    static constexpr int frameHeight = 100;

    // The widgets of one column; the graphs and the pan bar are null where
    // the section or the strip has none.
    struct Column
    {
        std::unique_ptr<CeqCurve> eqGraph;
        std::unique_ptr<kButton> eqSwitch;
        std::unique_ptr<DynamicsBlockView> dyn;
        std::unique_ptr<kFader> pan;
        std::unique_ptr<ChannelStrip> channelStrip;
    };

    ColumnSection(MainView* owner, const SectionSpec& spec);
    ~ColumnSection() override;

    // Meter blocks and change records, while the section's window is open.
    void processMessage(sMSG* record) override;
    // The equaliser response of a column, enabled while its "eq" is on.
    void calc_eqgraph(int column);
    // The strips below the buses show the editor's bus master again.
    void sends_on_fader();
    // Binds and shows everything again: a section hears of no change while
    // its window is closed, so a window shown again starts from this.
    void rebind();

    // The frame painted around the graphs of the first column whose strip
    // is selected; empty when none is.
    juce::Rectangle<int> selectionFrame() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

    MainView* const owner;
    const SectionSpec spec;
    std::array<Column, SectionSpec::columns> columns;

private:
    void buildGraphs(Column& c, int strip);
    void bindGraphs(Column& c);
    void meters(const sMSG& record);
    void notice(const sMSG& record);
    void graphNotice(const sMSG& record, Cparam* p);
    void stripNotice(const sMSG& record, Cparam* p);
    void dynamicsNotice(const sMSG& record, Cparam* p);
    void offerStrips(const sMSG& record);
    void buttonClicked(juce::Button* b) override;
};
