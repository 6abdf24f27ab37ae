/*
 * Describes eight columns, with their strips, horizontal positions and meter sources, and passes
 * that table to the ColumnSection constructor, which is all this class adds to its base.
 */
#include "surface/MatrixSection.h"

namespace
{
constexpr int firstMatrix = 64;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int mainsGap = 18;

SectionSpec matrixSpec()
{
    SectionSpec spec{ "Matrix Section", 399, 470, true, {} };
    // Column k holds strip 64 + k and starts k column widths to the right of x = 2.
    for (int k = 0; k < 6; ++k)
        spec.column[static_cast<size_t>(k)] = { firstMatrix + k, 2 + ColumnSection::columnWidth * k,
                                                { { { 0, firstMatrix + k }, {} } }, 80 + k };
    // The mains' meters: mono/centre from batch 2, stereo from batch 5; in
    // batch 16 stereo comes first.
    spec.column[6] = { mainMono, 2 + mainsGap + ColumnSection::columnWidth * 6, { { { 2, 24 }, {} } }, 87 };
    spec.column[7] = { mainStereo, 2 + mainsGap + ColumnSection::columnWidth * 7, { { { 5, 24 }, { 5, 25 } } }, 86 };
    return spec;
}
} // namespace

MatrixSection::MatrixSection(MainView* o) : ColumnSection(o, matrixSpec()) {}
