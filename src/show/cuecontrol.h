// The cue list page of the show window, one for each show.
#pragma once

#include "cuelist.h"

class CueControl : public CueList
{
public:
    explicit CueControl(bool editorShow) : CueList(editorShow) {}
};
