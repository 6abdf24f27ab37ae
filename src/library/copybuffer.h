// What the channel, effects and routing copy buffers share: a fixed text of
// preset lines with its valid length, the header placeholder a copy starts
// with, the read of a library slot, and the walk over the lines a paste
// looks at.
#pragma once

#include "model/fileio.h"
#include "model/logic.h"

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
    const char* start; // its first character after leading blanks, a leading "/" included
    int length;        // up to its line end, which is not part of it
    const char* word;  // behind one leading "/"
    int wordLength;    // up to the first blank or control character
};

// Calls take(line) for every content line of the first count bytes of
// text, which is followed by a terminator. Blank lines and comments are
// skipped, and so is every line that the readers leave out whole
// (textline_next) and every line whose path has a "." segment (it would
// climb out of the node the text is applied to) or a segment beginning with
// "-" (the editor's own state).
template <class F> void copybuffer_forEachLine(const char* text, int count, F&& take);

// Appends line and a line feed at out + m and moves m past them: a paste
// puts its lines together so, never longer than the text they came from but
// for the line feed a last line without one gets.
void copybuffer_append(char* out, int& m, const char* from, const Tpresetline& line);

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
    for (int position = 0; position < count;)
    {
        const Ttextline next = textline_next(text, count, position);
        if (!next.content || !next.good)
            continue;
        int first = 0;
        while (next.start[first] == ' ' || next.start[first] == '\t')
            ++first;
        const char* start = next.start + first;
        Tpresetline line{ start, next.length - first, start + (start[0] == '/' ? 1 : 0), 0 };
        while (line.word + line.wordLength < start + line.length &&
               static_cast<unsigned char>(line.word[line.wordLength]) > ' ')
            ++line.wordLength;
        if (!fileio_lineRefused(line.start))
            take(line);
    }
}
