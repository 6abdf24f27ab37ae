// A wait shown in a progress window while a job polls on the window's own
// thread ("Erasing SD-Card..."). The job reaches the window only through
// ProgressWork, so tests can run it with a launcher of their own, headless.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class ProgressWork
{
public:
    virtual ~ProgressWork() = default;
    // True once Cancel was pressed.
    virtual bool shouldStop() = 0;
    // 0 to 1; a value outside that range shows a bar running without end.
    virtual void setProgress(double progress) = 0;
    virtual void pause(int milliseconds) = 0;
};

using ProgressJob = std::function<void(ProgressWork&)>;

// Where the jobs run. The default opens a progress window with a "Cancel"
// button and returns at once; the window closes when the job returns.
class ProgressLauncher
{
public:
    virtual ~ProgressLauncher() = default;
    virtual void launch(const juce::String& title, ProgressJob job) = 0;
};

// Null puts the progress window back.
void progress_setLauncher(ProgressLauncher* launcher);
void progress_launch(const juce::String& title, ProgressJob job);
