/*
 * Tests single parameters and the node tree that holds them: clamping, conversion between index
 * and displayed value, reading of text tokens, change records and path lookup. A setter stores a
 * clamped index and, on a first store or a change, posts a record that is addressed by walking up
 * to the node that reports for it. Tests that look at records create a CapturedQueue before the
 * stores they want to see and call take, which also empties the queue for the next check. Numeric
 * tables spell out the scaling laws and the token syntax.
 */
#include "tree_fixture.h"

#include <cmath>
#include <string>

namespace
{
const char* const onoff[] = { "OFF", "ON" };
const char* const modes[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };

// Checks the returned count against the length of the text on each call, so tests of the display
// also cover the return value.
std::string text(const Cparam& p)
{
    char out[256];
    const int n = p.getString(out);
    EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
    return out;
}

// Passes the length explicitly, as setString takes a pointer and a count; an empty token is a
// length of 0.
bool setToken(Cparam& p, const std::string& token)
{
    return p.setString(token.data(), static_cast<int>(token.size()));
}

// ch/03 with a gate block whose side-chain filter passes changes on, and a
// mute node whose switches carry ready-made heads.
struct Tree
{
    Cnode root{ "/", NODE_ROOT, 0 };
    Cnode* ch = root.add(new Cnode("ch", NODE_PLAIN, 0));
    Cnode* strip = ch->add(new Cnode("03", NODE_CH, 2));
    Cnode* config = strip->add(new Cnode("config", NODE_CONFIG, 2));
    Cnode* gate = strip->add(new Cnode("gate", NODE_GATE, 2));
    Cnode* filter = gate->add(new Cnode("filter", NODE_FILTER, 2));
    Cparam* filterOn = filter->add(Cparam::makeEnum("on", 2, onoff, 2));
    Cnode* mix = strip->add(new Cnode("mix", NODE_MIX, 2));
    Cparam* on = mix->add(Cparam::makeEnum("on", 2, onoff, 2));
    Cparam* fader = mix->add(Cparam::makeFader("fader", 2));
    Cnode* mute = root.add(new Cnode("mute", NODE_MUTE, 0));
    Cparam* sw4 = mute->add(Cparam::makeEnum("4", 3, onoff, 2));

