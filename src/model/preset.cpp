#include "preset.h"

#include <cstdio>

Preset* preset = nullptr;

void Preset::alert_show_warning(const char* text)
{
    std::printf("Preset warning: %s\n", text);
    std::fflush(stdout);
}
