/*
 * Builds the configuration branch of the parameter tree and traces an AES50 output channel back to
 * the strip that feeds it. The constructors turn row tables into parameters, with routing and user
 * routing made before the block that reads them. getTargetChan follows a routing value, through a
 * user slot if need be, then asks stripOfOutput or stripOfInputCode for the strip. Both sides of
 * the input search describe a socket by the same code number, so the order of the text tables is
 * part of the arithmetic. The update methods refresh preamp feedback when active input routing
 * changes and keep the scope bits consistent.
 */
#include "config.h"

#include "channel.h"
#include "choices.h"
#include "outputs.h"
#include "paramdef.h"
#include "root.h"

#include <cstring>

const char* const ccsmonomode[2] = { "LR+M", "LCR" };
const char* const ccsroute_sw[2] = { "REC", "PLAY" };

// Entries 0-19 stand in the same order as in ccsroute_out; values 20-23 go through the user input
// slots. Moving an entry breaks codeOfSource.
const char* const ccsroute_in[24] = {
    "AN1-8",    "AN9-16",    "AN17-24",   "AN25-32",   "A1-8",    "A9-16",   "A17-24",  "A25-32",
    "A33-40",   "A41-48",    "B1-8",      "B9-16",     "B17-24",  "B25-32",  "B33-40",  "B41-48",
    "CARD1-8",  "CARD9-16",  "CARD17-24", "CARD25-32", "UIN1-8",  "UIN9-16", "UIN17-24", "UIN25-32",
};

// Entry 0 leaves the aux inputs on their local sockets. After it come groups of three with widths
// 2, 4 and 6, which codeOfSource takes apart by dividing value - 1 by 3.
const char* const ccsroute_a[16] = {
    "AUX1-4", "AN1-2", "AN1-4",   "AN1-6",   "A1-2",    "A1-4",   "A1-6",   "B1-2",
    "B1-4",   "B1-6",  "CARD1-2", "CARD1-4", "CARD1-6", "UIN1-2", "UIN1-4", "UIN1-6",
};

// getTargetChan splits this order into ranges: 0-19 physical inputs, 20-24 outputs, 25 aux inputs
// and talkback, 26-31 user outputs, 32-35 user inputs.
const char* const ccsroute_out[36] = {
    "AN1-8",    "AN9-16",    "AN17-24",   "AN25-32",   "A1-8",      "A9-16",     "A17-24",    "A25-32",
    "A33-40",   "A41-48",    "B1-8",      "B9-16",     "B17-24",    "B25-32",    "B33-40",    "B41-48",
    "CARD1-8",  "CARD9-16",  "CARD17-24", "CARD25-32", "OUT1-8",    "OUT9-16",   "Luma1-8",   "Luma9-16",
    "AUX/CR",   "AUX/TB",    "UOUT1-8",   "UOUT9-16",  "UOUT17-24", "UOUT25-32", "UOUT33-40", "UOUT41-48",
    "UIN1-8",   "UIN9-16",   "UIN17-24",  "UIN25-32",
};

// Follows ccsroute_out entry by entry, but apart from the two AUX entries names the first four
// channels of each eight, for the four-wide OUT blocks 1-4 and 9-12.
const char* const ccsroute_ih1[36] = {
    "AN1-4",    "AN9-12",    "AN17-20",   "AN25-28",   "A1-4",      "A9-12",     "A17-20",    "A25-28",
    "A33-36",   "A41-44",    "B1-4",      "B9-12",     "B17-20",    "B25-28",    "B33-36",    "B41-44",
    "CARD1-4",  "CARD9-12",  "CARD17-20", "CARD25-28", "OUT1-4",    "OUT9-12",   "Luma1-4",   "Luma9-12",
    "AUX/CR",   "AUX/TB",    "UOUT1-4",   "UOUT9-12",  "UOUT17-20", "UOUT25-28", "UOUT33-36", "UOUT41-44",
    "UIN1-4",   "UIN9-12",   "UIN17-20",  "UIN25-28",
};

