// The "Out Delay" tab of the routing window: the delay of the sixteen main
// outputs, each with an on switch, a fader and the time in milliseconds,
// feet and metres. The distances are editor-side mirrors of the time that
// the page keeps on the same index; only the time reaches the console.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

struct sMSG;

class RoutDelay : public juce::Component
{
public:
    static constexpr int outputs = 16;

    RoutDelay();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void processMessage(const sMSG* record);
    // The feet and metres mirrors of each output's delay time follow the
    // time, and the time follows them; the page's stage does this while
    // the page is not built.
    static void followMirrors(const Cparam* p);

    // The controls of one output.
    struct Output
    {
        Output();
        kFader fader{ kFaderVertical };
        FaderScale scale{ 11 };
        iButton onOff;
        kTextbox ms;
        kTextbox ft;
        kTextbox mt;
    };
    std::array<std::unique_ptr<Output>, outputs> out;

private:
    void bind(int i);
    void handle(int i, const Cparam* p);
};
