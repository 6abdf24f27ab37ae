/*
 * Converts between 8-bit Latin-1 text and the framework's Unicode strings, one character per byte.
 * Reading widens the bytes to UTF-32; both writing functions share toBytes, whose typed flag adds
 * the filtering for user input.
 */
#include "latin1.h"

#include "logic.h"

#include <vector>

juce::String latin1_toString(const char* text)
{
    if (text == nullptr)
        return {};
    std::vector<juce::juce_wchar> wide;
    // The cast keeps the byte E9 as U+00E9; where char is signed, widening it directly would give
    // a negative number.
    for (const char* c = text; *c != 0; ++c)
        wide.push_back(static_cast<unsigned char>(*c));
    // The UTF-32 pointer carries no length, so this zero marks the end.
    wide.push_back(0);
    return juce::String(juce::CharPointer_UTF32(wide.data()));
}

juce::String latin1_textOf(const Cparam* p) { return p != nullptr ? latin1_toString(p->getStringRef()) : juce::String(); }

namespace
{
std::string toBytes(const juce::String& text, bool typed)
{
    std::string out;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const juce::juce_wchar c = *p;
        if (typed && (c == '\n' || c == '\r' || c == '\t'))
        {
            out.push_back(' ');
            continue;
        }
        if (typed && (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '"'))
            continue;
        out.push_back(c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?');
    }
    return out;
}
} // namespace

std::string latin1_fromString(const juce::String& text) { return toBytes(text, false); }

std::string latin1_fromTyped(const juce::String& text) { return toBytes(text, true); }

void latin1_setText(Cparam* p, const juce::String& text)
{
    const std::string bytes = latin1_fromString(text);
    p->setString(bytes.c_str(), static_cast<int>(bytes.size()));
}
