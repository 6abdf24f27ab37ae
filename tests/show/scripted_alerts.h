// A message-box responder for the show pages' tests: keeps the warnings,
// answers every question and file choice from a script.
#pragma once

#include "common/recording_alerts.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Keeps the warnings; answers the questions and file choices from a script.
class ScriptedAlerts : public RecordingAlerts
{
public:
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        questions.push_back((title + "|" + text).toStdString());
        return answer;
    }
    juce::Array<juce::File> chooseFiles(const juce::String&, const juce::File&, const juce::String&) override
    {
        return files;
    }
    juce::File chooseFolder(const juce::String&, const juce::File&) override { return folder; }
    juce::File chooseFileToSave(const juce::String&, const juce::File&, const juce::String&) override
    {
        return folder;
    }

    bool answer = true;
    std::vector<std::string> questions;
    juce::Array<juce::File> files;
    juce::File folder;
};
