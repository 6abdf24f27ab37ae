/*
 * Shows the scenes of one show as a table with edit boxes, buttons and safes toggles, and turns
 * clicks into work on the editor's files or commands to the console. The same class serves both
 * pages: the editor flag picks the show and the control node, and most operations branch on it.
 * Clicks often just set a parameter, and the record of that change comes back through
 * processMessage, which does the loading, storing, sending or redrawing. Both pages share the
 * scratch name and notes in local->scenes, so the open tab decides which of them saves a new
 * scene. On the editor page a scene is a list entry plus a stored file, and the two must change
 * together.
 */
#include "scenecontrol.h"

#include "scenes.h"
#include "showlist.h"
#include "showpage.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "model/application.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/logging.h"
#include "model/os_msg.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"

#include <cstring>
#include <string>

using juce::Colour;
using namespace showpage;

namespace
{
// Column ids, not positions: the framework needs them to be nonzero, and the number column takes
// 1. The safes columns follow from firstSafesColumn on.
constexpr int nameColumn = 2;
constexpr int notesColumn = 3;
// Values of the tab index, used to tell which page a newly entered scene name belongs to.
constexpr int editorTab = 1;
constexpr int consoleTab = 5;

// title heads the narrow table column, text labels the wider button for the same safe.
struct SafesToggle
{
    const char* title;
    const char* text;
};
// The position in this list ties things together: entry i belongs to button i, to column
// firstSafesColumn + i and to the bit that safesMask gives for that column. Reordering the entries
// would put names on the wrong bits.
const SafesToggle safesToggles[SceneControl::safesCount] = {
    { "Rou", "Routing I/O" },  { "Out", "Out Patch/User" }, { "HA", "Preamp (HA)" },  { "Con", "Configuration" },
    { "Ch", "Chan Process" }, { "Bus", "Buses" },          { "FX", "Effects" },       { "TB", "Talkback" },
};

// Judges a file by its first byte alone. A file that cannot be opened, or an empty one, where read
// returns 0, is refused.
bool hasSceneHeader(const juce::File& file)
{
    juce::FileInputStream in(file);
    char first = 0;
    return in.openedOk() && in.read(&first, 1) == 1 && first == '#';
}
} // namespace

// The mode is fixed here for the life of the page. On the mixer page the five editor buttons are
// never made, so their pointers stay null and must be tested before use.
SceneControl::SceneControl(bool editor)
    : editorShow(editor), show(editor ? root->pcshow : root->show),
      control(local->scenes->scenecontrol[editor ? 0 : 1]), actions("scene", editor, actionHooks()),
      table("scenes", this)
{
    greyMarker = artwork_frame("scenemarkers", 0);
    blueMarker = artwork_frame("scenemarkers", 1);

    // Minimum and maximum equal the width, so no column can be dragged wider. The widths add up to
    // 32 + 180 + 270 + 8 * 26 = 690, which leaves 20 of the table's 710 pixels.
    auto& header = table.getHeader();
    const int flags = juce::TableHeaderComponent::visible;
    header.addColumn("No", 1, 32, 32, 32, flags);
    header.addColumn("Name", nameColumn, 180, 180, 180, flags);
    header.addColumn("Note", notesColumn, 270, 270, 270, flags);
    for (int i = 0; i < safesCount; ++i)
        header.addColumn(safesToggles[i].title, firstSafesColumn + i, 26, 26, 26, flags);
    header.setStretchToFitActive(false);
    // The look draws the header black; the framework's dark default would
    // hide the titles on it.
    header.setColour(juce::TableHeaderComponent::textColourId, Colour(0xffededed));
    showlist::setupTable(table);
    addAndMakeVisible(table);

    // Added after the table because the two edit buttons lie over its header, and later siblings
    // are drawn on top.
    const std::pair<iButton*, Icon> both[] = { { &nameEdit, iconName }, { &notesEdit, iconNotes }, { &save, iconSave },
                                               { &load, iconLoad },     { &undo, iconUndo },       { &copy, iconCopy },
                                               { &paste, iconPaste },   { &remove, iconDelete } };
    for (const auto& [b, icon] : both)
    {
        setupIcon(*b, icon, this);
        addAndMakeVisible(*b);
    }
    if (editorShow)
    {
        const std::pair<std::unique_ptr<iButton>*, Icon> editorOnly[] = {
            { &import, iconImport },             { &exportButton, iconExport },       { &select, iconSelect },
            { &saveSettings, iconSettingsSave }, { &loadSettings, iconSettingsLoad }
        };
        for (const auto& [b, icon] : editorOnly)
        {
            *b = std::make_unique<iButton>();
            setupIcon(**b, icon, this);
            addAndMakeVisible(**b);
        }
    }
    if (select)
        select->setParam(local->scenes->select);
    undo.setToggleState(local->undopoint->value > 0, juce::dontSendNotification);
    for (int i = 0; i < safesCount; ++i)
    {
        safes[i] = std::make_unique<tButton>(safesToggles[i].text, 0);
        // A click must not flip the button by itself: its state follows the bits of the selected
        // scene and is set in refreshList.
        safes[i]->setClickingTogglesState(false);
        safes[i]->addListener(this);
        addAndMakeVisible(*safes[i]);
    }
    showpage::setupNameBox(nameBox);
    showpage::setupNameBox(notesBox);
    addChildComponent(nameBox);
    addChildComponent(notesBox);
    // Has to stay last: setting the size calls resized, which uses the table and the buttons made
    // above.
    setSize(880, 502);
}

