// What the show window's lists share: the current row filled blue, the
// selected row framed, a marked row grey, cell texts in Arial 14 with a grey
// grid; the table's look; and which show position a list follows.
#pragma once

#include "model/logic.h"
#include "widgets/listpage.h"
#include "widgets/textbox.h"

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Ccueentry;
class Cparam;
class Cshow;

namespace showlist
{
void paintRowBackground(juce::Graphics& g, int width, int height, bool current, bool selected, bool marked = false);
using listpage::paintCellText;

// Rows of 20 pixels under a 24-pixel header, dark with a grey outline, one
// row selected at a time.
void setupTable(juce::TableListBox& table);

// Brings a list's rows up to date with the show: at once while the list is on
// screen, else once when it is next shown. The show's records come by the
// thousand while the show window is closed (at start, on a show load), and
// each update rebuilds every visible row. The lists' row counts are fixed, so
// selecting rows while hidden needs no update.
class TableRefresh : private juce::ComponentMovementWatcher
{
public:
    explicit TableRefresh(juce::TableListBox& list);

    void request();

private:
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized(bool, bool) override {}
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override;
    void refresh();

    juce::TableListBox& table;
    bool pending = false;
};

// The console's show modes ("/-prefs/show_control"); the editor's own setting
// has a fourth: follow the console's mode while no console is connected.
enum Mode
{
    cues,
    scenes,
    snippets,
    follow
};
// The mode a page of the editor's show or of the console's show works in:
// -1 for the editor's show following a connected console.
int recallMode(bool editorShow);
// The list's current row for the show's position: the position itself when
// the mode is the list's own, the cue's entry (cueEntry of the cue, e.g. its
// scene) in cue mode, else none (-1).
int currentEntry(const Cshow& show, bool editorShow, Mode own, int position, Cparam* Ccueentry::*cueEntry);
// A recall of entry n in a list of mode own: it becomes the show's position
// when the page works in that mode, and the next entry is selected when
// "scene_advance" is on.
void recall(Cshow& show, bool editorShow, Mode own, int n);

// The row of the entry among entries whose parameter p is, or -1.
template <class Entry, size_t count> int rowOf(const Cparam* p, Entry* const (&entries)[count])
{
    const Cnode* entry = p != nullptr ? p->parent : nullptr;
    const int row = entry != nullptr ? entry->index : -1;
    return row >= 0 && row < static_cast<int>(count) && entry == entries[row] ? row : -1;
}

// A box stays open while the console changes the list around it, unless the
// entry it edits is gone from the list: then it closes without storing.
void closeBoxIfGone(kTextbox& box, const std::function<bool(const Cparam*)>& gone);
} // namespace showlist
