#include "statefile.h"

#include "logic.h"

namespace
{
constexpr int startCapacity = 100000;
// The writer leaves a subtree out when fewer than this many bytes are left.
constexpr int lineRoom = 512;
} // namespace

std::vector<char> statefile_text(const std::vector<Cnode*>& nodes, int cut)
{
    for (int capacity = startCapacity;; capacity *= 2)
    {
        std::vector<char> text(static_cast<size_t>(capacity));
        int length = 0;
        for (Cnode* node : nodes)
            if (node != nullptr)
                length = node->getAllParams(text.data(), length, cut, capacity);
        // With a line's room still left at the end the writer never stopped
        // early; otherwise try again with more room.
        if (capacity - length > lineRoom)
        {
            text.resize(static_cast<size_t>(length));
            return text;
        }
    }
}

bool statefile_write(const juce::File& file, const std::vector<Cnode*>& nodes, int cut)
{
    if (file == juce::File() || file.isDirectory() || !file.getParentDirectory().createDirectory())
        return false;
    const std::vector<char> text = statefile_text(nodes, cut);
    const juce::TemporaryFile temp(file);
    return temp.getFile().replaceWithData(text.data(), text.size()) && temp.overwriteTargetFileWithTemporary();
}
