// The scene list page of the editor show on a whole console tree without a
// link: its buttons with their questions, the change records it acts on and
// its scene files, every question and file choice answered by a script.
#include "show/showfiles.h"
#include "scripted_alerts.h"

#include "common/drawn_glyphs.h"
#include "common/hostile_text.h"
#include "common/param_text.h"
#include "common/records.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "show/presetworker.h"
#include "show/scenecontrol.h"
#include "show/scenes.h"
#include "widgets/alertbox.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// The base is built first, then script, outside and page, and then the constructor body runs. So
// the page is made before scncopy exists and before the responder is set, and the destructor body
// takes both away while the page is still alive.
class ScenePage : public ShowFiles
{
protected:
    ScenePage()
    {
        // Copy and paste need this global buffer entry, which each test makes afresh and the
        // destructor frees.
        scncopy = new Csceneentry(0, "scncopy", "copy-paste-buffer");
        scncopy->createPath();
        alert_setResponder(&script);
        // The folder has a fixed name in the temp directory, so files left by an aborted run would
        // satisfy the exists checks of the export tests.
        outside.deleteRecursively();
        outside.createDirectory();
        settle();
    }
    ~ScenePage() override
    {
        // The responder is a bare pointer to the member script, which dies right after this body,
        // so it has to be withdrawn here.
        alert_setResponder(nullptr);
        TreeDeleter{}(scncopy);
        // The global would otherwise keep pointing at the freed entry until the next test replaces
        // it.
        scncopy = nullptr;
        outside.deleteRecursively();
    }

    // The editor's show is pcshow; the console's own scenes hang under root->show and are not
    // touched by this page.
    static Csceneentry* entry(int n) { return root->pcshow->showfile->scenes[n]; }
    static std::string nameOf(int n) { return entry(n)->nameText->getStringRef(); }
    static std::string sceneFile(int n) { return Cfileio::sceneFilename(n); }
    juce::File stored(int n) const { return juce::File(fileio.basefolder + Cfileio::sceneFilename(n)); }

    // Puts a scene in place the way a finished save leaves it: the file with its header, the name
    // in the entry and the hasdata flag. The three must agree for the page to treat the scene as
    // stored; tests that want a broken scene set just one of them.
    void storeScene(int n, const char* name, const char* body = "/ch/01/mix ON -10 OFF\n")
    {
        write(sceneFile(n).c_str(), header(std::string("\"") + name + "\" \"\" %000000000 1") + body);
        setText(entry(n)->nameText, name);
        entry(n)->hasdata->setInt(1);
    }

    // The record a change of p posts, as the main view hands it on.
    void deliver(Cparam* p, int nodeKind) { records_offer(page, p, nodeKind); }
    // Changes the position parameter and then hands its record to the page by hand, because no
    // main view runs here to pass changes on. Index 0 is the editor show's list; index 1 belongs
    // to the console's.
    void select(int row)
    {
        local->scenes->scenecontrol[0]->pos->setInt(row);
        deliver(local->scenes->scenecontrol[0]->pos, NODE_LOCAL);
    }

    ScriptedAlerts script;
    const juce::File outside = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("scenepage");
    // True makes this the editor show's page, so it works on scene files; with false the same
    // class drives the console's list.
    SceneControl page{ true };
};

// The header is drawn black: the titles of the safes columns ("Rou",
// "Out", "HA", ...) show on it in light lettering.
TEST_F(ScenePage, ColumnTitlesShowOnTheBlackHeader)
{
    // A component without a size paints nothing, so this must come before the snapshot.
    page.setSize(880, 544);
    // The cut starts at x = 10 + 32 + 180 + 270 = 492 and ends at 720, within the header row from
    // y = 11 to 32. Changing a width left of the safes columns means changing this sum.
    const juce::Image header = page.createComponentSnapshot({ 10 + 32 + 180 + 270, 11, 228, 22 }, true, 1.0f);
    int light = 0;
    for (int y = 0; y < header.getHeight(); ++y)
        for (int x = 0; x < header.getWidth(); ++x)
            light += header.getPixelAt(x, y).getBrightness() > 0.7f ? 1 : 0;
    // On a black ground, dark lettering would leave the count near zero; a threshold of 40 pixels
    // proves readable text without depending on exact glyph shapes.
    EXPECT_GT(light, 40);
}

