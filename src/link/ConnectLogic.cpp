/*
 * Keeps the list of consoles that answered discovery and takes the selected one through
 * connecting, the firmware check and the first transfer. Discovery replies become rows of an XML
 * list; selecting a row copies its texts into the sel fields, which the later steps use instead of
 * the row. connect_device sends the first "/status", askStatusAgain repeats it, and
 * checkAndConnectDevice finishes the connection when the matching reply comes. The network status
 * parameter must be 1 for a connection to be started and becomes 2 once it is made.
 */
#include "ConnectLogic.h"

#include "OscCom.h"
#include "OscSubscription.h"

#include "model/builtin.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"
#include "model/show.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>

namespace osc
{
namespace
{
// One tag for every row: a text from the network is never made a tag name.
constexpr const char* rowTag = "DEVICE";
// The position of a word is the value that ends up in Kmdl, so the order must not change.
constexpr const char* modelWords[] = { "K60", "R60", "R60R", "K60C", "K60P", "Z5", "K60RACK", "K60RK", "R60C" };
constexpr uint32_t loopbackNet = 0x7f000000;
constexpr uint32_t loopbackMask = 0xff000000;

// Console texts and the stored console are 8-bit, one Latin-1 character a
// byte; they are never taken for UTF-8.
juce::String fromNetwork(const char* text) { return latin1_toString(text); }

// The length is counted on the Latin-1 bytes, not on the juce::String, which may hold a character
// in more than one byte.
void setText(Cparam* p, const juce::String& text)
{
    const std::string bytes = latin1_fromString(text);
    p->setString(bytes.c_str(), static_cast<int>(bytes.size()));
}

juce::String dotted(uint32_t address)
{
    return juce::String(address >> 24) + "." + juce::String((address >> 16) & 0xff) + "." +
           juce::String((address >> 8) & 0xff) + "." + juce::String(address & 0xff);
}

bool isLoopback(const Ipv4Interface& i) { return (i.address & loopbackMask) == loopbackNet; }

// An empty text is refused too, which is what rejects "1..2.3" in validAddress.
bool allDigits(const juce::String& text) { return text.isNotEmpty() && text.containsOnly("0123456789"); }
} // namespace

ConnectLogic::ConnectLogic(ConnectView& v) : view(v) {}

juce::XmlElement* ConnectLogic::findRow(const juce::String& address) const
{
    for (auto* row : devices.getChildIterator())
        if (row->getStringAttribute("IP").equalsIgnoreCase(address))
            return row;
    return nullptr;
}

ConnectionLogic::Row ConnectLogic::addIpDevice(const char* address, const char* name, const char* model,
                                               const char* version)
{
    const juce::String ip = fromNetwork(address);
    if (!validAddress(ip))
        return { 0, true };
    juce::XmlElement* row = findRow(ip);
    const bool listedBefore = row != nullptr;
    if (row == nullptr)
    {
        // The new element is already in the list when the rows are counted, so the first console
        // gets number 1. Only a new row is numbered; a repeated reply rewrites the other four
        // attributes and leaves the number alone.
        row = devices.createNewChildElement(rowTag);
        row->setAttribute(attributes[0], juce::String(getNumRows()));
    }
    row->setAttribute(attributes[1], fromNetwork(model));
    row->setAttribute(attributes[2], ip);
    row->setAttribute(attributes[3], fromNetwork(name));
    row->setAttribute(attributes[4], fromNetwork(version));
    view.devicesChanged();
    return { row->getStringAttribute(attributes[0]).getIntValue(), listedBefore };
}

juce::String ConnectLogic::cellText(int row, int column) const
{
    const juce::XmlElement* element = devices.getChildElement(row);
    if (element == nullptr || column < 1 || column > columnCount)
        return {};
    return element->getStringAttribute(attributes[column - 1]);
}

void ConnectLogic::setActiveDevice(int row)
{
    if (row < 0 || row >= getNumRows())
        return;
    activeRow = row;
    view.selectRow(row);
    // These are copies: a later reply or a rename changes the row, but not these texts until the
    // row is selected again.
    selModel = cellText(row, 2);
    selAddress = cellText(row, 3);
    selName = cellText(row, 4);
    selVersion = cellText(row, 5);
    if (osc_comm != nullptr)
        osc_comm->findDevice(selAddress.toRawUTF8());
    // A "/-" path: the console does not hear of it.
    setText(root->prefs->nameText, selName);
    Cparam* console = local->setup->network->console;
    console->notify(console);
}

// Starts a connection only when the status is 1; otherwise it goes offline and turns the toggle
// off. "/status" is sent in both cases, but only a started connection counts it as its first ask,
// so that askStatusAgain does nothing after a refused start.
void ConnectLogic::connect_device()
{
    Csetnetwork* network = local->setup->network;
    const bool ready = network->status->value == 1;
    if (ready)
    {
        setText(network->console, selModel);
        setText(network->version, selVersion);
        network->connect->setInt(1);
    }
    else if (osc_comm != nullptr)
        osc_comm->gooffline();
    view.setConnectToggle(ready);
    if (osc_comm != nullptr)
        osc_comm->send_text("/status");
    // The question or its answer may be lost on the way: the keep-alive
    // asks again while the answer is awaited.
    statusAsked = ready ? 1 : 0;
    local->tryreconnect->setInt(0);
}

// The connection still waits only while all of these hold, so a user's disconnect or a completed
// connection ends the asking by itself. The null test also covers the osc_comm call in
// askStatusAgain.
bool ConnectLogic::awaitingStatus() const
{
    const Csetnetwork* network = local->setup->network;
    return statusAsked > 0 && network->connect->value == 1 && network->status->value == 1 && osc_comm != nullptr &&
           !osc_comm->connected;
}

void ConnectLogic::askStatusAgain()
{
    if (!awaitingStatus())
    {
        statusAsked = 0;
        return;
    }
    // With five asks, connect_device leaves the count at 1, four turns raise it to 5, and the
    // fifth turn gives up.
    if (statusAsked < statusAsks)
    {
        ++statusAsked;
        osc_comm->send_text("/status");
        return;
    }
    giveUpConnecting();
}

void ConnectLogic::giveUpConnecting()
{
    statusAsked = 0;
    // An answer that still comes finds connect 0 and is passed over;
    // "Connect" starts again.
    local->setup->network->connect->setInt(0);
    view.setConnectToggle(false);
    std::fprintf(stderr, "R60-Edit: the console at %s did not answer \"/status\" (asked %d times); not connected\n",
                 selAddress.toRawUTF8(), statusAsks);
    std::fflush(stderr);
    view.showStatusUnanswered();
}

// Uses osc_comm without a test, so the caller must have checked it, as disconnect_device does.
void ConnectLogic::goOffline()
{
    osc_comm->gooffline();
    view.setConnectToggle(false);
    view.devicesChanged();
}

void ConnectLogic::disconnect_device()
{
    if (osc_comm != nullptr && osc_comm->connected)
        goOffline();
}

void ConnectLogic::checkAndConnectDevice(const char* address, const char* name)
{
    // Both address and name must equal the selected console's. A reply from another console is
    // dropped without touching statusAsked, so the asking goes on.
    if (fromNetwork(address) != selAddress || fromNetwork(name) != selName)
        return;
    // Answered: nothing more to ask, whether it connects or is refused.
    statusAsked = 0;
    // The version tested is the one from the selected row, since the status reply passes none in.
    if (!firmwareAccepted(selVersion))
    {
        view.showIncompatibleFirmware();
        return;
    }
    Csetnetwork* network = local->setup->network;
    Clocalprefs* prefs = root->guiprefs;
    setText(network->console, selName);
    setText(network->ipaddr, selAddress);
    // The console's name may be any word, a model word included: the model
    // comes from the model word alone.
    if (const int model = modelIndex(selModel); model >= 0)
        Kmdl = model;
    // Without a socket or link object the names are still stored, but the status stays as it was
    // and nothing is sent.
    if (osc::udp != nullptr && osc_comm != nullptr)
    {
        // Set before the status becomes 2 and before the subscriptions, so whatever reacts to them
        // finds the link marked as connected.
        osc_comm->connected = true;
        message_repeatcount = 0;
        // findDevices asks this address directly from now on, and renameMixer finds the connected
        // console's row by it.
        setText(prefs->ipaddr, selAddress);
        network->status->setInt(2);
        root->stat->grpfaderbank->notify(root->stat->grpfaderbank);
        if (osc_subs != nullptr)
        {
            osc_subs->subscribeStates();
            osc_subs->subscribeSolo();
            juce::Thread::sleep(1);
            osc_subs->subscribePrefs();
        }
        // Asks the user where needed, so it comes after the subscriptions; the time is sent
        // afterwards whatever the answer was.
        syncDecision();
        if (prefs->synctime->value != 0)
            osc_comm->sendTimeToMixer();
    }
    setText(prefs->ipname, selName);
}

// When completeConnection returns true there is nothing to decide. Otherwise a chosen direction is
// stored in syncdir before the transfer is launched. Cancelling, or declining the second question
// for PC to mixer, keeps the connection and only subscribes the meters.
void ConnectLogic::syncDecision()
{
    if (osc_comm->completeConnection())
        return;
    switch (view.askSyncDirection())
    {
    case ConnectView::SyncAnswer::mixerToPc:
        root->guiprefs->syncdir->setInt(0);
        runFullTransfer();
        return;
    case ConnectView::SyncAnswer::pcToMixer:
        if (view.confirmPcToMixer())
        {
            root->guiprefs->syncdir->setInt(1);
            root->show->current->setInt(-1);
            root->pcshow->current->setInt(-1);
            runFullTransfer();
            return;
        }
        break;
    case ConnectView::SyncAnswer::cancel:
        break;
    }
    osc_comm->subscribeDefaultMeters();
}

void ConnectLogic::runFullTransfer()
{
    if (osc_comm != nullptr)
        osc_comm->launchTransfer();
}

// Leaves syncdir as it is, so no direction is asked for here.
void ConnectLogic::synchronize()
{
    Csetnetwork* network = local->setup->network;
    if (network->status->value != 2)
        return;
    network->sync->setInt(0);
    runFullTransfer();
}

void ConnectLogic::renameMixer()
{
    Cparam* name = root->prefs->nameText;
    if (osc_comm != nullptr && osc_comm->connected)
        osc::sendDirect(name);
    // The row is looked up by the stored address and not by activeRow, because the selection may
    // be on another console.
    if (juce::XmlElement* row = findRow(fromNetwork(root->guiprefs->ipaddr->getStringRef())))
        row->setAttribute(attributes[3], fromNetwork(name->getStringRef()));
    view.devicesChanged();
}

void ConnectLogic::forgetDevices()
{
    // The numbering restarts as well: with the list empty, the next reply becomes row 1.
    activeRow = -1;
    devices.deleteAllChildElements();
    view.devicesChanged();
}

void ConnectLogic::rescan_devices()
{
    // Going offline comes first, while the list is still there; the search comes last, so that its
    // replies fill the emptied list.
    disconnect_device();
    forgetDevices();
    findDevices();
}

void ConnectLogic::cellClicked(int row)
{
    if (row < 0 || row >= getNumRows())
        return;
    // A click on the active row neither asks nor disconnects; it only restores the highlight.
    if (row == activeRow)
    {
        view.selectRow(activeRow);
        return;
    }
    if (osc_comm != nullptr && osc_comm->connected)
    {
        if (!view.confirmNewDevice())
        {
            // The click may have moved the table's highlight, so a declined question puts it back
            // on the active row.
            view.selectRow(activeRow);
            return;
        }
        disconnect_device();
    }
    view.selectRow(row);
    setActiveDevice(row);
    Cparam* status = local->setup->network->status;
    status->notify(status);
}

void ConnectLogic::cellDoubleClicked(int row)
{
    if (row < 0 || row >= getNumRows())
        return;
    // Unlike a single click this disconnects without asking. The row must be made active before
    // connect_device, which reads the sel fields.
    disconnect_device();
    setActiveDevice(row);
    connect_device();
    Cparam* status = local->setup->network->status;
    status->notify(status);
}

void ConnectLogic::findDevices()
{
    if (osc_comm == nullptr || root == nullptr)
        return;
    const juce::String stored = fromNetwork(root->guiprefs->ipaddr->getStringRef());
    for (const juce::String& target : discoveryTargets(stored, localInterfaces()))
        osc_comm->broadcastDevice(target.toRawUTF8());
}

// Lists the stored address if it is valid, then up to five directed broadcasts, then the general
// broadcast, so there are at most seven targets and at least one.
std::vector<juce::String> ConnectLogic::discoveryTargets(const juce::String& stored,
                                                         const std::vector<Ipv4Interface>& interfaces)
{
    std::vector<juce::String> targets;
    if (validAddress(stored))
        targets.push_back(stored);
    int broadcasts = 0;
    for (const Ipv4Interface& i : interfaces)
    {
        if (isLoopback(i) || !i.hasNetmask || broadcasts == maxInterfaces)
            continue;
        targets.push_back(dotted(i.address | ~i.netmask));
        ++broadcasts;
    }
    targets.emplace_back("255.255.255.255");
    return targets;
}

std::vector<juce::String> ConnectLogic::localAddresses(const std::vector<Ipv4Interface>& interfaces)
{
    std::vector<juce::String> addresses;
    for (const Ipv4Interface& i : interfaces)
        if (!isLoopback(i) && addresses.size() < static_cast<size_t>(maxInterfaces))
            addresses.push_back(dotted(i.address));
    return addresses;
}

std::vector<Ipv4Interface> ConnectLogic::localInterfaces()
{
    std::vector<Ipv4Interface> interfaces;
    ifaddrs* list = nullptr;
    // On failure the list is empty, and discovery still has the stored address and the general
    // broadcast.
    if (getifaddrs(&list) != 0)
        return interfaces;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next)
    {
        // An entry may have no address at all, and only an AF_INET one may be read as sockaddr_in
        // below.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_UP) == 0)
            continue;
        Ipv4Interface i;
        i.address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        i.hasNetmask = a->ifa_netmask != nullptr;
        if (i.hasNetmask)
            i.netmask = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr);
        interfaces.push_back(i);
    }
    // The addresses were copied as numbers, so nothing returned points into the freed list.
    freeifaddrs(list);
    return interfaces;
}

