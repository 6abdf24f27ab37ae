// Channel names as a console of this family keeps them: 8-bit text, each
// byte above 0x7F one Latin-1 letter. The table holds two everyday names,
// names of the edge bytes alone, and names that together hold every byte
// from 0x80 to 0xFF, twelve to a name (a channel name's length).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace eightbit
{
inline std::vector<std::string> names()
{
    std::vector<std::string> table = { "Zo\xeb", "M\xfcller", "\x80", "\xa0" "A\xa0", "\xff" };
    for (int first = 0x80; first <= 0xFF; first += 12)
    {
        std::string name;
        for (int b = first; b < first + 12 && b <= 0xFF; ++b)
            name.push_back(static_cast<char>(b));
        table.push_back(name);
    }
    return table;
}

// Input channel n of the table (1-based): "ch/01" ...
inline std::string channel(size_t n)
{
    char text[8];
    std::snprintf(text, sizeof text, "ch/%02zu", n);
    return text;
}

// The name's node line as the editor writes it, without the leading "/":
// "ch/07/config "Zo\xeb" 1 YE 7".
inline std::string configLine(size_t n, const std::string& name)
{
    return channel(n) + "/config \"" + name + "\" 1 YE " + std::to_string(n);
}

// Bytes shown as text in a test's message: a byte above 0x7E as \xNN.
inline std::string shown(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes)
    {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
        {
            out.push_back(c);
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", b);
        out += hex;
    }
    return out;
}
} // namespace eightbit
