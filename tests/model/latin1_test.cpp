// Tree text is 8-bit, one Latin-1 character per byte: the conversions of
// latin1.h, and a reading of the program's sources that fails wherever tree
// text reaches the framework's strings another way.
#include "model/latin1.h"
#include "model/logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Every byte a text parameter stores reads back as the one character of its
// code and goes back in as the same byte.
TEST(Latin1, EveryStoredByteIsOneCharacterBothWays)
{
    Cnode root{ "/", NODE_ROOT, 0 };
    Cparam* name = root.add(Cparam::makeString("name", 0, 255));
    root.createPath();
    // The values 0x20 to 0xff are 224 bytes; less the quotation mark, 223 are stored in ascending
    // order.
    std::string bytes;
    for (int b = 0x20; b <= 0xff; ++b)
        if (b != '"') // the text line format's own
            bytes.push_back(static_cast<char>(b));
    name->setString(bytes.c_str(), static_cast<int>(bytes.size()));

    // One character per byte means equal lengths. The check is an ASSERT because the loop below
    // indexes the text by byte position.
    const juce::String shown = latin1_textOf(name);
    ASSERT_EQ(shown.length(), static_cast<int>(bytes.size()));
    // The byte goes through unsigned char first: where char is signed, 0xe9 would widen to -23 and
    // not compare equal to character 0xe9.
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(shown[static_cast<int>(i)], static_cast<juce::juce_wchar>(static_cast<unsigned char>(bytes[i]))) << i;

    // Emptied first, so that the bytes compared below can come only from latin1_setText and not
    // from the setString above.
    name->setString("", 0);
    latin1_setText(name, shown);
    EXPECT_EQ(std::string(name->getStringRef()), bytes);
    EXPECT_EQ(latin1_textOf(nullptr), juce::String());
}

// ---------------------------------------------------------------- sources

// The sources with comments and the insides of literals blanked, so that
// only code matches; line breaks stay where they were.
std::string codeOf(const std::string& text)
{
    // Blanking happens in place, one character for one, so the result has the length of the
    // source.
    std::string out = text;
    for (size_t i = 0; i < out.size();)
    {
        if (out.compare(i, 2, "//") == 0)
            for (; i < out.size() && out[i] != '\n'; ++i)
                out[i] = ' ';
        else if (out.compare(i, 2, "/*") == 0)
        {
            const size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
            for (; i < end; ++i)
                out[i] = out[i] == '\n' ? '\n' : ' ';
        }
        else if (out[i] == '"' || out[i] == '\'')
        {
            // The quotes themselves stay, so String("FX") still reads as a call with a literal. A
            // line break also ends the literal, which keeps a lone apostrophe from swallowing the
            // lines after it.
            const char quote = out[i++];
            for (; i < out.size() && out[i] != quote && out[i] != '\n'; ++i)
            {
                // The backslash and the character after it are blanked as a pair; otherwise the
                // quote in \" would end the literal early.
                if (out[i] == '\\' && i + 1 < out.size())
                    out[i++] = ' ';
                out[i] = ' ';
            }
            ++i;
        }
        else
            ++i;
    }
    return out;
}

// One forbidden form. Whoever adds an alternative to the pattern must add its needle as well,
// because a piece without a needle is skipped before the expression runs.
struct Rule
{
    const char* fault;
    std::vector<std::string> needles; // every match holds one: a quick test first
    std::regex pattern;
};

// An expression that reaches a value: names, members, calls and indexes.
const std::string reach = R"((?:[\w.]|->|\[[^\]]*\]|\([^()]*\))*?)";
// Where the framework takes text: a String being built, an operator, or a call that shows text.
// Joined with reach, it matches "String name = slot(row)->nameText->getStringRef()": this part
// takes "String name = ", reach takes "slot(row)->nameText->". Outside brackets reach crosses
// neither blanks nor commas, so the text must belong to the operand that follows directly.
const std::string takesText = R"((\bString\s*[({]|\bString\s+\w+\s*[={(]|<<|\+=?|[=!]=|\b(drawText|drawFittedText|setText|setButtonText|addItem|setTooltip|changeItemText|addTab)\s*\()\s*)";

