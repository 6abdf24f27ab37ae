// Snippet capture offline: what the filter selects into the snippet file and
// its order, the masks and names of the entry, and the captures that store
// nothing.
#include "showfiles.h"

#include "show/snippetcontrol.h"

#include <climits>
#include <functional>
#include <initializer_list>

namespace
{
using Flags = std::initializer_list<int>;

// Indexes of the flags to switch on, one list for each of four flag arrays. A list left out is
// empty, so { { 15 } } means group 15 and nothing else. The numbers live in the backing array of
// the braces they were written in, so a Filter must not outlive the variable or call it was
// written for.
struct Filter
{
    Flags groups;
    Flags channels = {};
    Flags auxbuses = {};
    Flags maingrps = {};
};

class SnippetCapture : public ShowFiles
{
protected:
    // Makes the filter exactly f. Only flags are set, so the order in which a case lists its
    // numbers leaves no trace and the order in the file has to come from the capture itself.
    static void select(const Filter& f)
    {
        Csavebits& bits = *local->scenes->savebits;
        const std::pair<Flags, Cparam* const*> kinds[] = {
            { f.groups, bits.eventtyp }, { f.channels, bits.channels },
            { f.auxbuses, bits.auxbuses }, { f.maingrps, bits.maingrps } };
        // Without this, flags of the previous case in a loop would stay on. Walking the children
        // needs no array lengths; the cast relies on each child of the save bits being a Cparam.
        for (Cnode* c = bits.firstChild(); c != nullptr; c = c->nextSibling())
            static_cast<Cparam*>(c)->setInt(0);
        for (const auto& [on, flags] : kinds)
            for (const int k : on)
                flags[k]->setInt(1);
    }

    // The text the nodes write, one after the other.
    static std::string textOf(const std::vector<Cnode*>& nodes)
    {
        std::vector<char> buffer(Cfileio::workSize);
        int n = 0;
        // getAllParams takes the fill level and returns the new one, so each text lands right
        // behind the one before.
        for (Cnode* node : nodes)
            n = node->getAllParams(buffer.data(), n, 0, Cfileio::workSize);
        return std::string(buffer.data(), static_cast<size_t>(n));
    }

    static Cnode* at(const char* path) { return root->locateChild(path); }

    // What follows the fixed-size header. substr throws when the content is shorter than that, so
    // call this only after a capture that stored its file.
    static std::string body(int n) { return contentOf(Cfileio::bitFilename(n)).substr(Cfileio::headerSize); }

    static Cbitentry& entry(int n) { return *root->pcshow->showfile->snippets[n]; }

