// One libFuzzer program per entry point; R60_FUZZ_ENTRY names it.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::R60_FUZZ_ENTRY(data, size);
    return 0;
}
