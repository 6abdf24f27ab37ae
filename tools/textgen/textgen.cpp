/*
 * Builds a console tree, feeds it text lines and reads values back as text. freshTree replaces the
 * global root, so node pointers into the earlier tree dangle afterwards; apply then changes nodes,
 * and subtreeText or valuesLine prints them.
 */
#include "textgen.h"

#include <cstdio>
#include <cstdlib>

namespace textgen
{
namespace
{
void deleteSubtree(Cnode* node)
{
    for (Cnode* c = node->firstChild(); c != nullptr;)
    {
        // Read the sibling link first, because the recursive call frees c.
        Cnode* next = c->nextSibling();
        deleteSubtree(c);
        c = next;
    }
    delete node;
}

// Every text starts from its own tree; the one before is done with by then.
void deleteTree(Croot* tree)
{
    // These headamps are deleted one by one, before the tree through which the array is reached.
    for (int h = Croot::headampsAddressed; h < Croot::headampCount; ++h)
        deleteSubtree(tree->headamps[h]);
    deleteSubtree(tree);
}
} // namespace

Croot* freshTree()
{
    if (root != nullptr)
        deleteTree(root);
    root = new Croot();
    root->createPath();
    return root;
}

void apply(Cnode* base, const std::string& line)
{
    Cnode* current = base;
    if (!base->processLine(line.c_str(), &current))
    {
        std::fprintf(stderr, "the tree refuses \"%s\" below \"%s\"\n", line.c_str(), base->path);
        std::exit(2);
    }
}

std::string subtreeText(Cnode* node, int cut)
{
    std::vector<char> buffer(1 << 20);
    const int length = node->getAllParams(buffer.data(), 0, cut, static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string valuesLine(const Cnode& node, int cut, int count)
{
    // cut must not exceed the path's length.
    std::string line(node.path + cut);
    // A negative count never reaches zero, so it takes all parameters; zero leaves the path alone.
    for (Cnode* c = node.firstChild(); c != nullptr && count != 0; c = c->nextSibling())
    {
        if (!c->isParam())
            continue;
        const auto* p = static_cast<const Cparam*>(c);
        char text[256];
        p->getString(text);
        line += p->kind == PARAM_STRING ? " \"" + std::string(text) + "\"" : " " + std::string(text);
        --count;
    }
    return line + "\n";
}
} // namespace textgen