    // true makes the page work on pcshow, the show entry() reads; the last test builds one with
    // false for root->show.
    SnippetControl editor{ true };
};

const char* const noData = "Sorry, Snippet has no data!|Please check filter settings...";

// Each case captures into snippet 7 again and compares the stored body with the text of nodes
// listed by hand. Both sides are written by the nodes themselves, so this checks selection and
// order, not the text format.
TEST_F(SnippetCapture, BodyHoldsWhatTheFilterSelectsInFileOrder)
{
    // Channel 1's source is head amp 0, which the editor may adjust.
    root->strips[0]->config->source->setInt(1);
    root->headamps[0]->model = 1;
    root->prefs->haflags->setInt(0);
    const struct
    {
        const char* what;
        Filter filter;
        std::function<std::vector<Cnode*>()> nodes;
    } cases[] = {
        { "FX 3 alone", { { 15 } }, [] { return std::vector<Cnode*>{ at("fx/3") }; } },
        { "DCA 2: config, fader, on",
          { { 7, 6, 2, 1 }, {}, {}, { 9 } },
          [] { return std::vector<Cnode*>{ at("dca/2/config"), at("dca/2/fader"), at("dca/2/on") }; } },
        { "per-strip groups in group order",
          { { 7, 3, 1, 0 }, { 0 } },
          [] {
              // The filter names its groups as 7, 3, 1, 0, yet config comes before gate and dyn,
              // and mix/on comes last. The head amp leads, ahead of the strip's own nodes.
              return std::vector<Cnode*>{ root->headamps[0], at("ch/01/preamp"), at("ch/01/delay"),
                                          at("ch/01/config"), at("ch/01/gate"), at("ch/01/dyn"),
                                          at("ch/01/mix/on") };
          } },
        { "bus sends by range, matrix sends for buses and mains",
          { { 9, 12 }, { 4 }, { 16 }, { 0, 6 } },
          [] {
              // Channel flag 4 is strips[4], auxbuses flag 16 is buses[0] and maingrps flag 6 is
              // mainst. The channel gives sends 09 to 12, the bus and the main six matrix sends
              // each: 4 + 6 + 6 = 16 nodes. Maingrps flag 0, the first matrix, adds nothing.
              std::vector<Cnode*> nodes;
              for (const char* s : { "09", "10", "11", "12" })
                  nodes.push_back(root->strips[4]->mix->locateChild(s));
              for (Cchannel* strip : { root->buses[0], root->mainst })
                  for (int k = 0; k < 6; ++k)
                      nodes.push_back(strip->mix->sends[k]);
              return nodes;
          } },
        { "what a strip lacks is skipped",
          { { 0, 4, 11 }, {}, { 0 }, { 0 } },
          [] {
              // The same three groups give different nodes per strip: the aux input has no insert
              // to offer, the matrix no mix nodes.
              return std::vector<Cnode*>{ at("auxin/01/preamp"),   at("auxin/01/mix/st"), at("auxin/01/mix/mono"),
                                          at("auxin/01/mix/mlevel"), at("mtx/01/preamp"),   at("mtx/01/insert") };
          } },
        { "console blocks first, then strips by index, then DCAs",
          { { 26, 25, 22, 21, 13, 5, 1 }, { 31 }, { 0 }, { 7, 15 } },
          [] {
              // Effect flags start at 13, so 13 is fx/1 here and 15 was fx/3 above. One strip is
              // finished with its config and grp before the next begins; the DCA gives its config
              // alone.
              return std::vector<Cnode*>{ at("fx/1"),          at("config/solo"),        at("config/talk"),
                                          at("config/userrout/in"), at("config/userrout/out"), at("ch/32/config"),
                                          at("ch/32/grp"),  at("auxin/01/config"),    at("auxin/01/grp"),
                                          at("main/m/config"), at("main/m/grp"),         at("dca/8/config") };
          } },
        { "routing without PLAY, outputs without rec",
          { { 23, 24 } },
          [] {
              // Blocks from PLAY_FIRST on and outputs from index 40 on are not expected, so a
              // capture that wrote one of them would fail the comparison.
              std::vector<Cnode*> nodes;
              for (int b = 0; b < Croutingcfg::PLAY_FIRST; ++b)
                  nodes.push_back(root->config->routing->blocks[b]);
              for (int o = 0; o < 40; ++o)
                  nodes.push_back(root->outputs[o]);
              return nodes;
          } },
    };
    for (const auto& c : cases)
    {
        select(c.filter);
        const std::vector<Cnode*> nodes = c.nodes();
        // A path that finds no node gives null, and textOf would dereference it.
        for (const Cnode* n : nodes)
            ASSERT_NE(n, nullptr) << c.what;
        ASSERT_TRUE(editor.saveBit(7)) << c.what;
        EXPECT_EQ(body(7), textOf(nodes)) << c.what;
        // The file layer's length has to cover header and body together.
        EXPECT_EQ(fileio.worklen, Cfileio::headerSize + static_cast<int>(textOf(nodes).size())) << c.what;
    }
    EXPECT_TRUE(alerts.warnings.empty());
    // The file begins with the entry's header line.
    EXPECT_EQ(contentOf(Cfileio::bitFilename(7)).rfind("#4.0# ", 0), 0u);
    // The header's last byte is the line break, so the body starts on a line of its own.
    EXPECT_EQ(contentOf(Cfileio::bitFilename(7))[Cfileio::headerSize - 1], '\n');
}

// A filter may have flags on and still match no node. The capture then returns false with one
// warning and leaves entry and file alone. The cases share entry 4, so one that stored something
// would show in the later ones too.
TEST_F(SnippetCapture, FiltersThatSelectNothing)
{
    const struct
    {
        const char* what;
        Filter filter;
    } cases[] = {
        { "groups without a strip", { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } } },
        { "bus 1-8 sends on buses", { { 8 }, {}, { 16, 17, 31 } } },
        { "matrix sends on channels", { { 12 }, { 0, 31 } } },
        { "a DCA with the eq only", { { 2 }, {}, {}, { 8, 9 } } },
        { "strips without a group", { {}, { 0 }, { 0 }, { 0 } } },
    };
    Cbitentry& e = entry(4);
    for (const auto& c : cases)
    {
        alerts.warnings.clear();
        // Set anew for each case, because a refused capture is expected to empty the scratch name.
        local->scenes->snippetname->setString("Typed", 5);
        select(c.filter);
        EXPECT_FALSE(editor.saveBit(4)) << c.what;
        EXPECT_EQ(alerts.warnings, std::vector<std::string>{ noData }) << c.what;
        EXPECT_STREQ(local->scenes->snippetname->getStringRef(), "") << c.what;
        EXPECT_EQ(e.hasdata->value, 0) << c.what;
        EXPECT_EQ(e.eventtyp->value, 0) << c.what;
        EXPECT_STREQ(e.nameText->getStringRef(), "") << c.what;
        EXPECT_FALSE(file(Cfileio::bitFilename(4)).exists()) << c.what;
    }
}

