// The content of the window "DCA 1-8": the eight DCA strips side by side.
#pragma once

#include "surface/ColumnSection.h"

class DcaSection : public ColumnSection
{
public:
    explicit DcaSection(MainView* owner);
};
