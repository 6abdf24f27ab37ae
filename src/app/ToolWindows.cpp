#include "ToolWindows.h"

#include "model/guiprefs.h"
#include "model/root.h"

RtaWindow::RtaWindow() : ToolWindow(winstate::rta)
{
    const bool compact = root->guiprefs->rtacompact->value != 0;
    setResizable(true, true);
    setResizeLimits(compact ? 300 : 680, compact ? 100 : 240, maximumSize, maximumSize);
}
