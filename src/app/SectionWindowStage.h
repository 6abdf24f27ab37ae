// Stage 13 of the dispatch: the contents of the section windows. A section
// is built on its window's first show and kept when the window closes, but
// it hears of records only while its window is open.
#pragma once

#include "RecordDispatch.h"

class SectionWindowStage : public DispatchStage
{
public:
    void processMessage(sMSG* record) override;
};
