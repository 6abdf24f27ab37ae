// What every tool-window module shares around its tabs: the framed fill,
// the area inside the frame, stepping the tabs with Shift and an arrow, and
// the picture toggle before each tab's name.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class iButton;

void toolmodule_paintFrame(juce::Graphics& g, const juce::Component& module);
juce::Rectangle<int> toolmodule_inner(const juce::Component& module);
// +1 for Shift+Right, -1 for Shift+Left (Shift alone), else 0.
int toolmodule_tabStep(const juce::KeyPress& key);
// Shift+Left and Shift+Right show the neighbouring tab among the first
// count, with a change message; at either end the key is taken and nothing
// changes. False for any other key.
bool toolmodule_stepTab(const juce::KeyPress& key, juce::TabbedComponent& tabs, int count);

// How a module's tab pictures look. The toggle of tab t shows frame
// frames[t] of sheet at rest and under the pointer, and frame litFrames[t]
// of litSheet while pressed (frames[t] when litFrames is empty).
struct TabPictures
{
    const char* sheet;
    const char* litSheet;
    std::vector<int> frames; // one a tab: as many toggles as frames
    int size;                // side of the square toggle
    float restingOpacity = 1.0f;
    float overOpacity = 0.8f;
    std::vector<int> litFrames = {};
};

// Frames 0 .. count-1, for sheets that hold one picture a tab in tab order.
std::vector<int> toolmodule_framesInOrder(int count);

// The picture toggles of a module's tabs, one before each tab's name. The
// tab buttons own them; this keeps them by tab.
class TabToggles
{
public:
    // Puts a toggle on each of the first pictures.frames.size() tabs, heard
    // by listener.
    void add(juce::TabbedComponent& tabs, const TabPictures& pictures, juce::Button::Listener& listener);
    // Toggle i is pressed exactly when i is tab, without notification.
    void showPressed(int tab) const;
    // The tab whose toggle b is; -1 for any other button.
    int tabOf(const juce::Button* b) const;

    iButton* operator[](size_t tab) const { return toggles[tab]; }
    std::vector<iButton*>::const_iterator begin() const { return toggles.begin(); }
    std::vector<iButton*>::const_iterator end() const { return toggles.end(); }
    int count() const { return static_cast<int>(toggles.size()); }

private:
    std::vector<iButton*> toggles;
};
