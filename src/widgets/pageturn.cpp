#include "widgets/pageturn.h"

#include "model/logic.h"
#include "model/os_msg.h"
#include "widgets/keepfocus.h"
#include "widgets/textbox.h"

#include <utility>

namespace
{
// How often a waiting turn looks whether the entry has ended.
constexpr int lookEveryMs = 50;

// Shown as far as page shows it: the box and each component up to page.
bool visibleIn(const juce::Component& box, const juce::Component& page)
{
    for (const juce::Component* c = &box; c != &page; c = c->getParentComponent())
        if (c == nullptr || !c->isVisible())
            return false;
    return true;
}

bool typedIn(const juce::TextEditor* box, const juce::Component& page)
{
    return box != nullptr && !box->isReadOnly() && page.isParentOf(box) && visibleIn(*box, page);
}

// A question waits for the user's answer, in a loop of its own.
bool questionOpen()
{
    const auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    return modal != nullptr && modal->getNumModalComponents() > 0;
}

// Every change made so far has gone through the record queue, on its way to
// the pages as a message of the loop.
bool changesForwarded()
{
    const CmessageQueue* queue = ui::qmain;
    return queue == nullptr || !queue->isThreadRunning() || queue->drained();
}

// True where showing tab of tabs would hide the box the user's entry is open
// in, or a box of another kind the user types in. The box with the
// framework's focus counts as well as the box of the user's open entry: the
// framework's focus reads as nowhere while the window has lost the display's
// focus for a moment, which happens as the console's windows are shown on a
// busy machine.
bool pageturn_hidesEntry(const juce::TabbedComponent& tabs, int tab)
{
    const juce::Component* page = tabs.getCurrentContentComponent();
    if (tab == tabs.getCurrentTabIndex() || page == nullptr)
        return false;
    const auto* focused = dynamic_cast<const juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
    return typedIn(kTextbox::openEntry(), *page) || typedIn(focused, *page);
}
} // namespace

PageTurn::PageTurn(const juce::TabbedComponent& t, std::function<void(int)> show) : tabs(t), turn(std::move(show)) {}

void PageTurn::ask(int tab)
{
    if (!pageturn_hidesEntry(tabs, tab))
    {
        pending.reset();
        stopTimer();
        turn(tab);
        return;
    }
    pending = Ask{ tab, tabs.getCurrentTabIndex(), KeepFocus::active(), ConsoleOrigin::active() };
    startTimer(lookEveryMs);
}

std::optional<int> PageTurn::waiting() const
{
    return pending ? std::optional<int>(pending->tab) : std::nullopt;
}

void PageTurn::timerCallback()
{
    if (!pending || pending->shown != tabs.getCurrentTabIndex())
    {
        stopTimer();
        pending.reset();
        return;
    }
    if (pageturn_hidesEntry(tabs, pending->tab) || questionOpen() || !changesForwarded())
    {
        pending->settled = false;
        return;
    }
    // The records forwarded so far reach the page before the next look.
    if (!std::exchange(pending->settled, true))
        return;
    stopTimer();
    const Ask asked = *std::exchange(pending, std::nullopt);
    const KeepFocus keep(asked.keepsFocus);
    const ConsoleOrigin console(asked.fromConsole);
    turn(asked.tab);
}
