// The texts of the source and insert lists of the Config and Channel pages,
// and the search for another strip holding an insert choice. Texts are
// returned by value: an effect's type name can be longer than any fixed
// buffer, and callers keep several at once.
#pragma once

#include <juce_core/juce_core.h>

// The number of entries of each list.
constexpr int sourceEntries = 65; // "OFF", inputs 1-32, aux 1-6, USB, effects, buses
constexpr int insertEntries = 23; // "OFF", effects slot sides 1L-8R, aux 1-6
// What chanconfig_checkEntry answers when no other strip holds the choice.
constexpr int noStrip = 72;

// Entry index of list 0 (sources, 0-64) or list 1 (inserts, 0-22); empty
// for an index outside the list.
juce::String chanconfig_getInsertEntry(int list, int index);

// The origin label of the input at position 0-7 of input routing block
// 0-23, written after ": " (": In01", ": A09", ":  - " for an empty user
// slot).
juce::String userslot_makesrcname(int block, int position);

// The first strip other than strip (inputs 0-31, then 48-71) whose insert
// "sel" is selection; noStrip when there is none.
int chanconfig_checkEntry(int strip, int selection);

namespace juce
{
class Button;
}

// The insert list's choice of item 0-22 for strip: a choice another strip
// holds (Main LR holds both sides of its choice) is taken only after the
// overwrite question; Cancel announces the unchanged "sel" so that the list
// shows the stored choice again.
void chanconfig_selectInsert(int strip, int item);

// A click on the stereo link button of strip 0-69: linking asks first while
// "confirm_general" is on (Cancel leaves the button off); unlinking never
// asks. The button shows the link parameter afterwards.
void chanconfig_clickLink(int strip, juce::Button& button);
