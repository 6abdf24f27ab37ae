/*
 * Gives the show lists a common look, delays their updates while they are hidden, and works out
 * which row is current and whether a recall applies. Both of the last two rest on recallMode,
 * which picks the editor's or the console's setting; its -1 equals no mode, so a list then has no
 * current row and a recall does nothing.
 */
#include "showlist.h"

#include "link/OscCom.h"
#include "model/application.h"
#include "model/guiprefs.h"
#include "model/prefs.h"
#include "model/root.h"
#include "model/show.h"

namespace showlist
{
using juce::Colour;

void paintRowBackground(juce::Graphics& g, int width, int height, bool current, bool selected, bool marked)
{
    // The first match wins: a current row that is also marked or selected is drawn as current
    // only.
    if (current)
        g.fillAll(Colour(0xff63a9ff));
    else if (marked)
        g.fillAll(Colour(0xff808080));
    else if (selected)
    {
        g.fillAll(Colour(0xff3e3e3e));
        g.setColour(Colour(0xff63a9ff));
        g.drawHorizontalLine(1, 0.0f, static_cast<float>(width));
        g.drawHorizontalLine(height - 1, 0.0f, static_cast<float>(width));
    }
}

void setupTable(juce::TableListBox& table)
{
    constexpr int rowHeight = 20;
    table.setHeaderHeight(24);
    table.setRowHeight(rowHeight);
    table.setColour(juce::ListBox::backgroundColourId, Colour(0xff2a2a2a));
    table.setColour(juce::ListBox::outlineColourId, Colour(0xff4b4b4b));
    table.setColour(juce::ListBox::textColourId, Colour(0xffededed));
    table.setOutlineThickness(1);
    table.setMultipleSelectionEnabled(false);
    table.getViewport()->setSingleStepSizes(rowHeight, rowHeight);
}

TableRefresh::TableRefresh(juce::TableListBox& list) : juce::ComponentMovementWatcher(&list), table(list) {}

void TableRefresh::request()
{
    // Set before the test, so a request made while hidden is kept; many of them still end in a
    // single refresh.
    pending = true;
    if (table.isShowing())
        refresh();
}

void TableRefresh::componentVisibilityChanged()
{
    if (pending && table.isShowing())
        refresh();
}

void TableRefresh::refresh()
{
    pending = false;
    table.updateContent();
    table.repaint();
}

int recallMode(bool editorShow)
{
    const int consoleMode = root->prefs->show_control->value;
    if (!editorShow)
        return consoleMode;
    const int mode = root->guiprefs->show_control[0]->value;
    if (mode != follow)
        return mode;
    // Only "follow" gets this far; the editor's other settings hold whether a console is connected
    // or not.
    const bool linked = osc_comm != nullptr && osc_comm->isConnected();
    return linked ? -1 : consoleMode;
}

int currentEntry(const Cshow& show, bool editorShow, Mode own, int position, Cparam* Ccueentry::*cueEntry)
{
    const int mode = recallMode(editorShow);
    if (mode == own)
        return position;
    // In cue mode the position is a cue's row, so it is checked against the cue count before use.
    // At position 4 the result is the value cue 4 holds in cueEntry.
    if (mode == cues && position >= 0 && position < Cshowfile::cueCount)
        return (show.showfile->cues[position]->*cueEntry)->value;
    return -1;
}

void recall(Cshow& show, bool editorShow, Mode own, int n)
{
    if (recallMode(editorShow) != own)
        return;
    show.current->setInt(n);
    // Advances after the position is set, so the recalled entry is n and not the one after it.
    if (root->prefs->scene_advance->value != 0)
        scene_buttonFunction(1);
}

void closeBoxIfGone(kTextbox& box, const std::function<bool(const Cparam*)>& gone)
{
    if (!box.isVisible() || box.param == nullptr || !gone(box.param))
        return;
    // The text goes back to the stored value before the box is hidden, so what was typed is
    // dropped.
    box.resetValue();
    box.setVisible(false);
}
} // namespace showlist
