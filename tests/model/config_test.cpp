/*
 * Checks the configuration tree that Cconfig builds over the 72 strips: its branches, kinds,
 * indexes, display texts and change records, and the lookup from a personal-mixer channel to the
 * strip behind it. Console assembles the strips, the configuration and the outputs, and most tests
 * build a new one and reach parameters by path. The lookup tests set up a routing and the sources
 * of strips or outputs, then ask getTargetChan() which strip results, with -1 for none.
 */
#include "treehelpers.h"

#include "model/channel.h"
#include "model/config.h"
#include "model/outputs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The strips, the configuration built from them and the 42 outputs.
class Console
{
public:
    // The strips must exist first, because Cconfig takes them and each paired strip ends up
    // pointing at a link switch in the configuration. The outputs are attached last, through a
    // pointer in orbo.
    Console()
    {
        for (int s = 0; s < 72; ++s)
            strips[s] = new Cchannel(node_name("%02d", s + 1), s, stripKind(s));
        config.reset(new Cconfig(strips));
        for (int n = 0; n < Coutputs::count; ++n)
            outputs[n] = new Coutputs(n, n + 1);
        // orbo gets the address of this object's own array. Without it, channels that carry an
        // output resolve to no strip.
        config->orbo->outputs = outputs;
    }
    // Strips and outputs are held by raw pointers and freed here. config is a member, so it is
    // destroyed after this body has run, when the strips and outputs are already gone.
    ~Console()
    {
        for (Cnode* node : strips)
            TreeDeleter()(node);
        for (Cnode* node : outputs)
            TreeDeleter()(node);
    }
    // A copy would free the same nodes a second time, and its orbo would still point into the
    // first object's array.
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Sets a configuration parameter by its text form.
    void set(const char* path, const char* token) const
    {
        Cparam* p = param(config.get(), path);
        // A failed ASSERT leaves only this helper. The calling test goes on with the parameter
        // unset.
        ASSERT_NE(p, nullptr) << path;
        ASSERT_TRUE(p->setString(token, static_cast<int>(std::strlen(token)))) << path << " " << token;
    }
    void source(int strip, int value) const { strips[strip]->config->source->setInt(value); }
    // number counts from 0 across all outputs: main output 2 is 1, aux output 6 is 21 and
    // personal-monitoring output 3 is 24.
    void outputSource(int number, int value) const { outputs[number]->src->setInt(value); }

    Cchannel* strips[72] = {};
    Tree<Cconfig> config;
    Coutputs* outputs[Coutputs::count] = {};
};

