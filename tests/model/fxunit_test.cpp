// Effect slots: type choices, reconfiguration on a type change offline and
// online, the parameters' texts and OSC values, surface feedback, and the
// editor's view-state node.
#include "common/effect_slots.h"
#include "model/fxunit.h"
#include "model/os_msg.h"

#include <gtest/gtest.h>
#include <osc/OscReceivedElements.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Records what the slots ask of the link and the surface.
struct HookLog
{
    // The answer of the connected hook, read at each call, so a test can raise or drop the link
    // halfway through.
    bool online = false;
    // Counts from 1, unlike the unit array: 2 means unit[1]. With 0 no slot is on the surface.
    int surfaceSlot = 0;
    std::vector<std::string> requests;
    std::vector<const Cparam*> requestsAfter; // the change each request waits for
    // Parameter number counted from 1, value index, and number of positions.
    std::vector<std::tuple<int, int, int>> shown;
    int typeChanges = 0;
};
// Stands at namespace scope so that the hook lambdas can use it without capturing anything.
HookLog hookLog;

// Starts from an empty log, so counts and requests of an earlier test cannot leak in, then routes
// all five hooks into it.
void installHooks()
{
    hookLog = HookLog{};
    fx_hooks.connected = [] { return hookLog.online; };
    fx_hooks.requestNode = [](const char* path, const Cparam* after) {
        // The two vectors grow together: entry n of requestsAfter belongs to entry n of requests.
        hookLog.requests.emplace_back(path);
        hookLog.requestsAfter.push_back(after);
    };
    fx_hooks.surfaceSlot = [] { return hookLog.surfaceSlot; };
    fx_hooks.showOnSurface = [](int parameter, int value, int count) {
        hookLog.shown.emplace_back(parameter, value, count);
    };
    fx_hooks.surfaceTypeChanged = [] { ++hookLog.typeChanges; };
}

// The console's "fx" branch on its own: /fx/1 ... /fx/8.
class FxSlots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Hooks go in before any slot is built, so whatever a slot asks during the test is
        // answered by the log.
        installHooks();
        Cnode* fx = root.add(new Cnode("fx", NODE_PLAIN, 0));
        for (int slot = 0; slot < 8; ++slot)
            unit[slot] = fx->add(new Cfxunit(slot));
        // Runs once all eight slots hang in the tree, so that every node gets its full path, such
        // as /fx/8/par/64.
        root.createPath();
    }
    void TearDown() override
    {
        // Both globals outlive the fixture. Without this reset, qmain would keep the address of a
        // queue local to the finished test, and later tests would inherit the hooks.
        fx_hooks = FxHooks{};
        ui::qmain = nullptr;
    }

    // Selects the type named name in slot (0-7) through the setter.
    void select(int slot, const char* name)
    {
        // The setter takes a position in the slot's list, not an effect code. A name that is not
        // offered ends only this helper; the calling test runs on with the old type.
        const int position = effect_slots::positionOf(slot, name);
        ASSERT_GE(position, 0) << name << " not offered in slot " << slot + 1;
        unit[slot]->type->setInt(position);
    }

    Cnode root{ "/", NODE_ROOT, 0 };
    // Indexed from 0, so unit[0] is /fx/1. The pointers refer to nodes in the tree under root.
    Cfxunit* unit[8] = {};
};

std::string text(const Cparam* p)
{
    char out[256];
    p->getString(out);
    return out;
}

// The values of a slot's par node as the text line format writes them.
std::string parValues(const Cfxunit* u)
{
    std::string line;
    // Every value gets a leading space, the first one too, so expected lines also begin with a
    // space.
    for (const Cfxpar* p : u->pars)
        line += " " + text(p);
    return line;
}

float oscFloat(const Cparam* p)
{
    char buffer[1500];
    const int size = p->getOscMessage(buffer);
    // Parses the bytes again with the OSC library, which checks the encoding as a receiver would
    // see it. The parsed message refers to buffer instead of copying it, and AsFloat throws if the
    // argument has another type.
    osc::ReceivedMessage message(osc::ReceivedPacket(buffer, size));
    EXPECT_STREQ(message.AddressPattern(), p->path);
    return message.ArgumentsBegin()->AsFloat();
}
} // namespace

