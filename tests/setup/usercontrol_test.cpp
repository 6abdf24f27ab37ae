#include "model/console_fixture.h"
#include "setup/UserControl.h"
#include "setup/userlists.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
class UserControlTest : public ConsoleFixture
{
protected:
    // Stores code in row control of set A and shows it.
    void put(int control, const char* code)
    {
        editor.code(control)->setString(code, static_cast<int>(std::strlen(code)));
        editor.setEdit(control);
    }
    // The texts of the selected entries of the row's shown lists.
    std::vector<std::string> shown(int control) const
    {
        std::vector<std::string> texts;
        for (const UserList& l : editor.list[control])
            if (l.shown)
                texts.push_back(user_listEntry(l.kind, l.selected, editor.pageScreen[control]));
        return texts;
    }
    std::string stored(int control) const { return editor.code(control)->getStringRef(); }
    void choose(int control, int n, int entry)
    {
        editor.list[control][n].selected = entry;
        editor.setUserFct(control, editor.list[control][n].kind - 1);
    }

    UserControl editor{ 0 };
};

using Texts = std::vector<std::string>;
constexpr int firstButton = 4;

TEST_F(UserControlTest, CodesShowInTheirLists)
{
    root->stat->selidx->setInt(0);
    const struct
    {
        int control;
        const char* code;
        Texts texts;
    } cases[] = {
        { firstButton, "P0051", { "Jump to Page", "FX", "FX1", "-" } },
        { firstButton, "P0451", { "Jump to Page", "FX", "FX1", "L4" } },
        { firstButton, "P0400", { "Jump to Page", "CHAN", "HOME", "Channel 05" } },
        { firstButton, "P050S", { "Jump to Page", "SendsOnFdr", "Channel 06" } },
        { firstButton, "P7400", { "Jump to Page", "CHAN", "HOME", "Channel 01" } },
        { firstButton, "I40", { "Not assigned" } },
        { firstButton, "I50", { "Inserts", "MixBus 03" } },
        { firstButton, "L100", { "SD Marker", "Marker   1" } },
        { firstButton, "L099", { "SD Session", "Session 100" } },
        { firstButton, "O85", { "Mutes", "MuteGrp 6" } },
        { firstButton, "Mc16127", { "Midi Toggle", "Ctrl Chg", "Channel 16", "127" } },
        { firstButton, "MP01005", { "Midi Push", "Pgm Chg", "Channel 01", "  5" } },
        { firstButton, "S450", { "Cue Recall", " " } },
        { firstButton, "S205", { "Snippet Recall", "05: " } },
        { firstButton, "S300", { "Not assigned" } },
        { firstButton, "U13", { "SD Recorder", "Chn. Routing" } },
        { firstButton, "A1", { "Automix", "Group Y" } },
        { firstButton, "T9", { "USB Recorder", "Next Track" } },
        { firstButton, "R034", { "Remote", "35" } },
        { firstButton, "Z", { "Not assigned" } },
        { firstButton, "", { "Not assigned" } },
        { 0, "S7005", { "Sends", "Main LR", "Send 06" } },
        { 0, "S6400", { "Sends", "Matrix 1" } },
        { 0, "X300", { "FX Params", "FX 4 Params" } },
        { 0, "DL", { "Selected Ch", "Dyn. release" } },
        { 0, "MP05000", { "Midi", "Pgm Chg", "Channel 05" } },
        { 0, "R008", { "Remote", "JOG" } },
        { 0, "U1", { "SD Recorder", "Marker List" } },
        { 0, "F79", { "Fader", "DCA 8" } },
        { 0, "F80", { "Not assigned" } },
        // Digit positions without digits: nothing to show.
        { 0, "F7", { "Not assigned" } },
        { 0, "S70", { "Not assigned" } },
        { firstButton, "P00", { "Not assigned" } },
        { firstButton, "Mc05", { "Not assigned" } },
    };
    for (const auto& c : cases)
    {
        put(c.control, c.code);
        const Texts texts = shown(c.control);
        // The effect list's entry depends on the slot's type: compare only
        // what the case names.
        EXPECT_EQ(Texts(texts.begin(), texts.begin() + std::min(texts.size(), c.texts.size())), c.texts) << c.code;
    }
    put(0, "S6400");
    EXPECT_TRUE(editor.list[0][2].shown);
    EXPECT_EQ(editor.list[0][2].count, 0);
}