TEST(ConfigNodes, BranchesComeInConsoleOrder)
{
    Console console;
    const Cconfig* config = console.config.get();
    EXPECT_EQ(config->kind, NODE_PLAIN);
    EXPECT_EQ(childNames(config), "chlink auxlink fxlink buslink mtxlink mute linkcfg mono solo talk osc userrout "
                                  "routing userctrl tape amixenable orbo");
    EXPECT_EQ(childNames(config->locateChild("auxlink")), "1-2 3-4 5-6 7-8");
    // linkNodes follows the order of the five link branches, channels first and matrices last.
    // Each child stands for two strips, so 32 channels give 16 children.
    EXPECT_EQ(config->linkNodes[0]->childCount(), 16);
    EXPECT_STREQ(config->linkNodes[0]->childAt(15)->name, "31-32");
    EXPECT_EQ(config->linkNodes[3]->childCount(), 8);
    EXPECT_EQ(childNames(config->linkNodes[4]), "1-2 3-4 5-6");
    EXPECT_EQ(childNames(config->locateChild("mute")), "1 2 3 4 5 6");
    EXPECT_EQ(childNames(config->locateChild("linkcfg")), "hadly eq dyn fdrmute");
    EXPECT_EQ(childNames(config->locateChild("mono")), "mode link");
    EXPECT_EQ(childNames(config->solo), "level source sourcetrim chmode busmode dcamode exclusive followsel "
                                        "followsolo dimatt dim mono delay delaytime masterctrl mute dimpfl");
    EXPECT_EQ(childNames(config->talk), "enable source A B");
    EXPECT_EQ(childNames(config->talk->B), "level dim latch destmap");
    EXPECT_EQ(childNames(config->osc), "level f1 f2 fsel type dest");
    EXPECT_EQ(childNames(config->userrout), "out in");
    EXPECT_EQ(config->userrout->outNode->childCount(), 48);
    EXPECT_EQ(config->userrout->inNode->childCount(), 32);
    EXPECT_EQ(childNames(config->routing), "routswitch IN AES50A AES50B CARD OUT PLAY");
    EXPECT_EQ(childNames(config->routing->locateChild("IN")), "1-8 9-16 17-24 25-32 AUX");
    EXPECT_EQ(childNames(config->routing->locateChild("AES50B")), "1-8 9-16 17-24 25-32 33-40 41-48");
    EXPECT_EQ(childNames(config->routing->locateChild("CARD")), "1-8 9-16 17-24 25-32");
    EXPECT_EQ(childNames(config->routing->locateChild("OUT")), "1-4 5-8 9-12 13-16");
    EXPECT_EQ(childNames(config->routing->locateChild("PLAY")), "1-8 9-16 17-24 25-32 AUX");
    EXPECT_EQ(childNames(config->locateChild("userctrl")), "A B C");
    EXPECT_EQ(childNames(config->locateChild("userctrl/B")), "color enc btn");
    EXPECT_EQ(childNames(config->locateChild("userctrl/B/enc")), "1 2 3 4");
    // Button names continue after the four encoders, so the first button is 5, not 1.
    EXPECT_EQ(childNames(config->locateChild("userctrl/B/btn")), "5 6 7 8 9 10 11 12");
    EXPECT_EQ(childNames(config->tape), "gainL gainR autoplay");
    EXPECT_EQ(childNames(config->locateChild("amixenable")), "X Y");
    EXPECT_EQ(childNames(config->orbo), "scope broadcast aesAB assign link grpname");
    EXPECT_EQ(config->orbo->locateChild("assign")->childCount(), 48);
    EXPECT_EQ(config->orbo->locateChild("link")->childCount(), 24);
    EXPECT_EQ(config->orbo->locateChild("grpname")->childCount(), 12);
}

struct KindCase
{
    const char* path;
    int kind;
};

// Nodes inside a branch carry the branch's kind, as talk/A and userctrl/C/btn show. tape and orbo
// have no kind of their own and stay NODE_PLAIN.
const KindCase kindCases[] = {
    { "chlink", NODE_CHLINK },     { "mtxlink", NODE_CHLINK },  { "mute", NODE_MUTE },
    { "linkcfg", NODE_LINKCFG },   { "mono", NODE_MONO },       { "solo", NODE_SOLO },
    { "talk", NODE_TALK },         { "talk/A", NODE_TALK },     { "osc", NODE_OSC },
    { "userrout", NODE_ROUTING },  { "userrout/in", NODE_ROUTING }, { "routing", NODE_ROUTING },
    { "routing/OUT", NODE_ROUTING }, { "userctrl", NODE_USERCTRL }, { "userctrl/C/btn", NODE_USERCTRL },
    { "tape", NODE_PLAIN },        { "amixenable", NODE_AMIXENABLE }, { "orbo", NODE_PLAIN },
};

TEST(ConfigNodes, NodesCarryTheirKinds)
{
    Console console;
    for (const KindCase& c : kindCases)
    {
        const Cnode* node = console.config->locateChild(c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->kind, c.kind) << c.path;
    }
}

