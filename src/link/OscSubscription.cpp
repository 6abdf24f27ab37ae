/*
 * Keeps the console's data streams and the connection itself alive from a thread of its own. Each
 * turn of run() posts a tick if one is needed, renews subscriptions that have aged, sends the
 * keep-alive, checks how long the console has been silent and moves the one outstanding node
 * request along. The subscribing methods mark an entry in subscription_on and subscription_time,
 * and renew() works from those two arrays, so both are touched only under
 * SubscriptionCriticalSection. The set_ methods go the other way and write received values into
 * the parameter tree. Prolonged silence ends in lostConnection(), which goes offline and prepares
 * or offers a reconnect.
 */
#include "OscSubscription.h"

#include "LinkClock.h"
#include "OscCom.h"
#include "OscOut.h"
#include "TickNeed.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

#include <cstring>
#include <string>

OscSub* osc_subs = nullptr;
juce::CriticalSection SubscriptionCriticalSection;

// The index is the subscription's id and also selects its entry in subscription_on and
// subscription_time. The meter batches must stay first and in batch order, because renewOne()
// takes an id below meterBatches for a batch number.
const char* const subscription_id[OscSub::subscriptionCount] = {
    "meters/0",      "meters/1",      "meters/2",      "meters/3",      "meters/4",      "meters/5",
    "meters/6",      "meters/7",      "meters/8",      "meters/9",      "meters/10",     "meters/11",
    "meters/12",     "meters/13",     "meters/14",     "meters/15",     "meters/16",     "chnfaderL",
    "chnfaderR",     "chnpage/0",     "chnpage/1",     "chnpage/2",     "chnpage/3",     "chnpage/4",
    "chnpage/5",     "chnpage/6",     "hidden/states", "hidden/prefs",  "hidden/solo",   "usb/dirnames1",
    "usb/dirnames2", "usb/dirnames3", "usb/dirnames4", "usb/dirnames5", "usb/dirnames6",
};
// 0 means not subscribed and 1 freshly subscribed; higher values count renewals up to 6, where
// renewOne() starts the next round at 2.
juce::uint32 subscription_on[OscSub::subscriptionCount];
juce::uint32 subscription_time[OscSub::subscriptionCount];

// Entry i is the address behind subscription_id[i]; send_metersrequest() sends both, and later
// renewals give only the id.
const char* const meter_id[OscSub::meterBatches] = {
    "/meters/0", "/meters/1",  "/meters/2",  "/meters/3",  "/meters/4",  "/meters/5",
    "/meters/6", "/meters/7",  "/meters/8",  "/meters/9",  "/meters/10", "/meters/11",
    "/meters/12", "/meters/13", "/meters/14", "/meters/15", "/meters/16",
};
const int meterbatchsize[OscSub::meterBatches] = { 70, 96, 49, 22, 82, 27, 4, 16, 6, 32, 32, 5, 4, 48, 80, 50, 48 };

const char* const states_path[OscSub::statesCount] = {
    "/-stat/tape/state",  "/-usb/path",        "/-usb/title",          "/-stat/tape/etime", "/-stat/tape/rtime",
    "/-stat/aes50/state", "/-stat/aes50/A",    "/-stat/aes50/B",       "/-show/prepos/current",
    "/-stat/usbmounted",  "/-usb/dir/dirpos",  "/-usb/dir/maxpos",     "/-stat/kcardtype",  "/-stat/kcardsync",
    "/-stat/rtasource",   "/-stat/talk/A",     "/-stat/talk/B",        "/-stat/osc/on",     "/-stat/keysolo",
    "/-stat/urec/state",  "/-stat/urec/etime", "/-stat/urec/rtime",
};
// Used for asking and for applying: set_prefs() writes value i to path i, so a reordering changes
// both sides together, while a new path also needs prefsCount raised.
const char* const prefs_path[OscSub::prefsCount] = {
    "/-prefs/clockrate",   "/-prefs/clocksource",     "/-prefs/scene_advance", "/-prefs/safe_masterlevels",
    "/-prefs/clockmode",   "/-prefs/show_control",    "/-prefs/haflags",       "/-prefs/hardmute",
    "/-prefs/dcamute",     "/-prefs/invertmutes",     "/-prefs/remote/ioenable", "/-prefs/rta/source",
    "/-prefs/rta/pos",     "/-prefs/rta/det",         "/-prefs/rta/options",
};

