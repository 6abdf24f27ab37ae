// The transfer thread of the OSC link object: text-block upload, computer
// to console, console to computer, one acknowledged request at a time.
#include "LinkClock.h"
#include "OscCom.h"
#include "OscOut.h"
#include "OscSubscription.h"
#include "allpaths.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if JUCE_LINUX
#include <sys/prctl.h>
#endif

// The framework's own step of its message loop: one message or event
// dispatched, or with false a block until one comes. Not in its headers.
namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace osc
{
std::atomic<int> paramcount{ 0 };
char* pnodedata = nullptr;
int nodedatasize = 0;

namespace
{
constexpr juce::uint32 resendMs = 500;
constexpr int nodeTextLimit = 513;
constexpr int longestUpload = 511;
constexpr int progressStep = 10;
constexpr int cardRecorderTypes[] = { 10, 12 };

// A byte that may stand in an uploaded line.
bool lineByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 32 && b <= 127;
}

// The console takes an uploaded line with an echo under "/", not with the
// parameters it changed: the editor's copy takes each line itself, as the
// console's change (shown on the pages, never sent back), so that it holds
// what the console holds after any recall.
void applyUploaded(const char* text, int length)
{
    if (root == nullptr)
        return;
    const ConsoleOrigin console;
    std::string line;
    for (int p = 0; p < length;)
    {
        int end = p;
        while (end < length && lineByte(text[end]))
            ++end;
        line.assign(text + p, text + end);
        Cnode* current = root;
        if (!line.empty() && line[0] == '/')
            root->processLine(line.c_str(), &current);
        p = end + 1;
    }
}

constexpr double pathPauseMs = 1.0;

// Waits until the millisecond counter reaches deadline. The system wakes a
// sleeping thread up to about 0.1 ms late, which would lengthen each of an
// upload's thousands of pauses: the last stretch is waited out on the clock.
void pauseUntil(double deadline)
{
    constexpr double onTheClockMs = 0.15;
    const double asleep = deadline - onTheClockMs - juce::Time::getMillisecondCounterHiRes();
    if (asleep > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(asleep));
    while (juce::Time::getMillisecondCounterHiRes() < deadline)
        std::this_thread::yield();
}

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
    message_request_flag = length > 0;
}

void OscCom::sendRequest()
{
    // Sent outside the lock: on the loopback the answer may come, and be
    // acknowledged under the lock, before the send returns.
    std::vector<char> copy;
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        copy = request;
        lastRequestSend = millis();
        ++message_repeatcount;
    }
    if (!copy.empty())
        sendMessage(copy.data(), static_cast<int>(copy.size()));
}

void OscCom::acknowledgeRequest()
{
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        request.clear();
        message_idx_out = (message_idx_out + 1) % 4;
        message_request_flag = false;
        message_repeatcount = 0;
    }
    acknowledgedAt = juce::Time::getMillisecondCounterHiRes();
    requestDone.signal();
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
    if (alerts != nullptr)
        alerts->transferLaunched();
    transferEnded = false;
    startThread();
}

void OscCom::runTransfer()
{
    launchTransfer();
    dispatchWhileTransferring();
}

void OscCom::dispatchWhileTransferring()
{
    auto* messages = juce::MessageManager::getInstance();
    while (isThreadRunning() && !transferEnded)
    {
        // Blocks until a message, a window event or a signal comes (the
        // transfer's end posts one), where the framework's timed loop would
        // wake the thread every millisecond for the whole transfer.
        juce::dispatchNextMessageOnSystemQueue(false);
        // A quit (Ctrl-C, the window closed) ends the transfer at once, so
        // that the program can write its state and leave.
        if (messages->hasStopMessageBeenSent())
        {
            stopThread(2000);
            return;
        }
    }
    // Only the thread's last steps are left: the next transfer must find it
    // gone.
    waitForThreadToExit(2000);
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
        runTransfer();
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
        runTransfer();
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
    // A previous upload still running owns pnodedata until it ends.
    dispatchWhileTransferring();
    pnodedata = const_cast<char*>(text);
    nodedatasize = size;
    if (text == nullptr || size <= 0)
    {
        delete[] text;
        pnodedata = nullptr;
        return;
    }
    if (!connected)
    {
        // Offline the block belongs to the editor's copy, as the callers
        // would have done; the queue frees it.
        pnodedata = nullptr;
        if (root != nullptr)
            root->enqueueUpdateBlock(text, size, true);
        else
            delete[] text;
        return;
    }
    local->setup->nodedata->setInt(1);
    runTransfer();
}

std::vector<std::string> OscCom::unansweredNodes() const
{
    const juce::ScopedLock lock(MessageCriticalSection);
    return unanswered;
}

void OscCom::run()
{
#if JUCE_LINUX
    // An upload pauses 1 ms per path, thousands of times: each pause ends as
    // asked, not the system's default timer slack later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    transfer();
    transferEnded = true;
    // Wakes the message thread waiting for the transfer's end.
    juce::MessageManager::callAsync([] {});
}

