// The parameter tree: inner nodes group values, leaves (Cparam) hold one value
// each as an integer index. Every node knows its full OSC path, so the tree is
// addressed with the console's own paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace juce
{
class CriticalSection;
class File;
}

// Node kinds carried in change records; parameter kinds start at 193.
enum Tnodetype : int
{
    NODE_ROOT = 0,
    NODE_CH = 1,
    NODE_AUXIN = 2,
    NODE_FXRTN = 3,
    NODE_BUS = 4,
    NODE_MAIN = 5,
    NODE_MTX = 6,
    NODE_CONFIG = 7,
    NODE_DELAY = 8,
    NODE_PREAMP = 9,
    NODE_GATE = 10,
    NODE_DYN = 11,
    NODE_INSERT = 12,
    NODE_FILTER = 13,
    NODE_EQ = 14,
    NODE_BAND = 15,
    NODE_SEND = 16,
    NODE_MIX = 17,
    NODE_AUTOMIX = 18,
    NODE_DCA = 19,
    NODE_FX = 20,
    NODE_PAR = 21,
    NODE_CHLINK = 22,
    NODE_PAGE = 23,
    NODE_SCREEN = 24,
    NODE_MUTE = 25,
    NODE_OUTPUT = 26,
    NODE_MONO = 27,
    NODE_LINKCFG = 28,
    NODE_AES50 = 29,
    NODE_HEADAMP = 30,
    NODE_ROUTING = 31,
    NODE_SOLO = 32,
    NODE_SOLOSW = 33,
    NODE_TALK = 34,
    NODE_OSC = 35,
    NODE_USERCTRL = 36,
    NODE_USERPAR = 37,
    NODE_TAPE = 38,
    NODE_CARD = 39,
    NODE_LIBS = 40,
    NODE_SHOW = 41,
    NODE_PREFS = 42,
    NODE_ACTION = 43,
    NODE_UV = 44,
    NODE_AMIXENABLE = 45,
    NODE_LOCAL = 46,
    NODE_GUIPREFS = 47,
    NODE_MIDI = 48,
    NODE_PLAIN = 49,

    PARAM_INT = 193,
    PARAM_ENUM = 194,
    PARAM_LIN = 195,
    PARAM_LOG = 196,
    PARAM_STRING = 197,
    PARAM_FADER = 198,
    PARAM_LEVEL = 199,
};

// Unit codes and their display suffixes.
enum Tunit : int
{
    UNIT_NONE = 0,
    UNIT_MS = 1,
    UNIT_S = 2,
    UNIT_HZ = 3,
    UNIT_DB = 4,
    UNIT_PERCENT = 5,
    UNIT_FT = 6,
    UNIT_M = 7,
    UNIT_KHZ = 8,
};
extern const char* const unit[9];

// Message heads: 0 is normal, this value hands a change on to the parent;
// anything else is the first eight bytes of a ready-made record.
constexpr uint64_t HEAD_PASS_TO_PARENT = 0xFFFFFFFFu;

class Cparam;

// A node name that lives as long as the program: node names made of numbers
// ("01", "%03d") are interned here so that nodes can keep plain pointers.
const char* node_name(const char* format, int number);

class Cnode
{
public:
    Cnode(const char* name, int kind, int index);
    virtual ~Cnode() = default;
    Cnode(const Cnode&) = delete;
    Cnode& operator=(const Cnode&) = delete;

    virtual void update() {}
    virtual void update(int) {}

    bool isParam() const { return kind > 192; }

    // Nodes built so far, parameters included.
    static int numnodes;

    // Appends child at the end of the child ring and returns it.
    template <class T> T* add(T* child)
    {
        appendChild(child);
        return child;
    }
    void appendChild(Cnode* child);

    // Child ring helpers: first child, or null when there is none.
    Cnode* firstChild() const { return child == this ? nullptr : child; }
    // Next sibling, or null after the last child.
    Cnode* nextSibling() const { return next == parent ? nullptr : next; }
    Cnode* childAt(int position) const;
    int childCount() const;

    // Gives every node below its full path. The paths of the nodes below are
    // made in one block that the program keeps as long as the tree, which is
    // its whole run; a tree deleted before that frees it with deletePaths.
    void createPath();
    // Frees what createPath made for the tree under top, before the tree is
    // deleted.
    static void deletePaths(Cnode* top);
    Cnode* locateChild(const char* relpath) const;
    Cnode* locateChild(const char* relpath, int length) const;

