/*
 * Lays out and paints the cue page and turns clicks, keys and chooser entries into edits of one
 * show's cues; the list operations run in the CueList base. The table keeps no copy of the cues:
 * cellText reads the records when a cell is painted. One name box and three choosers serve the
 * whole list, laid over the cell being edited, and what the choosers store goes to the cue in
 * selectedCue. Changes return through processMessage, which also acts on the go, position and skip
 * parameters, so a load asked for here starts when go's record arrives.
 */
#include "cuecontrol.h"

#include "scenes.h"
#include "scenesmidi.h"
#include "showlist.h"
#include "showpage.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "model/application.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "widgets/lookandfeel.h"

#include <iterator>

using juce::Colour;
using namespace showpage;

namespace
{
// placeOver adds the table's offsets to positions inside the table, so it has to use the same
// values as resized, and rowHeight has to equal the height of the table's rows.
constexpr int rowHeight = 20;
constexpr int tableLeft = 10;
constexpr int tableTop = 36;

// The order is that of the safes bits read in showSafes, highest first: entry 0 shows bit 8 and
// entry 7 shows bit 1. Reordering the labels alone would put them on the wrong switches.
const char* const safesLabels[CueControl::safesCount] = { "Routing I/O",  "Out Patch/User", "Preamp (HA)", "Configuration",
                                                          "Chan Process", "Buses",          "Effects",     "Talkback" };

// The widths add up from tableLeft, and iconLeft lies 4 pixels inside its column: Cue List starts
// at 10 + 80 = 90 and has its icon at 94, Skip starts at 290 and has it at 294. A changed width
// means moving the icons of the columns after it.
struct ColumnInfo
{
    const char* title;
    int width;
    int iconLeft;
    Icon icon;
};
// By column id - 1.
const ColumnInfo columns[] = {
    { "Index", 80, 14, iconName },      { "Cue List", 200, 94, iconName },   { "Skip", 50, 294, iconSelect },
    { "Scenes", 180, 344, iconName },   { "Snippets", 180, 524, iconName },
};

void setupChooser(kCombobox& chooser, juce::ComboBox::Listener* owner)
{
    look::setColours(chooser, { { juce::ComboBox::backgroundColourId, Colour(0xff111111) },
                                { juce::ComboBox::outlineColourId, Colour(0xff4b4b4b) },
                                { juce::ComboBox::textColourId, Colour(0xffe0e0e0) },
                                { juce::ComboBox::arrowColourId, Colour(0xffe0e0e0) } });
    chooser.addListener(owner);
}

// osc_comm can be null, so it is tested before its state is read.
bool linked() { return osc_comm != nullptr && osc_comm->connected; }

// "n: name", the chooser item of scene or snippet n.
juce::String itemText(int n, const Cparam* name) { return juce::String(n) + ": " + latin1_textOf(name); }
} // namespace

