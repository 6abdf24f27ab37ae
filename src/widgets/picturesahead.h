// The main window's first paint decoded the pictures of its picture buttons
// and blurred the shadows of its tabs, over a quarter of that paint. PicturesAhead
// does that work for the buttons and tabs a window is about to show on
// worker threads while the window goes on the desktop. A paint that reaches
// a picture first decodes it itself, or waits for the worker already
// decoding it (a picture is decoded once, whichever thread asks); a tab's
// paint waits for its shadow.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class PicturesAhead
{
public:
    // Starts the work for the visible picture buttons and tabs under
    // window, of those in view in window's area. Call on the message thread.
    explicit PicturesAhead(juce::Component& window);
    // Waits for the workers.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The pictures handed to the workers: those the buttons show at rest.
    const std::vector<juce::Image>& pictures() const { return shown; }

private:
    void workUntilDone();

    std::vector<juce::Image> shown;
    std::vector<std::function<void()>> jobs;
    std::atomic<size_t> next{ 0 };
    std::vector<std::thread> workers;
};
