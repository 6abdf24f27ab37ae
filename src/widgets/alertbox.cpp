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

    juce::File chooseFileToOpen(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        juce::FileChooser chooser(title, start, patterns);
        return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
    }

    juce::Array<juce::File> chooseFiles(const juce::String& title, const juce::File& start,
                                        const juce::String& patterns) override
    {
        juce::FileChooser chooser(title, start, patterns);
        return chooser.browseForMultipleFilesToOpen() ? chooser.getResults() : juce::Array<juce::File>();
    }

    juce::File chooseFolder(const juce::String& title, const juce::File& start) override
    {
        juce::FileChooser chooser(title, start);
        return chooser.browseForDirectory() ? chooser.getResult() : juce::File();
    }

    juce::File chooseFileToSave(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        juce::FileChooser chooser(title, start, patterns);
        return chooser.browseForFileToSave(true) ? chooser.getResult() : juce::File();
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

juce::File AlertResponder::chooseFileToOpen(const juce::String&, const juce::File&, const juce::String&) { return {}; }

juce::Array<juce::File> AlertResponder::chooseFiles(const juce::String&, const juce::File&, const juce::String&)
{
    return {};
}

juce::File AlertResponder::chooseFolder(const juce::String&, const juce::File&) { return {}; }

juce::File AlertResponder::chooseFileToSave(const juce::String&, const juce::File&, const juce::String&) { return {}; }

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

juce::File alert_chooseFileToOpen(const char* title, const juce::File& start, const char* patterns)
{
    return current->chooseFileToOpen(translated(title), start, patterns);
}

juce::Array<juce::File> alert_chooseFiles(const char* title, const juce::File& start, const char* patterns)
{
    return current->chooseFiles(translated(title), start, patterns);
}

juce::File alert_chooseFolder(const char* title, const juce::File& start)
{
    return current->chooseFolder(translated(title), start);
}

juce::File alert_chooseFileToSave(const char* title, const juce::File& start, const char* patterns)
{
    return current->chooseFileToSave(translated(title), start, patterns);
}
