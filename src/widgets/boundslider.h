// What the bound fader and the bound knob share: one non-owning Cparam, the
// value bubble that shows the parameter's text from mouse enter to mouse
// exit, and the user edit that turns a drag or wheel step into a new index.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Cparam;

// The value bubble of a bound slider: the parameter's text on one line in
// the slider's pop-up font and tooltip text colour.
class PopupDisplayComponent : public juce::BubbleComponent
{
public:
    explicit PopupDisplayComponent(juce::Slider& owner);

    void getContentSize(int& w, int& h) override;
    void paintContent(juce::Graphics& g, int w, int h) override;
    void setText(const juce::String& t) { text = t; }
    const juce::String& getText() const { return text; }

    juce::Slider& owner;
    juce::Font font;
    juce::String text;
};

// The faders' bubble: the same bubble under the faders' own name.
class FaderPopupDisplayComponent : public PopupDisplayComponent
{
public:
    using PopupDisplayComponent::PopupDisplayComponent;
};

// True when the editor preference "mousewheeloff" switches the wheel off
// for faders and knobs; false while there is no preferences tree.
bool slider_wheelOff();

// The text of parameter p at index i with its unit suffix, formed without
// touching p (a slider may stand at an index the parameter does not hold
// yet, after a change from the console).
juce::String slider_paramText(const Cparam& p, int i);

class BoundSlider : public juce::Slider, public juce::Slider::Listener
{
public:
    ~BoundSlider() override;

    // The bound parameter's text for slider value v, else the framework's
    // numeric text.
    juce::String getTextFromValue(double v) override;

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseExit(const juce::MouseEvent&) override;

    Cparam* param = nullptr;
    std::unique_ptr<PopupDisplayComponent> bubble;

protected:
    BoundSlider(const juce::String& componentName, bool bubbleToFront);
    // Range 0 .. step count and the stored index, without notification.
    void showParam(Cparam* p);
    // A user edit with the slider's value; false when unbound.
    bool edit(juce::Slider* s);

private:
    // The bubble's text and place for the pointer at that screen point.
    void updateBubble(juce::Point<int> pointer);
    void placeBubble(juce::Point<int> pointer);

    const bool bubbleToFront;
};