void OscCom::transfer()
{
    setProgress(0.0);
    paramcount = 0;
    dropRequest();
    {
        const juce::ScopedLock lock(MessageCriticalSection);
        unanswered.clear();
    }
    if (root == nullptr || local == nullptr)
        return;
    const Batching batched;
    if (local->setup->nodedata->value != 0)
        uploadTextBlock();
    else if (root->guiprefs->syncdir->value != 0)
        computerToConsole();
    else
        consoleToComputer();
    commonEnd();
}

void OscCom::uploadTextBlock()
{
    const char* text = pnodedata;
    const int size = nodedatasize;
    std::string line;
    for (int p = 0; p < size && text != nullptr && !threadShouldExit();)
    {
        // The line is copied out, so the block is never written to.
        int end = p;
        while (end < size && lineByte(text[end]))
            ++end;
        line.assign(text + p, text + end);
        if (!line.empty() && line[0] == '/')
        {
            char buffer[oscout::bufferSize];
            const int length = oscout::build(buffer, sizeof buffer, "/", line.c_str() + 1);
            sendBuilt(buffer, length);
            if (length > 0)
                applyUploaded(line.data(), static_cast<int>(line.size()));
        }
        p = end + 1;
        setProgress(static_cast<double>(juce::jmin(p, size)) / size);
        wait(1);
    }
    delete[] pnodedata;
    pnodedata = nullptr;
    nodedatasize = 0;
    local->setup->nodedata->setInt(0);
}

void OscCom::computerToConsole()
{
    transferRunning = true;
    panFilter = true;
    if (connected)
        sendParameter(root->action->undopt);
    juce::Thread::sleep(10);
    char text[nodeTextLimit];
    double pauseFrom = juce::Time::getMillisecondCounterHiRes();
    for (const std::string& path : allpaths)
    {
        if (threadShouldExit())
            break;
        Cnode* node = root->locateChild(path.c_str() + 1);
        if (node != nullptr)
        {
            int length = node->getAllParams(text, 0, 0, nodeTextLimit);
            while (length > 0 && text[length - 1] == '\n')
                text[--length] = 0;
            if (connected && length >= 1 && length <= longestUpload)
            {
                makeRequest("/", text + 1);
                applyUploaded(text, length);
            }
        }
        pauseUntil(pauseFrom + pathPauseMs);
        countPath();
        const double sentAt = juce::Time::getMillisecondCounterHiRes();
        resendLoop(path);
        // The next pause runs from the answer's arrival, however late this
        // thread woke to it.
        const double answeredAt = acknowledgedAt.load();
        pauseFrom = answeredAt >= sentAt ? answeredAt : juce::Time::getMillisecondCounterHiRes();
    }
    if (!connected)
        return;
    Cshowentry* show = root->show->showfile->header;
    for (Cnode* p : { show->inputs, show->mxsends, show->mxbuses, show->console, show->chan16, show->chan32,
                      show->returns, show->buses, show->lrmtxdca, show->effects })
        sendParameter(p);
    for (const char* path : { "-prefs/safe_masterlevels", "-prefs/show_control", "-prefs/haflags", "-prefs/hardmute",
                              "-prefs/dcamute", "-prefs/invertmutes", "-prefs/card/UFifc", "-prefs/card/UFmode",
                              "-prefs/card/USBmode", "-prefs/card/ADATwc", "-prefs/card/ADATsync" })
        sendParameter(root->locateChild(path));
}

void OscCom::consoleToComputer()
{
    transferRunning = true;
    for (const std::string& path : allpaths)
    {
        if (threadShouldExit())
            break;
        if (connected)
            makeRequest("/node", path.c_str() + 1);
        countPath();
        resendLoop(path);
    }
    if (!connected)
        return;
    makeRequest("/node", "-prefs/card");
    sendRequest();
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

void OscCom::resendLoop(const std::string& path)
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
        sendRequest();
        // The acknowledgement, a stop request and going offline signal the
        // event; anything else is a resend after 500 ms.
        for (juce::uint32 waited = 0; waiting() && waited <= resendMs; waited = millis() - lastRequestSend)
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

void OscCom::commonEnd()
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
    Cparam* sync = local->setup->network->sync;
    if (stopped || threadShouldExit())
        sync->setInt(0);
    else if (sync->value == 0)
        sync->setInt(1);
    else
        sync->notify(sync);
    setProgress(0.0);
    subscribeDefaultMeters();
    fetchCardRecorderLists();
    reportUnanswered();
}

// The end notice of a transfer that had to leave nodes out.
void OscCom::reportUnanswered()
{
    const std::vector<std::string> paths = unansweredNodes();
    if (paths.empty())
        return;
    std::string list;
    for (const std::string& path : paths)
        list += (list.empty() ? "" : ", ") + path;
    std::fprintf(stderr, "R60-Edit: the console did not answer %zu node%s: %s\n", paths.size(),
                 paths.size() == 1 ? "" : "s", list.c_str());
    std::fflush(stderr);
    juce::MessageManager::callAsync([paths] {
        if (osc_comm != nullptr && osc_comm->alerts != nullptr)
            osc_comm->alerts->showUnansweredNodes(paths);
    });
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
