/*
 * Tests interval conversions three ways: literal text into intervals, intervals into other
 * intervals, and intervals into text and back. Maker functions turn a type known at run time into
 * the matching converter instance, and the tests build their converters through them or with Make.
 * Hand-written rows pin single rules, while a grid of casts is compared with a reference that
 * works from the value's total in seconds or months. The types form two families, year-month and
 * day-time, and casts stay within one. Several switches let their default stand for one remaining
 * type, so a new type must be added to each of them.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayHourCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSingleFieldCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearMonthCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"

namespace IntervalCastSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    typedef SqlToSqlConverterTest IntervalCastSqlToSqlCvtTest;


    // These short names serve as case labels and template arguments, which must be constant
    // expressions, so they have to stay const and be initialised with constants.
    const ZUZType YEAR = ZUZ_SQL_INTERVAL_YEAR;
    const ZUZType MONTH = ZUZ_SQL_INTERVAL_MONTH;
    const ZUZType YM = ZUZ_SQL_INTERVAL_YEAR_TO_MONTH;
    const ZUZType DAY = ZUZ_SQL_INTERVAL_DAY;
    const ZUZType HOUR = ZUZ_SQL_INTERVAL_HOUR;
    const ZUZType MINUTE = ZUZ_SQL_INTERVAL_MINUTE;
    const ZUZType SECOND = ZUZ_SQL_INTERVAL_SECOND;
    const ZUZType DH = ZUZ_SQL_INTERVAL_DAY_TO_HOUR;
    const ZUZType DM = ZUZ_SQL_INTERVAL_DAY_TO_MINUTE;
    const ZUZType DS = ZUZ_SQL_INTERVAL_DAY_TO_SECOND;
    const ZUZType HM = ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE;
    const ZUZType HS = ZUZ_SQL_INTERVAL_HOUR_TO_SECOND;
    const ZUZType MS = ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND;

    // The grid test takes its targets from these two lists. Their order matters a little: a
    // running counter picks the precisions of each cast, so reordering or adding a type changes
    // which precisions meet which pair.
    const ZUZType DAY_TIME_TYPES[] = {DAY, DH, DM, DS, HOUR, HM, HS, MINUTE, MS, SECOND};
    const ZUZType YEAR_MONTH_TYPES[] = {YEAR, MONTH, YM};

    // These four types hold one more field after the seconds, the fraction. InputOf, GridCol and
    // Reference ask here whether to write, declare or expect it, so the answer has to agree with
    // the stored layout.
    bool HasSeconds(ZUZType in_type)
    {
        return (SECOND == in_type) || (DS == in_type) || (HS == in_type) || (MS == in_type);
    }

    // Whatever is not one of these three counts as day-time, so callers must pass an interval
    // type.
    bool IsYearMonth(ZUZType in_type)
    {
        return (YEAR == in_type) || (MONTH == in_type) || (YM == in_type);
    }

    // The size of the value of an interval type: its fields and the sign
    // padded to a field.
    vireo_uint32 SizeOf(ZUZType in_type)
    {
        // DAY has one field, so (1 + 1) * 4 gives 8 bytes; DAY TO SECOND has five with its
        // fraction, so (5 + 1) * 4 gives 24.
        return static_cast<vireo_uint32>((IntervalFieldCount(in_type) + 1) * sizeof(vireo_uint32));
    }

    // A type of the grid: the precision is given only to the types with
    // seconds.
    Column GridCol(ZUZType in_type, vireo_int32 in_leadingPrecision, vireo_int32 in_precision)
    {
        // NOT_SET is passed instead of 0 because 0 is itself a valid seconds precision, meaning no
        // fraction digits.
        return IntervalCol(in_type, in_leadingPrecision,
                           HasSeconds(in_type) ? in_precision : Column::NOT_SET);
    }

    // ---- The converters by type ----

    // Only the instances of one family exist.
    template <template <ZUZType> class C>
    MakeConverter DayTimeMaker(ZUZType in_target)
    {
        // A template argument cannot come from a run-time value, so each target needs a case that
        // names its instance. MINUTE TO SECOND is the default; a year-month target would end up
        // there too, so the family must be checked before the call.
        switch (in_target)
        {
            case DAY: return Make<C<DAY>>;
            case HOUR: return Make<C<HOUR>>;
            case MINUTE: return Make<C<MINUTE>>;
            case SECOND: return Make<C<SECOND>>;
            case DH: return Make<C<DH>>;
            case DM: return Make<C<DM>>;
            case DS: return Make<C<DS>>;
            case HM: return Make<C<HM>>;
            case HS: return Make<C<HS>>;
            default: return Make<C<MS>>;
        }
    }

    template <template <ZUZType> class C>
    MakeConverter YearMonthMaker(ZUZType in_target)
    {
        // YEAR TO MONTH is what remains after the two tests, so a day-time target passed here
        // would silently get that converter.
        return (YEAR == in_target) ? Make<C<YEAR>> : (MONTH == in_target) ? Make<C<MONTH>> : Make<C<YM>>;
    }

    // Both branches are compiled whatever the target is, so C must have instances for both
    // families. The literal converters do; CastMaker calls the two family functions directly
    // because each interval source converts within its own family.
    template <template <ZUZType> class C>
    MakeConverter MakerFor(ZUZType in_target)
    {
        return IsYearMonth(in_target) ? YearMonthMaker<C>(in_target) : DayTimeMaker<C>(in_target);
    }

    // The interval-to-interval converter of a pair of one family.
    MakeConverter CastMaker(ZUZType in_source, ZUZType in_target)
    {
        // The choice takes two steps: the source picks the converter template here and the target
        // picks its argument in the family function. DAY TO HOUR into DAY gives
        // STSIntervalDayHourToIntervalCvt<DAY>. Source and target must belong to one family, since
        // a mixed pair such as YEAR into DAY would fall through to the YEAR TO MONTH instance.
        switch (in_source)
        {
            case YEAR: return YearMonthMaker<STSIntervalYearToIntervalCvt>(in_target);
            case MONTH: return YearMonthMaker<STSIntervalMonthToIntervalCvt>(in_target);
            case YM: return YearMonthMaker<STSIntervalYearMonthToIntervalCvt>(in_target);
            case DAY: return DayTimeMaker<STSIntervalDayToIntervalCvt>(in_target);
            case HOUR: return DayTimeMaker<STSIntervalHourToIntervalCvt>(in_target);
            case MINUTE: return DayTimeMaker<STSIntervalMinuteToIntervalCvt>(in_target);
            case SECOND: return DayTimeMaker<STSIntervalSecondToIntervalCvt>(in_target);
            case DH: return DayTimeMaker<STSIntervalDayHourToIntervalCvt>(in_target);
            case DM: return DayTimeMaker<STSIntervalDayMinuteToIntervalCvt>(in_target);
            case DS: return DayTimeMaker<STSIntervalDaySecondToIntervalCvt>(in_target);
            case HM: return DayTimeMaker<STSIntervalHourMinuteToIntervalCvt>(in_target);
            case HS: return DayTimeMaker<STSIntervalHourSecondToIntervalCvt>(in_target);
            default: return DayTimeMaker<STSIntervalMinuteSecondToIntervalCvt>(in_target);
        }
    }

    // Fixing the character type leaves a template with the target as its one parameter, which is
    // the shape MakerFor accepts. CharToIntervalCvt itself has two parameters and could not be
    // passed.
    template <ZUZType T>
    using NarrowLiteral = CharToIntervalCvt<char*, T>;
    template <ZUZType T>
    using WideLiteral = CharToIntervalCvt<wchar_t*, T>;

    MakeConverter Literal(ZUZType in_target)
    {
        return MakerFor<NarrowLiteral>(in_target);
    }

    const Column NARROW = Col(ZUZ_SQL_VARCHAR);
    // The encoding names its byte order, so the test bytes mean the same on any host. Utf16 below
    // writes the matching order.
    const Column WIDE = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);

    // Puts a zero byte after each character, which is right for ASCII text: "5:" becomes 35 00 3A
    // 00 in hexadecimal. Other characters need their bytes written out by hand.
    Input Utf16(const std::string& in_text)
    {
        std::string bytes;
        for (char c : in_text)
        {
            bytes += c;
            bytes += '\0';
        }
        return Text(bytes);
    }

    // Derives the converter from the target column, so the two cannot disagree within a row. It
    // covers narrow, non-null text; the NULL and wide rows spell out all their parts instead.
    CastCase Row(const char* in_name, const char* in_text, const Column& in_target,
                 const Outcome& in_expected)
    {
        return {in_name, Literal(in_target.m_type), NARROW, Text(in_text), in_target, in_expected};
    }

    // The target decides what a text means. "5:30" is 5 hours 30 minutes for HOUR TO MINUTE but 5
    // minutes 30 seconds for SECOND, which gives 330. IFO_0 and IFO_1 stand for a leading field
    // that is too large, positive or negative, and IFO_2 for a part that the target has no place
    // for. TRUNC_1 and TRUNC_0 mark a cut fraction, positive or negative.
    TEST_F(IntervalCastSqlToSqlCvtTest, Literals)
    {
        // The second argument is the leading precision and the third the seconds precision. The
        // fraction is stored as a whole number in units of the latter: .5 at precision 6 is
        // 500000, at precision 3 it is 500.
        const Column ds26 = IntervalCol(DS, 2, 6);
        const Column second = IntervalCol(SECOND, 9, 6);
        const Column day9 = IntervalCol(DAY, 9);
        const Column hour = IntervalCol(HOUR, 9);
        const Column minute = IntervalCol(MINUTE, 9);
        const Column month = IntervalCol(MONTH, 9);
        const Column ym = IntervalCol(YM, 9);
        // A SECOND value takes three 4-byte words: seconds, fraction and sign.
        const vireo_uint32 S12 = 12;
        // Totals carry upward: 25:61 is 25 hours and 61 minutes, so DAY TO MINUTE holds 1,2,1. The
        // large rows sit just past a limit: 357913942 years are 4294967304 months, which would
        // wrap to 8 in 32 bits, and 11574 days 1:46:40 are 1000000000 seconds, one more than nine
        // digits hold. The UTF-32 text is given its length because a string built from the bare
        // literal would end at the first zero byte.
        const CastCase cases[] = {
            Row("day to second", "1 02:03:04.5", ds26, {"1,2,3,4,500000", "", 24}),
            Row("day to second at p 0", "1 02:03:04.5", IntervalCol(DS, 2, 0),
                {"1,2,3,4,0", TRUNC_1, 24}),
            Row("negative zero", "-0", IntervalCol(DAY, 2), {"-0", "", 8}),
            Row("negative zero with seconds", "-0", ds26, {"-0,0,0,0,0", "", 24}),
            Row("blanks and plus", "  +7  ", IntervalCol(DAY, 2), {"7", "", 8}),
            Row("blank after the sign", "- 7", IntervalCol(DAY, 2), {"unchanged", INVALID, 8}),
            Row("tab", "7\t", IntervalCol(DAY, 2), {"unchanged", INVALID, 8}),
            Row("point first", ".5", second, {"unchanged", INVALID, S12}),
            Row("three-digit hour", "1 100:00", IntervalCol(DM, 2), {"unchanged", INVALID, 16}),
            Row("letter in the fraction", "1.123456789x", second, {"unchanged", INVALID, S12}),
            Row("empty", "", IntervalCol(DAY, 2), {"unchanged", INVALID, 8}),
            Row("only a sign", " -", IntervalCol(DAY, 2), {"unchanged", INVALID, 8}),
            Row("INTERVAL keyword", "INTERVAL '1' DAY", day9, {"unchanged", INVALID, 8}),
            Row("ten digits", "1234567890", day9, {"unchanged", IFO_0, 8}),
            Row("ten digits negative", "-1234567890", day9, {"unchanged", IFO_1, 8}),
            Row("beyond the leading precision", "123456789", IntervalCol(DAY, 2),
                {"123456789", IFO_0, 8}),
            Row("24 hours into DAY TO HOUR", "1 24:00:00", IntervalCol(DH, 2), {"2,0", "", 12}),
            Row("24 hours into DAY", "1 24:00:00", IntervalCol(DAY, 2), {"2", "", 8}),
            Row("minutes lost in HOUR", "1:30", hour, {"unchanged", IFO_2, 8}),
            Row("60 minutes in HOUR", "1:60", hour, {"2", "", 8}),
            Row("7200.0 into HOUR", "7200.0", hour, {"2", "", 8}),
            Row("7200.5 into HOUR", "7200.5", hour, {"unchanged", IFO_2, 8}),
            Row("ten fraction digits", "1.1234567891", second, {"unchanged", IFO_2, S12}),
            Row("a:b into SECOND", "5:30", second, {"330,0", "", S12}),
            Row("a:b into MINUTE", "5:30", minute, {"330", "", 8}),
            Row("a:b into MINUTE TO SECOND", "5:30", IntervalCol(MS, 2, 6), {"5,30,0", "", 16}),
            Row("a:b into HOUR TO MINUTE", "5:30", IntervalCol(HM, 2), {"5,30", "", 12}),
            Row("0 10 into SECOND", "0 10", IntervalCol(SECOND, 9, 6), {"600,0", "", S12}),
            Row("trailing blank separator", "5 10:", IntervalCol(DH, 2), {"5,10", "", 12}),
            Row("trailing point", "10:30.", IntervalCol(MS, 2, 6), {"10,30,0", "", 16}),
            Row("bare number into HOUR TO SECOND", "45", IntervalCol(HS, 2, 6),
                {"45,0,0,0", "", 20}),
            Row("hours form into DAY TO MINUTE", "25:61", IntervalCol(DM, 2), {"1,2,1", "", 16}),
            // Fractions scale by the digits read.
            Row("1.05 at p 1", "1.05", IntervalCol(SECOND, 2, 1), {"1,0", TRUNC_1, S12}),
            Row("0.0123456 at p 6", "0.0123456", second, {"0,12345", TRUNC_1, S12}),
            Row("1.0000001 at p 6", "1.0000001", second, {"1,0", TRUNC_1, S12}),
            Row("1.1234567 at p 6", "1.1234567", second, {"1,123456", TRUNC_1, S12}),
            Row("-1.1234567 at p 6", "-1.1234567", second, {"-1,123456", TRUNC_0, S12}),
            Row("1.5 at p 3", "1.5", IntervalCol(SECOND, 2, 3), {"1,500", "", S12}),
            // A lone field with its separator takes the separator's unit.
            Row("90. into SECOND", "90.", second, {"90,0", "", S12}),
            Row("5: into HOUR", "5:", hour, {"5", "", 8}),
            Row("5: into MINUTE", "5:", minute, {"300", "", 8}),
            Row("90. into HOUR", "90.", hour, {"unchanged", IFO_2, 8}),
            // Year-month text; its targets are written also after a failed
            // parse.
            Row("2-11 into MONTH", "2-11", month, {"35", "", 8}),
            Row("2-6 into MONTH", "2-6", month, {"30", "", 8}),
            Row("2-6 into YEAR TO MONTH", "2-6", ym, {"2,6", "", 12}),
            Row("-2-6 into YEAR TO MONTH", " -2-6 ", ym, {"-2,6", "", 12}),
            Row("2 into YEAR TO MONTH", "2", ym, {"2,0", "", 12}),
            Row("2 into MONTH", "2", month, {"2", "", 8}),
            Row("2-12", "2-12", ym, {"2,12", INVALID, 12}),
            Row("2-12 into MONTH", "2-12", month, {"36", INVALID, 8}),
            Row("5-", "5-", ym, {"5,0", INVALID, 12}),
            Row("2-0 into YEAR", "2-0", IntervalCol(YEAR, 9), {"unchanged", IFO_2, 8}),
            Row("2-6x", "2-6x", ym, {"2,6", INVALID, 12}),
            Row("ten-digit year", "1234567890", IntervalCol(YEAR, 9), {"123456789", IFO_0, 8}),
            Row("year beyond the leading precision", "123-0", IntervalCol(YM, 2),
                {"123,0", IFO_0, 12}),
            // No total wraps.
            Row("357913942-0 into MONTH", "357913942-0", month, {"unchanged", IFO_0, 8}),
            Row("-357913942-0 into MONTH", "-357913942-0", month, {"unchanged", IFO_1, 8}),
            Row("49711 0 into SECOND", "49711 0", IntervalCol(SECOND, 9, 6),
                {"unchanged", IFO_0, S12}),
            Row("1000000000 seconds", "11574 1:46:40", IntervalCol(SECOND, 9, 6),
                {"unchanged", IFO_0, S12}),
            {"NULL", Literal(DAY), NARROW, NullInput(), IntervalCol(DAY, 2),
             {"NULL", "", STALE_CONVERTED_LENGTH}},
            // Wide text.
            {"UTF-16LE day to second", MakerFor<WideLiteral>(DS), WIDE, Utf16("1 02:03:04.5"), ds26,
             {"1,2,3,4,500000", "", 24}},
            {"UTF-16LE year to month", MakerFor<WideLiteral>(YM), WIDE, Utf16("-2-6"), ym,
             {"-2,6", "", 12}},
            {"UTF-16LE a:b", MakerFor<WideLiteral>(SECOND), WIDE, Utf16("5:30"), second,
             {"330,0", "", S12}},
            {"UTF-16LE full-width digit", MakerFor<WideLiteral>(DAY), WIDE, Text("\x11\xFF"), day9,
             {"unchanged", INVALID, STALE_CONVERTED_LENGTH}},
            {"UTF-32BE minute", MakerFor<WideLiteral>(MINUTE),
             Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_BE), Text(std::string("\0\0\0" "9", 4)), minute,
             {"9", "", 8}},
        };
        CheckCases(cases);
    }

    // Rows of the member tables of the interval casts, fields as they stand
    // (no carry) and every result.
    TEST_F(IntervalCastSqlToSqlCvtTest, MemberRows)
    {
        // One hand-written cast. The converter is picked from m_source and the type of m_target,
        // and the rest is passed to Run.
        struct Case
        {
            const char* m_name;
            // Must be the type of m_sourceColumn as well, since it selects the converter that will
            // read that column.
            ZUZType m_source;
            Input m_input;
            Column m_sourceColumn;
            Column m_target;
            Outcome m_expected;
        };
        // 93784 seconds are 86400 + 7200 + 180 + 4, hence 1,2,3,4. 241 hours are 10 days with an
        // hour left over; ten does not fit DAY(1), and that outranks the lost hour, so the row
        // expects IFO_0. 11575 days are 1000080000 seconds, too many digits but still within 32
        // bits, so the value is written, whereas 49711 days pass 32 bits and leave 0. A fraction
        // is cut with a report when nonzero digits go: 123456 at precision 3 gives 123 and
        // TRUNC_1, 123000 gives 123 and no report.
        const Case cases[] = {
            {"-5 3 into DAY(2)", DH, Interval(DH, {5, 3}, true), IntervalCol(DH, 2),
             IntervalCol(DAY, 2), {"-5", IFO_2, 8}},
            {"-123 3 into DAY(2)", DH, Interval(DH, {123, 3}, true), IntervalCol(DH, 3),
             IntervalCol(DAY, 2), {"-123", IFO_1, 8}},
            {"49:30 into DAY TO HOUR", HM, Interval(HM, {49, 30}), IntervalCol(HM, 2),
             IntervalCol(DH, 2), {"2,1", IFO_2, 12}},
            {"93784.5 into DAY TO SECOND", SECOND, Interval(SECOND, {93784, 5}),
             IntervalCol(SECOND, 9, 1), IntervalCol(DS, 2, 6), {"1,2,3,4,500000", "", 24}},
            {"fraction cut", DS, Interval(DS, {0, 0, 0, 1, 123456}), IntervalCol(DS, 2, 6),
             IntervalCol(SECOND, 2, 3), {"1,123", TRUNC_1, 12}},
            {"fraction cut negative", DS, Interval(DS, {0, 0, 0, 1, 123456}, true),
             IntervalCol(DS, 2, 6), IntervalCol(SECOND, 2, 3), {"-1,123", TRUNC_0, 12}},
            {"zeros cut", DS, Interval(DS, {0, 0, 0, 1, 123000}), IntervalCol(DS, 2, 6),
             IntervalCol(SECOND, 2, 3), {"1,123", "", 12}},
            {"zero fraction at p 0", HS, Interval(HS, {1, 2, 3, 0}), IntervalCol(HS, 2, 6),
             IntervalCol(SECOND, 9, 0), {"3723,0", "", 12}},
            {"long fraction kept", SECOND, Interval(SECOND, {1, 1234567}), IntervalCol(SECOND, 2, 6),
             IntervalCol(SECOND, 2, 6), {"1,1234567", TRUNC_1, 12}},
            {"negative zero days", DH, Interval(DH, {0, 5}, true), IntervalCol(DH, 2),
             IntervalCol(DAY, 2), {"-0", IFO_2, 8}},
            {"no carry into HOUR", DH, Interval(DH, {1, 30}), IntervalCol(DH, 2),
             IntervalCol(HOUR, 2), {"54", "", 8}},
            {"no carry into DAY TO MINUTE", DH, Interval(DH, {1, 30}), IntervalCol(DH, 2),
             IntervalCol(DM, 2), {"1,30,0", "", 16}},
            {"identical pair", DH, Interval(DH, {5, 30}), IntervalCol(DH, 2), IntervalCol(DH, 2),
             {"5,30", "", 12}},
            {"overflow beats a cut fraction", DS, Interval(DS, {123, 0, 0, 1, 5}),
             IntervalCol(DS, 3, 1), IntervalCol(DS, 2, 0), {"123,0,0,1,0", IFO_0, 24}},
            {"MONTH 30 into YEAR TO MONTH", MONTH, Interval(MONTH, {30}), IntervalCol(MONTH, 2),
             IntervalCol(YM, 2), {"2,6", "", 12}},
            {"MONTH 30 into YEAR", MONTH, Interval(MONTH, {30}), IntervalCol(MONTH, 2),
             IntervalCol(YEAR, 2), {"2", IFO_2, 8}},
            {"MONTH 24 into YEAR", MONTH, Interval(MONTH, {24}), IntervalCol(MONTH, 2),
             IntervalCol(YEAR, 2), {"2", "", 8}},
            {"2-6 into MONTH", YM, Interval(YM, {2, 6}), IntervalCol(YM, 2), IntervalCol(MONTH, 2),
             {"30", "", 8}},
            {"2-6 into YEAR", YM, Interval(YM, {2, 6}), IntervalCol(YM, 2), IntervalCol(YEAR, 2),
             {"2", IFO_2, 8}},
            {"month 15 kept", YM, Interval(YM, {1, 15}), IntervalCol(YM, 2), IntervalCol(YM, 2),
             {"1,15", "", 12}},
            {"YEAR 5 into MONTH(1)", YEAR, Interval(YEAR, {5}), IntervalCol(YEAR, 2),
             IntervalCol(MONTH, 1), {"60", IFO_0, 8}},
            {"YEAR -5 into MONTH(1)", YEAR, Interval(YEAR, {5}, true), IntervalCol(YEAR, 2),
             IntervalCol(MONTH, 1), {"-60", IFO_1, 8}},
            {"HOUR 49 into DAY TO HOUR", HOUR, Interval(HOUR, {49}), IntervalCol(HOUR, 2),
             IntervalCol(DH, 2), {"2,1", "", 12}},
            {"HOUR 49 into DAY", HOUR, Interval(HOUR, {49}), IntervalCol(HOUR, 2),
             IntervalCol(DAY, 2), {"2", IFO_2, 8}},
            {"HOUR 25 into DAY(1)", HOUR, Interval(HOUR, {25}), IntervalCol(HOUR, 2),
             IntervalCol(DAY, 1), {"1", IFO_2, 8}},
            {"HOUR 241 into DAY(1)", HOUR, Interval(HOUR, {241}), IntervalCol(HOUR, 3),
             IntervalCol(DAY, 1), {"10", IFO_0, 8}},
            {"MINUTE 1501 into DAY TO MINUTE", MINUTE, Interval(MINUTE, {1501}),
             IntervalCol(MINUTE, 4), IntervalCol(DM, 2), {"1,1,1", "", 16}},
            {"MINUTE 1501 into DAY TO HOUR", MINUTE, Interval(MINUTE, {1501}),
             IntervalCol(MINUTE, 4), IntervalCol(DH, 2), {"1,1", IFO_2, 12}},
            {"MINUTE 1501 into HOUR TO SECOND", MINUTE, Interval(MINUTE, {1501}),
             IntervalCol(MINUTE, 4), IntervalCol(HS, 2, 6), {"25,1,0,0", "", 20}},
            {"DAY 3 into SECOND", DAY, Interval(DAY, {3}), IntervalCol(DAY, 2),
             IntervalCol(SECOND, 6, 6), {"259200,0", "", 12}},
            {"DAY 3 into MINUTE TO SECOND", DAY, Interval(DAY, {3}), IntervalCol(DAY, 2),
             IntervalCol(MS, 4, 6), {"4320,0,0", "", 16}},
            {"NULL", DAY, NullInput(), IntervalCol(DAY, 2), IntervalCol(SECOND, 6, 6),
             {"NULL", "", STALE_CONVERTED_LENGTH}},
            // No total wraps: the leading field holds 0 when it passes 32
            // bits.
            {"YEAR 357913942 into MONTH", YEAR, Interval(YEAR, {357913942}), IntervalCol(YEAR, 9),
             IntervalCol(MONTH, 9), {"0", IFO_0, 8}},
            {"DAY -49711 into SECOND", DAY, Interval(DAY, {49711}, true), IntervalCol(DAY, 9),
             IntervalCol(SECOND, 9, 6), {"-0,0", IFO_1, 12}},
            {"DAY 11575 into SECOND", DAY, Interval(DAY, {11575}), IntervalCol(DAY, 9),
             IntervalCol(SECOND, 9, 6), {"1000080000,0", IFO_0, 12}},
            {"a fraction beyond 32 bits", SECOND, Interval(SECOND, {1, 4294967295u}),
             IntervalCol(SECOND, 2, 0), IntervalCol(SECOND, 2, 9), {"1,0", IFO_2, 12}},
            {"a fraction beyond 32 bits loses to the leading field", SECOND,
             Interval(SECOND, {100, 4294967295u}), IntervalCol(SECOND, 3, 0),
             IntervalCol(SECOND, 2, 9), {"100,0", IFO_0, 12}},
        };
        for (const Case& row : cases)
        {
            // Names the row in a failure message; the comparison is an EXPECT, so the remaining
            // rows still run after one fails.
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_expected, Run(CastMaker(row.m_source, row.m_target.m_type),
                                          row.m_sourceColumn, row.m_input, row.m_target));
        }
    }

    // ---- The reference of the interval casts ----

    // The units of a type from its coarsest: day, hour, minute, second in
    // seconds, or year, month in months.
    struct Units
    {
        // Index of the leading unit, 0 to 3. The same index means different things in the two
        // families: 0 is day or year, 1 is hour or month.
        int m_first;
        // Index of the finest unit, inclusive, so a type with a single field has both indexes
        // equal. The fraction is not a unit and is handled apart.
        int m_last;
    };

    // YEAR and DAY share one result, as do MONTH and HOUR, and YEAR TO MONTH and DAY TO HOUR. The
    // indexes therefore have a meaning only together with the family's table of unit sizes.
    Units UnitsOf(ZUZType in_type)
    {
        switch (in_type)
        {
            case YEAR: case DAY: return {0, 0};
            case MONTH: case HOUR: return {1, 1};
            case YM: case DH: return {0, 1};
            case MINUTE: return {2, 2};
            case SECOND: return {3, 3};
            case DM: return {0, 2};
            case DS: return {0, 3};
            case HM: return {1, 2};
            case HS: return {1, 3};
            default: return {2, 3};
        }
    }

    // Integer arithmetic keeps the powers exact, and an exponent of 0 gives 1. Callers pass at
    // most 9; from 20 on, the result would no longer fit 64 bits.
    vireo_uint64 Pow10(int in_exponent)
    {
        vireo_uint64 power = 1;
        for (int i = 0; i < in_exponent; ++i)
        {
            power *= 10;
        }
        return power;
    }

    // Zero counts as one digit, so it fits a leading precision of 1.
    int Digits(vireo_uint64 in_value)
    {
        return static_cast<int>(std::to_string(in_value).size());
    }

    // A value in its type's ranges by unit, its fraction and sign.
    struct Value
    {
        // Indexed as in Units; year-month types use the first two entries and leave the rest
        // unread.
        vireo_uint64 m_units[4];
        // A whole number whose scale is the column's seconds precision and is not stored here: 5
        // means 0.5 at precision 1 and 0.005 at precision 3. It should stay below ten to that
        // precision.
        vireo_uint64 m_fraction;
        // Kept apart from the unsigned units so that a negative zero can be expressed.
        bool m_isNegative;
    };

    // Builds the stored bytes of a value: the type's fields from the coarsest, the fraction if it
    // has seconds, then the sign. A DAY TO HOUR of -5 3 becomes the words 5 and 3 followed by the
    // sign, 12 bytes in all.
    Input InputOf(ZUZType in_type, const Value& in_value)
    {
        const Units units = UnitsOf(in_type);
        std::vector<vireo_uint32> fields;
        for (int unit = units.m_first; unit <= units.m_last; ++unit)
        {
            fields.push_back(static_cast<vireo_uint32>(in_value.m_units[unit]));
        }
        if (HasSeconds(in_type))
        {
            fields.push_back(static_cast<vireo_uint32>(in_value.m_fraction));
        }
        Input input;
        // The extra word holds the sign. Zeroing the whole buffer first gives the three padding
        // bytes after the sign byte a definite value.
        input.m_bytes.assign((fields.size() + 1) * sizeof(vireo_uint32), 0);
        // Copying the words as they lie in memory keeps the host's byte order, the one in which
        // the test's own fields are held.
        std::memcpy(input.m_bytes.data(), fields.data(), fields.size() * sizeof(vireo_uint32));
        input.m_bytes[fields.size() * sizeof(vireo_uint32)] = in_value.m_isNegative ? 1 : 0;
        return input;
    }

    // What a cast gives, from the value's total in its finest unit: the
    // total cut to the target's finest field and split from its leading
    // one; a cut part or a fraction without a place is dropped.
    Outcome Reference(ZUZType in_source, const Value& in_value, vireo_int16 in_sourcePrecision,
                      ZUZType in_target, vireo_int32 in_leadingPrecision,
                      vireo_int16 in_targetPrecision)
    {
        // Sizes in the family's finest unit, seconds here and months below, indexed by Units. Each
        // size divides the one before it, which the remainders further down rely on.
        static const vireo_uint64 DAY_TIME[] = {86400, 3600, 60, 1};
        static const vireo_uint64 YEAR_MONTH[] = {12, 1};
        const vireo_uint64* units = IsYearMonth(in_source) ? YEAR_MONTH : DAY_TIME;
        const Units from = UnitsOf(in_source);
        const Units to = UnitsOf(in_target);
        // The sum is kept in 64 bits because the grid goes far beyond 32: 999999999 days are about
        // 8.6E13 seconds.
        vireo_uint64 total = 0;
        for (int unit = from.m_first; unit <= from.m_last; ++unit)
        {
            total += in_value.m_units[unit] * units[unit];
        }
        // Removes what is finer than the target's last field. For DAY TO HOUR 5 3 into DAY the
        // total is 442800 seconds, of which 10800 are cut, leaving 432000 or exactly 5 days.
        const vireo_uint64 kept = total - total % units[to.m_last];
        // A nonzero fraction counts as dropped just when the target has no seconds at all. If the
        // target has them, losing fraction digits is the milder case that isCut records.
        bool isDropped = (kept != total) ||
                         (HasSeconds(in_source) && !HasSeconds(in_target) &&
                          (0 != in_value.m_fraction));
        // The sign comes from the input and not from the result, so a value cut to nothing still
        // reads -0.
        std::string text = in_value.m_isNegative ? "-" : "";
        // The leading field takes the whole quotient without an upper range: 49 hours stay 49 in
        // HOUR TO MINUTE and become 2 in DAY TO HOUR.
        const vireo_uint64 leading = kept / units[to.m_first];
        // A leading field beyond 32 bits is held as 0.
        text += std::to_string((leading > UINT32_MAX) ? 0 : leading);
        for (int unit = to.m_first + 1; unit <= to.m_last; ++unit)
        {
            // The remainder by the next coarser unit takes away what the earlier fields already
            // hold. For 93784 seconds the hours are 93784 % 86400 = 7384, divided by 3600, which
            // is 2. Starting after m_first keeps the index unit - 1 within the table.
            text += "," + std::to_string((kept % units[unit - 1]) / units[unit]);
        }
        bool isCut = false;
        if (HasSeconds(in_target))
        {
            // Stays 0 for a source without seconds, since the target's fraction field is written
            // all the same.
            vireo_uint64 fraction = 0;
            if (HasSeconds(in_source))
            {
                // Rescales by the difference in precision: 5 from precision 1 to 6 becomes 500000,
                // and 123456 from 6 to 3 becomes 123. Comparing first keeps the exponent from
                // going negative. The grid's fractions stay below ten to their precision, so at
                // most nine digits result; a fraction that outgrows 32 bits is tested in
                // MemberRows, not modelled here.
                fraction = (in_sourcePrecision <= in_targetPrecision)
                               ? in_value.m_fraction * Pow10(in_targetPrecision - in_sourcePrecision)
                               : in_value.m_fraction / Pow10(in_sourcePrecision - in_targetPrecision);
                // A cut is reported when the digits lost are not all zero: 123456 leaves 456 at
                // precision 3, while 123000 leaves nothing.
                isCut = (in_sourcePrecision > in_targetPrecision) &&
                        (0 != in_value.m_fraction % Pow10(in_sourcePrecision - in_targetPrecision));
            }
            text += "," + std::to_string(fraction);
        }
        std::string result;
        // The order of these tests is the order of precedence: a leading field that is too large
        // wins over a dropped part, and that over a cut fraction. So 123 days 1 second with a cut
        // fraction into a leading precision of 2 reports the overflow alone.
        if ((leading > 999999999) || (Digits(leading) > in_leadingPrecision))
        {
            result = in_value.m_isNegative ? IFO_1 : IFO_0;
        }
        else if (isDropped)
        {
            // This result does not depend on the sign, unlike the other two.
            result = IFO_2;
        }
        else if (isCut)
        {
            result = in_value.m_isNegative ? TRUNC_0 : TRUNC_1;
        }
        // The length is expected in full for failed casts too, because the converter is expected
        // to write the target in these cases as well.
        return {text, result, SizeOf(in_target)};
    }

    // Values in their ranges for every source type, into every target of
    // its family, over leading precisions 1 to 9 and precisions 0 to 9,
    // against the reference.
    TEST_F(IntervalCastSqlToSqlCvtTest, CastsMatchTheReference)
    {
        const ZUZType sources[] = {YEAR, MONTH, YM, DAY, HOUR, MINUTE, SECOND, DH, DM, DS, HM, HS, MS};
        int checked = 0;
        for (ZUZType source : sources)
        {
            const Units from = UnitsOf(source);
            // Runs for the types without seconds as well. GridCol leaves their precision unset,
            // but the extra rounds pair the casts with further leading precisions.
            for (int precision = 0; precision <= 9; ++precision)
            {
                const vireo_int16 sourcePrecision = static_cast<vireo_int16>(precision);
                // The largest fraction at this precision: 999 at 3 and 0 at 0. The value built
                // from 5 % (top + 1) uses it to stay in range, since at precision 0 it becomes 5 %
                // 1, which is 0.
                const vireo_uint64 top = Pow10(precision) - 1;
                // Selects the upper bound of the second unit in the values below, 11 months or 23
                // hours, as well as the list of targets.
                const bool ym = IsYearMonth(source);
                // Zero, negative zero, the ranges' bounds, and values between.
                const Value values[] = {
                    {{0, 0, 0, 0}, 0, false},
                    {{0, 0, 0, 0}, 0, true},
                    {{1, ym ? 11u : 23u, 59, 59}, top, false},
                    {{999999999, ym ? 11u : 23u, 59, 59}, top, true},
                    {{49, ym ? 6u : 1u, 30, 0}, top / 2, false},
                    {{1501, 0, 0, 7}, 5 % (top + 1), true},
                    {{36, 0, 0, 0}, 0, false},
                };
                // Targets are limited to the source's own family because CastMaker has no
                // converters across the two.
                const ZUZType* begin = ym ? YEAR_MONTH_TYPES : DAY_TIME_TYPES;
                const ZUZType* end = ym ? std::end(YEAR_MONTH_TYPES) : std::end(DAY_TIME_TYPES);
                for (const Value& grid : values)
                {
                    // The grid's first field leads whatever the type's unit;
                    // the type's later fields take the grid's in their ranges.
                    Value value = {{0, 0, 0, 0},
                                   HasSeconds(source) ? grid.m_fraction : 0,
                                   grid.m_isNegative};
                    // For MINUTE this stores the grid's 49 as minutes and not its 30, so even a
                    // type starting at a fine unit meets the large leading values.
                    value.m_units[from.m_first] = grid.m_units[0];
                    for (int unit = from.m_first + 1; unit <= from.m_last; ++unit)
                    {
                        value.m_units[unit] = grid.m_units[unit];
                    }
                    for (const ZUZType* target = begin; target != end; ++target)
                    {
                        // The precisions are taken from the counter in place of two more loops.
                        // The cycles of 9 and 10 have no common factor, so 90 casts in a row meet
                        // each combination once, without multiplying the run time.
                        const vireo_int32 leadingPrecision = 1 + (checked % 9);
                        const vireo_int16 targetPrecision = static_cast<vireo_int16>(checked % 10);
                        ++checked;
                        SCOPED_TRACE(TypeName(source) + " into " + TypeName(*target) + " p " +
                                     std::to_string(precision) + " to " +
                                     std::to_string(targetPrecision) + " lp " +
                                     std::to_string(leadingPrecision) + " leading " +
                                     std::to_string(value.m_units[from.m_first]));
                        // The source column gets leading precision 9 so that the grid's 999999999
                        // is a valid input for it. The reference and the converter see the same
                        // value and precisions.
                        EXPECT_EQ(Reference(source, value, sourcePrecision, *target,
                                            leadingPrecision, targetPrecision),
                                  Run(CastMaker(source, *target),
                                      GridCol(source, 9, sourcePrecision), InputOf(source, value),
                                      GridCol(*target, leadingPrecision, targetPrecision)));
                    }
                }
            }
        }
        // Makes sure the loops really ran. The lists give 630 year-month and 7000 day-time casts,
        // so an emptied list or a wrong bound would show here and not pass unnoticed.
        EXPECT_LT(5000, checked);
    }

    // Each converter insists on the types it was built for. The rows hand it a column of another
    // type and expect the assertion to fire, naming the header and the asserted expression.
    TEST_F(IntervalCastSqlToSqlCvtTest, WrongTypesFailTheAssertions)
    {
        // The expected expressions are matched as text, so rewording an assertion or renaming its
        // parameters in a converter means changing the row as well. A row has one mismatched side,
        // which leaves no doubt about which assertion should fire.
        const AssertionCase cases[] = {
            {"HOUR into DAY's converter", Make<STSIntervalDayToIntervalCvt<SECOND>>,
             IntervalCol(HOUR, 2), IntervalCol(SECOND, 2, 6), "STSIntervalDayToIntervalCvt.h",
             "ZUZ_SQL_INTERVAL_DAY == in_source.GetMetadata()->GetZUZType()"},
            {"DAY TO SECOND into another target", Make<STSIntervalDaySecondToIntervalCvt<SECOND>>,
             IntervalCol(DS, 2, 6), IntervalCol(MS, 2, 6), "STSIntervalDaySecondToIntervalCvt.h",
             "ZUZ_SQL_INTERVAL_SECOND == in_target.GetMetadata()->GetZUZType()"},
            {"WCHAR into the narrow literal", Make<CharToIntervalCvt<char*, DAY>>, WIDE,
             IntervalCol(DAY, 2), "CharToIntervalCvt.h",
             "in_source.GetMetadata()->IsCharacterType()"},
            {"CHAR into the wide literal", Make<CharToIntervalCvt<wchar_t*, DAY>>, NARROW,
             IntervalCol(DAY, 2), "CharToIntervalCvt.h",
             "in_source.GetMetadata()->IsWideCharacterType()"},
            {"literal into another type", Make<CharToIntervalCvt<char*, YM>>, NARROW,
             IntervalCol(MONTH, 2), "CharToIntervalCvt.h",
             "ZUZ_SQL_INTERVAL_YEAR_TO_MONTH == in_target.GetMetadata()->GetZUZType()"},
        };
        ExpectConvertAssertions(cases);
    }

    // ---- Text and back ----

    template <template <typename> class C>
    void TextMakers(MakeConverter (&out_makers)[2])
    {
        // The position matters: index 0 is the plain converter and index 1 the padded one, and
        // TextRoundTrip uses its padding flag as the index.
        out_makers[0] = Make<C<char*>>;
        out_makers[1] = MakePadded<C<char*>>;
    }

    // The array is passed by reference with its size, so the compiler rejects one that does not
    // hold exactly two makers. YEAR, MONTH, DAY, HOUR and MINUTE share the single-field converter
    // through the default; SECOND has its own case, as it also carries a fraction.
    void TextMakersOf(ZUZType in_type, MakeConverter (&out_makers)[2])
    {
        switch (in_type)
        {
            case YM: return TextMakers<STSIntervalYearMonthCvt>(out_makers);
            case DH: return TextMakers<STSIntervalDayHourCvt>(out_makers);
            case DM: return TextMakers<STSIntervalDayMinuteCvt>(out_makers);
            case DS: return TextMakers<STSIntervalDaySecondCvt>(out_makers);
            case HM: return TextMakers<STSIntervalHourMinuteCvt>(out_makers);
            case HS: return TextMakers<STSIntervalHourSecondCvt>(out_makers);
            case MS: return TextMakers<STSIntervalMinuteSecondCvt>(out_makers);
            case SECOND: return TextMakers<STSIntervalSecondCvt>(out_makers);
            default: return TextMakers<STSIntervalSingleFieldCvt>(out_makers);
        }
    }

    // Every kind's valid values into text, padded or not, and the text read
    // back into the same type give the same value.
    TEST_F(IntervalCastSqlToSqlCvtTest, TextRoundTrip)
    {
        const ZUZType types[] = {YEAR, MONTH, YM, DAY, HOUR, MINUTE, SECOND, DH, DM, DS, HM, HS, MS};
        struct Shape
        {
            // Must cover the digits of the value's leading field, or the cast into text or back
            // would report an overflow and the round trip would fail.
            vireo_int32 m_leadingPrecision;
            // Gives m_value's fraction its scale, so the fraction has to stay below ten to this
            // power.
            vireo_int16 m_precision;
            Value m_value;
        };
        // Chosen for what text loses easily: the sign of a zero, nine-digit fields, a fraction
        // with no digits, and a leading zero, since 50 at precision 3 is .050 and would come back
        // as 500 without it.
        const Shape shapes[] = {
            {2, 6, {{0, 0, 0, 0}, 0, true}},
            {9, 9, {{999999999, 23, 59, 59}, 999999999, false}},
            {9, 0, {{999999999, 11, 59, 59}, 0, true}},
            {3, 1, {{5, 7, 9, 1}, 5, false}},
            {2, 3, {{12, 0, 0, 0}, 50, true}},
        };
        for (ZUZType type : types)
        {
            const Units units = UnitsOf(type);
            MakeConverter text[2];
            TextMakersOf(type, text);
            for (const Shape& shape : shapes)
            {
                // The leading field first, the others in their ranges.
                Value value = shape.m_value;
                // Types without seconds get a zero fraction, matching the fields that InputOf
                // writes for them.
                Value stored = {{0, 0, 0, 0}, HasSeconds(type) ? value.m_fraction : 0,
                                value.m_isNegative};
                stored.m_units[units.m_first] = value.m_units[0];
                for (int unit = units.m_first + 1; unit <= units.m_last; ++unit)
                {
                    // Brings the later fields into their ranges, since one shape serves all types:
                    // the 23 of the second shape is a valid hour but becomes 11 as a month. The
                    // leading field is exempt and may use its full precision.
                    stored.m_units[unit] = std::min<vireo_uint64>(value.m_units[unit],
                                                                  IsYearMonth(type) ? 11 : 59);
                    // Index 1 is the hour in the day-time family alone. The loop starts after the
                    // leading unit, so a type that begins with hours is not limited here.
                    if ((1 == unit) && !IsYearMonth(type))
                    {
                        stored.m_units[unit] = std::min<vireo_uint64>(stored.m_units[unit], 23);
                    }
                }
                // The same column describes the source and the value read back, so equal
                // precisions on both ends leave no reason for a cut.
                const Column column = GridCol(type, shape.m_leadingPrecision, shape.m_precision);
                const Input input = InputOf(type, stored);
                for (int padding = 0; padding < 2; ++padding)
                {
                    SCOPED_TRACE(TypeName(type) + (padding ? " padded, " : ", ") +
                                 "lp " + std::to_string(shape.m_leadingPrecision));
                    // New holders for each pass keep a value left by an earlier conversion from
                    // making a failed one look right.
                    std::unique_ptr<Holder> source = MakeHolder(column);
                    std::unique_ptr<Holder> characters = MakeHolder(Col(ZUZ_SQL_VARCHAR));
                    std::unique_ptr<Holder> back = MakeHolder(column);
                    Load(*source->m_data, input);
                    // An element of the array is a maker and not a converter, so it is called
                    // first and the converter it yields is used for this one conversion.
                    const Outcome asText =
                        ConvertInto(*text[padding](), *source->m_data, *characters->m_data);
                    // An ASSERT and not an EXPECT: if writing the text failed, reading it back
                    // would test nothing, so the test ends here.
                    ASSERT_EQ("", asText.m_result);
                    const Outcome roundTrip =
                        ConvertInto(*Literal(type)(), *characters->m_data, *back->m_data);
                    // Compares with the source as spelled from its holder, so the test demands
                    // that the value survives without fixing how the text looks. The text is
                    // printed when the comparison fails, which shows whether the writing or the
                    // reading went astray.
                    EXPECT_EQ((Outcome{Spell(*source->m_data), "", SizeOf(type)}), roundTrip)
                        << "text " << asText.m_value;
                }
            }
        }
    }
}
