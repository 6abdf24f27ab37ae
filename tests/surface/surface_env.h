// Set-up of the strip area tests: the framework's GUI services and the
// program's look for the whole run; per test, fresh trees with the default
// banks, a record queue, and the strip area driven through the dispatch's
// own strip stage.
#pragma once

#include "app/StripAreaStage.h"
#include "common/gui_environment.h"
#include "surface/FaderSection.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class StripAreaTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Offers every waiting record to the strip area as the dispatch does,
    // then the rebindings the records asked for, and the records that
    // causes, until none wait.
    void deliver();
    // Takes the waiting records without delivering them.
    std::vector<sMSG> records();
    // Marks a value stored without posting anything.
    static void preset(Cparam* p, int value);
    static Clocalprefs* prefs() { return root->guiprefs; }
    static Cuserbank* bank(int b) { return root->guiprefs->bank[b]; }
    static void presetBank(int b, const std::vector<int>& list);
    // Switches banks as a bank button does, and lets the area follow.
    void showBank(int b);

    ChannelStrip& cs(int strip) { return *section->lower(strip); }
    // The strips that show, by column: -1 for a blank column.
    std::vector<int> shownColumns() const;

    CmessageQueue queue{ nullptr, nullptr };
    std::unique_ptr<FaderSection> section;
    std::unique_ptr<StripAreaStage> stage;
    static int solostateSends;
};
