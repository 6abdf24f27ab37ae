/*
 * Runs the snippet page for either the editor's show or the console's: a table of snippets beside
 * the toggles that filter a capture. Row clicks and typed names mostly just write parameters;
 * processMessage receives the records of those changes and does the loading, the naming and the
 * update of the toggles. The toggles are bound to the flags of "savebits", which a capture packs
 * into the four masks of an entry and showFilter unpacks again. The editor's show is stored
 * through the work buffer of "fileio", which must be filled before a store, while the console's
 * show is changed by commands sent to it.
 */
#include "snippetcontrol.h"

#include "scenes.h"
#include "showlist.h"
#include "showpage.h"

#include "link/OscCom.h"
#include "model/application.h"
#include "model/latin1.h"
#include "model/logging.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "widgets/alertbox.h"

using juce::Colour;
using namespace showpage;

namespace
{
constexpr int nameColumn = 2;
// Values of "tabidx" under which the editor page and the console page are the one on show;
// processMessage compares against them.
constexpr int editorTab = 2;
constexpr int consoleTab = 6;

// The order is that of the "eventtyp" flags: 0 to 12 are the groups taken per strip, 13 to 20 the
// effects, 21 to 26 the console-wide blocks. A label moved here would sit on another flag's
// toggle.
const char* const groupLabels[SnippetControl::groupCount] = {
    "HA Config", "Source, Scribble", "Eq",      "Gate&Comp", "Insert",    "Groups",   "Fader,Pan",
    "Mute",      "Bus 1-8 Sends",    "Bus 9-12 Sends", "Bus 13-16 Sends", "M/C, L/R Sends", "Mtx Sends",
    "FX 1",      "FX 2",             "FX 3",    "FX 4",      "FX 5",      "FX 6",     "FX 7",
    "FX 8",      "Monitor",          "Talkback", "Routing",  "Out Patch", "User In",  "User Out",
};

// The filter toggles in flag order: "eventtyp", "channels", "auxbuses",
// "maingrps".
constexpr int firstStrip = SnippetControl::groupCount;
// 27 groups and 80 strips make 107 toggles, the number at which the last entry of columns ends.
constexpr int toggleCount = firstStrip + stripCount;

// Maps a toggle index to its flag. With 27 groups, 27 to 58 are "channels", 59 to 90 "auxbuses"
// and 91 to 106 "maingrps"; toggle 60, for example, is auxbuses[1]. There is no range check, so i
// must lie in 0 to toggleCount - 1.
Cparam* flag(int i)
{
    Csavebits& bits = *local->scenes->savebits;
    if (i < firstStrip)
        return bits.eventtyp[i];
    if (i < firstStrip + 32)
        return bits.channels[i - firstStrip];
    if (i < firstStrip + 64)
        return bits.auxbuses[i - firstStrip - 32];
    return bits.maingrps[i - firstStrip - 64];
}

// A column of toggles, one past its last, where it sits, and its "All".
struct ToggleColumn
{
    int first, end, left, top, width;
    juce::Point<int> all;
};
// The ranges follow on from each other and together cover every toggle. resized places toggles by
// these ranges alone, so one left out would never get bounds, and allClicked switches exactly the
// range of its column.
const ToggleColumn columns[SnippetControl::allCount] = {
    { 0, 13, 280, 22, 140, { 280, 286 } },   { 13, 21, 376, 292, 80, { 376, 466 } },
    { 21, 27, 280, 332, 80, { 280, 466 } },  { 27, 43, 450, 132, 80, { 450, 466 } },
    { 43, 59, 524, 132, 80, { 524, 466 } },  { 59, 75, 600, 132, 80, { 600, 466 } },
    { 75, 91, 680, 132, 80, { 680, 466 } },  { 91, 107, 760, 132, 110, { 760, 466 } },
};

// The four masks of an entry, in flag order.
int maskBit(const Cbitentry& e, int i)
{
    // Unsigned, because flag 31 of a full mask lies in the sign bit of the stored int.
    const unsigned int masks[] = { static_cast<unsigned>(e.eventtyp->value), static_cast<unsigned>(e.channels->value),
                                   static_cast<unsigned>(e.auxbuses->value), static_cast<unsigned>(e.maingrps->value) };
    // Index 60 gives set 1 + 33 / 32 = 2, "auxbuses", and bit 33 % 32 = 1, the same place flag(60)
    // names. The two functions must keep the same order.
    const int set = i < firstStrip ? 0 : 1 + (i - firstStrip) / 32;
    const int bit = i < firstStrip ? i : (i - firstStrip) % 32;
    return static_cast<int>((masks[set] >> bit) & 1u);
}

// A snippet file from outside must begin with a header line of the present
// format before it may replace a stored snippet.
bool hasSnippetHeader(const juce::File& file)
{
    juce::FileInputStream in(file);
    char head[3] = {};
    // A file of fewer than three bytes fails the read. One that starts "#2." passes, one that
    // starts "#1." does not.
    return in.openedOk() && in.read(head, 3) == 3 && head[0] == '#' && !(head[1] == '1' && head[2] == '.');
}
} // namespace

