/*
 * Checks how the library's slot nodes follow the preset files on disk. Each test writes, damages
 * or deletes slot files, has lib_restorePresetNames() or lib_restoreFactoryPresets() read them
 * again, and then looks at the slot's parameters or at the records they posted. The trees, the
 * settings folder and the queue are made afresh for each test, so the tests share no state.
 */
#include "library/library.h"

#include "common/records.h"
#include "model/builtin.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/root.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Fresh trees over a settings folder that holds the factory library, and a
// queue that catches what the slot nodes post.
class LibrarySlots : public ::testing::Test
{
protected:
    // The folder is cleared before the trees are built and filled with factory files after. The
    // queue is attached last, so it does not catch what the factory restore changes.
    void SetUp() override
    {
        settings_folder().deleteRecursively();
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        lib_restoreFactoryPresets();
        ui::qmain = &queue;
    }
    void TearDown() override
    {
        // The queue is detached before the trees are deleted, and the folder goes last.
        ui::qmain = nullptr;
        delete local;
        local = nullptr;
        delete root;
        root = nullptr;
        settings_folder().deleteRecursively();
    }

    // Libraries take 100 slots each and numbers count from 1: slot(1, 54) is slots[153].
    static Clibpreset* slot(int library, int number) { return root->libs->slots[library * 100 + number - 1]; }
    static juce::File slotFile(int library, int number)
    {
        // The file name is made from a row counted from 0. Its first path part is cut off, because
        // settings_file() gets a path within the settings folder.
        return settings_file(juce::String(Cfileio::getPresetFilename(library, static_cast<unsigned>(number - 1)))
                                 .fromFirstOccurrenceOf("/", false, false));
    }
    static void write(int library, int number, const std::string& text)
    {
        ASSERT_TRUE(slotFile(library, number).replaceWithData(text.data(), text.size()));
    }
    static std::string name(int library, int number) { return slot(library, number)->nameText->getStringRef(); }
    // The parameters the waiting records tell of.
    std::set<const void*> changed()
    {
        // A set of parameter addresses: several records for one parameter count once, and their
        // order does not matter.
        std::set<const void*> params;
        for (const sMSG& m : takeRecords(queue))
            params.insert(m.payload);
        return params;
    }

    CmessageQueue queue{ nullptr, nullptr };
};

// A changed factory slot and a deleted one both come back, while the user's preset in slot 80
// keeps its file byte for byte. Its flags are read as binary: %0000000100000001 is 256 + 1 = 257.
TEST_F(LibrarySlots, FactoryRestoreRewritesTheFactorySlotsOnly)
{
    const std::string mine = "#4.0# 80 \"My Vocal\" 0 %0000000100000001 1\n/config \"Vox\" 1 RD\n";
    write(0, 80, mine);
    write(0, 1, "#4.0# 1 \"Changed\" 0 %0000000000000000 1\n");
    slotFile(1, 54).deleteFile();
    // Brings the edited files into the slots first, so that the checks after the restore prove a
    // change.
    lib_restorePresetNames();
    ASSERT_EQ(name(0, 80), "My Vocal");
    ASSERT_EQ(name(0, 1), "Changed");
    ASSERT_EQ(slot(1, 54)->hasdata->value, 0);

    lib_restoreFactoryPresets();
    for (int n = 1; n <= factoryChannelCount; ++n)
        EXPECT_EQ(slotFile(0, n).loadFileAsString(),
                  juce::String::fromUTF8(factory_channel[n - 1].text, factory_channel[n - 1].size))
            << n;
    EXPECT_EQ(name(0, 1), "Kick In");
    EXPECT_EQ(name(1, 54), "Auto Filter");
    EXPECT_EQ(slot(1, 54)->hasdata->value, 1);
    EXPECT_EQ(slotFile(0, 80).loadFileAsString(), juce::String(mine));
    EXPECT_EQ(name(0, 80), "My Vocal");
    EXPECT_EQ(slot(0, 80)->flags->value, 257);
    EXPECT_EQ(slot(0, 80)->hasdata->value, 1);
}

TEST_F(LibrarySlots, AnUnreadableSlotIsEmptyAndKeepsItsType)
{
    // A routing header stored in a channel slot gives that slot type 2.
    write(0, 3, "#2.0# 3 \"Odd\" 2 %0000000000000011 1\n");
    lib_restorePresetNames();
    ASSERT_EQ(slot(0, 3)->type->value, 2);
    ASSERT_EQ(slot(0, 3)->flags->value, 3);

    // Two ways to be unreadable: a blank in front of the "#", and a folder in the file's place.
    for (const char* shape : { "no mark", "folder" })
    {
        // A good header is read first in each round, so the slot has a name and flags to lose.
        write(0, 3, "#2.0# 3 \"Odd\" 2 %0000000000000011 1\n");
        lib_restorePresetNames();
        if (std::string(shape) == "folder")
            ASSERT_TRUE(slotFile(0, 3).deleteFile() && slotFile(0, 3).createDirectory());
        else
            write(0, 3, " #2.0# 3 \"Odd\" 2 %0000000000000011 1\n");
        lib_restorePresetNames();
        EXPECT_EQ(name(0, 3), "") << shape;
        EXPECT_EQ(slot(0, 3)->flags->value, 0) << shape;
        EXPECT_EQ(slot(0, 3)->hasdata->value, 0) << shape;
        EXPECT_EQ(slot(0, 3)->type->value, 2) << shape;
        EXPECT_EQ(slot(0, 3)->pos->value, 3) << shape;
        // Removes the file or the folder, so that the next round can write a file there again.
        slotFile(0, 3).deleteRecursively();
    }
}

TEST_F(LibrarySlots, OnlyRealChangesPostRecords)
{
    // A position that is not the slot's, as imported files carry.
    write(1, 7, "#2.0# 42 \"Far Away\" 1 12 1\n");
    lib_restorePresetNames();
    // Drops the records of the first reading. The second finds the same files and must post
    // nothing, even though the header says 42 for slot 7.
    takeRecords(queue);

    lib_restorePresetNames();
    EXPECT_TRUE(changed().empty());

    // A slot file gone: its name, flags and mark change, nothing else.
    slotFile(0, 2).deleteFile();
    lib_restorePresetNames();
    const Clibpreset* gone = slot(0, 2);
    EXPECT_EQ(changed(), (std::set<const void*>{ gone->nameText, gone->flags, gone->hasdata }));

    // A position moved by a header read alone is set back, and says so.
    Cfileio fileio;
    // Row 6 is slot 7. This call alone takes over the header's position, 42, which the full
    // reading then replaces with the slot's own number.
    ASSERT_TRUE(fileio.getPresetHeader(1, 6));
    ASSERT_EQ(slot(1, 7)->pos->value, 42);
    takeRecords(queue);
    lib_restorePresetNames();
    EXPECT_EQ(slot(1, 7)->pos->value, 7);
    EXPECT_EQ(changed(), (std::set<const void*>{ slot(1, 7)->pos }));
}
} // namespace
