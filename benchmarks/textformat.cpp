// Speed of the text line format on a tree of console size (64 strips with
// every processing block, sends and equaliser bands), and throughput of the
// message queue thread for change records and console values.
#include "model/logic.h"
#include "model/os_msg.h"

#include <benchmark/benchmark.h>
#include <osc/OscOutboundPacketStream.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Callers pass the entry counts of these tables by hand to makeEnum, 2, 8, 6 and 5 in the order
// below, so adding or removing an entry means changing the count at each call as well.
const char* const onOff[] = { "OFF", "ON" };
const char* const colours[] = { "OFF", "RD", "GN", "YE", "BL", "MG", "CY", "WH" };
const char* const eqTypes[] = { "LCut", "LShv", "PEQ", "VEQ", "HShv", "HCut" };
const char* const modes[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };

using Maker = std::function<Cparam*(int index)>;

// One processing block: its name, kind and parameters in child order.
struct Block
{
    const char* name;
    int kind;
    std::vector<Maker> params;
};

// The returned maker keeps only the name pointer, as the makers below keep their name and format
// pointers, so callers must pass strings that outlive the static block table; literals do.
Maker onSwitch(const char* name)
{
    return [name](int i) { return Cparam::makeEnum(name, i, onOff, 2); };
}
Maker lin(const char* name, int max, float lo, float hi, const char* format)
{
    return [=](int i) { return Cparam::makeLin(name, i, max, lo, hi, format); };
}
Maker logarithmic(const char* name, int max, float lo, float step, const char* format)
{
    return [=](int i) { return Cparam::makeLog(name, i, max, lo, step, format); };
}

// The table is built once and holds makers rather than parameters, because each strip needs Cparam
// objects of its own: block() calls the same maker once per strip, with that strip's index.
const std::vector<Block>& stripBlocks()
{
    static const std::vector<Block> blocks = {
        { "config", NODE_CONFIG,
          { [](int i) { return Cparam::makeString("name", i, 12); },
            [](int i) { return Cparam::makeInt("icon", i, 1, 74); },
            [](int i) { return Cparam::makeEnum("color", i, colours, 8); },
            [](int i) { return Cparam::makeInt("source", i, 0, 64); } } },
        { "delay", NODE_DELAY, { onSwitch("on"), lin("time", 500, 0.3f, 500.0f, "%.1f") } },
        { "preamp", NODE_PREAMP,
          { lin("trim", 144, -18.0f, 18.0f, "%.2f"), onSwitch("invert"), onSwitch("hpon"),
            [](int i) { return Cparam::makeInt("hpslope", i, 0, 2); },
            logarithmic("hpf", 100, 20.0f, 0.0321888f, "%.1f") } },
        { "gate", NODE_GATE,
          { onSwitch("on"), [](int i) { return Cparam::makeEnum("mode", i, modes, 5); },
            lin("thr", 160, -80.0f, 0.0f, "%.1f"), lin("range", 57, 3.0f, 60.0f, "%.1f"),
            logarithmic("attack", 120, 0.02f, 0.1f, "%.2f"), lin("hold", 100, 0.02f, 2000.0f, "%.2f"),
            logarithmic("release", 100, 5.0f, 0.06f, "%.0f"), [](int i) { return Cparam::makeInt("keysrc", i, 0, 64); } } },
        { "dyn", NODE_DYN,
          { onSwitch("on"), onSwitch("mode"), onSwitch("det"), onSwitch("env"), lin("thr", 120, -60.0f, 0.0f, "%.1f"),
            [](int i) { return Cparam::makeInt("ratio", i, 0, 11); }, lin("knee", 5, 0.0f, 5.0f, "%.0f"),
            lin("mgain", 48, 0.0f, 24.0f, "%.1f"), lin("attack", 120, 0.0f, 120.0f, "%.0f"),
            lin("hold", 100, 0.02f, 2000.0f, "%.2f"), logarithmic("release", 100, 5.0f, 0.06f, "%.0f"),
            onSwitch("pos"), [](int i) { return Cparam::makeInt("keysrc", i, 0, 64); },
            lin("mix", 20, 0.0f, 100.0f, "%.0f"), onSwitch("auto") } },
        { "insert", NODE_INSERT, { onSwitch("on"), onSwitch("pos"), [](int i) { return Cparam::makeInt("sel", i, 0, 22); } } },
    };
    return blocks;
}

