/*
 * Turns the routing of the console tree into preset text and posts such a text back, cut down to
 * the sections the user chose. copy2Buffer writes the lines into the one static buffer, loadPreset
 * fills that same buffer from a library slot, and pastePreset reads it, so each fill replaces what
 * was there before. A line passes the filter when at least one table row with its bit set in
 * routscope matches it.
 */
#include "librouting.h"

#include "model/config.h"
#include "model/local.h"
#include "model/outputs.h"
#include "model/root.h"

#include <memory>

LibraryRouting::Tbuffer LibraryRouting::buffer;

const char* const LibraryRouting::routscope_txt[scopes] = { "Channel In", "AES50 Out",  "Card Out",   "XLR Out",
                                                            "Out Patch",  "Aux Patch",  "Luma Patch", "User Slots" };

namespace
{
// The main, aux, luma and aes outputs; the two rec outputs after them are
// not part of a routing preset.
constexpr int presetOutputs = 40;

// A line is kept when it begins with head and, when a group is given, the
// group follows one character after the head.
struct Tscoperow
{
    int bit;
    const char* head;
    const char* group;
};

// The bit is also the position of the label in routscope_txt, so both tables must keep the same
// order. A scope of 18 (bits 1 and 4) keeps the AES50 blocks and the aes and main outputs.
const Tscoperow scopeRows[] = {
    { 0, "config/routing", "IN" }, { 0, "config/routing", "PLAY" }, { 1, "config/routing", "AES50" },
    { 1, "outputs", "aes" },       { 2, "config/routing", "CARD" }, { 3, "config/routing", "OUT" },
    { 4, "outputs", "main" },      { 5, "outputs", "aux" },         { 6, "outputs", "luma" },
    { 7, "config/userrout", "" },
};

bool matches(const Tscoperow& row, const Tpresetline& line)
{
    // Characters left in the line from word on; checking them first keeps a short line from
    // matching into the text of the next one.
    const auto room = static_cast<size_t>(line.start + line.length - line.word);
    const size_t head = std::strlen(row.head);
    const size_t group = std::strlen(row.group);
    if (room < head || std::strncmp(line.word, row.head, head) != 0)
        return false;
    // The character between head and group is not looked at, so "config/routing/IN" and
    // "config/routing PLAY" both match.
    return group == 0 || (room >= head + 1 + group && std::strncmp(line.word + head + 1, row.group, group) == 0);
}

bool inScope(const Tpresetline& line, int scope)
{
    for (const Tscoperow& row : scopeRows)
        if ((scope & (1 << row.bit)) != 0 && matches(row, line))
            return true;
    return false;
}
} // namespace

void LibraryRouting::copy2Buffer()
{
    if (root == nullptr)
        return;
    buffer.startWithHeader();
    const auto add = [](Cnode* node) {
        buffer.setCount(node->getAllParams(buffer.text, buffer.count, 0, Tbuffer::capacity));
    };
    add(root->config->routing);
    for (int k = 0; k < presetOutputs; ++k)
        add(root->outputs[k]);
    add(root->config->userrout->inNode);
    add(root->config->userrout->outNode);
}

void LibraryRouting::loadPreset(int row)
{
    if (buffer.readSlot(libraryType, row) && buffer.count > 0)
        pastePreset();
}

void LibraryRouting::pastePreset()
{
    if (root == nullptr || local == nullptr)
        return;
    const int scope = local->lib->routscope->value;
    // Sized for the case that every line is in scope, plus one byte.
    auto out = std::make_unique<char[]>(static_cast<size_t>(buffer.count) + 1);
    int m = 0;
    copybuffer_forEachLine(buffer.text, buffer.count, [&](const Tpresetline& line) {
        if (!inScope(line, scope))
            return;
        copybuffer_append(out.get(), m, line.start, line);
    });
    // release() gives the array up, so it must not be touched here after this call.
    root->enqueueUpdateBlock(out.release(), m, true);
}

LibraryRouting::LibraryRouting()
    : LibraryPage({ libraryType, local->lib->routname, 310, 250, nullptr, 0, 316, "Load Preset to current routing?" })
{
    addScopeToggles(routscope_txt, local->lib->broutscope, scopes, 154);
    resized();
}

void LibraryRouting::paintOwn(juce::Graphics& g)
{
    g.drawText("Recall Patching", 540, 116, 160, 20, juce::Justification::centredLeft);
    g.drawText("Scope", 540, 136, 60, 20, juce::Justification::centredLeft);
}
