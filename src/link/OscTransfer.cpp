// The transfer thread of the OSC link object: text-block upload, computer
// to console, console to computer, one acknowledged request at a time.
#include "LinkClock.h"
#include "OscCom.h"
#include "OscOut.h"
#include "OscSubscription.h"
#include "allpaths.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/root.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#if JUCE_LINUX
#include <cerrno>
#include <ctime>
#endif

namespace osc
{
std::atomic<int> paramcount{ 0 };
char* pnodedata = nullptr;
int nodedatasize = 0;

namespace
{
constexpr int nodeTextLimit = 513;
constexpr int longestUpload = 511;
constexpr int progressStep = 10;
constexpr int cardRecorderTypes[] = { 10, 12 };

// A line the console may get: a node line that every reader takes whole
// (textline_next). Half a name would leave the console's quote open over the
// rest of the line, and a line cut anywhere sets what its author never
// wrote; such a line goes nowhere, the editor's copy included.
bool uploadable(const Ttextline& line)
{
    return line.good && line.length > 0 && line.start[0] == '/';
}

// The console takes an uploaded line with an echo under "/", not with the
// parameters it changed: the editor's copy takes each line itself, as the
// console's change (shown on the pages, never sent back), so that it holds
// what the console holds after a transfer from the computer.
void applyUploaded(const char* text, int length)
{
    if (root == nullptr)
        return;
    const ConsoleOrigin console;
    char line[textLineMax + 1];
    for (int p = 0; p < length;)
    {
        const Ttextline next = textline_next(text, length, p);
        Cnode* current = root;
        if (uploadable(next))
            root->processLine(textline_copy(next, line), &current);
    }
}

constexpr double pathPauseMs = 1.0;
// How long the queue may take to send the changes made before a request.
constexpr double queueWaitMs = 5000.0;
// Rounds of transferring changed nodes again before the transfer gives up
// on a user who keeps changing them.
constexpr int touchedRounds = 4;

// The transfer's node a parameter belongs to: the nearest of its own path
// and its parents' paths that the transfer asks for; empty for none.
std::string transferNodeOf(const Cnode& param)
{
    static const std::unordered_set<std::string> nodes(allpaths.begin(), allpaths.end());
    for (const Cnode* n = &param; n != nullptr && n->path != nullptr; n = n->parent)
        if (nodes.count(n->path) != 0)
            return n->path;
    return {};
}

// Sleeps until the millisecond counter reaches deadline. The deadline is
// absolute, so a thread woken late (the processor shared) does not add a
// relative sleep's overshoot on top.
void pauseUntil(double deadline)
{
#if JUCE_LINUX
    // The counter is the monotonic clock in milliseconds.
    const double seconds = std::floor(deadline / 1000.0);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds);
    at.tv_nsec = juce::jlimit(0L, 999999999L, static_cast<long>((deadline - seconds * 1000.0) * 1.0e6));
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR)
        continue;
#else
    const double asleep = deadline - juce::Time::getMillisecondCounterHiRes();
    if (asleep > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(asleep));
#endif
}

// A run of "/node" requests carried on by the receive thread: the answer
// to one request sends the next at once, so that a request costs a round
// trip and not a hand-over to the transfer thread and back. Under
// MessageCriticalSection; one transfer thread at a time uses it.
struct Chain
{
    const std::vector<std::string>* paths = nullptr; // none: no chain runs
    size_t next = 0;                                 // the next path to ask for
    size_t current = 0;                              // the outstanding request's path
    int sends = 0;                                   // sends of the outstanding request
};
Chain chain;

// The console's answers reach the message thread in batches for as long as
// a transfer runs (the transfer thread is told of each one at once).
class Batching
{
public:
    Batching() { set(true); }
    ~Batching() { set(false); }
    Batching(const Batching&) = delete;
    Batching& operator=(const Batching&) = delete;

private:
    static void set(bool on)
    {
        if (udp != nullptr)
            udp->setBatching(on);
    }
};
} // namespace

void OscCom::makeRequest(const char* address, const char* argument)
{
    char buffer[oscout::bufferSize];
    const int length = oscout::build(buffer, sizeof buffer, address, argument);
    const juce::ScopedLock lock(MessageCriticalSection);
    request.assign(buffer, buffer + length);
    requestArgument.assign(length > 0 ? argument : "");
    message_request_flag = length > 0;
}

