// The text line format: every stored or exchanged state (init and preference
// files, scenes, presets, the undo buffer, node texts from the console) is a
// list of lines "path value value ...", values in the child order of the node
// the path names.
#include "logic.h"
#include "os_msg.h"
#include "replyguard.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

juce::CriticalSection FromRcFileCriticalSection;

namespace
{
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool onlyBlanksFrom(const char* text, int position)
{
    while (isBlank(text[position]))
        ++position;
    return text[position] == 0;
}

bool endsWith(const Cnode& node, const char* tail)
{
    const int n = static_cast<int>(std::strlen(tail));
    return node.pathlen >= n && std::strcmp(node.path + node.pathlen - n, tail) == 0;
}

// Writer state shared by the recursion. Every write is checked against the
// buffer size: a line that does not fit is taken back whole and nothing more
// is written, so a reader never sees a cut value.
struct TextWriter
{
    char* buffer;
    int size;
    int cut;
    int position;
    int lineStart = 0;
    bool full = false;
    bool stopped = false; // a subtree was left out for want of room

    bool put(const char* text, int length)
    {
        if (full || position + length >= size)
        {
            full = true;
            position = lineStart;
            return false;
        }
        std::memcpy(buffer + position, text, static_cast<size_t>(length));
        position += length;
        return true;
    }
    bool put(char c) { return put(&c, 1); }

    void value(const Cparam& p)
    {
        if (p.kind == PARAM_STRING || p.kind == PARAM_ENUM)
        {
            const char* text = p.getStringRef();
            const bool quoted = p.kind == PARAM_STRING;
            if (quoted)
                put('"');
            put(text, static_cast<int>(std::strlen(text)));
            if (quoted)
                put('"');
            return;
        }
        char scratch[256];
        put(scratch, p.getString(scratch));
    }

    void subtree(Cnode& node);
};

void TextWriter::subtree(Cnode& node)
{
    if (full || position + 512 >= size)
    {
        stopped = true;
        return;
    }
    const int start = position;
    const int rest = node.pathlen < cut ? node.pathlen : cut;
    bool open = false;
    Cnode* only = node.isParam() ? &node : nullptr;
    for (Cnode* c = only != nullptr ? only : node.firstChild(); c != nullptr && !full;
         c = only != nullptr ? nullptr : c->nextSibling())
    {
        if (c->isParam())
        {
            if (!open)
            {
                lineStart = position;
                if (node.pathlen > rest)
                {
                    put(node.path + rest, node.pathlen - rest);
                    open = true;
                }
                else
                    put(c->name, static_cast<int>(std::strlen(c->name)));
            }
            put(' ');
            value(*static_cast<Cparam*>(c));
            if (node.pathlen < cut)
                put('\n');
            continue;
        }
        if (open)
        {
            put('\n');
            open = false;
        }
        if (c->name[0] != '-')
            subtree(*c);
    }
    if (position > start && buffer[position - 1] != '\n' && position + 1 < size)
        buffer[position++] = '\n';
    if (position < size)
        buffer[position] = 0;
}

struct LinkFlags
{
    bool headampDelay = false;
    bool dynamics = false;
    bool equaliser = false;
    bool faderMute = false;

    explicit LinkFlags(const Cnode& anyNode)
    {
        const Cnode* top = &anyNode;
        while (top->parent != nullptr)
            top = top->parent;
        const Cnode* linkcfg = top->locateChild("config/linkcfg");
        if (linkcfg == nullptr)
            return;
        headampDelay = isOn(*linkcfg, "hadly");
        dynamics = isOn(*linkcfg, "dyn");
        equaliser = isOn(*linkcfg, "eq");
        faderMute = isOn(*linkcfg, "fdrmute");
    }

    static bool isOn(const Cnode& linkcfg, const char* name)
    {
        const Cnode* p = linkcfg.locateChild(name);
        return p != nullptr && p->isParam() && static_cast<const Cparam*>(p)->value != 0;
    }

