// A message-box responder for tests: keeps every warning shown as
// "title|text" and answers every question "Cancel".
#pragma once

#include "widgets/alertbox.h"

#include <string>
#include <vector>

class RecordingAlerts : public AlertResponder
{
public:
    void showWarning(const juce::String& title, const juce::String& text) override
    {
        warnings.push_back((title + "|" + text).toStdString());
    }
    bool askOkCancel(const juce::String&, const juce::String&) override { return false; }

    std::vector<std::string> warnings;
};
