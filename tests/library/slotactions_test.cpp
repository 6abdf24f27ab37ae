// What the library pages do to one slot of each library: store, recall,
// delete and rename, read back from the slot nodes, the slot files and the
// tree.
#include "library_env.h"

#include "library/libchannel.h"
#include "library/libeffects.h"
#include "library/library.h"

#include "model/fxunit.h"
#include "model/local.h"
#include "model/outputs.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class SlotActions : public LibraryFixture
{
protected:
    static Clibpreset* slot(int type, int row) { return root->libs->slots[type * 100 + row]; }
    static juce::File slotFile(int type, int row) { return file(Cfileio::getPresetFilename(type, static_cast<unsigned>(row))); }
    // A slot file behind its header line.
    static std::string body(int type, int row)
    {
        const std::string all = contentOf(Cfileio::getPresetFilename(type, static_cast<unsigned>(row)));
        const size_t newline = all.find('\n');
        return newline == std::string::npos ? "" : all.substr(newline + 1);
    }
};

TEST_F(SlotActions, EachLibraryStoresAndRecallsItsOwnState)
{
    struct Case
    {
        int type;
        std::function<Cparam*()> param; // the value the test changes
        int stored;
        int changed;
        std::function<int()> flags;
    };
    const Case cases[] = {
        { 0, [] { return root->strips[5]->mix->fader; }, 300, 20, [] { return channel_presetFlags(channel_loaded); } },
        { 1, [] { return root->fxunits[2]->pars[1]; }, 7, 2, [] { return root->fxunits[2]->code(); } },
        { 2, [] { return root->outputs[3]->src; }, 9, 4, [] { return 0; } },
    };
    root->stat->selidx->setInt(5);
    local->lib->actfx->setInt(2);
    ASSERT_TRUE(root->fxunits[2]->type->setString("PLAT", 4));
    setScope(127);
    local->lib->routscope->setInt(255);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // What the value reads back as from its text.
        Cparam* p = c.param();
        set(p, c.stored);
        const std::string shown = text(p);
        p->setString(shown.c_str(), static_cast<int>(shown.size()));
        const int stored = p->value;
        lib_storePreset(c.type, 30, "Stored");
        EXPECT_EQ(std::string(slot(c.type, 30)->nameText->getStringRef()), "Stored");
        EXPECT_EQ(slot(c.type, 30)->hasdata->value, 1);
        EXPECT_EQ(slot(c.type, 30)->flags->value, c.flags());
        set(c.param(), c.changed);
        applyPosted();
        lib_recallPreset(c.type, 30);
        applyPosted();
        EXPECT_EQ(c.param()->value, stored);
        // A slot without a preset recalls nothing.
        set(c.param(), c.changed);
        lib_recallPreset(c.type, 31);
        EXPECT_TRUE(applyPosted().empty());
        EXPECT_EQ(c.param()->value, c.changed);
    }
    EXPECT_EQ(channel_copied.count, 0) << "the top bar's copy is not the library's";
}

TEST_F(SlotActions, DeletingEmptiesTheSlotAndAFailedDeleteLeavesIt)
{
    for (int type = 0; type < 3; ++type)
    {
        SCOPED_TRACE(type);
        worker.saveLibPreset(type, 4, 140, std::string(140, '\n').c_str(), "Gone", 12);
        ASSERT_TRUE(slotFile(type, 4).existsAsFile());
        const int flags = slot(type, 4)->flags->value;
        EXPECT_TRUE(lib_deletePreset(type, 4));
        EXPECT_FALSE(slotFile(type, 4).exists());
        EXPECT_EQ(slot(type, 4)->hasdata->value, 0);
        EXPECT_EQ(std::string(slot(type, 4)->nameText->getStringRef()), "");
        EXPECT_EQ(slot(type, 4)->flags->value, type == 1 ? 0 : flags);

        worker.saveLibPreset(type, 5, 140, std::string(140, '\n').c_str(), "Stays", 12);
        ASSERT_TRUE(slotFile(type, 5).deleteFile() && slotFile(type, 5).createDirectory());
        EXPECT_FALSE(lib_deletePreset(type, 5));
        EXPECT_EQ(slot(type, 5)->hasdata->value, 1);
        EXPECT_EQ(std::string(slot(type, 5)->nameText->getStringRef()), "Stays");
        slotFile(type, 5).deleteRecursively();
    }
}

TEST_F(SlotActions, RenamingKeepsTheBodyAndTheLibrarysFlags)
{
    lib_restoreFactoryPresets();
    for (int type = 0; type < 3; ++type)
    {
        SCOPED_TRACE(type);
        const std::string before = body(type, 0);
        ASSERT_FALSE(before.empty());
        const int flags = slot(type, 0)->flags->value;
        lib_renamePreset(type, 0, "Renamed");
        EXPECT_EQ(body(type, 0), before);
        EXPECT_EQ(std::string(slot(type, 0)->nameText->getStringRef()), "Renamed");
        // A channel text's flags are its own; a routing slot has none.
        EXPECT_EQ(slot(type, 0)->flags->value,
                  type == 0 ? channel_presetFlags(channel_loaded) : type == 1 ? flags : 0);
    }
    // The slot header read again brings the stored name back (a cancelled
    // rename), and a slot without a preset is not renamed.
    slot(1, 0)->nameText->setString("Typed", 5);
    ASSERT_TRUE(fileio.getPresetHeader(1, 0));
    EXPECT_EQ(std::string(slot(1, 0)->nameText->getStringRef()), "Renamed");
    lib_renamePreset(1, 80, "Nothing");
    EXPECT_FALSE(slotFile(1, 80).exists());
}
} // namespace