// The base classes are built before the table and this body, so show and control are ready for the
// choosers filled here.
CueControl::CueControl(bool editor) : CueList(editor), table("cue list", this)
{
    fillChooser(sceneChooser, true);
    fillChooser(snippetChooser, false);
    // Ids start at 1 because a combo box keeps id 0 for no selection. The items must exist before
    // setCurrentCueNumber below, which renames them by way of candidatesChanged.
    for (int level = 0; level < 3; ++level)
        numberChooser.addItem(nextnumtxt[level], level + 1);
    numberChooser.setEditableText(true);
    for (kCombobox* chooser : { &numberChooser, &sceneChooser, &snippetChooser })
    {
        setupChooser(*chooser, this);
        addChildComponent(*chooser);
    }
    for (int i = 0; i < safesCount; ++i)
    {
        safes[i] = std::make_unique<tButton>(safesLabels[i], 0);
        // The switches just display the scene's safes; disabled, they take no clicks.
        safes[i]->setEnabled(false);
        addAndMakeVisible(*safes[i]);
    }
    setCurrentCueNumber(0);

    auto& header = table.getHeader();
    for (int id = indexColumn; id <= snippetColumn; ++id)
    {
        const ColumnInfo& c = columns[id - 1];
        // Width, minimum and maximum are the same, so the user can't resize a column away from its
        // icon. The id doubles as the Column value that the table hands back to paintCell and
        // cellClicked.
        header.addColumn(c.title, id, c.width, c.width, c.width, juce::TableHeaderComponent::visible);
    }
    header.setStretchToFitActive(false);
    look::setColours(header, { { juce::TableHeaderComponent::textColourId, Colour(0xffededed) },
                               { juce::TableHeaderComponent::backgroundColourId, juce::Colours::transparentBlack } });
    showlist::setupTable(table);
    addAndMakeVisible(table);
    table.selectRow(selectedCue, true, true);

    setupNameBox(nameBox, 16);
    addChildComponent(nameBox);
    setupNameBox(showNameBox);
    // The show's name stays on the page.
    showNameBox.hideAfterEdit = false;
    showNameBox.setParam(show->showfile->header->nameText);
    addAndMakeVisible(showNameBox);

    for (int id = indexColumn; id <= snippetColumn; ++id)
    {
        setupIcon(columnIcons[static_cast<size_t>(id - 1)], columns[id - 1].icon, this);
        addAndMakeVisible(columnIcons[static_cast<size_t>(id - 1)]);
    }
    const std::pair<iButton*, Icon> buttons[] = { { &load, iconLoad },
                                                  { &insertOrCopy, editorShow ? iconPaste : iconCopy },
                                                  { &undo, iconUndo },
                                                  { &add, iconNotes },
                                                  { &remove, iconDelete } };
    for (const auto& [b, icon] : buttons)
    {
        setupIcon(*b, icon, this);
        addAndMakeVisible(*b);
    }
    if (editorShow)
        for (const auto& [b, icon] : { std::pair{ &import, iconImport }, std::pair{ &exportButton, iconExport } })
        {
            *b = std::make_unique<iButton>();
            setupIcon(**b, icon, this);
            addAndMakeVisible(**b);
        }
    undo.setToggleState(local->undopoint->value > 0, juce::dontSendNotification);
    // Setting the size runs resized, which places the safes and, on the editor page, the import
    // and export buttons through their pointers. They must have been created by now.
    setSize(880, 502);
}

// The table is the first member declared and so the last destroyed. Without a model it can't call
// back into a page whose other members are already gone.
CueControl::~CueControl() { table.setModel(nullptr); }

void CueControl::fillChooser(juce::ComboBox& chooser, bool scenes)
{
    // Id 1 is no entry and entry i gets id i + 2, so an item's index is the entry plus one. Scene
    // 5 has id 7 and index 6, and comboBoxChanged stores 6 - 1 = 5; the first item has index 0 and
    // is stored as -1.
    chooser.addItem("- none -", 1);
    const Cshowfile& file = *show->showfile;
    for (int i = 0; i < 100; ++i)
        chooser.addItem(itemText(i, scenes ? file.scenes[i]->nameText : file.snippets[i]->nameText), i + 2);
    chooser.setSelectedId(1, juce::dontSendNotification);
}

// ---------------------------------------------------------------- drawing

void CueControl::paint(juce::Graphics& g)
{
    g.setColour(Colour(0xff111111));
    g.fillRect(5, 5, 720, 492);
    g.fillRect(732, 5, 136, 124);
    g.fillRect(732, 134, 136, 190);
    g.fillRect(732, 380, 136, 117);
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
    g.drawText(editorShow ? "Cue (Edit)" : "Cue (Mixer)", 730, 6, 140, 20, juce::Justification::centred);
    g.drawText("Scene Safes", 740, 136, 140, 20, juce::Justification::centredLeft);
    g.drawText("Current Show", 730, 382, 140, 20, juce::Justification::centred);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    struct Label
    {
        const char* text;
        int x, y, w;
    };
    const Label labels[] = { { "Load", 736, 58, 42 },
                             { editorShow ? "Insert" : "Copy", 778, 58, 42 },
                             { "Undo", 820, 58, 42 },
                             { "Add", 736, 110, 42 },
                             { "Delete", 820, 110, 42 } };
    for (const Label& l : labels)
        g.drawText(l.text, l.x, l.y, l.w, 16, juce::Justification::centred);
    if (editorShow)
    {
        g.drawText("Import", 730, 440, 70, 16, juce::Justification::centred);
        g.drawText("Export", 800, 440, 70, 16, juce::Justification::centred);
    }
    g.drawText("Show Name", 735, 480, 160, 16, juce::Justification::centredLeft);
}

