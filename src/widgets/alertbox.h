// The user dialogs: a warning that does not wait, an OK/Cancel question
// whose "Ok" runs the caller's action, a question with buttons of its own,
// and the file choices (open one or several files, choose a folder, save a
// file). Texts are translated through the framework's table and shown in its
// alert windows and file choosers. Once a box has closed, the window it was
// opened from is in front again, with the focus (BoxReturn).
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

    // File choices, each opening at start (a folder, or a file whose folder
    // it is) with patterns such as "*.shw" ("" for every file). They answer
    // the chosen file(s), or none for Cancel (which is all these defaults
    // do). Saving asks before an existing file is replaced; "no" there is a
    // Cancel.
    virtual juce::File chooseFileToOpen(const juce::String& title, const juce::File& start, const juce::String& patterns);
    virtual juce::Array<juce::File> chooseFiles(const juce::String& title, const juce::File& start,
                                                const juce::String& patterns);
    virtual juce::File chooseFolder(const juce::String& title, const juce::File& start);
    virtual juce::File chooseFileToSave(const juce::String& title, const juce::File& start, const juce::String& patterns);
};

// Null puts the on-screen responder back.
void alert_setResponder(AlertResponder* responder);

// The model's confirmations (app_confirm) asked as OK/Cancel questions of
// the current responder; their texts arrive translated.
Cconfirm* alert_confirm();

void alert_show_warning(const char* title, const char* text);
// The message that names the lines of a file the user opened that were left
// out (fileio_reportLeftOut); nothing for an empty one.
void alert_linesLeftOut(const juce::String& message);
// Waits for the answer in a nested modal loop; calls callback(argument)
// once when it is "Ok".
void alert_show_question(void (*callback)(int), int argument, const char* title, const char* text);
// Waits for the answer in a nested modal loop; the index of the button
// chosen, -1 when none was.
int alert_show_choice(const char* title, const char* text, std::initializer_list<const char*> buttons);

// The file choices of the current responder, each waiting for the answer in
// a nested modal loop. A default (null) juce::File, or an empty array, is
// Cancel.
juce::File alert_chooseFileToOpen(const char* title, const juce::File& start, const char* patterns);
juce::Array<juce::File> alert_chooseFiles(const char* title, const juce::File& start, const char* patterns);
juce::File alert_chooseFolder(const char* title, const juce::File& start);
// With an overwrite warning.
juce::File alert_chooseFileToSave(const char* title, const juce::File& start, const char* patterns);
