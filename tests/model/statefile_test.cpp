#include "file_size_limit.h"

#include "model/logic.h"
#include "model/settings.h"
#include "model/statefile.h"
#include "model/treehelpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace
{
// A tree whose text is far larger than the first buffer the writer tries:
// 300 nodes of ten 60-character texts each.
class BigNode : public ::testing::Test
{
protected:
    static constexpr int lines = 300;
    static constexpr int params = 10;
    static constexpr int length = 60;

    void SetUp() override
    {
        Cnode* big = top->add(new Cnode("big", NODE_PLAIN, 0));
        for (int line = 0; line < lines; ++line)
        {
            Cnode* n = big->add(new Cnode(node_name("%03d", line), NODE_PLAIN, line));
            for (int i = 0; i < params; ++i)
                n->add(Cparam::makeString(node_name("%02d", i), i, length));
        }
        top->createPath();
        for (Cnode* n = big->firstChild(); n != nullptr; n = n->nextSibling())
            for (Cnode* p = n->firstChild(); p != nullptr; p = p->nextSibling())
                static_cast<Cparam*>(p)->setString(lineText(n->index).c_str(), length);
        node = big;
        folder = settings_folder().getChildFile("statefile");
        folder.deleteRecursively();
    }

    static std::string lineText(int line) { return std::string(length, static_cast<char>('a' + line % 26)); }

    Tree<Cnode> top{ new Cnode("/", NODE_PLAIN, 0) };
    Cnode* node = nullptr;
    juce::File folder;
};

TEST_F(BigNode, TextIsNeverCutShort)
{
    const auto text = statefile_text({ node }, 1);
    ASSERT_TRUE(text);
    const std::string s(text->begin(), text->end());
    EXPECT_GT(s.size(), 180000u);
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), lines);
    std::string last = "big/299";
    for (int i = 0; i < params; ++i)
        last += " \"" + lineText(299) + "\"";
    EXPECT_EQ(s.substr(s.size() - last.size() - 1), last + "\n");
}

TEST_F(BigNode, WriteReplacesTheFileWhole)
{
    const juce::File file = folder.getChildFile("sub/state.txt");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(file.replaceWithText("old"));
    ASSERT_TRUE(statefile_write(file, { node }, 1));
    const auto text = statefile_text({ node }, 1);
    ASSERT_TRUE(text);
    EXPECT_EQ(file.loadFileAsString().toStdString(), std::string(text->begin(), text->end()));
    // Nothing of the temporary file is left beside it.
    EXPECT_EQ(file.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(BigNode, WriteCreatesMissingFolders)
{
    EXPECT_TRUE(statefile_write(folder.getChildFile("a/b/state.txt"), { node }, 1));
    EXPECT_TRUE(folder.getChildFile("a/b/state.txt").existsAsFile());
}

TEST_F(BigNode, FailureIsReportedAndLeavesWhatWasThere)
{
    const juce::File blocked = folder.getChildFile("blocked");
    ASSERT_TRUE(blocked.createDirectory());
    ASSERT_TRUE(blocked.getChildFile("keep").replaceWithText("x"));
    EXPECT_FALSE(statefile_write(blocked, { node }, 1));
    EXPECT_TRUE(blocked.getChildFile("keep").existsAsFile());

    // A parent path that is a plain file.
    const juce::File plain = folder.getChildFile("plain");
    ASSERT_TRUE(plain.replaceWithText("x"));
    EXPECT_FALSE(statefile_write(plain.getChildFile("state.txt"), { node }, 1));
    EXPECT_EQ(plain.loadFileAsString(), "x");
    EXPECT_FALSE(statefile_write(juce::File(), { node }, 1));

    // A write cut short, as by a full disk: the old file stays whole and
    // nothing is left beside it.
    const juce::File file = folder.getChildFile("cut/state.txt");
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithText("old"));
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(statefile_write(file, { node }, 1));
    }
    EXPECT_EQ(file.loadFileAsString(), "old");
    EXPECT_EQ(file.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

// A state file read back: one node "a" with a number and a name.
class StateFileLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cnode* a = top->add(new Cnode("a", NODE_PLAIN, 0));
        x = static_cast<Cparam*>(a->add(Cparam::makeInt("x", 0, 0, 100)));
        name = static_cast<Cparam*>(a->add(Cparam::makeString("name", 1, 12)));
        top->createPath();
        folder = settings_folder().getChildFile("statefile");
        folder.deleteRecursively();
        ASSERT_TRUE(folder.createDirectory());
    }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File file() const { return folder.getChildFile("R60Edit.init"); }
    // The framework deletes a file replaced by no data, so the bytes are
    // appended to a new empty file.
    void write(const std::string& bytes) const
    {
        ASSERT_TRUE(file().deleteFile() && file().create());
        ASSERT_TRUE(file().appendData(bytes.data(), bytes.size()));
    }
    int filesInFolder() const { return folder.getNumberOfChildFiles(juce::File::findFiles); }

    Tree<Cnode> top{ new Cnode("/", NODE_PLAIN, 0) };
    Cparam* x = nullptr;
    Cparam* name = nullptr;
    juce::File folder;
};

struct LoadCase
{
    const char* what;
    std::string bytes;
    StateFileLoad result;
    int x; // the value afterwards, 0 as built
};

