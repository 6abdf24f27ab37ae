/*
 * Registers one GuiEnvironment with GoogleTest, which then owns it and deletes it.
 */
#include "common/gui_environment.h"

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