namespace
{
// One pattern covers all the solo switches, so the subscription needs a single path where
// set_solostates() expects soloCount values.
const char* const soloPaths[] = { "/-stat/solosw/**" };
constexpr int dirnameEntries = 42;
constexpr int dirnameWords = 8;
constexpr int maxDirnameWords = 349;

bool linkUp() { return osc_comm != nullptr && osc_comm->connected; }

// A length of 0 is what oscout::build() returns for a message that did not fit, so such a message
// is dropped here and callers need not test for it.
void send(const char* data, int length)
{
    if (length > 0 && osc_comm != nullptr && osc::udp != nullptr)
        osc::udp->sendMessage(data, length);
}

// The tree is searched without the slash: "/-prefs/hardmute" is looked up as "-prefs/hardmute". A
// missing node, or one that is not a parameter, gives nullptr, which setBySetter() passes over.
Cparam* rootParam(const char* path) // path with its leading "/"
{
    Cnode* node = root != nullptr ? root->locateChild(path + 1) : nullptr;
    return node != nullptr && node->isParam() ? static_cast<Cparam*>(node) : nullptr;
}

void setBySetter(Cparam* p, int value)
{
    if (p != nullptr)
        p->setInt(value);
}

// Milliseconds from now until more than period has passed since stamp; 0
// once it has. A stamp taken by another thread after now was read is not
// yet due.
juce::uint32 dueIn(juce::uint32 stamp, juce::uint32 period, juce::uint32 now)
{
    // The 1 matches the callers' "more than period" tests. With stamp 1000, period 500 and now
    // 1200 the result is 301, and it reaches 0 at 1501. The signed difference stays right when the
    // millisecond counter wraps.
    const auto left = static_cast<juce::int32>(stamp + period + 1 - now);
    return left > 0 ? static_cast<juce::uint32>(left) : 0;
}
} // namespace

OscSub::OscSub(juce::MessageListener* mainViewListener) : juce::Thread("OSC subs"), mainView(mainViewListener) {}

// The thread is stopped before the subscriptions end; otherwise a turn still running could renew
// one after the console was told to drop them.
OscSub::~OscSub()
{
    stopThread(2000);
    endSubscriptions();
}

void OscSub::endSubscriptions()
{
    if (linkUp())
        osc_comm->send_path("/unsubscribe");
    forgetSubscriptions();
}

// Clears only the editor's record and sends nothing, so it also serves when the link is already
// down.
void OscSub::forgetSubscriptions()
{
    const juce::ScopedLock lock(SubscriptionCriticalSection);
    std::fill(std::begin(subscription_on), std::end(subscription_on), 0u);
    std::fill(std::begin(subscription_time), std::end(subscription_time), 0u);
}

void OscSub::run()
{
    constexpr int startDelayMs = 1000;
    wait(startDelayMs); // stopThread() wakes it
    // Counting starts here, so the first keep-alive goes out one renewMs after the start delay.
    keepalive = osc::millis();
    while (!threadShouldExit())
    {
        turn();
        // Asleep until something is due; a tick need or a node request
        // that comes meanwhile wakes it (notify).
        wait(osc::blockingMs(sleepMs()));
    }
}

void OscSub::turn()
{
    // A notify() can wake the thread early, so a turn is skipped until tickMs has passed since the
    // last one. One reading of the clock serves the whole turn.
    const juce::uint32 now = osc::millis();
    if (now - ticked < tickMs)
        return;
    ticked = now;
    if (TickNeed::anyHeld())
        postTick();
    renew(now);
    keepAlive(now);
    watchHeartbeat(now);
    nodeRequest(now);
}

