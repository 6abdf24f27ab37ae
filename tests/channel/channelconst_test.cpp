// The constants every channel page reads from one place.
#include "channel/channelconst.h"

#include <gtest/gtest.h>

// Compares the shared colour and caption tables entry by entry with literal copies, so a changed
// or reordered entry fails with its index. fieldCaptionCount must not exceed the seven captions
// listed here.
TEST(ChannelConstants, EqualiserColoursAndTabCaptions)
{
    const juce::uint32 bands[] = { 0xff00ccc9, 0xff23727f, 0xffec008c, 0xffffa800, 0xff39b54a, 0xffed1c24 };
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(eqcol6[b], bands[b]) << b;
    EXPECT_EQ(eqcol_lc, 0xffa6f3f7u);
    const char* const captions[] = { "Channel Input", "Noise Gate", "Equalizer",   "Dynamics",
                                     "Main Out",      "Bus Sends",  "Matrix Sends" };
    for (int i = 0; i < fieldCaptionCount; ++i)
        EXPECT_EQ(field_txt[i], captions[i]) << i;
}
