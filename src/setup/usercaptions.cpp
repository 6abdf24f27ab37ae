/*
 * Turns the assignment code of a user encoder or button into the short text that names it. Both
 * caption functions first look at the letter the parse left in userencs or userbtns. If it is 0
 * they show the raw code, otherwise they read the code string again and branch on its first
 * letter. The digits are decoded afresh through user_codeNumber, so the field positions here must
 * agree with those of the parser in usercode.cpp. Names come from the tree under root, so it must
 * be built, and the parse run, before a caption is asked for.
 */
#include "usercaptions.h"

#include "usercode.h"
#include "userlists.h"

#include "model/fxdsp.h"
#include "model/fxunit.h"
#include "model/root.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace
{
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* pattern, ...)
{
    // vsnprintf cuts the text at 63 characters and always terminates it, so a long scene or cue
    // name is shortened rather than overrunning the buffer.
    char text[64];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

std::string codeOf(const Cparam* p)
{
    const char* text = p != nullptr ? p->getStringRef() : nullptr;
    return text != nullptr ? text : "";
}

std::string choiceText(const Cparam* p, int j)
{
    // The index is tested against count because data is read as a plain array of that many texts.
    if (p == nullptr || j < 0 || j >= p->count)
        return "";
    return static_cast<const char* const*>(p->data)[j];
}

std::string effectParameterName(int slot, int par)
{
    const int code = root->fxunits[slot]->code();
    // A negative type code has no row in fxdefs, so it has to be ruled out before it is used as an
    // index.
    if (code < 0 || par < 0 || par >= Cfxdsp::fxdefs[code].count)
        return "";
    return Cfxdsp::fxdefs[code].table[par].name;
}

// "MC05100": message letter, channel 1-16 (else 1) and number 0-127 (else 0).
void midiFields(const std::string& code, char& letter, int& channel, int& number)
{
    // With "MC05100" this gives letter C, channel 5 and number 100. A missing or non-digit field
    // comes back as -1 and then falls to the default below.
    letter = code.size() > 1 ? code[1] : ' ';
    channel = user_codeNumber(code.c_str(), 2, 2);
    number = user_codeNumber(code.c_str(), 4, 3);
    if (channel < 1 || channel > 16)
        channel = 1;
    if (number < 0 || number > 127)
        number = 0;
}

std::string effectCaption(const std::string& code)
{
    const int slot = user_codeNumber(code.c_str(), 1, 1);
    const int par = user_codeNumber(code.c_str(), 2, 2);
    // One digit of slot is followed by two of parameter: "X203" is slot 2, parameter 3, and reads
    // "Fx3: " plus the parameter's name.
    if (slot < 0 || slot > 7 || par < 0)
        return code;
    return format("Fx%d: %s", slot + 1, effectParameterName(slot, par).c_str());
}

std::string sendCaption(const std::string& code)
{
    int source = user_codeNumber(code.c_str(), 1, 2);
    int send = user_codeNumber(code.c_str(), 3, 2);
    if (source < 0 || source > 71)
        source = 0;
    if (send < 0 || send >= user_sendCount(source))
        return "";
    // Sends of sources below 48 lead to the strips from 48 on, the others to those from 64 on.
    // "S0512" is source 5, send 12, so its destination is strip 60; source 50 with send 2 gives
    // strip 66.
    const std::string destination = user_shortName((source < 48 ? 48 : 64) + send);
    return format("%4s->%4s", user_shortName(source).c_str(), destination.c_str());
}

std::string pageJumpCaption(const std::string& code)
{
    int strip = user_codeNumber(code.c_str(), 1, 2);
    if (strip < 0 || strip > 71)
        strip = 0;
    // An S in the page position is tested before any page digit is read, since user_codeNumber
    // would return -1 for it. The screen digit plays no part in this caption.
    if (code.size() > 4 && code[4] == 'S')
        return format("%4s %s", user_shortName(strip).c_str(), "SoF");
    int screen = user_codeNumber(code.c_str(), 3, 1);
    if (screen < 0 || screen > 9)
        screen = 0;
    const Cparam* pages = root->stat->page[screen];
    int page = user_codeNumber(code.c_str(), 4, 1);
    if (page < 0 || page >= pages->count)
        page = 0;
    const std::string screenName = choiceText(root->stat->screen, screen);
    const std::string pageName = choiceText(pages, page);
    // Only on screen 0 does the caption name the strip; on the other screens the page belongs to
    // the console as a whole.
    if (screen == 0)
        return format("%4s %s", user_shortName(strip).c_str(), pageName.c_str());
    // Here the two strip digits are shown as a layer number instead of a strip, and 0 means that
    // no layer is named.
    if (screen == 5 && page != 0 && strip >= 1)
        return format("%s %s L%d", screenName.c_str(), pageName.c_str(), strip);
    return format("%s %s", screenName.c_str(), pageName.c_str());
}

std::string showCaption(const std::string& code, int number)
{
    const Cshowfile* show = root->show->showfile;
    // One number space holds three lists: scenes from 0, snippets from 200 and cues from 400, so
    // "S205" is snippet 5. Numbers in the gaps between them return the code itself.
    if (number >= 0 && number < Cshowfile::sceneCount)
        return format("Scn:%02d %s", number, codeOf(show->scenes[number]->nameText).c_str());
    if (number >= 200 && number < 200 + Cshowfile::snippetCount)
        return format("Snp:%02d %s ", number - 200, codeOf(show->snippets[number - 200]->nameText).c_str());
    if (number >= 400 && number < 400 + Cshowfile::cueCount)
    {
        const Ccueentry* cue = show->cues[number - 400];
        // The cue number is kept as an integer in hundredths: 1234 reads 12.3.4 and 1230 reads
        // 12.3. Only a whole number such as 1200 leaves room for the cue's name.
        const int c = cue->numb->value;
        if (c % 10 != 0)
            return format("Cue: %d.%d.%d", c / 100, c / 10 % 10, c % 10);
        if (c % 100 != 0)
            return format("Cue: %d.%d", c / 100, c / 10 % 10);
        return format("Cue:%d %s", c / 100, codeOf(cue->nameText).c_str());
    }
    return code;
}

// A code the parse left unassigned does nothing; its caption is the code
// itself, so that it does not read like an assignment.
std::string unassignedCaption(const std::string& code) { return code.empty() ? "-" : code; }

const char* const tape_txt[10] = { "Stop", "Play", "Record", "Pause", "Play/St", "Play/P", "Rec/St", "Rec/P",
                                   "Prev", "Next" };
} // namespace

