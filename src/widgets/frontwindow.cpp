// The framework's display connection and its bindings of the X library are
// declared only where this is set before its first header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/frontwindow.h"

#include "widgets/keepfocus.h"
#include "widgets/ondisplay.h"
#include "widgets/windowplace.h"

#include <algorithm>
#include <vector>

namespace
{
// How often, and for how long at most, a window not yet on the screen is
// looked for there: a window manager on a busy machine maps it late.
constexpr int checkEveryMs = 20;
constexpr int checksAtMost = 5000 / checkEveryMs;
// How long at most a window a manager has just mapped is held at its place
// until the display shows it there: the manager frames it at 0,0 first and
// moves the frame to the place after, and on a busy machine a window came
// to rest at 0,0.
constexpr int settleChecks = 2000 / checkEveryMs;

// Mapped, with every window it lies in: a window manager has framed it and
// shown the frame.
bool onScreen(const juce::Component& window)
{
    bool viewable = true;
    onDisplay(window, [&viewable](juce::X11Symbols& x, ::Display* display, ::Window w) {
        XWindowAttributes attributes{};
        viewable = x.xGetWindowAttributes(display, w, &attributes) != 0 && attributes.map_state == IsViewable;
    });
    return viewable;
}

// Raised over its siblings by the display server, or, under a window
// manager, by the manager, which is asked to; the window is mapped already,
// so of the two requests only the raise acts.
void raise(const juce::Component& window)
{
    onDisplay(window, [](juce::X11Symbols& x, ::Display* display, ::Window w) {
        x.xMapRaised(display, w);
        x.xFlush(display);
    });
}

// Every FrontWindow living, the one shown last at the end.
std::vector<FrontWindow*> showingOrder;
int showings = 0;

// The boxes that wait for the user, on the display, the frontmost last.
std::vector<juce::Component*> boxesOnDisplay()
{
    std::vector<juce::Component*> boxes;
    const auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    for (int i = modal != nullptr ? modal->getNumModalComponents() : 0; --i >= 0;)
        if (auto* box = modal->getModalComponent(i); box != nullptr && box->isOnDesktop() && box->isShowing())
            boxes.push_back(box);
    return boxes;
}

// A window manager gives a window the focus as it maps it, unless the
// window's last user action is stamped 0: stamped for a window the console
// asked for, and the stamp taken off again where the user opens it.
void stampNoUserAction(const juce::Component& window, bool stamped)
{
    onDisplay(window, [stamped](juce::X11Symbols& x, ::Display* display, ::Window w) {
        const ::Atom userTime = x.xInternAtom(display, "_NET_WM_USER_TIME", False);
        const long never = 0;
        if (stamped)
            x.xChangeProperty(display, w, userTime, XA_CARDINAL, 32, PropModeReplace,
                              reinterpret_cast<const unsigned char*>(&never), 1);
        else
            x.xDeleteProperty(display, w, userTime);
    });
}
} // namespace

FrontWindow::FrontWindow(juce::TopLevelWindow& w) : window(w) { showingOrder.push_back(this); }

FrontWindow::~FrontWindow()
{
    stopWaitingForRelease();
    showingOrder.erase(std::find(showingOrder.begin(), showingOrder.end(), this));
}

FrontWindow* FrontWindow::of(const juce::Component& window)
{
    const auto found = std::find_if(showingOrder.begin(), showingOrder.end(),
                                    [&window](const FrontWindow* front) { return &front->window == &window; });
    return found != showingOrder.end() ? *found : nullptr;
}

int FrontWindow::showingMark() { return showings; }

FrontWindow* FrontWindow::shownSince(int mark)
{
    FrontWindow* last = nullptr;
    for (FrontWindow* front : showingOrder)
        if (front->window.isShowing() && (last == nullptr || front->showing > last->showing))
            last = front;
    return last != nullptr && last->showing > mark ? last : nullptr;
}