// The table is a member and outlives this body, so it must let go of its model before the rest of
// the object is taken down.
SceneControl::~SceneControl() { table.setModel(nullptr); }

// Runs in the constructor's initialiser list, before the table exists, so it may only capture
// this; no hook may be called until construction is done.
EntryActions::Hooks SceneControl::actionHooks()
{
    EntryActions::Hooks h;
    h.hasData = [this](int n) { return hasData(n); };
    h.nameOf = [this](int n) { return latin1_textOf(scene(n)->nameText); };
    h.load = [this](int n) { loadScene(n); };
    h.copy = [this](int n) { copyScene(n); };
    h.paste = [this](int n) { pasteScene(n); };
    h.remove = [this](int n) { deleteScene(n); };
    // Does the editor's part of deleteScene without the redraw, which is left to the refresh hook.
    h.clear = [this](int n) {
        scenes_initScene(n);
        if (preset != nullptr)
            preset->fileio->clearPreset(Cfileio::sceneFilename(n));
    };
    h.refresh = [this] { updateScreen(); };
    return h;
}

// ---------------------------------------------------------------- drawing

void SceneControl::paint(juce::Graphics& g)
{
    g.setColour(Colour(0xff111111));
    g.fillRect(5, 5, 720, 492);
    g.fillRect(732, 5, 136, 174);
    g.fillRect(732, 184, 136, 190);
    if (editorShow)
        g.fillRect(732, 422, 136, 75);
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
    g.drawText(editorShow ? "Scene (Edit)" : "Scene (Mixer)", 730, 6, 140, 20, juce::Justification::centred);
    g.drawText("Scene Safes", 740, 186, 260, 20, juce::Justification::centredLeft);
    if (editorShow)
        g.drawText("Current Settings", 730, 423, 140, 20, juce::Justification::centred);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    struct Label
    {
        const char* text;
        int x, y, w;
        bool editorOnly;
    };
    // Captions sit under their buttons. Those flagged editorOnly are skipped on the mixer page,
    // where the buttons do not exist.
    static const Label labels[] = {
        { "Save", 736, 58, 42, false },   { "Copy", 736, 110, 42, false },  { "Load", 778, 58, 42, false },
        { "Paste", 778, 110, 42, false }, { "Undo", 820, 58, 42, false },   { "Delete", 820, 110, 42, false },
        { "Import", 736, 162, 42, true }, { "Export", 778, 162, 42, true }, { "Select", 820, 162, 42, true },
        { "Save", 730, 480, 70, true },   { "Load", 800, 480, 70, true },
    };
    for (const Label& l : labels)
        if (editorShow || !l.editorOnly)
            g.drawText(l.text, l.x, l.y, l.w, 16, juce::Justification::centred);
}

