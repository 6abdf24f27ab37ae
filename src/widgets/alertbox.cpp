#include "widgets/alertbox.h"

#include "model/application.h"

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

    int askChoice(const juce::String& title, const juce::String& text, const juce::StringArray& buttons) override
    {
        juce::AlertWindow box(title, text, juce::MessageBoxIconType::QuestionIcon);
        // Result 0 is what a box closed otherwise returns.
        for (int i = 0; i < buttons.size(); ++i)
            box.addButton(buttons[i], i + 1);
        return box.runModalLoop() - 1;
    }
};

ScreenResponder screen;
AlertResponder* current = &screen;

// The responder's question has the same "Ok" and "Cancel" buttons.
class ResponderConfirm : public Cconfirm
{
public:
    bool askOkCancel(const juce::String& title, const juce::String& message, const juce::String&,
                     const juce::String&) override
    {
        return current->askOkCancel(title, message);
    }
};

ResponderConfirm confirm;

juce::String translated(const char* text) { return juce::translate(juce::String::fromUTF8(text)); }
} // namespace

int AlertResponder::askChoice(const juce::String&, const juce::String&, const juce::StringArray&) { return -1; }

void alert_setResponder(AlertResponder* responder) { current = responder != nullptr ? responder : &screen; }

Cconfirm* alert_confirm() { return &confirm; }

void alert_show_warning(const char* title, const char* text)
{
    current->showWarning(translated(title), translated(text));
}

void alert_show_question(void (*callback)(int), int argument, const char* title, const char* text)
{
    if (current->askOkCancel(translated(title), translated(text)) && callback != nullptr)
        callback(argument);
}

int alert_show_choice(const char* title, const char* text, std::initializer_list<const char*> buttons)
{
    juce::StringArray labels;
    for (const char* b : buttons)
        labels.add(translated(b));
    return current->askChoice(translated(title), translated(text), labels);
}
