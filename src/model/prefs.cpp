/*
 * Builds the "-prefs" node and what hangs below it from row tables. The Cprefs constructor adds
 * its own parameters first, then the ip and remote subtrees, then the card and rta nodes, and this
 * order becomes the child order. Cprefs, Ccardp and Crtaprefs fill their direct children through
 * addMembers. addNetwork and addRemote call makeParam themselves, because their parameters belong
 * to nested nodes while the pointers are kept in Cprefs.
 */
#include "prefs.h"

#include "chblocks.h"
#include "choices.h"
#include "paramdef.h"

// In these choice tables the position of a text is the parameter's value (clockrate 1 reads
// "44K1"), and defEnum takes the upper limit from the array length. Reordering changes the meaning
// of stored values; adding a text widens the range.
const char* const ccsclkr[2] = { "48K", "44K1" };
const char* const ccsclks[4] = { "INT", "AES50A", "AES50B", "CARD" };
const char* const ccshwcontr[3] = { "CUES", "SCENES", "SNIPPETS" };
const char* const ccsclkmode[2] = { "24h", "12h" };
const char* const ccsmuteleds[2] = { "NORM", "INV" };
const char* const ccreccontr[2] = { "USB", "UREC" };
const char* const ccsrprot[3] = { "MC", "HUI", "CC" };
const char* const ccsrport[2] = { "MIDI", "CARD" };

const char* const Ccardp::ccsufwifc[2] = { "FW", "USB" };
const char* const Ccardp::ccsufwmode[4] = { "32/32", "16/16", "32/8", "8/32" };
const char* const Ccardp::ccsusbmode[6] = { "32/32", "16/16", "32/8", "8/32", "8/8", "2/2" };
const char* const Ccardp::ccsadatwc[2] = { "IN", "OUT" };
const char* const Ccardp::ccsadatsync[5] = { "WC", "ADAT1", "ADAT2", "ADAT3", "ADAT4" };
const char* const Ccardp::ccsmadimode[2] = { "56", "64" };
const char* const Ccardp::ccsmadiin[5] = { "1-32", "9-40", "17-48", "25-56", "33-64" };
// "NONE" shifts the blocks by one against ccsmadiin: "1-32" is value 0 for the input but 1 for the
// output, so the two values cannot be compared directly.
const char* const Ccardp::ccsmadiout[6] = { "NONE", "1-32", "9-40", "17-48", "25-56", "33-64" };
const char* const Ccardp::ccsmadisrc[4] = { "OFF", "OPT", "COAX", "BOTH" };
// Values 3 and 4 have no known meaning: they are shown, and read back, by
// their index so that a value the console sends survives a save and load.
const char* const Ccardp::ccsurectracks[5] = { "32Ch", "16Ch", "8Ch", "#3", "#4" };
const char* const Ccardp::ccsurecplayb[2] = { "SD", "USB" };
const char* const Ccardp::ccsurecrout[3] = { "REC", "PLAY", "AUTO" };
const char* const Ccardp::ccsurecsdsel[2] = { "SD1", "SD2" };

// Above 0, value v stands for 20 + 5 * v percent: 1 is 25%, 12 is 80%.
const char* const Crtaprefs::ccsovl[13] = { "OFF", "25%", "30%", "35%", "40%", "45%", "50%",
                                            "55%", "60%", "65%", "70%", "75%", "80%" };
const char* const Crtaprefs::ccspos[2] = { "PRE", "POST" };
const char* const Crtaprefs::ccsmode[2] = { "BAR", "SPEC" };
const char* const Crtaprefs::ccspeak[9] = { "OFF", "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s" };

