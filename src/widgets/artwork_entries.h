// The artwork list as a table, shared by the program and by the generator
// that draws the pictures at build time.
#pragma once

struct ArtworkEntry
{
    const char* name;
    int width;
    int height;
    int frames;
    bool across; // frames side by side; false: stacked
};

inline constexpr ArtworkEntry artwork_table[] = {
#define ACROSS true
#define DOWN false
#define R60_ARTWORK(name, width, height, frames, layout) { #name, width, height, frames, layout },
#include "widgets/artwork_list.h"
#undef R60_ARTWORK
#undef DOWN
#undef ACROSS
};
