/*
 * Plays a console's side of an OSC conversation over UDP on a loopback address, answering from a
 * parameter tree of its own. After start, one thread reads datagrams, passes them through the
 * fault rules, records them and dispatches them by address, then releases delayed datagrams,
 * serves subscriptions and runs the script. Answers go through send, which applies the outgoing
 * faults, and end in write. Callers on other threads steer it meanwhile: stateLock guards clients,
 * subscriptions and script, treeLock the parameter tree and USB listing, recordLock the record,
 * faultLock the faults and held datagrams, sendLock the socket.
 */
#include "standin/ConsoleStandin.h"

#include "model/builtin.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <sys/ioctl.h>

#include <linux/sockios.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace standin
{
namespace
{
constexpr int nodeLineSize = 513; // one node text line, as the console sends it
constexpr int textFieldSize = 32; // a text in a formatted blob
// Bounds a "/formatsubscribe" request: with its alias and three numbers it may have 4 + 64 = 68
// arguments.
constexpr int maxFormatPaths = 64;

// A head whose record kind is 0: a change below such a node posts nothing.
const uint64_t silentHead = Cnode::makeHead(0, 0, 1);

// Recurses through the whole subtree. Parameters keep their own heads; the nodes above them get
// the silent one, and their payload is cleared so that none stays attached to the replaced head.
void silence(Cnode* node)
{
    if (!node->isParam())
    {
        node->head = silentHead;
        node->headPayload = nullptr;
    }
    for (Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
        silence(c);
}

// The program never deletes its trees, so nodes leave their children and
// their paths (from createPath) alone; the stand-in makes one per instance.
void deleteTree(Cnode* node)
{
    for (Cnode* c = node->firstChild(); c != nullptr;)
    {
        // The sibling link lives in the node about to be freed, so it is read first.
        Cnode* next = c->nextSibling();
        deleteTree(c);
        c = next;
    }
    delete node;
}

// The millisecond counter wraps after about 49.7 days. The unsigned difference read as signed
// stays right across the wrap: now 5 and since 0xFFFFFFFB give 10. A negative result means that
// since lies ahead. The two times must be less than 2^31 ms (about 24.8 days) apart.
int32_t elapsed(uint32_t now, uint32_t since) { return static_cast<int32_t>(now - since); }

void appendWord(std::string& out, uint32_t word)
{
    // Low byte first whatever the byte order of the machine: 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((word >> shift) & 0xFF));
}

// A parameter's stored index as a blob word; anything else gives 0.
uint32_t valueWord(const Cnode* node)
{
    // The null test lets callers pass the result of a failed lookup straight in.
    return node != nullptr && node->isParam() ? static_cast<uint32_t>(static_cast<const Cparam*>(node)->value) : 0u;
}

// Requests, script lines and test calls may write a path with or without the slash; the tree is
// searched without it. One slash at most is taken off.
std::string withoutLeadingSlash(const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path.substr(1) : path;
}

// The zero-terminated string at the start of a datagram.
std::string addressOf(const std::string& bytes)
{
    const size_t end = bytes.find('\0');
    // Without a terminator there is no address. Such a datagram never reaches a parameter lookup,
    // since handle asks for more than one character there.
    return end == std::string::npos ? std::string() : bytes.substr(0, end);
}

// Builds one OSC message; an argument list that does not fit gives empty.
class Message
{
public:
    explicit Message(const char* address) { stream << osc::BeginMessage(address); }

    // The text goes in as a C string, so it ends at its first zero byte.
    Message& operator<<(const std::string& s) { return add(s.c_str()); }
    Message& operator<<(const char* s) { return add(s); }
    Message& operator<<(int32_t i) { return add(static_cast<osc::int32>(i)); }
    Message& operator<<(float f) { return add(f); }
    Message& blob(const std::string& data)
    {
        return add(osc::Blob(data.data(), static_cast<osc::osc_bundle_element_size_t>(data.size())));
    }

    // Lets a finished message be handed directly to a function that takes a string, as in
    // send(from, Message("node") << line).
    operator std::string() { return bytes(); }

    // Ends the message, so the bytes can be taken once: on a second call oscpack throws because no
    // message is open, and the result is empty.
    std::string bytes()
    {
        try
        {
            stream << osc::EndMessage;
            return ok ? std::string(stream.Data(), stream.Size()) : std::string();
        }
        catch (const osc::Exception&)
        {
            return {};
        }
    }

private:
    // A failure is remembered instead of thrown, so a chain of << can run to its end. bytes then
    // gives empty rather than a message with an argument left out, and send ignores empty data.
    template <class T> Message& add(const T& value)
    {
        try
        {
            stream << value;
        }
        catch (const osc::Exception&)
        {
            ok = false;
        }
        return *this;
    }

    // Declared before the stream that writes into it, since members are initialised in this order.
    // Its size makes a message too long for one datagram fail while it is built.
    char buffer[ConsoleStandin::maxDatagram];
    osc::OutboundPacketStream stream{ buffer, sizeof buffer };
    bool ok = true;
};

// Paths of the status blob that the console keeps under another name.
struct PathAlias
{
    const char* requested;
    const char* stored;
};
constexpr PathAlias pathAliases[] = {
    { "/-usb/path", "/-stat/tape/path" },
    { "/-usb/title", "/-stat/tape/title" },
};

// Without an alias the result points into path itself, so it is valid only as long as the caller's
// string. blobFor uses it at once, while the subscription still holds the path.
const char* storedPath(const std::string& path)
{
    for (const PathAlias& a : pathAliases)
        if (path == a.requested)
            return a.stored;
    return path.c_str();
}

// setUsbFiles cuts a longer listing to this many entries.
constexpr size_t usbEntryLimit = 256;
constexpr int usbNameSize = 32;
// Names that fit one datagram with their address.
constexpr int usbNamesPerBlob = (ConsoleStandin::maxDatagram - 64) / usbNameSize;

// A parameter's message as the console sends it.
std::string encode(const Cparam& p)
{
    char buffer[ConsoleStandin::maxDatagram];
    const int n = p.getOscMessage(buffer);
    // A negative length becomes an empty message, which send leaves out.
    return std::string(buffer, static_cast<size_t>(std::max(0, n)));
}
const std::string usbNamesPath = "/-usb/dir/***/name";

// Applies the lines of the built-in console state that begin with prefix
// (every line for an empty prefix).
void applyBuiltinState(Croot& tree, const char* prefix)
{
    const Tbuiltintext* init = consoleinit_text(0);
    if (init == nullptr)
        return;
    const std::string text(init->text, static_cast<size_t>(init->size));
    // Kept across the lines instead of being reset for each one; processLine gets its address and
    // can move it.
    Cnode* current = &tree;
    for (size_t start = 0; start < text.size();)
    {
        // The last line may lack its newline: find then gives npos, min turns that into the end of
        // the text, and the step to end + 1 finishes the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        // rfind with position 0 can match at the start of the line only, which makes it a prefix
        // test.
        if (line.rfind(prefix, 0) == 0)
            tree.processLine(line.c_str(), &current);
        start = end + 1;
    }
}

// ---------------------------------------------------------------- commands

// What a command changes besides itself, collected so that it can be reported.
struct ActionContext
{
    Croot& tree;
    const std::vector<std::string>& usbFiles;
    std::vector<const Cparam*>& changed;

    void set(Cparam* p, int value)
    {
        // A parameter is reported even when the new value equals the old one.
        p->setInt(value);
        changed.push_back(p);
    }
    void setText(Cparam* p, const std::string& text)
    {
        p->setString(text.c_str(), static_cast<int>(text.size()));
        changed.push_back(p);
    }
    // Entries count from 1, and a name that begins with '[' is not a file. With the listing
    // "[SONGS]", "a.wav", entry 1 gives false, entry 2 true, and entries 0 and 3 give false as out
    // of range.
    bool isFile(int entry) const
    {
        return entry >= 1 && entry <= static_cast<int>(usbFiles.size())
               && usbFiles[static_cast<size_t>(entry - 1)].rfind('[', 0) != 0;
    }
};

void selectAnalyserSource(ActionContext& c, int value)
{
    if (value >= 0)
        c.set(c.tree.stat->rtasource, value);
}

void clearSolo(ActionContext& c, int value)
{
    if (value == 0)
        return;
    // The switches are set one by one, those already off too, so that clients hear a 0 for all of
    // them before the two summary values.
    for (Cparam* s : c.tree.stat->solosw)
        c.set(s, 0);
    c.set(c.tree.stat->solo, 0);
    c.set(c.tree.stat->keysolo, 0);
}

void goHome(ActionContext& c, int value)
{
    // The command's value says just whether to act; it is not the screen number.
    if (value != 0)
        c.set(c.tree.stat->screen, 0);
}

// A recall moves the show's current position when the console's show control
// works with that kind of entry.
void recall(ActionContext& c, int value, int mode)
{
    // The mode is the show_control value that the kind of entry needs. goScene passes 1, so a
    // scene recall of 5 sets current to 5 while show_control is 1. Under another setting, or with
    // a negative value, nothing but the command itself is echoed.
    if (value >= 0 && c.tree.prefs->show_control->value == mode)
        c.set(c.tree.show->current, value);
}
void goCue(ActionContext& c, int value) { recall(c, value, 0); }
void goScene(ActionContext& c, int value) { recall(c, value, 1); }
void goSnippet(ActionContext& c, int value) { recall(c, value, 2); }

// Loads a file of the stick's folder (entries from 1) into the USB player;
// folders stay closed: the stand-in's stick has one folder.
void selectTrack(ActionContext& c, int entry)
{
    // An entry outside the listing, or a folder, leaves the loaded title as it is.
    if (c.isFile(entry))
        c.setText(c.tree.stat->tape->title, c.usbFiles[static_cast<size_t>(entry - 1)]);
}

// The next or previous file after the one loaded, or the first or last.
void stepTrack(ActionContext& c, int direction)
{
    if (direction == 0)
        return;
    const std::string title = c.tree.stat->tape->title->getStringRef();
    const int n = static_cast<int>(c.usbFiles.size());
    int entry = 0;
    // The loaded file is known by its title alone. The search does not stop at the first match, so
    // of two equal names the later entry counts.
    for (int i = 1; i <= n; ++i)
        if (c.usbFiles[static_cast<size_t>(i - 1)] == title)
            entry = i;
    // When the title is not in the listing, the search starts just outside it. With three entries,
    // a forward step begins at 0 and tries 1 first; a backward step begins at 4 and tries 3 first.
    if (entry == 0)
        entry = direction > 0 ? 0 : n + 1;
    // The direction is also the stride. Folders on the way are passed over, and running off either
    // end leaves the title alone; nothing wraps round.
    for (int i = entry + direction; i >= 1 && i <= n; i += direction)
        if (c.isFile(i))
        {
            selectTrack(c, i);
            return;
        }
}

void locateCardRecorder(ActionContext& c, int value) { c.set(c.tree.stat->urec->etime, value); }

// The editor reads the whole state back afterwards: nothing is reported.
void initialiseAll(ActionContext& c, int value)
{
    if (value != 0)
        applyBuiltinState(c.tree, "");
}

struct ActionRule
{
    Cparam* Caction::*action;
    void (*perform)(ActionContext&, int value);
};
// An action without a row here is still set and echoed; it just has no consequences.
constexpr ActionRule actionRules[] = {
    { &Caction::setrtasrc, selectAnalyserSource }, { &Caction::clearsolo, clearSolo },
    { &Caction::homescreen, goHome },              { &Caction::gocue, goCue },
    { &Caction::goscene, goScene },                { &Caction::gosnippet, goSnippet },
    { &Caction::recselect, selectTrack },          { &Caction::playtrack, stepTrack },
    { &Caction::setposition, locateCardRecorder }, { &Caction::initall, initialiseAll },
};

// ---------------------------------------------------------------- moving meters

// Where value i of n stands at a time: 0 to 1, once round every period.
double sweep(uint32_t timeMs, int i, int n)
{
    // Taking the time modulo the period first keeps the fraction exact enough for large times. The
    // share i / n spreads the values over the wave: at time 0, four values stand at 0.5, 1, 0.5
    // and 0.
    const double phase = static_cast<double>(timeMs % ConsoleStandin::movingPeriodMs) / ConsoleStandin::movingPeriodMs
                         + static_cast<double>(i) / n;
    return 0.5 + 0.5 * std::sin(2.0 * juce::MathConstants<double>::pi * phase);
}

// Turns x from 0 to 1 into a signed 16-bit number. Batch 15 runs from -80 * 256 = -20480 to -10 *
// 256 = -2560. In other batches the values from 88 on run from 0 down to -3072 and those before
// from 0 to 32767, so all results fit.
int16_t shortValue(int batch, int i, double x)
{
    if (batch == 15)
        return static_cast<int16_t>(std::lround((-80.0 + 70.0 * x) * 256.0));
    if (i >= 88)
        return static_cast<int16_t>(std::lround(-12.0 * 256.0 * x));
    return static_cast<int16_t>(std::lround(32767.0 * x));
}
} // namespace

// ---------------------------------------------------------------- Request

// The arguments of a received message. A datagram that oscpack refuses keeps
// its address (so bare commands without a type-tag string still work) and
// has no arguments.
class ConsoleStandin::Request
{
public:
    // The tag is kept for any type, while i or s is filled for integers and strings alone.
    // Handlers therefore test the tag through isInt or isString before they use a value.
    struct Arg
    {
        char tag = 0;
        int32_t i = 0;
        std::string s;
    };

    // The address is taken before oscpack sees the bytes, so it survives a refusal.
    explicit Request(const std::string& bytes) : address(addressOf(bytes))
    {
        try
        {
            const osc::ReceivedPacket packet(bytes.data(), static_cast<osc::osc_bundle_element_size_t>(bytes.size()));
            // A bundle starts with "#bundle", which has no leading slash and so is not taken for a
            // parameter. It ends up recorded, without arguments.
            if (packet.IsBundle())
                return;
            const osc::ReceivedMessage message(packet);
            for (auto a = message.ArgumentsBegin(); a != message.ArgumentsEnd(); ++a)
                args.push_back(convert(*a));
        }
        catch (const osc::Exception&)
        {
            // Arguments converted before the failure go too, so no handler works on half a list.
            args.clear();
        }
    }

    // A position past the end gives false, so handlers may ask for an argument without counting
    // first.
    bool isString(size_t n) const { return n < args.size() && args[n].tag == osc::STRING_TYPE_TAG; }
    bool isInt(size_t n) const { return n < args.size() && args[n].tag == osc::INT32_TYPE_TAG; }
    // A string argument, or empty.
    std::string text(size_t n) const { return isString(n) ? args[n].s : std::string(); }

    std::string address;
    std::vector<Arg> args;

private:
    static Arg convert(const osc::ReceivedMessageArgument& a)
    {
        Arg arg;
        arg.tag = a.TypeTag();
        // Floats and blobs need no value here: a parameter set goes to osc_applyMessage as the raw
        // datagram.
        if (a.IsInt32())
            arg.i = a.AsInt32();
        else if (a.IsString())
            arg.s = a.AsString();
        return arg;
    }
};

// ---------------------------------------------------------------- Subscription

struct ConsoleStandin::Subscription
{
    // Client and alias together identify a subscription: a second request with both equal replaces
    // the first, and renew and unsubscribe look for the same pair.
    Client client;
    std::string alias;
    int batch = -1;                 // a meter batch, or -1 for a formatted blob
    std::vector<std::string> paths; // formatted blob: the values, in order
    int first = 0;                  // a "/**" path: first child (from 1); the USB names: first entry ...
    int count = 0;                  // ... and how many; the USB names: the last entry
    uint32_t intervalMs = 50;
    // Time of the request or the last renewal; serveSubscriptions ends the subscription once this
    // is more than subscriptionLifeMs ago.
    uint32_t renewedMs = 0;
    // When the next blob is due.
    uint32_t dueMs = 0;
};

// ---------------------------------------------------------------- ConsoleStandin

ConsoleStandin::ConsoleStandin(Options o) : juce::Thread("Console stand-in"), options(std::move(o))
{
    tree.reset(new Croot());
    // These paths are separate allocations, which the destructor frees with deletePaths.
    tree->createPath();
    // Done before values are written, so that filling the tree from the built-in state posts
    // nothing.
    silence(tree.get());
    // A console's slot takes the new type's defaults itself; it never asks
    // anyone for them, whatever link the process it runs in has.
    for (Cfxunit* unit : tree->fxunits)
        unit->followsConsole = false;
    if (options.builtinEffects)
        applyBuiltinState(*tree, "/fx/"); // types, sources and parameter values
    movingMeters = options.movingMeters;
}

ConsoleStandin::~ConsoleStandin()
{
    // The thread works on the tree and has to be gone before the nodes are.
    stop();
    // Head amplifiers past the addressed ones are kept outside the tree.
    for (int i = Croot::headampsAddressed; i < Croot::headampCount; ++i)
        deleteTree(tree->headamps[i]);
    // The paths are freed while the tree can still be walked. After that release takes the root
    // from the smart pointer, because deleteTree deletes the root itself and it would otherwise be
    // freed twice.
    Cnode::deletePaths(tree.get());
    deleteTree(tree.release());
}

// Gives the kernel's stamp of the datagram read last from this socket, so it has to be called
// right after the read, before another one. Seconds and nanoseconds are joined: 2 s and 5 ns give
// 2000000005. 0 means that there is no stamp.
int64_t ConsoleStandin::kernelArrivalNs(int handle)
{
    timespec stamp{};
    if (ioctl(handle, SIOCGSTAMPNS, &stamp) != 0)
        return 0;
    return static_cast<int64_t>(stamp.tv_sec) * 1000000000 + stamp.tv_nsec;
}

void ConsoleStandin::noteArrivals(bool on)
{
    // The first asking turns the kernel's stamps on for the datagrams that
    // follow.
    const juce::ScopedLock l(sendLock);
    if (on && socket != nullptr)
        kernelArrivalNs(socket->getRawSocketHandle());
    notingArrivals = on;
}

bool ConsoleStandin::start(int port, int retryMs)
{
    // Makes a second start legal: the former thread and socket are gone before a new socket is
    // bound.
    stop();
    // Tests and manual runs never reach beyond this machine.
    if (!juce::String(options.address).startsWith("127."))
        return false;
    auto s = std::make_unique<juce::DatagramSocket>(false);
    // With reuse off, binding fails while another socket holds the port, instead of both sharing
    // its traffic.
    s->setEnablePortReuse(false);
    bool bound = false;
    // The first try comes at once, then one every 10 ms: retryMs 0 gives one try, 25 gives tries
    // at 0, 10 and 20. This bridges the moment in which a former owner is still giving up the
    // port.
    for (int waited = 0; !bound && waited <= retryMs; waited += 10)
    {
        bound = s->bindToPort(port, options.address);
        if (!bound)
            juce::Thread::sleep(10);
    }
    if (!bound)
        return false;
    // Read back from the socket because port 0 leaves the choice to the system.
    boundPort = s->getBoundPort();
    {
        const juce::ScopedLock l(sendLock);
        socket = std::move(s);
    }
    // The socket, the port and this time are set before the thread starts, since run reads them
    // without a lock.
    startedMs = juce::Time::getMillisecondCounter();
    startThread();
    return true;
}

void ConsoleStandin::stop()
{
    // run uses the socket without sendLock, so the thread has to end before the socket is reset
    // below. Its wait for a datagram lasts 5 ms at most, which lets it notice the request soon.
    stopThread(2000);
    {
        const juce::ScopedLock l(stateLock);
        // The clients are forgotten, while the tree, the record, the faults and the script stay
        // for the next start.
        subscriptions.clear();
        remotes.clear();
    }
    const juce::ScopedLock l(sendLock);
    if (socket != nullptr)
        socket->shutdown();
    socket.reset();
    boundPort = 0;
}

bool ConsoleStandin::isRunning() const { return isThreadRunning(); }

int ConsoleStandin::getPort() const { return boundPort; }

void ConsoleStandin::run()
{
    // Limits the thread's life even if nobody calls stop. The comparison below is signed, so
    // maxRunSeconds must not exceed 2147483.
    const uint32_t lifeMs = static_cast<uint32_t>(options.maxRunSeconds) * 1000u;
    const auto timeLeft = [&] {
        return elapsed(juce::Time::getMillisecondCounter(), startedMs) < static_cast<int32_t>(lifeMs);
    };
    while (!threadShouldExit() && timeLeft())
    {
        // The wait of 5 ms sets the grain of everything timed: held datagrams, blobs and script
        // steps can go out about that much late. One round takes one datagram at most.
        if (socket->waitUntilReady(true, 5) == 1)
            receiveOne();
        // The clock is read anew for each step, since handling a datagram or sending blobs takes
        // time of its own.
        releaseHeld(juce::Time::getMillisecondCounter());
        serveSubscriptions(juce::Time::getMillisecondCounter());
        runScript(juce::Time::getMillisecondCounter());
    }
}

void ConsoleStandin::receiveOne()
{
    char buffer[2048];
    juce::String host;
    int port = 0;
    const int n = socket->read(buffer, static_cast<int>(sizeof buffer), false, host, port);
    // A failed or empty read leaves no trace in the record.
    if (n <= 0)
        return;
    Received datagram;
    // The time of arrival, taken before any fault or handler can delay it.
    datagram.timeMs = juce::Time::getMillisecondCounter();
    if (notingArrivals)
        datagram.arrivalNs = kernelArrivalNs(socket->getRawSocketHandle());
    datagram.bytes.assign(buffer, static_cast<size_t>(n));
    datagram.address = addressOf(datagram.bytes);
    datagram.host = host.toStdString();
    datagram.port = port;
    // Three outcomes: -1 lets the datagram pass, 0 loses it, and a positive number delays it by
    // that many milliseconds.
    const int fault = faultFor(NetworkFault::Way::in, datagram.bytes);
    if (fault == 0)
    {
        // Lost on the way: recorded as dropped, as the other faults do.
        datagram.dropped = true;
        const juce::ScopedLock l(recordLock);
        if (record.size() < recordLimit)
            record.push_back(datagram);
        return;
    }
    if (fault > 0)
    {
        const juce::ScopedLock l(faultLock);
        // A delayed datagram enters the record when releaseHeld passes it to handle, but keeps the
        // time at which it arrived.
        held.push_back({ true, datagram, Client{ host, port }, datagram.timeMs + static_cast<uint32_t>(fault) });
        return;
    }
    handle(datagram, Client{ host, port });
}

// ---------------------------------------------------------------- faults

bool parseFault(const std::string& text, std::vector<NetworkFault>& out)
{
    // The fields are way, address, argument, delay, count and percent; later ones may be missing
    // or empty. "in,/node,ch/01,200,3,100" delays the first three "/node" requests whose text
    // begins with "ch/01" by 200 ms. Refused text adds nothing to out.
    juce::StringArray fields;
    fields.addTokens(juce::String(text), ",", "");
    if (fields.size() < 1 || fields.size() > 6)
        return false;
    // A missing or empty field counts as good and leaves value alone, so the default of
    // NetworkFault stays. The characters are checked first because getIntValue gives 0 for text
    // that is no number.
    const auto number = [&](int i, int& value) {
        if (i >= fields.size() || fields[i].trim().isEmpty())
            return true;
        const juce::String f = fields[i].trim();
        if (!f.containsOnly("-0123456789"))
            return false;
        value = f.getIntValue();
        return true;
    };
    NetworkFault fault;
    const juce::String way = fields[0].trim();
    if (fields.size() > 1)
        fault.address = fields[1].trim().toStdString();
    if (fields.size() > 2)
        fault.argument = fields[2].trim().toStdString();
    // A count of -1 is accepted: faultFor counts down positive counts alone, so such a fault never
    // runs out.
    if (!number(3, fault.delayMs) || !number(4, fault.count) || !number(5, fault.percent) || fault.delayMs < 0 ||
        fault.percent < 0 || fault.percent > 100 || fault.count < -1)
        return false;
    // "both" adds two separate faults, each with its own count, so 3 means three datagrams in each
    // direction.
    if (way == "in" || way == "both")
    {
        fault.way = NetworkFault::Way::in;
        out.push_back(fault);
    }
    if (way == "out" || way == "both")
    {
        fault.way = NetworkFault::Way::out;
        out.push_back(fault);
    }
    return way == "in" || way == "out" || way == "both";
}

void ConsoleStandin::addFault(const NetworkFault& fault)
{
    const juce::ScopedLock l(faultLock);
    faults.push_back(fault);
}

void ConsoleStandin::clearFaults()
{
    const juce::ScopedLock l(faultLock);
    faults.clear();
}

void ConsoleStandin::seedFaults(int64_t seed)
{
    const juce::ScopedLock l(faultLock);
    faultChance.setSeed(seed);
}

size_t ConsoleStandin::faultsHit(NetworkFault::Way way) const
{
    const juce::ScopedLock l(faultLock);
    return way == NetworkFault::Way::in ? hitIn : hitOut;
}

// The first fault that matches and passes its chance decides, so the order of addFault calls
// matters. It uses up one of its count and gives its delay. The chance is drawn just for matching
// faults below 100 percent, so a seeded run repeats as long as the traffic does.
int ConsoleStandin::faultFor(NetworkFault::Way way, const std::string& bytes)
{
    const juce::ScopedLock l(faultLock);
    // Without faults the bytes are not parsed at all.
    if (faults.empty())
        return -1;
    const Request request(bytes);
    // A first argument that is missing or not a string gives empty text, which matches just the
    // faults without an argument.
    const std::string argument = request.text(0);
    for (NetworkFault& f : faults)
    {
        // The address must be equal, while the argument is a prefix: "ch/01" also matches
        // "ch/01/mix". A count of 0 is a fault already used up.
        if (f.way != way || f.count == 0 || (!f.address.empty() && f.address != request.address) ||
            argument.compare(0, f.argument.size(), f.argument) != 0)
            continue;
        // nextInt gives 0 to 99, so 30 percent hits for 0 to 29. A miss does not use up the count,
        // and the next fault still gets its turn.
        if (f.percent < 100 && faultChance.nextInt(100) >= f.percent)
            continue;
        if (f.count > 0)
            --f.count;
        ++(way == NetworkFault::Way::in ? hitIn : hitOut);
        return f.delayMs;
    }
    return -1;
}

void ConsoleStandin::releaseHeld(uint32_t now)
{
    // Due datagrams are moved out under the lock and worked on after it. Handling one may send an
    // answer that is itself delayed and so added to held, which must not change while it is
    // walked.
    std::vector<Held> due;
    {
        const juce::ScopedLock l(faultLock);
        // In the order they are due; those due at one time in the order held.
        std::stable_sort(held.begin(), held.end(),
                         [](const Held& a, const Held& b) { return elapsed(b.dueMs, a.dueMs) > 0; });
        auto first = held.begin();
        // After sorting, the due ones form the front of the list, so the first one not yet due
        // ends the search.
        while (first != held.end() && elapsed(now, first->dueMs) >= 0)
            ++first;
        due.assign(std::make_move_iterator(held.begin()), std::make_move_iterator(first));
        held.erase(held.begin(), first);
    }
    for (Held& h : due)
    {
        // Both ways enter behind the fault check: an incoming datagram goes to handle, an outgoing
        // one to write instead of send. Otherwise a fault could delay the same datagram again and
        // again.
        if (h.incoming)
            handle(std::move(h.datagram), h.peer);
        else
            write(h.peer, h.datagram.bytes.data(), h.datagram.bytes.size());
    }
}

// ---------------------------------------------------------------- dispatch

void ConsoleStandin::handle(Received datagram, const Client& from)
{
    {
        const juce::ScopedLock l(stateLock);
        datagram.dropped = silent;
    }
    if (!datagram.dropped)
        datagram.dropped = dropThisRequest(datagram);
    {
        const juce::ScopedLock l(recordLock);
        // Once the record is full, further datagrams are still served, just not recorded.
        if (record.size() < recordLimit)
            record.push_back(datagram);
        // Set for dropped datagrams too; sendRaw and sendChange address this client.
        lastClient = from;
    }
    if (datagram.dropped)
        return;

    const Request request(datagram.bytes);
    using Handler = void (ConsoleStandin::*)(const Request&, const Client&);
    struct Command
    {
        const char* address;
        Handler handler; // null: the command is only recorded
    };
    // Commands are matched by their whole address, and a match ends the search even without a
    // handler. That keeps "/load" or "/save" from being looked up as a parameter path below.
    static const Command commands[] = {
        { "/kinfo", &ConsoleStandin::answerKinfo },
        { "/status", &ConsoleStandin::answerStatus },
        { "/kremote", &ConsoleStandin::keepRemote },
        { "/node", &ConsoleStandin::answerNode },
        { "/", &ConsoleStandin::applyText },
        { "/showdump", &ConsoleStandin::answerShowdump },
        { "/batchsubscribe", &ConsoleStandin::subscribeMeters },
        { "/formatsubscribe", &ConsoleStandin::subscribeFormat },
        { "/renew", &ConsoleStandin::renew },
        { "/unsubscribe", &ConsoleStandin::unsubscribe },
        { "/load", nullptr },
        { "/save", nullptr },
        { "/copy", nullptr },
        { "/delete", nullptr },
        { "/rename", nullptr },
        { "/add", nullptr },
        { helloAddress, nullptr },
    };
    for (const Command& c : commands)
    {
        if (request.address != c.address)
            continue;
        if (c.handler != nullptr)
            (this->*c.handler)(request, from);
        return;
    }
    // What is left is taken for a tree path. At least one character must follow the slash, because
    // applyParameter skips the slash and looks up the rest.
    if (request.address.size() > 1 && request.address[0] == '/')
        applyParameter(datagram, request, from);
}

bool ConsoleStandin::dropThisRequest(const Received& datagram)
{
    const std::string& address = datagram.address;
    // Dropping concerns the two text requests alone; parameter sets, subscriptions and the other
    // commands pass uncounted.
    if (address != "/node" && address != "/")
        return false;
    // The node a request names: the path of "/node", the first word of an
    // uploaded line.
    const std::vector<std::string> args = datagram.arguments();
    const std::string text = args.empty() ? std::string() : withoutLeadingSlash(args[0]);
    // For "/" the path ends at the first space: ch/01/config "Kick" 1 names ch/01/config. Without
    // a space, npos takes the whole text.
    const std::string path = address == "/" ? text.substr(0, text.find(' ')) : text;
    const juce::ScopedLock l(stateLock);
    // Counted before the lists are searched, so a request lost through them still moves the
    // dropEvery rhythm on.
    ++requestCount;
    if (std::find(unanswered.begin(), unanswered.end(), path) != unanswered.end())
        return true;
    if (const auto lost = std::find(losing.begin(), losing.end(), path); lost != losing.end())
    {
        // One entry costs one request; a path entered twice loses two.
        losing.erase(lost);
        return true;
    }
    // With dropEvery 3 the third, sixth and ninth requests are lost. The test for 0 comes first to
    // keep the modulo from dividing by zero.
    return dropEvery > 0 && requestCount % dropEvery == 0;
}

void ConsoleStandin::answerKinfo(const Request&, const Client& from)
{
    send(from, Message("/kinfo") << options.address << options.name << options.model << options.firmware);
}

void ConsoleStandin::answerStatus(const Request&, const Client& from)
{
    send(from, Message("/status") << "active" << options.address << options.name);
}

void ConsoleStandin::keepRemote(const Request&, const Client& from)
{
    const juce::ScopedLock l(stateLock);
    const uint32_t now = juce::Time::getMillisecondCounter();
    // The sender's former entry goes as well and is added again with the new time. So a client
    // that renews finds room even when the list was full.
    const auto replacedOrStale = [&](const auto& r) {
        return r.first == from || elapsed(now, r.second) > options.remoteLifeMs;
    };
    remotes.erase(std::remove_if(remotes.begin(), remotes.end(), replacedOrStale), remotes.end());
    if (remotes.size() < subscriptionLimit)
        remotes.emplace_back(from, now);
    // The script's clock starts with the first "/kremote"; later ones leave it running.
    if (!scriptStarted)
    {
        scriptStarted = true;
        scriptStartMs = now;
    }
}

// The sender, then every other client that asked for changes lately.
std::vector<ConsoleStandin::Client> ConsoleStandin::echoTargets(const Client& sender)
{
    const juce::ScopedLock l(stateLock);
    const uint32_t now = juce::Time::getMillisecondCounter();
    std::vector<Client> targets;
    if (options.echoToSender)
        targets.push_back(sender);
    // The age is tested again here because stale entries stay in the list until the next
    // "/kremote" clears them.
    for (const auto& r : remotes)
        if (!(r.first == sender) && elapsed(now, r.second) <= options.remoteLifeMs)
            targets.push_back(r.first);
    return targets;
}

void ConsoleStandin::answerNode(const Request& request, const Client& from)
{
    if (!request.isString(0))
        return;
    const std::string path = withoutLeadingSlash(request.text(0));
    std::string line;
    {
        const juce::ScopedLock l(stateLock);
        // A line given through answerWith goes before what the tree would say.
        for (const auto& given : givenAnswers)
            if (given.first == path)
                line = given.second;
    }
    if (line.empty())
        line = nodeLine(path);
    // An unknown path gives an empty line and so no answer at all; the client sees a timeout.
    if (!line.empty())
        send(from, Message("node") << line);
}

// An uploaded node text: applied, and echoed to its sender, which takes the
// echo as the acknowledgement.
void ConsoleStandin::applyText(const Request& request, const Client& from)
{
    if (request.args.size() != 1 || !request.isString(0))
        return;
    // The echo repeats the text as it was sent, not the resulting values, and other clients are
    // told nothing.
    applyLine(request.text(0));
    send(from, Message("/") << request.text(0));
}

// A set is applied and the resulting value echoed; an address alone is a
// question and only its sender gets the value.
void ConsoleStandin::applyParameter(const Received& datagram, const Request& request, const Client& from)
{
    std::string answer;
    std::vector<std::string> consequences;
    {
        const juce::ScopedLock l(treeLock);
        // handle has made sure of the leading slash, which is skipped here.
        Cnode* target = tree->locateChild(request.address.c_str() + 1);
        if (target == nullptr)
            return;
        if (request.args.empty())
        {
            if (!target->isParam())
                return;
            char buffer[maxDatagram];
            const int n = static_cast<const Cparam*>(target)->getOscMessage(buffer);
            // A negative length turns into a huge size_t, which send turns away like any datagram
            // that is too long.
            send(from, buffer, static_cast<size_t>(n));
            return;
        }
        if (!osc_applyMessage(tree.get(), datagram.bytes.data(), static_cast<int>(datagram.bytes.size())))
            return;
        if (target->isParam())
        {
            const Cparam& p = *static_cast<const Cparam*>(target);
            // Encoded from the parameter, not copied from the request, so clients learn the value
            // as it was stored.
            answer = encode(p);
            if (p.parent == tree->action)
            {
                std::vector<const Cparam*> changed;
                // changed holds pointers into the tree, so the messages are encoded before
                // treeLock is given back and sent after it.
                perform(p, changed);
                for (const Cparam* c : changed)
                    consequences.push_back(encode(*c));
            }
        }
        else
            answer = datagram.bytes;
    }
    // The command's own echo goes out before the values it changed.
    consequences.insert(consequences.begin(), answer);
    sendToClients(consequences, from);
}

// The value has already been stored in the action by osc_applyMessage, and that stored value is
// what the rule gets.
void ConsoleStandin::perform(const Cparam& action, std::vector<const Cparam*>& changed)
{
    ActionContext context{ *tree, usbFiles, changed };
    for (const ActionRule& r : actionRules)
        if (tree->action->*r.action == &action)
            r.perform(context, action.value);
}

void ConsoleStandin::sendToClients(const std::vector<std::string>& messages, const Client& sender)
{
    for (const Client& c : echoTargets(sender))
        for (const std::string& m : messages)
            send(c, m);
}

// The show header and every entry in use, each as a node reply.
void ConsoleStandin::answerShowdump(const Request&, const Client& from)
{
    // The lines are gathered under treeLock, so the dump shows one state of the show, and are sent
    // once the lock is free.
    std::vector<std::string> lines;
    {
        const juce::ScopedLock l(treeLock);
        const Cshowfile* show = tree->show->showfile;
        const auto add = [&lines](Cnode* entry) {
            char buffer[nodeLineSize + 512];
            const int n = entry->getAllParams(buffer, 0, 0, nodeLineSize);
            if (n > 0)
                lines.emplace_back(buffer, static_cast<size_t>(n));
        };
        add(show->header);
        // A cue is in use when its number is not 0; scenes and snippets tell it by hasdata.
        for (Ccueentry* cue : show->cues)
            if (cue->numb->value != 0)
                add(cue);
        for (Csceneentry* scene : show->scenes)
            if (scene->hasdata->value != 0)
                add(scene);
        for (Cbitentry* snippet : show->snippets)
            if (snippet->hasdata->value != 0)
                add(snippet);
    }
    for (const std::string& line : lines)
        send(from, Message("node") << line);
}

// ---------------------------------------------------------------- subscriptions

// "/batchsubscribe" alias "/meters/N" selector selector rate
void ConsoleStandin::subscribeMeters(const Request& request, const Client& from)
{
    // The two selectors, arguments 2 and 3, must be present but are not looked at.
    if (request.args.size() != 5 || !request.isString(0) || !request.isString(1) || !request.isInt(4))
        return;
    const std::string path = request.text(1);
    const std::string prefix = "/meters/";
    // min keeps substr from throwing on a path shorter than the prefix; the digits are then empty
    // and the request is refused below.
    const std::string digits = path.substr(std::min(path.size(), prefix.size()));
    // At most two digits, and nothing but digits, keep std::stoi from throwing: "/meters/5"
    // passes, "/meters/123" does not.
    if (path.compare(0, prefix.size(), prefix) != 0 || digits.empty() || digits.size() > 2
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const int batch = std::stoi(digits);
    if (batch >= meterBatches)
        return;
    auto s = std::make_unique<Subscription>();
    s->client = from;
    s->alias = request.text(0);
    s->batch = batch;
    // The rate counts ticks: with a tick of 10 ms, rate 5 sends every 50 ms. Rates below 1 count
    // as 1 and those above 100 as 100.
    s->intervalMs = static_cast<uint32_t>(options.tickMs * std::clamp(request.args[4].i, 1, 100));
    addSubscription(std::move(s));
}

// "/formatsubscribe" alias path... first count rate
void ConsoleStandin::subscribeFormat(const Request& request, const Client& from)
{
    const size_t n = request.args.size();
    // The numbers are found from the end, since the count of paths varies: five arguments are the
    // alias, one path, first, count and rate.
    if (n < 5 || n > 4 + maxFormatPaths || !request.isInt(n - 3) || !request.isInt(n - 2) || !request.isInt(n - 1))
        return;
    auto s = std::make_unique<Subscription>();
    s->client = from;
    for (size_t i = 0; i < n - 3; ++i)
    {
        // One argument of the wrong type refuses the whole request, so no subscription with
        // shifted values comes about.
        if (!request.isString(i))
            return;
        if (i == 0)
            s->alias = request.text(i);
        else
            s->paths.push_back(request.text(i));
    }
    s->first = std::clamp(request.args[n - 3].i, 0, 1000);
    // The limit bounds the loop in blobFor, whatever number the client sends.
    s->count = std::clamp(request.args[n - 2].i, 0, 1000);
    s->intervalMs = static_cast<uint32_t>(options.tickMs * std::clamp(request.args[n - 1].i, 1, 100));
    addSubscription(std::move(s));
}

void ConsoleStandin::addSubscription(std::unique_ptr<Subscription> subscription)
{
    const uint32_t now = juce::Time::getMillisecondCounter();
    subscription->renewedMs = now;
    // Due at once, so the first blob goes out in the next round instead of after a whole interval.
    subscription->dueMs = now;
    const juce::ScopedLock l(stateLock);
    for (auto& s : subscriptions)
        if (s->client == subscription->client && s->alias == subscription->alias)
        {
            // Replaced in place, which also works when the list is full. The new request counts as
            // a renewal.
            s = std::move(subscription);
            return;
        }
    if (subscriptions.size() < subscriptionLimit)
        subscriptions.push_back(std::move(subscription));
}

// "/renew" alias, or "/renew" alone for every subscription of the client.
void ConsoleStandin::renew(const Request& request, const Client& from)
{
    // An argument that is not a string gives an empty alias too, and so renews all of the client's
    // subscriptions.
    const std::string alias = request.text(0);
    const uint32_t now = juce::Time::getMillisecondCounter();
    const juce::ScopedLock l(stateLock);
    // dueMs is left alone, so a renewal does not shift the rhythm of the blobs.
    for (auto& s : subscriptions)
        if (s->client == from && (alias.empty() || s->alias == alias))
            s->renewedMs = now;
}

// "/unsubscribe" alias, or "/unsubscribe" alone for every subscription.
void ConsoleStandin::unsubscribe(const Request& request, const Client& from)
{
    const std::string alias = request.text(0);
    const juce::ScopedLock l(stateLock);
    subscriptions.erase(std::remove_if(subscriptions.begin(), subscriptions.end(),
                                       [&](const std::unique_ptr<Subscription>& s) {
                                           return s->client == from && (alias.empty() || s->alias == alias);
                                       }),
                        subscriptions.end());
}

void ConsoleStandin::serveSubscriptions(uint32_t now)
{
    const juce::ScopedLock l(stateLock);
    // Old subscriptions are removed before silent is looked at, so they run out during a silence
    // too.
    subscriptions.erase(std::remove_if(subscriptions.begin(), subscriptions.end(),
                                       [&](const std::unique_ptr<Subscription>& s) {
                                           return elapsed(now, s->renewedMs) > options.subscriptionLifeMs;
                                       }),
                        subscriptions.end());
    if (silent)
        return;
    for (auto& s : subscriptions)
    {
        if (elapsed(now, s->dueMs) < 0)
            continue;
        // The alias chosen by the client is the address of the blob message.
        send(s->client, Message(s->alias.c_str()).blob(blobFor(*s, now)));
        // The next time is counted from the last due time, so small delays do not add up: due at
        // 100, served at 103, interval 50 gives 150. When a whole interval or more was missed, as
        // at 160, it starts afresh at 210 instead of sending a burst.
        s->dueMs = elapsed(now, s->dueMs) >= static_cast<int32_t>(s->intervalMs) ? now + s->intervalMs
                                                                                  : s->dueMs + s->intervalMs;
    }
}

// Blob data: a count word, then that many little-endian words. A formatted
// blob takes one word per value, a text field 32 bytes; "/**" paths stand for
// count children from first on, the USB names path for the names of entries
// first to count (the last); unknown paths give 0.
std::string ConsoleStandin::blobFor(const Subscription& s, uint32_t now) const
{
    std::string words;
    if (s.batch >= 0)
    {
        // The caller holds stateLock, which guards meterWords and movingMeters. With
        // stillMetersAtMs set, the moving meters stand at that time. The conditional yields a
        // temporary in both cases, which the reference keeps alive.
        const std::vector<uint32_t>& values =
            movingMeters ? movingMeterWords(s.batch, options.stillMetersAtMs >= 0 ? static_cast<uint32_t>(options.stillMetersAtMs) : now) : meterWords[static_cast<size_t>(s.batch)];
        // The blob has the batch's own size whatever was given to setMeterValues: missing values
        // are 0, surplus ones are left out.
        for (int i = 0; i < batchSize[static_cast<size_t>(s.batch)]; ++i)
            appendWord(words, i < static_cast<int>(values.size()) ? values[static_cast<size_t>(i)] : 0u);
    }
    else
    {
        // Taken while the caller holds stateLock. Code that holds treeLock must therefore not ask
        // for stateLock, or two threads could wait for each other for ever.
        const juce::ScopedLock l(treeLock);
        for (const std::string& path : s.paths)
        {
            const std::string wild = "/**";
            uint32_t usb = 0;
            if (path == usbNamesPath)
                words += usbNames(s.first, s.count);
            else if (usbWord(path, usb))
                appendWord(words, usb);
            else if (path.size() > wild.size() && path.compare(path.size() - wild.size(), wild.size(), wild) == 0)
            {
                const Cnode* node = tree->locateChild(path.c_str() + 1, static_cast<int>(path.size() - 4));
                // first counts from 1 and childAt from 0: first 3 and count 2 read children 2 and
                // 3. An unknown node still gives count words of 0, so the values after it keep
                // their places.
                for (int i = 0; i < s.count; ++i)
                    appendWord(words, valueWord(node == nullptr ? nullptr : node->childAt(s.first - 1 + i)));
            }
            else
            {
                const Cnode* node = tree->locateChild(storedPath(path) + 1);
                const Cparam* p = node != nullptr && node->isParam() ? static_cast<const Cparam*>(node) : nullptr;
                if (p != nullptr && p->kind == PARAM_STRING)
                {
                    std::string field(p->getStringRef());
                    // Shorter texts are filled up with zeros and longer ones cut, so the field
                    // takes 8 words. A text of 32 bytes or more has no terminator.
                    field.resize(textFieldSize, '\0');
                    words += field;
                }
                else
                    appendWord(words, valueWord(p));
            }
        }
    }
    std::string blob;
    // All pieces are whole words, so the division is exact: three values make 12 bytes, the count
    // 3 and a blob of 16 bytes.
    appendWord(blob, static_cast<uint32_t>(words.size() / 4));
    return blob + words;
}

// The result depends on batch and time alone, so a test can compute the words it expects for a
// given time.
std::vector<uint32_t> ConsoleStandin::movingMeterWords(int batch, uint32_t timeMs)
{
    if (batch < 0 || batch >= meterBatches)
        return {};
    const int words = batchSize[static_cast<size_t>(batch)];
    std::vector<uint32_t> out(static_cast<size_t>(words));
    if (batch < 15)
    {
        for (int i = 0; i < words; ++i)
        {
            // The sweep runs through the exponent, from 10^(-60/20) = 0.001 to 10^0 = 1; its
            // middle gives 10^(-30/20), about 0.032.
            const float level = static_cast<float>(std::pow(10.0, (-60.0 + 60.0 * sweep(timeMs, i, words)) / 20.0));
            // Copies the float's bits, not its value, into the word.
            std::memcpy(&out[static_cast<size_t>(i)], &level, sizeof level);
        }
        return out;
    }
    // From batch 15 on, a word carries two 16-bit values, the even one in the low half: values 2
    // and 3 share word 1.
    const int values = 2 * words;
    for (int i = 0; i < values; ++i)
    {
        // Made unsigned at 16 bits before it is widened; a negative value such as -2560 (0xF600)
        // would otherwise spread its sign over the other half of the word.
        const auto v = static_cast<uint16_t>(shortValue(batch, i, sweep(timeMs, i, values)));
        out[static_cast<size_t>(i / 2)] |= static_cast<uint32_t>(v) << (i % 2 == 0 ? 0 : 16);
    }
    return out;
}

void ConsoleStandin::setMovingMeters(bool on)
{
    const juce::ScopedLock l(stateLock);
    movingMeters = on;
}

// ---------------------------------------------------------------- USB stick

void ConsoleStandin::setUsbFiles(const std::vector<std::string>& names)
{
    const juce::ScopedLock l(treeLock);
    // Guarded by treeLock, like the tree, because blobs and track commands read the listing under
    // it.
    usbFiles.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(names.size(), usbEntryLimit)));
    // The stick counts as mounted when the listing has an entry. Clients are not sent a message
    // about it.
    tree->stat->usbmounted->setInt(usbFiles.empty() ? 0 : 1);
}

// False leaves word alone and lets blobFor go on to look the path up in the tree.
bool ConsoleStandin::usbWord(const std::string& path, uint32_t& word) const
{
    if (path == "/-usb/dir/maxpos")
        word = static_cast<uint32_t>(usbFiles.size());
    else if (path == "/-usb/dir/dirpos")
        word = 0;
    else
        return false;
    return true;
}

// 32 bytes per entry from first to last (from 1), empty past the listing.
std::string ConsoleStandin::usbNames(int first, int last) const
{
    std::string out;
    // last is an entry number, not a count: first 3 and last 5 give three names in 96 bytes.
    // usbNamesPerBlob caps the range so that the blob fits one datagram.
    for (int entry = std::max(1, first); entry <= last && entry < first + usbNamesPerBlob; ++entry)
    {
        std::string field = entry <= static_cast<int>(usbFiles.size()) ? usbFiles[static_cast<size_t>(entry - 1)] : "";
        field.resize(usbNameSize, '\0');
        out += field;
    }
    return out;
}

// ---------------------------------------------------------------- console-side changes

bool ConsoleStandin::sendChange(const std::string& line)
{
    std::vector<std::string> messages;
    {
        // Held from the change to the encoding, so the messages show the values just applied.
        // applyLine takes the same lock again, which a CriticalSection allows within one thread.
        const juce::ScopedLock l(treeLock);
        if (!applyLine(line))
            return false;
        const size_t start = line.find_first_not_of(" \t");
        const size_t end = line.find_first_of(" \t", start);
        const std::string path = withoutLeadingSlash(line.substr(start, end - start));
        const Cnode* node = tree->locateChild(path.c_str());
        if (node == nullptr)
            return false;
        if (node->isParam())
            messages.push_back(encode(*static_cast<const Cparam*>(node)));
        // A line for a whole node reports all parameters directly below it, also those that kept
        // their values; deeper levels are not reported.
        for (const Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
            if (c->isParam())
                messages.push_back(encode(*static_cast<const Cparam*>(c)));
    }
    Client last;
    {
        const juce::ScopedLock l(recordLock);
        last = lastClient;
    }
    // The client heard last takes the sender's place, so echoToSender decides whether it gets the
    // change. treeLock is free by now, since echoTargets takes stateLock.
    sendToClients(messages, last);
    return true;
}

void ConsoleStandin::setScript(std::vector<ScriptStep> steps)
{
    const juce::ScopedLock l(stateLock);
    script = std::move(steps);
    scriptSent = 0;
    // If a client has already started the clock, the new script counts from now; otherwise it
    // waits for the first "/kremote".
    if (scriptStarted)
        scriptStartMs = juce::Time::getMillisecondCounter();
}

size_t ConsoleStandin::scriptStepsSent() const
{
    const juce::ScopedLock l(stateLock);
    return scriptSent;
}

void ConsoleStandin::runScript(uint32_t now)
{
    // All steps due by now go out in one call, not one in each round.
    for (;;)
    {
        std::string line;
        {
            const juce::ScopedLock l(stateLock);
            // During a silence the due steps wait and then go out together. Stopping at the first
            // step not yet due relies on the order by time.
            if (silent || !scriptStarted || scriptSent >= script.size()
                || elapsed(now, scriptStartMs) < static_cast<int32_t>(script[scriptSent].atMs))
                return;
            // The line is copied and counted under the lock and sent without it, so setScript may
            // replace the script meanwhile. A step that cannot be applied counts as sent too.
            line = script[scriptSent++].line;
        }
        sendChange(line);
    }
}

// "1500 /ch/01/mix/on OFF" becomes a step at 1500 ms with the rest as its text. Empty lines and
// those beginning with '#' are skipped but counted in the line number of an error. After a
// failure, steps still holds the lines read before it.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error)
{
    // The lines stay bytes: a console's texts are 8-bit, and a framework
    // string would take them for UTF-8.
    const auto trimmed = [](const std::string& s) {
        // The carriage return is stripped with the blanks, so files with CR LF line ends read the
        // same.
        const size_t first = s.find_first_not_of(" \t\r");
        return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
    };
    steps.clear();
    std::istringstream lines(text);
    std::string raw;
    for (int n = 1; std::getline(lines, raw); ++n)
    {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        // Without a space the whole line is taken as the time and the change is empty, which is
        // refused below.
        const size_t space = std::min(line.find(' '), line.size());
        const std::string time = line.substr(0, space);
        const std::string change = trimmed(line.substr(space));
        // Nine digits at most, up to 999999999, keep std::stoul from throwing and the result
        // within 32 bits.
        if (time.find_first_not_of("0123456789") != std::string::npos || time.size() > 9 || change.empty())
        {
            error = "line " + std::to_string(n) + ": expected \"MILLISECONDS TEXTLINE\"";
            return false;
        }
        steps.push_back({ static_cast<uint32_t>(std::stoul(time)), change });
    }
    // runScript needs rising times, while the lines may stand in any order. A stable sort keeps
    // steps of the same time in the order of the text.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.atMs < b.atMs; });
    return true;
}

size_t ConsoleStandin::subscriptionCount() const
{
    const juce::ScopedLock l(stateLock);
    return subscriptions.size();
}

void ConsoleStandin::setMeterValues(int batch, const std::vector<float>& values)
{
    if (batch < 0 || batch >= meterBatches)
        return;
    std::vector<uint32_t> words(values.size());
    // The floats travel as their bit patterns. They show in blobs while the moving meters are off.
    std::memcpy(words.data(), values.data(), values.size() * sizeof(float));
    const juce::ScopedLock l(stateLock);
    meterWords[static_cast<size_t>(batch)] = std::move(words);
}

// ---------------------------------------------------------------- sending

void ConsoleStandin::send(const Client& to, const char* data, size_t size)
{
    // Empty data is what a Message that could not be built gives; a port of 0 or less means that
    // there is no client to send to.
    if (size == 0 || size > maxDatagram || to.port <= 0)
        return;
    const std::string bytes(data, size);
    const int fault = faultFor(NetworkFault::Way::out, bytes);
    if (fault == 0)
        return;
    if (fault > 0)
    {
        Held h;
        // Copied, because data may lie in a local buffer of the caller that is gone by the time
        // the datagram is released.
        h.datagram.bytes = bytes;
        h.peer = to;
        h.dueMs = juce::Time::getMillisecondCounter() + static_cast<uint32_t>(fault);
        const juce::ScopedLock l(faultLock);
        held.push_back(std::move(h));
        return;
    }
    write(to, data, size);
}

void ConsoleStandin::write(const Client& to, const char* data, size_t size)
{
    // Tests send from their own threads, and the lock keeps stop from closing the socket in the
    // middle of a write. Without a socket the datagram is simply left out.
    const juce::ScopedLock l(sendLock);
    if (socket != nullptr)
        socket->write(to.host, to.port, data, static_cast<int>(size));
}

bool ConsoleStandin::sendRaw(const std::string& bytes)
{
    Client to;
    {
        const juce::ScopedLock l(recordLock);
        to = lastClient;
    }
    return sendRawTo(to.host.toStdString(), to.port, bytes);
}

bool ConsoleStandin::sendRawTo(const std::string& host, int port, const std::string& bytes)
{
    // Holds to this machine as start does: a host outside 127.* is refused.
    if (port <= 0 || host.rfind("127.", 0) != 0 || bytes.empty() || bytes.size() > maxDatagram)
        return false;
    send(Client{ juce::String(host), port }, bytes);
    // True says that the datagram was handed to send; a fault may still lose or delay it.
    return true;
}

int ConsoleStandin::sendMalformedFlood(int count, int64_t seed, int burst)
{
    // The same seed gives the same datagrams in the same order, so a failing run can be repeated.
    juce::Random random(seed);
    int sent = 0;
    for (int i = 0; i < count; ++i)
    {
        if (sendRaw(malformedDatagram(random)))
            ++sent;
        // With burst 50 there is a pause of 1 ms after every fiftieth datagram, which gives the
        // receiver time to empty its queue; 0 sends without pauses.
        if (burst > 0 && (i + 1) % burst == 0)
            juce::Thread::sleep(1);
    }
    return sent;
}

std::string ConsoleStandin::malformedDatagram(juce::Random& random)
{
    // OSC strings end with at least one zero and fill up to a multiple of four: ",x" takes 4
    // bytes, a text of four characters 8.
    const auto pad = [](std::string s) {
        s.push_back('\0');
        while (s.size() % 4 != 0)
            s.push_back('\0');
        return s;
    };
    const auto blobOf = [](const char* address, uint32_t count, size_t words) {
        return blobDatagram(address, count, std::vector<uint32_t>(words, 0u));
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Draws 0 to 13; 13 has no label of its own and falls to the default.
    switch (random.nextInt(14))
    {
    case 0: // random bytes of any length
    {
        std::string s(static_cast<size_t>(1 + random.nextInt(64)), '\0');
        for (char& c : s)
            c = static_cast<char>(random.nextInt(256));
        return s;
    }
    case 1:
        return Message("/ch/01/mix/fader") << nan;
    case 2:
        return Message("/ch/02/mix/pan") << inf;
    case 3: // unknown type tag with a payload
        return pad("/ch/01/mix/fader") + pad(",x") + std::string(4, '\x7f');
    case 4: // string argument without its terminator
        return pad("/ch/01/config/name") + pad(",s") + "ABCDEFGH";
    case 5: // address without its terminator
        // The literal's closing zero is not part of the std::string, so none goes out.
        return std::string("/ch/01/mix/on/on/on");
    case 6:
        return Message("/no/such/node") << int32_t{ 5 };
    case 7: // meter count that disagrees with the blob
        return blobOf("meters/5", 26, 27);
    case 8:
        return blobOf("meters/17", 48, 48);
    case 9:
        return blobOf("meters/123", 4, 4);
    case 10: // states blob of 200 bytes
        // The count word and 49 values make 4 + 196 = 200 bytes.
        return blobOf("hidden/states", 49, 49);
    case 11: // solo blob with 40 values
        return blobOf("hidden/solo", 40, 40);
    case 12:
        return Message("node") << int32_t{ 7 };
    default: // blob whose size runs past the datagram
        // The size is big-endian, as OSC has it: 00 00 10 00 says 4096 bytes, where 8 follow. Its
        // length of 4 is given because the literal begins with a zero.
        return pad("hidden/prefs") + pad(",b") + std::string("\0\0\x10\0", 4) + std::string(8, '\0');
    }
}

// The count is written as given and not compared with words, so that blobs can be made whose count
// is wrong.
std::string ConsoleStandin::blobDatagram(const char* address, uint32_t count, const std::vector<uint32_t>& words)
{
    std::string data;
    appendWord(data, count);
    for (uint32_t w : words)
        appendWord(data, w);
    return Message(address).blob(data).bytes();
}

// ---------------------------------------------------------------- record

std::vector<std::string> Received::arguments() const
{
    // The stored bytes are parsed anew at each call. An integer 7 and a blob of 12 bytes give "7"
    // and "blob:12"; types without a text form give their tag letter. A bundle or a malformed
    // message gives an empty list, even if its first arguments were readable.
    std::vector<std::string> out;
    try
    {
        const osc::ReceivedPacket packet(bytes.data(), static_cast<osc::osc_bundle_element_size_t>(bytes.size()));
        if (packet.IsBundle())
            return {};
        const osc::ReceivedMessage message(packet);
        for (auto a = message.ArgumentsBegin(); a != message.ArgumentsEnd(); ++a)
        {
            if (a->IsString())
                out.emplace_back(a->AsString());
            else if (a->IsInt32())
                out.push_back(std::to_string(a->AsInt32()));
            else if (a->IsFloat())
                out.push_back(juce::String(a->AsFloat()).toStdString());
            else if (a->IsBlob())
            {
                const void* data = nullptr;
                osc::osc_bundle_element_size_t size = 0;
                a->AsBlob(data, size);
                out.push_back("blob:" + std::to_string(size));
            }
            else
                out.push_back(std::string(1, a->TypeTag()));
        }
    }
    catch (const osc::Exception&)
    {
        return {};
    }
    return out;
}

std::vector<Received> ConsoleStandin::received() const
{
    const juce::ScopedLock l(recordLock);
    // A copy, so the caller can go through it while the thread keeps recording.
    return record;
}

std::vector<Received> ConsoleStandin::receivedWith(const std::string& address) const
{
    std::vector<Received> out;
    const juce::ScopedLock l(recordLock);
    for (const Received& r : record)
        if (r.address == address)
            out.push_back(r);
    return out;
}

size_t ConsoleStandin::countOf(const std::string& address) const
{
    const juce::ScopedLock l(recordLock);
    const auto withAddress = [&](const Received& r) { return r.address == address; };
    return static_cast<size_t>(std::count_if(record.begin(), record.end(), withAddress));
}

bool ConsoleStandin::waitFor(const std::string& address, size_t count, int timeoutMs) const
{
    for (int waited = 0; waited < timeoutMs; waited += 5)
    {
        if (countOf(address) >= count)
            return true;
        juce::Thread::sleep(5);
    }
    // A last look covers what came in during the final sleep, and a timeout of 0. The count runs
    // from the last clearReceived and includes datagrams that were dropped.
    return countOf(address) >= count;
}

void ConsoleStandin::clearReceived()
{
    const juce::ScopedLock l(recordLock);
    record.clear();
}

void ConsoleStandin::setSilent(bool s)
{
    const juce::ScopedLock l(stateLock);
    silent = s;
}

void ConsoleStandin::setUnanswered(const std::vector<std::string>& paths)
{
    const juce::ScopedLock l(stateLock);
    // The new list replaces the old one, so an empty list makes all paths answer again. The slash
    // is removed because dropThisRequest compares without it.
    unanswered.clear();
    for (const std::string& p : paths)
        unanswered.push_back(withoutLeadingSlash(p));
}

void ConsoleStandin::loseNextAnswer(const std::string& path)
{
    const juce::ScopedLock l(stateLock);
    // Entries add up and are used one by one.
    losing.push_back(withoutLeadingSlash(path));
}

void ConsoleStandin::answerWith(const std::string& line)
{
    const std::string path = withoutLeadingSlash(line.substr(0, line.find(' ')));
    const juce::ScopedLock l(stateLock);
    // A later line for the same path takes the place of the earlier one.
    givenAnswers.erase(std::remove_if(givenAnswers.begin(), givenAnswers.end(),
                                      [&](const auto& given) { return given.first == path; }),
                       givenAnswers.end());
    givenAnswers.emplace_back(path, line);
}

void ConsoleStandin::setDropEvery(int n)
{
    const juce::ScopedLock l(stateLock);
    // 0 or less turns dropping off.
    dropEvery = std::max(0, n);
    // Counting starts afresh, so the n-th request from now on is the first to be lost.
    requestCount = 0;
}

// ---------------------------------------------------------------- tree

Cparam* ConsoleStandin::findParam(const std::string& path) const
{
    // Takes no lock itself: callers hold treeLock and keep it while they use the pointer.
    Cnode* node = tree->locateChild(withoutLeadingSlash(path).c_str());
    return node != nullptr && node->isParam() ? static_cast<Cparam*>(node) : nullptr;
}

bool ConsoleStandin::setValue(const std::string& path, const std::string& text)
{
    const juce::ScopedLock l(treeLock);
    Cparam* p = findParam(path);
    // A missing parameter gives false; one that is not a text reads its value from text through
    // setString.
    if (p == nullptr || p->kind != PARAM_STRING)
        return p != nullptr && p->setString(text.c_str(), static_cast<int>(text.size()));
    // A name is any text, as a set over the network gives it: one that
    // begins with a backslash too, which a text line's token would not set.
    char buffer[maxDatagram];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    stream << osc::BeginMessage(p->path) << text.c_str() << osc::EndMessage;
    return osc_applyMessage(tree.get(), stream.Data(), static_cast<int>(stream.Size()));
}

std::string ConsoleStandin::getValue(const std::string& path) const
{
    const juce::ScopedLock l(treeLock);
    const Cparam* p = findParam(path);
    if (p == nullptr)
        return {};
    // A text is given back as it is stored, while other kinds are formatted by getString.
    if (p->kind == PARAM_STRING)
        return p->getStringRef();
    char buffer[256];
    const int n = p->getString(buffer);
    return std::string(buffer, static_cast<size_t>(std::max(0, n)));
}

bool ConsoleStandin::getIndex(const std::string& path, int& index) const
{
    const juce::ScopedLock l(treeLock);
    const Cparam* p = findParam(path);
    if (p == nullptr)
        return false;
    // Without such a parameter index keeps its value, so a caller can tell a missing one from a
    // stored 0 by the result alone.
    index = p->value;
    return true;
}

bool ConsoleStandin::applyLine(const std::string& line)
{
    const juce::ScopedLock l(treeLock);
    // Each line starts at the root, so no position carries over from the line before.
    Cnode* current = tree.get();
    return tree->processLine(line.c_str(), &current);
}

std::string ConsoleStandin::nodeLine(const std::string& path) const
{
    const juce::ScopedLock l(treeLock);
    Cnode* node = tree->locateChild(withoutLeadingSlash(path).c_str());
    if (node == nullptr)
        return {};
    char buffer[nodeLineSize + 512];
    const int n = node->getAllParams(buffer, 0, 0, nodeLineSize);
    // A negative length gives an empty line, the same as an unknown path.
    return std::string(buffer, static_cast<size_t>(std::max(0, n)));
}
} // namespace standin
