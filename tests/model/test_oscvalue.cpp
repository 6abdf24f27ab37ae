/*
 * Checks the conversion between the parameter tree and OSC messages in both directions. For
 * sending, getOscMessage encodes a parameter and decode reads the bytes back with the OSC
 * library's own parser, so the encoder is not judged by the program's decoder. For receiving,
 * Message builds a packet with the library and passes it to osc_applyMessage with the Strip tree,
 * after which the tests look at the values and at the records in the captured queue.
 */
#include "tree_fixture.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
const char* const onoff[] = { "OFF", "ON" };

// Members are initialised in the order they are declared, and each add needs the node made before
// it. The order under mix is also the order in which a message to the node address hands out its
// arguments, so moving or inserting a parameter here changes what the decoding tests expect.
struct Strip
{
    Cnode root{ "/", NODE_ROOT, 0 };
    Cnode* ch = root.add(new Cnode("ch", NODE_PLAIN, 0));
    Cnode* strip = ch->add(new Cnode("01", NODE_CH, 0));
    Cnode* mix = strip->add(new Cnode("mix", NODE_MIX, 0));
    Cparam* on = mix->add(Cparam::makeEnum("on", 0, onoff, 2));
    Cparam* fader = mix->add(Cparam::makeFader("fader", 0));
    Cparam* level = mix->add(Cparam::makeLevel("level", 0));
    Cparam* width = mix->add(Cparam::makeLin("width", 0, 100, 0.0f, 100.0f, "%.0f"));
    Cparam* name = mix->add(Cparam::makeString("name", 0, 12));
    Cnode* sub = mix->add(new Cnode("sub", NODE_PLAIN, 0));
    Cparam* after = mix->add(Cparam::makeInt("after", 0, 0, 9));
    // Runs after the whole tree is linked, since the tests take their message addresses from the
    // paths made here.
    Strip() { root.createPath(); }
};

// Builds one OSC message with the given arguments.
class Message
{
public:
    // Opens the message here and leaves it open for the arguments; applyTo closes it.
    explicit Message(const char* address) : stream(buffer, sizeof buffer) { stream << osc::BeginMessage(address); }
    template <class T> Message& operator<<(const T& v)
    {
        stream << v;
        return *this;
    }
    // Can run once per object, because the stream refuses to end a message that is no longer open.
    // Sending the same content twice takes a second Message.
    bool applyTo(Cnode& root)
    {
        stream << osc::EndMessage;
        return osc_applyMessage(&root, stream.Data(), static_cast<int>(stream.Size()));
    }

private:
    char buffer[1500];
    osc::OutboundPacketStream stream;
};

// Just the member that matches the tag is filled; the others keep their zero or empty start value.
struct Decoded
{
    std::string address;
    char tag;
    float f = 0;
    int i = 0;
    std::string s;
};

// Reads the first argument only, which is enough for a message carrying one parameter. The typed
// getters throw on a wrong tag, hence the choice by tag.
Decoded decode(const Cparam& p)
{
    char buffer[1500];
    const int n = p.getOscMessage(buffer);
    const osc::ReceivedMessage m(osc::ReceivedPacket(buffer, n));
    Decoded d;
    // The address and text returned by the library point into the local buffer, so they are copied
    // into strings before the function returns.
    d.address = m.AddressPattern();
    const osc::ReceivedMessageArgument arg = *m.ArgumentsBegin();
    d.tag = arg.TypeTag();
    if (d.tag == 'f')
        d.f = arg.AsFloat();
    else if (d.tag == 'i')
        d.i = arg.AsInt32();
    else if (d.tag == 's')
        d.s = arg.AsString();
    return d;
}

