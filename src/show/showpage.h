// What the show window's list pages share: their button pictures, the name
// box that opens over a table cell, the OK/Cancel question, file names safe
// to export under, and the labels of the 80 strips their filters name.
#pragma once

#include "widgets/listpage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class Cfileio;
class Cparam;

namespace showpage
{
// The list pages' pictures, name box and question live with the widgets,
// where the library pages share them.
using namespace listpage;

// The part of an export file name after its folder, with the marks a file
// name may not carry replaced by '_'.
juce::String safeFileName(const juce::String& name);

// One list entry as an export of marked entries sees it.
struct ExportEntry
{
    bool hasData;
    juce::String name;
    const char* file; // below the settings folder
};
constexpr int listCount = 100;
// Asks for a folder (title) and copies the file of each marked entry into it
// as "NN-name" + extension, in ascending order. A marked entry without data
// ends the export, a failed copy too ("FILE I/O ERROR!"); "utils" of "-stat"
// becomes 0 only when every row was passed.
void exportMarked(const juce::String& title, const juce::String& extension, const Cfileio& io,
                  const std::array<bool, listCount>& marks, const std::function<ExportEntry(int)>& entryOf);

bool isOn(const Cparam* p);
void setText(Cparam* p, const char* text);

constexpr int stripCount = 80;
// "Ch 01" .. "Ch 32", "Aux 01" .. "Aux 08", "FX 1L" .. "FX 4R", "Bus 01" ..
// "Bus 16", "Matrix 1" .. "Matrix 6", "Left/Right", "Center/Mono", "DCA 1
// Group" .. "DCA 8 Group".
std::array<juce::String, stripCount> stripLabels();
} // namespace showpage
