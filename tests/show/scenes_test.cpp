// The recall safes' line filter and the resets of show entries, on a whole
// console tree without a link.
#include "model/console_fixture.h"

#include "model/fileio.h"
#include "model/preset.h"
#include "model/settings.h"
#include "show/scenes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
// The ten global safe fields in header order.
enum Field
{
    // The order is part of the contract with setSafes(): a Safe's field is used directly as the
    // index into the array built there, so an enumerator added or moved here needs the same change
    // in that array.
    INPUTS,
    MXSENDS,
    MXBUSES,
    CONSOLE,
    CHAN16,
    CHAN32,
    RETURN,
    BUSES,
    LRMTXDCA,
    EFFECTS,
    // Not a field but the count, 10, which sizes that array.
    FIELDS
};

// One bit to set in one global mask. The bit is an index counted from 0, which setSafes() shifts
// into place, so { CHAN32, 0 } stands for channel 17.
struct Safe
{
    Field field;
    int bit;
};

// One line, the safes in force and the expected verdict. Rows may leave out the last member, which
// then stays null and means that a passed line must come through unchanged.
struct FilterCase
{
    // Without the line end, which check() appends. Both text pointers are borrowed, so whatever
    // they point to has to outlive the table.
    const char* line;
    std::vector<Safe> global;
    int sceneBits; // per-scene safes of the recalled scene
    bool dropped;
    const char* after = nullptr; // the line as passed on, when values were blanked
};

class SceneSafes : public ConsoleFixture
{
protected:
    // The entry that receives the per-scene bits and the number given to scenes_checkLine() must
    // be the same, or sceneBits would have no effect.
    static constexpr int scene = 12;

    // Puts the whole set of masks into a known state, so that rows of a table can run in any
    // order. Routing and input sources are left alone, which the head amp test relies on.
    void setSafes(const std::vector<Safe>& global, int sceneBits)
    {
        Cshowentry* h = root->show->showfile->header;
        // Listed in the order of Field, not in the order of the header's members.
        const std::array<Cparam*, FIELDS> fields = { h->inputs, h->mxsends, h->mxbuses, h->console, h->chan16,
                                                     h->chan32, h->returns, h->buses,   h->lrmtxdca, h->effects };
        for (Cparam* f : fields)
            f->setInt(0);
        // The shift binds tighter than the bitwise or, so bits of the same field add up: { INPUTS,
        // 6 } and { INPUTS, 7 } give 64 | 128 = 192.
        for (const Safe& s : global)
            fields[s.field]->setInt(fields[s.field]->value | 1 << s.bit);
        root->show->showfile->scenes[scene]->safes->setInt(sceneBits);
        settle();
    }

    void check(const FilterCase& c)
    {
        setSafes(c.global, c.sceneBits);
        // A writable copy, because the filter blanks values in place. The string's size stays
        // fixed, so a blanked line has to keep its length to compare equal below.
        std::string buffer = std::string(c.line) + "\n";
        const bool dropped = scenes_checkLine(scene, buffer.data());
        EXPECT_EQ(dropped, c.dropped) << c.line;
        if (!dropped)
        {
            // The text is compared only for lines that pass; what a dropped line's buffer holds
            // does not matter.
            EXPECT_EQ(buffer, std::string(c.after != nullptr ? c.after : c.line) + "\n") << c.line;
        }
    }
};

// For the sceneBits column, which takes a finished mask: bit(5) is 32. The entries of the global
// column take the plain index instead.
constexpr int bit(int n) { return 1 << n; }

// The baseline for the tables below: with no safe set, a drop there must come from the row's own
// bits. Even a path the filter has no area for, "something/else", passes.
TEST_F(SceneSafes, AllClearPassesAllButEditorLines)
{
    for (const char* line : { "ch/01/config \"Kick\" 1 RD 1", "ch/05/mix ON -10 0 ON +0 OFF -oo", "auxin/08/eq ON",
                              "fxrtn/01/mix ON", "bus/16/dyn ON", "mtx/06/mix ON", "main/st/mix ON", "main/m/mix ON",
                              "dca/8 ON", "fx/1/type HALL", "config/talk A", "config/routing/IN 1", "outputs/main/01 1",
                              "headamp/000 +0.0 OFF", "something/else 1" })
        check({ line, {}, 0, false });
    // These two are dropped with every mask at zero, so no safe setting can be the reason.
    check({ "-stat/selidx 3", {}, 0, true });
    check({ "-show/showfile/scene/000 \"x\"", {}, 0, true });
}

