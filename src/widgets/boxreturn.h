// The way back from a box that asks the user something or shows a
// progress: once it closes, the window the user worked in when it opened is
// in front again, with the keyboard focus. The framework gives the focus to
// no window when a box closes: without a window manager the keys then went
// to whatever lay under the pointer, and a window manager handed the focus,
// and with it the front, to a window of its own choice (the main window,
// where the user had been in Setup or Show Control).
//
// The window the user works in is the one of the program's windows that
// last held the keyboard focus, boxes not counted, or the one the user
// clicked last: a press on a button that opens its box on the press counts
// as the box opens, whether or not the button takes the focus. A box that opens as another closes (a
// progress box after the question that started it) goes back to the window
// the first one came from. A window shown while the box waited (one
// reopened at start) stays in front of that window and gets the focus
// instead; not one the console opened meanwhile, which the user never
// chose: the window the box came from comes in front of it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class BoxReturn
{
public:
    // Notes the window the user works in, as a box opens.
    BoxReturn();
    // Brings it to the front with the focus, unless it is gone or another
    // box now waits in front of it.
    ~BoxReturn();
    BoxReturn(const BoxReturn&) = delete;
    BoxReturn& operator=(const BoxReturn&) = delete;

    // For a box that does not wait (its callback): the way back noted now,
    // taken once the box has closed, after closed (when given) has had the
    // box's result.
    static juce::ModalComponentManager::Callback* onClose(std::function<void(int result)> closed = {});

    // The window the user works in; null when there is none on the screen.
    static juce::Component* workingWindow();

    // From now on, the window the user works in is noted each time the
    // keyboard focus moves; once is enough, before the first window shows.
    static void follow();

private:
    juce::Component::SafePointer<juce::Component> window;
    const int mark;
};
