// Choice texts shared by many node classes (indexed by the stored value).
#pragma once

extern const char* const ccsonoff[2];
extern const char* const ccsprepost[2];
// Strip colours: the eight scribble colours, then the same eight inverted.
extern const char* const ccschcols[16];
