/*
 * Translates between the short text codes stored for a set's encoders and buttons and the lists
 * that display them. A user's choice enters at setUserFct, which turns the row's selections into a
 * code, stores it and calls setEdit. That reads the stored code back through decode, which tries
 * the effect and MIDI forms, then the single-list table, then the letters particular to encoders
 * or buttons. The list tables, the formats written and the forms read must agree, or a stored
 * choice may come back as function 0.
 */
#include "UserControl.h"

#include "usercode.h"
#include "userlists.h"

#include "model/root.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int encoderRows = 4;

// The kinds a function's parameter lists show, and the entry count of its
// first list; the effect lists follow the slot, the others are fixed.
struct FunctionLists
{
    int kind[3];
    int firstCount;
};

// Indexed by the selected function entry, so the order must match the function numbers that the
// decoders set and setUserFct switches on. Entry 3 needs a kind-3 list of 72 entries and a kind-4
// list whose length depends on the strip.
const FunctionLists encoderLists[9] = {
    { { 0, 0, 0 }, 0 },   { { 3, 0, 0 }, 80 },  { { 3, 0, 0 }, 72 },   { { 3, 4, 0 }, 72 }, { { 9, 10, 0 }, 8 },
    { { 28, 3, 29 }, 3 }, { { 31, 0, 0 }, 9 }, { { 5, 0, 0 }, 13 }, { { 41, 0, 0 }, 3 },
};
const FunctionLists buttonLists[16] = {
    { { 0, 0, 0 }, 0 },    { { 6, 7, 3 }, 11 },  { { 3, 0, 0 }, 86 },   { { 33, 0, 0 }, 56 },
    { { 9, 20, 0 }, 8 },   { { 28, 3, 29 }, 3 }, { { 28, 3, 29 }, 2 },  { { 30, 0, 0 }, 35 },
    { { 37, 0, 0 }, 500 }, { { 32, 0, 0 }, 100 }, { { 36, 0, 0 }, 100 }, { { 34, 0, 0 }, 10 },
    { { 38, 0, 0 }, 14 },  { { 39, 0, 0 }, 100 }, { { 40, 0, 0 }, 100 }, { { 42, 0, 0 }, 2 },
};

// The codes of one number shown in one list: letter, digits, entries (the
// number must lie below), function entry and list kind.
struct SingleListForm
{
    bool button;
    char letter;
    int digits;
    int count;
    int function;
    int kind;
};

// The button flag is part of the key: 'R' is function 6 with 9 entries on an encoder, but function
// 7 with 35 on a button. A button's 'P' has no row here, so it reaches decodePageJump.
const SingleListForm singleListForms[] = {
    { false, 'F', 2, 80, 1, 3 },  { false, 'P', 2, 72, 2, 3 },  { false, 'R', 3, 9, 6, 31 },
    { false, 'U', 1, 3, 8, 41 },  { true, 'A', 1, 2, 15, 42 },  { true, 'O', 2, 86, 2, 3 },
    { true, 'R', 3, 35, 7, 30 },  { true, 'T', 1, 10, 11, 34 }, { true, 'U', 2, 14, 12, 38 },
};

// What the third list of a page jump shows for screen s and page p: the
// strip to select on CHAN, the effect layer on an effect page.
int jumpThirdKind(int s, int p)
{
    if (s == 0)
        return 3;
    return s == 5 && p != 0 ? 35 : 0;
}

int jumpThirdCount(int s, int p)
{
    const int kind = jumpThirdKind(s, p);
    return kind == 3 ? 72 : kind == 35 ? 5 : 0;
}

std::string text(const char* pattern, int a, int b = 0, int c = 0)
{
    char out[32];
    std::snprintf(out, sizeof out, pattern, a, b, c);
    return out;
}

