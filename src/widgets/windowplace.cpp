// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/windowplace.h"

#include "widgets/latin1.h"

#include <optional>

namespace
{
// Where the window's top left corner is on the screen as the display server
// has it; none while the window is not shown there.
std::optional<juce::Point<int>> placeOnDisplay(const juce::Component& window)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = window.getPeer();
    if (system == nullptr || system->getDisplay() == nullptr || peer == nullptr)
        return std::nullopt;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto& x = *juce::X11Symbols::getInstance();
    ::Display* display = system->getDisplay();
    const auto w = reinterpret_cast<::Window>(peer->getNativeHandle());
    XWindowAttributes attributes{};
    if (x.xGetWindowAttributes(display, w, &attributes) == 0 || attributes.map_state != IsViewable)
        return std::nullopt;
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    if (x.xTranslateCoordinates(display, w, attributes.root, 0, 0, &rootX, &rootY, &child) == 0)
        return std::nullopt;
    return juce::Desktop::getInstance().getDisplays().physicalToLogical(juce::Point<int>(rootX, rootY));
}
} // namespace

std::string windowplace_state(juce::ResizableWindow& window)
{
    // Moving the window to where it already is brings the framework's copy
    // in line; the display sees no move.
    if (const auto place = placeOnDisplay(window); place && *place != window.getPosition())
        window.setTopLeftPosition(*place);
    return latin1_fromString(window.getWindowStateAsString());
}