void CueControl::resized()
{
    table.setBounds(tableLeft, tableTop, 710, 456);
    for (int id = indexColumn; id <= snippetColumn; ++id)
        columnIcons[static_cast<size_t>(id - 1)].setBounds(columns[id - 1].iconLeft, 8, 26, 26);
    const std::pair<iButton*, juce::Point<int>> places[] = { { &load, { 740, 25 } },
                                                             { &insertOrCopy, { 782, 25 } },
                                                             { &undo, { 824, 25 } },
                                                             { &add, { 740, 77 } },
                                                             { &remove, { 824, 77 } } };
    for (const auto& [b, at] : places)
        b->setBounds(at.x, at.y, 36, 36);
    if (editorShow)
    {
        import->setBounds(747, 404, 36, 36);
        exportButton->setBounds(816, 404, 36, 36);
    }
    // The switches are 20 pixels apart but 26 high, so neighbours overlap by 6. The last one
    // starts at 154 + 140 = 294.
    for (int i = 0; i < safesCount; ++i)
        safes[static_cast<size_t>(i)]->setBounds(740, 154 + 20 * i, 120, 26);
    showNameBox.setBounds(735, 458, 130, 24);
}

// Counts the show's entries, used or not, instead of cueCount. A click can therefore land on an
// empty row, which cellClicked has to handle.
int CueControl::getNumRows() { return entryCount; }

void CueControl::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    showlist::paintRowBackground(g, width, height, row == currentCue, selected);
}

juce::String CueControl::cellText(int row, int column) const
{
    // The row isn't checked here and goes straight into the show's array, so callers pass 0 to
    // entryCount - 1.
    const Ccueentry& c = *cue(row);
    const Cshowfile& file = *show->showfile;
    // "nn: name" of scene or snippet n, nothing for none.
    const auto numbered = [](int n, const auto& entries) {
        // The range test covers the -1 of a cue without a scene or snippet and keeps a stray value
        // from reading outside the array. With n = 7 and the name Intro the cell reads 07: Intro,
        // while the chooser's item has no leading zero.
        return n >= 0 && n < static_cast<int>(std::size(entries))
                   ? juce::String::formatted("%02d: ", n) + latin1_textOf(entries[n]->nameText)
                   : juce::String();
    };
    switch (column)
    {
    case indexColumn: return ScenesMidi::cueIndexText(c.numb->value, 2);
    case cueColumn: return latin1_textOf(c.nameText);
    case skipColumn: return c.skip->value == 1 ? "Skip" : "";
    case sceneColumn: return numbered(c.scene->value, file.scenes);
    case snippetColumn: return numbered(c.bit->value, file.snippets);
    default: return {};
    }
}

void CueControl::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    // A table can ask for rows beyond its contents, and cellText needs a valid one.
    if (row < 0 || row >= entryCount)
        return;
    showlist::paintCellText(g, cellText(row, column), width, height,
                            column == skipColumn ? juce::Justification::centred : juce::Justification::centredLeft,
                            row == currentCue, selected);
}

// ---------------------------------------------------------------- refresh

// The user's own step ends any entry in the boxes; what the console changes
// leaves them as they are.
void CueControl::updateScreen()
{
    if (!isEnabled())
        return;
    listWasScrolled();
    refreshList();
}

void CueControl::refreshList()
{
    if (!isEnabled())
        return;
    // Goes first, since it can move selectedCue off an emptied row, and showSafes reads the scene
    // of the selected cue.
    tidySelection();
    showSafes();
    rows.request();
}