namespace
{
constexpr Tparamdef onoff(const char* name) { return defEnum(name, ccsonoff); }

// The linear rows spread their range evenly over max steps: bright moves 5 per index (90 / 18),
// lcdcont 2 and lamp 10. Rows with setTo(1) are stored through the setter in the second loop of
// addMembers, after the whole table is built; the others start at 0 without being marked valid.
// haflags holds four bits, hence the limit 15.
const Tmember<Cprefs> prefsRows[] = {
    { &Cprefs::style, defString("style", 64) },
    { &Cprefs::bright, defLin("bright", 18, 10.0f, 100.0f, "%f") },
    { &Cprefs::lcdcont, defLin("lcdcont", 50, 0.0f, 100.0f, "%f") },
    { &Cprefs::ledbright, defLin("ledbright", 18, 10.0f, 100.0f, "%f") },
    { &Cprefs::lamp, defLin("lamp", 9, 10.0f, 100.0f, "%f") },
    { &Cprefs::lampon, onoff("lampon") },
    { &Cprefs::clockrate, defEnum("clockrate", ccsclkr) },
    { &Cprefs::clocksource, defEnum("clocksource", ccsclks) },
    { &Cprefs::confirm_general, onoff("confirm_general").setTo(1) },
    { &Cprefs::confirm_overwrite, onoff("confirm_overwrite").setTo(1) },
    { &Cprefs::confirm_sceneload, onoff("confirm_sceneload").setTo(1) },
    { &Cprefs::viewrtn, onoff("viewrtn") },
    { &Cprefs::selfollowsbank, onoff("selfollowsbank") },
    { &Cprefs::scene_advance, onoff("scene_advance") },
    { &Cprefs::safe_masterlevels, onoff("safe_masterlevels") },
    { &Cprefs::haflags, defInt("haflags", 0, 15, "%%%04b") },
    { &Cprefs::autosel, onoff("autosel") },
    { &Cprefs::show_control, defEnum("show_control", ccshwcontr).setTo(1) },
    { &Cprefs::clockmode, defEnum("clockmode", ccsclkmode) },
    { &Cprefs::hardmute, onoff("hardmute") },
    { &Cprefs::dcamute, onoff("dcamute") },
    { &Cprefs::invertmutes, defEnum("invertmutes", ccsmuteleds) },
    { &Cprefs::nameText, defString("name", 24) },
    { &Cprefs::rec_control, defEnum("rec_control", ccreccontr) },
};

// at() gives the rows the indexes 0 to 3, which replace the block index 0 that addRemote passes.
// 16383 is 2^14 - 1, matching the 14 binary digits of the format.
const Tmember<Cprefs> remoteRows[] = {
    { &Cprefs::remoteEnable, onoff("enable").at(0) },
    { &Cprefs::remoteProtocol, defEnum("protocol", ccsrprot).at(1) },
    { &Cprefs::remotePort, defEnum("port", ccsrport).at(2) },
    { &Cprefs::remoteIoenable, defInt("ioenable", 0, 16383, "%%%014b").at(3) },
};

// The own indexes count 0 to 3 and start again, so several rows share one: UFifc, ADATsync,
// MADIsrc and URECsdsel all have 0. An index alone does not identify a card parameter.
const Tmember<Ccardp> cardRows[] = {
    { &Ccardp::UFifc, defEnum("UFifc", Ccardp::ccsufwifc).at(0) },
    { &Ccardp::UFmode, defEnum("UFmode", Ccardp::ccsufwmode).at(1) },
    { &Ccardp::USBmode, defEnum("USBmode", Ccardp::ccsusbmode).at(2) },
    { &Ccardp::ADATwc, defEnum("ADATwc", Ccardp::ccsadatwc).at(3) },
    { &Ccardp::ADATsync, defEnum("ADATsync", Ccardp::ccsadatsync).at(0) },
    { &Ccardp::MADImode, defEnum("MADImode", Ccardp::ccsmadimode).at(1) },
    { &Ccardp::MADIin, defEnum("MADIin", Ccardp::ccsmadiin).at(2) },
    { &Ccardp::MADIout, defEnum("MADIout", Ccardp::ccsmadiout).at(3) },
    { &Ccardp::MADIsrc, defEnum("MADIsrc", Ccardp::ccsmadisrc).at(0) },
    { &Ccardp::URECtracks, defEnum("URECtracks", Ccardp::ccsurectracks).at(1) },
    { &Ccardp::URECplayb, defEnum("URECplayb", Ccardp::ccsurecplayb).at(2) },
    { &Ccardp::URECrout, defEnum("URECrout", Ccardp::ccsurecrout).at(3) },
    { &Ccardp::URECsdsel, defEnum("URECsdsel", Ccardp::ccsurecsdsel).at(0) },
};

// source and rtaongeq reach down to -1, so 0 is an ordinary value for them and startAt(-1) is
// needed to begin below it. gain and gain30 both have 10 steps, of 6 dB and 3 dB. decay grows by a
// constant factor: three steps double it, and index 9 gives 0.25 * 8 = 2 s.
const Tmember<Crtaprefs> rtaRows[] = {
    { &Crtaprefs::visibility, defEnum("visibility", Crtaprefs::ccsovl) },
    { &Crtaprefs::gain, defLin("gain", 10, 0.0f, 60.0f, "%.0f", UNIT_DB) },
    { &Crtaprefs::autogain, onoff("autogain") },
    { &Crtaprefs::source, defInt("source", -1, 73).startAt(-1) },
    { &Crtaprefs::pos, defEnum("pos", Crtaprefs::ccspos) },
    { &Crtaprefs::mode, defEnum("mode", Crtaprefs::ccsmode) },
    { &Crtaprefs::options, defInt("options", 0, 63, "%%%06b") },
    { &Crtaprefs::det, defEnum("det", Cchcomp::ccsdmode) },
    { &Crtaprefs::decay, defLog("decay", 18, 0.25f, 16.0f, "%.2f", UNIT_S) },
    { &Crtaprefs::peakhold, defEnum("peakhold", Crtaprefs::ccspeak) },
    { &Crtaprefs::rtaoneq, defInt("rtaoneq", 0, 1) },
    { &Crtaprefs::rtaongeq, defInt("rtaongeq", -1, 7).startAt(-1) },
    { &Crtaprefs::range, onoff("range") },
    { &Crtaprefs::gain30, defLin("gain30", 10, 0.0f, 30.0f, "%.0f", UNIT_DB) },
};
} // namespace

