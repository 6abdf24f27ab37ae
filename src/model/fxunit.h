// The effect slots /fx/1 ... /fx/8 and the editor's view state of each slot.
// A slot holds a type and 64 generic parameters whose meaning, range and
// display follow the type; changing the type reconfigures them in place from
// the effect registry.
#pragma once

#include "fxdsp.h"
#include "logic.h"

#include <cstdint>

// What the effect slots need of subsystems built on top of the model: the link
// to the console, the editor tree's node requests and the control-surface
// remote. Their owners install these at start-up, before any thread runs; a
// hook left null stands for a part that is absent (no link, no editor tree, no
// surface).
struct FxHooks
{
    // True while the link to the console is up.
    bool (*connected)() = nullptr;
    // Asks the console for the values of one node (the path has no leading
    // "/") once the change of after, being made now, has gone out to it: the
    // console answers for what it holds when the request comes.
    void (*requestNode)(const char* path, const Cparam* after) = nullptr;
    // The slot number 1-8 whose parameters the control surface shows, or 0 when
    // the surface remote is disabled or the editor tree does not exist yet.
    int (*surfaceSlot)() = nullptr;
    // Shows one effect parameter on the surface (parameter number 1-64, value
    // index above the minimum, number of values).
    void (*showOnSurface)(int parameter, int value, int count) = nullptr;
    // A slot's type changed: while the surface remote is active it forgets its
    // effect page and redraws its encoders.
    void (*surfaceTypeChanged)() = nullptr;
};
extern FxHooks fx_hooks;

// One generic effect parameter /fx/N/par/01-64. Its index packs the parameter
// number and the slot: (number - 1) * 256 + slot.
class Cfxpar : public Cparam
{
public:
    Cfxpar(int slot, int number);

    // Reports the change to the control surface only; the slot node is not
    // updated by parameter changes.
    void update() override;
    using Cnode::update;

    // Takes kind, range, format, unit and choices from a definition; the value
    // goes back to index 0, not valid, linked.
    void configure(const fxparcfg& r);
    // A parameter the current type does not use: a single value that shows and
    // sends 0.
    void makeInert();

    int slot() const { return index & 0xFF; }
    int number() const { return (index >> 8) + 1; }
};

// The input selection of slots 1-4: left and right.
class Cfxunitsrc : public Cnode
{
public:
    explicit Cfxunitsrc(int slot);

    static const char* const ccssrc[18];
    Cparam* l;
    Cparam* r;
};

// One effect slot /fx/N, built with its slot index N - 1.
class Cfxunit : public Cnode
{
public:
    explicit Cfxunit(int slot);

    // The type changed: reconfigure the 64 parameters for the new type, then
    // give them their defaults (offline) or ask the console for them (online).
    void update() override;
    using Cnode::update;

    // The effect code the type selects.
    int code() const { return fx_code(index, type->value); }

    Cparam* type;
    Cfxunitsrc* source; // null for slots 5-8
    Cfxpar* pars[Cfxdsp::numParams];
    uint8_t ablink = 0; // an edit on one side of a dual effect is copied to the other
    Cnode* par;
    int lastcode = -1;  // the effect code whose values were last requested from the console
    // False for a slot of a tree that stands for a console itself (the test
    // stand-in's, run in the editor's process): it has no console to ask, so
    // a type change gives the defaults whatever the process's link does.
    bool followsConsole = true;

private:
    const char* typeNames[Cfxdsp::numTypes]; // choice texts of type: the names of the offered list
};

// The editor's view state of one effect slot ("effects" in the editor tree):
// the page of its window, the effect page's buttons and editor modes.
class Cfxnode : public Cnode
{
public:
    explicit Cfxnode(int slot);

    static const char* const combisel_txt[5];
    Cparam* fxlayer;
    Cparam* fxbtn[8];
    Cparam* fxcombisel;
    Cparam* fxfaircomp_vu;
    Cparam* fxulticomp_vu;
    Cparam* fxAB;
};
