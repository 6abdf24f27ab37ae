// The strip move pad: a veil over the strips of a fader bank on which the
// user drags a strip's column to another column. The strip's slot moves
// there and the slots in between shift by one; only the bank definition in
// the editor preferences changes, and the section showing the bank rebuilds
// itself from the notice of the bank's count.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cuserbank;

class MousePad : public juce::Component
{
public:
    static constexpr int columnWidth = 47;

    // bank 0-8; the creator sets the bounds and adds the pad over the strips.
    explicit MousePad(int bank);
    // Marks that no move is in progress any more (activechannelsort 0).
    ~MousePad() override;
    MousePad(const MousePad&) = delete;
    MousePad& operator=(const MousePad&) = delete;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The slot under pad position x; positions left of the first column
    // still give a slot number, which no release accepts.
    static int slotAt(int x) { return (x - 2) / columnWidth; }

    const int bank;
    int from = -1; // the slot picked by the press
    int to = -1;   // the slot under the pointer while dragging
    int pressX = 0;

private:
    Cuserbank* userbank() const;
    void moveSlot();
};