// Covers scene 0, which is a real scene and must not be taken for "none", and the mapping from
// safes columns to bits.
TEST_F(ScenePage, NumbersCountFromZeroAndSceneZeroKeepsItsSafesBits)
{
    storeScene(0, "Opening");
    root->prefs->confirm_sceneload->setInt(1);
    // With -1 no go step is pending, so the load request has to ask for itself.
    root->action->goscene->setInt(-1);
    select(0);
    local->scenes->scenecontrol[0]->load->setInt(1);
    script.answer = false;
    deliver(local->scenes->scenecontrol[0]->load, NODE_LOCAL);
    ASSERT_EQ(script.questions.size(), 1u);
    // The script keeps a question as its two strings joined by a bar. A request made through the
    // load parameter shows the number with two digits, here "#00".
    EXPECT_EQ(script.questions[0], "Load Scene?|#00: Opening");
    // A refused request must also be ended, or the parameter would go on claiming that a load is
    // wanted.
    EXPECT_EQ(local->scenes->scenecontrol[0]->load->value, 0);

    // Eight clicks on a cleared field set bits 1 to 8, which add up to 0x1fe; bit 0 stays clear.
    // The second click on column 4 below takes 0x100 away again and leaves 0xfe.
    for (int column = SceneControl::firstSafesColumn; column < SceneControl::firstSafesColumn + 8; ++column)
        page.safesClicked(0, column);
    EXPECT_EQ(entry(0)->safes->value, 0x1fe);
    page.safesClicked(0, 4);
    EXPECT_EQ(entry(0)->safes->value, 0xfe);
}

// Saving to an empty scene takes two steps: the button just opens the name box and remembers the
// scene in newNameScene, and the file is written when the record of a typed name arrives.
TEST_F(ScenePage, SaveOnEmptySceneWaitsForANameTypedWhileItsTabIsInFront)
{
    select(3);
    page.saveClicked();
    EXPECT_FALSE(stored(3).exists());
    EXPECT_TRUE(page.nameBox.isVisible());
    EXPECT_EQ(page.newNameScene, 3);

    Cscenenode& scratch = *local->scenes;
    // Both shows' pages share the scratch name, so tabidx decides which one a typed name is for.
    // Here it is 5, and this page must leave the name alone.
    scratch.tabidx->setInt(5); // the console page's tab
    setText(scratch.name, "Act One");
    deliver(scratch.name, NODE_LOCAL);
    EXPECT_FALSE(stored(3).exists());

    scratch.tabidx->setInt(1);
    // The tab is right now but the name is empty. That saves nothing, yet the page goes on waiting
    // for scene 3, as the next step shows.
    setText(scratch.name, "");
    deliver(scratch.name, NODE_LOCAL);
    EXPECT_FALSE(stored(3).exists());

    setText(scratch.name, "Act One");
    deliver(scratch.name, NODE_LOCAL);
    EXPECT_TRUE(stored(3).existsAsFile());
    EXPECT_EQ(nameOf(3), "Act One");
    EXPECT_EQ(entry(3)->hasdata->value, 1);
    EXPECT_FALSE(page.nameBox.isVisible());

    // A scratch name emptied before the save ran gives "-".
    page.saveScene(4);
    // The save of scene 3 must have emptied the scratch name as well; otherwise this scene would
    // be called "Act One" too.
    EXPECT_EQ(nameOf(4), "-");
}

