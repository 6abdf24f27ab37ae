// The channel library page: stores the selected strip into a slot, recalls
// a slot onto it by the recall scope, and shows which sections each stored
// preset holds and whether they are on.
#pragma once

#include "LibraryPage.h"

class LibraryChannel : public LibraryPage
{
public:
    static constexpr int libraryType = 0;
    static constexpr int scopeToggles = 6; // the seventh section has no toggle here

    LibraryChannel();

    // Recalls slot row onto the selected strip by lib/chanscope.
    static void loadPreset(int row);
    // The section flags of the channel copy buffer a store or recall used.
    static int getPresetFlags();

protected:
    void recall(int row) override { loadPreset(row); }
    void paintThirdColumn(juce::Graphics& g, int row, int width, int height) override;
    void paintOwn(juce::Graphics& g) override;

private:
    juce::Image sections, eq;
};