// Built from takesText and reach, which must stay defined above it: objects at namespace scope in
// one source are initialised in the order they are written.
const Rule rules[] = {
    { "a UTF-8 or ASCII reading", { "CharPointer_", "fromUTF8" }, std::regex(R"(\b(CharPointer_UTF8|CharPointer_ASCII|fromUTF8)\b)") },
    { "file text read as framework text",
      { "loadFileAsString", "readLines", "readEntire", "createStringFromData" },
      std::regex(R"(\b(loadFileAsString|readLines|readEntireStreamAsString|readEntireFileAsString|createStringFromData)\s*\()") },
    { "tree text read by the framework", { "getStringRef" }, std::regex(takesText + reach + R"(\bgetStringRef\s*\(\s*\))") },
    { "framework text stored as UTF-8",
      { "toRawUTF8", "toUTF8", "toStdString", "getNumBytesAsUTF8" },
      std::regex(R"(\b(setString|setText|lib_\w+Preset)\s*\([^;{}]*\b(toRawUTF8|toUTF8|toStdString|getNumBytesAsUTF8)\s*\()") },
    { "tree text in a message box, which takes UTF-8", { "getStringRef" },
      std::regex(R"(\balert_\w+\s*\([^;{}]*\bgetStringRef\s*\(\s*\))") },
};

// Places that convert text that is not the tree's, each with its reason.
struct Allowed
{
    const char* file; // below src/
    const char* code; // the matched code, blanks squeezed
    const char* reason;
};
// The file must be equal and the code must occur in the squeezed match. "<< getStringRef()"
// therefore excuses a call without an object in front, while "<< p->getStringRef()" in the same
// file is still reported.
const Allowed allowed[] = {
    { "model/utf8.cpp", "fromUTF8", "names from outside, their bytes first made UTF-8" },
    { "model/keymapfile.cpp", "fromUTF8", "the key file is XML in UTF-8, its bytes checked first" },
    { "widgets/alertbox.cpp", "fromUTF8", "message texts are the program's UTF-8; callers convert tree text first" },
    { "model/oscvalue.cpp", "<< getStringRef()", "the OSC message carries the bytes as they are" },
};

// Drops leading blanks and turns each run of blanks or line breaks into one space, so a match
// spread over several lines compares and prints as one.
std::string squeezed(const std::string& code)
{
    std::string out;
    for (const char c : code)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!out.empty() && out.back() != ' '))
            out.push_back(std::isspace(static_cast<unsigned char>(c)) ? ' ' : c);
    return out;
}

bool isAllowed(const std::string& file, const std::string& code)
{
    for (const Allowed& a : allowed)
        if (file == a.file && squeezed(code).find(a.code) != std::string::npos)
            return true;
    return false;
}

// A piece of code between statement and block bounds, with its first line.
struct Piece
{
    std::string code;
    int line = 0;
};

// Cuts at semicolons and braces, so a pattern cannot run from one statement into the next. It
// expects the output of codeOf, where a semicolon inside a literal or comment is already blank.
std::vector<Piece> piecesOf(const std::string& code)
{
    // Starts with one empty piece, so that back() is valid from the first character on.
    std::vector<Piece> pieces(1);
    int line = 1;
    for (const char c : code)
    {
        if (c == '\n')
            ++line;
        if (c == ';' || c == '{' || c == '}')
            pieces.emplace_back();
        else if (!pieces.back().code.empty() || !std::isspace(static_cast<unsigned char>(c)))
        {
            // Blanks before a piece are skipped, so its line is that of its first visible
            // character, even when the statement goes on below.
            if (pieces.back().code.empty())
                pieces.back().line = line;
            pieces.back().code.push_back(c);
        }
    }
    return pieces;
}

// Character buffers a parameter's text is copied into by getString.
std::set<std::string> buffersOf(const std::string& code)
{
    std::set<std::string> names;
    // The parenthesis must follow getString directly, so getStringRef() does not count.
    // "p->getString(text)" yields "text".
    const std::regex filled(R"(\bgetString\s*\(\s*(\w+))");
    for (auto m = std::sregex_iterator(code.begin(), code.end(), filled); m != std::sregex_iterator(); ++m)
        names.insert((*m)[1]);
    return names;
}