// The flag picks the show and its own position and load parameters: bitcontrol[0] for the editor,
// bitcontrol[1] for the console. The filter flags and the scratch name in local->scenes are shared
// by both kinds of page.
SnippetControl::SnippetControl(bool editor)
    : editorShow(editor), show(editor ? root->pcshow : root->show),
      control(local->scenes->bitcontrol[editor ? 0 : 1]), actions("snippet", editor, actionHooks()),
      table("snippets", this)
{
    auto& header = table.getHeader();
    const int flags = juce::TableHeaderComponent::visible;
    header.addColumn("No", 1, 32, 32, 32, flags);
    header.addColumn("Snippet", nameColumn, 200, 200, 200, flags);
    header.setColour(juce::TableHeaderComponent::textColourId, Colour(0xffededed));
    showlist::setupTable(table);
    addAndMakeVisible(table);

    const std::pair<iButton*, Icon> both[] = { { &nameEdit, iconName }, { &save, iconSave },   { &load, iconLoad },
                                               { &copy, iconCopy },     { &paste, iconPaste }, { &remove, iconDelete } };
    for (const auto& [b, icon] : both)
    {
        setupIcon(*b, icon, this);
        addAndMakeVisible(*b);
    }
    // These three exist on the editor page alone; on the console page the pointers stay null, so
    // code that both pages run must test them or the mode first.
    if (editorShow)
    {
        const std::pair<std::unique_ptr<iButton>*, Icon> editorOnly[] = {
            { &import, iconImport }, { &exportButton, iconExport }, { &select, iconSelect }
        };
        for (const auto& [b, icon] : editorOnly)
        {
            *b = std::make_unique<iButton>();
            setupIcon(**b, icon, this);
            addAndMakeVisible(**b);
        }
        select->setParam(local->scenes->select);
    }

    const auto strips = stripLabels();
    for (int i = 0; i < toggleCount; ++i)
    {
        const juce::String label = i < firstStrip ? groupLabels[i] : strips[static_cast<size_t>(i - firstStrip)];
        toggles.push_back(std::make_unique<tButton>(label.toRawUTF8(), 0));
        // Binding to the flag is what lets a capture read the filter straight from "savebits"
        // without asking the toggles.
        toggles.back()->setParam(flag(i));
        addAndMakeVisible(*toggles.back());
    }
    for (auto& b : allButtons)
    {
        b = std::make_unique<kButton>("All", Colour(0xff63a9ff));
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    setupNameBox(nameBox);
    // Added without being shown; it appears when nameClicked lays it over a cell.
    addChildComponent(nameBox);
    // Must stay last: setSize calls resized at once, and that reaches into toggles and allButtons,
    // which have to be filled by then.
    setSize(880, 502);
}

// The table is a member and outlives this body, so it must let go of its model before the rest of
// the object is taken down.
SnippetControl::~SnippetControl() { table.setModel(nullptr); }

// Called from the constructor's initializer list, before the page is complete, so it may only
// build the lambdas and must not use the table or the toggles itself.
EntryActions::Hooks SnippetControl::actionHooks()
{
    EntryActions::Hooks h;
    h.hasData = [this](int n) { return hasData(n); };
    h.nameOf = [this](int n) { return latin1_textOf(snippet(n)->nameText); };
    h.load = [this](int n) { loadBit(n); };
    h.copy = [this](int n) { takeCopy(n); };
    h.paste = [this](int n) { pasteBit(n); };
    h.remove = [this](int n) { deleteBit(n); };
    // Clearing and deleting are the same act for a snippet. The line copies the hook, so it has to
    // follow the one that sets remove.
    h.clear = h.remove;
    h.refresh = [this] { refresh(); };
    return h;
}

// ---------------------------------------------------------------- drawing

void SnippetControl::paint(juce::Graphics& g)
{
    g.setColour(Colour(0xff111111));
    g.fillRect(5, 5, 262, 492);
    g.fillRect(273, 5, 162, 492);
    g.fillRect(441, 5, 426, 100);
    g.fillRect(441, 113, 426, 384);
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
    struct Caption
    {
        const char* text;
        int x, y, w;
    };
    const Caption captions[] = {
        { editorShow ? "Snippet (Edit)" : "Snippet (Mixer)", 614, 6, 100 },
        { "Param. Filter", 280, 6, 100 }, { "Effects", 376, 275, 100 }, { "Mixer", 280, 315, 100 },
        { "Channels", 450, 115, 100 },    { "Channels", 524, 115, 100 }, { "Returns", 600, 115, 100 },
        { "Buses", 680, 115, 100 },       { "Matrix/Main/Groups", 746, 115, 120 },
    };
    for (const Caption& c : captions)
        g.drawText(c.text, c.x, c.y, c.w, 20, juce::Justification::centredLeft);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    const std::pair<const char*, int> labels[] = { { "Save", 448 },  { "Load", 498 },   { "Copy", 556 },
                                                   { "Paste", 606 }, { "Delete", 656 }, { "Import", 714 },
                                                   { "Export", 764 }, { "Select", 814 } };
    // The console page shows the first five labels, Save to Delete. The three for editor-only
    // buttons must therefore stay at the end of the array.
    const size_t shown = editorShow ? std::size(labels) : 5;
    for (size_t i = 0; i < shown; ++i)
        g.drawText(labels[i].first, labels[i].second, 65, 48, 16, juce::Justification::centred);
}

void SnippetControl::resized()
{
    table.setBounds(10, 10, 252, 482);
    nameEdit.setBounds(96, 11, 24, 24);
    const std::pair<iButton*, int> places[] = { { &save, 454 }, { &load, 504 }, { &copy, 562 }, { &paste, 612 },
                                                { &remove, 662 } };
    for (const auto& [b, x] : places)
        b->setBounds(x, 30, 36, 36);
    if (editorShow)
    {
        import->setBounds(720, 30, 36, 36);
        exportButton->setBounds(770, 30, 36, 36);
        select->setBounds(820, 30, 36, 36);
    }
    for (int c = 0; c < allCount; ++c)
    {
        const ToggleColumn& col = columns[c];
        // Toggles sit 20 pixels apart from the top of their column: toggle 45 is the third of the
        // column starting at 43, so it lands at 132 + 20 * 2 = 172.
        for (int i = col.first; i < col.end; ++i)
            toggles[static_cast<size_t>(i)]->setBounds(col.left, col.top + 20 * (i - col.first), col.width, 26);
        allButtons[static_cast<size_t>(c)]->setBounds(col.all.x, col.all.y, 40, 26);
    }
}

int SnippetControl::getNumRows() { return snippetCount; }

void SnippetControl::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    // The range test guards the index into marks; a row outside the list is painted as unmarked.
    const bool marked = row >= 0 && row < snippetCount && marks[static_cast<size_t>(row)];
    showlist::paintRowBackground(g, width, height, row == currentSnippet, selected, marked);
}