// Takes the earliest of all deadlines, but never wakes before the next turn is allowed. With a
// node request waiting, due is 0; if 8 ms of the current turn remain, the result is 8. The minimum
// of 1 keeps the loop from spinning.
juce::uint32 OscSub::sleepMs() const
{
    const juce::uint32 now = osc::millis();
    const juce::uint32 sinceTurn = now - ticked;
    const juce::uint32 nextTurn = sinceTurn < tickMs ? tickMs - sinceTurn : 0;
    juce::uint32 due = juce::jmin(dueIn(keepalive, renewMs, now), nextRenewalIn(now));
    // While the status blob is silent, every turn subscribes again.
    if (const juce::uint32 beat = heartbeat; beat != 0)
        due = juce::jmin(due, dueIn(beat, silenceMs, now));
    if (!asked.path.empty())
        due = juce::jmin(due, dueIn(asked.sentAt, osc::OscCom::resendMs, now));
    if (TickNeed::anyHeld() || (linkUp() && local_nodeRequestWaiting()))
        due = 0;
    return juce::jmax<juce::uint32>(due, nextTurn, 1);
}

juce::uint32 OscSub::nextRenewalIn(juce::uint32 now) const
{
    // This is what dueIn() gives for an entry stamped right now, so it serves as the upper bound
    // when nothing is subscribed.
    juce::uint32 next = renewMs + 1;
    const juce::ScopedLock lock(SubscriptionCriticalSection);
    for (int id = 0; id < subscriptionCount; ++id)
        if (subscription_on[id] != 0)
            next = juce::jmin(next, dueIn(subscription_time[id], renewMs, now));
    return next;
}

// path must not be null. It is copied into the lambda, which may run after the caller's string is
// gone. With after given, the request is handed to the queue to follow that parameter's change, so
// that the console's answer does not bring back the old value.
void OscSub::requestNode(const char* path, const Cparam* after)
{
    auto ask = [node = std::string(path)] {
        local_requestNode(node.c_str());
        if (osc_subs != nullptr)
            osc_subs->notify();
    };
    // This thread wakes at once for a request, sooner than the queue thread
    // may send the change that asked for it.
    if (after != nullptr && ui::qmain != nullptr)
        ui::qmain->afterChangeOf(after, std::move(ask));
    else
        ask();
}

void OscSub::postTick()
{
    sMSG tick{};
    tick.kind = MSG_TICK;
    tick.type = 3;
    if (ui::qmain != nullptr)
        ui::qmain->sendMessagePos(&tick, false);
}

void OscSub::renew(juce::uint32 now)
{
    for (int id = 0; id < subscriptionCount; ++id)
    {
        // Taken anew for each id, so other threads wanting to subscribe wait for one renewal at
        // most, not for the whole pass. The lock is re-entrant, which lets renewOne() call
        // send_metersrequest() while it is held.
        const juce::ScopedLock lock(SubscriptionCriticalSection);
        if (subscription_on[id] != 0 && now - subscription_time[id] > renewMs)
            renewOne(id, now);
    }
}

// The caller holds SubscriptionCriticalSection. A fresh meter subscription at 1 gets five plain
// renewals, reaching 6; the next time it is subscribed in full again and set to 2, so four
// renewals follow before the next full one. Other ids just get a further renewal at that point.
// While the link is down the stamp stays old, so the entry is due at once when the link returns.
void OscSub::renewOne(int id, juce::uint32 now)
{
    if (subscription_on[id] < 6)
    {
        if (linkUp())
        {
            subscription_time[id] = now;
            sendRenew(id);
        }
        ++subscription_on[id];
        return;
    }
    if (id < meterBatches)
        send_metersrequest(id);
    else if (linkUp())
    {
        subscription_time[id] = now;
        sendRenew(id);
    }
    subscription_on[id] = 2;
}

