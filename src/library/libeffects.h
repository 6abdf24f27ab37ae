// Effects presets: the state of one effect slot as preset text in the
// effects copy buffer, and such a text recalled into a slot. A recall posts
// a text block for the slot node and never sets a value itself; it keeps
// the slot's inputs and refuses a preset of an effect the slot does not
// offer. The page stores from and recalls into the effect slot chosen on
// it, and greys the presets that slot cannot take.
#pragma once

#include "LibraryPage.h"
#include "copybuffer.h"

class rButton;

class LibraryEffects : public LibraryPage
{
public:
    using Tbuffer = CopyBuffer<2048>;
    static constexpr int libraryType = 1;

    // Fills the copy buffer from effect slot slot (0-7): the header
    // placeholder, then "type", "source" and "par" lines relative to the
    // slot.
    static void copy2Buffer(int slot);
    // The effect code stored with a preset of slot: the effect its type
    // selects.
    static int effectCode(int slot);
    // Whether effect slot slot (0-7) offers the effect with code code: the
    // effects page greys the presets the active slot cannot take.
    static bool offers(int slot, int code);
    // Recalls library row row (0-99) into slot, which becomes the active
    // effect slot (lib/actfx). Nothing for a row without a preset.
    static void loadPreset(int row, int slot);
    // The same into the active slot (a double click on a row).
    static void loadPreset(int row);
    // Posts the copy buffer's text to the active effect slot: the "source"
    // line left out, and nothing at all, with "Sorry, wrong effect type!",
    // when its "type" is none of the names the slot offers.
    static void paste();

    static Tbuffer buffer;

    LibraryEffects();
    ~LibraryEffects() override;

    int activeSlot = 0;
    std::unique_ptr<rButton> slotChooser;

protected:
    void recall(int row) override { loadPreset(row, activeSlot); }
    juce::String thirdText(int row) const override;
    bool greyed(int row) const override;
    void paintOwn(juce::Graphics& g) override;
    void processOwn(const Cparam* p, int nodeKind) override;
    void resized() override;
};
