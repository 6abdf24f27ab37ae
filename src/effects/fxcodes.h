// The effect codes 0-60 as the effect windows see them: which editor class
// shows a code, how many pages it has, and what the side panels offer for
// it. What the effect registry already says (dual, parameter count) and the
// offered lists of the slots are read from the model, not repeated here.
#pragma once

#include "model/fxdsp.h"

struct EditorSpec;

struct FxCode
{
    const char* editorClass;
    const EditorSpec* editor; // null while the class has no description yet
    int pages;                // pages the editor shows, 1-3
    int tapped;               // parameter set by tap tempo, -1 none
    int freeze;               // parameter of the side panel's Freeze button, -1 none
};

extern const FxCode fx_codes[Cfxdsp::numTypes];

// The row of code, or null outside 0-60.
const FxCode* fx_codeRow(int code);
// 1 for a code outside 0-60.
int fx_pageCount(int code);
bool fx_isDual(int code);
int fx_paramCount(int code);
// The A/B link of the side panel: dual codes whose halves mirror, so not the
// dual de-esser, whose parameters are not ordered side by side.
bool fx_hasLinkButton(int code);
// Where code stands in the offered list of slot (0-7), -1 when not offered.
int fx_position(int slot, int code);
