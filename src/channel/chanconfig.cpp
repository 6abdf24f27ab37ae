/*
 * Builds the texts of the source and insert lists from the live routing, and applies the rules for
 * choosing an insert and linking a pair of channels. Source labels go from a routing block and a
 * position to a printed input number, with user blocks taking one more lookup through their slots.
 * An insert choice is first checked against the other strips, and a conflict is put to the user
 * before the value is written. All of it reads root, which must exist before the first call.
 */
#include "channel/chanconfig.h"

#include "model/application.h"
#include "model/builtin.h"
#include "model/latin1.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/striptext.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// For source values above 32 the index here is the value less 32: 33 gives "Aux 1" and 64 gives
// "Bus 16".
const char* const source_txt[33] = { "OFF",    "Aux 1",  "Aux 2",  "Aux 3",  "Aux 4",  "Aux 5",  "Aux 6",
                                     "USB L",  "USB R",  "Fx 1L",  "Fx 1R",  "Fx 2L",  "Fx 2R",  "Fx 3L",
                                     "Fx 3R",  "Fx 4L",  "Fx 4R",  "Bus 01", "Bus 02", "Bus 03", "Bus 04",
                                     "Bus 05", "Bus 06", "Bus 07", "Bus 08", "Bus 09", "Bus 10", "Bus 11",
                                     "Bus 12", "Bus 13", "Bus 14", "Bus 15", "Bus 16" };

const char* const insert_txt[insertEntries] = { "OFF",  "Fx1L", "Fx1R", "Fx2L",  "Fx2R",  "Fx3L",  "Fx3R",  "Fx4L",
                                                "Fx4R", "Fx5L", "Fx5R", "Fx6L",  "Fx6R",  "Fx7L",  "Fx7R",  "Fx8L",
                                                "Fx8R", "Aux 1", "Aux 2", "Aux 3", "Aux 4", "Aux 5", "Aux 6" };

// The input block that feeds the auxiliary inputs, by the value of the
// "AUX" routing block.
constexpr int auxshiftri[16] = { 0, 0, 0, 0, 4, 4, 4, 10, 10, 10, 16, 16, 16, 20, 20, 20 };

constexpr int firstInput = 1;
constexpr int lastInput = 32;
constexpr int firstAux = 33;
constexpr int lastAux = 38;
constexpr int userBlocks = 20;
constexpr int inputBlocks = 24;
constexpr int firstAuxOutput = 16;
constexpr int lastEffectSide = 16;
constexpr int slotsWithSource = 4;

// Input block families: first block and the label's letters.
struct BlockFamily
{
    int first;
    const char* prefix;
};
// Highest first block first, since inputLabel takes the first family that fits; in rising order
// "In" would match every block.
constexpr BlockFamily families[] = { { 16, "C" }, { 10, "B" }, { 4, "A" }, { 0, "In" } };

juce::String twoDigits(int n) { return juce::String(n).paddedLeft('0', 2); }

// The label of a numbered physical or network input: block 0-19.
juce::String inputLabel(int block, int position)
{
    // Blocks hold eight inputs and numbering restarts in each family: block 12, position 3 is (12
    // - 10) * 8 + 3 + 1, so "B20".
    for (const BlockFamily& f : families)
        if (block >= f.first)
            return f.prefix + twoDigits((block - f.first) * 8 + position + 1);
    return " - ";
}

// What user input slot 0-31 holds, as a label.
juce::String userSlotLabel(int slot)
{
    // Stored values count from 1, so 33 becomes block 4, position 0, which is "A01". Zero matches
    // no range and ends as " - ".
    const int u = root->config->userrout->in[slot]->value;
    constexpr int lastNumbered = 160;
    constexpr int firstAuxInput = 161;
    constexpr int lastAuxInput = 166;
    constexpr int internalTalkback = 167;
    constexpr int externalTalkback = 168;
    if (u >= 1 && u <= lastNumbered)
        return inputLabel((u - 1) / 8, (u - 1) % 8);
    if (u >= firstAuxInput && u <= lastAuxInput)
        return "Aux" + juce::String(u - lastNumbered);
    if (u == internalTalkback)
        return Kmdl == 0 || Kmdl == 3 ? "TBin" : "[TBin]";
    if (u == externalTalkback)
        return "TBex";
    return " - ";
}

juce::String sourceEntry(int index)
{
    if (index <= 0 || index >= sourceEntries)
        return index == 0 ? source_txt[0] : "";
    const Crouting* const* group = root->config->routing->activeInputs();
    // Four routing blocks of eight cover the 32 inputs: index 10 reads group[1] at position 1, and
    // if that holds block 5 the entry is "10 : A10".
    if (index <= lastInput)
        return twoDigits(index) + " " +
               userslot_makesrcname(group[(index - firstInput) / 8]->value, (index - firstInput) % 8);
    if (index <= lastAux)
    {
        // Values 1-15 come in threes, each three sharing a first block and routing two, four or
        // six inputs. With v = 5 the test is 2 <= index - 35, so index 37 and 38 keep their own
        // names, while index 34 reads block 4, position 1: "Aux 2: A02".
        const int v = group[Croutingcfg::AUX_BLOCK]->value;
        // The block routes aux inputs 1-2, 1-4 or 1-6; the rest are the
        // console's own.
        if (v <= 0 || v >= 16 || (v - 1) % 3 * 2 <= index - 35)
            return source_txt[index - 32];
        return "Aux " + juce::String(index - 32) + userslot_makesrcname(auxshiftri[v], (index - firstInput) % 8);
    }
    return source_txt[index - 32];
}

