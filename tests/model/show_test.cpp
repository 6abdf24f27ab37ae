/*
 * Builds the node trees for shows, cue, scene and snippet selection, user banks and library slots,
 * and checks their child order, starting values, ranges and valid flags. The tests look at the
 * nodes directly, through members and through slash-separated paths, and compare the text a
 * parameter gives as well as its number. The tests that only read a new show share one tree, while
 * those that set values build their own, so they can run in any order. One test also captures the
 * message queue to see what resetting a show announces.
 */
#include "treehelpers.h"

#include "model/libpreset.h"
#include "model/show.h"
#include "model/showcontrol.h"
#include "model/userbank.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// Callers share this one tree, and the const return keeps them from setting values that another
// test expects to find untouched.
const Cshow& freshShow()
{
    // Built on the first call and kept behind a pointer, so no destructor runs for it at exit.
    static const Cshow* show = new Cshow(false);
    return *show;
}

// The child names are compared as one joined string, so a node moved to another place fails just
// as a missing one does.
TEST(ShowNodes, ShowIsLaidOutAsHeaderCuesScenesSnippetsAndPosition)
{
    const Cshow& show = freshShow();
    EXPECT_STREQ(show.name, "-show");
    EXPECT_EQ(show.kind, NODE_SHOW);
    EXPECT_EQ(childNames(&show), "showfile prepos");
    // The member called header is the node named "show" in paths, as in showfile/show/inputs.
    EXPECT_EQ(childNames(show.showfile), "show cue scene snippet");
    EXPECT_EQ(childNames(show.showfile->header), "name inputs mxsends mxbuses console chan16 chan32 return buses "
                                                 "lrmtxdca effects version");
    EXPECT_EQ(show.locateChild("showfile/cue")->childCount(), 500);
    EXPECT_EQ(show.locateChild("showfile/scene")->childCount(), 100);
    EXPECT_EQ(show.locateChild("showfile/snippet")->childCount(), 100);
    // Entries are numbered from zero with three digits, so the last of the 500 cues is 499 and the
    // path number equals the array index.
    EXPECT_EQ(show.locateChild("showfile/cue/499"), show.showfile->cues[499]);
    EXPECT_EQ(show.locateChild("showfile/scene/000"), show.showfile->scenes[0]);
    EXPECT_EQ(show.locateChild("showfile/snippet/099"), show.showfile->snippets[99]);
    EXPECT_EQ(show.showfile->cues[123]->index, 123);
    EXPECT_EQ(childNames(show.showfile->cues[0]), "numb name skip scene bit miditype midichan midipara1 midipara2");
    EXPECT_EQ(childNames(show.showfile->scenes[0]), "name notes safes hasdata");
    EXPECT_EQ(childNames(show.showfile->snippets[0]), "name eventtyp channels auxbuses maingrps hasdata");
    EXPECT_EQ(show.locateChild("prepos/current"), show.current);
}

// A value and its valid flag are separate things here: midichan already reads 1 in a new cue while
// its flag is still false.
TEST(ShowNodes, NewShowIsMyShowWithEmptyEntries)
{
    const Cshow& show = freshShow();
    const Cshowfile& file = *show.showfile;
    EXPECT_EQ(textOf(file.header->nameText), "MyShow");
    EXPECT_EQ(textOf(file.header->version), "R60-Edit 4.00");
    EXPECT_TRUE(file.header->nameText->valid);
    EXPECT_TRUE(file.header->version->valid);
    EXPECT_FALSE(file.header->inputs->valid);
    EXPECT_EQ(show.current->value, -1);
    EXPECT_FALSE(show.current->valid);
    for (const Ccueentry* cue : file.cues)
    {
        EXPECT_EQ(cue->numb->value, 0);
        // Scene numbers start at 0, so an empty cue needs -1 to point at none.
        EXPECT_EQ(cue->scene->value, -1);
        EXPECT_EQ(cue->bit->value, -1);
        EXPECT_TRUE(cue->numb->valid && cue->nameText->valid && cue->skip->valid && cue->scene->valid
                    && cue->bit->valid);
        // With the flags joined by "or", the expectation holds only if all four are false.
        EXPECT_FALSE(cue->miditype->valid || cue->midichan->valid || cue->midipara1->valid || cue->midipara2->valid);
        EXPECT_EQ(cue->midichan->value, 1);
    }
    for (const Csceneentry* scene : file.scenes)
    {
        EXPECT_EQ(scene->hasdata->value, 0);
        EXPECT_TRUE(scene->nameText->valid && scene->notes->valid && scene->safes->valid && scene->hasdata->valid);
        EXPECT_EQ(textOf(scene->nameText), "");
    }
    for (const Cbitentry* snippet : file.snippets)
    {
        EXPECT_EQ(snippet->hasdata->value, 0);
        EXPECT_TRUE(snippet->nameText->valid && snippet->channels->valid && snippet->auxbuses->valid
                    && snippet->hasdata->valid);
        EXPECT_FALSE(snippet->eventtyp->valid || snippet->maingrps->valid);
    }
}

