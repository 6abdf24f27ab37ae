#include "channel/channelconst.h"

const juce::String field_txt[fieldCaptionCount] = { "Channel Input", "Noise Gate", "Equalizer",   "Dynamics",
                                                    "Main Out",      "Bus Sends",  "Matrix Sends" };
