// Dates, times and timestamps into the ODBC date, time and timestamp
// structures.

#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlDateTimeToCFunctor.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "DateTimeFields.h"
#include "FunctorOutcome.h"

using namespace Vireo::Support;

namespace DateTimeStructCases
{
using namespace DateTimeFieldsTest;
using namespace FunctorOutcomeTest;

namespace
{
    // Source type first, target structure second. The value selects the functor in Convert();
    // TIME_TIMESTAMP also makes the test fill in today's date.
    enum Pair
    {
        DATE_DATE,
        DATE_TIMESTAMP,
        TIME_TIME,
        TIME_TIMESTAMP,
        TIMESTAMP_DATE,
        TIMESTAMP_TIME,
        TIMESTAMP_TIMESTAMP
    };

    // Marks a row whose length keeps its entry value.
    const SQLLEN ENTRY = 999999;
    // What the length holds before each conversion. The rows expect 6 or 16 when a length is
    // written, so a length that was left alone can't be mistaken for a result.
    const SQLLEN ENTRY_LENGTH = 4321;

    // The structure a row expects; the date of TIME into a timestamp is
    // today's and is filled in by the test.
    enum Target
    {
        // Expected() gives no bytes for this one, so the guard check starts at offset 0 and covers
        // the whole buffer.
        UNTOUCHED,
        DATE_STRUCTURE,
        TIME_STRUCTURE,
        TIMESTAMP_STRUCTURE
    };

    // One conversion and all it should leave behind: the bytes, the length and what the listener
    // was told.
    struct StructCase
    {
        const char* name;
        Pair pair;
        Fields value;
        // Used by TIME_TIME and by the two pairs that end in a timestamp, except DATE_TIMESTAMP.
        // For TIME_TIMESTAMP the C precision decides: 0 and 9 keep all nine digits, 9 and 3 keep
        // three. For TIMESTAMP_TIMESTAMP the column's precision decides: 3 and 9 keep three
        // digits, 9 and 0 keep nine.
        vireo_int16 sqlPrecision;
        vireo_int16 cPrecision;
        // Passes a null pointer instead of the buffer. Length and warning are still expected:
        // "time length only" reports 6 and the lost fraction.
        bool nullTarget;
        Target target;
        // Fields that the target structure lacks are not compared. That is why TS_NANOS can stand
        // as the expected value of a time structure, where only 3, 4 and 5 count.
        Fields expected;
        SQLLEN length;
        Outcome outcome;
    };

    const Fields LEAP_DAY = { 2024, 2, 29, 0, 0, 0, 0 };
    // Month and day are both out of range. The date pairs copy them as they are, so a range check
    // added there would fail two rows.
    const Fields MONTH_13 = { 2024, 13, 40, 0, 0, 0, 0 };
    // The last field counts nanoseconds, so 500000000 is half a second.
    const Fields T_HALF = { 0, 0, 0, 10, 20, 30, 500000000 };
    const Fields T_WHOLE = { 0, 0, 0, 10, 20, 30, 0 };
    const Fields T_NANOS = { 0, 0, 0, 10, 20, 30, 123456789 };
    const Fields T_24 = { 0, 0, 0, 24, 0, 0, 0 };
    const Fields T_MINUTE_60 = { 0, 0, 0, 10, 60, 0, 0 };
    // Has a bad second and a fraction at once. The expected outcome is the overflow alone, so the
    // range check must come before the report of a lost fraction.
    const Fields T_SECOND_62 = { 0, 0, 0, 10, 0, 62, 7 };
    // 61 is the highest second accepted; 62 above is refused.
    const Fields T_LEAP = { 0, 0, 0, 23, 59, 61, 0 };
    const Fields TS_MIDNIGHT = { 2024, 1, 2, 0, 0, 0, 0 };
    // The smallest time of day that is not midnight. One nanosecond is enough for the conversion
    // into a date to report a truncation.
    const Fields TS_ONE_NANO = { 2024, 1, 2, 0, 0, 0, 1 };
    // The fraction is zero here, so the check for midnight has to look at the hour, minute and
    // second as well.
    const Fields TS_ONE_MINUTE = { 2024, 1, 2, 0, 1, 0, 0 };
    const Fields TS_NANOS = { 2024, 1, 2, 3, 4, 5, 123456789 };

