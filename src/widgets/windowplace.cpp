// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/windowplace.h"

#include "widgets/latin1.h"

namespace
{
// The window as the display server knows it; none while the window is on no
// display.
struct OnDisplay
{
    juce::X11Symbols& x;
    ::Display* display;
    ::Window window;
};

template <class Act> void onDisplay(const juce::Component& window, Act act)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = window.getPeer();
    if (system == nullptr || system->getDisplay() == nullptr || peer == nullptr)
        return;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    act(OnDisplay{ *juce::X11Symbols::getInstance(), system->getDisplay(),
                   reinterpret_cast<::Window>(peer->getNativeHandle()) });
}

const juce::Displays& displays() { return juce::Desktop::getInstance().getDisplays(); }
} // namespace

std::optional<juce::Rectangle<int>> windowplace_onDisplay(const juce::Component& window)
{
    std::optional<juce::Rectangle<int>> place;
    onDisplay(window, [&place](const OnDisplay& d) {
        XWindowAttributes attributes{};
        if (d.x.xGetWindowAttributes(d.display, d.window, &attributes) == 0 || attributes.map_state != IsViewable)
            return;
        int rootX = 0;
        int rootY = 0;
        ::Window child = 0;
        if (d.x.xTranslateCoordinates(d.display, d.window, attributes.root, 0, 0, &rootX, &rootY, &child) != 0)
            place = displays().physicalToLogical(juce::Rectangle<int>(rootX, rootY, attributes.width, attributes.height));
    });
    return place;
}

void windowplace_keep(juce::Component& window, juce::Rectangle<int> bounds)
{
    const auto shown = windowplace_onDisplay(window);
    if (!shown || *shown == bounds)
        return;
    // The framework's copy may hold either place: the display is told
    // directly, and the copy follows.
    const juce::Rectangle<int> physical = displays().logicalToPhysical(bounds);
    onDisplay(window, [&physical](const OnDisplay& d) {
        d.x.xMoveResizeWindow(d.display, d.window, physical.getX(), physical.getY(),
                              static_cast<unsigned>(physical.getWidth()), static_cast<unsigned>(physical.getHeight()));
        d.x.xFlush(d.display);
    });
    window.setBounds(bounds);
}

std::string windowplace_state(juce::ResizableWindow& window)
{
    // Moving the window to where it already is brings the framework's copy
    // in line; the display sees no move.
    if (const auto shown = windowplace_onDisplay(window); shown && shown->getPosition() != window.getPosition())
        window.setTopLeftPosition(shown->getPosition());
    return latin1_fromString(window.getWindowStateAsString());
}
