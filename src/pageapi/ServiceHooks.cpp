/*
 * Defines the two shared hook tables; their std::function entries start out empty.
 */
#include "pageapi/ServiceHooks.h"

ServiceHooks service_hooks;
EffectWindowHooks effectwindow_hooks;
