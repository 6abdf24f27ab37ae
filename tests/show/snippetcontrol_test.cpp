// The snippet list page of the editor show on a whole console tree without a
// link: clicks and marks, the filter toggles, the buttons with their
// questions and the snippet files, every question and file choice answered
// by a script.
#include "scripted_alerts.h"
#include "show/showfiles.h"
#include "show/showpages.h"

#include "common/drawn_glyphs.h"
#include "common/hostile_text.h"
#include "common/param_text.h"
#include "common/records.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "show/snippetcontrol.h"

#include <algorithm>
#include <string>

namespace
{
// Drives the page through its own handlers and the records it would receive. Questions, warnings
// and file choices go to script, whose answers a test sets beforehand and whose lists it compares
// afterwards.
class SnippetPage : public ShowFiles
{
protected:
    SnippetPage()
    {
        // bitcopy is a global that this fixture owns: made anew for each test and freed in the
        // destructor, so nothing copied in one test can be pasted in the next. The page member is
        // already built when this body runs.
        bitcopy = new Cbitentry(0, "bitcopy");
        bitcopy->createPath();
        alert_setResponder(&script);
        outside.deleteRecursively();
        outside.createDirectory();
        page.setBounds(0, 0, 880, 502);
        // Puts the snippet tab in front; the page ignores a typed scratch name while the index is
        // another one.
        local->scenes->tabidx->setInt(2);
        // A filter that captures effect unit 1.
        local->scenes->savebits->eventtyp[13]->setInt(1);
    }
    ~SnippetPage() override
    {
        // The responder points at a member, so it has to be withdrawn before the members are
        // destroyed.
        alert_setResponder(nullptr);
        TreeDeleter{}(bitcopy);
        bitcopy = nullptr;
        outside.deleteRecursively();
    }

    static Cbitentry* entry(int n) { return root->pcshow->showfile->snippets[n]; }
    static std::string nameOf(int n) { return entry(n)->nameText->getStringRef(); }
    static const char* fileOf(int n) { return Cfileio::bitFilename(n); }
    juce::File stored(int n) const { return juce::File(fileio.basefolder + Cfileio::bitFilename(n)); }

    // Setting a parameter and telling the page are two steps: tests change the value first, then
    // hand it over here. Scratch and control parameters go as NODE_LOCAL, those of a show entry as
    // NODE_SHOW.
    void deliver(Cparam* p, int kind)
    {
        records_offer(page, p, kind);
    }
    void select(int row)
    {
        page.control->pos->setInt(row);
        deliver(page.control->pos, NODE_LOCAL);
    }
    // A capture of the present filter as snippet n under name.
    void storeSnippet(int n, const char* name)
    {
        // The scratch name is taken over only by an entry without data, so n has to be empty for
        // name to stick.
        setText(local->scenes->snippetname, name);
        ASSERT_TRUE(page.saveBit(n));
        // Checked apart from saveBit, which returns true even when the file could not be written.
        // A failed assertion leaves only this helper; the test itself runs on.
        ASSERT_TRUE(stored(n).existsAsFile());
    }
    // A click on row, with or without a drag between press and release.
    void click(int row, int column = 1, bool dragged = false, juce::ModifierKeys mods = {})
    {
        const auto at = juce::Point<float>(20.0f, 20.0f);
        // A drag is told by two things: the release lies 30 pixels below the press at (20, 20),
        // and the last argument says the mouse was dragged.
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(),
                                 dragged ? at.translated(0.0f, 30.0f) : at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &page.table, &page.table, juce::Time::getCurrentTime(), at,
                                 juce::Time::getCurrentTime(), 1, dragged);
        page.cellClicked(row, column, e);
    }

    ScriptedAlerts script;
    const juce::File outside = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("snippetpage");
    SnippetControl page{ true };
};

