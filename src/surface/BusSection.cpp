/*
 * Describes a group of bus strips for ColumnSection, deriving each column's strip, position, fader
 * meter and reduction index from one zero-based bus number.
 */
#include "surface/BusSection.h"

namespace
{
constexpr int firstBus = 48;
constexpr int busLevels = 5; // meter batch of the bus fader meters

SectionSpec busSpec(int section)
{
    SectionSpec spec{ "Bus Section", 381, 470, true, {} };
    for (int k = 0; k < SectionSpec::columns; ++k)
    {
        // Section 1, column 2 gives bus 10: strip 58, reduction 74.
        const int bus = 8 * section + k;
        SectionColumn& c = spec.column[static_cast<size_t>(k)];
        c.strip = firstBus + bus;
        c.left = 2 + ColumnSection::columnWidth * k;
        c.faderMeter[0] = { busLevels, bus };
        c.reduction = 64 + bus;
    }
    return spec;
}
} // namespace

BusSection::BusSection(MainView* o, int s) : ColumnSection(o, busSpec(s)), section(s) {}
