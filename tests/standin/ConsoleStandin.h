// A console on a loopback address (127.0.0.1 unless given) for the link
// tests and for manual runs. Every
// datagram is recorded; then, unless the stand-in is silent:
// - "/kinfo" (with or without a type-tag string) is answered with "/kinfo"
//   address, name, model, firmware; "/status" with "/status" "active",
//   address, name;
// - "/node" path is answered with "node" and the node's text line (or the
//   line given with answerWith); an unknown path gets no answer;
// - "/" line applies the node text line and echoes the same "/" message to
//   its sender, which takes it as the acknowledgement of the upload;
// - a parameter address with arguments is applied like a console value and
//   the stored result echoed to the sender (unless Options::echoToSender is
//   off) and to every client that sent "/kremote" lately (a node address echoes the datagram as received); a
//   parameter address alone is answered with its value to the sender only;
// - "/batchsubscribe" and "/formatsubscribe" start a subscription served
//   every (rate x 50 ms) until it is not renewed ("/renew") for the life
//   time, "/unsubscribe" ends it, or the stand-in stops;
// - "/showdump" is answered with a "node" line for the show header and every
//   cue, scene and snippet in use;
// - the show commands ("/load", "/save", ...) are only recorded, and so is
//   the stand-in's own greeting (helloAddress);
// - a command under "/-action" is applied to its own state as the console
//   does (the analyser source, clearing every solo, the recalled show entry,
//   the home screen, the USB player's file, the card recorder position); the
//   parameters it changes go to the sender and every "/kremote" client.
// What the stand-in serves beyond the answers: meter batches whose values
// move with time (setMovingMeters), a USB stick with a file listing
// (setUsbFiles, read through "/formatsubscribe" of "/-usb/dir/***/name"), and
// console-side changes sent at scripted times (setScript) or at once
// (sendChange). Its effect slots start as in the built-in console state.
//
// Its tree is a Croot of its own whose nodes carry a head that posts nothing,
// so changing it never reaches ui::qmain: the stand-in can run in the same
// process as an editor-side queue. Its effect slots never take the
// process's link for their own: a type change gives them the new type's
// defaults, as on a console, even beside a connected editor.
#pragma once

