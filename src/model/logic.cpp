/*
 * Implements the parameter tree: linking nodes, giving them paths, finding them by path, and
 * reading, converting and changing the values in its leaves. Nodes are built and appended first,
 * then createPath runs once on the top node, because it lays out the paths of the nodes present at
 * that moment. Numeric setters turn their input into an index, clamp it and end in store, while
 * texts end in setText. Both skip values that change nothing, call update on the parent and then
 * notify, which climbs from the parameter to the first ancestor that yields a message record and
 * puts it in the ui::qmain queue.
 */
#include "logic.h"

#include "logging.h"
#include "os_msg.h"
#include "replyguard.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <string>

// Indexed by the Tunit codes, so the order here must follow that enum.
const char* const unit[9] = { " ", " ms", " s", " Hz", " dB", " %", " ft", " m", " kHz" };

namespace
{
// Shared placeholder for nodes without a path. deletePaths recognises it by its address, so it is
// never passed to delete.
char emptyPath[1] = { 0 };

// Converts a computed index to int without undefined behaviour for values
// out of range; NaN is the caller's to reject first.
int toIndex(double x)
{
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

int roundIndex(double x) { return toIndex(std::trunc(x + 0.5)); }

// Saturates to the int range before clamping, because Cparam::clamp takes an int. Cut down
// directly, 4294967295 would become -1 and land at the low end of the range instead of at max.
int clampWide(const Cparam& p, int64_t v)
{
    if (v > std::numeric_limits<int>::max())
        v = std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        v = std::numeric_limits<int>::min();
    return p.clamp(static_cast<int>(v));
}
} // namespace

// Set elements never move, so the returned pointer stays valid as further names are added, and
// equal names share one pointer. myspf is given no buffer size, so the formatted name must fit in
// 64 bytes with its terminator.
const char* node_name(const char* format, int number)
{
    static std::mutex lock;
    static std::set<std::string> names;
    char text[64];
    myspf(text, format, number);
    const std::lock_guard<std::mutex> guard(lock);
    return names.insert(text).first->c_str();
}

// ---------------------------------------------------------------- Cnode

int Cnode::numnodes = 0;

// A child pointer to the node itself marks an empty ring, which is what firstChild tests. The name
// is kept as a pointer, not copied, so it must outlive the node.
Cnode::Cnode(const char* nodeName, int nodeKind, int nodeIndex)
    : next(nullptr), child(this), parent(nullptr), kind(nodeKind), index(nodeIndex), name(nodeName),
      path(emptyPath)
{
    ++numnodes;
}

// Goes through a real sMSG so that the bytes lie exactly where post expects them when it copies
// the head back into a record.
uint64_t Cnode::makeHead(uint8_t msgKind, uint8_t type, uint16_t msgIndex)
{
    sMSG m{};
    m.kind = msgKind;
    m.type = type;
    m.index = msgIndex;
    uint64_t head = 0;
    std::memcpy(&head, static_cast<const void*>(&m), sizeof head);
    return head;
}

// Keeps the ring rule that the last child's next is the parent; nextSibling detects the end that
// way. A node may sit in one ring only, since its next and parent are overwritten here. Child
// order matters, because text lines and OSC arguments are assigned by it.
void Cnode::appendChild(Cnode* c)
{
    c->parent = this;
    c->next = this;
    if (child == this)
    {
        child = c;
        return;
    }
    Cnode* last = child;
    while (last->next != this)
        last = last->next;
    last->next = c;
}

// Counts from 0 and returns null past the last child.
Cnode* Cnode::childAt(int position) const
{
    Cnode* c = firstChild();
    for (int i = 0; c != nullptr && i < position; ++i)
        c = c->nextSibling();
    return c;
}

int Cnode::childCount() const
{
    int n = 0;
    for (Cnode* c = firstChild(); c != nullptr; c = c->nextSibling())
        ++n;
    return n;
}

namespace
{
// Sets the path lengths of node's descendants, a child's path being its
// parent's, a slash unless that ends in one, and its name; returns the bytes
// their paths take with terminators. last is the last character of node's
// path.
size_t measurePaths(Cnode& node, char last)
{
    // Under a top node named "/" a child becomes "/ch", not "//ch". Under a top node with an empty
    // name the slash is added and the result is again "/ch".
    const bool slash = node.pathlen > 0 && last == '/';
    size_t bytes = 0;
    for (Cnode* c = node.firstChild(); c != nullptr; c = c->nextSibling())
    {
        const int nameLength = static_cast<int>(std::strlen(c->name));
        c->pathlen = node.pathlen + (slash ? 0 : 1) + nameLength;
        // Under "/", a child "ch" with a child "01" needs 4 bytes for "/ch" and 7 for "/ch/01", 11
        // in all. An empty name leaves a path that ends in a slash, hence the '/' passed down.
        bytes += static_cast<size_t>(c->pathlen) + 1 + measurePaths(*c, nameLength > 0 ? c->name[nameLength - 1] : '/');
    }
    return bytes;
}

// Writes the measured paths of node's descendants one after another from
// store on; returns the end of what was written.
char* writePaths(const Cnode& node, char* store)
{
    const bool slash = node.pathlen > 0 && node.path[node.pathlen - 1] == '/';
    for (Cnode* c = node.firstChild(); c != nullptr; c = c->nextSibling())
    {
        // Recovers the name length from the measured lengths: "/ch/01" below "/ch" gives 6 - 3 - 1
        // = 2. This must use the same slash rule as measurePaths, or the block would be overrun.
        const int nameLength = c->pathlen - node.pathlen - (slash ? 0 : 1);
        c->path = store;
        store += c->pathlen + 1;
        std::memcpy(c->path, node.path, static_cast<size_t>(node.pathlen));
        if (!slash)
            c->path[node.pathlen] = '/';
        std::memcpy(c->path + c->pathlen - nameLength, c->name, static_cast<size_t>(nameLength) + 1);
        // A node's own path has to be complete before this call, because its children copy it as
        // their prefix.
        store = writePaths(*c, store);
    }
    return store;
}
} // namespace

// One block, not one allocation for each of the tens of thousands of nodes.
void Cnode::createPath()
{
    // A node that already has a path keeps it, and it becomes the prefix for everything below.
    if (path[0] == 0)
    {
        pathlen = static_cast<int>(std::strlen(name));
        path = new char[pathlen + 1];
        std::memcpy(path, name, static_cast<size_t>(pathlen) + 1);
    }
    const size_t bytes = measurePaths(*this, pathlen > 0 ? path[pathlen - 1] : 0);
    if (bytes > 0)
        writePaths(*this, new char[bytes]);
}

// The block starts with the first child's path.
void Cnode::deletePaths(Cnode* top)
{
    // Freeing the first child's path frees the whole block, so top must be the node createPath was
    // called on. The nodes below keep dangling path pointers afterwards. The comparison with
    // emptyPath covers a tree that never got paths.
    if (Cnode* first = top->firstChild(); first != nullptr && first->path != emptyPath)
        delete[] first->path;
    if (top->path != emptyPath)
        delete[] top->path;
}

Cnode* Cnode::locateChild(const char* relpath) const
{
    // A null path counts as empty and yields this node.
    return locateChild(relpath, relpath == nullptr ? 0 : static_cast<int>(std::strlen(relpath)));
}

Cnode* Cnode::locateChild(const char* s, int n) const
{
    const Cnode* current = this;
    for (;;)
    {
        // Each leading dot climbs one level and takes a directly following slash with it, so
        // "../x" climbs two levels and then looks for x. At the root a dot is not consumed and is
        // matched as part of a name.
        while (n > 0 && s[0] == '.' && current->parent != nullptr)
        {
            current = current->parent;
            const int skip = (n >= 2 && s[1] == '/') ? 2 : 1;
            s += skip;
            n -= skip;
        }
        if (n <= 0)
            return const_cast<Cnode*>(current);
        int length = 0;
        while (length < n && s[length] != 0 && s[length] != ' ' && s[length] != '/')
            ++length;
        // An empty segment ends the search at the node reached so far. A path with a leading slash
        // therefore yields the starting node, so callers pass relative paths.
        if (length == 0)
            return const_cast<Cnode*>(current);
        Cnode* found = nullptr;
        // The first letters are compared first: most siblings differ there,
        // and a text applied at start looks up thousands of paths.
        for (Cnode* c = current->firstChild(); c != nullptr; c = c->nextSibling())
            if (c->name[0] == s[0] && std::strncmp(c->name, s, static_cast<size_t>(length)) == 0 &&
                c->name[length] == 0)
            {
                found = c;
                break;
            }
        // A blank ends the path as the end of the text does, so "ch/01 5" finds "ch/01" and the
        // values behind it are ignored.
        if (found == nullptr || length >= n || s[length] != '/')
            return found;
        current = found;
        s += length + 1;
        n -= length + 1;
    }
}

bool path_isPlain(const char* path, int length)
{
    // True at the start so that the very first segment is checked too; a dot inside a segment, as
    // in "a.b", is allowed.
    bool segmentStart = true;
    for (int i = 0; i < length && path[i] != 0; ++i)
    {
        if (segmentStart && path[i] == '.')
            return false;
        segmentStart = path[i] == '/';
    }
    return true;
}

namespace
{
// A depth rather than a flag, so that the end of an inner ConsoleOrigin does not cancel an outer
// one on the same thread.
thread_local int consoleOriginDepth = 0;
}

ConsoleOrigin::ConsoleOrigin(bool activate) : counted(activate)
{
    // An inactive object leaves the depth alone, and counted makes the destructor do the same, so
    // the two stay balanced.
    if (counted)
        ++consoleOriginDepth;
}

ConsoleOrigin::~ConsoleOrigin()
{
    if (counted)
        --consoleOriginDepth;
}

bool ConsoleOrigin::active() { return consoleOriginDepth > 0; }

void Cnode::notify(Cparam* p) { post(p, ConsoleOrigin::active()); }

void Cnode::oscNotify(Cparam* p) { post(p, true); }

void Cnode::post(Cparam* p, bool fromConsole)
{
    for (Cnode* n = this; n != nullptr; n = n->parent)
    {
        // Has to come before the test for a non-zero head, which would otherwise decode this
        // marker as a record.
        if (n->head == HEAD_PASS_TO_PARENT)
            continue;
        sMSG m{};
        if (n->head != 0)
        {
            std::memcpy(static_cast<void*>(&m), &n->head, sizeof n->head);
            // A ready-made head whose kind byte is 0 swallows the change: nothing is posted and no
            // further ancestor is asked.
            if (m.kind == 0)
                return;
            // Only plain notifications are relabelled; ready-made records of other kinds go out
            // the same whatever the origin.
            if (fromConsole && m.kind == MSG_NOTIFY)
                m.kind = MSG_OSCNOTIFY;
            m.payload = n->headPayload;
        }
        else if (n->kind < 192)
        {
            // Ordinary group nodes send their own kind and index with the parameter as payload.
            // Parameters have kinds above 192 and, without a head, fall through to their parent.
            m.kind = fromConsole ? MSG_OSCNOTIFY : MSG_NOTIFY;
            m.type = static_cast<uint8_t>(n->kind);
            m.index = static_cast<uint16_t>(n->index & 0xFFFF);
            m.payload = p;
        }
        else
            continue;
        // An editor change waiting in the queue counts as sent after any
        // request that is out now.
        if (!fromConsole)
            replyGuard.stamp(p);
        if (ui::qmain != nullptr)
            ui::qmain->sendMessagePos(&m, true);
        return;
    }
}

// ---------------------------------------------------------------- Cparam

Cparam::Cparam(const char* paramName, int paramKind, int paramIndex) : Cnode(paramName, paramKind, paramIndex) {}

Cparam::~Cparam()
{
    // Only the string kind owns its data; for the other kinds it points to a format or choice
    // texts that belong to the caller.
    if (kind == PARAM_STRING)
        delete[] static_cast<const char*>(data);
}

Cparam* Cparam::makeInt(const char* n, int i, int lo, int hi, const char* format, int unitCode)
{
    auto* p = new Cparam(n, PARAM_INT, i);
    p->reconfigure(PARAM_INT, lo, hi, 0, 0, format, 0, unitCode);
    return p;
}

Cparam* Cparam::makeEnum(const char* n, int i, const char* const* texts, int textCount)
{
    auto* p = new Cparam(n, PARAM_ENUM, i);
    p->reconfigure(PARAM_ENUM, 0, textCount - 1, 0, 0, texts, textCount, UNIT_NONE);
    return p;
}

Cparam* Cparam::makeLin(const char* n, int i, int hi, float lo, float top, const char* format, int unitCode)
{
    auto* p = new Cparam(n, PARAM_LIN, i);
    p->reconfigure(PARAM_LIN, 0, hi, lo, top, format, 0, unitCode);
    return p;
}

Cparam* Cparam::makeLog(const char* n, int i, int hi, float lo, float step, const char* format, int unitCode)
{
    // The value at index i is lo * exp(i * step). For 20 to 20000 in 200 steps, step is ln(1000) /
    // 200, about 0.03454.
    auto* p = new Cparam(n, PARAM_LOG, i);
    p->reconfigure(PARAM_LOG, 0, hi, lo, step, format, 0, unitCode);
    return p;
}

Cparam* Cparam::makeString(const char* n, int i, int maxLength)
{
    auto* p = new Cparam(n, PARAM_STRING, i);
    p->reconfigure(PARAM_STRING, 0, maxLength, 0, 0, nullptr, 0, UNIT_NONE);
    return p;
}

Cparam* Cparam::makeFader(const char* n, int i, int hi)
{
    auto* p = new Cparam(n, PARAM_FADER, i);
    p->reconfigure(PARAM_FADER, 0, hi, 0, 0, "#f", 0, UNIT_DB);
    return p;
}

Cparam* Cparam::makeLevel(const char* n, int i, int hi)
{
    auto* p = new Cparam(n, PARAM_LEVEL, i);
    p->reconfigure(PARAM_LEVEL, 0, hi, 0, 0, "#l", 0, UNIT_DB);
    return p;
}

void Cparam::reconfigure(int newKind, int newMin, int newMax, float newFmin, float newFmax, const void* newData,
                         int newCount, int unitCode)
{
    // Tests the old kind, so this must happen before kind is overwritten. Any text held so far is
    // lost.
    if (kind == PARAM_STRING)
        delete[] static_cast<const char*>(data);
    kind = newKind;
    min = newMin;
    max = newMax;
    fmin = newFmin;
    fmax = newFmax;
    count = newCount;
    unit = unitCode;
    data = newData;
    if (kind == PARAM_STRING)
    {
        auto* text = new char[static_cast<size_t>(max < 0 ? 0 : max) + 1];
        text[0] = 0;
        data = text;
    }
    else if (value < min || value > max)
        value = clamp(value);
}

void Cparam::update()
{
    if (parent != nullptr)
    {
        parent->update();
        parent->update(index);
    }
}

void Cparam::store(int v)
{
    // An equal value is skipped only once the parameter is valid, so the first store always goes
    // through, even for index 0. Callers clamp beforehand.
    if (v == value && valid)
        return;
    value = v;
    valid = true;
    // Runs before notify so that whatever the parent derives from the value is up to date when the
    // message is queued.
    update();
    notify(this);
}

void Cparam::setInt(int v) { store(clamp(v)); }

// The sum is formed in 64 bits, so a large delta stops at the range limit instead of overflowing.
void Cparam::adjust(int delta) { store(clampWide(*this, static_cast<int64_t>(value) + delta)); }

void Cparam::flip() { store(clamp(value == 0 ? 1 : 0)); }

int Cparam::indexFromFloat(float d) const
{
    const double m = max;
    switch (kind)
    {
    case PARAM_INT:
    case PARAM_ENUM:
        return roundIndex(d);
    case PARAM_LIN:
    {
        if (fmax == fmin)
            return min;
        // With fmin -12, fmax 12 and max 48, a value of 3 gives 15 * 48 / 24 = 30.
        const float q = (d - fmin) * static_cast<float>(max) / (fmax - fmin);
        return roundIndex(q);
    }
    case PARAM_LOG:
    {
        // Keeps the logarithm and the division defined; written as !(d > 0) so that NaN is caught
        // as well.
        if (fmin <= 0.0f || fmax == 0.0f || !(d > 0.0f))
            return min;
        const float q = std::log(d / fmin) / fmax;
        return roundIndex(q);
    }
    case PARAM_FADER:
    case PARAM_LEVEL:
        // Four straight segments that meet at -10, -30 and -60 dB. With max 1023, 0 dB gives
        // 767.25 and so index 767, and -10 dB gives 511.5, rounded to 512. Values above 10 dB
        // exceed max here and are clamped by setInt.
        if (d >= -10.0f)
            return roundIndex(m * (d + 30.0) / 40.0);
        if (d >= -30.0f)
            return roundIndex(m * (d + 50.0) / 80.0);
        if (d >= -60.0f)
            return roundIndex(m * (d + 70.0) / 160.0);
        if (d > -90.0f)
            return roundIndex(m * (d + 90.0) / 480.0);
        return 0;
    default:
        return value;
    }
}

void Cparam::setFloat(float d)
{
    if (kind == PARAM_STRING || kind < PARAM_INT || kind > PARAM_LEVEL || std::isnan(d))
        return;
    setInt(indexFromFloat(d));
}

float Cparam::getFloat() const
{
    const double i = value;
    const double m = max;
    switch (kind)
    {
    case PARAM_INT:
    case PARAM_ENUM:
        return static_cast<float>(value);
    case PARAM_LIN:
        if (max == 0)
            return fmin;
        return fmin + static_cast<float>(value) * (fmax - fmin) / static_cast<float>(max);
    case PARAM_LOG:
        return fmin * std::exp(static_cast<float>(value) * fmax);
    case PARAM_FADER:
    case PARAM_LEVEL:
        // Index 0 means off and reads as -144 rather than the -90 the lowest segment would give.
        if (max <= 0 || value == 0)
            return -144.0f;
        // The inverse of the segments in indexFromFloat, so both must change together. With max
        // 160 the limits are 80, 40 and 10, which give exactly -10, -30 and -60 dB.
        if (value >= (max + 1) / 2)
            return static_cast<float>(i * 40.0 / m - 30.0);
        if (value >= (max + 1) / 4)
            return static_cast<float>(i * 80.0 / m - 50.0);
        if (value >= (max + 1) / 16)
            return static_cast<float>(i * 160.0 / m - 70.0);
        return static_cast<float>(i * 480.0 / m - 90.0);
    default:
        return 0.0f;
    }
}

void Cparam::getFloatRange(float& low, float& high) const
{
    switch (kind)
    {
    case PARAM_INT:
    case PARAM_ENUM:
        low = static_cast<float>(min);
        high = static_cast<float>(max);
        return;
    case PARAM_LIN:
        low = fmin;
        high = fmax;
        return;
    case PARAM_LOG:
        low = fmin;
        // For this kind fmax holds the step, not the top value, so the upper end is computed from
        // max.
        high = fmin * std::exp(static_cast<float>(max) * fmax);
        return;
    case PARAM_FADER:
    case PARAM_LEVEL:
        low = -144.0f;
        high = 10.0f;
        return;
    default:
        low = high = 0.0f;
    }
}

int64_t Cparam::valueCount() const
{
    switch (kind)
    {
    case PARAM_INT:
        // Widened first, because the span of the full int range does not fit in an int. A range of
        // -6 to 6 gives 13.
        return std::llabs(static_cast<int64_t>(max) - min) + 1;
    case PARAM_ENUM:
    case PARAM_LIN:
    case PARAM_LOG:
    case PARAM_FADER:
    case PARAM_LEVEL:
        return static_cast<int64_t>(max) + 1;
    default:
        return max;
    }
}

const char* Cparam::getStringRef() const
{
    if (kind == PARAM_ENUM)
    {
        const auto* texts = static_cast<const char* const*>(data);
        return (texts != nullptr && value >= 0 && value < count) ? texts[value] : "";
    }
    // This is the live buffer: setText overwrites it and reconfigure frees it, so callers should
    // not hold on to the pointer.
    if (kind == PARAM_STRING)
        return static_cast<const char*>(data);
    return "";
}

// No size is passed, so out must have room for the longest result; for the string kind that is max
// + 1 bytes.
int Cparam::getString(char* out) const
{
    switch (kind)
    {
    case PARAM_INT:
        return myspf(out, static_cast<const char*>(data), value);
    case PARAM_ENUM:
    case PARAM_STRING:
    {
        const char* text = getStringRef();
        const size_t length = std::strlen(text);
        std::memcpy(out, text, length + 1);
        return static_cast<int>(length);
    }
    case PARAM_LIN:
    case PARAM_LOG:
        return myspf(out, static_cast<const char*>(data), static_cast<double>(getFloat()));
    case PARAM_FADER:
    case PARAM_LEVEL:
    {
        const float d = getFloat();
        // With max 1023, index 767 is about -0.01 dB; this shows it as a plain zero without a
        // sign.
        if (d > -0.1f && d < 0.1f)
            return myspf(out, "  0.0");
        if (d > -90.0f)
            return myspf(out, "%+5.1f", static_cast<double>(d));
        return myspf(out, "  -oo");
    }
    default:
        out[0] = 0;
        return 0;
    }
}

bool Cparam::setIntegerToken(const char* text, int length)
{
    int64_t v = 0;
    if (myatoll(&v, text, length) == 0)
        return false;
    store(clampWide(*this, v));
    return true;
}

bool Cparam::setChoice(const char* text, int length)
{
    if (length > 0 && text[0] == '#')
    {
        int v = 0;
        const int used = myatoi(&v, text + 1, length - 1);
        // A single consumed character counts only if it is a digit, so a lone sign or prefix after
        // "#" does not select a choice.
        const bool digitRead = used > 1 || (used == 1 && text[1] >= '0' && text[1] <= '9');
        if (!digitRead)
            return false;
        setInt(v);
        return true;
    }
    const auto* texts = static_cast<const char* const*>(data);
    // Bounded by both the range and the number of texts, so neither an unreachable choice nor
    // memory past the array is looked at.
    const int last = max < count - 1 ? max : count - 1;
    for (int i = 0; texts != nullptr && i <= last; ++i)
        if (static_cast<int>(std::strlen(texts[i])) == length && std::memcmp(texts[i], text, length) == 0)
        {
            setInt(i);
            return true;
        }
    return false;
}

namespace
{
// A stored text must never break the line format it is written in: control
// characters (line breaks above all) become blanks, double quotes become
// single quotes. Every other byte stays as it is: the Latin-1 letters, and
// 0x7F, which the text line format carries as any letter and an uploaded
// line takes to the console as it is.
char textChar(char c)
{
    // Where char is signed, Latin-1 letters are negative and would pass for control characters
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20)
        return ' ';
    return c == '"' ? '\'' : c;
}
} // namespace