Cnode* block(Cnode& parent, const Block& b, int index)
{
    Cnode* node = parent.add(new Cnode(b.name, b.kind, index));
    for (const auto& make : b.params)
        node->add(make(index));
    return node;
}

// The equaliser, mix and group nodes are built by hand after the table's blocks, since a Block
// holds parameters only and cannot describe child nodes such as bands and sends.
void buildStrip(Cnode& parent, const char* name, int kind, int index)
{
    Cnode* strip = parent.add(new Cnode(name, kind, index));
    for (const auto& b : stripBlocks())
        block(*strip, b, index);
    Cnode* eq = strip->add(new Cnode("eq", NODE_EQ, index));
    eq->add(Cparam::makeEnum("on", index, onOff, 2));
    for (int band = 1; band <= 6; ++band)
    {
        // The band number goes into the name only. Node and parameters carry the strip's index, so
        // scatter, which works from seed, index and range, gives the six bands of one strip equal
        // values. The sends below work the same way.
        Cnode* n = eq->add(new Cnode(node_name("%d", band), NODE_BAND, index));
        n->add(Cparam::makeEnum("type", index, eqTypes, 6));
        n->add(Cparam::makeLog("f", index, 200, 20.0f, 0.0345388f, "%.1f"));
        n->add(Cparam::makeLin("g", index, 60, -15.0f, 15.0f, "%.2f"));
        n->add(Cparam::makeLog("q", index, 71, 10.0f, -0.0650515f, "%.1f"));
    }
    Cnode* mix = strip->add(new Cnode("mix", NODE_MIX, index));
    mix->add(Cparam::makeEnum("on", index, onOff, 2));
    mix->add(Cparam::makeFader("fader", index));
    mix->add(Cparam::makeEnum("st", index, onOff, 2));
    mix->add(Cparam::makeLin("pan", index, 100, -100.0f, 100.0f, "%.0f"));
    for (int send = 1; send <= 16; ++send)
    {
        Cnode* n = mix->add(new Cnode(node_name("%02d", send), NODE_SEND, index));
        n->add(Cparam::makeEnum("on", index, onOff, 2));
        n->add(Cparam::makeLevel("level", index));
        n->add(Cparam::makeLin("pan", index, 100, -100.0f, 100.0f, "%.0f"));
        n->add(Cparam::makeInt("type", index, 0, 5));
    }
    Cnode* grp = strip->add(new Cnode("grp", NODE_MIX, index));
    // The ranges 0 to 255 and 0 to 63 are those of 8 and 6 bits, matching the digit counts in the
    // two formats.
    grp->add(Cparam::makeInt("dca", index, 0, 255, "%%%08b"));
    grp->add(Cparam::makeInt("mute", index, 0, 63, "%%%06b"));
}

// Sets every parameter to a value derived from seed, so that two seeds give
// two texts that differ almost everywhere.
void scatter(Cnode& node, int seed)
{
    for (Cnode* c = node.firstChild(); c != nullptr; c = c->nextSibling())
    {
        if (!c->isParam())
        {
            // The seed grows by one per level, so the parameters directly in a strip's block get
            // the root's seed plus 3: started with 1, they see 4.
            scatter(*c, seed + 1);
            continue;
        }
        auto* p = static_cast<Cparam*>(c);
        // A number becomes min plus a remainder by the size of its range. For strip 0's icon (1 to
        // 74), seed 4 gives 31676 % 74 = 4, hence 5, and seed 5 gives 6. Since 7919 is prime,
        // consecutive seeds give different values unless the range has 1 or 7919 values. Seeds
        // must be non-negative, or the result could fall below min, and small enough for the
        // product to fit an int.
        if (p->kind == PARAM_STRING)
        {
            const std::string name = "Strip " + std::to_string(seed % 100);
            p->setString(name.data(), static_cast<int>(name.size()));
        }
        else
            p->setInt(p->min + (seed * 7919 + p->index) % (p->max - p->min + 1));
    }
}

