// The boxes the link shows: lost-connection notices and questions, the
// question whether to connect to a console that answered, and the progress
// window of a full-state transfer.
#pragma once

#include "link/LinkClients.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class LinkBoxes : public osc::LinkAlerts
{
public:
    LinkBoxes();
    ~LinkBoxes() override;

    void showAutoReconnectNotice() override;
    bool askTryReconnect() override;
    ConnectAnswer askConnect(const char* model, const char* name, const char* address) override;
    void dismissModals() override;
    void transferLaunched() override;
    void transferEnded() override;
    void showUnansweredNodes(const std::vector<std::string>& unanswered,
                             const std::vector<osc::LeftOutNode>& leftOut) override;
    void showUnconfirmedLines(const std::vector<std::string>& nodes) override;

private:
    class ProgressWindow;
    std::unique_ptr<ProgressWindow> progress;
};
