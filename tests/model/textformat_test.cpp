#include "model/testtree.h"

#include "model/os_msg.h"
#include "model/statefile.h"
#include "common/hostile_text.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <osc/OscOutboundPacketStream.h>

#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

using testtree::Tree;

namespace
{
std::string write(Cnode& node, int cut, int size = 100000)
{
    std::vector<char> buffer(static_cast<size_t>(size) + 1, 0);
    const int end = node.getAllParams(buffer.data(), 0, cut, size);
    return std::string(buffer.data(), static_cast<size_t>(end));
}

void rc(Cnode& node, const std::string& text) { node.loadFromRcFile(text.data(), static_cast<int>(text.size())); }

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

void fill(Tree& t)
{
    t.ch[0].name->setString("Kick In", 7);
    t.ch[0].icon->setInt(5);
    t.ch[0].colour->setInt(1);
    t.ch[0].source->setInt(3);
    t.ch[0].trim->setFloat(4.5f);
    t.ch[0].threshold->setFloat(-22.5f);
    t.ch[0].dynMix->setFloat(55.0f);
    t.ch[0].bandGain->setFloat(-3.5f);
    t.ch[0].mixOn->setInt(1);
    t.ch[0].fader->setInt(767);
    t.ch[0].pan->setFloat(-40.0f);
    t.ch[1].name->setString("", 0);
    t.ch[1].fader->setInt(0);
    t.hadly->setInt(1);
}
} // namespace

// ------------------------------------------------------------------ writer

TEST(TextWriter, WritesOneLinePerNodeWithAbsolutePaths)
{
    Tree t;
    fill(t);
    EXPECT_EQ(write(*t.ch[0].node, 0), "/ch/01/config \"Kick In\" 5 RD 3\n"
                                        "/ch/01/preamp 4.50 OFF\n"
                                        "/ch/01/dyn OFF -22.5 55\n"
                                        "/ch/01/eq/1 -3.50\n"
                                        "/ch/01/mix ON   0.0 -40\n");
}

TEST(TextWriter, CutDropsLeadingCharactersAndSkipsDashBranches)
{
    Tree t;
    fill(t);
    t.prefsStyle->setInt(4);
    const std::string text = write(*t.root, 1);
    EXPECT_EQ(text.rfind("ch/01/config \"Kick In\"", 0), 0u) << text;
    EXPECT_EQ(text.find("\n/"), std::string::npos);
    EXPECT_EQ(text.find("-prefs"), std::string::npos);
    EXPECT_EQ(text.find("-stat"), std::string::npos);
    EXPECT_NE(text.find("config/linkcfg ON OFF OFF OFF\n"), std::string::npos);
    // A dash branch written for itself is written.
    EXPECT_EQ(write(*t.root->locateChild("-prefs"), 0), "/-prefs 4\n");
}

TEST(TextWriter, ParameterAloneAndShortPathsUseParameterNames)
{
    Tree t;
    fill(t);
    EXPECT_EQ(write(*t.ch[0].fader, 0), "/ch/01/mix/fader   0.0\n");
    // A node path shorter than the cut: each parameter on its own named line.
    EXPECT_EQ(write(*t.ch[0].node->locateChild("mix"), 20), "on ON\nfader   0.0\npan -40\n");
}

TEST(TextWriter, KeepsCallerPositionWhenNothingIsWritten)
{
    Tree t;
    Cnode* empty = t.root->add(new Cnode("empty", NODE_PLAIN, 0));
    t.root->createPath();
    char buffer[600] = "prefix:";
    EXPECT_EQ(empty->getAllParams(buffer, 7, 0, sizeof buffer), 7);
    // The same holds deep in a walk: a last subtree with nothing to write
    // must not reset the position of the whole text.
    const std::string text = write(*t.root, 0);
    EXPECT_GT(text.size(), 100u);
    EXPECT_EQ(text.back(), '\n');
}

TEST(TextWriter, StopsFiveHundredTwelveBytesBeforeTheEnd)
{
    Tree t;
    fill(t);
    EXPECT_EQ(lineCount(write(*t.root, 0, 513)), 1);
    char buffer[1024];
    EXPECT_EQ(t.root->getAllParams(buffer, 500, 0, 1012), 500);
    EXPECT_GT(t.root->getAllParams(buffer, 499, 0, 1012), 499);
}