void OscSub::sendRenew(int id)
{
    char buffer[oscout::bufferSize];
    send(buffer, oscout::build(buffer, sizeof buffer, "/renew", subscription_id[id]));
}

// Connected, it sends the console the keep-alive; otherwise it sends "/kinfo" at the same pace
// and, while a connection waits for its answer, has the connection page follow up.
void OscSub::keepAlive(juce::uint32 now)
{
    if (now - keepalive <= renewMs)
        return;
    keepalive = now;
    const juce::ScopedLock lock(SubscriptionCriticalSection);
    if (osc_comm == nullptr)
        return;
    if (osc_comm->connected)
    {
        osc_comm->send_text("/kremote");
        return;
    }
    osc_comm->send_text("/kinfo");
    if (local == nullptr)
        return;
    Csetnetwork* network = local->setup->network;
    if (network->status->value <= 0)
        network->status->notify(network->status);
    // A connection asked for and not answered yet: the connection page asks
    // again at this pace, or gives it up.
    if (network->connect->value == 1 && network->status->value == 1)
        juce::MessageManager::callAsync([] {
            if (osc_comm != nullptr && osc_comm->connection != nullptr)
                osc_comm->connection->askStatusAgain();
        });
}

// Silence is handled in steps: beyond silenceMs every turn subscribes to states and solo again,
// and beyond lostMs the connection counts as lost. A heartbeat of 0 switches the watch off, which
// is why restarts store at least 1. With the link already down, only the count starts over.
void OscSub::watchHeartbeat(juce::uint32 now)
{
    const juce::uint32 beat = heartbeat;
    // A status blob may be stamped by another thread after now was read: a
    // beat later than now is no silence.
    const auto silence = static_cast<juce::int32>(now - beat);
    if (beat == 0 || silence <= static_cast<juce::int32>(silenceMs))
        return;
    subscribeStates();
    subscribeSolo();
    if (silence <= static_cast<juce::int32>(lostMs))
        return;
    if (!linkUp())
        heartbeat = juce::jmax<juce::uint32>(1, now);
    else
        lostConnection();
}

// Keeps one request outstanding at a time: the next path is taken only once awaitAnswer() reports
// the last one answered or given up.
void OscSub::nodeRequest(juce::uint32 now)
{
    if (!linkUp() || local == nullptr)
    {
        asked = {}; // nothing answers it now
        return;
    }
    // A transfer owns the outstanding request and asks for every node.
    if (osc_comm->transferRunning)
        asked = {};
    if (awaitAnswer(now))
        return;
    std::string path;
    if (!local_takeNodeRequest(path))
        return;
    // Tested again because a transfer can start after the first test; making a request now would
    // replace the one the transfer is waiting on.
    if (osc_comm->transferRunning)
    {
        // A full transfer fetches every node anyway.
        while (local_takeNodeRequest(path))
            continue;
    }
    else
    {
        const juce::ScopedLock lock(SubscriptionCriticalSection);
        osc_comm->makeRequest("/node", path.c_str());
        osc_comm->sendRequest();
        asked = { path, 1, now };
    }
    local->nodereqeuest->setString("", 0);
}

// True while the request must still be waited for. nodeRequest() made the first send, so with
// maxTries 20 and resendMs 500 a node is given up after roughly ten seconds. False lets the caller
// take the next request within the same turn.
bool OscSub::awaitAnswer(juce::uint32 now)
{
    if (asked.path.empty())
        return false;
    if (!osc_comm->awaitsNode(asked.path))
    {
        asked = {};
        return false;
    }
    if (dueIn(asked.sentAt, osc::OscCom::resendMs, now) > 0)
        return true;
    if (asked.sends < osc::OscCom::maxTries)
    {
        const juce::ScopedLock lock(SubscriptionCriticalSection);
        osc_comm->sendRequest();
        ++asked.sends;
        asked.sentAt = now;
        return true;
    }
    // The console keeps losing it: the node keeps what the editor has, and
    // the user is told which it is.
    osc_comm->dropRequest();
    const std::vector<std::string> paths{ "/" + asked.path };
    asked = {};
    osc::OscCom::logUnanswered(paths);
    juce::MessageManager::callAsync([paths] {
        if (osc_comm != nullptr && osc_comm->alerts != nullptr)
            osc_comm->alerts->showUnansweredNodes(paths, {});
    });
    return false;
}

