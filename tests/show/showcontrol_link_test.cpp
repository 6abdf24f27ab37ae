// Snippet capture and cue recall with a console connected: what the stand-in
// on 127.0.0.1 hears, in order. Run in a private network namespace.
#include "showlink.h"

#include "common/records.h"
#include "model/guiprefs.h"
#include "model/os_msg.h"
#include "show/cuecontrol.h"
#include "show/snippetcontrol.h"

namespace
{
using Args = std::vector<std::vector<std::string>>;

// Adds the two helpers the order checks rest on: flush closes a batch of sends, and addresses
// lists what has arrived, in order of arrival.
class ShowControlLink : public ShowLink
{
protected:
    // A marker through the link: once the stand-in has it, everything sent
    // before has arrived.
    void flush()
    {
        // Counted before the send, so that markers of earlier flushes don't satisfy the wait: with
        // two already kept, it waits for the third.
        const size_t before = console.countOf("/status");
        com.send_text("/status");
        // A failed assertion returns from flush only; the calling test goes on.
        ASSERT_TRUE(console.waitFor("/status", before + 1, 1000));
    }

    // The marker of flush is in the list too, so an expected list taken after a flush ends in
    // "/status".
    std::vector<std::string> addresses()
    {
        std::vector<std::string> all;
        for (const auto& r : console.received())
            all.push_back(r.address);
        return all;
    }
};

TEST_F(ShowControlLink, ConsoleSnippetSendsItsFieldsBeforeSave)
{
    SnippetControl page{ false };
    Csavebits& bits = *local->scenes->savebits;
    bits.eventtyp[13]->setInt(1);
    // Channel 31 is the top bit of a 32-bit mask: set alone it reads as -2147483648, the argument
    // expected below.
    bits.channels[31]->setInt(1);
    local->scenes->snippetname->setString("Verse", 5);
    Cbitentry& entry = *root->show->showfile->snippets[4];

    ASSERT_TRUE(page.saveBit(4));
    flush();
    std::vector<std::string> expected;
    // The paths come from the entry itself; their order here is the order of sending, with hasdata
    // last before the save.
    for (const Cparam* field : { entry.nameText, entry.eventtyp, entry.channels, entry.auxbuses, entry.maingrps,
                                 entry.hasdata })
        expected.emplace_back(field->path);
    expected.emplace_back("/save");
    expected.emplace_back("/status");
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(argumentsOf(entry.channels->path), Args{ { "-2147483648" } });
    EXPECT_EQ(argumentsOf("/save"), (Args{ { "snippet", "4", "Verse", "", "0" } }));

    // An entry in use keeps its own name.
    console.clearReceived();
    // The page still holds "Verse", so "Old" in the save shows that the entry's name wins once
    // hasdata is 1.
    entry.nameText->setString("Old", 3);
    entry.hasdata->setInt(1);
    ASSERT_TRUE(page.saveBit(4));
    flush();
    EXPECT_EQ(argumentsOf("/save"), (Args{ { "snippet", "4", "Old", "", "0" } }));

    // Offline nothing goes out.
    com.connected = false;
    console.clearReceived();
    EXPECT_TRUE(page.saveBit(4));
    // The marker needs the link, so it is back up before the flush; a lone "/status" then proves
    // that saveBit sent nothing.
    com.connected = true;
    flush();
    EXPECT_EQ(addresses(), std::vector<std::string>{ "/status" });
}

TEST_F(ShowControlLink, ConsoleCueIsLoadedByTheConsole)
{
    // The number differs from the index on purpose: the load must carry 12, not 1300.
    root->show->showfile->cues[12]->numb->setInt(1300);
    root->show->current->setInt(-1);
    local->undopoint->setInt(0);
    CueControl page{ false };

    root->prefs->show_control->setInt(1); // SCENES
    page.loadCue(12);
    flush();
    EXPECT_EQ(argumentsOf("/load"), (Args{ { "cue", "12", "0", "0" } }));
    EXPECT_EQ(local->undopoint->value, 2);
    EXPECT_EQ(root->show->current->value, -1);

    // The same cue again: with 1 the current cue stayed at -1, with 0 it becomes 12.
    root->prefs->show_control->setInt(0); // CUES
    page.loadCue(12);
    EXPECT_EQ(root->show->current->value, 12);
}

TEST_F(ShowControlLink, EditorCueUploadsSceneThenSnippet)
{
    // Set in the console's show, not the editor's: bit 3 keeps the scene's bus line from being
    // sent, so three of the four stored lines go out.
    root->show->showfile->scenes[5]->safes->setInt(1 << 3); // the buses are safe
    Cshowfile& show = *root->pcshow->showfile;
    show.scenes[5]->hasdata->setInt(1);
    show.snippets[3]->hasdata->setInt(1);
    std::string header = "#4.0# \"x\"";
    // 127 characters and the newline make a header of 128 bytes.
    header.resize(127, ' ');
    header += "\n";
    store(Cfileio::sceneFilename(5), header + "\n/ch/01/config/name \"Scene\"\n/bus/01/config/name \"Bus\"\n"
                                              "/ch/02/config/name \"Two\"\n");
    // Names the same channel as the scene, so the value left at the end tells which was sent last.
    store(Cfileio::bitFilename(3), header + "/ch/01/config/name \"Bit\"\n");
    Ccueentry& cue = *show.cues[0];
    cue.numb->setInt(100);
    cue.scene->setInt(5);
    cue.bit->setInt(3);
    // The editor follows the console's show, which is connected: the
    // editor's cue does not become current.
    root->guiprefs->show_control[0]->setInt(3);
    root->prefs->show_control->setInt(0);
    root->pcshow->current->setInt(-1);

    CueControl page{ true };
    page.loadCue(0);
    ASSERT_TRUE(com.waitForThreadToExit(10000)) << "the upload runs on the transfer thread";
    ASSERT_TRUE(console.waitFor("/", 3, 1000));
    EXPECT_EQ(argumentsOf("/"), (Args{ { "ch/01/config/name \"Scene\"" },
                                      { "ch/02/config/name \"Two\"" },
                                      { "ch/01/config/name \"Bit\"" } }));
    EXPECT_EQ(console.getValue("/ch/01/config/name"), "Bit");
    EXPECT_EQ(console.getValue("/ch/02/config/name"), "Two");
    settle();
    // The bus name was never uploaded: its check shows that the held-back line didn't reach the
    // editor's copy either.
    for (const char* path : { "ch/01/config/name", "ch/02/config/name", "bus/01/config/name" })
        EXPECT_EQ(static_cast<Cparam*>(root->locateChild(path))->getStringRef(), console.getValue(std::string("/") + path))
            << "the editor's copy holds the console's " << path;
    // An editor cue leaves 1 here, where the console's cue left 2.
    EXPECT_EQ(local->undopoint->value, 1);
    EXPECT_EQ(root->pcshow->current->value, -1);
    EXPECT_EQ(osc::pnodedata, nullptr);
}
} // namespace

namespace
{
TEST_F(ShowControlLink, ConsoleSnippetRenamedOnThePageIsRenamedOnTheConsole)
{
    SnippetControl page{ false };
    Cbitentry& entry = *root->show->showfile->snippets[2];
    entry.hasdata->setInt(1);
    page.selectedSnippet = 2;
    entry.nameText->setString("Chorus", 6);
    // Hands the page the changed name of its selected entry. No flush is needed, as the test waits
    // for the rename itself.
    records_offer(page, entry.nameText, NODE_SHOW);
    ASSERT_TRUE(console.waitFor("/rename", 1, 1000));
    EXPECT_EQ(argumentsOf("/rename"), (Args{ { "snippet", "2", "Chorus", "" } }));
}
} // namespace