    // Fractions are cut, not rounded: 123456789 at precision 3 becomes 123000000, with
    // FRACTION_TRUNC for the digits lost. A fraction that is already zero, or a precision of 9,
    // raises no warning. Rows that overflow keep both the target and the entry length.
    const StructCase CASES[] = {
        { "date copy", DATE_DATE, LEAP_DAY, 0, 0, false, DATE_STRUCTURE, LEAP_DAY, 6, NONE },
        { "date copy unchecked", DATE_DATE, MONTH_13, 0, 0, false, DATE_STRUCTURE, MONTH_13, 6,
          NONE },
        { "date copy length only", DATE_DATE, LEAP_DAY, 0, 0, true, UNTOUCHED, {}, 6, NONE },
        { "date at midnight", DATE_TIMESTAMP, LEAP_DAY, 0, 0, false, TIMESTAMP_STRUCTURE,
          LEAP_DAY, 16, NONE },
        { "date unchecked", DATE_TIMESTAMP, MONTH_13, 0, 0, false, TIMESTAMP_STRUCTURE,
          MONTH_13, 16, NONE },
        { "time drops fraction", TIME_TIME, T_HALF, 0, 0, false, TIME_STRUCTURE, T_WHOLE, 6,
          FRACTION_TRUNC },
        { "whole time", TIME_TIME, T_WHOLE, 0, 0, false, TIME_STRUCTURE, T_WHOLE, 6, NONE },
        { "leap second", TIME_TIME, T_LEAP, 0, 0, false, TIME_STRUCTURE, T_LEAP, 6, NONE },
        { "hour 24", TIME_TIME, T_24, 0, 0, false, UNTOUCHED, {}, ENTRY, FIELD_OVERFLOW },
        { "minute 60", TIME_TIME, T_MINUTE_60, 0, 0, false, UNTOUCHED, {}, ENTRY,
          FIELD_OVERFLOW },
        { "second 62", TIME_TIME, T_SECOND_62, 0, 0, false, UNTOUCHED, {}, ENTRY,
          FIELD_OVERFLOW },
        { "time length only", TIME_TIME, T_HALF, 0, 0, true, UNTOUCHED, {}, 6, FRACTION_TRUNC },
        { "time at C precision 3", TIME_TIMESTAMP, T_NANOS, 9, 3, false, TIMESTAMP_STRUCTURE,
          { 0, 0, 0, 10, 20, 30, 123000000 }, 16, FRACTION_TRUNC },
        { "time at C precision 0", TIME_TIMESTAMP, T_NANOS, 9, 0, false, TIMESTAMP_STRUCTURE,
          T_WHOLE, 16, FRACTION_TRUNC },
        { "time at C precision 9", TIME_TIMESTAMP, T_NANOS, 0, 9, false, TIMESTAMP_STRUCTURE,
          T_NANOS, 16, NONE },
        { "time into timestamp length only", TIME_TIMESTAMP, T_NANOS, 9, 3, true, UNTOUCHED, {},
          16, FRACTION_TRUNC },
        { "midnight into date", TIMESTAMP_DATE, TS_MIDNIGHT, 0, 0, false, DATE_STRUCTURE,
          TS_MIDNIGHT, 6, NONE },
        { "a nanosecond into date", TIMESTAMP_DATE, TS_ONE_NANO, 0, 0, false, DATE_STRUCTURE,
          TS_MIDNIGHT, 6, FRACTION_TRUNC },
        { "a minute into date", TIMESTAMP_DATE, TS_ONE_MINUTE, 0, 0, false, DATE_STRUCTURE,
          TS_MIDNIGHT, 6, FRACTION_TRUNC },
        { "timestamp into time", TIMESTAMP_TIME, TS_NANOS, 0, 0, false, TIME_STRUCTURE,
          TS_NANOS, 6, FRACTION_TRUNC },
        { "whole timestamp into time", TIMESTAMP_TIME, TS_MIDNIGHT, 0, 0, false,
          TIME_STRUCTURE, TS_MIDNIGHT, 6, NONE },
        { "column precision 3", TIMESTAMP_TIMESTAMP, TS_NANOS, 3, 9, false, TIMESTAMP_STRUCTURE,
          { 2024, 1, 2, 3, 4, 5, 123000000 }, 16, FRACTION_TRUNC },
        { "column precision 9", TIMESTAMP_TIMESTAMP, TS_NANOS, 9, 0, false,
          TIMESTAMP_STRUCTURE, TS_NANOS, 16, NONE },
        { "timestamp length only", TIMESTAMP_TIMESTAMP, TS_NANOS, 3, 9, true, UNTOUCHED, {},
          16, FRACTION_TRUNC },
    };