TEST(TextWriter, NeverWritesPastTheBufferSize)
{
    Tree t;
    Cnode* notes = t.root->add(new Cnode("notes", NODE_PLAIN, 0));
    Cparam* text = notes->add(Cparam::makeString("text", 0, 700));
    t.root->createPath();
    const std::string long600(600, 'x');
    text->setString(long600.data(), 600);
    std::vector<char> buffer(800, '#');
    EXPECT_EQ(notes->getAllParams(buffer.data(), 0, 0, 600), 0);
    EXPECT_EQ(std::count(buffer.begin() + 600, buffer.end(), '#'), 200);
}

// ------------------------------------------------------------------ readers

TEST(TextReader, RootTextReadsBackIntoAnotherTree)
{
    Tree a;
    Tree b;
    fill(a);
    const std::string text = write(*a.root, 1);
    rc(*b.root, text);
    EXPECT_EQ(write(*b.root, 1), text);
    EXPECT_STREQ(b.ch[0].name->getStringRef(), "Kick In");
    EXPECT_EQ(b.ch[0].fader->value, 767);
    EXPECT_EQ(b.ch[0].trim->value, a.ch[0].trim->value);
    EXPECT_EQ(b.ch[0].pan->value, a.ch[0].pan->value);
}

TEST(TextReader, LineOrderCarriesNoMeaningBeyondTheCurrentNode)
{
    Tree a;
    Tree b;
    fill(a);
    std::string text = write(*a.root, 0);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    std::string reversed;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        reversed += *it + "\n";
    rc(*b.root, reversed);
    EXPECT_EQ(write(*b.root, 0), text);
}

struct LineCase
{
    const char* lines;     // applied in order with one current node
    const char* path;      // parameter looked at afterwards
    const char* expected;  // its text form
};

class TextLines : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(TextLines, ApplyAsWritten)
{
    Tree t;
    t.ch[0].fader->setInt(100);
    t.ch[0].name->setString("Old", 3);
    t.ch[0].colour->setInt(2);
    t.ch[0].dynMix->setInt(4);
    rc(*t.root, GetParam().lines);
    char out[64];
    t.param(GetParam().path)->getString(out);
    EXPECT_STREQ(out, GetParam().expected) << GetParam().lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(
        // A selection line makes the block current; the next line's first
        // token is a path from it.
        LineCase{ "/ch/01/mix\nfader -10\n", "/ch/01/mix/fader", "-10.0" },
        LineCase{ "  # /ch/01/mix ON -10\n", "/ch/01/mix/fader", "-54.4" },
        LineCase{ "/ch/01/config \"New\" 3 #3 9\n", "/ch/01/config/color", "YE" },
        LineCase{ "/ch/01/config \"New\" 3 #3 9\n", "/ch/01/config/source", "9" },
        // Fewer values leave the rest; a refused value stops the line.
        LineCase{ "/ch/01/config \"Snare\"\n", "/ch/01/config/color", "GN" },
        LineCase{ "/ch/01/config \"Snare\" 7 XX 9\n", "/ch/01/config/name", "Snare" },
        LineCase{ "/ch/01/config \"Snare\" 7 XX 9\n", "/ch/01/config/icon", "7" },
        LineCase{ "/ch/01/config \"Snare\" 7 XX 9\n", "/ch/01/config/source", "0" },
        // An unknown path changes nothing, not even the current node.
        LineCase{ "/ch/01/mix\n/ch/09/mix\nfader -20\n", "/ch/01/mix/fader", "-20.0" },
        // Texts come from files and the console: a path never steps to a
        // parent, whatever the segment looks like.
        LineCase{ "/ch/01/config\n./mix/fader -5\n", "/ch/01/mix/fader", "-54.4" },
        LineCase{ "/ch/01/config/../mix/fader -5\n", "/ch/01/mix/fader", "-54.4" },
        LineCase{ "/ch/01/config/.mix/fader -5\n", "/ch/01/mix/fader", "-54.4" },
        LineCase{ "/ch/01/mix/fader/. -5\n", "/ch/01/mix/fader", "-54.4" },
        // A backslash token leaves its parameter unchanged; a quoted text
        // is a name whatever its first byte, and the values after it count.
        LineCase{ "/ch/01/config \\ 9\n", "/ch/01/config/name", "Old" },
        LineCase{ "/ch/01/config \\ 9\n", "/ch/01/config/icon", "9" },
        LineCase{ "/ch/01/config \"\\Bs\" 1 OFF 0\n", "/ch/01/config/name", "\\Bs" },
        LineCase{ "/ch/01/config \"\\Bs\" 1 OFF 0\n", "/ch/01/config/color", "OFF" },
        LineCase{ "/ch/01/config \"\\\" 1 BL 7\n", "/ch/01/config/source", "7" },
        LineCase{ "/ch/01/mix \\ -20\n", "/ch/01/mix/fader", "-20.0" },
        // A name that never ends leaves its whole line out, and so does one
        // with quotes inside, which would end it early.
        LineCase{ "/ch/01/config \"No end\n", "/ch/01/config/name", "Old" },
        LineCase{ "/ch/01/config \"No end 5 RD 3\n", "/ch/01/config/color", "GN" },
        LineCase{ "/ch/01/config \"A\"B\"C\" 7 YE 0\n", "/ch/01/config/name", "Old" },
        LineCase{ "/ch/01/config \"A\"B\"C\" 7 YE 0\n", "/ch/01/config/color", "GN" },
        // Names with blanks, and a quote before a blank or the line end,
        // still close a text.
        LineCase{ "/ch/01/config \"A B\" 7 YE 0\n", "/ch/01/config/name", "A B" },
        LineCase{ "/ch/01/config \"A B\"\t7 YE 0\n", "/ch/01/config/color", "YE" },
        LineCase{ "/ch/01/config \"A B\"\n", "/ch/01/config/name", "A B" },
        // 0x7F is a byte of a name like any letter.
        LineCase{ "/ch/01/config \"De\x7Fl\" 3\n", "/ch/01/config/name", "De\x7Fl" },
        // Trailing blanks are no value: they neither empty a name nor stop.
        LineCase{ "/ch/01/config   \t\n", "/ch/01/config/name", "Old" },
        // Dynamics texts from before the mix control get a full mix.
        LineCase{ "/ch/01/dyn ON -30\n", "/ch/01/dyn/mix", "100" },
        LineCase{ "/ch/01/dyn ON -30 50\n", "/ch/01/dyn/mix", "50" },
        LineCase{ "/ch/01 \"A\" 1 OFF 0 0 OFF ON -10\n", "/ch/01/dyn/mix", "100" },
        LineCase{ "/ch/01/mix ON\n", "/ch/01/dyn/mix", "20" }));

