// Effects and routing presets: copied, stored as library slots, recalled
// offline and read back from the tree.
#include "library_env.h"

#include "library/libeffects.h"
#include "library/librouting.h"

#include "model/config.h"
#include "model/fxunit.h"
#include "model/local.h"
#include "model/outputs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace
{
// Fixture for moving preset text between the copy buffers and the library slots. Effects units and
// library rows count from 0 here: fxunits[4] is the fifth unit, and row 9 of the effects library
// is slots[100 + 9].
class Presets : public LibraryFixture
{
protected:
    // The length travels in count, not in a terminator. The text must fit into N, since the copy
    // does not compare the two.
    template <int N> static void load(CopyBuffer<N>& b, const std::string& text)
    {
        std::memcpy(b.text, text.data(), text.size());
        b.setCount(static_cast<int>(text.size()));
    }
    // The type picks the library, the row counts within it. For an effect the flags carry its
    // effectCode.
    template <int N> void store(int type, int row, const CopyBuffer<N>& b, int flags)
    {
        worker.saveLibPreset(type, row, b.count, b.text, "Mine", flags);
    }
    // Every parameter below node one step further (the first value after
    // the last), quietly.
    static void bump(Cnode* node)
    {
        forEachParam(node, [](Cparam* p) {
            // Wrapping round instead of stopping at max makes sure that a parameter with more than
            // one value really changes: a 0..1 switch at 1 goes to 0.
            p->value = p->value < p->max ? p->value + 1 : p->min;
            p->valid = true;
        });
    }
    static std::string typeName(int slot) { return textOf(root->fxunits[slot]->type); }
};

// ------------------------------------------------------------------ effects

TEST_F(Presets, AnEffectTheSlotDoesNotOfferIsRefusedWhole)
{
    // HALL is stored from the first unit and recalled into the fifth, which does not offer it.
    Cfxunit* fx1 = root->fxunits[0];
    ASSERT_TRUE(fx1->type->setString("HALL", 4));
    fx1->pars[0]->setInt(3);
    settle();
    LibraryEffects::copy2Buffer(0);
    EXPECT_EQ(LibraryEffects::effectCode(0), 0);
    store(LibraryEffects::libraryType, 9, LibraryEffects::buffer, LibraryEffects::effectCode(0));
    EXPECT_EQ(root->libs->slots[100 + 9]->flags->value, 0);
    // Empties the queue, so that the check for no posted text further down sees only what the
    // recall does.
    applyPosted();

    Cfxunit* fx5 = root->fxunits[4];
    const std::string before = valueLine(fx5);
    LibraryEffects::loadPreset(9, 4);
    // The slot named in the call becomes the active one even though the recall is then refused.
    EXPECT_EQ(local->lib->actfx->value, 4);
    EXPECT_EQ(dialogs.warnings, (std::vector<std::string>{ "Sorry, wrong effect type!|" }));
    // The type is checked before anything is posted, so the unit keeps its parameters as well as
    // its type.
    EXPECT_TRUE(applyPosted().empty());
    EXPECT_EQ(valueLine(fx5), before);
}

// Codes outside the known effects and slots outside 0..7 are answered with false, so -1 and slot 8
// are valid questions.
TEST_F(Presets, SlotsFiveToEightOfferFewerEffects)
{
    const int hall = 0;
    const int geq2 = 24;
    for (int slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ(LibraryEffects::offers(slot, hall), slot < 4) << slot;
        EXPECT_TRUE(LibraryEffects::offers(slot, geq2)) << slot;
        EXPECT_FALSE(LibraryEffects::offers(slot, -1)) << slot;
    }
    EXPECT_FALSE(LibraryEffects::offers(8, geq2));
}

// The name is compared as a whole word: "GE" is refused although "GEQ" starts with it. A leading
// slash, trailing blanks and a carriage return do not count. An empty name is refused like an
// unknown one.
TEST_F(Presets, TheWholeTypeNameMustMatch)
{
    struct Case
    {
        const char* line;
        bool accepted;
    };
    // Slot 5 offers "GEQ" and "GEQ2".
    const Case cases[] = {
        { "type GEQ2\n", true }, { "/type GEQ\n", true }, { "type GEQ2 \r\n", true }, { "type GEQ2", true },
        { "type GE\n", false },  { "type \n", false },    { "type\n", false },        { "type HALL\n", false },
    };
    local->lib->actfx->setInt(4);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        dialogs.warnings.clear();
        // The "#" line in front shows that the type line need not come first in the text.
        load(LibraryEffects::buffer, std::string("#\n") + c.line + "\npar 1 2 3\n");
        LibraryEffects::paste();
        const std::vector<Tposted> posted = applyPosted();
        // Either one block is posted without a warning, or one warning appears and nothing is
        // posted.
        EXPECT_EQ(posted.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(dialogs.warnings.size(), c.accepted ? 0u : 1u);
    }
    // The last accepted line set GEQ2, and the four refused ones after it left that in place.
    EXPECT_EQ(typeName(4), "GEQ2");
}

// The copied text does hold a source line, but the recall leaves it out of the block it posts.
// Type and parameters return while the inputs stay as they are now.
TEST_F(Presets, AnEffectsRecallKeepsTheSlotsInputs)
{
    Cfxunit* fx = root->fxunits[1];
    ASSERT_TRUE(fx->type->setString("PLAT", 4));
    settle();
    fx->source->l->setInt(3);
    fx->source->r->setInt(4);
    for (int k = 0; k < 5; ++k)
        fx->pars[k]->setInt(k + 2);
    settle();
    const std::string pars = valueLine(fx->par);
    LibraryEffects::copy2Buffer(1);
    const std::string copied(LibraryEffects::buffer.text, static_cast<size_t>(LibraryEffects::buffer.count));
    EXPECT_NE(copied.find("\ntype PLAT\nsource "), std::string::npos) << copied;
    EXPECT_NE(copied.find("\npar "), std::string::npos);
    store(LibraryEffects::libraryType, 20, LibraryEffects::buffer, LibraryEffects::effectCode(1));

    // Type and inputs now differ from the stored ones (5 and 6 against 3 and 4), so a value left
    // alone can be told from one recalled.
    ASSERT_TRUE(fx->type->setString("HALL", 4));
    settle();
    fx->source->l->setInt(5);
    fx->source->r->setInt(6);
    settle();
    // With the buffer emptied, the text can only come from the library slot.
    LibraryEffects::buffer.setCount(0);
    // A double click recalls into the active slot.
    local->lib->actfx->setInt(1);
    LibraryEffects::loadPreset(20);
    const std::vector<Tposted> posted = applyPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].target, fx);
    EXPECT_EQ(posted[0].text.find("source"), std::string::npos);
    EXPECT_EQ(typeName(1), "PLAT");
    EXPECT_EQ(valueLine(fx->par), pars);
    EXPECT_EQ(fx->source->l->value, 5);
    EXPECT_EQ(fx->source->r->value, 6);
}