// A stored scene is saved at once, without the name box: the body is replaced by the console state
// while name, notes and safes come from the entry.
TEST_F(ScenePage, SaveOverAStoredSceneKeepsItsNameNotesAndSafes)
{
    storeScene(7, "Finale", "/old/line 1\n");
    setText(entry(7)->notes, "loud");
    entry(7)->safes->setInt(0x30);
    select(7);
    page.saveClicked();
    EXPECT_EQ(nameOf(7), "Finale");
    EXPECT_EQ(std::string(entry(7)->notes->getStringRef()), "loud");
    EXPECT_EQ(entry(7)->safes->value, 0x30);
    const std::string text = contentOf(sceneFile(7).c_str());
    // The old body has to be gone completely, which tells a rewrite from an append or a mere
    // change of header.
    EXPECT_EQ(text.find("/old/line"), std::string::npos);
    EXPECT_NE(text.find("Finale"), std::string::npos);
}

// Marks make the question unconditional; without them confirm_overwrite decides. All four rows end
// with the scene deleted, since the script's answer is left at its default, which is OK.
TEST_F(ScenePage, DeleteAsksAlwaysWithMarksAndWithoutOnlyWhenOverwritesAreConfirmed)
{
    struct Case
    {
        bool marked;
        int confirm;
        const char* question; // nullptr: none asked
    };
    const Case cases[] = {
        { true, 0, "Delete selected scenes?|" },
        { true, 1, "Delete selected scenes?|" },
        { false, 0, nullptr },
        { false, 1, "Delete scene? |Verse" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.marked ? "marked" : "selected");
        script.questions.clear();
        // The previous row deleted the scene, so each row has to store it again.
        storeScene(9, "Verse");
        select(9);
        root->prefs->confirm_overwrite->setInt(c.confirm);
        page.marks[9] = c.marked;
        page.deleteClicked();
        // Comparing the whole list also catches a second question, not just a missing one.
        EXPECT_EQ(script.questions, c.question ? std::vector<std::string>{ c.question } : std::vector<std::string>{});
        EXPECT_EQ(entry(9)->hasdata->value, 0);
        EXPECT_FALSE(stored(9).exists());
        EXPECT_FALSE(page.marks[9]);
    }
}

// An empty scene gets a warning instead of a question, and the request is put back to 0 just as
// after a refusal.
TEST_F(ScenePage, LoadRequestOnAnEmptySceneSaysSoAndEndsTheRequest)
{
    select(12);
    local->scenes->scenecontrol[0]->load->setInt(1);
    deliver(local->scenes->scenecontrol[0]->load, NODE_LOCAL);
    EXPECT_EQ(script.warnings, std::vector<std::string>{ "Sorry, scene is empty!| " });
    EXPECT_EQ(local->scenes->scenecontrol[0]->load->value, 0);
}

// Loading by button and loading by request ask in different words: the button shows the plain
// number "2", the request a padded one.
TEST_F(ScenePage, LoadQuestionsFollowTheLoadPreferenceAndTheGoStep)
{
    storeScene(2, "Intro");
    select(2);
    root->prefs->confirm_sceneload->setInt(1);
    script.answer = false;
    page.loadClicked();
    EXPECT_EQ(script.questions, std::vector<std::string>{ "Load scene: |2: Intro" });

    script.questions.clear();
    // The go step names the selected scene, so asking again would put the same question twice.
    root->action->goscene->setInt(2); // the go step asked already
    local->scenes->scenecontrol[0]->load->setInt(1);
    deliver(local->scenes->scenecontrol[0]->load, NODE_LOCAL);
    EXPECT_TRUE(script.questions.empty());
}

// Advancing skips empty scenes: after scene 2 the position goes straight to 6, past 3, 4 and 5.
// Calling loadScene directly leaves the load question out of the test.
TEST_F(ScenePage, LoadInSceneModeMakesTheSceneCurrentAndAdvancesToTheNextStored)
{
    storeScene(2, "Intro");
    storeScene(6, "Bridge");
    root->guiprefs->show_control[0]->setInt(1);
    root->prefs->scene_advance->setInt(1);
    select(2);
    page.loadScene(2);
    EXPECT_EQ(root->pcshow->current->value, 2);
    EXPECT_EQ(local->scenes->scenecontrol[0]->pos->value, 6);
}