std::string midiCode(char letter, int channel, int number)
{
    // The channel arrives as a 0-based list entry and is written 1-based: letter 'N', entry 9 and
    // number 60 give "MN10060".
    char out[32];
    std::snprintf(out, sizeof out, "M%c%02d%03d", letter, channel + 1, number);
    return out;
}
} // namespace

UserControl::UserControl(int setNumber) : set(setNumber) {}

Cparam* UserControl::code(int control) const
{
    // The row is not range-checked here; setEdit and setUserFct test it first. Row 5 is button
    // index 1.
    if (control < encoderRows)
        return root->config->userEnc[set][control];
    return root->config->userBtn[set][control - encoderRows];
}

void UserControl::show(int control, int n, int kind, int count, int selected)
{
    list[control][n] = UserList{ kind, count, selected, true };
}

void UserControl::setEdit(int control)
{
    if (control < 0 || control >= rows)
        return;
    const char* value = code(control)->getStringRef();
    const bool button = control >= encoderRows;
    for (UserList& l : list[control])
        l = UserList{};
    if (!decode(control, value != nullptr ? value : ""))
    {
        // decode can already have set the function entry when it refuses a code, so the row is
        // cleared again before function 0 is shown.
        for (UserList& l : list[control])
            l = UserList{};
        show(control, 0, button ? 2 : 1, button ? 16 : 9, 0);
    }
    // The decoders may pass a selection beyond its list, such as a send the strip lacks. It falls
    // back to the first entry on display only; the stored code stays as it is.
    for (UserList& l : list[control])
        if (l.selected < 0 || l.selected >= l.count)
            l.selected = 0;
    if (onRowShown)
        onRowShown(control);
}

bool UserControl::decode(int control, const char* value)
{
    const bool button = control >= encoderRows;
    show(control, 0, button ? 2 : 1, button ? 16 : 9, 0);
    if (value[0] == 'X')
    {
        const int slot = user_codeNumber(value, 1, 1);
        const int par = user_codeNumber(value, 2, 2);
        if (slot < 0 || slot > 7 || par < 0 || par > 63)
            return false;
        list[control][0].selected = 4;
        show(control, 1, 9, 8, slot);
        // The parameter list's kind depends on the slot: "X305" selects slot 3 and entry 5, in
        // kind 13 on an encoder and kind 23 on a button.
        show(control, 2, (button ? 20 : 10) + slot, 64, par);
        return true;
    }
    if (value[0] == 'M')
    {
        const char letter = value[1];
        const int channel = user_codeNumber(value, 2, 2);
        const int number = user_codeNumber(value, 4, 3);
        if (letter == 0 || channel < 0 || number < 0)
            return false;
        // On a button, lower-case 'c' and 'n' select function 6, whose type list has two entries;
        // other letters go to function 5 with three.
        const bool toggle = button && (letter == 'c' || letter == 'n');
        list[control][0].selected = toggle ? 6 : 5;
        const int kind = letter == 'N' || letter == 'n' ? 1 : letter == 'P' ? 2 : 0;
        show(control, 1, 28, toggle ? 2 : 3, kind);
        // Channels 1-16 become entries 0-15. A channel outside that range shows the first entry
        // instead of refusing the code.
        show(control, 2, 3, 16, channel >= 1 && channel <= 16 ? channel - 1 : 0);
        if (button || letter != 'P')
            show(control, 3, 29, 128, number <= 127 ? number : 0);
        return true;
    }
    for (const SingleListForm& form : singleListForms)
    {
        if (form.button != button || form.letter != value[0])
            continue;
        const int n = user_codeNumber(value, 1, form.digits);
        if (n < 0 || n >= form.count)
            return false;
        list[control][0].selected = form.function;
        show(control, 1, form.kind, form.count, n);
        return true;
    }
    return button ? decodeButton(control, value) : decodeEncoder(control, value);
}

