/*
 * Points the global queue pointer at the fixture's own queue while a test runs, so records() can
 * read what was posted.
 */
#include "widget_env.h"
#include "common/gui_environment.h"
#include "common/records.h"

#include <csignal>
#include <cstdlib>

namespace
{
// Googletest takes ownership, so nothing here deletes it.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
} // namespace

void click(juce::Button& button)
{
    button.triggerClick();
    pumpMessages();
}

bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    return display != nullptr && *display != 0;
}

void BoundControlTest::SetUp() { ui::qmain = &queue; }

// The queue dies with the fixture, so a pointer left set would dangle.
void BoundControlTest::TearDown() { ui::qmain = nullptr; }

Cparam* BoundControlTest::add(Cparam* p)
{
    owned.emplace_back(p);
    return strip.add(p);
}

void BoundControlTest::preset(Cparam* p, int value)
{
    p->value = value;
    p->valid = true;
}

std::vector<sMSG> BoundControlTest::records() { return takeRecords(queue); }
