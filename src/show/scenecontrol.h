// The scene list page of the show window, one for each show: the 100 scenes
// in a table with their name, notes and safes, and the buttons that save,
// load, copy, paste and delete them. The editor-show page keeps its scenes as
// scene files and adds import, export, multi-selection and the "Current
// Settings" box; the console-show page asks the console to act on its own
// show. The page holds no scene data: it redraws from the change records the
// main view hands to processMessage.
#pragma once

#include "entryactions.h"

#include "showlist.h"
#include "widgets/buttoncontrol.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Cparam;
class Cscenecontrol;
class Csceneentry;
class Cshow;
struct sMSG;

class SceneControl : public juce::Component, public juce::TableListBoxModel, public juce::Button::Listener
{
public:
    static constexpr int sceneCount = 100;
    static constexpr int safesCount = 8;
    static constexpr int firstSafesColumn = 4;

    explicit SceneControl(bool editorShow);
    ~SceneControl() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent&) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent&) override;
    void listWasScrolled() override;
    void selectedRowsChanged(int lastRowSelected) override;
    void deleteKeyPressed(int lastRowSelected) override;
    void returnKeyPressed(int lastRowSelected) override;
    void buttonClicked(juce::Button*) override;

    void processMessage(const sMSG* record);
    // Ends any entry in the boxes and redraws the list.
    void updateScreen();

    void nameClicked(int row, int = 0);
    void notesClicked(int row, int = 0);
    void saveScene(int n);
    void loadScene(int n);
    void copyScene(int n);
    void pasteScene(int n);
    void deleteScene(int n);
    void editNameNote(int n);
    void saveAsScene();
    void importScenes();
    void exportScenes();
    void safesClicked(int row, int column);

    // The button actions with their questions.
    void saveClicked();
    void loadClicked();
    void copyClicked();
    void pasteClicked();
    void deleteClicked();

    // The safes bit a column id (4-11) shows.
    static int safesMask(int column) { return 256 >> (column - firstSafesColumn); }

    const bool editorShow;
    Cshow* const show;
    Cscenecontrol* const control;
    // Load, Copy, Paste, Delete and Import, as the snippet page does them.
    const EntryActions actions;

    int currentScene = -1;
    int selectedScene = 0;
    int newNameScene = 0;
    int copiedScene = -1;
    std::array<bool, sceneCount> marks{};

    juce::TableListBox table;
    showlist::TableRefresh rows{ table };
    kTextbox nameBox;
    kTextbox notesBox;
    iButton nameEdit, notesEdit;
    iButton save, load, undo, copy, paste, remove;
    std::unique_ptr<iButton> import, exportButton, select, saveSettings, loadSettings;
    std::array<std::unique_ptr<tButton>, safesCount> safes;

private:
    Csceneentry* scene(int n) const;
    bool hasData(int n) const;
    bool anyMarked() const;
    // The console's show mode is "SCENES".
    bool consoleInScenes() const;
    void closeBoxes();
    void selectRow(int row);
    void setCurrentFrom(int current);
    EntryActions::Hooks actionHooks();
    // Scene file n as the text Paste writes; copiedScene becomes n.
    void takeCopy(int n);
    // A load request: the empty-scene message or the load, asked first
    // when wanted.
    void loadRequested();
    // The row of the scene entry p belongs to (its name, notes or safes), or
    // -1.
    int rowOf(const Cparam* p) const;
    // True for the parameter a box of the list edits, shown or not: an entry
    // ended by a click on another row is stored after that click selected
    // the row and closed the box, and is the user's all the same.
    bool editedInBox(const Cparam* p) const;
    void entryChanged(int row, bool fromConsole);
    void closeBoxesOfEmptiedScenes();
    // Redraws the list around the boxes, which keep what the user typed.
    void refreshList();
    // Stores the work buffer as scene file n, the entry changed by change
    // first; when the file cannot be written the entry gets its old values
    // back and the failure is reported.
    bool storeScene(int n, const std::function<void(Csceneentry&)>& change);

    // The text of the last copied scene, kept apart from the file layer's
    // work buffer, which later saves and exports refill.
    std::vector<char> copiedBody;
    juce::Image greyMarker, blueMarker;
};
