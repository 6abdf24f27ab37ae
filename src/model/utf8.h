// UTF-8 as the framework's strings need it. They take any bytes for UTF-8,
// and some of their steps skip over a character by its first byte alone or
// size a copy by the decoded text: bytes that are no UTF-8 in its shortest
// form make them read or write past their buffers.
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

// True when the size bytes are UTF-8 in its shortest form, below U+110000
// and no surrogate, and nothing else.
bool utf8_isValid(const char* text, size_t size);

// Bytes from outside that are most often UTF-8 but may be any (file names,
// the environment, the command line), made safe for the framework: the
// characters that are UTF-8 kept, every other byte taken as its Latin-1
// character.
std::string utf8_repaired(const char* text, size_t size);
juce::String utf8_toString(const char* text, size_t size);
