// A paint target that keeps the glyphs drawn into it, so a test can tell
// which characters a page put on the screen, not only that it drew.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

class DrawnGlyphs : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    // What painted draws, itself and its children, at its size.
    explicit DrawnGlyphs(juce::Component& painted)
        : juce::LowLevelGraphicsSoftwareRenderer(
              juce::Image(juce::Image::ARGB, painted.getWidth(), painted.getHeight(), true))
    {
        juce::Graphics g(*this);
        painted.paintEntireComponent(g, false);
    }

    void drawGlyph(int glyph, const juce::AffineTransform& transform) override
    {
        drawn.push_back({ getFont().getTypefacePtr(), glyph });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyph, transform);
    }

    // True when the characters of text (blanks are never drawn) were drawn
    // one after the other in one typeface.
    bool drew(const juce::String& text) const
    {
        for (const Drawn& d : drawn)
            if (contains(d.face, glyphsOf(*d.face, text)))
                return true;
        return false;
    }

private:
    struct Drawn
    {
        juce::Typeface::Ptr face;
        int glyph;
    };

    static std::vector<int> glyphsOf(juce::Typeface& face, const juce::String& text)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face.getGlyphPositions(text, glyphs, offsets);
        std::vector<int> shown;
        int i = 0;
        for (auto c = text.getCharPointer(); !c.isEmpty() && i < glyphs.size(); ++i)
            if (!juce::CharacterFunctions::isWhitespace(c.getAndAdvance()))
                shown.push_back(glyphs[i]);
        return shown;
    }

    bool contains(const juce::Typeface::Ptr& face, const std::vector<int>& wanted) const
    {
        std::vector<int> run;
        for (const Drawn& d : drawn)
            if (d.face == face)
                run.push_back(d.glyph);
        return !wanted.empty() && std::search(run.begin(), run.end(), wanted.begin(), wanted.end()) != run.end();
    }

    std::vector<Drawn> drawn;
};
