// The show worker's library slots and channel presets without dialogs: a
// slot stored behind its header line, and the text of one strip by scope.
#include "file_fixture.h"

#include "model/builtin.h"
#include "model/fileio.h"
#include "model/preset.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// The 128-byte placeholder a copy buffer starts with.
const std::string placeholder = "#" + std::string(126, ' ') + "\n";

// A newline at the end adds no empty last line, and an empty text gives an empty list. The case
// without any scope depends on that.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A line without a space comes back whole, because find then returns npos and substr takes
// everything.
std::string pathOf(const std::string& line) { return line.substr(0, line.find(' ')); }

// Gives the tests short access to a slot's node and to saveLibPreset. Type and index count from
// zero here, whereas file extensions and header numbers count from one.
class LibrarySlotStore : public FileLayer
{
protected:
    // The three libraries lie one after another in a flat list, a hundred slots each, so type 2
    // with index 99 is entry 299. Nothing is checked here, so callers must stay within range.
    static Clibpreset* slot(int type, int index) { return root->libs->slots[type * 100 + index]; }
    void store(int type, int index, const std::string& text, const char* name, int flags)
    {
        // The size covers the whole text including its first line, which saveLibPreset replaces
        // with a header of its own.
        worker.saveLibPreset(type, index, static_cast<int>(text.size()), text.data(), name, flags);
    }
};

TEST_F(LibrarySlotStore, SlotFileIsTheHeaderLineAndTheBody)
{
    const std::string body = "/config \"Vox\" 1 RD\n/mix/fader -10.0\n";
    store(0, 4, placeholder + body, "Vocal", 0);
    const std::string stored = contentOf(".R60-Edit/Klib/libchan.005");
    EXPECT_EQ(stored, header("5 \"Vocal\" 0 %0000000000000000 1") + body);
    EXPECT_STREQ(slot(0, 4)->nameText->getStringRef(), "Vocal");
    EXPECT_EQ(slot(0, 4)->hasdata->value, 1);

    // The effects library keeps the flags given, within their range; the
    // routing library keeps its own.
    store(1, 0, placeholder, "Hall", 70000);
    // 70000 is limited to the largest 16-bit value. Cutting off the high bits would have left 4464
    // instead.
    EXPECT_EQ(slot(1, 0)->flags->value, 65535);
    // The slot's own flags are set to 5 and the call below passes 3. The header must show binary
    // 101, which proves that the passed value was ignored.
    slot(2, 99)->flags->setInt(5);
    store(2, 99, placeholder + "/config/routing REC\n", "Stage", 3);
    EXPECT_EQ(contentOf(".R60-Edit/Klib/librout.100"),
              header("100 \"Stage\" 2 %0000000000000101 1") + "/config/routing REC\n");
}

TEST_F(LibrarySlotStore, FirstLineOfAnotherLengthIsReplacedWhole)
{
    // Factory texts read back for a rename: the effects headers are short,
    // the channel headers longer than 128 bytes.
    const Tbuiltintext* texts[] = { &factory_effects[3], &factory_channel[0] };
    // The loop counter picks the text and 1 - type is the library, so the effects text goes to
    // library 1 and the channel text to library 0.
    for (int type = 0; type < 2; ++type)
    {
        const std::string text(texts[type]->text, static_cast<size_t>(texts[type]->size));
        // The body is taken from behind the first newline, wherever that falls, since neither old
        // header has the length of the new one.
        const std::string body = text.substr(text.find('\n') + 1);
        store(1 - type, 7, text, "Renamed", 1);
        const std::string stored = contentOf(Cfileio::getPresetFilename(1 - type, 7));
        // Guards the substr calls below and shows that the new header fills exactly 128 bytes,
        // whatever the length of the old one.
        ASSERT_EQ(stored.size(), 128 + body.size());
        EXPECT_EQ(stored.substr(0, 128), header(1 - type == 1 ? "8 \"Renamed\" 1 %0000000000000001 1"
                                                              : "8 \"Renamed\" 0 %0000000000000001 1"));
        EXPECT_EQ(stored.substr(128), body);
    }
    // A text that is nothing but a header line stores the header alone.
    store(0, 8, "#2.0# 9 \"Old\" 0 %0 1", "New", 0);
    // The text has no newline, so there is no body to keep. Old name and header vanish, and the
    // number 9 comes from index 8.
    EXPECT_EQ(contentOf(".R60-Edit/Klib/libchan.009"), header("9 \"New\" 0 %0000000000000000 1"));
}