struct PostCase
{
    const char* path;
    uint8_t type;
    // A link posts the first strip of its pair: auxlink/3-4 gives 32 + 2 = 34. In userctrl the
    // sets A, B and C count as 0, 1 and 2. Encoders post set * 4 + number - 1, so C/enc/4 gives
    // 11. Buttons post 256 + set * 8 + number - 5, so C/btn/12 gives 279. Colors post 512 + set.
    // The remaining blocks post 0.
    uint16_t index;
};

// Ready-made heads, heads that pass to the parent and plain blocks.
const PostCase postCases[] = {
    { "chlink/1-2", NODE_CHLINK, 0 },       { "chlink/31-32", NODE_CHLINK, 30 },
    { "auxlink/3-4", NODE_CHLINK, 34 },     { "fxlink/7-8", NODE_CHLINK, 46 },
    { "buslink/15-16", NODE_CHLINK, 62 },   { "mtxlink/5-6", NODE_CHLINK, 68 },
    { "mute/4", NODE_MUTE, 3 },             { "mute/1", NODE_MUTE, 0 },
    { "userctrl/A/color", NODE_USERCTRL, 512 }, { "userctrl/C/color", NODE_USERCTRL, 514 },
    { "userctrl/B/enc/1", NODE_USERCTRL, 4 },   { "userctrl/C/enc/4", NODE_USERCTRL, 11 },
    { "userctrl/A/btn/5", NODE_USERCTRL, 256 }, { "userctrl/C/btn/12", NODE_USERCTRL, 279 },
    { "talk/A/level", NODE_TALK, 0 },       { "talk/B/destmap", NODE_TALK, 0 },
    { "solo/dimpfl", NODE_SOLO, 0 },        { "osc/f2", NODE_OSC, 0 },
    { "linkcfg/fdrmute", NODE_LINKCFG, 0 }, { "routing/PLAY/AUX", NODE_ROUTING, 0 },
    { "userrout/out/48", NODE_ROUTING, 0 }, { "orbo/assign/07", NODE_PLAIN, 0 },
};

TEST(ConfigNodes, ChangesPostReadyMadeHeadsOrTheirBlock)
{
    Console console;
    // Created after the console, so it collects what the loop changes and not what building the
    // tree did.
    CapturedQueue queue;
    for (const PostCase& c : postCases)
    {
        Cparam* p = param(console.config.get(), c.path);
        ASSERT_NE(p, nullptr) << c.path;
        // Text parameters are changed through setString(). The others go to their maximum, which
        // differs from their starting value.
        if (p->kind == PARAM_STRING)
            p->setString("M", 1);
        else
            p->setInt(p->max);
        const std::vector<sMSG> records = queue.take();
        ASSERT_EQ(records.size(), 1u) << c.path;
        EXPECT_EQ(records[0].kind, MSG_NOTIFY) << c.path;
        EXPECT_EQ(records[0].type, c.type) << c.path;
        EXPECT_EQ(records[0].index, c.index) << c.path;
        EXPECT_EQ(records[0].payload, p) << c.path;
    }
}

TEST(ConfigNodes, ChangesFromTheConsolePostTheHeadAsConsoleChange)
{
    Console console;
    CapturedQueue queue;
    Cparam* link = console.config->links[3];
    link->setInt(1);
    // Throws away the record of the setInt() above, so the later count of one belongs to
    // oscNotify() alone.
    queue.take();
    // The value is written directly, without setInt(), so that oscNotify() is the one call that
    // posts. The record then differs from a local change in its kind, but keeps the ready-made
    // type and index.
    link->value = 0;
    link->oscNotify(link);
    const std::vector<sMSG> records = queue.take();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, MSG_OSCNOTIFY);
    EXPECT_EQ(records[0].type, NODE_CHLINK);
    EXPECT_EQ(records[0].index, 6);
}

