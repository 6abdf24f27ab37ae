// Writes the built-in texts under the resources folder, or with --check
// reports the files that differ from what the generator makes now.
#include "textgen.h"

#include <juce_core/juce_core.h>

#include <cstdio>

namespace
{
int run(const juce::File& folder, bool check)
{
    // Everything is generated before the folder is touched, so a preset that ends the program
    // leaves no half-updated set behind.
    std::vector<textgen::Tfile> files = textgen::consoleInitFiles();
    for (textgen::Tfile& f : textgen::factoryLibraryFiles())
        files.push_back(std::move(f));
    int differing = 0;
    int written = 0;
    for (const textgen::Tfile& f : files)
    {
        const juce::File target = folder.getChildFile(f.name);
        const juce::MemoryBlock wanted(f.text.data(), f.text.size());
        juce::MemoryBlock present;
        // Compares byte for byte; equal files are not rewritten and keep their modification time.
        if (target.existsAsFile() && target.loadFileAsData(present) && present == wanted)
            continue;
        if (check)
        {
            std::printf("differs: %s\n", f.name.c_str());
            ++differing;
            continue;
        }
        // The parent folder is created first because names contain subfolders such as library. The
        // first failure ends the run, and files already written stay.
        if (!target.getParentDirectory().createDirectory() || !target.replaceWithData(f.text.data(), f.text.size()))
        {
            std::fprintf(stderr, "cannot write %s\n", target.getFullPathName().toRawUTF8());
            return 1;
        }
        ++written;
    }
    if (check)
        std::printf("%d texts, %d differ\n", static_cast<int>(files.size()), differing);
    else
        std::printf("%d texts, %d written\n", static_cast<int>(files.size()), written);
    // differing grows only with --check, so a completed write returns 0 and a check that finds
    // differences returns 1.
    return differing == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && juce::String(argv[1]) == "--check";
    if (argc != 2 && !check)
    {
        std::fprintf(stderr, "usage: r60_textgen [--check] RESOURCES_FOLDER\n");
        return 2;
    }
    // The folder is the last argument in both forms; a relative one is resolved against the
    // working directory.
    return run(juce::File::getCurrentWorkingDirectory().getChildFile(argv[argc - 1]), check);
}
