// Console outputs: one node per output with its source and tap, and the
// delay or loudspeaker settings of the outputs that have them.
#pragma once

#include "chblocks.h"

// The 77 output sources, indexed by an output's "src" value.
extern const char* const output_txt[77];
extern const char* const ccsouttap[9];

// How many entries of the loudspeaker model list each speaker type uses (the
// first is the type itself), by the "speaker" choice.
extern const int speaker_model_max[7];

// Loudspeaker settings of a personal-monitoring output.
class UVspeaker : public Cnode
{
public:
    explicit UVspeaker(int number);

    static const char* const ccsgroup[3];
    static const char* const ccsspeaker[7];
    static const char* const ccseq[5];

    Cparam* group = nullptr;
    Cparam* speaker = nullptr;
    Cparam* eq = nullptr;
    Cparam* model = nullptr;
};

class Coutputs : public Cnode
{
public:
    // number: the output number 0-41 (0-15 main, 16-21 aux, 22-37 luma,
    // 38-39 aes, 40-41 rec), also the node index; label: the number shown,
    // which names the node ("%02d").
    Coutputs(int number, int label);

    static constexpr int count = 42;

    Cparam* src = nullptr;
    Cparam* pos = nullptr;
    Cparam* invert = nullptr; // outputs 0-39
    Cchdelay* delay = nullptr; // outputs 0-15, index 80 + number
    UVspeaker* uV = nullptr;   // outputs 22-37
};
