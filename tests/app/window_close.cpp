// Apart from the tests: the X headers' macros (None, Status, Bool, ...) clash
// with the framework's and the test library's names.
#include "window_close.h"

#include <X11/Xlib.h>

#include <cstdlib>

WindowCloser::WindowCloser() : display(XOpenDisplay(nullptr))
{
    if (display == nullptr)
        return;
    // False for only-if-exists makes the server create a name it lacks, so neither atom comes back
    // as None on a fresh display.
    protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSync(display, False);
}

WindowCloser::~WindowCloser()
{
    if (display != nullptr)
        XCloseDisplay(display);
}

bool WindowCloser::askToClose(const std::string& window) const
{
    char* end = nullptr;
    const unsigned long id = std::strtoul(window.c_str(), &end, 10);
    // The whole string must be the number: "123" passes, while "123\n" stops at the newline and is
    // refused, so callers trim tool output first.
    if (display == nullptr || window.empty() || *end != 0 || id == 0)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask delivers to the client that created the window; true means the request
    // was encoded, not that the window closed.
    const bool sent = XSendEvent(display, id, False, NoEventMask, &event) != 0;
    // Xlib only queues the request; without this it could sit in the buffer while the caller
    // waits.
    XSync(display, False);
    return sent;
}
