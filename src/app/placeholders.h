// The connection page's handle, which the view keeps apart from the
// modules. Stand-ins for parts of the main view not built yet would live
// here too; at present there are none.
#pragma once

#include "ConnectPageBase.h"
