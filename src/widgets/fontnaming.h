// What a font file names itself, read without opening it as a font:
// opening it as a FreeType face takes up to a few milliseconds (a Type 1
// font is read to its last outline), its naming a few small reads.
#pragma once

#include <juce_core/juce_core.h>

namespace look
{
// Whether the font file may hold a face whose family FreeType names as one
// of families (in any case). Only the file's naming is read: the family
// records of an OpenType or TrueType name table (of every font of a
// collection), or the clear text of a Type 1 font. A file without such
// naming, or one this cannot make out, may hold one; a PCF bitmap font holds
// no scalable face.
bool mayNameFamily(const juce::File& file, const juce::StringArray& families);
} // namespace look
