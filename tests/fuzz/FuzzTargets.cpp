#include "FuzzTargets.h"

#include "link/ConnectLogic.h"
#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "link/UdpConnection.h"
#include "model/guiprefs.h"
#include "model/keymapfile.h"
#include "model/local.h"
#include "model/root.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace fuzz
{
namespace
{
class QuietView : public osc::ConnectView
{
public:
    void showIncompatibleFirmware() override {}
    void showStatusUnanswered() override {}
    SyncAnswer askSyncDirection() override { return SyncAnswer::cancel; }
    bool confirmPcToMixer() override { return false; }
    bool confirmNewDevice() override { return false; }
    void setConnectToggle(bool) override {}
    void devicesChanged() override {}
    void selectRow(int) override {}
};

// Never connects on its own: every automatic connection is asked for and
// refused, so no input makes the link open a socket.
class RefusingAlerts : public osc::LinkAlerts
{
public:
    void showAutoReconnectNotice() override {}
    bool askTryReconnect() override { return false; }
    ConnectAnswer askConnect(const char*, const char*, const char*) override { return ConnectAnswer::none; }
    void dismissModals() override {}
    void transferLaunched() override {}
    void transferEnded() override {}
    void showUnansweredNodes(const std::vector<std::string>&, const std::vector<osc::LeftOutNode>&) override {}
    void showUnconfirmedLines(const std::vector<std::string>&) override {}
};

// The editor's side of the link, built once: the trees, a queue whose
// records are drained here instead of by its thread, and a link object
// whose datagram link has no socket, so nothing can ever be sent.
class Harness
{
public:
    Harness()
    {
        juce::MessageManager::getInstance();
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        ui::qmain = &queue;
        osc_comm = &com;
        osc_subs = &subs;
        com.connection = &logic;
        com.alerts = &alerts;
        osc::udp = new UdpConnection(&com, &com);
        for (Cparam* p : { local->tryreconnect, local->autoconnsync, root->guiprefs->autoconnect })
            p->setInt(0);
        drain();
    }

    // A datagram as the receive thread hands it on: seen there first, then
    // posted; the link without a socket has an empty remote host, which the
    // sender matches.
    void deliver(const uint8_t* data, size_t size)
    {
        if (size > UdpConnection::maxDatagram)
            return;
        const juce::Message::Ptr message =
            new MyMessage(MYMSG_DATAGRAM, data, size, osc::udp->getRemoteHost(), UdpConnection::consolePort);
        com.datagramArrived(static_cast<const MyMessage&>(*message), false);
        com.handleMessage(*message);
        drain();
    }

    // What the queue thread does with echoes and text blocks; change
    // records only go.
    void drain()
    {
        sMSG record;
        while (queue.takeMessage(record))
        {
            if (record.kind == MSG_OSCPACKET)
            {
                osc_applyMessage(root, static_cast<const char*>(record.payload), record.index);
                delete[] static_cast<char*>(record.payload);
            }
            else if (record.kind == MSG_TEXTBLOCK)
            {
                auto* block = static_cast<sTextBlock*>(record.payload);
                char line[textLineMax + 1];
                while (textline_take(block->text, block->length, block->position, line))
                    block->target->processLine(line, &block->current);
                sTextBlock::release(block);
            }
        }
    }

    CmessageQueue queue{ nullptr, nullptr };
    osc::OscCom com;
    OscSub subs{ nullptr };
    QuietView view;
    RefusingAlerts alerts;
    osc::ConnectLogic logic{ view };
};

// The file the state-file target loads, one per process, removed at exit.
struct StateFileScratch
{
    const juce::File folder = juce::File("/dev/shm").isDirectory()
                                  ? juce::File("/dev/shm")
                                  : juce::File::getSpecialLocation(juce::File::tempDirectory);
    const juce::File file = folder.getChildFile("r60-fuzz-" + juce::String(getpid()) + ".init");
    ~StateFileScratch() { file.deleteFile(); }
};

Harness& harness()
{
    static Harness* h = new Harness(); // lives as long as the process
    return *h;
}
} // namespace

void connectedDatagram(const uint8_t* data, size_t size)
{
    Harness& h = harness();
    h.com.connected = true;
    // A transfer request waits, so that the receive thread's acknowledgement
    // reads the datagram too.
    h.com.makeRequest("/node", "ch/01/config");
    h.deliver(data, size);
}

void searchingDatagram(const uint8_t* data, size_t size)
{
    Harness& h = harness();
    h.com.connected = false;
    for (const int connecting : { 0, 1 })
    {
        local->setup->network->connect->setInt(connecting);
        local->setup->network->status->setInt(1);
        h.deliver(data, size);
        h.com.connected = false;
    }
}

void textLines(const uint8_t* data, size_t size)
{
    Harness& h = harness();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Cnode* current = root;
    int position = 0;
    char line[textLineMax + 1];
    while (textline_take(text.data(), static_cast<int>(text.size()), position, line))
        root->processLine(line, &current);
    h.drain();
}

void stateFile(const uint8_t* data, size_t size)
{
    Harness& h = harness();
    // Written in place, not synced (the framework's file streams sync every
    // write), and in memory where the system offers it: on disk the writing
    // costs far more than the load.
    static const StateFileScratch scratch;
    std::FILE* out = std::fopen(scratch.file.getFullPathName().toRawUTF8(), "wb");
    if (out == nullptr)
        return;
    const bool written = std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written)
        return;
    juce::File loaded = scratch.file;
    root->loadFromFile(&loaded);
    h.drain();
}

void keyFile(const uint8_t* data, size_t size)
{
    juce::String why;
    keymapfile_parse(data, size, why);
}
} // namespace fuzz
