/*
 * Builds the editor's own parameter tree and keeps a queue of node requests beside it. The
 * constructors add parameters and child nodes, mostly through small helpers that hand back the new
 * parameter for the class to keep as a member; constructing Clocal sets off the whole build. The
 * order of the add calls, not that of the header, decides the order of the children. The request
 * queue is global state under its own mutex and works without the tree, which merely displays the
 * newest request.
 */
#include "local.h"

#include "root.h"

#include <cstring>
#include <deque>
#include <mutex>

// May be null: requests are queued all the same, only their display in the tree is left out.
Clocal* local = nullptr;

namespace
{
// Guards nodeRequests alone; the three functions below are its only users and hold it just for
// their queue access.
std::mutex nodeRequestLock;
std::deque<std::string> nodeRequests;
} // namespace

// The inner block releases the lock before the parameter is set, so nothing that setString sets
// off can run into a held queue lock. The queue keeps its own copy of path.
void local_requestNode(const char* path)
{
    {
        const std::lock_guard<std::mutex> guard(nodeRequestLock);
        nodeRequests.emplace_back(path);
    }
    if (local != nullptr)
        local->nodereqeuest->setString(path, static_cast<int>(std::strlen(path)));
}

// Requests leave in the order they came. When the queue is empty, path keeps its old content.
bool local_takeNodeRequest(std::string& path)
{
    const std::lock_guard<std::mutex> guard(nodeRequestLock);
    if (nodeRequests.empty())
        return false;
    path = std::move(nodeRequests.front());
    nodeRequests.pop_front();
    return true;
}

// A snapshot only: another thread may add or take a request as soon as the lock is released, so
// the result of local_takeNodeRequest is what counts.
bool local_nodeRequestWaiting()
{
    const std::lock_guard<std::mutex> guard(nodeRequestLock);
    return !nodeRequests.empty();
}

namespace
{
// Used with UNIT_MS: one millisecond short of 100 hours, 100 * 3600 * 1000 - 1.
constexpr int maxTime = 359999999;

Cparam* flag(Cnode* node, const char* name, int index = 0)
{
    return node->add(Cparam::makeInt(name, index, 0, 1));
}

Cparam* integer(Cnode* node, const char* name, int min, int max, int index = 0, const char* format = "%d",
                int unitCode = UNIT_NONE)
{
    return node->add(Cparam::makeInt(name, index, min, max, format, unitCode));
}

Cparam* text(Cnode* node, const char* name, int length, int index = 0)
{
    return node->add(Cparam::makeString(name, index, length));
}

// The array's size sets the number of flags, so a longer array in the header is enough to add
// more. All of them share one name and index 0; only their order among the children tells them
// apart.
template <std::size_t N> void flags(Cnode* node, const char* name, Cparam* (&out)[N])
{
    for (Cparam*& p : out)
        p = flag(node, name);
}

// Starts a parameter at a value without marking it valid.
Cparam* startAt(Cparam* p, int v)
{
    p->value = v;
    return p;
}

// Delays shown as distances: one index step is 0.0343 m or 0.112536 ft.
constexpr int delaySteps = 4997;
// The step is the span divided by delaySteps: (171.5 - 0.1029) / 4997 = 0.0343. The lowest value
// is three steps, here and in feet, so equal indexes in metres and feet mean the same delay.
// Changing one range or the step count alone would break that match.
Cparam* metres(Cnode* node, const char* name)
{
    return node->add(Cparam::makeLin(name, 13, delaySteps, 0.1029f, 171.5f, "%5.2f", UNIT_M));
}
Cparam* feet(Cnode* node, const char* name)
{
    return node->add(Cparam::makeLin(name, 13, delaySteps, 0.337609f, 562.681f, "%5.1f", UNIT_FT));
}
} // namespace

Csetnetwork::Csetnetwork() : Cnode("network", NODE_LOCAL, 0)
{
    connect = flag(this, "connect");
    sync = flag(this, "sync");
    // This first "ipaddr" takes a place among the children but no member points to it; the member
    // gets the later child of the same name.
    text(this, "ipaddr", 16);
    console = text(this, "console", 16);
    version = text(this, "version", 32);
    status = integer(this, "status", 0, 3);
    serverv = text(this, "serverv", 16);
    ipaddr = text(this, "ipaddr", 16);
}

