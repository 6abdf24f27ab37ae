// The top bar's pictures: window and show icons, show step buttons and the
// recorder transport, each drawn in one ink on transparent.
#pragma once

#include <juce_graphics/juce_graphics.h>

// The 72 x 72 icons in the order of topbar_icon (src/surface/MainSection.h).
void drawTopBarIcon(juce::Graphics& g, juce::Rectangle<float> cell, int icon, juce::Colour ink);
// 40 x 40 show steps: 0 previous, 1 next.
void drawShowStep(juce::Graphics& g, juce::Rectangle<float> cell, int step, juce::Colour ink);
// 70 x 40 show words: 0 "Undo", 1 "Go".
void drawShowWord(juce::Graphics& g, juce::Rectangle<float> cell, int word, juce::Colour ink);
// 40 x 40 transport symbols in the order of topbar_transport.
void drawTransport(juce::Graphics& g, juce::Rectangle<float> cell, int symbol, juce::Colour ink);
// 48 x 48 mark of a linked bus pair: two chain links.
void drawBusLink(juce::Graphics& g, juce::Rectangle<float> cell, juce::Colour ink);