// A recall from an empty row stops before it touches anything. The active slot stays 2 although 5
// was asked for, unlike a recall refused for its type, which does move it.
TEST_F(Presets, ARowWithoutAPresetRecallsNothing)
{
    root->libs->slots[100 + 60]->hasdata->setInt(0);
    root->libs->slots[200 + 60]->hasdata->setInt(0);
    load(LibraryEffects::buffer, "type GEQ\n");
    load(LibraryRouting::buffer, "/config/routing PLAY\n");
    local->lib->actfx->setInt(2);
    applyPosted();
    LibraryEffects::loadPreset(60, 5);
    LibraryRouting::loadPreset(60);
    EXPECT_EQ(local->lib->actfx->value, 2);
    // 9 and 21 are the lengths of the two texts loaded above, so neither buffer was overwritten.
    EXPECT_EQ(LibraryEffects::buffer.count, 9);
    EXPECT_EQ(LibraryRouting::buffer.count, 21);
    EXPECT_TRUE(applyPosted().empty());
}

// Lines whose path contains "." or ".." steps are dropped one by one, and the plain lines beside
// them still go out.
TEST_F(Presets, RecalledLinesNeverLeaveTheirTarget)
{
    local->lib->actfx->setInt(0);
    // There is no type line at all here, and the paste is still accepted; only a type line that
    // does not match is refused.
    load(LibraryEffects::buffer, "par/../../-prefs/confirm_general 0\n/par/./01 5\npar 1 2\n");
    LibraryEffects::paste();
    std::vector<Tposted> posted = applyPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "par 1 2\n");

    load(LibraryRouting::buffer, "/config/userrout/../../-prefs/confirm_general 0\n"
                                 "/outputs/main/01/../../../config/solo 1\n"
                                 "/config/userrout/in/01 3\n");
    // All eight scope bits are set, so a line missing from the block was dropped for its path and
    // not for its scope.
    local->lib->routscope->setInt(255);
    LibraryRouting::pastePreset();
    posted = applyPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "/config/userrout/in/01 3\n");
}