bool UserControl::decodeEncoder(int control, const char* value)
{
    UserList& function = list[control][0];
    const int nn = user_codeNumber(value, 1, 2);
    switch (value[0])
    {
    case 'D':
    {
        // One character holds the entry, counted from '@': '@' is 0, 'A' is 1 and 'L' is 12, the
        // last one accepted.
        const int f = value[1] - '@';
        if (f < 0 || f > 12)
            return false;
        function.selected = 7;
        show(control, 1, 5, 13, f);
        return true;
    }
    case 'S':
    {
        const int send = user_codeNumber(value, 3, 2);
        if (nn < 0 || nn >= 72 || send < 0)
            return false;
        function.selected = 3;
        show(control, 1, 3, 72, nn);
        show(control, 2, 4, user_sendCount(nn), send);
        return true;
    }
    default:
        return false;
    }
}

bool UserControl::decodeButton(int control, const char* value)
{
    UserList& function = list[control][0];
    const int nn = user_codeNumber(value, 1, 2);
    const int nnn = user_codeNumber(value, 1, 3);
    switch (value[0])
    {
    case 'I':
        if (nn < 0 || nn >= 72 || root->strips[nn]->insert == nullptr)
            return false;
        function.selected = 3;
        // The list skips strips 32-47, so strip 48 is entry 32 and strip 71 is entry 55.
        // setUserFct adds the 16 back.
        show(control, 1, 33, 56, nn < 32 ? nn : nn - 16);
        return true;
    case 'L':
        if (nnn < 0 || nnn >= 200)
            return false;
        // One number range serves two functions: "L037" is entry 37 of function 13, "L137" entry
        // 37 of function 14.
        function.selected = nnn < 100 ? 13 : 14;
        show(control, 1, nnn < 100 ? 39 : 40, 100, nnn % 100);
        return true;
    case 'P':
        return decodePageJump(control, value);
    case 'S':
        // The number's range picks the function, so "S205" is entry 5 of function 10. Numbers in
        // the gaps, such as 150 or 350, are refused.
        if (nnn >= 0 && nnn < 100)
            function.selected = 9, show(control, 1, 32, 100, nnn);
        else if (nnn >= 200 && nnn < 300)
            function.selected = 10, show(control, 1, 36, 100, nnn - 200);
        else if (nnn >= 400 && nnn < 900)
            function.selected = 8, show(control, 1, 37, 500, nnn - 400);
        else
            return false;
        return true;
    default:
        return false;
    }
}

bool UserControl::decodePageJump(int control, const char* value)
{
    // The code holds two strip digits, one screen digit, then a page digit or 'S': "P1205" is
    // strip 12, screen 0, page 5.
    int strip = user_codeNumber(value, 1, 2);
    const int s = user_codeNumber(value, 3, 1);
    if (strip < 0 || s < 0)
        return false;
    if (strip > 71)
        strip = 0;
    list[control][0].selected = 1;
    if (value[4] == 'S')
    {
        pageScreen[control] = 0;
        show(control, 1, 6, 11, 10);
        show(control, 2, 3, 72, strip);
        return true;
    }
    int p = user_codeNumber(value, 4, 1);
    if (p < 0)
        return false;
    if (p >= user_pageCount(s))
        p = 0;
    pageScreen[control] = s;
    show(control, 1, 6, 11, s);
    show(control, 2, 7, user_pageCount(s), p);
    // The same two digits serve as strip or effect layer, depending on screen and page. A value
    // beyond the five layer entries is reset by setEdit.
    if (const int kind = jumpThirdKind(s, p))
        show(control, 3, kind, jumpThirdCount(s, p), strip);
    return true;
}