bool FrontWindow::showInFront()
{
    const auto place = std::find(showingOrder.begin(), showingOrder.end(), this);
    std::rotate(place, place + 1, showingOrder.end());
    // What the console shows is not where the user works: a window it
    // opens counts as never shown, one it brings forward as shown when it
    // was before.
    const bool byConsole = KeepFocus::active();
    if (!byConsole)
        showing = ++showings;
    else if (!window.isVisible())
        showing = 0;
    yieldFocusOfUnmapped();
    // A box waiting for the user keeps the keyboard.
    takingFocus = !byConsole && !window.isCurrentlyBlockedByAnotherModalComponent();
    if (!window.isOnDesktop())
        window.addToDesktop();
    if (!window.isVisible())
    {
        stampNoUserAction(window, !takingFocus);
        placement.emplace(window);
    }
    shownAt = window.getBounds();
    window.setVisible(true);
    bringToFront();
    if (onScreen(window))
    {
        keepPlace();
        placement.reset();
    }
    else
    {
        checksLeft = checksAtMost;
        settling = false;
        startTimer(checkEveryMs);
    }
    if (takingFocus && !waitingForRelease && juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        // The release is heard wherever it happens: the press was made in
        // another window.
        juce::Desktop::getInstance().addGlobalMouseListener(this);
        waitingForRelease = true;
    }
    return takingFocus;
}

// A window shown before this one that a busy window manager has not mapped
// yet would take the focus as the manager maps it, and with it the front:
// the focus is the window's shown last.
void FrontWindow::yieldFocusOfUnmapped() const
{
    for (const FrontWindow* earlier : showingOrder)
        if (earlier != this && earlier->window.isVisible() && !onScreen(earlier->window))
            stampNoUserAction(earlier->window, true);
}

// Raised, then the windows shown after it and the boxes waiting for the
// user over it again. The focus is the latest window's: a window manager
// raises the window it activates, over those shown since.
void FrontWindow::bringToFront()
{
    raise(window);
    bool latest = true;
    for (auto later = std::find(showingOrder.begin(), showingOrder.end(), this) + 1; later != showingOrder.end();
         ++later)
        if ((*later)->window.isShowing())
        {
            raise((*later)->window);
            latest = false;
        }
    for (const juce::Component* box : boxesOnDisplay())
        raise(*box);
    if (takingFocus && latest)
        window.toFront(true);
}

void FrontWindow::timerCallback()
{
    // A button down may be the user moving the window.
    if (!window.isShowing() || --checksLeft < 0
        || (settling && juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown()))
    {
        endHold();
        return;
    }
    if (settling)
    {
        holdPlace();
        return;
    }
    if (!onScreen(window))
        return;
    settling = true;
    checksLeft = settleChecks;
    holdPlace();
    bringToFront();
}

// Only the manager's first placement is put right: where the manager
// placed the window at its place, or once the display shows it there, a
// move is the user's, made through the manager, which takes the button, so
// no button is seen down here. The framework's copy of the place may have
// been read while the manager was still framing the window (at 0,0), and
// would take it there at the program's next change of its size.
void FrontWindow::holdPlace()
{
    const std::optional<juce::Rectangle<int>> first = placement ? placement->place() : std::nullopt;
    if (first && *first == place())
    {
        windowplace_follow(window);
        endHold();
    }
    else if (keepPlace())
        endHold();
}

void FrontWindow::endHold()
{
    stopTimer();
    placement.reset();
}

// The place the window was given before it was shown, at the size the
// program has given it since: the framework's own copy of the place may
// already be the stale one.
juce::Rectangle<int> FrontWindow::place() const { return shownAt.withSize(window.getWidth(), window.getHeight()); }

bool FrontWindow::keepPlace() { return windowplace_keep(window, place()); }

void FrontWindow::mouseUp(const juce::MouseEvent&)
{
    stopWaitingForRelease();
    if (window.isShowing())
        bringToFront();
}

void FrontWindow::stopWaitingForRelease()
{
    if (!waitingForRelease)
        return;
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
    waitingForRelease = false;
}