// The second half of each eight: value 4 means A5-8 here and A1-4 in ccsroute_ih1.
const char* const ccsroute_ih2[36] = {
    "AN5-8",    "AN13-16",   "AN21-24",   "AN29-32",   "A5-8",      "A13-16",    "A21-24",    "A29-32",
    "A37-40",   "A45-48",    "B5-8",      "B13-16",    "B21-24",    "B29-32",    "B37-40",    "B45-48",
    "CARD5-8",  "CARD13-16", "CARD21-24", "CARD29-32", "OUT5-8",    "OUT13-16",  "Luma5-8",   "Luma13-16",
    "AUX/CR",   "AUX/TB",    "UOUT5-8",   "UOUT13-16", "UOUT21-24", "UOUT29-32", "UOUT37-40", "UOUT45-48",
    "UIN5-8",   "UIN13-16",  "UIN21-24",  "UIN29-32",
};

// For each ccsroute_out value, the number of its block within its own family, counted from 0.
// Value 21 (OUT9-16) gives 1, so position 2 becomes 1 * 8 + 2 = 10, the eleventh output.
const int banknums[36] = { 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1,
                           2, 3, 0, 1, 0, 1, 0, 0, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3 };

const char* const aesAB_str[2] = { "AESA", "AESB" };

const char* const Csolo::ccssrc[7] = { "OFF", "LR", "LR+C", "LRPFL", "LRAFL", "AUX56", "AUX78" };
const char* const Csolo::ccsmode[2] = { "PFL", "AFL" };
const char* const Ctalkback::ccssrc[2] = { "INT", "EXT" };
const char* const Cosc::ccsfsel[2] = { "F1", "F2" };
const char* const Cosc::ccstype[3] = { "SINE", "PINK", "WHITE" };
// Names restart at 1-2 in each link group, so a group with fewer than 16 pairs uses the first
// entries.
const char* const Cconfig::lnkstr[16] = { "1-2",   "3-4",   "5-6",   "7-8",   "9-10",  "11-12", "13-14", "15-16",
                                          "17-18", "19-20", "21-22", "23-24", "25-26", "27-28", "29-30", "31-32" };

