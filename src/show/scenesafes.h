// The "Mixer Safes" page of the show window: the ten safes masks of the
// console show's header as 39 parameter switches, 88 channel switches and
// one "All" button per mask. The switches are bound to the editor-side
// mirror bits ("paramsafebut", "chansafebut"); the record handling keeps
// mirror and header in step both ways and sends an edited mask to the
// console, the only way those "/-show" values reach it.
#pragma once

#include "widgets/buttoncontrol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cparam;
struct sMSG;

class SceneSafes : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int paramCount = 39;
    static constexpr int chanCount = 88;
    static constexpr int fieldCount = 10;

    SceneSafes();
    ~SceneSafes() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void buttonClicked(juce::Button*) override;

    // Acts on a console-show header mask (node kind 41) or a mirror bit
    // (node kind 46); every other record is ignored.
    void processMessage(const sMSG* record);

    // The two rules on their own, for the dispatch while no page exists.
    // Each returns whether p was one of its parameters.
    // A header mask changed: its mirror bits follow.
    static bool headerToMirror(const Cparam* p);
    // A mirror bit changed: its mask follows and, while connected, is sent.
    static bool mirrorToHeader(const Cparam* p);

    std::array<std::unique_ptr<tButton>, paramCount> paramSwitches;
    std::array<std::unique_ptr<tButton>, chanCount> chanSwitches;
    std::array<std::unique_ptr<kButton>, fieldCount> allButtons;

private:
    // The switches of one mask show its mirror bits again.
    void showField(int field);
};