void SceneControl::resized()
{
    table.setBounds(10, 10, 710, 482);
    // Both edit buttons lie in the header row, right of their titles: the name column starts at 10
    // + 32 = 42 and the notes column at 42 + 180 = 222.
    nameEdit.setBounds(86, 11, 24, 24);
    notesEdit.setBounds(260, 11, 24, 24);
    const std::pair<iButton*, juce::Point<int>> places[] = {
        { &save, { 740, 25 } }, { &load, { 782, 25 } },  { &undo, { 824, 25 } },
        { &copy, { 740, 77 } }, { &paste, { 782, 77 } }, { &remove, { 824, 77 } },
    };
    for (const auto& [b, at] : places)
        b->setBounds(at.x, at.y, 36, 36);
    if (editorShow)
    {
        import->setBounds(740, 129, 36, 36);
        exportButton->setBounds(782, 129, 36, 36);
        select->setBounds(824, 129, 36, 36);
        saveSettings->setBounds(747, 446, 36, 36);
        loadSettings->setBounds(816, 446, 36, 36);
    }
    // The buttons are 26 high but 20 apart, so neighbours overlap by 6. The eighth runs from 344
    // to 370, just inside the panel that ends at 374.
    for (int i = 0; i < safesCount; ++i)
        safes[i]->setBounds(740, 204 + 20 * i, 120, 26);
}

int SceneControl::getNumRows() { return sceneCount; }

void SceneControl::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    // The range test comes first so that marks is not indexed outside its bounds.
    const bool marked = row >= 0 && row < sceneCount && marks[static_cast<size_t>(row)];
    showlist::paintRowBackground(g, width, height, row == currentScene, selected, marked);
}

// The columns that are neither number, name nor notes show a marker instead of text. Scene 0 gets
// the grey marker in all of them, whatever its bits are; other scenes get the blue one where the
// bit is set.
void SceneControl::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (row < 0 || row >= sceneCount)
        return;
    const Csceneentry* entry = scene(row);
    juce::String text;
    if (column == 1)
        text = juce::String(row);
    else if (column == nameColumn)
        text = latin1_textOf(entry->nameText);
    else if (column == notesColumn)
        text = latin1_textOf(entry->notes);
    else if (row == 0)
        g.drawImage(greyMarker, 5, 0, 20, 20, 0, 0, 20, 20);
    else if ((entry->safes->value & safesMask(column)) != 0)
        g.drawImage(blueMarker, 3, 0, 20, 20, 0, 0, 20, 20);
    const bool textColumn = column == nameColumn || column == notesColumn;
    showlist::paintCellText(g, text, width, height,
                            textColumn ? juce::Justification::centredLeft : juce::Justification::centred,
                            row == currentScene, selected);
}

// ---------------------------------------------------------------- helpers

Csceneentry* SceneControl::scene(int n) const { return show->showfile->scenes[n]; }

// Tests the range before touching the entry, so callers may pass a selectedScene of -1 and simply
// get false.
bool SceneControl::hasData(int n) const { return n >= 0 && n < sceneCount && isOn(scene(n)->hasdata); }

bool SceneControl::anyMarked() const
{
    return std::any_of(marks.begin(), marks.end(), [](bool m) { return m; });
}

bool SceneControl::consoleInScenes() const { return root->prefs->show_control->value == showlist::scenes; }

// The user's own step (a click, a button, a key of the list's) ends any
// entry in the boxes; what the console changes leaves them as they are.
void SceneControl::updateScreen()
{
    listWasScrolled();
    refreshList();
}

void SceneControl::refreshList()
{
    // With no row selected the bits count as 0 and all the safes buttons go off.
    const int bits = selectedScene >= 0 && selectedScene < sceneCount ? scene(selectedScene)->safes->value : 0;
    for (int i = 0; i < safesCount; ++i)
        safes[i]->setToggleState((bits & safesMask(firstSafesColumn + i)) != 0, juce::dontSendNotification);
    rows.request();
}

void SceneControl::closeBoxes()
{
    for (kTextbox* box : { &nameBox, &notesBox })
    {
        box->resetValue();
        box->setVisible(false);
    }
}

// Drops a half-entered new scene: the scratch texts are emptied as well as the boxes closed. The
// record of the emptied name does nothing, because processMessage asks for a name that is not
// empty.
void SceneControl::listWasScrolled()
{
    setText(local->scenes->name, "");
    setText(local->scenes->notes, "");
    closeBoxes();
}

// The table reports a selection only when it changes, so selectedScene is set here too. The two
// flags keep the list from scrolling and deselect the other rows.
void SceneControl::selectRow(int row)
{
    table.selectRow(row, true, true);
    selectedScene = row;
}

