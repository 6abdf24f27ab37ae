/*
 * Shows the console show's cue slots in a table and edits the MIDI command of the selected one.
 * Painting the page also binds the mode group and the boxes to the selected cue, so a click or a
 * record only has to ask for a repaint to bring them up to date. Records do two more things: they
 * move the highlighted current cue, and they pass the user's edits of the selected cue on to the
 * console.
 */
#include "scenesmidi.h"

#include "showlist.h"

#include "link/OscCom.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/os_msg.h"
#include "model/prefs.h"
#include "model/root.h"
#include "model/show.h"

namespace
{
using juce::Colour;

// The order matches MidiType, whose values stand for the entries of the mode group.
const char* midimode_txt[] = { "Off", "Program Change", "Control Change", "Note" };

// The order carries meaning: tests with >= decide how many boxes a mode needs, so a new mode
// cannot be put just anywhere.
enum MidiType
{
    MIDI_OFF,
    MIDI_PROGRAM,
    MIDI_CONTROL,
    MIDI_NOTE
};

constexpr int showControlCues = 0;
constexpr int rowHeight = 20;

// Shows box bound to p, unless the user is typing in it.
void bindBox(kTextbox& box, Cparam* p)
{
    // Painting can happen in the middle of an entry, and binding again would replace the
    // half-typed text.
    if (box.hasKeyboardFocus(true))
        return;
    // Binds again only for another parameter or an outdated text, since this runs on each paint of
    // the page.
    if (box.param != p || box.getText() != box.shownText())
        box.setParam(p);
    box.setVisible(true);
}
} // namespace

ScenesMidi::ScenesMidi() : table("cue list", this), mode(true, midimode_txt, 4, 20, Colour(0xffededed))
{
    for (kTextbox* box : { &channelBox, &numberBox, &valueBox })
        addAndMakeVisible(*box);
    addAndMakeVisible(mode);

    auto& header = table.getHeader();
    // With the visible flag alone, and equal width, minimum and maximum, the columns can be
    // neither sorted, dragged nor resized.
    const int flags = juce::TableHeaderComponent::visible;
    header.addColumn("Index", 1, 80, 80, 80, flags);
    header.addColumn("Cue Name", 2, 200, 200, 200, flags);
    header.addColumn("Midi Mode", 3, 80, 80, 80, flags);
    header.setColour(juce::TableHeaderComponent::textColourId, Colour(0xffededed));
    table.setHeaderHeight(24);
    table.setRowHeight(rowHeight);
    table.setMultipleSelectionEnabled(false);
    table.setColour(juce::ListBox::outlineColourId, Colour(0xff4b4b4b));
    table.setColour(juce::ListBox::backgroundColourId, Colour(0xff2a2a2a));
    table.setColour(juce::ListBox::textColourId, Colour(0xffededed));
    table.setOutlineThickness(1);
    addAndMakeVisible(table);
    table.updateContent();
    setSize(880, 502);
}

// No range check: n must be 0 to 499. Rows that come from the table are tested by the callers
// first.
Ccueentry* ScenesMidi::cue(int n) const { return root->show->showfile->cues[n]; }

// Splits the number by its decimal digits and drops trailing zero levels. With a step of 1, 100
// gives "1" after one blank, 120 gives "1.2" after two and 123 gives "1.2.3" after three. A zero
// in the middle stays, so 105 gives "1.0.5". The number 0 marks an empty slot and gives no text.
juce::String ScenesMidi::cueIndexText(int numb, int indentStep)
{
    if (numb == 0)
        return {};
    const int a = numb / 100;
    const int b = numb % 100 / 10;
    const int c = numb % 10;
    const auto indent = [indentStep](int level) { return juce::String::repeatedString(" ", 1 + level * indentStep); };
    if (c != 0)
        return indent(2) + juce::String::formatted("%d.%d.%d", a, b, c);
    if (b != 0)
        return indent(1) + juce::String::formatted("%d.%d", a, b);
    return indent(0) + juce::String(a);
}

void ScenesMidi::resized()
{
    table.setBounds(10, 34, 380, 460);
    channelBox.setBounds(550, 85, 50, 20);
    numberBox.setBounds(630, 85, 50, 20);
    valueBox.setBounds(710, 85, 50, 20);
    mode.setBounds(420, 85, 140, 104);
}

// The count is fixed; empty slots are rows too, which keeps the row number equal to the cue's
// position in the show.
int ScenesMidi::getNumRows() { return cueCount; }

void ScenesMidi::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    showlist::paintRowBackground(g, width, height, row == currentCue, selected);
}

