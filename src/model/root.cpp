/*
 * Builds the editor's tree of console parameters and keeps some linked parameters in step. Croot's
 * constructor creates the strips, then the configuration that needs them, then effects, outputs,
 * preamps and helper nodes, and stores typed pointers so that code can reach a node without its
 * path. Tables give the names, ranges and choice texts of the plain parameters. The update methods
 * of Cheadamp, Cuserpar and Cinshelper carry a change to other parts of the tree through the
 * global root, and do so only once root is set.
 */
#include "root.h"

#include "application.h"
#include "choices.h"
#include "guiprefs.h"
#include "paramdef.h"

#include <cctype>
#include <initializer_list>

// Croot's constructor does not set this, so while the first tree is being built the update methods
// find null here and do not reach into strips that may not exist yet.
Croot* root = nullptr;

namespace
{
// Strip names as the console's selection report shows them, by strip index.
const char* const ccsselidx[72] = {
    "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
    "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
    "Ch17", "Ch18", "Ch19", "Ch20", "Ch21", "Ch22", "Ch23", "Ch24",
    "Ch25", "Ch26", "Ch27", "Ch28", "Ch29", "Ch30", "Ch31", "Ch32",
    "Aux1", "Aux2", "Aux3", "Aux4", "Aux5", "Aux6", "Aux7", "Aux8",
    "Fx1L", "Fx1R", "Fx2L", "Fx2R", "Fx3L", "Fx3R", "Fx4L", "Fx4R",
    "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6", "Bus7", "Bus8",
    "Bus9", "Bs10", "Bs11", "Bs12", "Bs13", "Bs14", "Bs15", "Bs16",
    "Mtx1", "Mtx2", "Mtx3", "Mtx4", "Mtx5", "Mtx6", "LR", "M/C",
};

const char* const scrnnames[11] = { "CHAN", "METER", "ROUTE", "SETUP", "LIB",   "FX",
                                    "MON",  "USB",   "SCENE", "ASSIGN", "LOCK" };
const char* const pgnChan[] = { "HOME", "CONFIG", "GATE", "DYN", "EQ", "MIX", "MAIN" };
const char* const pgnMeter[] = { "CHANNEL", "MIXBUS", "AUX/FX", "IN/OUT", "RTA", "AMIX" };
const char* const pgnRoute[] = { "HOME", "AES50A", "AES50B", "CARDOUT", "XLROUT", "ANAOUT", "AUXOUT", "LumaOUT", "USER" };
const char* const pgnSetup[] = { "GLOB", "CONF", "REMOTE", "NETW", "NAMES", "PREAMPS", "CARD" };
const char* const pgnLib[] = { "CHAN", "EFFECT", "ROUTE" };
const char* const pgnFx[] = { "HOME", "FX1", "FX2", "FX3", "FX4", "FX5", "FX6", "FX7", "FX8" };
const char* const pgnMon[] = { "MONITOR", "TALKA", "TALKB", "OSC" };
const char* const pgnUsb[] = { "HOME", "CONFIG" };
const char* const pgnScene[] = { "HOME", "SCENES", "BITS", "PARSAFE", "CHNSAFE", "MIDI" };
const char* const pgnAssign[] = { "HOME", "SETA", "SETB", "SETC" };
const char* const pgnLock[] = { "LOCK" };

struct PageTexts
{
    const char* const* texts;
    int count;
};
// Row i holds the pages of scrnnames[i], so both tables must change together. The counts are
// written by hand and must follow the arrays above; one too large would reach past the end of its
// texts.
const PageTexts pgn[11] = { { pgnChan, 7 },  { pgnMeter, 6 }, { pgnRoute, 9 },  { pgnSetup, 7 },
                            { pgnLib, 3 },   { pgnFx, 9 },    { pgnMon, 4 },    { pgnUsb, 2 },
                            { pgnScene, 6 }, { pgnAssign, 4 }, { pgnLock, 1 } };

// The console has a third lock state that it never names; the editor shows it
// as "LOCK" so that it can be written to and read from text lines.
const char* const ccslock[3] = { "OFF", "ON", "LOCK" };
const char* const ccsrtamode[2] = { "BAR", "SPEC" };
const char* const ccsstate[7] = { "STOP", "PPAUSE", "PLAY", "RPAUSE", "REC", "FF", "REW" };
// The position of a text is its value, and the two recorders differ: REC is 3 here but 4 in
// ccsstate.
const char* const ccsurecstate[4] = { "STOP", "PPAUSE", "PLAY", "REC" };
const char* const ccsaction[2] = { "-", "GO" };
const char* const ccbattstate[3] = { "NONE", "GOOD", "LOW" };
const char* const ccsdstate[5] = { "NONE", "READY", "PROTECT", "ERASE", "ERROR" };

// In milliseconds, one short of 100 hours: 99 h 59 min 59.999 s.
constexpr int maxTime = 359999999;

Cparam* addEnum(Cnode* node, const char* name, int index, const char* const* texts, int count)
{
    return node->add(Cparam::makeEnum(name, index, texts, count));
}

Cparam* addOnOff(Cnode* node, const char* name, int index = 0) { return addEnum(node, name, index, ccsonoff, 2); }
} // namespace

