/*
 * Saves subtrees as text and applies such text to a tree again. For writing, the whole text is
 * first built in memory and then handed to fileio_replaceWhole, so a state that cannot be rendered
 * never touches the file. For loading, leftovers are deleted, the file is read whole, and its
 * lines are applied and counted; the two counts decide whether it passes as a state file or is
 * moved aside.
 */
#include "statefile.h"

#include "fileio.h"
#include "logic.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int startCapacity = 100000;
constexpr int maxCapacity = 1 << 30;
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
// Less the terminating zero: 4 - 1 = 3 bytes.
constexpr size_t byteOrderMarkSize = sizeof byteOrderMark - 1;

struct LineCount
{
    int lines = 0;   // lines that are neither blank nor a comment
    int applied = 0; // of those, lines the tree took
};

// A line that is not good still counts in lines, so it weighs against the file. current starts at
// target and is handed on from line to line, so the lines must be applied in file order.
LineCount applyLines(Cnode* target, const char* text, int length)
{
    LineCount count;
    Cnode* current = target;
    char line[textLineMax + 1];
    for (int position = 0; position < length;)
    {
        const Ttextline next = textline_next(text, length, position);
        if (!next.content)
            continue;
        ++count.lines;
        if (next.good && target->processLine(textline_copy(next, line), &current))
            ++count.applied;
    }
    return count;
}

} // namespace

void statefile_removeLeftovers(const juce::File& file)
{
    const juce::String head = file.getFileNameWithoutExtension() + "_temp";
    const juce::String tail = file.getFileExtension();
    for (const char* hidden : { "", "." })
        for (const juce::File& f : file.getParentDirectory().findChildFiles(juce::File::findFiles, false,
                                                                            hidden + head + "*" + tail))
        {
            // The wildcard also matches names that are no leftovers, so the middle part decides.
            // For state.txt, "state_temp3fa.txt" leaves "3fa" and is deleted, while
            // "state_template.txt" leaves "late" and stays.
            const juce::String name = f.getFileName();
            const int start = head.length() + (*hidden != 0 ? 1 : 0);
            const juce::String middle = name.substring(start, name.length() - tail.length());
            if (middle.isNotEmpty() && middle.containsOnly("0123456789abcdef"))
                f.deleteFile();
        }
}

void statefile_keepAside(const juce::File& file, const juce::String& why, const char* fallback)
{
    juce::File bad = file.getSiblingFile(file.getFileName() + ".bad");
    // A free name is sought so that a file kept earlier is not replaced by this one.
    if (bad.exists())
        bad = bad.getNonexistentSibling(false);
    const bool kept = file.moveFileTo(bad);
    std::fprintf(stderr, "R60-Edit: %s %s; %s %s, and %s is used\n", file.getFullPathName().toRawUTF8(),
                 why.toRawUTF8(), kept ? "it is kept as" : "it could not be moved to",
                 bad.getFullPathName().toRawUTF8(), fallback);
}

std::optional<std::vector<char>> statefile_text(const std::vector<Cnode*>& nodes, int cut)
{
    // Each round starts again from the first node with an empty text. The last size tried is
    // 819200000; the next doubling, 1638400000, still fits an int, so the loop ends without
    // overflow.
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
    return fileio_replaceWhole(file, text->data(), text->size());
}

StateFileLoad statefile_load(Cnode* target, const juce::File& file, const char* fallback)
{
    statefile_removeLeftovers(file);
    if (!file.exists() || file.isDirectory())
        return StateFileLoad::missing;
    juce::MemoryBlock content;
    LineCount count;
    if (fileio_readWhole(file, maxCapacity, content))
    {
        const size_t length = content.getSize();
        const auto* text = static_cast<const char*>(content.getData());
        const size_t skip =
            length >= byteOrderMarkSize && std::memcmp(text, byteOrderMark, byteOrderMarkSize) == 0 ? byteOrderMarkSize
                                                                                                : 0;
        const int size = static_cast<int>(length - skip);
        fileio_reportLeftOut(file.getFullPathName(), text + skip, size);
        count = applyLines(target, text + skip, size);
    }
    // At least half of the lines must apply: 5 of 10 pass, 4 of 10 do not. An empty or unreadable
    // file has 0 of 0, which only the first test turns away.
    if (count.lines > 0 && 2 * count.applied >= count.lines)
        return StateFileLoad::loaded;
    statefile_keepAside(file,
                        "is not a state file (" + juce::String(count.applied) + " of " + juce::String(count.lines) +
                            " lines readable)",
                        fallback);
    return StateFileLoad::damaged;
}
