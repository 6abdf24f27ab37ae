/*
 * Parses the assignment codes in the configuration into the records userencs and userbtns.
 * user_assignctrl drives this: it clears the control's MIDI value node, lets parseButton or
 * parseEncoder choose by the code's first letter, and finally calls a hook so that the lamp or
 * display follows. A parser stores a packed number, a pointer to the tree parameter the control
 * acts on, or both, and returns false for a code it cannot use, which leaves the record
 * unassigned. The bound pointers refer to nodes of the tree and are not owned here. Hooks may stay
 * empty.
 */
#include "usercode.h"

#include "model/local.h"
#include "model/root.h"

#include <cstring>

UserEncoder userencs[userSets][userEncoders];
UserButton userbtns[userSets][userButtons];
char encoderText[userSets][userEncoders][32];
char encoderValue[userSets][userEncoders][32];
UserCodeHooks usercode_hooks;

namespace
{
constexpr int lastStrip = Croot::stripCount - 1;

const char* codeOf(Cparam* p)
{
    const char* text = p != nullptr ? p->getStringRef() : nullptr;
    return text != nullptr ? text : "";
}

// Pointers to members let one index lookup serve both the mutes and the faders. Indexes up to
// lastStrip are strips and 72-79 are DCAs 0-7; everything else gives null, which the parsers turn
// into a rejected code.
Cparam* dcaOrStrip(int n, Cparam* Cchmix::*stripMember, Cparam* Cdca::*dcaMember)
{
    if (n < 0)
        return nullptr;
    if (n <= lastStrip)
        return root->strips[n]->mix->*stripMember;
    if (n < 80)
        return root->dcas[n - 72]->*dcaMember;
    return nullptr;
}

// Binds a control's MIDI value node from the letter, channel and number of an
// "M" code; false when a field is not a valid number.
bool bindMidi(Cuserpar* node, const char* code)
{
    const int channel = user_codeNumber(code, 2, 2);
    const int number = user_codeNumber(code, 4, 3);
    // All fields are checked before bind is called, so a bad code leaves the node in the cleared
    // state that user_assignctrl gave it.
    if (code[1] == 0 || channel < 1 || channel > 16 || number < 0 || number > 127)
        return false;
    node->bind(code[1], channel, number);
    return true;
}

// Gives the control's MIDI value node the remote message of an "R" code;
// false when the number is not one of the remote's last + 1 controls.
bool bindRemote(Cuserpar* node, const char* code, char letter, int last, int32_t& number, Cparam*& bound)
{
    number = user_codeNumber(code, 1, 3);
    if (number < 0 || number > last)
        return false;
    // Remote controls use channel 0, which bindMidi never accepts from a code, so the two kinds of
    // message cannot coincide. The value is picked up only after the bind.
    node->bind(letter, 0, number);
    bound = node->value;
    return true;
}

// The effect slot's type and parameter of an "X" code; false when unusable.
bool bindEffect(const char* code, int32_t& number, Cparam*& bound, Cparam*& second)
{
    const int slot = user_codeNumber(code, 1, 1);
    const int par = user_codeNumber(code, 2, 2);
    if (slot < 0 || slot > 7 || par < 0)
        return false;
    // Slot and parameter share one integer: "X203" becomes 2 * 256 + 3 = 515. Divide by 256 for
    // the slot and take the remainder for the parameter.
    number = slot * 256 + par;
    second = root->fxunits[slot]->type;
    // A parameter number beyond the slot's array still parses, but bound stays null, so users of
    // an "X" record must test it.
    if (par < Cfxdsp::numParams)
        bound = root->fxunits[slot]->pars[par];
    return true;
}

bool parseButton(UserButton& b, const char* code, Cuserpar* node)
{
    switch (code[0])
    {
    case 'A':
        b.number = user_codeNumber(code, 1, 1);
        if (b.number < 0 || b.number > 1)
            return false;
        b.bound = root->config->amixenable[b.number];
        return true;
    case 'I':
        b.number = user_codeNumber(code, 1, 2);
        // Some strips have no insert, so the pointer is tested before its switch is taken; bound
        // then stays null and the code is refused.
        if (b.number >= 0 && b.number <= lastStrip && root->strips[b.number]->insert != nullptr)
            b.bound = root->strips[b.number]->insert->on;
        return b.bound != nullptr;
    case 'L':
    case 'S':
        b.number = user_codeNumber(code, 1, 3);
        return b.number >= 0;
    case 'M':
        if (!bindMidi(node, code))
            return false;
        b.bound = node->value;
        return true;
    case 'O':
        b.number = user_codeNumber(code, 1, 2);
        // Mute groups are handled first because dcaOrStrip knows nothing above 79. Index 80 is
        // mute group 0.
        if (b.number >= 80 && b.number < 86)
            b.bound = root->config->muteGroups[b.number - 80];
        else
            b.bound = dcaOrStrip(b.number, &Cchmix::on, &Cdca::on);
        return b.bound != nullptr;
    case 'P':
    {
        const int strip = user_codeNumber(code, 1, 2);
        const int screen = user_codeNumber(code, 3, 1);
        // 0xFF stands for the S variant and cannot clash with a page, which is one digit.
        const int page = code[4] == 'S' ? 0xFF : user_codeNumber(code, 4, 1);
        if (strip < 0 || screen < 0 || page < 0)
            return false;
        // Strip, page and screen are packed from high to low: "P0512" gives 5 * 65536 + 2 * 256 +
        // 1 = 328193. Code that unpacks this number depends on the order.
        b.number = strip * 65536 + page * 256 + screen;
        return true;
    }
    case 'R':
        return bindRemote(node, code, 'B', 34, b.number, b.bound);
    case 'T':
        b.number = user_codeNumber(code, 1, 1);
        return b.number >= 0;
    case 'U':
        b.number = user_codeNumber(code, 1, 2);
        // Only functions 12 and 13 act on a tree parameter; 0-11 are known by their number alone
        // and leave bound null.
        if (b.number == 12)
            b.bound = root->prefs->card->URECplayb;
        else if (b.number == 13)
            b.bound = root->config->routing->routswitch;
        return b.number >= 0 && b.number < 14;
    case 'X':
        return bindEffect(code, b.number, b.bound, b.second);
    default:
        return false;
    }
}

bool parseEncoder(UserEncoder& e, const char* code, Cuserpar* node)
{
    switch (code[0])
    {
    case 'D':
        // '@' is function 0 and 'L' is 12. A code that ends after the D yields -64 and is rejected
        // by the range test.
        e.function = code[1] - '@';
        if (e.function < 0 || e.function > 12)
            return false;
        // The binding may be null when the selected strip has no gate or dynamics. The code stays
        // valid all the same, so that user_bindSelected can fill it in once another strip is
        // selected.
        e.bound = user_selectedParam(e.function, root->stat->selidx->value);
        return true;
    case 'F':
        e.number = user_codeNumber(code, 1, 2);
        e.bound = dcaOrStrip(e.number, &Cchmix::fader, &Cdca::fader);
        return e.bound != nullptr;
    case 'M':
        if (!bindMidi(node, code))
            return false;
        e.bound = node->value;
        return true;
    case 'P':
        e.number = user_codeNumber(code, 1, 2);
        if (e.number >= 0 && e.number <= lastStrip)
            e.bound = root->strips[e.number]->mix->pan;
        return e.bound != nullptr;
    case 'R':
        return bindRemote(node, code, 'E', 8, e.number, e.bound);
    case 'S':
    {
        const int source = user_codeNumber(code, 1, 2);
        const int send = user_codeNumber(code, 3, 2);
        if (source < 0 || source > lastStrip || send < 0)
            return false;
        e.number = source * 256 + send;
        // The send is checked against what the source really has before sends is indexed. "S0512"
        // is stored as 5 * 256 + 12 = 1292, while a matrix source has no sends and is refused.
        if (send < user_sendCount(source))
            e.bound = root->strips[source]->mix->sends[send]->level;
        return e.bound != nullptr;
    }
    case 'U':
    {
        e.number = user_codeNumber(code, 1, 1);
        Cparam* const recorder[3] = { root->stat->urec->etime, local->urec->marker, local->urec->session };
        if (e.number < 0 || e.number > 2)
            return false;
        e.bound = recorder[e.number];
        return true;
    }
    case 'X':
        return bindEffect(code, e.number, e.bound, e.second);
    default:
        return false;
    }
}
} // namespace