// Most rules come as a pair: a row whose bit drops the line, and a near miss whose bit belongs to
// a neighbour and must let it pass.
TEST_F(SceneSafes, AreasAndWholeStrips)
{
    // Several masks hold more than one kind of strip. In RETURN the auxiliary inputs come first,
    // so auxin/02 is bit 1 and fxrtn/03 is bit 8 + 2 = 10. In LRMTXDCA mtx/06 is bit 5, main/st 6,
    // main/m 7 and dca/8 bit 15. That is why numbers past the end are tried: mtx/07 counted on
    // without a range check would land on bit 6 and be dropped by the safe of main/st. The mask
    // 0x1FF sets per-scene bits 0 to 8 together and shows that none of them covers a matrix.
    const FilterCase cases[] = {
        // Talkback falls only to its own per-scene bit.
        { "config/talk A", {}, bit(5), false },
        { "config/talk A", {}, bit(1), true },
        { "config/talk A", { { CONSOLE, 0 } }, 0, false },
        // Routing: per-scene 8 or 5, or the console's routing bit.
        { "config/routing/IN 1", {}, bit(8), true },
        { "config/routing/IN 1", {}, bit(5), true },
        { "config/routing/IN 1", { { CONSOLE, 2 } }, 0, true },
        { "config/routing/IN 1", { { CONSOLE, 0 } }, bit(1), false },
        { "config/solo 1", { { CONSOLE, 1 } }, 0, true },
        { "config/orbo/scope 1", { { CONSOLE, 1 } }, 0, true },
        { "config/userrout/in/01 1", { { CONSOLE, 4 } }, 0, true },
        { "config/userrout/in/01 1", { { CONSOLE, 5 } }, 0, false },
        { "config/userrout/out/01 1", { { CONSOLE, 5 } }, 0, true },
        { "config/userrout/out/01 1", {}, bit(7), true },
        { "config/osc 1", { { CONSOLE, 0 } }, 0, true },
        { "config/osc 1", { { CONSOLE, 1 } }, 0, false },
        { "outputs/main/01 1", { { CONSOLE, 3 } }, 0, true },
        { "outputs/main/01 1", {}, bit(7), true },
        // An effects return is a strip: return bits and per-scene 4, not
        // the effect slot bits.
        { "fxrtn/03/mix ON", { { RETURN, 10 } }, 0, true },
        { "fxrtn/03/mix ON", {}, bit(4), true },
        { "fxrtn/03/mix ON", { { EFFECTS, 2 } }, bit(2), false },
        { "fx/3/type HALL", { { EFFECTS, 2 } }, 0, true },
        { "fx/3/type HALL", {}, bit(2), true },
        { "fx/3/type HALL", { { RETURN, 10 } }, bit(4), false },
        // Whole strips, groups and slots.
        { "ch/17/eq ON", { { CHAN32, 0 } }, 0, true },
        { "ch/16/eq ON", { { CHAN32, 0 } }, 0, false },
        { "ch/16/eq ON", { { CHAN16, 15 } }, 0, true },
        { "auxin/02/mix ON", { { RETURN, 1 } }, 0, true },
        { "bus/16/config \"b\"", { { BUSES, 15 } }, 0, true },
        { "bus/01/eq ON", {}, bit(3), true },
        { "mtx/06/mix ON", { { LRMTXDCA, 5 } }, 0, true },
        { "mtx/06/mix ON", {}, 0x1FF, false },
        { "main/st/mix ON", { { LRMTXDCA, 6 } }, 0, true },
        { "main/m/mix ON", { { LRMTXDCA, 6 } }, 0, false },
        { "main/m/mix ON", { { LRMTXDCA, 7 } }, 0, true },
        { "dca/8 ON", { { LRMTXDCA, 15 } }, 0, true },
        { "dca/1 ON", { { LRMTXDCA, 15 } }, 0, false },
        // Preamps by the per-scene bit, also on auxiliary inputs.
        { "ch/01/preamp +0.0 OFF", {}, bit(6), true },
        { "auxin/01/preamp +0.0", {}, bit(6), true },
        { "ch/01/config \"x\"", {}, bit(6), false },
        // Numbers that name no strip pass.
        { "ch/33/eq ON", { { CHAN16, 0 }, { CHAN32, 15 } }, 0, false },
        { "mtx/07/mix ON", { { LRMTXDCA, 6 } }, 0, false },
        { "dca/9 ON", { { LRMTXDCA, 15 } }, 0, false },
    };
    for (const FilterCase& c : cases)
        check(c);
}

