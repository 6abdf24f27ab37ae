/*
 * Routes calls made by tab number to the page concerned, with levelPage as the one lookup; a tab
 * it maps to null is ignored, except that initMeters also serves the automix page.
 */
#include "meters/MeterPageSet.h"

MeterPage* MeterPageSet::levelPage(int tab)
{
    switch (tab)
    {
    case channelTab:
        return &input;
    case mixBusTab:
        return &output;
    case auxFxTab:
        return &returns;
    case inOutTab:
        return &io;
    default:
        return nullptr;
    }
}

void MeterPageSet::initMeters(int tab)
{
    if (MeterPage* page = levelPage(tab))
        page->initMeters();
    else if (tab == automixTab)
        automix.initGainMeters();
}

void MeterPageSet::setPageMeters(int tab, const float* values, int count)
{
    // Values for the Automix tab are dropped here; its gains come in through setAutomixGain.
    if (MeterPage* page = levelPage(tab))
        page->setMeters(values, count);
}

void MeterPageSet::repaintPage(int tab)
{
    if (MeterPage* page = levelPage(tab))
        page->repaint();
}
