// Library presets exchanged with the user's files and channel presets saved
// from a strip, with every file dialog answered by a script. The worker's
// progress window needs the GUI services that this program's show file
// tests set up for the whole run.
#include "show/worker_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// 128 bytes in all, standing where the header line of a preset goes. Name and flags are handed to
// saveLibPreset beside the text, and the stored file carries them in its header.
std::string placeholder() { return "#" + std::string(126, ' ') + "\n"; }

class PresetExchange : public WorkerFiles
{
protected:
    PresetExchange() : WorkerFiles("r60-presets-", "Presets") {}

    // Each type has a block of 100 slots and index counts from 0 to 99: slot 97 of type 2 is entry
    // 297.
    static Clibpreset* slot(int type, int index) { return root->libs->slots[type * 100 + index]; }
    juce::File slotFile(int type, int index) const
    {
        return juce::File(fileio.basefolder + Cfileio::getPresetFilename(type, static_cast<unsigned>(index)));
    }
    void store(int type, int index, const char* name, const std::string& body = "/config \"X\" 1 RD\n")
    {
        const std::string text = placeholder() + body;
        worker.saveLibPreset(type, index, static_cast<int>(text.size()), text.data(), name, 5);
    }
    void import(int type, int first, const juce::StringArray& files)
    {
        dialogs.answers.push_back(files.joinIntoString("\n"));
        worker.getExternalPreset(type, first);
    }
};

TEST_F(PresetExchange, ImportFillsConsecutiveSlotsUpToTheLast)
{
    juce::StringArray files;
    for (int n = 1; n <= 4; ++n)
    {
        const juce::File f = folder.getChildFile("r" + juce::String(n) + ".rou");
        // The header numbers 41 to 44 do not match the slots; the place of a file comes from the
        // first slot and its rank in the choice.
        write(f, "#4.0# " + std::to_string(40 + n) + " \"Band " + std::to_string(n) +
                     "\" 2 %0000000000000000 1\n/config/routing REC\n");
        files.add(f.getFullPathName());
    }
    import(2, 97, files);
    EXPECT_EQ(dialogs.dialogs.at(0),
              "files|Please select preset(s) you want to import...|" + before.getFullPathName().toStdString() + "|*.rou");
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ(contentOf(slotFile(2, 97 + n)), contentOf(juce::File(files[n]))) << n;
        EXPECT_EQ(slot(2, 97 + n)->nameText->getStringRef(), "Band " + std::to_string(n + 1));
        EXPECT_EQ(slot(2, 97 + n)->hasdata->value, 1);
    }
    // The fourth file has no slot left.
    EXPECT_EQ(curpath, files[2]);
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(PresetExchange, ExportedEffectComesBackWithItsHeader)
{
    store(1, 2, "Plate", "type PLAT\n");
    // The answer has no extension; the save adds .efx. The proposed name is made from the preset
    // name and the folder in use before.
    dialogs.answers.push_back(folder.getChildFile("plate").getFullPathName());
    worker.saveAsLibPreset(1, 2, "Plate");
    EXPECT_EQ(dialogs.dialogs.at(0), "save|Save as library preset file...|" +
                                         before.getChildFile("Plate.efx").getFullPathName().toStdString() + "|*.efx");
    const juce::File exported = folder.getChildFile("plate.efx");
    EXPECT_EQ(contentOf(exported), contentOf(slotFile(1, 2)));
    EXPECT_EQ(curpath, exported.getFullPathName());
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);

    import(1, 10, { exported.getFullPathName() });
    EXPECT_EQ(contentOf(slotFile(1, 10)), contentOf(exported));
    EXPECT_STREQ(slot(1, 10)->nameText->getStringRef(), "Plate");
    EXPECT_EQ(slot(1, 10)->flags->value, 5);
    // Slot 2 was stored with position 3, counted from 1. The import copies the file as it is and
    // takes the position from its header, so slot 10 shows 3 and not 11.
    EXPECT_EQ(slot(1, 10)->pos->value, 3); // the file's, not the slot's
}