// The table passes -1 when no row is left selected, so users of selectedScene have to allow for
// that.
void SceneControl::selectedRowsChanged(int lastRowSelected) { selectedScene = lastRowSelected; }

// ---------------------------------------------------------------- clicks

void SceneControl::cellClicked(int row, int column, const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown() || row < 0 || row >= sceneCount)
        return updateScreen();
    // In select mode a click marks or unmarks a scene and leaves the selection alone. Empty scenes
    // cannot be marked.
    if (isOn(local->scenes->select))
    {
        if (hasData(row))
            marks[static_cast<size_t>(row)] = !marks[static_cast<size_t>(row)];
        return updateScreen();
    }
    selectRow(row);
    control->pos->setInt(row);
    // The name and notes branches return early on purpose: updateScreen closes the boxes, so
    // reaching it would hide the box just opened.
    if (e.mods.isCommandDown() || e.mods.isPopupMenu())
    {
        if (column == 1)
            return;
        if (column == nameColumn)
            return nameClicked(row);
        if (column == notesColumn)
            return notesClicked(row);
        safesClicked(row, column);
    }
    updateScreen();
}

// Only asks for the load: setting control->load brings a record to loadRequested, which does the
// checks and the confirmation. The position goes first so that the request refers to this row.
void SceneControl::cellDoubleClicked(int row, int, const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown() || row < 0 || row >= sceneCount)
        return;
    selectRow(row);
    control->pos->setInt(row);
    control->load->setInt(1);
    updateScreen();
}

void SceneControl::deleteKeyPressed(int) { deleteClicked(); }

void SceneControl::returnKeyPressed(int) { loadClicked(); }

void SceneControl::buttonClicked(juce::Button* b)
{
    // Any button but the two edit buttons ends an entry in progress. This happens before the
    // action, since an action may open a box itself, as saving does.
    if (b != &nameEdit && b != &notesEdit)
        closeBoxes();
    // The side buttons act on the selected scene, through the same path as a click on a safes
    // cell.
    for (int i = 0; i < safesCount; ++i)
        if (b == safes[i].get())
            return safesClicked(selectedScene, firstSafesColumn + i);
    if (b == &save)
        saveClicked();
    else if (b == &load)
        loadClicked();
    else if (b == &undo)
        scene_buttonFunction(2);
    else if (b == &copy)
        copyClicked();
    else if (b == &paste)
        pasteClicked();
    else if (b == &remove)
        deleteClicked();
    else if (b == &nameEdit && selectedScene >= 0)
        nameClicked(selectedScene);
    else if (b == &notesEdit && selectedScene >= 0)
        notesClicked(selectedScene);
    else if (b == import.get())
        importScenes();
    else if (b == exportButton.get())
        exportScenes();
    else if (b == saveSettings.get())
        saveAsScene();
    else if (b == loadSettings.get() && preset != nullptr)
        preset->loadSceneFile();
}

// ---------------------------------------------------------------- names

void SceneControl::nameClicked(int row, int)
{
    if (row < 0 || row >= sceneCount)
        return;
    // A scene in use is renamed in place. For an empty one the text goes to the scratch name, and
    // newNameScene remembers the row, since the selection can move before the name is entered; the
    // record of the scratch name then starts the save.
    Cparam* target = local->scenes->name;
    if (hasData(row))
        target = scene(row)->nameText;
    else
        newNameScene = row;
    notesBox.setVisible(false);
    showpage::showOverCell(nameBox, target, table, row, nameColumn);
}

void SceneControl::notesClicked(int row, int)
{
    if (row < 0 || row >= sceneCount)
        return;
    // An empty scene has no entry to annotate yet, so it must first get a name, which creates it.
    if (!hasData(row))
        return nameClicked(row);
    nameBox.setVisible(false);
    showpage::showOverCell(notesBox, scene(row)->notes, table, row, notesColumn);
}

// ---------------------------------------------------------------- scenes

bool SceneControl::storeScene(int n, const std::function<void(Csceneentry&)>& change)
{
    Csceneentry& entry = *scene(n);
    // Copied into strings, because the pointers to the entry's texts may not keep the old words
    // once change has run.
    const std::string name = entry.nameText->getStringRef(), notes = entry.notes->getStringRef();
    const int safesBefore = entry.safes->value, dataBefore = entry.hasdata->value;
    change(entry);
    if (preset->fileio->saveScene(n))
        return true;
    Preset::alert_write_failed({ Preset::storedPath(Cfileio::sceneFilename(n)) });
    setText(entry.nameText, name.c_str());
    setText(entry.notes, notes.c_str());
    entry.safes->setInt(safesBefore);
    entry.hasdata->setInt(dataBefore);
    return false;
}