TEST_F(LibrarySlotStore, OutsideTheLibrariesNothingIsStoredAndAFailedWriteIsReported)
{
    // The three calls go past the last type, past the last index and below the first. By the
    // arithmetic in slot(), type 0 with index 100 would land on entry 100, the first slot of
    // library 1.
    store(3, 0, placeholder, "Show", 0);
    store(0, 100, placeholder, "Beyond", 0);
    store(0, -1, placeholder, "Before", 0);
    // Not even the folder may appear, so a refused call must stop before it touches the disk.
    EXPECT_FALSE(file(".R60-Edit/Klib").exists());

    // A directory with the slot file's name makes the write fail without changing permissions.
    // Index 1 belongs to extension 002.
    ASSERT_TRUE(file(".R60-Edit/Klib/libchan.002").createDirectory());
    testing::internal::CaptureStdout();
    store(0, 1, placeholder, "Blocked", 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Preset warning: FILE I/O ERROR!\n");
    EXPECT_TRUE(file(".R60-Edit/Klib/libchan.002").isDirectory());
}

class ChannelPresetText : public FileLayer
{
protected:
    // Composes one strip into the shared fileio buffer and copies the text out before the next
    // call can overwrite it. Scope is a sum of bits: 1 preamp, delay and head amplifier, 2 config,
    // 4 gate, 8 and 16 compressor and equaliser, 32 sends, 64 main.
    std::vector<std::string> compose(int strip, int scope)
    {
        const int length = worker.composeChannelPreset(strip, scope);
        EXPECT_EQ(length, fileio.worklen);
        return linesOf(std::string(fileio.buffer.get(), static_cast<size_t>(length)));
    }
    static std::vector<std::string> paths(const std::vector<std::string>& lines)
    {
        std::vector<std::string> p;
        for (const std::string& line : lines)
            p.push_back(pathOf(line));
        return p;
    }
};

TEST_F(ChannelPresetText, EveryScopeOfAnInputChannel)
{
    Cchconfig* config = root->strips[0]->config;
    config->nameText->setString("Kick", 4);
    config->icon->setInt(5);
    config->color->setInt(1);
    config->source->setInt(1);
    settle();
    // 127 is the sum of all seven scope bits.
    const std::vector<std::string> lines = compose(0, 127);
    // Must be an ASSERT, since the fixed indices and back() below need the lines to be there.
    ASSERT_GT(lines.size(), 30u);
    EXPECT_EQ(pathOf(lines[0]), "/preamp");
    EXPECT_EQ(pathOf(lines[1]), "/delay");
    EXPECT_EQ(lines[2], "/config \"Kick\" 5 RD");
    // The head amplifier of the source, by its full path, closes the text.
    EXPECT_EQ(pathOf(lines.back()), "/headamp/000");
    for (const std::string& line : lines)
    {
        const std::string path = pathOf(line);
        EXPECT_EQ(path.rfind("/ch/", 0), std::string::npos) << line;
        // rfind with start 0 returns 0 only when the path begins with the given text, so subpaths
        // such as those below /insert are ruled out as well.
        for (const std::string never : { "/insert", "/grp", "/automix", "/mix/on" })
            EXPECT_NE(path.rfind(never, 0), 0u) << line;
        EXPECT_NE(path, "/mix");
    }
    // Filters of gate and dynamics, four bands, 16 sends, five main values.
    EXPECT_EQ(lines.size(), 2u + 1u + 2u + 2u + 5u + 16u + 5u + 1u);
}

TEST_F(ChannelPresetText, EachScopeWritesWhatTheStripHas)
{
    using Paths = std::vector<std::string>;
    const Paths mainOfInputs = { "/mix/fader", "/mix/st", "/mix/pan", "/mix/mono", "/mix/mlevel" };
    const auto sends = [](int n) {
        Paths p;
        for (int k = 1; k <= n; ++k)
            p.push_back(k < 10 ? "/mix/0" + std::to_string(k) : "/mix/" + std::to_string(k));
        return p;
    };
    // Strip 0 is an input channel, 40 an effects return, 48 a bus, 64 a matrix, 70 main stereo and
    // 71 main mono. A scope the strip has nothing for gives no lines and is no error. Scope 24
    // asks for 8 and 16 at once.
    const struct
    {
        const char* what;
        int strip;
        int scope;
        Paths expected;
    } cases[] = {
        { "no scope", 0, 0, {} },
        { "main of an input channel", 0, 64, mainOfInputs },
        { "main of a bus", 48, 64, mainOfInputs },
        { "main of a matrix", 64, 64, { "/mix/fader" } },
        { "main stereo", 70, 64, { "/mix/fader", "/mix/pan" } },
        { "main mono", 71, 64, { "/mix/fader" } },
        { "sends of an effects return", 40, 32, sends(16) },
        { "sends of a bus", 48, 32, sends(6) },
        { "sends of main mono", 71, 32, sends(6) },
        { "sends of a matrix", 64, 32, {} },
        { "head amplifier of an effects return", 40, 1, {} },
        { "head amplifier of a matrix", 64, 1, { "/preamp" } },
        { "gate of a bus", 48, 4, {} },
        { "compressor and equaliser of a matrix",
          64,
          24,
          { "/dyn", "/dyn/filter", "/eq", "/eq/1", "/eq/2", "/eq/3", "/eq/4", "/eq/5", "/eq/6" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Compares the order of the lines as well as their paths.
        EXPECT_EQ(paths(compose(c.strip, c.scope)), c.expected);
    }
}

TEST_F(ChannelPresetText, ConfigLineLosesOnlyAnInputSource)
{
    const struct
    {
        int strip;
        int source; // -1: the strip has none
        const char* expected;
    } cases[] = {
        { 5, 12, "/config \"Keys\" 3 GN" },
        { 33, 2, "/config \"Keys\" 3 GN" },
        { 48, -1, "/config \"Keys\" 3 GN" },
        { 64, -1, "/config \"Keys\" 3 GN" },
    };
    for (const auto& c : cases)
    {
        Cchconfig* config = root->strips[c.strip]->config;
        config->nameText->setString("Keys", 4);
        config->icon->setInt(3);
        config->color->setInt(2);
        // Checks the row against the tree first, so a strip that gained or lost its source fails
        // here and does not silently skip the setInt below.
        ASSERT_EQ(config->source != nullptr, c.source >= 0);
        if (config->source != nullptr)
            config->source->setInt(c.source);
        EXPECT_EQ(compose(c.strip, 2), std::vector<std::string>{ c.expected }) << c.strip;
    }
}

TEST_F(ChannelPresetText, HeadAmplifierLineOnlyForAnAdjustableSource)
{
    Cparam* source = root->strips[0]->config->source;
    source->setInt(6);
    // Sources count from one and head amplifiers from zero, so source 6 gives /headamp/005. Source
    // 0 has no head amplifier and adds no line.
    EXPECT_EQ(paths(compose(0, 1)), (std::vector<std::string>{ "/preamp", "/delay", "/headamp/005" }));
    source->setInt(0);
    EXPECT_EQ(paths(compose(0, 1)), (std::vector<std::string>{ "/preamp", "/delay" }));
    // Goes back to the source that did produce the line, so that its absence below can come only
    // from haflags.
    source->setInt(6);
    root->prefs->haflags->setInt(2); // the editor must leave the gains alone
    EXPECT_EQ(paths(compose(0, 1)), (std::vector<std::string>{ "/preamp", "/delay" }));
}
} // namespace