// Here a bit protects one kind of setting across strips rather than a whole strip, and on the mix
// line it may protect part of the values, so a line can pass and still be altered.
TEST_F(SceneSafes, ParameterGroupsOfStrips)
{
    // Nineteen backslashes, one for each character of "-10 0 ON +0 OFF -oo", spaces included. The
    // string is named because the table keeps its c_str(), which must stay valid until the loop
    // has run.
    const std::string faderOnly = "ch/05/mix ON " + std::string(19, '\\');
    // Mute overwrites just the first character of the switch, turning ON into \N and OFF into \FF,
    // so the length is kept. The fader safe blanks what follows the switch; "ch/05/mix ON" has
    // nothing there and passes as it is. A send's bit is its number less one: mix/03 is bit 2 of
    // MXSENDS. On a bus the same kind of path is ruled by MXBUSES, where mix/04 falls to bit 0 and
    // MXSENDS bit 3 does nothing.
    const FilterCase cases[] = {
        { "ch/05/delay ON 0.3", { { INPUTS, 0 } }, 0, true },
        { "ch/05/config \"x\"", { { INPUTS, 1 } }, 0, true },
        { "ch/05/eq ON", { { INPUTS, 2 } }, 0, true },
        { "ch/05/eq/1 PEQ", { { INPUTS, 2 } }, 0, true },
        { "ch/05/gate ON", { { INPUTS, 3 } }, 0, true },
        { "ch/05/dyn ON", { { INPUTS, 3 } }, 0, true },
        { "ch/05/insert ON", { { INPUTS, 4 } }, 0, true },
        { "ch/05/grp %00000000", { { INPUTS, 5 } }, 0, true },
        { "ch/05/automix 1", { { INPUTS, 0 }, { INPUTS, 1 }, { INPUTS, 2 }, { INPUTS, 3 } }, 0, false },
        // The mix line: mute alone keeps the fader and the rest, the fader
        // alone keeps only the switch, both drop the line.
        { "ch/05/mix ON -10 0 ON +0 OFF -oo", { { INPUTS, 7 } }, 0, false, "ch/05/mix \\N -10 0 ON +0 OFF -oo" },
        { "ch/05/mix ON -10 0 ON +0 OFF -oo", { { INPUTS, 6 } }, 0, false, faderOnly.c_str() },
        { "ch/05/mix ON -10 0 ON +0 OFF -oo", { { INPUTS, 6 }, { INPUTS, 7 } }, 0, true },
        { "ch/05/mix OFF", { { INPUTS, 7 } }, 0, false, "ch/05/mix \\FF" },
        { "ch/05/mix ON", { { INPUTS, 6 } }, 0, false },
        // Sends: their own bits, untouched by mute and fader.
        { "ch/05/mix/03 ON -oo", { { MXSENDS, 2 } }, 0, true },
        { "ch/05/mix/03 ON -oo", { { INPUTS, 6 }, { INPUTS, 7 } }, 0, false },
        { "ch/05/mix/16 ON -oo", { { MXSENDS, 15 } }, 0, true },
        { "fxrtn/02/mix/01 ON", { { MXSENDS, 0 } }, 0, true },
        // Bus strips use mxbuses: the matrix sends by bit 0.
        { "bus/02/mix/04 ON -oo", { { MXBUSES, 0 } }, 0, true },
        { "bus/02/mix/04 ON -oo", { { MXSENDS, 3 } }, 0, false },
        { "bus/02/config \"b\"", { { MXBUSES, 1 } }, 0, true },
        { "bus/02/mix ON -10", { { MXBUSES, 7 } }, 0, false, "bus/02/mix \\N -10" },
        { "bus/02/eq ON", { { INPUTS, 2 } }, 0, false },
    };
    for (const FilterCase& c : cases)
        check(c);
}