// ---------------------------------------------------------------- small nodes

Cheadamp::Cheadamp(int number)
    : Cnode(node_name("%03d", number), NODE_HEADAMP, number), model(number < localCount ? 2 : 0)
{
    // Local preamps start with model 2, the others with model 0, for which update takes the step
    // from the gain's own range and refreshFedStrips does nothing.
    gain = add(Cparam::makeLin("gain", number, 144, -12.0f, 60.0f, "%+.1f", UNIT_DB));
    phantom = addOnOff(this, "phantom", number);
}

namespace
{
// Preamp models of the stage boxes: dB per hardware step, dB of step 0 and
// the usable step range.
struct Tpreampmodel
{
    float step;
    float base;
    int lowest;
    int highest;
};

// Indexed by model - 1. Model 2 reaches from -2 dB at step 0 to 45.5 dB at step 19; model 1 starts
// at step 2, which is -14 + 2 * 6 = -2 dB.
constexpr Tpreampmodel preampModels[4] = {
    { 6.0f, -14.0f, 2, 11 },
    { 2.5f, -2.0f, 0, 19 },
    { 2.5f, -2.5f, 0, 19 },
    { 3.0f, -3.0f, 0, 15 },
};
} // namespace

// Splits the gain into whole hardware steps (coarse) and the rest in dB (fine), then refreshes the
// strips this preamp feeds. With model 2 and a gain of 10 dB, 12.01 / 2.5 is cut to 4 steps, which
// make 8 dB, so fine is 2 dB.
void Cheadamp::update()
{
    if (gain == nullptr)
        return;
    if (index < localCount)
        model = 2;
    const float db = gain->getFloat();
    if (model >= 1 && model <= 4)
    {
        const Tpreampmodel& row = preampModels[model - 1];
        step = row.step;
        base = row.base;
        // The 0.01 dB keeps a gain lying on a step from being cut to the step below by float
        // rounding. Beyond the usable steps coarse stops at the limit and fine takes the whole
        // rest: 60 dB with model 2 gives step 19, or 45.5 dB, and 14.5 dB fine.
        const int steps = static_cast<int>((db - base + 0.01f) / step);
        coarse = steps < row.lowest ? row.lowest : (steps > row.highest ? row.highest : steps);
        fine = db - (static_cast<float>(coarse) * step + base);
    }
    else
    {
        float high = 0.0f;
        // Writes the lower end of the gain's range into base; one step is then the range divided
        // by the step count, with zero guarded in both divisions.
        gain->getFloatRange(base, high);
        const int steps = gain->stepCount();
        step = steps > 0 ? (high - base) / static_cast<float>(steps) : 0.0f;
        fine = 0.0f;
        coarse = step > 0.0f ? static_cast<int>((db - base + 0.01f) / step) : 0;
    }
    refreshFedStrips();
}

// Goes through strips 0 to 39, the channels and aux inputs, and recalculates those whose source
// resolves to this preamp. The strip's preamp is updated before trim is notified, so that whatever
// reacts finds it up to date.
void Cheadamp::refreshFedStrips()
{
    if (root == nullptr || model == 0)
        return;
    for (int i = 0; i < 40; ++i)
    {
        Cchannel* strip = root->strips[i];
        if (get_headamp(strip->config->source->value - 1, false) != this)
            continue;
        strip->preamp->update();
        strip->preamp->trim->notify(strip->preamp->trim);
    }
}