    Tree()
    {
        // The filter does not report for itself: a change below it is announced in the name of the
        // gate node.
        filter->head = HEAD_PASS_TO_PARENT;
        // A head set on a parameter replaces the walk up the tree. The record carries index 3 from
        // the head although the mute node itself has index 0, and headPayload supplies the pointer
        // sent along.
        sw4->head = Cnode::makeHead(MSG_NOTIFY, NODE_MUTE, 3);
        sw4->headPayload = sw4;
        root.createPath();
    }
};

// A parameter that has never been stored counts as changed, so even storing its start value 0
// posts once; repeating the store does not. Setting 7 on a two-way switch clamps to 1, and adjust
// clamps in the same manner at 0.
TEST(Setters, PostOnFirstStoreAndOnChangeOnly)
{
    CapturedQueue q;
    Tree t;
    t.on->setInt(0);
    ASSERT_EQ(q.take().size(), 1u) << "first store posts even when the value is unchanged";
    t.on->setInt(0);
    EXPECT_TRUE(q.take().empty());
    t.on->setInt(7);
    EXPECT_EQ(t.on->value, 1);
    EXPECT_EQ(q.take().size(), 1u);
    t.on->flip();
    EXPECT_EQ(t.on->value, 0);
    t.on->adjust(-5);
    EXPECT_EQ(t.on->value, 0);
}

// With the minimum above the maximum, the order of the comparisons decides. 7 is below the minimum
// 10 and becomes 10 without then being held to 5, while the largest int passes the minimum check
// and is cut to 5.
TEST(Setters, ClampChecksMinFirst)
{
    auto* p = Cparam::makeInt("x", 0, 10, 5); // min above max
    p->setInt(7);
    EXPECT_EQ(p->value, 10);
    p->setInt(2147483647);
    EXPECT_EQ(p->value, 5);
}

// Half the travel is -10 dB, a quarter -30 dB and a sixteenth -60 dB, with straight lines between.
// For 0 dB the position is (0 + 30) / 40 = 0.75, and 0.75 * 1023 = 767.25 gives index 767. For -10
// dB, 511.5 rounds up to 512. Index 0 is shown as minus infinity.
TEST(FaderLaw, IndexAndDisplay)
{
    const struct
    {
        float db;
        int index;
        const char* shown;
    } cases[] = {
        { 0.0f, 767, "  0.0" },  { 10.0f, 1023, "+10.0" }, { -10.0f, 512, "-10.0" },
        { -95.0f, 0, "  -oo" },  { -30.0f, 256, "-30.0" }, { -60.0f, 64, "-60.0" },
        { 30.0f, 1023, "+10.0" }, { -90.0f, 0, "  -oo" },
    };
    for (const auto& c : cases)
    {
        auto* p = Cparam::makeFader("fader", 0);
        p->setFloat(c.db);
        EXPECT_EQ(p->value, c.index) << c.db;
        EXPECT_EQ(text(*p), c.shown) << c.db;
    }
    auto* f = Cparam::makeFader("fader", 0);
    f->setInt(0);
    EXPECT_FLOAT_EQ(f->getFloat(), -144.0f);
    // No index hits 0 dB exactly: 767 / 1023 * 40 - 30 is about -0.01, though the display still
    // reads 0.0. Index 0 leaves the straight line, which would end at -90, and returns -144.
    f->setInt(767);
    EXPECT_NEAR(f->getFloat(), -0.01f, 0.01f);
    f->setInt(1);
    EXPECT_NEAR(f->getFloat(), -89.53f, 0.01f);
}

// The same law on 161 positions. Index 10 is 10 / 160 = 0.0625 of the travel and so falls exactly
// on the -60 dB corner; below it each index is worth 3 dB, which gives -63 for 9 and -87 for 1.
TEST(FaderLaw, LevelBreakpoints)
{
    auto* p = Cparam::makeLevel("level", 0);
    const struct
    {
        int index;
        float db;
    } cases[] = { { 10, -60.0f }, { 9, -63.0f }, { 0, -144.0f }, { 1, -87.0f }, { 80, -10.0f }, { 160, 10.0f } };
    for (const auto& c : cases)
    {
        p->setInt(c.index);
        EXPECT_NEAR(p->getFloat(), c.db, 1e-4) << c.index;
    }
}

// Linear: 0 dB lies (0 + 18) / 36 of the way along 144 steps, which is index 72. Logarithmic: the
// fifth argument is the growth per index, so the value is 20 * exp(index * step) and index 100
// gives 20 * 20 = 400.
TEST(DisplayValue, LinearAndLogarithmic)
{
    auto* trim = Cparam::makeLin("trim", 0, 144, -18.0f, 18.0f, "%+.1f", UNIT_DB);
    trim->setFloat(0.0f);
    EXPECT_EQ(trim->value, 72);
    EXPECT_EQ(text(*trim), "+0.0");
    auto* hpf = Cparam::makeLog("hpf", 0, 100, 20.0f, std::log(20.0f) / 100.0f, "%3f", UNIT_HZ);
    hpf->setFloat(400.0f);
    EXPECT_EQ(hpf->value, 100);
    EXPECT_EQ(text(*hpf), "400");
    hpf->setInt(0);
    EXPECT_EQ(text(*hpf), " 20");
    float low = 0, high = 0;
    hpf->getFloatRange(low, high);
    EXPECT_FLOAT_EQ(low, 20.0f);
    EXPECT_NEAR(high, 400.0f, 0.01f);
}

// A maximum of 0 makes the span zero, and a logarithmic parameter has no index for 0 or NaN. These
// inputs must end at index 0, and reading back must not give NaN.
TEST(DisplayValue, DegenerateRangesNeverDivideByZero)
{
    auto* inert = Cparam::makeLin("par", 0, 0, 0.0f, 0.0f, "%.0f");
    inert->setFloat(5.0f);
    EXPECT_EQ(inert->value, 0);
    EXPECT_FALSE(std::isnan(inert->getFloat()));
    auto* level = Cparam::makeLevel("l", 0, 0);
    EXPECT_FLOAT_EQ(level->getFloat(), -144.0f);
    auto* log = Cparam::makeLog("f", 0, 50, 20.0f, 0.05f, "%.0f");
    log->setFloat(0.0f);
    EXPECT_EQ(log->value, 0);
    log->setFloat(NAN);
    EXPECT_EQ(log->value, 0);
}

// Index and text table are bounded separately. Index 8 is within max and is stored, but the table
// has 5 entries, so both text getters must give an empty string instead of reading past its end.
TEST(Choice, TextsAreReadWithinTheTableOnly)
{
    auto* p = Cparam::makeEnum("mode", 0, modes, 5);
    p->max = 9; // a range larger than its table
    p->setInt(8);
    EXPECT_EQ(p->value, 8);
    EXPECT_EQ(text(*p), "");
    EXPECT_STREQ(p->getStringRef(), "");
}

// The full int range has 2 to the power of 32 values, which a 32-bit count cannot hold, so the
// subtraction has to be done in a wider type. For a string the count is its maximum length.
TEST(ValueCount, ByKindWithoutOverflow)
{
    auto* mask = Cparam::makeInt("mask", 0, -2147483647 - 1, 2147483647, "%d");
    EXPECT_EQ(mask->valueCount(), 4294967296LL);
    EXPECT_EQ(Cparam::makeFader("f", 0)->valueCount(), 1024);
    EXPECT_EQ(Cparam::makeEnum("e", 0, onoff, 2)->valueCount(), 2);
    EXPECT_EQ(Cparam::makeString("s", 0, 12)->valueCount(), 12);
}

struct TokenCase
{
    const char* token;
    bool accepted;
    int value;
};

// Each row starts from 1, so a refused token must leave exactly 1 behind. For accepted tokens the
// value shows how much of the text was read.
void checkTokens(Cparam* p, std::initializer_list<TokenCase> cases)
{
    for (const auto& c : cases)
    {
        p->setInt(1);
        EXPECT_EQ(setToken(*p, c.token), c.accepted) << c.token;
        EXPECT_EQ(p->value, c.value) << c.token;
    }
}

// A leading number is enough and the rest is ignored, while text with no number at its start is
// refused. Too many digits must not wrap around: 999999999999 ends at the upper limit 100. A token
// starting with a backslash is accepted but changes nothing.
TEST(Tokens, Integer)
{
    checkTokens(Cparam::makeInt("n", 0, -100, 100),
                { { "%101", true, 5 },
                  { "12abc", true, 12 },
                  { "abc", false, 1 },
                  { "", false, 1 },
                  { "-", true, 0 },
                  { "-40", true, -40 },
                  { "+9", true, 9 },
                  { "999999999999", true, 100 },
                  { "\\anything", true, 1 } });
}

// A token starting with # gives the index, clamped to the table, so "#30" picks 4. Names must
// match in full and in the same case.
TEST(Tokens, Choice)
{
    checkTokens(Cparam::makeEnum("mode", 0, modes, 5), { { "#3", true, 3 },
                                                         { "#30", true, 4 },
                                                         { "#", false, 1 },
                                                         { "GATE", true, 3 },
                                                         { "gate", false, 1 },
                                                         { "GAT", false, 1 },
                                                         { "DUCK", true, 4 } });
}

// The k can stand in for the decimal point, "1k5" for 1500, and a comma works as a point. Once a
// point has been read a k no longer multiplies, so "2.5k" is 2.5 and rounds to 3.
TEST(Tokens, NumbersWithThousandsAndCommas)
{
    auto* p = Cparam::makeLin("hz", 0, 20000, 0.0f, 20000.0f, "%.0f", UNIT_HZ);
    checkTokens(p, { { "1k5", true, 1500 },
                     { "k5", true, 500 },
                     { "10k", true, 10000 },
                     { "2,5", true, 3 }, // 2.5 rounds to 3
                     { "2.5k", true, 3 },
                     { "+", true, 0 },
                     { "x", false, 1 },
                     { "", false, 1 } });
    auto* db = Cparam::makeLin("db", 0, 200, -10.0f, 10.0f, "%.1f", UNIT_DB);
    // -0.5 is (-0.5 + 10) / 20 * 200 = 95. On a parameter that is not a fader "-oo" is just a sign
    // without digits, so it reads as 0, here index 100.
    checkTokens(db, { { "-.5", true, 95 }, { "-oo", true, 100 } });
}

// On a fader the full "-oo" means the bottom position. The shorter "-o" is a bare sign, hence 0 dB
// and index 767.
TEST(Tokens, FaderInfinity)
{
    checkTokens(Cparam::makeFader("fader", 0), { { "-oo", true, 0 }, { "-o", true, 767 }, { "+10", true, 1023 } });
}

// Twenty letters are accepted and cut to 12. Sending just those 12 again equals the stored text,
// so no second record appears.
TEST(Tokens, StringKeepsMaxLength)
{
    CapturedQueue q;
    Cnode block("config", NODE_CONFIG, 0);
    auto* name = block.add(Cparam::makeString("name", 0, 12));
    EXPECT_TRUE(setToken(*name, "abcdefghijklmnopqrst"));
    EXPECT_EQ(text(*name), "abcdefghijkl");
    EXPECT_EQ(q.take().size(), 1u);
    EXPECT_TRUE(setToken(*name, "abcdefghijkl"));
    EXPECT_TRUE(q.take().empty());
}

// Shows the three routes side by side: filterOn is reported by gate because the filter passes it
// on, sw4 by its own head, and fader by the mix node it belongs to.
TEST(Notify, WalksToTheReportingBlock)
{
    CapturedQueue q;
    Tree t;
    t.filterOn->setInt(1);
    t.sw4->setInt(1);
    t.fader->setInt(100);
    const auto records = q.take();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], record(MSG_NOTIFY, NODE_GATE, 2, t.filterOn));
    EXPECT_EQ(records[1], record(MSG_NOTIFY, NODE_MUTE, 3, t.sw4));
    EXPECT_EQ(records[2], record(MSG_NOTIFY, NODE_MIX, 2, t.fader));
}