// The faults in a source's text; name is the source's path below src/.
std::vector<std::string> faultsInCode(const std::string& text, const std::string& name)
{
    const std::string code = codeOf(text);
    std::vector<Rule> buffers;
    // These rules are made anew for each source, since the buffer names are its own. The lookahead
    // passes over text[0], text.size() or text->x, where an element or member is used and not the
    // whole buffer.
    for (const std::string& b : buffersOf(code))
        buffers.push_back({ "a parameter's text copied out, read by the framework", { b },
                            std::regex(takesText + b + R"(\b(?!\s*[\[.(]|\s*->))") });
    std::vector<std::string> found;
    // A match that already names a latin1_ function is a proper conversion and is dropped, as is
    // one listed in allowed.
    const auto report = [&](const Piece& p, const std::smatch& m, const char* fault) {
        if (m.str().find("latin1_") == std::string::npos && !isAllowed(name, m.str()))
            found.push_back(name + ":" + std::to_string(p.line) + ": " + fault + ": " + squeezed(m.str()));
    };
    // Reports the first match of a rule in a piece. The match refers into p.code, which outlives
    // it here.
    const auto check = [&](const Piece& p, const Rule& r) {
        const auto holds = [&p](const std::string& n) { return p.code.find(n) != std::string::npos; };
        std::smatch m;
        if (std::any_of(r.needles.begin(), r.needles.end(), holds) && std::regex_search(p.code, m, r.pattern))
            report(p, m, r.fault);
    };
    for (const Piece& p : piecesOf(code))
    {
        for (const Rule& r : rules)
            check(p, r);
        for (const Rule& r : buffers)
            check(p, r);
    }
    return found;
}

std::vector<std::string> faultsIn(const std::filesystem::path& file, const std::string& name)
{
    std::ifstream in(file, std::ios::binary);
    return faultsInCode(std::string(std::istreambuf_iterator<char>(in), {}), name);
}

TEST(Latin1, TreeTextReachesTheFrameworkOnlyThroughTheLatin1Conversions)
{
    const std::filesystem::path sources(R60_SOURCE_DIR);
    // Stops the test here, because the directory iterator below throws on a path that does not
    // exist.
    ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        ++files;
        // The relative path is written with forward slashes on every platform, as the file names
        // in allowed are.
        for (std::string& f : faultsIn(entry.path(), entry.path().lexically_relative(sources).generic_string()))
            faults.push_back(std::move(f));
    }
    // A walk that found no sources would also find no faults; this keeps such a run from passing.
    EXPECT_GT(files, 100);
    std::ostringstream list;
    for (const std::string& f : faults)
        list << f << "\n";
    EXPECT_TRUE(faults.empty()) << "Tree text converted other than by latin1.h:\n" << list.str();
}

// The reading above finds the forms it guards against.
TEST(Latin1, TheSourceReadingFindsEachForm)
{
    // The true rows cover direct calls, members behind indexes, stored UTF-8, message boxes, file
    // reading and a copied buffer. The false rows are a proper conversion, uses outside the
    // framework's strings, and forbidden names inside a comment or literal.
    const struct
    {
        const char* code;
        bool fault;
    } cases[] = {
        { "juce::String(juce::CharPointer_UTF8(p->getStringRef()))", true },
        { "g.drawText(juce::String::fromUTF8(name), 1, 2)", true },
        { "const juce::String name = slot(row)->nameText->getStringRef()", true },
        { "juce::String(\"FX\") + \":\" + unit->type->getStringRef()", true },
        { "text << urec().session[k - 1]->name->getStringRef()", true },
        { "p->setString(name.toRawUTF8(), static_cast<int>(name.getNumBytesAsUTF8()))", true },
        { "lib_storePreset(kind, row, name.toRawUTF8())", true },
        { "alert_show_warning(\"Card\", quill_cardInfo(card)->getStringRef())", true },
        { "file.readLines(lines)", true },
        { "char text[8]; p->getString(text); g.drawText(text, 0, 0, 9, 9)", true },
        { "g.drawText(latin1_textOf(p), 0, 0, 9, 9)", false },
        { "const char* name = p->getStringRef()", false },
        { "q->setString(p->getStringRef(), n)", false },
        { "// fromUTF8 in a comment", false },
        { "g.drawText(\"CharPointer_UTF8\", 0, 0, 9, 9)", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        // The semicolon closes the statement as in a real source, and "any.cpp" has no entry in
        // allowed, so no exception hides a match.
        EXPECT_EQ(!faultsInCode(std::string(c.code) + ";\n", "any.cpp").empty(), c.fault);
    }
}
} // namespace