void SnippetControl::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (row < 0 || row >= snippetCount)
        return;
    const juce::String text = column == 1 ? juce::String(row) : latin1_textOf(snippet(row)->nameText);
    const auto where = column == 1 ? juce::Justification::centred : juce::Justification::centredLeft;
    // A selected row shows blue text, or dark on a marked row's grey; the
    // current row keeps the light text on its blue.
    const bool marked = marks[static_cast<size_t>(row)];
    const bool lightText = !selected || row == currentSnippet;
    g.saveState();
    showlist::paintCellText(g, text, width, height, where, marked && !lightText, selected && !lightText);
    g.restoreState();
}

// ---------------------------------------------------------------- helpers

Cbitentry* SnippetControl::snippet(int n) const { return show->showfile->snippets[n]; }

// The one test that also takes any number, such as -1 for no selection. snippet itself does not
// check, so callers go through here or test the range first.
bool SnippetControl::hasData(int n) const { return n >= 0 && n < snippetCount && snippet(n)->hasdata->value == 1; }

bool SnippetControl::anyMarked() const { return std::find(marks.begin(), marks.end(), true) != marks.end(); }

void SnippetControl::selectRow(int row)
{
    table.selectRow(row, true, true);
    // Set here as well, because the table sends no selectedRowsChanged when the row was already
    // the selected one.
    selectedSnippet = row;
}

