// The Dyn tab: the compressor or expander of the selected strip with its
// key filter, key source and automatic time. Auxiliary inputs and effects
// returns have no dynamics, and the page hides itself for them; matrices
// and mains have no key source.
#pragma once

#include "channel/DynamicsPage.h"

class ChannelComp : public DynamicsPage
{
public:
    explicit ChannelComp(MainView* owner);
};
