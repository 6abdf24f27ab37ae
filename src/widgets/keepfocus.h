// Keeps the keyboard focus where the user works while the program shows
// what the console changed: only the user's own click or key moves it.
//
// The framework moves the focus as a side effect of what it shows: a tab
// component hands it to the page it turns to, a window made visible takes
// it, a control given the focus pulls it into its own window. On this
// display a move to another window is a request to the display server (set
// the focus on a window) or to the window manager (activate a window); a
// move within the window that holds the display's focus is the framework's
// own, made once it has read from the display server that the window holds
// it. While a KeepFocus lives on the message thread both requests are
// dropped, and the display's focus reads as being in none of the program's
// windows, so that the framework moves its own focus nowhere: what the
// console asked for is shown, and the focus stays in the window and in the
// component it was in (a box the user types into keeps every key, and
// never loses the focus that would commit what it holds).
//
// A KeepFocus lives around what a change of the console shows, never around
// the handling of the user's click or key. A box that asks the user a
// question in a loop of its own while one lives is the user's to answer:
// until it closes, nothing is kept.
#pragma once

class KeepFocus
{
public:
    // Keeps the focus only when keep is true.
    explicit KeepFocus(bool keep = true);
    ~KeepFocus();
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

    // Whether one keeps the focus now: a window shown now comes to the front
    // without it.
    static bool active();

private:
    const bool counted;
};
