/*
 * Gives every tool window its fixed traits from one table row, chosen by its window entry, and
 * holds the open windows in an array of owning handles indexed the same way. A window keeps a
 * reference to its row, and closing, pinning, sizing and meter requests all branch on that row's
 * fields. Open flags, pins and places live in the preference tree, so root must exist from a
 * window's construction until its destructor has written the place back. The two free functions at
 * the end serve the code that places a window: one filters a stored state, the other corrects a
 * position.
 */
#include "ToolWindow.h"
#include "windowstate.h"

#include "MainContentComponent.h"

#include "link/OscSubscription.h"
#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/windowplace.h"

#include <array>
#include <climits>

// The window table, the handles and the preference tree's own window list share one index, so a
// new entry must be added to all of them together.
static_assert(winstate::count == Clocalprefs::windowCount, "one handle per window entry");

namespace
{
constexpr int someButtons = juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton;
constexpr int allButtons = juce::DocumentWindow::allButtons;
// Shorter stored states hold no place.
constexpr int usableStateLength = 11;
constexpr int largestWindow = 10000;
constexpr int provisionalSize = 100;
// Replaces the recorder row's 880 by 510 while reccompact is set; see baseSize().
constexpr int compactRecorderWidth = 380;
constexpr int compactRecorderHeight = 410;

// title, size, buttons, pin, screen, batch, cancels, reset, keeps, selection, below title bar
const ToolWindowKind setupKind{ "Setup", 600, 406, someButtons, -1, 3, -1, false, true, false, false, true };
const ToolWindowKind routingKind{ "Routing", 1002, 570, someButtons, -1, 2, -1, false, true, false, false, false };
const ToolWindowKind sceneKind{ "Show Control", 880, 570, allButtons, 2, 8, -1, false, true, false, false, false };
const ToolWindowKind libraryKind{ "Library", 680, 570, allButtons, 5, 4, -1, false, false, false, false, false };
const ToolWindowKind monitorKind{ "Monitor", 700, 406, allButtons, 6, 6, 11, true, false, false, false, false };
const ToolWindowKind recorderKind{ "Recorder", 880, 510, allButtons, 1, 7, 12, true, true, false, false, false };
const ToolWindowKind editAssignKind{ "Edit Assigns", 800, 496, someButtons, -1, 9, -1, false, false, false, false, false };
// The three assign sets share pin flag 7. Pinning one applies it to that window at once; another
// set's window follows when its own applyPin() runs.
const ToolWindowKind setAKind{ "Assign Set A", 252, 320, allButtons, 7, 0, -1, false, false, false, false, false };
const ToolWindowKind setBKind{ "Assign Set B", 252, 320, allButtons, 7, 0, -1, false, false, false, false, false };
const ToolWindowKind setCKind{ "Assign Set C", 252, 320, allButtons, 7, 0, -1, false, false, false, false, false };
const ToolWindowKind meterKind{ "Meters", 810, 474, allButtons, 3, 1, 1, false, true, false, false, false };
const ToolWindowKind rtaKind{ "RTA", 780, 430, allButtons, 4, 0, 15, true, false, true, true, false };
// Width 0 leaves the window at the provisional 100 by 100 until it is fitted to its content.
const ToolWindowKind buses1Kind{ "Bus 1-8", 0, 0, allButtons, 8, 0, -1, false, false, false, false, false };
const ToolWindowKind buses2Kind{ "Bus 9-16", 0, 0, allButtons, 9, 0, -1, false, false, false, false, false };
const ToolWindowKind matrixKind{ "Matrix/Main", 0, 0, allButtons, 10, 0, -1, false, false, false, false, false };
const ToolWindowKind dcasKind{ "DCA 1-8", 0, 0, allButtons, 11, 0, -1, false, false, false, false, false };
const ToolWindowKind user1Kind{ nullptr, 0, 0, allButtons, 12, 0, -1, false, false, true, false, false };
const ToolWindowKind user2Kind{ nullptr, 0, 0, allButtons, 13, 0, -1, false, false, true, false, false };
const ToolWindowKind mainMeterKind{ "Main", 130, 270, allButtons, 15, 0, -1, false, true, false, false, false };
const ToolWindowKind dcaSpillKind{ "DCA Spill", 0, 0, allButtons, 14, 0, -1, false, false, false, false, false };

// The position is the entry number: setup is 1, the main meter 27, the DCA spill 28. Entries 0 and
// 19 to 26 are null, and since the constructor dereferences its row without a test, no ToolWindow
// may be built for them.
const std::array<const ToolWindowKind*, winstate::count> windowTable = {
    nullptr,      &setupKind,   &routingKind, &sceneKind,  &libraryKind, &monitorKind,    &recorderKind,
    &editAssignKind, &setAKind, &setBKind,    &setCKind,   &meterKind,   &rtaKind,        &buses1Kind,
    &buses2Kind,  &matrixKind,  &dcasKind,    &user1Kind,  &user2Kind,   nullptr,         nullptr,
    nullptr,      nullptr,      nullptr,      nullptr,     nullptr,      nullptr,         &mainMeterKind,
    &dcaSpillKind,
};

// Each handle must be emptied while root still exists, because the window's destructor writes into
// the tree.
std::array<std::unique_ptr<ToolWindow>, winstate::count> handles;

Cwindowstate* stateEntry(int entry) { return root->guiprefs->windows[entry]; }

bool validEntry(int entry) { return entry >= 0 && entry < winstate::count; }
} // namespace

