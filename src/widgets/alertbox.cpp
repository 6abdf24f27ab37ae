#include "widgets/alertbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class ScreenResponder : public AlertResponder
{
public:
    void showWarning(const juce::String& title, const juce::String& text) override
    {
        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, title, text, TRANS("Ok"));
    }

    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        return juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::QuestionIcon, title, text, TRANS("Ok"),
                                                  TRANS("Cancel"), nullptr, nullptr);
    }
};

ScreenResponder screen;
AlertResponder* current = &screen;

juce::String translated(const char* text) { return juce::translate(juce::String::fromUTF8(text)); }
} // namespace

void alert_setResponder(AlertResponder* responder) { current = responder != nullptr ? responder : &screen; }

void alert_show_warning(const char* title, const char* text)
{
    current->showWarning(translated(title), translated(text));
}

void alert_show_question(void (*callback)(int), int argument, const char* title, const char* text)
{
    if (current->askOkCancel(translated(title), translated(text)) && callback != nullptr)
        callback(argument);
}
