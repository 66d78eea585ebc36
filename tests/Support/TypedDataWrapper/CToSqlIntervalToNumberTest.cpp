/*
 * Converts C intervals of a single field, such as days or seconds, into integer and exact numeric
 * columns and checks the outcome. Each test walks a table: a case builds its input with DayTime or
 * YearMonth, runs one conversion and compares the result text, the converted length and the stored
 * value. Integer cases go through ConvertToInteger, which fills the target with a marker first,
 * and IntegerText turns the bytes back into digits. Exact numeric cases go through the inherited
 * Convert and are read back as a ZUZExactNumericType. A refused conversion must leave the target
 * as it was, so the value is checked after errors too.
 */
#include <cstdint>
#include <string>

#include "CToSqlIntervalTestSupport.h"
#include "Support/ZUZExactNumericType.h"

namespace CToSqlIntervalTest
{
namespace
{
    // An integer target's value as text, read at its own width and sign.
    std::string IntegerText(vireo_int16 in_sqlType, bool in_isUnsigned, const Bytes& in_value)
    {
        // The argument serves only for its type, which fixes how many bytes are copied and whether
        // they are signed. The byte 0x80 reads as -128 through int8_t and as 128 through uint8_t.
        // The value must hold at least that many bytes. std::to_string promotes the 8-bit types to
        // int, so they print as numbers and not as characters.
        auto read = [&](auto in_zero) {
            decltype(in_zero) value = in_zero;
            std::memcpy(&value, in_value.data(), sizeof(value));
            return std::to_string(value);
        };
        switch (in_sqlType)
        {
            case SQL_TINYINT:
                return in_isUnsigned ? read(std::uint8_t(0)) : read(std::int8_t(0));
            case SQL_SMALLINT:
                return in_isUnsigned ? read(std::uint16_t(0)) : read(std::int16_t(0));
            case SQL_INTEGER:
                return in_isUnsigned ? read(std::uint32_t(0)) : read(std::int32_t(0));
            // SQL_BIGINT lands here, the one remaining type in the cases; a narrower type added to
            // them needs its own label, or eight bytes would be read from a shorter value.
            default:
                return in_isUnsigned ? read(std::uint64_t(0)) : read(std::int64_t(0));
        }
    }

    // ConvertToInteger spells out the steps of a conversion because the marker has to go in after
    // the target exists and before Convert runs.
    class CToSqlIntervalToNumberTest : public CToSqlParameterTest
    {
    protected:
        // A column of the integer type, signed or not.
        ParameterOutcome ConvertToInteger(vireo_int16 in_cType, const Bytes& in_input,
                                          vireo_int16 in_sqlType, bool in_isUnsigned)
        {
            // The fraction precision is 6 and the leading precision 2 for every integer case.
            // Values such as 4294967295 days are still expected to convert, so the leading
            // precision puts no bound on an integer target.
            std::unique_ptr<SqlCData> source =
                Source({in_cType, 6, 2, ENC_UTF8}, static_cast<vireo_uint32>(in_input.size()));
            // Kept in the fixture's list, the metadata outlives the local target and converter
            // that are created from it below.
            m_metadata.push_back(Create(in_sqlType, in_isUnsigned));
            AutoPtr<SqlData> target = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            // SetBuffer is given a pointer to writable bytes while in_input is const, hence the
            // copy. It has to stay in scope until Convert has returned.
            Bytes input = in_input;
            source->SetBuffer(input.data());
            source->SetLength(static_cast<vireo_signed_native>(input.size()));
            // A marker, to see an unwritten target.
            std::memset(target->GetBuffer(), 0xAB, target->GetLength());
            // The returned result is owned here. Null means the conversion had nothing to report,
            // which the tables write as "none".
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            ParameterOutcome outcome;
            outcome.m_result = result ? Describe(*result) : "none";
            outcome.m_convertedLength = target->GetConvertedLength();
            const unsigned char* value = static_cast<unsigned char*>(target->GetBuffer());
            // The whole buffer is copied, whatever the converted length says, so that the marker
            // can be compared over every byte.
            outcome.m_value.assign(value, value + target->GetLength());
            return outcome;
        }
    };

