/*
 * Builds the large console and editor trees and checks their size, order, paths and start values,
 * then the queue of node requests and the preferences file. The console tree is built once and
 * shared by the ConsoleTree tests, while the file tests make a fresh one each time and put it in
 * the global root that guiprefs_load and guiprefs_save work on. Members reached by pointer are
 * compared with lookups by path, which ties the arrays in the classes to the addresses in the
 * tree.
 */
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Counts the node itself and what hangs below it. It goes through firstChild and nextSibling
// because the raw links do not end in null: a parameter's child is itself and the last sibling
// points to the parent.
int reachable(const Cnode* node)
{
    int n = 1;
    for (const Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
        n += reachable(c);
    return n;
}

// Stops at the first path that does not match; siblings of the starting node are not looked at.
bool allPathsStartWith(const Cnode* node, const char* prefix)
{
    if (std::strncmp(node->path, prefix, std::strlen(prefix)) != 0)
        return false;
    for (const Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
        if (!allPathsStartWith(c, prefix))
            return false;
    return true;
}

std::string text(const Cparam* p)
{
    char out[256];
    p->getString(out);
    return out;
}

// Builds the string from the returned length, so the comparison does not depend on a terminator in
// the buffer.
std::string subtreeText(Cnode* node)
{
    std::vector<char> buffer(200000);
    const int n = node->getAllParams(buffer.data(), 0, 0, static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(n));
}

// One console tree shared by the read-only checks; building it is the
// expensive part.
class ConsoleTree : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // numnodes counts across the whole process, so only the difference around the constructor
        // belongs to this tree.
        const int before = Cnode::numnodes;
        tree = new Croot();
        built = Cnode::numnodes - before;
        tree->createPath();
    }
    // Static, because GoogleTest makes a new fixture object for each test. A value stored by one
    // test is therefore still there in the next.
    static Croot* tree;
    static int built;
};
Croot* ConsoleTree::tree = nullptr;
int ConsoleTree::built = 0;

// The two numbers differ by 96: these nodes are constructed but not linked below the root. The
// spare headamps[128], which has no parent and an empty path, is an example.
TEST_F(ConsoleTree, NodeCounts)
{
    EXPECT_EQ(built, 26708);
    EXPECT_EQ(reachable(tree), 26612);
}

// The name "-show" appears twice, at positions 12 and 18. Lookup by name gives the first, so the
// second can be reached only through its position or the pcshow member.
TEST_F(ConsoleTree, RootChildrenInOrder)
{
    const char* const names[] = { "config", "ch",    "auxin",   "fxrtn",   "bus",   "mtx",   "main",
                                  "dca",    "fx",    "outputs", "headamp", "-prefs", "-show", "-libs",
                                  "-stat",  "-action", "-insert", "-urec", "-show", "-guiprefs" };
    ASSERT_EQ(tree->childCount(), 20);
    int i = 0;
    for (Cnode* c = tree->firstChild(); c != nullptr; c = c->nextSibling(), ++i)
        EXPECT_STREQ(c->name, names[i]) << i;
    EXPECT_EQ(tree->locateChild("-show"), tree->show);
    EXPECT_EQ(tree->childAt(18), tree->pcshow);
    EXPECT_EQ(tree->childAt(19), tree->guiprefs);
}

// Arrays count from 0 and paths from 1, so strips[0] is "ch/01" and marker[99] is marker 100. Some
// arrays overlap: buses[15] and strips[63] are the same object, and the main strip is strips[70].
// The library slots run through their groups in one sequence, which makes slot 299 number 100 of
// group r.
TEST_F(ConsoleTree, LookupsAndKinds)
{
    EXPECT_NE(tree->locateChild("headamp/127"), nullptr);
    EXPECT_EQ(tree->locateChild("headamp/128"), nullptr);
    EXPECT_STREQ(tree->headamps[128]->path, "");
    EXPECT_EQ(tree->headamps[128]->parent, nullptr);
    EXPECT_NE(tree->locateChild("fx/4/source/l"), nullptr);
    EXPECT_EQ(tree->locateChild("fx/5/source"), nullptr);
    EXPECT_EQ(tree->fxunits[4]->type->max, 33);
    EXPECT_EQ(tree->fxunits[3]->type->max, 60);
    EXPECT_EQ(tree->locateChild("main")->kind, NODE_MAIN);
    EXPECT_EQ(tree->locateChild("-stat/tape")->kind, NODE_TAPE);
    EXPECT_EQ(tree->locateChild("-stat/urec")->kind, NODE_TAPE);
    EXPECT_EQ(tree->locateChild("ch/01/mix/fader"), tree->strips[0]->mix->fader);
    EXPECT_EQ(tree->strips[70], tree->mainst);
    EXPECT_EQ(tree->buses[15], tree->strips[63]);
    EXPECT_STREQ(tree->strips[71]->path, "/main/m");
    EXPECT_STREQ(tree->outputs[41]->path, "/outputs/rec/02");
    EXPECT_STREQ(tree->libs->slots[299]->path, "/-libs/r/100");
    EXPECT_STREQ(tree->stat->page[10]->path, "/-stat/screen/LOCK/page");
    EXPECT_STREQ(tree->urec->marker[99]->time->path, "/-urec/marker/100/time");
}

