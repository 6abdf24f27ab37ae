/*
 * Builds the preferences subtree, fills it with defaults and moves it to and from its file. The
 * Clocalprefs constructor adds the options, user banks, window states and connection settings,
 * then sets the few values that start off at something particular. guiprefs_load() reads the file
 * into the tree and falls back on utility_initBank() for the fixed banks when nothing was loaded.
 * Loading and saving work on the global root, so the tree must exist before either is called.
 */
#include "guiprefs.h"

#include "choices.h"
#include "root.h"
#include "settings.h"
#include "statefile.h"


// Position i names the node of windows[i], so the order here fixes the window numbers: "main" is 0
// and "fx1" is 19.
const char* const Clocalprefs::winstate_txt[windowCount] = {
    "main", "setup", "rout", "scene", "libs", "mon",  "rec",  "asign",  "setA",    "setB",
    "setC", "meter", "rta",  "buses1", "buses2", "matrix", "dcas", "usr1", "usr2", "fx1",
    "fx2",  "fx3",   "fx4",  "fx5",  "fx6",  "fx7",  "fx8",  "mainmtr", "dcaspill",
};

// The order differs from winstate_txt, and one entry can cover several windows, so a pin number is
// not a window number.
const char* const Clocalprefs::windowontop[pins] = {
    "FX 1-8", "Recorder", "Show Control", "Meters",      "RTA",  "Library", "Monitor",   "Assign Set A-C",
    "Bus 1-8", "Bus 9-16", "Matrix/Main", "DCAs",        "USER 1", "USER 2", "DCA Spill", "Main",
};

Cwindowstate::Cwindowstate(const char* name, int index) : Cnode(name, NODE_GUIPREFS, index)
{
    actpage = add(Cparam::makeEnum("actpage", index, ccsonoff, 2));
    state = add(Cparam::makeString("state", index, stateLength));
    state->setString("", 0);
}

namespace
{
Cparam* onOff(Cnode* node, const char* name) { return node->add(Cparam::makeEnum(name, 0, ccsonoff, 2)); }

// max is the highest value and not a count: 8 for activebank spans the nine banks 0 to 8.
Cparam* integer(Cnode* node, const char* name, int max) { return node->add(Cparam::makeInt(name, 0, 0, max)); }

// A group node of its own holding one parameter.
Cnode* group(Cnode* parent, const char* name, int index = 0)
{
    return parent->add(new Cnode(name, NODE_GUIPREFS, index));
}
} // namespace

Clocalprefs::Clocalprefs() : Cnode("-guiprefs", NODE_GUIPREFS, 0)
{
    addOptions();
    // Banks are numbered from 1 but stored from 0, so bank[0] holds Cuserbank(1).
    for (int n = 1; n <= banks; ++n)
        bank[n - 1] = add(new Cuserbank(n));
    Cnode* windowNode = add(new Cnode("windows", NODE_GUIPREFS, windowCount));
    for (int i = 0; i < windowCount; ++i)
        windows[i] = windowNode->add(new Cwindowstate(winstate_txt[i], i));
    addConnection();

    show_control[0]->setInt(3);
    busselect->setInt(1);
    guiscale->setFloat(1.0f);
}

void Clocalprefs::addOptions()
{
    // A span of 2.5 over 25000 steps makes one step about 0.0001, finer than the three decimals
    // displayed.
    guiscale = add(Cparam::makeLin("guiscale", 0, 25000, 0.5f, 3.0f, "%5.3f"));
    sendslink = onOff(this, "sendslink");
    fdrfine = onOff(this, "fdrfine");
    tapflash = onOff(this, "tapflash");
    winrestore = onOff(this, "winrestore");
    busselect = onOff(this, "busselect");
    mousewheeloff = onOff(this, "mousewheeloff");
    dcaspilljump = onOff(this, "dcaspilljump");
    rtacompact = onOff(this, "rtacompact");
    reccompact = onOff(this, "reccompact");
    maincompact = onOff(this, "maincompact");
    // These children share one name and index, so only their order tells them apart.
    for (Cparam*& pin : winontop)
        pin = onOff(this, "winontop");
    for (Cparam*& rate : updrate)
        rate = onOff(this, "updrate");
    show_control[0] = integer(this, "show_control", 3);
    show_control[1] = integer(this, "show_control", 1);
    activebank = integer(this, "activebank", 8);
    activechannel = integer(this, "activechannel", 79);
    midibank = integer(this, "midibank", 2);
    activedca = integer(this, "activedca", 7);
    lastbank = integer(this, "lastbank", 8);
    newdcacolor = onOff(this, "newdcacolor");
}

void Clocalprefs::addConnection()
{
    Cnode* sync = group(this, "mixersync", 2);
    synchannel = integer(sync, "synchannel", 1);
    syncscreen = integer(sync, "syncscreen", 1);
    ipaddr = group(this, "ipaddress")->add(Cparam::makeString("ipaddr", 0, 16));
    ipname = group(this, "mixername")->add(Cparam::makeString("ipname", 0, 24));
    midiin = group(this, "midiinput")->add(Cparam::makeString("midiin", 0, 64));
    midiout = group(this, "midioutput")->add(Cparam::makeString("midiout", 0, 64));
    syncdir = integer(group(this, "syncdirection"), "syncdir", 1);
    autosync = onOff(group(this, "autosync"), "autosync");
    autoconnect = onOff(group(this, "autoconnect"), "autoconnect");
    synctime = onOff(group(this, "synctime"), "synctime");
}

namespace
{
// Default strips of the fixed banks 0-4 as runs of strip indexes.
struct StripRun
{
    int first;
    // Inclusive; a last below first, as in { 0, -1 }, is an empty run that fills the second place
    // of a bank with one run.
    int last;
};
const StripRun channelStripBank[5][2] = {
    { { 0, 31 }, { 0, -1 } },  { { 0, 15 }, { 72, 79 } }, { { 16, 31 }, { 72, 79 } },
    { { 32, 47 }, { 60, 63 } }, { { 48, 69 }, { 0, -1 } },
};
constexpr int allStripsBank = 5;
const char* const prefsFileName = "R60Edit.prefs";
} // namespace

void utility_initBank(int bank)
{
    if (root == nullptr || root->guiprefs == nullptr || bank < 0 || bank > allStripsBank)
        return;
    Cuserbank* b = root->guiprefs->bank[bank];
    int k = 0;
    if (bank == allStripsBank)
        for (; k < 80; ++k)
            b->channel[k]->setInt(k);
    else
    {
        // The runs are packed one after the other: bank 1 puts strips 0-15 in channels 0-15 and
        // strips 72-79 in channels 16-23, so k ends at 24.
        for (const StripRun& run : channelStripBank[bank])
            for (int strip = run.first; strip <= run.last; ++strip)
                b->channel[k++]->setInt(strip);
        // The padding below moves k on to 32, so the number of real strips is kept first. A padded
        // entry holds 0, which is also a valid strip index; only count tells the two apart.
        const int count = k;
        for (; k < 32; ++k)
            b->channel[k]->setInt(0);
        k = count;
    }
    b->count->setInt(k);
}

void guiprefs_load()
{
    if (statefile_load(root, settings_file(prefsFileName), "the default preferences") == StateFileLoad::loaded)
        return;
    // Only the six fixed banks are filled here; banks 6 to 8 and the other options stay as they
    // are.
    for (int bank = 0; bank <= allStripsBank; ++bank)
        utility_initBank(bank);
}

bool guiprefs_save()
{
    return statefile_write(settings_file(prefsFileName), { root->guiprefs }, 1);
}
