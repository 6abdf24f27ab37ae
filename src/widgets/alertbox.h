// The two kinds of user message: a warning that does not wait, and an
// OK/Cancel question whose "Ok" runs the caller's action. Texts are
// translated through the framework's table and shown in its alert windows.
#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

class Cconfirm;

// Where the messages go. The default shows alert windows on screen; tests
// put their own in place to see the warnings and answer the questions.
class AlertResponder
{
public:
    virtual ~AlertResponder() = default;
    virtual void showWarning(const juce::String& title, const juce::String& text) = 0;
    // True for "Ok"; false for "Cancel" or a box closed otherwise.
    virtual bool askOkCancel(const juce::String& title, const juce::String& text) = 0;
    // A question with buttons of its own: the index of the button chosen, or
    // -1 when the box was closed otherwise (which is all this default does).
    virtual int askChoice(const juce::String& title, const juce::String& text, const juce::StringArray& buttons);
};

// Null puts the on-screen responder back.
void alert_setResponder(AlertResponder* responder);

// The model's confirmations (app_confirm) asked as OK/Cancel questions of
// the current responder; their texts arrive translated.
Cconfirm* alert_confirm();

void alert_show_warning(const char* title, const char* text);
// Waits for the answer in a nested modal loop; calls callback(argument)
// once when it is "Ok".
void alert_show_question(void (*callback)(int), int argument, const char* title, const char* text);
// Waits for the answer in a nested modal loop; the index of the button
// chosen, -1 when none was.
int alert_show_choice(const char* title, const char* text, std::initializer_list<const char*> buttons);
