// Closing a top-level window the way a window manager's close button does,
// on a display that may have no window manager.
#pragma once

#include <string>

struct _XDisplay;

// A connection to the display that holds the window-manager protocols'
// names, as a running window manager does. A display that never had one
// lacks them (and forgets them once its last client leaves), and a window
// made then takes no part in the protocol: so this lives from before the
// program starts until its window is closed.
class WindowCloser
{
public:
    WindowCloser();
    ~WindowCloser();
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;

    bool ready() const { return display != nullptr; }
    // Sends the window (an X window id in decimal, as xdotool prints it) the
    // protocols' WM_DELETE_WINDOW message. False when the id is not usable.
    bool askToClose(const std::string& window) const;

private:
    _XDisplay* display;
    unsigned long protocols = 0;
    unsigned long deleteWindow = 0;
};
