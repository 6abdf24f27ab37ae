/*
 * Describes the eight DCA strips as a table without graphs and hands it to the shared section
 * class.
 */
#include "surface/DcaSection.h"

namespace
{
constexpr int firstDca = 72;
constexpr int dcaLevels = 5; // meter batch of the DCA fader meters

SectionSpec dcaSpec()
{
    SectionSpec spec{ "DCA Section", 381, 378, false, {} };
    // Column 3, for example, holds strip 75, starts at x 143 and reads value 19.
    for (int k = 0; k < SectionSpec::columns; ++k)
        spec.column[static_cast<size_t>(k)] = { firstDca + k, 2 + ColumnSection::columnWidth * k,
                                                { { { dcaLevels, 16 + k }, {} } }, -1 };
    return spec;
}
} // namespace

DcaSection::DcaSection(MainView* o) : ColumnSection(o, dcaSpec()) {}
