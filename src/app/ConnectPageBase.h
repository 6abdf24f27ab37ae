// What the main view needs of the connection page: a component it builds
// first and deletes late, the connection logic the OSC link calls, and the
// discovery requests sent once the main window stands.
#pragma once

#include "link/LinkClients.h"
#include "model/os_msg.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ConnectPageBase : public juce::Component
{
public:
    // The logic the link calls on discovery and status replies; null while
    // the page offers none, and the link then connects nowhere.
    virtual osc::ConnectionLogic* connectionLogic() = 0;
    // Sends the discovery requests.
    virtual void findDevices() = 0;
    // A change record of the tree, on the message thread.
    virtual void processMessage(const sMSG* record) = 0;
};

extern ConnectPageBase* pConnect;

// Builds the connection page.
ConnectPageBase* connectpage_create();
