// Access to the embedded artwork listed in artwork_list.h. Each picture is
// made once and shared; its pixels are decoded the first time they are read
// or drawn.
#pragma once

#include "widgets/artwork_entries.h"

#include <juce_graphics/juce_graphics.h>


// The list entry of name, or null when there is no such picture.
const ArtworkEntry* artwork_find(const char* name);
const ArtworkEntry* artwork_entries(int& count);

// The whole picture; an invalid image when name is unknown.
juce::Image artwork_image(const char* name);
// One frame of a film strip; an invalid image when name or frame is unknown.
juce::Image artwork_frame(const char* name, int frame);
// How many pictures have had their pixels decoded so far.
int artwork_decoded();
