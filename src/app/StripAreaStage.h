// The second dispatch stage: the strip area with one channel strip and one
// mixer strip per strip index. It routes meter blocks to the strip meters,
// offers change records to the strips that show them, and follows the
// selection and the banks.
#pragma once

#include "RecordDispatch.h"

#include "pageapi/StripAreaTarget.h"

class StripAreaStage : public DispatchStage
{
public:
    // area may be null while the strip area is not built; the stage's own
    // work on the selection and the meters request is done all the same.
    explicit StripAreaStage(StripAreaTarget* area);

    void processMessage(sMSG* record) override;

private:
    void notice(sMSG* record);
    void configOrMix(sMSG* record, Cparam* p);
    void send(sMSG* record, Cparam* p);
    void guiprefs(sMSG* record, Cparam* p);
    void selection(sMSG* record, Cparam* p);
    void busmaster(Cparam* p);
    void soloSwitch(sMSG* record, Cparam* p);

    void offerCS(int strip, sMSG* record);
    void offerMS(int strip, sMSG* record);
    void offerAllCS(sMSG* record);
    void offerAllPairs(sMSG* record);
    void rebindMixerStrips();

    StripAreaTarget* const area;
};
