// The OSC link object: the connected flag every sender tests, the datagram
// link it owns, the dispatch of received packets (message thread), the
// console commands, going offline, and the full-state transfer thread.
#pragma once

#include "LinkClients.h"
#include "UdpConnection.h"
#include "UploadLedger.h"

#include "model/leanevent.h"
#include "model/os_msg.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Cnode;
class Cparam;
class CreceivedMessage;

namespace osc
{
constexpr int meterBatchCount = 17;
constexpr int meterRowWords = 100;
// The batches the link has the console stream whenever it comes up, in the
// order they are asked for; pages that read only these ask for nothing.
constexpr int defaultMeterBatches[] = { 0, 16, 5, 2, 6 };

// Posted by the transfer thread as its last act: the message thread closes
// the progress window and starts what waited, without ever waiting itself.
class TransferEnded : public juce::Message
{
public:
    explicit TransferEnded(int launchNumber) : launch(launchNumber) {}
    const int launch; // which launch of the thread ended
};

// Posted after the default batches were asked for while connected: the
// message thread then has the pages ask for their own, once a connection.
class DefaultMetersAsked : public juce::Message
{
};

class OscCom : public juce::Thread,
               public juce::MessageListener,
               public CqueueLink,
               public DatagramWatcher,
               private juce::Thread::Listener
{
public:
    static constexpr const char* transferTitle = "Transferring parameters...";
    static constexpr int textBufferSize = 128;
    // Sends of one request before the node is given up, one every resendMs
    // while unanswered.
    static constexpr int maxTries = 20;
    static constexpr juce::uint32 resendMs = 500;
    // Records waiting in the queue beyond which further console echoes are
    // given up: room stays for the editor's own changes, and what comes
    // after a flood is applied soon.
    static constexpr int consoleBacklog = 4096;

    OscCom();
    ~OscCom() override;
    OscCom(const OscCom&) = delete;
    OscCom& operator=(const OscCom&) = delete;

    // Creates the datagram link (osc::udp) aimed at host.
    void openLink(const juce::String& host);

    // The transfer (text-block upload, computer to console or console to
    // computer, chosen by the tree) followed by the common end.
    void run() override;
    void handleMessage(const juce::Message& message) override;
    // Receive thread: acknowledges the outstanding request at once, so that
    // the transfer never waits for the message thread. When the link lets
    // it (mayKeep: a transfer runs and the message thread has caught up, or
    // keepHeld once it has) it keeps the console's node replies and echoes,
    // which only the queue needs, and hands them to the queue together when
    // the hold ends (heldReleased): the message thread is not woken for
    // them, nor the queue thread for each one.
    bool datagramArrived(const MyMessage& datagram, bool mayKeep) override;
    bool keepHeld(const MyMessage& datagram) override;
    void heldReleased() override;
    // Meter batches from the console take a slot each: the pages only show
    // a batch's newest levels, so one that came after it makes a waiting
    // one worthless, and whatever came of every batch meanwhile is applied
    // at one wake of the message thread.
    int latestSlot(const char* data, int length, const juce::String& sender, int port) const override;
    // Notes for the reply guard the "/node" requests that leave and, while
    // one waits for its answer, the nodes that leave after it: a parameter
    // message's, an uploaded line's.
    void datagramLeaving(const char* data, int length) override;
    // Applies the meter batches that came since the last call. A window
    // calls it at each of its frames, just before it paints: meters then
    // cost the message thread no wake of their own. Message thread only.
    void takeMetersEachFrame();

    // CqueueLink: how the message queue reaches the console.
    bool isConnected() const override { return connected.load(); }
    void sendMessage(const void* data, int length) override;
    // While a transfer runs, the node the change belongs to is noted: its
    // request may have crossed the change, so it is transferred again.
    void parameterSent(const Cparam& param) override;

    bool check_node_request(const char* text);

    // Console commands.
    void send_text(const char* address);
    void send_path(const char* address);
    void broadcastDevice(const char* address);
    void findDevice(const char* address);
    void subscribeDefaultMeters();
    void sendTimeToMixer();
    void send_load_command(const char* type, int index, int, int);
    void send_save_command(const char* type, int index, const char* name, const char* note, int);
    void send_copy_command(const char* type, int source, int target, int);
    void send_delete_command(const char* type, int index);
    void send_rename_command(const char* type, int index, const char* name, const char* note);
    void gooffline();

    // Uploads a text block (owned by the link from here on) line by line on
    // the transfer thread, after the transfer or uploads before it; returns
    // at once. Offline the block goes to the tree. Message thread only.
    void send_node_data(const char* text, int size);
    // Starts the transfer thread (the application shows its progress window
    // around it); nothing while one runs. The message thread learns of its
    // end by a posted message, never by waiting for it.
    void launchTransfer();
    // What follows a completed connection: the console scene the command
    // line asked for and a transfer, an automatic transfer, or only the
    // default meters. False when none applies and the connection page has
    // to ask for the direction. Message thread only.
    bool completeConnection();

    // The outstanding request: published and acknowledged under
    // MessageCriticalSection.
    void makeRequest(const char* address, const char* argument);
    void sendRequest();
    void acknowledgeRequest();
    void dropRequest();
    // Whether the outstanding request asks for path (without its leading
    // "/") and waits for its answer.
    bool awaitsNode(const std::string& path) const;

    double getProgress() const { return progress.load(); }
    void setProgress(double p) { progress.store(p); }
    // Paths the console left unanswered in the last transfer.
    std::vector<std::string> unansweredNodes() const;
    // Nodes whose answer the last transfer left out.
    std::vector<LeftOutNode> leftOutNodes() const;
    // Names in the log the nodes the console did not answer.
    static void logUnanswered(const std::vector<std::string>& paths);
    // Nodes whose uploaded lines the console did not confirm in the last
    // text-block upload; each is asked for again.
    std::vector<std::string> unconfirmedNodes() const;
    // Names them in the log.
    static void logUnconfirmed(const std::vector<std::string>& nodes);

    std::atomic<bool> connected{ false };
    std::atomic<bool> transferRunning{ false };
    std::atomic<bool> panFilter{ false };
    ConnectionLogic* connection = nullptr;
    LinkAlerts* alerts = nullptr;
    // Message thread: the pages on screen ask again for the meter batches
    // of their own. Called once after the link came up, when it has asked
    // for its default batches (after the transfer, when there is one); a
    // page's ask made while the link was down sent nothing. Installed by
    // the application; nothing while empty.
    std::function<void()> pagesAskForMeters;

private:
    // Set while the pages have not asked again since the link came up.
    std::atomic<bool> pagesMetersLost{ true };

    void exitSignalSent() override;
    void defaultMetersAsked();
    bool fromConsole(const MyMessage& datagram) const;
    bool fromConsole(const juce::String& sender, int port) const;
    void handleAll(const std::vector<juce::Message::Ptr>& datagrams);
    // An upload is acknowledged only by the echo of that very line.
    void acknowledgeEcho(const CreceivedMessage& message);
    // Receive thread: an echo under "/" confirms the line of the running
    // text-block upload it echoes.
    void confirmUploaded(const CreceivedMessage& message);
    // Whether message echoes a line of the last text-block upload; line
    // then takes it, with its leading "/".
    bool uploadedLine(const CreceivedMessage& message, std::string& line) const;
    // Only a reply the message thread would apply (the line found by
    // nodeReplyLength) answers the request.
    void acknowledgeNodeReply(const char* text, int length);
    // A node reply whose one line the text readers leave out still answers
    // its request: the node keeps its values and is named as left out.
    void acknowledgeLeftOut(const CreceivedMessage& message);
    // Acknowledges the outstanding request when text (length bytes, a node
    // reply's line without its leading "/") answers it; answered, when
    // given, takes the path it asked for.
    bool answerRequest(const char* text, int length, std::string* answered = nullptr);
    // Under MessageCriticalSection: counts a send of the outstanding request.
    void countSend();
    // Under MessageCriticalSection: sends the chain's outstanding request
    // without letting go of the lock, so that its requests leave in order.
    void sendChained();
    // size: the whole datagram's, which the message starts.
    void dispatchConnected(const CreceivedMessage& message, int size);
    void dispatchSearching(const CreceivedMessage& message);
    void passEcho(const CreceivedMessage& message, int size);
    // Whether an echo changes the editor's copy.
    bool echoApplies(const CreceivedMessage& message) const;
    // Hands an echo (the whole datagram) to the queue.
    static void postEcho(const char* data, int size);
    // Receive thread: keeps an echo (data, size: the whole datagram) or a
    // node reply (lineLength: its one line's, or -1) for the queue.
    void keepAnswer(const CreceivedMessage& message, const char* data, int size, int lineLength);
    // Receive thread: adds a line to the text block of its kind kept for
    // the queue (a node reply's, an uploaded line the console echoed).
    enum class Kept
    {
        echo,         // a whole datagram
        nodeLines,    // node replies' lines, applied through the reply guard
        uploadedLines // uploaded lines the console took
    };
    void keepLine(Kept kind, const char* line, int length);
    // Message thread: takes a meter packet into meterdata and hands it to
    // the main view at once.
    void applyMeters(const CreceivedMessage& message);
    // The main view's record of meterdata[batch].
    static sMSG metersRecord(int batch);
    // Posts meterdata[batch] to the main view, from any thread.
    void postMeters(int batch);
    void silenceMeters();
    void applyStates(const CreceivedMessage& message);
    void applyNodeReply(const CreceivedMessage& message);
    void applyWordBlob(const CreceivedMessage& message);
    void discoveryReply(const CreceivedMessage& message);
    void statusReply(const CreceivedMessage& message);
    void autoConnect(const char* address, const char* name, const char* model, int row);
    void sendBuilt(const char* data, int length);

    // Message thread: the transfer thread's launch number ended.
    void transferFinished(int launch);
    void startNextUpload();
    void transfer();
    void uploadTextBlock();
    // Sends one uploaded line ("/" and text) and, the first time, notes it
    // in the ledger before, as its echo may come before the send returns;
    // false when it cannot be sent.
    bool sendUploadLine(const char* text, bool first);
    // Waits until every line sent is confirmed, at most resendMs after the
    // last send.
    void awaitEchoes();
    // The upload's nodes to bring in line with the console, while connected:
    // asked for again, the unconfirmed ones named.
    void askAgainAfterUpload();
    // The two directions; true when every node went across while connected
    // and no change crossed it.
    bool computerToConsole();
    int nodeLine(const std::string& path, char* text);
    bool consoleToComputer();
    // Waits (bounded) until the queue has sent every change posted so far;
    // false when it did not get there.
    bool waitForQueue();
    // Transfers the nodes changed during the transfer again until a round
    // finds none; false when changes were still coming.
    bool transferTouchedAgain(const std::function<void(const std::string&)>& transferNode);
    enum class Outcome
    {
        uploaded,
        synchronised,
        incomplete
    };
    void commonEnd(Outcome outcome);
    void countPath();
    void requestChain(const std::vector<std::string>& paths);
    bool advanceChain();
    // Sends the outstanding request (again after 500 ms unanswered) until it
    // is answered or given up; sent: how often it went already.
    void resendLoop(const std::string& path, int sent = 0);
    void requestNode(const char* path);
    void sendParameter(Cnode* node);
    void fetchCardRecorderLists();

    std::vector<char> request; // the outstanding request, empty when none
    std::string requestArgument; // its argument
    std::atomic<juce::uint32> lastRequestSend{ 0 };
    // Transfer thread: when its last request left (high-resolution
    // millisecond counter).
    double transferSentAt = 0.0;
    // Signalled by an acknowledgement, a stop request and going offline.
    LeanEvent requestDone;
    std::vector<std::string> unanswered; // transfer thread; read once it has ended
    std::vector<LeftOutNode> leftOut;    // under MessageCriticalSection
    std::atomic<double> progress{ 0.0 };
    // Launches of the transfer thread so far: an end message that comes
    // after the next launch belongs to the one before and is passed over.
    std::atomic<int> launches{ 0 };
    // Nodes changed by the editor while a transfer runs; under
    // MessageCriticalSection.
    std::set<std::string> touched;
    // Blocks waiting for the transfer thread; message thread only.
    std::deque<std::pair<const char*, int>> uploads;
    // The lines of the running or last text-block upload and the console's
    // echoes of them.
    UploadLedger uploadLedger;
    juce::uint32 lastUploadSend = 0; // transfer thread
    std::vector<std::string> unconfirmed; // under MessageCriticalSection
    // Receive thread: what it kept for the queue, in the order it came. A
    // run of lines of one kind is one text block.
    struct KeptForQueue
    {
        Kept kind;
        std::string bytes;
    };
    std::vector<KeptForQueue> keptForQueue;
    bool statusBusy = false;
    bool autoConnectBusy = false;
};

extern UdpConnection* udp;
extern juce::String remoteIP;
extern std::atomic<bool> message_request_flag;
extern int message_repeatcount;
extern int message_idx_out;
extern std::atomic<int> paramcount;
extern char* pnodedata;
extern int nodedatasize;
extern juce::uint32 meterdata[meterBatchCount][meterRowWords];

// Sends one parameter to the console at once, for the few values the queue
// does not send itself (editor-side mirrors, "/-" paths): built in a buffer
// of its own, sent only while the link is connected, each send followed by a
// 1 ms pause so that the console keeps up.
void sendDirect(Cparam* p);
} // namespace osc

// Guards the outstanding transfer request.
extern juce::CriticalSection MessageCriticalSection;

extern osc::OscCom* osc_comm;
