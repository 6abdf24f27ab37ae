// Keeps the keyboard focus in the window the user works in while the
// program follows the console.
//
// The framework moves the focus as a side effect of what it shows: a tab
// component hands it to the page it turns to, a window made visible takes
// it, a control given the focus pulls it into its own window. On this
// display each of these is a request to the display server (set the focus
// on a window) or to the window manager (activate a window), and either one
// pulls the focus out of the window the user is typing in, into a window
// that may well lie under another one. While a KeepFocus lives on the
// message thread both requests are dropped: what the console asked for is
// shown, and the focus stays where it was.
//
// A request made while a mouse button is down goes through: the press is
// the user's own. So does one made within a TakeFocus, which a window shown
// in front uses where the focus may go to it (keepfocus_windowMayTake).
#pragma once

class KeepFocus
{
public:
    // Keeps the focus only when keep is true.
    explicit KeepFocus(bool keep = true);
    ~KeepFocus();
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

    // Whether one keeps the focus now.
    static bool active();

private:
    const bool counted;
};

// Lets the focus move within a KeepFocus.
class TakeFocus
{
public:
    TakeFocus();
    ~TakeFocus();
    TakeFocus(const TakeFocus&) = delete;
    TakeFocus& operator=(const TakeFocus&) = delete;
};

// Whether a window shown now may take the keyboard focus: always, but while
// a KeepFocus lives only from another window of this program (never from
// another program) and not while the user is typing into one of its text
// boxes.
bool keepfocus_windowMayTake();