TEST_F(FxSlots, TypeChoicesFollowTheSlotsOfferedList)
{
    // max is the last valid position, so 61 offered types give 60 and 34 give 33.
    EXPECT_EQ(unit[0]->type->max, 60);
    EXPECT_EQ(unit[4]->type->max, 33);
    EXPECT_EQ(unit[0]->type->getStringRef(), std::string("HALL"));
    EXPECT_EQ(unit[4]->type->getStringRef(), std::string("GEQ2"));
    // Position 0 in slot 5 is GEQ2, and code() translates it through that slot's list into effect
    // code 24.
    EXPECT_EQ(unit[4]->code(), 24);
    unit[2]->type->setInt(60);
    EXPECT_EQ(text(unit[2]->type), "PIT");
    EXPECT_EQ(unit[2]->code(), 12);
}

TEST_F(FxSlots, LayoutOfTheSlotNodes)
{
    // Slots 1 to 4 have a source node and slots 5 to 8 do not; the two sides of that boundary are
    // checked.
    EXPECT_NE(root.locateChild("fx/4/source/l"), nullptr);
    EXPECT_EQ(root.locateChild("fx/5/source"), nullptr);
    EXPECT_EQ(unit[3]->source->l->max, 17);
    EXPECT_EQ(text(unit[3]->source->r), "INS");
    EXPECT_EQ(root.locateChild("fx/2/par/05"), unit[1]->pars[4]);
    // The index packs the parameter, counted from 0, above the slot in the low byte: parameter 5
    // of slot 2 gives 4 * 256 + 1 = 1025.
    EXPECT_EQ(unit[1]->pars[4]->index, 4 * 256 + 1);
    EXPECT_EQ(unit[1]->par->kind, NODE_PAR);
    EXPECT_EQ(unit[1]->kind, NODE_FX);
    EXPECT_EQ(std::string(unit[7]->pars[63]->path), "/fx/8/par/64");
    // No effect code is -1, so the first type chosen online always differs from it and leads to a
    // request.
    EXPECT_EQ(unit[0]->lastcode, -1);
}

TEST_F(FxSlots, HallOfflineWritesItsDefaults)
{
    // A new slot already stands at position 0, which is HALL. Setting the same position again must
    // still configure the parameters and write the defaults.
    select(0, "HALL");
    std::string expected = " 20 1.57 60 5k74 25 0.0 83 7k2 0.95 25 50 30";
    // HALL defines 12 parameters; the other 52 of the 64 are unused and read as 0.
    for (int i = 0; i < 52; ++i)
        expected += " 0";
    EXPECT_EQ(parValues(unit[0]), expected);

    const Cfxpar* decay = unit[0]->pars[1];
    EXPECT_EQ(decay->kind, PARAM_LOG);
    EXPECT_EQ(decay->max, 50);
    EXPECT_EQ(decay->unit, UNIT_S);
    EXPECT_EQ(decay->value, 32);
    // The OSC value is the index divided by max, here 32 / 50 = 0.64, and not the 1.57 that is
    // displayed.
    EXPECT_FLOAT_EQ(oscFloat(decay), 32.0f / 50.0f);
}

TEST_F(FxSlots, ChangingTheTypeReconfiguresNamesRangesAndDefaults)
{
    select(0, "HALL");
    select(0, "LIM");
    const fxparcfg* lim = Cfxdsp::fxparcfg_LIM;
    // LIM has eight parameters, and offline each is marked valid because its default was written.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(unit[0]->pars[i]->valid, true) << lim[i].name;

    const Cfxpar* inGain = unit[0]->pars[0];
    EXPECT_EQ(inGain->kind, PARAM_LIN);
    EXPECT_EQ(inGain->max, 36);
    EXPECT_EQ(inGain->unit, UNIT_DB);
    EXPECT_EQ(text(inGain), "0.0");

    const Cfxpar* stLink = unit[0]->pars[6];
    EXPECT_EQ(std::string(lim[6].name), "STLink");
    EXPECT_EQ(stLink->kind, PARAM_ENUM);
    EXPECT_EQ(stLink->max, 1);
    // For a choice the default is an index, so 1 selects the second text, ON.
    EXPECT_EQ(stLink->value, 1);
    EXPECT_EQ(text(stLink), "ON");
    EXPECT_EQ(text(unit[0]->pars[5]), "662");
    // HALL's twelfth parameter is beyond LIM's eight.
    EXPECT_EQ(unit[0]->pars[11]->max, 0);
}