namespace
{
constexpr Tparamdef onoff(const char* name) { return defEnum(name, ccsonoff); }

// The counts are steps between the limits: 72 over 36 dB makes 0.5 dB, and 4997 over 499.7 ms
// makes 0.1 ms. A changed limit needs a matching count.
const Tmember<Csolo> soloRows[] = {
    { &Csolo::level, defLevel("level").at(0) },
    { &Csolo::source, defEnum("source", Csolo::ccssrc).at(1) },
    { &Csolo::sourcetrim, defLin("sourcetrim", 72, -18.0f, 18.0f, "%.1f", UNIT_DB).at(2) },
    { &Csolo::chmode, defEnum("chmode", Csolo::ccsmode).at(3) },
    { &Csolo::busmode, defEnum("busmode", Csolo::ccsmode).at(4) },
    { &Csolo::dcamode, defEnum("dcamode", Csolo::ccsmode).at(5) },
    { &Csolo::exclusive, onoff("exclusive").at(6) },
    { &Csolo::followsel, onoff("followsel").at(7) },
    { &Csolo::followsolo, onoff("followsolo").at(8) },
    { &Csolo::dimatt, defLin("dimatt", 40, -40.0f, 0.0f, "%f", UNIT_DB).at(9) },
    { &Csolo::dim, onoff("dim").at(10) },
    { &Csolo::mono, onoff("mono").at(11) },
    { &Csolo::delay, onoff("delay").at(12) },
    { &Csolo::delaytime, defLin("delaytime", 4997, 0.3f, 500.0f, "%5.1f", UNIT_MS).at(13) },
    { &Csolo::masterctrl, onoff("masterctrl").at(14) },
    { &Csolo::mute, onoff("mute").at(15) },
    { &Csolo::dimpfl, onoff("dimpfl").at(16) },
};

// destmap holds 18 bits, as 262143 is 2^18 - 1, and is written as binary digits after a percent
// sign.
const Tmember<Ctalkscn> talkscnRows[] = {
    { &Ctalkscn::level, defLevel("level") },
    { &Ctalkscn::dim, onoff("dim") },
    { &Ctalkscn::latch, onoff("latch") },
    { &Ctalkscn::destmap, defInt("destmap", 0, 262143, "%%%018b") },
};

const Tmember<Ctalkback> talkRows[] = {
    { &Ctalkback::enable, onoff("enable") },
    { &Ctalkback::source, defEnum("source", Ctalkback::ccssrc) },
};

// The range spans three decades, so 120 logarithmic steps give 40 to a decade.
constexpr Tparamdef oscFrequency(const char* name) { return defLog(name, 120, 20.0f, 20000.0f, "%k1f", UNIT_HZ); }

const Tmember<Cosc> oscRows[] = {
    { &Cosc::level, defLevel("level").at(0) },
    { &Cosc::f1, oscFrequency("f1").at(1) },
    { &Cosc::f2, oscFrequency("f2").at(1) },
    { &Cosc::fsel, defEnum("fsel", Cosc::ccsfsel).at(2) },
    { &Cosc::type, defEnum("type", Cosc::ccstype).at(3) },
    { &Cosc::dest, defInt("dest", 0, 25).at(4) },
};

const Tmember<Ctapecfg> tapeRows[] = {
    { &Ctapecfg::gainL, defLin("gainL", 60, -6.0f, 24.0f, "%.1f", UNIT_DB) },
    { &Ctapecfg::gainR, defLin("gainR", 60, -6.0f, 24.0f, "%.1f", UNIT_DB) },
    { &Ctapecfg::autoplay, onoff("autoplay") },
};

const Tmember<Corbocfg> orboRows[] = {
    { &Corbocfg::scope, defInt("scope", 0, 15, "%%%04b") },
    { &Corbocfg::broadcast, defInt("broadcast", 0, 3).setTo(0) },
    { &Corbocfg::aesAB, defEnum("aesAB", aesAB_str) },
};

// The routing blocks in block-number order.
struct Troutblock
{
    const char* group;
    const char* name;
    const char* const* texts;
    // Must equal the length of the array behind texts, because the pointer no longer carries it
    // and count - 1 becomes the top value.
    int count;
};

constexpr Troutblock inBlock(const char* group, const char* name) { return { group, name, ccsroute_in, 24 }; }
constexpr Troutblock auxBlock(const char* group) { return { group, "AUX", ccsroute_a, 16 }; }
constexpr Troutblock outBlock(const char* group, const char* name) { return { group, name, ccsroute_out, 36 }; }

// The row position is the block number: IN takes 0-4, AES50A 5-10, AES50B 11-16, CARD 17-20, OUT
// 21-24 and PLAY 25-29. IN and PLAY must keep the same inner layout, with AUX as the fifth row,
// since lookups index either set alike.
const Troutblock routblocks[Croutingcfg::BLOCK_COUNT] = {
    inBlock("IN", "1-8"),
    inBlock("IN", "9-16"),
    inBlock("IN", "17-24"),
    inBlock("IN", "25-32"),
    auxBlock("IN"),
    outBlock("AES50A", "1-8"),
    outBlock("AES50A", "9-16"),
    outBlock("AES50A", "17-24"),
    outBlock("AES50A", "25-32"),
    outBlock("AES50A", "33-40"),
    outBlock("AES50A", "41-48"),
    outBlock("AES50B", "1-8"),
    outBlock("AES50B", "9-16"),
    outBlock("AES50B", "17-24"),
    outBlock("AES50B", "25-32"),
    outBlock("AES50B", "33-40"),
    outBlock("AES50B", "41-48"),
    outBlock("CARD", "1-8"),
    outBlock("CARD", "9-16"),
    outBlock("CARD", "17-24"),
    outBlock("CARD", "25-32"),
    { "OUT", "1-4", ccsroute_ih1, 36 },
    { "OUT", "5-8", ccsroute_ih2, 36 },
    { "OUT", "9-12", ccsroute_ih1, 36 },
    { "OUT", "13-16", ccsroute_ih2, 36 },
    inBlock("PLAY", "1-8"),
    inBlock("PLAY", "9-16"),
    inBlock("PLAY", "17-24"),
    inBlock("PLAY", "25-32"),
    auxBlock("PLAY"),
};

// The pair-link groups: name, number of pairs, strip index of the first strip.
struct Tlinkgroup
{
    const char* name;
    // At most 16, the number of texts in lnkstr.
    int pairs;
    // Even, because links is indexed by half the left strip's index.
    int firstStrip;
};

// The groups cover strips 0-69 without a gap, which fills links from 0 to 34.
constexpr Tlinkgroup linkgroups[5] = {
    { "chlink", 16, 0 }, { "auxlink", 4, 32 }, { "fxlink", 4, 40 }, { "buslink", 8, 48 }, { "mtxlink", 3, 64 },
};
} // namespace

