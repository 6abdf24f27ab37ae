/*
 * Holds three name tables indexed by tap and turns a tap into its mark. The mark takes its colour
 * from the tap's pair and its shape from the tap's lowest bit, so both variants of a tap point
 * share a colour.
 */
#include "signaltap.h"

#include "widgets/striptext.h"

const char* const taps_txt[signalTapCount] = { "Input/LC", "Input/LC + Mute", "Pre EQ",    "Pre EQ + Mute",
                                               "Post EQ",  "Post EQ + Mute",  "Pre Fader", "Pre Fader + Mute",
                                               "Post Fader" };
const char* const sigtap_txt[signalTapCount] = { "IN/LC",  "IN/LC +M",  "PreEQ",  "PreEQ +M",  "PostEQ",
                                                 "PostEQ +M", "PreFdr", "PreFdr +M", "Post Fader" };
const char* const tappos_txt[signalTapCount] = { "IN/LC",     "IN/LC + Mute", "Pre EQ",    "Pre EQ + Mute",
                                                 "Post EQ",   "Post EQ + Mute", "Pre Fader", "Pre Fdr + Mute",
                                                 "Post Fader" };

juce::Colour signaltap_colour(int tap)
{
    // Clamped before halving, so the colour index stays in range: tap 12 becomes 8 and gives pair
    // 4, tap -3 becomes 0 and gives pair 0.
    const int pair = signaltap_pair(juce::jlimit(0, signalTapCount - 1, tap));
    // Scribble colours 1 to 5; the red and green of the first two pairs are
    // toned so that they stand apart from the level colours.
    const juce::Colour colour = namecolour(pair + 1);
    return pair < 2 ? colour.contrasting(0.2f) : colour;
}

void signaltap_drawMark(juce::Graphics& g, juce::Rectangle<float> box, int tap)
{
    g.setColour(signaltap_colour(tap));
    if (signaltap_isDot(tap))
        g.fillEllipse(box);
    else
        g.drawEllipse(box, 2.4f);
}
