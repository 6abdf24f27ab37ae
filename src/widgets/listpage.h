// What the list pages of the tool windows (scene, cue and snippet lists,
// the preset libraries) share: their button pictures, the name box that
// opens over a table cell, the OK/Cancel question and the look of a cell.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace listpage
{
// Frames of the list pages' button pictures.
enum Icon
{
    iconName,
    iconNotes,
    iconSave,
    iconLoad,
    iconUndo,
    iconCopy,
    iconPaste,
    iconDelete,
    iconImport,
    iconExport,
    iconSettingsSave,
    iconSettingsLoad,
    iconSelect
};

void setupIcon(iButton& b, Icon icon, juce::Button::Listener* owner);
// A hidden name or notes box that accepts up to maxLength of the
// characters an entry name may hold.
void setupNameBox(kTextbox& box, int maxLength = 31);
// Binds box to p and shows it over the table's cell of row and column.
void showOverCell(kTextbox& box, Cparam* p, juce::TableListBox& table, int row, int column);

// The modal question of the alerts; true for "Ok".
bool askOk(const juce::String& title, const juce::String& text);

// Draws text inset by 2 pixels in the colour a row of that state uses, then
// the cell's right and bottom grid lines.
void paintCellText(juce::Graphics& g, const juce::String& text, int width, int height, juce::Justification where,
                   bool current, bool selected);
} // namespace listpage