// ---------------------------------------------------------------- blocks

Csolo::Csolo() : Cnode("solo", NODE_SOLO, 0) { addMembers(this, soloRows, 0, 0); }

// A and B share one set of rows; the index i tells their parameters apart.
Ctalkscn::Ctalkscn(const char* scnName, Ctalkback* talkback, int i) : Cnode(scnName, NODE_TALK, i), owner(talkback)
{
    head = HEAD_PASS_TO_PARENT;
    addMembers(this, talkscnRows, i, i);
}

Ctalkback::Ctalkback() : Cnode("talk", NODE_TALK, 0)
{
    addMembers(this, talkRows, 0, 0);
    A = add(new Ctalkscn("A", this, 0));
    B = add(new Ctalkscn("B", this, 1));
}

Cosc::Cosc() : Cnode("osc", NODE_OSC, 0) { addMembers(this, oscRows, 0, 0); }

Cuserslot::Cuserslot(const char* slotName, int i, int top) : Cparam(slotName, PARAM_INT, i)
{
    configureParam(this, defInt(slotName, 0, top));
}

Cuserrout::Cuserrout() : Cnode("userrout", NODE_ROUTING, 0)
{
    // Output slots go up to 209, input slots to 168, so an input slot can name a physical input or
    // talkback but not an output.
    outNode = add(new Cnode("out", NODE_ROUTING, 0));
    for (int i = 0; i < outSlots; ++i)
        out[i] = outNode->add(new Cuserslot(node_name("%02d", i + 1), i, 209));
    inNode = add(new Cnode("in", NODE_ROUTING, 0));
    for (int i = 0; i < inSlots; ++i)
        in[i] = inNode->add(new Cuserslot(node_name("%02d", i + 1), i, 168));
}

Crouting::Crouting(const char* blockName, int block, const char* const* texts, int count)
    : Cparam(blockName, PARAM_ENUM, block)
{
    // The stored value indexes texts. The block number passed as index is what update compares
    // with the IN and PLAY ranges.
    reconfigure(PARAM_ENUM, 0, count - 1, 0.0f, 0.0f, texts, count, UNIT_NONE);
}

Croutingcfg::Croutingcfg() : Cnode("routing", NODE_ROUTING, 0)
{
    routswitch = add(makeParam(defEnum("routswitch", ccsroute_sw), 0));
    Cnode* group = nullptr;
    for (int b = 0; b < BLOCK_COUNT; ++b)
    {
        const Troutblock& row = routblocks[b];
        // A new node starts when the group text differs from the previous row's, so the rows of
        // one group must stand together.
        if (group == nullptr || std::strcmp(group->name, row.group) != 0)
            group = add(new Cnode(row.group, NODE_ROUTING, 0));
        blocks[b] = group->add(new Crouting(row.name, b, row.texts, row.count));
    }
}

