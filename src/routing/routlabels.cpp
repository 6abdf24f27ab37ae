/*
 * Supplies the header texts of the routing grids: flat label tables indexed by column, and lists
 * of titled column ranges that lie over them. A grid type selects its ranges through
 * routlabels_groups(), while the detail grids compute title and label from a block number. Tables
 * and ranges are tied by position alone, so inserting a label means shifting each range behind it.
 */
#include "routlabels.h"

#define BLOCKS4 "1-8", "9-16", "17-24", "25-32"
#define BLOCKS6 BLOCKS4, "33-40", "41-48"
// Local, AES50-A, AES50-B and Card: the first twenty source blocks.
#define INPUT_BLOCKS BLOCKS4, BLOCKS6, BLOCKS6, BLOCKS4

// The twenty input blocks are followed by four blocks that inputGroups titles "User In", columns
// 20 to 23.
const char* const input_txt[24] = { INPUT_BLOCKS, BLOCKS4 };

// After the twenty input blocks come two of "Out", two of "Corda", one each of "Aux" and "Auxin",
// six of "User Out" and four of "User In", which makes 36 and matches blockGroups.
const char* const AEScardXLR_txt[36] = { INPUT_BLOCKS, "1-8", "9-16", "1-8", "9-16", "1-6/M", "1-6/T",
                                         BLOCKS6,      BLOCKS4 };

// Column 0 is blank and belongs to no group. The comments below mark where the ranges of
// OUTPUT_GROUPS start: the direct out of channel 17, for instance, is column 27 + 16 = 43.
const char* const output16_txt[78] = {
    "", "|", "L", "R", "MC",
    // Mix Bus
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
    // Matrix
    "1", "2", "3", "4", "5", "6",
    // Direct Out Channel
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32",
    // Direct Out Aux and FX
    "1", "2", "3", "4", "5", "6", "7", "8",
    "1L", "1R", "2L", "2R", "3L", "3R", "4L", "4R",
    // Monitor
    "L", "R", "TB",
};

// The order behind the input blocks differs from AEScardXLR_txt: "Auxin" comes first, at 20, and
// "Aux" last, at 25, as userOutGroups expects.
const char* const userrow_txt[26] = { INPUT_BLOCKS, "1-6/T", "1-8", "9-16", "1-8", "9-16", "1-6/M" };

// The index is the number itself, which routlabels_detailLabel() relies on.
const char* const number_txt[49] = { "OFF", "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                     "10",  "11", "12", "13", "14", "15", "16", "17", "18", "19",
                                     "20",  "21", "22", "23", "24", "25", "26", "27", "28", "29",
                                     "30",  "31", "32", "33", "34", "35", "36", "37", "38", "39",
                                     "40",  "41", "42", "43", "44", "45", "46", "47", "48" };

namespace
{
#define INPUT_GROUPS { "Local", 0, 3 }, { "AES50-A", 4, 9 }, { "AES50-B", 10, 15 }, { "Card", 16, 19 }
// The title of column 1 is a parameter because it is the one difference between the two output
// lists: "Off" or "Ins".
#define OUTPUT_GROUPS(off)                                                                                    \
    { off, 1, 1 }, { "Main", 2, 4 }, { "Mix Bus", 5, 20 }, { "Matrix", 21, 26 },                              \
        { "Direct Out Channel", 27, 58 }, { "Direct Out Aux", 59, 66 }, { "Direct Out FX", 67, 74 },           \
        { "Monitor", 75, 77 }

const std::vector<ColumnGroup> inputGroups = { INPUT_GROUPS, { "User In", 20, 23 } };
const std::vector<ColumnGroup> blockGroups = { INPUT_GROUPS,         { "Out", 20, 21 },      { "Corda", 22, 23 },
                                               { "Aux", 24, 24 },    { "Auxin", 25, 25 },    { "User Out", 26, 31 },
                                               { "User In", 32, 35 } };
const std::vector<ColumnGroup> outputGroups = { OUTPUT_GROUPS("Off") };
const std::vector<ColumnGroup> auxOutputGroups = { OUTPUT_GROUPS("Ins") };
const std::vector<ColumnGroup> userInGroups = { INPUT_GROUPS, { "Auxin", 20, 20 } };
const std::vector<ColumnGroup> userOutGroups = { INPUT_GROUPS,       { "Auxin", 20, 20 }, { "Out", 21, 22 },
                                                 { "Corda", 23, 24 }, { "Aux", 25, 25 } };
const std::vector<ColumnGroup> noGroups;

// The blocks of the user routing sources, by group: Local 0-3, AES50-A 4-9,
// AES50-B 10-15, Card 16-19, Auxin 20, Out 21-22, Corda 23-24, Aux 25-26.
const ColumnGroup detailBlocks[] = { INPUT_GROUPS,        { "Auxin", 20, 20 }, { "Out", 21, 22 },
                                     { "Corda", 23, 24 }, { "Aux", 25, 26 } };
} // namespace

// Returns a reference to a list that lives as long as the program, so nobody frees it. The lists
// are built during static initialisation and should not be asked for by another file's static
// objects.
const std::vector<ColumnGroup>& routlabels_groups(int type)
{
    switch (type)
    {
    case 0:
        return inputGroups;
    case 1:
    case 2:
    case 3:
        return blockGroups;
    case 4:
    case 7:
        return outputGroups;
    case 6:
        return auxOutputGroups;
    case 9:
        return userInGroups;
    case 10:
        return userOutGroups;
    default:
        return noGroups;
    }
}

namespace
{
// Both ends of a range count as inside; a block outside 0 to 26 gives null, which both callers
// turn into an empty string.
const ColumnGroup* detailBlockGroup(int block)
{
    for (const auto& group : detailBlocks)
        if (block >= group.first && block <= group.last)
            return &group;
    return nullptr;
}
} // namespace

const char* routlabels_detailGroup(int block)
{
    const ColumnGroup* group = detailBlockGroup(block);
    return group != nullptr ? group->title : "";
}

const char* routlabels_detailLabel(int block, int column)
{
    const ColumnGroup* group = detailBlockGroup(block);
    if (group == nullptr || column < 1 || column > 8)
        return "";
    // The last two sources of the aux input block are the talkback, those
    // of the last aux block the monitor.
    if (column >= 7 && (block == 20 || block == 25))
        return block == 20 ? "TB" : "M";
    // Numbers run on through a group, eight to a block: block 5, column 3 is the second AES50-A
    // block, so 8 * 1 + 3 = 11. The highest result is 8 * 5 + 8 = 48, the last entry of
    // number_txt.
    return number_txt[8 * (block - group->first) + column];
}
