// The narrow column at the left edge of the channel pages: the selected
// strip's scribble field (a click chooses its icon and selects the strip)
// and its In and Out level meters. Its owner places it, rebinds it with the
// page and feeds the meters.
#pragma once

#include "model/os_msg.h"
#include "pageapi/MainView.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/namefield.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ChannelInputfield : public juce::Component
{
public:
    // The int has no use.
    ChannelInputfield(MainView* owner, int);

    // Shows strip 0-79 and empties both meters.
    void setParams(int strip);
    // A record of meter batch 6 (the selected strip's four levels): values 0
    // and 3 go to the In and Out meters, and the four values are returned
    // for the page's own meters. Null for any other record.
    const float* showStripMeters(const sMSG* record);

    void paint(juce::Graphics& g) override;
    void resized() override;

    MainView* const owner;
    int strip = 0;
    NameField nameField{ 0, true, false, false };
    gMeter inMeter{ 0 };
    gMeter outMeter{ 0 };

private:
    // The shown strip's "config" "name"; empty for an index without one.
    const char* configuredName() const;
};