Cuserpar::Cuserpar(int number) : Cnode(node_name("%02d", number + 1), NODE_USERPAR, number)
{
    value = add(Cparam::makeInt("value", number, 0, 127));
}

void Cuserpar::bind(char type, int channel, int number)
{
    msgtype = type;
    midichan = channel;
    midinum = number;
}

// Copies this control's value to the others bound to the same MIDI message, as they stand for one
// value. Types C and N need the same channel and number. A program change reaches only encoders on
// its channel: a button with number 5, once its value is 64 or more, sets them to 5, while an
// encoder at 20 sets the other encoders to 20. A channel or number outside the MIDI range counts
// as unbound.
void Cuserpar::update()
{
    if (root == nullptr || midichan < 1 || midichan > 16 || midinum < 0 || midinum > 127)
        return;
    const bool encoder = index >= firstEncoder;
    // toupper is undefined for negative values, hence the cast. Matching ignores case, but only a
    // capital P passes a program change on, so a control with a lower-case p can follow but not
    // lead.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(msgtype)));
    const bool shared = letter == 'C' || letter == 'N';
    // A program change goes out when a button is pressed, or with an encoder's value.
    const bool programChange = msgtype == 'P' && (encoder || value->value >= 64);
    if (!shared && !programChange)
        return;
    for (Cuserpar* other : root->stat->userpar)
    {
        if (other == this || other->midichan != midichan ||
            std::toupper(static_cast<unsigned char>(other->msgtype)) != letter)
            continue;
        if (shared && other->midinum == midinum)
            other->value->setInt(value->value);
        else if (programChange && other->index >= firstEncoder)
            other->value->setInt(encoder ? value->value : midinum);
    }
}

Ctape::Ctape() : Cnode("tape", NODE_TAPE, 0)
{
    state = addEnum(this, "state", 0, ccsstate, 7);
    title = add(Cparam::makeString("title", 1, 32));
    path = add(Cparam::makeString("path", 1, 32));
    etime = add(Cparam::makeInt("etime", 2, 0, 35999, "%d", UNIT_S));
    rtime = add(Cparam::makeInt("rtime", 2, -1000, 35999, "%d", UNIT_S));
    rtime->setInt(0);
}

Curec::Curec() : Cnode("urec", NODE_TAPE, 0)
{
    // Times here are in milliseconds, while Ctape counts seconds, so values cannot be copied
    // between the two unscaled.
    state = addEnum(this, "state", 0, ccsurecstate, 4);
    etime = add(Cparam::makeInt("etime", 1, 0, maxTime, "%d", UNIT_MS));
    rtime = add(Cparam::makeInt("rtime", 2, 0, maxTime, "%d", UNIT_MS));
}

// ---------------------------------------------------------------- -stat

namespace
{
using S = Cstate;
// Each row ties a member of Cstate to the definition of its parameter; the constructor hands the
// whole table to addMembers, so a new plain parameter needs a row here and a member in the class.
const Tmember<Cstate> stateRows[] = {
    { &S::selidx, defEnum("selidx", ccsselidx).at(100) },
    { &S::chfaderbank, defInt("chfaderbank", 0, 79).at(101) },
    { &S::grpfaderbank, defInt("grpfaderbank", 0, 3).at(102) },
    { &S::sendsonfader, defEnum("sendsonfader", ccsonoff).at(103) },
    { &S::bussendbank, defInt("bussendbank", 0, 3) },
    { &S::eqband, defInt("eqband", 0, 5) },
    { &S::solo, defEnum("solo", ccsonoff) },
    { &S::soloact, defEnum("soloact", ccsonoff) },
    { &S::keysolo, defEnum("keysolo", ccsonoff) },
    { &S::userbank, defInt("userbank", 0, 2) },
    { &S::autosave, defEnum("autosave", ccsonoff) },
    { &S::lock, defEnum("lock", ccslock).at(106) },
    { &S::usbmounted, defEnum("usbmounted", ccsonoff).at(1) },
    { &S::remote, defEnum("remote", ccsonoff).at(104) },
    { &S::rtamodeeq, defEnum("rtamodeeq", ccsrtamode) },
    { &S::rtamodegeq, defEnum("rtamodegeq", ccsrtamode) },
    { &S::rtaeqpre, defEnum("rtaeqpre", ccsonoff) },
    { &S::rtageqpost, defEnum("rtageqpost", ccsonoff) },
    { &S::rtasource, defInt("rtasource", 0, 195) },
    { &S::kcardtype, defInt("kcardtype", 0, 13) },
    { &S::kcardsync, defEnum("kcardsync", ccsonoff) },
    { &S::geqonfdr, defEnum("geqonfdr", ccsonoff) },
    { &S::geqpos, defInt("geqpos", 0, 2103).at(105) },
};
} // namespace

