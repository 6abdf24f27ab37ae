// The Gate tab: the gate of the selected input channel (expander, gate or
// ducker) with its key filter and key source. Other strips have no gate,
// and the page hides itself for them.
#pragma once

#include "channel/DynamicsPage.h"

class ChannelGate : public DynamicsPage
{
public:
    explicit ChannelGate(MainView* owner);
};
