#include "OscCom.h"

#include "LinkClock.h"
#include "MyMessage.h"
#include "OscOut.h"
#include "OscSubscription.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"

#include "model/oscreceived.h"
#include "model/replyguard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

juce::CriticalSection MessageCriticalSection;
osc::OscCom* osc_comm = nullptr;

namespace osc
{
void sendDirect(Cparam* p)
{
    if (p == nullptr)
        return;
    char buffer[UdpConnection::maxDatagram];
    const int length = p->getOscMessage(buffer);
    if (length <= 0)
        return;
    if (udp == nullptr || osc_comm == nullptr || !osc_comm->connected)
        return;
    udp->sendMessage(buffer, length);
    juce::Thread::sleep(1);
}

UdpConnection* udp = nullptr;
juce::String remoteIP;
std::atomic<bool> message_request_flag{ false };
int message_repeatcount = 0;
int message_idx_out = 0;
juce::uint32 meterdata[meterBatchCount][meterRowWords];

namespace
{

bool beginsWith(const char* data, int size, const char* text)
{
    const auto n = std::strlen(text);
    return static_cast<size_t>(size) >= n && std::memcmp(data, text, n) == 0;
}

bool endsWith(const char* text, int length, const char* tail)
{
    const auto n = static_cast<int>(std::strlen(tail));
    return length >= n && std::memcmp(text + length - n, tail, static_cast<size_t>(n)) == 0;
}

struct BlobView
{
    const uint8_t* data = nullptr;
    int size = 0;
};

// A message of one blob that holds at least its count word.
bool singleBlob(const CreceivedMessage& message, BlobView& blob)
{
    if (!message.holds(1, 'b') || message[0].blobSize < 4)
        return false;
    blob.data = message[0].blob;
    blob.size = message[0].blobSize;
    return true;
}

constexpr int statesBlobSize = 204;

bool statesBlob(const CreceivedMessage& message, BlobView& blob)
{
    return singleBlob(message, blob) && blob.size / 4 * 4 == statesBlobSize;
}

void setText(Cparam* p, const char* text, int maxLength)
{
    if (p != nullptr)
        p->setString(text, static_cast<int>(strnlen(text, static_cast<size_t>(maxLength))));
}

void setValue(Cparam* p, int value)
{
    if (p != nullptr)
        p->setInt(value);
}

// Meter batch number after "meters/": one or two digits, then the end of
// the address; -1 otherwise.
int meterBatch(const char* data, int length)
{
    const int digits = length - 7;
    if (digits < 1 || digits > 2 || !std::isdigit(static_cast<unsigned char>(data[7])) ||
        (digits == 2 && !std::isdigit(static_cast<unsigned char>(data[8]))))
        return -1;
    const int n = digits == 1 ? data[7] - '0' : (data[7] - '0') * 10 + (data[8] - '0');
    return n < meterBatchCount ? n : -1;
}

static_assert(meterBatchCount <= LatestDatagrams::slotCount, "a slot for every meter batch");

// Batches 15 (analyser) and 16 carry two signed 16-bit values in each word;
// the others carry floats.
bool packedBatch(int batch) { return batch == 15 || batch == 16; }

juce::uint32 rawWord(const uint8_t* word)
{
    juce::uint32 raw;
    std::memcpy(&raw, word, sizeof raw);
    return raw;
}

// A silent word of a batch: two lowest levels in the packed analyser batch,
// no level (and no gain reduction) in the others.
juce::uint32 silentWord(int batch) { return batch == 15 ? 0x80008000u : 0u; }

juce::uint32 finiteOrSilence(const uint8_t* word)
{
    const auto bits = static_cast<juce::uint32>(oscout::littleEndianWord(word));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? rawWord(word) : 0;
}

// The states blob: a field's offset, whether it is 32 bytes of text, and the
// parameter it goes to.
struct StateField
{
    int offset;
    bool text;
    Cparam* (*target)();
};

const StateField stateFields[] = {
    { 4, false, [] { return root->stat->tape->state; } },
    { 8, true, [] { return root->stat->tape->path; } },
    { 40, true, [] { return root->stat->tape->title; } },
    { 72, false, [] { return root->stat->tape->etime; } },
    { 76, false, [] { return root->stat->tape->rtime; } },
    { 80, false, [] { return root->stat->aes50state; } },
    { 84, true, [] { return root->stat->aes50A; } },
    { 116, true, [] { return root->stat->aes50B; } },
    { 148, false, [] { return root->show->current; } },
    { 152, false, [] { return root->stat->usbmounted; } },
    { 156, false, [] { return local->rec->usb->dirpos; } },
    { 160, false, [] { return local->rec->usb->maxpos; } },
    { 164, false, [] { return root->stat->kcardtype; } },
    { 168, false, [] { return root->stat->kcardsync; } },
    { 172, false, [] { return root->stat->rtasource; } },
    { 176, false, [] { return root->stat->talkA; } },
    { 180, false, [] { return root->stat->talkB; } },
    { 184, false, [] { return root->stat->oscOn; } },
    { 188, false, [] { return root->stat->keysolo; } },
    { 192, false, [] { return root->stat->urec->state; } },
    { 196, false, [] { return root->stat->urec->etime; } },
    { 200, false, [] { return root->stat->urec->rtime; } },
};
constexpr int stateTextSize = 32;

// Console-side "/-" echoes that belong to the editor's copy.
bool echoPasses(const char* address)
{
    const int length = static_cast<int>(std::strlen(address));
    if (beginsWith(address, length, "/-show") || beginsWith(address, length, "/-urec") ||
        beginsWith(address, length, "/-prefs/card"))
        return true;
    Clocalprefs* prefs = root->guiprefs;
    if (beginsWith(address, length, "/-stat/screen"))
        return prefs != nullptr && prefs->syncscreen->value == 1;
    if (beginsWith(address, length, "/-stat/selidx"))
        return prefs != nullptr && prefs->synchannel->value == 1;
    return false;
}

// A node reply's one line, which may be followed by line ends but by
// nothing else; false for a reply of more lines.
bool singleLine(const char* text, int length, Ttextline& line)
{
    int end = 0;
    line = textline_next(text, length, end);
    for (int i = end; i < length; ++i)
        if (text[i] != '\n' && text[i] != '\r')
            return false;
    return true;
}

// The length of a node reply's one line; -1 for a reply of more lines, and
// for a line that the readers leave out (textline_next).
int singleLineLength(const char* text, int length)
{
    Ttextline line;
    return singleLine(text, length, line) && line.good ? line.length : -1;
}

bool isEditorNode(const Cnode* node)
{
    for (const Cnode* n = node; n != nullptr; n = n->parent)
        if (n == root->guiprefs || n == root->pcshow)
            return true;
    return false;
}

// A node reply the console may send: one line that the text reader takes
// whole and names, without stepping to a parent, a console node that
// neither is the whole tree nor lies in the editor's own subtrees.
bool consoleNodeLine(const char* line, int length)
{
    if (length < 1 || length > textLineMax)
        return false;
    int start = 0;
    while (start < length && line[start] == ' ')
        ++start;
    int end = start;
    while (end < length && line[end] != ' ' && line[end] != '\t')
        ++end;
    const int skip = start < length && line[start] == '/' ? 1 : 0;
    const char* path = line + start + skip;
    const int pathLength = end - start - skip;
    if (!path_isPlain(path, pathLength))
        return false;
    const Cnode* node = root->locateChild(path, pathLength);
    return node != nullptr && node != root && !isEditorNode(node);
}

// An uploaded line the console took reaches the editor's copy as the
// console's change, on the queue thread, behind what the queue holds: the
// echoes and the answers to requests that came before it are applied
// there too, so the copy takes what the console took in the order it took
// it.
void takeUploaded(const std::string& line)
{
    if (root == nullptr)
        return;
    auto* copy = new char[line.size() + 1];
    std::memcpy(copy, line.c_str(), line.size() + 1);
    root->enqueueConsoleBlock(copy, static_cast<int>(line.size()));
}

// The one line of a node reply the console may send, or -1 (see above).
int nodeReplyLength(const CreceivedMessage& message)
{
    if (!message.holds(1, 's'))
        return -1;
    // A second line could name any node.
    const int length = singleLineLength(message[0].text, message[0].textLength);
    return consoleNodeLine(message[0].text, length) ? length : -1;
}
} // namespace

OscCom::OscCom() : juce::Thread(transferTitle) { addListener(this); }

OscCom::~OscCom()
{
    stopThread(2000);
    for (const auto& upload : uploads)
        delete[] upload.first;
    removeListener(this);
    connected = false;
    delete udp;
    udp = nullptr;
    dropRequest();
    replyGuard.clear();
}

void OscCom::openLink(const juce::String& host)
{
    if (udp == nullptr)
        udp = new UdpConnection(this, this);
    udp->initialiseSocket(host, UdpConnection::consolePort);
}

void OscCom::sendMessage(const void* data, int length)
{
    if (udp != nullptr)
        udp->sendMessage(data, length);
}

void OscCom::sendBuilt(const char* data, int length)
{
    if (length > 0)
        sendMessage(data, length);
}

void OscCom::handleMessage(const juce::Message& message)
{
    if (const auto* ended = dynamic_cast<const TransferEnded*>(&message))
    {
        transferFinished(ended->launch);
        return;
    }
    if (dynamic_cast<const DefaultMetersAsked*>(&message) != nullptr)
    {
        defaultMetersAsked();
        return;
    }
    if (const auto* batch = dynamic_cast<const DatagramBatch*>(&message))
    {
        handleAll(batch->datagrams);
        return;
    }
    if (const auto* waiting = dynamic_cast<const LatestDatagramsWaiting*>(&message))
    {
        handleAll(waiting->take());
        return;
    }
    const auto* my = dynamic_cast<const MyMessage*>(&message);
    if (my == nullptr || my->type != MYMSG_DATAGRAM || root == nullptr || local == nullptr)
        return;
    // Consoles answer from their own port, and only that port is heard.
    if (my->senderPort != UdpConnection::consolePort)
        return;
    const auto* data = static_cast<const char*>(my->payload.getData());
    const int size = static_cast<int>(my->payload.getSize());
    const CreceivedMessage decoded(data, size);
    if (!decoded.valid())
        return;
    if (connected)
    {
        // Only the console the link talks to may change the tree.
        if (fromConsole(*my))
            dispatchConnected(decoded, size);
        return;
    }
    dispatchSearching(decoded);
}

void OscCom::handleAll(const std::vector<juce::Message::Ptr>& datagrams)
{
    for (const juce::Message::Ptr& datagram : datagrams)
        handleMessage(*datagram);
}

bool OscCom::fromConsole(const MyMessage& datagram) const
{
    return fromConsole(datagram.sender, datagram.senderPort);
}

bool OscCom::fromConsole(const juce::String& sender, int port) const
{
    // The console the link talks to, answering from its own port. Addresses
    // are plain text: their bytes compare as they are.
    return udp != nullptr && port == UdpConnection::consolePort &&
           std::strcmp(sender.toRawUTF8(), udp->getRemoteHost().toRawUTF8()) == 0;
}

int OscCom::latestSlot(const char* data, int length, const juce::String& sender, int port) const
{
    // Another sender's blob must not take the console's place.
    if (!beginsWith(data, length, "meters/") || !fromConsole(sender, port))
        return -1;
    return meterBatch(data, static_cast<int>(strnlen(data, static_cast<size_t>(length))));
}

void OscCom::datagramLeaving(const char* data, int length)
{
    const bool request = beginsWith(data, length, "/node") && length > 5 && data[5] == 0;
    if ((!request && !replyGuard.waiting()) || root == nullptr)
        return;
    const CreceivedMessage message(data, length);
    if (!message.valid() || message.address()[0] != '/')
        return;
    if (request)
    {
        if (message.holds(1, 's'))
            replyGuard.requestSent(message[0].text, message[0].textLength);
        return;
    }
    // An uploaded line names its node first: "/" "ch/01/config ...".
    const bool upload = message.address()[1] == 0;
    if (upload && !message.holds(1, 's'))
        return;
    const char* path = upload ? message[0].text : message.address() + 1;
    int pathLength = upload ? 0 : message.addressLength() - 1;
    if (upload)
        while (path[pathLength] != 0 && path[pathLength] != ' ')
            ++pathLength;
    if (path_isPlain(path, pathLength))
        replyGuard.stamp(root->locateChild(path, pathLength));
}

void OscCom::takeMetersEachFrame()
{
    if (udp != nullptr)
        handleAll(udp->takeLatest(true));
}

bool OscCom::datagramArrived(const MyMessage& datagram, bool mayKeep)
{
    if (!connected || datagram.type != MYMSG_DATAGRAM || root == nullptr || local == nullptr ||
        !fromConsole(datagram))
        return false;
    const auto* data = static_cast<const char*>(datagram.payload.getData());
    const int size = static_cast<int>(datagram.payload.getSize());
    const bool states = beginsWith(data, size, "hidden/states");
    // Nothing to acknowledge nor to keep now: an answer is only looked into
    // when keepHeld offers it again.
    const bool uploading = uploadLedger.active();
    if (!states && !message_request_flag && !mayKeep && !uploading)
        return data[0] == '/' || beginsWith(data, size, "node");
    const CreceivedMessage message(data, size);
    if (!message.valid())
        return false;
    // The console is alive when its status blob arrives, however long the
    // message thread takes to apply it behind a flood.
    BlobView blob;
    if (states && osc_subs != nullptr && statesBlob(message, blob))
        osc_subs->heartbeat = juce::jmax<juce::uint32>(1, millis());
    const bool echo = data[0] == '/';
    const bool nodeReply = !echo && beginsWith(data, size, "node");
    // Looked for once, for the acknowledgement and for the queue.
    const int lineLength = nodeReply && (message_request_flag || mayKeep) ? nodeReplyLength(message) : -1;
    if (echo && uploading)
        confirmUploaded(message);
    if (message_request_flag)
    {
        if (echo)
            acknowledgeEcho(message);
        else if (lineLength >= 0)
            acknowledgeNodeReply(message[0].text, lineLength);
        else if (nodeReply)
            acknowledgeLeftOut(message);
    }
    if (!(echo || nodeReply))
        return false;
    if (mayKeep)
        keepAnswer(message, data, size, lineLength);
    return true;
}

bool OscCom::keepHeld(const MyMessage& datagram)
{
    if (!connected || root == nullptr || local == nullptr)
        return false;
    const auto* data = static_cast<const char*>(datagram.payload.getData());
    const int size = static_cast<int>(datagram.payload.getSize());
    const CreceivedMessage message(data, size);
    if (!message.valid())
        return false;
    keepAnswer(message, data, size, data[0] == '/' ? -1 : nodeReplyLength(message));
    return true;
}

void OscCom::keepAnswer(const CreceivedMessage& message, const char* data, int size, int lineLength)
{
    // What the message thread would drop is dropped here.
    if (data[0] == '/')
    {
        std::string line;
        if (uploadedLine(message, line))
            keepLine(Kept::uploadedLines, line.data(), static_cast<int>(line.size()));
        else if (echoApplies(message))
            keptForQueue.push_back({ Kept::echo, std::string(data, static_cast<size_t>(size)) });
    }
    else if (lineLength >= 0)
        keepLine(Kept::nodeLines, message[0].text, lineLength);
}

void OscCom::keepLine(Kept kind, const char* line, int length)
{
    if (keptForQueue.empty() || keptForQueue.back().kind != kind)
        keptForQueue.push_back({ kind, {} });
    // Each line reads as it would in a block of its own, where a path
    // without its leading "/" starts from the root too, not from a node a
    // line before named.
    int start = 0;
    while (start < length && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    std::string& lines = keptForQueue.back().bytes;
    if (line[start] != '/')
        lines += '/';
    lines.append(line + start, static_cast<size_t>(length - start));
    lines += '\n';
}

void OscCom::heldReleased()
{
    if (root == nullptr)
        keptForQueue.clear();
    for (const KeptForQueue& kept : keptForQueue)
    {
        if (kept.kind == Kept::echo)
        {
            postEcho(kept.bytes.data(), static_cast<int>(kept.bytes.size()));
            continue;
        }
        const auto length = kept.bytes.size();
        auto* copy = new char[length + 1];
        std::memcpy(copy, kept.bytes.c_str(), length + 1);
        if (kept.kind == Kept::nodeLines)
            root->enqueueNodeReply(copy, static_cast<int>(length));
        else
            root->enqueueConsoleBlock(copy, static_cast<int>(length));
    }
    keptForQueue.clear();
}

// An echo of the outstanding request's address and line acknowledges it:
// "/" for an upload. A late echo of the line before, or another client's
// line, leaves it waiting, so that it is sent again.
void OscCom::acknowledgeEcho(const CreceivedMessage& message)
{
    const juce::ScopedLock lock(MessageCriticalSection);
    if (request.empty() || std::strcmp(request.data(), message.address()) != 0 || !message.holds(1, 's'))
        return;
    if (UploadLedger::trimmed(message[0].text, message[0].textLength) ==
        UploadLedger::trimmed(requestArgument.data(), static_cast<int>(requestArgument.size())))
        acknowledgeRequest();
}

void OscCom::confirmUploaded(const CreceivedMessage& message)
{
    if (message.address()[0] == '/' && message.addressLength() == 1 && message.holds(1, 's') &&
        uploadLedger.echoed(message[0].text, message[0].textLength) && uploadLedger.waiting() == 0)
        requestDone.signal();
}

bool OscCom::uploadedLine(const CreceivedMessage& message, std::string& line) const
{
    if (message.address()[0] != '/' || message.addressLength() != 1 || !message.holds(1, 's') ||
        !uploadLedger.holds(message[0].text, message[0].textLength))
        return false;
    line = "/" + UploadLedger::trimmed(message[0].text, message[0].textLength);
    return true;
}

void OscCom::acknowledgeNodeReply(const char* text, int length)
{
    // The line starts with the path's "/", which the request leaves out.
    if (length > 0)
        answerRequest(text + 1, length - 1);
}

void OscCom::acknowledgeLeftOut(const CreceivedMessage& message)
{
    Ttextline line;
    if (!message.holds(1, 's') || !singleLine(message[0].text, message[0].textLength, line) || line.good ||
        line.length < 1)
        return;
    std::string path;
    if (!answerRequest(line.start + 1, line.length - 1, &path))
        return;
    const LeftOutNode node{ "/" + path, line.why };
    std::fprintf(stderr, "R60-Edit: the console's answer for %s was left out (%s); the node keeps its values\n",
                 node.path.c_str(), node.why.c_str());
    std::fflush(stderr);
    // A transfer names it in its report, once however often it asked.
    if (!isThreadRunning())
        return;
    const juce::ScopedLock lock(MessageCriticalSection);
    const auto named = [&node](const LeftOutNode& n) { return n.path == node.path; };
    if (std::none_of(leftOut.begin(), leftOut.end(), named))
        leftOut.push_back(node);
}

void OscCom::dispatchConnected(const CreceivedMessage& message, int size)
{
    // The status and preference blobs are applied here, on the message
    // thread: what they change is the console's change, never sent back.
    const ConsoleOrigin console;
    const char* data = message.address();
    if (data[0] == '/')
        passEcho(message, size);
    else if (beginsWith(data, size, "meters/"))
        applyMeters(message);
    else if (beginsWith(data, size, "hidden/states"))
        applyStates(message);
    else if (beginsWith(data, size, "hidden/prefs") || beginsWith(data, size, "hidden/solo") ||
             beginsWith(data, size, "usb/dirnames"))
        applyWordBlob(message);
    else if (beginsWith(data, size, "node"))
        applyNodeReply(message);
}

void OscCom::passEcho(const CreceivedMessage& message, int size)
{
    // The console took a line the editor uploaded: the copy takes it now,
    // behind what the console did before.
    std::string line;
    if (uploadedLine(message, line))
        takeUploaded(line);
    // The whole datagram goes on: the address starts it.
    else if (echoApplies(message))
        postEcho(message.address(), size);
}

bool OscCom::echoApplies(const CreceivedMessage& message) const
{
    const char* data = message.address();
    const int length = message.addressLength();
    if (!path_isPlain(data, length))
        return false;
    if (panFilter && endsWith(data, length, "pan"))
        return false;
    return data[1] != '-' || echoPasses(data);
}

void OscCom::postEcho(const char* data, int size)
{
    if (ui::qmain == nullptr)
        return;
    auto* copy = new char[static_cast<size_t>(size)];
    std::memcpy(copy, data, static_cast<size_t>(size));
    sMSG record{};
    record.kind = MSG_OSCPACKET;
    record.index = static_cast<uint16_t>(size);
    record.payload = copy;
    // A console that sends faster than the queue applies loses the surplus
    // here, not the message thread's time.
    if (!ui::qmain->postIfRoom(&record, consoleBacklog))
        delete[] copy;
}

void OscCom::applyMeters(const CreceivedMessage& message)
{
    const int batch = meterBatch(message.address(), message.addressLength());
    BlobView blob;
    if (batch < 0 || !singleBlob(message, blob))
        return;
    const int count = oscout::littleEndianWord(blob.data);
    if (blob.size / 4 - 1 != count || count != meterbatchsize[batch])
        return;
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* word = blob.data + 4 + 4 * i;
        meterdata[batch][i] = packedBatch(batch) ? rawWord(word) : finiteOrSilence(word);
    }
    const sMSG record = metersRecord(batch);
    // Already on the message thread: the pages take the levels now. A post
    // would cost a second hand-over per packet, and the pages would read the
    // batch only once a later packet may have overwritten it.
    if (osc_subs != nullptr && osc_subs->mainView != nullptr)
        osc_subs->mainView->handleMessage(MyMessage(MYMSG_RECORD, &record, sizeof record));
}

sMSG OscCom::metersRecord(int batch)
{
    sMSG record{};
    record.kind = MSG_METERS;
    record.type = 1;
    record.index = static_cast<uint16_t>(batch);
    record.payload = meterdata[batch];
    return record;
}

void OscCom::postMeters(int batch)
{
    if (osc_subs == nullptr || osc_subs->mainView == nullptr)
        return;
    const sMSG record = metersRecord(batch);
    osc_subs->mainView->postMessage(new MyMessage(MYMSG_RECORD, &record, sizeof record));
}

void OscCom::silenceMeters()
{
    for (int batch = 0; batch < meterBatchCount; ++batch)
    {
        std::fill(std::begin(meterdata[batch]), std::end(meterdata[batch]), silentWord(batch));
        postMeters(batch);
    }
}

void OscCom::applyStates(const CreceivedMessage& message)
{
    BlobView blob;
    if (!statesBlob(message, blob))
        return;
    for (const StateField& field : stateFields)
    {
        const uint8_t* at = blob.data + field.offset;
        if (field.text)
            setText(field.target(), reinterpret_cast<const char*>(at), stateTextSize);
        else
            setValue(field.target(), oscout::littleEndianWord(at));
    }
    if (osc_subs != nullptr)
        osc_subs->heartbeat = juce::jmax<juce::uint32>(1, millis());
}

void OscCom::applyNodeReply(const CreceivedMessage& message)
{
    const int length = nodeReplyLength(message);
    if (length < 0)
        return;
    auto* copy = new char[static_cast<size_t>(length) + 1];
    std::memcpy(copy, message[0].text, static_cast<size_t>(length));
    copy[length] = 0;
    root->enqueueNodeReply(copy, length);
}

bool OscCom::check_node_request(const char* text)
{
    return text != nullptr && answerRequest(text, static_cast<int>(std::strlen(text)));
}

bool OscCom::answerRequest(const char* text, int length, std::string* answered)
{
    if (!message_request_flag)
        return false;
    const juce::ScopedLock lock(MessageCriticalSection);
    if (request.empty())
        return false;
    const auto n = requestArgument.size();
    // The path must be followed by its values or end the line: a reply for
    // "config/talk/A" does not answer a request for "config/talk".
    if (n > static_cast<size_t>(length) || std::memcmp(text, requestArgument.data(), n) != 0 ||
        (n < static_cast<size_t>(length) && text[n] != 0 && text[n] != ' ' && text[n] != '\n'))
        return false;
    if (answered != nullptr)
        *answered = requestArgument;
    acknowledgeRequest();
    return true;
}

bool OscCom::awaitsNode(const std::string& path) const
{
    const juce::ScopedLock lock(MessageCriticalSection);
    return message_request_flag && !request.empty() && requestArgument == path;
}

void OscCom::applyWordBlob(const CreceivedMessage& message)
{
    const char* data = message.address();
    const int size = message.addressLength() + 1;
    BlobView blob;
    if (osc_subs == nullptr || !singleBlob(message, blob))
        return;
    const int n = blob.size / 4 - 1;
    std::vector<int> words(static_cast<size_t>(n));
    if (beginsWith(data, size, "usb/dirnames"))
    {
        // Names: the bytes as they came.
        const char group = data[12];
        if (n > 0)
            std::memcpy(words.data(), blob.data + 4, static_cast<size_t>(n) * 4);
        if (group >= '1' && group <= '6' && data[13] == 0)
            osc_subs->set_usbdirnames(static_cast<unsigned>(group - '1'), words.data(), n);
        return;
    }
    for (int i = 0; i < n; ++i)
        words[static_cast<size_t>(i)] = oscout::littleEndianWord(blob.data + 4 + 4 * i);
    if (beginsWith(data, size, "hidden/prefs"))
        osc_subs->set_prefs(words.data(), static_cast<unsigned>(n));
    else if (n >= OscSub::soloCount)
        osc_subs->set_solostates(words.data());
}

void OscCom::dispatchSearching(const CreceivedMessage& message)
{
    const char* data = message.address();
    const int size = message.addressLength() + 1;
    if (beginsWith(data, size, "/kinfo"))
        discoveryReply(message);
    else if (beginsWith(data, size, "/status"))
        statusReply(message);
}

void OscCom::discoveryReply(const CreceivedMessage& message)
{
    if (!message.holds(4, 's'))
        return;
    const char* address = message[0].text;
    const char* name = message[1].text;
    const char* model = message[2].text;
    const char* version = message[3].text;
    local->setup->network->status->setInt(1);
    if (connection == nullptr)
        return;
    const ConnectionLogic::Row row = connection->addIpDevice(address, name, model, version);
    if (!row.listedBefore)
        autoConnect(address, name, model, row.number);
}

void OscCom::autoConnect(const char* address, const char* name, const char* model, int row)
{
    Csetnetwork* network = local->setup->network;
    if (connected || network->status->value > 1 || network->connect->value > 0 || autoConnectBusy)
        return;
    Clocalprefs* prefs = root->guiprefs;
    if (std::strcmp(prefs->ipaddr->getStringRef(), address) != 0 && std::strcmp(prefs->ipname->getStringRef(), name) != 0)
        return;
    autoConnectBusy = true;
    if (local->tryreconnect->value != 0 || local->autoconnsync->value != 0 || prefs->autoconnect->value != 0)
    {
        connection->setActiveDevice(row - 1);
        connection->connect_device();
        if (alerts != nullptr)
            alerts->dismissModals();
    }
    else if (alerts != nullptr)
        switch (alerts->askConnect(model, name, address))
        {
        case LinkAlerts::ConnectAnswer::connect:
            connection->disconnect_device();
            connection->setActiveDevice(row - 1);
            connection->connect_device();
            break;
        case LinkAlerts::ConnectAnswer::cancel:
            // Refused: the same console is not offered again.
            prefs->ipaddr->setString("", 0);
            prefs->ipname->setString("", 0);
            break;
        case LinkAlerts::ConnectAnswer::none:
            // Nobody answered (the program is closing): the stored console
            // stays, since nothing else lets the user enter it again.
            break;
        }
    autoConnectBusy = false;
}

void OscCom::statusReply(const CreceivedMessage& message)
{
    Csetnetwork* network = local->setup->network;
    if (!message.holds(3, 's') || statusBusy || network->connect->value != 1 || network->status->value != 1 ||
        connection == nullptr)
        return;
    statusBusy = true;
    connection->checkAndConnectDevice(message[1].text, message[2].text);
    statusBusy = false;
}

void OscCom::send_text(const char* address)
{
    if (address == nullptr)
        return;
    char buffer[textBufferSize];
    sendBuilt(buffer, oscout::build(buffer, sizeof buffer, address));
}

void OscCom::send_path(const char* address)
{
    if (address == nullptr)
        return;
    char buffer[oscout::bufferSize];
    sendBuilt(buffer, oscout::build(buffer, sizeof buffer, address));
}

void OscCom::broadcastDevice(const char* address)
{
    static const char discovery[8] = { '/', 'k', 'i', 'n', 'f', 'o', 0, 0 };
    if (udp != nullptr && udp->isOpen() && address != nullptr)
        udp->sendTo(address, UdpConnection::consolePort, discovery, sizeof discovery);
    juce::Thread::sleep(20);
}

void OscCom::findDevice(const char* address)
{
    if (address == nullptr || remoteIP == address)
        return;
    remoteIP = address;
    if (udp == nullptr)
        return;
    udp->closeSocket();
    udp->initialiseSocket(remoteIP, UdpConnection::consolePort);
    juce::Thread::sleep(100);
}

void OscCom::subscribeDefaultMeters()
{
    if (osc_subs == nullptr)
        return;
    for (const int batch : defaultMeterBatches)
        osc_subs->send_metersrequest(batch);
    // The pages' own batches follow on the message thread, which shows the
    // pages, so they go after these.
    if (connected)
        postMessage(new DefaultMetersAsked());
}

void OscCom::defaultMetersAsked()
{
    if (!connected || !pagesMetersLost.exchange(false))
        return;
    if (pagesAskForMeters)
        pagesAskForMeters();
    // Gone down meanwhile (the subscription thread declares a lost link
    // without the message thread): the next connection asks again.
    if (!connected)
        pagesMetersLost = true;
}

void OscCom::sendTimeToMixer()
{
    if (!connected || root == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    Cparam* clock = root->action->setclock;
    clock->setString(text, static_cast<int>(std::strlen(text)));
    sendParameter(clock);
}

void OscCom::send_load_command(const char* type, int index, int, int)
{
    char buffer[oscout::bufferSize];
    if (connected && type != nullptr)
        sendBuilt(buffer, oscout::build(buffer, sizeof buffer, "/load", type, index, 0, 0));
}

void OscCom::send_save_command(const char* type, int index, const char* name, const char* note, int)
{
    char buffer[oscout::bufferSize];
    if (connected && type != nullptr && name != nullptr && note != nullptr)
        sendBuilt(buffer, oscout::build(buffer, sizeof buffer, "/save", type, index, name, note, 0));
}

void OscCom::send_copy_command(const char* type, int source, int target, int)
{
    char buffer[oscout::bufferSize];
    if (connected && type != nullptr)
        sendBuilt(buffer, oscout::build(buffer, sizeof buffer, "/copy", type, source, target, 0));
}

void OscCom::send_delete_command(const char* type, int index)
{
    char buffer[oscout::bufferSize];
    if (connected && type != nullptr)
        sendBuilt(buffer, oscout::build(buffer, sizeof buffer, "/delete", type, index));
}

void OscCom::send_rename_command(const char* type, int index, const char* name, const char* note)
{
    char buffer[oscout::bufferSize];
    if (connected && type != nullptr && name != nullptr && note != nullptr)
        sendBuilt(buffer, oscout::build(buffer, sizeof buffer, "/rename", type, index, name, note));
}

void OscCom::gooffline()
{
    send_path("/unsubscribe");
    OscSub::forgetSubscriptions();
    connected = false;
    // Nothing answers the requests still out.
    replyGuard.clear();
    pagesMetersLost = true;
    requestDone.signal(); // nothing will answer a waiting transfer request
    if (osc_subs != nullptr)
        osc_subs->heartbeat = 0;
    if (root == nullptr || local == nullptr)
        return;
    Csetnetwork* network = local->setup->network;
    network->status->setInt(1);
    network->connect->setInt(0);
    network->sync->setInt(0);
    Cstate* stat = root->stat;
    stat->kcardtype->setInt(0);
    stat->aes50state->setInt(31);
    setText(stat->aes50A, "", 1);
    setText(stat->aes50B, "", 1);
    stat->usbmounted->setInt(0);
    setText(stat->tape->path, "", 1);
    setText(stat->tape->title, "", 1);
    stat->tape->state->setInt(0);
    local->rec->usb->dirpos->setInt(0);
    local->rec->usb->maxpos->setInt(0);
    Curechelper* urec = root->urec;
    for (Cparam* p : { urec->sessionpos, urec->sessionmax, urec->markermax, urec->batterystate, urec->sd1state,
                       urec->sd2state })
        p->setInt(0);
    setText(urec->sd1info, "", 1);
    setText(urec->sd2info, "", 1);
    // The editor's mirror of the console show.
    root->show->initialize();
    // No meter may keep its last level while the link is down: every batch
    // reaches the pages once more, silent, and they find the link down.
    // Levels that came before and wait to be taken are the console's last.
    if (udp != nullptr)
        udp->takeLatest(false);
    silenceMeters();
}
} // namespace osc