TEST_F(FxSlots, PitchShifterLeavesTheRestInert)
{
    select(0, "PIT");
    // Defaults between two steps take the nearest: LoCut 50 Hz shows 52, HiCut
    // 16 kHz shows 15k8.
    EXPECT_EQ(parValues(unit[0]).substr(0, 24), " 0 0 5.0 52 15k8 100 0 0");
    for (int i = 6; i < 64; ++i)
    {
        const Cfxpar* p = unit[0]->pars[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p->kind, PARAM_LIN);
        EXPECT_EQ(p->min, 0);
        EXPECT_EQ(p->max, 0);
        EXPECT_EQ(p->fmin, 0.0f);
        EXPECT_EQ(p->fmax, 0.0f);
        EXPECT_EQ(p->unit, UNIT_NONE);
        EXPECT_EQ(text(p), "0");
        // Index over max would be 0 / 0 for an unused parameter, so the OSC value needs its own
        // answer for an empty range.
        EXPECT_EQ(oscFloat(p), 0.0f);
    }
}

// GEQ2 uses all 64 parameters, the upper limit of a slot, so no unused tail may remain.
TEST_F(FxSlots, SixtyFourParameterTypesLeaveNothingInert)
{
    unit[4]->type->setInt(0);
    ASSERT_EQ(text(unit[4]->type), "GEQ2");
    for (const Cfxpar* p : unit[4]->pars)
    {
        EXPECT_EQ(p->max, 60);
        EXPECT_EQ(text(p), "0.0");
    }
}

TEST_F(FxSlots, DisplayTextsOfTheFormats)
{
    struct Case
    {
        const char* type;
        // Counts from 1, as on the effect's own parameter list; the array access below subtracts
        // 1.
        int parameter;
        float value;
        const char* shown;
    };
    const Case cases[] = {
        { "HALL", 4, 20000, "20k00" },    // "%.1kf" at the top of its range
        { "HALL", 4, 1000, "1k00" },      // "%.1kf" at its bottom
        { "HALL", 8, 20000, "20k0" },     // "%.0kf"
        { "HALL", 8, 200, "200" },        // "%.0kf" below a thousand
        { "EXC", 1, 1000, "1k00" },       // "%.1kf"
        { "FILT", 4, 104.7f, "104.7" },   // "%.1kf" below a thousand
        { "CR/R", 6, -100, "-100" },      // "%+.0f"
        { "CR/R", 6, 10, "+10" },
        { "D/RV", 2, 13, "1X" },          // a choice by index
        { "LIM", 5, 0.05f, "0.05" },
        { "VREV", 2, 4.5f, "4.5" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.parameter));
        // Selecting the type for every case puts all parameters back to their defaults, so no case
        // depends on the one before.
        select(0, c.type);
        Cfxpar* p = unit[0]->pars[c.parameter - 1];
        // setFloat takes the real value and moves to a step, so a value in the table must lie on
        // or near one to be shown unchanged. In the k formats the letter replaces the decimal
        // point: 20000 becomes 20k00 or 20k0.
        p->setFloat(c.value);
        EXPECT_EQ(text(p), c.shown);
    }
}

