/*
 * Checks the tree of blocks and parameters that a Cchannel or a Cdca builds for itself, which
 * changes with the strip index. Most tests walk a table of strips, paths and expected results:
 * locateChild() or param() finds the node, and its children, range, text or posted record is
 * compared. Strips come from allStrips() by index, or a test builds its own when it needs one in
 * its starting state. The posting test writes to the strips of allStrips(), so other tests on
 * those strips should not rely on starting values.
 */
#include "treehelpers.h"

#include "model/channel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct ChildCase
{
    // Counts from 0. Input channels are 0-31, aux ins 32-39, effects returns 40-47, buses 48-63,
    // matrices 64-69, and the two mains 70 and 71.
    int strip;
    const char* block; // relative to the strip; "" for the strip itself
    const char* names;
};

// Many rows sit at the edges of the strip ranges, where the set of children changes. For example,
// dyn still has keysrc at strip 63 and loses it at 64, and mix has 16 sends at strip 47, six at 48
// and none at 64.
const ChildCase childCases[] = {
    { 0, "", "config delay preamp gate dyn insert eq mix grp automix" },
    { 32, "", "config preamp eq mix grp" },
    { 40, "", "config eq mix grp" },
    { 48, "", "config dyn insert eq mix grp" },
    { 64, "", "config preamp dyn insert eq mix grp" },
    { 70, "", "config dyn insert eq mix grp" },
    { 71, "", "config dyn insert eq mix grp" },
    { 0, "config", "name icon color source" },
    { 32, "config", "name icon color source" },
    { 40, "config", "name icon color" },
    { 0, "delay", "on time" },
    { 0, "preamp", "trim invert hpon hpslope hpf" },
    { 31, "preamp", "trim invert hpon hpslope hpf" },
    { 32, "preamp", "trim invert" },
    { 64, "preamp", "invert" },
    { 0, "gate", "on mode thr range attack hold release keysrc filter" },
    { 0, "gate/filter", "on type f" },
    { 0, "dyn", "on mode det env thr ratio knee mgain attack hold release pos keysrc mix auto filter" },
    { 63, "dyn", "on mode det env thr ratio knee mgain attack hold release pos keysrc mix auto filter" },
    { 64, "dyn", "on mode det env thr ratio knee mgain attack hold release pos mix auto filter" },
    { 0, "insert", "on pos sel" },
    { 0, "eq", "on 1 2 3 4" },
    { 40, "eq", "on 1 2 3 4" },
    { 48, "eq", "on 1 2 3 4 5 6" },
    { 71, "eq", "on 1 2 3 4 5 6" },
    { 0, "eq/1", "type f g q" },
    { 0, "mix", "on fader st pan mono mlevel 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16" },
    { 47, "mix", "on fader st pan mono mlevel 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16" },
    { 48, "mix", "on fader st pan mono mlevel 01 02 03 04 05 06" },
    { 64, "mix", "on fader" },
    { 70, "mix", "on fader pan 01 02 03 04 05 06" },
    { 71, "mix", "on fader 01 02 03 04 05 06" },
    { 0, "mix/01", "on level pan type panFollow" },
    { 0, "mix/02", "on level" },
    { 48, "mix/05", "on level pan type panFollow" },
    { 0, "grp", "dca mute" },
    { 0, "automix", "group weight" },
};

TEST(ChannelNodes, BlocksAndParametersComeInConsoleOrder)
{
    for (const ChildCase& c : childCases)
    {
        const Cnode* node = allStrips()[c.strip]->locateChild(c.block);
        ASSERT_NE(node, nullptr) << c.strip << " " << c.block;
        // The names are joined by blanks and compared as one text, so a missing, extra or
        // reordered child fails the row.
        EXPECT_EQ(childNames(node), c.names) << "strip " << c.strip << " " << c.block;
    }
}

