// The console-init texts: the factory state of a console of each model, in
// the order a console lists it, with the routing that model's inputs need.
#include "textgen.h"


namespace textgen
{
namespace
{
constexpr int models = 8;
constexpr int shortModel = 5;  // a smaller console: fewer preferences, no user routing
constexpr int rackModel = 7;   // every input arrives over AES50 A

// Factory values of every strip, by path below the strip. A strip that lacks
// a block or parameter skips the entry.
struct Tdefault
{
    const char* path;
    const char* value;
};

const Tdefault stripDefaults[] = {
    { "config/name", "\"\"" },
    { "config/icon", "1" },
    { "delay/on", "OFF" },
    { "delay/time", "0.3" },
    { "preamp/trim", "0" },
    { "preamp/invert", "OFF" },
    { "preamp/hpon", "OFF" },
    { "preamp/hpslope", "12" },
    { "preamp/hpf", "100" },
    { "gate/on", "OFF" },
    { "gate/mode", "GATE" },
    { "gate/thr", "-80" },
    { "gate/range", "60" },
    { "gate/attack", "0" },
    { "gate/hold", "50" },
    { "gate/release", "250" },
    { "gate/keysrc", "0" },
    { "gate/filter/on", "OFF" },
    { "gate/filter/type", "3.0" },
    { "gate/filter/f", "1k" },
    { "dyn/on", "OFF" },
    { "dyn/mode", "COMP" },
    { "dyn/det", "RMS" },
    { "dyn/env", "LOG" },
    { "dyn/thr", "0" },
    { "dyn/ratio", "3.0" },
    { "dyn/knee", "0" },
    { "dyn/mgain", "0" },
    { "dyn/attack", "10" },
    { "dyn/hold", "10" },
    { "dyn/release", "100" },
    { "dyn/pos", "POST" },
    { "dyn/keysrc", "0" },
    { "dyn/mix", "100" },
    { "dyn/auto", "OFF" },
    { "dyn/filter/on", "OFF" },
    { "dyn/filter/type", "3.0" },
    { "dyn/filter/f", "1k" },
    { "insert/on", "OFF" },
    { "insert/pos", "POST" },
    { "insert/sel", "OFF" },
    { "eq/on", "ON" },
    { "mix/on", "ON" },
    { "mix/fader", "-oo" },
    { "mix/st", "ON" },
    { "mix/pan", "0" },
    { "mix/mono", "OFF" },
    { "mix/mlevel", "-oo" },
    { "grp/dca", "%00000000" },
    { "grp/mute", "%000000" },
    { "automix/group", "OFF" },
    { "automix/weight", "0" },
};

// Equaliser bands: type, frequency, gain, quality.
const char* const bands4[4] = { "LShv 200 0 2", "PEQ 500 0 2", "PEQ 2k 0 2", "HShv 10k 0 2" };
const char* const bands6[6] = { "LShv 80 0 2", "PEQ 160 0 2", "PEQ 500 0 2", "PEQ 2000 0 2", "PEQ 5000 0 2", "HShv 10k 0 2" };

// Scribble colour by strip kind.
const char* stripColour(int kind)
{
    switch (kind)
    {
    case NODE_CH:
        return "YE";
    case NODE_AUXIN:
        return "GN";
    case NODE_FXRTN:
        return "BL";
    case NODE_BUS:
        return "CY";
    case NODE_MTX:
        return "MG";
    default:
        return "WH";
    }
}

std::string at(const Cnode* node, const char* relative, const std::string& values)
{
    return std::string(node->path) + "/" + relative + " " + values;
}

constexpr int defaultCount = static_cast<int>(sizeof stripDefaults / sizeof stripDefaults[0]);

// used counts, per default, the strips that have its parameter.
void setStrip(const Cchannel& strip, int stripIndex, int (&used)[defaultCount])
{
    for (int i = 0; i < defaultCount; ++i)
        if (strip.locateChild(stripDefaults[i].path) != nullptr)
        {
            apply(root, at(&strip, stripDefaults[i].path, stripDefaults[i].value));
            ++used[i];
        }
    apply(root, at(&strip, "config/color", stripColour(strip.kind)));
    if (strip.config->source != nullptr)
        apply(root, at(&strip, "config/source", std::to_string(stripIndex + 1)));
    const int count = strip.eq->bandCount;
    for (int b = 0; b < count; ++b)
        apply(root, std::string(strip.eq->bands[b]->path) + " " + (count == 6 ? bands6[b] : bands4[b]));
    for (int s = 0; s < strip.mix->sendCount; ++s)
    {
        const Cchsend* send = strip.mix->sends[s];
        apply(root, std::string(send->path) + "/on ON");
        apply(root, std::string(send->path) + "/level -oo");
        if (s % 2 == 0)
        {
            apply(root, std::string(send->path) + "/pan 0");
            apply(root, std::string(send->path) + "/type POST");
            apply(root, std::string(send->path) + "/panFollow 0");
        }
    }
}

void setStrips(Croot& tree)
{
    int used[defaultCount] = {};
    for (int s = 0; s < Croot::stripCount; ++s)
        setStrip(*tree.strips[s], s, used);
    // A default no strip has is a misspelt path.
    for (int i = 0; i < defaultCount; ++i)
        if (used[i] == 0)
            apply(root, std::string("/ch/01/") + stripDefaults[i].path + " " + stripDefaults[i].value);
    for (int d = 0; d < 8; ++d)
    {
        const std::string dca = tree.dcas[d]->path;
        apply(root, dca + " ON -oo");
        apply(root, dca + "/config \"\" 1 WH");
    }
}

// Effects: two reverbs, a delay and a chorus on the sends 13-16, and the
// graphic equalisers in the insert slots.
void setEffects(Croot& tree)
{
    static const char* const types[8] = { "HALL", "PLAT", "DLY", "CRS", "GEQ2", "GEQ2", "GEQ2", "GEQ2" };
    static const char* const sources[4] = { "MIX13 MIX13", "MIX14 MIX14", "MIX15 MIX15", "MIX16 MIX16" };
    for (int u = 0; u < 8; ++u)
    {
        const Cfxunit* unit = tree.fxunits[u];
        apply(root, std::string(unit->type->path) + " " + types[u]);
        if (unit->source != nullptr)
            apply(root, std::string(unit->source->path) + " " + sources[u]);
    }
}

// Output sources by the numbers of the output source list: 1 main L, 2 main
// R, 4-19 mix buses 1-16, 26 onwards direct outputs of the channels.
void setOutputs(Croot& tree, int model)
{
    for (int o = 0; o < Coutputs::count; ++o)
    {
        int src = 0;
        if (o < 16)
            src = model == rackModel ? (o < 2 ? 1 + o : 2 + o) : 4 + o;
        else if (o < 22)
            src = o < 18 ? o - 15 : o - 14;
        else if (o < 38)
            src = 26 + o - 22;
        else
            src = 1 + o % 2;
        const Coutputs& out = *tree.outputs[o];
        apply(root, std::string(out.src->path) + " " + std::to_string(src));
        apply(root, std::string(out.pos->path) + (o < 22 ? " POST" : " <-EQ"));
        if (out.invert != nullptr)
            apply(root, std::string(out.invert->path) + " OFF");
        if (out.delay != nullptr)
            apply(root, std::string(out.delay->path) + " OFF 0.3");
    }
}

void setHeadamps(Croot& tree)
{
    for (int h = 0; h < Croot::headampsAddressed; ++h)
        apply(root, std::string(tree.headamps[h]->path) + " +0.0 OFF");
}

void setConfig(Croot& tree, int model)
{
    Cconfig& config = *tree.config;
    const std::string path = config.path;
    for (Cparam* link : config.links)
        apply(root, std::string(link->path) + " OFF");
    apply(root, path + "/mute OFF OFF OFF OFF OFF OFF");
    apply(root, path + "/linkcfg OFF ON ON OFF");
    apply(root, path + "/mono LR+M OFF");
    apply(root, path + "/solo 0 LR 0 PFL AFL AFL OFF ON OFF -20 OFF OFF OFF 0.3 OFF OFF ON");
    apply(root, path + "/talk OFF " + (model == shortModel ? "INT" : "EXT"));
    apply(root, path + "/talk/A -oo ON OFF %000000000000110000");
    apply(root, path + "/talk/B -oo ON OFF %000000000011110000");
    apply(root, path + "/osc -oo 1k 100 F1 SINE 0");
    // User routing: the user outputs carry the local inputs and then AES50 A,
    // the user inputs the local inputs.
    for (int i = 0; i < Cuserrout::outSlots; ++i)
        apply(root, std::string(config.userrout->out[i]->path) + " " + std::to_string(i + 1));
    for (int i = 0; i < Cuserrout::inSlots; ++i)
        apply(root, std::string(config.userrout->in[i]->path) + " " + std::to_string(i + 1));
    apply(root, path + "/tape 0 0 OFF");
    apply(root, path + "/amixenable OFF OFF");
    apply(root, path + "/orbo %0000 0 AESA");
}

// Input routing: which block feeds channels 1-32 and the aux inputs, and the
// card outputs that record the same inputs.
void setRouting(Croot& tree, int model)
{
    const std::string routing = tree.config->routing->path;
    const char* in = "AN1-8 AN9-16 AN17-24 AN25-32 AUX1-4";
    const char* card = "AN1-8 AN9-16 AN17-24 AN25-32";
    const char* playAux = "AUX1-4";
    if (model == rackModel)
    {
        in = "A1-8 A9-16 A17-24 A25-32 CARD1-4";
        card = "A1-8 A9-16 A17-24 A25-32";
        playAux = "CARD1-4";
    }
    else if (model >= 2 && model != shortModel)
    {
        in = "AN1-8 AN9-16 A1-8 A9-16 AUX1-4";
        card = "AN1-8 AN9-16 A1-8 A9-16";
    }
    apply(root, routing + " REC");
    apply(root, routing + "/IN " + in);
    apply(root, routing + "/AES50A AN1-8 AN9-16 AN17-24 AN25-32 OUT1-8 OUT9-16");
    apply(root, routing + "/AES50B AN1-8 AN9-16 AN17-24 AN25-32 OUT1-8 OUT9-16");
    apply(root, routing + "/CARD " + card);
    apply(root, routing + "/OUT OUT1-4 OUT5-8 OUT9-12 OUT13-16");
    apply(root, routing + "/PLAY CARD1-8 CARD9-16 CARD17-24 CARD25-32 " + playAux);
}

// User controls of banks A, B and C: colour, four encoder and eight button
// assignment codes ("-" leaves a control unassigned).
struct Tuserbank
{
    const char* color;
    const char* enc;
    const char* btn;
};

const Tuserbank userBanks[3] = {
    { "CY", "X001 X101 X201 X300", "O40 O42 X201 X300 P0051 P0052 P0053 P0058" },
    { "GN", "DG DJ DK DL", "P0010 P0011 P0012 P0013 A0 A1 P0000 P0000" },
    { "YE", "U2 U1 \"\" U0", "U11 U10 P0036 U09 U00 U06 U02 U05" },
};

// The rack console has no faders of its own to spare: its encoders reach the
// mains and the first buses, its buttons the mute groups.
const Tuserbank rackUserBanks[3] = {
    { "CY", "F70 F71 F48 F49", "O40 O41 O42 O43 O44 O45 P0051 P0052" },
    { "GN", "DG DJ DK DL", "P0010 P0011 P0012 P0013 A0 A1 P0000 P0000" },
    { "YE", "U2 U1 \"\" U0", "U11 U10 P0036 U09 U00 U06 U02 U05" },
};

void setUserControls(Croot& tree, int model)
{
    const Tuserbank* banks = model == rackModel ? rackUserBanks : userBanks;
    for (int b = 0; b < 3; ++b)
    {
        const std::string set = tree.config->userColor[b]->parent->path;
        apply(root, set + " " + banks[b].color);
        apply(root, set + "/enc " + banks[b].enc);
        apply(root, set + "/btn " + banks[b].btn);
    }
}

// Console preferences the editor keeps no node for; a console lists them all
// the same and the editor passes over them.
const char* const consoleOnlyPrefs = "/-prefs/keylock OFF\n"
                                     "/-prefs/sceneflash ON\n"
                                     "/-prefs/usbautoplay OFF\n";

std::string consoleInitText(int model)
{
    Croot& tree = *freshTree();
    setConfig(tree, model);
    setRouting(tree, model);
    setStrips(tree);
    setEffects(tree);
    setOutputs(tree, model);
    setHeadamps(tree);
    setUserControls(tree, model);

    std::string text = "# console init config, autogenerated file, do not modify\n";
    text += subtreeText(tree.prefs);
    if (model != shortModel)
        text += consoleOnlyPrefs;
    Cnode* userctrl = tree.config->userColor[0]->parent->parent;
    for (Cnode* c = tree.config->firstChild(); c != nullptr; c = c->nextSibling())
        if (c != userctrl && !(model == shortModel && c == tree.config->userrout))
            text += subtreeText(c);
    static const char* const groups[] = { "ch", "auxin", "fxrtn", "bus", "mtx", "main", "dca", "fx", "outputs", "headamp" };
    for (const char* group : groups)
        text += subtreeText(tree.locateChild(group));
    text += subtreeText(userctrl);
    return text;
}
} // namespace

std::vector<Tfile> consoleInitFiles()
{
    std::vector<Tfile> files;
    for (int m = 0; m < models; ++m)
        files.push_back({ "init/console-init-" + std::to_string(m) + ".txt", consoleInitText(m) });
    return files;
}
} // namespace textgen