// The upper bound does double duty: it is compared with the parameter's own limit and then set as
// the value, whose text must match the last field.
struct EntryRangeCase
{
    const char* path;
    int min;
    int max;
    const char* text; // at max
};

// The safes row shows a parameter written as bits: 511 is nine ones, so its text is % and nine
// digits, where the other rows give plain decimals.
const EntryRangeCase entryRangeCases[] = {
    { "showfile/show/inputs", 0, 255, "255" },
    { "showfile/show/mxsends", 0, 65535, "65535" },
    { "showfile/show/console", 0, 127, "127" },
    { "showfile/show/return", 0, 65535, "65535" },
    { "showfile/show/effects", 0, 255, "255" },
    { "showfile/cue/007/numb", 0, 50000, "50000" },
    { "showfile/cue/007/scene", -1, 99, "99" },
    { "showfile/cue/007/midichan", 1, 16, "16" },
    { "showfile/cue/007/midipara2", 0, 127, "127" },
    { "showfile/scene/042/safes", 0, 511, "%111111111" },
    { "showfile/snippet/042/eventtyp", 0, 134217727, "134217727" },
    { "showfile/snippet/042/channels", INT_MIN, INT_MAX, "2147483647" },
    { "showfile/snippet/042/maingrps", 0, 65535, "65535" },
    { "prepos/current", -1, 499, "499" },
};

TEST(ShowNodes, EntryRanges)
{
    // This test writes to the parameters, so it must not use the shared tree.
    Tree<Cshow> show(new Cshow(true));
    for (const EntryRangeCase& c : entryRangeCases)
    {
        Cparam* p = param(show.get(), c.path);
        // The lines below dereference the pointer, so a path that is not found ends the test here
        // and the remaining rows go unchecked.
        ASSERT_NE(p, nullptr) << c.path;
        EXPECT_EQ(p->min, c.min) << c.path;
        EXPECT_EQ(p->max, c.max) << c.path;
        p->setInt(c.max);
        EXPECT_EQ(textOf(p), c.text) << c.path;
    }
    // For a text parameter the maximum is its length in characters, not a value.
    EXPECT_EQ(show->showfile->header->nameText->max, 32);
    EXPECT_EQ(show->showfile->header->version->max, 16);
    EXPECT_EQ(show->showfile->cues[0]->nameText->max, 16);
    EXPECT_EQ(show->showfile->scenes[0]->notes->max, 32);
    // The table only sets upper bounds. This field spans the whole int range, so the lowest value
    // is tried too and must come out with its sign.
    Cparam* channels = show->showfile->snippets[3]->channels;
    channels->setInt(INT_MIN);
    EXPECT_EQ(textOf(channels), "-2147483648");
}

