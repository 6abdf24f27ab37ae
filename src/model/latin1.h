// Text in the parameter tree is 8-bit, one Latin-1 character per byte; the
// framework's strings are Unicode. These convert at the boundary.
#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Each byte of text becomes one character (bytes from 128 up included).
juce::String latin1_toString(const char* text);

// Each character up to U+00FF becomes one byte; anything beyond Latin-1
// becomes '?'.
std::string latin1_fromString(const juce::String& text);

// The same for text typed by the user, which must fit on one text line of
// the tree's file format: line breaks and tabs become blanks, other
// control characters (C1 ones such as NEL too) are dropped, and so are
// double quotes, which delimit text values there.
std::string latin1_fromTyped(const juce::String& text);