void UserControl::setUserFct(int control, int changed)
{
    if (control < 0 || control >= rows)
        return;
    UserList* const row = list[control];
    const bool button = control >= encoderRows;
    const int f = row[0].selected;
    // The selection is written from outside, so it is checked before it indexes the tables.
    if (f < 0 || f >= (button ? 16 : 9))
        return;
    const FunctionLists& needs = button ? buttonLists[f] : encoderLists[f];
    int p[3] = { row[1].selected, row[2].selected, row[3].selected };
    for (int& entry : p)
        if (entry < 0) // a box with nothing selected
            entry = 0;
    if (changed <= 1)
    {
        // After a change of function, a parameter survives only if its list was shown with the
        // kind the new function needs. Going from encoder function 2 to 3 keeps the strip but
        // resets the send.
        for (int i = 0; i < 3; ++i)
            if (!row[i + 1].shown || row[i + 1].kind != needs.kind[i])
                p[i] = 0;
        if (f == 4)
            p[0] = 0;
    }
    // A selection kept from another list may lie beyond this one's entries.
    if (p[0] < 0 || p[0] >= needs.firstCount)
        p[0] = 0;
    if (button && f == 6 && p[0] > 1)
        p[0] = 0;

    // Function 0 leaves this empty, and the empty code is stored.
    std::string result;
    if (button && f == 1)
    {
        if (p[0] == 10)
            result = text("P%02d0S", p[1] < 72 ? p[1] : 0);
        else
        {
            if (changed <= 3)
            {
                if (!row[3].shown || (row[3].kind != 3 && row[3].kind != 35))
                    p[2] = 0;
                if (changed <= 2)
                    p[1] = 0;
            }
            // The page must be settled before the third selection, because the length of the third
            // list depends on it.
            if (p[1] < 0 || p[1] >= user_pageCount(p[0]))
                p[1] = 0;
            if (p[2] < 0 || p[2] >= jumpThirdCount(p[0], p[1]))
                p[2] = 0;
            result = text("P%02d%d%d", p[2], p[0], p[1]);
        }
    }
    else if (button)
    {
        switch (f)
        {
        case 2: result = text("O%02d", p[0]); break;
        case 3: result = text("I%02d", p[0] < 32 ? p[0] : p[0] + 16); break;
        case 4: result = text("X%d%02d", p[0], p[1] < 64 ? p[1] : 0); break;
        case 5:
        case 6:
            // Each type has a pair of letters, and function 6 takes the second: type 1 gives index
            // 3, 'n', where function 5 gives index 2, 'N'.
            result = midiCode("CcNnPP"[2 * p[0] + (f == 6 ? 1 : 0)], p[1] < 16 ? p[1] : 0, p[2] < 128 ? p[2] : 0);
            break;
        case 7: result = text("R%03d", p[0]); break;
        case 8: result = text("S%03d", p[0] + 400); break;
        case 9: result = text("S%03d", p[0]); break;
        case 10: result = text("S%03d", p[0] + 200); break;
        case 11: result = text("T%d", p[0]); break;
        case 12: result = text("U%02d", p[0]); break;
        case 13: result = text("L%03d", p[0]); break;
        case 14: result = text("L%03d", p[0] + 100); break;
        case 15: result = text("A%d", p[0]); break;
        default: break;
        }
    }
    else
    {
        switch (f)
        {
        case 1: result = text("F%02d", p[0]); break;
        case 2: result = text("P%02d", p[0]); break;
        // The send is checked against the strip now chosen, so moving to a strip with fewer sends
        // can reset it to 0.
        case 3: result = text("S%02d%02d", p[0], p[1] < user_sendCount(p[0]) ? p[1] : 0); break;
        case 4: result = text("X%d%02d", p[0], p[1] < 64 ? p[1] : 0); break;
        case 5: result = midiCode("CNP"[p[0]], p[1] < 16 ? p[1] : 0, p[2] < 128 ? p[2] : 0); break;
        case 6: result = text("R%03d", p[0]); break;
        case 7: result = std::string("D") + static_cast<char>('@' + p[0]); break;
        case 8: result = text("U%1d", p[0]); break;
        default: break;
        }
    }
    // Storing comes first because setEdit rebuilds the row from the stored code. That gives the
    // new function its lists and calls onRowShown.
    code(control)->setString(result.c_str(), static_cast<int>(result.size()));
    setEdit(control);
}
