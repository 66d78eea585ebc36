/*
 * Pins down how DateTime reads and writes ISO 8601 text, and how AWSCredentials turns such a time
 * into a decision on expiry. The second test replaces the current time with a fixed clock, so its
 * results do not depend on when it runs.
 */
#include "Aws/TestClock.h"

#include <aws/core/auth/AWSCredentials.h>
#include <aws/core/utils/DateTime.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
    using Aws::Utils::DateFormat;
    using Aws::Utils::DateTime;

    TEST(AwsDateTime, Iso8601Table)
    {
        // Invalid text also gives 0 milliseconds, the same count as the valid 1970 row, so callers
        // have to ask IsValid() to tell them apart. Digits past the third decimal are cut off:
        // .123456789 counts as 123.
        struct Case
        {
            const char* text;
            bool valid;
            std::int64_t millis;
        } cases[] = {
            {"2026-12-16T12:00:00Z", true, 1797422400000LL},
            {"2026-12-16T12:00:00.250Z", true, 1797422400250LL},
            {"2015-08-30T12:36:00.123456789Z", true, 1440938160123LL},
            {"20150830T123600Z", true, 1440938160000LL},
            {"2040-02-29T00:00:00Z", true, 2214086400000LL},
            {"1970-01-01T00:00:00Z", true, 0},
            // Beyond the clock's range: its ends, not an overflowed count.
            {"9999-12-31T23:59:59Z", true, 9223372036854LL},
            {"0001-01-01T00:00:00Z", true, -9223372036854LL},
            {"2026-02-29T00:00:00Z", false, 0},
            {"2026-12-16 12:00:00Z", false, 0},
            {"2026-12-16T12:00:00", false, 0},
            {"2026-12-16T12:00:00.Z", false, 0},
            {"2026-13-01T00:00:00Z", false, 0},
            {"garbage", false, 0},
            {"", false, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            const DateTime parsed(c.text, DateFormat::ISO_8601);
            EXPECT_EQ(c.valid, parsed.IsValid());
            EXPECT_EQ(c.millis, parsed.Millis());
        }
        EXPECT_EQ("2040-02-29T00:00:00Z", DateTime(std::int64_t{2214086400000LL}).ToGmtString(DateFormat::ISO_8601));
        EXPECT_EQ("20150830T123600Z", DateTime(std::int64_t{1440938160000LL}).ToGmtString(DateFormat::ISO_8601_BASIC));
    }

    TEST(AwsDateTime, NeverExpiringAndUnparsableExpirations)
    {
        VireoTest::FixedClock clock(1440938160000LL);
        const DateTime now = DateTime::Now();
        EXPECT_EQ(1440938160000LL, now.Millis());
        // Max() is about 9223372036854 ms, which leaves roughly 7782433876854 ms from the pinned
        // time, just above the bound of 7000000000000.
        const std::int64_t untilNever = (DateTime::Max() - now).count();
        // The clock counts nanoseconds: "never" lies in 2262.
        EXPECT_GT(untilNever, std::int64_t{7} * 1000000000000LL);
        EXPECT_LT((now - DateTime::Max()).count(), 0);
        // The distance between the clock's two ends does not fit in 64-bit nanoseconds; the result
        // is pinned to the lowest value instead of wrapping round to a positive one.
        EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), DateTime::DifferenceMillis(
            DateTime(std::chrono::system_clock::time_point::min()), DateTime::Max()));

        const Aws::Auth::AWSCredentials forever("id", "secret");
        EXPECT_FALSE(forever.IsExpiredOrEmpty());
        // An expiration that cannot be parsed counts as already expired, whereas leaving it out,
        // as above, means the credentials do not expire.
        const Aws::Auth::AWSCredentials garbled("id", "secret", "", DateTime("soon", DateFormat::ISO_8601));
        EXPECT_TRUE(garbled.IsExpired());
        EXPECT_TRUE(Aws::Auth::AWSCredentials("", "secret").IsEmpty());
        EXPECT_TRUE(Aws::Auth::AWSCredentials("id", "").IsEmpty());
        const Aws::Auth::AWSCredentials later("id", "secret", "t", DateTime(now.Millis() + 1000));
        EXPECT_FALSE(later.IsExpired());
        // The same object changes its answer once the clock moves, so expiry is judged at the time
        // of the call and not at construction.
        clock.Advance(1000);
        EXPECT_TRUE(later.IsExpired());
        EXPECT_NE(later, forever);
    }
}