void SnippetControl::refresh()
{
    rows.request();
}

// The row is -1 when nothing is selected, so users of selectedSnippet have to check it.
void SnippetControl::selectedRowsChanged(int lastRowSelected) { selectedSnippet = lastRowSelected; }

// Also the general way to end naming, used after clicks and after a name has been handled. The
// scratch name is emptied because processMessage takes a non-empty one as a request to save; an
// empty one saves nothing.
void SnippetControl::listWasScrolled()
{
    setText(local->scenes->snippetname, "");
    nameBox.resetValue();
    nameBox.setVisible(false);
}

// Unpacks the masks of a stored snippet into the shared filter flags, so that saving again starts
// from the filter it was made with. For an empty snippet the filter stays as the user set it.
void SnippetControl::showFilter(int n)
{
    if (!hasData(n))
        return;
    for (int i = 0; i < toggleCount; ++i)
    {
        flag(i)->setInt(maskBit(*snippet(n), i));
        // The flag has been set already, so the toggle is only redrawn, without a notification
        // that would count as a click.
        toggles[static_cast<size_t>(i)]->setToggleState(flag(i)->value == 1, juce::dontSendNotification);
    }
}

// Flips the "All" button and gives its new state to each flag of the column, whatever the single
// toggles showed before. Column 1, for instance, sets flags 13 to 20, the effects.
void SnippetControl::allClicked(int column)
{
    kButton& all = *allButtons[static_cast<size_t>(column)];
    const bool on = !all.getToggleState();
    all.setToggleState(on, juce::dontSendNotification);
    for (int i = columns[column].first; i < columns[column].end; ++i)
    {
        flag(i)->setInt(on ? 1 : 0);
        toggles[static_cast<size_t>(i)]->setToggleState(on, juce::dontSendNotification);
    }
}

// ---------------------------------------------------------------- clicks

void SnippetControl::cellClicked(int row, int column, const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown() || row < 0 || row >= snippetCount)
        return listWasScrolled();
    const auto toggleMark = [&] {
        // An empty snippet cannot be newly marked, since there would be nothing to export.
        if (hasData(row))
            marks[static_cast<size_t>(row)] = !marks[static_cast<size_t>(row)];
        refresh();
    };
    // In select mode a click only marks; the selected row and the position stay where they were.
    if (isOn(local->scenes->select))
    {
        toggleMark();
        return listWasScrolled();
    }
    selectRow(row);
    // The record of this change brings processMessage to show the stored filter of the row.
    control->pos->setInt(row);
    if (e.mods.isCommandDown() || e.mods.isPopupMenu())
    {
        // Returns before listWasScrolled, which would close the name box just opened.
        if (column == nameColumn)
            return nameClicked(row);
        toggleMark();
    }
    listWasScrolled();
}

