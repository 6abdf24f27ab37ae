// The value formatter and integer reader used for every value text. They
// follow their own rules rather than the C library's: parameter formats rely
// on binary output ("b"), the thousands form ("%k1f" writes 1k50) and the
// character repeat ("%20n-").
#pragma once

#include <cstdarg>
#include <cstdint>

int myspf(char* out, const char* format, ...);
int myvspf(char* out, const char* format, va_list args);

// Reads a decimal or "%"-prefixed binary integer from at most length
// characters; returns the number of characters consumed (0: no number).
int myatoi(int* out, const char* text, int length);

// The same reader for values past 32 bits: the magnitude saturates at
// 0xFFFFFFFF instead of wrapping.
int myatoll(int64_t* out, const char* text, int length);
