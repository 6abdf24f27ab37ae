// The framework's GUI services for a test, set up as the program has them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <memory>

inline std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui_startSession()
{
    // The program is a standalone application; the framework installs its X
    // error handling only for one, and without it an X error from a bare
    // Xvfb server ends the process.
    juce::JUCEApplicationBase::createInstance = [] { return static_cast<juce::JUCEApplicationBase*>(nullptr); };
    // A framework thread that posts to the message queue while it is being
    // torn down at exit writes into a closed socket; seen once as a SIGPIPE
    // at the end of a passed test. The write fails quietly instead.
    std::signal(SIGPIPE, SIG_IGN);
    return std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}