void SnippetControl::cellDoubleClicked(int row, int, const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown() || row < 0 || row >= snippetCount)
        return;
    selectRow(row);
    control->pos->setInt(row);
    // A request rather than a load: processMessage sees the 1, puts it back to 0 and calls
    // loadRequested, which checks and asks first.
    control->load->setInt(1);
    listWasScrolled();
}

void SnippetControl::deleteKeyPressed(int) { deleteClicked(); }

void SnippetControl::returnKeyPressed(int) { loadClicked(); }

void SnippetControl::buttonClicked(juce::Button* b)
{
    for (int c = 0; c < allCount; ++c)
        if (b == allButtons[static_cast<size_t>(c)].get())
            return allClicked(c);
    if (b == &save)
        saveClicked();
    else if (b == &load)
        loadClicked();
    else if (b == &copy)
        copyClicked();
    else if (b == &paste)
        pasteClicked();
    else if (b == &remove)
        deleteClicked();
    else if (b == &nameEdit && selectedSnippet >= 0)
        nameClicked(selectedSnippet);
    else if (b == import.get())
        importSnippets();
    else if (b == exportButton.get())
        exportSnippets();
}

// A stored snippet is renamed in place, with the box editing its own name. An empty one has no
// name to edit, so the box takes the scratch name and newNameSnippet keeps the row until
// processMessage saves under it.
void SnippetControl::nameClicked(int row, int)
{
    if (row < 0 || row >= snippetCount)
        return;
    Cparam* target = local->scenes->snippetname;
    if (hasData(row))
        target = snippet(row)->nameText;
    else
        newNameSnippet = row;
    showOverCell(nameBox, target, table, row, nameColumn);
}

// ---------------------------------------------------------------- buttons

void SnippetControl::saveClicked()
{
    if (selectedSnippet < 0 || selectedSnippet >= snippetCount)
        return;
    // An empty snippet is named first; the capture follows when the name arrives in
    // processMessage.
    if (!hasData(selectedSnippet))
        return nameClicked(selectedSnippet);
    if (isOn(root->prefs->confirm_overwrite))
    {
        if (!askOk("Overwrite snippet: ", actions.numberedName(selectedSnippet)))
            return;
        saveBit(selectedSnippet);
        return nameClicked(selectedSnippet);
    }
    if (saveBit(selectedSnippet))
        nameClicked(selectedSnippet);
}

void SnippetControl::loadClicked() { actions.load(selectedSnippet); }

void SnippetControl::copyClicked() { actions.copy(selectedSnippet, paste); }

void SnippetControl::pasteClicked() { actions.paste(selectedSnippet, copiedSnippet); }

void SnippetControl::deleteClicked() { actions.remove(selectedSnippet, marks); }

// ---------------------------------------------------------------- snippets

void SnippetControl::deleteBit(int n)
{
    // Here the console does the deleting. Resetting the entry and clearing the stored file below
    // apply to the editor's show alone.
    if (!editorShow)
        return scenes_console_deleteBit(n);
    scenes_initBit(n);
    if (preset != nullptr)
        preset->fileio->clearPreset(Cfileio::bitFilename(n));
    refresh();
}

void SnippetControl::loadBit(int n)
{
    if (n < 0 || n >= snippetCount)
        return;
    // Taken over before the test for data, so an empty snippet becomes the selected one too.
    selectedSnippet = n;
    if (!hasData(n))
        return;
    if (editorShow)
    {
        if (preset != nullptr && preset->fileio->loadBit(n))
            table.selectRow(n, true, true);
    }
    else if (osc_comm != nullptr)
        osc_comm->send_load_command("snippet", n, 0, 0);
    showlist::recall(*show, editorShow, showlist::snippets, n);
}

