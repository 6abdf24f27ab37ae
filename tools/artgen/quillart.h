// Pictures of the card recorder page and the recorder window's tabs.
#pragma once

#include <juce_graphics/juce_graphics.h>

// Ringed transport symbols: stop, play, previous marker, next marker,
// record, add marker, pause; grey, then lit.
void drawQuillKeys(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawQuillKeysLit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Delete (a bin) and save (a disk), each at rest and lit.
void drawQuillEdit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Locate back, locate forward and prelisten (headphones), each up and down.
void drawQuillLocate(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The position's digits 0 to 9 as seven segments, and its separator.
void drawQuillDigits(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawQuillSeparator(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The card's battery, good (green) and low (red).
void drawQuillBattery(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// An SD card with its activity lamp running along, four steps.
void drawQuillActivity(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Small SD card marks: SD-1 ready, SD-1 fault, SD-2 ready, SD-2 fault.
void drawQuillCardMarks(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The transport state: stop, pause, play, record.
void drawQuillState(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// Card setup page: the SD card marks, 15 pixel squares with the card's
// number (SD-1 ready, fault, SD-2 ready, fault), and the network audio
// card's maker logo, a badge drawn at half size.
void drawCardSetupMarks(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawCardMakerLogo(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
// The window's tab pictures: a cassette, a reel-to-reel machine; grey,
// then lit blue.
void drawRecorderTabs(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
void drawRecorderTabsLit(juce::Graphics& g, juce::Rectangle<float> cell, int frame, int frames);