// Effects slots 1-4 fed from a bus on that side, and auxiliary outputs
// routed elsewhere, are not free as inserts: their entries are bracketed.
juce::String insertEntry(int index)
{
    if (index <= 0 || index >= insertEntries)
        return index == 0 ? insert_txt[0] : "";
    if (index <= lastEffectSide)
    {
        // Odd entries are left sides and even ones right: 3 and 4 both give slot 1. Slots from 4
        // on have no source to check and are never bracketed.
        const int slot = (index - 1) / 2;
        const Cfxunit* unit = root->fxunits[slot];
        const juce::String text = juce::String(insert_txt[index]) + ":" + latin1_textOf(unit->type);
        const Cparam* side = slot < slotsWithSource ? (index % 2 == 1 ? unit->source->l : unit->source->r) : nullptr;
        return side != nullptr && side->value != 0 ? "[" + text + "]" : text;
    }
    const juce::String text = insert_txt[index];
    return root->outputs[firstAuxOutput + index - lastEffectSide - 1]->src->value != 0 ? "[" + text + "]" : text;
}
} // namespace

juce::String userslot_makesrcname(int block, int position)
{
    juce::String label;
    if (position < 0 || position > 7 || block < 0 || block >= inputBlocks)
        label = " - ";
    else if (block >= userBlocks)
        label = userSlotLabel((block - userBlocks) * 8 + position);
    else
        label = inputLabel(block, position);
    return ": " + label;
}

juce::String chanconfig_getInsertEntry(int list, int index)
{
    return list == 0 ? sourceEntry(index) : insertEntry(index);
}

// Returns the first other strip holding the selection, or noStrip. Strips 32-47 are not searched.
// Value 0 is "OFF", which many strips may share, so callers must rule it out first.
int chanconfig_checkEntry(int strip, int selection)
{
    constexpr int ranges[2][2] = { { 0, 31 }, { 48, 71 } };
    for (const auto& range : ranges)
        for (int s = range[0]; s <= range[1]; ++s)
        {
            const Cchinsert* insert = root->strips[s]->insert;
            if (s != strip && insert != nullptr && insert->sel->value == selection)
                return s;
        }
    return noStrip;
}

namespace
{
constexpr int mainStereo = 70;

bool insertInUse(int strip, int item)
{
    // Main LR occupies both sides of its choice.
    const int partner = item % 2 == 1 ? item + 1 : item - 1;
    if (chanconfig_checkEntry(strip, item) != noStrip)
        return true;
    if (strip != mainStereo)
        return root->mainst->insert->sel->value == partner;
    return chanconfig_checkEntry(mainStereo, partner) != noStrip;
}

// Translates the title itself, but expects the text ready for display.
bool confirmed(const juce::String& title, const juce::String& text)
{
    return alert_confirm()->askOkCancel(TRANS(title), text, TRANS("Ok"), TRANS("Cancel"));
}
} // namespace

void chanconfig_selectInsert(int strip, int item)
{
    if (strip < 0 || strip >= Croot::stripCount || root->strips[strip]->insert == nullptr || item < 0 ||
        item >= insertEntries)
        return;
    Cparam* sel = root->strips[strip]->insert->sel;
    // The order matters: "OFF" skips the search, and the question appears only on a real conflict.
    if (item != 0 && insertInUse(strip, item) &&
        !confirmed("Insert position already in use!", TRANS("Do you want to overwrite?")))
    {
        // Nothing was stored, but the list already shows the refused item; the notification gives
        // listeners the occasion to show the stored one again.
        sel->notify(sel);
        return;
    }
    sel->setInt(item);
}

void chanconfig_clickLink(int strip, juce::Button& button)
{
    if (strip < 0 || strip >= Cconfig::pairs * 2)
        return;
    Cparam* link = root->config->links[strip / 2];
    // Clearing the lowest bit gives the pair's first channel: strips 6 and 7 both give 6 and share
    // link 3.
    const int even = strip & ~1;
    // Only making a link is confirmed, and only when the preference asks for it; breaking one goes
    // straight through.
    if (root->prefs->confirm_general->value != 0 && link->value == 0 &&
        !confirmed("Do you want to LINK ",
                   juce::String(channel_txt[even]) + " and " + channel_txt[even + 1] + " ?"))
    {
        // The click may already have switched the button on, while the link is still 0.
        button.setToggleState(false, juce::dontSendNotification);
        return;
    }
    link->setInt(1 - link->value);
    button.setToggleState(link->value == 1, juce::dontSendNotification);
}