TEST_F(SceneSafes, HeadAmpsFollowTheStripsTheyFeed)
{
    // Channel 2 takes local input 10 (slot 9), which block "9-16" routes
    // from head amp group 1: head amp 9.
    root->strips[1]->config->source->setInt(10);
    // Source 10 counts from 1, so its slot is 9: block 9 / 8 = 1, position 9 % 8 = 1. Group 1
    // starts at head amp 8, and 8 + 1 gives 9.
    root->config->routing->blocks[Croutingcfg::IN_FIRST + 1]->setInt(1);
    // The first argument is a strip index from 0, so 1 is channel 2; the second is the number as
    // written in "headamp/009".
    EXPECT_TRUE(checkHeadAmp(1, 9));
    EXPECT_FALSE(checkHeadAmp(1, 10));
    EXPECT_FALSE(checkHeadAmp(40, 9)) << "effects returns have no head amp";
    // An index below the strips has to be refused before it is used to look one up.
    EXPECT_FALSE(checkHeadAmp(-1, 9));
    root->strips[3]->config->source->setInt(0);
    EXPECT_FALSE(checkHeadAmp(3, 0)) << "no local input";
    root->strips[4]->config->source->setInt(33);
    EXPECT_FALSE(checkHeadAmp(4, 0)) << "not one of the 32 local inputs";

    // The routing set above stays in force, so head amp 9 follows channel 2, which is bit 1 of
    // CHAN16. Head amp 100 feeds no strip set up here and still falls to the general bits, INPUTS
    // 0 and per-scene 6. The last row has no number to look up and must pass.
    const FilterCase cases[] = {
        { "headamp/009 +0.0 OFF", { { CHAN16, 1 } }, 0, true },
        { "headamp/010 +0.0 OFF", { { CHAN16, 1 } }, 0, false },
        { "headamp/009 +0.0 OFF", { { CHAN16, 2 } }, 0, false },
        { "headamp/100 +0.0 OFF", { { INPUTS, 0 } }, 0, true },
        { "headamp/100 +0.0 OFF", {}, bit(6), true },
        { "headamp", { { CHAN16, 1 } }, 0, false },
    };
    for (const FilterCase& c : cases)
        check(c);

    // Strip index 33 is 32 channels plus 1. Channel 2 still uses this input too, but check()
    // clears CHAN16, so the drop can come only from the auxiliary input: one head amp may feed
    // several strips, and a safe on one is enough.
    root->strips[33]->config->source->setInt(10); // auxiliary input 2 on the same input
    check({ "headamp/009 +0.0 OFF", { { RETURN, 1 } }, 0, true });
}

// Valid scene numbers run from 0 to 99; both ends and the first number beyond each are tried. With
// the global masks clear, the number itself is what decides.
TEST_F(SceneSafes, SceneOutsideTheShowDropsEverything)
{
    setSafes({}, 0);
    for (const int outside : { -1, 100 })
    {
        // An array rather than a pointer to a literal, since the filter takes a buffer it may
        // write to.
        char line[] = "ch/01/config \"x\"\n";
        EXPECT_TRUE(scenes_checkLine(outside, line));
    }
    char line[] = "ch/01/config \"x\"\n";
    EXPECT_FALSE(scenes_checkLine(0, line));
    EXPECT_FALSE(scenes_checkLine(99, line));
}

// Adds what the resets need beyond the console tree: a file worker reachable through the global
// preset pointer, and an emptied settings folder.
class EntryResets : public ConsoleFixture
{
protected:
    EntryResets()
    {
        settings_folder().deleteRecursively();
        // The members are already built when this body runs, so the address is valid. The
        // destructor clears the pointer before worker is destroyed, so it never dangles into the
        // next test.
        preset = &worker;
    }
    ~EntryResets() override { preset = nullptr; }

    static juce::File stored(const char* name) { return settings_folder().getParentDirectory().getChildFile(name); }
    static void store(const char* name)
    {
        // The constructor may have removed the folder along with the settings, so it is made again
        // before writing.
        stored(name).getParentDirectory().createDirectory();
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(stored(name).replaceWithText("#4.0#\n"));
    }

    Cfileio fileio;
    // Takes the address of fileio and so must be declared after it: members are built in this
    // order and destroyed in reverse.
    Preset worker{ &fileio };
};

