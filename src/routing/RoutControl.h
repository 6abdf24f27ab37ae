// The clickable patch matrix of the routing pages: one row per destination,
// one column per source choice, a mark where the row's source lies. The grid
// knows no tree paths: the page hands it callbacks that return the
// parameter of a row.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Cparam;
class Croutnode;

class RoutControl : public juce::Component, public juce::Timer
{
public:
    // (page type, row) -> the row's parameter, or null. The position
    // callback is asked with type 99 for the other record/play set of the
    // inputs grid; the tap callback with the negative type for the row's
    // phase invert.
    using RowParam = std::function<Cparam*(int type, int row)>;

    // Grid types: the tab of the routing window they stand on.
    enum Type
    {
        inputs = 0,
        aes50 = 1,
        card = 2,
        xlr = 3,
        out16 = 4,
        auxOut = 6,
        corda = 7,
        userInOverview = 9,
        userOutOverview = 10,
        userInDetail = 11,
        userOutDetail = 12,
        otherRecordPlaySet = 99
    };
    static constexpr int holdMilliseconds = 750;
    static constexpr int dragTolerance = 5;

    // routing: the editor node with the default tap and the user block
    // selections. labels: one text per column (not owned).
    RoutControl(Croutnode& routing, int type, int rows, int columns, int labelHeight, const char* const* labels,
                RowParam position, RowParam tap = {});

    // The size the page gives the grid: W = columns × column width + 1,
    // H = (rows + 2) × label height + 1.
    juce::Rectangle<int> gridBounds() const;
    static int columnWidthFor(int type, int labelHeight);

    // Column and row under a point; -1 outside (a row over the header).
    int columnAt(int x) const;
    int rowAt(int y) const;
    int hoverColumn() const { return hoverCol; }
    int hoverRowIndex() const { return hoverRow; }

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void timerCallback() override;
    void resized() override {}

private:
    bool isOutputGrid() const;
    bool isUserOverview() const { return type == userInOverview || type == userOutOverview; }
    bool isUserDetail() const { return type == userInDetail || type == userOutDetail; }
    // The user block selections of the page: column block and row block.
    Cparam* columnBlock() const;
    Cparam* rowBlock() const;
    int paramValue(int callbackType, int row, const RowParam& callback) const;

    void paintHeader(juce::Graphics& g) const;
    void paintLines(juce::Graphics& g) const;
    void paintMarks(juce::Graphics& g) const;
    void paintBlockMarks(juce::Graphics& g) const;
    void paintOutputMarks(juce::Graphics& g) const;
    void paintOverviewMarks(juce::Graphics& g) const;
    void paintDetailMarks(juce::Graphics& g) const;
    void paintCornerWord(juce::Graphics& g) const;
    juce::Rectangle<float> markBox(int row, float left, float width) const;

    void pressOutput(int column, int row, bool modified, juce::Point<int> screenAt);
    static void openChooser(Cparam* tap, juce::Rectangle<int> screenArea);

    Croutnode& routing;
    const char* const* labels;
    const int type;
    const int rows;
    const int columns;
    int pressedRow = -1;
    const int m;
    int hoverCol = -1;
    int hoverRow = -1;
    int rowHeight;
    int columnWidth;
    juce::Rectangle<int> pressPoint;
    const juce::Colour lineColour{ 0xff808080 };
    const RowParam position;
    const RowParam tap;
};