TEST_F(StateFileLoadTest, AFileThatIsNoStateFileIsKeptAsideUnapplied)
{
    using L = StateFileLoad;
    const std::string utf16le("\xFF\xFE" "a\0 \0" "5\0\n\0", 10);
    const std::string utf16be("\xFE\xFF" "\0a\0 \0" "5\0\n", 10);
    const LoadCase cases[] = {
        { "plain", "a 5 \"Kick\"\n", L::loaded, 5 },
        { "byte-order mark", "\xEF\xBB\xBF" "a 5 \"Kick\"\n", L::loaded, 5 },
        { "CR LF, comment, blank line", "# state\r\n\r\na 5 \"Kick\"\r\n", L::loaded, 5 },
        // A line cut short is left out whole, never applied in part.
        { "cut short in a text", "a 5\na 6 \"Ki", L::loaded, 5 },
        { "half the lines bad", "a 5\nzz 1\n", L::loaded, 5 },
        { "empty", "", L::damaged, 0 },
        { "only comments", "# nothing\n\n", L::damaged, 0 },
        { "UTF-16 little-endian", utf16le, L::damaged, 0 },
        { "UTF-16 big-endian", utf16be, L::damaged, 0 },
        { "binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR a 7\n\xff\xd8", 23), L::damaged, 0 },
        { "a zero byte in a good line", std::string("a 7\0\n", 5), L::damaged, 0 },
        { "most lines bad", "zz 1\nyy 2\na 5\n", L::damaged, 5 },
    };
    for (const LoadCase& c : cases)
    {
        x->setInt(0);
        name->setString("", 0);
        folder.deleteRecursively();
        folder.createDirectory();
        write(c.bytes);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(statefile_load(top.get(), file(), "the built-in state"), c.result) << c.what;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(x->value, c.x) << c.what;
        const juce::File bad = folder.getChildFile("R60Edit.init.bad");
        if (c.result == L::loaded)
        {
            EXPECT_TRUE(said.empty()) << c.what << ": " << said;
            EXPECT_TRUE(file().existsAsFile()) << c.what;
            EXPECT_FALSE(bad.exists()) << c.what;
            continue;
        }
        // Moved aside whole, so that the next write cannot replace it.
        EXPECT_FALSE(file().exists()) << c.what;
        juce::MemoryBlock kept;
        EXPECT_TRUE(bad.loadFileAsData(kept)) << c.what;
        EXPECT_EQ(std::string(static_cast<const char*>(kept.getData()), kept.getSize()), c.bytes) << c.what;
        EXPECT_NE(said.find("R60Edit.init.bad"), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("the built-in state is used"), std::string::npos) << c.what << ": " << said;
    }
}

// An older damaged file is not replaced by a newer one.
TEST_F(StateFileLoadTest, EveryDamagedFileIsKept)
{
    for (const char* content : { "first", "second" })
    {
        write(content);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(statefile_load(top.get(), file(), "the built-in state"), StateFileLoad::damaged);
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(folder.getChildFile("R60Edit.init.bad").loadFileAsString(), "first");
    EXPECT_EQ(filesInFolder(), 2);
    EXPECT_EQ(statefile_load(top.get(), file(), "the built-in state"), StateFileLoad::missing);
}

// What a write cut off before it replaced the file leaves behind is removed
// at the next load, whether the file itself is there or not; other files
// with like names stay.
TEST_F(StateFileLoadTest, TemporaryFilesOfAnInterruptedWriteAreRemoved)
{
    const juce::TemporaryFile interrupted(file());
    ASSERT_TRUE(interrupted.getFile().replaceWithText("a 9\n"));
    // Hidden ones too: the framework's whole-file replace makes those.
    const char* const leftovers[] = { "R60Edit_temp1a2b3c4d.init", "R60Edit_tempff.init", ".R60Edit_temp9e.init" };
    const char* const others[] = { "R60Edit_tempnotes.init", "R60Edit_temp12.prefs", "Other_temp12.init",
                                   "R60Edit.init.bad", ".R60Edit_tempnotes.init" };
    for (const char* n : leftovers)
        ASSERT_TRUE(folder.getChildFile(n).replaceWithText("a 9\n"));
    for (const char* n : others)
        ASSERT_TRUE(folder.getChildFile(n).replaceWithText("a 9\n"));

    EXPECT_EQ(statefile_load(top.get(), file(), "the built-in state"), StateFileLoad::missing);
    EXPECT_FALSE(interrupted.getFile().exists());
    for (const char* n : leftovers)
        EXPECT_FALSE(folder.getChildFile(n).exists()) << n;
    for (const char* n : others)
        EXPECT_TRUE(folder.getChildFile(n).exists()) << n;
    EXPECT_EQ(x->value, 0);

    ASSERT_TRUE(folder.getChildFile(leftovers[0]).replaceWithText("a 9\n"));
    write("a 5\n");
    EXPECT_EQ(statefile_load(top.get(), file(), "the built-in state"), StateFileLoad::loaded);
    EXPECT_FALSE(folder.getChildFile(leftovers[0]).exists());
    EXPECT_EQ(x->value, 5);
}
// What is no regular file is never opened: a pipe would block the start for
// ever. It is kept aside like a damaged file; a folder of that name only
// stops the writes, as before, and is left alone.
TEST_F(StateFileLoadTest, APipeIsKeptAsideAndAFolderLeftAlone)
{
    ASSERT_TRUE(file().deleteFile());
    ASSERT_EQ(mkfifo(file().getFullPathName().toRawUTF8(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(statefile_load(top.get(), file(), "the built-in state"), StateFileLoad::damaged);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("R60Edit.init.bad"), std::string::npos);
    EXPECT_FALSE(file().exists());

    ASSERT_TRUE(file().createDirectory());
    EXPECT_EQ(statefile_load(top.get(), file(), "the built-in state"), StateFileLoad::missing);
    EXPECT_TRUE(file().isDirectory());
}
} // namespace
