/*
 * Passes each request for a file to the current responder, which is the framework-dialog one until
 * filechoice_setResponder puts another in place. Titles are translated on the way; folders,
 * suggestions and patterns go through unchanged.
 */
#include "widgets/filechoice.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class DialogResponder : public FileChoiceResponder
{
public:
    juce::File chooseFileToOpen(const juce::String& title, const juce::File& folder,
                                const juce::String& patterns) override
    {
        juce::FileChooser chooser(title, folder, patterns);
        return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
    }

    juce::File chooseFileToSave(const juce::String& title, const juce::File& suggestion,
                                const juce::String& patterns) override
    {
        juce::FileChooser chooser(title, suggestion, patterns);
        return chooser.browseForFileToSave(true) ? chooser.getResult() : juce::File();
    }
};

DialogResponder dialogs;
// Not owned: a responder put in place must stay alive until another one, or null, replaces it.
FileChoiceResponder* current = &dialogs;

// Decoded as UTF-8 before the lookup; a title with no translation comes back as it was.
juce::String translated(const char* text) { return juce::translate(juce::String::fromUTF8(text)); }
} // namespace

void filechoice_setResponder(FileChoiceResponder* responder) { current = responder != nullptr ? responder : &dialogs; }

juce::File filechoice_open(const char* title, const juce::File& folder, const char* patterns)
{
    return current->chooseFileToOpen(translated(title), folder, patterns);
}

juce::File filechoice_save(const char* title, const juce::File& suggestion, const char* patterns)
{
    return current->chooseFileToSave(translated(title), suggestion, patterns);
}
