// Brings a window to the front with the keyboard focus, and keeps it there
// past the mouse press that opened it.
//
// The framework raises the window under the pointer when the display server
// reports a press there. Normally that report is handled before the button
// pressed acts, so the window the button opens is raised after it and
// stays in front. After a pop-up menu has closed, though, the framework
// asks the display server for the mouse buttons at the next pointer move;
// when the button is already down by then (a quick move and click), that
// move counts as the press: the button acts and its window opens before the
// display server's report of the press has been handled, and that report
// then raises the window clicked in over the new one. The release always
// comes after the report, so the window is raised once more then.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FrontAfterPress : private juce::MouseListener
{
public:
    // For the life of window.
    explicit FrontAfterPress(juce::Component& window);
    ~FrontAfterPress() override;
    FrontAfterPress(const FrontAfterPress&) = delete;
    FrontAfterPress& operator=(const FrontAfterPress&) = delete;

    // Brings the window to the front with the focus now and, while a mouse
    // button is down, again when it is released.
    void bringToFront();

private:
    void mouseUp(const juce::MouseEvent&) override;
    void stopWaiting();

    juce::Component& window;
    bool waiting = false;
};