// ------------------------------------------------------------------ routing

class RoutingPresets : public Presets
{
protected:
    // Sorts the routing nodes into named groups, the units in which the scopes are checked. The 42
    // outputs split by index: 0-15 main, 16-21 aux, 22-37 luma, 38-39 aes, 40-41 rec.
    RoutingPresets()
    {
        Croutingcfg* routing = root->config->routing;
        for (int b = 0; b < Croutingcfg::BLOCK_COUNT; ++b)
            groups[groupOf(b)].push_back(routing->blocks[b]);
        groups["switch"] = { routing->routswitch };
        for (int k = 0; k < 40; ++k)
            groups[k < 16 ? "main" : k < 22 ? "aux" : k < 38 ? "luma" : "aes"].push_back(root->outputs[k]);
        groups["user"] = { root->config->userrout };
        // No scope recalls this group; it is watched to show that it stays untouched.
        groups["rec"] = { root->outputs[40], root->outputs[41] };
        // The stored switch must not be on REC, because a recall would then leave it out.
        routing->routswitch->setString("PLAY", 4);
        settle();
    }

    // The block ranges are tested from the highest start down. Each test relies on the ones before
    // it having returned, so the order must stay.
    static std::string groupOf(int block)
    {
        if (block >= Croutingcfg::PLAY_FIRST)
            return "PLAY";
        if (block >= Croutingcfg::OUT_FIRST)
            return "OUT";
        if (block >= Croutingcfg::CARD_FIRST)
            return "CARD";
        if (block >= Croutingcfg::AES50A_FIRST)
            return "AES50";
        return "IN";
    }

    // One string per group, its nodes joined by "|", so that two states can be compared group by
    // group. The switch is a parameter itself and is read directly.
    std::map<std::string, std::string> state()
    {
        std::map<std::string, std::string> values;
        for (const auto& [name, nodes] : groups)
            for (Cnode* n : nodes)
                values[name] += (n->isParam() ? textOf(static_cast<Cparam*>(n)) : valueLine(n)) + "|";
        return values;
    }
    // Changes every group, so that a later comparison shows for each whether it was recalled.
    void bumpAll()
    {
        for (const auto& [name, nodes] : groups)
            for (Cnode* n : nodes)
            {
                if (n->isParam())
                {
                    auto* p = static_cast<Cparam*>(n);
                    p->value = p->value < p->max ? p->value + 1 : p->min;
                }
                else
                    bump(n);
            }
    }

    std::map<std::string, std::vector<Cnode*>> groups;
};

