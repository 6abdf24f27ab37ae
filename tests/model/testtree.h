// A small hand-built console tree for the model and link tests: two input
// channels with the blocks the text format and the link rules care about,
// the link configuration, console preferences and a status branch.
#pragma once

#include "model/logic.h"

#include <memory>

namespace testtree
{
// Builds a fixed tree of Cnode and Cparam objects on the heap and keeps a direct pointer to each
// parameter a test may set or read. The Tree constructor hangs two strips and the other branches
// under one root, then creates the paths. The destructor frees everything from the root down, so
// the pointers in Strip and Tree are good only while that Tree lives.
inline const char* const onOff[] = { "OFF", "ON" };
// A colour's value is its position here, so YE is 3. The count of 8 given in makeStrip must match
// this list.
inline const char* const colours[] = { "OFF", "RD", "GN", "YE", "BL", "MG", "CY", "WH" };

struct Strip
{
    Cnode* node;
    Cparam* name;
    Cparam* icon;
    Cparam* colour;
    Cparam* source;
    Cparam* trim;
    Cparam* invert;
    Cparam* dynOn;
    Cparam* threshold;
    Cparam* dynMix;
    Cparam* bandGain;
    Cparam* mixOn;
    Cparam* fader;
    Cparam* pan;
};

// The order of the add calls within a block is the order of the values on its text line. Index
// counts from 0 but the name from 1, so index 0 becomes "01".
inline Strip makeStrip(Cnode& parent, int index)
{
    Strip s{};
    s.node = parent.add(new Cnode(node_name("%02d", index + 1), NODE_CH, index));
    Cnode* config = s.node->add(new Cnode("config", NODE_CONFIG, index));
    s.name = config->add(Cparam::makeString("name", index, 12));
    s.icon = config->add(Cparam::makeInt("icon", index, 1, 74));
    s.colour = config->add(Cparam::makeEnum("color", index, colours, 8));
    s.source = config->add(Cparam::makeInt("source", index, 0, 64));
    // With nolink set, copyLinkCh leaves the partner's value alone whatever the link options say.
    s.name->nolink = s.icon->nolink = s.colour->nolink = s.source->nolink = true;
    Cnode* preamp = s.node->add(new Cnode("preamp", NODE_PREAMP, index));
    s.trim = preamp->add(Cparam::makeLin("trim", index, 144, -18.0f, 18.0f, "%.2f", UNIT_DB));
    s.invert = preamp->add(Cparam::makeEnum("invert", index, onOff, 2));
    Cnode* dyn = s.node->add(new Cnode("dyn", NODE_DYN, index));
    s.dynOn = dyn->add(Cparam::makeEnum("on", index, onOff, 2));
    // 120 steps over 60 dB make 0.5 dB each, so -30 dB is stored as 60.
    s.threshold = dyn->add(Cparam::makeLin("thr", index, 120, -60.0f, 0.0f, "%.1f", UNIT_DB));
    s.dynMix = dyn->add(Cparam::makeLin("mix", index, 20, 0.0f, 100.0f, "%.0f", UNIT_PERCENT));
    Cnode* eq = s.node->add(new Cnode("eq", NODE_EQ, index));
    Cnode* band = eq->add(new Cnode("1", NODE_BAND, index));
    s.bandGain = band->add(Cparam::makeLin("g", index, 60, -15.0f, 15.0f, "%.2f", UNIT_DB));
    Cnode* mix = s.node->add(new Cnode("mix", NODE_MIX, index));
    s.mixOn = mix->add(Cparam::makeEnum("on", index, onOff, 2));
    s.fader = mix->add(Cparam::makeFader("fader", index));
    s.pan = mix->add(Cparam::makeLin("pan", index, 100, -100.0f, 100.0f, "%.0f"));
    s.pan->nolink = true;
    return s;
}

struct Tree
{
    Cnode* root;
    Strip ch[2];
    Cparam* hadly;
    Cparam* eqLink;
    Cparam* dynLink;
    Cparam* fdrmute;
    Cparam* prefsStyle;
    Cparam* statLevel;

    Tree() : root(new Cnode("/", NODE_ROOT, 0))
    {
        Cnode* chans = root->add(new Cnode("ch", NODE_PLAIN, 0));
        ch[0] = makeStrip(*chans, 0);
        ch[1] = makeStrip(*chans, 1);
        Cnode* config = root->add(new Cnode("config", NODE_PLAIN, 0));
        Cnode* linkcfg = config->add(new Cnode("linkcfg", NODE_LINKCFG, 0));
        hadly = linkcfg->add(Cparam::makeEnum("hadly", 0, onOff, 2));
        eqLink = linkcfg->add(Cparam::makeEnum("eq", 1, onOff, 2));
        dynLink = linkcfg->add(Cparam::makeEnum("dyn", 2, onOff, 2));
        fdrmute = linkcfg->add(Cparam::makeEnum("fdrmute", 3, onOff, 2));
        Cnode* prefs = root->add(new Cnode("-prefs", NODE_PREFS, 0));
        prefsStyle = prefs->add(Cparam::makeInt("style", 0, 0, 9));
        Cnode* stat = root->add(new Cnode("-stat", NODE_PLAIN, 0));
        statLevel = stat->add(Cparam::makeInt("level", 0, 0, 100));
        // Comes after the last add; a test that adds nodes later has to call it again.
        root->createPath();
    }
    ~Tree() { destroy(root); }
    // A copy would hold the same root, and both destructors would delete it.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    static void destroy(Cnode* node)
    {
        Cnode* c = node->firstChild();
        while (c != nullptr)
        {
            // Fetched before the call below deletes c, since a deleted node can't be asked for its
            // sibling.
            Cnode* following = c->nextSibling();
            destroy(c);
            c = following;
        }
        delete node;
    }

    // The +1 skips the leading slash, as the search starts at the root. The cast is unchecked, so
    // the path must name a parameter, not a block.
    Cparam* param(const char* path) const { return static_cast<Cparam*>(root->locateChild(path + 1)); }
};
} // namespace testtree