    void notify(Cparam* p);
    void oscNotify(Cparam* p);

    // Text line format: one line per node, a path and the values of its
    // parameter children in child order.
    // Appends the lines of this subtree at position and returns the new
    // position; cut leading characters are dropped from every path. A subtree
    // is only started while 512 bytes are left, and nothing is ever written
    // past size.
    int getAllParams(char* buffer, int position, int cut, int size);
    // The same; complete tells whether the whole subtree was written.
    int getAllParams(char* buffer, int position, int cut, int size, bool& complete);
    bool processLine(const char* line, Cnode** current);
    bool updateFromStringPos(const char* text, int& position);
    // Both apply the text's lines that every reader takes (textline_take)
    // and leave the others out whole.
    void loadFromFile(juce::File* file);
    void loadFromRcFile(const char* text, int length);
    // owned: the text was allocated with new char[] and the queue frees it.
    // announce, when given, is notified once the whole text is applied (at
    // once when there is nothing to apply or no queue takes the text).
    void enqueueUpdateBlock(const char* text, int length, bool owned, Cparam* announce = nullptr);
    // A text the console took (allocated with new char[], freed by the
    // queue): what it changes is announced as coming from the console.
    void enqueueConsoleBlock(const char* text, int length);
    // The console's answer to "/node" requests, taken as a console text;
    // each line leaves alone what the editor sent after asking (ReplyGuard).
    void enqueueNodeReply(const char* text, int length);
    void copy(Cnode* source);
    void copyLinkCh(Cnode* source);

    Cnode* next;    // next sibling; the last child points back to the parent
    Cnode* child;   // first child; a node without children points to itself
    Cnode* parent;  // null for a tree root
    int kind;
    int index;
    uint64_t head = 0;           // see HEAD_PASS_TO_PARENT
    void* headPayload = nullptr; // payload posted with a ready-made head
    const char* name;
    char* path;
    int pathlen = 0;

    // Ready-made head {kind, type, index, spare} in record byte order.
    static uint64_t makeHead(uint8_t kind, uint8_t type, uint16_t index);

private:
    void post(Cparam* p, bool fromConsole);
    // Applies the lines of text that may be applied, one after the other.
    void applyText(const char* text, int length);
    void enqueueBlock(const char* text, int length, bool owned, bool fromConsole, Cparam* announce,
                      bool reply = false);
};

// While one lives on a thread, every change that thread makes is announced
// as the console's (oscNotify): it is shown and derived from, never sent
// back. For applying what the console sent, side effects included.
class ConsoleOrigin
{
public:
    explicit ConsoleOrigin(bool active = true);
    ~ConsoleOrigin();
    ConsoleOrigin(const ConsoleOrigin&) = delete;
    ConsoleOrigin& operator=(const ConsoleOrigin&) = delete;

    static bool active();

private:
    const bool counted;
};

class Cparam : public Cnode
{
public:
    Cparam(const char* name, int kind, int index);
    ~Cparam() override;

    // Factories for the parameter kinds; each starts at index 0, not valid.
    static Cparam* makeInt(const char* name, int index, int min, int max, const char* format = "%d",
                           int unitCode = UNIT_NONE);
    static Cparam* makeEnum(const char* name, int index, const char* const* texts, int count);
    static Cparam* makeLin(const char* name, int index, int max, float fmin, float fmax, const char* format,
                           int unitCode = UNIT_NONE);
    static Cparam* makeLog(const char* name, int index, int max, float fmin, float step, const char* format,
                           int unitCode = UNIT_NONE);
    static Cparam* makeString(const char* name, int index, int maxLength);
    static Cparam* makeFader(const char* name, int index, int max = 1023);
    static Cparam* makeLevel(const char* name, int index, int max = 160);

    void update() override;
    using Cnode::update;
    virtual int getString(char* out) const;
    virtual const char* getStringRef() const;
    virtual bool setString(const char* text, int length);
    virtual void adjust(int delta);

    void setInt(int v);
    void setFloat(float d);
    void flip();
    float getFloat() const;
    void getFloatRange(float& low, float& high) const;
    int getOscMessage(char* buffer) const;