// A block can be reached by path and by member, and both must give the same object. Where a strip
// lacks a block or parameter the member is null, so code that handles every kind of strip has to
// test the pointer first.
TEST(ChannelNodes, MembersPointAtTheirChildrenAndAbsentBlocksAreNull)
{
    Cchannel* ch = allStrips()[0];
    EXPECT_EQ(ch->locateChild("gate/filter"), ch->gate->filter);
    // Node names count from 01 and the array from 0, so mix/16 is sends[15].
    EXPECT_EQ(ch->locateChild("mix/16"), ch->mix->sends[15]);
    EXPECT_EQ(ch->eq->bandCount, 4);
    EXPECT_EQ(ch->mix->sendCount, 16);
    // The node is named auto, a C++ keyword, so its member has to carry another name.
    EXPECT_EQ(ch->dyn->autoOn, param(ch, "dyn/auto"));
    Cchannel* fxrtn = allStrips()[40];
    EXPECT_EQ(fxrtn->preamp, nullptr);
    EXPECT_EQ(fxrtn->dyn, nullptr);
    EXPECT_EQ(fxrtn->config->source, nullptr);
    Cchannel* mtx = allStrips()[64];
    EXPECT_EQ(mtx->mix->sendCount, 0);
    EXPECT_EQ(mtx->preamp->trim, nullptr);
    EXPECT_EQ(mtx->dyn->keysrc, nullptr);
    EXPECT_EQ(allStrips()[71]->mix->pan, nullptr);
    // bus and band hold the zero-based array position, not the number in the node's name.
    EXPECT_EQ(allStrips()[5]->mix->sends[3]->bus, 3);
    EXPECT_EQ(allStrips()[70]->eq->bands[5]->band, 5);
}

// The odd-named send of a pair has pan, type and panFollow as children. The even-named one only
// points at the same parameters, so a search by path does not find them below it.
TEST(ChannelNodes, EvenSendsShareThePanTapAndFollowOfTheirOddPartner)
{
    Tree<Cchannel> ch(new Cchannel("01", 0, NODE_CH));
    Cchsend* first = ch->mix->sends[0];
    Cchsend* second = ch->mix->sends[1];
    EXPECT_EQ(ch->locateChild("mix/02/pan"), nullptr);
    EXPECT_EQ(second->pan, first->pan);
    EXPECT_EQ(second->type, first->type);
    EXPECT_EQ(second->panFollow, first->panFollow);
    // Pan steps by 2 from -100, so index 80 reads 80 * 2 - 100 = +60. Reading it through the
    // second send proves that both use one object.
    first->pan->setInt(80);
    EXPECT_EQ(textOf(ch->mix->sends[1]->pan), "+60");
    // sends[3] belongs to the next pair, 03 and 04, and so must have a different pan.
    EXPECT_NE(ch->mix->sends[3]->pan, first->pan);
}

struct RangeCase
{
    int strip;
    const char* path;
    // The limits apply to the stored index, not to the displayed value. delay/time allows 0 to
    // 4997 because it shows 0.3 to 500.0 ms in steps of 0.1: 0.3 + 4997 * 0.1 = 500.0.
    int min;
    int max;
};

// Rows with the same path on different strips pin down where a limit changes. A send's type
// reaches 5 at strip 47 but 4 at strip 48, and on a matrix bands 1 and 6 reach type 13 while band
// 2 stops at 5.
const RangeCase rangeCases[] = {
    { 0, "mix/01/type", 0, 5 },      { 47, "mix/15/type", 0, 5 },     { 48, "mix/01/type", 0, 4 },
    { 70, "mix/03/type", 0, 4 },     { 64, "eq/1/type", 0, 13 },      { 64, "eq/6/type", 0, 13 },
    { 64, "eq/2/type", 0, 5 },       { 71, "eq/1/type", 0, 13 },      { 48, "eq/1/type", 0, 5 },
    { 63, "eq/6/type", 0, 5 },       { 0, "eq/1/type", 0, 5 },        { 7, "automix/group", 0, 2 },
    { 8, "automix/group", 0, 0 },    { 0, "config/icon", 1, 74 },     { 0, "config/source", 0, 64 },
    { 0, "config/color", 0, 15 },    { 0, "config/name", 0, 12 },     { 0, "gate/keysrc", 0, 64 },
    { 0, "gate/mode", 0, 4 },        { 0, "gate/filter/type", 0, 8 }, { 0, "dyn/ratio", 0, 11 },
    { 0, "insert/sel", 0, 22 },      { 0, "preamp/hpslope", 0, 2 },   { 0, "delay/time", 0, 4997 },
    { 0, "grp/dca", 0, 255 },        { 0, "grp/mute", 0, 63 },        { 0, "mix/fader", 0, 1023 },
    { 0, "mix/mlevel", 0, 160 },     { 0, "mix/01/panFollow", 0, 1 }, { 0, "eq/1/q", 0, 71 },
};

TEST(ChannelNodes, RangesFollowTheStripIndex)
{
    for (const RangeCase& c : rangeCases)
    {
        const Cparam* p = param(allStrips()[c.strip], c.path);
        ASSERT_NE(p, nullptr) << c.strip << " " << c.path;
        EXPECT_EQ(p->min, c.min) << c.strip << " " << c.path;
        EXPECT_EQ(p->max, c.max) << c.strip << " " << c.path;
    }
}

