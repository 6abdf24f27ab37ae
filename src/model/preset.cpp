/*
 * Stores library slots, channel presets and the editor show as text through the shared Cfileio
 * layer. The nodes write their own lines with getAllParams: saveInternalShow collects them in a
 * private buffer, while composeChannelPreset appends part after part to the layer's work buffer,
 * with worklen marking the end. Failed writes are printed, and a failed library save also reaches
 * the message box of the global worker. saveInternalShow and dropMissingEntries use root without a
 * null test, so the model must exist before they are called.
 */
#include "preset.h"

#include "application.h"
#include "fileio.h"
#include "root.h"
#include "show.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

Preset* preset = nullptr;
juce::String curpath;
const char* const preset_internalShowFile = ".R60-Edit/Kshow/showfile.shw";

namespace
{
struct FileKind
{
    const char* filter;
    const char* end;
};

// One row per Tpresettype in the order of the enum: PRESET_SHOW is 3 and finds ".shw". A new kind
// needs its row at the matching position.
const FileKind fileKinds[PRESET_TYPES] = {
    { "*.chn", ".chn" }, { "*.efx", ".efx" }, { "*.rou", ".rou" }, { "*.shw", ".shw" },
    { "*.scn", ".scn" }, { "*.snp", ".snp" }, { "*.bnk", ".bnk" },
};

bool known(int type) { return type >= 0 && type < PRESET_TYPES; }

const char* const fileError = "FILE I/O ERROR!";
// At most this many files are named in the box; the rest are counted.
constexpr int filesNamed = 12;

// The two lists are paired by position, so a safe added to one must stand at the same place in the
// other.
void copySafes(const Cshowentry* from, Cshowentry* to)
{
    const Cparam* const source[] = { from->inputs, from->mxsends, from->mxbuses, from->console, from->chan16,
                                     from->chan32, from->returns, from->buses,   from->lrmtxdca, from->effects };
    Cparam* const target[] = { to->inputs, to->mxsends, to->mxbuses, to->console,  to->chan16,
                               to->chan32, to->returns, to->buses,   to->lrmtxdca, to->effects };
    for (size_t i = 0; i < std::size(target); ++i)
        target[i]->setInt(source[i]->value);
}

// Composes the parts of one strip into the work buffer.
class ChannelPresetWriter
{
public:
    ChannelPresetWriter(Cfileio& io, Cchannel& strip) : io(io), strip(strip) {}

    // Appends at worklen and takes the new end from getAllParams. Cutting pathlen characters
    // removes the strip's own path, so the lines fit another strip; fullPath keeps the path. A
    // null block, a part this strip lacks, adds nothing.
    void add(Cnode* block, bool fullPath = false)
    {
        if (block != nullptr)
            io.worklen = block->getAllParams(io.buffer.get(), io.worklen, fullPath ? 0 : strip.pathlen, Cfileio::workSize);
    }

    // The input source closes the config line; a preset is recalled onto
    // other strips, which keep their own sources.
    void dropSource()
    {
        char* text = io.buffer.get();
        const int n = io.worklen;
        // Leaves the text alone unless it ends in a complete line whose last value is not blank.
        if (n < 6 || text[n - 1] != '\n' || text[n - 2] == ' ')
            return;
        // Walks back to the last blank and ends the line there, stopping at the previous newline
        // so that an earlier line is never cut. "/config 3 5" plus newline is 12 bytes; the blank
        // at 9 becomes the newline and worklen 10.
        for (int i = n - 2; i > 0 && text[i] != '\n'; --i)
            if (text[i] == ' ')
            {
                text[i] = '\n';
                io.worklen = i + 1;
                return;
            }
    }

private:
    Cfileio& io;
    Cchannel& strip;
};

// The slot node of a library slot; null outside the libraries.
Clibpreset* librarySlot(int type, int slot)
{
    if (root == nullptr || type < 0 || type >= Clibs::libraries || slot < 0 || slot >= Clibs::perLibrary)
        return nullptr;
    // The libraries lie one after another in a single array: with 100 slots each, slot 5 of type 2
    // is entry 205.
    return root->libs->slots[type * Clibs::perLibrary + slot];
}
} // namespace

const char* const Preset::channelScopeNames[channelScopes] = { "HA Config", "Scribble Strip", "Gate", "Comp",
                                                               "EQ",        "Sends",          "Main" };

void Preset::alert_show_warning(const char* text)
{
    std::printf("Preset warning: %s\n", text);
    std::fflush(stdout);
}

void Preset::alert_write_failed(const juce::StringArray& files)
{
    if (files.isEmpty())
        return;
    for (int i = 0; i < files.size(); ++i)
        alert_show_warning(fileError);
    juce::StringArray named;
    for (int i = 0; i < std::min(files.size(), filesNamed); ++i)
        named.add(files[i]);
    // With 15 files the box names 12 and adds "and 3 more".
    if (files.size() > filesNamed)
        named.add("and " + juce::String(files.size() - filesNamed) + " more");
    const char* const intro =
        files.size() == 1 ? "This file could not be written:\n" : "These files could not be written:\n";
    // Without a worker the printed lines are the sole report.
    if (preset != nullptr)
        preset->showWarningBox(fileError, intro + named.joinIntoString("\n"));
}

