// The snippet capture, where the filter of "savebits" chooses what is
// written, and the paste, which stores a copied snippet under another number.
#include "snippetcontrol.h"

#include "link/OscCom.h"
#include "model/application.h"
#include "model/fileio.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "widgets/alertbox.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Console-wide groups of "eventtyp".
enum : int
{
    GROUP_FX1 = 13, // to GROUP_FX1 + 7
    GROUP_MONITOR = 21,
    GROUP_TALKBACK = 22,
    GROUP_ROUTING = 23,
    GROUP_OUTPATCH = 24,
    GROUP_USERIN = 25,
    GROUP_USEROUT = 26,
};

// Per-strip groups a DCA takes.
enum : int
{
    GROUP_CONFIG = 1,
    GROUP_FADER = 6,
    GROUP_MUTE = 7,
};

constexpr int routingBlocks = Croutingcfg::PLAY_FIRST; // IN, AES50A, AES50B, CARD, OUT; not PLAY
constexpr int outputNodes = 40;                        // all but the two "rec" outputs
constexpr int firstBus = 48;
constexpr int firstMatrix = 64;
constexpr int mainStereo = 70;

bool isSet(const Cparam* flag) { return flag->value != 0; }

struct Masks
{
    int eventtyp;
    int channels;
    int auxbuses;
    int maingrps;
};

// Bit k of the mask is flag k; 32 flags fill the sign bit too.
template <size_t N> int pack(Cparam* const (&flags)[N])
{
    unsigned int mask = 0;
    for (size_t k = 0; k < N; ++k)
        if (isSet(flags[k]))
            mask |= 1u << k;
    return static_cast<int>(mask);
}

Masks packFilter()
{
    const Csavebits& s = *local->scenes->savebits;
    return { pack(s.eventtyp), pack(s.channels), pack(s.auxbuses), pack(s.maingrps) };
}

void storeMasks(Cbitentry& entry, const Masks& m)
{
    entry.eventtyp->setInt(m.eventtyp);
    entry.channels->setInt(m.channels);
    entry.auxbuses->setInt(m.auxbuses);
    entry.maingrps->setInt(m.maingrps);
}

void setText(Cparam* p, const std::string& text) { p->setString(text.c_str(), static_cast<int>(text.size())); }

// What a capture may change of an entry, to put back when its file cannot
// be stored.
struct EntryState
{
    explicit EntryState(const Cbitentry& e)
        : name(e.nameText->getStringRef()),
          masks{ e.eventtyp->value, e.channels->value, e.auxbuses->value, e.maingrps->value },
          hasdata(e.hasdata->value)
    {
    }

    void restore(Cbitentry& e) const
    {
        setText(e.nameText, name);
        storeMasks(e, masks);
        e.hasdata->setInt(hasdata);
    }

    std::string name;
    Masks masks;
    int hasdata;
};

// One subtree in the text line format, absolute paths, appended to the work
// buffer; a node the strip does not have is skipped.
int append(Cnode* node, int pos)
{
    Cfileio* io = preset->fileio;
    if (node == nullptr)
        return pos;
    pos = node->getAllParams(io->buffer.get(), pos, 0, Cfileio::workSize);
    io->worklen = pos;
    return pos;
}

// The head amp feeding the strip's source, when the editor may adjust it.
Cnode* headampOf(const Cchannel& s)
{
    const Cparam* source = s.config != nullptr ? s.config->source : nullptr;
    return source != nullptr ? get_headamp(source->value - 1, true) : nullptr;
}

std::vector<Cnode*> sends(const Cchmix& mix, int first, int count)
{
    std::vector<Cnode*> nodes;
    for (int k = first; k < first + count && k < mix.sendCount; ++k)
        nodes.push_back(mix.sends[k]);
    return nodes;
}

// The nodes of per-strip group g for strip, in file order.
std::vector<Cnode*> groupNodes(int g, int strip)
{
    const Cchannel& s = *root->strips[strip];
    const Cchmix& mix = *s.mix;
    const bool inputSends = strip < firstBus;
    const bool matrixSends = (strip >= firstBus && strip < firstMatrix) || strip >= mainStereo;
    switch (g)
    {
    case 0:
        return { headampOf(s), s.preamp, s.delay };
    case GROUP_CONFIG:
        return { s.config };
    case 2:
        return { s.eq };
    case 3:
        return { s.gate, s.dyn };
    case 4:
        return { s.insert };
    case 5:
        return { s.grp };
    case GROUP_FADER:
        return { mix.fader, mix.pan };
    case GROUP_MUTE:
        return { mix.on };
    case 8:
        return inputSends ? sends(mix, 0, 8) : std::vector<Cnode*>{};
    case 9:
        return inputSends ? sends(mix, 8, 4) : std::vector<Cnode*>{};
    case 10:
        return inputSends ? sends(mix, 12, 4) : std::vector<Cnode*>{};
    case 11:
        return { mix.st, mix.mono, mix.mlevel };
    default:
        return matrixSends ? sends(mix, 0, 6) : std::vector<Cnode*>{};
    }
}