// A start value and the valid flag are separate: goscene already holds -1 but does not count as
// stored, while the solo switches hold 0 and do. Tests for "has a value" must look at valid, not
// at the number.
TEST_F(ConsoleTree, ConstructionValues)
{
    for (const Cparam* sw : tree->stat->solosw)
    {
        EXPECT_TRUE(sw->valid);
        EXPECT_EQ(sw->value, 0);
    }
    EXPECT_TRUE(tree->action->undopt->valid);
    EXPECT_EQ(text(tree->action->undopt), "GO");
    EXPECT_EQ(tree->action->goscene->value, -1);
    EXPECT_FALSE(tree->action->goscene->valid);
    EXPECT_TRUE(tree->stat->tape->rtime->valid);
    EXPECT_FALSE(tree->stat->tape->etime->valid);
    EXPECT_FALSE(tree->urec->sessionmax->valid);
    EXPECT_FALSE(tree->stat->selidx->valid);
    tree->stat->selidx->setInt(43);
    EXPECT_EQ(text(tree->stat->selidx), "Fx2R");
    tree->stat->lock->setInt(2);
    EXPECT_EQ(tree->stat->lock->value, 2);
    // The text shown for state 2 is fed back as a token and must select state 2 again, so text and
    // parser have to stay in step.
    EXPECT_TRUE(tree->stat->lock->setString(text(tree->stat->lock).c_str(), static_cast<int>(text(tree->stat->lock).size())));
    EXPECT_EQ(tree->stat->lock->value, 2);
}

// Each path in state_path must resolve in the tree. For prepos the loop climbs to the node
// directly below the root, to prove it belongs to show and not to the second node of the same
// name.
TEST_F(ConsoleTree, StatePathsResolve)
{
    for (const char* path : state_path)
        EXPECT_NE(tree->locateChild(path), nullptr) << path;
    Cnode* prepos = tree->locateChild("-show/prepos");
    ASSERT_NE(prepos, nullptr);
    Cnode* n = prepos;
    while (n->parent != tree)
        n = n->parent;
    EXPECT_EQ(n, tree->show);
}

// Several preferences carry the same name, and a lookup returns element 0 of their array; the
// others need the pointer.
TEST_F(ConsoleTree, PreferenceLookupsFindTheFirstOfAName)
{
    Clocalprefs* prefs = tree->guiprefs;
    EXPECT_EQ(prefs->locateChild("winontop"), prefs->winontop[0]);
    EXPECT_EQ(prefs->locateChild("updrate"), prefs->updrate[0]);
    EXPECT_EQ(prefs->locateChild("show_control"), prefs->show_control[0]);
    EXPECT_EQ(text(prefs->guiscale), "1.000");
    // The stored number is an index, not the scale itself: 5000 stands for 1.000 here, and the
    // damaged files below show 15000 for 2.000.
    EXPECT_EQ(prefs->guiscale->value, 5000);
    EXPECT_EQ(text(prefs->busselect), "ON");
    EXPECT_EQ(prefs->show_control[0]->value, 3);
    EXPECT_STREQ(prefs->bank[8]->nameText->getStringRef(), "DCA  Spill");
    for (const Cwindowstate* w : prefs->windows)
    {
        EXPECT_TRUE(w->state->valid);
        EXPECT_EQ(w->actpage->value, 0);
    }
    // A window state longer than 64 characters is cut to 64.
    const std::string longState(100, 'x');
    prefs->windows[3]->state->setString(longState.c_str(), static_cast<int>(longState.size()));
    EXPECT_EQ(std::strlen(prefs->windows[3]->state->getStringRef()), 64u);
}

