// Parameter lists as data. Node classes describe their parameters in tables
// of Tparamdef rows (name, kind, range, display rule) and build them in one
// loop (addMembers), so the tables read like the parameter lists they
// implement and the child order is the row order.
#pragma once

#include "logic.h"

#include <cstddef>
#include <cstdint>

struct Tparamdef
{
    const char* name;
    int kind;
    int min;
    int max;
    float lo;              // linear and logarithmic kinds: display value at index 0
    float hi;              // display value at index max
    const void* data;      // format, or choice texts
    int count;             // number of choice texts
    int unit;
    bool nolink = false;
    int initial = 0;       // index after construction
    bool setValid = false; // initial is stored through the setter, so it starts valid
    int ownIndex = -1;     // the parameter's own index; -1 takes the block's index

    constexpr Tparamdef noLink() const
    {
        Tparamdef d = *this;
        d.nolink = true;
        return d;
    }
    // Starts at v without being valid.
    constexpr Tparamdef startAt(int v) const
    {
        Tparamdef d = *this;
        d.initial = v;
        return d;
    }
    // Starts at v, stored through the setter (valid).
    constexpr Tparamdef setTo(int v) const
    {
        Tparamdef d = startAt(v);
        d.setValid = true;
        return d;
    }
    constexpr Tparamdef at(int index) const
    {
        Tparamdef d = *this;
        d.ownIndex = index;
        return d;
    }
};

constexpr Tparamdef defInt(const char* name, int min, int max, const char* format = "%d", int unitCode = UNIT_NONE)
{
    return { name, PARAM_INT, min, max, 0.0f, 0.0f, format, 0, unitCode };
}

template <std::size_t N> constexpr Tparamdef defEnum(const char* name, const char* const (&texts)[N])
{
    return { name, PARAM_ENUM, 0, static_cast<int>(N) - 1, 0.0f, 0.0f, texts, static_cast<int>(N), UNIT_NONE };
}

// A choice whose range is narrower than its text table.
template <std::size_t N> constexpr Tparamdef defEnum(const char* name, const char* const (&texts)[N], int max)
{
    return { name, PARAM_ENUM, 0, max, 0.0f, 0.0f, texts, static_cast<int>(N), UNIT_NONE };
}

constexpr Tparamdef defLin(const char* name, int max, float lo, float hi, const char* format,
                           int unitCode = UNIT_NONE)
{
    return { name, PARAM_LIN, 0, max, lo, hi, format, 0, unitCode };
}

// Logarithmic from lo at index 0 to hi at index max.
constexpr Tparamdef defLog(const char* name, int max, float lo, float hi, const char* format,
                           int unitCode = UNIT_NONE)
{
    return { name, PARAM_LOG, 0, max, lo, hi, format, 0, unitCode };
}

constexpr Tparamdef defString(const char* name, int maxLength)
{
    return { name, PARAM_STRING, 0, maxLength, 0.0f, 0.0f, nullptr, 0, UNIT_NONE };
}

constexpr Tparamdef defFader(const char* name)
{
    return { name, PARAM_FADER, 0, 1023, 0.0f, 0.0f, "#f", 0, UNIT_DB };
}

constexpr Tparamdef defLevel(const char* name)
{
    return { name, PARAM_LEVEL, 0, 160, 0.0f, 0.0f, "#l", 0, UNIT_DB };
}

// Builds one parameter; the caller appends it.
Cparam* makeParam(const Tparamdef& def, int blockIndex);
// Gives an already constructed parameter (of a Cparam subclass) the range and
// display rule of def.
void configureParam(Cparam* p, const Tparamdef& def);
// Sets the start values that the definition asks to be stored through the setter.
void applyStartValue(Cparam* p, const Tparamdef& def);

// Present for every strip (or output) number.
constexpr bool always(int) { return true; }

// A table row that also names the member the parameter is kept in, and for
// which strip indexes (or output numbers) it exists.
template <class Node> struct Tmember
{
    Cparam* Node::*member;
    Tparamdef def;
    bool (*present)(int) = always;
};

// Builds the rows that are present for number, keeps each in its member,
// then stores the start values that are set through the setter.
template <class Node, std::size_t N>
void addMembers(Node* node, const Tmember<Node> (&rows)[N], int blockIndex, int number)
{
    for (const Tmember<Node>& row : rows)
        if (row.present(number))
            node->*row.member = node->add(makeParam(row.def, blockIndex));
    for (const Tmember<Node>& row : rows)
        if (row.present(number))
            applyStartValue(node->*row.member, row.def);
}

// A ready-made head {'N', type, index} posting the node itself as payload.
void setNotifyHead(Cnode* node, uint8_t type, uint16_t index);