TEST(ConfigNodes, BothStripsOfAPairShareTheirLinkSwitch)
{
    Console console;
    // Stops at 70 because the two mains are not a pair and have no link switch.
    for (int s = 0; s < 70; ++s)
    {
        ASSERT_NE(console.strips[s]->link, nullptr) << s;
        // s ^ 1 gives the partner: 6 and 7 swap, and both use links[3]. s & ~1 rounds down to the
        // even strip, so their shared index is 6.
        EXPECT_EQ(console.strips[s]->link, console.strips[s ^ 1]->link) << s;
        EXPECT_EQ(console.strips[s]->link, console.config->links[s / 2]) << s;
        EXPECT_EQ(console.strips[s]->link->index, s & ~1) << s;
    }
    EXPECT_EQ(console.strips[70]->link, nullptr);
    EXPECT_EQ(console.strips[71]->link, nullptr);
    // Names start again in each branch. Strip 41 is the second effects return, so its switch is
    // 1-2 below fxlink although it is links[20].
    EXPECT_STREQ(console.strips[41]->link->name, "1-2");
    EXPECT_STREQ(console.strips[41]->link->parent->name, "fxlink");
}

struct IndexCase
{
    const char* path;
    int index;
};

// These indexes number the parameters inside a block and can differ from the posted index:
// talk/B/level has 1 here, while the talk block posts 0. osc/f1 and osc/f2 share index 1, so fsel
// follows with 2. In routing the count runs on through the blocks: IN takes 0-4, AES50A 5-10,
// AES50B 11-16, CARD 17-20, OUT 21-24 and PLAY 25-29.
const IndexCase indexCases[] = {
    { "linkcfg/hadly", 0 },       { "linkcfg/fdrmute", 3 },   { "solo/level", 0 },
    { "solo/sourcetrim", 2 },     { "solo/dimatt", 9 },       { "solo/delaytime", 13 },
    { "solo/dimpfl", 16 },        { "talk/A/latch", 0 },      { "talk/B/level", 1 },
    { "osc/level", 0 },           { "osc/f1", 1 },            { "osc/f2", 1 },
    { "osc/fsel", 2 },            { "osc/type", 3 },          { "osc/dest", 4 },
    { "userrout/out/01", 0 },     { "userrout/out/48", 47 },  { "userrout/in/32", 31 },
    { "routing/IN/1-8", 0 },      { "routing/IN/AUX", 4 },    { "routing/AES50A/1-8", 5 },
    { "routing/AES50B/41-48", 16 }, { "routing/CARD/1-8", 17 }, { "routing/OUT/13-16", 24 },
    { "routing/PLAY/1-8", 25 },   { "routing/PLAY/AUX", 29 }, { "mute/6", 5 },
};

TEST(ConfigNodes, ParameterIndexesNumberTheirBlocks)
{
    Console console;
    for (const IndexCase& c : indexCases)
    {
        const Cparam* p = param(console.config.get(), c.path);
        ASSERT_NE(p, nullptr) << c.path;
        EXPECT_EQ(p->index, c.index) << c.path;
    }
    // The array uses the same running number: CARD starts at 17 and has four blocks, so OUT/1-4 is
    // 21.
    EXPECT_EQ(console.config->routing->blocks[21], param(console.config.get(), "routing/OUT/1-4"));
}

struct ConfigFormatCase
{
    const char* path;
    int index;
    const char* text;
    int max;
};