// The group's maximum drops from 2 at strip index 7 to 0 at index 8. Only index 0, shown as OFF,
// is left, and setting a higher integer must leave the value at 0.
TEST(ChannelNodes, AutomixOfLaterChannelsAcceptsOnlyOff)
{
    Cchautomix automix(8);
    EXPECT_TRUE(automix.group->setString("OFF", 3));
    EXPECT_FALSE(automix.group->setString("X", 1));
    automix.group->setInt(2);
    EXPECT_EQ(automix.group->value, 0);
}

struct FormatCase
{
    const char* path;
    int index;
    // Compared character by character, so the padding counts: preamp/hpf at index 0 must read "
    // 20" with its leading blank.
    const char* text;
    int unitCode;
};

// Input channel parameters at their ends and a middle value. A width in a
// format limits the field, so fraction digits give way to integer digits.
const FormatCase formatCases[] = {
    { "config/color", 9, "RDi", UNIT_NONE },
    { "config/source", 12, "12", UNIT_NONE },
    { "delay/time", 0, "  0.3", UNIT_MS },
    { "delay/time", 4997, "500.0", UNIT_MS },
    { "preamp/trim", 0, "-18.0", UNIT_DB },
    { "preamp/trim", 144, "+18.0", UNIT_DB },
    { "preamp/hpslope", 2, "24", UNIT_NONE },
    { "preamp/hpf", 0, " 20", UNIT_HZ },
    { "preamp/hpf", 100, "400", UNIT_HZ },
    { "gate/mode", 3, "GATE", UNIT_NONE },
    { "gate/thr", 0, "-80.0", UNIT_DB },
    { "gate/range", 57, "60.0", UNIT_DB },
    { "gate/attack", 120, "120", UNIT_MS },
    { "gate/hold", 0, "0.02", UNIT_MS },
    { "gate/hold", 100, "2000", UNIT_MS },
    { "gate/release", 100, "4000", UNIT_MS },
    { "gate/filter/type", 8, "10.0", UNIT_NONE },
    { "gate/filter/f", 0, "20.0", UNIT_HZ },
    { "gate/filter/f", 200, "20k00", UNIT_HZ },
    { "dyn/thr", 0, "-60.0", UNIT_DB },
    { "dyn/ratio", 11, "100", UNIT_NONE },
    { "dyn/knee", 5, "5", UNIT_NONE },
    { "dyn/mgain", 48, "24.0", UNIT_DB },
    { "dyn/pos", 1, "POST", UNIT_NONE },
    { "dyn/mix", 20, "100", UNIT_PERCENT },
    { "dyn/mix", 10, "50", UNIT_PERCENT },
    { "insert/sel", 22, "AUX6", UNIT_NONE },
    { "eq/1/type", 5, "HCut", UNIT_NONE },
    { "eq/2/f", 100, "632.5", UNIT_HZ },
    { "eq/3/g", 0, "-15.0", UNIT_DB },
    { "eq/3/g", 120, "+15.0", UNIT_DB },
    { "eq/4/q", 0, " 10", UNIT_NONE },
    { "eq/4/q", 71, "0.3", UNIT_NONE },
    { "mix/pan", 0, "-100", UNIT_NONE },
    { "mix/pan", 100, "+100", UNIT_NONE },
    { "mix/01/type", 5, "GRP", UNIT_NONE },
    { "mix/01/level", 160, "+10.0", UNIT_DB },
    { "grp/dca", 5, "%00000101", UNIT_NONE },
    { "grp/mute", 33, "%100001", UNIT_NONE },
    { "automix/group", 2, "Y", UNIT_NONE },
    { "automix/weight", 0, "-12.0", UNIT_DB },
    { "automix/weight", 48, "+12.0", UNIT_DB },
};

TEST(ChannelNodes, ValuesShowInTheirDisplayFormatAndUnit)
{
    // One strip serves all rows. That works because each row sets its own index before reading the
    // text.
    Cchannel ch("01", 0, NODE_CH);
    for (const FormatCase& c : formatCases)
    {
        Cparam* p = param(&ch, c.path);
        ASSERT_NE(p, nullptr) << c.path;
        // Linear parameters add a fixed step per index: eq/3/g at 120 is -15 + 120 * 0.25 = +15.0.
        // Frequencies grow by a constant factor instead, so eq/2/f at 100 of 200 steps is the
        // geometric middle of 20 and 20000, 632.5.
        p->setInt(c.index);
        EXPECT_EQ(textOf(p), c.text) << c.path << " at " << c.index;
        EXPECT_EQ(p->unit, c.unitCode) << c.path;
    }
}

