// What the routing grids show in their two header rows: the column label
// tables the pages hand to the grid, and the titled column groups of each
// grid type.
#pragma once

#include <vector>

extern const char* const input_txt[24];       // inputs grid: the 8-channel source blocks
extern const char* const AEScardXLR_txt[36];  // AES50, card and XLR output grids
extern const char* const output16_txt[78];    // output grids: phase, off, then the sources
extern const char* const userrow_txt[26];     // user overview grids: source blocks of 8
extern const char* const number_txt[49];      // "OFF", then "1" to "48"

struct ColumnGroup
{
    const char* title;
    int first; // first and last column
    int last;
};

// The titled groups of a grid type (11 and 12 take theirs from the
// selected block, see routlabels_detailGroup); empty for other types.
const std::vector<ColumnGroup>& routlabels_groups(int type);

// The detail grids show one block of eight sources: the group that block
// (0 to 26) belongs to, and the label of column 1 to 8 within it.
const char* routlabels_detailGroup(int block);
const char* routlabels_detailLabel(int block, int column);