// Points at the first of five consecutive blocks, four for channels and then AUX. Fetch it again
// after routswitch changes.
const Crouting* const* Croutingcfg::activeInputs() const
{
    return &blocks[routswitch->value == 1 ? PLAY_FIRST : IN_FIRST];
}

Ctapecfg::Ctapecfg() : Cnode("tape", NODE_PLAIN, 0) { addMembers(this, tapeRows, 0, 0); }

// Keeps the pointers it is given, so the strip table, routing and user routing must outlive its
// lookups.
Corbocfg::Corbocfg(Cchannel* const* stripTable, const Croutingcfg* routingCfg, const Cuserrout* userRouting)
    : Cnode("orbo", NODE_PLAIN, 0), strips(stripTable), routing(routingCfg), userrout(userRouting)
{
    addMembers(this, orboRows, 0, 0);
    Cnode* assignNode = add(new Cnode("assign", NODE_PLAIN, 0));
    for (int i = 0; i < channels; ++i)
        assign[i] = assignNode->add(makeParam(defInt(node_name("%02d", i + 1), 0, 12), 0));
    Cnode* linkNode = add(new Cnode("link", NODE_PLAIN, 0));
    for (int i = 0; i < channels / 2; ++i)
        link[i] = linkNode->add(makeParam(defInt(node_name("%02d", i + 1), 0, 1), 0));
    Cnode* grpnameNode = add(new Cnode("grpname", NODE_PLAIN, 0));
    for (int i = 0; i < 12; ++i)
        grpname[i] = grpnameNode->add(makeParam(defString(node_name("%02d", i + 1), 8), 0));
}

// ---------------------------------------------------------------- Cconfig

Cconfig::Cconfig(Cchannel** stripTable) : Cnode("config", NODE_PLAIN, 0), strips(stripTable)
{
    // Writes the link pointer into strips already in the table, so those must be built before this
    // constructor runs.
    addLinks();

    Cnode* mute = add(new Cnode("mute", NODE_MUTE, 0));
    for (int g = 0; g < 6; ++g)
    {
        muteGroups[g] = mute->add(makeParam(onoff(node_name("%d", g + 1)), g));
        setNotifyHead(muteGroups[g], NODE_MUTE, static_cast<uint16_t>(g));
    }

    Cnode* linkcfg = add(new Cnode("linkcfg", NODE_LINKCFG, 0));
    hadly = linkcfg->add(makeParam(onoff("hadly"), 0));
    eqLink = linkcfg->add(makeParam(onoff("eq"), 1));
    dynLink = linkcfg->add(makeParam(onoff("dyn"), 2));
    fdrmute = linkcfg->add(makeParam(onoff("fdrmute"), 3));

    Cnode* mono = add(new Cnode("mono", NODE_MONO, 0));
    monoMode = mono->add(makeParam(defEnum("mode", ccsmonomode), 0));
    monoLink = mono->add(makeParam(onoff("link"), 0));

    solo = add(new Csolo());
    talk = add(new Ctalkback());
    osc = add(new Cosc());
    userrout = add(new Cuserrout());
    routing = add(new Croutingcfg());
    addUserControls();
    tape = add(new Ctapecfg());

    Cnode* amix = add(new Cnode("amixenable", NODE_AMIXENABLE, 0));
    amixenable[0] = amix->add(makeParam(onoff("X"), 0));
    amixenable[1] = amix->add(makeParam(onoff("Y"), 0));

    // Comes after routing and userrout because it is handed those pointers; built earlier, it
    // would not get the finished nodes.
    orbo = add(new Corbocfg(strips, routing, userrout));
}