void OscCom::sendRequest()
{
    // Sent outside this function's own lock: on the loopback the answer may
    // come, and be acknowledged under the lock, before the send returns. A
    // chain sends while it holds the lock, so that its requests leave in
    // order; the lock order (this one, then the datagram link's) holds.
    std::vector<char> copy;
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        copy = request;
        countSend();
    }
    if (copy.empty())
        return;
    sendMessage(copy.data(), static_cast<int>(copy.size()));
    // Read once the send returned: the datagram has left by then, so the
    // pause from here is at least what the console gets.
    if (juce::Thread::getCurrentThreadId() == getThreadId())
        transferSentAt = juce::Time::getMillisecondCounterHiRes();
}

void OscCom::countSend()
{
    lastRequestSend = millis();
    ++message_repeatcount;
    ++chain.sends;
}

void OscCom::sendChained()
{
    countSend();
    if (!request.empty())
        sendMessage(request.data(), static_cast<int>(request.size()));
}

void OscCom::acknowledgeRequest()
{
    bool chained = false;
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        request.clear();
        message_idx_out = (message_idx_out + 1) % 4;
        message_request_flag = false;
        message_repeatcount = 0;
        // The next request of a chain leaves from the thread the answer came
        // on (the send under the lock keeps the requests in order).
        chained = connected && !threadShouldExit() && advanceChain();
        if (chained)
            sendChained();
    }
    if (!chained)
        requestDone.signal();
}

// Under MessageCriticalSection: makes the chain's next path the outstanding
// request and counts it; false when the chain has none left.
bool OscCom::advanceChain()
{
    if (chain.paths == nullptr || chain.next >= chain.paths->size())
        return false;
    chain.current = chain.next++;
    chain.sends = 0;
    makeRequest("/node", (*chain.paths)[chain.current].c_str() + 1);
    countPath();
    return true;
}

void OscCom::exitSignalSent()
{
    requestDone.signal();
    notify(); // the pauses of the transfer end too
}

void OscCom::dropRequest()
{
    const juce::ScopedLock lock(MessageCriticalSection);
    request.clear();
    message_request_flag = false;
}

void OscCom::launchTransfer()
{
    // One transfer at a time; the running one goes on.
    if (isThreadRunning())
        return;
    ++launches;
    // Marked from the launch on, not only once the thread runs: what the
    // connection changed just before (its records, the repaint they bring)
    // then waits for the transfer's one update at the end, rather than
    // painting the pages once more while the requests go out. A text block
    // upload is not a full transfer.
    transferRunning = local == nullptr || local->setup->nodedata->value == 0;
    if (alerts != nullptr)
        alerts->transferLaunched();
    startThread();
}

void OscCom::transferFinished(int launch)
{
    // A launch that came between the end and this message has its own
    // window and its own end to come.
    if (launch != launches)
        return;
    // The message is the thread's last act: only its exit is left, and the
    // next launch must find it gone.
    waitForThreadToExit(1000);
    if (alerts != nullptr)
    {
        alerts->transferEnded();
        const std::vector<std::string> paths = unansweredNodes();
        const std::vector<LeftOutNode> left = leftOutNodes();
        if (!paths.empty() || !left.empty())
            alerts->showUnansweredNodes(paths, left);
        if (const std::vector<std::string> nodes = unconfirmedNodes(); !nodes.empty())
            alerts->showUnconfirmedLines(nodes);
    }
    startNextUpload();
}

void OscCom::parameterSent(const Cparam& param)
{
    // A change sent while an upload runs may cross one of its lines.
    if (param.path != nullptr)
        uploadLedger.changedByEditor(param.path);
    if (!transferRunning)
        return;
    // Only the editor's own copy is transferred.
    if (root == nullptr || param.path == nullptr || root->locateChild(param.path + 1) != &param)
        return;
    std::string node = transferNodeOf(param);
    if (node.empty())
        return;
    const juce::ScopedLock lock(MessageCriticalSection);
    touched.insert(std::move(node));
}

