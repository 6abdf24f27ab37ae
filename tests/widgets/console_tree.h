// One console tree for the widget tests that read preferences or status
// through the global root; built on first use and kept for the whole run.
#pragma once

#include "model/root.h"

// Points root at the shared tree and returns it.
Croot* useConsoleTree();