TEST_F(RoutingPresets, EachScopeRecallsItsOwnPartOnly)
{
    struct Case
    {
        const char* name;
        int scope;
        std::set<std::string> recalled;
    };
    // Each scope is one bit, and a bit may cover several groups: bit 0 takes the inputs, the PLAY
    // blocks and the switch, bit 1 the AES50 blocks and the aes outputs. 255 is all eight bits.
    const Case cases[] = {
        { "Channel In", 1 << 0, { "IN", "PLAY", "switch" } },
        { "AES50 Out", 1 << 1, { "AES50", "aes" } },
        { "Card Out", 1 << 2, { "CARD" } },
        { "XLR Out", 1 << 3, { "OUT" } },
        { "Out Patch", 1 << 4, { "main" } },
        { "Aux Patch", 1 << 5, { "aux" } },
        { "Luma Patch", 1 << 6, { "luma" } },
        { "User Slots", 1 << 7, { "user" } },
        { "nothing", 0, {} },
        { "everything", 255, { "IN", "PLAY", "switch", "AES50", "aes", "CARD", "OUT", "main", "aux", "luma", "user" } },
    };
    LibraryRouting::copy2Buffer();
    const std::map<std::string, std::string> stored = state();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bumpAll();
        // Taken anew for each case, because the rec group is never set back and moves one step
        // further every round.
        const std::map<std::string, std::string> changed = state();
        local->lib->routscope->setInt(c.scope);
        LibraryRouting::pastePreset();
        const std::vector<Tposted> posted = applyPosted();
        // An empty scope posts no block at all, rather than an empty one.
        EXPECT_EQ(posted.size(), c.scope != 0 ? 1u : 0u);
        const std::map<std::string, std::string> now = state();
        for (const auto& [name, values] : now)
            EXPECT_EQ(values, c.recalled.count(name) != 0 ? stored.at(name) : changed.at(name)) << name;
        // Back to what was stored for the next case.
        local->lib->routscope->setInt(255);
        LibraryRouting::pastePreset();
        applyPosted();
    }
}

// The text is copied while the switch is on REC. Pasting it with every scope set must leave the
// switch on PLAY.
TEST_F(RoutingPresets, ARecordingSwitchIsNeverRecalled)
{
    Cparam* routswitch = root->config->routing->routswitch;
    routswitch->setString("REC", 3);
    LibraryRouting::copy2Buffer();
    routswitch->setString("PLAY", 4);
    local->lib->routscope->setInt(255);
    LibraryRouting::pastePreset();
    applyPosted();
    EXPECT_EQ(textOf(routswitch), "PLAY");
}

TEST_F(RoutingPresets, AWholeRoutingIsStoredAndRecalledBeyond2048Bytes)
{
    LibraryRouting::copy2Buffer();
    ASSERT_GT(LibraryRouting::buffer.count, 2048);
    const std::string copied(LibraryRouting::buffer.text, static_cast<size_t>(LibraryRouting::buffer.count));
    const size_t last = copied.rfind("\n/config/userrout/out ");
    EXPECT_NE(last, std::string::npos) << "the last node is in";
    // The next line end after the start of the last node is the final character, so that line is
    // complete and nothing follows it.
    EXPECT_EQ(copied.find('\n', last + 1), copied.size() - 1);
    EXPECT_EQ(copied.find("/outputs/rec"), std::string::npos);
    store(LibraryRouting::libraryType, 3, LibraryRouting::buffer, 0);
    // The file is exactly as long as the buffer: nothing was cut off or added in storing.
    EXPECT_EQ(file(Cfileio::getPresetFilename(2, 3)).getSize(), LibraryRouting::buffer.count);
    const std::map<std::string, std::string> stored = state();

    bumpAll();
    // Forces the recall to fetch the text from the library.
    LibraryRouting::buffer.setCount(0);
    local->lib->routscope->setInt(255);
    LibraryRouting::loadPreset(3);
    applyPosted();
    std::map<std::string, std::string> now = state();
    // The recording outputs are not part of the preset and keep their changed values, so they are
    // left out on both sides.
    now.erase("rec");
    std::map<std::string, std::string> expected = stored;
    expected.erase("rec");
    EXPECT_EQ(now, expected);
}
} // namespace