TEST_F(FxSlots, DefaultsAreAnnouncedSoPagesRefresh)
{
    CmessageQueue queue(nullptr, nullptr);
    // Changes are announced into whatever queue qmain points to, so it has to be set before the
    // type is selected.
    ui::qmain = &queue;
    select(1, "PIT");
    int parameterRecords = 0;
    int typeRecords = 0;
    sMSG m;
    while (queue.takeMessage(m))
    {
        EXPECT_EQ(m.kind, MSG_NOTIFY);
        // Each record names only the slot. The sixth parameter's own index would be 5 * 256 + 1 =
        // 1281, yet its record carries 1.
        EXPECT_EQ(m.index, 1);
        parameterRecords += m.type == NODE_PAR;
        typeRecords += m.type == NODE_FX && m.payload == unit[1]->type;
    }
    // PIT defines six parameters, so the 58 unused ones produce no record.
    EXPECT_EQ(parameterRecords, 6);
    EXPECT_EQ(typeRecords, 1);
}

TEST_F(FxSlots, OnlineTheConsoleIsAskedOncePerNewType)
{
    hookLog.online = true;
    select(2, "HALL");
    ASSERT_EQ(hookLog.requests, std::vector<std::string>{ "fx/3/par" });
    // The request waits for the type's own change to reach the console.
    EXPECT_EQ(hookLog.requestsAfter, std::vector<const Cparam*>{ unit[2]->type });
    // lastcode holds the code last asked for, and HALL is code 0. That is why the starting value
    // has to be -1 and not 0.
    EXPECT_EQ(unit[2]->lastcode, 0);
    // Parameters wait for the console's reply: reconfigured but not set.
    EXPECT_EQ(unit[2]->pars[1]->max, 50);
    EXPECT_FALSE(unit[2]->pars[1]->valid);
    EXPECT_EQ(unit[2]->pars[1]->value, 0);

    // An update with the same type finds its code equal to lastcode and sends nothing.
    unit[2]->update();
    EXPECT_EQ(hookLog.requests.size(), 1u);
    // Only the latest code is remembered, so going to AMBI and back to HALL costs two more
    // requests, three in total.
    select(2, "AMBI");
    select(2, "HALL");
    EXPECT_EQ(hookLog.requests.size(), 3u);
    EXPECT_EQ(unit[2]->lastcode, 0);
}

TEST_F(FxSlots, OfflineChangesDoNotTouchTheRequestState)
{
    select(0, "ROOM");
    EXPECT_TRUE(hookLog.requests.empty());
    EXPECT_EQ(unit[0]->lastcode, -1);
}

// Online ROOM, offline HALL with its defaults, online ROOM again: the copy
// holds HALL's values in ROOM's ranges until the console is asked.
TEST_F(FxSlots, ATypeAskedForBeforeAnOfflineChangeIsAskedForAgain)
{
    hookLog.online = true;
    select(0, "ROOM");
    // ROOM has been asked for by now. The offline change to HALL overwrites the values, so the
    // remembered code must stop matching; otherwise the last select would look like a repeat and
    // send no request.
    hookLog.online = false;
    select(0, "HALL");
    hookLog.online = true;
    select(0, "ROOM");
    EXPECT_EQ(hookLog.requests, (std::vector<std::string>{ "fx/1/par", "fx/1/par" }));
}

// A tree that stands for the console (the test stand-in beside a connected
// editor) gives its slot the new type's defaults and asks nobody.
TEST_F(FxSlots, AConsolesOwnSlotTakesTheDefaultsWhileTheLinkIsUp)
{
    // Slot 3, changed while offline, serves as the reference that slot 4 must equal in validity
    // and text.
    select(2, "ROOM"); // offline: the defaults
    hookLog.online = true;
    // Has to be cleared before the type changes, because the setter decides at once between asking
    // and writing defaults.
    unit[3]->followsConsole = false;
    select(3, "ROOM");
    EXPECT_TRUE(hookLog.requests.empty());
    EXPECT_EQ(unit[3]->lastcode, -1);
    for (int i = 0; i < Cfxdsp::numParams; ++i)
    {
        EXPECT_EQ(unit[3]->pars[i]->valid, unit[2]->pars[i]->valid) << i;
        EXPECT_EQ(text(unit[3]->pars[i]), text(unit[2]->pars[i])) << i;
    }
}