    // Runs the functor of the row's pair on the row's value. io_length goes in with its entry
    // value and comes back with what the functor made of it, or unchanged after a refusal.
    void Convert(const StructCase& in_case, void* in_target, SQLLEN& io_length,
                 IConversionListener& io_listener)
    {
        // All three values are built for each row although one is used, so building them has to
        // accept fields such as month 13 or hour 24.
        const ZUZDate date = DateOf(in_case.value);
        const ZUZTime time = TimeOf(in_case.value);
        const ZUZTimestamp timestamp = TimestampOf(in_case.value);
        // Each case returns, and there is no default. A new Pair without a case would convert
        // nothing and leave the length at 4321.
        switch (in_case.pair)
        {
            case DATE_DATE:
            {
                SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_DATE> functor;
                // Called through operator(), like TIMESTAMP_TIMESTAMP at the end; the five pairs
                // between them call Convert() by name.
                functor(&date, sizeof(date), in_target, io_length, io_listener);
                return;
            }
            case DATE_TIMESTAMP:
            {
                SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_TIMESTAMP> functor;
                functor.Convert(&date, sizeof(date), in_target, io_length, io_listener);
                return;
            }
            case TIME_TIME:
            {
                SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME> functor;
                // The rows of this pair leave both precisions at 0. The time structure has no
                // field for a fraction, so T_HALF loses its half second and reports it.
                functor.m_sourcePrecision = in_case.sqlPrecision;
                functor.m_targetPrecision = in_case.cPrecision;
                functor.Convert(&time, sizeof(time), in_target, io_length, io_listener);
                return;
            }
            case TIME_TIMESTAMP:
            {
                SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP> functor;
                // Both are members of the functor and have to be set before the call, which takes
                // only the value, the target, the length and the listener.
                functor.m_sourcePrecision = in_case.sqlPrecision;
                functor.m_targetPrecision = in_case.cPrecision;
                functor.Convert(&time, sizeof(time), in_target, io_length, io_listener);
                return;
            }
            case TIMESTAMP_DATE:
            {
                SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_DATE> functor;
                functor.Convert(&timestamp, sizeof(timestamp), in_target, io_length,
                                io_listener);
                return;
            }
            case TIMESTAMP_TIME:
            {
                SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIME> functor;
                functor.Convert(&timestamp, sizeof(timestamp), in_target, io_length,
                                io_listener);
                return;
            }
            case TIMESTAMP_TIMESTAMP:
            {
                SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIMESTAMP> functor;
                // Rows 3 and 9, then 9 and 0, give the two settings opposite sizes, so swapping
                // these lines would fail the test.
                functor.m_sourcePrecision = in_case.sqlPrecision;
                functor.m_targetPrecision = in_case.cPrecision;
                functor(&timestamp, sizeof(timestamp), in_target, io_length, io_listener);
                return;
            }
        }
    }

