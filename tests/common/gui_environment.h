// A test program's GUI services and the program's look, set up once for the
// whole run: register it with gui_environment() from one file of the program.
#pragma once

#include "common/gui_session.h"

#include "widgets/lookandfeel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = gui_startSession();
        look = std::make_unique<DefaultLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        look.reset();
        gui.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    std::unique_ptr<DefaultLookAndFeel> look;
};

// Runs the message loop long enough for posted clicks and editor callbacks.
inline void pumpMessages(int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Runs the message loop until done() holds or the time is up (a loaded
// machine may need more than one short turn); returns done().
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMilliseconds = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMilliseconds);
    while (!done() && juce::Time::getMillisecondCounter() < end)
        pumpMessages(10);
    return done();
}

// Paints the component as it would appear on screen.
inline juce::Image snapshot(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

// Folder for pictures a person may look at after the run, below the
// working folder.
inline juce::File testOutputFolder()
{
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile("test-output");
    folder.createDirectory();
    return folder;
}

// Writes image there as a PNG named name; false when it could not.
inline bool writePng(const juce::Image& image, const juce::String& name)
{
    const auto file = testOutputFolder().getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}