// Runs on the subscription thread, so notices and the question go through callAsync. Those lambdas
// test the globals again, as they run later, when the objects may be gone.
void OscSub::lostConnection()
{
    osc_comm->gooffline();
    Clocalprefs* prefs = root->guiprefs;
    if (prefs->autoconnect->value != 0 && local->setup->network->status->value > 0)
    {
        reconnectSettings();
        if (osc_comm->alerts != nullptr)
            juce::MessageManager::callAsync([] {
                if (osc_comm != nullptr && osc_comm->alerts != nullptr)
                    osc_comm->alerts->showAutoReconnectNotice();
            });
        return;
    }
    // The question is asked on the message thread; this thread keeps
    // ticking and the answer is applied there.
    juce::MessageManager::callAsync([] {
        const bool again = osc_comm != nullptr && osc_comm->alerts != nullptr && osc_comm->alerts->askTryReconnect();
        if (osc_subs != nullptr)
            osc_subs->answerLostConnection(again);
    });
}

// Message thread. Unless a reconnect is wanted and the status is still above 0, a running transfer
// thread is stopped, waiting up to a second, and the status falls back to 0.
void OscSub::answerLostConnection(bool tryReconnect)
{
    if (local == nullptr)
        return;
    if (tryReconnect && local->setup->network->status->value > 0)
    {
        reconnectSettings();
        return;
    }
    if (osc_comm != nullptr && osc_comm->isThreadRunning())
    {
        osc_comm->stopThread(1000);
        heartbeat = juce::jmax<juce::uint32>(1, osc::millis());
    }
    local->setup->network->status->setInt(0);
}

// Besides resetting the network state, this restarts the heartbeat, so that the silence already
// measured does not count against the new attempt.
void OscSub::reconnectSettings()
{
    local->setup->network->sync->setInt(0);
    local->setup->network->status->setInt(0);
    local->tryreconnect->setInt(1);
    heartbeat = juce::jmax<juce::uint32>(1, osc::millis());
}

// Offline it does nothing and leaves no mark, so pages have to ask again once the link is up.
// Batch 5 takes the fixed pair 3 and 0, the others the selected index twice. Batch 15 has its own
// rate preference; the stored value goes out plus one, so 0 is sent as 1.
void OscSub::send_metersrequest(int batch)
{
    if (batch < 0 || batch >= meterBatches || !linkUp() || root == nullptr)
        return;
    const juce::ScopedLock lock(SubscriptionCriticalSection);
    subscription_on[batch] = 1;
    subscription_time[batch] = osc::millis();
    const int selected = root->stat->selidx->value;
    const int first = batch == 5 ? 3 : selected;
    const int second = batch == 5 ? 0 : selected;
    const int rate = root->guiprefs->updrate[batch == 15 ? 1 : 0]->value + 1;
    char buffer[oscout::bufferSize];
    send(buffer, oscout::build(buffer, sizeof buffer, "/batchsubscribe", subscription_id[batch], meter_id[batch],
                               first, second, rate));
}

// The console is given the paths in list order, followed by the three numbers. A message too long
// for the buffer throws while it is being built, and then nothing is sent.
void OscSub::send_formatsubscribe(int id, const char* const* paths, int count, int a, int b, int c)
{
    if (id < 0 || id >= subscriptionCount || !linkUp() || paths == nullptr || count < 1 || count > statesCount)
        return;
    const juce::ScopedLock lock(SubscriptionCriticalSection);
    subscription_on[id] = 1;
    subscription_time[id] = osc::millis();
    char buffer[oscout::bufferSize];
    try
    {
        osc::OutboundPacketStream stream(buffer, sizeof buffer);
        stream << osc::BeginMessage("/formatsubscribe") << subscription_id[id];
        for (int i = 0; i < count; ++i)
            stream << paths[i];
        stream << a << b << c << osc::EndMessage;
        send(stream.Data(), static_cast<int>(stream.Size()));
    }
    catch (const osc::Exception&)
    {
    }
}

