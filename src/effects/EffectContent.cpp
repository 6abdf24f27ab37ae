/*
 * Judges by a parameter's kind and range whether it can take more than one setting.
 */
#include "effects/EffectContent.h"

#include <cstdlib>

bool fx_hasChoice(const Cparam* p)
{
    if (p == nullptr)
        return false;
    switch (p->kind)
    {
    case PARAM_ENUM:
    case PARAM_LIN:
    case PARAM_LOG:
    case PARAM_FADER:
    case PARAM_LEVEL:
        return p->max >= 1;
    case PARAM_INT:
        // Widened before subtracting, so a very wide range cannot overflow.
        return std::llabs(static_cast<long long>(p->max) - p->min) >= 1;
    default:
        return p->max >= 2;
    }
}