Csetupnode::Csetupnode() : Cnode("setup", NODE_LOCAL, 0)
{
    network = add(new Csetnetwork());
    nodedata = flag(this, "nodedata");
    prefs = add(new Cprefs());
    prefschanged = flag(this, "prefschanged");
    closewindows = flag(this, "closewindows");
    preampblock = integer(this, "preampblock", 0, 15);
    madisrc1 = flag(this, "madisrc1");
    madisrc2 = flag(this, "madisrc2");
    flags(this, "haflags", haflags);
    flags(this, "midiIO", midiIO);
    for (Cparam* p : midiIO)
        p->setInt(0);
}

Cchannode::Cchannode() : Cnode("chan", NODE_LOCAL, 0)
{
    eqband = integer(this, "eqband", 0, 5);
    // Band indexes match the eqband range 0-5. 120 steps across 30 dB make 0.25 dB each.
    for (int band = 0; band < 6; ++band)
        cheqgain[band] = add(Cparam::makeLin("cheqgain", band, 120, -15.0f, 15.0f, "%+5.2f", UNIT_DB));
    for (Cparam* gain : cheqgain)
        gain->setFloat(0.0f);
}

Croutnode::Croutnode() : Cnode("routing", NODE_LOCAL, 0)
{
    intap = integer(this, "intap", 0, 15);
    usbtap = integer(this, "usbtap", 0, 15);
    maintap = integer(this, "maintap", 0, 15);
    phontap = integer(this, "phontap", 0, 15);
    for (int i = 0; i < 6; ++i)
        recalscope[i] = flag(this, "recalscope", i);
    routtapsel = integer(this, "routtapsel", 0, 9);
    // The four offsets share a name and index 0 but differ in range: the third, for example, runs
    // from 0 to 25.
    const int offsetMax[4] = { 20, 3, 25, 5 };
    for (int i = 0; i < 4; ++i)
        userxoffs[i] = integer(this, "userxoffs", 0, offsetMax[i]);
    intap->setInt(12);
    usbtap->setInt(14);
    maintap->setInt(13);
    phontap->setInt(15);
    recalscope[0]->setInt(1);
}

Clibmonset::Clibmonset() : Cnode("monset", NODE_LOCAL, 0)
{
    devicePage = flag(this, "devicePage");
    grppos = integer(this, "grppos", 0, 11);
}

Clibnode::Clibnode() : Cnode("lib", NODE_LOCAL, 0)
{
    // The format gives a '%' and seven binary digits, one per bit of the range, so 127 reads
    // %1111111. routscope does the same with eight bits.
    chanscope = integer(this, "chanscope", 0, 127, 0, "%%%07b");
    routscope = integer(this, "routscope", 0, 255, 0, "%%%08b");
    actfx = integer(this, "actfx", 0, 7);
    channame = text(this, "channame", 16);
    fxname = text(this, "fxname", 16);
    routname = text(this, "routname", 16);
    aes50name = text(this, "aes50name", 8);
    // Slot number 0 keeps this buffer apart from the library slots, which count from 1.
    scratch = add(new Clibpreset(0, "temp", 0));
    monset = add(new Clibmonset());
    flags(this, "bchnscope", bchnscope);
    flags(this, "bfxactslot", bfxactslot);
    flags(this, "broutscope", broutscope);
    flags(this, "baes50scope", baes50scope);
    select = flag(this, "select");
    // Both scopes start with every bit set.
    chanscope->setInt(127);
    routscope->setInt(255);
}

Cusernode::Cusernode() : Cnode("user", NODE_LOCAL, 0)
{
    for (int i = 0; i < buttons; ++i)
        buttonstate[i] = flag(this, "buttonstate", i);
}

// entry counts from 0 but the node's name from 1: entry 0 is "01" and entry 255 is "256", as the
// format's width is only a minimum.
Crecdirentry::Crecdirentry(int entry) : Cnode(node_name("%02d", entry + 1), NODE_PLAIN, entry)
{
    type = text(this, "type", 2, entry);
    name = text(this, "name", 32, 1);
}