    // Stores an index without clamping rules of its own: the common tail of
    // every setter (store when changed or not yet valid, update, notify).
    void store(int v);
    int clamp(int v) const { return min > v ? min : (v < max ? v : max); }
    int64_t valueCount() const;
    int stepCount() const { return static_cast<int>(valueCount() - 1); }
    // Changes range and display rule in place (effect slots change type).
    void reconfigure(int newKind, int newMin, int newMax, float newFmin, float newFmax, const void* newData,
                     int newCount, int unitCode);

    int min = 0;
    int max = 0;
    float fmin = 0.0f;
    float fmax = 0.0f;  // linear kind: value at max; logarithmic kind: ln step per index
    int value = 0;
    const void* data = nullptr; // format, choice texts, or the owned text buffer
    int count = 0;              // number of choice texts
    bool valid = false;
    bool nolink = false;
    int unit = UNIT_NONE;

    // Index a display value converts to (before clamping), by kind.
    int indexFromFloat(float d) const;

private:
    bool parseNumber(const char* text, int length, float& result) const;
    bool setChoice(const char* text, int length);
    bool setIntegerToken(const char* text, int length);
    void setText(const char* text, int length, bool fromConsole);

    friend struct OscDecoder;
    friend class Cnode;
};

// Applies the arguments of one received OSC message to the tree below root:
// the address names a parameter (first argument) or a node (its parameter
// children take the arguments in order). Changed values are stored, updated
// and announced with oscNotify. Returns false when the packet was dropped.
bool osc_applyMessage(Cnode* root, const char* packet, int size);

// True when no segment of the path (up to length bytes or its terminator)
// begins with ".": such a segment steps to the parent in locateChild, which
// a path from outside (a file, the console) must never do.
bool path_isPlain(const char* path, int length);

// Longest line any reader of the text line format applies or sends: a
// longer line is left out whole.
constexpr int textLineMax = 512;

// One line of an in-memory text as every reader of the text line format cuts
// it.
struct Ttextline
{
    const char* start = nullptr; // its first byte
    int length = 0;              // its bytes, without the line end
    bool content = false;        // neither blank nor a comment: it applies values
    bool good = true;            // may be applied and sent (see textline_next)
    const char* why = nullptr;   // when not good: why it is left out, as a message says it
};

// Cuts the line of text (length bytes) that starts at position and moves
// position past it and its line end: a line ends at LF, CR, or CR LF, the
// last one at the end of the text. Only LF and CR end a line; every other
// byte is part of it, the Latin-1 letters of the console's 8-bit names (0x80
// to 0xFF) and 0x7F as well as a tab, which stands between values as a blank
// does. A content line is left out whole (good is false), never applied in
// part and never sent, when its double quotes do not pair up, when a quoted
// text's closing quote is followed by more than a blank or the line's end
// (the format cannot carry a quote inside a text), when it is longer than
// textLineMax, or when it holds any other control byte (0x00 to 0x1F), or a
// tab inside a quoted text: such a line is binary data, another encoding,
// or a text cut short, and whatever part of it were applied would be wrong;
// why says which (one of textline_why). Blank and comment lines apply
// nothing and are always good.
Ttextline textline_next(const char* text, int length, int& position);

// Why textline_next leaves a line out.
namespace textline_why
{
constexpr const char* tooLong = "longer than 512 bytes";
constexpr const char* quotes = "its double quotes do not pair up";
constexpr const char* quoteInside = "a double quote inside a text";
constexpr const char* control = "a control byte in it";
} // namespace textline_why

// The next good content line of text from position, copied into line (at
// least textLineMax + 1 bytes) and terminated; position moves past it. Lines
// that textline_next leaves out, blank lines and comments are passed over.
// False when no such line is left.
bool textline_take(const char* text, int length, int& position, char* line);

// Copies a good line into into (at least textLineMax + 1 bytes), terminated;
// returns into.
char* textline_copy(const Ttextline& line, char* into);

// The numbers (1 the first) of the lines of text that the readers leave out.
std::vector<int> textline_leftOut(const char* text, int length);

// "3, 17 and 20": line numbers as a message names them; after the first
// twelve the rest are counted.
std::string textline_numbers(const std::vector<int>& lines);

// Serialises applying whole in-memory texts (loadFromRcFile).
extern juce::CriticalSection FromRcFileCriticalSection;