void Cparam::setText(const char* text, int length, bool fromConsole)
{
    char* buffer = static_cast<char*>(const_cast<void*>(data));
    if (buffer == nullptr || max < 0)
        return;
    const int limit = length < max ? length : max;
    int n = 0;
    bool same = valid;
    // Compares converted characters, since that is what the buffer holds. A converted character is
    // never 0, so same turns false at the buffer's terminator and nothing behind it is read.
    for (; n < limit && text[n] != 0; ++n)
        same = same && buffer[n] == textChar(text[n]);
    // The terminator test catches a new text that is only the beginning of the old one, such as
    // "Vox" replacing "Vox 2".
    if (same && buffer[n] == 0)
        return;
    for (int i = 0; i < n; ++i)
        buffer[i] = textChar(text[i]);
    buffer[n] = 0;
    valid = true;
    update();
    if (fromConsole)
        oscNotify(this);
    else
        notify(this);
}

bool Cparam::parseNumber(const char* text, int length, float& result) const
{
    if (length <= 0)
        return false;
    double v = 0.0;
    double weight = 0.1;
    bool fraction = false;
    bool negative = false;
    const char first = text[0];
    if (first == '-')
        negative = true;
    else if (first == '.' || first == ',')
        fraction = true;
    else if (first == 'k')
    {
        fraction = true;
        weight = 100.0;
    }
    else if (first >= '0' && first <= '9')
        v = first - '0';
    else if (first != '+')
        return false;
    for (int i = 1; i < length; ++i)
    {
        const char ch = text[i];
        if (ch == '.' || ch == ',')
            fraction = true;
        else if (ch >= '0' && ch <= '9')
        {
            if (fraction)
            {
                v += (ch - '0') * weight;
                weight /= 10.0;
            }
            else
                v = v * 10.0 + (ch - '0');
        }
        else if (ch == 'k' && !fraction)
        {
            // The k stands in for the decimal point: "1k50" becomes 1000, then 5 * 100 and 0 * 10
            // are added, giving 1500. A leading k works alike, so "k5" is 500.
            v *= 1000.0;
            fraction = true;
            weight = 100.0;
        }
        else
            break;
    }
    result = static_cast<float>(negative ? -v : v);
    return true;
}

bool Cparam::setString(const char* text, int length)
{
    // A leading backslash leaves the value untouched and still reports success.
    if (length > 0 && text[0] == '\\')
        return true;
    switch (kind)
    {
    case PARAM_INT:
        return setIntegerToken(text, length);
    case PARAM_ENUM:
        return setChoice(text, length);
    case PARAM_STRING:
        setText(text, length, false);
        return true;
    case PARAM_FADER:
    case PARAM_LEVEL:
        // Must be caught before parseNumber, which would take the minus sign, stop at the "o" and
        // return zero, setting the fader to 0 dB instead of off.
        if (length >= 3 && std::memcmp(text, "-oo", 3) == 0)
        {
            setInt(0);
            return true;
        }
        [[fallthrough]];
    case PARAM_LIN:
    case PARAM_LOG:
    {
        float d = 0.0f;
        if (!parseNumber(text, length, d))
            return false;
        setFloat(d);
        return true;
    }
    default:
        return false;
    }
}
