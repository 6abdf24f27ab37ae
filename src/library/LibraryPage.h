// What the three preset library pages (channel, effects, routing) share:
// the table of the library's 100 slots, the name editor over a row, the six
// image buttons, the marks of the multi-select mode, the questions before a
// slot is recalled, overwritten, renamed or deleted, and the change records
// the library window hands on. A page adds its own column, its own controls
// on the right and the way it recalls a slot.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/textbox.h"

#include "model/preset.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class Clibpreset;
class Cparam;
struct sMSG;

class LibraryPage : public juce::Component, public juce::TableListBoxModel, public juce::Button::Listener
{
public:
    static constexpr int slots = 100;
    static constexpr int rowHeight = 20;
    static constexpr int nameColumn = 2;
    static constexpr int thirdColumn = 3;

    // How a page differs from the others.
    struct Tlayout
    {
        int kind; // 0 channel, 1 effects, 2 routing
        Cparam* scratchName;
        int tableWidth;
        int nameWidth;
        const char* thirdTitle; // null: no third column
        int thirdWidth;
        int rightPanelHeight;
        const char* loadQuestion;
    };

    explicit LibraryPage(const Tlayout& layout);
    ~LibraryPage() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent& e) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    void listWasScrolled() override;
    void selectedRowsChanged(int lastRow) override;
    void deleteKeyPressed(int row) override;
    void returnKeyPressed(int row) override;
    void buttonClicked(juce::Button* b) override;

    // Opens the name editor over row: on the slot's own name when it holds
    // a preset (a rename), else on the page's scratch name (a new preset).
    void nameClicked(int row);
    void deletePreset(int slot);
    // A change record ('N') the library window hands on.
    void processMessage(const sMSG* record);

    const Tlayout layout;
    int currentRow = 0;
    int newSlotRow = -1;
    Tpresetselection marks{};

    juce::TableListBox table;
    kTextbox nameEditor;
    iButton load, save, remove, select, import, exportButton;
    // The recall scope toggles of the channel and routing pages.
    std::vector<std::unique_ptr<tButton>> scope;

protected:
    Clibpreset* slot(int row) const;
    bool holdsPreset(int row) const;
    juce::String numberedName(int row, const juce::String& name) const;
    void refresh();

    // One toggle per label from top down, bound to toggles[i].
    void addScopeToggles(const char* const* labels, Cparam* const* toggles, int count, int top);

    // Recalls a slot that holds a preset, without a question.
    virtual void recall(int row) = 0;
    // The third column of a slot that holds a preset: pictures, text or both.
    virtual void paintThirdColumn(juce::Graphics&, int /*row*/, int /*width*/, int /*height*/) {}
    virtual juce::String thirdText(int /*row*/) const { return {}; }
    virtual bool greyed(int /*row*/) const { return false; }
    // The page's own title, captions and pictures on the right.
    virtual void paintOwn(juce::Graphics&) {}
    // The page's own records, after the shared ones.
    virtual void processOwn(const Cparam*, int /*nodeKind*/) {}

private:
    void loadClicked();
    void saveClicked();
    void deleteClicked();
    void importClicked();
    void exportClicked();
    void toggleMark(int row);
    bool anyMarked() const;
    void scratchNameCommitted();
    void slotNameChanged(int row);

    int scopeTop = 0;
};
