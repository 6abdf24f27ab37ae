/*
 * Shows a list whose row count, current row and cell text all come from outside: two parameters
 * and a callback. The table asks this class for its content as its model. The current row follows
 * the parameter and the selected row follows the list box, so the two can differ and are painted
 * differently. A click sets both, while selectPos moves only the selection.
 */
#include "widgets/table.h"

#include "model/logic.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

namespace
{
const juce::Colour accent(0xff63a9ff);
}

kTable::kTable() : table("kTableList", this)
{
    setName("kTable");
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(0xff4b4b4b));
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(0xff2a2a2a));
    table.setColour(juce::ListBox::textColourId, juce::Colour(0xffededed));
    table.setHeaderHeight(0);
    addAndMakeVisible(table);
}

void kTable::resized()
{
    table.setBounds(getLocalBounds());
    // Makes the table ask for the row count again, so calling resized also picks up a changed
    // number of rows.
    table.updateContent();
    table.repaint();
}

int kTable::getNumRows() { return rowCount != nullptr ? std::max(rowCount->value, 0) : 0; }

bool kTable::isCurrent(int row) const { return positionParam != nullptr && row == positionParam->value; }

void kTable::selectPos(int row)
{
    // The first true stops the list box from scrolling by itself; the code below does that by
    // whole rows.
    table.selectRow(row, true, true);
    position = row;
    auto* view = table.getViewport();
    const int rowHeight = table.getRowHeight();
    if (view == nullptr || rowHeight <= 0)
        return;
    const int top = view->getViewPositionY();
    const int visible = view->getViewHeight();
    // Rounded up, so a partly hidden top row does not count. With rows of 20, a top of 30 and 100
    // visible, the full rows are 2 to 5; selecting row 6 moves the top to 40.
    const int firstFull = (top + rowHeight - 1) / rowHeight;
    const int lastFull = (top + visible) / rowHeight - 1;
    if (row < firstFull)
        view->setViewPosition(view->getViewPositionX(), row * rowHeight);
    else if (row >= lastFull)
        view->setViewPosition(view->getViewPositionX(), std::max(0, rowHeight * (row + 1) - visible));
}

void kTable::clickRow(int row, const juce::MouseEvent& e)
{
    // A drag across the rows must not change the parameter.
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    table.selectRow(row);
    if (positionParam != nullptr)
        positionParam->setInt(row);
    position = row;
}

void kTable::cellClicked(int row, int, const juce::MouseEvent& e) { clickRow(row, e); }

void kTable::cellDoubleClicked(int row, int, const juce::MouseEvent& e) { clickRow(row, e); }

void kTable::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool rowIsSelected)
{
    // On a selected current row the accent lines vanish into the accent fill, so paintCell marks
    // that case by a lighter text colour.
    g.fillAll(isCurrent(row) ? accent : juce::Colour(0xff3e3e3e));
    if (!rowIsSelected)
        return;
    g.setColour(accent);
    g.drawLine(0.0f, 1.0f, static_cast<float>(width), 1.0f);
    g.drawLine(0.0f, static_cast<float>(height - 1), static_cast<float>(width), static_cast<float>(height - 1));
}

void kTable::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected)
{
    const bool current = isCurrent(row);
    g.setFont(look::arial(14.0f));
    if (current)
        g.setColour(juce::Colour(rowIsSelected ? 0xfffffaf8 : 0xff111111));
    else
        g.setColour(rowIsSelected ? accent : juce::Colour(0xffededed));
    // With no callback set the cells stay empty, as calling an empty function object would throw.
    const juce::String text = cellText ? cellText(row, columnId) : juce::String();
    g.drawText(text, 2, 0, width - 4, height,
               columnId == 2 ? juce::Justification::centredLeft : juce::Justification::centred, true);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    g.setColour(juce::Colour(0xff8a8a8a));
    g.drawLine(w, 0.0f, w, h);
    g.drawLine(0.0f, h, w, h);
}
