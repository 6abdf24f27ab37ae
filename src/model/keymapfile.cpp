#include "keymapfile.h"

#include "utf8.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace
{
bool startsWith(const char* text, size_t size, size_t i, const std::string_view word)
{
    return size - i >= word.size() && word.compare(0, word.size(), text + i, word.size()) == 0;
}

// The position after the first stop character outside quotes from i on.
size_t skipTag(const char* text, size_t size, size_t i)
{
    char quote = 0;
    for (; i < size; ++i)
    {
        if (quote != 0)
            quote = text[i] == quote ? 0 : quote;
        else if (text[i] == '"' || text[i] == '\'')
            quote = text[i];
        else if (text[i] == '>')
            return i + 1;
    }
    return size;
}

// The position after the end mark of a section that starts at i with
// start, or i when there is no such section there.
size_t skipSection(const char* text, size_t size, size_t i, const std::string_view start, const std::string_view end)
{
    if (!startsWith(text, size, i, start))
        return i;
    const char* found = std::search(text + i + start.size(), text + size, end.begin(), end.end());
    return found == text + size ? size : static_cast<size_t>(found - text) + end.size();
}

// The deepest nesting of elements in an XML text, counted without building
// anything; comments, character data, declarations and processing
// instructions add none. A closing tag never takes the count below zero, so
// that closing tags up front cannot hide the depth of what follows.
int elementDepth(const char* text, size_t size)
{
    int depth = 0;
    int deepest = 0;
    for (size_t i = 0; i < size;)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        const size_t skipped = skipSection(text, size, skipSection(text, size, i, "<!--", "-->"), "<![CDATA[", "]]>");
        if (skipped != i)
        {
            i = skipped;
            continue;
        }
        const char kind = i + 1 < size ? text[i + 1] : 0;
        const size_t next = skipTag(text, size, i + 1);
        const bool empty = next >= 2 && text[next - 1] == '>' && text[next - 2] == '/';
        if (kind == '/')
            depth = std::max(0, depth - 1);
        else if (kind != '!' && kind != '?' && !empty)
            deepest = std::max(deepest, ++depth);
        i = next;
    }
    return deepest;
}

// Markup the editor never writes and the parser mishandles: a declaration
// (its entities are expanded without end) and a processing instruction
// after the XML declaration that starts the file (one followed by text
// inside an element sends the parser round in circles). Comments and
// character data sections stay, but a "<!" or "<?" inside them counts too.
bool holdsForeignMarkup(const char* text, size_t size)
{
    for (size_t i = 0; i + 1 < size; ++i)
    {
        if (text[i] != '<')
            continue;
        if (text[i + 1] == '?' && i != 0)
            return true;
        if (text[i + 1] == '!' && !startsWith(text, size, i, "<!--") && !startsWith(text, size, i, "<![CDATA["))
            return true;
    }
    return false;
}

bool isNameByte(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':'; }

// A reference that is not a name or the digits of a character, closed by
// ';': the parser steps over the character that ends the digits, even the
// end of the text, and reads an unknown name that begins with '<' as
// elements of its own, past its end. The editor writes only whole ones.
bool holdsBrokenReference(const char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
    {
        if (text[i] != '&')
            continue;
        size_t j = i + 1;
        const bool number = j < size && text[j] == '#';
        const bool hex = number && j + 1 < size && (text[j + 1] == 'x' || text[j + 1] == 'X');
        j += number ? (hex ? 2 : 1) : 0;
        const size_t first = j;
        while (j < size && (hex      ? std::isxdigit(static_cast<unsigned char>(text[j]))
                            : number ? std::isdigit(static_cast<unsigned char>(text[j]))
                                     : isNameByte(static_cast<unsigned char>(text[j]))))
            ++j;
        if (j == first || j == size || text[j] != ';')
            return true;
    }
    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> keymapfile_parse(const void* data, size_t size, juce::String& why)
{
    const char* text = static_cast<const char*>(data);
    // An empty file holds no mapping set; the block it was read into may have
    // no data pointer at all, which memchr must not be given.
    if (text == nullptr || size == 0)
    {
        why = "is no key-mapping file (empty)";
        return nullptr;
    }
    if (size > static_cast<size_t>(keymapfile_sizeMax))
    {
        why = "is no key-mapping file (larger than " + juce::String(keymapfile_sizeMax) + " bytes)";
        return nullptr;
    }
    // The parser would end the text at a zero byte, unseen by the checks.
    if (!utf8_isValid(text, size) || std::memchr(text, 0, size) != nullptr)
    {
        why = "is no key-mapping file (not UTF-8 text)";
        return nullptr;
    }
    if (holdsForeignMarkup(text, size))
    {
        why = "is no key-mapping file (a declaration or processing instruction)";
        return nullptr;
    }
    if (holdsBrokenReference(text, size))
    {
        why = "is no key-mapping file (a broken reference)";
        return nullptr;
    }
    if (elementDepth(text, size) > keymapfile_depthMax)
    {
        why = "is no key-mapping file (nested too deeply)";
        return nullptr;
    }
    std::unique_ptr<juce::XmlElement> xml = juce::parseXML(juce::String::fromUTF8(text, static_cast<int>(size)));
    if (xml == nullptr)
        why = "is no key-mapping file";
    return xml;
}
