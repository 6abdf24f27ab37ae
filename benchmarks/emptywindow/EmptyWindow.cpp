// r60_empty_window: an empty window of the framework, nothing else; the
// idle benchmark measures its CPU share beside the editor's.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
class EmptyWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Empty window"; }
    const juce::String getApplicationVersion() override { return "1"; }

    void initialise(const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow>("Empty window", juce::Colours::black,
                                                        juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar(true);
        window->centreWithSize(1280, 800);
        window->setVisible(true);
    }

    void shutdown() override { window = nullptr; }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION(EmptyWindowApplication)