juce::String Preset::storedPath(const char* name)
{
    // Nothing is put between the two parts, so basefolder has to end in its own separator.
    return preset != nullptr ? preset->fileio->basefolder + name : juce::String(name);
}

const char* Preset::presetfiles_filter(int type) { return known(type) ? fileKinds[type].filter : ""; }

const char* Preset::presetfiles_end(int type) { return known(type) ? fileKinds[type].end : ""; }

bool Preset::saveInternalShow()
{
    // Must come before the text is composed, or the file would hold the old safes.
    copySafes(root->show->showfile->header, root->pcshow->showfile->header);
    const std::unique_ptr<char[]> text(new char[Cfileio::workSize]);
    // The extra 1 also cuts the separator that follows the path of pcshow.
    const int size = root->pcshow->showfile->getAllParams(text.get(), 0, root->pcshow->pathlen + 1, Cfileio::workSize);
    if (fileio->savePreset(preset_internalShowFile, text.get(), size, false))
        return true;
    alert_show_warning(fileError);
    return false;
}

void Preset::dropMissingEntries()
{
    Cshowfile* show = root->pcshow->showfile;
    const juce::File base(fileio->basefolder);
    // Entries not marked as stored skip the disk lookup. The reset changes the model; the internal
    // show file is not rewritten here.
    for (int n = 0; n < Cshowfile::sceneCount; ++n)
        if (show->scenes[n]->hasdata->value != 0 && !base.getChildFile(Cfileio::sceneFilename(n)).existsAsFile())
            show->scenes[n]->reset();
    for (int n = 0; n < Cshowfile::snippetCount; ++n)
        if (show->snippets[n]->hasdata->value != 0 && !base.getChildFile(Cfileio::bitFilename(n)).existsAsFile())
            show->snippets[n]->reset();
}

void Preset::saveLibPreset(int type, int slot, int length, const char* text, const char* name, int flags)
{
    Clibpreset* node = librarySlot(type, slot);
    // Comes before the first change, so a rejected call leaves the slot node as it was.
    if (node == nullptr || text == nullptr || length < 0)
        return;
    if (name == nullptr)
        name = "";
    // The node is updated before composeHeader, which builds the file's first line from it.
    node->nameText->setString(name, static_cast<int>(std::strlen(name)));
    node->hasdata->setInt(1);
    if (type != PRESET_ROUTING)
        node->flags->setInt(flags);
    // The body starts after the first line, which is the header's room
    // when it ends at byte 127.
    const void* newline = std::memchr(text, '\n', static_cast<size_t>(length));
    // A newline at byte 127 gives bodyStart 128; a text of 500 bytes then has a body of 372.
    // Without a newline the body is empty and the file is just the header.
    const int bodyStart = newline != nullptr ? static_cast<int>(static_cast<const char*>(newline) - text) + 1 : length;
    const int body = length - bodyStart;
    std::vector<char> file(static_cast<size_t>(Cfileio::headerSize + body));
    Cfileio::composeHeader(node, file.data());
    std::memcpy(file.data() + Cfileio::headerSize, text + bodyStart, static_cast<size_t>(body));
    const char* slotFile = Cfileio::getPresetFilename(type, static_cast<unsigned>(slot));
    if (!fileio->savePreset(slotFile, file.data(), static_cast<int>(file.size()), false))
        alert_write_failed({ fileio->basefolder + slotFile });
}

int Preset::composeChannelPreset(int strip, int scope)
{
    // Cleared ahead of the checks, so a rejected strip does not leave the previous text's length
    // behind.
    fileio->worklen = 0;
    if (root == nullptr || strip < 0 || strip >= Croot::stripCount)
        return 0;
    Cchannel* channel = root->strips[strip];
    ChannelPresetWriter writer(*fileio, *channel);
    // Bits count in the order of channelScopeNames: scope 5 has bits 0 and 2 and selects "HA
    // Config" and "Gate".
    const auto has = [scope](int bit) { return (scope & (1 << bit)) != 0; };
    if (has(0))
    {
        writer.add(channel->preamp);
        writer.add(channel->delay);
    }
    if (has(1))
    {
        writer.add(channel->config);
        // Has to follow the config block directly, because dropSource cuts the last line in the
        // buffer. Without a source parameter the line ends in another setting, which must stay.
        if (channel->config->source != nullptr)
            writer.dropSource();
    }
    if (has(2))
        writer.add(channel->gate);
    if (has(3))
        writer.add(channel->dyn);
    if (has(4))
        writer.add(channel->eq);
    Cchmix* mix = channel->mix;
    if (has(5))
        for (int k = 0; k < mix->sendCount; ++k)
            writer.add(mix->sends[k]);
    // The mute is the engineer's, not the preset's.
    if (has(6))
        for (Cnode* p : { mix->fader, mix->st, mix->pan, mix->mono, mix->mlevel })
            writer.add(p);
    const Cparam* source = channel->config->source;
    // Source values are one above the index get_headamp takes, so source 1 asks for 0, and 0 or
    // less has no head amplifier to write. It does not lie below the strip, hence the full path.
    if (has(0) && source != nullptr && source->value > 0)
        writer.add(get_headamp(source->value - 1, true), true);
    return fileio->worklen;
}
