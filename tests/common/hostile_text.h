// Text as a console may send it into a name: bytes that read as overlong
// UTF-8 sequences (a UTF-8 reading of them overruns its buffer) among
// Latin-1 letters. The tree holds such bytes as they came; every page must
// show each of them as one Latin-1 character.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <string>

// Sixteen bytes: the length of a show entry's name.
constexpr char hostileBytes[] = "AB\xf0\x80\x80\x81\xe0\x80\xaf"
                                "CD\xc0\x80"
                                "EFG";

// The same, one character per byte, written out independently of the
// program's own conversion.
inline juce::String hostileShown()
{
    return juce::String(L"AB\u00f0\u0080\u0080\u0081\u00e0\u0080\u00af"
                        L"CD\u00c0\u0080"
                        L"EFG");
}

// A plain Latin-1 name: 'e' with acute accent is the one byte 0xE9.
constexpr char latin1Bytes[] = "Caf\xe9";

// Writes text to a file at a path of any bytes: the framework's files would
// decode a name that is no UTF-8 and so change it. False when a step fails.
inline bool writeFileAt(const std::string& path, const std::string& text)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}