std::string user_shortName(int strip, bool withDcaInserts)
{
    if (strip < 0 || strip > 85)
        return "";
    if (strip == 70)
        return "LR  ";
    if (strip == 71)
        return "M/C ";
    if (strip < 70)
        return choiceText(root->stat->selidx, strip);
    // The offsets make numbering start at 1: strip 72 is DCA1, 79 is DCA8, 80 is Grp1 and 85 is
    // Grp6.
    if (strip < 80)
        return format(withDcaInserts ? "Dca%d" : "DCA%d", strip - 71);
    return format("Grp%d", strip - 79);
}

std::string user_encoderCaption(int set, int i)
{
    const std::string code = codeOf(root->config->userEnc[set][i]);
    // The record decides whether the control is assigned, and only the details are taken from the
    // string. Both must therefore stem from the same code, so user_assignctrl has to run after
    // each change of it.
    if (userencs[set][i].letter == 0)
        return unassignedCaption(code);
    const char letter = code[0];
    const int two = user_codeNumber(code.c_str(), 1, 2);
    switch (letter)
    {
    case 'D':
    {
        // The character after D counts up from '@', so "DA" is function 1, the gate threshold. The
        // size test keeps a lone "D" from being decoded.
        const int function = code.size() > 1 ? code[1] - '@' : -1;
        return function >= 0 && function <= 12 ? selectedch_txt[function] : "-";
    }
    case 'F':
        // Faders reach up to index 79 because the DCAs have one too; pan below stops at 71, the
        // last strip.
        return format("%4s: Fdr", user_shortName(two >= 0 && two <= 79 ? two : 0).c_str());
    case 'M':
    {
        char kind = 0;
        int channel = 0;
        int number = 0;
        midiFields(code, kind, channel, number);
        if (kind == 'P')
            return format("Pgm %d", channel);
        return format(kind == 'N' ? "Note %d:%03d" : "CC %d:%03d", channel, number);
    }
    case 'P':
        return format("%4s: Pan", user_shortName(two >= 0 && two <= 71 ? two : 0).c_str());
    case 'R':
    {
        const int number = user_codeNumber(code.c_str(), 1, 3);
        return number >= 0 && number <= 8 ? "Rmt " + user_listEntry(31, number) : "-";
    }
    case 'S':
        return sendCaption(code);
    case 'U':
    {
        const int d = user_codeNumber(code.c_str(), 1, 1);
        return d >= 0 && d <= 2 ? user_listEntry(41, d) : "-";
    }
    case 'X':
        return effectCaption(code);
    default:
        return "-";
    }
}

