// The editor page of one effect slot. The host builds one for the slot's
// effect code, binds it with setParams whenever the slot's page or type
// settles, and offers it the records that concern the slot; it owns and
// deletes the editor through this base.
#pragma once

#include "model/logic.h"
#include "model/os_msg.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CEffectContent : public juce::Component
{
public:
    // True when a control was refreshed because of the record.
    virtual bool processMessage(sMSG* msg) = 0;
    // Binds the controls to slot fx for the given page and effect code;
    // called again on every page flip, each call rebinds completely.
    virtual void setParams(int fx, int page, int code) = 0;
};

// Whether p offers the user anything to change: a control whose parameter
// fails this is left unbound (a parameter the current effect does not use
// has the single value 0).
bool fx_hasChoice(const Cparam* p);
