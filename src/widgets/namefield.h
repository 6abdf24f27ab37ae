// A strip's scribble field: its name in its scribble colour, in icon mode
// with its picture above the name. A press selects the strip; in icon mode it
// also opens the picture chooser, in text mode a press held for 750 ms, a
// right-click or a command-click opens the name and colour editor. A press on
// a DCA's field chooses the DCA of the spill bank and may switch to that
// bank. In selector mode the field only shows the strip and carries a switch
// over its whole area for its owner to read and listen to; it is dimmed while
// that switch is off.
#pragma once

#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class Cchconfig;

// The name and colour editor belongs to the channel editor, above this
// folder; the application installs the opener at start. Without one the
// fields open nothing.
struct NameFieldHooks
{
    // Opens the editor of a strip's (or DCA's) config node in a call-out box
    // pointing at the field.
    std::function<void(Cchconfig& config, juce::Component& field)> openNameEditor;
};
extern NameFieldHooks namefield_hooks;

class NameField : public juce::Component, private juce::Timer
{
public:
    // strip 0-79 (72-79 the DCA groups); the last flag has no use.
    NameField(int strip, bool iconMode, bool selector, bool);

    // Shows strip 0-79: its configured name, or its default short name while
    // that is empty, in its configured colour. Above 79 only the index is
    // kept.
    void setParams(int strip);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override;

    // How long a press is held before the editor opens, and how far it may
    // wander before it no longer counts as held.
    static constexpr int holdMilliseconds = 750;
    static constexpr int holdSlackPixels = 5;

    int strip;
    bool iconMode;
    bool clickable;
    bool source = true; // false draws a plain black field
    int colour = 0;     // the "config" "color" value, 0-15
    juce::String name;
    // Selector mode only: the owner's switch, labelled "-"; it draws nothing.
    std::unique_ptr<jButton> hitArea;

    // The shown strip's (or DCA's) config node; null above 79.
    Cchconfig* config() const;

private:
    void paintIcon(juce::Graphics& g, juce::Colour text);
    void select() const;
    void openEditor();
    void timerCallback() override;
};
