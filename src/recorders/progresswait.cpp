#include "progresswait.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Time the thread is given to end after Cancel.
constexpr int stopTimeoutMs = 10000;

// Deletes itself once its job has returned and the window has closed.
class ProgressWindow : public juce::ThreadWithProgressWindow, private ProgressWork
{
public:
    ProgressWindow(const juce::String& title, ProgressJob work)
        : juce::ThreadWithProgressWindow(title, true, true, stopTimeoutMs, "Cancel"), job(std::move(work))
    {
        // The look and feel gives the only button Escape as its shortcut: a
        // wait is ended by a click on Cancel, never by a stray Escape.
        for (juce::Component* child : getAlertWindow()->getChildren())
            if (auto* button = dynamic_cast<juce::Button*>(child))
                button->clearShortcuts();
    }

    void run() override { job(*this); }
    void threadComplete(bool) override
    {
        juce::MessageManager::callAsync([this] { delete this; });
    }

private:
    bool shouldStop() override { return threadShouldExit(); }
    void setProgress(double p) override { juce::ThreadWithProgressWindow::setProgress(p); }
    void pause(int milliseconds) override { wait(milliseconds); }

    ProgressJob job;
};

class WindowLauncher : public ProgressLauncher
{
public:
    void launch(const juce::String& title, ProgressJob job) override
    {
        (new ProgressWindow(title, std::move(job)))->launchThread();
    }
};

WindowLauncher windowLauncher;
ProgressLauncher* current = &windowLauncher;
} // namespace

void progress_setLauncher(ProgressLauncher* launcher) { current = launcher != nullptr ? launcher : &windowLauncher; }

void progress_launch(const juce::String& title, ProgressJob job) { current->launch(title, std::move(job)); }
