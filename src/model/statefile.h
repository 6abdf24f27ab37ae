// The editor's state files: subtrees of the console tree as text lines, in
// order, in one file that is replaced only once the whole new text is on
// disk; read back with a check that the file is a state file at all.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

class Cnode;

// The text of the subtrees, each path cut by cut characters. The text
// writer stops where its buffer runs out, so the buffer grows until every
// subtree fits whole: the state is never cut short. Nothing when it would
// need more than a gigabyte.
std::optional<std::vector<char>> statefile_text(const std::vector<Cnode*>& nodes, int cut);

// Writes the text of the subtrees into file through a temporary file beside
// it that then takes its place; missing folders are created. False when
// anything fails, and the previous file is then left as it was.
bool statefile_write(const juce::File& file, const std::vector<Cnode*>& nodes, int cut);

enum class StateFileLoad
{
    missing, // no such file
    loaded,  // applied; lines that name no node or carry bad values were passed over
    damaged, // not a state file: moved aside, see statefile_load
};

// Deletes the temporary files that a write through juce::TemporaryFile
// interrupted by a kill left beside file: its name without the extension,
// "_temp", hexadecimal digits and its extension, hidden or not.
void statefile_removeLeftovers(const juce::File& file);

// Moves a file that cannot be used aside to its name plus ".bad" (or a free
// name like it), so that the next write cannot replace it, and says on
// standard error what is wrong with it (why) and what is used instead.
void statefile_keepAside(const juce::File& file, const juce::String& why, const char* fallback);

// Applies the text lines of file to target, after a UTF-8 byte-order mark.
// Temporary files that an interrupted write left beside file are deleted
// first. A file of which most lines cannot be applied (empty, binary,
// another encoding), or that is no regular file or larger than a gigabyte,
// is damaged: it is moved aside to its name plus
// ".bad" (or a free name like it), so that the next write cannot replace it,
// and standard error says so, naming what the caller starts from instead
// (fallback). The few lines of it that could be applied stay applied.
StateFileLoad statefile_load(Cnode* target, const juce::File& file, const char* fallback);