// A reset show is not the same as a new one: the version text becomes empty instead of naming the
// editor, and every parameter under showfile becomes valid, including those a new show leaves
// invalid, such as midichan.
TEST(ShowNodes, InitializeEmptiesEveryEntryAndAnnouncesTheChanges)
{
    Tree<Cshow> show(new Cshow(false));
    Cshowfile* file = show->showfile;
    // Each value set here differs from what a reset gives, or the checks below would pass without
    // any reset.
    file->header->nameText->setString("Tour", 4);
    file->header->inputs->setInt(200);
    file->cues[4]->numb->setInt(110);
    file->cues[4]->scene->setInt(3);
    file->cues[4]->midichan->setInt(9);
    file->scenes[3]->nameText->setString("Intro", 5);
    file->scenes[3]->hasdata->setInt(1);
    file->snippets[7]->channels->setInt(-5);
    // Created after the edits above, so that the records looked at are those of the reset.
    CapturedQueue queue;
    show->initialize();
    EXPECT_EQ(textOf(file->header->nameText), "MyShow");
    EXPECT_EQ(textOf(file->header->version), "");
    EXPECT_EQ(file->header->inputs->value, 0);
    EXPECT_EQ(file->cues[4]->numb->value, 0);
    EXPECT_EQ(file->cues[4]->scene->value, -1);
    EXPECT_EQ(file->cues[4]->bit->value, -1);
    EXPECT_EQ(file->cues[4]->midichan->value, 1);
    EXPECT_EQ(textOf(file->scenes[3]->nameText), "");
    EXPECT_EQ(file->scenes[3]->hasdata->value, 0);
    EXPECT_EQ(file->snippets[7]->channels->value, 0);
    forEachParam(file, [](Cparam* p) { EXPECT_TRUE(p->valid) << p->name; });
    const std::vector<sMSG> records = queue.take();
    // Without this the loop below would pass on an empty list.
    EXPECT_FALSE(records.empty());
    for (const sMSG& m : records)
        EXPECT_EQ(m.type, NODE_SHOW);
}

// An entry has two names: the node's own, made from its number as three digits, and the text
// parameter nameText, which holds what the user reads.
TEST(ShowNodes, EntriesTakeTheirNames)
{
    Tree<Ccueentry> cue(new Ccueentry(12, "Act 1"));
    EXPECT_STREQ(cue->name, "012");
    EXPECT_EQ(textOf(cue->nameText), "Act 1");
    Tree<Csceneentry> scene(new Csceneentry(3, "Opening", "house lights down"));
    EXPECT_EQ(textOf(scene->notes), "house lights down");
    // The text has 26 characters and is cut to the first 16, which ends it within "than".
    Tree<Cbitentry> snippet(new Cbitentry(99, "a name longer than sixteen"));
    EXPECT_EQ(textOf(snippet->nameText), "a name longer th");
    EXPECT_STREQ(snippet->name, "099");
}

// Unlike Csceneentry, this entry carries skip and the four midi fields itself; in the current
// layout those belong to the cue.
TEST(ShowNodes, OldFormatSceneEntry)
{
    Tree<Csceneentry_V1> scene(new Csceneentry_V1(25, "Verse", "notes"));
    EXPECT_STREQ(scene->name, "025");
    EXPECT_EQ(scene->kind, NODE_SHOW);
    EXPECT_EQ(childNames(scene.get()), "name skip notes safes miditype midichan midipara1 midipara2 hasdata");
    EXPECT_EQ(scene->skip->value, 1);
    EXPECT_TRUE(scene->skip->valid && scene->safes->valid && scene->hasdata->valid && scene->nameText->valid);
    EXPECT_FALSE(scene->miditype->valid || scene->midichan->valid);
    EXPECT_EQ(scene->midichan->value, 1);
    EXPECT_EQ(textOf(scene->safes), "%000000000");
}