// oscNotify takes the same routes but marks the record as coming from OSC, even where the
// ready-made head on sw4 was built with MSG_NOTIFY.
TEST(Notify, FromConsoleBecomesI)
{
    CapturedQueue q;
    Tree t;
    t.mix->oscNotify(t.fader);
    t.sw4->oscNotify(t.sw4);
    const auto records = q.take();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, MSG_OSCNOTIFY);
    EXPECT_EQ(records[1], record(MSG_OSCNOTIFY, NODE_MUTE, 3, t.sw4));
}

TEST(Notify, NothingWithoutQueueOrPastTheRoot)
{
    Tree t;
    t.fader->setInt(3); // no queue: must not crash
    CapturedQueue q;
    // This node neither reports for its kind nor has a parent, so the walk ends above it without a
    // record.
    Cnode loose("loose", 200, 0);
    auto* p = loose.add(Cparam::makeInt("p", 0, 0, 9));
    p->setInt(4);
    EXPECT_TRUE(q.take().empty());
}

// Lookup works relative to the node it is called on. A single dot steps to the parent and two dots
// to the grandparent, so "./mix" from config finds its sibling. An empty part ends the search at
// the node reached so far, a space ends the path, and a name must match in full. The leading slash
// comes from the root's name: under "local" the paths have none.
TEST(Tree, PathsAndLookup)
{
    Tree t;
    EXPECT_STREQ(t.fader->path, "/ch/03/mix/fader");
    EXPECT_EQ(t.fader->pathlen, 16);
    EXPECT_STREQ(t.root.path, "/");
    EXPECT_EQ(t.root.locateChild("ch/03/mix"), t.mix);
    EXPECT_EQ(t.root.locateChild("ch//03"), t.ch);
    EXPECT_EQ(t.config->locateChild("./mix"), t.mix);
    EXPECT_EQ(t.config->locateChild("../03/gate"), t.gate);
    EXPECT_EQ(t.root.locateChild("ch/04"), nullptr);
    EXPECT_EQ(t.root.locateChild("ch/03/mix/fader 0.5"), t.fader);
    EXPECT_EQ(t.root.locateChild(""), &t.root);
    EXPECT_EQ(t.root.locateChild("ch/0"), nullptr);

    Cnode local("local", NODE_LOCAL, 0);
    Cnode* midi = local.add(new Cnode("midi", NODE_MIDI, 0));
    local.createPath();
    EXPECT_STREQ(midi->path, "local/midi");
}

