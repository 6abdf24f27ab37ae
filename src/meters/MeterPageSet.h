// The five pages of the meter window as the record dispatch reaches them:
// the four level pages by tab and the automix page. The window's tabbed
// component derives from it and adds which tab is shown.
#pragma once

#include "meters/MeterAutomix.h"
#include "meters/MeterPage.h"
#include "pageapi/ModuleTargets.h"

class MeterPageSet : public MeterTarget
{
public:
    // The level page of tab 0 to 3; null for any other tab.
    MeterPage* levelPage(int tab);
    // Every meter of the tab's page back to its floor; on the automix page
    // only its gain meters.
    void initMeters(int tab);

    // MeterTarget, without the tab selection.
    void setPageMeters(int tab, const float* values, int count) override;
    void repaintPage(int tab) override;
    void drawGroups() override { automix.drawGroups(); }
    void showGroupEnable(const Cparam* p) override { automix.showGroupEnable(p); }
    void showAutomixControls(const Cparam* p) override { automix.showControls(p); }
    bool automixEnabled() const override { return automix.isEnabled(); }
    void drawColors() override { automix.drawColors(); }
    void setAutomixFaderMeter(int channel, float value) override { automix.setFaderMeter(channel, value); }
    void setAutomixGain(int channel, float dB) override { automix.setGain(channel, dB); }

    Meterinput input;
    Meteroutput output;
    Meterreturn returns;
    Meterio io;
    MeterAutomix automix;
};
