/*
 * Turns clicks, keys and change records of a preset table into library calls, and draws its rows
 * straight from the slots under root->libs, so a refresh shows what the model now holds.
 * Single-slot actions work on currentRow, while marks, once set, take over Delete and Export.
 * Naming runs in two halves: nameClicked binds the editor to a parameter and sets newSlotRow, and
 * the commit comes back through processMessage as a notify record for that parameter. There
 * newSlotRow and scratchName decide whether the text is a new preset, a rename or no edit.
 */
#include "LibraryPage.h"

#include "library.h"

#include "model/fileio.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "widgets/listpage.h"

#include <algorithm>
#include <cstring>

using juce::Colour;

namespace
{
// A null parameter pointer counts as off.
bool isOn(const Cparam* p) { return p != nullptr && p->value != 0; }

// One table drives the set-up, captions and bounds of the icons. The pointer to member lets the
// same constant rows serve any page instance.
struct Tbutton
{
    iButton LibraryPage::*button;
    listpage::Icon icon;
    const char* caption;
    int x, y;
};
const Tbutton buttons[] = {
    { &LibraryPage::save, listpage::iconSave, "Save", 540, 10 },
    { &LibraryPage::load, listpage::iconLoad, "Load", 582, 10 },
    { &LibraryPage::remove, listpage::iconDelete, "Delete", 624, 10 },
    { &LibraryPage::import, listpage::iconImport, "Import", 540, 62 },
    { &LibraryPage::exportButton, listpage::iconExport, "Export", 582, 62 },
    { &LibraryPage::select, listpage::iconSelect, "Select", 624, 62 },
};
constexpr int buttonSize = 36;
} // namespace

// Each column passes its width as minimum and maximum too, which fixes it. setSize stands last
// because it runs resized(), which places the table and the buttons; the scope toggles are not
// there yet, since a derived page can add them only after this constructor.
LibraryPage::LibraryPage(const Tlayout& l) : layout(l), table("preset list table", this)
{
    auto& header = table.getHeader();
    const int flags = juce::TableHeaderComponent::visible;
    header.addColumn("Pos", 1, 40, 40, 40, flags);
    header.addColumn("Name", nameColumn, layout.nameWidth, layout.nameWidth, layout.nameWidth, flags);
    if (layout.thirdTitle != nullptr)
        header.addColumn(layout.thirdTitle, thirdColumn, layout.thirdWidth, layout.thirdWidth, layout.thirdWidth, flags);
    header.setStretchToFitActive(false);
    header.setColour(juce::TableHeaderComponent::textColourId, Colour(0xffededed));
    table.setHeaderHeight(24);
    table.setRowHeight(rowHeight);
    // Several slots are chosen through marks, so the table's own selection stays at one row and a
    // single currentRow can mirror it.
    table.setMultipleSelectionEnabled(false);
    table.setColour(juce::ListBox::outlineColourId, Colour(0xff4b4b4b));
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::backgroundColourId, Colour(0xff2a2a2a));
    table.setColour(juce::ListBox::textColourId, Colour(0xffededed));
    addAndMakeVisible(table);

    listpage::setupNameBox(nameEditor);
    addChildComponent(nameEditor);

    for (const Tbutton& b : buttons)
    {
        listpage::setupIcon(this->*b.button, b.icon, this);
        addAndMakeVisible(this->*b.button);
    }
    // The Select toggle flips the shared parameter itself; the page hears of
    // it through the change record.
    select.removeListener(this);
    select.setParam(local->lib->select);
    setSize(680, 502);
}

// The table is a member and outlives this body, so it drops its pointer to the page as model
// before the page's parts are torn down.
LibraryPage::~LibraryPage() { table.setModel(nullptr); }

// ---------------------------------------------------------------- drawing

void LibraryPage::paint(juce::Graphics& g)
{
    g.setColour(Colour(0xff111111));
    g.fillRect(5, 5, layout.tableWidth + 10, 492);
    g.fillRect(534, 5, 132, layout.rightPanelHeight);
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    // A caption starts 35 below its icon's top: for y 10 it spans 45 to 61, just above the second
    // icon row at 62.
    for (const Tbutton& b : buttons)
        g.drawText(b.caption, b.x, b.y + 35, buttonSize, 16, juce::Justification::centred);
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
    paintOwn(g);
}