Cstate::Cstate() : Cnode("-stat", NODE_PLAIN, 0)
{
    addMembers(this, stateRows, 0, 0);
    addScreen();
    addGroups();
}

void Cstate::addScreen()
{
    Cnode* node = add(new Cnode("screen", NODE_SCREEN, 0));
    screen = addEnum(node, "screen", 0, scrnnames, screens);
    mutegrp = addOnOff(node, "mutegrp");
    utils = addOnOff(node, "utils");
    for (int i = 0; i < screens; ++i)
    {
        // Each screen has its own node with one page parameter, and the texts depend on the
        // screen: value 4 is EQ in page[0] but XLROUT in page[2].
        Cnode* pageNode = node->add(new Cnode(scrnnames[i], NODE_PAGE, i));
        page[i] = addEnum(pageNode, "page", i, pgn[i].texts, pgn[i].count);
    }
}

void Cstate::addGroups()
{
    Cnode* aes50 = add(new Cnode("aes50", NODE_AES50, 0));
    aes50A = aes50->add(Cparam::makeString("A", 0, 16));
    aes50B = aes50->add(Cparam::makeString("B", 1, 16));
    aes50state = aes50->add(Cparam::makeInt("state", 2, 0, 31));

    Cnode* sw = add(new Cnode("solosw", NODE_SOLOSW, 0));
    for (int i = 0; i < soloSwitches; ++i)
        solosw[i] = addOnOff(sw, node_name("%02d", i + 1), i);
    for (Cparam* p : solosw)
        p->setInt(0);

    Cnode* talk = add(new Cnode("talk", NODE_TALK, 0));
    talkA = addOnOff(talk, "A", 0);
    talkB = addOnOff(talk, "B", 1);
    Cnode* osc = add(new Cnode("osc", NODE_OSC, 0));
    oscOn = addOnOff(osc, "on");
    tape = add(new Ctape());
    Cnode* pars = add(new Cnode("userpar", NODE_PLAIN, 0));
    for (int i = 0; i < userpars; ++i)
        userpar[i] = pars->add(new Cuserpar(i));
    urec = add(new Curec());
}

// ---------------------------------------------------------------- -action

namespace
{
using A = Caction;
// Where a range begins at -1 the row also starts there, because 0 is itself a choice within the
// range and cannot stand for none.
const Tmember<Caction> actionRows[] = {
    { &A::setip, defEnum("setip", ccsaction) },
    { &A::setclock, defString("setclock", 14).at(1) },
    { &A::initall, defEnum("initall", ccsaction) },
    { &A::initlib, defEnum("initlib", ccsaction) },
    { &A::initshow, defEnum("initshow", ccsaction) },
    { &A::savestate, defEnum("savestate", ccsaction) },
    { &A::goscene, defInt("goscene", -1, 99).startAt(-1) },
    { &A::gosnippet, defInt("gosnippet", -1, 99).startAt(-1) },
    { &A::gocue, defInt("gocue", -1, 499).startAt(-1) },
    { &A::undopt, defEnum("undopt", ccsaction).setTo(1) },
    { &A::doundo, defEnum("doundo", ccsaction) },
    { &A::playtrack, defInt("playtrack", -1, 1).startAt(-1) },
    { &A::recselect, defInt("recselect", 0, 256) },
    { &A::homescreen, defInt("homescreen", 0, 1) },
    { &A::clearsolo, defInt("clearsolo", 0, 1) },
    { &A::setprebus, defInt("setprebus", 0, 6) },
    { &A::setsrate, defInt("setsrate", 0, 2) },
    { &A::setrtasrc, defInt("setrtasrc", -1, 195).startAt(-1) },
    { &A::editname, defInt("editname", 0, 1) },
    { &A::pastepreset, defInt("pastepreset", 0, 1) },
    { &A::selsession, defInt("selsession", 0, 100) },
    { &A::selmarker, defInt("selmarker", 0, 100) },
    { &A::delsession, defInt("delsession", 0, 100) },
    { &A::delmarker, defInt("delmarker", 0, 100) },
    { &A::savemarker, defInt("savemarker", 0, 100) },
    { &A::addmarker, defInt("addmarker", 0, 1) },
    { &A::setposition, defInt("setposition", 0, maxTime, "%d", UNIT_MS) },
    { &A::clearalert, defInt("clearalert", 0, 1) },
    { &A::formatcard, defInt("formatcard", 0, 1) },
};
} // namespace