// Import gives file k the scene 95 + k. With ten files, take0 to take4 land on 95 to 99 and the
// remaining five find no scene. The headerless take2 uses up its place, so take3 goes to 98 and
// not to 97.
TEST_F(ScenePage, ImportFillsScenesUpToTheLastAndRefusesFilesWithoutHeader)
{
    juce::Array<juce::File> files;
    for (int k = 0; k < 10; ++k)
    {
        const juce::File f = outside.getChildFile("take" + juce::String(k) + ".scn");
        const std::string text = k == 2 ? std::string("/ch/01/mix ON\n")
                                        : header("\"take" + std::to_string(k) + "\" \"\" %000000000 1") + "/ch/01/mix ON\n";
        ASSERT_TRUE(f.replaceWithData(text.data(), text.size()));
        files.add(f);
    }
    // Scene 97 is where take2 would go; storing something there first shows that a refused file
    // also leaves the old scene whole.
    storeScene(97, "Keep", "/kept 1\n");
    script.files = files;
    select(95);
    const std::string printed = printedBy([&] { page.importScenes(); });
    EXPECT_EQ(nameOf(95), "take0");
    EXPECT_EQ(nameOf(96), "take1");
    EXPECT_EQ(nameOf(97), "Keep"); // the headerless take2 went nowhere
    EXPECT_NE(contentOf(sceneFile(97).c_str()).find("/kept 1"), std::string::npos);
    EXPECT_EQ(nameOf(99), "take4");
    for (int n = 95; n < 100; ++n)
        EXPECT_EQ(entry(n)->hasdata->value, 1) << n;
    EXPECT_NE(printed.find("Wrong scene header!"), std::string::npos);
}

// The file is chosen but was never created, so opening it fails before any entry or scene file is
// touched.
TEST_F(ScenePage, ImportOfAFileThatIsGoneSaysSoAndImportsNothing)
{
    script.files.add(outside.getChildFile("gone.scn"));
    select(10);
    page.importScenes();
    EXPECT_EQ(script.warnings, (std::vector<std::string>{ "Failed to open file...|This wasn't a valid file..." }));
    EXPECT_EQ(entry(10)->hasdata->value, 0);
    EXPECT_FALSE(stored(10).exists());
}

TEST_F(ScenePage, TypedNameIsSavedOnlyWhenTheSaveQuestionIsAnsweredOk)
{
    root->prefs->confirm_general->setInt(1);
    Cscenenode& scratch = *local->scenes;
    scratch.tabidx->setInt(1);
    // Cancel has to come first: once OK has stored scene 12, the save button would write over it
    // directly and not open the name box.
    for (const bool ok : { false, true })
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        script.questions.clear();
        script.answer = ok;
        select(12);
        page.saveClicked();
        setText(scratch.name, "Verse");
        deliver(scratch.name, NODE_LOCAL);
        EXPECT_EQ(script.questions, (std::vector<std::string>{ "Save scene?|12: Verse" }));
        EXPECT_EQ(stored(12).existsAsFile(), ok);
        EXPECT_EQ(entry(12)->hasdata->value, ok ? 1 : 0);
        // The box closes after either answer, so a cancelled save does not leave the page waiting
        // for another name.
        EXPECT_FALSE(page.nameBox.isVisible());
    }
}

