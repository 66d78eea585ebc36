// Values that must not reach any C type: a date, time or timestamp that does
// not exist, and an exact numeric value with more digits before its point
// than its column's precision less its scale. Every C type the factory
// builds for the source refuses them alike, writing nothing, as the text
// forms always refused an impossible date.

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "DateTimeFields.h"
#include "SqlToCThroughFactory.h"

using namespace Vireo::Support;

namespace SqlToCRefusedValuesTest
{
using namespace DateTimeFieldsTest;
using namespace SqlToCThroughFactoryTest;

namespace
{
    // ExpectEveryCTypeRefuses matches this as a prefix of what Describe returns; the check on
    // existing values compares the whole string.
    const char* const FIELD_OVERFLOW_KEY = "DatetimeFieldOverflow";

    // Every C type code of ODBC 3; a pair the factory does not serve is
    // passed over.
    const vireo_int16 C_TYPES[] = {
        SQL_C_CHAR,          SQL_C_WCHAR,           SQL_C_BIT,          SQL_C_NUMERIC,
        SQL_C_STINYINT,      SQL_C_UTINYINT,        SQL_C_TINYINT,      SQL_C_SSHORT,
        SQL_C_USHORT,        SQL_C_SHORT,           SQL_C_SLONG,        SQL_C_ULONG,
        SQL_C_LONG,          SQL_C_SBIGINT,         SQL_C_UBIGINT,      SQL_C_FLOAT,
        SQL_C_DOUBLE,        SQL_C_BINARY,          SQL_C_TYPE_DATE,    SQL_C_TYPE_TIME,
        SQL_C_TYPE_TIMESTAMP, SQL_C_INTERVAL_YEAR,  SQL_C_INTERVAL_MONTH, SQL_C_INTERVAL_DAY,
        SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_MINUTE, SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_DAY_TO_SECOND,
        SQL_C_GUID,
    };

    class SqlToCRefusedValues : public SqlToCThroughFactory
    {
    protected:
        // Whether the factory builds a converter of in_value into in_cType.
        bool IsServed(SqlData& in_value, vireo_int16 in_cType)
        {
            std::unique_ptr<SqlCData> buffer = Buffer(CType(in_cType));
            try
            {
                // The converter is dropped at once: only whether this call throws ErrorException
                // counts. Any other exception escapes and fails the test.
                m_converters.CreateNewSqlToCConverter(in_value, *buffer, &m_listener);
                return true;
            }
            catch (const ErrorException&)
            {
                return false;
            }
        }

        // Converts in_value into every C type served, with room for any
        // value; returns how many were served.
        int ExpectEveryCTypeRefuses(SqlData& in_value, const std::string& in_posted)
        {
            // The callers check this count, because a factory that served no C type would leave
            // the loop with nothing to test.
            int served = 0;
            for (const vireo_int16 cType : C_TYPES)
            {
                if (!IsServed(in_value, cType))
                {
                    continue;
                }
                ++served;
                SCOPED_TRACE("C type " + std::to_string(cType));
                // In a narrow buffer 40 bytes have room for 38 digits and a terminator, so a
                // refusal there is not for lack of space.
                const Delivery delivery = Convert(in_value, WithCapacity(CType(cType), 40));
                // The search gives 0 only when the posted text starts with the key, so a specifier
                // may follow it. If nothing was posted the check fails.
                EXPECT_EQ(0U, delivery.m_posted.find(in_posted)) << delivery.m_posted;
                // All 64 bytes are compared with the canary, so a partial write before the refusal
                // fails too.
                EXPECT_TRUE(delivery.WroteNothing());
            }
            return served;
        }

        // The struct's bytes are copied into the value unchecked, which is how month 13 or hour 25
        // gets as far as the converter. T must be the struct that the SQL type keeps in its
        // buffer.
        template <typename T>
        AutoPtr<SqlData> DateTimeValue(vireo_int16 in_sqlType, const T& in_value)
        {
            return Value(in_sqlType, &in_value, sizeof(in_value));
        }

        // Only for SQL_DECIMAL and SQL_NUMERIC, since the value's buffer is cast to
        // ZUZExactNumericType without a check.
        AutoPtr<SqlData> Decimal(vireo_int16 in_sqlType, vireo_int16 in_precision, vireo_int16 in_scale,
                                 const std::string& in_text)
        {
            AutoPtr<SqlData> value = Value(in_sqlType, nullptr, 0);
            // Value has just pushed this value's metadata, so back() is the right one; another
            // call of Value in between would change that.
            m_metadata.back()->SetPrecision(in_precision);
            m_metadata.back()->SetScale(in_scale);
            static_cast<ZUZExactNumericType*>(value->GetBuffer())
                ->Set(in_text.data(), static_cast<vireo_uint32>(in_text.size()), true);
            return value;
        }
    };