bool OscCom::completeConnection()
{
    if (root == nullptr || local == nullptr)
        return true;
    Clocalprefs* prefs = root->guiprefs;
    const int mode = local->autoconnsync->value;
    if (local->consolescene->value >= 0 && mode == 1)
    {
        Cparam* go = root->action->goscene;
        go->setInt(local->consolescene->value);
        local->consolescene->setInt(-1);
        sendParameter(go);
        juce::Thread::sleep(10);
        launchTransfer();
        return true;
    }
    if (prefs->autosync->value != 0 || mode >= 2)
    {
        // The console's show positions no longer hold once the editor's
        // state replaces the console's.
        if (prefs->syncdir->value == 1)
        {
            root->show->current->setInt(-1);
            root->pcshow->current->setInt(-1);
        }
        launchTransfer();
        return true;
    }
    if (mode != 0 || prefs->autoconnect->value != 0)
    {
        subscribeDefaultMeters();
        return true;
    }
    return false;
}

void OscCom::send_node_data(const char* text, int size)
{
    if (text == nullptr || size <= 0)
    {
        delete[] text;
        return;
    }
    // Blocks go in the order they came: a running transfer or upload owns
    // pnodedata until it ends.
    uploads.emplace_back(text, size);
    startNextUpload();
}

void OscCom::startNextUpload()
{
    while (!uploads.empty() && !isThreadRunning())
    {
        const auto [text, size] = uploads.front();
        uploads.pop_front();
        if (!connected || local == nullptr)
        {
            // Offline the block belongs to the editor's copy, as the callers
            // would have done; the queue frees it.
            if (root != nullptr)
                root->enqueueUpdateBlock(text, size, true);
            else
                delete[] text;
            continue;
        }
        pnodedata = const_cast<char*>(text);
        nodedatasize = size;
        local->setup->nodedata->setInt(1);
        launchTransfer();
        return;
    }
}

std::vector<std::string> OscCom::unansweredNodes() const
{
    const juce::ScopedLock lock(MessageCriticalSection);
    return unanswered;
}

std::vector<LeftOutNode> OscCom::leftOutNodes() const
{
    const juce::ScopedLock lock(MessageCriticalSection);
    return leftOut;
}

void OscCom::run()
{
    // An upload pauses 1 ms per path, thousands of times: each pause ends as
    // asked, however busy the processor.
    wakePromptly();
    const int launch = launches;
    transfer();
    postMessage(new TransferEnded(launch));
}

void OscCom::transfer()
{
    setProgress(0.0);
    paramcount = 0;
    dropRequest();
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        unanswered.clear();
        leftOut.clear();
        unconfirmed.clear();
    }
    if (root == nullptr || local == nullptr)
    {
        transferRunning = false;
        return;
    }
    const Batching batched;
    if (local->setup->nodedata->value != 0)
    {
        uploadTextBlock();
        commonEnd(Outcome::uploaded);
        askAgainAfterUpload();
        return;
    }
    uploadLedger.clear();
    const bool complete = root->guiprefs->syncdir->value != 0 ? computerToConsole() : consoleToComputer();
    // A node left unanswered or left out keeps the editor's former values.
    const bool everyNode = unansweredNodes().empty() && leftOutNodes().empty();
    commonEnd(complete && everyNode ? Outcome::synchronised : Outcome::incomplete);
}

// The lines go at the console's pace, one a millisecond, and each counts as
// the console's once it echoes that line. What was not echoed within the
// resend time is sent again in the block's order, at most maxTries times.
void OscCom::uploadTextBlock()
{
    const char* text = pnodedata;
    const int size = nodedatasize;
    uploadLedger.begin();
    std::string line;
    for (int p = 0; p < size && text != nullptr && !threadShouldExit();)
    {
        // The line is copied out, so the block is never written to.
        const Ttextline next = textline_next(text, size, p);
        line.assign(next.start, next.start + next.length);
        if (uploadable(next))
            sendUploadLine(line.c_str() + 1, true);
        setProgress(static_cast<double>(juce::jmin(p, size)) / size);
        wait(1);
    }
    for (int sends = 1;; ++sends)
    {
        awaitEchoes();
        if (uploadLedger.waiting() == 0 || sends >= maxTries || threadShouldExit() || !connected)
            break;
        for (const std::string& again : uploadLedger.resendRound())
        {
            if (threadShouldExit() || !connected)
                break;
            sendUploadLine(again.c_str(), false);
            wait(1);
        }
    }
    uploadLedger.close();
    delete[] pnodedata;
    pnodedata = nullptr;
    nodedatasize = 0;
    local->setup->nodedata->setInt(0);
}