Crecorderhelper::Crecorderhelper() : Cnode("usb", NODE_PLAIN, 0)
{
    name = text(this, "name", 32, 1);
    // The listing is a plain child node without a member of its own; dirpos, maxpos and the
    // entries hang below it, while this class keeps direct pointers to them.
    Cnode* listing = add(new Cnode("dir", NODE_PLAIN, 0));
    dirpos = integer(listing, "dirpos", 0, entries);
    maxpos = integer(listing, "maxpos", 0, entries);
    for (int i = 0; i < entries; ++i)
        dir[i] = listing->add(new Crecdirentry(i));
}

Crectape::Crectape() : Cnode("tape", NODE_LOCAL, 0)
{
    stop = flag(this, "stop");
    play = flag(this, "play");
    rec = flag(this, "rec");
    ff = flag(this, "ff");
    rew = flag(this, "rew");
    wav = text(this, "wav", 1);
}

// Translates the one tape state into separate lamps, so at most one of them is lit. State 4, for
// example, sets rec to 1 and play, ff and rew to 0; a state not listed in the enum turns all of
// them off. Without the console tree the lamps stay as they are.
void Crectape::update()
{
    if (root == nullptr)
        return;
    enum : int
    {
        PLAY = 2,
        REC = 4,
        FF = 5,
        REW = 6
    };
    const int state = root->stat->tape->state->value;
    rec->setInt(state == REC ? 1 : 0);
    play->setInt(state == PLAY ? 1 : 0);
    ff->setInt(state == FF ? 1 : 0);
    rew->setInt(state == REW ? 1 : 0);
    // Cleared whatever the state is, so stop does not show a stopped tape.
    stop->setInt(0);
}

Crecnode::Crecnode() : Cnode("rec", NODE_PLAIN, 0)
{
    usb = add(new Crecorderhelper());
    tape = add(new Crectape());
    lr = flag(this, "lr");
}

Csavebits::Csavebits() : Cnode("savebits", NODE_LOCAL, 0)
{
    flags(this, "eventtyp", eventtyp);
    flags(this, "channels", channels);
    flags(this, "auxbuses", auxbuses);
    flags(this, "maingrps", maingrps);
}

// The position in this list is the value of type: 0 is "Off", 3 is "Note".
const char* const Cmidicontrol::midimode_txt[4] = { "Off", "Prog", "Cntr", "Note" };

Cmidicontrol::Cmidicontrol() : Cnode("midicontrol", NODE_LOCAL, 0)
{
    pos = integer(this, "pos", 0, 499);
    type = add(Cparam::makeEnum("type", 0, midimode_txt, 4));
    chan = startAt(integer(this, "chan", 1, 16), 1);
    par1 = integer(this, "par1", 0, 127);
    par2 = integer(this, "par2", 0, 127);
}

Cshowfile_V1::Cshowfile_V1() : Cnode("show", NODE_SHOW, 0)
{
    // Each maximum fills the binary digits of its format: 255 goes with eight, 65535 with sixteen,
    // 15 with four. Change the two together.
    static const struct
    {
        const char* name;
        int max;
        const char* format;
    } globals[] = { { "inputs", 255, "%%%08b" },    { "mxsends", 65535, "%%%016b" }, { "mxbuses", 255, "%%%08b" },
                    { "console", 15, "%%%04b" },    { "chan16", 65535, "%%%016b" },  { "chan32", 65535, "%%%016b" },
                    { "return", 65535, "%%%016b" }, { "buses", 65535, "%%%016b" },   { "lrmtxdca", 65535, "%%%016b" },
                    { "effects", 255, "%%%08b" } };
    Cnode* global = add(new Cnode("global", NODE_SHOW, 0));
    name = text(global, "name", 32);
    // No member keeps these parameters; they exist only as children of "global", in table order.
    for (const auto& g : globals)
        integer(global, g.name, 0, g.max, 0, g.format);
    name->setString("KShow", 5);

    static const char* const quarters[4] = { "A", "B", "C", "D" };
    for (int q = 0; q < 4; ++q)
    {
        Cnode* quarter = add(new Cnode(quarters[q], NODE_SHOW, 0));
        for (int i = 0; i < 25; ++i)
        {
            // Scene numbers run from 1 to 100 across the quarters, array indexes from 0. With q =
            // 2 and i = 4 the number is 2 * 25 + 4 + 1 = 55, stored in scenes[54] under "C".
            const int number = q * 25 + i + 1;
            scenes[number - 1] = quarter->add(new Csceneentry_V1(number, "", ""));
        }
    }
}