// Every reader cuts lines alike: at LF, CR or CR LF, nowhere else. A line
// is left out whole when its quotes do not pair up, when a text holds a
// quote of its own, when it is longer than 512 bytes, or when it holds a
// control byte other than a tab between values, and the reader tells which;
// blank lines and comments apply nothing and are never left out.
TEST(TextLineCut, LinesEndOnlyAtLineBreaksAndBadOnesAreLeftOutWhole)
{
    struct Cut
    {
        std::string line;
        const char* why; // null: good
    };
    using namespace textline_why;
    std::string longest = "/ch/01/mix/fader -10";
    longest.resize(textLineMax, ' ');
    std::string longComment = "# \"";
    longComment.resize(600, 'c');
    const std::pair<std::string, std::vector<Cut>> cases[] = {
        { "a 1\r\nb 2\rc 3\n\nd 4",
          { { "a 1", nullptr }, { "b 2", nullptr }, { "c 3", nullptr }, { "", nullptr }, { "d 4", nullptr } } },
        { "caf\xE9 \"Z\xF6\x7F\"\n", { { "caf\xE9 \"Z\xF6\x7F\"", nullptr } } },
        { "a\t1 \t\"x y\"\n", { { "a\t1 \t\"x y\"", nullptr } } },
        { longest + "\n" + longest + " \n", { { longest, nullptr }, { longest + " ", tooLong } } },
        { longComment + "\n  # \"open\n", { { longComment, nullptr }, { "  # \"open", nullptr } } },
        { "a \"x\"y\"\n", { { "a \"x\"y\"", quotes } } },
        // A closing quote ends a text only before a blank or the line end.
        { "a \"A\"B\"C\" 7\n", { { "a \"A\"B\"C\" 7", quoteInside } } },
        { "a \"x\"\"y\"\n", { { "a \"x\"\"y\"", quoteInside } } },
        { "a \"x\"\t1 \"y z\" \r\n", { { "a \"x\"\t1 \"y z\" ", nullptr } } },
        { "a \"x\"\x01\n", { { "a \"x\"\x01", control } } },
        { "a \"open\n", { { "a \"open", quotes } } },
        { "a x\"y z\"\n", { { "a x\"y z\"", nullptr } } },
        { "a \"x\ty\"\n", { { "a \"x\ty\"", control } } },
        { "a \"x\x01y\"\n", { { "a \"x\x01y\"", control } } },
        { std::string("a 1\0\n", 5), { { std::string("a 1\0", 4), control } } },
        { "a\x0b" "1\n\x1b\n", { { "a\x0b" "1", control }, { "\x1b", control } } },
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        std::vector<Ttextline> got;
        for (int position = 0; position < static_cast<int>(text.size());)
            got.push_back(textline_next(text.data(), static_cast<int>(text.size()), position));
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(std::string(got[i].start, static_cast<size_t>(got[i].length)), expected[i].line) << i;
            EXPECT_EQ(got[i].good, expected[i].why == nullptr) << i;
            EXPECT_STREQ(got[i].why, expected[i].why) << i;
        }
    }
    const std::string numbered = "a 1\n\"\nb 2\r\nc \"3\r\n# x\n" + longest + "x\n";
    EXPECT_EQ(textline_leftOut(numbered.data(), static_cast<int>(numbered.size())), (std::vector<int>{ 2, 4, 6 }));
    EXPECT_EQ(textline_numbers({ 2, 4, 6 }), "2, 4 and 6");
    EXPECT_EQ(textline_numbers({ 7 }), "7");
    EXPECT_EQ(textline_numbers({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 }),
              "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 and 2 more");
}