int user_sendCount(int strip)
{
    // A negative strip would also land in this branch, so callers bring the index into range
    // first.
    if (strip < 48)
        return 16;
    if (strip < 64 || strip >= 70)
        return 6;
    return 0;
}

int user_codeNumber(const char* code, int pos, int count)
{
    // A short code ends before pos: its terminator is not a digit.
    for (int i = 0; i < pos; ++i)
        if (code[i] == 0)
            return -1;
    int n = 0;
    for (int i = pos; i < pos + count; ++i)
    {
        if (code[i] < '0' || code[i] > '9')
            return -1;
        // Callers ask for three digits at most, so the sum cannot overflow. In "X203", position 2
        // and count 2 give 3.
        n = n * 10 + code[i] - '0';
    }
    return n;
}

Cparam* user_selectedParam(int function, int strip)
{
    if (strip < 0 || strip > lastStrip || function < 0 || function > 12)
        return nullptr;
    const Cchannel* s = root->strips[strip];
    if (function == 0)
        return s->mix->fader;
    // Functions 1-5 index the gate array and 6-12 the dynamics array, so 7 is dyn[1], the ratio.
    // The order must stay that of selectedch_txt, which names the same numbers.
    if (function <= 5)
    {
        if (s->gate == nullptr)
            return nullptr;
        Cparam* const gate[5] = { s->gate->thr, s->gate->range, s->gate->attack, s->gate->hold, s->gate->release };
        return gate[function - 1];
    }
    if (s->dyn == nullptr)
        return nullptr;
    Cparam* const dyn[7] = { s->dyn->thr,    s->dyn->ratio, s->dyn->knee,   s->dyn->mgain,
                             s->dyn->attack, s->dyn->hold,  s->dyn->release };
    return dyn[function - 6];
}

