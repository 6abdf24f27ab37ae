// Small helpers shared by the node tests: a message queue that catches the
// posted records, child listings and a value line writer and reader.
#pragma once

#include "model/logic.h"
#include "model/os_msg.h"

#include <memory>
#include <string>
#include <vector>

class Cchannel;

// Installs a fresh queue as ui::qmain for the lifetime of the object.
class CapturedQueue
{
public:
    CapturedQueue();
    ~CapturedQueue();
    CapturedQueue(const CapturedQueue&) = delete;
    CapturedQueue& operator=(const CapturedQueue&) = delete;

    std::vector<sMSG> take();
    CmessageQueue& ring() { return *queue; }

private:
    std::unique_ptr<CmessageQueue> queue;
};

// Deletes a tree built for one test (the program never deletes its trees).
struct TreeDeleter
{
    void operator()(Cnode* node) const;
};
template <class T> using Tree = std::unique_ptr<T, TreeDeleter>;

// The names of node's children, blank separated.
std::string childNames(const Cnode* node);
Cparam* param(const Cnode* node, const char* relpath);
std::string textOf(const Cparam* p);

// The strip kind that the console uses for a strip index.
Tnodetype stripKind(int strip);
// All 72 strips by strip index, built once per test program.
Cchannel** allStrips();

// Calls f on every parameter below node, in child order.
template <class F> void forEachParam(Cnode* node, F&& f)
{
    for (Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
        if (c->isParam())
            f(static_cast<Cparam*>(c));
        else
            forEachParam(c, f);
}

// The values of every parameter below node as one blank separated line,
// strings in double quotes, in child order.
std::string valueLine(Cnode* node);
// Reads such a line back into node; false when a token was refused.
bool readValueLine(Cnode* node, const std::string& line);