void Cconfig::addLinks()
{
    for (int g = 0; g < 5; ++g)
    {
        const Tlinkgroup& group = linkgroups[g];
        linkNodes[g] = add(new Cnode(group.name, NODE_CHLINK, 0));
        for (int i = 0; i < group.pairs; ++i)
        {
            // For buslink with i = 1 this is 48 + 2 = 50, stored as links[25].
            const int left = group.firstStrip + 2 * i;
            Cparam* p = linkNodes[g]->add(makeParam(onoff(lnkstr[i]), left));
            setNotifyHead(p, NODE_CHLINK, static_cast<uint16_t>(left));
            links[left / 2] = p;
            // Both strips of a pair share one parameter, so either reads the same link state.
            for (int s = left; s <= left + 1; ++s)
                if (strips != nullptr && strips[s] != nullptr)
                    strips[s]->link = p;
        }
    }
}

void Cconfig::addUserControls()
{
    static const char* const banks[3] = { "A", "B", "C" };
    Cnode* userctrl = add(new Cnode("userctrl", NODE_USERCTRL, 0));
    for (int bank = 0; bank < 3; ++bank)
    {
        Cnode* set = userctrl->add(new Cnode(banks[bank], NODE_USERCTRL, bank));
        userColor[bank] = set->add(makeParam(defEnum("color", ccschcols), bank));
        // Colours, encoders and buttons share one node type and are told apart by number: encoders
        // 0-11, buttons 256-279, colours 512-514.
        setNotifyHead(userColor[bank], NODE_USERCTRL, static_cast<uint16_t>(512 + bank));
        Cnode* enc = set->add(new Cnode("enc", NODE_USERCTRL, bank));
        for (int n = 1; n <= 4; ++n)
        {
            Cparam* p = enc->add(makeParam(defString(node_name("%d", n), 12), bank));
            setNotifyHead(p, NODE_USERCTRL, static_cast<uint16_t>(bank * 4 + n - 1));
            userEnc[bank][n - 1] = p;
        }
        Cnode* btn = set->add(new Cnode("btn", NODE_USERCTRL, bank));
        for (int n = 5; n <= 12; ++n)
        {
            Cparam* p = btn->add(makeParam(defString(node_name("%d", n), 12), bank));
            // Button 7 of bank B gets 256 + 8 + 2 = 266.
            setNotifyHead(p, NODE_USERCTRL, static_cast<uint16_t>(256 + bank * 8 + n - 5));
            userBtn[bank][n - 5] = p;
        }
    }
}

// ---------------------------------------------------------------- getTargetChan

namespace
{
// The block group (numbered as in the routing lists) and position that a
// user-routing slot value stands for; false for none.
bool userSource(int v, int& group, int& position)
{
    struct Trange
    {
        int first;
        int last;
        int group;
        bool groupsOfEight; // the group advances every eight values
    };
    // Each range starts one past a multiple of 8, which lets the position be taken from v - 1
    // alone.
    static constexpr Trange ranges[] = {
        { 1, 32, 0, true },       // local inputs
        { 33, 80, 4, true },      // AES50 A
        { 81, 128, 10, true },    // AES50 B
        { 129, 160, 16, true },   // card
        { 161, 168, 25, false },  // aux inputs and talkback
        { 169, 184, 20, true },   // outputs
        { 185, 200, 22, true },   // personal-monitoring outputs
        { 201, 206, 24, false },  // aux outputs
    };
    for (const Trange& r : ranges)
        if (v >= r.first && v <= r.last)
        {
            // Value 45 lies in the range from 33: group 4 + 12 / 8 = 5 and position 44 % 8 = 4,
            // which is A13.
            group = r.group + (r.groupsOfEight ? (v - r.first) / 8 : 0);
            position = (v - 1) % 8;
            return true;
        }
    // 0 and values above 206 name no source; group and position are left as they were.
    return false;
}

// Matches no searched code, as those start at 0.
constexpr int noCode = -1;
// Equals 8 * 25, so a user slot holding 161-168, which gives group 25, lands on the same codes.
constexpr int auxSocketCode = 200; // + socket: the local aux inputs and talkback
} // namespace

