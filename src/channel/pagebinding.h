// Binding steps the channel pages share: a control bound to a parameter the
// strip has, or unbound and hidden when it lacks it; picture toggles; the
// head amp whose gain a strip shows.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/meterfadercontrol.h"

class Cchannel;
class Cheadamp;
class Cparam;

bool isOn(const Cparam* p);

// A picture toggle from frames frame (off) and frame + 1 (on) of a picture
// strip; swapped shows the on picture while the parameter is 0.
void setPictures(iButton& b, const char* strip, int frame, bool swapped = false);

void hide(iButton& b);
void bindOrHide(iButton& b, Cparam* p);
void bindOrHide(kButton& b, Cparam* p);
void bindOrHide(kFader& f, Cparam* p);
void bindOrHide(mFader& f, Cparam* p);

// The head amp that feeds the strip, when the editor may adjust its gain.
Cheadamp* adjustableHeadamp(const Cchannel& channel);
