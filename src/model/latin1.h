// Text in the parameter tree is 8-bit, one Latin-1 character per byte; the
// framework's strings are Unicode. These convert at the boundary: tree text
// never reaches a framework string by its UTF-8 or ASCII readings, which
// misread bytes from 128 up and overrun on malformed sequences.
#pragma once

#include <juce_core/juce_core.h>

#include <string>

class Cparam;

// Each byte of text becomes one character (bytes from 128 up included).
juce::String latin1_toString(const char* text);

// A parameter's text (getStringRef) read the same way; none gives "".
juce::String latin1_textOf(const Cparam* p);

// Each character up to U+00FF becomes one byte; anything beyond Latin-1
// becomes '?'.
std::string latin1_fromString(const juce::String& text);

// The same for text typed by the user, which must fit on one text line of
// the tree's file format: line breaks and tabs become blanks, other
// control characters (C1 ones such as NEL too) are dropped, and so are
// double quotes, which delimit text values there.
std::string latin1_fromTyped(const juce::String& text);

// Stores text in a parameter as the bytes latin1_fromString gives.
void latin1_setText(Cparam* p, const juce::String& text);
