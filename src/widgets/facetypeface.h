// A typeface read from an installed font file through FreeType, glyph by
// glyph as text needs them, with the outlines, advances, kerning and
// metrics the framework's own FreeType typeface gives, so text lays out and
// draws to the same pixels. The framework's typeface tests each glyph it
// loads for kerning against every character of the face, about 740k
// instructions a glyph and most of the cost of the first paint; this one
// looks a pair up when a string first puts the two side by side.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <thread>

namespace look
{
// The typeface of the installed face the framework would choose for the
// font's family and style (its style, else "Regular", else any), named as
// the font asks; nullptr when no installed face has that family.
juce::Typeface::Ptr installedFace(const juce::Font& font);

// The typeface the framework makes for a font of its own choosing: the
// default sans-serif, serif and monospaced names resolved to installed
// families as the framework resolves them, and a style the family lacks
// replaced by its first; nullptr when no installed face has the family.
juce::Typeface::Ptr defaultFace(const juce::Font& font);

// The family names of the installed scalable faces, as the framework lists
// them, without the framework reading every font file a second time.
juce::StringArray installedFamilies();
// Whether an installed scalable face has the family.
bool isInstalled(const juce::String& family);

// Reading the font folders opens every font file: some 10 ms with a few
// dozen fonts, 100 ms and more with many (a Type 1 font alone takes about
// 2 ms). The faces the look's own text needs (Arial, or Liberation Sans in
// its place) are read first, opening only the files whose naming holds
// them; every other face follows. FacesAhead reads them on a thread of its
// own from its construction, while the program waits on other things (the
// display connection, the framework's desktop settings). A face asked for
// waits only for what is left of the part it needs; the faces found are
// those a reading in place finds.
class FacesAhead
{
public:
    FacesAhead();
    // Waits for the reading.
    ~FacesAhead();
    FacesAhead(const FacesAhead&) = delete;
    FacesAhead& operator=(const FacesAhead&) = delete;

private:
    std::thread reading;
};
} // namespace look
