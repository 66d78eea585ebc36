#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayHourCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSingleFieldCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearMonthCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"

namespace IntervalToNumSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    typedef SqlToSqlConverterTest IntervalToNumSqlToSqlCvtTest;

    const vireo_uint32 EXACT = sizeof(ZUZExactNumericType);

    // The converters of one kind into text, by padding flag.
    struct TextMakers
    {
        MakeConverter m_narrow[2];
        MakeConverter m_wide[2];
    };

    template <template <typename> class C>
    TextMakers MakersOf()
    {
        return {{Make<C<char*>>, MakePadded<C<char*>>}, {Make<C<wchar_t*>>, MakePadded<C<wchar_t*>>}};
    }

    // ASCII text as the bytes of one code unit per character.
    std::string WideHex(const std::string& in_text, EncodingType in_encoding)
    {
        Bytes bytes;
        for (char c : in_text)
        {
            const unsigned char byte = static_cast<unsigned char>(c);
            switch (in_encoding)
            {
                case ENC_UTF16_LE:
                    bytes.insert(bytes.end(), {byte, 0});
                    break;
                case ENC_UTF32_BE:
                    bytes.insert(bytes.end(), {0, 0, 0, byte});
                    break;
                default:
                    bytes.push_back(byte);
                    break;
            }
        }
        return Hex(bytes.data(), bytes.size());
    }

    // The text of every kind from the table of its forms, with the padding
    // flag off and on, into CHAR and into WCHAR of three encodings. The
    // target starts over 128 sentinel bytes, so the byte after the value
    // shows the terminator that wide text has (but DAY TO SECOND's) and
    // narrow text has not.
    TEST_F(IntervalToNumSqlToSqlCvtTest, TextForms)
    {
        struct Case
        {
            const char* m_name;
            TextMakers m_makers;
            ZUZType m_type;
            Input m_input;
            vireo_int32 m_leadingPrecision;
            vireo_int32 m_precision;
            std::string m_text[2];
        };
        const TextMakers yearMonth = MakersOf<STSIntervalYearMonthCvt>();
        const TextMakers dayHour = MakersOf<STSIntervalDayHourCvt>();
        const TextMakers daySecond = MakersOf<STSIntervalDaySecondCvt>();
        const TextMakers minuteSecond = MakersOf<STSIntervalMinuteSecondCvt>();
        const TextMakers second = MakersOf<STSIntervalSecondCvt>();
        const TextMakers single = MakersOf<STSIntervalSingleFieldCvt>();
        const ZUZType DS = ZUZ_SQL_INTERVAL_DAY_TO_SECOND;
        const ZUZType MS = ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND;
        const ZUZType S = ZUZ_SQL_INTERVAL_SECOND;
        const Case cases[] = {
            {"YEAR TO MONTH", yearMonth, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH,
             Interval(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, {12, 3}), 4, 0, {"12-03", "0012-03"}},
            {"YEAR TO MONTH negative", yearMonth, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH,
             Interval(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, {12, 3}, true), 4, 0, {"-12-03", "-0012-03"}},
            {"DAY TO HOUR", dayHour, ZUZ_SQL_INTERVAL_DAY_TO_HOUR,
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {5, 7}), 2, 0, {"5 07", "05 07"}},
            {"DAY TO HOUR -0 5", dayHour, ZUZ_SQL_INTERVAL_DAY_TO_HOUR,
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {0, 5}, true), 2, 0, {"-0 05", "-00 05"}},
            {"DAY TO HOUR 12 0", dayHour, ZUZ_SQL_INTERVAL_DAY_TO_HOUR,
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {12, 0}), 2, 0, {"12 00", "12 00"}},
            {"DAY TO MINUTE", MakersOf<STSIntervalDayMinuteCvt>(), ZUZ_SQL_INTERVAL_DAY_TO_MINUTE,
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, {5, 7, 9}), 3, 0, {"5 07:09", "005 07:09"}},
            {"DAY TO SECOND", daySecond, DS, Interval(DS, {1, 2, 3, 4, 56}), 2, 3,
             {"1 02:03:04.056", "01 02:03:04.056"}},
            {"DAY TO SECOND negative", daySecond, DS, Interval(DS, {1, 2, 3, 4, 56}, true), 2, 3,
             {"-1 02:03:04.056", "-01 02:03:04.056"}},
            {"DAY TO SECOND zero fraction", daySecond, DS, Interval(DS, {1, 2, 3, 4, 0}), 2, 3,
             {"1 02:03:04.000", "01 02:03:04.000"}},
            {"DAY TO SECOND FP 0", daySecond, DS, Interval(DS, {1, 2, 3, 4, 0}), 2, 0,
             {"1 02:03:04", "01 02:03:04"}},
            {"DAY TO SECOND full", daySecond, DS, Interval(DS, {123, 23, 59, 59, 0}), 3, 0,
             {"123 23:59:59", "123 23:59:59"}},
            {"HOUR TO MINUTE", MakersOf<STSIntervalHourMinuteCvt>(),
             ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, Interval(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, {3, 4}), 2,
             0, {"3:04", "03:04"}},
            {"HOUR TO SECOND", MakersOf<STSIntervalHourSecondCvt>(),
             ZUZ_SQL_INTERVAL_HOUR_TO_SECOND,
             Interval(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, {3, 4, 5, 7}), 2, 6,
             {"3:04:05.000007", "03:04:05.000007"}},
            {"MINUTE TO SECOND", minuteSecond, MS, Interval(MS, {0, 9, 5}), 2, 2,
             {"0:09.05", "00:09.05"}},
            {"MINUTE TO SECOND negative", minuteSecond, MS, Interval(MS, {0, 9, 5}, true), 2, 2,
             {"-0:09.05", "-00:09.05"}},
            {"SECOND", second, S, Interval(S, {7, 0}), 2, 0, {"7", "07"}},
            {"SECOND negative", second, S, Interval(S, {7, 5}, true), 2, 1, {"-7.5", "-07.5"}},
            {"SECOND at leading precision 1", second, S, Interval(S, {7, 5}, true), 1, 1,
             {"-7.5", "-7.5"}},
            {"DAY", single, ZUZ_SQL_INTERVAL_DAY, Interval(ZUZ_SQL_INTERVAL_DAY, {5}), 2, 0,
             {"5", "05"}},
            {"DAY negative", single, ZUZ_SQL_INTERVAL_DAY, Interval(ZUZ_SQL_INTERVAL_DAY, {5}, true),
             2, 0, {"-5", "-05"}},
            {"DAY 0", single, ZUZ_SQL_INTERVAL_DAY, Interval(ZUZ_SQL_INTERVAL_DAY, {0}), 2, 0,
             {"0", "00"}},
            {"YEAR at leading precision 9", single, ZUZ_SQL_INTERVAL_YEAR,
             Interval(ZUZ_SQL_INTERVAL_YEAR, {999999999}, true), 9, 0,
             {"-999999999", "-999999999"}},
        };
        struct Target
        {
            ZUZType m_type;
            EncodingType m_encoding;
        };
        const Target targets[] = {{ZUZ_SQL_CHAR, ENC_INVALID},
                                  {ZUZ_SQL_WCHAR, ENC_UTF16_LE},
                                  {ZUZ_SQL_WVARCHAR, ENC_UTF32_BE},
                                  {ZUZ_SQL_WLONGVARCHAR, ENC_UTF8}};
        const vireo_uint32 room = 128;
        for (const Case& row : cases)
        {
            for (int padding = 0; padding < 2; ++padding)
            {
                for (const Target& target : targets)
                {
                    const bool isWide = ENC_INVALID != target.m_encoding;
                    SCOPED_TRACE(std::string(row.m_name) + (padding ? ", padded, " : ", ") +
                                 TypeName(target.m_type) + " " +
                                 std::to_string(target.m_encoding));
                    const std::string& text = row.m_text[padding];
                    const vireo_uint32 width =
                        (ENC_UTF16_LE == target.m_encoding)   ? 2
                        : (ENC_UTF32_BE == target.m_encoding) ? 4
                                                              : 1;
                    const vireo_uint32 length = static_cast<vireo_uint32>(text.size()) * width;
                    std::unique_ptr<ISqlToSqlConverter> converter =
                        isWide ? row.m_makers.m_wide[padding]() : row.m_makers.m_narrow[padding]();
                    std::unique_ptr<Holder> source =
                        MakeHolder(IntervalCol(row.m_type, row.m_leadingPrecision, row.m_precision));
                    Load(*source->m_data, row.m_input);
                    std::unique_ptr<Holder> holder = MakeHolder(
                        isWide ? Encoded(Col(target.m_type), target.m_encoding) : Col(target.m_type));
                    SqlData& data = *holder->m_data;
                    data.SetLength(room);
                    std::memset(data.GetBuffer(), SENTINEL, room);
                    data.SetConvertedLength(STALE_CONVERTED_LENGTH);
                    data.SetNull(true);
                    std::unique_ptr<ConversionResult> result(
                        converter->Convert(*source->m_data, data));
                    EXPECT_EQ((Outcome{isWide ? WideHex(text, target.m_encoding) : Hex(text), "",
                                       length}),
                              Describe(data, result.get()));
                    EXPECT_EQ(length, data.GetLength());
                    const bool isTerminated =
                        isWide && (ZUZ_SQL_INTERVAL_DAY_TO_SECOND != row.m_type);
                    const unsigned char* after =
                        static_cast<const unsigned char*>(data.GetBuffer()) + length;
                    for (vireo_uint32 i = 0; i < width; ++i)
                    {
                        EXPECT_EQ(isTerminated ? 0 : SENTINEL, after[i]) << "byte " << i;
                    }
                }
            }
        }
    }

    // The array of ConvertToChar: its size, the NUL as its last byte, and
    // where the text starts in it. A fractional precision outside 0 to 9
    // (which no interval's description holds) is taken as its nearest bound.
    TEST_F(IntervalToNumSqlToSqlCvtTest, TextArrayLayout)
    {
        struct Case
        {
            const char* m_name;
            bool m_isPadding;
            vireo_uint32 m_size;
            vireo_uint32 m_start;
            std::string m_text;
        };
        STSIntervalYearMonthCvt<char*> yearMonth;
        STSIntervalDayHourCvt<char*> dayHour;
        STSIntervalDaySecondCvt<char*> daySecond;
        STSIntervalMinuteSecondCvt<char*> minuteSecond;
        STSIntervalSecondCvt<char*> second;
        const ZUZYearMonthInterval twelveYears(12, 3, false);
        const ZUZDayHourInterval fiveDays(5, 7, false);
        const ZUZDayHourInterval minusFiveDays(5, 7, true);
        const ZUZDaySecondInterval oneDay(1, 2, 3, 4, 56, false);
        const ZUZMinuteSecondInterval nineSeconds(0, 9, 5, false);
        const ZUZSecondInterval sevenSeconds(7, 0, false);
        for (bool padding : {false, true})
        {
            yearMonth.SetPadding(padding);
            dayHour.SetPadding(padding);
            daySecond.SetPadding(padding);
            minuteSecond.SetPadding(padding);
            second.SetPadding(padding);
            char* starts[9] = {};
            const AutoArrayPtr<char> arrays[] = {
                yearMonth.ConvertToChar(&twelveYears, 4, starts[0]),
                dayHour.ConvertToChar(&fiveDays, 2, starts[1]),
                dayHour.ConvertToChar(&minusFiveDays, 2, starts[2]),
                daySecond.ConvertToChar(2, 3, &oneDay, starts[3]),
                daySecond.ConvertToChar(2, 0, &oneDay, starts[4]),
                minuteSecond.ConvertToChar(2, 2, &nineSeconds, starts[5]),
                second.ConvertToChar(2, 0, &sevenSeconds, starts[6]),
                second.ConvertToChar(2, -1, &sevenSeconds, starts[7]),
                second.ConvertToChar(2, 12, &sevenSeconds, starts[8])};
            const Case off[] = {{"YEAR TO MONTH", false, 9, 3, "12-03"},
                                {"DAY TO HOUR", false, 7, 2, "5 07"},
                                {"DAY TO HOUR negative", false, 7, 1, "-5 07"},
                                {"DAY TO SECOND FP 3", false, 17, 2, "1 02:03:04.056"},
                                {"DAY TO SECOND FP 0", false, 13, 2, "1 02:03:04"},
                                {"MINUTE TO SECOND", false, 10, 2, "0:09.05"},
                                {"SECOND", false, 4, 2, "7"},
                                {"SECOND FP -1", false, 4, 2, "7"},
                                {"SECOND FP 12", false, 14, 2, "7.000000000"}};
            const Case on[] = {{"YEAR TO MONTH", true, 9, 1, "0012-03"},
                               {"DAY TO HOUR", true, 7, 1, "05 07"},
                               {"DAY TO HOUR negative", true, 7, 0, "-05 07"},
                               {"DAY TO SECOND FP 3", true, 17, 1, "01 02:03:04.056"},
                               {"DAY TO SECOND FP 0", true, 13, 1, "01 02:03:04"},
                               {"MINUTE TO SECOND", true, 10, 1, "00:09.05"},
                               {"SECOND", true, 4, 1, "07"},
                               {"SECOND FP -1", true, 4, 1, "07"},
                               {"SECOND FP 12", true, 14, 1, "07.000000000"}};
            for (size_t i = 0; i < 9; ++i)
            {
                const Case& row = padding ? on[i] : off[i];
                SCOPED_TRACE(std::string(row.m_name) + (padding ? ", padded" : ""));
                ASSERT_EQ(row.m_size, arrays[i].GetLength());
                EXPECT_EQ('\0', arrays[i].Get()[row.m_size - 1]);
                EXPECT_EQ(row.m_start, static_cast<vireo_uint32>(starts[i] - arrays[i].Get()));
                EXPECT_EQ(row.m_text, std::string(starts[i]));
            }
        }
    }

    TEST_F(IntervalToNumSqlToSqlCvtTest, TextRefusals)
    {
        const Column text = Col(ZUZ_SQL_CHAR);
        const Column wide = Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_LE);
        const MakeConverter dayHour = Make<STSIntervalDayHourCvt<char*>>;
        const MakeConverter day = Make<STSIntervalSingleFieldCvt<char*>>;
        const MakeConverter wideDay = Make<STSIntervalSingleFieldCvt<wchar_t*>>;
        const Outcome leading{"unchanged", "InvalidLeadingPrecision", STALE_CONVERTED_LENGTH};
        const CastCase cases[] = {
            {"DAY TO HOUR 24 hours", dayHour, IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {5, 24}), text,
             {"unchanged", "IntervalFieldOverflow 2", STALE_CONVERTED_LENGTH}},
            {"DAY TO HOUR 123 days", dayHour, IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {123, 7}), text, leading},
            {"DAY TO HOUR 99 days", dayHour, IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {99, 7}), text, {Hex("99 07"), "", 5}},
            {"SECOND 1e9", Make<STSIntervalSecondCvt<wchar_t*>>,
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 9, 0),
             Interval(ZUZ_SQL_INTERVAL_SECOND, {1000000000, 0}), wide,
             {"unchanged", "IntervalFieldOverflow 2", STALE_CONVERTED_LENGTH}},
            // A single field longer than its leading precision is refused
            // like every other kind's.
            {"DAY 123 at 2", day, IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY, {123}), text, leading},
            {"DAY -123 at 2", day, IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY, {123}, true), text, leading},
            {"DAY -123 at 2 into WCHAR", wideDay, IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY, {123}, true), wide, leading},
            {"DAY 0 at 0", day, IntervalCol(ZUZ_SQL_INTERVAL_DAY, 0), Interval(ZUZ_SQL_INTERVAL_DAY, {0}),
             text, leading},
            // The declared length never cuts the text.
            {"DAY TO HOUR into CHAR(2)", dayHour, IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {5, 7}), Col(ZUZ_SQL_CHAR, 2),
             {Hex("5 07"), "", 4}},
            {"NULL DAY into CHAR", day, IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2), NullInput(), text,
             {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"NULL DAY into WCHAR", wideDay, IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2), NullInput(), wide,
             {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // A fraction longer than its precision has no text: the number
    // converter's error leaves Convert, the target as it was.
    TEST_F(IntervalToNumSqlToSqlCvtTest, OverlongFractionThrows)
    {
        STSIntervalHourSecondCvt<char*> converter;
        std::unique_ptr<Holder> source = MakeHolder(IntervalCol(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, 2, 2));
        std::unique_ptr<Holder> target = MakeHolder(Col(ZUZ_SQL_VARCHAR));
        Load(*source->m_data, Interval(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, {3, 4, 5, 123}));
        Prime(*target->m_data, true);
        try
        {
            converter.Convert(*source->m_data, *target->m_data);
            ADD_FAILURE() << "accepted";
        }
        catch (const NumberConversionInvalidDataException& e)
        {
            EXPECT_EQ("NumToStrConvFailed", e.GetMessageKeyOrText().GetAsUTF8());
        }
        EXPECT_EQ((Outcome{"unchanged", "", STALE_CONVERTED_LENGTH}),
                  Describe(*target->m_data, nullptr));
    }

    TEST_F(IntervalToNumSqlToSqlCvtTest, AttachedTextTargetThrows)
    {
        STSIntervalDayHourCvt<char*> converter;
        std::unique_ptr<Holder> source = MakeHolder(IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2));
        std::unique_ptr<Holder> target = MakeHolder(Attached(Col(ZUZ_SQL_VARCHAR)));
        Load(*source->m_data, Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {5, 7}));
        Prime(*target->m_data, true);
        EXPECT_THROW(converter.Convert(*source->m_data, *target->m_data),
                     InvalidOperationException);
        EXPECT_EQ((Outcome{"unchanged", "", 4}), Describe(*target->m_data, nullptr));
    }

    TEST_F(IntervalToNumSqlToSqlCvtTest, LeadingPrecisionBeyondSixteenBits)
    {
        STSIntervalYearMonthCvt<char*> converter;
        const ZUZYearMonthInterval value(1, 2, false);
        char* start = nullptr;
        for (vireo_int32 precision : {-1, 65536})
        {
            SCOPED_TRACE(precision);
            EXPECT_THROW(converter.ConvertToChar(&value, precision, start), ErrorException);
        }
    }

    // The padding flag is read from the flags source once; without a source
    // the text is not padded.
    TEST_F(IntervalToNumSqlToSqlCvtTest, PaddingFlagFromTheFlagsSource)
    {
        FakeConversionFlagsSource flags;
        flags.m_padIntervalLeadingField = true;
        STSIntervalDayHourCvt<char*> padded;
        padded.SetConversionFlagsSource(&flags);
        flags.m_padIntervalLeadingField = false;
        STSIntervalDayHourCvt<char*> unpadded;
        unpadded.SetConversionFlagsSource(&flags);
        STSIntervalDayHourCvt<char*> withoutSource;
        withoutSource.SetPadding(true);
        withoutSource.SetConversionFlagsSource(nullptr);
        // The numbers ignore the flag.
        STSIntervalSingleFieldCvt<int> number;
        flags.m_padIntervalLeadingField = true;
        number.SetConversionFlagsSource(&flags);

        const Column dayHour = IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2);
        const Input value = Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {5, 7});
        EXPECT_EQ((Outcome{Hex("05 07"), "", 5}), Run(padded, dayHour, value, Col(ZUZ_SQL_CHAR)));
        EXPECT_EQ((Outcome{Hex("5 07"), "", 4}), Run(unpadded, dayHour, value, Col(ZUZ_SQL_CHAR)));
        EXPECT_EQ((Outcome{Hex("5 07"), "", 4}),
                  Run(withoutSource, dayHour, value, Col(ZUZ_SQL_CHAR)));
        EXPECT_EQ((Outcome{"5", "", 4}),
                  Run(number, IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2),
                      Interval(ZUZ_SQL_INTERVAL_DAY, {5}), Col(ZUZ_SQL_SINTEGER)));
    }

    TEST_F(IntervalToNumSqlToSqlCvtTest, IntervalsIntoNumbers)
    {
        const Column day = IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2);
        const Column hour = IntervalCol(ZUZ_SQL_INTERVAL_HOUR, 2);
        const Column minute = IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 9);
        const Column year = IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 9);
        const auto DAY = [](vireo_uint32 in_value, bool in_isNegative = false) {
            return Interval(ZUZ_SQL_INTERVAL_DAY, {in_value}, in_isNegative);
        };
        const Input minusZero = Interval(ZUZ_SQL_INTERVAL_HOUR, {0}, true);
        const Column second2 = IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2);
        const auto SECOND = [](vireo_uint32 in_seconds, vireo_uint32 in_fraction,
                               bool in_isNegative = false) {
            return Interval(ZUZ_SQL_INTERVAL_SECOND, {in_seconds, in_fraction}, in_isNegative);
        };
        const MakeConverter exact = Make<STSIntervalSingleFieldCvt<ZUZExactNumericType>>;
        const MakeConverter secondExact = Make<STSIntervalSecondCvt<ZUZExactNumericType>>;
        const CastCase cases[] = {
            {"DAY -128 into STINYINT", Make<STSIntervalSingleFieldCvt<signed char>>, day,
             DAY(128, true), Col(ZUZ_SQL_STINYINT), {"-128", "", 1}},
            {"DAY -129 into STINYINT", Make<STSIntervalSingleFieldCvt<signed char>>, day,
             DAY(129, true), Col(ZUZ_SQL_STINYINT), {"unchanged", OOR_1, 1}},
            {"DAY 128 into STINYINT", Make<STSIntervalSingleFieldCvt<signed char>>, day,
             DAY(128), Col(ZUZ_SQL_STINYINT), {"unchanged", OOR_0, 1}},
            {"DAY 127 into STINYINT", Make<STSIntervalSingleFieldCvt<signed char>>, day,
             DAY(127), Col(ZUZ_SQL_STINYINT), {"127", "", 1}},
            {"DAY 256 into UTINYINT", Make<STSIntervalSingleFieldCvt<unsigned char>>, day,
             DAY(256), Col(ZUZ_SQL_UTINYINT), {"unchanged", OOR_0, 1}},
            {"DAY -32768 into SSMALLINT", Make<STSIntervalSingleFieldCvt<short>>, day,
             DAY(32768, true), Col(ZUZ_SQL_SSMALLINT), {"-32768", "", 2}},
            {"DAY -32769 into SSMALLINT", Make<STSIntervalSingleFieldCvt<short>>, day,
             DAY(32769, true), Col(ZUZ_SQL_SSMALLINT), {"unchanged", OOR_1, 2}},
            {"DAY 65535 into USMALLINT", Make<STSIntervalSingleFieldCvt<unsigned short>>, day,
             DAY(65535), Col(ZUZ_SQL_USMALLINT), {"65535", "", 2}},
            {"DAY -2147483648 into SINTEGER", Make<STSIntervalSingleFieldCvt<int>>, day,
             DAY(2147483648u, true), Col(ZUZ_SQL_SINTEGER), {"-2147483648", "", 4}},
            {"DAY -2147483649 into SINTEGER", Make<STSIntervalSingleFieldCvt<int>>, day,
             DAY(2147483649u, true), Col(ZUZ_SQL_SINTEGER), {"unchanged", OOR_1, 4}},
            {"DAY -4294967295 into SBIGINT", Make<STSIntervalSingleFieldCvt<long long>>, day,
             DAY(4294967295u, true), Col(ZUZ_SQL_SBIGINT), {"-4294967295", "", 8}},
            {"-0 HOUR into UTINYINT", Make<STSIntervalSingleFieldCvt<unsigned char>>, hour,
             minusZero, Col(ZUZ_SQL_UTINYINT), {"unchanged", OOR_1, 1}},
            {"-0 HOUR into USMALLINT", Make<STSIntervalSingleFieldCvt<unsigned short>>, hour,
             minusZero, Col(ZUZ_SQL_USMALLINT), {"unchanged", OOR_1, 2}},
            {"-0 HOUR into UINTEGER", Make<STSIntervalSingleFieldCvt<unsigned int>>, hour,
             minusZero, Col(ZUZ_SQL_UINTEGER), {"unchanged", OOR_1, 4}},
            {"-0 HOUR into UBIGINT", Make<STSIntervalSingleFieldCvt<unsigned long long>>, hour,
             minusZero, Col(ZUZ_SQL_UBIGINT), {"unchanged", OOR_1, 8}},
            {"-0 HOUR into STINYINT", Make<STSIntervalSingleFieldCvt<signed char>>, hour,
             minusZero, Col(ZUZ_SQL_STINYINT), {"0", "", 1}},
            {"MINUTE 4294967295 into UBIGINT",
             Make<STSIntervalSingleFieldCvt<unsigned long long>>, minute,
             Interval(ZUZ_SQL_INTERVAL_MINUTE, {4294967295u}), Col(ZUZ_SQL_UBIGINT),
             {"4294967295", "", 8}},
            {"MINUTE 4294967295 into SINTEGER", Make<STSIntervalSingleFieldCvt<int>>, minute,
             Interval(ZUZ_SQL_INTERVAL_MINUTE, {4294967295u}), Col(ZUZ_SQL_SINTEGER),
             {"unchanged", OOR_0, 4}},
            {"NULL DAY into SINTEGER", Make<STSIntervalSingleFieldCvt<int>>, day, NullInput(),
             Col(ZUZ_SQL_SINTEGER), {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"YEAR 12345 into NUMERIC(4,0)", exact, year,
             Interval(ZUZ_SQL_INTERVAL_YEAR, {12345}), Col(ZUZ_SQL_NUMERIC, 4, 0),
             {"unchanged", OOR_0, EXACT}},
            {"YEAR -12345 into NUMERIC(4,0)", exact, year,
             Interval(ZUZ_SQL_INTERVAL_YEAR, {12345}, true), Col(ZUZ_SQL_NUMERIC, 4, 0),
             {"unchanged", OOR_1, EXACT}},
            {"YEAR 12345 into NUMERIC(5,0)", exact, year,
             Interval(ZUZ_SQL_INTERVAL_YEAR, {12345}), Col(ZUZ_SQL_NUMERIC, 5, 0),
             {"12345", "", EXACT}},
            {"YEAR 12345 into NUMERIC(7,2) keeps scale 0", exact, year,
             Interval(ZUZ_SQL_INTERVAL_YEAR, {12345}), Col(ZUZ_SQL_DECIMAL, 7, 2),
             {"12345", "", EXACT}},
            {"YEAR 12345 into NUMERIC(2,2)", exact, year, Interval(ZUZ_SQL_INTERVAL_YEAR, {12345}),
             Col(ZUZ_SQL_NUMERIC, 2, 2), {"unchanged", OOR_0, EXACT}},
            {"YEAR 0 into NUMERIC(1,0)", exact, year, Interval(ZUZ_SQL_INTERVAL_YEAR, {0}),
             Col(ZUZ_SQL_NUMERIC, 1, 0), {"0", "", EXACT}},
            {"SECOND 5.25 into SINTEGER", Make<STSIntervalSecondCvt<int>>, second2, SECOND(5, 25),
             Col(ZUZ_SQL_SINTEGER), {"5", TRUNC_1, 4}},
            {"SECOND -5.25 into SINTEGER", Make<STSIntervalSecondCvt<int>>, second2,
             SECOND(5, 25, true), Col(ZUZ_SQL_SINTEGER), {"-5", TRUNC_0, 4}},
            {"SECOND 5.00 into SINTEGER", Make<STSIntervalSecondCvt<int>>, second2, SECOND(5, 0),
             Col(ZUZ_SQL_SINTEGER), {"5", "", 4}},
            {"SECOND -5.25 into UINTEGER", Make<STSIntervalSecondCvt<unsigned int>>, second2,
             SECOND(5, 25, true), Col(ZUZ_SQL_UINTEGER), {"unchanged", OOR_1, 4}},
            {"SECOND -128.5 into STINYINT", Make<STSIntervalSecondCvt<signed char>>, second2,
             SECOND(128, 50, true), Col(ZUZ_SQL_STINYINT), {"-128", TRUNC_0, 1}},
            {"SECOND 7 FP 0 into NUMERIC(10,2)", secondExact,
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 0), SECOND(7, 0), Col(ZUZ_SQL_NUMERIC, 10, 2),
             {"7.00", "", EXACT}},
            {"SECOND 1.05 into NUMERIC(10,1)", secondExact, second2, SECOND(1, 5),
             Col(ZUZ_SQL_NUMERIC, 10, 1), {"1.0", TRUNC_1, EXACT}},
            {"SECOND -1.05 into NUMERIC(10,1)", secondExact, second2, SECOND(1, 5, true),
             Col(ZUZ_SQL_NUMERIC, 10, 1), {"-1.0", TRUNC_0, EXACT}},
            {"SECOND 1.50 into NUMERIC(10,1)", secondExact, second2, SECOND(1, 50),
             Col(ZUZ_SQL_NUMERIC, 10, 1), {"1.5", "", EXACT}},
            {"SECOND 1.000005 into NUMERIC(10,3)", secondExact,
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6), SECOND(1, 5), Col(ZUZ_SQL_NUMERIC, 10, 3),
             {"1.000", TRUNC_1, EXACT}},
            {"SECOND 123 into NUMERIC(4,2)", secondExact, IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 3, 0),
             SECOND(123, 0), Col(ZUZ_SQL_NUMERIC, 4, 2), {"unchanged", OOR_0, EXACT}},
            {"SECOND 0.5 into NUMERIC(2,2)", secondExact, IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 1),
             SECOND(0, 5), Col(ZUZ_SQL_NUMERIC, 2, 2), {"unchanged", OOR_0, EXACT}},
            {"SECOND 1e9 into NUMERIC", secondExact, IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 9, 0),
             SECOND(1000000000, 0), Col(ZUZ_SQL_NUMERIC, 38, 0),
             {"unchanged", "IntervalFieldOverflow 2", EXACT}},
            {"SECOND beyond 64 bits", secondExact, IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 9, 9),
             SECOND(999999999, 999999999), Col(ZUZ_SQL_NUMERIC, 38, 20),
             {"999999999.99999999900000000000", "", EXACT}},
            {"NULL SECOND into NUMERIC", secondExact, second2, NullInput(),
             Col(ZUZ_SQL_NUMERIC, 10, 2), {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // A negative zero keeps its sign in an exact target.
    TEST_F(IntervalToNumSqlToSqlCvtTest, NegativeZeroIntoExact)
    {
        STSIntervalSingleFieldCvt<ZUZExactNumericType> field;
        STSIntervalSecondCvt<ZUZExactNumericType> second;
        struct Case
        {
            const char* m_name;
            ISqlToSqlConverter& m_converter;
            Column m_source;
            Input m_input;
            std::string m_result;
        };
        const Case cases[] = {
            {"YEAR -0", field, IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 2),
             Interval(ZUZ_SQL_INTERVAL_YEAR, {0}, true), ""},
            {"SECOND -0.00", second, IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2),
             Interval(ZUZ_SQL_INTERVAL_SECOND, {0, 0}, true), ""},
            {"SECOND -0.05 at scale 1", second, IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2),
             Interval(ZUZ_SQL_INTERVAL_SECOND, {0, 5}, true), TRUNC_0},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<Holder> source = MakeHolder(row.m_source);
            std::unique_ptr<Holder> target = MakeHolder(Col(ZUZ_SQL_NUMERIC, 10, 1));
            Load(*source->m_data, row.m_input);
            EXPECT_EQ(row.m_result,
                      ConvertInto(row.m_converter, *source->m_data, *target->m_data).m_result);
            const ZUZExactNumericType& value =
                *static_cast<const ZUZExactNumericType*>(target->m_data->GetBuffer());
            EXPECT_TRUE(value.IsZero());
            EXPECT_EQ(-1, value.GetSign());
        }
    }

    // A kind of several fields is never a number: its converted length is
    // stored, and neither the NULL flag nor the value is touched, a NULL
    // source too.
    TEST_F(IntervalToNumSqlToSqlCvtTest, MultiFieldKindsAreNoNumbers)
    {
        const char* const refused = "InvalidMultiFieldIntervalConversion";
        const CastCase cases[] = {
            {"DAY TO HOUR into SINTEGER", Make<STSIntervalDayHourCvt<int>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, {1, 2}), Col(ZUZ_SQL_SINTEGER),
             {"NULL", refused, 4}},
            {"NULL DAY TO HOUR into SINTEGER", Make<STSIntervalDayHourCvt<int>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2), NullInput(), Col(ZUZ_SQL_SINTEGER),
             {"unchanged", refused, 4}},
            {"YEAR TO MONTH into NUMERIC", Make<STSIntervalYearMonthCvt<ZUZExactNumericType>>,
             IntervalCol(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 2),
             Interval(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, {1, 2}), Col(ZUZ_SQL_NUMERIC, 10, 0),
             {"NULL", refused, EXACT}},
            {"NULL DAY TO SECOND into UBIGINT", Make<STSIntervalDaySecondCvt<unsigned long long>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 2, 6), NullInput(), Col(ZUZ_SQL_UBIGINT),
             {"unchanged", refused, 8}},
            {"MINUTE TO SECOND into STINYINT", Make<STSIntervalMinuteSecondCvt<signed char>>,
             IntervalCol(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, 2, 6),
             Interval(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, {1, 2, 3}), Col(ZUZ_SQL_STINYINT),
             {"NULL", refused, 1}},
            {"HOUR TO MINUTE into USMALLINT", Make<STSIntervalHourMinuteCvt<unsigned short>>,
             IntervalCol(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, 2),
             Interval(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, {1, 2}), Col(ZUZ_SQL_USMALLINT),
             {"NULL", refused, 2}},
            {"HOUR TO SECOND into DECIMAL", Make<STSIntervalHourSecondCvt<ZUZExactNumericType>>,
             IntervalCol(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, 2, 6),
             Interval(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, {1, 2, 3, 4}), Col(ZUZ_SQL_DECIMAL, 10, 0),
             {"NULL", refused, EXACT}},
            {"DAY TO MINUTE into SBIGINT", Make<STSIntervalDayMinuteCvt<long long>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, 2),
             Interval(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, {1, 2, 3}), Col(ZUZ_SQL_SBIGINT),
             {"NULL", refused, 8}},
        };
        CheckCases(cases);
    }

    TEST_F(IntervalToNumSqlToSqlCvtTest, WrongTypesFailTheAssertions)
    {
        const AssertionCase cases[] = {
            {"DAY TO HOUR into DOUBLE", Make<STSIntervalDayHourCvt<double>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2), Col(ZUZ_SQL_DOUBLE),
             "STSIntervalDayHourCvt.h",
             "in_target.GetMetadata()->IsIntegerType() || "
             "in_target.GetMetadata()->IsExactNumericType()"},
            {"DAY into NUMERIC as an integer", Make<STSIntervalSingleFieldCvt<int>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2), Col(ZUZ_SQL_NUMERIC),
             "STSIntervalSingleFieldCvt.h", "in_target.GetMetadata()->IsIntegerType()"},
            {"DAY into SINTEGER as exact", Make<STSIntervalSingleFieldCvt<ZUZExactNumericType>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2), Col(ZUZ_SQL_SINTEGER),
             "STSIntervalSingleFieldCvt.h", "in_target.GetMetadata()->IsExactNumericType()"},
            {"SECOND into WCHAR as CHAR", Make<STSIntervalSecondCvt<char*>>,
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6), Col(ZUZ_SQL_WCHAR),
             "STSIntervalSecondCvt.h", "in_target.GetMetadata()->IsCharacterType()"},
            {"DAY TO SECOND into CHAR as WCHAR", Make<STSIntervalDaySecondCvt<wchar_t*>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 2, 6), Col(ZUZ_SQL_CHAR),
             "STSIntervalDaySecondCvt.h", "in_target.GetMetadata()->IsWideCharacterType()"},
            {"DAY into SECOND's converter", Make<STSIntervalSecondCvt<int>>,
             IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2), Col(ZUZ_SQL_SINTEGER), "STSIntervalSecondCvt.h",
             "ZUZ_SQL_INTERVAL_SECOND == in_source.GetMetadata()->GetZUZType()"},
        };
        ExpectConvertAssertions(cases);
    }
}
