/*
 * Builds the node tree of a show and puts it back to an empty state. Static tables pair member
 * pointers with parameter definitions; a constructor hands its table to addMembers, which fills
 * the members, and only then can texts be written into them. Cshow creates a Cshowfile, which in
 * turn creates the header and the cue, scene and snippet entries. Resetting walks the parameters
 * below a node and clears them through their setters. The last function copies header settings
 * between the two shows that hang off root.
 */
#include "show.h"

#include "paramdef.h"
#include "root.h"

#include <climits>
#include <cstring>
#include <utility>

namespace
{
// The ten numbers here are the ones scenes_restoreAllSafesFromPcShow copies. A number added to
// this table is not copied until it is added there too.
const Tmember<Cshowentry> headerRows[] = {
    { &Cshowentry::nameText, defString("name", 32) },
    { &Cshowentry::inputs, defInt("inputs", 0, 255) },
    { &Cshowentry::mxsends, defInt("mxsends", 0, 65535) },
    { &Cshowentry::mxbuses, defInt("mxbuses", 0, 255) },
    { &Cshowentry::console, defInt("console", 0, 127) },
    { &Cshowentry::chan16, defInt("chan16", 0, 65535) },
    { &Cshowentry::chan32, defInt("chan32", 0, 65535) },
    { &Cshowentry::returns, defInt("return", 0, 65535) },
    { &Cshowentry::buses, defInt("buses", 0, 65535) },
    { &Cshowentry::lrmtxdca, defInt("lrmtxdca", 0, 65535) },
    { &Cshowentry::effects, defInt("effects", 0, 255) },
    { &Cshowentry::version, defString("version", 16) },
};

const Tmember<Ccueentry> cueRows[] = {
    { &Ccueentry::numb, defInt("numb", 0, 50000).setTo(0) },
    { &Ccueentry::nameText, defString("name", 16) },
    { &Ccueentry::skip, defInt("skip", 0, 1).setTo(0) },
    { &Ccueentry::scene, defInt("scene", -1, 99).setTo(-1) },
    { &Ccueentry::bit, defInt("bit", -1, 99).setTo(-1) },
    { &Ccueentry::miditype, defInt("miditype", 0, 3) },
    { &Ccueentry::midichan, defInt("midichan", 1, 16).startAt(1) },
    { &Ccueentry::midipara1, defInt("midipara1", 0, 127) },
    { &Ccueentry::midipara2, defInt("midipara2", 0, 127) },
};

// safes is a mask of nine bits (511 is 2^9 - 1). Read as a printf format, "%%%09b" gives a percent
// sign and nine binary digits, so 5 becomes %000000101.
const Tmember<Csceneentry> sceneRows[] = {
    { &Csceneentry::nameText, defString("name", 16) },
    { &Csceneentry::notes, defString("notes", 32) },
    { &Csceneentry::safes, defInt("safes", 0, 511, "%%%09b").setTo(0) },
    { &Csceneentry::hasdata, defInt("hasdata", 0, 1).setTo(0) },
};

// channels and auxbuses span the whole int range because a mask with bit 31 set is negative: that
// bit alone is -2147483648. eventtyp ends at 2^27 - 1, a mask of 27 bits.
const Tmember<Cbitentry> snippetRows[] = {
    { &Cbitentry::nameText, defString("name", 16) },
    { &Cbitentry::eventtyp, defInt("eventtyp", 0, 134217727) },
    { &Cbitentry::channels, defInt("channels", INT_MIN, INT_MAX).setTo(0) },
    { &Cbitentry::auxbuses, defInt("auxbuses", INT_MIN, INT_MAX).setTo(0) },
    { &Cbitentry::maingrps, defInt("maingrps", 0, 65535) },
    { &Cbitentry::hasdata, defInt("hasdata", 0, 1).setTo(0) },
};

// Here skip and the MIDI fields belong to the scene; in the tables above they belong to the cue,
// with the same ranges.
const Tmember<Csceneentry_V1> sceneV1Rows[] = {
    { &Csceneentry_V1::nameText, defString("name", 16) },
    { &Csceneentry_V1::skip, defInt("skip", 0, 1).setTo(1) },
    { &Csceneentry_V1::notes, defString("notes", 32) },
    { &Csceneentry_V1::safes, defInt("safes", 0, 511, "%%%09b").setTo(0) },
    { &Csceneentry_V1::miditype, defInt("miditype", 0, 3) },
    { &Csceneentry_V1::midichan, defInt("midichan", 1, 16).startAt(1) },
    { &Csceneentry_V1::midipara1, defInt("midipara1", 0, 127) },
    { &Csceneentry_V1::midipara2, defInt("midipara2", 0, 127) },
    { &Csceneentry_V1::hasdata, defInt("hasdata", 0, 1).setTo(0) },
};

// Calls f on every parameter below node.
template <class F> void forEachParam(Cnode* node, const F& f)
{
    // Goes depth first and leaves out node itself. The next sibling is read after f returns, so f
    // must not remove the parameter it is given.
    for (Cnode* c = node->firstChild(); c != nullptr; c = c->nextSibling())
        if (c->isParam())
            f(static_cast<Cparam*>(c));
        else
            forEachParam(c, f);
}

void setText(Cparam* p, const char* text)
{
    p->setString(text, static_cast<int>(std::strlen(text)));
}

const char* entryName(int index) { return node_name("%03d", index); }

// Texts become empty, numbers emptyValue (clamped to their range).
void clearParam(Cparam* p, int emptyValue)
{
    // emptyValue counts for numbers only. With 0, a cue's midichan (1 to 16) ends at 1.
    if (p->kind == PARAM_STRING)
        setText(p, "");
    else
        p->setInt(emptyValue);
}

void clearAll(Cnode* entry)
{
    forEachParam(entry, [](Cparam* p) { clearParam(p, 0); });
}
} // namespace

