// What the link needs of the parts above it. The connection page implements
// ConnectionLogic (it keeps the console list and connects); the application
// implements LinkAlerts (the boxes the link shows). Both are called on the
// message thread only.
#pragma once

#include <string>
#include <vector>

namespace osc
{
// A node whose answer came in a line the text readers leave out: it keeps
// its former values.
struct LeftOutNode
{
    std::string path;
    std::string why; // why the line was left out (textline_why)
};

class ConnectionLogic
{
public:
    virtual ~ConnectionLogic() = default;

    struct Row
    {
        int number;        // row number from 1
        bool listedBefore; // the console was in the list before this reply
    };
    // A discovery reply: adds the console's row or replaces it, keyed by its
    // address compared ignoring case; a replaced row keeps its number.
    virtual Row addIpDevice(const char* address, const char* name, const char* model, const char* version) = 0;
    virtual void setActiveDevice(int row) = 0;
    virtual void connect_device() = 0;
    virtual void disconnect_device() = 0;
    // A status reply while a connection is being made.
    virtual void checkAndConnectDevice(const char* address, const char* name) = 0;
    // The keep-alive's turn while the answer to a connection's "/status" is
    // awaited: asks the console again or, after the last ask, gives the
    // connection up.
    virtual void askStatusAgain() = 0;
};

class LinkAlerts
{
public:
    virtual ~LinkAlerts() = default;

    // Texts before translation.
    static constexpr const char* autoReconnectTitle = "    Lost connection!";
    static constexpr const char* autoReconnectText = "Auto reconnect is active.";
    static constexpr const char* lostTitle = "       Lost connection!";
    static constexpr const char* lostText = "         Try to reconnect?";
    static constexpr const char* tryReconnectButton = "Try reconnect";
    static constexpr const char* cancelButton = "Cancel";
    static constexpr const char* connectTitle = "Connect to ";
    static constexpr const char* connectName = "NAME: ";
    static constexpr const char* connectIp = ", IP: ";
    static constexpr const char* connectButton = "Connect";
    static constexpr const char* unansweredTitle = "Transfer incomplete";
    static constexpr const char* unansweredText = "The console did not answer these nodes; they keep their former values:";
    static constexpr const char* leftOutText = "The console's answer for these nodes was left out; they keep their former values:";
    static constexpr const char* unconfirmedTitle = "Load incomplete";
    static constexpr const char* unconfirmedText =
        "The console did not confirm the loaded lines of these nodes; the editor asks the console for their values:";

    // Warning box that does not wait.
    virtual void showAutoReconnectNotice() = 0;
    // Modal "Try reconnect" / "Cancel" question; true for "Try reconnect".
    virtual bool askTryReconnect() = 0;
    // Modal question whether to connect to a console that answered: "Connect",
    // the user's own "Cancel", or no answer when the box closed otherwise (the
    // program quitting, every box dismissed).
    enum class ConnectAnswer
    {
        connect,
        cancel,
        none
    };
    virtual ConnectAnswer askConnect(const char* model, const char* name, const char* address) = 0;
    // Closes every open modal box with result 0.
    virtual void dismissModals() = 0;
    // The transfer thread was started: the progress window (titled
    // OscCom::transferTitle) shows OscCom::getProgress() and its "Cancel"
    // asks the thread to stop.
    virtual void transferLaunched() = 0;
    // The transfer thread has ended: the progress window closes.
    virtual void transferEnded() = 0;
    // The notice of nodes given up: those the console never answered (their
    // paths), at the end of a transfer or of a single request, and those
    // whose answer a transfer left out; a box that does not wait.
    virtual void showUnansweredNodes(const std::vector<std::string>& unanswered,
                                     const std::vector<LeftOutNode>& leftOut) = 0;
    // The notice of the nodes (their paths) whose lines a text-block upload
    // (a scene, snippet, cue or preset loaded) sent and the console never
    // confirmed; a box that does not wait.
    virtual void showUnconfirmedLines(const std::vector<std::string>& nodes) = 0;
};
} // namespace osc
