// The fixture of the end-to-end tests that run the program under openbox:
// they are skipped where a tool they need is missing, and each test gets an
// empty HOME, named after its suite, with the settings folder made.
#pragma once

#include "editor_process.h"
#include "own_screen.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <string>

namespace editor_process
{
class OpenboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = desktopTestMissing(); !missing.empty())
            GTEST_SKIP() << missing;
        home = freshHome(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
        ASSERT_TRUE(home.isDirectory());
        log = home.getChildFile("editor.log");
        settings = home.getChildFile(".config/.R60-Edit");
        ASSERT_TRUE(settings.createDirectory());
    }

    juce::File home;
    juce::File log;
    juce::File settings;
};
} // namespace editor_process
