// File dialogs answered by a script, for the tests of the show worker's file
// exchange, and small helpers for the files they read and write.
#pragma once

#include "widgets/alertbox.h"

#include <gtest/gtest.h>

#include <deque>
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
