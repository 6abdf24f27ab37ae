// The descriptions of the effect editor classes, one per class; each family's
// file defines its classes.
#pragma once

#include "effects/EditorSpec.h"

// A namespace-scope const has internal linkage unless declared extern first, so each defining file
// must include this header or its specs will not link. Specs that build their control lists by
// function calls are filled during start-up, so another file's static initialiser must not read
// them.
extern const EditorSpec Cfxstpitch;
extern const EditorSpec Cfxdpitch;
extern const EditorSpec Cfxstdelay;
extern const EditorSpec Cfx3tapdelay;
extern const EditorSpec Cfx4tapdelay;
extern const EditorSpec Cfxhallrev;
extern const EditorSpec Cfxrevplate;
extern const EditorSpec Cfxrevgated;
extern const EditorSpec Cfxrevrevers;
extern const EditorSpec Cfxchamber;
extern const EditorSpec Cfxrotary;
extern const EditorSpec Cfxmoddelay;
extern const EditorSpec Cfxchorus;
extern const EditorSpec Cfxdualfx;
extern const EditorSpec Cfxvntrev;
extern const EditorSpec Cfxvntroom;
// Filter, panner, stereo and sound shaping editors.
extern const EditorSpec Cfximager;
extern const EditorSpec Cfxpan;
extern const EditorSpec Cfxmood;
extern const EditorSpec Cfxedison;
extern const EditorSpec Cfxwavdesign;
extern const EditorSpec Cfxsonmax;
extern const EditorSpec Cfxsuboct;
extern const EditorSpec Cfxdimc;
extern const EditorSpec Cfxfaircomp;
extern const EditorSpec Cfxleiscomp;
extern const EditorSpec Cfxulticomp;
// On the dual codes 24 and 26 the parameter base is 32 x page, so fader 3 on page 1 edits
// parameter 35.
extern const EditorSpec Cfxgeq;
extern const EditorSpec Cfxcombi;
extern const EditorSpec Cfxdeesser;
extern const EditorSpec Cfxlimiter;
extern const EditorSpec Cfxeq1ktec;
extern const EditorSpec Cfxeq5ktec;
extern const EditorSpec Cfxenhancer;
// Its hooks take the last control to be the side button, so a control appended after it would
// break the page switch.
extern const EditorSpec Cfxdenhancer;
extern const EditorSpec Cfxexciter;
extern const EditorSpec Cfxrackamp;
extern const EditorSpec Cfxtubestage;