Cshowentry::Cshowentry() : Cnode("show", NODE_SHOW, 0)
{
    addMembers(this, headerRows, 0, 0);
    setText(nameText, "MyShow");
    setText(version, "R60-Edit 4.00");
}

Ccueentry::Ccueentry(int i, const char* entry) : Cnode(entryName(i), NODE_SHOW, i)
{
    addMembers(this, cueRows, i, i);
    setText(nameText, entry);
}

Csceneentry::Csceneentry(int i, const char* entry, const char* sceneNotes) : Cnode(entryName(i), NODE_SHOW, i)
{
    addMembers(this, sceneRows, i, i);
    setText(nameText, entry);
    setText(notes, sceneNotes);
}

void Ccueentry::reset()
{
    // scene and bit are picked out by pointer. They need -1 because 0 is a valid index, so
    // clearing them to 0 would point the cue at the first scene and snippet.
    forEachParam(this, [this](Cparam* p) { clearParam(p, p == scene || p == bit ? -1 : 0); });
}

void Csceneentry::reset() { clearAll(this); }

Cbitentry::Cbitentry(int i, const char* entry) : Cnode(entryName(i), NODE_SHOW, i)
{
    addMembers(this, snippetRows, i, i);
    setText(nameText, entry);
}

void Cbitentry::reset() { clearAll(this); }

Csceneentry_V1::Csceneentry_V1(int number, const char* entry, const char* sceneNotes)
    : Cnode(entryName(number), NODE_SHOW, number)
{
    addMembers(this, sceneV1Rows, number, number);
    setText(nameText, entry);
    setText(notes, sceneNotes);
}

Cshowfile::Cshowfile() : Cnode("showfile", NODE_SHOW, 0)
{
    header = add(new Cshowentry());
    Cnode* cue = add(new Cnode("cue", NODE_SHOW, 0));
    // Array index and node name stay in step: cues[12] is the node cue/012.
    for (int i = 0; i < cueCount; ++i)
        cues[i] = cue->add(new Ccueentry(i, ""));
    Cnode* scene = add(new Cnode("scene", NODE_SHOW, 0));
    for (int i = 0; i < sceneCount; ++i)
        scenes[i] = scene->add(new Csceneentry(i, "", ""));
    Cnode* snippet = add(new Cnode("snippet", NODE_SHOW, 0));
    for (int i = 0; i < snippetCount; ++i)
        snippets[i] = snippet->add(new Cbitentry(i, ""));
}

Cshow::Cshow(bool) : Cnode("-show", NODE_SHOW, 0)
{
    showfile = add(new Cshowfile());
    Cnode* prepos = add(new Cnode("prepos", NODE_SHOW, 0));
    // The range holds the indexes of 500 cues plus -1. The parameter sits beside showfile, not
    // below it, so initialize() does not reach it.
    current = prepos->add(makeParam(defInt("current", -1, 499).startAt(-1), 0));
}

void Cshow::initialize()
{
    // This also empties the name, so "MyShow" has to be written afterwards. The version stays
    // empty, unlike in a newly constructed header.
    forEachParam(showfile->header, [](Cparam* p) { clearParam(p, 0); });
    setText(showfile->header->nameText, "MyShow");
    for (Cbitentry* snippet : showfile->snippets)
        snippet->reset();
    for (Csceneentry* scene : showfile->scenes)
        scene->reset();
    for (Ccueentry* cue : showfile->cues)
        cue->reset();
}

void scenes_restoreAllSafesFromPcShow()
{
    // Without both shows nothing is changed. showfile and header need no check, since the
    // constructors create them.
    if (root == nullptr || root->show == nullptr || root->pcshow == nullptr)
        return;
    const Cshowentry* from = root->pcshow->showfile->header;
    Cshowentry* to = root->show->showfile->header;
    const std::pair<Cparam*, const Cparam*> safes[] = {
        { to->inputs, from->inputs },   { to->mxsends, from->mxsends }, { to->mxbuses, from->mxbuses },
        { to->console, from->console }, { to->chan16, from->chan16 },   { to->chan32, from->chan32 },
        { to->returns, from->returns }, { to->buses, from->buses },     { to->lrmtxdca, from->lrmtxdca },
        { to->effects, from->effects },
    };
    // Both headers are built from headerRows, so a value within range in one is within range in
    // the other.
    for (const auto& [target, source] : safes)
        target->setInt(source->value);
}