TEST_F(EntryResets, SingleEntriesOfTheEditorShow)
{
    Cshowfile* editor = root->pcshow->showfile;
    // The last valid entry, so that the call with 100 would be noticed here if it were clamped to
    // 99 instead of ignored.
    Csceneentry* scene = editor->scenes[99];
    scene->nameText->setString("Last", 4);
    scene->safes->setInt(17);
    scene->hasdata->setInt(1);
    store(Cfileio::sceneFilename(99));
    scenes_initScene(100);
    EXPECT_EQ(scene->hasdata->value, 1);
    EXPECT_TRUE(stored(Cfileio::sceneFilename(99)).existsAsFile());
    scenes_initScene(99);
    EXPECT_STREQ(scene->nameText->getStringRef(), "");
    EXPECT_EQ(scene->safes->value, 0);
    EXPECT_EQ(scene->hasdata->value, 0);
    EXPECT_FALSE(stored(Cfileio::sceneFilename(99)).exists());
    scenes_initScene(99); // a missing file is no error

    Cbitentry* snippet = editor->snippets[0];
    // -1 sets every bit of the mask, so a partial clear would show.
    snippet->channels->setInt(-1);
    snippet->hasdata->setInt(1);
    store(Cfileio::bitFilename(0));
    scenes_initBit(100);
    EXPECT_EQ(snippet->channels->value, -1);
    scenes_initBit(0);
    EXPECT_EQ(snippet->channels->value, 0);
    EXPECT_EQ(snippet->hasdata->value, 0);
    EXPECT_FALSE(stored(Cfileio::bitFilename(0)).exists());

    Ccueentry* cue = editor->cues[499];
    cue->numb->setInt(1203);
    cue->scene->setInt(4);
    cue->midichan->setInt(9);
    scenes_initCue(500);
    EXPECT_EQ(cue->numb->value, 1203);
    // The reset values are not all zero: scene and bit become -1, because 0 is a valid entry
    // number, and the MIDI channel goes back to 1.
    scenes_initCue(499);
    EXPECT_EQ(cue->numb->value, 0);
    EXPECT_EQ(cue->scene->value, -1);
    EXPECT_EQ(cue->bit->value, -1);
    EXPECT_EQ(cue->midichan->value, 1);
    EXPECT_EQ(root->show->showfile->cues[499]->numb->value, 0) << "the console show is not touched";
}

// One entry of each kind and two header fields are filled first, so a kind left out of the reset
// would be noticed. The current position is not part of it and must still be 3 afterwards.
TEST_F(EntryResets, ConsoleShowResetClearsTheGlobalSafes)
{
    Cshowfile* console = root->show->showfile;
    console->header->inputs->setInt(9);
    console->header->version->setString("4.10", 4);
    console->cues[3]->numb->setInt(100);
    console->scenes[4]->hasdata->setInt(1);
    console->snippets[5]->maingrps->setInt(7);
    root->show->current->setInt(3);
    scenes_initializeConsoleShowData();
    EXPECT_EQ(console->header->inputs->value, 0);
    EXPECT_STREQ(console->header->nameText->getStringRef(), "MyShow");
    EXPECT_STREQ(console->header->version->getStringRef(), "");
    EXPECT_EQ(console->cues[3]->numb->value, 0);
    EXPECT_EQ(console->cues[3]->scene->value, -1);
    EXPECT_EQ(console->scenes[4]->hasdata->value, 0);
    EXPECT_EQ(console->snippets[5]->maingrps->value, 0);
    EXPECT_EQ(root->show->current->value, 3);
}

TEST_F(EntryResets, ConsoleRequestsNeedALink)
{
    // Without the link object a used cue still marks the undo for the
    // console; an unused one changes nothing.
    local->undopoint->setInt(0);
    scenes_console_loadCue(3);
    EXPECT_EQ(local->undopoint->value, 0);
    root->show->showfile->cues[3]->numb->setInt(100);
    scenes_console_loadCue(3);
    EXPECT_EQ(local->undopoint->value, 2);
    // Numbers outside the lists, above and below. Nothing is compared afterwards; the calls just
    // have to return without touching an entry. For cues 500 is the first number past the end.
    scenes_console_renameScene("a", "b", 200);
    scenes_console_renameBit("a", -1);
    scenes_console_deleteBit(100);
    scenes_console_renameCue(500, "x");
}
} // namespace