TEST_F(UserControlTest, EffectListsNameTheSlotsParameters)
{
    put(0, "X300");
    const UserList& parameters = editor.list[0][2];
    EXPECT_EQ(parameters.kind, 13);
    EXPECT_EQ(parameters.count, 64);
    const int code = root->fxunits[3]->code();
    ASSERT_GE(code, 0);
    EXPECT_EQ(user_listEntry(13, 0), Cfxdsp::fxdefs[code].table[0].name);
    EXPECT_EQ(user_listEntry(13, 63), Cfxdsp::fxdefs[code].count < 64 ? "- Param 64 -" : user_listEntry(13, 63));
    put(firstButton, "X300");
    EXPECT_EQ(editor.list[firstButton][2].kind, 23);
}

TEST_F(UserControlTest, EffectButtonBracketsParametersItCannotUse)
{
    // Times of at least half a second and switches are usable, a level not.
    Cfxpar* par = root->fxunits[0]->pars[0];
    const std::string name = user_listEntry(10, 0);
    par->reconfigure(PARAM_LIN, 0, 100, 1.0f, 3000.0f, "%.0f", 0, UNIT_MS);
    EXPECT_EQ(user_listEntry(20, 0), name);
    par->reconfigure(PARAM_LIN, 0, 100, 1.0f, 400.0f, "%.0f", 0, UNIT_MS);
    EXPECT_EQ(user_listEntry(20, 0), "[" + name + "]");
    par->reconfigure(PARAM_LIN, 0, 1, -10.0f, 10.0f, "%.0f", 0, UNIT_DB);
    EXPECT_EQ(user_listEntry(20, 0), name);
    par->reconfigure(PARAM_LOG, 0, 50, 1.5f, 0.1f, "%.1f", 0, UNIT_HZ);
    EXPECT_EQ(user_listEntry(20, 0), name);
    par->reconfigure(PARAM_LOG, 0, 50, 20.0f, 0.1f, "%.1f", 0, UNIT_HZ);
    EXPECT_EQ(user_listEntry(20, 0), "[" + name + "]");
}

TEST_F(UserControlTest, FunctionChangeStartsParametersAtTheirFirstEntries)
{
    // Fader to Panorama keeps the strip list; Fader to Sends keeps the strip
    // but starts the send list.
    put(0, "F05");
    choose(0, 0, 2);
    EXPECT_EQ(stored(0), "P05");
    choose(0, 0, 3);
    EXPECT_EQ(stored(0), "S0500");
    // A strip kept from the longer fader list that the new one lacks.
    put(0, "F75");
    choose(0, 0, 2);
    EXPECT_EQ(stored(0), "P00");
    // A box with nothing selected counts as its first entry.
    put(0, "S0203");
    editor.list[0][2].selected = -1;
    editor.setUserFct(0, 3);
    EXPECT_EQ(stored(0), "S0200");
    // The effect slot always starts at slot 1.
    put(0, "X512");
    choose(0, 0, 4);
    EXPECT_EQ(stored(0), "X000");
    // A toggle MIDI button takes only control change or note.
    put(firstButton, "MP03010");
    choose(firstButton, 0, 6);
    EXPECT_EQ(stored(firstButton), "Mc03010");
    choose(firstButton, 0, 0);
    EXPECT_EQ(stored(firstButton), "");
    EXPECT_EQ(shown(firstButton), Texts{ "Not assigned" });
}

TEST_F(UserControlTest, PageJumpLists)
{
    // Each step: the list changed, the entry chosen, the code written.
    const struct
    {
        int list;
        int entry;
        const char* code;
    } steps[] = {
        { 3, 12, "P1200" }, // a new strip for a CHAN jump goes back to HOME
        { 2, 3, "P1203" },
        { 1, 5, "P0053" },  // another screen keeps the page, drops a strip that is no layer
        { 3, 4, "P0453" },
        { 1, 10, "P030S" }, // SendsOnFdr takes its strip from the second list
        { 2, 20, "P200S" },
        { 1, 1, "P0010" },  // back to a screen: a strip number is no page
    };
    put(firstButton, "P1002");
    for (const auto& step : steps)
    {
        choose(firstButton, step.list, step.entry);
        EXPECT_EQ(stored(firstButton), step.code);
        if (std::string(step.code) == "P0453")
        {
            EXPECT_EQ(shown(firstButton), (Texts{ "Jump to Page", "FX", user_listEntry(7, 3, 5), "L4" }));
        }
    }
}

