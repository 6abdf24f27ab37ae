// Cue recall offline: which stored files a cue recalls and as what text, the
// failures, and how the recalled cue becomes current and the selection
// moves on.
#include "showfiles.h"

#include "model/guiprefs.h"
#include "show/cuecontrol.h"

namespace
{
using Texts = std::vector<std::string>;

class CueRecall : public ShowFiles
{
protected:
    CueRecall()
    {
        // Scene 5 protects the buses.
        root->show->showfile->scenes[5]->safes->setInt(1 << 3);
        // Scene 0 gets the same safes, so that its whole recall shows they are ignored for it. The
        // safes are set in the console's show, while the stored-data flags below belong to the
        // editor's.
        root->show->showfile->scenes[0]->safes->setInt(1 << 3);
        local->undopoint->setInt(0);
        for (Cshow* show : { root->pcshow, root->show })
            show->current->setInt(-1);
        root->guiprefs->show_control[0]->setInt(0);
        root->prefs->scene_advance->setInt(0);
        // Start values unlike any scene or snippet number used here, so a position that was moved
        // can be told from one that stayed.
        local->scenes->scenecontrol[0]->pos->setInt(42);
        local->scenes->bitcontrol[0]->pos->setInt(43);
        settle();
    }

    // Cue row of a show naming scene and snippet.
    static void makeCue(Cshow* show, int row, int numb, int scene, int bit)
    {
        Ccueentry& cue = *show->showfile->cues[row];
        // The number is what makes the row a cue at all; -1 for scene or bit names nothing.
        cue.numb->setInt(numb);
        cue.scene->setInt(scene);
        cue.bit->setInt(bit);
    }
    static void storeScene(int n, const std::string& text)
    {
        // The flag and the file go together: a scene counts only when its flag is set, and then
        // its file has to be there.
        root->pcshow->showfile->scenes[n]->hasdata->setInt(1);
        write(Cfileio::sceneFilename(n), text);
    }
    static void storeBit(int n, const std::string& text)
    {
        root->pcshow->showfile->snippets[n]->hasdata->setInt(1);
        write(Cfileio::bitFilename(n), text);
    }

    static std::string name(const char* strip)
    {
        // The cast is unchecked, so strip has to be the path of a node whose config/name is a text
        // parameter.
        return static_cast<Cparam*>(root->locateChild((std::string(strip) + "/config/name").c_str()))->getStringRef();
    }