// Bit masks show one digit per bit with the lowest bit last, so destmap 5 ends in 101, and its
// maximum 262143 is 18 bits set. In routing/OUT the text depends on the position too: index 4
// reads A1-4 in the first block and A5-8 in the second.
const ConfigFormatCase configFormatCases[] = {
    { "mono/mode", 1, "LCR", 1 },
    { "solo/source", 6, "AUX78", 6 },
    { "solo/sourcetrim", 0, "-18.0", 72 },
    { "solo/sourcetrim", 72, "18.0", 72 },
    { "solo/busmode", 1, "AFL", 1 },
    { "solo/dimatt", 0, "-40", 40 },
    { "solo/delaytime", 4997, "500.0", 4997 },
    { "talk/source", 1, "EXT", 1 },
    { "talk/A/destmap", 5, "%000000000000000101", 262143 },
    { "osc/f1", 0, "20.0", 120 },
    { "osc/f1", 120, "20k00", 120 },
    { "osc/fsel", 1, "F2", 1 },
    { "osc/type", 2, "WHITE", 2 },
    { "osc/dest", 25, "25", 25 },
    { "userrout/out/01", 209, "209", 209 },
    { "userrout/in/01", 168, "168", 168 },
    { "routing/routswitch", 1, "PLAY", 1 },
    { "routing/IN/1-8", 23, "UIN25-32", 23 },
    { "routing/IN/AUX", 15, "UIN1-6", 15 },
    { "routing/AES50A/1-8", 22, "Luma1-8", 35 },
    { "routing/CARD/25-32", 35, "UIN25-32", 35 },
    { "routing/OUT/1-4", 4, "A1-4", 35 },
    { "routing/OUT/5-8", 4, "A5-8", 35 },
    { "routing/OUT/9-12", 24, "AUX/CR", 35 },
    { "routing/OUT/13-16", 31, "UOUT45-48", 35 },
    { "userctrl/A/color", 15, "WHi", 15 },
    { "tape/gainL", 0, "-6.0", 60 },
    { "tape/gainR", 60, "24.0", 60 },
    { "orbo/scope", 7, "%0111", 15 }, // a scope the prerequisite rule leaves alone
    { "orbo/broadcast", 3, "3", 3 },
    { "orbo/aesAB", 1, "AESB", 1 },
    { "orbo/assign/48", 12, "12", 12 },
    { "orbo/link/24", 1, "1", 1 },
};

TEST(ConfigNodes, ValuesShowInTheirDisplayFormat)
{
    Console console;
    for (const ConfigFormatCase& c : configFormatCases)
    {
        Cparam* p = param(console.config.get(), c.path);
        ASSERT_NE(p, nullptr) << c.path;
        // The maximum is checked before the index is set, since nearly all rows use the highest
        // index or one close to it.
        EXPECT_EQ(p->max, c.max) << c.path;
        p->setInt(c.index);
        EXPECT_EQ(textOf(p), c.text) << c.path;
    }
    EXPECT_EQ(param(console.config.get(), "orbo/grpname/12")->max, 8);
    EXPECT_EQ(param(console.config.get(), "userctrl/C/btn/12")->max, 12);
}

TEST(ConfigNodes, OnlyTheBroadcastModeStartsValid)
{
    Console console;
    std::string valid;
    forEachParam(console.config.get(), [&valid](Cparam* p) {
        if (p->valid)
            valid += p->name;
    });
    // Names are appended without a separator, so a second valid parameter would change the text
    // and fail the comparison.
    EXPECT_EQ(valid, "broadcast");
    EXPECT_EQ(console.config->orbo->broadcast->value, 0);
    EXPECT_EQ(console.config->orbo->oldscope, 0);
}

TEST(ConfigNodes, RoutingListsPlaceEveryBlockGroupAtOnePosition)
{
    for (int g = 0; g < 20; ++g)
    {
        // The first 20 positions of the input and output lists must hold the same texts, so one
        // index means the same block in both.
        EXPECT_STREQ(ccsroute_in[g], ccsroute_out[g]) << g;
        const std::string group = ccsroute_out[g];
        // The family is the text before the first digit, AN for AN9-16. With no digit in the text
        // the search gives npos and the whole text is taken. The two half-block lists need only
        // start with the same family, as their ranges are shorter.
        const std::string family = group.substr(0, group.find_first_of("0123456789"));
        EXPECT_EQ(std::string(ccsroute_ih1[g]).substr(0, family.size()), family) << g;
        EXPECT_EQ(std::string(ccsroute_ih2[g]).substr(0, family.size()), family) << g;
    }
    // The user input blocks sit 12 places earlier in the input list: output index 35 and input
    // index 23 both read UIN25-32.
    for (int g = 32; g < 36; ++g)
        EXPECT_STREQ(ccsroute_in[g - 12], ccsroute_out[g]) << g;
    EXPECT_STREQ(ccsroute_out[banknums[23] + 22], "Luma9-16");
    EXPECT_STREQ(ccsroute_out[26 + banknums[31]], "UOUT41-48");
}

