// A list whose length and current row are parameters of the tree. The
// cell texts come from a function of the owner; clicking a row edits the
// position parameter. The list does not follow the position parameter by
// itself: the owner calls selectPos when it changes.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Cparam;

class kTable : public juce::Component, public juce::TableListBoxModel
{
public:
    using CellText = std::function<juce::String(int row, int columnId)>;

    kTable();
    void resized() override;

    int getNumRows() override;
    void selectPos(int row);
    void cellClicked(int row, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked(int row, int columnId, const juce::MouseEvent&) override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool rowIsSelected) override;
    void paintCell(juce::Graphics&, int row, int columnId, int width, int height, bool rowIsSelected) override;

    int position = 0;
    juce::TableListBox table;
    Cparam* rowCount = nullptr;
    Cparam* positionParam = nullptr;
    CellText cellText;

private:
    void clickRow(int row, const juce::MouseEvent&);
    bool isCurrent(int row) const;
};