    TEST_F(SqlToCRefusedValues, ADateTimeOrTimestampThatDoesNotExistIsRefusedByEveryCType)
    {
        // The fields run year, month, day, hour, minute, second, fraction. A date is served as
        // char, wide char, binary, date and timestamp, which makes 5; a time has time in place of
        // date, also 5; a timestamp has all three date-time types, which makes 6.
        const struct
        {
            const char* m_name;
            vireo_int16 m_sqlType;
            Fields m_fields;
            // The C types the factory serves for the source.
            int m_served;
        } cases[] = {
            { "2024-13-45", SQL_TYPE_DATE, { 2024, 13, 45, 0, 0, 0, 0 }, 5 },
            { "2024-02-30", SQL_TYPE_DATE, { 2024, 2, 30, 0, 0, 0, 0 }, 5 },
            { "0000-00-00", SQL_TYPE_DATE, { 0, 0, 0, 0, 0, 0, 0 }, 5 },
            { "25:61:61", SQL_TYPE_TIME, { 0, 0, 0, 25, 61, 61, 0 }, 5 },
            { "2024-02-30 25:61:61", SQL_TYPE_TIMESTAMP, { 2024, 2, 30, 25, 61, 61, 0 }, 6 },
            { "2023-02-29 00:00:00", SQL_TYPE_TIMESTAMP, { 2023, 2, 29, 0, 0, 0, 0 }, 6 },
            { "2024-01-01 10:00:60.5", SQL_TYPE_TIMESTAMP, { 2024, 1, 1, 10, 0, 62, 500000000 }, 6 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            // The struct has to match the SQL type, because DateTimeValue copies its bytes as they
            // are.
            AutoPtr<SqlData> value = (SQL_TYPE_DATE == c.m_sqlType)   ? DateTimeValue(c.m_sqlType, DateOf(c.m_fields))
                                     : (SQL_TYPE_TIME == c.m_sqlType) ? DateTimeValue(c.m_sqlType, TimeOf(c.m_fields))
                                                                      : DateTimeValue(c.m_sqlType, TimestampOf(c.m_fields));
            // An exact count, so a C type newly served for one of these sources fails here until
            // its row is updated.
            EXPECT_EQ(c.m_served, ExpectEveryCTypeRefuses(*value, FIELD_OVERFLOW_KEY));
        }

        // The day before such a one, and a leap second, are delivered.
        const struct
        {
            vireo_int16 m_sqlType;
            Fields m_fields;
        } existing[] = { { SQL_TYPE_DATE, { 2024, 2, 29, 0, 0, 0, 0 } },
                         { SQL_TYPE_TIME, { 0, 0, 0, 23, 59, 61, 0 } },
                         { SQL_TYPE_TIMESTAMP, { 2024, 2, 29, 0, 0, 0, 0 } } };
        // 2024 is a leap year, so 29 February exists while the 30th is refused above. Second 61
        // still counts as existing.
        for (const auto& e : existing)
        {
            AutoPtr<SqlData> value = (SQL_TYPE_DATE == e.m_sqlType)   ? DateTimeValue(e.m_sqlType, DateOf(e.m_fields))
                                     : (SQL_TYPE_TIME == e.m_sqlType) ? DateTimeValue(e.m_sqlType, TimeOf(e.m_fields))
                                                                      : DateTimeValue(e.m_sqlType, TimestampOf(e.m_fields));
            for (const vireo_int16 cType : C_TYPES)
            {
                if (IsServed(*value, cType))
                {
                    SCOPED_TRACE(std::to_string(e.m_sqlType) + " into " + std::to_string(cType));
                    // Only the field overflow is ruled out, since a pair may post something else,
                    // such as a lost time part.
                    EXPECT_NE(FIELD_OVERFLOW_KEY, Convert(*value, WithCapacity(CType(cType), 40)).m_posted);
                }
            }
        }
    }

    TEST_F(SqlToCRefusedValues, AnExactNumericBeyondItsColumnsPrecisionIsRefusedByEveryCType)
    {
        const std::string nines38(38, '9');
        // A column takes precision less scale whole digits: numeric(10,2) takes 8, so the 9 of
        // 123456789.5 are too many. For decimal(38,0) the first whole number refused is 1 followed
        // by 38 zeros.
        const struct
        {
            const char* m_name;
            vireo_int16 m_sqlType;
            vireo_int16 m_precision;
            vireo_int16 m_scale;
            std::string m_text;
            const char* m_posted;
        } cases[] = {
            { "39 digits in decimal(38,0)", SQL_DECIMAL, 38, 0, "1" + std::string(38, '0'), OUT_OF_RANGE_ABOVE },
            { "1e400 in decimal(38,0)", SQL_DECIMAL, 38, 0, "1e400", OUT_OF_RANGE_ABOVE },
            { "110 digits in decimal(38,0)", SQL_DECIMAL, 38, 0, std::string(110, '7'), OUT_OF_RANGE_ABOVE },
            { "-1e38 in decimal(38,0)", SQL_DECIMAL, 38, 0, "-1e38", OUT_OF_RANGE_BELOW },
            { "9 whole digits in numeric(10,2)", SQL_NUMERIC, 10, 2, "123456789.5", OUT_OF_RANGE_ABOVE },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            AutoPtr<SqlData> value = Decimal(c.m_sqlType, c.m_precision, c.m_scale, c.m_text);
            // Text, bit, numeric, eight integers, two floating, six single
            // field intervals, binary; the multi-field one refuses anyway.
            EXPECT_LE(20, ExpectEveryCTypeRefuses(*value, c.m_posted));
        }

        // The value of the column's precision whole is delivered; so is one
        // of the widest decimal, whose precision is not known.
        const Delivery limit = Convert(*Decimal(SQL_DECIMAL, 38, 0, nines38), WithCapacity(CType(SQL_C_CHAR), 40));
        EXPECT_EQ("", limit.m_posted);
        // The terminator is part of the expected bytes, so 39 bytes are compared and the other 25
        // must still be canaries.
        EXPECT_TRUE(limit.Wrote(nines38 + '\0'));
        // Decimal would set a precision, so this value is built by hand.
        AutoPtr<SqlData> widest = Value(SQL_DECIMAL, nullptr, 0);
        m_metadata.back()->SetPrecisionUnknown();
        static_cast<ZUZExactNumericType*>(widest->GetBuffer())->Set("1e40", 4, true);
        // 1e40 has 41 digits, which decimal(38,0) would refuse. With the terminator it needs 42
        // bytes, hence a capacity above the 40 used elsewhere.
        EXPECT_EQ("", Convert(*widest, WithCapacity(CType(SQL_C_CHAR), 60)).m_posted);
    }

    // A plain text taken as it is meets the same limit before it is copied.
    TEST_F(SqlToCRefusedValues, AnExactNumericsPlainTextBeyondItsColumnsPrecisionIsRefused)
    {
        const std::string digits39 = "1" + std::string(38, '0');
        // An empty m_posted marks the row that is delivered: -12345678.50 has exactly the 8 whole
        // digits that 10 less 2 allows. Sign, point and fraction do not count towards them.
        const struct
        {
            vireo_int16 m_precision;
            vireo_int16 m_scale;
            std::string m_text;
            const char* m_posted;
        } cases[] = {
            { 38, 0, digits39, OUT_OF_RANGE_ABOVE },
            { 38, 0, "-" + digits39 + ".25", OUT_OF_RANGE_BELOW },
            { 38, 0, "000" + digits39, OUT_OF_RANGE_ABOVE },
            { 10, 2, "123456789.50", OUT_OF_RANGE_ABOVE },
            { 10, 2, "-12345678.50", "" },
            { 10, 2, "123456789.5", OUT_OF_RANGE_ABOVE },
        };
        for (const vireo_int16 cType : { static_cast<vireo_int16>(SQL_C_CHAR), static_cast<vireo_int16>(SQL_C_WCHAR) })
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE(std::to_string(cType) + " " + c.m_text);
                // The value itself holds 0, which fits each column, so a refusal can only come
                // from the text handed to ConvertText.
                AutoPtr<SqlData> value = Decimal(SQL_DECIMAL, c.m_precision, c.m_scale, "0");
                std::unique_ptr<SqlCData> buffer = Buffer(WithCapacity(CType(cType), 60));
                // Convert does this filling for the other tests; here ConvertText is called
                // directly, so the canaries must be laid before it.
                std::memset(m_buffer, CANARY, sizeof(m_buffer));
                AutoPtr<ISqlToCConverter> converter = m_converters.CreateNewSqlToCConverter(*value, *buffer, &m_listener);
                ConversionResult* taken = nullptr;
                // A false return would mean the text was not handled this way, leaving no result
                // to judge, so the test stops here.
                ASSERT_TRUE(
                    converter->ConvertText(c.m_text.data(), static_cast<vireo_uint32>(c.m_text.size()), *buffer, taken));
                // The result comes back as a raw pointer, null when nothing was posted; owning it
                // here frees it on each turn.
                std::unique_ptr<ConversionResult> result(taken);
                EXPECT_EQ(c.m_posted, Describe(result.get()));
                Delivery delivery;
                delivery.m_bytes.assign(m_buffer, m_buffer + sizeof(m_buffer));
                // The first character of an empty key is zero, so the delivered row requires that
                // something was written and the others that nothing was.
                EXPECT_EQ(0 != *c.m_posted, delivery.WroteNothing());
            }
        }
    }
}
}
