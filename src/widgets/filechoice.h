// Where the user picks a file to open or a name to save under. The default
// shows the framework's file dialogs; tests put their own chooser in place to
// answer them, as they do for the alert boxes (alertbox.h).
#pragma once

#include <juce_core/juce_core.h>

class FileChoiceResponder
{
public:
    virtual ~FileChoiceResponder() = default;
    // The file chosen in folder, or an empty File when the user cancelled.
    // patterns: wildcards such as "*.bnk", separated by ';'.
    virtual juce::File chooseFileToOpen(const juce::String& title, const juce::File& folder,
                                        const juce::String& patterns) = 0;
    // The file to save to, starting at suggestion; an empty File when the
    // user cancelled. Overwriting a file is confirmed inside the dialog.
    virtual juce::File chooseFileToSave(const juce::String& title, const juce::File& suggestion,
                                        const juce::String& patterns) = 0;
};

// Null puts the on-screen dialogs back.
void filechoice_setResponder(FileChoiceResponder* responder);

// Both wait for the answer in a nested modal loop; titles are translated.
juce::File filechoice_open(const char* title, const juce::File& folder, const char* patterns);
juce::File filechoice_save(const char* title, const juce::File& suggestion, const char* patterns);
