// Every node class writes its values as text and reads them back: the
// display formats and choice texts of the tables must survive a save and load.
#include "treehelpers.h"

#include "model/channel.h"
#include "model/config.h"
#include "model/libpreset.h"
#include "model/outputs.h"
#include "model/prefs.h"
#include "model/show.h"
#include "model/showcontrol.h"
#include "model/userbank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

namespace
{
// Checks the node classes through one table of factory functions, each of which builds a fresh
// node. The first test fills one node with repeatable values, writes it as a line, reads that line
// into a second node from the same factory and compares the two. The second test walks the choice
// lists of the same nodes and checks that each text can stand as one distinct word on such a line.
// The last test counts the nodes of whole subtrees against fixed totals. A class added to the
// table is covered by the first two tests without further code.
struct NodeCase
{
    // Printed with a failed check, because the same test body runs for every row.
    const char* what;
    Cnode* (*make)();
};

// The casts give every lambda the return type Cnode*, without which it would not convert to the
// make pointer. For the same reason the lambdas capture nothing.
const NodeCase nodeCases[] = {
    { "input channel", [] { return static_cast<Cnode*>(new Cchannel("01", 0, NODE_CH)); } },
    { "aux input", [] { return static_cast<Cnode*>(new Cchannel("01", 32, NODE_AUXIN)); } },
    { "effects return", [] { return static_cast<Cnode*>(new Cchannel("01", 40, NODE_FXRTN)); } },
    { "bus", [] { return static_cast<Cnode*>(new Cchannel("01", 48, NODE_BUS)); } },
    { "matrix", [] { return static_cast<Cnode*>(new Cchannel("01", 64, NODE_MTX)); } },
    { "main stereo", [] { return static_cast<Cnode*>(new Cchannel("st", 70, NODE_MAIN)); } },
    { "main mono", [] { return static_cast<Cnode*>(new Cchannel("m", 71, NODE_MAIN)); } },
    { "dca", [] { return static_cast<Cnode*>(new Cdca(0)); } },
    { "config block", [] { return static_cast<Cnode*>(new Cchconfig(3)); } },
    { "delay", [] { return static_cast<Cnode*>(new Cchdelay(3)); } },
    { "preamp", [] { return static_cast<Cnode*>(new Cchpreamp(3)); } },
    { "side-chain filter", [] { return static_cast<Cnode*>(new Cscfilter(3, 1)); } },
    { "gate", [] { return static_cast<Cnode*>(new Cchgate(3)); } },
    { "dynamics", [] { return static_cast<Cnode*>(new Cchcomp(3)); } },
    { "insert", [] { return static_cast<Cnode*>(new Cchinsert(3)); } },
    { "band", [] { return static_cast<Cnode*>(new Cpeqband(0, 70, true)); } },
    { "equaliser", [] { return static_cast<Cnode*>(new Cchpeq(70, 6)); } },
    { "send", [] { return static_cast<Cnode*>(new Cchsend(0, 3)); } },
    { "mix", [] { return static_cast<Cnode*>(new Cchmix(3, 16)); } },
    { "groups", [] { return static_cast<Cnode*>(new Cgrpmap(3)); } },
    { "automix", [] { return static_cast<Cnode*>(new Cchautomix(3)); } },
    { "configuration", [] { return static_cast<Cnode*>(new Cconfig(nullptr)); } },
    { "solo", [] { return static_cast<Cnode*>(new Csolo()); } },
    { "talkback", [] { return static_cast<Cnode*>(new Ctalkback()); } },
    { "talkback destination", [] { return static_cast<Cnode*>(new Ctalkscn("A", nullptr, 0)); } },
    { "oscillator", [] { return static_cast<Cnode*>(new Cosc()); } },
    { "user routing", [] { return static_cast<Cnode*>(new Cuserrout()); } },
    { "routing", [] { return static_cast<Cnode*>(new Croutingcfg()); } },
    { "tape", [] { return static_cast<Cnode*>(new Ctapecfg()); } },
    { "personal mixers", [] { return static_cast<Cnode*>(new Corbocfg(nullptr, nullptr, nullptr)); } },
    { "preferences", [] { return static_cast<Cnode*>(new Cprefs()); } },
    { "card", [] { return static_cast<Cnode*>(new Ccardp()); } },
    { "analyser", [] { return static_cast<Cnode*>(new Crtaprefs()); } },
    { "main output", [] { return static_cast<Cnode*>(new Coutputs(0, 1)); } },
    { "luma output", [] { return static_cast<Cnode*>(new Coutputs(22, 1)); } },
    { "loudspeaker", [] { return static_cast<Cnode*>(new UVspeaker(22)); } },
    { "show header", [] { return static_cast<Cnode*>(new Cshowentry()); } },
    { "cue", [] { return static_cast<Cnode*>(new Ccueentry(0, "")); } },
    { "scene", [] { return static_cast<Cnode*>(new Csceneentry(0, "", "")); } },
    { "snippet", [] { return static_cast<Cnode*>(new Cbitentry(0, "")); } },
    { "old scene", [] { return static_cast<Cnode*>(new Csceneentry_V1(1, "", "")); } },
    { "show", [] { return static_cast<Cnode*>(new Cshow(false)); } },
    { "cue control", [] { return static_cast<Cnode*>(new Ccuecontrol()); } },
    { "scene control", [] { return static_cast<Cnode*>(new Cscenecontrol()); } },
    { "snippet control", [] { return static_cast<Cnode*>(new Cbitcontrol()); } },
    { "user bank", [] { return static_cast<Cnode*>(new Cuserbank(9)); } },
    { "library slot", [] { return static_cast<Cnode*>(new Clibpreset(5, "Vocal", 0)); } },
};

// Gives every parameter a value spread over its whole range.
void fill(Cnode* node)
{
    // A fixed start gives the same values on every run, so a failure can be repeated. It also
    // means that a parameter's value depends on its place in the walk.
    uint32_t seed = 12345;
    forEachParam(node, [&seed](Cparam* p) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the overflow is harmless. The
        // first step turns 12345 into 87628868.
        seed = seed * 1664525u + 1013904223u;
        if (p->kind == PARAM_STRING)
        {
            // The blank inside makes the text depend on its quotes to come back as one value. With
            // the first seed, 87628868 % 1000 gives "N868 x"; the longest such text has six
            // characters.
            const std::string text = "N" + std::to_string(seed % 1000) + " x";
            p->setString(text.c_str(), static_cast<int>(text.size()));
            return;
        }
        // Both ends count, so 0 to 7 gives 8. The 64-bit type holds even the full int span of
        // 4294967296, which would overflow an int. It relies on max not being below min, or the
        // remainder in the next step could divide by zero.
        const int64_t range = static_cast<int64_t>(p->max) - p->min + 1;
        // The remainder runs from 0 to range - 1, so the sum stays between min and max. It is
        // turned back to a signed type before the addition because min may be negative.
        p->setInt(static_cast<int>(p->min + static_cast<int64_t>(seed % static_cast<uint64_t>(range))));
    });
}