// Flag k becomes bit k: group 2 gives 4, groups 0 to 26 give 2^27 - 1 = 134217727, maingrps 0 and
// 15 give 0x8001. Flag 31 lands in the sign bit, so channel 31 alone reads as INT_MIN.
TEST_F(SnippetCapture, MasksPackTheFlags)
{
    const struct
    {
        Filter filter;
        int eventtyp, channels, auxbuses, maingrps;
    } cases[] = {
        { { { 2 }, { 31 } }, 4, INT_MIN, 0, 0 },
        { { { 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26 },
            { 0 } },
          134217727, 1, 0, 0 },
        { { { 1 }, {}, { 0, 31 }, { 0, 15 } }, 2, 0, static_cast<int>(0x80000001u), 0x8001 },
    };
    for (const auto& c : cases)
    {
        select(c.filter);
        // The same entry is captured again each time: the third case must read 2 after the second
        // stored 134217727, so masks are replaced, not merged.
        ASSERT_TRUE(editor.saveBit(2));
        const Cbitentry& e = entry(2);
        EXPECT_EQ(e.eventtyp->value, c.eventtyp);
        EXPECT_EQ(e.channels->value, c.channels);
        EXPECT_EQ(e.auxbuses->value, c.auxbuses);
        EXPECT_EQ(e.maingrps->value, c.maingrps);
        EXPECT_EQ(e.hasdata->value, 1);
    }
}

TEST_F(SnippetCapture, NamesComeFromTheScratchNameOnlyForEmptyEntries)
{
    select({ { 13 } });
    Cparam* scratch = local->scenes->snippetname;
    scratch->setString("", 0);
    ASSERT_TRUE(editor.saveBit(0));
    // An empty scratch name is stored as a dash.
    EXPECT_STREQ(entry(0).nameText->getStringRef(), "-");

    scratch->setString("Verse", 5);
    ASSERT_TRUE(editor.saveBit(1));
    EXPECT_STREQ(entry(1).nameText->getStringRef(), "Verse");

    // Recapturing replaces filter and contents, never the name.
    scratch->setString("Chorus", 6);
    select({ { 14 } });
    ASSERT_TRUE(editor.saveBit(1));
    EXPECT_STREQ(entry(1).nameText->getStringRef(), "Verse");
    // The new group's bit alone, 16384; the 8192 of group 13 from the first capture is gone.
    EXPECT_EQ(entry(1).eventtyp->value, 1 << 14);
    EXPECT_EQ(body(1), textOf({ at("fx/2") }));
    // The header line carries the entry as stored.
    EXPECT_NE(contentOf(Cfileio::bitFilename(1)).find("\"Verse\""), std::string::npos);
}

// saveBit returns true here although no file is written: its result tells that the filter gave
// data, not that the store worked. The failure shows in the printed line, not as an alert.
TEST_F(SnippetCapture, AFileThatCannotBeStoredLeavesTheEntryAsItWas)
{
    // A folder where the snippet file belongs: the store fails.
    for (int n : { 5, 6 })
        ASSERT_TRUE(file(Cfileio::bitFilename(n)).createDirectory());
    // Entry 5 gets values unlike those the new capture would write, and entry 6 stays empty, so an
    // entry changed ahead of the failed store shows in both situations.
    Cbitentry& used = entry(5);
    used.nameText->setString("Old", 3);
    used.eventtyp->setInt(1 << 13);
    used.channels->setInt(3);
    used.hasdata->setInt(1);
    local->scenes->snippetname->setString("New", 3);
    select({ { 20 }, { 31 } });

    for (int n : { 5, 6 })
    {
        const std::string printed = printedBy([&] { EXPECT_TRUE(editor.saveBit(n)); });
        EXPECT_EQ(printed, "Preset warning: FILE I/O ERROR!\n");
    }
    EXPECT_STREQ(used.nameText->getStringRef(), "Old");
    EXPECT_EQ(used.eventtyp->value, 1 << 13);
    EXPECT_EQ(used.channels->value, 3);
    EXPECT_EQ(used.hasdata->value, 1);
    const Cbitentry& empty = entry(6);
    EXPECT_STREQ(empty.nameText->getStringRef(), "");
    EXPECT_EQ(empty.eventtyp->value, 0);
    EXPECT_EQ(empty.hasdata->value, 0);
    EXPECT_TRUE(alerts.warnings.empty());
}

TEST_F(SnippetCapture, ConsoleShowOfflineChangesOnlyTheMasks)
{
    SnippetControl console{ false };
    select({ { 13, 2 }, { 31 }, { 16 }, { 8 } });
    local->scenes->snippetname->setString("Bridge", 6);
    const Cbitentry& e = *root->show->showfile->snippets[9];
    EXPECT_TRUE(console.saveBit(9));
    // Groups 13 and 2: 8192 + 4 = 8196.
    EXPECT_EQ(e.eventtyp->value, (1 << 13) | 4);
    EXPECT_EQ(e.channels->value, INT_MIN);
    EXPECT_EQ(e.auxbuses->value, 1 << 16);
    EXPECT_EQ(e.maingrps->value, 1 << 8);
    EXPECT_STREQ(e.nameText->getStringRef(), "");
    EXPECT_EQ(e.hasdata->value, 0);
    EXPECT_FALSE(file(Cfileio::bitFilename(9)).exists());
    EXPECT_EQ(entry(9).eventtyp->value, 0) << "the editor show is not touched";
    // No filter at all is no reason to refuse on the console.
    select({ {} });
    // The editor show answers a filter without data with false and a warning.
    EXPECT_TRUE(console.saveBit(9));
    EXPECT_TRUE(alerts.warnings.empty());
}
} // namespace
