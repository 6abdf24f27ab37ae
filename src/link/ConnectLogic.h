// The connection page without its window: the list of consoles that
// answered discovery, the selected console, connecting and disconnecting,
// the firmware gate, the sync decision after connecting, renaming, and the
// discovery requests. The page component shows it and answers its
// questions through ConnectView. Message thread only.
#pragma once

#include "LinkClients.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

class Cparam;

namespace osc
{
// What the logic needs of the page that shows it.
class ConnectView
{
public:
    enum class SyncAnswer
    {
        mixerToPc,
        pcToMixer,
        cancel
    };

    // Texts before translation.
    static constexpr const char* unansweredTitle = "Mixer Not Responding!";
    static constexpr const char* unansweredText = "Please check the network and connect again";

    virtual ~ConnectView() = default;
    virtual void showIncompatibleFirmware() = 0;
    // The console never answered the connection's status question: a box
    // titled unansweredTitle that does not wait.
    virtual void showStatusUnanswered() = 0;
    // "Synchronize (recommended)": the direction of the transfer, or none.
    virtual SyncAnswer askSyncDirection() = 0;
    // "Synchronize from PC": true for "Continue".
    virtual bool confirmPcToMixer() = 0;
    // "Select new device": true for "Disconnect".
    virtual bool confirmNewDevice() = 0;
    // The "Connect" button's toggle, set without notification.
    virtual void setConnectToggle(bool on) = 0;
    // The rows changed: refresh and repaint the table.
    virtual void devicesChanged() = 0;
    // The table selects the row (-1: none).
    virtual void selectRow(int row) = 0;
};

// One IPv4 interface of this computer, addresses in host byte order.
struct Ipv4Interface
{
    uint32_t address = 0;
    uint32_t netmask = 0;
    bool hasNetmask = false;
};

class ConnectLogic : public ConnectionLogic
{
public:
    static constexpr int maxInterfaces = 5;
    // Sends of "/status" for one connection, the first on connecting, then
    // one at each keep-alive turn (every 2 s) while unanswered; at the turn
    // after the last the connection is given up. About 10 s in all, as long
    // as a silent console is given before it counts as lost; at 20 % loss
    // each way nearly every connection comes within them.
    static constexpr int statusAsks = 5;
    // Attribute names of a row, in column order.
    static constexpr const char* attributes[] = { "No", "MODEL", "IP", "NAME", "FW" };
    static constexpr int columnCount = 5;

    explicit ConnectLogic(ConnectView& view);

    // ConnectionLogic. setActiveDevice takes a table row (from 0); addIpDevice
    // reports the row's number (from 1). A reply whose address is not a
    // dotted IPv4 quad is refused and reported as number 0, listed before.
    Row addIpDevice(const char* address, const char* name, const char* model, const char* version) override;
    void setActiveDevice(int row) override;
    void connect_device() override;
    void disconnect_device() override;
    void checkAndConnectDevice(const char* address, const char* name) override;
    void askStatusAgain() override;

    // Forgets every console (going offline when connected) and searches again.
    void rescan_devices();
    // Table clicks; both ignore a row outside the list.
    void cellClicked(int row);
    void cellDoubleClicked(int row);
    // "Synchronize": a full transfer, only while connected.
    void synchronize();
    // "Rename Mixer", after the rename box stored the name: tells the console
    // and renames the connected console's row.
    void renameMixer();
    int getNumRows() const { return devices.getNumChildElements(); }
    int getActiveRow() const { return activeRow; }
    // A row's value in column 1 to 5; empty when missing.
    juce::String cellText(int row, int column) const;
    const juce::String& selectedVersion() const { return selVersion; }
    const juce::String& selectedModel() const { return selModel; }

    // The requests go to the stored console address, the directed broadcast
    // address of up to 5 interfaces and 255.255.255.255.
    static void findDevices();
    static std::vector<juce::String> discoveryTargets(const juce::String& stored,
                                                      const std::vector<Ipv4Interface>& interfaces);
    // This computer's addresses other than loopback, at most 5.
    static std::vector<juce::String> localAddresses(const std::vector<Ipv4Interface>& interfaces);
    static std::vector<Ipv4Interface> localInterfaces();

    static bool validAddress(const juce::String& text);
    // Version texts compare as numbers: major, then the fraction as decimal
    // digits ("4.1" is 4.10). A text that does not parse is refused.
    static bool firmwareAccepted(const juce::String& version);
    // The console model of a model word; -1 for a word that names none.
    static int modelIndex(const juce::String& model);

private:
    juce::XmlElement* findRow(const juce::String& address) const;
    void goOffline();
    // The user asked to connect and the console's answer has not come.
    bool awaitingStatus() const;
    void giveUpConnecting();
    void syncDecision();
    void runFullTransfer();
    void forgetDevices();

    ConnectView& view;
    juce::XmlElement devices{ "DEVICELIST" };
    int activeRow = -1;
    juce::String selAddress, selModel, selName, selVersion;
    // Sends of "/status" for the connection being made; 0 when no answer is
    // awaited.
    int statusAsked = 0;
};
} // namespace osc
