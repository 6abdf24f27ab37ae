// Pictures of the channel editor's Sends and Main pages: switches drawn as
// an off frame and an on frame side by side, and the pair-link chain.
#pragma once

#include <juce_graphics/juce_graphics.h>

// A power symbol: grey when off, light blue with a soft glow when on.
void drawSendsOnOff(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A globe on a grey rounded square, white when off, light blue and framed when on.
void drawSendsLink(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A light-blue chain link lying diagonally.
void drawSendsChain(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The main-bus assignments: LR off and on, then M/C off and on.
void drawMainAssign(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A check mark on a grey rounded square, white at rest, light blue and framed when pressed.
void drawGroupGrid(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The analyser's compact toggle: four arrows pointing out of a frame at
// rest (the full page), pointing into it, lit blue, when compact.
void drawRtaCompact(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The meter window's tab toggles, one frame per tab (Channel, Mix Bus,
// Aux/FX, In/Out, Automix): bars of different heights, white at rest and
// light blue when pressed.
void drawMeterTabs(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawMeterTabsLit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Routing grids: the phase-invert mark of an output, a circle struck through.
void drawPhaseInvert(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// An information mark: a white "i" on a light-blue disc.
void drawInfoMark(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The main view's compact toggle, a narrow grip beside the top bar: a
// chevron pointing right (fold the top bar in) at rest, left and lit blue
// when compact.
void drawMainCompact(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The bank-edit button: a pencil over three lines on a grey plate, lit
// blue while pressed.
void drawBankEdit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The output delay switch: a grey delta-t sign on a dark square when off, on a
// green square when on.
void drawDelayOnOff(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The edit-assign tabs' icon: four knobs over eight buttons, grey at rest,
// light blue when its tab shows.
void drawAssignTabs(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
