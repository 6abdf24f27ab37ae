// What the channel, effects and routing copy buffers share: a fixed text of
// preset lines with its valid length, the header placeholder a copy starts
// with, the read of a library slot, and the walk over the lines a paste
// looks at.
#pragma once

#include "model/fileio.h"

#include <cstring>

// The body of a preset text starts behind a 128-byte header line; a copy
// keeps its place with "#", blanks and a newline, which storing the text as
// a library slot replaces by the slot's header.
constexpr int copybuffer_headerSize = 128;

template <int Capacity> struct CopyBuffer
{
    static constexpr int capacity = Capacity;
    // One byte more than the capacity: a terminator always stands behind
    // the text, so a line never reads past its end.
    char text[Capacity + 1] = {};
    int count = 0; // valid bytes; 0 = empty

    void setCount(int n)
    {
        count = n < 0 ? 0 : (n > Capacity ? Capacity : n);
        text[count] = 0;
    }
    void startWithHeader()
    {
        text[0] = '#';
        std::memset(text + 1, ' ', copybuffer_headerSize - 2);
        text[copybuffer_headerSize - 1] = '\n';
        setCount(copybuffer_headerSize);
    }
    // Reads the file of slot row (0-99) of library type (0 channel, 1
    // effects, 2 routing); count becomes the bytes read, 0 when there are
    // none. False for a slot that holds no preset, which leaves the buffer
    // alone.
    bool readSlot(int type, int row);
};

// A line of a preset text as a paste looks at it.
struct Tpresetline
{
    const char* start; // its first character, a leading "/" included
    int length;        // up to and with its newline (the text's end for a last line without one)
    const char* word;  // behind one leading "/"
    int wordLength;    // up to the first blank or control character
};

// Calls take(line) for every line of the first count bytes of text, which
// is followed by a terminator: white space between lines is skipped one
// character at a time, "#" lines are skipped whole, and so is every line
// whose path has a "." segment (it would climb out of the node the text is
// applied to) or a segment beginning with "-" (the editor's own state).
template <class F> void copybuffer_forEachLine(const char* text, int count, F&& take);

// Whether slot row (0-99) of library type holds a preset.
bool copybuffer_hasPreset(int type, int row);
bool copybuffer_readSlot(int type, int row, char* into, int capacity, int& count);

template <int Capacity> bool CopyBuffer<Capacity>::readSlot(int type, int row)
{
    int n = 0;
    if (!copybuffer_readSlot(type, row, text, Capacity, n))
        return false;
    setCount(n);
    return true;
}

template <class F> void copybuffer_forEachLine(const char* text, int count, F&& take)
{
    int i = 0;
    while (i < count)
    {
        const char c = text[i];
        if (c == ' ' || (c >= '\t' && c <= '\r'))
        {
            ++i;
            continue;
        }
        const void* newline = std::memchr(text + i, '\n', static_cast<size_t>(count - i));
        const int next = newline != nullptr ? static_cast<int>(static_cast<const char*>(newline) - text) + 1 : count;
        Tpresetline line{ text + i, next - i, text + i + (c == '/' ? 1 : 0), 0 };
        while (line.word + line.wordLength < text + next && static_cast<unsigned char>(line.word[line.wordLength]) > ' ')
            ++line.wordLength;
        if (c != '#' && !fileio_lineRefused(line.start))
            take(line);
        i = next;
    }
}