    // Walks the edges of each integer width. The sign belongs to the value: 128 days fit a signed
    // byte when negative and overflow it when positive.
    TEST_F(CToSqlIntervalToNumberTest, LeadingFieldWithItsSignIntoIntegers)
    {
        struct Case
        {
            const char* m_name;
            vireo_int16 m_cType;
            Bytes m_input;
            vireo_int16 m_sqlType;
            bool m_isUnsigned;
            const char* m_result;
            const char* m_value; // "untouched" when the target was not written
        };
        // DayTime takes the sign, then days, hours, minutes, seconds and fraction; YearMonth takes
        // the sign, then years and months. In the refusals here the number after the slash is 0
        // for a value above the range and 1 for one below it: 128 into a signed byte gives /0,
        // -32769 into 16 bits gives /1. A negative zero counts as below an unsigned range, yet is
        // a plain 0 in a signed one.
        const Case cases[] = {
            {"-128 days fit a signed byte", SQL_C_INTERVAL_DAY,
             DayTime(SQL_IS_DAY, NEG, 128, 0, 0, 0, 0), SQL_TINYINT, false, "none", "-128"},
            {"128 days do not", SQL_C_INTERVAL_DAY, DayTime(SQL_IS_DAY, POS, 128, 0, 0, 0, 0),
             SQL_TINYINT, false, "NumericValOutOfRange/0", "untouched"},
            {"255 hours fit an unsigned byte", SQL_C_INTERVAL_HOUR,
             DayTime(SQL_IS_HOUR, POS, 0, 255, 0, 0, 0), SQL_TINYINT, true, "none", "255"},
            {"-32768 minutes", SQL_C_INTERVAL_MINUTE, DayTime(SQL_IS_MINUTE, NEG, 0, 0, 32768, 0, 0),
             SQL_SMALLINT, false, "none", "-32768"},
            {"-32769 minutes", SQL_C_INTERVAL_MINUTE, DayTime(SQL_IS_MINUTE, NEG, 0, 0, 32769, 0, 0),
             SQL_SMALLINT, false, "NumericValOutOfRange/1", "untouched"},
            {"65536 months", SQL_C_INTERVAL_MONTH, YearMonth(SQL_IS_MONTH, POS, 0, 65536),
             SQL_SMALLINT, true, "NumericValOutOfRange/0", "untouched"},
            {"-2^31 days", SQL_C_INTERVAL_DAY, DayTime(SQL_IS_DAY, NEG, 2147483648U, 0, 0, 0, 0),
             SQL_INTEGER, false, "none", "-2147483648"},
            {"2^31 days", SQL_C_INTERVAL_DAY, DayTime(SQL_IS_DAY, POS, 2147483648U, 0, 0, 0, 0),
             SQL_INTEGER, false, "NumericValOutOfRange/0", "untouched"},
            {"the largest field, unsigned 32 bits", SQL_C_INTERVAL_YEAR,
             YearMonth(SQL_IS_YEAR, POS, 4294967295U, 0), SQL_INTEGER, true, "none", "4294967295"},
            {"a negative zero is below every unsigned type", SQL_C_INTERVAL_YEAR,
             YearMonth(SQL_IS_YEAR, NEG, 0, 0), SQL_INTEGER, true, "NumericValOutOfRange/1",
             "untouched"},
            {"a negative zero into a signed type", SQL_C_INTERVAL_YEAR,
             YearMonth(SQL_IS_YEAR, NEG, 0, 0), SQL_BIGINT, false, "none", "0"},
            {"every field fits 64 bits", SQL_C_INTERVAL_DAY,
             DayTime(SQL_IS_DAY, NEG, 4294967295U, 0, 0, 0, 0), SQL_BIGINT, false, "none",
             "-4294967295"},
            {"negative into unsigned 64 bits", SQL_C_INTERVAL_HOUR,
             DayTime(SQL_IS_HOUR, NEG, 0, 1, 0, 0, 0), SQL_BIGINT, true, "NumericValOutOfRange/1",
             "untouched"},
            {"seconds drop their fraction silently", SQL_C_INTERVAL_SECOND,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 7, 250000), SQL_INTEGER, false, "none", "7"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            const ParameterOutcome outcome =
                ConvertToInteger(c.m_cType, c.m_input, c.m_sqlType, c.m_isUnsigned);
            EXPECT_EQ(c.m_result, outcome.m_result);
            // The converted length is the width of the integer type even when the value was
            // refused.
            EXPECT_EQ(outcome.m_value.size(), outcome.m_convertedLength);
            // Wrapped in std::string to compare the characters; two plain char pointers would
            // compare addresses.
            const bool isUntouched = (std::string(c.m_value) == "untouched");
            // Checked in both directions: a refused value must leave every byte at the marker, and
            // an accepted one must change it. A new case must not expect a value made of 0xAB
            // bytes alone, such as -85 in a signed byte, since it would look unwritten.
            EXPECT_EQ(isUntouched, Bytes(outcome.m_value.size(), 0xAB) == outcome.m_value);
            if (!isUntouched)
            {
                EXPECT_EQ(c.m_value, IntegerText(c.m_sqlType, c.m_isUnsigned, outcome.m_value));
            }
        }
    }

