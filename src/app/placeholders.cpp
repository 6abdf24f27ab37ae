/*
 * Defines one global pointer, which is null when the program starts.
 */
#include "placeholders.h"

ConnectPageBase* pConnect = nullptr;