void SceneControl::saveScene(int n)
{
    if (n < 0 || n >= sceneCount)
        return;
    Cscenenode& scratch = *local->scenes;
    // The mixer page changes nothing here and only sends the command. A scene in use is sent with
    // its own name and notes, an empty one with the scratch texts.
    if (!editorShow)
    {
        const Csceneentry& entry = *scene(n);
        const bool used = hasData(n);
        if (osc_comm != nullptr)
            osc_comm->send_save_command("scene", n, (used ? entry.nameText : scratch.name)->getStringRef(),
                                        (used ? entry.notes : scratch.notes)->getStringRef(), 0);
        return;
    }
    if (preset == nullptr)
        return;
    // The editor's current settings have to be in the work buffer before storeScene writes the
    // file.
    preset->fileio->stateToWork();
    // Overwriting a scene in use keeps its name and notes. A new one takes the scratch texts, with
    // "-" for an empty name, and is marked as in use; a failed write undoes that mark too.
    storeScene(n, [&](Csceneentry& entry) {
        if (isOn(entry.hasdata))
            return;
        const char* name = scratch.name->getStringRef();
        setText(entry.nameText, *name != 0 ? name : "-");
        setText(entry.notes, scratch.notes->getStringRef());
        entry.hasdata->setInt(1);
    });
}

void SceneControl::loadScene(int n)
{
    if (n < 0 || n >= sceneCount)
        return;
    // The scene becomes the selected one even if it is empty and nothing is loaded.
    selectedScene = n;
    if (!hasData(n))
        return;
    showlist::recall(*show, editorShow, showlist::scenes, n);
    if (editorShow)
    {
        if (preset != nullptr && preset->fileio->loadScene(n))
            table.selectRow(n, true, true);
        return;
    }
    if (osc_comm != nullptr)
        osc_comm->send_load_command("scene", n, 0, 0);
    // A value above 0 lights the undo button, by way of the record of this parameter.
    local->undopoint->setInt(2);
}

// A copy has two halves: the entry goes to scncopy and the stored text to copiedBody. Pasting in
// the editor needs both.
void SceneControl::copyScene(int n)
{
    if (n < 0 || n >= sceneCount)
        return;
    if (scncopy != nullptr)
        scncopy->copy(scene(n));
    takeCopy(n);
}

void SceneControl::takeCopy(int n)
{
    copiedScene = n;
    if (preset == nullptr)
        return;
    Cfileio& io = *preset->fileio;
    // A scene file that has gone must not leave the text of the last
    // operation behind as the copy.
    io.worklen = 0;
    io.sceneToCopy(n);
    // Kept apart from the work buffer, which later saves and loads reuse. If nothing was read,
    // worklen is still 0 and the copy is empty.
    copiedBody.assign(io.buffer.get(), io.buffer.get() + io.worklen);
}

void SceneControl::pasteScene(int n)
{
    // copiedScene is negative until something has been copied.
    if (n < 0 || n >= sceneCount || copiedScene < 0)
        return;
    // The console does the copying itself and needs just the two numbers, source before target.
    if (!editorShow)
    {
        if (osc_comm != nullptr)
            osc_comm->send_copy_command("scene", copiedScene, n, 0);
        return;
    }
    if (preset == nullptr || scncopy == nullptr)
        return;
    Cfileio& io = *preset->fileio;
    // The text came from this same buffer, so it fits. It must be back in place, with its length,
    // before storeScene writes.
    std::copy(copiedBody.begin(), copiedBody.end(), io.buffer.get());
    io.worklen = static_cast<int>(copiedBody.size());
    storeScene(n, [](Csceneentry& entry) { entry.copy(scncopy); });
    updateScreen();
}

void SceneControl::deleteScene(int n)
{
    if (n < 0 || n >= sceneCount)
        return;
    // On the mixer page the entry stays as it is here; only the command goes out, and only for a
    // scene in use.
    if (!editorShow)
    {
        if (hasData(n) && osc_comm != nullptr)
            osc_comm->send_delete_command("scene", n);
        return;
    }
    scenes_initScene(n);
    if (preset != nullptr)
        preset->fileio->clearPreset(Cfileio::sceneFilename(n));
    updateScreen();
}

