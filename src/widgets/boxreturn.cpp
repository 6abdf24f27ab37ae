#include "widgets/boxreturn.h"

#include "widgets/frontwindow.h"

#include <memory>

namespace
{
// A box: one that waits for the user now, or an alert or dialog window,
// which may still hold the focus for a moment after it stopped waiting.
bool isBox(juce::Component& window)
{
    return window.isCurrentlyModal(false) || dynamic_cast<juce::AlertWindow*>(&window) != nullptr
           || dynamic_cast<juce::DialogWindow*>(&window) != nullptr;
}

// Message thread only. Ended with the framework's GUI, whose desktop it
// listens to.
class WorkingWindow : private juce::FocusChangeListener, private juce::MouseListener, private juce::DeletedAtShutdown
{
public:
    WorkingWindow()
    {
        juce::Desktop::getInstance().addFocusChangeListener(this);
        juce::Desktop::getInstance().addGlobalMouseListener(this);
    }
    ~WorkingWindow() override
    {
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
        juce::Desktop::getInstance().removeFocusChangeListener(this);
        following = nullptr;
    }
    WorkingWindow(const WorkingWindow&) = delete;
    WorkingWindow& operator=(const WorkingWindow&) = delete;

    static WorkingWindow* following;

    // The focus as it is now first: the desktop tells of its moves only
    // later, and of the last one only where several came at once (the
    // windows reopened at start, then the progress box of a
    // synchronisation).
    juce::Component* get()
    {
        globalFocusChanged(juce::Component::getCurrentlyFocusedComponent());
        notePress();
        return window != nullptr && window->isShowing() ? window.getComponent() : nullptr;
    }

private:
    // A busy window manager hands the focus to a window as it maps it, late:
    // to one reopened at start after the program had shown another over it.
    // Only the window shown last, or one the user clicks, is worked in.
    void globalFocusChanged(juce::Component* focused) override
    {
        auto* top = topWindowOf(focused);
        if (top == nullptr)
            return;
        const FrontWindow* front = FrontWindow::of(*top);
        if (front == nullptr || front == FrontWindow::shownSince(0))
            window = top;
    }

    void mouseDown(const juce::MouseEvent& e) override
    {
        if (auto* top = topWindowOf(e.originalComponent))
            window = top;
    }

    // A button that acts on the press opens its box before the desktop's
    // listeners hear of the press: the window of a press going on now is
    // the one the user works in, whether or not its button takes the focus.
    void notePress()
    {
        for (const juce::MouseInputSource& source : juce::Desktop::getInstance().getMouseSources())
            if (source.isDragging())
                if (auto* top = topWindowOf(source.getComponentUnderMouse()))
                    window = top;
    }

    static juce::TopLevelWindow* topWindowOf(juce::Component* c)
    {
        auto* top = c != nullptr ? dynamic_cast<juce::TopLevelWindow*>(c->getTopLevelComponent()) : nullptr;
        return top != nullptr && top->isOnDesktop() && !isBox(*top) ? top : nullptr;
    }

    juce::Component::SafePointer<juce::Component> window;
};

WorkingWindow* WorkingWindow::following = nullptr;
} // namespace

BoxReturn::BoxReturn() : window(workingWindow()), mark(FrontWindow::showingMark()) {}

BoxReturn::~BoxReturn()
{
    // A window shown while the box waited stays in front, and takes the
    // focus it could not have then.
    if (auto* later = FrontWindow::shownSince(mark))
    {
        if (!later->shownWindow().isCurrentlyBlockedByAnotherModalComponent())
            later->showInFront();
        return;
    }
    if (window == nullptr || !window->isShowing() || window->isCurrentlyBlockedByAnotherModalComponent())
        return;
    if (auto* front = FrontWindow::of(*window))
        front->showInFront();
    else
        window->toFront(true);
}

juce::ModalComponentManager::Callback* BoxReturn::onClose(std::function<void(int result)> closed)
{
    // Dropped with the callback, after the box's end has been handled.
    auto back = std::make_shared<BoxReturn>();
    return juce::ModalCallbackFunction::create([back, closed = std::move(closed)](int result) {
        if (closed)
            closed(result);
    });
}

juce::Component* BoxReturn::workingWindow()
{
    return WorkingWindow::following != nullptr ? WorkingWindow::following->get() : nullptr;
}

void BoxReturn::follow()
{
    if (WorkingWindow::following == nullptr)
        WorkingWindow::following = new WorkingWindow();
}
