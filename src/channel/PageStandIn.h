// A tab's page that is not built yet: an empty page named after the class
// that will fill the tab. It keeps the strip it was last bound to, so that
// the section's binding rules show on it.
#pragma once

#include "channel/ChannelPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PageStandIn : public juce::Component, public ChannelPage
{
public:
    explicit PageStandIn(const char* standsFor);

    void processMessage(sMSG*) override {}
    void setParams(int strip) override { boundStrip = strip; }
    void paint(juce::Graphics& g) override;

    int boundStrip = -1; // none yet
};
