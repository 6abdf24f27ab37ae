// The editor's secondary windows. Each shows one content component that it
// does not own (a module or a section kept by the main view), keeps its
// place and open flag in a `/-guiprefs/windows` entry and, where it has a
// maximise button, uses that button as a pin that keeps the window on top.
// Closing always deletes the window; showing again builds a new one that
// restores the stored place.
#pragma once

#include "pageapi/MeterRequester.h"
#include "widgets/frontwindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// The `/-guiprefs/windows` entries, one per window.
namespace winstate
{
constexpr int main = 0;
constexpr int setup = 1;
constexpr int routing = 2;
constexpr int scenes = 3;
constexpr int library = 4;
constexpr int monitor = 5;
constexpr int recorder = 6;
constexpr int editassign = 7;
constexpr int setA = 8; // setB and setC follow
constexpr int meter = 11;
constexpr int rta = 12;
constexpr int buses1 = 13;
constexpr int buses2 = 14;
constexpr int matrix = 15;
constexpr int dcas = 16;
constexpr int user1 = 17;
constexpr int user2 = 18;
constexpr int fx1 = 19; // fx2 to fx8 follow
constexpr int mainmtr = 27;
constexpr int dcaspill = 28;
constexpr int count = 29;
} // namespace winstate

// One row of the window table.
struct ToolWindowKind
{
    const char* title;       // null: named when shown (the user windows)
    int width;               // base size; 0 for the windows fitted to their section
    int height;
    int buttons;             // title-bar buttons (juce::DocumentWindow flags)
    int pin;                 // `winontop` flag, -1 for none
    int screen;              // the console screen that opens it, 0 for none
    int batch;               // meter batch requested on show, -1 for none
    bool cancelsBatch;       // "/unsubscribe" of that batch on close
    bool resetAfterRestore;  // a restored state gets the base size back
    bool keepsSize;          // left alone by a size reset
    bool notifiesSelection;  // closing refreshes the pages of the selection
    bool belowTitleBar;      // the base height is the content's: the title bar comes on top
};

class ToolWindow : public juce::DocumentWindow, public MeterRequester
{
public:
    static constexpr juce::uint32 background = 0xff2f2f2f;
    static constexpr juce::uint32 titleText = 0xff63a9ff;

    // A window of the table's row for entry (every entry but the main
    // window's and the effect slots', whose windows are made elsewhere),
    // named title (the row's title when empty), at the base size; on the
    // desktop once it is first shown in front.
    explicit ToolWindow(int entry, const juce::String& title = {});
    // Stores the window's place in its entry.
    ~ToolWindow() override;
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    // Escape without a modifier closes.
    bool keyPressed(const juce::KeyPress& key) override;
    // Clears the open flag, then deletes the window, unless the console's
    // screen selection opened it: that screen is left and the window stays
    // until the selection's change has come back through the dispatch.
    void closeButtonPressed() override;
    // The pin: flips the window group's `winontop` flag.
    void maximiseButtonPressed() override;

    int getEntry() const { return entry; }
    const ToolWindowKind& getKind() const { return kind; }
    // The size the window returns to after a GUI-scale change; for a window
    // fitted to its section, the section's size and the frame.
    juce::Rectangle<int> baseSize() const;
    // Sizes the window around content (2 pixels of frame, the title bar).
    void fitTo(const juce::Component& content);
    // Keeps the window on top as the pin flag says and shows the flag on
    // the maximise button.
    void applyPin();
    // The row's batch while the window is on screen.
    void addShownBatches(MeterBatches& batches) const override;
    // Shows the window in front (FrontWindow); true when it takes the
    // keyboard focus.
    bool showInFront() { return front.showInFront(); }

private:
    const int entry;
    const ToolWindowKind& kind;
    FrontWindow front{ *this };
};

// The process-wide window handles, one per state entry (entry 0 and the
// effect slots' entries stay empty). A handle owns its window: whoever
// clears it deletes the window.
std::unique_ptr<ToolWindow>& toolwindow_handle(int entry);
ToolWindow* toolwindow_find(int entry);

// The stored window-state text to place a tool window by, or nothing when
// it is too short or cannot describe a window on the screens.
std::optional<juce::String> toolwindow_usableState(const juce::String& state);

// Moves a placed window, as little as needed, to lie on the screen it is
// most on, its title bar first: a place stored on a larger screen would
// leave it partly off a smaller one. Its size stays: a window larger than
// the screen keeps its top left corner on it.
void toolwindow_keepOnScreen(juce::Component& window);