// getTargetChan: a routing set up, then a personal-mixer channel resolved.
struct TargetCase
{
    const char* what;
    void (*setup)(const Console&);
    // 0 stands for AES50A and 1 for AES50B.
    int port;
    // Counts from 0 to 47. Groups of eight select the routing block, so channel 9 is the second
    // position of block 9-16.
    int channel;
    int strip;
};

const TargetCase targetCases[] = {
    { "personal-monitoring output 3 fed by bus 2",
      [](const Console& c) {
          // Channel 2 is the third position of Luma1-8, which is outputs[24]. Its source 5 names
          // bus 2, and buses start at strip 48, so the result is 49.
          c.set("routing/AES50A/1-8", "Luma1-8");
          c.outputSource(24, 5);
      },
      0, 2, 49 },
    { "input 10 routed by IN/9-16 to channel 12",
      [](const Console& c) {
          // Channel 9 is the second position of AN9-16, local input 10. IN/9-16 carries the same
          // block, so that input arrives as source 10, which strip 11 uses.
          c.set("routing/AES50B/9-16", "AN9-16");
          c.set("routing/IN/9-16", "AN9-16");
          c.source(11, 10);
      },
      1, 9, 11 },
    { "an empty user output slot",
      [](const Console& c) {
          c.set("routing/AES50A/1-8", "UOUT1-8");
          c.set("userrout/out/01", "0");
      },
      0, 0, -1 },
    { "a user output slot naming main output 2, fed by M/C",
      [](const Console& c) {
          // Channel 9 reads the second slot of UOUT1-8. Its value 170 leads to outputs[1], whose
          // source 3 is strip 71.
          c.set("routing/AES50A/9-16", "UOUT1-8");
          c.set("userrout/out/02", "170");
          c.outputSource(1, 3);
      },
      0, 9, 71 },
    { "aux output 6 fed by channel 1",
      [](const Console& c) {
          // Channel 21 is the sixth position of block 17-24, so it reaches aux output 6. Direct
          // outs start at source 26, which is strip 0.
          c.set("routing/AES50B/17-24", "AUX/CR");
          c.outputSource(21, 26);
      },
      1, 21, 0 },
    { "the control-room position of AUX/CR is no output",
      [](const Console& c) {
          // Channel 22 is the seventh position, beyond the six aux outputs, and must not pick up
          // the source set on the sixth.
          c.set("routing/AES50B/17-24", "AUX/CR");
          c.outputSource(21, 26);
      },
      1, 22, -1 },
    { "main output 12 fed by aux in 3",
      [](const Console& c) {
          // Channel 43 is the fourth position of block 41-48, so OUT9-16 gives main output 12.
          // Source 60 is the direct out of strip 60 - 26 = 34.
          c.set("routing/AES50A/41-48", "OUT9-16");
          c.outputSource(11, 60);
      },
      0, 43, 34 },
    { "an output fed by a direct out of an effects return",
      [](const Console& c) {
          // 73 is the last direct out, 73 - 26 = 47. The next case shows that 74 already lies
          // outside the strips.
          c.set("routing/AES50A/1-8", "OUT1-8");
          c.outputSource(0, 73);
      },
      0, 0, 47 },
    { "an output fed by the monitor is no strip",
      [](const Console& c) {
          c.set("routing/AES50A/1-8", "OUT1-8");
          c.outputSource(0, 74);
      },
      0, 0, -1 },
    { "an output with no source",
      [](const Console& c) { c.set("routing/AES50A/1-8", "OUT1-8"); }, 0, 0, -1 },
    { "the talkback socket as aux input 3 of channel 20",
      [](const Console& c) {
          c.set("routing/AES50A/1-8", "AUX/TB");
          c.set("routing/IN/AUX", "AUX1-4");
          c.source(19, 35);
      },
      0, 2, 19 },
    { "an aux input routed from local inputs 1-4",
      [](const Console& c) {
          // Channel 1 is local input 2, which now feeds aux input 2. Aux inputs follow the 32
          // channel inputs as sources, so that is 32 + 2 = 34.
          c.set("routing/AES50B/1-8", "AN1-8");
          c.set("routing/IN/AUX", "AN1-4");
          c.source(33, 34);
      },
      1, 1, 33 },
    { "an aux input outside the routed count falls back to its socket",
      [](const Console& c) {
          // AN1-2 replaces just the first two aux inputs. Source 36 is aux input 4, which keeps
          // its own socket, the fourth position of AUX/TB.
          c.set("routing/AES50B/1-8", "AUX/TB");
          c.set("routing/IN/AUX", "AN1-2");
          c.source(36, 36);
      },
      1, 3, 36 },
    { "a channel fed through a user input slot",
      [](const Console& c) {
          // Channel 7 is the eighth AES50A input. User slots number these after the 32 local
          // inputs, so it is 32 + 8 = 40. Slot 1 names it and IN/1-8 carries UIN1-8, so strip 0
          // gets it as source 1.
          c.set("routing/AES50A/1-8", "A1-8");
          c.set("routing/IN/1-8", "UIN1-8");
          c.set("userrout/in/01", "40");
          c.source(0, 1);
      },
      0, 7, 0 },
    { "the playback set is used when the switch says PLAY",
      [](const Console& c) {
          // Channel 0 is local input 9. It becomes source 1 through PLAY/1-8, which counts only
          // because routswitch is set.
          c.set("routing/AES50A/1-8", "AN9-16");
          c.set("routing/routswitch", "PLAY");
          c.set("routing/PLAY/1-8", "AN9-16");
          c.source(3, 1);
      },
      0, 0, 3 },
    { "the recording set ignores the playback blocks",
      [](const Console& c) {
          c.set("routing/AES50A/1-8", "AN9-16");
          c.set("routing/PLAY/1-8", "AN9-16");
          c.source(3, 1);
      },
      0, 0, -1 },
    { "a user input slot naming the talkback socket",
      [](const Console& c) {
          c.set("routing/AES50A/1-8", "UIN1-8");
          c.set("userrout/in/01", "163");
          c.source(5, 35);
      },
      0, 0, 5 },
    { "the first strip fed by the input wins",
      [](const Console& c) {
          // Strip 9 is set first, yet 2 is expected: the lowest strip index decides, not the order
          // of the settings.
          c.set("routing/AES50A/1-8", "AN1-8");
          c.source(9, 4);
          c.source(2, 4);
      },
      0, 3, 2 },
    { "a channel outside the 48 personal-mixer channels", [](const Console&) {}, 0, 48, -1 },
};

TEST(ConfigNodes, PersonalMixerChannelsResolveToTheirStrip)
{
    for (const TargetCase& c : targetCases)
    {
        // Each row gets a new console, so no routing or source from an earlier row can produce a
        // match.
        Console console;
        c.setup(console);
        EXPECT_EQ(console.config->orbo->getTargetChan(c.port, c.channel, false), c.strip) << c.what;
    }
}

TEST(ConfigNodes, OutputsResolveToNoStripUntilTheTreeProvidesThem)
{
    Console console;
    // Undoes what Console set up. The routing still leads to an output, and the lookup must answer
    // -1 without reading the array.
    console.config->orbo->outputs = nullptr;
    console.set("routing/AES50A/1-8", "Luma1-8");
    EXPECT_EQ(console.config->orbo->getTargetChan(0, 2), -1);
}
} // namespace
