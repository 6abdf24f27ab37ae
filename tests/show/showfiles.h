// The console and editor trees offline with the file layer in a scratch
// settings folder, the recall safes installed, and a responder that keeps
// the message boxes shown. The texts the recalls post for the console tree
// are collected, and may be applied as the queue thread would.
#pragma once

#include "model/console_fixture.h"

#include "model/fileio.h"
#include "model/preset.h"
#include "model/settings.h"
#include "show/scenes.h"
#include "widgets/alertbox.h"

#include <gtest/gtest.h>

#include <sstream>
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

class ShowFiles : public ConsoleFixture
{
protected:
    ShowFiles()
    {
        settings_folder().deleteRecursively();
        preset = &worker;
        alert_setResponder(&alerts);
        app_hooks.checkSceneLine = scenes_checkLine;
        settle();
    }
    ~ShowFiles() override
    {
        alert_setResponder(nullptr);
        preset = nullptr;
    }

    static juce::File file(const char* name) { return settings_folder().getParentDirectory().getChildFile(name); }
    static void write(const char* name, const std::string& text)
    {
        const juce::File f = file(name);
        f.getParentDirectory().createDirectory();
        ASSERT_TRUE(f.replaceWithData(text.data(), text.size()));
    }
    static std::string contentOf(const char* name)
    {
        juce::MemoryBlock data;
        file(name).loadFileAsData(data);
        return data.toString().toStdString();
    }
    // An entry header line with the values given.
    static std::string header(const std::string& values)
    {
        std::string h = "#4.0# " + values;
        h.resize(127, ' ');
        return h + "\n";
    }

    // The texts posted for the console tree since the last call; every
    // other record is dropped.
    std::vector<std::string> postedTexts()
    {
        std::vector<std::string> texts;
        sMSG m;
        while (queue->ring().takeMessage(m))
            if (m.kind == MSG_TEXTBLOCK)
            {
                auto* block = static_cast<sTextBlock*>(m.payload);
                EXPECT_EQ(block->target, root);
                texts.emplace_back(block->text, static_cast<size_t>(block->length));
                sTextBlock::release(block);
            }
        return texts;
    }

    // A posted text applied line by line to the console tree.
    static void apply(const std::string& text)
    {
        std::istringstream lines(text);
        Cnode* current = nullptr;
        for (std::string line; std::getline(lines, line);)
            root->processLine(line.c_str(), &current);
    }

    Cfileio fileio;
    Preset worker{ &fileio };
    RecordingAlerts alerts;
};

// What a block of code printed on standard output (the file warnings).
template <class F> std::string printedBy(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}