// Copies the bytes instead of casting the pointer, which would break the aliasing rules. Comparing
// patterns demands the exact float, with no tolerance.
uint32_t bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(OscEncoding, TagsByKind)
{
    Strip s;
    s.on->setInt(1);
    const Decoded on = decode(*s.on);
    EXPECT_EQ(on.address, "/ch/01/mix/on");
    EXPECT_EQ(on.tag, 'i');
    EXPECT_EQ(on.i, 1);

    s.fader->setInt(767);
    const Decoded fader = decode(*s.fader);
    EXPECT_EQ(fader.tag, 'f');
    // The pattern is the float nearest to 767 / 1023, about 0.749756.
    EXPECT_EQ(bits(fader.f), 0x3F3FEFFCu);

    s.name->setString("Vox", 3);
    const Decoded name = decode(*s.name);
    EXPECT_EQ(name.tag, 's');
    EXPECT_EQ(name.s, "Vox");
}

// With a maximum of 0, dividing index by maximum would be 0 / 0 and send a NaN; the message must
// carry 0 instead.
TEST(OscEncoding, InertParameterSendsZero)
{
    Cnode par("par", NODE_PAR, 0);
    auto* p = par.add(Cparam::makeLin("07", 0, 0, 0.0f, 0.0f, "%.0f"));
    par.createPath();
    char buffer[1500];
    ASSERT_GT(p->getOscMessage(buffer), 0);
    EXPECT_EQ(decode(*p).f, 0.0f);
}

// A Cparam constructed with a node kind holds nothing to send, which is reported as a length of 0.
TEST(OscEncoding, NodeEncodesNothing)
{
    char buffer[1500];
    Cparam odd("odd", NODE_PLAIN, 0);
    EXPECT_EQ(odd.getOscMessage(buffer), 0);
}

// The quotient is rounded to a float, so multiplying by the maximum again can land a hair below
// the index. Plain truncation would then lose one step; decoding has to return the same index for
// each position.
TEST(OscEncoding, EveryIndexSurvivesTheRoundTrip)
{
    Strip s;
    for (Cparam* p : { s.fader, s.level, s.width })
        for (int i = 0; i <= p->max; ++i)
        {
            const float sent = static_cast<float>(i) / static_cast<float>(p->max);
            Message m(p->path);
            m << sent;
            ASSERT_TRUE(m.applyTo(s.root));
            ASSERT_EQ(p->value, i) << p->path;
        }
}

// Floats outside 0 to 1 are clamped before they are stored. Half of 1023 is 511.5 and gives 511,
// so received floats are not rounded half up, unlike setFloat on a fader, which gives 512 for the
// same position.
TEST(OscDecoding, FloatsScaleAndClamp)
{
    const struct
    {
        float in;
        int fader;
        int level;
    } cases[] = { { 0.0f, 0, 0 }, { 1.0f, 1023, 160 }, { 1.5f, 1023, 160 }, { -0.2f, 0, 0 }, { 0.5f, 511, 80 } };
    for (const auto& c : cases)
    {
        // A new tree for each row keeps a value left by the previous row from passing as a result.
        Strip s;
        Message f(s.fader->path);
        f << c.in;
        f.applyTo(s.root);
        Message l(s.level->path);
        l << c.in;
        l.applyTo(s.root);
        EXPECT_EQ(s.fader->value, c.fader) << c.in;
        EXPECT_EQ(s.level->value, c.level) << c.in;
    }
}

TEST(OscDecoding, NonFiniteFloatsAreIgnored)
{
    CapturedQueue q;
    Strip s;
    s.fader->setInt(300);
    // Drops the record posted by setInt, so the final check sees only what the bad messages post.
    q.take();
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity() })
    {
        Message m(s.fader->path);
        m << bad;
        m.applyTo(s.root);
        EXPECT_EQ(s.fader->value, 300);
    }
    EXPECT_TRUE(q.take().empty());
}

// An integer is taken as the index itself, not scaled like a float: 250 ends at the maximum of
// 100. Text is cut to the 12 characters the parameter was made with.
TEST(OscDecoding, IntegersClampAndStringsCut)
{
    Strip s;
    Message w(s.width->path);
    w << static_cast<osc::int32>(250);
    w.applyTo(s.root);
    EXPECT_EQ(s.width->value, 100);
    Message n(s.name->path);
    n << "abcdefghijklmnopqrst";
    n.applyTo(s.root);
    EXPECT_STREQ(s.name->getStringRef(), "abcdefghijkl");
}