bool OscCom::sendUploadLine(const char* text, bool first)
{
    char buffer[oscout::bufferSize];
    const int built = oscout::build(buffer, sizeof buffer, "/", text);
    if (built <= 0)
        return false;
    if (first)
        uploadLedger.add(text, static_cast<int>(std::strlen(text)));
    lastUploadSend = millis();
    sendBuilt(buffer, built);
    return true;
}

void OscCom::awaitEchoes()
{
    // The confirmation of the last line waiting, a stop request and going
    // offline signal the event.
    const auto waiting = [this] { return uploadLedger.waiting() > 0 && !threadShouldExit() && connected; };
    for (juce::uint32 waited = millis() - lastUploadSend; waiting() && waited <= resendMs;
         waited = millis() - lastUploadSend)
        requestDone.wait(blockingMs(resendMs + 1 - waited));
}

// Called after the pause that ends every transfer: echoes that came late
// have been applied to the copy by then, and the console's answers follow
// them.
void OscCom::askAgainAfterUpload()
{
    uploadLedger.end();
    const std::vector<std::string> nodes = uploadLedger.unconfirmedNodes();
    // Once the link is down nothing answers, and the lost connection is
    // what the user learns.
    if (!connected)
        return;
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        unconfirmed = nodes;
    }
    logUnconfirmed(nodes);
    // The console's answer is what it holds, whether it took the line or
    // not; an answer lost too is asked for again, and named when given up.
    for (const std::vector<std::string>& list : { nodes, uploadLedger.doubtfulNodes() })
        for (const std::string& node : list)
            OscSub::requestNode(node.c_str() + 1);
}

std::vector<std::string> OscCom::unconfirmedNodes() const
{
    const juce::ScopedLock lock(MessageCriticalSection);
    return unconfirmed;
}

void OscCom::logUnconfirmed(const std::vector<std::string>& nodes)
{
    if (nodes.empty())
        return;
    std::string list;
    for (const std::string& node : nodes)
        list += (list.empty() ? "" : ", ") + node;
    std::fprintf(stderr, "R60-Edit: the console did not confirm the uploaded lines of %zu node%s: %s; asking for %s\n",
                 nodes.size(), nodes.size() == 1 ? "" : "s", list.c_str(), nodes.size() == 1 ? "it" : "them");
    std::fflush(stderr);
}

bool OscCom::computerToConsole()
{
    transferRunning = true;
    panFilter = true;
    if (connected)
        sendParameter(root->action->undopt);
    juce::Thread::sleep(10);
    bool complete = connected.load();
    char text[nodeTextLimit];
    // One line outstanding at a time, each sent at least pathPauseMs after
    // the one before left. The thread sleeps that pause out right after a
    // send, while the answer comes, and builds the next line before it: one
    // wake a line, and the next line leaves as soon as the pause is over.
    std::string outstanding;
    transferSentAt = juce::Time::getMillisecondCounterHiRes();
    const auto pause = [this] { pauseUntil(transferSentAt + pathPauseMs); };
    const auto answerOutstanding = [&] {
        if (outstanding.empty())
            return;
        pause();
        resendLoop(outstanding, 1);
        outstanding.clear();
    };
    const auto uploadAndWait = [&](const std::string& path) {
        complete = complete && connected;
        const int length = connected ? nodeLine(path, text) : 0;
        if (length > 0)
            applyUploaded(text, length);
        answerOutstanding();
        if (length <= 0 || !connected)
        {
            // A path without a line takes its pause all the same, offline
            // too, so that the progress moves as it does with the console.
            pause();
            transferSentAt = juce::Time::getMillisecondCounterHiRes();
            return;
        }
        makeRequest("/", text + 1);
        sendRequest();
        outstanding = path;
    };
    for (const std::string& path : allpaths)
    {
        if (threadShouldExit())
            break;
        uploadAndWait(path);
        countPath();
    }
    answerOutstanding();
    complete = transferTouchedAgain([&](const std::string& path) {
                   uploadAndWait(path);
                   answerOutstanding();
               }) &&
               complete;
    if (!connected)
        return false;
    Cshowentry* show = root->show->showfile->header;
    for (Cnode* p : { show->inputs, show->mxsends, show->mxbuses, show->console, show->chan16, show->chan32,
                      show->returns, show->buses, show->lrmtxdca, show->effects })
        sendParameter(p);
    for (const char* path : { "-prefs/safe_masterlevels", "-prefs/show_control", "-prefs/haflags", "-prefs/hardmute",
                              "-prefs/dcamute", "-prefs/invertmutes", "-prefs/card/UFifc", "-prefs/card/UFmode",
                              "-prefs/card/USBmode", "-prefs/card/ADATwc", "-prefs/card/ADATsync" })
        sendParameter(root->locateChild(path));
    return complete;
}

