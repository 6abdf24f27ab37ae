// The content of the window "Matrix/Main": the six matrices, then Main M/C
// and Main LR after a gap; only Main LR has a pan bar, its balance.
#pragma once

#include "surface/ColumnSection.h"

class MatrixSection : public ColumnSection
{
public:
    explicit MatrixSection(MainView* owner);
};