    // Adds the value's bytes in the machine's own order, as they lie in a structure. The callers
    // name T, so the value is converted to the width of the ODBC field first, whatever type Fields
    // uses.
    template <typename T>
    void Append(std::string& io_bytes, T in_value)
    {
        io_bytes.append(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // The structure's bytes, field by field at the ODBC offsets.
    std::string Expected(Target in_target, const Fields& in_fields)
    {
        std::string bytes;
        // A timestamp passes through all three blocks: 6 bytes of date, 6 of time and 4 of
        // fraction make 16. The fraction starts at offset 12, a multiple of 4, so no padding is
        // needed between the fields.
        if ((DATE_STRUCTURE == in_target) || (TIMESTAMP_STRUCTURE == in_target))
        {
            // The year is the only signed field.
            Append<vireo_int16>(bytes, in_fields.year);
            Append<vireo_uint16>(bytes, in_fields.month);
            Append<vireo_uint16>(bytes, in_fields.day);
        }
        // For a time structure these fields start at offset 0, for a timestamp at offset 6, behind
        // the date.
        if ((TIME_STRUCTURE == in_target) || (TIMESTAMP_STRUCTURE == in_target))
        {
            Append<vireo_uint16>(bytes, in_fields.hour);
            Append<vireo_uint16>(bytes, in_fields.minute);
            Append<vireo_uint16>(bytes, in_fields.second);
        }
        if (TIMESTAMP_STRUCTURE == in_target)
        {
            Append<vireo_uint32>(bytes, in_fields.fraction);
        }
        return bytes;
    }

    // Today in the local time zone, read the way an application would.
    Fields Today()
    {
        const time_t now = time(nullptr);
        struct tm parts;
        // localtime_r fills the caller's own structure rather than a shared one.
        localtime_r(&now, &parts);
        // tm_year counts from 1900 and tm_mon from 0: 124, 1 and 29 become 2024, 2 and 29.
        return { static_cast<vireo_int16>(parts.tm_year + 1900),
                 static_cast<vireo_uint16>(parts.tm_mon + 1),
                 static_cast<vireo_uint16>(parts.tm_mday), 0, 0, 0, 0 };
    }

    // Leaves out the time of day, since only a change of date matters to the retry.
    bool SameDate(const Fields& in_left, const Fields& in_right)
    {
        return (in_left.year == in_right.year) && (in_left.month == in_right.month) &&
               (in_left.day == in_right.day);
    }
}

TEST(SqlDateTimeToCStructTest, FieldsArePickedCutAndReported)
{
    for (const StructCase& row : CASES)
    {
        SCOPED_TRACE(row.name);
        // A conversion that straddles midnight is run again.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            // The date is read on both sides of the conversion. If the two agree, the functor's
            // own reading in between gave the same day.
            const Fields before = Today();
            // Buffer, listener and length are new for each attempt, so a dropped attempt leaves
            // nothing behind. 32 bytes are twice the largest structure, which leaves 16 guard
            // bytes to show an overrun.
            GuardedBuffer buffer(32);
            RecordingListener listener;
            SQLLEN length = ENTRY_LENGTH;
            Convert(row, row.nullTarget ? nullptr : buffer.m_bytes.data(), length, listener);
            const Fields after = Today();
            // Only this pair takes its date from the clock; the others count at the first attempt.
            if ((TIME_TIMESTAMP == row.pair) && !SameDate(before, after))
            {
                continue;
            }

            // ENTRY is only a marker in the table and is replaced by the real entry length, 4321.
            EXPECT_EQ((ENTRY == row.length) ? ENTRY_LENGTH : row.length, length);
            ExpectOutcome(row.outcome, listener);
            // A copy, because the rows are constant and the date has to be filled in.
            Fields expected = row.expected;
            if (TIME_TIMESTAMP == row.pair)
            {
                expected.year = before.year;
                expected.month = before.month;
                expected.day = before.day;
            }
            const std::string bytes = Expected(row.target, expected);
            EXPECT_EQ(VireoTest::ToHex(bytes), VireoTest::ToHex(buffer.Prefix(bytes.size())));
            // Bytes behind the structure must be as they were. With UNTOUCHED the size is 0, so
            // nothing at all may have been written.
            EXPECT_TRUE(buffer.GuardedFrom(bytes.size()));
            // The loop repeats attempts that crossed midnight, not ones whose checks failed.
            break;
        }
    }
}

// The fraction has nine digits, so a target precision of 10 has no meaning. The error arrives as
// an exception, not as a warning to the listener.
TEST(SqlDateTimeToCStructTest, APrecisionAboveNineIsACallingError)
{
    const ZUZTime time = TimeOf(T_NANOS);
    SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP> functor;
    functor.m_sourcePrecision = 9;
    functor.m_targetPrecision = 10;
    unsigned char target[16];
    SQLLEN length = 16;
    RecordingListener listener;
    try
    {
        functor.Convert(&time, sizeof(time), target, length, listener);
        // Reached only if nothing was thrown; it records the failure and leaves the test.
        FAIL() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        // Looks for the failed condition inside the message, so the text around it may change.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("0 <= in_exponent")) << e.what();
    }
}
}