// Each reader applies the good lines around a bad one and nothing of it:
// an in-memory text, a file, a state file, a text block of the editor's and
// one of the console's, applied by the queue thread.
TEST(TextReader, EveryReaderLeavesABadLineOutWhole)
{
    const auto throughQueue = [](Tree& t, const std::string& text, bool console) {
        CmessageQueue queue(nullptr, t.root);
        ui::qmain = &queue;
        queue.startThread();
        auto* copy = new char[text.size()];
        std::memcpy(copy, text.data(), text.size());
        if (console)
            t.root->enqueueConsoleBlock(copy, static_cast<int>(text.size()));
        else
            t.root->enqueueUpdateBlock(copy, static_cast<int>(text.size()), true);
        for (int waited = 0; !queue.drained() && waited < 5000; waited += 5)
            juce::Thread::sleep(5);
        queue.stopThread(2000);
        ui::qmain = nullptr;
    };
    const juce::File file = juce::File::createTempFile(".init");
    const auto toFile = [&file](const std::string& text) {
        ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));
    };
    struct Reader
    {
        const char* what;
        std::function<void(Tree&, const std::string&)> apply;
    };
    const Reader readers[] = {
        { "in-memory text", [](Tree& t, const std::string& text) { rc(*t.root, text); } },
        { "file",
          [&](Tree& t, const std::string& text) {
              toFile(text);
              juce::File f = file;
              t.root->loadFromFile(&f);
          } },
        { "state file",
          [&](Tree& t, const std::string& text) {
              toFile(text);
              ::testing::internal::CaptureStdout();
              EXPECT_EQ(statefile_load(t.root, file, "nothing"), StateFileLoad::loaded);
              EXPECT_NE(::testing::internal::GetCapturedStdout().find(" left out ("), std::string::npos);
          } },
        { "editor's text block", [&](Tree& t, const std::string& text) { throughQueue(t, text, false); } },
        { "console's text block", [&](Tree& t, const std::string& text) { throughQueue(t, text, true); } },
    };
    for (const HostileLine& hostile : hostileLines("/ch/02/config", "/ch/01/config"))
        for (const Reader& reader : readers)
        {
            SCOPED_TRACE(std::string(reader.what) + ", " + hostile.what);
            Tree t;
            fill(t);
            t.ch[1].name->setString("Old", 3);
            const std::string before = write(*t.root, 0);
            reader.apply(t, "/ch/01/mix/fader -10\n" + hostile.bytes + "\r\n/ch/01/dyn/thr -30\n");
            EXPECT_EQ(t.ch[0].fader->value, 512);
            EXPECT_EQ(t.ch[0].threshold->value, 60);
            t.ch[0].fader->setInt(767);
            t.ch[0].threshold->setFloat(-22.5f);
            EXPECT_EQ(write(*t.root, 0), before);
        }
    file.deleteFile();
}

TEST(TextReader, Latin1BytesStayInTheLine)
{
    Tree t;
    rc(*t.root, "/ch/01/config \"Caf\xE9 \xC4pfel\" 12 BL 4\r\n");
    EXPECT_STREQ(t.ch[0].name->getStringRef(), "Caf\xE9 \xC4pfel");
    EXPECT_EQ(t.ch[0].source->value, 4);
}

