// Displays that report no refresh rate get the usual one, so that windows on
// them paint (and wake the editor) at a usual screen's pace rather than the
// framework's 100 Hz fallback; and they get it again when the framework finds
// the displays anew. The virtual display of the tests reports no rate.
#include "app/UsualRefreshRate.h"
#include "common/gui_environment.h"
#include "display_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace
{
juce::Displays::Display displayWith(std::optional<double> hz)
{
    juce::Displays::Display d;
    d.verticalFrequencyHz = hz;
    return d;
}

juce::Displays& desktopDisplays()
{
    return const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
}

bool everyDisplayAtTheUsualRate()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    return !displays.isEmpty() && std::all_of(displays.begin(), displays.end(), [](const auto& d) {
        return d.verticalFrequencyHz == std::optional<double>(refreshrate::usualHz);
    });
}

// A window on the desktop that notes when the framework paces its painting.
class PacedWindow : public refreshrate::KeepingWindow, private juce::ComponentPeer::VBlankListener
{
public:
    PacedWindow() : KeepingWindow("paced", juce::Colours::black, 0, false)
    {
        setBounds(40, 40, 200, 120);
        addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        setVisible(true);
        getPeer()->addVBlankListener(this);
    }
    ~PacedWindow() override
    {
        if (auto* peer = getPeer())
            peer->removeVBlankListener(this);
    }

    // The median time between two paces over count of them, in ms.
    double medianPaceMs(int count)
    {
        times.clear();
        pumpUntil([&] { return static_cast<int>(times.size()) > count; }, 10000);
        std::vector<double> gaps;
        for (size_t i = 1; i < times.size(); ++i)
            gaps.push_back(times[i] - times[i - 1]);
        if (gaps.empty())
            return 0.0;
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
        return gaps[gaps.size() / 2];
    }

private:
    void onVBlank() override { times.push_back(juce::Time::getMillisecondCounterHiRes()); }
    std::vector<double> times;
};

class UsualRefreshRateTest : public DisplayFixture
{
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        if (IsSkipped())
            return;
        desktopDisplays().refresh();
        const auto& displays = desktopDisplays().displays;
        if (std::any_of(displays.begin(), displays.end(), [](const auto& d) { return d.verticalFrequencyHz; }))
            GTEST_SKIP() << "the display reports a rate of its own";
    }

    void TearDown() override
    {
        juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
        desktopDisplays().refresh();
    }
};
} // namespace

TEST(UsualRefreshRate, OnlyDisplaysWithoutARateGetTheUsualOne)
{
    struct Case
    {
        std::optional<double> reported;
        double used;
    } const cases[] = {
        { std::nullopt, refreshrate::usualHz },
        { 0.0, refreshrate::usualHz },
        { 0.4, refreshrate::usualHz }, // the framework rounds it to none
        { 59.94, 59.94 },
        { 75.0, 75.0 },
        { 144.0, 144.0 },
    };
    for (const Case& c : cases)
    {
        juce::Array<juce::Displays::Display> displays{ displayWith(c.reported) };
        EXPECT_EQ(refreshrate::fillMissing(displays), c.used != c.reported);
        EXPECT_EQ(displays[0].verticalFrequencyHz, std::optional<double>(c.used));
        EXPECT_FALSE(refreshrate::fillMissing(displays)) << "filled once is filled";
    }
    juce::Array<juce::Displays::Display> mixed{ displayWith(75.0), displayWith(std::nullopt) };
    EXPECT_TRUE(refreshrate::fillMissing(mixed));
    EXPECT_EQ(mixed[0].verticalFrequencyHz, std::optional<double>(75.0));
    EXPECT_EQ(mixed[1].verticalFrequencyHz, std::optional<double>(refreshrate::usualHz));
}

// The framework's fallback paces at 100 Hz, 10 ms apart. A loaded machine
// only makes the paces further apart, so the check below never fails for
// load; it may miss the fault on a machine too busy to pace at 100 Hz.
constexpr double usualPaceMs = 1000.0 / refreshrate::usualHz;
constexpr double fastestAllowedMs = 0.85 * usualPaceMs;

TEST_F(UsualRefreshRateTest, AWindowOnADisplayWithoutARateIsPacedAtTheUsualRate)
{
    refreshrate::fillMissingOnDesktop();
    ASSERT_TRUE(everyDisplayAtTheUsualRate());
    PacedWindow window;
    EXPECT_GE(window.medianPaceMs(30), fastestAllowedMs);
}

// A changed scale makes the framework find the displays anew, without the
// rate: the window on the desktop fills it in again before any window is
// placed by the new displays.
TEST_F(UsualRefreshRateTest, TheRateIsFilledInAgainWhenTheDisplaysAreFoundAnew)
{
    refreshrate::fillMissingOnDesktop();
    PacedWindow first;
    pumpMessages(50);
    juce::Desktop::getInstance().setGlobalScaleFactor(1.25f);
    EXPECT_TRUE(everyDisplayAtTheUsualRate());
    PacedWindow second;
    EXPECT_GE(second.medianPaceMs(30), fastestAllowedMs);
}
