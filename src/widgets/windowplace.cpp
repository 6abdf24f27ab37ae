// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/windowplace.h"

#include "widgets/latin1.h"
#include "widgets/ondisplay.h"

#include <optional>

namespace
{
const juce::Displays& displays() { return juce::Desktop::getInstance().getDisplays(); }

// The window's bounds on the screen; none while it is not shown there.
std::optional<juce::Rectangle<int>> placeOnDisplay(const juce::Component& window)
{
    std::optional<juce::Rectangle<int>> place;
    onDisplay(window, [&place](juce::X11Symbols& x, ::Display* display, ::Window w) {
        XWindowAttributes attributes{};
        if (x.xGetWindowAttributes(display, w, &attributes) == 0 || attributes.map_state != IsViewable)
            return;
        int rootX = 0;
        int rootY = 0;
        ::Window child = 0;
        if (x.xTranslateCoordinates(display, w, attributes.root, 0, 0, &rootX, &rootY, &child) != 0)
            place = displays().physicalToLogical(juce::Rectangle<int>(rootX, rootY, attributes.width, attributes.height));
    });
    return place;
}
} // namespace

bool windowplace_keep(juce::Component& window, juce::Rectangle<int> bounds)
{
    const auto shown = placeOnDisplay(window);
    if (!shown)
        return false;
    // The framework's copy may hold either place: the display is told
    // directly, and the copy follows (a stale copy would take the window
    // back to its own place at the next change of size).
    if (*shown != bounds)
    {
        const juce::Rectangle<int> physical = displays().logicalToPhysical(bounds);
        onDisplay(window, [&physical](juce::X11Symbols& x, ::Display* display, ::Window w) {
            x.xMoveResizeWindow(display, w, physical.getX(), physical.getY(), static_cast<unsigned>(physical.getWidth()),
                                static_cast<unsigned>(physical.getHeight()));
            x.xFlush(display);
        });
    }
    window.setBounds(bounds);
    return *shown == bounds;
}

struct FirstPlacement::Connection
{
    ~Connection() { juce::X11Symbols::getInstance()->xCloseDisplay(display); }
    ::Display* display;
    ::Window window;
};

FirstPlacement::FirstPlacement(const juce::Component& window)
{
    onDisplay(window, [this](juce::X11Symbols& x, ::Display*, ::Window w) {
        ::Display* own = x.xOpenDisplay(nullptr);
        if (own == nullptr)
            return;
        connection.reset(new Connection{ own, w });
        x.xSelectInput(own, w, StructureNotifyMask);
        // Listening before the window is mapped.
        x.xSync(own, False);
    });
}

FirstPlacement::~FirstPlacement() = default;

std::optional<juce::Rectangle<int>> FirstPlacement::place()
{
    if (first || !connection)
        return first;
    juce::X11Symbols& x = *juce::X11Symbols::getInstance();
    // Every report sent before now.
    x.xSync(connection->display, False);
    while (!first && x.xPending(connection->display) > 0)
    {
        XEvent event{};
        x.xNextEvent(connection->display, &event);
        // The manager's reports are sent, and give the place on the screen;
        // the display's own give it within the manager's frame.
        const XConfigureEvent& report = event.xconfigure;
        if (event.type == ConfigureNotify && event.xany.send_event != 0 && report.window == connection->window)
            first = displays().physicalToLogical(juce::Rectangle<int>(report.x, report.y, report.width, report.height));
    }
    if (first)
        connection.reset();
    return first;
}

void windowplace_follow(juce::Component& window)
{
    // Moving the window to where it already is brings the framework's copy
    // in line; the display sees no move.
    if (const auto shown = placeOnDisplay(window); shown && shown->getPosition() != window.getPosition())
        window.setTopLeftPosition(shown->getPosition());
}

std::string windowplace_state(juce::ResizableWindow& window)
{
    windowplace_follow(window);
    return latin1_fromString(window.getWindowStateAsString());
}
