// A show: its header, 500 cues, 100 scenes and 100 snippets, and the current
// position. The console tree holds two of them, the console's and the
// editor's own, built alike.
#pragma once

#include "logic.h"

class Cshowentry : public Cnode
{
public:
    Cshowentry();

    Cparam* nameText = nullptr; // "name"
    Cparam* inputs = nullptr;
    Cparam* mxsends = nullptr;
    Cparam* mxbuses = nullptr;
    Cparam* console = nullptr;
    Cparam* chan16 = nullptr;
    Cparam* chan32 = nullptr;
    Cparam* returns = nullptr; // "return"
    Cparam* buses = nullptr;
    Cparam* lrmtxdca = nullptr;
    Cparam* effects = nullptr;
    Cparam* version = nullptr;
};

class Ccueentry : public Cnode
{
public:
    // Named by index in three digits; the caller appends it.
    Ccueentry(int index, const char* name);

    // An unused slot: number 0, empty name, no scene or snippet, MIDI
    // channel 1, the rest 0. Through the setters.
    void reset();

    Cparam* numb = nullptr; // a.b.c as a * 100 + b * 10 + c; 0 ends the cue list
    Cparam* nameText = nullptr;
    Cparam* skip = nullptr;
    Cparam* scene = nullptr; // -1 none
    Cparam* bit = nullptr;   // snippet, -1 none
    Cparam* miditype = nullptr;
    Cparam* midichan = nullptr;
    Cparam* midipara1 = nullptr;
    Cparam* midipara2 = nullptr;
};

class Csceneentry : public Cnode
{
public:
    Csceneentry(int index, const char* name, const char* notes);

    // Empty name and notes, no safes, no data.
    void reset();

    Cparam* nameText = nullptr;
    Cparam* notes = nullptr;
    Cparam* safes = nullptr;
    Cparam* hasdata = nullptr;
};

// A snippet entry.
class Cbitentry : public Cnode
{
public:
    Cbitentry(int index, const char* name);

    // Empty name, no groups or strips, no data.
    void reset();

    Cparam* nameText = nullptr;
    Cparam* eventtyp = nullptr;
    Cparam* channels = nullptr; // bit masks over the full 32 bits
    Cparam* auxbuses = nullptr;
    Cparam* maingrps = nullptr;
    Cparam* hasdata = nullptr;
};

// A scene entry of the old show format, read from old show and scene files.
class Csceneentry_V1 : public Cnode
{
public:
    Csceneentry_V1(int number, const char* name, const char* notes);

    Cparam* nameText = nullptr;
    Cparam* skip = nullptr;
    Cparam* notes = nullptr;
    Cparam* safes = nullptr;
    Cparam* miditype = nullptr;
    Cparam* midichan = nullptr;
    Cparam* midipara1 = nullptr;
    Cparam* midipara2 = nullptr;
    Cparam* hasdata = nullptr;
};

class Cshowfile : public Cnode
{
public:
    Cshowfile();

    static constexpr int cueCount = 500;
    static constexpr int sceneCount = 100;
    static constexpr int snippetCount = 100;

    Cshowentry* header = nullptr;
    Ccueentry* cues[cueCount] = {};
    Csceneentry* scenes[sceneCount] = {};
    Cbitentry* snippets[snippetCount] = {};
};

class Cshow : public Cnode
{
public:
    // Both shows are built the same; the flag changes nothing. The caller
    // appends the node.
    explicit Cshow(bool editorShow = false);

    // Empties the show as a console without a show reports it: name
    // "MyShow", empty version, settings and flags 0 (or their lowest value),
    // empty names and notes, cues pointing at no scene or snippet. Changes go
    // through the setters and are announced. The current position stays.
    void initialize();

    Cshowfile* showfile = nullptr;
    Cparam* current = nullptr; // prepos/current: the current position, -1 none
};

// Copies the ten global safe fields of the editor show's header into the
// console show's header.
void scenes_restoreAllSafesFromPcShow();