Caction::Caction() : Cnode("-action", NODE_ACTION, 0) { addMembers(this, actionRows, 0, 0); }

// ---------------------------------------------------------------- -insert

const char* const Cinshelper::insertstr[points] = { "fx1L", "fx1R", "fx2L", "fx2R", "fx3L", "fx3R", "fx4L", "fx4R",
                                                    "fx5L", "fx5R", "fx6L", "fx6R", "fx7L", "fx7R", "fx8L", "fx8R",
                                                    "aux1", "aux2", "aux3", "aux4", "aux5", "aux6" };

Cinshelper::Cinshelper() : Cnode("-insert", NODE_PLAIN, 0)
{
    for (int i = 0; i < points; ++i)
        ins[i] = add(Cparam::makeInt(insertstr[i], i, 0, 56));
}

// The strip each insert point was last given to, or -1 for none. When update runs, ins[p] already
// holds the new value, so this is where the previous owner is found. It lies outside the class and
// is thus shared by every Cinshelper.
int insert_chn[Cinshelper::points] = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };

namespace
{
// Index of main stereo in Croot::strips, and the code that stripOfCode turns into it: 55 + 15 =
// 70.
constexpr int mainStereo = 70;
constexpr int mainStereoCode = 55;

// Strip code of an insert point: 1-32 channels, 33-48 buses, 49-54 matrices,
// 55 and 56 the mains.
int stripOfCode(int code) { return code < 33 ? code - 1 : code + 15; }
} // namespace

// Brings the strips in line after point p was given a new value: releases the old owner, takes the
// new strip away from another point it held, then tells the strip its point. If code 5 moves from
// point 0 to point 2, point 0 is cleared and strip 4 gets sel 3. A helper that is not the one in
// the current tree does nothing.
void Cinshelper::update(int p)
{
    if (p < 0 || p >= points || root == nullptr || root->insert != this)
        return;
    // Flipping the lowest bit gives the other side of a pair: points 4 and 5 belong together.
    const int partner = p ^ 1;
    // Must come before the value is read, since it may write ins[p] again, and before
    // insert_chn[p], its record of the old owner, is replaced.
    releaseOwner(p);
    const int v = ins[p]->value;
    if (v == 0)
    {
        insert_chn[p] = -1;
        return;
    }
    // Code 33 gives strip 48, the first bus, and 49 gives 64, the first matrix; strips 32 to 47,
    // the aux inputs and effect returns, have no code.
    const int c = stripOfCode(v);
    // The same strip in a second point loses that point; main stereo keeps
    // both sides of its pair.
    for (int f = 0; f < points; ++f)
    {
        if (f == p || ins[f]->value != v)
            continue;
        if (!(c == mainStereo && f == partner))
        {
            if (insert_chn[f] == mainStereo)
                ins[f ^ 1]->setInt(0);
            ins[f]->setInt(0);
        }
        break;
    }
    if (c == mainStereo)
        ins[partner]->setInt(mainStereoCode);
    // The strip counts points from 1, so point 0 is stored as 1 and 0 is left for none.
    root->strips[c]->insert->sel->setInt(p + 1);
    insert_chn[p] = c;
}

// Takes point p away from the strip recorded for it. Main stereo gives up the other side of the
// pair too. A strip whose sel no longer names this point has already moved on and is left alone,
// as switching it off would undo its new choice.
void Cinshelper::releaseOwner(int p)
{
    const int o = insert_chn[p];
    if (o < 0)
        return;
    if (o == mainStereo && ins[p ^ 1]->value == mainStereoCode)
    {
        ins[p ^ 1]->setInt(0);
        // Clearing the partner can come back through update and release this point as well; then
        // nothing is left to do.
        if (insert_chn[p] < 0)
            return;
    }
    Cchinsert* owner = root->strips[o]->insert;
    if (owner->sel->value != p + 1)
        return;
    // Switching the owner off clears the point; it is given back its new value.
    const int w = ins[p]->value;
    owner->on->setInt(0);
    owner->sel->setInt(0);
    ins[p]->setInt(w);
}

