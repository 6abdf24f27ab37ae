// What the four pages of the monitor window share: their colours, the dark
// inset they paint over the tab colour, their painted captions, and the
// look of their faders, value boxes and choice boxes.
#pragma once

#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/textbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;
class kCombobox;

namespace monitorpanel
{
inline const juce::Colour accent{ 0xff63a9ff };
inline const juce::Colour red{ 0xffff4242 };
inline const juce::Colour lightText{ 0xffededed };
inline const juce::Colour pageFill{ 0xff111111 };
inline const juce::Colour tabColour{ 0xff3e3e3e };

// A caption painted at fixed bounds.
struct Caption
{
    const char* text;
    int x;
    int y;
    int w;
    int h;
};

// Fills the page inset by 5 pixels on every side; the tab colour around
// it is the page's border.
void paintInset(juce::Graphics& g, const juce::Component& page);

// Draws captions in the light text colour with the font and placement given.
template <size_t N>
void drawCaptions(juce::Graphics& g, const juce::Font& font, juce::Justification placement,
                  const Caption (&captions)[N])
{
    g.setColour(lightText);
    g.setFont(font);
    for (const Caption& c : captions)
        g.drawText(c.text, c.x, c.y, c.w, c.h, placement, false);
}

// A fader with its value box above and its scale behind it.
struct FaderGroup
{
    explicit FaderGroup(int scaleType) : scale(scaleType) {}

    // Adds the three to page, styled and bound to p.
    void build(juce::Component& page, Cparam* p, int divisions, bool swapped, juce::Colour boxBackground);
    void place(juce::Rectangle<int> faderBounds, juce::Rectangle<int> scaleBounds, juce::Rectangle<int> boxBounds);
    // The fader shows p's value without notifying, the box reads it again.
    void show();

    FaderScale scale;
    kFader fader{ kFaderVertical };
    kTextbox box;
};

// Track dark and fill blue; swapped, the dim fader's way round.
void styleFader(kFader& fader, bool swapped = false);
// Outline and background of a value box (background transparent or a
// colour of its own).
void styleBox(kTextbox& box, juce::Colour outline, juce::Colour background);
// Transparent ground, grey outline, light text and arrow.
void styleChoice(kCombobox& box);
} // namespace monitorpanel
