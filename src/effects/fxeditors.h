// The descriptions of the effect editor classes, one per class; each family's
// file defines its classes.
#pragma once

#include "effects/EditorSpec.h"

extern const EditorSpec Cfxstpitch;
extern const EditorSpec Cfxdpitch;
extern const EditorSpec Cfxmoddelay;
extern const EditorSpec Cfxchorus;
extern const EditorSpec Cfxdualfx;
