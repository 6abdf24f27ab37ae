#include "model/keymapfile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::unique_ptr<juce::XmlElement> parse(const std::string& text, juce::String& why)
{
    return keymapfile_parse(text.data(), text.size(), why);
}

// What the framework's writer makes of values with markup characters, and
// the references a hand-edited file may hold, read back as they were meant.
TEST(KeyMapFile, EscapedValuesAndCharacterReferencesAreRead)
{
    const juce::String description = juce::String::fromUTF8("a & b <c> \"d\" 'e' \xc3\xa9\tf");
    juce::XmlElement written("KEYMAPPINGS");
    written.setAttribute("basedOnDefaults", "1");
    auto* mapping = written.createNewChildElement("MAPPING");
    mapping->setAttribute("commandId", "2011");
    mapping->setAttribute("description", description);
    mapping->setAttribute("key", "ctrl + M");
    const std::string text = written.toString().toStdString();

    juce::String why;
    const auto xml = parse(text, why);
    ASSERT_NE(xml, nullptr) << why << "\n" << text;
    ASSERT_NE(xml->getChildByName("MAPPING"), nullptr);
    EXPECT_EQ(xml->getChildByName("MAPPING")->getStringAttribute("description"), description);

    const auto references = parse("<KEYMAPPINGS><!-- <!-- --><MAPPING description=\"&amp;&lt;&gt;&quot;&apos;"
                                  "&#233;&#xE9;\"/></KEYMAPPINGS>",
                                  why);
    ASSERT_NE(references, nullptr) << why;
    EXPECT_EQ(references->getChildByName("MAPPING")->getStringAttribute("description"),
              juce::String::fromUTF8("&<>\"'\xc3\xa9\xc3\xa9"));
}

// Refused on the bytes, before the parser sees them: a document type or
// entity declaration wherever and however spelt (the first one's entity
// refers to itself, which overflowed the parser's stack), a processing
// instruction but the XML declaration at the start (one followed by text
// kept the parser looping), bytes that are no UTF-8 (a lead byte the parser
// steps over whole, an overlong form), a broken reference (the parser
// stepped past the end after a character reference cut short, and read an
// unknown one beginning with '<' as elements past its end), what is too
// large or nested too deeply, and an empty text (an empty file's block has
// no data to search).
TEST(KeyMapFile, DeclarationsAndOversizedTextsAreRefusedBeforeParsing)
{
    const std::string body = "<KEYMAPPINGS basedOnDefaults=\"1\">&a;</KEYMAPPINGS>";
    std::string deep = "<KEYMAPPINGS>";
    for (int level = 0; level < 50000; ++level)
        deep += "<a>";
    const struct
    {
        std::string text;
        const char* why;
    } cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE x [<!ENTITY a \"&xa;\">]>" + body, "declaration or processing instruction" },
        { "<!doctype x [<!entity a \"&a;\">]>" + body, "declaration or processing instruction" },
        { "<!DOCTYPE x SYSTEM \"/etc/passwd\">" + body, "declaration or processing instruction" },
        { "<!-- a comment first --><!DOCTYPE x>" + body, "declaration or processing instruction" },
        { "<KEYMAPPINGS><!ENTITY a \"b\"></KEYMAPPINGS>", "declaration or processing instruction" },
        { "<?xml version=\"1.0\"?><KEYMAPPINGS><?x?>text</KEYMAPPINGS>", "declaration or processing instruction" },
        { "<KEYMAPPINGS/><?xml version=\"1.0\"?>", "declaration or processing instruction" },
        { "<KEYMAPPINGS a=\"\xf1\"/>", "not UTF-8" },
        { "<KEYMAPPINGS a=\"\xc0\xbc\"/>", "not UTF-8" },
        { std::string("<KEYMAPPINGS/>\0<!DOCTYPE x>", 27), "not UTF-8" },
        { "<KEYMAPPINGS>&#x", "broken reference" },
        { "<KEYMAPPINGS a=\"&#12\"/>", "broken reference" },
        { "<KEYMAPPINGS>&#;</KEYMAPPINGS>", "broken reference" },
        { "<KEYMAPPINGS>&<x a;</KEYMAPPINGS>", "broken reference" },
        { "<KEYMAPPINGS>a & b</KEYMAPPINGS>", "broken reference" },
        { deep, "nested too deeply" },
        { std::string(static_cast<size_t>(keymapfile_sizeMax) + 1, ' '), "larger than" },
        { "this is no XML <", "is no key-mapping file" },
        { "", "(empty)" },
    };
    for (const auto& c : cases)
    {
        juce::String why;
        EXPECT_EQ(parse(c.text, why), nullptr) << c.text.substr(0, 80);
        EXPECT_TRUE(why.contains(c.why)) << c.text.substr(0, 80) << ": " << why;
    }
    // An empty file read into a memory block that holds no data pointer.
    const juce::MemoryBlock emptyFile;
    juce::String why;
    EXPECT_EQ(keymapfile_parse(emptyFile.getData(), emptyFile.getSize(), why), nullptr);
    EXPECT_TRUE(why.contains("(empty)")) << why;
}
} // namespace
