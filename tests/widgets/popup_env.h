// Set-up of the pop-up tests: a whole console tree and editor tree behind
// the globals root and local, a record queue that takes what the pop-ups
// post, and an owner that writes down the windows it is asked to open.
#pragma once

#include "widget_env.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/popup.h"

#include <string>
#include <vector>

class RecordingOwner : public PopupOwner
{
public:
    void showMainMeterWindow() override { calls.push_back("mainmeter"); }
    void showRtaWindow() override { calls.push_back("rta"); }
    void showBusesWindow(int i) override { calls.push_back("buses " + std::to_string(i)); }
    void showMatrixWindow() override { calls.push_back("matrix"); }
    void showDcasWindow() override { calls.push_back("dcas"); }
    void showUserWindow(int i) override { calls.push_back("user " + std::to_string(i)); }
    void showDcaSpillWindow() override { calls.push_back("dcaspill"); }
    void showUserAssignWindow(int set) override { calls.push_back("assign " + std::to_string(set)); }
    void showEditAssignWindow(bool show) override { calls.push_back(show ? "editassign" : "editassign off"); }

    std::vector<std::string> calls;
};

class PopupTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Takes every waiting record.
    std::vector<sMSG> records();
    // The waiting records posted for p, which are then all taken.
    int recordsFor(const Cparam* p);
    // Marks the value stored without posting anything.
    static void preset(Cparam* p, int value);

    static Clocalprefs* prefs() { return root->guiprefs; }
    static Cuserbank* bank(int b) { return root->guiprefs->bank[b]; }
    // Gives bank b exactly these slots, the rest 0, without posting.
    static void presetBank(int b, const std::vector<int>& list);
    // The bank's list: its first count slots.
    static std::vector<int> listOf(int b);

    // Shows content in a call-out box pointing at a host window; the
    // pointer turns null once the box has deleted the content.
    juce::Component::SafePointer<juce::Component> launch(std::unique_ptr<juce::Component> content);

    CmessageQueue queue{ nullptr, nullptr };
    RecordingOwner owner;
    std::unique_ptr<juce::Component> host;
};
