#include "LinkBoxes.h"

#include "link/OscCom.h"
#include "widgets/latin1.h"

namespace
{
juce::String translated(const char* text) { return juce::translate(juce::String(text)); }

bool askModal(const juce::String& title, const juce::String& text, const char* ok, const char* cancel)
{
    return juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::WarningIcon, title, text, translated(ok),
                                              translated(cancel), nullptr, nullptr);
}
} // namespace

// Shows the transfer's progress until the transfer thread has ended; its
// "Cancel" asks the thread to stop and hides the window. The window is an
// ordinary modal component, not a loop of its own: the link's end message
// deletes it, and a hidden one would keep its refresh and progress timers
// running.
class LinkBoxes::ProgressWindow : private juce::Timer
{
public:
    ProgressWindow()
        : window(std::make_unique<juce::AlertWindow>(translated(osc::OscCom::transferTitle), juce::String(),
                                                     juce::MessageBoxIconType::NoIcon))
    {
        window->addProgressBarComponent(value);
        window->addButton(translated("Cancel"), 1);
        window->setColour(juce::AlertWindow::textColourId, juce::Colour(0xffededed));
        window->setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xff111111));
        window->setColour(juce::AlertWindow::outlineColourId, juce::Colour(0xff63a9ff));
        const juce::Component::SafePointer<juce::AlertWindow> shown(window.get());
        window->enterModalState(true, juce::ModalCallbackFunction::create([shown](int result) {
                                    if (result != 1)
                                        return;
                                    if (osc_comm != nullptr)
                                        osc_comm->signalThreadShouldExit();
                                    if (shown != nullptr)
                                        shown->setVisible(false);
                                }),
                                false);
        startTimer(50);
    }
    ~ProgressWindow() override
    {
        stopTimer();
        close();
    }

    bool finished() const { return osc_comm == nullptr || !osc_comm->isThreadRunning(); }

private:
    void timerCallback() override
    {
        value = osc_comm != nullptr ? osc_comm->getProgress() : 1.0;
        if (finished())
        {
            stopTimer();
            close();
        }
    }

    void close()
    {
        if (window != nullptr && window->isCurrentlyModal())
            window->exitModalState(0);
        window.reset();
    }

    double value = 0.0;
    std::unique_ptr<juce::AlertWindow> window;
};

LinkBoxes::LinkBoxes() = default;

LinkBoxes::~LinkBoxes() = default;

void LinkBoxes::showAutoReconnectNotice()
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, translated(autoReconnectTitle),
                                           translated(autoReconnectText));
}

bool LinkBoxes::askTryReconnect()
{
    return askModal(translated(lostTitle), translated(lostText), tryReconnectButton, cancelButton);
}

osc::LinkAlerts::ConnectAnswer LinkBoxes::askConnect(const char* model, const char* name, const char* address)
{
    // What the console reports is 8-bit text.
    const juce::String title = translated(connectTitle) + latin1_toString(model);
    const juce::String text = translated(connectName) + latin1_toString(name) + translated(connectIp) + latin1_toString(address);
    // Result 0 is left to a box that closes without a button: the program
    // quitting or every box dismissed, which must not count as "Cancel".
    enum
    {
        closed,
        connectChosen,
        cancelChosen
    };
    juce::AlertWindow box(title, text, juce::MessageBoxIconType::WarningIcon);
    box.addButton(translated(connectButton), connectChosen, juce::KeyPress(juce::KeyPress::returnKey));
    box.addButton(translated(cancelButton), cancelChosen, juce::KeyPress(juce::KeyPress::escapeKey));
    switch (box.runModalLoop())
    {
    case connectChosen:
        return ConnectAnswer::connect;
    case cancelChosen:
        return ConnectAnswer::cancel;
    default:
        return ConnectAnswer::none;
    }
}

void LinkBoxes::dismissModals() { juce::ModalComponentManager::getInstance()->cancelAllModalComponents(); }

void LinkBoxes::showUnansweredNodes(const std::vector<std::string>& paths)
{
    // A long list is cut so that the box fits on the screen.
    constexpr size_t shown = 20;
    juce::String text = translated(unansweredText);
    for (size_t i = 0; i < paths.size() && i < shown; ++i)
        text << "\n" << latin1_toString(paths[i].c_str());
    if (paths.size() > shown)
        text << "\n" << juce::String(static_cast<int>(paths.size() - shown)) << " " << translated("more");
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, translated(unansweredTitle), text);
}

void LinkBoxes::transferEnded() { progress.reset(); }

void LinkBoxes::transferLaunched()
{
    if (progress != nullptr && !progress->finished())
        return;
    progress = std::make_unique<ProgressWindow>();
}