// Exported files are named by a two-digit number and the scene name, with characters unfit for a
// file name replaced: "a/b:c" in scene 1 becomes "01-a_b_c.scn".
TEST_F(ScenePage, MultipleExportStopsAtAnEmptySceneAndNamesFilesSafely)
{
    storeScene(1, "a/b:c");
    storeScene(3, "Late");
    // The same script field answers folder and file choices; here it has to be a folder, since
    // several files are written.
    script.folder = outside;
    root->stat->utils->setInt(1);
    page.marks[1] = page.marks[3] = true;
    page.exportScenes();
    EXPECT_TRUE(outside.getChildFile("01-a_b_c.scn").existsAsFile());
    EXPECT_TRUE(outside.getChildFile("03-Late.scn").existsAsFile());
    // A complete export ends the utilities state by setting it to 0; the one cut short below
    // leaves it at 1.
    EXPECT_EQ(root->stat->utils->value, 0);

    root->stat->utils->setInt(1);
    // Files of the first export would hide what the second one writes, so the folder is emptied in
    // between.
    outside.deleteRecursively();
    outside.createDirectory();
    page.marks[2] = true; // marked and empty: the export stops before it
    page.exportScenes();
    EXPECT_TRUE(outside.getChildFile("01-a_b_c.scn").existsAsFile());
    EXPECT_FALSE(outside.getChildFile("03-Late.scn").exists());
    EXPECT_EQ(root->stat->utils->value, 1);
    // Marks 1 and 3 were set once, before the first export, so they survive a complete export as
    // well as a stopped one.
    EXPECT_TRUE(page.marks[1] && page.marks[2] && page.marks[3]);
}

// A paste must not rely on the work buffer still holding what the copy read, because any save in
// between fills it anew.
TEST_F(ScenePage, PasteWritesTheCopiedSceneEvenAfterOtherSaves)
{
    storeScene(4, "Source", "/source/body 1\n");
    select(4);
    page.copyClicked();
    // The lit paste button is the user's sign that a copied scene is waiting.
    EXPECT_TRUE(page.paste.getToggleState());
    page.saveScene(5); // refills the shared work buffer with the console state
    select(8);
    page.pasteClicked();
    EXPECT_EQ(script.questions.back(), "Copy scene #4|to scene #8");
    EXPECT_EQ(nameOf(8), "Source");
    EXPECT_NE(contentOf(sceneFile(8).c_str()).find("/source/body 1"), std::string::npos);
}

// A failed write must leave the entry unchanged: no data flag, and the old name back in place of
// the one taken for the attempt.
TEST_F(ScenePage, AFailedSceneWriteIsReportedAndTheEntryStaysAsItWas)
{
    // The worker of a program with a screen: the failure is told in a box.
    PresetWorker screen{ &fileio };
    // This replaces the fixture's worker by a local one, so preset must be set back before the
    // test returns. An ASSERT in between would return early and leave preset pointing at a dead
    // object; keep to EXPECT.
    preset = &screen;
    storeScene(4, "Source");
    page.copyScene(4);
    // A folder at the path of the scene file makes opening it for writing fail whatever rights the
    // user has.
    stored(10).createDirectory(); // scene file 10 cannot be written
    struct Step
    {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        { "save", [&] { page.saveScene(10); } },
        { "paste", [&] { page.pasteScene(10); } },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        // Set again for each step, since a save may use up the scratch name.
        setText(local->scenes->name, "New");
        script.warnings.clear();
        const std::string printed = printedBy(s.run);
        EXPECT_NE(printed.find("FILE I/O ERROR!"), std::string::npos);
        EXPECT_EQ(script.warnings, std::vector<std::string>{ "FILE I/O ERROR!|This file could not be written:\n" +
                                                             stored(10).getFullPathName().toStdString() });
        EXPECT_EQ(entry(10)->hasdata->value, 0);
        EXPECT_EQ(nameOf(10), "");
    }
    preset = &worker;
}

// The header holds the name, so a rename has to write the file again: new header, same body.
TEST_F(ScenePage, RenamingAStoredSceneRewritesItsFileHeaderButNeverInventsAFile)
{
    storeScene(6, "Old", "/six/body 1\n");
    select(6);
    setText(entry(6)->nameText, "New");
    deliver(entry(6)->nameText, NODE_SHOW);
    const std::string text = contentOf(sceneFile(6).c_str());
    // Searching backwards from position 0 can match there alone, so this tests that the text
    // starts with the header.
    EXPECT_EQ(text.rfind("#4.0# \"New\"", 0), 0u) << text;
    EXPECT_NE(text.find("/six/body 1"), std::string::npos);
    // The rewrite reads the scene through the copy buffer, so a rename also changes which scene
    // counts as copied. That is how the text of scene 6 could end up in scene 7 below.
    EXPECT_EQ(page.copiedScene, 6);

    // Scene 7 claims data but its file has gone: the rename rewrite must not
    // store the text of scene 6 under it.
    entry(7)->hasdata->setInt(1);
    select(7);
    setText(entry(7)->nameText, "Ghost");
    const std::string printed = printedBy([&] { deliver(entry(7)->nameText, NODE_SHOW); });
    EXPECT_FALSE(stored(7).exists());
    EXPECT_NE(printed.find("FILE I/O ERROR!"), std::string::npos);
}

