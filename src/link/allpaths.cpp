/*
 * Builds the list of node paths once, during static initialisation, by appending them to a vector
 * in the order they are to be transferred. Small helpers of Builder write out the patterns that
 * strips share, and buildAllpaths calls them section by section, so the order of the calls is the
 * order of the list. The number of paths has to agree with allpathsCount in the header.
 */
#include "allpaths.h"

#include <cstdio>
#include <initializer_list>

namespace osc
{
namespace
{
using Members = std::initializer_list<const char*>;

// At namespace scope the array behind an initializer_list lives as long as the list itself, so
// keeping these as plain Members is valid.
const Members rtaMembers = { "visibility", "gain", "autogain", "source", "pos",
                             "mode",       "options", "det",   "decay",  "peakhold" };
const Members configMembers = {
    "chlink",       "auxlink",     "fxlink",      "buslink",         "mtxlink",         "mute",
    "linkcfg",      "mono",        "solo",        "talk",            "talk/A",          "talk/B",
    "osc",          "userrout/out", "userrout/in", "routing",         "routing/IN",      "routing/AES50A",
    "routing/AES50B", "routing/CARD", "routing/OUT", "routing/PLAY",  "userctrl/A",      "userctrl/A/enc",
    "userctrl/A/btn", "userctrl/B", "userctrl/B/enc", "userctrl/B/btn", "userctrl/C",    "userctrl/C/enc",
    "userctrl/C/btn", "tape",      "amixenable",  "orbo/assign",     "orbo/grpname",    "orbo",
};

std::string numbered(const char* format, int n)
{
    // Room for 31 characters; snprintf cuts off anything longer. "%02d" with 3 gives "03".
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

struct Builder
{
    std::vector<std::string> paths;

    void add(const std::string& path) { paths.push_back(path); }

    void members(const std::string& node, Members names)
    {
        for (const char* name : names)
            add(node + "/" + name);
    }

    // node/<prefix>first .. node/<prefix>last, numbered with format.
    void range(const std::string& node, const char* format, int first, int last)
    {
        // Both ends are included; a first above last adds nothing.
        for (int i = first; i <= last; ++i)
            add(node + "/" + numbered(format, i));
    }

    // The strip members shared by channels, returns, buses and main: the
    // equaliser with its bands, the mix with its sends, the group.
    void eqMixGrp(const std::string& strip, int bands, int sends)
    {
        // Adds 3 + bands + sends paths: 23 for a channel with 4 bands and 16 sends, 15 for a bus
        // with 6 and 6.
        add(strip + "/eq");
        range(strip, "eq/%d", 1, bands);
        add(strip + "/mix");
        range(strip, "mix/%02d", 1, sends);
        add(strip + "/grp");
    }

    void strips(const char* group, const char* format, int count, Members head, int bands, int sends,
                Members tail = {})
    {
        // Strips count from 1. Head goes before the equaliser and tail after the group, so a
        // channel gets 8 + 23 + 1 = 32 paths.
        for (int i = 1; i <= count; ++i)
        {
            const std::string strip = std::string(group) + numbered(format, i);
            members(strip, head);
            eqMixGrp(strip, bands, sends);
            members(strip, tail);
        }
    }

    void bus(const std::string& strip)
    {
        members(strip, { "config", "dyn", "dyn/filter", "insert" });
        eqMixGrp(strip, 6, 6);
    }

    void matrix(const std::string& strip)
    {
        members(strip, { "config", "preamp", "dyn", "dyn/filter", "insert", "eq" });
        range(strip, "eq/%d", 1, 6);
        members(strip, { "mix", "grp" });
    }
};

std::vector<std::string> buildAllpaths()
{
    // The sections add up to 2127: 47 up to the configuration, 1024 for channels, 200 auxin, 192
    // fxrtn, 304 buses, 84 matrices, 38 main, 16 dca, 20 fx, 74 outputs and 128 headamp. Adding or
    // dropping a path means changing allpathsCount with it.
    Builder b;
    b.members("/-prefs/rta", rtaMembers);
    b.add("/-urec");
    b.members("/config", configMembers);
    b.strips("/ch/", "%02d", 32,
             { "config", "delay", "preamp", "gate", "gate/filter", "dyn", "dyn/filter", "insert" }, 4, 16,
             { "automix" });
    b.strips("/auxin/", "%02d", 8, { "config", "preamp" }, 4, 16);
    b.strips("/fxrtn/", "%02d", 8, { "config" }, 4, 16);
    for (int i = 1; i <= 16; ++i)
        b.bus("/bus/" + numbered("%02d", i));
    for (int i = 1; i <= 6; ++i)
        b.matrix("/mtx/" + numbered("%02d", i));
    b.bus("/main/st");
    b.bus("/main/m");
    for (int i = 1; i <= 8; ++i)
    {
        const std::string dca = "/dca/" + numbered("%d", i);
        b.add(dca);
        b.add(dca + "/config");
    }
    for (int i = 1; i <= 8; ++i)
    {
        const std::string fx = "/fx/" + numbered("%d", i);
        b.add(fx);
        if (i <= 4)
            b.add(fx + "/source");
        b.add(fx + "/par");
    }
    // The c_str pointers belong to temporaries that live until the end of this statement; members
    // has copied the text into new strings by then. Do not store such a list in a variable first.
    for (int i = 1; i <= 16; ++i)
        b.members("/outputs/main", { numbered("%02d", i).c_str(), (numbered("%02d", i) + "/delay").c_str() });
    b.range("/outputs", "aux/%02d", 1, 6);
    for (int i = 1; i <= 16; ++i)
        b.members("/outputs/luma", { numbered("%02d", i).c_str(), (numbered("%02d", i) + "/uV").c_str() });
    b.range("/outputs", "aes/%02d", 1, 2);
    b.range("/outputs", "rec/%02d", 1, 2);
    // Counts from 0, unlike the other ranges: "000" to "127".
    b.range("/headamp", "%03d", 0, 127);
    return b.paths;
}
} // namespace

// The header's extern declaration gives this const external linkage. Initialisers of globals in
// other source files must not read it, since their order against this one is not fixed.
const std::vector<std::string> allpaths = buildAllpaths();
} // namespace osc
