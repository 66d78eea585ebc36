// NUMERIC and DECIMAL converters as the factory builds them: the settings of
// each target family come from the C description and the connection's
// number-text flags, and the multi-field intervals refuse every value.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace SqlNumericToCBuilderTests
{
    // Fill byte for the target buffer. A byte that still holds it after a conversion was not
    // overwritten, which is how the tests detect writes that must not happen.
    const unsigned char GUARD = 0xAA;

    // A connection's answers to the two number-text switches.
    class NumberTextFlags : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return m_keepLeadingZero; }
        bool ShouldNumericToStringTruncateZero() override { return m_truncateZero; }

        // The tests change these between conversions. That works because each Convert call builds
        // its own converter, so no converter made under the old answers is reused.
        bool m_keepLeadingZero = false;
        bool m_truncateZero = true;
    };

    class SqlNumericToCBuilderTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        SqlNumericToCBuilderTest() : m_cFactory(&m_cUtilities)
        {
            Platform::InitializePlatform();
            m_converters.AssociateConversionFlagsSource(m_flags);
            // Filled once per test and not before each conversion, so a second Convert in the same
            // test starts with the bytes the first one left.
            std::memset(m_buffer, GUARD, sizeof(m_buffer));
        }

        ~SqlNumericToCBuilderTest() override { Platform::UninitializePlatform(); }

        // The value as the given SQL type, converted into a new buffer of the
        // given C type after the description is adjusted.
        template <typename Adjust>
        std::unique_ptr<ConversionResult> Convert(vireo_int16 in_sqlType, const char* in_value,
                                                  vireo_int16 in_cType, Adjust in_adjust)
        {
            // Kept in the fixture so that the description outlives the local source value created
            // from it.
            m_sourceMeta = Create(in_sqlType);
            AutoPtr<SqlData> source = m_dataFactory.CreateNewSqlData(*m_sourceMeta);
            const ZUZExactNumericType value(in_value, true);
            // The numeric object goes into the source buffer byte for byte, so that buffer must
            // hold at least sizeof(value) bytes.
            std::memcpy(source->GetBuffer(), &value, sizeof(value));
            source->SetNull(false);
            m_target.reset(new SqlCData(m_cFactory, in_cType));
            m_target->SetBuffer(m_buffer);
            // Must run before the converter is created, because the factory takes the converter's
            // settings from this description.
            in_adjust(*m_target->GetMetadata());
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(*source, *m_target, &m_listener);
            // The caller owns the result. Null means the value was converted without loss, while a
            // truncation or an overflow comes back as an object to inspect.
            return std::unique_ptr<ConversionResult>(converter->Convert(*source, *m_target));
        }

        std::unique_ptr<ConversionResult> Convert(vireo_int16 in_sqlType, const char* in_value,
                                                  vireo_int16 in_cType)
        {
            return Convert(in_sqlType, in_value, in_cType, [](SqlCTypeMetadata&) {});
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        NumberTextFlags m_flags;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::unique_ptr<SqlTypeMetadata> m_sourceMeta;
        // Outlives Convert so that a test can read the stored length. The next Convert replaces
        // it.
        std::unique_ptr<SqlCData> m_target;
        // Large enough for the biggest target used here: 40 octets of text, against 28 for an
        // interval and 19 for a numeric structure.
        unsigned char m_buffer[64];
    };

    void SetLength(SqlCTypeMetadata& io_metadata, vireo_uint32 in_length)
    {
        io_metadata.SetOctetLength(in_length);
    }

    TEST_F(SqlNumericToCBuilderTest, TextTakesTheConnectionsFlags)
    {
        for (vireo_int16 sqlType : {SQL_NUMERIC, SQL_DECIMAL})
        {
            SCOPED_TRACE(sqlType);
            // Reset on each pass, since the previous SQL type leaves both flags reversed.
            m_flags.m_keepLeadingZero = false;
            m_flags.m_truncateZero = true;
            auto forty = [](SqlCTypeMetadata& io_meta) { SetLength(io_meta, 40); };
            // Only the zero before the point is dropped. The trailing zero of .50 stays, so
            // truncation acts on a value that is zero as a whole, as 0.00 becoming 0 shows next.
            EXPECT_EQ(nullptr, Convert(sqlType, "0.50", SQL_C_CHAR, forty));
            EXPECT_STREQ(".50", reinterpret_cast<const char*>(m_buffer));
            EXPECT_EQ(nullptr, Convert(sqlType, "0.00", SQL_C_CHAR, forty));
            EXPECT_STREQ("0", reinterpret_cast<const char*>(m_buffer));
            // The length leaves out the terminator.
            EXPECT_EQ(1, m_target->GetLength());

            m_flags.m_keepLeadingZero = true;
            m_flags.m_truncateZero = false;
            EXPECT_EQ(nullptr, Convert(sqlType, "0.00", SQL_C_CHAR, forty));
            EXPECT_STREQ("0.00", reinterpret_cast<const char*>(m_buffer));
            EXPECT_EQ(nullptr, Convert(sqlType, "-0.5", SQL_C_WCHAR, [](SqlCTypeMetadata& io_meta) {
                SetLength(io_meta, 40);
                io_meta.SetEncoding(ENC_UTF16_BE);
            }));
            // Four characters of two octets each, high octet first, then a two-octet terminator.
            // The length below is therefore 8, although 10 octets are written.
            const unsigned char expected[] = {0, '-', 0, '0', 0, '.', 0, '5', 0, 0};
            EXPECT_EQ(0, std::memcmp(expected, m_buffer, sizeof(expected)));
            EXPECT_EQ(8, m_target->GetLength());
        }
    }

    TEST_F(SqlNumericToCBuilderTest, NumericStructureTakesTheDescriptionsPrecisionAndScale)
    {
        std::unique_ptr<ConversionResult> result =
            Convert(SQL_DECIMAL, "123.456", SQL_C_NUMERIC, [](SqlCTypeMetadata& io_meta) {
                io_meta.SetPrecision(5);
                io_meta.SetScale(2);
            });
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_TRUNCATION_ROUNDED_DOWN, result->GetFractionalTruncationSpecifier());
        // Precision, scale and sign (1 is positive), then the scaled integer with its low byte
        // first: 123.45 at scale 2 is 12345, or 0x3039. The dropped digit 6 causes the
        // rounded-down result.
        const unsigned char expected[] = {5, 2, 1, 0x39, 0x30, 0};
        EXPECT_EQ(0, std::memcmp(expected, m_buffer, sizeof(expected)));
        EXPECT_EQ(19, m_target->GetLength());

        // The standard description: precision 38, scale 0.
        result = Convert(SQL_NUMERIC, "-123.456", SQL_C_NUMERIC);
        ASSERT_NE(nullptr, result);
        // Cutting -123.456 to -123 raises the value, so the same cut that rounds a positive number
        // down counts as rounding up here. The sign byte is 0 for a negative number.
        EXPECT_EQ(CONV_TRUNCATION_ROUNDED_UP, result->GetFractionalTruncationSpecifier());
        const unsigned char standard[] = {38, 0, 0, 123, 0};
        EXPECT_EQ(0, std::memcmp(standard, m_buffer, sizeof(standard)));
    }

    TEST_F(SqlNumericToCBuilderTest, IntervalsTakeTheDescriptionsPrecisions)
    {
        // With no adjustment the default leading precision applies, which is two digits in ODBC.
        // The value 123 needs three.
        std::unique_ptr<ConversionResult> result =
            Convert(SQL_DECIMAL, "123", SQL_C_INTERVAL_DAY);
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_INTERVAL_FIELD_OVERFLOW, result->GetConversionState());
        EXPECT_EQ(CONV_OVERFLOW_TOO_LARGE, result->GetOverflowSpecifier());

        result = Convert(SQL_DECIMAL, "123.4567", SQL_C_INTERVAL_SECOND,
                         [](SqlCTypeMetadata& io_meta) {
                             // Three leading digits let 123 through, and a precision of 2 keeps
                             // .45 of .4567 as the integer 45. The lost 67 is reported as
                             // truncation and not as an error.
                             io_meta.SetIntervalPrecision(3);
                             io_meta.SetPrecision(2);
                         });
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_TRUNCATION_ROUNDED_DOWN, result->GetFractionalTruncationSpecifier());
        SQL_INTERVAL_STRUCT interval;
        // Copied out because the byte buffer has no alignment guarantee for the structure.
        std::memcpy(&interval, m_buffer, sizeof(interval));
        EXPECT_EQ(SQL_IS_SECOND, interval.interval_type);
        EXPECT_EQ(123U, interval.intval.day_second.second);
        EXPECT_EQ(45U, interval.intval.day_second.fraction);
        EXPECT_EQ(28, m_target->GetLength());
    }

    TEST_F(SqlNumericToCBuilderTest, MultiFieldIntervalsRefuseEveryValue)
    {
        for (vireo_int16 cType : {SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE,
                                  SQL_C_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_HOUR_TO_MINUTE,
                                  SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE_TO_SECOND,
                                  SQL_C_INTERVAL_YEAR_TO_MONTH})
        {
            SCOPED_TRACE(cType);
            // The value 1 would fit a leading field, so the refusal comes from the target type and
            // not from the size of the number. That is why the specifier is "invalid" and not "too
            // large".
            std::unique_ptr<ConversionResult> result = Convert(SQL_NUMERIC, "1", cType);
            ASSERT_NE(nullptr, result);
            EXPECT_EQ(CONV_INTERVAL_FIELD_OVERFLOW, result->GetConversionState());
            EXPECT_EQ(CONV_OVERFLOW_INVALID, result->GetOverflowSpecifier());
            // The buffer is filled only in the constructor, so this also shows that none of the
            // earlier types in the loop changed the first byte.
            EXPECT_EQ(GUARD, m_buffer[0]);
        }
    }

    TEST_F(SqlNumericToCBuilderTest, NumbersNeedNoSettings)
    {
        EXPECT_EQ(nullptr, Convert(SQL_NUMERIC, "-2", SQL_C_LONG));
        vireo_int32 stored = 0;
        std::memcpy(&stored, m_buffer, sizeof(stored));
        EXPECT_EQ(-2, stored);
        EXPECT_EQ(4, m_target->GetLength());
        // The first byte past the four of the integer must keep the fill.
        EXPECT_EQ(GUARD, m_buffer[4]);

        std::unique_ptr<ConversionResult> result = Convert(SQL_DECIMAL, "1.7", SQL_C_BIT);
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_TRUNCATION_ROUNDED_DOWN, result->GetFractionalTruncationSpecifier());
        // This byte held part of the stored -2 until now, so a 1 proves a fresh write. The lost .7
        // is only a truncation.
        EXPECT_EQ(1, m_buffer[0]);
    }
}
