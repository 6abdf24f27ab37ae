// The end-to-end cases that run once for every row of their own table on
// each desktop (a bare X display, openbox) and load (idle, one busy loop per
// core): each a test of its own, on a virtual display of its own with an
// empty HOME, so that one stays small on a busy machine.
#pragma once

#include "common/busy_loops.h"
#include "openbox_test.h"
#include "own_screen.h"
#include "window_front.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace editor_process
{
inline void PrintTo(const Desktop& desktop, std::ostream* os) { *os << desktop.name; }
inline void PrintTo(const Load& load, std::ostream* os) { *os << load.name; }

// The row of a case that has no table of its own: only the desktop and the
// load change from one case to the next, and the row names what it runs.
struct Scenario
{
    const char* name;
};

inline void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

// The desktop under openbox, for the cases that run only there.
inline constexpr Desktop underOpenbox[] = { desktops[1] };
static_assert(underOpenbox[0].managed, "the second desktop is the one under openbox");

// Row: a row of the test's table, with a name made of letters, digits and
// underscores.
template <class Row>
class DesktopCase : public OpenboxTest, public ::testing::WithParamInterface<std::tuple<Row, Desktop, Load>>
{
public:
    // The case's name: the row's, the desktop's and the load's.
    static std::string nameOf(const ::testing::TestParamInfo<std::tuple<Row, Desktop, Load>>& info)
    {
        const auto& [row, desktop, load] = info.param;
        return std::string(row.name) + (desktop.managed ? "_openbox_" : "_bare_") + load.name;
    }

protected:
    void SetUp() override
    {
        OpenboxTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        own.emplace(1366, 768, desktop().managed);
        ASSERT_TRUE(own->ready()) << "Xvfb or openbox could not be started";
        busy.emplace(load().busyLoops);
    }

    const Row& row() const { return std::get<0>(this->GetParam()); }
    const Desktop& desktop() const { return std::get<1>(this->GetParam()); }
    const Load& load() const { return std::get<2>(this->GetParam()); }
    bool managed() const { return desktop().managed; }

    // The name of a shot of the case: what it shows, then the case.
    juce::String shotName(const char* what) const
    {
        return juce::String(what) + "-" + row().name + (managed() ? "-managed-" : "-bare-") + load().name;
    }

    void quit(Editor& editor) const
    {
        editor.interrupt();
        EXPECT_EQ(editor.waitForExit(30000), 0) << log.loadFileAsString();
    }

private:
    // The loops end before the display they loaded.
    std::optional<OwnDesktop> own;
    std::optional<BusyLoops> busy;
};
} // namespace editor_process
