// Shared pieces of the generator of the built-in texts: it sets factory
// values on a fresh console tree and writes the texts the program embeds.
#pragma once

#include "model/root.h"

#include <string>
#include <vector>

namespace textgen
{
// A fresh console tree with paths, installed as the global root in place of
// the previous one, which is deleted.
Croot* freshTree();

// Applies one text line to the tree below base; a line the tree refuses is a
// fault in the generator's own tables, so it stops the program.
void apply(Cnode* base, const std::string& line);

// The lines of node's subtree, paths cut after cut characters.
std::string subtreeText(Cnode* node, int cut = 0);

// One line: the node's path after cut characters, then the values of its
// first count parameter children (all of them when count is negative).
std::string valuesLine(const Cnode& node, int cut, int count = -1);

// The texts of one generated group, by file name.
struct Tfile
{
    std::string name;
    std::string text;
};

std::vector<Tfile> consoleInitFiles();
std::vector<Tfile> factoryLibraryFiles();
} // namespace textgen