void OscSub::subscribeStates() { send_formatsubscribe(statesId, states_path, statesCount, 0, 0, 4); }

void OscSub::subscribePrefs() { send_formatsubscribe(prefsId, prefs_path, prefsCount, 0, 0, 10); }

void OscSub::subscribeSolo() { send_formatsubscribe(soloId, soloPaths, 1, 1, soloCount, 20); }

void OscSub::send_unsubscribe(int id)
{
    if (id < 0 || id >= subscriptionCount || !linkUp())
        return;
    const juce::ScopedLock lock(SubscriptionCriticalSection);
    subscription_on[id] = 0;
    subscription_time[id] = 0;
    char buffer[oscout::bufferSize];
    send(buffer, oscout::build(buffer, sizeof buffer, "/unsubscribe", subscription_id[id]));
}

void OscSub::sendParam(Cparam* p)
{
    if (linkUp())
        osc::sendDirect(p);
}

// sendsolo is raised before the switches go out, so the blob they provoke already finds it set and
// set_solostates() passes over it.
void OscSub::sendSolostates()
{
    if (local == nullptr || root == nullptr)
        return;
    local->sendsolo->setInt(1);
    if (!linkUp())
        return;
    for (Cparam* p : root->stat->solosw)
        sendParam(p);
}

void OscSub::sendTapeState(int state)
{
    if (!linkUp())
        return;
    char buffer[oscout::bufferSize];
    send(buffer, oscout::build(buffer, sizeof buffer, "/-stat/tape/state", state));
    // The same pause sendDirect() makes after a send, so that the console keeps up.
    juce::Thread::sleep(1);
}

// values must hold soloCount entries, as no count is passed. Only one blob is skipped after the
// editor's own send; the next is applied.
void OscSub::set_solostates(const int* values)
{
    if (values == nullptr || local == nullptr || root == nullptr)
        return;
    if (local->sendsolo->value != 0)
    {
        // The blob echoes the editor's own send.
        local->sendsolo->setInt(0);
        return;
    }
    for (int i = 0; i < soloCount; ++i)
        setBySetter(root->stat->solosw[i], values[i]);
}

// A blob of any other length is dropped whole, since its values could not be matched to
// prefs_path.
void OscSub::set_prefs(const int* values, unsigned count)
{
    if (values == nullptr || count != prefsCount)
        return;
    for (int i = 0; i < prefsCount; ++i)
        setBySetter(rootParam(prefs_path[i]), values[i]);
}

// Each name takes 8 words, 32 bytes, and each group 42 entries: name 3 of group 2 starts at byte
// 96 and goes to entry 87. A name filling all 32 bytes has no terminator, hence strnlen. Entries
// past the end of the directory are ignored.
void OscSub::set_usbdirnames(unsigned group, const int* words, int count)
{
    if (words == nullptr || group > 5 || count < 1 || count > maxDirnameWords || local == nullptr || root == nullptr)
        return;
    const auto* bytes = reinterpret_cast<const char*>(words);
    const int names = count / dirnameWords;
    for (int i = 0; i < names; ++i)
    {
        const int entry = static_cast<int>(group) * dirnameEntries + i;
        if (entry >= Crecorderhelper::entries)
            break;
        const char* name = bytes + i * dirnameWords * 4;
        local->rec->usb->dir[entry]->name->setString(name, static_cast<int>(strnlen(name, dirnameWords * 4)));
    }
    // The title's own value is untouched; notifying it tells its listeners that new names have
    // come in.
    Cparam* title = root->stat->tape->title;
    title->notify(title);
}