// Returns a 0-based strip index, or -1 if none is found. Port 0 and ch 10 read block 6 (AES50A
// 9-16) at position 2: value 20 there means OUT3 and leads to outputs[2], while value 5 means
// socket A11, looked for among the strips' sources.
int Corbocfg::getTargetChan(int port, int ch, bool) const
{
    if (ch < 0 || ch >= channels || routing == nullptr)
        return -1;
    const int first = port == 0 ? Croutingcfg::AES50A_FIRST : Croutingcfg::AES50B_FIRST;
    int g = routing->blocks[first + ch / 8]->value;
    int p = ch % 8;
    if (g < 0 || g > 35)
        return -1;
    // The slot's source replaces g and p, so the tests below see what is really sent. With g 27
    // and p 2 the slot is out[10]; holding 35, it gives group 4, position 2.
    if (g >= 26)
    {
        const Cuserslot* slot = g <= 31 ? userrout->out[(g - 26) * 8 + p] : userrout->in[(g - 32) * 8 + p];
        if (!userSource(slot->value, g, p))
            return -1;
    }
    // Of the aux/CR group only the six aux outputs are outputs with a source.
    if (g >= 20 && g <= 24 && !(g == 24 && p > 5))
        return stripOfOutput(g, p);
    // Stops the aux/CR group at positions 6 and 7; group 25 passes because it is an input group.
    if (g >= 20 && g != 25)
        return -1;
    // Codes are 0-31 for local inputs, 32-79 for AES50 A, 80-127 for AES50 B, 128-159 for the card
    // and 200-207 for the aux sockets.
    return stripOfInputCode(g == 25 ? auxSocketCode + p : 8 * g + p);
}

int Corbocfg::stripOfOutput(int g, int p) const
{
    if (outputs == nullptr)
        return -1;
    const int k = banknums[g] * 8 + p;
    // The outputs table is indexed with OUT at 0-15, aux outputs at 16-21 and groups 22 and 23 at
    // 22-37. Group 23, position 3 gives k = 11 and entry 33.
    const int number = g <= 21 ? k : (g <= 23 ? 22 + k : 16 + k);
    const Coutputs* output = outputs[number];
    if (output == nullptr)
        return -1;
    // Values 1 and 2 share strip 70. From 4 on, values map to strips 48-69, so 20 gives strip 64,
    // the first of mtxlink; from 26 on they map to strips 0-47. Others give -1.
    const int s = output->src->value;
    if (s == 1 || s == 2)
        return 70;
    if (s == 3)
        return 71;
    if (s >= 4 && s <= 25)
        return s + 44;
    if (s >= 26 && s <= 73)
        return s - 26;
    return -1;
}

int Corbocfg::stripOfInputCode(int code) const
{
    if (strips == nullptr)
        return -1;
    // The search runs upwards, so the lowest strip wins when several use the same source.
    for (int s = 0; s < 40; ++s)
    {
        const Cchannel* strip = strips[s];
        if (strip == nullptr || strip->config->source == nullptr)
            continue;
        const int f = strip->config->source->value;
        // codeOfSource handles 1-38 alone; 0 would give it position -1, the code of a neighbouring
        // socket.
        if (f == 0 || f > 38)
            continue;
        if (codeOfSource(f) == code)
            return s;
    }
    return -1;
}

// Converts a source number into a socket code through the active input set. Source 10 is position
// 1 of the second block; if that block holds 4 (A1-8), the code is 33, socket A2.
int Corbocfg::codeOfSource(int f) const
{
    const Crouting* const* set = routing->activeInputs();
    int g = 0;
    int p = 0;
    if (f <= 32)
    {
        const int b = set[(f - 1) / 8]->value;
        p = (f - 1) % 8;
        if (b <= 19)
            return 8 * b + p;
        return userSource(userrout->in[(b - 20) * 8 + p]->value, g, p) ? 8 * g + p : noCode;
    }
    const int k = f - 33;
    const int a = set[Croutingcfg::AUX_BLOCK]->value;
    // The AUX block reroutes the first 2, 4 or 6 aux channels and the rest stay on their local
    // sockets. With value 5 (A1-4), source 35 has k = 2 and is routed; source 37 has k = 4 and is
    // not.
    const bool routed = a >= 1 && a <= 15 && k < 2 * ((a - 1) % 3 + 1);
    if (!routed)
        return auxSocketCode + k;
    if (a <= 12)
    {
        // Each offset is 8 times the family's first group number. Value 5 with k = 2 gives 2 + 32
        // = 34, socket A3.
        static constexpr int groupOffsets[4] = { 0, 32, 80, 128 }; // AN, A, B, CARD
        return k + groupOffsets[(a - 1) / 3];
    }
    return userSource(userrout->in[k]->value, g, p) ? 8 * g + p : noCode;
}