// Names and notes hold the tree's bytes: the list, the questions and a
// failed write's undo treat each byte as one Latin-1 character, whatever a
// UTF-8 reading would make of it.
TEST_F(ScenePage, NamesAreShownAskedAndKeptOneLatin1CharacterPerByte)
{
    storeScene(2, hostileBytes);
    setText(entry(2)->notes, hostileBytes);
    page.setSize(880, 544);
    const DrawnGlyphs screen(page);
    EXPECT_TRUE(screen.drew(hostileShown()));

    select(2);
    root->prefs->confirm_sceneload->setInt(1);
    script.answer = false;
    page.loadClicked();
    // The expected text is built from one character per byte and then turned into UTF-8, the form
    // in which the script keeps its questions.
    EXPECT_EQ(script.questions, std::vector<std::string>{ ("Load scene: |2: " + hostileShown()).toStdString() });

    // The failed save first puts "New" over this name and then has to restore it byte for byte; a
    // round trip through a UTF-8 reading would change it.
    setText(entry(10)->nameText, latin1Bytes);
    stored(10).createDirectory(); // scene file 10 cannot be written
    setText(local->scenes->name, "New");
    printedBy([&] { page.saveScene(10); });
    EXPECT_EQ(nameOf(10), latin1Bytes);
}

// A click on the table as the framework reports it.
juce::MouseEvent click(juce::Component& on, juce::ModifierKeys mods, bool dragged = false)
{
    // The handlers get row and column as arguments, so the point is arbitrary.
    const juce::Point<float> at(5.0f, 5.0f);
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &on, &on, now, at, now, 1,
                            dragged);
}

// Plain clicks select, command clicks edit the cell, and select mode overrides both. The steps
// build on each other: the safes bits and the position left by one are checked again later.
TEST_F(ScenePage, ClicksSelectMarkOrToggleSafesAsTheModeAndKeysSay)
{
    storeScene(5, "Five");
    const juce::ModifierKeys plain, command(juce::ModifierKeys::commandModifier);

    page.cellClicked(5, 1, click(page, plain));
    EXPECT_EQ(local->scenes->scenecontrol[0]->pos->value, 5);
    page.cellClicked(5, 10, click(page, command)); // "FX"
    EXPECT_EQ(entry(5)->safes->value, 0x04);
    page.cellClicked(6, 4, click(page, plain, true)); // moved: only a refresh
    EXPECT_EQ(local->scenes->scenecontrol[0]->pos->value, 5);
    EXPECT_EQ(entry(6)->safes->value, 0);
    // On an empty scene a command click on the name selects the row and asks for a name, as the
    // save button does. The position 6 checked further down comes from here.
    page.cellClicked(6, 2, click(page, command));
    EXPECT_TRUE(page.nameBox.isVisible());
    EXPECT_EQ(page.newNameScene, 6);

    // While "select" is on, clicks mark stored scenes and change nothing else.
    local->scenes->select->setInt(1);
    // The same click set the "FX" bit above; in select mode it marks the scene and the bits stay
    // at 0x04.
    page.cellClicked(5, 10, click(page, command));
    page.cellClicked(7, 1, click(page, plain));
    EXPECT_TRUE(page.marks[5]);
    EXPECT_FALSE(page.marks[7]);
    EXPECT_EQ(entry(5)->safes->value, 0x04);
    EXPECT_EQ(local->scenes->scenecontrol[0]->pos->value, 6);

    // A double click asks for the load, marks or not.
    page.cellDoubleClicked(5, 2, click(page, plain));
    EXPECT_EQ(local->scenes->scenecontrol[0]->pos->value, 5);
    EXPECT_EQ(local->scenes->scenecontrol[0]->load->value, 1);
}

