#include "libchannel.h"

#include "model/application.h"
#include "model/builtin.h"
#include "model/channel.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "widgets/alertbox.h"

#include <juce_core/juce_core.h>

#include <cctype>
#include <cstring>
#include <memory>

Tchannelbuffer channel_copied;
Tchannelbuffer channel_loaded;

const char* const channel_scopeLabels[channel_scopes] = { "HA Config", "Scribble Strip", "Gate", "Compressor",
                                                          "EQ",        "Sends",          "Main/Fader" };

namespace
{
constexpr int lastInput = 39;      // strips up to here have an input source and a head amplifier
constexpr int firstSixBand = 48;   // strips from here on have six equaliser bands
constexpr int firstWithoutKey = 64; // strips from here on have no dynamics key source
constexpr int headampLine = channel_scopes;
constexpr int noSection = -1;
constexpr int eqScope = 4;

bool startsWith(const char* word, int length, const char* prefix)
{
    const auto n = std::strlen(prefix);
    return static_cast<size_t>(length) >= n && std::strncmp(word, prefix, n) == 0;
}

// The scope section (bit of chanscope) of a line by its first word; the
// head amplifier's line is a section of its own.
int sectionOf(const char* word, int length)
{
    struct Prefix
    {
        const char* text;
        int section;
    };
    static const Prefix prefixes[] = { { "headamp", headampLine }, { "preamp", 0 }, { "delay", 0 }, { "config", 1 },
                                       { "gate", 2 },              { "dyn", 3 },    { "eq", 4 } };
    for (const Prefix& p : prefixes)
        if (startsWith(word, length, p.text))
            return p.section;
    if (startsWith(word, length, "mix"))
        return length > 4 && (word[4] == '0' || word[4] == '1') ? 5 : 6;
    return noSection;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where the key source value stands in the dyn line [line, end): behind the
// position word "PRE" or "POST" and the blanks after it; null when the line
// has no position word.
char* keySourcePlace(char* line, const char* end)
{
    char* p = line;
    while (p < end)
    {
        while (p < end && isBlank(*p))
            ++p;
        char* token = p;
        while (p < end && !isBlank(*p) && *p != '\n')
            ++p;
        const auto n = static_cast<size_t>(p - token);
        if ((n == 3 && std::strncmp(token, "PRE", 3) == 0) || (n == 4 && std::strncmp(token, "POST", 4) == 0))
        {
            while (p < end && isBlank(*p))
                ++p;
            return p;
        }
        if (p < end && *p == '\n')
            return nullptr;
    }
    return nullptr;
}

// Composes a strip's lines into a buffer, paths relative to the strip.
class StripWriter
{
public:
    StripWriter(Tchannelbuffer& into, const Cchannel& from) : buffer(into), cut(from.pathlen) {}

    void add(Cnode* node, bool fullPath = false)
    {
        if (node != nullptr)
            buffer.setCount(node->getAllParams(buffer.text, buffer.count, fullPath ? 0 : cut, Tchannelbuffer::capacity));
    }

    // The input source closes the config line: a paste never takes it
    // onto another strip.
    void dropLastValue()
    {
        const char* text = buffer.text;
        const int n = buffer.count;
        if (n < 2 || text[n - 1] != '\n' || isBlank(text[n - 2]))
            return;
        for (int i = n - 2; i > 0 && text[i] != '\n'; --i)
            if (text[i] == ' ')
            {
                buffer.text[i] = '\n';
                buffer.setCount(i + 1);
                return;
            }
    }

    // A strip without a key source gets "0" in its place in the dyn line
    // that starts at position start, so that every text has one there.
    void insertKeySource(int start)
    {
        char* line = buffer.text + start;
        char* end = buffer.text + buffer.count;
        char* place = keySourcePlace(line, end);
        if (place == nullptr || buffer.count + 2 > Tchannelbuffer::capacity)
            return;
        std::memmove(place + 2, place, static_cast<size_t>(end - place));
        std::memcpy(place, "0 ", 2);
        buffer.setCount(buffer.count + 2);
    }

private:
    Tchannelbuffer& buffer;
    const int cut;
};

// The head-amplifier values of a line go at once to the head amplifier
// that feeds the target, never to the source's.
void applyHeadamp(const Cchannel& target, const Tpresetline& line)
{
    const Cparam* source = target.config->source;
    if (target.index > lastInput || source == nullptr)
        return;
    Cheadamp* headamp = get_headamp(source->value - 1, true);
    if (headamp == nullptr)
        return;
    // Every line a paste sees is whole and fits (copybuffer_forEachLine).
    char text[textLineMax + 1];
    std::memcpy(text, line.start, static_cast<size_t>(line.length));
    text[line.length] = 0;
    int position = static_cast<int>(line.word - line.start) + line.wordLength;
    headamp->updateFromStringPos(text, position);
}

// A strip without a key source: the value behind the position word of the
// first dyn line is blanked, so that the values after it land on the
// strip's own parameters.
void blankKeySource(char* text, int length)
{
    for (int i = 0; i < length;)
    {
        const void* newline = std::memchr(text + i, '\n', static_cast<size_t>(length - i));
        const int end = newline != nullptr ? static_cast<int>(static_cast<const char*>(newline) - text) : length;
        const char* word = text + i + (text[i] == '/' ? 1 : 0);
        if (std::strncmp(word, "dyn", 3) == 0 && (word + 3 == text + end || isBlank(word[3])))
        {
            for (char* p = keySourcePlace(text + i, text + end); p != nullptr && p < text + end && std::isalnum(static_cast<unsigned char>(*p)); ++p)
                *p = ' ';
            return;
        }
        i = end + 1;
    }
}

// Four-band strips take bands 1, 3, 4 and 6 of a six-band text; six-band
// strips take a four-band text on those bands and start bands 2 and 5 from
// the built-in start values.
void renumberBands(char* text, int length, Cchannel& target)
{
    char* digits[6] = {};
    int found = 0;
    for (int i = 0; i < length && found < 6;)
    {
        const void* newline = std::memchr(text + i, '\n', static_cast<size_t>(length - i));
        const int next = newline != nullptr ? static_cast<int>(static_cast<const char*>(newline) - text) + 1 : length;
        char* word = text + i + (text[i] == '/' ? 1 : 0);
        if (word + 3 < text + next && std::strncmp(word, "eq/", 3) == 0)
            digits[found++] = word + 3;
        i = next;
    }
    if (target.index <= lastInput && found == 6)
    {
        // Bands named 'x' name no node and are left out when applied.
        const char renumbered[5] = { 'x', '2', '3', 'x', '4' };
        for (int k = 1; k < 6; ++k)
            *digits[k] = renumbered[k - 1];
    }
    else if (target.index >= firstSixBand && found == 4)
    {
        const char renumbered[4] = { '1', '3', '4', '6' };
        for (int k = 0; k < 4; ++k)
            *digits[k] = renumbered[k];
        target.loadFromRcFile(eq6init_text, eq6init_size);
    }
}
} // namespace

void copy2Buffer(Tchannelbuffer& buffer)
{
    buffer.setCount(0);
    if (root == nullptr)
        return;
    const int s = root->stat->selidx->value;
    if (s < 0 || s >= Croot::stripCount)
        return;
    Cchannel* strip = root->strips[s];
    StripWriter writer(buffer, *strip);
    buffer.startWithHeader();
    writer.add(strip->config);
    if (s <= lastInput)
        writer.dropLastValue();
    writer.add(strip->delay);
    writer.add(strip->preamp);
    writer.add(strip->gate);
    const int dynStart = buffer.count;
    writer.add(strip->dyn);
    if (s >= firstWithoutKey && buffer.count > dynStart)
        writer.insertKeySource(dynStart);
    writer.add(strip->eq);
    writer.add(strip->mix);
    const Cparam* source = strip->config->source;
    if (s <= lastInput && source != nullptr)
        writer.add(get_headamp(source->value - 1, false), true);
}

void pastePreset(int strip, const Tchannelbuffer& buffer)
{
    if (root == nullptr || local == nullptr || strip < 0 || strip >= Croot::stripCount)
        return;
    Cchannel* target = root->strips[strip];
    const int scope = local->lib->chanscope->value;
    auto out = std::make_unique<char[]>(static_cast<size_t>(buffer.count) + 1);
    int m = 0;
    copybuffer_forEachLine(buffer.text, buffer.count, [&](const Tpresetline& line) {
        const int section = sectionOf(line.word, line.wordLength);
        if (section == headampLine)
        {
            if ((scope & 1) != 0)
                applyHeadamp(*target, line);
        }
        else if (section != noSection && (scope & (1 << section)) != 0)
        {
            copybuffer_append(out.get(), m, line.start, line);
        }
    });
    if (strip >= firstWithoutKey)
        blankKeySource(out.get(), m);
    if ((scope & (1 << eqScope)) != 0 && m > 0)
        renumberBands(out.get(), m, *target);
    target->enqueueUpdateBlock(out.release(), m, true);
}

int channel_sectionsIn(const Tchannelbuffer& buffer)
{
    int sections = 0;
    copybuffer_forEachLine(buffer.text, buffer.count, [&sections](const Tpresetline& line) {
        const int section = sectionOf(line.word, line.wordLength);
        if (section == headampLine)
            sections |= 1;
        else if (section != noSection)
            sections |= 1 << section;
    });
    return sections;
}

namespace
{
// The k-th blank-separated value of a line (0 the first after its path).
const char* valueOf(const Tpresetline& line, int k)
{
    const char* end = line.start + line.length;
    const char* p = line.word + line.wordLength;
    for (int n = 0;; ++n)
    {
        while (p < end && isBlank(*p))
            ++p;
        if (p >= end || static_cast<unsigned char>(*p) < ' ' || n == k)
            return p < end && static_cast<unsigned char>(*p) >= ' ' ? p : nullptr;
        while (p < end && static_cast<unsigned char>(*p) > ' ')
            ++p;
    }
}

bool valueStarts(const Tpresetline& line, int k, const char* prefix)
{
    const char* value = valueOf(line, k);
    const auto n = std::strlen(prefix);
    return value != nullptr && static_cast<size_t>(line.start + line.length - value) >= n &&
           std::strncmp(value, prefix, n) == 0;
}
} // namespace

int channel_presetFlags(const Tchannelbuffer& buffer)
{
    struct Keyword
    {
        const char* word; // the whole first word
        int present;
        int on;
        int value; // the value whose "ON" sets the on bit
    };
    // The filter lines ("gate/filter", "dyn/filter") are words of their own
    // and count for nothing.
    static const Keyword keywords[] = { { "delay", 9, 1, 0 }, { "gate", 11, 3, 0 }, { "eq", 12, 4, 0 },
                                        { "dyn", 13, 5, 0 },  { "preamp", 10, 2, 2 } };
    int flags = 0;
    copybuffer_forEachLine(buffer.text, buffer.count, [&flags](const Tpresetline& line) {
        if (startsWith(line.word, line.wordLength, "headamp"))
        {
            flags |= 1 << 8;
            if (valueStarts(line, 1, "ON"))
                flags |= 1 << 0;
            return;
        }
        for (const Keyword& k : keywords)
            if (static_cast<size_t>(line.wordLength) == std::strlen(k.word) &&
                std::strncmp(line.word, k.word, static_cast<size_t>(line.wordLength)) == 0)
            {
                // A preamp without a low cut value says nothing of it.
                if (k.value == 0 || valueStarts(line, k.value, "O"))
                    flags |= 1 << k.present;
                if (valueStarts(line, k.value, "ON"))
                    flags |= 1 << k.on;
            }
    });
    return flags;
}

void channel_recallSlot(int row)
{
    if (root == nullptr || !channel_loaded.readSlot(PRESET_CHANNEL, row))
        return;
    if (channel_loaded.count > 0)
        pastePreset(root->stat->selidx->value, channel_loaded);
}

void channel_storeSlot(int row, const char* name)
{
    if (preset == nullptr)
        return;
    copy2Buffer(channel_loaded);
    preset->saveLibPreset(PRESET_CHANNEL, row, channel_loaded.count, channel_loaded.text, name,
                          channel_presetFlags(channel_loaded));
}

void loadChannelPreset()
{
    juce::File chosen = alert_chooseFileToOpen("Please select channel preset...",
                                               juce::File::getCurrentWorkingDirectory(), "*.chn");
    if (chosen == juce::File())
        return;
    chosen = chosen.withFileExtension("chn");
    if (!chosen.exists())
    {
        alert_show_warning("Failed to open preset file...", "This wasn't a valid file...");
        return;
    }
    if (chosen.isDirectory())
        return;
    chosen.getParentDirectory().setAsCurrentWorkingDirectory();
    juce::FileInputStream in(chosen);
    channel_loaded.setCount(in.openedOk() ? in.read(channel_loaded.text, Tchannelbuffer::capacity) : 0);
    alert_linesLeftOut(fileio_reportLeftOut(chosen.getFullPathName(), channel_loaded.text, channel_loaded.count));
    if (channel_loaded.count > 0 && root != nullptr)
        root->action->pastepreset->setInt(1);
}