void ScenesMidi::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (row < 0 || row >= cueCount)
        return;
    const Ccueentry* entry = cue(row);
    const int numb = entry->numb->value;
    // Stays empty in the mode column of an empty slot. Otherwise the mode is limited to 0 to 3, so
    // an unexpected value cannot read past the four names.
    juce::String text;
    if (column == 1)
        text = cueIndexText(numb);
    else if (column == 2)
        text = latin1_toString(entry->nameText->getStringRef());
    else if (numb != 0)
        text = Cmidicontrol::midimode_txt[juce::jlimit(0, 3, entry->miditype->value)];
    showlist::paintCellText(g, text, width, height,
                            column == 3 ? juce::Justification::centred : juce::Justification::centredLeft,
                            row == currentCue, selected);
}

void ScenesMidi::cellClicked(int row, int, const juce::MouseEvent& e)
{
    // The table may already have moved its selection when the mouse went down, so a drag or a
    // click on an empty slot puts it back on the cue being edited.
    if (e.mouseWasDraggedSinceMouseDown() || row < 0 || row >= cueCount || cue(row)->numb->value == 0)
    {
        table.selectRow(selectedCue, true, true);
        return;
    }
    table.selectRow(row, true, true);
    selectedCue = row;
    // Records the chosen row in the local tree; the repaint after it binds the editors to the new
    // cue.
    local->scenes->midicontrol->pos->setInt(row);
    repaint();
}

void ScenesMidi::paint(juce::Graphics& g)
{
    g.setColour(Colour(0xff111111));
    g.fillRect(406, 34, 380, 140);
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
    g.drawText("Cue List", 160, 6, 100, 20, juce::Justification::centredLeft);
    g.drawText("MIDI Commands sent from mixer upon Cue recall", 420, 6, 340, 20, juce::Justification::centredLeft);
    g.drawText("Selected MIDI Event", 420, 40, 260, 20, juce::Justification::centredLeft);
    // Comes before the captions, which use the same limits on the mode to decide what is shown.
    bindEditors();
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.drawText("Midi Mode", 420, 64, 60, 20, juce::Justification::centredLeft);
    const int type = cue(selectedCue)->miditype->value;
    if (type >= MIDI_PROGRAM)
    {
        g.drawText("Channel", 550, 64, 60, 20, juce::Justification::centredLeft);
        g.drawText("Number", 630, 64, 60, 20, juce::Justification::centredLeft);
    }
    if (type >= MIDI_CONTROL)
        g.drawText(type == MIDI_CONTROL ? "Value" : "Velocity", 710, 64, 60, 20, juce::Justification::centredLeft);
}

void ScenesMidi::bindEditors()
{
    Ccueentry* c = cue(selectedCue);
    // An unchanged binding just takes the value again, in case it was changed from elsewhere.
    if (mode.param != c->miditype)
        mode.setParam(c->miditype);
    else
        mode.setValue();
    mode.setVisible(true);
    const int type = c->miditype->value;
    // "Off" shows no box, "Program Change" shows channel and number, and the two higher modes add
    // the third box.
    if (type >= MIDI_PROGRAM)
    {
        bindBox(channelBox, c->midichan);
        bindBox(numberBox, c->midipara1);
    }
    else
    {
        channelBox.setVisible(false);
        numberBox.setVisible(false);
    }
    if (type >= MIDI_CONTROL)
        bindBox(valueBox, c->midipara2);
    else
        valueBox.setVisible(false);
}

void ScenesMidi::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY || record->type != NODE_SHOW)
        return;
    auto* p = static_cast<Cparam*>(record->payload);
    if (p == root->show->current)
    {
        // In the other modes the position counts scenes or snippets and not cues, so the marked
        // cue stays where it was.
        if (root->prefs->show_control->value == showControlCues)
            currentCue = p->value;
        repaint();
        return;
    }
    // The editors are bound to the selected cue alone, so changes to other cues are not sent from
    // here.
    const Ccueentry* c = cue(selectedCue);
    const int type = c->miditype->value;
    if (p == c->miditype)
        repaint();
    // A field counts only while the mode uses it: with "Program Change" a new third value is not
    // sent. The mode itself is always included, also when it goes to "Off".
    const bool sent = p == c->miditype || ((p == c->midichan || p == c->midipara1) && type != MIDI_OFF) ||
                      (p == c->midipara2 && type >= MIDI_CONTROL);
    // Only the editor's own edits: sent back, a console's change could
    // overwrite a newer one made there meanwhile.
    if (sent && !record_fromConsole(*record))
        osc::sendDirect(p);
}
