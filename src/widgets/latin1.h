// The Latin-1 conversions live in the model, which the link shares; the
// widgets reach them under their old name.
#pragma once

#include "model/latin1.h"