// Marks belong to each page, while the select switch is shared by both. A click toggles the mark
// of a stored row, and switching select off clears the marks of each page that gets the record.
TEST_F(SnippetPage, ClicksMarkOnlyStoredRowsWhileSelectIsOnAndADragOnlyClosesTheNameBox)
{
    storeSnippet(4, "Drums");
    page.nameClicked(6);
    ASSERT_TRUE(page.nameBox.isVisible());
    click(6, 2, true);
    EXPECT_FALSE(page.nameBox.isVisible());
    // -1 means no row is selected: the dragged click closed the box without choosing row 6.
    EXPECT_EQ(page.selectedSnippet, -1);

    SnippetControl consolePage{ false };
    local->scenes->select->setInt(1);
    click(5); // empty
    click(4);
    EXPECT_FALSE(page.marks[5]);
    EXPECT_TRUE(page.marks[4]);
    click(4);
    EXPECT_FALSE(page.marks[4]);

    // Marked again, and row 7 of the other page by hand, so that the clearing below has something
    // to clear on both pages.
    click(4);
    consolePage.marks[7] = true;
    local->scenes->select->setInt(0);
    deliver(local->scenes->select, NODE_LOCAL);
    records_offer(consolePage, local->scenes->select, NODE_LOCAL);
    EXPECT_FALSE(page.marks[4]);
    EXPECT_FALSE(consolePage.marks[7]);
}

// The double click only raises the load flag. The page acts when the flag's record is delivered:
// it warns and puts the flag back to 0, so the next request is seen as new.
TEST_F(SnippetPage, LoadRequestOnAnEmptyRowSaysSoAndLoadsNothing)
{
    page.cellDoubleClicked(8, 1, juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f,
                                                   0.0f, 0.0f, 0.0f, 0.0f, &page.table, &page.table,
                                                   juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(),
                                                   2, false));
    EXPECT_EQ(page.control->load->value, 1);
    deliver(page.control->pos, NODE_LOCAL);
    deliver(page.control->load, NODE_LOCAL);
    EXPECT_EQ(script.warnings, (std::vector<std::string>{ "Sorry, snippet is empty!| " }));
    EXPECT_EQ(page.control->load->value, 0);
}

TEST_F(SnippetPage, SaveOnAnEmptyRowCapturesOnceANameIsTyped)
{
    // Switches the confirmation on, so that the script is asked.
    root->prefs->confirm_general->setInt(1);
    Cparam* scratch = local->scenes->snippetname;
    // Cancel has to come first: it leaves row 9 empty, so the second round starts from the same
    // state. After Ok the row would hold data and no name would be asked for.
    for (const bool ok : { false, true })
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        script.questions.clear();
        script.answer = ok;
        select(9);
        page.saveClicked();
        EXPECT_TRUE(page.nameBox.isVisible());
        // The box edits the scratch name, not the entry's, so a cancelled save leaves no name
        // behind in the show.
        EXPECT_EQ(page.nameBox.param, scratch);
        setText(scratch, "Keys");
        // The typed name's arrival is what raises the question and, after Ok, runs the capture.
        deliver(scratch, NODE_LOCAL);
        EXPECT_EQ(script.questions, (std::vector<std::string>{ "Save snippet?|9: Keys" }));
        EXPECT_EQ(stored(9).existsAsFile(), ok);
        EXPECT_FALSE(page.nameBox.isVisible());
    }
    EXPECT_EQ(nameOf(9), "Keys");

    // An empty name captures nothing; neither does a name typed while
    // another tab is in front.
    script.questions.clear();
    select(10);
    page.saveClicked();
    setText(scratch, "");
    deliver(scratch, NODE_LOCAL);
    local->scenes->tabidx->setInt(6);
    setText(scratch, "Late");
    deliver(scratch, NODE_LOCAL);
    EXPECT_TRUE(script.questions.empty());
    EXPECT_FALSE(stored(10).exists());
}

