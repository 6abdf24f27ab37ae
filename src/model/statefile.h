// Writing the editor's state files: subtrees of the console tree as text
// lines, in order, into one file that is replaced only once the whole new
// text is on disk.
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