// The groups' first numbers make the strip index run on from 0 to 63 across them: auxin 01 has
// index 32 and bus 01 has 48, while names restart at 01 in each group.
struct ConsoleTree
{
    Cnode* root = new Cnode("/", NODE_ROOT, 0);

    ConsoleTree()
    {
        const struct
        {
            const char* name;
            int kind;
            int count;
            int first;
        } groups[] = { { "ch", NODE_CH, 32, 0 }, { "auxin", NODE_AUXIN, 8, 32 },
                       { "fxrtn", NODE_FXRTN, 8, 40 }, { "bus", NODE_BUS, 16, 48 } };
        for (const auto& g : groups)
        {
            Cnode* group = root->add(new Cnode(g.name, NODE_PLAIN, 0));
            for (int i = 0; i < g.count; ++i)
                buildStrip(*group, node_name("%02d", i + 1), g.kind, g.first + i);
        }
        // This comes after the last add, so that it works on the complete tree.
        root->createPath();
    }
};

ConsoleTree& tree()
{
    // Built on first use and shared by the benchmarks below, which leave their values in it. Each
    // one that depends on the starting values therefore sets them itself.
    static ConsoleTree t;
    return t;
}

// 2 MiB, handed to getAllParams as the size along with the buffer.
constexpr int textBufferSize = 1 << 21;

