/*
 * Checks swap file naming, the L2 cache size query and the three decimal parsers atobig, atobigs
 * and atoint. The parsers run over one shared table, because they must consume the same number of
 * characters even where their results differ: atobig wraps negative numbers into 64 unsigned bits,
 * while the two signed ones clamp to their type's limits. Their length argument goes both ways,
 * holding the bound before the call and the characters consumed after it.
 */
#include "plat.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "tools.h"

using namespace Vireo;

namespace
{
    // std::stoul stops at the dot of ".swp", so it yields the counter alone. The counter starts at
    // 1 or higher and rises by one per call; the process id in the prefix keeps names of
    // concurrent processes apart.
    TEST(PlatTest, SwapFileNamesDifferOnlyInTheCounter)
    {
        const std::string first = GetSwapFileName();
        const std::string second = GetSwapFileName();
        const std::string prefix =
            "AA650EFD-D86D-416B-90C6-C5A2C5C0E49D-" + std::to_string(getpid()) + "-";
        ASSERT_EQ(0u, first.find(prefix)) << first;
        ASSERT_EQ(0u, second.find(prefix)) << second;
        ASSERT_EQ(".swp", first.substr(first.size() - 4));
        const unsigned long one = std::stoul(first.substr(prefix.size()));
        const unsigned long two = std::stoul(second.substr(prefix.size()));
        EXPECT_LE(1u, one);
        EXPECT_EQ(one + 1, two);
        EXPECT_EQ(prefix + std::to_string(two) + ".swp", second);
    }

    TEST(PlatTest, L2CacheSizeIsPositiveOrMinusOne)
    {
        const vireo_int64 size = GetL2CacheSize();
        EXPECT_TRUE((size > 0) || (-1 == size)) << size;
    }

    const vireo_int64 INT64_LOW = std::numeric_limits<vireo_int64>::min();
    const vireo_int64 INT64_HIGH = std::numeric_limits<vireo_int64>::max();
    const vireo_int32 INT32_LOW = std::numeric_limits<vireo_int32>::min();
    const vireo_int32 INT32_HIGH = std::numeric_limits<vireo_int32>::max();

    TEST(PlatTest, DecimalText)
    {
        // Twenty nines exceed 64 bits, so parsing stops after nineteen of them.
        const std::string twentyNines(20, '9');
        const struct
        {
            std::string text;
            // A minus sign negates modulo 2^64: "-5" gives 2^64 - 5 = 18446744073709551611.
            vireo_uint64 big;
            // Counts leading blanks, sign and digits: "  +0042x" gives 2 + 1 + 4 = 7. Text without
            // digits, like "abc", gives 0.
            size_t consumed;
            // Clamped by the number as written, not by the digits atobig keeps:
            // "18446744073709551616" is cut to nineteen digits there, a value that would fit, yet
            // the signed result is still the maximum.
            vireo_int64 bigs;
            vireo_int32 integer;
        } cases[] = {
            { "  +0042x", 42, 7, 42, 42 },
            { "abc", 0, 0, 0, 0 },
            { "0", 0, 1, 0, 0 },
            { "-5", 18446744073709551611ull, 2, -5, -5 },
            { "-7", 0 - 7ull, 2, -7, -7 },
            { "\t\n000", 0, 5, 0, 0 },
            // Twenty digits are taken while the value fits 64 bits.
            { "18446744073709551615", std::numeric_limits<vireo_uint64>::max(), 20, INT64_HIGH,
              INT32_HIGH },
            { "18446744073709551616", 1844674407370955161ull, 19, INT64_HIGH, INT32_HIGH },
            { "12345678901234567890", 12345678901234567890ull, 20, INT64_HIGH, INT32_HIGH },
            { twentyNines, 9999999999999999999ull, 19, INT64_HIGH, INT32_HIGH },
            { "-" + twentyNines, 0 - 9999999999999999999ull, 20, INT64_LOW, INT32_LOW },
            { "9223372036854775807", 9223372036854775807ull, 19, INT64_HIGH, INT32_HIGH },
            { "9223372036854775808", 9223372036854775808ull, 19, INT64_HIGH, INT32_HIGH },
            { "-9223372036854775808", 9223372036854775808ull, 20, INT64_LOW, INT32_LOW },
            { "2147483647", 2147483647, 10, 2147483647, INT32_HIGH },
            { "2147483648", 2147483648ull, 10, 2147483648ll, INT32_HIGH },
            { "-2147483648", 0 - 2147483648ull, 11, -2147483648ll, INT32_LOW },
            { "-2147483649", 0 - 2147483649ull, 11, -2147483649ll, INT32_LOW },
            { "10000000000000000000", 10000000000000000000ull, 20, INT64_HIGH, INT32_HIGH },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE("\"" + c.text + "\"");
            EXPECT_EQ(c.big, atobig(c.text.c_str(), nullptr));
            EXPECT_EQ(c.bigs, atobigs(c.text.c_str(), nullptr));
            EXPECT_EQ(c.integer, atoint(c.text.c_str(), nullptr));
            // Set again before each call, since the previous call has overwritten it with the
            // consumed count.
            size_t length = c.text.size();
            EXPECT_EQ(c.big, atobig(c.text.c_str(), &length));
            EXPECT_EQ(c.consumed, length);
            length = c.text.size();
            EXPECT_EQ(c.bigs, atobigs(c.text.c_str(), &length));
            EXPECT_EQ(c.consumed, length);
            length = c.text.size();
            EXPECT_EQ(c.integer, atoint(c.text.c_str(), &length));
            EXPECT_EQ(c.consumed, length);
        }
    }

    TEST(PlatTest, BoundedLength)
    {
        size_t length = 3;
        EXPECT_EQ(123u, atobig("12345", &length));
        EXPECT_EQ(3u, length);
        length = 0;
        EXPECT_EQ(0u, atobig("12345", &length));
        EXPECT_EQ(0u, length);
        // At most 31 characters are looked at, however long the text.
        const std::string padded = std::string(29, ' ') + "123";
        // 29 blanks and "123" make 32 characters; the 31st is the "2", so the result is 12.
        length = padded.size();
        EXPECT_EQ(12u, atobig(padded.c_str(), &length));
        EXPECT_EQ(31u, length);
        // The bound stops at the text's end.
        char shortText[] = "77";
        length = 10;
        EXPECT_EQ(77, atoint(shortText, &length));
        EXPECT_EQ(2u, length);
    }
}