void LibraryPage::resized()
{
    table.setBounds(10, 10, layout.tableWidth, 482);
    for (const Tbutton& b : buttons)
        (this->*b.button).setBounds(b.x, b.y, buttonSize, buttonSize);
    // Toggles are 26 high but 20 apart, so neighbours overlap by 6: with scopeTop 100 the third
    // one starts at 140.
    for (size_t i = 0; i < scope.size(); ++i)
        scope[i]->setBounds(540, scopeTop + 20 * static_cast<int>(i), 120, 26);
}

// Sets no bounds: the toggles get their place from the next resized(), which reads scopeTop. A
// second call would append to the same list and move the earlier toggles to its own top as well.
void LibraryPage::addScopeToggles(const char* const* labels, Cparam* const* toggles, int count, int top)
{
    scopeTop = top;
    for (int i = 0; i < count; ++i)
    {
        scope.push_back(std::make_unique<tButton>(labels[i], 0));
        scope.back()->setParam(toggles[i]);
        addAndMakeVisible(*scope.back());
    }
}

int LibraryPage::getNumRows() { return slots; }

void LibraryPage::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    // A mark wins over the selection, so a row that is both shows only the grey fill. The range
    // check has to come before marks is indexed.
    if (row >= 0 && row < slots && marks[static_cast<size_t>(row)])
        g.fillAll(Colour(0xff808080));
    else if (selected)
    {
        g.fillAll(Colour(0xff3e3e3e));
        g.setColour(Colour(0xff63a9ff));
        g.drawLine(0.0f, 1.0f, static_cast<float>(width), 1.0f);
        g.drawLine(0.0f, static_cast<float>(height - 1), static_cast<float>(width), static_cast<float>(height - 1));
    }
}

void LibraryPage::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (row < 0 || row >= slots)
        return;
    juce::String text;
    // Counts from 1 and pads to two digits: row 0 reads 01, row 99 reads 100.
    if (column == 1)
        text = juce::String(row + 1).paddedLeft('0', 2);
    else if (column == nameColumn)
        text = latin1_textOf(slot(row)->nameText);
    else if (holdsPreset(row))
    {
        paintThirdColumn(g, row, width, height);
        text = thirdText(row);
    }
    const auto where = column == nameColumn ? juce::Justification::centredLeft : juce::Justification::centred;
    if (greyed(row))
    {
        // The grey of a preset the page cannot recall wins over the row's
        // own colour.
        juce::Graphics::ScopedSaveState state(g);
        listpage::paintCellText(g, {}, width, height, where, false, false);
        g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
        g.setColour(Colour(0xff808080));
        g.drawText(text, 2, 0, width - 4, height, where, true);
        return;
    }
    listpage::paintCellText(g, text, width, height, where, marks[static_cast<size_t>(row)], selected);
}

// ---------------------------------------------------------------- slots

Clibpreset* LibraryPage::slot(int row) const { return root->libs->slots[layout.kind * Clibs::perLibrary + row]; }

// The range test comes first because slot() indexes the array unchecked. Callers rely on it to
// pass currentRow as it is: -1 and 100 both give false.
bool LibraryPage::holdsPreset(int row) const { return row >= 0 && row < slots && isOn(slot(row)->hasdata); }

// Row 4 with the name Kick gives "5: Kick", counted from 1 like the Pos column but without its
// leading zero.
juce::String LibraryPage::numberedName(int row, const juce::String& name) const
{
    return juce::String(row + 1) + ": " + name;
}

void LibraryPage::refresh()
{
    table.updateContent();
    table.repaint();
    repaint();
}

bool LibraryPage::anyMarked() const { return std::any_of(marks.begin(), marks.end(), [](bool m) { return m; }); }

// An empty slot cannot be marked, so the call does nothing there.
void LibraryPage::toggleMark(int row)
{
    if (holdsPreset(row))
        marks[static_cast<size_t>(row)] = !marks[static_cast<size_t>(row)];
}

// ---------------------------------------------------------------- clicks

