// The show worker over a scratch settings folder, with its file dialogs
// answered by a script and a folder for the user's files below the
// temporary folder; helpers for the files they read and write.
#pragma once

#include "model/console_fixture.h"

#include "model/fileio.h"
#include "model/preset.h"
#include "model/settings.h"
#include "show/presetworker.h"
#include "widgets/alertbox.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers the file choices from a list (an empty entry is Cancel; several
// files chosen at once are one entry of lines) and writes down every dialog
// it was shown as "kind|title|start|patterns" and every message box as
// "title|text".
class ScriptedDialogs : public AlertResponder
{
public:
    void showWarning(const juce::String& title, const juce::String& text) override
    {
        alerts.push_back((title + "|" + text).toStdString());
    }
    bool askOkCancel(const juce::String&, const juce::String&) override { return true; }

    juce::File chooseFileToOpen(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        return file(answer("open", title, start, patterns));
    }
    juce::Array<juce::File> chooseFiles(const juce::String& title, const juce::File& start,
                                        const juce::String& patterns) override
    {
        juce::Array<juce::File> files;
        for (const juce::String& path : juce::StringArray::fromLines(answer("files", title, start, patterns)))
            if (path.isNotEmpty())
                files.add(juce::File(path));
        return files;
    }
    juce::File chooseFolder(const juce::String& title, const juce::File& start) override
    {
        return file(answer("folder", title, start, ""));
    }
    juce::File chooseFileToSave(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        return file(answer("save", title, start, patterns));
    }

    std::deque<juce::String> answers;
    std::vector<std::string> dialogs;
    std::vector<std::string> alerts;

private:
    juce::String answer(const char* kind, const juce::String& title, const juce::File& start,
                        const juce::String& patterns)
    {
        dialogs.push_back((kind + ("|" + title) + "|" + start.getFullPathName() + "|" + patterns).toStdString());
        if (answers.empty())
            return {};
        const juce::String next = answers.front();
        answers.pop_front();
        return next;
    }
    static juce::File file(const juce::String& path) { return path.isEmpty() ? juce::File() : juce::File(path); }
};

inline std::string contentOf(const juce::File& f)
{
    juce::MemoryBlock data;
    f.loadFileAsData(data);
    return data.toString().toStdString();
}

inline void write(const juce::File& f, const std::string& text)
{
    f.getParentDirectory().createDirectory();
    ASSERT_TRUE(f.replaceWithData(text.data(), text.size()));
}

class WorkerFiles : public ConsoleFixture
{
protected:
    // The user's folder is leaf in a new folder named from scratch.
    WorkerFiles(const char* scratch, const juce::String& leaf)
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile(scratch + juce::String(juce::Time::getCurrentTime().toMilliseconds()))
                     .getChildFile(leaf))
    {
        settings_folder().deleteRecursively();
        folder.deleteRecursively();
        folder.createDirectory();
        before.setAsCurrentWorkingDirectory();
        preset = &worker;
        alert_setResponder(&dialogs);
        curpath = {};
        settle();
    }
    ~WorkerFiles() override
    {
        alert_setResponder(nullptr);
        preset = nullptr;
        before.setAsCurrentWorkingDirectory();
        folder.getParentDirectory().deleteRecursively();
    }

    // What the action printed on standard output (the file warnings).
    static std::string capture(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    const juce::File before = juce::File::getCurrentWorkingDirectory();
    const juce::File folder;
    Cfileio fileio;
    PresetWorker worker{ &fileio };
    ScriptedDialogs dialogs;
};