#include "model/root.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace standin
{
// Values in each meter batch, as the console sends them.
constexpr int meterBatches = 17;
constexpr std::array<int, meterBatches> batchSize = { 70, 96, 49, 22, 82, 27, 4, 16, 6,
                                                      32, 32, 5,  4,  48, 80, 50, 48 };

struct Options
{
    // Listened on, and reported in "/kinfo" and "/status"; only a loopback
    // address (127.x.x.x) is taken.
    std::string address = "127.0.0.1";
    std::string name = "R60-Standin";
    std::string model = "R60";
    std::string firmware = "4.10";
    int subscriptionLifeMs = 10000; // a subscription not renewed for this long ends
    int remoteLifeMs = 10000;       // a "/kremote" client gets echoes this long
    int tickMs = 50;                // subscription rates are multiples of this
    int maxRunSeconds = 600;        // the serving thread ends by itself after this
    bool movingMeters = false;      // see setMovingMeters
    int stillMetersAtMs = -1;       // >= 0: the moving meters' values held at this time, for pictures that compare
    bool builtinEffects = true;     // effect slots start with the built-in console state's types and values
    // False: a set is echoed only to the other "/kremote" clients, never
    // back to its sender, as some consoles do.
    bool echoToSender = true;
};

// One console-side change of a script: a text line (a node or parameter path
// and its values), applied and sent atMs after the script starts.
struct ScriptStep
{
    uint32_t atMs = 0;
    std::string line;
};

// Reads a script: one step per line, "MILLISECONDS TEXTLINE"; blank lines and
// lines beginning with "#" are skipped. Steps come out in time order (equal
// times in file order). False, with the line's number in error, for a line
// without a time or without a text.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// A fault of the network between the stand-in and its clients, as a relay
// that loses or holds back chosen datagrams would make it. A datagram is
// chosen by its OSC address and the beginning of its first string argument
// (a node path of "/node", a line of "node" or "/"); each chosen one is hit
// with the fault's chance, as often as its count says.
struct NetworkFault
{
    enum class Way
    {
        in, // what the stand-in receives: lost before it is handled
        out // what the stand-in sends
    };
    Way way = Way::out;
    std::string address;  // empty: any
    std::string argument; // empty: any; else the first string argument begins with it
    int delayMs = 0;      // 0 loses the datagram; more holds it back this long
    int count = 1;        // datagrams hit, at most; -1: no limit
    int percent = 100;    // the chance, for each chosen datagram, that it is hit
};

// Reads a fault from "WAY,ADDRESS,ARGUMENT,DELAYMS,COUNT,PERCENT" (WAY "in",
// "out" or "both"; empty fields keep their defaults, trailing ones may be
// left out). False for a text that does not read so.
bool parseFault(const std::string& text, std::vector<NetworkFault>& faults);

// One datagram as it arrived.
struct Received
{
    uint32_t timeMs = 0; // juce::Time::getMillisecondCounter() on arrival
    // When the datagram reached the socket, by the kernel's wall clock in
    // nanoseconds, however late the stand-in read it; 0 when unknown.
    int64_t arrivalNs = 0;
    std::string bytes;
    std::string address; // OSC address, empty when the datagram holds none
    std::string host;
    int port = 0;
    bool dropped = false; // ignored on purpose (silence or request dropping)

    // The arguments as texts: strings as they are, numbers in decimal,
    // blobs as "blob:" and their size. Empty when the datagram is malformed.
    std::vector<std::string> arguments() const;
};

class ConsoleStandin : private juce::Thread
{
public:
    static constexpr int consolePort = 10023;
    static constexpr int maxDatagram = 1500;
    static constexpr size_t recordLimit = 100000; // datagrams beyond it are not recorded
    static constexpr size_t subscriptionLimit = 64;
    // The stand-in's own greeting, which no console knows: only recorded. A
    // test sends it so that the stand-in learns where the client is (for
    // sendRaw and sendMalformedFlood) without a console command's effects.
    static constexpr const char* helloAddress = "/r60-standin/hello";

    explicit ConsoleStandin(Options options = {});
    ~ConsoleStandin() override;
    ConsoleStandin(const ConsoleStandin&) = delete;
    ConsoleStandin& operator=(const ConsoleStandin&) = delete;

    // Binds the address's port (0 lets the system choose) and starts serving.
    // A busy port is tried again for up to retryMs: another test program may
    // hold the console port for a while. False when not bound.
    bool start(int port = consolePort, int retryMs = 10000);
    // Stops serving, ends every subscription and closes the socket.
    void stop();
    bool isRunning() const;
    int getPort() const;

    // The record of received datagrams.
    std::vector<Received> received() const;
    std::vector<Received> receivedWith(const std::string& address) const;
    size_t countOf(const std::string& address) const;
    // Waits, for at most timeoutMs, until count datagrams with address came.
    bool waitFor(const std::string& address, size_t count, int timeoutMs) const;
    void clearReceived();
    // While on, each datagram notes the kernel's stamp of its arrival
    // (Received::arrivalNs), at the cost of a system call more per datagram;
    // off at first.
    void noteArrivals(bool on);

    // Fault controls.
    // While silent every datagram is recorded (marked dropped) and nothing is
    // answered, applied or sent, subscriptions included.
    void setSilent(bool silent);
    // Every n-th transfer request ("/node" or "/" with a node text) is
    // recorded as dropped and otherwise ignored; 0 turns this off.
    void setDropEvery(int n);
    // Transfer requests for these node paths (with or without the leading
    // "/") are recorded as dropped and never answered, as by a console that
    // does not know the nodes; empty answers every node again.
    void setUnanswered(const std::vector<std::string>& paths);
    // The next transfer request for this node path is recorded as dropped
    // and never answered, as when the network loses its answer; the ones
    // after it are answered. Each call loses one more.
    void loseNextAnswer(const std::string& path);
    // "/node" for the node that line names (its first word) is answered with
    // line as it is, whatever its bytes, in place of the tree's line.
    void answerWith(const std::string& line);
    // Faults hit the datagrams from now on, in the order added; the first
    // that chooses a datagram and hits it decides. seed makes the chances
    // repeat.
    void addFault(const NetworkFault& fault);
    void clearFaults();
    void seedFaults(int64_t seed);
    // Datagrams lost or held back by the faults so far, each way.
    size_t faultsHit(NetworkFault::Way way) const;
    // One datagram to the client that spoke last, or to host and port (which
    // must be a loopback address). False when there is nobody to send to.
    bool sendRaw(const std::string& bytes);
    bool sendRawTo(const std::string& host, int port, const std::string& bytes);
    // count malformed datagrams to the client that spoke last, pausing 1 ms
    // after each burst. Returns how many were sent.
    int sendMalformedFlood(int count, int64_t seed = 1, int burst = 100);
    // One malformed datagram: wrong lengths, bad type tags, truncated
    // strings, unknown addresses, non-finite floats, blobs that lie about
    // their size, out-of-range meter batches.
    static std::string malformedDatagram(juce::Random& random);
    // A message with one blob argument: the count word, then the words, all
    // little-endian, as the console builds meter and status blobs.
    static std::string blobDatagram(const char* address, uint32_t count, const std::vector<uint32_t>& words);

    // The stand-in's tree, read and written under its lock.
    // Sets a parameter from its text form (as in a node text).
    bool setValue(const std::string& path, const std::string& text);
    // The parameter's text form, or empty for an unknown path.
    std::string getValue(const std::string& path) const;
    bool getIndex(const std::string& path, int& index) const;
    // Applies one line of node text, as a "/" request does.
    bool applyLine(const std::string& line);
    // The node text line a "/node" request for path gets (no leading "/").
    std::string nodeLine(const std::string& path) const;

    // Meter values served for a batch, as raw 32-bit words (floats by bits).
    void setMeterValues(int batch, const std::vector<float>& values);
    // While on, every meter batch served carries movingMeterWords for the
    // time it is sent instead of the values set above.
    void setMovingMeters(bool on);
    // The words of a batch at a time: each value sweeps its full range once
    // every movingPeriodMs, value i a fraction i / values of a period behind
    // value 0. Batches 0-14 are linear levels (floats, 0.001 to 1); batch 15
    // the analyser bands in 1/256 dB (-80 to -10 dB), batch 16 gain-reduction
    // levels (0 to 32767) then, from value 88, automix gains in 1/256 dB
    // (-12 to 0 dB), both signed 16-bit, two to a word, lower index first.
    static constexpr uint32_t movingPeriodMs = 2000;
    static std::vector<uint32_t> movingMeterWords(int batch, uint32_t timeMs);

    // A USB stick holding these entries of its current folder ("[NAME]" for
    // a folder); empty unmounts it. The status blob reports it mounted with
    // dirpos 0 and maxpos the count (at most 256).
    void setUsbFiles(const std::vector<std::string>& names);

    // A console-side change: applies the text line and sends the values of
    // the parameters it names (every parameter child of a node) as parameter
    // messages to the client that spoke last and every "/kremote" client.
    // False when the line does not apply.
    bool sendChange(const std::string& line);
    // Steps to send by themselves: the times count from the first "/kremote"
    // (the editor is connected), or from now when one came already.
    void setScript(std::vector<ScriptStep> steps);
    // Script steps sent so far.
    size_t scriptStepsSent() const;
    // Subscriptions still alive.
    size_t subscriptionCount() const;

private:
    struct Client
    {
        juce::String host;
        int port = 0;
        bool operator==(const Client& other) const { return port == other.port && host == other.host; }
    };
    struct Subscription;
    class Request;

    void run() override;
    void receiveOne();
    // The kernel's arrival stamp of the datagram read last on the socket.
    static int64_t kernelArrivalNs(int handle);
    void handle(Received datagram, const Client& from);
    // What the faults do to a datagram: -1 nothing, 0 lose it, more hold it
    // back that many milliseconds.
    int faultFor(NetworkFault::Way way, const std::string& bytes);
    // Handles and sends what the faults held back and is due now.
    void releaseHeld(uint32_t now);
    // Writes a datagram, past the faults.
    void write(const Client& to, const char* data, size_t size);
    bool dropThisRequest(const Received& datagram);
    void serveSubscriptions(uint32_t now);

    // Command handlers share one shape so that one table serves them all.
    void answerKinfo(const Request& request, const Client& from);
    void answerStatus(const Request& request, const Client& from);
    void keepRemote(const Request& request, const Client& from);
    void answerNode(const Request& request, const Client& from);
    void applyText(const Request& request, const Client& from);
    void answerShowdump(const Request& request, const Client& from);
    void subscribeMeters(const Request& request, const Client& from);
    void subscribeFormat(const Request& request, const Client& from);
    void renew(const Request& request, const Client& from);
    void unsubscribe(const Request& request, const Client& from);
    void applyParameter(const Received& datagram, const Request& request, const Client& from);
    // What the console does on a command; the changed parameters are added
    // to changed. The caller holds treeLock.
    void perform(const Cparam& action, std::vector<const Cparam*>& changed);
    void sendToClients(const std::vector<std::string>& messages, const Client& sender);
    void runScript(uint32_t now);
    // The value of a "/-usb/dir" path in a formatted blob; false for others.
    bool usbWord(const std::string& path, uint32_t& word) const;
    std::string usbNames(int first, int last) const;
    std::string blobFor(const Subscription& subscription, uint32_t now) const;
    void addSubscription(std::unique_ptr<Subscription> subscription);
    std::vector<Client> echoTargets(const Client& sender);

    // A parameter of the tree, or null; the caller holds treeLock.
    Cparam* findParam(const std::string& path) const;
    void send(const Client& to, const char* data, size_t size);
    void send(const Client& to, const std::string& bytes) { send(to, bytes.data(), bytes.size()); }

    const Options options;
    std::unique_ptr<Croot> tree;
    std::vector<std::string> usbFiles;
    mutable juce::CriticalSection treeLock; // the tree and the USB listing; taken after stateLock

    std::unique_ptr<juce::DatagramSocket> socket;
    juce::CriticalSection sendLock;
    std::atomic<int> boundPort{ 0 };
    std::atomic<bool> notingArrivals{ false };
    uint32_t startedMs = 0;

    mutable juce::CriticalSection recordLock;
    std::vector<Received> record;
    Client lastClient;

    mutable juce::CriticalSection stateLock; // subscriptions, remotes, meters, fault switches
    std::vector<std::unique_ptr<Subscription>> subscriptions;
    std::vector<std::pair<Client, uint32_t>> remotes; // client, last "/kremote"
    std::array<std::vector<uint32_t>, meterBatches> meterWords;
    bool movingMeters = false;
    std::vector<ScriptStep> script;
    size_t scriptSent = 0;
    bool scriptStarted = false;
    uint32_t scriptStartMs = 0;
    bool silent = false;
    int dropEvery = 0;
    int requestCount = 0;
    std::vector<std::string> unanswered; // without the leading "/"
    std::vector<std::string> losing;     // without the leading "/"; one entry per answer to lose
    std::vector<std::pair<std::string, std::string>> givenAnswers; // path without "/", line

    // Network faults and what they hold back; under faultLock.
    struct Held
    {
        bool incoming = false;
        Received datagram; // incoming: what arrived; outgoing: its bytes
        Client peer;
        uint32_t dueMs = 0;
    };
    mutable juce::CriticalSection faultLock;
    std::vector<NetworkFault> faults;
    std::vector<Held> held;
    juce::Random faultChance{ 1 };
    size_t hitIn = 0;
    size_t hitOut = 0;
};
} // namespace standin