TEST_F(PresetExchange, RefusedFileStopsTheImportAndLeavesTheSlot)
{
    store(0, 6, "Mine");
    const std::string mine = contentOf(slotFile(0, 6));
    const juce::File good = folder.getChildFile("good.chn");
    const juce::File bank = folder.getChildFile("bank.chn");
    const juce::File later = folder.getChildFile("later.chn");
    write(good, "#4.0# 1 \"Good\" 0 %0 1\n/config \"G\" 1 RD\n");
    // No # opens the line, so it is no preset header. By then good has filled slot 5; bank would
    // go into slot 6 and ends the import there, so later never reaches slot 7.
    write(bank, "config \"G\" 1 RD\n");
    write(later, "#4.0# 1 \"Later\" 0 %0 1\n");
    const std::string printed =
        capture([&] { import(0, 5, { good.getFullPathName(), bank.getFullPathName(), later.getFullPathName() }); });
    EXPECT_EQ(printed, "Preset warning: Wrong preset header!\n");
    EXPECT_STREQ(slot(0, 5)->nameText->getStringRef(), "Good");
    EXPECT_EQ(contentOf(slotFile(0, 6)), mine);
    EXPECT_STREQ(slot(0, 6)->nameText->getStringRef(), "Mine");
    EXPECT_EQ(slot(0, 6)->hasdata->value, 1);
    EXPECT_FALSE(slotFile(0, 7).exists());
}

TEST_F(PresetExchange, UnreadableFilesInTheChoice)
{
    // An empty file is not copied: the next one goes into the same slot.
    const juce::File empty = folder.getChildFile("empty.chn");
    const juce::File good = folder.getChildFile("good.chn");
    ASSERT_TRUE(empty.create());
    write(good, "#4.0# 1 \"Good\" 0 %0 1\n");
    const std::string printed = capture([&] { import(0, 0, { empty.getFullPathName(), good.getFullPathName() }); });
    EXPECT_EQ(printed, "Preset warning: file has no valid data!\nPreset warning: FILE I/O ERROR!\n");
    EXPECT_STREQ(slot(0, 0)->nameText->getStringRef(), "Good");
    EXPECT_FALSE(slotFile(0, 1).exists());

    // A missing first file is reported; a missing later one ends the import.
    import(0, 3, { folder.getChildFile("gone.chn").getFullPathName(), good.getFullPathName() });
    EXPECT_EQ(dialogs.alerts, std::vector<std::string>{ "Failed to open file...|This wasn't a valid file..." });
    import(0, 3, { good.getFullPathName(), folder.getChildFile("gone.chn").getFullPathName(), good.getFullPathName() });
    EXPECT_TRUE(slotFile(0, 3).existsAsFile());
    EXPECT_FALSE(slotFile(0, 4).exists());
    EXPECT_EQ(dialogs.alerts.size(), 1u);

    // Cancel changes nothing.
    worker.getExternalPreset(0, 8);
    EXPECT_FALSE(slotFile(0, 8).exists());
}

TEST_F(PresetExchange, ExportNamesTheFilesBySlotAndName)
{
    store(0, 2, "Lead Vox");
    store(0, 9, "a/b:c");
    store(0, 99, "Last<?>*");
    // A finished export sets this to 0; one that stops early leaves it at 1.
    root->stat->utils->setInt(1);
    Tpresetselection selection{};
    for (int i : { 2, 9, 99 })
        selection[static_cast<size_t>(i)] = true;
    dialogs.answers.push_back(folder.getFullPathName());
    worker.exportPresets(0, selection);
    EXPECT_EQ(dialogs.dialogs.at(0), "folder|Export selected presets to...|" + before.getFullPathName().toStdString() + "|");
    // The number in front is the index plus one, with at least two digits: 2 gives 03 and 99 gives
    // 100. The characters / : < ? > and * each become one underscore, so Last<?>* ends in four.
    const std::pair<const char*, int> exported[] = { { "03-Lead Vox.chn", 2 }, { "10-a_b_c.chn", 9 },
                                                     { "100-Last____.chn", 99 } };
    for (const auto& [name, index] : exported)
        EXPECT_EQ(contentOf(folder.getChildFile(name)), contentOf(slotFile(0, index))) << name;
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 3);
    EXPECT_EQ(selection, Tpresetselection{});
    EXPECT_EQ(root->stat->utils->value, 0);
    EXPECT_EQ(curpath, folder.getFullPathName());
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
}