void CueControl::showSafes()
{
    const int s = isEmpty(selectedCue) ? -1 : cue(selectedCue)->scene->value;
    // Scene 0 is recalled without the safes.
    const int bits = s >= 1 && s < Cshowfile::sceneCount ? show->showfile->scenes[s]->safes->value : 0;
    // Switch i reads bit 8 - i, and bit 0 isn't shown. A value of 256 lights just the first
    // switch; a value of 6 lights the last two, which read bits 2 and 1.
    for (int i = 0; i < safesCount; ++i)
        safes[static_cast<size_t>(i)]->setToggleState((bits >> (8 - i) & 1) != 0, juce::dontSendNotification);
}

void CueControl::listWasScrolled()
{
    // The editors are children of the page, not of the table, so they would stay in place while
    // their row moves away. This is also the common way to end an entry: updateScreen,
    // buttonClicked and columnIconClicked call it without any scrolling.
    nameBox.resetValue();
    for (juce::Component* editor : std::initializer_list<juce::Component*>{ &nameBox, &numberChooser, &sceneChooser,
                                                                            &snippetChooser })
        editor->setVisible(false);
}

void CueControl::selectedRowsChanged(int lastRowSelected)
{
    // The table reports -1 when nothing is selected; the previous row is kept then, so the buttons
    // still have a cue to work on.
    if (lastRowSelected >= 0)
        selectedCue = lastRowSelected;
}

void CueControl::deleteKeyPressed(int) { deleteClicked(); }

// This just raises the request. The load runs in loadRequested once processMessage gets go's
// record, the same path the Load button and a double click take.
void CueControl::returnKeyPressed(int) { control->go->setInt(1); }

void CueControl::candidatesChanged()
{
    for (int level = 0; level < 3; ++level)
        numberChooser.changeItemText(level + 1, nextnumtxt[level]);
    // The item index equals the level in numbidx. The change is silent because an announced one
    // would reach comboBoxChanged and renumber the selected cue.
    numberChooser.setSelectedItemIndex(control->numbidx->value, juce::dontSendNotification);
}

// ---------------------------------------------------------------- clicks

void CueControl::cellClicked(int row, int column, const juce::MouseEvent& e)
{
    // A drag or a click on an empty row selects the last cue instead, or row 0 when the list is
    // empty, and ends any entry.
    if (e.mouseWasDraggedSinceMouseDown() || isEmpty(row))
    {
        table.selectRow(juce::jmax(0, cueCount - 1), true, true);
        return listWasScrolled();
    }
    table.selectRow(row, true, true);
    selectedCue = row;
    control->pos->setInt(row);
    // Makes the clicked cue's own number the current candidate, so the number chooser opens on it.
    setCurrentCueNumber(row);
    if (e.getNumberOfClicks() >= 2)
    {
        control->go->setInt(1);
        return updateScreen();
    }
    if (e.mods.isCommandDown() || e.mods.isPopupMenu())
    {
        // The cases that open an editor return at once, because updateScreen below would hide it
        // again. Skip has no editor and goes on to the refresh.
        switch (column)
        {
        case indexColumn: return indexClicked(row);
        case cueColumn: return cueClicked(row);
        case sceneColumn: return sceneClicked(row);
        case snippetColumn: return snippetClicked(row);
        case skipColumn: switchSkip(row); break;
        default: break;
        }
    }
    updateScreen();
}

void CueControl::switchSkip(int row)
{
    Cparam* skip = cue(row)->skip;
    // Turns 0 into 1 and 1 into 0, which holds just for these two values. The console page also
    // passes the change on.
    skip->setInt(1 - skip->value);
    if (!editorShow && osc_subs != nullptr)
        osc_subs->sendParam(skip);
}

void CueControl::placeOver(juce::Component& editor, int row, int column)
{
    auto& header = table.getHeader();
    const int left = header.getColumnPosition(header.getIndexOfColumnId(column, true)).getX();
    // Converts the row to page coordinates. Row 12 of a list scrolled down by 200 pixels lies 12 *
    // 20 - 200 = 40 pixels below the header, and tableTop then moves it from the table to the
    // page.
    const int top = row * rowHeight + table.getHeaderHeight() - table.getViewport()->getViewPositionY() + tableTop;
    for (juce::Component* other : std::initializer_list<juce::Component*>{ &nameBox, &numberChooser, &sceneChooser,
                                                                           &snippetChooser })
        if (other != &editor)
            other->setVisible(false);
    editor.setBounds(left + tableLeft, top, header.getColumnWidth(column), rowHeight);
    editor.setVisible(true);
    // Also takes the keyboard focus, so typing goes to the editor straight away.
    editor.toFront(true);
}

