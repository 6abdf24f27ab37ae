#include "PointerPoll.h"

namespace
{
// The poll is the desktop's timer, a private base of it, which only an
// old-style cast reaches.
juce::Timer& pollOf(juce::Desktop& desktop) { return (juce::Timer&) desktop; }
} // namespace

PointerPoll::PointerPoll(juce::Component& window) : frames(&window, [] { stop(); }) {}

bool PointerPoll::running() { return pollOf(juce::Desktop::getInstance()).isTimerRunning(); }

void PointerPoll::stop()
{
    juce::Timer& poll = pollOf(juce::Desktop::getInstance());
    if (poll.isTimerRunning())
        poll.stopTimer();
}