// Flag index and label differ by one: channels[2] is the button "Ch 03".
TEST_F(SnippetPage, SelectingAStoredSnippetShowsItsFilterAndAllSetsThenClearsAColumn)
{
    Csavebits& bits = *local->scenes->savebits;
    bits.channels[2]->setInt(1);
    storeSnippet(1, "Ch3");
    // Makes the filter differ from the stored one both ways: two flags that selecting must set
    // again and one, maingrps 9, that it must clear.
    bits.eventtyp[13]->setInt(0);
    bits.channels[2]->setInt(0);
    bits.maingrps[9]->setInt(1);

    select(1);
    EXPECT_EQ(bits.eventtyp[13]->value, 1);
    EXPECT_EQ(bits.channels[2]->value, 1);
    EXPECT_EQ(bits.maingrps[9]->value, 0);
    EXPECT_TRUE(buttonLabelled(page, "Ch 03")->getToggleState());

    select(2); // empty: the filter stays
    EXPECT_EQ(bits.channels[2]->value, 1);

    constexpr int channels1to16 = 3;
    for (const bool on : { true, false })
    {
        // Channel 3 is already on at the first click, so a partly set column is filled, not
        // cleared; the second click finds it full and clears it. Column 3 covers indexes 0 to 15,
        // hence the check that 16 stays off.
        page.allClicked(channels1to16);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(bits.channels[k]->value, on ? 1 : 0) << k;
        EXPECT_EQ(bits.channels[16]->value, 0);
        EXPECT_EQ(buttonLabelled(page, "Ch 16")->getToggleState(), on);
    }
}

TEST_F(SnippetPage, PasteAsksWithBothNumbersAndWritesWhatCopyTook)
{
    // Sets the target directly, without a record, to reach paste before any copy.
    page.selectedSnippet = 5;
    page.pasteClicked(); // nothing copied yet
    EXPECT_TRUE(script.questions.empty());

    storeSnippet(3, "Source");
    const std::string copied = contentOf(fileOf(3));
    select(3);
    page.copyClicked();
    EXPECT_TRUE(page.paste.getToggleState());
    // Another capture refills the file layer's work buffer in between.
    local->scenes->savebits->eventtyp[14]->setInt(1);
    // If copy merely pointed at the work buffer, the paste below would write the contents of
    // snippet 7.
    storeSnippet(7, "Other");

    select(5);
    page.pasteClicked();
    EXPECT_EQ(script.questions, (std::vector<std::string>{ "Copy snippet #3|to snippet #5" }));
    EXPECT_EQ(nameOf(5), "Source");
    const std::string pasted = contentOf(fileOf(5));
    // Only the part behind the 128-byte header is compared, since the header describes the entry
    // and not the contents.
    EXPECT_EQ(pasted.substr(128), copied.substr(128));
}

// Six files from row 95 on: take0 goes to 95, take1 to 96, take2 has no header and is refused,
// take3 falls to 98 and take4 to 99. A refused file still uses up its row, so 97 keeps what it
// had, and take5 finds no row left.
TEST_F(SnippetPage, ImportStopsAfterTheLastSnippetAndRefusesFilesWithoutHeader)
{
    storeSnippet(97, "Keep");
    const std::string kept = contentOf(fileOf(97));
    juce::Array<juce::File> files;
    for (int k = 0; k < 6; ++k)
    {
        const juce::File f = outside.getChildFile("take" + juce::String(k) + ".snp");
        const std::string text = k == 2 ? std::string("/fx/1/type 3\n")
                                        : header("\"take" + std::to_string(k) + "\" %000000000 0 0 0 1") + "/fx/1/type 3\n";
        ASSERT_TRUE(f.replaceWithData(text.data(), text.size()));
        files.add(f);
    }
    script.files = files;
    // The selected row is where the import starts.
    select(95);
    const std::string printed = printedBy([&] { page.importSnippets(); });
    EXPECT_EQ(nameOf(95), "take0");
    EXPECT_EQ(nameOf(96), "take1");
    EXPECT_EQ(nameOf(97), "Keep");
    EXPECT_EQ(contentOf(fileOf(97)), kept);
    EXPECT_EQ(nameOf(99), "take4");
    EXPECT_EQ(entry(99)->hasdata->value, 1);
    EXPECT_NE(printed.find("Wrong snippet header!"), std::string::npos);
}