void LibraryPage::cellClicked(int row, int column, const juce::MouseEvent& e)
{
    if (!e.mouseWasDraggedSinceMouseDown() && row >= 0 && row < slots)
    {
        if (isOn(local->lib->select))
            toggleMark(row);
        else
        {
            table.selectRow(row, true, true);
            currentRow = row;
            // Command-click or a right-click edits the name in the Name column and marks the row
            // in the Pos column, without Select mode. Both cases return early, because
            // listWasScrolled at the end would hide the editor just opened.
            if (e.mods.isCommandDown() || e.mods.isPopupMenu())
            {
                if (column == nameColumn)
                    return nameClicked(row);
                if (column == 1)
                {
                    toggleMark(row);
                    return refresh();
                }
            }
        }
        refresh();
    }
    listWasScrolled();
}

// Recalls at once, without the question that loadClicked asks when confirm_sceneload is on.
void LibraryPage::cellDoubleClicked(int row, int, const juce::MouseEvent& e)
{
    if (!e.mouseWasDraggedSinceMouseDown() && row >= 0 && row < slots)
    {
        table.selectRow(row, true, true);
        currentRow = row;
        if (holdsPreset(row))
            recall(row);
    }
    listWasScrolled();
}

// The editor sits over one cell, so it is put away once the rows move; clicks and a finished save
// use the same path. Emptying scratchName raises no question, since scratchNameCommitted ignores
// an empty name.
void LibraryPage::listWasScrolled()
{
    layout.scratchName->setString("", 0);
    nameEditor.resetValue();
    nameEditor.setVisible(false);
}

// JUCE may report -1 when no row is selected, so the handlers test the range of currentRow before
// they use it.
void LibraryPage::selectedRowsChanged(int lastRow) { currentRow = lastRow; }

void LibraryPage::deleteKeyPressed(int) { deleteClicked(); }

void LibraryPage::returnKeyPressed(int) { loadClicked(); }

void LibraryPage::buttonClicked(juce::Button* b)
{
    if (b == &load)
        loadClicked();
    else if (b == &save)
        saveClicked();
    else if (b == &remove)
        deleteClicked();
    else if (b == &import)
        importClicked();
    else if (b == &exportButton)
        exportClicked();
}

// A slot that holds a preset is edited in place, and its present name is copied to scratchName as
// the reference slotNameChanged compares with. For an empty slot the editor writes scratchName
// itself and newSlotRow remembers where the preset is to go.
void LibraryPage::nameClicked(int row)
{
    if (row < 0 || row >= slots)
        return;
    Cparam* target = layout.scratchName;
    if (holdsPreset(row))
    {
        target = slot(row)->nameText;
        layout.scratchName->setString(target->getStringRef(), static_cast<int>(std::strlen(target->getStringRef())));
        newSlotRow = -1;
    }
    else
        newSlotRow = row;
    listpage::showOverCell(nameEditor, target, table, row, nameColumn);
}

// ---------------------------------------------------------------- buttons

void LibraryPage::loadClicked()
{
    // Read once, so that the question and the recall concern the same slot even if currentRow
    // changes in between.
    const int row = currentRow;
    if (!holdsPreset(row))
        return;
    if (isOn(root->prefs->confirm_sceneload) &&
        !listpage::askOk(layout.loadQuestion, numberedName(row, latin1_textOf(slot(row)->nameText))))
        return;
    recall(row);
}

void LibraryPage::saveClicked()
{
    const int row = currentRow;
    if (row < 0 || row >= slots)
        return;
    // Only a held slot with confirm_overwrite on is stored again under its present name, after a
    // question. In the other cases Save goes through the name editor.
    if (!isOn(root->prefs->confirm_overwrite) || !holdsPreset(row))
        return nameClicked(row);
    const juce::String name = latin1_textOf(slot(row)->nameText);
    if (!listpage::askOk("Overwrite preset: ", numberedName(row, name)))
        return;
    lib_storePreset(layout.kind, row, latin1_fromString(name).c_str());
    refresh();
}

