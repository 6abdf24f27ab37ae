// UTF-8 as the framework's strings need it. They take any bytes for UTF-8,
// and some of their steps skip over a character by its first byte alone or
// size a copy by the decoded text: bytes that are no UTF-8 in its shortest
// form make them read or write past their buffers.
#pragma once

#include <cstddef>

// The length of the character that starts at text[i] (of size bytes): UTF-8
// in its shortest form, below U+110000 and no surrogate; 0 when none starts
// there.
size_t utf8_charLength(const char* text, size_t size, size_t i);

// True when the size bytes are such characters and nothing else.
bool utf8_isValid(const char* text, size_t size);
