#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

TEST(ZUZExactNumericTypeTest, ToStringWritesSignDigitsPointAndZeros)
{
    struct Row
    {
        std::vector<vireo_uint32> m_words;
        vireo_int32 m_scale;
        vireo_int16 m_sign;
        const char* m_plain;       // ToString(false)
        const char* m_leadingZero; // ToString(true)
    };
    const Row rows[] = {
        { { 123 }, 2, 1, "1.23", "1.23" },
        { { 5 }, 1, 1, ".5", "0.5" },
        { { 5 }, 2, 1, ".05", "0.05" },
        { { 5 }, 2, -1, "-.05", "-0.05" },
        { { 12345 }, 2, 1, "123.45", "123.45" },
        { { 12345 }, 5, -1, "-.12345", "-0.12345" },
        { { 12 }, -2, 1, "1200", "1200" },
        { { 12 }, -2, -1, "-1200", "-1200" },
        { { 7 }, 0, -1, "-7", "-7" },
        { { 7 }, 10, 1, ".0000000007", "0.0000000007" },
        { { 0, 1 }, 3, 1, "4294967.296", "4294967.296" },
        { {}, 0, 1, "0", "0" },
        { {}, 2, 1, "0.00", "0.00" },  // a zero keeps its scale
        { {}, 0, -1, "0", "0" },       // and never shows a sign
        { {}, -3, -1, "0", "0" },
        { {}, 1, -1, "0.0", "0.0" },
    };
    for (const Row& row : rows)
    {
        const ZUZExactNumericType value(row.m_words.data(),
                                        static_cast<vireo_uint16>(row.m_words.size()), row.m_scale,
                                        row.m_sign);
        EXPECT_EQ(row.m_plain, value.ToString(false)) << row.m_plain;
        EXPECT_EQ(row.m_leadingZero, value.ToString(true)) << row.m_plain;
    }

    EXPECT_EQ("0", ZUZExactNumericType().ToString(true));
}

TEST(ZUZExactNumericTypeTest, WidestMagnitudeAndScale)
{
    std::vector<vireo_uint32> words(14, 0xFFFFFFFFU);
    const std::string max =
        "726838724295606890549323807888004534353641360687318060281490199180639288113397923326191050"
        "713763565560762521606266177933534601628614655";
    ASSERT_EQ(135U, max.size());
    const ZUZExactNumericType integer(words.data(), 14, 0, -1);
    EXPECT_EQ("-" + max, integer.ToString(false));
    const ZUZExactNumericType fraction(words.data(), 14, 137, 1);
    EXPECT_EQ("0.00" + max, fraction.ToString(true));
    const ZUZExactNumericType scaledUp(words.data(), 14, -5, 1);
    EXPECT_EQ(max + "00000", scaledUp.ToString(true));
}
