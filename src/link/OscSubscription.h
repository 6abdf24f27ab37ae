// The subscription manager and its "OSC subs" thread: the 50 ms tick while
// a TickNeed is held, renewal of every subscription, keep-alive or
// discovery requests, the heartbeat watch on the status blob, and node
// requests; plus the operations that subscribe, send single parameters and
// solo states, and take the preference, solo and directory-name blobs.
#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <string>

class Cparam;

class OscSub : public juce::Thread, public juce::ChangeBroadcaster
{
public:
    static constexpr int subscriptionCount = 35;
    static constexpr int meterBatches = 17;
    static constexpr int statesId = 26;
    static constexpr int prefsId = 27;
    static constexpr int soloId = 28;
    static constexpr int soloCount = 80;
    static constexpr int prefsCount = 15;
    static constexpr int statesCount = 22;
    static constexpr juce::uint32 tickMs = 51;
    static constexpr juce::uint32 renewMs = 2000;
    static constexpr juce::uint32 silenceMs = 2000;
    static constexpr juce::uint32 lostMs = 10000;

    // mainView receives the meter notices of the packet dispatch.
    explicit OscSub(juce::MessageListener* mainView);
    ~OscSub() override;
    OscSub(const OscSub&) = delete;
    OscSub& operator=(const OscSub&) = delete;

    // Tells the console, while the link is up, to end every subscription of
    // this editor ("/unsubscribe" alone) and forgets them here. The
    // destructor does it too; whoever closes the link first calls it before,
    // with the thread stopped, so that no renewal follows.
    void endSubscriptions();
    // Forgets every subscription here without telling the console.
    static void forgetSubscriptions();

    void run() override;
    // One pass of the loop; the work is done on tick turns only.
    void turn();
    // How long the thread may sleep after a turn: until the earliest of the
    // next tick (while one is needed), renewal, keep-alive, heartbeat check
    // or node request is due, never less than to the next tick turn.
    juce::uint32 sleepMs() const;

    // Queues a node request and wakes the thread to send it; with after, only
    // once the queue has handled the change of after that is being made now
    // (sent it to the console), so that the request never overtakes it. The
    // requests leave one at a time: each is asked again while unanswered,
    // as a transfer's are, then given up and named.
    static void requestNode(const char* path, const Cparam* after = nullptr);

    void send_metersrequest(int batch);
    void send_formatsubscribe(int id, const char* const* paths, int count, int a, int b, int c);
    void send_unsubscribe(int id);
    // The states, preferences and solo subscriptions made on connecting.
    void subscribeStates();
    void subscribePrefs();
    void subscribeSolo();

    void sendParam(Cparam* p);
    void sendSolostates();
    void sendTapeState(int state);

    void set_solostates(const int* values);
    void set_prefs(const int* values, unsigned count);
    void set_usbdirnames(unsigned group, const int* words, int count);

    std::atomic<juce::uint32> heartbeat{ 0 }; // last status blob; 0 = not watching
    juce::uint32 keepalive = 0;
    juce::uint32 ticked = 0;
    juce::MessageListener* const mainView;

private:
    void postTick();
    void renew(juce::uint32 now);
    void keepAlive(juce::uint32 now);
    void watchHeartbeat(juce::uint32 now);
    void nodeRequest(juce::uint32 now);
    // Whether the request asked last still waits for its answer: sends it
    // again when due, or gives it up and names it after the last try.
    bool awaitAnswer(juce::uint32 now);
    void lostConnection();
    void answerLostConnection(bool tryReconnect);
    void renewOne(int id, juce::uint32 now);
    // Milliseconds from now until the earliest renewal is due; renewMs + 1
    // when nothing is subscribed.
    juce::uint32 nextRenewalIn(juce::uint32 now) const;
    void sendRenew(int id);
    void reconnectSettings();

    // The node request asked last outside a transfer, while it may wait for
    // its answer; this thread only.
    struct Asked
    {
        std::string path; // without its leading "/"; empty for none
        int sends = 0;
        juce::uint32 sentAt = 0;
    };
    Asked asked;
};

extern OscSub* osc_subs;

extern const char* const subscription_id[OscSub::subscriptionCount];
extern juce::uint32 subscription_on[OscSub::subscriptionCount];
extern juce::uint32 subscription_time[OscSub::subscriptionCount];
extern const char* const meter_id[OscSub::meterBatches];
extern const int meterbatchsize[OscSub::meterBatches];
extern const char* const states_path[OscSub::statesCount];
extern const char* const prefs_path[OscSub::prefsCount];

// Guards the subscription tables, the keep-alive and the node requests;
// taken before UdpConnectionCriticalSection.
extern juce::CriticalSection SubscriptionCriticalSection;