// The node's text line without its line end; 0 when it has none or one too
// long to upload.
int OscCom::nodeLine(const std::string& path, char* text)
{
    Cnode* node = root->locateChild(path.c_str() + 1);
    if (node == nullptr)
        return 0;
    int length = node->getAllParams(text, 0, 0, nodeTextLimit);
    while (length > 0 && text[length - 1] == '\n')
        text[--length] = 0;
    if (length < 1 || length > longestUpload)
        return 0;
    for (int p = 0; p < length;)
        if (!uploadable(textline_next(text, length, p)))
            return 0;
    return length;
}

bool OscCom::consoleToComputer()
{
    transferRunning = true;
    // Changes made just before the transfer reach the console before it is
    // asked for their nodes; those sent from here on are noted.
    bool complete = waitForQueue() && connected;
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        touched.clear();
    }
    const auto requestAndWait = [&](const std::string& path) {
        complete = complete && connected;
        if (connected)
            makeRequest("/node", path.c_str() + 1);
        resendLoop(path);
    };
    requestChain(allpaths);
    complete = transferTouchedAgain(requestAndWait) && complete;
    if (!connected)
        return false;
    makeRequest("/node", "-prefs/card");
    sendRequest();
    return complete;
}

bool OscCom::waitForQueue()
{
    const double until = juce::Time::getMillisecondCounterHiRes() + queueWaitMs;
    for (;;)
    {
        const CmessageQueue* queue = ui::qmain;
        if (queue == nullptr || !queue->isThreadRunning() || queue->drained())
            return true;
        if (threadShouldExit() || juce::Time::getMillisecondCounterHiRes() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A change the queue sent while the transfer ran may have crossed its node's
// request: the console answered the older value after the change was made
// here, or the older line was uploaded after the change. Such nodes are
// transferred once more, after the queue has sent what waits.
bool OscCom::transferTouchedAgain(const std::function<void(const std::string&)>& transferNode)
{
    for (int round = 0; round <= touchedRounds; ++round)
    {
        if (threadShouldExit() || !connected || !waitForQueue())
            return false;
        std::set<std::string> nodes;
        {
            const juce::ScopedLock lock(MessageCriticalSection);
            nodes.swap(touched);
        }
        if (nodes.empty())
            return true;
        if (round == touchedRounds)
            return false;
        for (const std::string& path : nodes)
            if (!threadShouldExit())
                transferNode(path);
    }
    return false;
}

void OscCom::sendParameter(Cnode* node)
{
    if (node == nullptr || !node->isParam())
        return;
    char buffer[oscout::bufferSize];
    const int length = static_cast<Cparam*>(node)->getOscMessage(buffer);
    if (length > 0 && connected)
        sendMessage(buffer, length);
    juce::Thread::sleep(1);
}

void OscCom::countPath()
{
    const int previous = paramcount++;
    const int count = previous + 1;
    if (previous < allpathsCount && count % progressStep == 0)
        setProgress(static_cast<double>(count) / allpathsCount);
}

// Asks for every path, one request outstanding at a time; the receive
// thread sends each next request as the answer to the one before arrives.
// This thread only resends a request left unanswered for 500 ms, gives it up
// after maxTries sends, and ends the chain. Paths left when the link is lost
// are only counted.
void OscCom::requestChain(const std::vector<std::string>& paths)
{
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        chain = Chain{ &paths };
        if (connected && advanceChain())
            sendChained();
    }
    for (juce::uint32 waited = 0;; requestDone.wait(blockingMs(resendMs + 1 - juce::jmin(waited, resendMs))))
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        if (threadShouldExit() || !connected)
            break;
        waited = millis() - lastRequestSend;
        if (message_request_flag && waited <= resendMs)
            continue;
        if (message_request_flag && chain.sends >= maxTries)
        {
            // A node the console does not know (an older firmware) or keeps
            // losing must not hold the transfer for ever.
            dropRequest();
            unanswered.emplace_back(paths[chain.current]);
        }
        if (message_request_flag || advanceChain())
            sendChained();
        else
            break;
        waited = 0;
    }
    const juce::ScopedLock lock(MessageCriticalSection);
    if (!threadShouldExit())
        while (chain.next < paths.size())
        {
            ++chain.next;
            countPath();
        }
    chain = Chain{};
}

void OscCom::resendLoop(const std::string& path, int sent)
{
    // A lost connection ends the wait: nothing would answer.
    const auto waiting = [this] { return message_request_flag && !threadShouldExit() && connected; };
    for (int tries = 0; waiting(); ++tries)
    {
        if (tries == maxTries)
        {
            // A node the console does not know (an older firmware) or keeps
            // losing must not hold the transfer for ever.
            dropRequest();
            const juce::ScopedLock lock(MessageCriticalSection);
            unanswered.emplace_back(path);
            return;
        }
        if (tries >= sent)
            sendRequest();
        // The acknowledgement, a stop request and going offline signal the
        // event; anything else is a resend after 500 ms.
        for (juce::uint32 waited = millis() - lastRequestSend; waiting() && waited <= resendMs;
             waited = millis() - lastRequestSend)
            requestDone.wait(blockingMs(resendMs + 1 - waited));
    }
}

void OscCom::requestNode(const char* path)
{
    if (!connected)
        return;
    makeRequest("/node", path);
    resendLoop(std::string("/") + path);
}

void OscCom::commonEnd(Outcome outcome)
{
    if (transferRunning)
    {
        send_text("/showdump");
        dropRequest();
        transferRunning = false;
        panFilter = false;
    }
    const bool stopped = threadShouldExit();
    wait(500);
    // Only a transfer in which every node was answered and nothing crossed
    // it makes the two sides equal; an upload changes some nodes and leaves
    // the state of the others as it was.
    Cparam* sync = local->setup->network->sync;
    if (stopped || threadShouldExit() || outcome == Outcome::incomplete)
        sync->setInt(0);
    else if (outcome == Outcome::synchronised && sync->value == 0)
        sync->setInt(1);
    else
        sync->notify(sync);
    setProgress(0.0);
    subscribeDefaultMeters();
    fetchCardRecorderLists();
    // The box follows on the message thread.
    logUnanswered(unansweredNodes());
}

void OscCom::logUnanswered(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    std::string list;
    for (const std::string& path : paths)
        list += (list.empty() ? "" : ", ") + path;
    std::fprintf(stderr, "R60-Edit: the console did not answer %zu node%s: %s\n", paths.size(),
                 paths.size() == 1 ? "" : "s", list.c_str());
    std::fflush(stderr);
}

void OscCom::fetchCardRecorderLists()
{
    const int cardType = root->stat->kcardtype->value;
    if (!connected || (cardType != cardRecorderTypes[0] && cardType != cardRecorderTypes[1]))
        return;
    Curechelper* urec = root->urec;
    const int sessions = juce::jmin(urec->sessionmax->value, Curechelper::entries);
    for (int i = 0; i < sessions && !threadShouldExit(); ++i)
        requestNode(urec->session[i]->path + 1);
    const int markers = juce::jmin(urec->markermax->value, Curechelper::entries);
    for (int i = 0; i < markers && !threadShouldExit(); ++i)
        requestNode(urec->marker[i]->path + 1);
    urec->sessionlen->notify(urec->sessionlen);
    urec->sessionpos->notify(urec->sessionpos);
}
} // namespace osc
