#include "MainSoloMeter.h"

MainSoloMeter::MainSoloMeter()
{
    for (gMeter& m : meters)
    {
        m.lightColours = true;
        m.levelLabels = &m == &meters[leftMeter];
        addAndMakeVisible(m);
    }
}

void MainSoloMeter::setMainMeter(int meter, float value)
{
    if (meter >= 0 && meter < static_cast<int>(meters.size()))
        meters[static_cast<size_t>(meter)].setMeter(0, value);
}

void MainSoloMeter::repaintMeters() { repaint(); }
