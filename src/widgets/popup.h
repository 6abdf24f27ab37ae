// What the selection pop-ups share: the windows they ask their owner to open,
// and how they are shown and closed. A pop-up is built for one click, lives
// in a call-out box at the clicked control and is deleted with the box.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The windows a pop-up can open. The main view implements it and hands
// itself to the pop-ups it builds as their owner; opening a window never
// closes another.
class PopupOwner
{
public:
    virtual ~PopupOwner() = default;

    virtual void showMainMeterWindow() = 0;
    virtual void showRtaWindow() = 0;
    virtual void showBusesWindow(int i) = 0; // 0 buses 1-8, 1 buses 9-16
    virtual void showMatrixWindow() = 0;
    virtual void showDcasWindow() = 0;
    virtual void showUserWindow(int i) = 0; // user bank 6 + i
    virtual void showDcaSpillWindow() = 0;
    virtual void showUserAssignWindow(int set) = 0; // sets A, B, C
    virtual void showEditAssignWindow(bool show) = 0;
};

// Hands content to a new call-out box pointing at the screen bounds of the
// clicked component; the box owns the content from then on. It closes on
// a press outside it, on Escape and when the program loses the focus.
void popup_launch(std::unique_ptr<juce::Component> content, juce::Component& clicked);
// The same, pointing at an area of the screen.
void popup_launchAt(std::unique_ptr<juce::Component> content, juce::Rectangle<int> screenArea);

// Ends the call-out box that holds content, which deletes it once the click
// that asked for it has returned. Content shown elsewhere stays.
void popup_close(juce::Component& content);

// The common frame of the pop-ups: filled in the panel grey.
void popup_fill(juce::Graphics& g);