void CueControl::indexClicked(int row, int)
{
    numberChooser.setSelectedItemIndex(control->numbidx->value, juce::dontSendNotification);
    placeOver(numberChooser, row, indexColumn);
    numberChooser.showPopup();
}

void CueControl::cueClicked(int row, int)
{
    // The box is tied to this cue's name parameter, not to selectedCue. An entry can therefore
    // finish after the selection has moved, which processMessage allows for by comparing with
    // nameBox.param.
    nameBox.setParam(cue(row)->nameText);
    placeOver(nameBox, row, cueColumn);
}

// The chooser shows the cue's entry unannounced: an announced change would
// store it again and close the chooser the user has just opened.
void CueControl::sceneClicked(int row, int)
{
    sceneChooser.setSelectedItemIndex(cue(row)->scene->value + 1, juce::dontSendNotification);
    placeOver(sceneChooser, row, sceneColumn);
    sceneChooser.showPopup();
}

void CueControl::snippetClicked(int row, int)
{
    snippetChooser.setSelectedItemIndex(cue(row)->bit->value + 1, juce::dontSendNotification);
    placeOver(snippetChooser, row, snippetColumn);
    snippetChooser.showPopup();
}

// addCue calls this after its refresh, because the refresh hides the editors; the new cue's number
// can then be changed in place.
void CueControl::openNumberChooser(int row)
{
    numberChooser.setSelectedItemIndex(control->numbidx->value, juce::dontSendNotification);
    placeOver(numberChooser, row, indexColumn);
    numberChooser.showPopup();
}

void CueControl::comboBoxChanged(juce::ComboBox* chooser)
{
    // A typed number that matches no item gives index -1, which is why numberChosen gets the text
    // as well.
    const int i = chooser->getSelectedItemIndex();
    if (chooser == &numberChooser)
        numberChosen(i, chooser->getText());
    else if (!isEmpty(selectedCue))
    {
        Ccueentry& c = *cue(selectedCue);
        Cparam* p = chooser == &sceneChooser ? c.scene : c.bit;
        p->setInt(i - 1);
        // sendDirect gets the parameter and not a value, so it has to follow setInt.
        if (!editorShow && linked())
            osc::sendDirect(p);
    }
    chooser->setVisible(false);
}

// ---------------------------------------------------------------- buttons

void CueControl::columnIconClicked(int column)
{
    if (isEmpty(selectedCue))
        return;
    // The skip column is left out as it has no editor: its id matches none of these, the loop runs
    // out and the switch is turned after it.
    const std::pair<int, juce::Component*> editors[] = {
        { indexColumn, &numberChooser }, { cueColumn, &nameBox }, { sceneColumn, &sceneChooser }, { snippetColumn, &snippetChooser }
    };
    for (const auto& [id, editor] : editors)
    {
        if (id != column)
            continue;
        // A second click on the icon closes its editor again.
        if (editor->isVisible())
            return listWasScrolled();
        switch (column)
        {
        case indexColumn: return indexClicked(selectedCue);
        case cueColumn: return cueClicked(selectedCue);
        case sceneColumn: return sceneClicked(selectedCue);
        default: return snippetClicked(selectedCue);
        }
    }
    switchSkip(selectedCue);
    table.updateContent();
}