    bool covers(int parentKind) const
    {
        switch (parentKind)
        {
        case NODE_DELAY:
        case NODE_PREAMP:
            return headampDelay;
        case NODE_GATE:
        case NODE_DYN:
        case NODE_INSERT:
            return dynamics;
        case NODE_EQ:
        case NODE_BAND:
            return equaliser;
        case NODE_MIX:
            return faderMute;
        default:
            return true;
        }
    }
};

void copyLinked(Cnode& target, Cnode& source, const LinkFlags& flags)
{
    if (!target.isParam())
    {
        for (Cnode *t = target.firstChild(), *s = source.firstChild(); t != nullptr && s != nullptr;
             t = t->nextSibling(), s = s->nextSibling())
            copyLinked(*t, *s, flags);
        return;
    }
    auto& p = static_cast<Cparam&>(target);
    if (!source.isParam() || p.nolink || (p.parent != nullptr && !flags.covers(p.parent->kind)))
        return;
    p.setInt(static_cast<Cparam&>(source).value);
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

// Why a content line may not be applied, or null when it may: its tokens as
// updateFromStringPos reads them, each quoted text closed, free of control
// bytes and ended by a blank or the line's end, the quotes of unquoted
// tokens pairing up, and no control byte but the tab that separates values.
const char* leftOutWhy(const char* line, int length)
{
    if (length > textLineMax)
        return textline_why::tooLong;
    int strayQuotes = 0;
    // A text whose closing quote is followed by more than a blank held a
    // quote of its own: read as it stands, it would end there and cut the
    // name short, and its rest would go to the values after it.
    const char* quoteInside = nullptr;
    for (int i = 0; i < length;)
    {
        if (isSeparator(line[i]))
        {
            ++i;
            continue;
        }
        if (line[i] == '"')
        {
            int end = i + 1;
            while (end < length && line[end] != '"' && !isControl(line[end]))
                ++end;
            if (end == length)
                return textline_why::quotes;
            if (line[end] != '"')
                return textline_why::control;
            i = end + 1;
            if (i < length && !isSeparator(line[i]))
                quoteInside = textline_why::quoteInside;
            continue;
        }
        for (; i < length && !isSeparator(line[i]); ++i)
        {
            if (isControl(line[i]))
                return textline_why::control;
            strayQuotes += line[i] == '"' ? 1 : 0;
        }
    }
    return strayQuotes % 2 == 0 ? quoteInside : textline_why::quotes;
}
} // namespace

Ttextline textline_next(const char* text, int length, int& position)
{
    Ttextline line;
    line.start = text + position;
    int end = position;
    while (end < length && !isLineEnd(text[end]))
        ++end;
    line.length = end - position;
    position = end;
    if (position < length && text[position] == '\r')
        ++position;
    if (position < length && text[position] == '\n')
        ++position;
    int first = 0;
    while (first < line.length && (line.start[first] == ' ' || line.start[first] == '\t'))
        ++first;
    line.content = first < line.length && line.start[first] != '#';
    line.why = line.content ? leftOutWhy(line.start, line.length) : nullptr;
    line.good = line.why == nullptr;
    return line;
}

char* textline_copy(const Ttextline& line, char* into)
{
    const int length = line.length < textLineMax ? line.length : textLineMax;
    std::memcpy(into, line.start, static_cast<size_t>(length));
    into[length] = 0;
    return into;
}

bool textline_take(const char* text, int length, int& position, char* line)
{
    while (position < length)
    {
        const Ttextline next = textline_next(text, length, position);
        if (next.content && next.good)
        {
            textline_copy(next, line);
            return true;
        }
    }
    line[0] = 0;
    return false;
}

std::vector<int> textline_leftOut(const char* text, int length)
{
    std::vector<int> numbers;
    int position = 0;
    for (int number = 1; position < length; ++number)
        if (!textline_next(text, length, position).good)
            numbers.push_back(number);
    return numbers;
}

std::string textline_numbers(const std::vector<int>& lines)
{
    constexpr size_t named = 12;
    std::string text;
    const size_t shown = std::min(lines.size(), named);
    for (size_t i = 0; i < shown; ++i)
    {
        if (i > 0)
            text += i + 1 == shown && lines.size() <= named ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    if (lines.size() > named)
        text += " and " + std::to_string(lines.size() - named) + " more";
    return text;
}

int Cnode::getAllParams(char* buffer, int position, int cut, int size)
{
    bool complete;
    return getAllParams(buffer, position, cut, size, complete);
}

int Cnode::getAllParams(char* buffer, int position, int cut, int size, bool& complete)
{
    TextWriter writer{ buffer, size, cut, position };
    writer.lineStart = position;
    writer.subtree(*this);
    complete = !writer.full && !writer.stopped;
    return writer.position;
}

bool Cnode::processLine(const char* line, Cnode** current)
{
    int i = 0;
    while (isBlank(line[i]))
        ++i;
    if (line[i] == 0 || line[i] == '#')
        return true;
    const int start = i;
    while (line[i] != 0 && !isBlank(line[i]))
        ++i;
    const Cnode* from = (line[start] == '/' || *current == nullptr) ? this : *current;
    const int skip = line[start] == '/' ? 1 : 0;
    // Texts come from files and from the console: a line never climbs out
    // of the node the text is applied to.
    if (!path_isPlain(line + start + skip, i - start - skip))
        return false;
    Cnode* node = from->locateChild(line + start + skip, i - start - skip);
    if (node == nullptr)
        return false;
    while (isBlank(line[i]))
        ++i;
    if (line[i] == 0)
    {
        *current = node;
        return true;
    }
    int position = 0;
    return node->updateFromStringPos(line + i, position);
}

bool Cnode::updateFromStringPos(const char* text, int& position)
{
    // Trailing blanks count as the end of the line: they never stand for a
    // value, so they can neither empty a name nor stop the line.
    if (onlyBlanksFrom(text, position))
        return true;
    if (!isParam())
    {
        Cnode* c = firstChild();
        if (c == nullptr)
            return false;
        const bool isDyn = endsWith(*this, "/dyn");
        bool result = true;
        for (; c != nullptr; c = c->nextSibling())
        {
            // Texts written before dynamics had a mix control mean a full mix.
            if (isDyn && c->isParam() && std::strcmp(c->name, "mix") == 0 && onlyBlanksFrom(text, position))
                static_cast<Cparam*>(c)->setFloat(100.0f);
            result = c->updateFromStringPos(text, position);
            if (!result)
                return false;
        }
        return result;
    }
    while (isBlank(text[position]))
        ++position;
    int start = position;
    int end = position;
    const bool quoted = text[position] == '"';
    if (quoted)
    {
        start = end = position + 1;
        while (text[end] != 0 && text[end] != '"')
            ++end;
        position = text[end] == '"' ? end + 1 : end;
    }
    else
    {
        while (text[end] != 0 && !isBlank(text[end]))
            ++end;
        position = end;
    }
    if (ReplyGuard::leavesAlone(*this))
        return true;
    auto* p = static_cast<Cparam*>(this);
    // A quoted text is a name whatever its first byte: the backslash that
    // leaves a parameter unchanged is a token of its own (the recall safes
    // blank values with it), never the start of a name such as "\Bs".
    if (quoted && p->kind == PARAM_STRING)
    {
        p->setText(text + start, end - start, false);
        return true;
    }
    return p->setString(text + start, end - start);
}

void Cnode::loadFromFile(juce::File* file)
{
    juce::MemoryBlock content;
    if (file == nullptr || !file->existsAsFile() || !file->loadFileAsData(content))
        return;
    applyText(static_cast<const char*>(content.getData()), static_cast<int>(content.getSize()));
}

void Cnode::loadFromRcFile(const char* text, int length)
{
    const juce::ScopedLock lock(FromRcFileCriticalSection);
    applyText(text, length);
}

void Cnode::applyText(const char* text, int length)
{
    char line[textLineMax + 1];
    Cnode* current = this;
    for (int position = 0; textline_take(text, length, position, line);)
        processLine(line, &current);
}

void Cnode::enqueueUpdateBlock(const char* text, int length, bool owned, Cparam* announce)
{
    enqueueBlock(text, length, owned, false, announce);
}

void Cnode::enqueueConsoleBlock(const char* text, int length) { enqueueBlock(text, length, true, true, nullptr); }

void Cnode::enqueueNodeReply(const char* text, int length) { enqueueBlock(text, length, true, true, nullptr, true); }

void Cnode::enqueueBlock(const char* text, int length, bool owned, bool fromConsole, Cparam* announce, bool reply)
{
    if (text == nullptr || length <= 0)
    {
        if (owned)
            delete[] text;
        if (announce != nullptr)
            announce->notify(announce);
        return;
    }
    auto* block = new sTextBlock{ text, owned, length, 0, this, this, fromConsole, announce, reply };
    sMSG m{};
    m.kind = MSG_TEXTBLOCK;
    m.payload = block;
    if (ui::qmain == nullptr || !ui::qmain->sendMessagePos(&m, false))
    {
        sTextBlock::release(block);
        if (announce != nullptr)
            announce->notify(announce);
    }
}

void Cnode::copy(Cnode* source)
{
    if (source == nullptr)
        return;
    if (!isParam())
    {
        for (Cnode *t = firstChild(), *s = source->firstChild(); t != nullptr && s != nullptr;
             t = t->nextSibling(), s = s->nextSibling())
            t->copy(s);
        return;
    }
    if (!source->isParam())
        return;
    auto* p = static_cast<Cparam*>(this);
    const auto* from = static_cast<const Cparam*>(source);
    if (p->kind == PARAM_STRING)
    {
        const char* text = from->getStringRef();
        p->setText(text, static_cast<int>(std::strlen(text)), false);
    }
    else
        p->setInt(from->value);
}

void Cnode::copyLinkCh(Cnode* source)
{
    if (source != nullptr)
        copyLinked(*this, *source, LinkFlags(*this));
}