// ---------------------------------------------------------------- -urec

Curecsession::Curecsession(int entry) : Cnode(node_name("%03d", entry + 1), NODE_PLAIN, entry)
{
    name = add(Cparam::makeString("name", 1, 32));
}

Curecmarker::Curecmarker(int entry) : Cnode(node_name("%03d", entry + 1), NODE_PLAIN, entry)
{
    time = add(Cparam::makeInt("time", 0, 0, maxTime, "%d", UNIT_MS));
}

namespace
{
using U = Curechelper;
const Tmember<Curechelper> urecRows[] = {
    { &U::sessionmax, defInt("sessionmax", 0, 100).at(1) },
    { &U::markermax, defInt("markermax", 0, 100).at(2) },
    { &U::sessionlen, defInt("sessionlen", 0, maxTime, "%d", UNIT_MS).at(3) },
    { &U::sessionpos, defInt("sessionpos", 0, 100).at(4) },
    { &U::markerpos, defInt("markerpos", 0, 100).at(5) },
    { &U::batterystate, defEnum("batterystate", ccbattstate).at(6) },
    { &U::srate, defInt("srate", 0, 1).at(7) },
    { &U::tracks, defInt("tracks", 0, 32).at(8) },
    { &U::sessionspan, defInt("sessionspan", 0, 3).at(9) },
    { &U::sessionoffs, defInt("sessionoffs", 0, maxTime, "%d", UNIT_MS).at(10) },
    { &U::sd1state, defEnum("sd1state", ccsdstate) },
    { &U::sd2state, defEnum("sd2state", ccsdstate) },
    { &U::sd1info, defString("sd1info", 32) },
    { &U::sd2info, defString("sd2info", 32) },
    { &U::errormessage, defString("errormessage", 32) },
    { &U::errorcode, defInt("errorcode", 0, 36) },
};
} // namespace

Curechelper::Curechelper() : Cnode("-urec", NODE_PLAIN, 0)
{
    addMembers(this, urecRows, 0, 0);
    Cnode* sessions = add(new Cnode("session", NODE_PLAIN, 0));
    for (int i = 0; i < entries; ++i)
        session[i] = sessions->add(new Curecsession(i));
    Cnode* markers = add(new Cnode("marker", NODE_PLAIN, 0));
    for (int i = 0; i < entries; ++i)
        marker[i] = markers->add(new Curecmarker(i));
}

// ---------------------------------------------------------------- -libs

Clibs::Clibs() : Cnode("-libs", NODE_LIBS, 0)
{
    static const char* const groups[libraries] = { "ch", "fx", "r" };
    for (int type = 0; type < libraries; ++type)
    {
        Cnode* group = add(new Cnode(groups[type], NODE_LIBS, 0));
        // Slots count from 1 within a library, while the array runs through all libraries in the
        // order of groups: slot 1 of "fx" is at index perLibrary.
        for (int slot = 1; slot <= perLibrary; ++slot)
            slots[type * perLibrary + slot - 1] = group->add(new Clibpreset(slot, "", type));
    }
}

// ---------------------------------------------------------------- root

Croot::Croot() : Cnode("/", NODE_ROOT, 0)
{
    // The configuration is built from the finished strips but listed first.
    Cnode* ch = addStrips("ch", NODE_CH, 0, 32);
    // The index ranges are fixed: 0-31 channels, 32-39 aux inputs, 40-47 effect returns, 48-63
    // buses, 64-69 matrices, 70 and 71 the mains. ccsselidx, stripOfCode and refreshFedStrips
    // count on them.
    Cnode* auxin = addStrips("auxin", NODE_AUXIN, 32, 8);
    Cnode* fxrtn = addStrips("fxrtn", NODE_FXRTN, 40, 8);
    Cnode* bus = addStrips("bus", NODE_BUS, 48, 16);
    Cnode* mtx = addStrips("mtx", NODE_MTX, 64, 6);
    Cnode* main = new Cnode("main", NODE_MAIN, 0);
    mainst = strips[70] = main->add(new Cchannel("st", 70, NODE_MAIN));
    mainm = strips[71] = main->add(new Cchannel("m", 71, NODE_MAIN));
    Cnode* dca = new Cnode("dca", NODE_PLAIN, 0);
    for (int i = 0; i < 8; ++i)
        dcas[i] = dca->add(new Cdca(i));

    // Needs the filled strips array, and must itself exist before addOutputs, which hands the
    // outputs to config->orbo.
    config = add(new Cconfig(strips));
    for (Cnode* group : { ch, auxin, fxrtn, bus, mtx, main, dca })
        add(group);
    addEffects();
    addOutputs();
    addHeadamps();
    prefs = add(new Cprefs());
    show = add(new Cshow());
    libs = add(new Clibs());
    stat = add(new Cstate());
    action = add(new Caction());
    insert = add(new Cinshelper());
    urec = add(new Curechelper());
    pcshow = add(new Cshow());
    guiprefs = add(new Clocalprefs());
}

