// Text as a console may send it into a name: bytes that read as overlong
// UTF-8 sequences (a UTF-8 reading of them overruns its buffer) among
// Latin-1 letters. The tree holds such bytes as they came; every page must
// show each of them as one Latin-1 character.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <string>
#include <vector>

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

// Lines that every reader of the text line format leaves out whole, never
// applied in part and never sent: each would change the config block config
// ("/ch/02/config") if any part of it were applied, and the long one would
// also change the config block other with its tail.
struct HostileLine
{
    std::string what;
    std::string bytes;
};

inline std::vector<HostileLine> hostileLines(const std::string& config, const std::string& other)
{
    std::string longLine = config + " \"Long\" 1 YE 21";
    longLine.resize(538, ' ');
    longLine += other + " \"Piece2\" 11 BL 22";
    std::vector<HostileLine> lines = {
        { "quote never closed", config + " \"Unbal 6 CY 17" },
        { "quote never opened", config + " Unbal\" 6 CY 17" },
        { "second quote never closed", config + " \"One\" \"Two 6 CY 17" },
        { "quotes inside a name", config + " \"A\"B\"C\" 6 CY 17" },
        { "two names run together", config + " \"One\"\"Two\" 6 CY 17" },
        { "longer than 512 bytes", longLine },
        { "NUL in a name", config + std::string(" \"Nu\0l\" 6 CY 17", 16) },
        { "NUL between values", config + std::string(" \"Nul\" 6\0 CY 17", 16) },
        { "control byte between values", config + " \"Ctl\" 6 \x01 CY 17" },
        { "tab in a name", config + " \"T\tb\" 6 CY 17" },
        { "line feed in a name", config + " \"L\nf\" 6 CY 17" },
        { "carriage return in a name", config + " \"C\rr\" 6 CY 17" },
    };
    for (int b = 1; b < 0x20; ++b)
    {
        if (b == '\t' || b == '\n' || b == '\r')
            continue;
        char what[40];
        std::snprintf(what, sizeof what, "control byte 0x%02x in a name", b);
        lines.push_back({ what, config + " \"Ct" + std::string(1, static_cast<char>(b)) + "l\" 6 CY 17" });
    }
    return lines;
}
