// The decimal writer by itself: no exponent widening, its rounding rule, the
// fall-back bounds and the precision clamp.

#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Support/dtoa3.h"

using Vireo::Support::dtoa3;

namespace
{
TEST(dtoa3, Texts)
{
    const struct
    {
        double m_value;
        vireo_uint16 m_precision;
        const char* m_text;
    } rows[] = {
        // The "%.*g" fall-back keeps its two-digit exponent.
        {1e20, 15, "1e+20"},
        {5e-18, 17, "5.0000000000000004e-18"},
        {-3e9, 17, "-3000000000"},
        {2147483648.0, 17, "2147483648"},
        {-2147483648.0, 17, "-2147483648"},
        {0.5, 0, "0.5"},
        // Fixed notation up to 2147483647 and down to 10^-p.
        {2147483647.0, 17, "2147483647"},
        {-2147483647.0, 17, "-2147483647"},
        {1e-17, 17, "0.00000000000000001"},
        {0.001, 3, "0.001"},
        {0.000999, 3, "0.000999"},
        // Zero of either sign.
        {0.0, 17, "0"},
        {-0.0, 17, "0"},
        {0.0, 0, "0"},
        // An exact half rounds up from 0 or an odd digit, stays on an even
        // one.
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.12"},
        {2.5, 1, "3"},
        {1.5, 1, "2"},
        {2.25, 2, "2.2"},
        {2.75, 2, "2.8"},
        // More whole digits than the precision: rounded to a whole number.
        {1234567890.5, 9, "1234567891"},
        {1234567890.4, 9, "1234567890"},
        // The fraction rolls over into the whole part.
        {0.999, 2, "1"},
        {9.9996, 4, "10"},
        {-0.9999999, 3, "-1"},
        // Trailing fraction zeros are dropped.
        {1.25, 17, "1.25"},
        {100.0, 17, "100"},
        // Precision above 17 counts as 17.
        {1.0 / 3, 40, "0.33333333333333332"},
        {0.1, 65535, "0.1"},
    };
    for (const auto& row : rows)
    {
        char buffer[32];
        memset(buffer, '#', sizeof(buffer));
        const vireo_int32 length = dtoa3(row.m_value, buffer, row.m_precision);
        EXPECT_EQ(std::string(row.m_text), buffer)
            << row.m_value << " at precision " << row.m_precision;
        EXPECT_EQ(static_cast<vireo_int32>(strlen(buffer)), length);
    }
}
} // namespace
