// The key-mapping file's text as the editor accepts it. The framework's XML
// parser follows the entities of a document type declaration without end,
// recurses once per level of nesting, loops for ever on some processing
// instructions, and steps past the end of bytes that are no UTF-8 and of
// some broken references: a few hundred bytes can stop the program
// at every start. So the raw bytes are checked before it sees them. The
// check and the parse live here, apart from the key commands, which need
// the display, so that the fuzz build reaches them.
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The file holds the differences of 60 commands from their default keys, two
// levels of elements: far less than these bounds, which keep a damaged or
// hostile file away from the parser's recursion and from memory.
constexpr juce::int64 keymapfile_sizeMax = 256 * 1024;
constexpr int keymapfile_depthMax = 16;

// The parsed file; null, with why filled in, when the text is empty (data
// may then be null), is larger than keymapfile_sizeMax, is no UTF-8, holds a
// declaration (such as a document type), a processing instruction other
// than the XML declaration at its start or a reference that is no name or
// character number closed by ';', nests elements deeper than
// keymapfile_depthMax, or is no XML.
std::unique_ptr<juce::XmlElement> keymapfile_parse(const void* data, size_t size, juce::String& why);