    const std::string sceneHeader = header("\"Five\" \"\" %000000000 1");
    // The body starts with a line break and an indented line and ends without a line break. A
    // filtered recall drops the indentation and closes the last line; the recall of scene 0 keeps
    // the text as it is and only adds the break at the end.
    const std::string sceneBody = "\n  /ch/01/config/name \"Scene\"\n"
                                  "/bus/01/config/name \"Bus\"\n"
                                  "/ch/02/config/name \"Two\"";
    const std::string bitText = header("\"Bit\" 1 0 0 0 1") + "/ch/01/config/name \"Bit\"\n";
    CueControl editor{ true };
};

TEST_F(CueRecall, SceneAndSnippetMakeOneText)
{
    storeScene(5, sceneHeader + sceneBody);
    storeScene(0, sceneHeader + sceneBody);
    storeBit(3, bitText);
    makeCue(root->pcshow, 1, 110, 5, 3);
    makeCue(root->pcshow, 2, 120, 0, 3);

    editor.loadCue(1);
    // postedTexts also empties what it returns, so each check sees only the loads since the one
    // before.
    const Texts texts = postedTexts();
    // The scene's last line ends where it did in its file: the snippet's
    // header line never runs on from it.
    ASSERT_EQ(texts, Texts{ "/ch/01/config/name \"Scene\"\n/ch/02/config/name \"Two\"\n" + bitText });
    apply(texts[0]);
    EXPECT_EQ(name("ch/01"), "Bit") << "the snippet's value wins";
    EXPECT_EQ(name("ch/02"), "Two");
    EXPECT_EQ(name("bus/01"), "") << "the scene's safes hold";
    EXPECT_EQ(local->undopoint->value, 1);
    EXPECT_EQ(root->pcshow->current->value, 1);

    // Scene 0 goes whole, header and all, whatever its safes.
    editor.loadCue(2);
    EXPECT_EQ(postedTexts(), Texts{ sceneHeader + sceneBody + "\n" + bitText });
    // Two loads have gone by and neither position moved: a cue that recalls scene and snippet
    // together leaves both. One that recalls just one of them sets that one's position, as in the
    // table of the next test.
    EXPECT_EQ(local->scenes->scenecontrol[0]->pos->value, 42);
    EXPECT_EQ(local->scenes->bitcontrol[0]->pos->value, 43);

    // A scene of its header line alone leaves the snippet.
    storeScene(5, sceneHeader);
    editor.loadCue(1);
    EXPECT_EQ(postedTexts(), Texts{ bitText });
}

TEST_F(CueRecall, WhatACueRecallsDependsOnStoredData)
{
    storeScene(5, sceneHeader + sceneBody);
    storeBit(3, bitText);
    const std::string scenePart = "/ch/01/config/name \"Scene\"\n/ch/02/config/name \"Two\"\n";
    const struct
    {
        const char* what;
        int scene, bit;
        bool sceneData, bitData;
        Texts posted;
        // The undo point goes with a recalled scene; a snippet alone leaves it at 0. In the first
        // row scene 5 is loaded without a snippet, so the scene position goes from 42 to 5 and 43
        // stays.
        int undopoint, scenePos, bitPos;
    } cases[] = {
        { "scene alone", 5, 3, true, false, { scenePart }, 1, 5, 43 },
        { "snippet alone", -1, 3, true, true, { bitText }, 0, 42, 3 },
        { "scene without data", 5, 3, false, true, { bitText }, 0, 42, 3 },
        { "nothing with data", 5, 3, false, false, {}, 0, 42, 43 },
        { "nothing named", -1, -1, true, true, {}, 0, 42, 43 },
    };
    for (const auto& c : cases)
    {
        local->undopoint->setInt(0);
        local->scenes->scenecontrol[0]->pos->setInt(42);
        local->scenes->bitcontrol[0]->pos->setInt(43);
        // Both files exist throughout, so whatever drops out of a cue here does so by its flag or
        // its -1.
        root->pcshow->showfile->scenes[5]->hasdata->setInt(c.sceneData ? 1 : 0);
        root->pcshow->showfile->snippets[3]->hasdata->setInt(c.bitData ? 1 : 0);
        root->pcshow->current->setInt(-1);
        makeCue(root->pcshow, 7, 170, c.scene, c.bit);
        editor.loadCue(7);
        EXPECT_EQ(postedTexts(), c.posted) << c.what;
        EXPECT_EQ(local->undopoint->value, c.undopoint) << c.what;
        EXPECT_EQ(local->scenes->scenecontrol[0]->pos->value, c.scenePos) << c.what;
        EXPECT_EQ(local->scenes->bitcontrol[0]->pos->value, c.bitPos) << c.what;
        EXPECT_EQ(root->pcshow->current->value, 7) << c.what << ": current whatever was loaded";
    }
}

TEST_F(CueRecall, FailuresAreReportedAndChangeNothing)
{
    // The table below keeps pointers into this string, so it has to outlive the loop.
    const std::string oldFormat = "#1.0 \"old\"\n/ch/01/config/name \"Old\"\n";
    root->fxrtns[0]->eq->on->setInt(1);
    const struct
    {
        const char* what;
        int scene, bit;
        const char* sceneText; // null: no file
        const char* bitText;
    } cases[] = {
        { "missing snippet file", 5, 3, "#4.0#\n/ch/01/config/name \"S\"\n", nullptr },
        { "missing scene file", 5, 3, nullptr, "#4.0#\n/ch/01/config/name \"B\"\n" },
        { "old-format snippet after an old-format scene", 5, 3, oldFormat.c_str(), oldFormat.c_str() },
        { "scene alone, missing", 5, -1, nullptr, nullptr },
        { "old-format snippet alone", -1, 3, nullptr, oldFormat.c_str() },
    };
    for (const auto& c : cases)
    {
        // Files of the case before would otherwise stand in for a missing one. Both flags are set
        // in each case, so the failure comes from the file and not from the flag.
        settings_folder().deleteRecursively();
        local->undopoint->setInt(0);
        root->pcshow->current->setInt(-1);
        root->pcshow->showfile->scenes[5]->hasdata->setInt(1);
        root->pcshow->showfile->snippets[3]->hasdata->setInt(1);
        if (c.sceneText != nullptr)
            write(Cfileio::sceneFilename(5), c.sceneText);
        if (c.bitText != nullptr)
            write(Cfileio::bitFilename(3), c.bitText);
        makeCue(root->pcshow, 4, 150, c.scene, c.bit);
        const std::string printed = printedBy([&] { editor.loadCue(4); });
        EXPECT_EQ(printed, "Preset warning: FILE I/O ERROR!\n") << c.what;
        // One bad half holds back the other: the first two cases have one readable file each, and
        // still nothing is posted.
        EXPECT_TRUE(postedTexts().empty()) << c.what;
        EXPECT_EQ(local->undopoint->value, 0) << c.what;
        EXPECT_EQ(root->fxrtns[0]->eq->on->value, 1) << c.what << ": the console is not adapted";
        EXPECT_EQ(root->pcshow->current->value, 4) << c.what;
    }
    EXPECT_TRUE(alerts.warnings.empty()) << "file warnings open no box";
}

TEST_F(CueRecall, CurrentCueFollowsTheShowControlModes)
{
    const struct
    {
        bool editorPage;
        // Mode 0 makes the loaded cue current even with the console at 1, modes 1 and 2 do not,
        // and 3 takes over the console's mode: current with 0, not with 1.
        int editorMode; // "show_control" of the editor
        int consoleMode; // of the console: 0 cues, 1 scenes
        bool current;
    } cases[] = {
        { true, 0, 1, true },   { true, 1, 0, false },  { true, 2, 0, false }, { true, 3, 0, true },
        { true, 3, 1, false },  { false, 0, 0, true },  { false, 2, 1, false },
    };
    for (const auto& c : cases)
    {
        Cshow* show = c.editorPage ? root->pcshow : root->show;
        CueControl page{ c.editorPage };
        root->guiprefs->show_control[0]->setInt(c.editorMode);
        root->prefs->show_control->setInt(c.consoleMode);
        show->current->setInt(-1);
        makeCue(show, 9, 190, -1, -1);
        page.loadCue(9);
        EXPECT_EQ(page.selectedCue, 9);
        EXPECT_EQ(show->current->value, c.current ? 9 : -1)
            << (c.editorPage ? "editor page" : "console page") << ", modes " << c.editorMode << " " << c.consoleMode;
    }
    // Offline the console page only marks the undo for the console.
    EXPECT_EQ(local->undopoint->value, 2);
    EXPECT_TRUE(postedTexts().empty());
}

TEST_F(CueRecall, AdvanceSkipsToTheNextCueToGo)
{
    root->prefs->scene_advance->setInt(1);
    makeCue(root->pcshow, 0, 100, -1, -1);
    makeCue(root->pcshow, 1, 200, -1, -1);
    // Loading row 0 moves the position over this row, which is marked to be skipped, on to row 2.
    root->pcshow->showfile->cues[1]->skip->setInt(1);
    makeCue(root->pcshow, 2, 300, -1, -1);
    Cparam* pos = local->scenes->cuecontrol[0]->pos;
    pos->setInt(0);

    // Not in editor scene mode: no current cue, no step.
    root->guiprefs->show_control[0]->setInt(1);
    editor.loadCue(0);
    EXPECT_EQ(root->pcshow->current->value, -1);
    EXPECT_EQ(pos->value, 0);

    root->guiprefs->show_control[0]->setInt(0);
    editor.loadCue(0);
    EXPECT_EQ(root->pcshow->current->value, 0);
    EXPECT_EQ(pos->value, 2);
}

TEST_F(CueRecall, AnEmptyCueOnlyMovesTheSelection)
{
    root->prefs->scene_advance->setInt(1);
    storeScene(5, sceneHeader + sceneBody);
    // Row 6 names a scene with a stored file but is given no number, so it does not count as a
    // cue. Advancing is switched on, so a position still at 0 shows that the load ended before
    // that step.
    Ccueentry& cue = *root->pcshow->showfile->cues[6];
    cue.scene->setInt(5);
    for (const int row : { 6, -1, 500 })
    {
        editor.loadCue(row);
        EXPECT_EQ(editor.selectedCue, row);
    }
    CueControl console{ false };
    console.loadCue(6);
    EXPECT_EQ(root->pcshow->current->value, -1);
    EXPECT_EQ(root->show->current->value, -1);
    EXPECT_EQ(local->undopoint->value, 0);
    EXPECT_EQ(local->scenes->cuecontrol[0]->pos->value, 0);
    EXPECT_TRUE(postedTexts().empty());
}
} // namespace