// The position limits match the last entries of the show's lists: 499 for cues, 99 for scenes and
// snippets. The flags differ at the start: the scene position is valid, the snippet position is
// not.
TEST(ShowControlNodes, SelectionNodes)
{
    Tree<Ccuecontrol> cue(new Ccuecontrol());
    Tree<Cscenecontrol> scene(new Cscenecontrol());
    Tree<Cbitcontrol> snippet(new Cbitcontrol());
    EXPECT_STREQ(cue->name, "cuecontrol");
    EXPECT_STREQ(scene->name, "scenecontrol");
    EXPECT_STREQ(snippet->name, "bitcontrol");
    EXPECT_EQ(cue->kind, NODE_LOCAL);
    EXPECT_EQ(childNames(cue.get()), "pos scene bit go skip numbidx number");
    EXPECT_EQ(childNames(scene.get()), "pos load");
    EXPECT_EQ(childNames(snippet.get()), "pos pos2 load");
    EXPECT_EQ(cue->pos->max, 499);
    EXPECT_EQ(cue->scene->value, -1);
    EXPECT_EQ(cue->bit->min, -1);
    EXPECT_EQ(cue->numbidx->max, 2);
    EXPECT_EQ(cue->number->value, 1);
    EXPECT_EQ(cue->number->max, 50000);
    EXPECT_FALSE(cue->number->valid);
    EXPECT_TRUE(scene->pos->valid);
    EXPECT_EQ(scene->pos->max, 99);
    EXPECT_FALSE(snippet->pos->valid);
    EXPECT_EQ(snippet->pos2->max, 99);
}

// Banks count from 1 but the name table from 0, so bank 3 takes entry 2.
TEST(UserBankNodes, BanksTakeTheirDefaultNames)
{
    for (int n = 1; n <= 9; ++n)
    {
        Tree<Cuserbank> bank(new Cuserbank(n));
        EXPECT_EQ(std::string(bank->name), "bank" + std::to_string(n));
        EXPECT_EQ(textOf(bank->nameText), bankSelektButtonText[n - 1]);
        EXPECT_TRUE(bank->nameText->valid);
        EXPECT_EQ(textOf(bank->showmix), "ON");
        EXPECT_TRUE(bank->showmix->valid);
        EXPECT_EQ(bank->index, n);
        EXPECT_EQ(bank->count->index, n);
        // A slot's index is the number of its bank, not its place in the bank: the last slot of
        // bank 3 has index 3, not 79.
        EXPECT_EQ(bank->channel[79]->index, n);
    }
    EXPECT_STREQ(bankSelektButtonText[8], "DCA  Spill");
    // A null pointer follows the nine names and ends the table.
    EXPECT_EQ(bankSelektButtonText[9], nullptr);
}

// All slots bear the same name, so a name cannot pick out one of them; use the channel array or
// the order of the children.
TEST(UserBankNodes, BankHoldsEightyStripSlots)
{
    Tree<Cuserbank> bank(new Cuserbank(7));
    EXPECT_EQ(bank->kind, NODE_GUIPREFS);
    EXPECT_EQ(childNames(bank.get()), "count showmix name channels");
    EXPECT_EQ(bank->channels->childCount(), 80);
    EXPECT_EQ(bank->channels->kind, NODE_GUIPREFS);
    for (const Cnode* c = bank->channels->firstChild(); c != nullptr; c = c->nextSibling())
        EXPECT_STREQ(c->name, "channel");
    EXPECT_EQ(bank->count->max, 80);
    // The marker for an empty slot is the top of the range, so it can be stored like any other
    // slot value.
    EXPECT_EQ(bank->channel[0]->max, Cuserbank::emptySlot);
    EXPECT_EQ(bank->nameText->max, 12);
}

TEST(LibraryNodes, SlotHeader)
{
    Tree<Clibpreset> slot(new Clibpreset(7, "Kick", 0));
    EXPECT_STREQ(slot->name, "007");
    EXPECT_EQ(slot->kind, NODE_LIBS);
    EXPECT_EQ(childNames(slot.get()), "pos name type flags hasdata");
    EXPECT_EQ(slot->pos->value, 7);
    EXPECT_EQ(textOf(slot->nameText), "Kick");
    EXPECT_EQ(textOf(slot->flags), "%0000000000000000");
    forEachParam(slot.get(), [](Cparam* p) { EXPECT_TRUE(p->valid) << p->name; });
    // Number 0 is the odd one: the node is still named "000", but pos becomes 1, whereas slot 7
    // has 7 in both places.
    Tree<Clibpreset> scratch(new Clibpreset(0, "temp", 3));
    EXPECT_STREQ(scratch->name, "000");
    EXPECT_EQ(scratch->pos->value, 1);
    EXPECT_EQ(scratch->type->value, 3);
}
} // namespace
