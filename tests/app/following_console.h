// The real program connected to the stand-in console on loopback and
// following the console's screen, as the end-to-end tests of the console's
// window and page requests start it.
#pragma once

#include "console_waits.h"
#include "editor_process.h"
#include "standin/ConsoleStandin.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace editor_process
{
class FollowingConsole
{
public:
    // The preferences in settings (the settings folder of home) make the
    // editor follow the console's screen; the stand-in listens; the editor
    // starts with its address and is ready once its main window stands and
    // the link is up.
    FollowingConsole(const juce::File& home, const juce::File& settings, const juce::File& log)
    {
        if (!settings.getChildFile("R60Edit.prefs").replaceWithText("/-guiprefs/mixersync 0 1\n"))
            failure = "the preferences could not be written";
        else if (!console.start())
            failure = "the stand-in could not listen";
        else
        {
            editor.emplace(home, std::vector<std::string>{ "-i", "127.0.0.1" }, log);
            main = mainWindowReady(*editor);
            if (main.empty() || !console_waits::connected(console))
                failure = ("the editor did not connect: " + log.loadFileAsString()).toStdString();
        }
    }

    standin::ConsoleStandin console;
    std::optional<Editor> editor;
    // The main window.
    std::string main;
    // What went wrong on the way; empty when the editor is ready.
    std::string failure;
};
} // namespace editor_process
