/*
 * Builds the parameter tree of an effect slot and refits it when the slot's type changes.
 * Cfxunit::update() looks up the registry entry of the selected type, gives the generic parameters
 * their new scales or makes them inert, then fills in defaults or asks the console for the values.
 * A parameter's own update() goes only to the control surface. The link, editor tree and surface
 * are reached through fx_hooks, each hook being tested for null before its call.
 */
#include "fxunit.h"

#include "replyguard.h"

#include <cmath>

FxHooks fx_hooks;

// ---------------------------------------------------------------- Cfxpar

Cfxpar::Cfxpar(int slot, int number) : Cparam(node_name("%02d", number), PARAM_INT, (number - 1) * 256 + slot)
{
    reconfigure(PARAM_INT, 0, 0, 0, 0, "%d", 0, UNIT_NONE);
}

void Cfxpar::update()
{
    if (fx_hooks.surfaceSlot == nullptr || fx_hooks.showOnSurface == nullptr)
        return;
    // surfaceSlot() counts from 1 and slot() from 0. Its 0 for an absent surface matches no slot,
    // as slot() + 1 is at least 1.
    if (fx_hooks.surfaceSlot() != slot() + 1)
        return;
    fx_hooks.showOnSurface(number(), value - min, static_cast<int>(valueCount()));
}

void Cfxpar::configure(const fxparcfg& r)
{
    value = 0;
    valid = false;
    nolink = false;
    // The definition encodes its kind: an empty format means choices, a leading '#' a dB scale,
    // and otherwise the sign of steps picks linear or logarithmic.
    if (r.format[0] == 0)
    {
        reconfigure(PARAM_ENUM, 0, r.steps - 1, 0, 0, r.choices, r.steps, UNIT_NONE);
        return;
    }
    if (r.format[0] == '#')
    {
        switch (r.format[1])
        {
        case 'f':
            reconfigure(PARAM_FADER, 0, r.steps - 1, r.min, r.max, r.format, 0, UNIT_DB);
            return;
        case 'i':
            // Here steps is itself the highest index; the other kinds end one below their count.
            reconfigure(PARAM_INT, 0, r.steps, r.min, r.max, r.format, 0, UNIT_DB);
            return;
        default:
            reconfigure(PARAM_LEVEL, 0, r.steps - 1, r.min, r.max, r.format, 0, UNIT_DB);
            return;
        }
    }
    if (r.steps > 0)
    {
        reconfigure(PARAM_LIN, 0, r.steps - 1, r.min, r.max, r.format, 0, r.unit);
        return;
    }
    // A negative steps holds the count of a logarithmic scale: -101 gives last = 100, and a range
    // of 20 to 20000 then has a step of ln(1000) / 100, about 0.069.
    const int last = -r.steps - 1;
    // A single-valued scale has no step; dividing by its zero width would make
    // every display value NaN.
    const float step = last > 0 ? std::log(r.max / r.min) / static_cast<float>(last) : 0.0f;
    reconfigure(PARAM_LOG, 0, last, r.min, step, r.format, 0, r.unit);
}

void Cfxpar::makeInert()
{
    value = 0;
    reconfigure(PARAM_LIN, 0, 0, 0, 0, "0", 0, UNIT_NONE);
}

// ---------------------------------------------------------------- Cfxunitsrc

const char* const Cfxunitsrc::ccssrc[18] = { "INS",   "MIX1",  "MIX2",  "MIX3",  "MIX4",  "MIX5",
                                             "MIX6",  "MIX7",  "MIX8",  "MIX9",  "MIX10", "MIX11",
                                             "MIX12", "MIX13", "MIX14", "MIX15", "MIX16", "M/C" };

Cfxunitsrc::Cfxunitsrc(int slot)
    : Cnode("source", NODE_FX, slot), l(add(Cparam::makeEnum("l", slot, ccssrc, 18))),
      r(add(Cparam::makeEnum("r", slot, ccssrc, 18)))
{
}

// ---------------------------------------------------------------- Cfxunit

Cfxunit::Cfxunit(int slot) : Cnode(node_name("%d", slot + 1), NODE_FX, slot), source(nullptr)
{
    const int offered = fxnum[slot];
    for (int i = 0; i < offered; ++i)
        typeNames[i] = Cfxdsp::fxdefs[fxalg_sequence[slot][i]].name;
    type = add(Cparam::makeEnum("type", slot, typeNames, offered));
    if (slot < 4)
        source = add(new Cfxunitsrc(slot));
    par = add(new Cnode("par", NODE_PAR, slot));
    // Numbers start at 1: number 5 of slot 2 gets index 4 * 256 + 2 = 1026, from which slot() and
    // number() recover both.
    for (int i = 0; i < Cfxdsp::numParams; ++i)
        pars[i] = par->add(new Cfxpar(slot, i + 1));
}

void Cfxunit::update()
{
    const int c = code();
    // A negative code names no registry entry, so the parameters keep their previous setup.
    if (c < 0)
        return;
    const fxdef& d = Cfxdsp::fxdefs[c];
    for (int i = 0; i < Cfxdsp::numParams; ++i)
    {
        if (i < d.count)
            pars[i]->configure(d.table[i]);
        else
            pars[i]->makeInert();
    }
    const bool online = followsConsole && fx_hooks.connected != nullptr && fx_hooks.connected();
    if (!online)
    {
        // Must follow configure(), which puts the value back to index 0 and would wipe the
        // default.
        for (int i = 0; i < d.count; ++i)
            pars[i]->setFloat(d.table[i].def);
        // The values are no longer the ones last asked for: once online,
        // even the type asked for before must be asked for again.
        lastcode = -1;
    }
    else if (c != lastcode)
    {
        // The console sets the values anew with the type: what the editor
        // sent for the old one is no longer the console's.
        replyGuard.forget(par);
        // The console must have the new type before it is asked for the
        // values, or it answers with the old type's.
        if (fx_hooks.requestNode != nullptr)
            fx_hooks.requestNode(par->path[0] == '/' ? par->path + 1 : par->path, type);
        lastcode = c;
    }
    ablink = 0;
    // Comes last, so that a surface redrawing now finds the parameters already on their new
    // scales.
    if (fx_hooks.surfaceTypeChanged != nullptr)
        fx_hooks.surfaceTypeChanged();
}

// ---------------------------------------------------------------- Cfxnode

const char* const Cfxnode::combisel_txt[5] = { "low", "lomid", "mid", "himid", "high" };

Cfxnode::Cfxnode(int slot) : Cnode("effects", NODE_LOCAL, slot)
{
    fxlayer = add(Cparam::makeInt("fxlayer", slot, 0, 3));
    for (Cparam*& button : fxbtn)
        button = add(Cparam::makeInt("fxbtn", slot, 0, 1));
    fxcombisel = add(Cparam::makeEnum("fxcombisel", slot, combisel_txt, 5));
    fxfaircomp_vu = add(Cparam::makeInt("fxfaircomp_vu", slot, 0, 21));
    fxulticomp_vu = add(Cparam::makeInt("fxulticomp_vu", slot, 0, 31));
    fxAB = add(Cparam::makeInt("fxAB", slot, 0, 1));
    fxcombisel->setInt(0);
}