TEST(TextLine, EveryNodeReadsBackItsOwnValues)
{
    for (const NodeCase& c : nodeCases)
    {
        Tree<Cnode> written(c.make());
        // A second node that never sees fill, so a value that matches afterwards came through the
        // text or was the starting value anyway.
        Tree<Cnode> read(c.make());
        fill(written.get());
        const std::string line = valueLine(written.get());
        EXPECT_TRUE(readValueLine(read.get(), line)) << c.what;
        // Writing the line again also catches values that were accepted but read as something
        // else.
        EXPECT_EQ(valueLine(read.get()), line) << c.what;
        // A coarse display format may map neighbouring values onto one text;
        // every other value comes back exactly.
        std::vector<Cparam*> writtenParams;
        // Both nodes come from the same factory and are walked in the same order, so position i in
        // this list is the partner of the i-th parameter read back.
        forEachParam(written.get(), [&writtenParams](Cparam* p) { writtenParams.push_back(p); });
        size_t i = 0;
        forEachParam(read.get(), [&](Cparam* p) {
            const Cparam* original = writtenParams[i++];
            EXPECT_TRUE(p->valid) << c.what << " " << p->name;
            if (p->value != original->value)
            {
                EXPECT_EQ(textOf(p), textOf(original)) << c.what << " " << p->name;
            }
        });
    }
}