bool ConnectLogic::validAddress(const juce::String& text)
{
    const juce::StringArray parts = juce::StringArray::fromTokens(text, ".", "");
    if (text.length() > 15 || parts.size() != 4)
        return false;
    for (const juce::String& part : parts)
        if (!allDigits(part) || part.length() > 3 || part.getIntValue() > 255)
            return false;
    return true;
}

// Needs at least two parts, all of digits; six digits at most keep each within an int. Parts after
// the second must be digits but do not count in the comparison. Any major above 4 passes, any
// below fails.
bool ConnectLogic::firmwareAccepted(const juce::String& version)
{
    const juce::StringArray parts = juce::StringArray::fromTokens(version, ".", "");
    if (parts.size() < 2)
        return false;
    for (const juce::String& part : parts)
        if (!allDigits(part) || part.length() > 6)
            return false;
    const int major = parts[0].getIntValue();
    if (major != 4)
        return major > 4;
    // Equal lengths make the digit texts compare as the fractions they are.
    return parts[1].paddedRight('0', 2) >= juce::String("05").paddedRight('0', parts[1].length());
}

int ConnectLogic::modelIndex(const juce::String& model)
{
    // An empty or one-character word counts as index 1, "R60", while a longer unknown word gives
    // -1 and leaves Kmdl unchanged in checkAndConnectDevice.
    if (model.length() < 2)
        return 1;
    for (int i = 0; i < static_cast<int>(std::size(modelWords)); ++i)
        if (model == modelWords[i])
            return i;
    return -1;
}
} // namespace osc