// Here the constructed and the reachable count agree, so no node is left unlinked, unlike in the
// console tree.
TEST(EditorTree, LayoutAndStartValues)
{
    const int before = Cnode::numnodes;
    Clocal* tree = new Clocal();
    EXPECT_EQ(Cnode::numnodes - before, 2500);
    tree->createPath();
    EXPECT_EQ(reachable(tree), 2500);
    // Starts at the first child because the root's own path is "local" without the slash. It
    // covers that child and what lies below it.
    EXPECT_TRUE(allPathsStartWith(tree->firstChild(), "local/"));
    EXPECT_EQ(tree->consolescene->value, -1);
    EXPECT_EQ(tree->busmaster->value, 16);
    EXPECT_TRUE(tree->busmaster->valid);
    const Cparam* taps[] = { tree->routing->intap, tree->routing->usbtap, tree->routing->maintap,
                             tree->routing->phontap };
    const int expected[] = { 12, 14, 13, 15 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(taps[i]->value, expected[i]);
    EXPECT_EQ(tree->locateChild("effects"), tree->effects[0]);
    // A lookup by this path does not lead to the ipaddr member, which sits at position 7, so code
    // that needs it has to use the pointer.
    EXPECT_NE(tree->locateChild("setup/network/ipaddr"), tree->setup->network->ipaddr);
    EXPECT_EQ(tree->setup->network->childAt(7), tree->setup->network->ipaddr);
    EXPECT_EQ(text(tree->chan->cheqgain[5]), "+0.00");
    EXPECT_EQ(tree->lib->chanscope->value, 127);
    EXPECT_STREQ(tree->scenes->show->name->getStringRef(), "KShow");
    EXPECT_STREQ(tree->delay_mt->path, "local/delay_mt");
    EXPECT_NEAR(tree->delay_mt->getFloat(), 0.1029f, 1e-5);
    tree->delay_ft->setInt(4997);
    EXPECT_NEAR(tree->delay_ft->getFloat(), 562.681f, 1e-3);
}

// Requests come out in the order they went in, and a take on the empty queue returns false. The
// queue is not tied to an object, so the test leaves it empty for others.
TEST(NodeRequests, QueueInOrderWithoutLoss)
{
    local_requestNode("fx/1/par");
    local_requestNode("fx/2/par");
    std::string path;
    ASSERT_TRUE(local_takeNodeRequest(path));
    EXPECT_EQ(path, "fx/1/par");
    ASSERT_TRUE(local_takeNodeRequest(path));
    EXPECT_EQ(path, "fx/2/par");
    EXPECT_FALSE(local_takeNodeRequest(path));
}

// Preferences file round trips with a fresh tree in the scratch settings folder.
class PrefsFile : public ::testing::Test
{
protected:
    // Deletes the folder first, as an aborted run may have left a file that would replace the
    // defaults. The paths are needed too, since the preferences file addresses its entries by
    // them.
    void SetUp() override
    {
        settings_folder().deleteRecursively();
        root = new Croot();
        root->createPath();
    }
    // Clears the global pointer, so later code does not mistake this tree for a current one.
    void TearDown() override
    {
        settings_folder().deleteRecursively();
        root = nullptr;
    }
    juce::File file() const { return settings_file("R60Edit.prefs"); }
};

TEST_F(PrefsFile, DefaultsWriteAndReadBackUnchanged)
{
    // There is no file at this point, so the values checked next are the defaults.
    guiprefs_load();
    Cuserbank* bank2 = root->guiprefs->bank[2];
    EXPECT_EQ(bank2->count->value, 24);
    // The first 16 entries are 16 to 31; the last 8 are 72 to 79, for example k = 16 gives 72 + 16
    // - 16 = 72. That fits the stored name "17-32 DCA", with index 2 written as bank3.
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(bank2->channel[k]->value, k < 16 ? 16 + k : 72 + k - 16) << k;
    EXPECT_EQ(root->guiprefs->bank[5]->count->value, 80);
    EXPECT_EQ(root->guiprefs->bank[3]->channel[19]->value, 63);

    ASSERT_TRUE(guiprefs_save());
    const juce::String written = file().loadFileAsString();
    // Paths are stored without their leading "/".
    EXPECT_TRUE(written.startsWith("-guiprefs 1.000 ")) << written.substring(0, 80);
    EXPECT_TRUE(written.contains("\n-guiprefs/bank3 24 ON \"17-32 DCA\"\n"));
    // Only the preferences branch is saved, not the mixer channels of the same tree.
    EXPECT_FALSE(written.contains("ch/01"));

    // Compares the whole branch as text before and after reading the file, so a value that changes
    // on its way through the file shows up.
    const std::string before = subtreeText(root->guiprefs);
    juce::File stored = file();
    root->loadFromFile(&stored);
    EXPECT_EQ(subtreeText(root->guiprefs), before);
}

TEST_F(PrefsFile, DamagedFilesLoadWhatTheyCan)
{
    // SetUp removed the folder, so it must exist again before files can be written into it.
    ASSERT_TRUE(settings_folder().createDirectory());
    // The rows cover a last line without a newline, an unknown path, stray bytes, a quote that is
    // never closed and an empty file. A bad line must not keep the good ones from loading.
    const char* const damaged[] = {
        "/-guiprefs 2.000 ON\n/-guiprefs/bank3 12 OFF \"Mine\"\n/-guiprefs/bank4 7",
        "/-guiprefs/nosuch 1 2 3\n\x01\x02\xff garbage \"\n/-guiprefs 2.000 ON\n/-guiprefs/bank4 7\n/-guiprefs/bank3 9\n",
        "/-guiprefs 2.000 ON\n/-guiprefs/bank3 12 OFF \"unterminated",
        "",
    };
    for (const char* content : damaged)
    {
        ASSERT_TRUE(file().replaceWithText(content));
        guiprefs_load();
        // An empty file holds no values to look for; that row only requires loading to return.
        if (content[0] != 0)
        {
            EXPECT_EQ(root->guiprefs->guiscale->value, 15000) << content;
            EXPECT_EQ(root->guiprefs->sendslink->value, 1) << content;
        }
    }
}

} // namespace