// Every code the editor writes shows again the selections that wrote it.
TEST_F(UserControlTest, WrittenCodesDecodeToTheirSelections)
{
    const struct
    {
        int control;
        int function;
        std::vector<int> entries;
    } cases[] = {
        { 0, 1, { 79 } },         { 0, 2, { 71 } },         { 0, 3, { 47, 15 } },  { 0, 3, { 70, 5 } },
        { 0, 4, { 7, 63 } },      { 0, 5, { 1, 15, 127 } }, { 0, 5, { 2, 3 } },    { 0, 6, { 8 } },
        { 0, 7, { 12 } },         { 0, 8, { 2 } },          { 4, 1, { 0, 6, 71 } }, { 4, 1, { 5, 8, 4 } },
        { 4, 1, { 10, 71 } },     { 4, 2, { 85 } },         { 4, 3, { 55 } },      { 4, 3, { 31 } },
        { 4, 4, { 7, 63 } },      { 4, 5, { 2, 0, 0 } },    { 4, 6, { 1, 15, 127 } }, { 4, 7, { 34 } },
        { 4, 8, { 499 } },        { 4, 9, { 99 } },         { 4, 10, { 99 } },     { 4, 11, { 9 } },
        { 4, 12, { 13 } },        { 4, 13, { 99 } },        { 4, 14, { 0 } },      { 4, 15, { 1 } },
    };
    for (const auto& c : cases)
    {
        put(c.control, "");
        editor.list[c.control][0].selected = c.function;
        editor.setUserFct(c.control, editor.list[c.control][0].kind - 1);
        for (size_t i = 0; i < c.entries.size(); ++i)
            editor.list[c.control][i + 1].selected = c.entries[i];
        const std::string context = "function " + std::to_string(c.function);
        // A change on the last list leaves the others as they are.
        editor.setUserFct(c.control, 99);
        const std::string written = stored(c.control);
        EXPECT_EQ(editor.list[c.control][0].selected, c.function) << context << " " << written;
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(editor.list[c.control][i + 1].selected, c.entries[i]) << context << " " << written;
    }
}

TEST_F(UserControlTest, ListEntries)
{
    const struct
    {
        int kind;
        int entry;
        const char* text;
    } cases[] = {
        { 3, 0, "Channel 01" },  { 3, 32, "Aux 1" },     { 3, 40, "Fx Return 1L" }, { 3, 47, "Fx Return 4R" },
        { 3, 48, "MixBus 01" },  { 3, 69, "Matrix 6" },  { 3, 71, "Main M/C" },     { 3, 72, "DCA 1" },
        { 3, 85, "MuteGrp 6" },  { 3, 86, "" },          { 33, 32, "MixBus 01" },   { 6, 9, "ASSIGN" },
        { 6, 10, "SendsOnFdr" }, { 9, 7, "FX 8 Params" }, { 29, 7, "  7" },         { 39, 0, "Session   1" },
        { 2, 15, "Automix" },    { 1, 8, "SD Recorder" }, { 5, 1, "Gate thr" },     { 8, -1, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(user_listEntry(c.kind, c.entry), c.text) << c.kind << " " << c.entry;

    // Scene and snippet entries carry the console show's names, cues their
    // numbers.
    root->show->showfile->scenes[3]->nameText->setString("Act 2", 5);
    EXPECT_EQ(user_listEntry(32, 3), "03: Act 2");
    Ccueentry* cue = root->show->showfile->cues[0];
    cue->nameText->setString("Open", 4);
    const struct
    {
        int number;
        const char* text;
    } cues[] = { { 1203, "12.0.3 Open" }, { 1210, "12.1 Open" }, { 1200, "12 Open" }, { 0, " " } };
    for (const auto& c : cues)
    {
        cue->numb->setInt(c.number);
        EXPECT_EQ(user_listEntry(37, 0), c.text);
    }
}
} // namespace