TEST_F(ScenePage, SceneFilesOutsideCarryTheConsoleStateOrTheExportedScene)
{
    PresetWorker dialogs(&fileio);
    preset = &dialogs;
    // Gives the console state a value that can be recognised in the written file.
    setText(strip(0)->config->nameText, "Kick");
    script.folder = outside.getChildFile("current.scn");
    page.saveSettings->triggerClick();
    // triggerClick posts the click as a message, so the file is not written until the message loop
    // has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    const std::string settings = contentOf(script.folder.getFullPathName().toRawUTF8());
    // The scene name in the header is taken from the chosen file name without its extension.
    EXPECT_EQ(settings.rfind("#4.0# \"current\"", 0), 0u);
    EXPECT_NE(settings.find("/ch/01/config \"Kick\""), std::string::npos);

    storeScene(8, "Eight", "/eight/body 1\n");
    select(8);
    script.folder = outside.getChildFile("eight.scn");
    page.exportScenes();
    const std::string exported = contentOf(script.folder.getFullPathName().toRawUTF8());
    EXPECT_EQ(exported.rfind("#4.0# \"Eight\"", 0), 0u);
    EXPECT_NE(exported.find("/eight/body 1"), std::string::npos);
    // A single export goes through the copy buffer too, and so replaces the scene copied before.
    EXPECT_EQ(page.copiedScene, 8);
    // The local worker ends with this test, so the fixture's own has to be back in place.
    preset = &worker;
}

// In scenes mode the current number is the row itself. In cues mode it is a cue whose scene gives
// the row: cue 4 points to 9, cue 5 to none. In snippets mode no row is current.
TEST_F(ScenePage, CurrentRowFollowsTheShowControlModes)
{
    struct Case
    {
        int editorMode;  // 0 cues, 1 scenes, 2 snippets, 3 follow the console (none connected here)
        int consoleMode; // 0 "CUES", 1 "SCENES", 2 "SNIPPETS"
        int current;
        int expected;
    };
    // Editor modes 0 to 2 ignore the console mode; mode 3 takes the console's instead, so { 3, 0,
    // 4 } gives 9 just like { 0, 1, 4 }. A current of -1 in cues mode must not be used as an
    // index.
    const Case cases[] = {
        { 1, 0, 4, 4 },  { 0, 1, 4, 9 }, { 0, 1, 5, -1 }, { 0, 1, -1, -1 }, { 2, 1, 4, -1 },
        { 3, 1, 4, 4 },  { 3, 0, 4, 9 }, { 3, 2, 4, -1 },
    };
    root->pcshow->showfile->cues[4]->scene->setInt(9);
    root->pcshow->showfile->cues[5]->scene->setInt(-1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.editorMode << "/" << c.consoleMode << " at " << c.current);
        root->guiprefs->show_control[0]->setInt(c.editorMode);
        root->prefs->show_control->setInt(c.consoleMode);
        root->pcshow->current->setInt(c.current);
        // The modes were changed without a record; the page works out the row when the record of
        // the current number arrives.
        deliver(root->pcshow->current, NODE_SHOW);
        EXPECT_EQ(page.currentScene, c.expected);
    }
}

// Marks belong to one round of selecting, and leaving it drops them so that a later delete cannot
// act on rows marked earlier.
TEST_F(ScenePage, SelectOffClearsEveryMark)
{
    storeScene(3, "Marked");
    local->scenes->select->setInt(1);
    page.marks[3] = true;
    local->scenes->select->setInt(0);
    deliver(local->scenes->select, NODE_LOCAL);
    EXPECT_FALSE(page.marks[3]);
}
} // namespace
