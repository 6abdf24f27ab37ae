/*
 * Offers the effects of one rack slot as table rows and writes the picked row straight into the
 * slot's type parameter. The row number is the parameter value; fx_code turns it into the effect
 * code that picks tile and name. No choice is stored here: the constructor selects the row of the
 * current value and both click handlers write through type(), so root and the slot's unit must
 * exist.
 */
#include "effects/FxRackSelect.h"

#include "effects/ChannelFx.h"
#include "model/fxunit.h"
#include "model/root.h"
#include "widgets/latin1.h"

namespace
{
const juce::Colour selectedOutline(0xff63a9ff);
const juce::Colour listBackground(0xff111111);
const juce::Colour nameColour(0xfffffaf8);
constexpr int effectColumn = 1;
constexpr int nameColumn = 2;
} // namespace

Cfxrackselect::Cfxrackselect(int s) : slot(s)
{
    addAndMakeVisible(list);
    auto& header = list.getHeader();
    header.addColumn(TRANS("Effect"), effectColumn, 240, 240, 240);
    header.addColumn(TRANS("Name"), nameColumn, 184, 184, 184);
    header.setColour(juce::TableHeaderComponent::textColourId, juce::Colour(0xffededed));
    // Height 0 hides the header, but its columns still give the cells their widths and the ids
    // paintCell tests.
    list.setHeaderHeight(0);

    list.setColour(juce::ListBox::outlineColourId, juce::Colour(0xff3e3e3e));
    list.setOutlineThickness(2);
    list.setColour(juce::ListBox::backgroundColourId, listBackground);
    list.setColour(juce::ListBox::textColourId, nameColour);
    list.setMultipleSelectionEnabled(false);
    list.setRowHeight(rowHeight);
    list.getViewport()->setSingleStepSizes(20, rowHeight);

    setSize(450, 750);
    list.selectRow(type()->value, true);
    setAlwaysOnTop(true);
}

// The list is a member and outlives this body, so its model is cleared before it could call into a
// half-destroyed chooser.
Cfxrackselect::~Cfxrackselect() { list.setModel(nullptr); }

Cparam* Cfxrackselect::type() const { return root->fxunits[slot]->type; }

void Cfxrackselect::paint(juce::Graphics& g) { g.fillAll(listBackground); }

void Cfxrackselect::resized() { list.setBounds(2, 2, getWidth() - 4, getHeight() - 4); }

// Values run from 0 to max inclusive: a max of 9 gives ten rows.
int Cfxrackselect::getNumRows() { return type()->max + 1; }

void Cfxrackselect::paintRowBackground(juce::Graphics& g, int, int width, int height, bool selected)
{
    if (!selected)
        return;
    g.setColour(selectedOutline);
    g.drawRect(0, 0, width, height, 2);
}

void Cfxrackselect::paintCell(juce::Graphics& g, int row, int column, int, int, bool selected)
{
    const int code = fx_code(slot, row);
    if (code < 0)
        return;
    if (column == effectColumn)
    {
        g.drawImage(Cchanfx::rackTile(code), 1, 1, Cchanfx::tileWidth, Cchanfx::tileHeight, 0, 0, Cchanfx::tileWidth,
                    Cchanfx::tileHeight);
        if (selected)
        {
            // The tile has covered the frame from paintRowBackground, so it is drawn again. At 244
            // it is wider than the 240 cell, whose clipping cuts off the right edge.
            g.setColour(selectedOutline);
            g.drawRect(0, 0, 244, rowHeight, 2);
        }
    }
    else if (column == nameColumn)
    {
        g.setFont(juce::Font("Arial", 16.0f, juce::Font::plain));
        g.setColour(nameColour);
        g.drawText(latin1_toString(effect_name[code]), 6, 6, 178, 30, juce::Justification::centredLeft, true);
    }
}

void Cfxrackselect::cellClicked(int row, int, const juce::MouseEvent&) { type()->setInt(row); }

void Cfxrackselect::cellDoubleClicked(int row, int, const juce::MouseEvent&)
{
    type()->setInt(row);
    if (auto* box = getParentComponent())
        box->exitModalState(0);
}