// ---------------------------------------------------------------- update rules

namespace
{
// Refreshes the preamp feedback of the strips whose source lies in input
// block b (0-3 channel blocks, 4 the AUX block) of the active set.
void refreshInputBlock(int b)
{
    const int first = b < Croutingcfg::AUX_BLOCK ? 8 * b + 1 : 33;
    const int last = b < Croutingcfg::AUX_BLOCK ? 8 * b + 8 : 38;
    // Needs strips 0-39 in place, each with a source and a preamp block.
    for (int s = 0; s < 40; ++s)
    {
        Cchannel* strip = root->strips[s];
        const int source = strip->config->source->value;
        if (source >= first && source <= last)
            strip->preamp->update();
    }
}
} // namespace

void Crouting::update()
{
    if (root == nullptr || root->config == nullptr)
        return;
    const int play = root->config->routing->routswitch->value;
    // A change in the set that routswitch leaves inactive refreshes nothing, and the AES50, CARD
    // and OUT blocks fail both tests.
    if (index <= Croutingcfg::AUX_BLOCK && play == 0)
        refreshInputBlock(index);
    else if (index >= Croutingcfg::PLAY_FIRST && play == 1)
        refreshInputBlock(index - Croutingcfg::PLAY_FIRST);
}

void Cuserslot::update()
{
    // Output slots share this class but feed no strip, so the parent's name sorts them out.
    if (root == nullptr || root->config == nullptr || parent == nullptr || std::strcmp(parent->name, "in") != 0)
        return;
    const Croutingcfg* routing = root->config->routing;
    Crouting* const* set = &routing->blocks[routing->routswitch->value == 1 ? Croutingcfg::PLAY_FIRST : 0];
    constexpr int firstUserInputs = 20;    // UIN1-8 in a channel block
    constexpr int firstUserAuxInputs = 13; // UIN1-2 in the AUX block
    // Refreshes each active channel block set to user inputs, whichever slot changed; that may be
    // more than needed but misses none.
    for (int b = 0; b < Croutingcfg::AUX_BLOCK; ++b)
        if (set[b]->value >= firstUserInputs)
            set[b]->update();
    // The six aux channels read slots 0-5, so later slots cannot affect them.
    if (set[Croutingcfg::AUX_BLOCK]->value >= firstUserAuxInputs && index < 6)
        set[Croutingcfg::AUX_BLOCK]->update();
}

void Corbocfg::update()
{
    // Bits 2 and 3 of scope may be set only together with bit 1; this method restores that rule
    // after a change.
    constexpr int prerequisite = 2; // bit 1
    const int v = scope->value;
    const int o = oldscope;
    if (v == o)
        return;
    int corrected = 0;
    // Clearing bit 1 takes the higher bits with it: 7 changed to 5 becomes 1. Setting a higher bit
    // brings bit 1 in: 1 changed to 5 becomes 7. The old value decides between the two, so
    // oldscope must stay current.
    if ((v & prerequisite) == 0 && (o & prerequisite) != 0)
        corrected = v & 1;
    else if (v >= 4 && (o & prerequisite) == 0)
        corrected = v | prerequisite;
    else
    {
        oldscope = v;
        return;
    }
    scope->setInt(corrected);
    // Read back from the parameter, so the next comparison starts from what was really stored.
    oldscope = scope->value;
}