// Arguments go to the children in the order they were added: 1 to on, then 0.75 to fader, where
// 0.75 * 1023 = 767.25 is stored as 767. Each changed parameter posts its own record under the mix
// block, marked as coming from OSC.
TEST(OscDecoding, NodeAddressFeedsChildrenInOrder)
{
    CapturedQueue q;
    Strip s;
    Message m("/ch/01/mix");
    m << static_cast<osc::int32>(1) << 0.75f;
    ASSERT_TRUE(m.applyTo(s.root));
    EXPECT_EQ(s.on->value, 1);
    EXPECT_EQ(s.fader->value, 767);
    const auto records = q.take();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], record(MSG_OSCNOTIFY, NODE_MIX, 0, s.on));

    Message again("/ch/01/mix");
    again << static_cast<osc::int32>(1) << 0.75f;
    again.applyTo(s.root);
    EXPECT_TRUE(q.take().empty()) << "unchanged values post nothing";
}

// A string meant for a choice uses up its argument without storing it, so the next value still
// goes to fader and not to on. The 7 meets the node sub, which ends the distribution before after
// is reached.
TEST(OscDecoding, StringSkipsAChoiceAndStopsAtNodesAndOddTags)
{
    Strip s;
    Message m("/ch/01/mix");
    m << "ON" << 1.0f << 1.0f << 0.5f << "Kick" << static_cast<osc::int32>(7);
    m.applyTo(s.root);
    EXPECT_FALSE(s.on->valid) << "a string leaves a choice alone";
    EXPECT_EQ(s.fader->value, 1023);
    EXPECT_EQ(s.level->value, 160);
    EXPECT_EQ(s.width->value, 50);
    EXPECT_STREQ(s.name->getStringRef(), "Kick");
    EXPECT_FALSE(s.after->valid) << "the sub node ends the arguments";

    // A boolean is sent as a tag without data. Decoding stops there, but the value applied before
    // it stays.
    Strip t;
    Message b("/ch/01/mix");
    b << static_cast<osc::int32>(1) << true << 0.5f;
    b.applyTo(t.root);
    EXPECT_EQ(t.on->value, 1);
    EXPECT_FALSE(t.fader->valid) << "a boolean tag ends the packet";
}

TEST(OscDecoding, DropsUnknownAddressesBundlesAndGarbage)
{
    Strip s;
    Message unknown("/ch/02/mix/fader");
    unknown << 0.5f;
    EXPECT_FALSE(unknown.applyTo(s.root));

    // A bundle is refused as a whole, even though the message inside it has a valid address.
    char buffer[1500];
    osc::OutboundPacketStream bundle(buffer, sizeof buffer);
    bundle << osc::BeginBundleImmediate << osc::BeginMessage("/ch/01/mix/fader") << 0.5f << osc::EndMessage
           << osc::EndBundle;
    EXPECT_FALSE(osc_applyMessage(&s.root, bundle.Data(), static_cast<int>(bundle.Size())));
    EXPECT_FALSE(s.fader->valid);

    // The address with its padding takes 20 bytes and the tag text 4, which leaves 2 of the 26
    // bytes for a float that needs 4.
    const char garbage[] = "/ch/01/mix/fader\0\0\0\0,f\0\0\1\2";
    EXPECT_FALSE(osc_applyMessage(&s.root, garbage, 26));
    // Eight bytes meet the four-byte alignment of OSC, but no zero ends the address, so the length
    // must bound the search for one.
    const char noTerminator[8] = { '/', 'c', 'h', '/', '0', '1', '/', 'm' };
    EXPECT_FALSE(osc_applyMessage(&s.root, noTerminator, 8));
    EXPECT_FALSE(osc_applyMessage(&s.root, "", 0));
    EXPECT_FALSE(s.fader->valid);
}
} // namespace