TEST(TextReader, FileLinesEndAtAnyLineBreak)
{
    Tree t;
    const juce::File file = juce::File::createTempFile(".txt");
    file.replaceWithText("/ch/01/mix\r\nfader -10\r/ch/02/mix\nfader -30", false, false, nullptr);
    juce::File copy = file;
    t.root->loadFromFile(&copy);
    EXPECT_EQ(t.ch[0].fader->value, 512);
    EXPECT_EQ(t.ch[1].fader->value, 256);
    file.deleteFile();

    juce::File missing = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("no-such-r60");
    t.root->loadFromFile(&missing);
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory);
    t.root->loadFromFile(&folder);
    EXPECT_EQ(t.ch[0].fader->value, 512);
}

// Names come from users, files and the console; none may break a line.
TEST(TextValues, NamesNeverBreakTheLineFormat)
{
    Tree a;
    const char typed[] = "Gtr\n/ch/02 \"x";
    a.ch[0].name->setString(typed, static_cast<int>(std::strlen(typed)));
    EXPECT_STREQ(a.ch[0].name->getStringRef(), "Gtr /ch/02 '");

    char packet[256];
    osc::OutboundPacketStream stream(packet, sizeof packet);
    stream << osc::BeginMessage("/ch/02/config/name") << "Vox\r\t\"1\"" << osc::EndMessage;
    osc_applyMessage(a.root, packet, static_cast<int>(stream.Size()));
    EXPECT_STREQ(a.ch[1].name->getStringRef(), "Vox  '1'");

    const std::string text = write(*a.root, 0);
    Tree b;
    rc(*b.root, text);
    EXPECT_EQ(write(*b.root, 0), text);
}

// ------------------------------------------------------------------ copies

TEST(TextCopy, CopiesValuesOfTheSameShape)
{
    Tree t;
    fill(t);
    // Only the console can give a name that starts with a backslash.
    char packet[64];
    osc::OutboundPacketStream stream(packet, sizeof packet);
    stream << osc::BeginMessage("/ch/01/config/name") << "\\back" << osc::EndMessage;
    osc_applyMessage(t.root, packet, static_cast<int>(stream.Size()));
    Cparam* small = Cparam::makeInt("small", 0, 0, 3);
    Cparam* big = Cparam::makeInt("big", 0, 0, 50);
    big->setInt(40);
    t.ch[1].node->copy(t.ch[0].node);
    small->copy(big);
    EXPECT_STREQ(t.ch[1].name->getStringRef(), "\\back");
    EXPECT_EQ(write(*t.ch[1].node, 7), write(*t.ch[0].node, 7));
    EXPECT_EQ(small->value, 3);
    delete small;
    delete big;
}

struct LinkCase
{
    const char* param;   // below /ch/02
    Cparam* Tree::*flag; // link option that covers it, or null: always
    bool nolink;
};

class LinkCopy : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(LinkCopy, FollowsThePartnerOnlyAsFarAsTheLinkAllows)
{
    const LinkCase& c = GetParam();
    for (const bool on : { false, true })
    {
        Tree t;
        fill(t);
        t.hadly->setInt(0);
        if (c.flag != nullptr)
            (t.*c.flag)->setInt(on ? 1 : 0);
        auto* left = static_cast<Cparam*>(t.ch[0].node->locateChild(c.param));
        auto* right = static_cast<Cparam*>(t.ch[1].node->locateChild(c.param));
        right->nolink = c.nolink;
        left->setInt(left->max);
        right->setInt(left->min);
        t.ch[1].node->copyLinkCh(t.ch[0].node);
        const bool covered = !c.nolink && (c.flag == nullptr || on);
        EXPECT_EQ(right->value, covered ? left->value : left->min) << c.param << " option " << on;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkCopy,
                         ::testing::Values(LinkCase{ "preamp/trim", &Tree::hadly, false },
                                           LinkCase{ "dyn/thr", &Tree::dynLink, false },
                                           LinkCase{ "eq/1/g", &Tree::eqLink, false },
                                           LinkCase{ "mix/fader", &Tree::fdrmute, false },
                                           LinkCase{ "mix/pan", &Tree::fdrmute, true },
                                           LinkCase{ "config/icon", nullptr, false },
                                           LinkCase{ "config/icon", nullptr, true }));
