// What the record dispatch needs of the content of a section window (the
// bus, matrix, DCA and user sections): each is offered every record while
// its window is open.
#pragma once

#include "model/os_msg.h"

class SectionTarget
{
public:
    virtual ~SectionTarget() = default;
    virtual void processMessage(sMSG* record) = 0;
};