int appendConsoleBlocks(int pos)
{
    const Csavebits& bits = *local->scenes->savebits;
    Cconfig& config = *root->config;
    for (int k = 0; k < 8; ++k)
        if (isSet(bits.eventtyp[GROUP_FX1 + k]))
            pos = append(root->fxunits[k], pos);
    // The blocks after the effects, each a run of nodes.
    const struct
    {
        int group;
        int count;
        Cnode* (*node)(Cconfig&, int);
    } blocks[] = {
        { GROUP_MONITOR, 1, [](Cconfig& c, int) -> Cnode* { return c.solo; } },
        { GROUP_TALKBACK, 1, [](Cconfig& c, int) -> Cnode* { return c.talk; } },
        { GROUP_ROUTING, routingBlocks, [](Cconfig& c, int i) -> Cnode* { return c.routing->blocks[i]; } },
        { GROUP_OUTPATCH, outputNodes, [](Cconfig&, int i) -> Cnode* { return root->outputs[i]; } },
        { GROUP_USERIN, 1, [](Cconfig& c, int) -> Cnode* { return c.userrout->inNode; } },
        { GROUP_USEROUT, 1, [](Cconfig& c, int) -> Cnode* { return c.userrout->outNode; } },
    };
    for (const auto& b : blocks)
        if (isSet(bits.eventtyp[b.group]))
            for (int i = 0; i < b.count; ++i)
                pos = append(b.node(config, i), pos);
    return pos;
}

int appendDcas(int pos, const int* filter)
{
    const Csavebits& bits = *local->scenes->savebits;
    for (int d = 0; d < 8; ++d)
    {
        if (!isSet(bits.maingrps[8 + d]))
            continue;
        const Cdca& dca = *root->dcas[d];
        const std::pair<int, Cnode*> items[] = { { GROUP_CONFIG, dca.config },
                                                 { GROUP_FADER, dca.fader },
                                                 { GROUP_MUTE, dca.on } };
        for (const auto& [group, node] : items)
            if (filter[group] != 0)
                pos = append(node, pos);
    }
    return pos;
}

bool linked() { return osc_comm != nullptr && osc_comm->connected; }
} // namespace

int scenes_channelBit2Copy(int strip, int pos, int* filter)
{
    if (strip < 0 || strip >= Croot::stripCount || filter == nullptr)
        return pos;
    for (int g = 0; g < SnippetControl::stripGroups; ++g)
        if (filter[g] != 0)
            for (Cnode* node : groupNodes(g, strip))
                pos = append(node, pos);
    return pos;
}

bool SnippetControl::saveBit(int n)
{
    if (n < 0 || n >= Cshowfile::snippetCount || root == nullptr || local == nullptr)
        return false;
    if (editorShow)
        return captureToFile(n);
    captureOnConsole(n);
    return true;
}

bool SnippetControl::captureToFile(int n)
{
    if (preset == nullptr)
        return false;
    const Csavebits& bits = *local->scenes->savebits;
    for (int k = 0; k < stripGroups; ++k)
        parfilt[k] = bits.eventtyp[k]->value;

    int pos = appendConsoleBlocks(Cfileio::headerSize);
    // Strips in index order: channels, then aux inputs, returns and buses,
    // then matrices and mains.
    Cparam* const* const stripFlags[] = { bits.channels, bits.auxbuses, bits.maingrps };
    const int stripCounts[] = { 32, 32, 8 };
    for (int set = 0, first = 0; set < 3; first += stripCounts[set++])
        for (int k = 0; k < stripCounts[set]; ++k)
            if (isSet(stripFlags[set][k]))
                pos = scenes_channelBit2Copy(first + k, pos, parfilt);
    pos = appendDcas(pos, parfilt);

    Cparam* scratch = local->scenes->snippetname;
    if (pos <= Cfileio::headerSize)
    {
        alert_show_warning("Sorry, Snippet has no data!", "Please check filter settings...");
        setText(scratch, "");
        return false;
    }

    Cbitentry& entry = *root->pcshow->showfile->snippets[n];
    const EntryState before(entry);
    storeMasks(entry, packFilter());
    if (entry.hasdata->value != 1)
    {
        const char* name = scratch->getStringRef();
        setText(entry.nameText, name[0] != 0 ? name : "-");
        entry.hasdata->setInt(1);
    }
    // An entry must not claim a snippet whose file was not stored.
    if (!preset->fileio->saveBit(n))
    {
        Preset::alert_write_failed({ Preset::storedPath(Cfileio::bitFilename(n)) });
        before.restore(entry);
    }
    return true;
}

void SnippetControl::captureOnConsole(int n) const
{
    Cbitentry& entry = *root->show->showfile->snippets[n];
    storeMasks(entry, packFilter());
    if (!linked())
        return;
    // The filter goes out before the console is asked to save.
    for (Cparam* field : { entry.nameText, entry.eventtyp, entry.channels, entry.auxbuses, entry.maingrps,
                           entry.hasdata })
        osc::sendDirect(field);
    const char* name =
        entry.hasdata->value != 0 ? entry.nameText->getStringRef() : local->scenes->snippetname->getStringRef();
    osc_comm->send_save_command("snippet", n, name, "", 0);
}

void SnippetControl::pasteBit(int n)
{
    if (n < 0 || n >= snippetCount || copiedSnippet < 0)
        return;
    if (!editorShow)
    {
        if (osc_comm != nullptr)
            osc_comm->send_copy_command("snippet", copiedSnippet, n, 0);
        return;
    }
    if (preset == nullptr || copiedBody.empty())
        return;
    Cfileio& io = *preset->fileio;
    std::copy(copiedBody.begin(), copiedBody.end(), io.buffer.get());
    io.worklen = static_cast<int>(copiedBody.size());
    Cbitentry& entry = *snippet(n);
    const EntryState before(entry);
    entry.copy(bitcopy);
    // An entry must not claim a snippet whose file was not stored.
    if (!io.saveBit(n))
    {
        Preset::alert_write_failed({ Preset::storedPath(Cfileio::bitFilename(n)) });
        before.restore(entry);
    }
    refresh();
}
