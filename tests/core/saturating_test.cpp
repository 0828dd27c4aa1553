// Conversions and sums that stop at the int32 ends instead of overflowing.
#include <gtest/gtest.h>

#include <cmath>

#include "core/saturating.h"

TEST(Saturating, DoublesTruncateAndStopAtTheInt32Ends) {
    struct conversion { double value; int32_t want; };
    const conversion cases[] = {
        {1.9, 1}, {-1.9, -1}, {2147483646.5, 2147483646}, {2147483648.0, INT32_MAX},
        {-2147483649.0, INT32_MIN}, {1e300, INT32_MAX}, {-INFINITY, INT32_MIN}, {NAN, 0},
    };
    // Values truncate toward zero: 2147483646.5 stays in range and gives 2147483646, values past
    // either end give that end, and NaN gives 0.
    for (const conversion& c : cases) EXPECT_EQ(saturating_int(c.value), c.want) << c.value;
    EXPECT_EQ(saturating_add(INT32_MAX - 1, 35), INT32_MAX);
    EXPECT_EQ(saturating_add(INT32_MIN + 1, -5), INT32_MIN);
}
