// Where the AES50 device pictures go in a port's column of three slots.
#include "widgets/devicepictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(ConnectedDevices, PortStatusPlacesPicturesInThreeSlots)
{
    struct Case
    {
        const char* port;
        std::vector<DevicePlacement> placed;
    };
    // Each placement pairs a picture number with a slot from 0 to 2. After one A, the B of the
    // fourth case still goes in at slot 1; in "AAB" just slot 2 is left and the B gets no place.
    const Case cases[] = {
        { "BCJ", { { 2, 0 }, { -3, 2 } } },
        { "AAAA", { { -1, 0 }, { -1, 1 }, { -1, 2 } } },
        { "", {} },
        { "A\\B", { { -1, 0 }, { 2, 1 } } },
        { "1 fA~e", { { -1, 0 }, { -12, 1 } } },
        { "_^`]b", { { 9, 0 } } },
        { "AAB", { { -1, 0 }, { -1, 1 } } },
        { "BBG", { { 2, 0 }, { -2, 2 } } },
        { "[GW", { { 10, 0 }, { -2, 2 } } },
        { "\xc1Hd", { { 4, 0 }, { -12, 2 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(devicepictures_place(c.port), c.placed) << c.port;
    // Null is accepted and gives no pictures, like the empty string above.
    EXPECT_TRUE(devicepictures_place(nullptr).empty());
}
} // namespace
