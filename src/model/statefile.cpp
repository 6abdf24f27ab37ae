#include "statefile.h"

#include "logic.h"

namespace
{
constexpr int startCapacity = 100000;
constexpr int maxCapacity = 1 << 30;
} // namespace

std::optional<std::vector<char>> statefile_text(const std::vector<Cnode*>& nodes, int cut)
{
    for (int capacity = startCapacity; capacity <= maxCapacity; capacity *= 2)
    {
        std::vector<char> text(static_cast<size_t>(capacity));
        int length = 0;
        bool complete = true;
        for (auto node = nodes.begin(); node != nodes.end() && complete; ++node)
            if (*node != nullptr)
                length = (*node)->getAllParams(text.data(), length, cut, capacity, complete);
        if (complete)
        {
            text.resize(static_cast<size_t>(length));
            return text;
        }
    }
    return std::nullopt;
}

bool statefile_write(const juce::File& file, const std::vector<Cnode*>& nodes, int cut)
{
    if (file == juce::File() || file.isDirectory() || !file.getParentDirectory().createDirectory())
        return false;
    const std::optional<std::vector<char>> text = statefile_text(nodes, cut);
    if (!text)
        return false;
    const juce::TemporaryFile temp(file);
    return temp.getFile().replaceWithData(text->data(), text->size()) && temp.overwriteTargetFileWithTemporary();
}
