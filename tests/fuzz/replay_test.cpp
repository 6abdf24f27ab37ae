// Every input a fuzz target once failed on, kept under inputs/<target>/, and
// the hostile datagrams of the link tests, run through the fuzz entry points
// in the ordinary build: each must come back.
#include "fuzz/FuzzTargets.h"
#include "standin/HostileShapes.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
using Entry = void (*)(const uint8_t*, size_t);

struct Target
{
    const char* folder;
    Entry entry;
};

const Target targets[] = {
    { "connected", fuzz::connectedDatagram },
    { "searching", fuzz::searchingDatagram },
    { "textlines", fuzz::textLines },
    { "statefile", fuzz::stateFile },
    { "keyfile", fuzz::keyFile },
};

void run(Entry entry, const std::string& bytes)
{
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzReplay, KeptInputsComeBack)
{
    const juce::File inputs(R60_FUZZ_INPUTS);
    int replayed = 0;
    for (const Target& t : targets)
        for (const auto& entry : juce::RangedDirectoryIterator(inputs.getChildFile(t.folder), false, "*",
                                                                juce::File::findFiles))
        {
            juce::MemoryBlock bytes;
            ASSERT_TRUE(entry.getFile().loadFileAsData(bytes)) << entry.getFile().getFullPathName();
            SCOPED_TRACE(entry.getFile().getFullPathName().toStdString());
            run(t.entry, std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()));
            ++replayed;
        }
    EXPECT_GT(replayed, 0) << "no inputs under " << inputs.getFullPathName();
}

TEST(FuzzReplay, HostileShapesComeBack)
{
    for (const hostile::Shape& shape : hostile::shapes())
    {
        SCOPED_TRACE(shape.name);
        run(fuzz::connectedDatagram, shape.bytes);
        run(fuzz::searchingDatagram, shape.bytes);
    }
}
} // namespace
