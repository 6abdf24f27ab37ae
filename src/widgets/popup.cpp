#include "widgets/popup.h"

namespace
{
// The framework also takes a window manager's notice about a window the box
// blocks for the user's attempt to reach it, and closes the box. A window
// manager sends one whenever a window is given its own place again, which
// the framework does at a window's first paint after a pause: a change made
// in the box that repaints the main window closed the box. Only a press
// outside the box, or Escape, is the user's.
class PopupBox : public juce::CallOutBox
{
public:
    PopupBox(juce::Component& content, juce::Rectangle<int> screenArea)
        : juce::CallOutBox(content, screenArea, nullptr)
    {
    }

    void inputAttemptWhenModal() override
    {
        const juce::Point<int> pointer = getMouseXYRelative();
        if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() && !hitTest(pointer.x, pointer.y))
            juce::CallOutBox::inputAttemptWhenModal();
    }

    bool keyPressed(const juce::KeyPress& key) override
    {
        if (!key.isKeyCode(juce::KeyPress::escapeKey))
            return juce::CallOutBox::keyPressed(key);
        juce::CallOutBox::inputAttemptWhenModal();
        return true;
    }
};

// Owns the content and its box while the box is modal; the modal manager
// deletes it, and with it both, once the box is dismissed.
class PopupLaunch : public juce::ModalComponentManager::Callback, private juce::Timer
{
public:
    PopupLaunch(std::unique_ptr<juce::Component> c, juce::Rectangle<int> screenArea)
        : content(std::move(c)), box(*content, screenArea)
    {
        box.setVisible(true);
        box.enterModalState(true, this);
        startTimer(focusCheckMs);
    }

    void modalStateFinished(int) override {}

private:
    static constexpr int focusCheckMs = 200;

    void timerCallback() override
    {
        if (!juce::Process::isForegroundProcess())
            box.dismiss();
    }

    std::unique_ptr<juce::Component> content;
    PopupBox box;
};
} // namespace

void popup_launch(std::unique_ptr<juce::Component> content, juce::Component& clicked)
{
    popup_launchAt(std::move(content), clicked.getScreenBounds());
}

void popup_launchAt(std::unique_ptr<juce::Component> content, juce::Rectangle<int> screenArea)
{
    new PopupLaunch(std::move(content), screenArea);
}

void popup_close(juce::Component& content)
{
    if (auto* box = dynamic_cast<juce::CallOutBox*>(content.getParentComponent()))
        box->exitModalState(0);
}

void popup_fill(juce::Graphics& g) { g.fillAll(juce::Colour(0xff111111)); }
