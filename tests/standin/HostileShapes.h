// Datagrams a hostile peer on the stage network sends, each a shape that
// once brought the editor down or let the console write what it must not.
// The link tests feed them to the dispatch; the end-to-end test sends them
// from the stand-in to the running program.
#pragma once

#include <string>
#include <vector>

namespace hostile
{
enum class Phase
{
    connected, // sent by the connected console
    searching, // sent while the editor looks for a console
};

struct Shape
{
    const char* name;
    Phase phase;
    std::string bytes;
};

// A message with one blob whose size word is claimed (the blob holds no
// bytes at all).
std::string claimedBlob(const char* address, const char* tags, unsigned claimed);
// A string of count overlong UTF-8 encodings (F0 80 80 81) of U+0001.
std::string overlong(int count);

// Every shape, in the order they are sent.
std::vector<Shape> shapes();
} // namespace hostile
