/*
 * Registers the GUI environment that GoogleTest sets up around the tests.
 */
#include "common/gui_environment.h"

namespace
{
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
} // namespace