// Keeps the entry in bitcopy and the file's text in copiedBody. The text is copied out because the
// work buffer is shared and the next file operation overwrites it; pasteBit puts it back there
// before storing.
void SnippetControl::takeCopy(int n)
{
    bitcopy->copy(snippet(n));
    copiedSnippet = n;
    if (preset == nullptr)
        return;
    Cfileio& io = *preset->fileio;
    // A snippet file that has gone must not leave the text of the last
    // operation behind as the copy.
    io.worklen = 0;
    // If nothing is read, worklen stays 0 and copiedBody becomes empty, which pasteBit and
    // editName take as nothing to store.
    io.bitToCopy(n);
    copiedBody.assign(io.buffer.get(), io.buffer.get() + io.worklen);
}

// Brings the stored file in line with a name already changed in the entry: takeCopy reads the text
// into the work buffer, and saveBit stores that buffer under the same number.
void SnippetControl::editName(int n)
{
    if (!editorShow || !hasData(n) || preset == nullptr)
        return;
    takeCopy(n);
    // Without its file there is nothing to rename.
    if (copiedBody.empty())
        return;
    if (!preset->fileio->saveBit(n))
        Preset::alert_write_failed({ Preset::storedPath(Cfileio::bitFilename(n)) });
}

// ---------------------------------------------------------------- files

void SnippetControl::importSnippets()
{
    // Numbering starts from the current position, and the last hook flags an entry as filled,
    // without which hasData would treat it as empty.
    actions.importFiles({ "Please select snippet(s) you want to import...", "*.snp", hasSnippetHeader,
                          Cfileio::bitFilename, &Cfileio::getBitHeader },
                        control->pos->value, [this](int n) { snippet(n)->hasdata->setInt(1); });
}

void SnippetControl::exportSnippets()
{
    if (preset == nullptr)
        return;
    Cfileio& io = *preset->fileio;
    // Without marks the snippet at the current position goes to one file of the user's choice;
    // with marks, the marked ones go out together below.
    if (!anyMarked())
    {
        const int n = control->pos->value;
        if (!hasData(n))
            return;
        // Fills both bitcopy and the work buffer, which the header and the write below depend on.
        takeCopy(n);
        const juce::File proposed =
            juce::File::getCurrentWorkingDirectory().getChildFile(latin1_textOf(snippet(n)->nameText) + ".snp");
        juce::File file = alert_chooseFileToSave("Save as snippet file...", proposed, "*.snp");
        if (file == juce::File())
            return;
        // The extension is forced and the name inside the file follows the file name: "Intro.txt"
        // becomes "Intro.snp" holding the name "Intro". Only bitcopy gets that name; the stored
        // entry keeps its own.
        file = file.withFileExtension("snp");
        // The next export proposes its file in the working directory, so it opens in the folder
        // chosen here.
        file.getParentDirectory().setAsCurrentWorkingDirectory();
        curpath = file.getFullPathName();
        const juce::String name = file.getFileNameWithoutExtension();
        latin1_setText(bitcopy->nameText, name);
        bitcopy->hasdata->setInt(1);
        Cfileio::composeHeader(bitcopy, io.buffer.get());
        if (io.worklen < 1 || io.worklen >= Cfileio::workSize ||
            !io.savePreset(file.getFullPathName().toRawUTF8(), io.buffer.get(), io.worklen, true))
            Preset::alert_write_failed({ file.getFullPathName() });
        return;
    }
    exportMarked("Export selected snippet files to...", ".snp", io, marks,
                 [this](int k) {
                     return ExportEntry{ hasData(k), latin1_textOf(snippet(k)->nameText), Cfileio::bitFilename(k) };
                 });
}

// ---------------------------------------------------------------- records

void SnippetControl::setCurrentFrom(int current)
{
    currentSnippet = showlist::currentEntry(*show, editorShow, showlist::snippets, current, &Ccueentry::bit);
}

void SnippetControl::loadRequested()
{
    // Also turns away a selection of -1 or beyond the list, so the code below can use the number
    // as an index.
    if (!hasData(selectedSnippet))
        return alert_show_warning("Sorry, snippet is empty!", " ");
    if (root->prefs->show_control->value != showlist::snippets)
        show->current->setInt(-1);
    // The question is asked only while gosnippet is negative; a value of 0 or more lets the load
    // through without it.
    if (isOn(root->prefs->confirm_sceneload) && root->action->gosnippet->value < 0)
    {
        char number[16];
        // Snippet 7 reads "#07: ".
        myspf(number, "#%02d: ", selectedSnippet);
        if (!askOk(TRANS("Load Snippet?"), TRANS(juce::String(number) + latin1_textOf(snippet(selectedSnippet)->nameText))))
            return;
    }
    loadBit(selectedSnippet);
}