std::unique_ptr<ToolWindow>& toolwindow_handle(int entry)
{
    // A debug assertion only. An index that may be out of range goes through toolwindow_find(),
    // which answers null for it.
    jassert(validEntry(entry));
    return handles[static_cast<size_t>(entry)];
}

ToolWindow* toolwindow_find(int entry) { return validEntry(entry) ? toolwindow_handle(entry).get() : nullptr; }

// The base class is built before the member kind is bound, so its arguments read the table
// directly. The final false keeps the window off the desktop for now.
ToolWindow::ToolWindow(int entryIndex, const juce::String& title)
    : juce::DocumentWindow(title.isNotEmpty() ? title : juce::String(windowTable[entryIndex]->title),
                           juce::Colour(background), windowTable[entryIndex]->buttons, false),
      entry(entryIndex), kind(*windowTable[entryIndex])
{
    setColour(juce::DocumentWindow::textColourId, juce::Colour(titleText));
    setUsingNativeTitleBar(false);
    setResizable(false, false);
    // Big enough first for the whole title bar, which the framework shortens
    // in a window lower than it: a window fitted to its section, or whose
    // title bar comes on top of its base height, sizes by it.
    setSize(provisionalSize, provisionalSize);
    if (kind.width > 0)
    {
        const auto base = baseSize();
        setSize(base.getWidth(), base.getHeight());
    }
}

ToolWindow::~ToolWindow()
{
    // Runs however the window goes, since clearing its handle is enough to store the place.
    const std::string state = windowplace_state(*this);
    stateEntry(entry)->state->setString(state.c_str(), static_cast<int>(state.size()));
}

bool ToolWindow::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey || key.getModifiers().isAnyModifierKeyDown())
        return false;
    // This may delete the window, so nothing after it may touch a member.
    closeButtonPressed();
    return true;
}

void ToolWindow::closeButtonPressed()
{
    // The window may be gone after the second step: what follows it reads
    // only this copy.
    const ToolWindowKind closing = kind;
    stateEntry(entry)->actpage->setInt(0);
    // With the Meters window (screen 1) and oldscreen also 1, only the console's screen is set to
    // 0 and the window lives on. In the other case the reset deletes this object. Rows with screen
    // 0 take the second path whatever oldscreen is.
    if (closing.screen != 0 && oldscreen == closing.screen)
        root->stat->screen->setInt(0);
    else
        toolwindow_handle(entry).reset();
    if (closing.cancelsBatch && osc_subs != nullptr)
        osc_subs->send_unsubscribe(closing.batch);
    // Announces the selection without changing its value; only the RTA row asks for it.
    if (closing.notifiesSelection)
        root->stat->selidx->notify(root->stat->selidx);
}

void ToolWindow::maximiseButtonPressed()
{
    if (kind.pin < 0)
        return;
    Cparam* pin = root->guiprefs->winontop[kind.pin];
    pin->setInt(pin->value != 0 ? 0 : 1);
    applyPin();
}

void ToolWindow::applyPin()
{
    const bool pinned = kind.pin >= 0 && root->guiprefs->winontop[kind.pin]->value != 0;
    // Also runs for an unpinned window that is still on top, which is how a pin is released; a
    // window that is neither is left alone.
    if (pinned || isAlwaysOnTop())
        setAlwaysOnTop(pinned);
    // Null for rows without a maximise button. The state is set silently, as it only displays the
    // flag.
    if (auto* button = getMaximiseButton())
        button->setToggleState(pinned, juce::dontSendNotification);
}

void ToolWindow::addShownBatches(MeterBatches& batches) const
{
    // The test for -1 must come before the cast, which would turn it into a huge index.
    if (kind.batch >= 0 && meterrequester_onScreen(*this))
        batches.set(static_cast<size_t>(kind.batch));
}

juce::Rectangle<int> ToolWindow::baseSize() const
{
    if (kind.width == 0)
    {
        const auto* content = getContentComponent();
        // Before there is content, the current bounds stand in. The sum must match fitTo(), or a
        // fitted window would change size when it returns to its base size.
        return content == nullptr ? getLocalBounds()
                                  : juce::Rectangle<int>(content->getWidth() + 2,
                                                         content->getHeight() + getTitleBarHeight() + 2);
    }
    if (entry == winstate::recorder && root->guiprefs->reccompact->value != 0)
        return { compactRecorderWidth, compactRecorderHeight };
    return { kind.width, kind.height + (kind.belowTitleBar ? getTitleBarHeight() : 0) };
}

void ToolWindow::fitTo(const juce::Component& content)
{
    // A 400 by 300 section under a 26-pixel title bar gives a window of 402 by 328.
    setSize(content.getWidth() + 2, content.getHeight() + getTitleBarHeight() + 2);
}

std::optional<juce::String> toolwindow_usableState(const juce::String& state)
{
    if (state.length() < usableStateLength)
        return std::nullopt;
    // Passing true asks for the displays' user areas, without task bars and the like. The result
    // can still be empty for a state that is long enough.
    return windowstate_usable(state, juce::Desktop::getInstance().getDisplays().getRectangleList(true),
                              { 1, largestWindow });
}

void toolwindow_keepOnScreen(juce::Component& window)
{
    const auto bounds = window.getBounds();
    // Only the position of the corrected rectangle is used, so the size stays even if the
    // rectangle was made smaller.
    window.setTopLeftPosition(windowstate_onScreen(bounds, windowstate_usableArea(bounds)).getPosition());
}