void LibraryPage::deleteClicked()
{
    // Marks come before the current row, and their question is asked whatever confirm_overwrite
    // says; that preference governs only the single delete below.
    if (anyMarked())
    {
        if (!listpage::askOk("Delete selected presets?", ""))
            return;
        for (int row = 0; row < slots; ++row)
            if (marks[static_cast<size_t>(row)])
            {
                deletePreset(row);
                // The mark goes even if the slot could not be deleted, so the next Delete falls
                // back to the current row.
                marks[static_cast<size_t>(row)] = false;
            }
        return refresh();
    }
    const int row = currentRow;
    if (!holdsPreset(row))
        return;
    if (isOn(root->prefs->confirm_overwrite) &&
        !listpage::askOk("Delete preset? ", numberedName(row, latin1_textOf(slot(row)->nameText))))
        return;
    deletePreset(row);
}

// Redraws only when lib_deletePreset reports success.
void LibraryPage::deletePreset(int row)
{
    if (holdsPreset(row) && lib_deletePreset(layout.kind, row))
        refresh();
}

void LibraryPage::importClicked()
{
    // Import fills the current row alone and takes no notice of marks.
    if (currentRow < 0 || currentRow >= slots || preset == nullptr)
        return;
    preset->getExternalPreset(layout.kind, currentRow);
    refresh();
}

void LibraryPage::exportClicked()
{
    if (preset == nullptr)
        return;
    // Marked slots go out together in one call; otherwise the current row goes out under its own
    // name, or nothing if it is empty.
    if (anyMarked())
        preset->exportPresets(layout.kind, marks);
    else if (holdsPreset(currentRow))
        preset->saveAsLibPreset(layout.kind, currentRow, slot(currentRow)->nameText->getStringRef());
    refresh();
}

// ---------------------------------------------------------------- records

void LibraryPage::processMessage(const sMSG* record)
{
    // The payload is cast to a Cparam below, so the record's kind is tested first. Parameters are
    // then recognised by address, not by name or value.
    if (record == nullptr || record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    if (record->type == NODE_LOCAL)
    {
        if (p == layout.scratchName)
            scratchNameCommitted();
        else if (p == local->lib->select)
        {
            // Without this, Delete and Export would still act on the marks after Select mode has
            // ended.
            if (p->value == 0)
                marks.fill(false);
            // No notification, so that showing the parameter's value does not count as a click.
            select.setToggleState(p->value != 0, juce::dontSendNotification);
            refresh();
        }
    }
    else if (holdsPreset(currentRow) && p == slot(currentRow)->nameText)
        slotNameChanged(currentRow);
    // The derived page gets the records handled above too.
    processOwn(p, record->type);
}

// newSlotRow keeps its value after the save, which makes slotNameChanged ignore the name that
// storing puts into the slot.
void LibraryPage::scratchNameCommitted()
{
    const juce::String name = latin1_textOf(layout.scratchName);
    if (newSlotRow < 0 || newSlotRow >= slots || name.isEmpty())
        return;
    if (listpage::askOk("Save preset?", numberedName(newSlotRow, name)))
    {
        lib_storePreset(layout.kind, newSlotRow, latin1_fromString(name).c_str());
        refresh();
    }
    listWasScrolled();
}

// A name the editor wrote into the slot: stored again under it, or, when
// the user says no, the old name read back from the slot file. Names that
// change otherwise (an import, a header read) are not the user's edit and
// ask nothing.
void LibraryPage::slotNameChanged(int row)
{
    Cparam* name = slot(row)->nameText;
    const juce::String newName = latin1_textOf(name);
    // Renaming Kick to Snare leaves scratchName at Kick, so the names differ and the question
    // follows. A newSlotRow of 0 or more means a new preset is being named instead.
    if (newSlotRow >= 0 || nameEditor.param != name || newName == latin1_textOf(layout.scratchName))
        return;
    if (listpage::askOk("Rename preset?", numberedName(row, newName)))
        lib_renamePreset(layout.kind, row, latin1_fromString(newName).c_str());
    else
    {
        const LibFileLayer fileio;
        // If reading the old name back raises another record, it ends at the test above, because
        // scratchName holds that same name.
        fileio->getPresetHeader(layout.kind, row);
    }
    // The name now stored is the one the editor started from.
    layout.scratchName->setString(name->getStringRef(), static_cast<int>(std::strlen(name->getStringRef())));
    refresh();
}
