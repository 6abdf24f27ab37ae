// The overview page of one set (A, B or C) of user controls: four encoders,
// each a fader with its value box and name field, and eight buttons with
// captions and lamps. The main view builds the three pages at start and
// offers them every record, windows open or not: they parse the set's codes,
// keep lamps and texts up to date and pass the active set's lamps to the
// control surface.
#pragma once

#include "UserTextField.h"

#include "pageapi/ModuleTargets.h"
#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class UserAssigns : public juce::Component,
                    public juce::Slider::Listener,
                    public juce::Button::Listener,
                    public RecordTarget
{
public:
    explicit UserAssigns(int set);
    ~UserAssigns() override;

    void processMessage(sMSG* record) override;
    void setParams();
    void updateUserButton();
    void updateLcdAndFader();

    void buttonClicked(juce::Button* b) override;
    void sliderValueChanged(juce::Slider* s) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    struct Encoder
    {
        kFader fader{ kFaderVertical };
        FaderScale scale{ 11 };
        kTextbox box;
        UserTextField name;
        Cparam* param = nullptr;
        bool position = false; // the card recorder's position ("U0")
    };
    struct Button
    {
        kButton button{ "-", juce::Colour(0xff63a9ff) };
        Cparam* param = nullptr;
    };

    const int set;
    std::array<Encoder, 4> encoders;
    std::array<Button, 8> buttons;

private:
    void bindEncoder(int i);
    void bindButton(int n);
    enum class Handled
    {
        rebound, // done
        shown,   // only the value refresh is left
        notYet   // the controls' own parameters come next
    };
    Handled handleChange(const Cparam* p);
    bool handleBound(const Cparam* p);
    void refresh(const Cparam* p);
    void refreshEncoder(int i, const Cparam* p);
    void refreshButton(int n, const Cparam* p);
    void showPosition(int i);
    bool lit(int n) const;
    void sendLamp(int n) const;
    bool isActiveSet() const;
};