// Stores a changed name, note or safes setting. The scene's own text is fetched into the work
// buffer first, so that the file is not rewritten with whatever another operation left there.
void SceneControl::editNameNote(int n)
{
    if (!editorShow || !hasData(n) || preset == nullptr)
        return;
    takeCopy(n);
    if (!preset->fileio->saveScene(n))
        Preset::alert_write_failed({ Preset::storedPath(Cfileio::sceneFilename(n)) });
}

void SceneControl::safesClicked(int row, int column)
{
    if (row < 0 || row >= sceneCount || column < firstSafesColumn || column >= firstSafesColumn + safesCount)
        return;
    Cparam* bits = scene(row)->safes;
    // Exclusive or flips one bit: with a mask of 4, bits of 5 become 1, and a second click makes
    // them 5 again. Storing or sending follows from the record of the change, which counts if the
    // row is selected, as both callers see to.
    bits->setInt(bits->value ^ safesMask(column));
}

// ---------------------------------------------------------------- buttons

void SceneControl::saveClicked()
{
    if (selectedScene < 0 || selectedScene >= sceneCount)
        return;
    if (hasData(selectedScene))
    {
        if (isOn(root->prefs->confirm_overwrite) && !askOk("Overwrite scene: ", actions.numberedName(selectedScene)))
            return;
        saveScene(selectedScene);
    }
    nameClicked(selectedScene);
}

void SceneControl::loadClicked() { actions.load(selectedScene); }

void SceneControl::copyClicked() { actions.copy(selectedScene, paste); }

void SceneControl::pasteClicked() { actions.paste(selectedScene, copiedScene); }

void SceneControl::deleteClicked() { actions.remove(selectedScene, marks); }

// ---------------------------------------------------------------- files

void SceneControl::saveAsScene()
{
    if (preset == nullptr)
        return;
    preset->fileio->stateToWork();
    preset->saveAsScene(true, "");
}

void SceneControl::importScenes()
{
    juce::String patterns = "*.scn";
    // Builds "*.scn, *.001;*.002" and so on up to "*.100". Numbers are padded to three digits, and
    // every tenth step (k = 1, 11, 21) starts a new group with a comma.
    for (int k = 1; k <= 100; ++k)
        patterns << (k % 10 == 1 ? ", " : ";") << "*." << juce::String(k).paddedLeft('0', 3);
    // Import starts at the current position, and the last hook marks each entry it is given as in
    // use.
    actions.importFiles({ "Please select scene(s) you want to import...", patterns, hasSceneHeader,
                          Cfileio::sceneFilename, &Cfileio::getSceneHeader },
                        control->pos->value, [this](int n) { scene(n)->hasdata->setInt(1); });
}

void SceneControl::exportScenes()
{
    if (preset == nullptr)
        return;
    // Without marks the selected scene alone goes through a save dialog, after its text has been
    // copied. With marks the whole set goes to exportMarked, where hasData tells for each number
    // whether there is something to write.
    if (!anyMarked())
    {
        if (!hasData(selectedScene))
            return;
        copyScene(selectedScene);
        preset->saveAsScene(false, scene(selectedScene)->nameText->getStringRef());
        return;
    }
    exportMarked("Export selected scene files to...", ".scn", *preset->fileio, marks,
                 [this](int k) {
                     return ExportEntry{ hasData(k), latin1_textOf(scene(k)->nameText), Cfileio::sceneFilename(k) };
                 });
}

// ---------------------------------------------------------------- records

void SceneControl::setCurrentFrom(int current)
{
    currentScene = showlist::currentEntry(*show, editorShow, showlist::scenes, current, &Ccueentry::scene);
}

void SceneControl::loadRequested()
{
    if (!hasData(selectedScene))
        alert_show_warning("Sorry, scene is empty!", " ");
    else
    {
        if (!consoleInScenes())
            show->current->setInt(-1);
        // The question is skipped when the preference is off or when goscene holds a scene number,
        // that is 0 or more.
        if (!isOn(root->prefs->confirm_sceneload) || root->action->goscene->value >= 0)
            loadScene(selectedScene);
        else
        {
            char number[16];
            // Scene 7 gives "#07: ", followed by its name.
            myspf(number, "#%02d: ", selectedScene);
            if (askOk("Load Scene?", TRANS(juce::String(number) + latin1_textOf(scene(selectedScene)->nameText))))
                loadScene(selectedScene);
        }
    }
    // Ends the request on each path, also after a refusal or an empty scene. The record of this 0
    // is ignored, since processMessage acts on nonzero values.
    control->load->setInt(0);
}

