// Pictures of the USB tape recorder page: the cassette with its reels,
// the deck keys and their legend, the ringed transport symbols, the folder,
// the layout toggle and the file list's icons.
#pragma once

#include <juce_graphics/juce_graphics.h>

// A compact cassette with a blank label strip and a dark reel window.
void drawTapeCassette(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The two reels and the tape between them, one frame per step of rotation.
void drawTapeReels(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The words over the six deck keys.
void drawTapeLegend(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The record lamp, a red square.
void drawTapeLamp(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A black ridged piano key, up and pressed.
void drawTapeKeys(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Ringed small symbols, grey: stop, play, rewind, fast forward, record,
// previous, next.
void drawTapeSmall(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The same lit: stop grey, play and pause orange, rewind and fast forward
// blue, record and record-pause red, previous and next blue.
void drawTapeSmallLit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Ringed large symbols stop, play, pause, previous, next: grey, then lit
// (stop, previous and next cyan, play and pause orange).
void drawTapeLarge(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawTapeLargeLit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// A folder, grey and cyan.
void drawTapeFolder(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The layout toggle in a blue frame: arrows pointing in (full page), then
// out (compact).
void drawTapeLayout(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The file list's icons in white: a folder, then a note.
void drawTapeListIcons(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