// Finds the row whose name is p. Other fields of an entry, such as a mask, give -1, so
// processMessage does not take their changes for a rename.
int SnippetControl::rowOf(const Cparam* p) const
{
    const int row = showlist::rowOf(p, show->showfile->snippets);
    return row >= 0 && p == snippet(row)->nameText ? row : -1;
}

void SnippetControl::closeBoxOfEmptiedSnippet()
{
    // A box that edits the scratch name belongs to no row and stays open; one on a stored name
    // closes once that snippet has lost its data.
    showlist::closeBoxIfGone(nameBox, [this](const Cparam* p) {
        const int row = rowOf(p);
        return row >= 0 && !hasData(row);
    });
}

// Takes the records of parameter changes. The first match handles a record and returns, so the
// specific parameters must come before the tests by node type, which would otherwise take them as
// plain local or show changes.
void SnippetControl::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY)
        return;
    auto* p = static_cast<Cparam*>(record->payload);
    if (p == show->current)
    {
        setCurrentFrom(p->value);
        return refresh();
    }
    if (p == control->load)
    {
        if (p->value == 0)
            return;
        // Put back first, so that the next request is a change from 0 to 1 again. The record of
        // this reset ends at the test for 0 above.
        p->setInt(0);
        return loadRequested();
    }
    if (p == control->pos)
    {
        selectedSnippet = p->value;
        // The position may have been set from somewhere other than a click in this table, so the
        // selection is made to follow it.
        if (table.getLastRowSelected() != selectedSnippet)
            table.selectRow(selectedSnippet, true, true);
        return showFilter(selectedSnippet);
    }
    const bool fromConsole = record_fromConsole(*record);
    // The box's entry counts shown or not: a click on another row ends it
    // after selecting that row and closing the box.
    if (const int row = rowOf(p); row >= 0 && (row == selectedSnippet || p == nameBox.param))
    {
        if (hasData(row))
        {
            if (editorShow)
                editName(row);
            // The console's own name is shown, never sent back: an echo
            // could overwrite a newer name given there meanwhile.
            else if (!fromConsole)
                scenes_console_renameBit(p->getStringRef(), row);
        }
        closeBoxOfEmptiedSnippet();
        return refresh();
    }
    if (p == local->scenes->select)
    {
        // Leaving select mode drops all marks.
        if (p->value == 0)
            marks.fill(false);
        if (select != nullptr)
            select->setToggleState(p->value != 0, juce::dontSendNotification);
        return refresh();
    }
    if (record->type == NODE_LOCAL)
    {
        // Both pages work on the same local parameters, so only the one whose tab is showing
        // answers; otherwise one typed name could start a save in both shows.
        if (local->scenes->tabidx->value != (editorShow ? editorTab : consoleTab))
            return;
        if (p == local->scenes->snippetname)
        {
            if (*p->getStringRef() != 0)
            {
                const juce::String text = juce::String(newNameSnippet) + TRANS(": ") + latin1_textOf(p);
                // Has to come before listWasScrolled: the capture takes the new snippet's name
                // from the scratch parameter, which that call empties.
                if (!isOn(root->prefs->confirm_general) || askOk("Save snippet?", TRANS(text)))
                    saveBit(newNameSnippet);
            }
            return listWasScrolled();
        }
        // Keeps a toggle in step when its flag was changed by something other than the toggle
        // itself.
        for (auto& t : toggles)
            if (t->param == p)
                t->setToggleState(p->value == 1, juce::dontSendNotification);
    }
    else if (record->type == NODE_SHOW)
    {
        // A snippet deleted at the console may still have its name box open here.
        if (fromConsole)
            closeBoxOfEmptiedSnippet();
        refresh();
    }
}
