// One routing window page that patches console signals in blocks or single
// outputs: Inputs (with the record/play set switch and the aux input
// remap), AES50, Card and XLR output blocks, and the main, aux and Corda
// outputs with their signal taps. A routing grid inside a view, a label
// column on its left and a few controls below. The page also maps the
// grid's rows to the tree's parameters.
#pragma once

#include "routing/RoutControl.h"

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;
struct sMSG;

class RoutRouting : public juce::Component
{
public:
    static constexpr int mainOutputs = 16;
    using Connected = std::array<bool, mainOutputs>;

    // type: 0 Inputs, 1 AES50, 2 Card, 3 XLR, 4 Out 1-16, 6 Aux Out, 7 Corda.
    explicit RoutRouting(int type);

    // The grid's row callbacks: the row's position (the block's choice or
    // the output's source) and, for the output pages, its signal tap or,
    // with the negative type, its phase invert. Null for other rows.
    static Cparam* cbroutpos(int type, int row);
    static Cparam* cbrouttap(int type, int row);

    // Output blocks of the XLR page for the present console model.
    static int xlrBlocks();
    // Which main outputs reach a physical XLR connector, directly or
    // through the user outputs an XLR block takes.
    static Connected anaassign();
    // The name of output source s (0 to 76) as the labels show it.
    static juce::String sourceName(int s, bool auxOutput);
    // The text of row r's label on this page.
    juce::String rowLabel(int r) const;

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void processMessage(sMSG* record);

    RoutControl& grid() { return *routGrid; }
    juce::Viewport& view() { return viewport; }
    kCombobox* recordRemap() { return recordRemapChoice.get(); }
    kCombobox* playRemap() { return playRemapChoice.get(); }
    kCombobox* defaultTap() { return defaultTapChoice.get(); }
    rButton* recordPlay() { return recordPlaySwitch.get(); }

private:
    bool isOutputPage() const { return type >= RoutControl::out16; }
    int rowsHeight() const { return rows * labelHeight; }
    void showActiveRemap();
    void paintLabelColumn(juce::Graphics& g) const;
    void paintTapLegend(juce::Graphics& g) const;
    void paintFootnote(juce::Graphics& g) const;

    static constexpr int labelHeight = 21;
    static constexpr int scrollBarThickness = 16;

    const bool followsAes50;
    const int type;
    const int rows;
    const int columns;
    Connected connected{};
    std::unique_ptr<RoutControl> routGrid;
    juce::Viewport viewport;
    std::unique_ptr<kCombobox> recordRemapChoice;
    std::unique_ptr<kCombobox> playRemapChoice;
    std::unique_ptr<kCombobox> defaultTapChoice;
    std::unique_ptr<rButton> recordPlaySwitch;
};
