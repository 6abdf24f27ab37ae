// The button family. Bound buttons hold one non-owning Cparam: binding and
// refreshing show the value without posting anything, and only a user click
// goes through Cparam::setInt, so the change reaches the console and every
// page through the ordinary change loop. Unbound buttons leave their clicks
// to the owner's listener.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Cparam;

// The four colour roles of a text or round button: off colour, on colour,
// on text, off text.
void setTextButtonColours(juce::Button& b, juce::Colour button, juce::Colour on, juce::Colour textOn,
                          juce::Colour textOff);

// Set by a user edit on an effect page that changed its parameter, which
// linkParam then names; the effects rack copies that parameter's own change
// record to the linked unit and clears both. An edit that changed nothing
// posts no record, so it marks nothing: a mark left behind would pass a
// later value from the console for the user's.
extern bool linkFlag;
extern const Cparam* linkParam;

// Lives across one user edit of p on an effect page (p may be null) and
// marks the edit for the linked unit when it changed p.
class LinkedEdit
{
public:
    explicit LinkedEdit(const Cparam* p);
    ~LinkedEdit();
    LinkedEdit(const LinkedEdit&) = delete;
    LinkedEdit& operator=(const LinkedEdit&) = delete;

private:
    const Cparam* const param;
    const int before;
    const bool wasValid;
};

// A bound toggle with a tick box: lit when the value is 1.
class tButton : public juce::ToggleButton, public juce::Button::Listener
{
public:
    tButton(const char* label, int);
    void setParam(Cparam* p);
    void buttonClicked(juce::Button*) override;

    Cparam* param = nullptr;
};

// A bound image toggle; the owner supplies the images. Lit when the value
// is 1; relit only by its page.
class iButton : public juce::ImageButton, public juce::Button::Listener
{
public:
    iButton();
    void setParam(Cparam* p);
    void buttonClicked(juce::Button*) override;

    Cparam* param = nullptr;
    int cellWidth = 0;
    int cellHeight = 0;
};

// A bound text button drawn by the look-and-feel. Lit when the value is 1;
// a click applies only to parameters with at most two values. It is a
// TextButton so that the look-and-feel's text drawing applies to it.
class kButton : public juce::TextButton, public juce::Button::Listener
{
public:
    kButton();
    kButton(const juce::String& label, juce::Colour onColour);
    void setParam(Cparam* p);
    void buttonClicked(juce::Button*) override;
    // As the framework's text button paints, with a cheaper colour look-up:
    // switches lying over meters are painted at the meters' rate.
    void paintButton(juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

    Cparam* param = nullptr;
};

// A bound image toggle of the effect pages: lit when the value is above 0;
// a click also marks the edit for the linked effect unit. Its images are
// drawn at their own size, centred.
class FxButton : public juce::ImageButton, public juce::Button::Listener
{
public:
    FxButton(juce::Image off, juce::Image on);
    // Off state in the top half, on state in the bottom half.
    explicit FxButton(juce::Image strip);
    // Off state in the left half, on state in the right half.
    FxButton(juce::Image strip, bool);
    void setParam(Cparam* p);
    void buttonClicked(juce::Button*) override;

    Cparam* param = nullptr;
    int cellWidth = 0;
    int cellHeight = 0;

private:
    void setStateImages(const juce::Image& off, const juce::Image& on);
};

// A bound radio group of up to 16 toggle buttons in a row or a column; the
// value is the index of the pressed button.
class rButton : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int maxButtons = 16;

    rButton(bool vertical, const char** labels, int count, int pitch, juce::Colour labelColour);
    void setParam(Cparam* p);
    void setValue();
    void buttonClicked(juce::Button* clicked) override;
    void resized() override;

    juce::OwnedArray<juce::ToggleButton> buttons;
    Cparam* param = nullptr;
    bool vertical;
    int count;
    int pitch;
    int columnBreak1 = -1;
    int columnBreak2 = -1;
    int columnWidth = 0;
    // Told the pressed index after every click that leaves a button pressed.
    std::function<void(int)> owner;

private:
    bool isButtonIndex(int v) const { return v >= 0 && v < count; }
};

// A round unbound button drawn by itself in the owner's colours.
class gButton : public juce::Button
{
public:
    gButton();
    void paintButton(juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;
    void colourChanged() override { repaint(); }
};

// An invisible hit area over a painted region.
class jButton : public juce::Button
{
public:
    explicit jButton(const juce::String& name = {});
    void paintButton(juce::Graphics&, bool, bool) override {}
};

// A text button that clicks as soon as it is pressed.
class talkButton : public juce::TextButton
{
public:
    talkButton(const juce::String& label, juce::Colour onColour);
    void mouseDown(const juce::MouseEvent&) override;
};

// An image button that clicks as soon as it is pressed.
class holdButton : public juce::ImageButton
{
public:
    holdButton(const juce::Image& normal, const juce::Image& down);
    void mouseDown(const juce::MouseEvent&) override;

    int imageWidth;
    int imageHeight;
};