TEST_F(FxSlots, TypeChangeClearsTheABLinkAndTellsTheSurface)
{
    unit[4]->ablink = 1;
    select(4, "DES2");
    EXPECT_EQ(unit[4]->ablink, 0);
    // Reported although surfaceSlot is 0: a type change does not depend on which slot the surface
    // shows.
    EXPECT_EQ(hookLog.typeChanges, 1);
}

TEST_F(FxSlots, ParameterChangesReachOnlyTheSurfacesSlot)
{
    select(1, "HALL");
    select(2, "HALL");
    // Set after the selects, since a type change would clear it again.
    unit[1]->ablink = 1;
    hookLog.surfaceSlot = 2;
    hookLog.shown.clear();

    unit[2]->pars[0]->setInt(7);
    EXPECT_TRUE(hookLog.shown.empty());

    unit[1]->pars[3]->setInt(5);
    ASSERT_EQ(hookLog.shown.size(), 1u);
    // Parameter 4 runs from 1k to 20k and its default 5k74 is step 14 of 24, as 1000 * 20^(14/24)
    // is about 5740. So the last value is a count of 25 positions, one more than the highest
    // index.
    EXPECT_EQ(hookLog.shown[0], std::make_tuple(4, 5, 25));
    // A parameter edit does not run the slot's own update.
    EXPECT_EQ(unit[1]->ablink, 1);

    hookLog.surfaceSlot = 0;
    unit[1]->pars[3]->setInt(6);
    EXPECT_EQ(hookLog.shown.size(), 1u);
}

TEST_F(FxSlots, WithoutHooksASlotWorksOffline)
{
    // With every hook unset, the slot has to count as offline and write its defaults, and skip the
    // surface calls.
    fx_hooks = FxHooks{};
    select(5, "LIM");
    EXPECT_EQ(text(unit[5]->pars[6]), "ON");
    unit[5]->pars[6]->setInt(0);
    EXPECT_EQ(text(unit[5]->pars[6]), "OFF");
}

// Every type builds in a slot that offers it, writes its par values and reads
// them back to the same indices.
TEST_F(FxSlots, EveryTypeWritesAndReadsBackItsParLine)
{
    for (int code = 0; code < Cfxdsp::numTypes; ++code)
    {
        const fxdef& d = Cfxdsp::fxdefs[code];
        SCOPED_TRACE(d.name);
        // Flagged types are tried in slot 7, the others in slot 1, because slots 5 to 8 do not
        // offer them.
        const int slot = d.slot58 ? 6 : 0;
        select(slot, d.name);
        ASSERT_EQ(unit[slot]->code(), code);

        std::vector<std::string> tokens;
        std::vector<int> written;
        for (const Cfxpar* p : unit[slot]->pars)
        {
            tokens.push_back(text(p));
            written.push_back(p->value);
        }
        // Moves each parameter away from its written value first, so that a setString which
        // changed nothing would leave the wrong index, unless that value was the maximum already.
        for (Cfxpar* p : unit[slot]->pars)
            p->setInt(p->max);
        for (int i = 0; i < 64; ++i)
        {
            Cfxpar* p = unit[slot]->pars[i];
            EXPECT_TRUE(p->setString(tokens[i].c_str(), static_cast<int>(tokens[i].size()))) << tokens[i];
            // The text is rounded, so reading must find the nearest step: 15k8 has to lead back to
            // the index that printed it.
            EXPECT_EQ(p->value, written[i]) << "parameter " << i + 1 << " " << tokens[i];
        }
    }
}