std::string user_buttonCaption(int set, int n)
{
    const std::string code = codeOf(root->config->userBtn[set][n]);
    if (userbtns[set][n].letter == 0)
        return unassignedCaption(code);
    const char letter = code[0];
    switch (letter)
    {
    case 'A':
    {
        const int group = user_codeNumber(code.c_str(), 1, 1);
        return group == 0 || group == 1 ? format("Automix Group %c", "XY"[group]) : code;
    }
    case 'I':
    {
        const int strip = user_codeNumber(code.c_str(), 1, 2);
        const int s = strip >= 0 && strip <= 71 ? strip : 0;
        return root->strips[s]->insert != nullptr ? format("%4s: Insert", user_shortName(s, true).c_str()) : code;
    }
    case 'L':
    {
        const int number = user_codeNumber(code.c_str(), 1, 3);
        // Numbers 0-99 are sessions and 100-199 markers, both shown counting from 1: "L000" is
        // session 1 and "L100" is marker 1.
        if (number >= 0 && number < 100)
            return format("Session %3d", number + 1);
        return number >= 100 && number < 200 ? format("Marker %3d", number - 99) : code;
    }
    case 'M':
    {
        char kind = 0;
        int channel = 0;
        int number = 0;
        midiFields(code, kind, channel, number);
        // Button codes may carry the message letter in either case, and both read alike here. The
        // cast is needed because toupper is undefined for negative char values.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(kind)));
        const char* pattern = upper == 'N' ? "Note %d:%03d" : upper == 'P' ? "Pgm %d:%03d" : "CC %d:%03d";
        return format(pattern, channel, number);
    }
    case 'O':
    {
        const int strip = user_codeNumber(code.c_str(), 1, 2);
        return format("%4s: ON", user_shortName(strip >= 0 && strip <= 85 ? strip : 0).c_str());
    }
    case 'P':
        return pageJumpCaption(code);
    case 'R':
    {
        const int number = user_codeNumber(code.c_str(), 1, 3);
        return number >= 0 && number <= 34 ? "Rmt: " + user_listEntry(30, number) : code;
    }
    case 'S':
        return showCaption(code, user_codeNumber(code.c_str(), 1, 3));
    case 'T':
    {
        const int number = user_codeNumber(code.c_str(), 1, 1);
        // A single digit can only be 0-9, which is just the size of tape_txt, so the lower bound
        // is the only one to test.
        return number >= 0 ? format("Tape: %s", tape_txt[number]) : code;
    }
    case 'U':
    {
        const int number = user_codeNumber(code.c_str(), 1, 2);
        return number >= 0 && number <= 13 ? user_listEntry(38, number) : code;
    }
    case 'X':
        return effectCaption(code);
    default:
        return "-";
    }
}
