// The "User In" and "User Out" tabs of the routing window: the console's
// freely patchable user slots (32 inputs, 48 outputs), each taking one user
// source number. An overview of every slot against every source block picks
// a block of eight slots and one of eight sources; a detail grid patches
// them, and a list names the sources of the eight slots.
#pragma once

#include "RoutControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Cparam;
struct sMSG;

class RoutUser : public juce::Component
{
public:
    // type 9: user inputs, 10: user outputs.
    explicit RoutUser(int type);

    // The slot parameter of a grid row: user input slot index for grid
    // types 9 and 11, user output slot for 10 and 12.
    static Cparam* cbuserpos(int type, int index);
    // The name of a user source number.
    static juce::String getPatchText(int number);
    // The short tap name of the output that feeds a user output slot with
    // source number, or an empty text.
    static juce::String tapText(int number);

    void resized() override;
    void paint(juce::Graphics& g) override;
    void processMessage(const sMSG* record);

    bool isOutputPage() const { return type == RoutControl::userOutOverview; }
    // The selected row block (slots 8 × block + 0 to 7).
    int rowBlock() const;

    RoutControl& overviewGrid() { return *overview; }
    RoutControl& detailGrid() { return *detail; }

private:
    void paintOverviewLabels(juce::Graphics& g) const;
    void paintDetailLabels(juce::Graphics& g) const;
    void paintList(juce::Graphics& g) const;

    const int type;
    const int rowBlocks;
    const int columnBlocks;
    const int listLeft;
    const int listWidth;
    std::unique_ptr<RoutControl> overview;
    std::unique_ptr<RoutControl> detail;
};
