// A side panel of an effect window: the left one (side 0, 50 x 240) with the
// slot's routing in two lines, its level meter and its Tap button; the right
// one (44 x 240) with the effects preset file's Save and Load, the A/B link
// of dual effects, the page button and, for the vintage room, the Freeze
// button. Each slot keeps its two panels whether its window is open or not.
#pragma once

#include "model/os_msg.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class gMeter;
class iButton;
class kButton;
class kTextbox;

class Cfxinfobox : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int leftWidth = 50;
    static constexpr int rightWidth = 44;
    static constexpr int panelHeight = 240;
    static constexpr juce::uint32 brightLine = 0xffe0e0e0;
    static constexpr juce::uint32 dimLine = 0xff606060;

    Cfxinfobox(int slot, int side);
    ~Cfxinfobox() override;
    Cfxinfobox(const Cfxinfobox&) = delete;
    Cfxinfobox& operator=(const Cfxinfobox&) = delete;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    // Left panel: batch-9 meter records move the meter. Right panel: the
    // record of the parameter the Freeze button shows lights it.
    void processMessage(sMSG* record);

    // Right panel: shows what the slot's effect offers (code 0-60) on page.
    void showEffect(int code, int page);

    // Left panel: line A or B (0, 1) drawn bright or dim.
    void setLineBright(int line, bool bright);
    // Left panel, slots 5-8: the routing texts the rack shows.
    void setLineText(int line, const juce::String& text);
    // Left panel, slots 1-4: both lines read their sources again.
    void rereadLines();

    // The Save and Load buttons' work, with the file already chosen: false
    // (and the user told) when nothing was written or nothing will be
    // applied.
    bool saveTo(const juce::File& file);
    bool loadFrom(const juce::File& file);

    bool isRight() const { return right; }

    const int slot;
    // Of the slot's current effect; the A/B link copies towards the side
    // not shown, half the parameters each way.
    bool sideB = false;
    int paramCount = 0;
    // Left panel only; null on the right.
    std::unique_ptr<kTextbox> lineA, lineB;
    std::unique_ptr<gMeter> meter;
    std::unique_ptr<kButton> tapButton;
    // Right panel only; null on the left.
    std::unique_ptr<iButton> saveButton, loadButton, linkButton;
    std::unique_ptr<kButton> pageButton;
    std::unique_ptr<kButton> freezeButton;

private:
    void buildLeftPanel();
    void buildRightPanel();
    kTextbox* line(int index) const;
    void save();
    void load();
    void flipLink();

    const bool right;
};

// Whether text (a whole ".efx" file) may be applied to effect slot fx: only
// relative "type", "source" and "par" lines (and comments; a slot without
// sources ignores "source"), and one type line naming an effect the slot
// offers before any "par" line, so that no value lands on another effect.
bool fx_presetTextFits(int fx, const juce::String& text);