TEST(FxParDefinition, KindsAndRangesByDefinition)
{
    struct Case
    {
        fxparcfg r;
        int kind;
        int max;
        int unit;
        // The stored scale factor. For a logarithmic range it is the logarithm of max / min per
        // step: ln(20000 / 20) / 50, about 0.138. For the linear case it is 100.
        float fmax;
    };
    static const char* const three[] = { "a", "b", "c" };
    // The rows also cover overrides: a choice drops its unit, and the formats beginning with #
    // force dB. Most kinds turn a step count n into max n - 1, but "#i" keeps 10 as its max.
    const Case cases[] = {
        { { 20, 20000, -51, "%.0f", UNIT_HZ, 1000, "Log", nullptr }, PARAM_LOG, 50, UNIT_HZ,
          std::log(1000.0f) / 50.0f },
        { { 0, 100, 21, "%.0f", UNIT_PERCENT, 50, "Lin", nullptr }, PARAM_LIN, 20, UNIT_PERCENT, 100.0f },
        { { 0, 2, 3, "", UNIT_DB, 1, "Choice", three }, PARAM_ENUM, 2, UNIT_NONE, 0.0f },
        { { 0, 0, 1024, "#f", UNIT_NONE, 0, "Fader", nullptr }, PARAM_FADER, 1023, UNIT_DB, 0.0f },
        { { 0, 0, 10, "#i", UNIT_NONE, 0, "Int", nullptr }, PARAM_INT, 10, UNIT_DB, 0.0f },
        { { 0, 0, 161, "#l", UNIT_NONE, 0, "Level", nullptr }, PARAM_LEVEL, 160, UNIT_DB, 0.0f },
        { { 5, 5, -1, "%.0f", UNIT_NONE, 5, "Single", nullptr }, PARAM_LOG, 0, UNIT_NONE, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.r.name);
        Cfxpar p(0, 1);
        // Gives configure some state to undo: the checks below expect valid and nolink to be false
        // afterwards.
        p.setInt(0);
        p.nolink = true;
        p.configure(c.r);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.min, 0);
        EXPECT_EQ(p.max, c.max);
        EXPECT_EQ(p.unit, c.unit);
        EXPECT_EQ(p.value, 0);
        EXPECT_FALSE(p.valid);
        EXPECT_FALSE(p.nolink);
        EXPECT_NEAR(p.fmax, c.fmax, 1e-6f);
        // The row with steps -1 has a single point, where dividing by the number of steps would
        // mean 0 / 0. It must still yield a number.
        EXPECT_FALSE(std::isnan(p.getFloat()));
    }
}

TEST(FxView, ChildrenOfTheEffectPageState)
{
    Cfxnode node(5);
    EXPECT_EQ(std::string(node.name), "effects");
    EXPECT_EQ(node.kind, NODE_LOCAL);
    EXPECT_EQ(node.index, 5);
    struct Child
    {
        const char* name;
        int kind;
        int max;
    };
    const Child expected[] = {
        { "fxlayer", PARAM_INT, 3 },       { "fxbtn", PARAM_INT, 1 },         { "fxbtn", PARAM_INT, 1 },
        { "fxbtn", PARAM_INT, 1 },         { "fxbtn", PARAM_INT, 1 },         { "fxbtn", PARAM_INT, 1 },
        { "fxbtn", PARAM_INT, 1 },         { "fxbtn", PARAM_INT, 1 },         { "fxbtn", PARAM_INT, 1 },
        { "fxcombisel", PARAM_ENUM, 4 },   { "fxfaircomp_vu", PARAM_INT, 21 }, { "fxulticomp_vu", PARAM_INT, 31 },
        { "fxAB", PARAM_INT, 1 },
    };
    // One layer, eight buttons and four more parameters make 13.
    ASSERT_EQ(node.childCount(), 13);
    for (int i = 0; i < 13; ++i)
    {
        // The cast is unchecked, so every child of this node has to be a parameter.
        const auto* p = static_cast<const Cparam*>(node.childAt(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(p->name), expected[i].name);
        EXPECT_EQ(p->kind, expected[i].kind);
        EXPECT_EQ(p->min, 0);
        EXPECT_EQ(p->max, expected[i].max);
        EXPECT_EQ(p->index, 5);
    }
    // The eight buttons share one name, so only their order tells them apart. fxlayer is child 0,
    // which puts fxbtn[7] at child 8.
    EXPECT_EQ(node.fxbtn[7], node.childAt(8));
    // fxcombisel starts out valid with its first choice, while fxlayer shows 0 but is not valid
    // until something sets it.
    EXPECT_TRUE(node.fxcombisel->valid);
    EXPECT_EQ(text(node.fxcombisel), "low");
    EXPECT_FALSE(node.fxlayer->valid);
    EXPECT_EQ(text(node.fxlayer), "0");
}
