// The turns of a tabbed window to the pages the console asks for. A turn
// that would hide the box the user types in waits until the user's entry
// ends (Return, Escape, a click elsewhere), as the box keeps what was typed
// only while it is shown; then the page asked last is shown, once the page
// has taken what the entry stored (the question it asks answered, the
// change's record handled: a page stores an entry only while it is shown).
// A tab the user picks meanwhile stands, and the waiting turn is dropped.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class PageTurn : private juce::Timer
{
public:
    // turn shows a tab of tabs, as asked.
    PageTurn(const juce::TabbedComponent& tabs, std::function<void(int)> turn);

    // Shows tab now, or once the entry ends; an ask while one waits takes
    // its place.
    void ask(int tab);
    // The tab that waits to be shown, if any.
    std::optional<int> waiting() const;

private:
    void timerCallback() override;

    struct Ask
    {
        int tab;
        // The tab shown when it was asked: the user's pick changes it.
        int shown;
        // Whose change the turn is, as when it was asked.
        bool keepsFocus;
        bool fromConsole;
        // The entry has ended and the page had a turn of the message loop
        // to take what it stored.
        bool settled = false;
    };

    const juce::TabbedComponent& tabs;
    const std::function<void(int)> turn;
    std::optional<Ask> pending;
};
