// The two kinds of user message: a warning that does not wait, and an
// OK/Cancel question whose "Ok" runs the caller's action. Texts are
// translated through the framework's table and shown in its alert windows.
#pragma once

#include <juce_core/juce_core.h>

// Where the messages go. The default shows alert windows on screen; tests
// put their own in place to see the warnings and answer the questions.
class AlertResponder
{
public:
    virtual ~AlertResponder() = default;
    virtual void showWarning(const juce::String& title, const juce::String& text) = 0;
    // True for "Ok"; false for "Cancel" or a box closed otherwise.
    virtual bool askOkCancel(const juce::String& title, const juce::String& text) = 0;
};

// Null puts the on-screen responder back.
void alert_setResponder(AlertResponder* responder);

void alert_show_warning(const char* title, const char* text);
// Waits for the answer in a nested modal loop; calls callback(argument)
// once when it is "Ok".
void alert_show_question(void (*callback)(int), int argument, const char* title, const char* text);