// Paths are made for a whole tree at once: every node's path is its
// parent's, a slash unless that ends in one, and its name, whatever the
// depth, an empty name, or a subtree whose root already has a path.
TEST(Tree, PathsOfDeepAndOddlyNamedNodes)
{
    Cnode top("/", NODE_LOCAL, 0);
    Cnode* a = top.add(new Cnode("a", NODE_LOCAL, 0));
    // An empty name still adds the slash, giving "/a/". As that already ends in a slash, the child
    // x gets "/a/x" and not a double one.
    Cnode* blank = a->add(new Cnode("", NODE_LOCAL, 0));
    Cnode* under = blank->add(new Cnode("x", NODE_LOCAL, 0));
    Cnode* b = a->add(new Cnode("bb", NODE_LOCAL, 0));
    Cnode* c = b->add(new Cnode("c", NODE_LOCAL, 0));
    top.createPath();
    const std::pair<const Cnode*, const char*> cases[] = {
        { a, "/a" }, { blank, "/a/" }, { under, "/a/x" }, { b, "/a/bb" }, { c, "/a/bb/c" },
    };
    for (const auto& [node, expected] : cases)
    {
        EXPECT_STREQ(node->path, expected);
        EXPECT_EQ(node->pathlen, static_cast<int>(std::strlen(expected))) << expected;
    }
    // Shows that paths can be made for a later addition by starting at its parent, whose own path
    // stays as it was.
    Cnode* d = c->add(new Cnode("d", NODE_LOCAL, 0));
    c->createPath();
    EXPECT_STREQ(d->path, "/a/bb/c/d");
    EXPECT_STREQ(c->path, "/a/bb/c");
}

// The last child's next points back to the parent, so a loop over raw next pointers must stop
// there rather than wait for null. A parameter's child points to itself, which would trap a walk
// that follows raw child pointers.
TEST(Tree, SiblingRingClosesAtParent)
{
    Tree t;
    EXPECT_EQ(t.strip->childCount(), 3);
    EXPECT_EQ(t.mix->next, t.strip);
    EXPECT_EQ(t.fader->child, t.fader);
    EXPECT_EQ(t.strip->childAt(2), t.mix);
    EXPECT_EQ(t.strip->childAt(3), nullptr);
}
} // namespace