    // The integral digits a column holds are its precision less its scale, and none when the scale
    // is larger. NUMERIC(5, 2) leaves three, so 999 hours fit and 1000 do not. Too many integral
    // digits are an error, while lost fraction digits are a warning and the cut value is still
    // stored.
    TEST_F(CToSqlIntervalToNumberTest, ExactNumbersKeepTheIntegralDigitsAndTheScale)
    {
        struct Case
        {
            const char* m_name;
            vireo_int16 m_cType;
            // Sets what the fraction field counts: 5 is .5 at precision 1, .000005 at 6 and
            // .000000005 at 9. A fraction with more digits than this, like 1234 at 3, is an
            // overflow.
            vireo_int16 m_cPrecision;
            Bytes m_input;
            vireo_int16 m_sqlType;
            vireo_int16 m_precision;
            vireo_int16 m_scale;
            const char* m_result;
            const char* m_value; // empty when the target was not written
        };
        // Fields other than seconds come out without a fraction even if the column has a scale, so
        // 999 hours read "999" and not "999.00". Seconds take the column's scale: 12 with 340000
        // at precision 6 is 12.34 at scale 2 without a warning, as only zeros go, while 12.000005
        // becomes 12.00 with one. The number after FractionalTrunc is 1 for the positive values
        // cut here and 0 for the negative one.
        const Case cases[] = {
            {"999 hours in three integral digits", SQL_C_INTERVAL_HOUR, 0,
             DayTime(SQL_IS_HOUR, POS, 0, 999, 0, 0, 0), SQL_NUMERIC, 5, 2, "none", "999"},
            {"1000 hours are too many", SQL_C_INTERVAL_HOUR, 0,
             DayTime(SQL_IS_HOUR, POS, 0, 1000, 0, 0, 0), SQL_NUMERIC, 5, 2,
             "NumericValOutOfRange/2", ""},
            {"0 days with no integral digit", SQL_C_INTERVAL_DAY, 0,
             DayTime(SQL_IS_DAY, POS, 0, 0, 0, 0, 0), SQL_DECIMAL, 2, 2, "none", "0"},
            {"negative years", SQL_C_INTERVAL_YEAR, 0, YearMonth(SQL_IS_YEAR, NEG, 0, 0) , SQL_DECIMAL,
             3, 0, "none", "0"},
            {"negative months", SQL_C_INTERVAL_MONTH, 0, YearMonth(SQL_IS_MONTH, NEG, 0, 42),
             SQL_DECIMAL, 3, 0, "none", "-42"},
            {"seconds and fraction at the column's scale", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 12, 340000), SQL_NUMERIC, 10, 6, "none",
             "12.340000"},
            // The value is kept exactly as far as the column holds it.
            {"zeros beyond the scale go silently", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 12, 340000), SQL_NUMERIC, 10, 2, "none", "12.34"},
            {"digits beyond the scale are cut with a warning", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 12, 5), SQL_NUMERIC, 10, 2, "FractionalTrunc/1",
             "12.00"},
            {"a negative value cut", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, NEG, 0, 0, 0, 12, 5), SQL_NUMERIC, 10, 2, "FractionalTrunc/0",
             "-12.00"},
            {"a small fraction cut to scale 3", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 0, 123), SQL_DECIMAL, 10, 3, "FractionalTrunc/1",
             "0.000"},
            {"a fraction wider than its precision", SQL_C_INTERVAL_SECOND, 3,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 1, 1234), SQL_NUMERIC, 10, 6,
             "IntervalFieldOverflow/2", ""},
            {"any fraction at precision 0", SQL_C_INTERVAL_SECOND, 0,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 1, 1), SQL_NUMERIC, 10, 6,
             "IntervalFieldOverflow/2", ""},
            // 0 seconds have no integral digit.
            {"0 seconds in a column of no integral digit", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 0, 0), SQL_NUMERIC, 4, 4, "none", "0.0000"},
            {"one second in a column of no integral digit", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 1, 0), SQL_NUMERIC, 4, 4,
             "NumericValOutOfRange/2", ""},
            {"a scale above the precision", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 0, 500000), SQL_NUMERIC, 2, 3, "none", "0.500"},
            {"a second with a scale above the precision", SQL_C_INTERVAL_SECOND, 6,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 1, 500000), SQL_NUMERIC, 2, 3,
             "NumericValOutOfRange/2", ""},
            {"negative seconds", SQL_C_INTERVAL_SECOND, 1,
             DayTime(SQL_IS_SECOND, NEG, 0, 0, 0, 3, 5), SQL_NUMERIC, 5, 3, "none", "-3.500"},
            // The application's precision is taken in 0 to 9.
            {"a precision above 9 is taken as 9", SQL_C_INTERVAL_SECOND, 12,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 4000000000U, 5), SQL_NUMERIC, 30, 12, "none",
             "4000000000.000000005000"},
            {"a negative precision is taken as 0", SQL_C_INTERVAL_SECOND, -1,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 0), SQL_NUMERIC, 10, 2, "none", "5.00"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            // The leading precision stays at 2, yet 999 hours and 4000000000 seconds are expected
            // to pass: the column's digits are the limit, not the leading precision.
            const ParameterOutcome outcome =
                Convert({c.m_cType, c.m_cPrecision, 2, ENC_UTF8},
                        {c.m_sqlType, c.m_precision, c.m_scale, 0, 0, ENC_UTF8}, &c.m_input);
            EXPECT_EQ(c.m_result, outcome.m_result);
            EXPECT_EQ(sizeof(ZUZExactNumericType), outcome.m_convertedLength);
            // An ASSERT, as the cast below would read past the end of a shorter value; it ends the
            // test at the first wrong size.
            ASSERT_EQ(sizeof(ZUZExactNumericType), outcome.m_value.size());
            // An unwritten target keeps the holder's fresh 0.
            const ZUZExactNumericType* value =
                reinterpret_cast<const ZUZExactNumericType*>(outcome.m_value.data());
            // A refused case and a stored zero both read "0" here; the result text checked above
            // tells them apart.
            EXPECT_EQ(('\0' == c.m_value[0]) ? "0" : c.m_value, value->ToString(true));
        }
    }
}
}