int SceneControl::rowOf(const Cparam* p) const
{
    const int row = showlist::rowOf(p, show->showfile->scenes);
    if (row < 0)
        return -1;
    const Csceneentry& e = *scene(row);
    // Only the name, notes and safes count as edits of an entry. Its other parameters, such as
    // hasdata, give -1, so their records fall through to the plain redraw and do not cause a store
    // or a send.
    return p == e.nameText || p == e.notes || p == e.safes ? row : -1;
}

bool SceneControl::editedInBox(const Cparam* p) const
{
    return p == nameBox.param || p == notesBox.param;
}

void SceneControl::closeBoxesOfEmptiedScenes()
{
    for (kTextbox* box : { &nameBox, &notesBox })
        showlist::closeBoxIfGone(*box, [this](const Cparam* p) {
            // A box on the scratch name belongs to no entry, so rowOf gives -1 and the box for a
            // new scene stays open.
            const int row = rowOf(p);
            return row >= 0 && !hasData(row);
        });
}

// A change the user made to an entry (its box's Return, a safes click) goes
// to the console for that entry, whichever row the console selected since.
void SceneControl::entryChanged(int row, bool fromConsole)
{
    // A change to an empty scene is neither stored nor sent; only the boxes and the list are
    // brought up to date.
    if (hasData(row))
    {
        if (editorShow)
            editNameNote(row);
        // The console's own entry is shown, never sent back: an echo
        // could overwrite a newer change made there meanwhile.
        else if (!fromConsole)
        {
            const Csceneentry& entry = *scene(row);
            if (osc_subs != nullptr)
                osc_subs->sendParam(entry.safes);
            scenes_console_renameScene(entry.nameText->getStringRef(), entry.notes->getStringRef(), row);
        }
    }
    closeBoxesOfEmptiedScenes();
    refreshList();
}

// The order of the branches matters: an entry change is caught by rowOf before the general show
// branch, which only redraws. Other rows' changes are taken as edits only if one of the boxes is
// open on them.
void SceneControl::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    Cscenenode& scratch = *local->scenes;
    if (p == show->current)
    {
        setCurrentFrom(p->value);
        refreshList();
    }
    else if (p == control->pos)
    {
        // selectedScene is updated even if the table already shows the row. The comparison keeps a
        // selection made by a click from being applied and redrawn a second time.
        selectedScene = p->value;
        if (table.getSelectedRow(0) != p->value)
        {
            table.selectRow(p->value, true, true);
            refreshList();
        }
    }
    else if (p == control->load)
    {
        if (p->value != 0)
            loadRequested();
    }
    else if (const int row = rowOf(p); row >= 0 && (row == selectedScene || editedInBox(p)))
        entryChanged(row, record_fromConsole(*record));
    else if (p == scratch.select)
    {
        // Leaving select mode drops the marks, so a later export or delete does not act on a set
        // that is no longer being chosen.
        if (p->value == 0)
            marks.fill(false);
        if (select)
            select->setToggleState(p->value != 0, juce::dontSendNotification);
        updateScreen();
    }
    else if (record->type == NODE_LOCAL)
    {
        // Both pages receive this record, as they share the scratch name. The tab index lets only
        // the open one save: 1 for the editor, 5 for the mixer.
        if (p == scratch.name && scratch.tabidx->value == (editorShow ? editorTab : consoleTab) &&
            *p->getStringRef() != 0)
        {
            const juce::String text = juce::String(newNameScene) + TRANS(": ") + latin1_textOf(p);
            if (!isOn(root->prefs->confirm_general) || askOk("Save scene?", TRANS(text)))
                saveScene(newNameScene);
            // Clears the scratch texts whether the scene was saved or refused, so the next new
            // scene starts empty.
            listWasScrolled();
        }
        else if (p == local->undopoint)
            undo.setToggleState(p->value > 0, juce::dontSendNotification);
    }
    else if (record->type == NODE_SHOW)
    {
        closeBoxesOfEmptiedScenes();
        refreshList();
    }
}
