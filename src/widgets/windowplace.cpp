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

std::string windowplace_state(juce::ResizableWindow& window)
{
    // Moving the window to where it already is brings the framework's copy
    // in line; the display sees no move.
    if (const auto shown = placeOnDisplay(window); shown && shown->getPosition() != window.getPosition())
        window.setTopLeftPosition(shown->getPosition());
    return latin1_fromString(window.getWindowStateAsString());
}
