// Tooltips that cost nothing while the pointer is elsewhere. The framework's
// tooltip window looks for the component under the pointer eight times a
// second for as long as it exists, which wakes the idle program for the
// one box that has a tip. This keeps a tooltip window only while the
// pointer is over the component given (or a component inside it).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class HoverTips : private juce::MouseListener
{
public:
    explicit HoverTips(juce::Component& tipped);
    ~HoverTips() override;
    HoverTips(const HoverTips&) = delete;
    HoverTips& operator=(const HoverTips&) = delete;

    // True while a tooltip window is kept.
    bool watching() const { return tips != nullptr; }

private:
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;

    juce::Component& tipped;
    std::unique_ptr<juce::TooltipWindow> tips;
};
