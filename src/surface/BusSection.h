// The content of the windows "Bus 1-8" (section 0, strips 48-55) and
// "Bus 9-16" (section 1, strips 56-63).
#pragma once

#include "surface/ColumnSection.h"

class BusSection : public ColumnSection
{
public:
    BusSection(MainView* owner, int section);

    const int section;
};
