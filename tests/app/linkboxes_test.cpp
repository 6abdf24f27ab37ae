#include "app/LinkBoxes.h"

#include "display_fixture.h"
#include "link/OscCom.h"

#include <gtest/gtest.h>

namespace
{

class LinkBoxesTest : public DisplayFixture
{
protected:
    void TearDown() override
    {
        // A test that set a transfer of its own may have stopped early.
        osc_comm = nullptr;
        gui.reset();
    }
};

// Presses the button of the open box that carries text; false when there
// is none.
bool pressInOpenBox(const juce::String& text)
{
    juce::Component* box = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    if (box == nullptr)
        return false;
    for (juce::Component* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && button->getButtonText() == text)
        {
            button->triggerClick();
            return true;
        }
    return false;
}

// Going offline closes every open question with "no", so a lost link never
// leaves a box waiting for an answer that no longer means anything; closed
// that way the connect question has no answer, which is not the user's
// "Cancel".
TEST_F(LinkBoxesTest, DismissingAnswersOpenQuestionsWithNo)
{
    using Answer = osc::LinkAlerts::ConnectAnswer;
    LinkBoxes boxes;
    juce::Timer::callAfterDelay(200, [&boxes] { boxes.dismissModals(); });
    EXPECT_FALSE(boxes.askTryReconnect());
    juce::Timer::callAfterDelay(200, [&boxes] { boxes.dismissModals(); });
    EXPECT_EQ(boxes.askConnect("R60", "Stage \xe9", "127.0.0.1"), Answer::none);

    struct Case
    {
        const char* button;
        Answer answer;
    };
    for (const Case& c : { Case{ "Connect", Answer::connect }, Case{ "Cancel", Answer::cancel } })
    {
        juce::Timer::callAfterDelay(200, [&c, &boxes] {
            if (!pressInOpenBox(c.button))
                boxes.dismissModals();
        });
        EXPECT_EQ(boxes.askConnect("R60", "Stage", "127.0.0.1"), c.answer) << c.button;
    }
}

// The progress window lasts as long as the transfer thread and no longer.
TEST_F(LinkBoxesTest, ProgressWindowClosesWhenNoTransferRuns)
{
    LinkBoxes boxes;
    ASSERT_EQ(osc_comm, nullptr);
    boxes.transferLaunched();
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0
           && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

// Paints over the area of a component, above it: each time that area is
// painted again, this is too.
class PaintCounter : public juce::Component
{
public:
    explicit PaintCounter(juce::Component& watched)
    {
        setInterceptsMouseClicks(false, false);
        setBounds(watched.getBounds());
        watched.getParentComponent()->addAndMakeVisible(this);
    }
    void paint(juce::Graphics&) override { ++paints; }
    int paints = 0;
};

// A transfer whose progress moves every few milliseconds shows it at most
// 5 times a second (the framework's bar repaints every 30 ms).
TEST_F(LinkBoxesTest, AMovingProgressIsShownAtMostFiveTimesASecond)
{
    class MovingTransfer : public osc::OscCom
    {
    public:
        ~MovingTransfer() override { stopThread(2000); }
        void run() override
        {
            for (int step = 0; !threadShouldExit(); ++step)
            {
                setProgress((step % 1000) / 1000.0);
                wait(2);
            }
        }
    };
    MovingTransfer transfer;
    osc_comm = &transfer;
    transfer.startThread();
    {
        LinkBoxes boxes;
        boxes.transferLaunched();
        juce::Component* window = juce::ModalComponentManager::getInstance()->getModalComponent(0);
        ASSERT_NE(window, nullptr);
        juce::Component* bar = nullptr;
        for (juce::Component* child : window->getChildren())
            if (dynamic_cast<juce::ProgressBar*>(child) != nullptr && child->isVisible())
                bar = child;
        ASSERT_NE(bar, nullptr);
        PaintCounter counter(*bar);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        counter.paints = 0;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2000);
        EXPECT_GT(counter.paints, 0);
        EXPECT_LE(counter.paints, 11) << "in 2 s";
    }
    transfer.stopThread(2000);
}
} // namespace
