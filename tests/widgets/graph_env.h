// Set-up for the graph tests: the console and editor trees the graphs read
// (built once for the whole test program, as the program builds them once),
// a record queue for what a gesture posts, and synthetic mouse events.
#pragma once

#include "widget_env.h"
#include "common/records.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

class GraphTreeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (root == nullptr)
        {
            root = new Croot();
            root->createPath();
        }
        if (local == nullptr)
        {
            local = new Clocal();
            local->createPath();
        }
    }
    void SetUp() override { ui::qmain = &queue; }
    void TearDown() override { ui::qmain = nullptr; }

    std::vector<sMSG> records() { return takeRecords(queue); }

    CmessageQueue queue{ nullptr, nullptr };
};

// A mouse event at position in c's coordinates, pressed at down.
inline juce::MouseEvent mouseEvent(juce::Component& c, juce::Point<float> position,
                                   juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                   juce::Point<float> down = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &c, &c, now, down, now, 1, position != down);
}

inline juce::MouseWheelDetails wheelDelta(float deltaX, float deltaY)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaX = deltaX;
    wheel.deltaY = deltaY;
    return wheel;
}
