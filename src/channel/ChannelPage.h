// What the channel section asks of the pages on its tabs after the Mixer
// tab: the records the dispatch offers them, and binding to a strip.
#pragma once

#include "model/os_msg.h"

namespace juce
{
class Component;
}

class ChannelPage
{
public:
    virtual ~ChannelPage() = default;
    virtual void processMessage(sMSG* record) = 0;
    virtual void setParams(int strip) = 0;
    // The scribble field of the page's header column, where the name editor
    // of the shown strip points; null for a page without one.
    virtual juce::Component* headerNameField() { return nullptr; }
};
