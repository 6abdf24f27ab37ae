// The pop-ups that open windows: a column of buttons, each lit while its
// window is open; a click opens that window and closes the pop-up.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/popup.h"

#include <vector>

class WindowSelect : public juce::Component, public juce::Button::Listener
{
public:
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* clicked) override;

    PopupOwner* owner;
    juce::OwnedArray<kButton> buttons;

protected:
    struct Entry
    {
        juce::String label;
        const char* window; // the "-guiprefs" windows entry
    };
    WindowSelect(PopupOwner* owner, const std::vector<Entry>& entries);
    // What button i does.
    virtual void open(int i) = 0;

private:
    std::vector<const char*> windows;
};

// Main meter, analyser, bus, matrix, DCA, user and DCA-spill windows.
class UtilitySelect : public WindowSelect
{
public:
    explicit UtilitySelect(PopupOwner* owner);

private:
    void open(int i) override;
};

// The three user-assign windows and the assign editor.
class AssignSelect : public WindowSelect
{
public:
    explicit AssignSelect(PopupOwner* owner);

private:
    void open(int i) override;
};
