// The third dispatch stage: the top bar follows every record itself.
#pragma once

#include "RecordDispatch.h"

#include "surface/MainSection.h"

class TopBarStage : public DispatchStage
{
public:
    explicit TopBarStage(MainSection& topBar) : top(topBar) {}
    void processMessage(sMSG* record) override { top.processMessage(record); }

private:
    MainSection& top;
};