// Creates the strips of one group and enters them in strips from index first on, so bus/03 is
// strips[50]. The container is returned unattached: the caller must add it to the tree, which lets
// the configuration come before it.
Cnode* Croot::addStrips(const char* group, int kind, int first, int count)
{
    Cnode* container = new Cnode(group, NODE_PLAIN, 0);
    for (int i = 0; i < count; ++i)
        strips[first + i] =
            container->add(new Cchannel(node_name("%02d", i + 1), first + i, static_cast<Tnodetype>(kind)));
    return container;
}

void Croot::addEffects()
{
    Cnode* fx = add(new Cnode("fx", NODE_PLAIN, 0));
    for (int slot = 0; slot < 8; ++slot)
        fxunits[slot] = fx->add(new Cfxunit(slot));
}

void Croot::addOutputs()
{
    // Each first is the sum of the counts before it, 42 outputs in all, so a changed count shifts
    // the rows below. An output gets both its overall index and its number within the group: the
    // third aux output has 18 and 3.
    static const struct
    {
        const char* name;
        int first;
        int count;
    } groups[] = { { "main", 0, 16 }, { "aux", 16, 6 }, { "luma", 22, 16 }, { "aes", 38, 2 }, { "rec", 40, 2 } };
    Cnode* node = add(new Cnode("outputs", NODE_PLAIN, 0));
    for (const auto& g : groups)
    {
        Cnode* group = node->add(new Cnode(g.name, NODE_PLAIN, 0));
        for (int i = 0; i < g.count; ++i)
            outputs[g.first + i] = group->add(new Coutputs(g.first + i, i + 1));
    }
    // Personal-mixer channels fed from outputs find their strips here.
    config->orbo->outputs = outputs;
}

void Croot::addHeadamps()
{
    Cnode* node = add(new Cnode("headamp", NODE_PLAIN, 0));
    for (int i = 0; i < headampCount; ++i)
    {
        // Every preamp is created and can be reached through headamps, but only the first
        // headampsAddressed become children of the node; a walk through the tree does not meet the
        // others.
        headamps[i] = new Cheadamp(i);
        if (i < headampsAddressed)
            node->add(headamps[i]);
    }
}

// ---------------------------------------------------------------- state paths

const char* const state_path[statePathCount] = {
    "-prefs", "-libs/ch", "-libs/fx", "-libs/r", "-show/prepos", "config", "ch/01", "ch/02",
    "ch/03", "ch/04", "ch/05", "ch/06", "ch/07", "ch/08", "ch/09", "ch/10",
    "ch/11", "ch/12", "ch/13", "ch/14", "ch/15", "ch/16", "ch/17", "ch/18",
    "ch/19", "ch/20", "ch/21", "ch/22", "ch/23", "ch/24", "ch/25", "ch/26",
    "ch/27", "ch/28", "ch/29", "ch/30", "ch/31", "ch/32", "auxin/01", "auxin/02",
    "auxin/03", "auxin/04", "auxin/05", "auxin/06", "auxin/07", "auxin/08", "fxrtn/01", "fxrtn/02",
    "fxrtn/03", "fxrtn/04", "fxrtn/05", "fxrtn/06", "fxrtn/07", "fxrtn/08", "bus/01", "bus/02",
    "bus/03", "bus/04", "bus/05", "bus/06", "bus/07", "bus/08", "bus/09", "bus/10",
    "bus/11", "bus/12", "bus/13", "bus/14", "bus/15", "bus/16", "mtx", "main",
    "dca", "fx", "outputs", "headamp",
};