Cscenenode::Cscenenode() : Cnode("scenes", NODE_LOCAL, 0)
{
    // The children of set 0 all come before those of set 1, not grouped by kind.
    for (int set = 0; set < 2; ++set)
    {
        cuecontrol[set] = add(new Ccuecontrol());
        scenecontrol[set] = add(new Cscenecontrol());
        bitcontrol[set] = add(new Cbitcontrol());
    }
    savebits = add(new Csavebits());
    midicontrol = add(new Cmidicontrol());
    flags(this, "chansafebut", chansafebut);
    flags(this, "paramsafebut", paramsafebut);
    name = text(this, "name", 16);
    notes = text(this, "notes", 32);
    snippetname = text(this, "snippetname", 16);
    cuename = text(this, "cuename", 16);
    tabidx = integer(this, "tabidx", 0, 7);
    select = flag(this, "select");
    show = add(new Cshowfile_V1());
    // Number 0 lies outside the show's own scenes 1-100.
    spare = add(new Csceneentry_V1(0, "", ""));
}

Cmidinode::Cmidinode() : Cnode("midi", NODE_MIDI, 0)
{
    channel = integer(this, "channel", 0, 72, 0);
    effect = integer(this, "effect", 0, 8, 1);
    fxparam = integer(this, "fxparam", 0, 64, 2);
    encoder = integer(this, "encoder", 0, 5);
    par2fdr = flag(this, "par2fdr");
}

Curecnode::Curecnode() : Cnode("urec", NODE_PLAIN, 0)
{
    // The ranges of mktime, spos, mpos and etime reach down to -1, and they start there, so that
    // the initial state differs from a real 0.
    mktime = startAt(integer(this, "mktime", -1, maxTime, 0, "%d", UNIT_MS), -1);
    spos = startAt(integer(this, "spos", -1, 99), -1);
    mpos = startAt(integer(this, "mpos", -1, 99), -1);
    size1 = integer(this, "size1", 0, 5000);
    size2 = integer(this, "size2", 0, 5000);
    etime = startAt(integer(this, "etime", -1, maxTime, 0, "%d", UNIT_MS), -1);
    session = integer(this, "session", 0, 100);
    marker = integer(this, "marker", 0, 100);
}

Clocal::Clocal() : Cnode("local", NODE_LOCAL, 0)
{
    setup = add(new Csetupnode());
    chan = add(new Cchannode());
    routing = add(new Croutnode());
    lib = add(new Clibnode());
    user = add(new Cusernode());
    rec = add(new Crecnode());
    scenes = add(new Cscenenode());
    midi = add(new Cmidinode());
    urec = add(new Curecnode());
    for (int slot = 0; slot < 8; ++slot)
        effects[slot] = add(new Cfxnode(slot));
    // Creates busmaster among others, so it must run before the setInt at the end of this
    // constructor.
    addFlags();
    addDistances();
    // The A and B buttons of one destination are added as neighbours, giving 18 pairs rather than
    // two blocks of 18.
    for (int i = 0; i < talkDestinations; ++i)
    {
        talkAdest_btn[i] = flag(this, "talkAdest_btn");
        talkBdest_btn[i] = flag(this, "talkBdest_btn");
    }
    nodereqeuest = text(this, "nodereqeuest", 128);
    undopoint = integer(this, "undopoint", 0, 2);
    busmaster->setInt(16);
}

void Clocal::addFlags()
{
    sendsolo = flag(this, "sendsolo");
    busmaster = integer(this, "busmaster", 0, 17, 1);
    tryreconnect = flag(this, "tryreconnect");
    autoconnsync = integer(this, "autoconnsync", 0, 3);
    consolescene = startAt(integer(this, "consolescene", -1, 99), -1);
    actrecpage = flag(this, "actrecpage");
    activechannelsort = flag(this, "activechannelsort");
}

void Clocal::addDistances()
{
    delay_mt = metres(this, "delay_mt");
    delay_ft = feet(this, "delay_ft");
    for (int i = 0; i < outputDelays; ++i)
    {
        outputdelay_mt[i] = metres(this, "outputdelay_mt");
        outputdelay_ft[i] = feet(this, "outputdelay_ft");
    }
    mondel_mt = metres(this, "mondel_mt");
    mondel_ft = feet(this, "mondel_ft");
}