// The block index 0 has no effect here, since each row brings its own through at().
Ccardp::Ccardp() : Cnode("card", NODE_CARD, 0) { addMembers(this, cardRows, 0, 0); }

Crtaprefs::Crtaprefs() : Cnode("rta", NODE_PLAIN, 0) { addMembers(this, rtaRows, 0, 0); }

Cprefs::Cprefs() : Cnode("-prefs", NODE_PREFS, 0)
{
    addMembers(this, prefsRows, 0, 0);
    addNetwork();
    addRemote();
    card = add(new Ccardp());
    rta = add(new Crtaprefs());
}

void Cprefs::addNetwork()
{
    // dhcp is appended before the three address nodes and so stays the first child of ip.
    Cnode* ip = add(new Cnode("ip", NODE_PREFS, 0));
    dhcp = ip->add(makeParam(onoff("dhcp"), 0));
    // bytes points at the first element of a member array, so storing through it fills addr, mask
    // or gateway of this object.
    struct Taddress
    {
        const char* name;
        Cparam** bytes;
    };
    const Taddress addresses[3] = { { "addr", addr }, { "mask", mask }, { "gateway", gateway } };
    for (const Taddress& a : addresses)
    {
        Cnode* node = ip->add(new Cnode(a.name, NODE_PREFS, 0));
        // The bytes become children named "0" to "3": addr[0] is the child "0" of the node "addr".
        for (int i = 0; i < 4; ++i)
            a.bytes[i] = node->add(makeParam(defInt(node_name("%d", i), 0, 255), 0));
    }
}

void Cprefs::addRemote()
{
    Cnode* remote = add(new Cnode("remote", NODE_PREFS, 0));
    // Unlike addMembers, this loop neither asks row.present nor calls applyStartValue. A row added
    // to remoteRows with setTo would get its value but would not be marked valid.
    for (const Tmember<Cprefs>& row : remoteRows)
        this->*row.member = remote->add(makeParam(row.def, 0));
}