TEST(ChannelNodes, ParametersStartAtTheirFirstIndexNotValidWithTheStripIndex)
{
    Cchannel ch("05", 4, NODE_CH);
    forEachParam(&ch, [](Cparam* p) {
        EXPECT_FALSE(p->valid) << p->name;
        // The icon's range starts at 1, so its first index is 1 where the other parameters have 0.
        EXPECT_EQ(p->value, std::strcmp(p->name, "icon") == 0 ? 1 : 0) << p->name;
        // In a strip the parameter index is the strip's own, 4 for channel 05, whatever block the
        // parameter sits in.
        EXPECT_EQ(p->index, 4) << p->name;
    });
}

TEST(ChannelNodes, PerStripValuesCarryTheNoLinkFlag)
{
    std::string noLink;
    forEachParam(allStrips()[0], [&noLink](Cparam* p) {
        // The parent's name tells the sends apart, and the odd sends alone appear in the result
        // because the even ones have no pan child of their own.
        if (p->nolink)
            noLink += std::string(p->parent->name) + "/" + p->name + " ";
    });
    EXPECT_EQ(noLink, "config/name config/icon config/source gate/keysrc dyn/keysrc insert/sel mix/pan "
                      "01/pan 03/pan 05/pan 07/pan 09/pan 11/pan 13/pan 15/pan ");
    EXPECT_FALSE(allStrips()[70]->mix->pan->nolink);
}

struct HeadCase
{
    const char* what;
    // The table's lambdas capture nothing, so they convert to plain function pointers. Each picks
    // from the strips or from the DCA and leaves the other argument unused.
    Cparam* (*pick)(Cchannel* const* strips, Cdca* dca);
    uint8_t type;
    uint16_t index;
};

// Nested blocks post under the kind of the block around them, and the mute bits of grp post as
// NODE_MIX. Sends and bands post the strip index, not their own number. A DCA's config continues
// after the 72 strips, so DCA 3 posts 72 + 2 = 74.
const HeadCase headCases[] = {
    { "gate filter of channel 3", [](Cchannel* const* s, Cdca*) { return s[2]->gate->filter->on; }, NODE_GATE, 2 },
    { "dyn filter of bus 1", [](Cchannel* const* s, Cdca*) { return s[48]->dyn->filter->f; }, NODE_DYN, 48 },
    { "fader of channel 5", [](Cchannel* const* s, Cdca*) { return s[4]->mix->fader; }, NODE_MIX, 4 },
    { "send 7 of aux in 2", [](Cchannel* const* s, Cdca*) { return s[33]->mix->sends[6]->level; }, NODE_SEND, 33 },
    { "band 6 of matrix 1", [](Cchannel* const* s, Cdca*) { return s[64]->eq->bands[5]->g; }, NODE_BAND, 64 },
    { "mute bits of main", [](Cchannel* const* s, Cdca*) { return s[71]->grp->mute; }, NODE_MIX, 71 },
    { "insert of bus 2", [](Cchannel* const* s, Cdca*) { return s[49]->insert->sel; }, NODE_INSERT, 49 },
    { "dca 3 fader", [](Cchannel* const*, Cdca* d) { return d->fader; }, NODE_DCA, 2 },
    { "dca 3 name", [](Cchannel* const*, Cdca* d) { return d->config->nameText; }, NODE_CONFIG, 74 },
};

TEST(ChannelNodes, ChangesPostTheirBlockKindAndStripIndex)
{
    Cdca dca(2);
    CapturedQueue queue;
    for (const HeadCase& c : headCases)
    {
        Cparam* p = c.pick(allStrips(), &dca);
        // Moves to whichever end differs from the present value, so the call is a real change even
        // if the strip was altered before.
        p->setInt(p->value == p->min ? p->max : p->min);
        // Taking the records empties the queue, so the next row sees nothing but its own change.
        const std::vector<sMSG> records = queue.take();
        ASSERT_EQ(records.size(), 1u) << c.what;
        EXPECT_EQ(records[0].kind, MSG_NOTIFY) << c.what;
        EXPECT_EQ(records[0].type, c.type) << c.what;
        EXPECT_EQ(records[0].index, c.index) << c.what;
        EXPECT_EQ(records[0].payload, p) << c.what;
    }
}

TEST(ChannelNodes, DcaHoldsOnFaderAndAConfigWithoutSource)
{
    Cdca dca(7);
    EXPECT_STREQ(dca.name, "8");
    EXPECT_EQ(dca.kind, NODE_DCA);
    EXPECT_EQ(childNames(&dca), "on fader config");
    EXPECT_EQ(childNames(dca.config), "name icon color");
    // The config index is 72 + 7 = 79, while the fader keeps the DCA's own index 7.
    EXPECT_EQ(dca.config->index, 79);
    EXPECT_EQ(dca.fader->index, 7);
}
} // namespace
