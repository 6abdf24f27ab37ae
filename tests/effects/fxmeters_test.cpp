// Meter values as the effect editors read them: one batch at a time, and
// limited before they become a lamp, frame or needle index.
#include "fxrecords.h"

#include "effects/fxmeters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Checks the two guards between a meter record and a lamp or needle: fx_meterValue gives a value
// only if the record's kind, batch, index and payload all fit, and fx_meterIndex keeps a double
// within lo and hi while making it an int.
TEST(FxMeters, ValuesOfOneBatchOnly)
{
    float batch9[32] = {};
    batch9[31] = 0.75f;
    const sMSG m = records_meterBatch(9, batch9);
    float v = 0.0f;
    EXPECT_TRUE(fx_meterValue(m, 9, 31, v));
    EXPECT_EQ(v, 0.75f);
    EXPECT_FALSE(fx_meterValue(m, 9, 32, v)) << "past the batch";
    EXPECT_FALSE(fx_meterValue(m, 9, -1, v));
    EXPECT_FALSE(fx_meterValue(m, 14, 0, v)) << "another batch";
    sMSG change = m;
    change.kind = MSG_NOTIFY;
    EXPECT_FALSE(fx_meterValue(change, 9, 0, v));
    sMSG empty = m;
    empty.payload = nullptr;
    EXPECT_FALSE(fx_meterValue(empty, 9, 0, v));
}

TEST(FxMeters, IndexIsLimitedBeforeItBecomesAnInteger)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double x;
        int lo;
        int hi;
        int index;
    };
    // The fraction is cut towards zero: 5.7 gives 5 and -3.9 gives -3. 3e9 is beyond an int and
    // gives hi; NaN gives 0, which is lo here.
    const Case cases[] = {
        { 5.7, 0, 21, 5 },   { 21.0, 0, 21, 21 }, { 1e30, 0, 21, 21 }, { -1e30, 0, 21, 0 }, { inf, 0, 31, 31 },
        { -inf, 1, 31, 1 },  { -0.5, -1, 10, 0 }, { -3.9, -10, 10, -3 }, { 3e9, 0, 10, 10 },
        { std::numeric_limits<double>::quiet_NaN(), 0, 20, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fx_meterIndex(c.x, c.lo, c.hi), c.index) << c.x;
}
} // namespace
