// The show subsystem with a console connected: the link fixture aimed at
// the stand-in on 127.0.0.1, the file layer in a scratch settings folder,
// uploads through the link and the recall safes installed. Run in a private
// network namespace.
#pragma once

#include "link/linkfixture.h"
#include "standin/ConsoleStandin.h"

#include "model/application.h"
#include "model/fileio.h"
#include "model/preset.h"
#include "model/settings.h"
#include "show/scenes.h"

#include <string>
#include <vector>

using namespace linktest;

class ShowLink : public LinkFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(console.start()) << "run inside a private network namespace";
        connect();
        settings_folder().deleteRecursively();
        preset = &worker;
        app_hooks.sendNodeData = [](const char* text, int size) { osc_comm->send_node_data(text, size); };
        app_hooks.checkSceneLine = scenes_checkLine;
    }
    void TearDown() override
    {
        preset = nullptr;
        app_hooks = AppHooks{};
    }

    std::vector<std::vector<std::string>> argumentsOf(const char* address)
    {
        std::vector<std::vector<std::string>> all;
        for (const auto& r : console.receivedWith(address))
            all.push_back(r.arguments());
        return all;
    }

    // A file below the settings folder's parent, as the file layer names it.
    static void store(const char* name, const std::string& text)
    {
        const juce::File file = settings_folder().getParentDirectory().getChildFile(name);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));
    }

    standin::ConsoleStandin console;
    Cfileio fileio;
    Preset worker{ &fileio };
};
