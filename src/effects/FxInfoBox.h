// A side panel of an effect window: the left one (side 0, 50 x 240) beside
// the slot's editor, the right one (44 x 240) with the A/B link of dual
// effects, the page button and, for the vintage room, the Freeze button.
// Each slot keeps its two panels whether its window is open or not.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class iButton;
class kButton;

class Cfxinfobox : public juce::Component
{
public:
    static constexpr int leftWidth = 50;
    static constexpr int rightWidth = 44;
    static constexpr int panelHeight = 240;

    Cfxinfobox(int slot, int side);
    ~Cfxinfobox() override;
    Cfxinfobox(const Cfxinfobox&) = delete;
    Cfxinfobox& operator=(const Cfxinfobox&) = delete;

    void resized() override;

    // Right panel: shows what the slot's effect offers (code 0-60) on page.
    void showEffect(int code, int page);

    bool isRight() const { return right; }

    const int slot;
    // Of the slot's current effect; the A/B link copies towards the side
    // not shown, half the parameters each way.
    bool sideB = false;
    int paramCount = 0;
    // Right panel only; null on the left.
    std::unique_ptr<iButton> linkButton;
    std::unique_ptr<kButton> pageButton;
    std::unique_ptr<kButton> freezeButton;

private:
    void buildRightPanel();

    const bool right;
};
