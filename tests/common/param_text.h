// Sets a text parameter from a C string, as an edit of its box would.
#pragma once

#include "model/logic.h"

#include <cstring>

inline void setText(Cparam* p, const char* text) { p->setString(text, static_cast<int>(std::strlen(text))); }
