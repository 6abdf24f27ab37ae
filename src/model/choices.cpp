/*
 * Holds one copy of the shared choice texts; reordering entries changes what stored values mean.
 */
#include "choices.h"

const char* const ccsonoff[2] = { "OFF", "ON" };
const char* const ccsprepost[2] = { "PRE", "POST" };
const char* const ccschcols[16] = { "OFF",  "RD",  "GN",  "YE",  "BL",  "MG",  "CY",  "WH",
                                    "OFFi", "RDi", "GNi", "YEi", "BLi", "MGi", "CYi", "WHi" };
