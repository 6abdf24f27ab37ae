// The picture buttons of a window decode their pictures the first time
// they paint, which made PNG decoding a quarter of the window's first paint.
// PicturesAhead decodes the pictures of the buttons a window is about to
// show on worker threads while the window goes on the desktop; a paint
// that reaches a picture first decodes it itself, or waits for the worker
// already decoding it (a picture is decoded once, whichever thread asks).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <thread>
#include <vector>

class PicturesAhead
{
public:
    // Starts decoding the pictures that the visible picture buttons under
    // window show at rest, of those in view in window's area.
    explicit PicturesAhead(juce::Component& window);
    // Waits for the workers.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The pictures that were handed to the workers.
    const std::vector<juce::Image>& pictures() const { return shown; }

private:
    void decodeUntilDone();

    std::vector<juce::Image> shown;
    std::atomic<size_t> next{ 0 };
    std::vector<std::thread> workers;
};
