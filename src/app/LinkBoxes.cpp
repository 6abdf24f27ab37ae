#include "LinkBoxes.h"

#include "link/OscCom.h"
#include "widgets/boxreturn.h"
#include "widgets/latin1.h"

namespace
{
juce::String translated(const char* text) { return juce::translate(juce::String(text)); }

bool askModal(const juce::String& title, const juce::String& text, const char* ok, const char* cancel)
{
    const BoxReturn back;
    return juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::WarningIcon, title, text, translated(ok),
                                              translated(cancel), nullptr, nullptr);
}

// The framework's progress bar repaints every 30 ms while its value moves,
// and the window behind it with it. This one shows only the values it is
// given. It lies over the window's own bar, which stays hidden so that the
// window keeps its layout.
class PacedBar : public juce::ProgressBar, private juce::ComponentListener
{
public:
    PacedBar(juce::ProgressBar& hidden, double& value) : juce::ProgressBar(value), place(hidden)
    {
        place.setVisible(false);
        place.addComponentListener(this);
        setBounds(place.getBounds());
        place.getParentComponent()->addAndMakeVisible(this);
    }
    ~PacedBar() override { place.removeComponentListener(this); }

    void show(double value)
    {
        if (value == shown)
            return;
        shown = value;
        repaint();
    }

protected:
    void paint(juce::Graphics& g) override
    {
        getLookAndFeel().drawProgressBar(g, *this, getWidth(), getHeight(), shown,
                                         juce::String(juce::roundToInt(shown * 100.0)) + "%");
    }
    void visibilityChanged() override {}

private:
    void componentMovedOrResized(juce::Component& c, bool, bool) override { setBounds(c.getBounds()); }

    juce::ProgressBar& place;
    double shown = 0.0;
};

juce::ProgressBar* progressBarOf(juce::Component& window)
{
    for (juce::Component* child : window.getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*>(child))
            return bar;
    return nullptr;
}
} // namespace

// Shows the transfer's progress until the transfer thread has ended; its
// "Cancel" asks the thread to stop and hides the window. The window is an
// ordinary modal component, not a loop of its own: the link's end message
// deletes it, and a hidden one would keep its refresh and progress timers
// running. The progress is shown 5 times a second: a transfer's thousands
// of steps would otherwise repaint the window at every frame.
class LinkBoxes::ProgressWindow : private juce::Timer
{
public:
    static constexpr int refreshMs = 200;

    ProgressWindow()
        : window(std::make_unique<juce::AlertWindow>(translated(osc::OscCom::transferTitle), juce::String(),
                                                     juce::MessageBoxIconType::NoIcon))
    {
        window->addProgressBarComponent(value);
        bar = std::make_unique<PacedBar>(*progressBarOf(*window), value);
        window->addButton(translated("Cancel"), 1);
        window->setColour(juce::AlertWindow::textColourId, juce::Colour(0xffededed));
        window->setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xff111111));
        window->setColour(juce::AlertWindow::outlineColourId, juce::Colour(0xff63a9ff));
        const juce::Component::SafePointer<juce::AlertWindow> shown(window.get());
        window->enterModalState(true, BoxReturn::onClose([shown](int result) {
                                    if (result != 1)
                                        return;
                                    if (osc_comm != nullptr)
                                        osc_comm->signalThreadShouldExit();
                                    if (shown != nullptr)
                                        shown->setVisible(false);
                                }),
                                false);
        startTimer(refreshMs);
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
            return;
        }
        bar->show(value);
    }

    void close()
    {
        if (window != nullptr && window->isCurrentlyModal())
            window->exitModalState(0);
        bar.reset();
        window.reset();
    }

    double value = 0.0;
    std::unique_ptr<juce::AlertWindow> window;
    std::unique_ptr<PacedBar> bar;
};

LinkBoxes::LinkBoxes() = default;

LinkBoxes::~LinkBoxes() = default;

void LinkBoxes::showAutoReconnectNotice()
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, translated(autoReconnectTitle),
                                           translated(autoReconnectText), {}, nullptr, BoxReturn::onClose());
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
    const BoxReturn back;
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

void LinkBoxes::showUnansweredNodes(const std::vector<std::string>& unanswered,
                                    const std::vector<osc::LeftOutNode>& leftOut)
{
    // A long list is cut so that the box fits on the screen.
    constexpr size_t shown = 20;
    juce::String text;
    const auto list = [&text](const char* heading, size_t count, const auto& lineOf) {
        if (count == 0)
            return;
        text << (text.isEmpty() ? "" : "\n\n") << translated(heading);
        for (size_t i = 0; i < count && i < shown; ++i)
            text << "\n" << lineOf(i);
        if (count > shown)
            text << "\n" << juce::String(static_cast<int>(count - shown)) << " " << translated("more");
    };
    list(unansweredText, unanswered.size(), [&](size_t i) { return latin1_toString(unanswered[i].c_str()); });
    list(leftOutText, leftOut.size(), [&](size_t i) {
        return latin1_toString(leftOut[i].path.c_str()) + " (" + translated(leftOut[i].why.c_str()) + ")";
    });
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, translated(unansweredTitle), text, {},
                                           nullptr, BoxReturn::onClose());
}

void LinkBoxes::showUnconfirmedLines(const std::vector<std::string>& nodes)
{
    // A long list is cut so that the box fits on the screen.
    constexpr size_t shown = 20;
    juce::String text = translated(unconfirmedText);
    for (size_t i = 0; i < nodes.size() && i < shown; ++i)
        text << "\n" << latin1_toString(nodes[i].c_str());
    if (nodes.size() > shown)
        text << "\n" << juce::String(static_cast<int>(nodes.size() - shown)) << " " << translated("more");
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, translated(unconfirmedTitle), text,
                                           {}, nullptr, BoxReturn::onClose());
}

void LinkBoxes::transferEnded() { progress.reset(); }

void LinkBoxes::transferLaunched()
{
    if (progress != nullptr && !progress->finished())
        return;
    progress = std::make_unique<ProgressWindow>();
}