// Besides returning the text, this leaves the tree holding the values of seed.
std::string writeTree(int seed)
{
    scatter(*tree().root, seed);
    std::vector<char> buffer(textBufferSize);
    const int length = tree().root->getAllParams(buffer.data(), 0, 1, textBufferSize);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void BM_WriteWholeTree(benchmark::State& state)
{
    scatter(*tree().root, 1);
    std::vector<char> buffer(textBufferSize);
    int64_t bytes = 0;
    for (auto _ : state)
    {
        const int length = tree().root->getAllParams(buffer.data(), 0, 1, textBufferSize);
        // Marks the buffer as used, so that the optimiser cannot drop the writing as having no
        // effect.
        benchmark::DoNotOptimize(buffer.data());
        bytes += length;
    }
    state.SetBytesProcessed(bytes);
    state.counters["text_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WriteWholeTree);

// Reads two texts in turn, so that every read stores changed values.
void BM_ReadWholeTree(benchmark::State& state)
{
    // The initialisers run in order, so the tree holds the values of seed 2 when timing starts and
    // the first read, of text 1, already changes them.
    const std::string texts[2] = { writeTree(1), writeTree(2) };
    int64_t bytes = 0;
    int turn = 0;
    for (auto _ : state)
    {
        const std::string& text = texts[turn++ & 1];
        tree().root->loadFromRcFile(text.data(), static_cast<int>(text.size()));
        bytes += static_cast<int64_t>(text.size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadWholeTree);

// ------------------------------------------------------------------ queue

class Counter : public CqueueOwner
{
public:
    void postRecord(const sMSG&) override { forwarded.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<int64_t> forwarded{ 0 };
};

// Relaxed order is enough because only the count matters, not other data written by the queue's
// thread. The wait has no time limit: it returns only once postRecord has been called target times
// in total.
void waitForwarded(const Counter& counter, int64_t target)
{
    while (counter.forwarded.load(std::memory_order_relaxed) < target)
        juce::Thread::yield();
}

constexpr int batch = 10000;

void BM_QueueNotifyRecords(benchmark::State& state)
{
    // Declared before the queue, which holds its address, so it is destroyed after it.
    Counter counter;
    CmessageQueue queue(&counter, tree().root);
    queue.startThread();
    int64_t posted = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < batch; ++i)
        {
            sMSG m{};
            m.kind = MSG_NOTIFY;
            m.type = NODE_MIX;
            m.index = static_cast<uint16_t>(i);
            queue.sendMessagePos(&m, true);
        }
        posted += batch;
        // The counter is never reset, so the target is the running total. Waiting inside the timed
        // loop makes an iteration cover the handling of its records, not just their posting.
        waitForwarded(counter, posted);
    }
    queue.stopThread(2000);
    state.SetItemsProcessed(posted);
}
// Wall time is used because the records are handled on the queue's thread, whose CPU time the
// benchmark does not count by default.
BENCHMARK(BM_QueueNotifyRecords)->UseRealTime();

// Console values for the 64 strip faders, alternating between two levels so
// that every packet changes its fader and comes back as one record.
void BM_QueueOscPackets(benchmark::State& state)
{
    Counter counter;
    CmessageQueue queue(&counter, tree().root);
    std::vector<std::string> packets[2];
    const char* const groups[] = { "ch", "auxin", "fxrtn", "bus" };
    const int counts[] = { 32, 8, 8, 16 };
    for (int level = 0; level < 2; ++level)
        for (int g = 0; g < 4; ++g)
            for (int i = 1; i <= counts[g]; ++i)
            {
                char buffer[256];
                char address[64];
                std::snprintf(address, sizeof address, "/%s/%02d/mix/fader", groups[g], i);
                osc::OutboundPacketStream stream(buffer, sizeof buffer);
                stream << osc::BeginMessage(address) << (level == 0 ? 0.25f : 0.75f) << osc::EndMessage;
                // The size is given because an OSC packet contains zero bytes; these are 28 bytes
                // each: 20 for the padded address, 4 for the type tag and 4 for the float.
                packets[level].emplace_back(stream.Data(), stream.Size());
                // Starts the fader at a value other than the first packet's 0.25, before the
                // queue's thread runs. The path is looked up without its leading slash and must
                // exist in the tree, as the result is used unchecked.
                static_cast<Cparam*>(tree().root->locateChild(address + 1))->setInt(0);
            }
    // Points to a local object, so it is set before the thread starts and cleared after it has
    // stopped, before the queue goes out of scope.
    ui::qmain = &queue;
    queue.startThread();
    int64_t posted = 0;
    // Kept across iterations on purpose: an iteration sends 157 rounds, an odd number, so it ends
    // on the level it began with, and the next must begin with the other one for the faders to
    // change.
    int level = 0;
    for (auto _ : state)
    {
        // The batch size is checked only between rounds of 64 packets, so an iteration sends 157 x
        // 64 = 10048 packets rather than 10000; posted counts the real number.
        for (int done = 0; done < batch; level ^= 1)
            for (const auto& p : packets[level])
            {
                // The prepared packets are sent again in later rounds, so each message carries a
                // heap copy of its own.
                auto* copy = new char[p.size()];
                std::memcpy(copy, p.data(), p.size());
                sMSG m{};
                m.kind = MSG_OSCPACKET;
                // For this kind of message index carries the packet's length in bytes, which the
                // 256-byte buffer above keeps well within 16 bits.
                m.index = static_cast<uint16_t>(p.size());
                m.payload = copy;
                queue.sendMessagePos(&m, false);
                ++done;
                ++posted;
            }
        waitForwarded(counter, posted);
    }
    queue.stopThread(2000);
    ui::qmain = nullptr;
    state.SetItemsProcessed(posted);
}
BENCHMARK(BM_QueueOscPackets)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