// File names are built from the two-digit row number and the name, with slash and colon turned
// into underscores: row 1, "a/b:c" becomes 01-a_b_c.snp. Row 2 is marked but empty, so the export
// ends there and row 3 is not written.
TEST_F(SnippetPage, ExportsNameTheirFilesSafelyAndStopAtAnEmptyMarkedRow)
{
    storeSnippet(1, "a/b:c");
    storeSnippet(3, "Late");
    script.folder = outside;
    root->stat->utils->setInt(1);
    page.marks[1] = page.marks[2] = page.marks[3] = true;
    page.exportSnippets();
    EXPECT_TRUE(outside.getChildFile("01-a_b_c.snp").existsAsFile());
    EXPECT_FALSE(outside.getChildFile("03-Late.snp").exists());
    EXPECT_EQ(root->stat->utils->value, 1);

    // A single export under a chosen name: the file's header carries that
    // name, the snippet keeps its own.
    page.marks.fill(false);
    select(3);
    script.folder = outside.getChildFile("Drums.snp");
    page.exportSnippets();
    const juce::String text = outside.getChildFile("Drums.snp").loadFileAsString();
    EXPECT_TRUE(text.startsWith("#")) << text;
    EXPECT_TRUE(text.substring(0, 128).contains("\"Drums\"")) << text;
    EXPECT_EQ(nameOf(3), "Late");
}

// Names hold the tree's bytes: the list, the name question and a single
// export under a chosen file name treat each byte as one Latin-1 character.
TEST_F(SnippetPage, NamesAreShownAskedAndExportedOneLatin1CharacterPerByte)
{
    storeSnippet(3, hostileBytes);
    const DrawnGlyphs screen(page);
    EXPECT_TRUE(screen.drew(hostileShown()));

    root->prefs->confirm_general->setInt(1);
    select(9);
    page.saveClicked();
    setText(local->scenes->snippetname, hostileBytes);
    deliver(local->scenes->snippetname, NODE_LOCAL);
    // The script keeps questions as UTF-8, so the expected text is converted from characters, not
    // put together from the raw bytes.
    EXPECT_EQ(script.questions, std::vector<std::string>{ ("Save snippet?|9: " + hostileShown()).toStdString() });

    select(3);
    const juce::File chosen = outside.getChildFile(juce::String(L"Caf\u00e9.snp"));
    script.folder = chosen;
    page.exportSnippets();
    // Read as raw bytes, since loading the file as text could hide how the accented letter was
    // written: one byte per character, not a UTF-8 pair.
    juce::MemoryBlock written;
    ASSERT_TRUE(chosen.loadFileAsData(written));
    const std::string header(static_cast<const char*>(written.getData()), std::min<size_t>(written.getSize(), 128));
    EXPECT_NE(header.find(std::string("\"") + latin1Bytes + "\""), std::string::npos) << header;
}

// A rename arrives as the record of the entry's name. The page then rewrites the header of the
// stored file, but must not create a file that is gone, which would leave a snippet with a header
// and no contents.
TEST_F(SnippetPage, RenamingAStoredSnippetRewritesItsFileHeader)
{
    storeSnippet(6, "Old");
    select(6);
    page.selectedSnippet = 6;
    setText(entry(6)->nameText, "New");
    deliver(entry(6)->nameText, NODE_SHOW);
    EXPECT_TRUE(juce::String(contentOf(fileOf(6))).substring(0, 128).contains("\"New\""));

    // Without its file there is nothing to rewrite.
    stored(6).deleteFile();
    setText(entry(6)->nameText, "Gone");
    deliver(entry(6)->nameText, NODE_SHOW);
    EXPECT_FALSE(stored(6).exists());
}
} // namespace