void CueControl::buttonClicked(juce::Button* b)
{
    for (int id = indexColumn; id <= snippetColumn; ++id)
        if (b == &columnIcons[static_cast<size_t>(id - 1)])
            return columnIconClicked(id);
    // Returns before the listWasScrolled at the end, which would close the number chooser that
    // addCue opens for the new cue.
    if (b == &add)
        return addClicked();
    if (b == &load)
        control->go->setInt(1);
    else if (b == &insertOrCopy)
        editorShow ? insertClicked() : copyClicked();
    else if (b == &undo)
        scene_buttonFunction(2);
    else if (b == &remove)
        deleteClicked();
    else if (b == import.get() && preset != nullptr)
    {
        // On the console page import and exportButton are null and can't equal the clicked button.
        // The loaded show can hold another number of cues, so they are counted anew.
        preset->loadShow();
        cueCount = firstEmpty();
    }
    else if (b == exportButton.get() && preset != nullptr)
        preset->saveShow();
    listWasScrolled();
}

// ---------------------------------------------------------------- records

// Every record of the show comes here, thousands at a start or a transfer:
// a name is found through its entry's index instead of a search of all.
void CueControl::chooserNameChanged(const Cparam* p)
{
    const Cshowfile& file = *show->showfile;
    const Cnode* entry = p->parent;
    const int i = entry != nullptr ? entry->index : -1;
    // An index within range proves nothing, since entries of other kinds can have the same one;
    // the pointer comparison decides. The last test then leaves out the entry's other fields.
    if (i >= 0 && i < Cshowfile::sceneCount && entry == file.scenes[i] && p == file.scenes[i]->nameText)
        sceneChooser.changeItemText(i + 2, itemText(i, p));
    else if (i >= 0 && i < Cshowfile::snippetCount && entry == file.snippets[i] && p == file.snippets[i]->nameText)
        snippetChooser.changeItemText(i + 2, itemText(i, p));
}

int CueControl::rowOf(const Cparam* p) const
{
    const int row = showlist::rowOf(p, show->showfile->cues);
    // Just the name yields a row. A change of the cue's number, skip or scene gives -1 and so
    // isn't taken for a rename.
    return row >= 0 && p == cue(row)->nameText ? row : -1;
}

void CueControl::closeBoxOfEmptiedCue()
{
    // The test answers true once the name's row has become empty. A name that belongs to no cue
    // answers false and leaves the box alone.
    showlist::closeBoxIfGone(nameBox, [this](const Cparam* p) {
        const int row = rowOf(p);
        return row >= 0 && isEmpty(row);
    });
}

void CueControl::processMessage(const sMSG* record)
{
    // The kind is checked before the payload is cast to a parameter below.
    if (record == nullptr || record->kind != MSG_NOTIFY)
        return;
    auto* p = static_cast<Cparam*>(record->payload);
    // The console's own names are shown, never sent back: an echo could
    // overwrite a newer name given there meanwhile.
    const bool fromConsole = record_fromConsole(*record);
    const auto redraw = [&] {
        closeBoxOfEmptiedCue();
        refreshList();
    };
    if (p == show->current)
    {
        setCurrentFrom(p->value);
        redraw();
    }
    else if (p == control->pos)
    {
        selectedCue = p->value;
        // Compared first, so a position that came from the table itself doesn't select the row a
        // second time.
        if (table.getSelectedRow(0) != p->value)
            table.selectRow(p->value, true, true);
    }
    else if (p == control->go)
        loadRequested();
    else if (p == control->skip)
    {
        skipChanged();
        rows.request();
    }
    else if (p == local->setup->network->sync)
        getCueMax();
    // The box's entry counts shown or not: a click on another row ends it
    // after selecting that row and closing the box.
    else if (const int row = rowOf(p); !editorShow && !fromConsole && !isEmpty(row)
                                       && (row == selectedCue || p == nameBox.param))
        scenes_console_renameCue(row, p->getStringRef());

    // This test stands outside the chain above, so a record already handled there can still lead
    // to a redraw here.
    if (record->type == NODE_SHOW)
    {
        if (p == show->showfile->header->nameText)
        {
            showNameBox.resetValue();
            if (!editorShow && !fromConsole && linked())
                osc::sendDirect(p);
        }
        else
            chooserNameChanged(p);
        // Any show record may be the one that completes a renumbering on the console; the call
        // returns at once when none is pending.
        consoleShowChanged();
        redraw();
    }
    else if (p == local->undopoint)
        undo.setToggleState(p->value > 0, juce::dontSendNotification);
}
