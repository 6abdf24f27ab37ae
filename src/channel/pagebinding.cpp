#include "channel/pagebinding.h"

#include "model/application.h"
#include "model/root.h"
#include "widgets/artwork.h"

bool isOn(const Cparam* p) { return p != nullptr && p->value == 1; }

void setPictures(iButton& b, const char* strip, int frame, bool swapped)
{
    const juce::Image off = artwork_frame(strip, swapped ? frame + 1 : frame);
    const juce::Image on = artwork_frame(strip, swapped ? frame : frame + 1);
    b.setImages(true, true, true, off, 0.8f, {}, off, 0.8f, {}, on, 1.0f, {});
}

void hide(iButton& b)
{
    b.setParam(nullptr);
    b.setVisible(false);
}

void bindOrHide(iButton& b, Cparam* p)
{
    if (p != nullptr)
        b.setParam(p);
    else
        hide(b);
}

void bindOrHide(kButton& b, Cparam* p)
{
    b.setParam(p);
    b.setVisible(p != nullptr);
}

void bindOrHide(kFader& f, Cparam* p)
{
    f.setParam(p);
    f.setVisible(p != nullptr);
}

void bindOrHide(mFader& f, Cparam* p)
{
    f.setParam(p);
    f.setVisible(p != nullptr);
}

Cheadamp* adjustableHeadamp(const Cchannel& channel)
{
    const Cparam* source = channel.config->source;
    return source != nullptr ? get_headamp(source->value - 1, true) : nullptr;
}