// The pointer in a "D" encoder belongs to the strip that was selected when it was taken, so this
// has to run whenever the selection changes. Encoders with other letters are left alone.
void user_bindSelected(int set, int control)
{
    UserEncoder& e = userencs[set][control];
    if (e.letter == 'D')
        e.bound = user_selectedParam(e.function, root->stat->selidx->value);
}

void user_assignctrl(bool isButton, int set, int control, int index)
{
    if (set < 0 || set >= userSets || control < 0 || control >= (isButton ? userButtons : userEncoders))
        return;
    // Both kinds of control share the userpar array: buttons use their index directly, encoders
    // start at firstEncoder.
    const int node = isButton ? index : Cuserpar::firstEncoder + index;
    Cuserpar* midi = node >= 0 && node < Cstate::userpars ? root->stat->userpar[node] : nullptr;
    if (midi == nullptr)
        return;
    // Only "M" and "R" codes give the node a message; an old one must not
    // keep sharing values with other controls.
    midi->bind(' ', 0, 0);
    if (isButton)
    {
        const char* code = codeOf(root->config->userBtn[set][control]);
        UserButton& b = userbtns[set][control];
        // The fields are reset one at a time, so tempo keeps its content over a new parse; an
        // encoder's record is replaced whole.
        b.letter = code[0];
        b.lamp = false;
        b.bound = b.second = nullptr;
        b.number = 0;
        // A parser may have stored a number or pointer before it gave up, so everything is cleared
        // again and letter 0 marks the control as unassigned.
        if (!parseButton(b, code, midi))
        {
            b.letter = 0;
            b.number = 0;
            b.bound = b.second = nullptr;
        }
        // The hook comes last, after a failed parse too, so that it sees the finished record and
        // an old lamp state is renewed.
        if (usercode_hooks.updateBtn != nullptr)
            usercode_hooks.updateBtn(set, control);
        return;
    }
    const char* code = codeOf(root->config->userEnc[set][control]);
    UserEncoder& e = userencs[set][control];
    e = UserEncoder{};
    e.letter = code[0];
    if (!parseEncoder(e, code, midi))
        e = UserEncoder{};
    if (usercode_hooks.midicontrolEncoder != nullptr)
        usercode_hooks.midicontrolEncoder(control);
}
