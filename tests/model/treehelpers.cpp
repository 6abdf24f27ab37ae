/*
 * Walks node trees through firstChild and nextSibling to list, print, refill and delete them, and
 * catches posted records in a queue of its own. valueLine and readValueLine belong together: both
 * visit the parameters in the same child order, so a line written from one tree fits another of
 * the same shape. The strip table is built on first use and then shared by its callers.
 */
#include "treehelpers.h"
#include "common/records.h"

#include "model/channel.h"

#include <cstring>

CapturedQueue::CapturedQueue() : queue(std::make_unique<CmessageQueue>(nullptr, nullptr)) { ui::qmain = queue.get(); }

// Clears the global instead of restoring an earlier queue, so the lifetimes of two such objects
// must not overlap.
CapturedQueue::~CapturedQueue() { ui::qmain = nullptr; }

std::vector<sMSG> CapturedQueue::take() { return takeRecords(*queue); }

void TreeDeleter::operator()(Cnode* node) const
{
    if (node == nullptr)
        return;
    for (Cnode* c = node->firstChild(); c != nullptr;)
    {
        // Read before the recursive call, which deletes c and its sibling link with it.
        Cnode* next = c->nextSibling();
        (*this)(c);
        c = next;
    }
    delete node;
}

std::string childNames(const Cnode* node)
{
    std::string names;
    for (const Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
        names += (names.empty() ? "" : " ") + std::string(c->name);
    return names;
}

Cparam* param(const Cnode* node, const char* relpath)
{
    Cnode* c = node->locateChild(relpath);
    return c != nullptr && c->isParam() ? static_cast<Cparam*>(c) : nullptr;
}

std::string textOf(const Cparam* p)
{
    // A string may need max characters and its terminator; the 256 bytes leave room for the text
    // of other kinds.
    std::vector<char> buffer(static_cast<size_t>(p->kind == PARAM_STRING ? p->max + 1 : 0) + 256);
    p->getString(buffer.data());
    return buffer.data();
}

Tnodetype stripKind(int strip)
{
    if (strip < 32)
        return NODE_CH;
    if (strip < 40)
        return NODE_AUXIN;
    if (strip < 48)
        return NODE_FXRTN;
    if (strip < 64)
        return NODE_BUS;
    return strip < 70 ? NODE_MTX : NODE_MAIN;
}

Cchannel** allStrips()
{
    static Cchannel** strips = [] {
        static Cchannel* table[72];
        for (int s = 0; s < 72; ++s)
            table[s] = new Cchannel(node_name("%02d", s + 1), s, stripKind(s));
        return table;
    }();
    return strips;
}

std::string valueLine(Cnode* node)
{
    std::string line;
    forEachParam(node, [&line](Cparam* p) {
        const std::string text = textOf(p);
        line += line.empty() ? "" : " ";
        line += p->kind == PARAM_STRING ? "\"" + text + "\"" : text;
    });
    return line;
}

bool readValueLine(Cnode* node, const std::string& line)
{
    size_t pos = 0;
    bool accepted = true;
    forEachParam(node, [&](Cparam* p) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        size_t start = pos;
        size_t end;
        if (pos < line.size() && line[pos] == '"')
        {
            start = pos + 1;
            end = line.find('"', start);
            end = end == std::string::npos ? line.size() : end;
            pos = end + 1;
        }
        else
        {
            end = line.find(' ', start);
            end = end == std::string::npos ? line.size() : end;
            pos = end;
        }
        // After the first refusal the remaining tokens are still stepped over, but no further
        // parameter is changed.
        if (accepted)
            accepted = p->setString(line.c_str() + start, static_cast<int>(end - start));
    });
    return accepted;
}
