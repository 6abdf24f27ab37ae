// The console and editor trees offline with the file layer working in a
// scratch settings folder: files written and read below it, entry header
// lines, and the texts that loads post for the tree.
#pragma once

#include "console_fixture.h"

#include "model/fileio.h"
#include "model/preset.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FileLayer : public ConsoleFixture
{
protected:
    FileLayer()
    {
        settings_folder().deleteRecursively();
        preset = &worker;
        settle();
    }
    ~FileLayer() override
    {
        preset = nullptr;
        app_hooks = AppHooks{};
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

    // The texts posted for target since the last call; every other record
    // is dropped.
    std::vector<std::string> postedTexts(Cnode* target = root)
    {
        std::vector<std::string> texts;
        sMSG m;
        while (queue->ring().takeMessage(m))
            if (m.kind == MSG_TEXTBLOCK)
            {
                auto* block = static_cast<sTextBlock*>(m.payload);
                EXPECT_EQ(block->target, target);
                EXPECT_EQ(block->current, target);
                texts.emplace_back(block->text, static_cast<size_t>(block->length));
                sTextBlock::release(block);
            }
        return texts;
    }

    static std::string header(const std::string& values)
    {
        std::string h = "#4.0# " + values;
        h.resize(127, ' ');
        return h + "\n";
    }

    Cfileio fileio;
    Preset worker{ &fileio };
};
