// The file layer's fixture with the recall safes installed and a responder
// that keeps the message boxes shown; the texts the recalls post for the
// console tree may be applied as the queue thread would.
#pragma once

#include "common/recording_alerts.h"
#include "model/file_fixture.h"

#include "show/scenes.h"

#include <sstream>

class ShowFiles : public FileLayer
{
protected:
    ShowFiles()
    {
        alert_setResponder(&alerts);
        app_hooks.checkSceneLine = scenes_checkLine;
    }
    ~ShowFiles() override { alert_setResponder(nullptr); }

    // A posted text applied line by line to the console tree.
    static void apply(const std::string& text)
    {
        std::istringstream lines(text);
        Cnode* current = nullptr;
        for (std::string line; std::getline(lines, line);)
            root->processLine(line.c_str(), &current);
    }

    RecordingAlerts alerts;
};

// What a block of code printed on standard output (the file warnings).
template <class F> std::string printedBy(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}
