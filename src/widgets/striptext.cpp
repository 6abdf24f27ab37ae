/*
 * Defines the fixed tables that turn a strip index into a name and a colour value into a scribble
 * colour. Both name tables follow the same strip order, so one index serves both up to 79. The
 * header must be included here: its extern declarations give these constants external linkage,
 * which a const at namespace scope otherwise lacks.
 */
#include "widgets/striptext.h"

// The position is the meaning: channels start at 0, aux at 32, effect returns at 40, buses at 48,
// matrices at 64, the two mains at 70, DCAs at 72 and mute groups at 80. An entry left out would
// shift the later names and leave a null pointer at the end.
const char* const channel_txt[86] = {
    "Channel 01",   "Channel 02",   "Channel 03",   "Channel 04",   "Channel 05",   "Channel 06",
    "Channel 07",   "Channel 08",   "Channel 09",   "Channel 10",   "Channel 11",   "Channel 12",
    "Channel 13",   "Channel 14",   "Channel 15",   "Channel 16",   "Channel 17",   "Channel 18",
    "Channel 19",   "Channel 20",   "Channel 21",   "Channel 22",   "Channel 23",   "Channel 24",
    "Channel 25",   "Channel 26",   "Channel 27",   "Channel 28",   "Channel 29",   "Channel 30",
    "Channel 31",   "Channel 32",   "Aux 1",        "Aux 2",        "Aux 3",        "Aux 4",
    "Aux 5",        "Aux 6",        "Aux 7",        "Aux 8",        "Fx Return 1L", "Fx Return 1R",
    "Fx Return 2L", "Fx Return 2R", "Fx Return 3L", "Fx Return 3R", "Fx Return 4L", "Fx Return 4R",
    "MixBus 01",    "MixBus 02",    "MixBus 03",    "MixBus 04",    "MixBus 05",    "MixBus 06",
    "MixBus 07",    "MixBus 08",    "MixBus 09",    "MixBus 10",    "MixBus 11",    "MixBus 12",
    "MixBus 13",    "MixBus 14",    "MixBus 15",    "MixBus 16",    "Matrix 1",     "Matrix 2",
    "Matrix 3",     "Matrix 4",     "Matrix 5",     "Matrix 6",     "Main LR",      "Main M/C",
    "DCA 1",        "DCA 2",        "DCA 3",        "DCA 4",        "DCA 5",        "DCA 6",
    "DCA 7",        "DCA 8",        "MuteGrp 1",    "MuteGrp 2",    "MuteGrp 3",    "MuteGrp 4",
    "MuteGrp 5",    "MuteGrp 6",
};

// Stops at the last DCA, so a mute group index from 80 up must not be used here.
const char* const channelname_txt[80] = {
    "Ch 01",    "Ch 02",    "Ch 03",    "Ch 04",    "Ch 05",    "Ch 06",    "Ch 07",    "Ch 08",
    "Ch 09",    "Ch 10",    "Ch 11",    "Ch 12",    "Ch 13",    "Ch 14",    "Ch 15",    "Ch 16",
    "Ch 17",    "Ch 18",    "Ch 19",    "Ch 20",    "Ch 21",    "Ch 22",    "Ch 23",    "Ch 24",
    "Ch 25",    "Ch 26",    "Ch 27",    "Ch 28",    "Ch 29",    "Ch 30",    "Ch 31",    "Ch 32",
    "Aux 1",    "Aux 2",    "Aux 3",    "Aux 4",    "Aux 5",    "Aux 6",    "Aux 7",    "Aux 8",
    "Fx 1L",    "Fx 1R",    "Fx 2L",    "Fx 2R",    "Fx 3L",    "Fx 3R",    "Fx 4L",    "Fx 4R",
    "Bus 1",    "Bus 2",    "Bus 3",    "Bus 4",    "Bus 5",    "Bus 6",    "Bus 7",    "Bus 8",
    "Bus 9",    "Bus 10",   "Bus 11",   "Bus 12",   "Bus 13",   "Bus 14",   "Bus 15",   "Bus 16",
    "Matrix 1", "Matrix 2", "Matrix 3", "Matrix 4", "Matrix 5", "Matrix 6", "LR",       "M/C",
    "DCA 1",    "DCA 2",    "DCA 3",    "DCA 4",    "DCA 5",    "DCA 6",    "DCA 7",    "DCA 8",
};

// Opaque ARGB values. There must be eight, as namecolour masks with 7: value 9 gives entry 1.
const juce::uint32 namecolours[8] = {
    0xff000000, 0xfffb3333, 0xff63ff67, 0xffe6fb33, 0xff0060ff, 0xfffb33f4, 0xff80e0ff, 0xffffffff,
};