// A blank would split a choice into two values on a line, and a repeated text could not tell its
// two indexes apart.
TEST(TextLine, EveryChoiceIndexHasItsOwnSingleWordText)
{
    for (const NodeCase& c : nodeCases)
    {
        Tree<Cnode> node(c.make());
        forEachParam(node.get(), [&c](Cparam* p) {
            if (p->kind != PARAM_ENUM)
                return;
            // These two checks guard the array access below, where the value itself is the index.
            // A failed ASSERT leaves only this lambda, so the walk goes on with the next
            // parameter.
            ASSERT_GE(p->min, 0) << c.what << " " << p->name;
            ASSERT_LT(p->max, p->count) << c.what << " " << p->name;
            // Made anew for each parameter: different lists may share a text such as OFF, but one
            // list may not repeat it.
            std::set<std::string> texts;
            // The range includes max, which is why max has to be below count. Entries below min
            // can't be chosen and are not checked.
            for (int v = p->min; v <= p->max; ++v)
            {
                const std::string text = static_cast<const char* const*>(p->data)[v];
                EXPECT_FALSE(text.empty()) << c.what << " " << p->name << " " << v;
                EXPECT_EQ(text.find_first_of(" \t\""), std::string::npos) << c.what << " " << p->name << " " << text;
                // A text in the index form reads back as that index.
                if (text[0] == '#')
                {
                    // For example, "#3" is accepted only at index 3, since a reader takes it as
                    // the number 3 and would pick another entry otherwise.
                    EXPECT_EQ(text, "#" + std::to_string(v)) << c.what << " " << p->name;
                }
                // insert reports false in second when the text is already in the set, which is how
                // a repeat shows.
                EXPECT_TRUE(texts.insert(text).second) << c.what << " " << p->name << " repeats " << text;
            }
        });
    }
}
} // namespace

namespace
{
// Counts the node itself and everything below it, parameters included, so a leaf gives 1 and a
// block with three parameters gives 4.
int nodeCount(const Cnode* node)
{
    int n = 1;
    for (const Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
        n += nodeCount(c);
    return n;
}

// With the root's other branches these subtrees make up the console tree's
// 26708 nodes; a parameter too many or too few shows here first.
TEST(NodeCounts, SubtreesHaveTheConsoleSizes)
{
    int strips = 0;
    // The strips are added up into one total, so a mismatch does not tell which of the 72 changed.
    for (int s = 0; s < 72; ++s)
        strips += nodeCount(allStrips()[s]);
    EXPECT_EQ(strips, 9027);
    // The temporary Tree lives until the end of the whole statement, so the pointer from get() is
    // still good while nodeCount walks it.
    EXPECT_EQ(nodeCount(Tree<Cconfig>(new Cconfig(nullptr)).get()), 362);
    EXPECT_EQ(nodeCount(Tree<Cprefs>(new Cprefs()).get()), 76);
    EXPECT_EQ(nodeCount(Tree<Cshow>(new Cshow(false)).get()), 6220);
    EXPECT_EQ(nodeCount(Tree<Cdca>(new Cdca(0)).get()), 7);
    EXPECT_EQ(nodeCount(Tree<Coutputs>(new Coutputs(0, 1)).get()), 7);
    // Built with 22, Coutputs has two nodes more than with 0, so both forms are counted.
    EXPECT_EQ(nodeCount(Tree<Coutputs>(new Coutputs(22, 1)).get()), 9);
}
} // namespace
