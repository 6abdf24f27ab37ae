/*
 * Defines the one shared hook table, its function pointers null until assigned.
 */
#include "pageapi/TopBarHooks.h"

TopBarHooks topbar_hooks;
