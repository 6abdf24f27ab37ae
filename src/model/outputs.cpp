/*
 * Builds the node of one console output from two row tables. Each row pairs a parameter definition
 * with the member that keeps its pointer, and addMembers turns the rows into children in row
 * order. The Coutputs constructor runs its table first, then appends a delay or a loudspeaker node
 * depending on the output number.
 */
#include "outputs.h"

#include "choices.h"
#include "paramdef.h"

const char* const output_txt[77] = {
    "OFF",          "Main L",       "Main R",       "Main M/C",     "MixBus 01",    "MixBus 02",
    "MixBus 03",    "MixBus 04",    "MixBus 05",    "MixBus 06",    "MixBus 07",    "MixBus 08",
    "MixBus 09",    "MixBus 10",    "MixBus 11",    "MixBus 12",    "MixBus 13",    "MixBus 14",
    "MixBus 15",    "MixBus 16",    "Matrix 1",     "Matrix 2",     "Matrix 3",     "Matrix 4",
    "Matrix 5",     "Matrix 6",     "DirOut Ch 01", "DirOut Ch 02", "DirOut Ch 03", "DirOut Ch 04",
    "DirOut Ch 05", "DirOut Ch 06", "DirOut Ch 07", "DirOut Ch 08", "DirOut Ch 09", "DirOut Ch 10",
    "DirOut Ch 11", "DirOut Ch 12", "DirOut Ch 13", "DirOut Ch 14", "DirOut Ch 15", "DirOut Ch 16",
    "DirOut Ch 17", "DirOut Ch 18", "DirOut Ch 19", "DirOut Ch 20", "DirOut Ch 21", "DirOut Ch 22",
    "DirOut Ch 23", "DirOut Ch 24", "DirOut Ch 25", "DirOut Ch 26", "DirOut Ch 27", "DirOut Ch 28",
    "DirOut Ch 29", "DirOut Ch 30", "DirOut Ch 31", "DirOut Ch 32", "DirOut Aux 1", "DirOut Aux 2",
    "DirOut Aux 3", "DirOut Aux 4", "DirOut Aux 5", "DirOut Aux 6", "DirOut Aux 7", "DirOut Aux 8",
    "DirOut Fx 1L", "DirOut Fx 1R", "DirOut Fx 2L", "DirOut Fx 2R", "DirOut Fx 3L", "DirOut Fx 3R",
    "DirOut Fx 4L", "DirOut Fx 4R", "Monitor L",    "Monitor R",    "Talkback",
};

const char* const ccsouttap[9] = { "IN/LC", "IN/LC+M", "<-EQ", "<-EQ+M", "EQ->", "EQ->+M", "PRE", "PRE+M", "POST" };

// Runs parallel to UVspeaker::ccsspeaker, so both must keep the same order: speaker value 5 reads
// 4 here.
const int speaker_model_max[7] = { 1, 6, 5, 8, 8, 4, 5 };

const char* const UVspeaker::ccsgroup[3] = { "OFF", "A", "B" };
const char* const UVspeaker::ccsspeaker[7] = { "none", "uV-8", "uV-10", "uV-12", "uV-15", "uV-S18", "uV-S21" };
const char* const UVspeaker::ccseq[5] = { "Linear", "Live", "Speech", "Playback", "User" };

namespace
{
// addMembers asks this in both of its loops. For outputs 40 and 41 no parameter is built and
// Coutputs::invert stays null, so code that uses it must check.
constexpr bool withInvert(int number) { return number < 40; }

// The upper limit 76 of src is written by hand and must follow output_txt, while the limit of pos
// comes from the length of ccsouttap (nine texts, so 0-8).
const Tmember<Coutputs> outputRows[] = {
    { &Coutputs::src, defInt("src", 0, 76) },
    { &Coutputs::pos, defEnum("pos", ccsouttap) },
    { &Coutputs::invert, defEnum("invert", ccsonoff), withInvert },
};

// model keeps the range 0-7 whatever the speaker type; that covers the largest count in
// speaker_model_max, 8. Types with fewer entries are not limited here.
const Tmember<UVspeaker> speakerRows[] = {
    { &UVspeaker::group, defEnum("group", UVspeaker::ccsgroup) },
    { &UVspeaker::speaker, defEnum("speaker", UVspeaker::ccsspeaker) },
    { &UVspeaker::eq, defEnum("eq", UVspeaker::ccseq) },
    { &UVspeaker::model, defInt("model", 0, 7) },
};
} // namespace

UVspeaker::UVspeaker(int number) : Cnode("uV", NODE_UV, number) { addMembers(this, speakerRows, number, number); }

Coutputs::Coutputs(int number, int label) : Cnode(node_name("%02d", label), NODE_OUTPUT, number)
{
    addMembers(this, outputRows, number, number);
    // Output 0 takes delay index 80 and output 15 takes 95; from 16 on the member stays null.
    if (number < 16)
        delay = add(new Cchdelay(80 + number));
    if (number >= 22 && number <= 37)
        uV = add(new UVspeaker(number));
}
