#include "model/logic.h"
#include "model/settings.h"
#include "model/statefile.h"
#include "model/treehelpers.h"

#include <gtest/gtest.h>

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
}
} // namespace