TEST_F(PresetExchange, ExportStopsAtASlotWithoutAPreset)
{
    const juce::File target = folder.getChildFile("out");
    target.createDirectory();
    store(2, 0, "Stage");
    store(2, 4, "Studio");
    root->stat->utils->setInt(1);
    Tpresetselection selection{};
    for (int i : { 0, 3, 4 })
        selection[static_cast<size_t>(i)] = true;
    dialogs.answers.push_back(target.getFullPathName());
    worker.exportPresets(2, selection);
    EXPECT_TRUE(target.getChildFile("01-Stage.rou").existsAsFile());
    EXPECT_EQ(target.getNumberOfChildFiles(juce::File::findFiles), 1);
    // Slots are deselected one by one as they are written, so after a stop the selection holds
    // what is still to be done: 3, where it stopped, and 4, which it did not reach.
    EXPECT_FALSE(selection[0]);
    EXPECT_TRUE(selection[3]);
    EXPECT_TRUE(selection[4]);
    EXPECT_EQ(root->stat->utils->value, 1);

    // A slot that claims a preset whose file is gone stops the export too.
    slotFile(2, 4).deleteFile();
    // Slot 3 would stop the export before it reached slot 4. The data flag of slot 4 is still set,
    // so it is the missing file that ends this run.
    selection[3] = false;
    dialogs.answers.push_back(target.getFullPathName());
    EXPECT_EQ(capture([&] { worker.exportPresets(2, selection); }),
              "Preset warning: file has no valid data!\nPreset warning: FILE I/O ERROR!\n");
    EXPECT_TRUE(selection[4]);
    EXPECT_EQ(root->stat->utils->value, 1);
}

TEST_F(PresetExchange, ChannelPresetProposesTheStripAndScopeName)
{
    Cchconfig* config = root->strips[0]->config;
    // Strip 0 gets a name and strip 1 none, so the proposal for strip 1 falls back on the label Ch
    // 02.
    config->nameText->setString("Kick", 4);
    const struct
    {
        int strip;
        // The scope is a set of bits: 16 or 64 alone adds its name to the proposal, while 17 is 16
        // + 1, two scopes, and adds none. 127 has all seven bits set.
        int scope;
        const char* proposed;
    } cases[] = {
        { 0, 16, "Kick_EQ.chn" },
        { 0, 64, "Kick_Main.chn" },
        { 0, 17, "Kick.chn" },
        { 1, 127, "Ch 02.chn" },
    };
    for (const auto& c : cases)
    {
        local->lib->chanscope->setInt(c.scope);
        // Only the first entry is looked at, so the dialog of the case before has to go. With no
        // answer queued, each save ends at its dialog.
        dialogs.dialogs.clear();
        worker.saveAsChannelPreset(c.strip);
        EXPECT_EQ(dialogs.dialogs.at(0), "save|Save as channel preset file...|" +
                                             before.getChildFile(c.proposed).getFullPathName().toStdString() + "|*.chn");
    }
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(PresetExchange, ChannelPresetFileHoldsTheComposedText)
{
    local->lib->chanscope->setInt(127);
    const juce::File chosen = folder.getChildFile("kick");
    dialogs.answers.push_back(chosen.getFullPathName());
    worker.saveAsChannelPreset(0);
    // Composes the same text again, as strip and scope have not changed since the save. The text
    // lands in fileio.buffer, so it has to be compared before anything else uses that buffer.
    const int length = worker.composeChannelPreset(0, 127);
    EXPECT_EQ(contentOf(chosen.withFileExtension("chn")), std::string(fileio.buffer.get(), static_cast<size_t>(length)));
    // A new file leaves the working folder where it was.
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), before);
    // kick.chn exists now, and saving over it moves the working folder to its folder, unlike the
    // first save.
    dialogs.answers.push_back(chosen.getFullPathName());
    worker.saveAsChannelPreset(0);
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), folder);
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(PresetExchange, ChannelPresetWithoutDataIsRefused)
{
    local->lib->chanscope->setInt(0);
    worker.saveAsChannelPreset(0);
    // With scope 0 the save is refused before a file is asked for. With scope 32 on strip 64 the
    // dialog comes first and the refusal after it, so each call gives its own box and no file is
    // made.
    EXPECT_TRUE(dialogs.dialogs.empty());
    local->lib->chanscope->setInt(32);
    const juce::File chosen = folder.getChildFile("matrix.chn");
    dialogs.answers.push_back(chosen.getFullPathName());
    worker.saveAsChannelPreset(64);
    EXPECT_EQ(dialogs.alerts, (std::vector<std::string>{ "Sorry, preset has no data!|Please select at least one scope...",
                                                         "Sorry, preset has no data!|Please check scope settings..." }));
    EXPECT_FALSE(chosen.exists());
}
} // namespace
