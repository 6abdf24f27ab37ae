// The console and editor trees offline over a scratch settings folder, as
// the library's copy and paste works on them: the queue thread's part is
// played by applyPosted(), which applies every posted text block line by
// line and keeps its text; file dialogs and message boxes are answered by
// a script.
#pragma once

#include "model/file_fixture.h"

#include "common/gui_environment.h"
#include "model/channel.h"
#include "show/scripted_alerts.h"

#include <unistd.h>

#include <string>
#include <vector>

// Answers "open" dialogs from a list and writes down their titles.
class OpenDialogs : public ScriptedAlerts
{
public:
    juce::File chooseFileToOpen(const juce::String& title, const juce::File&, const juce::String& patterns) override
    {
        opened.push_back((title + "|" + patterns).toStdString());
        return toOpen;
    }
    std::vector<std::string> opened;
    juce::File toOpen;
};

struct Tposted
{
    Cnode* target;
    std::string text;
};

class LibraryFixture : public FileLayer
{
protected:
    LibraryFixture() { alert_setResponder(&dialogs); }
    ~LibraryFixture() override
    {
        alert_setResponder(nullptr);
        userFolder.deleteRecursively();
    }

    // Applies the text blocks waiting in the queue as the queue thread does
    // and returns them; other records are dropped.
    std::vector<Tposted> applyPosted()
    {
        std::vector<Tposted> posted;
        sMSG m;
        while (queue->ring().takeMessage(m))
        {
            if (m.kind != MSG_TEXTBLOCK)
                continue;
            auto* block = static_cast<sTextBlock*>(m.payload);
            EXPECT_EQ(block->target, block->current);
            posted.push_back({ block->target, std::string(block->text, static_cast<size_t>(block->length)) });
            char line[textLineMax + 1];
            while (textline_take(block->text, block->length, block->position, line))
                block->target->processLine(line, &block->current);
            sTextBlock::release(block);
        }
        return posted;
    }

    // A file of the user's, outside the settings folder.
    juce::File userFile(const char* name, const std::string& content)
    {
        userFolder.createDirectory();
        const juce::File f = userFolder.getChildFile(name);
        EXPECT_TRUE(f.replaceWithData(content.data(), content.size()));
        return f;
    }

    static void select(int strip) { root->stat->selidx->setInt(strip); }
    static void setScope(int scope) { local->lib->chanscope->setInt(scope); }
    static std::string text(Cparam* p) { return textOf(p); }

    OpenDialogs dialogs;
    // One of this process's own: tests run side by side, and each removes
    // its folder when it ends.
    const juce::File userFolder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                      .getChildFile("r60-library-test-" + juce::String(getpid()));
};
