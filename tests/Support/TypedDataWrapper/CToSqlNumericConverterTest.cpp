// Numeric parameters through the converter factory: the builders copy the
// application's scale, the column's length, precision and interval precision
// and the connection's numeric-text flags into the converter, which reports
// the last result to the caller.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/ICToSqlConverter.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/ZUZExactNumericType.h"

namespace
{
    using namespace Vireo::Support;

    class KeepLeadingZeroFlags : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return true; }
    };

    class CToSqlNumericConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        CToSqlNumericConverterTest() :
            m_cFactory(&m_cUtilities),
            m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            m_converters.AssociateTypeConversionInfo(m_info);
        }

        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }

        // One parameter value converted into a new SQL value of the column
        // type; the key of the returned result, or "" when none.
        struct Converted
        {
            std::string m_result;
            AutoPtr<SqlData> m_value;
        };

        template <typename T>
        Converted Convert(vireo_int16 in_cType, const T& in_source, vireo_int32 in_length,
                          SqlTypeMetadata& in_column, vireo_int16 in_cScale = 0,
                          vireo_int16 in_cPrecision = 0)
        {
            SqlCData source(m_cFactory, in_cType);
            source.GetMetadata()->SetScale(in_cScale);
            source.GetMetadata()->SetPrecision(in_cPrecision);
            source.SetBuffer(const_cast<T*>(&in_source));
            source.SetLength(in_length);
            Converted converted{ "", m_dataFactory.CreateNewSqlData(in_column) };
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(source, *converted.m_value, &m_listener);
            std::unique_ptr<ConversionResult> result(converter->Convert(source, *converted.m_value));
            if (result)
            {
                converted.m_result = result->GetMessageKey().GetAsUTF8();
            }
            return converted;
        }

        static std::string Text(SqlData& in_value)
        {
            return std::string(static_cast<const char*>(in_value.GetBuffer()),
                               in_value.GetConvertedLength());
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypeConversionInfo m_info;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };

    TEST_F(CToSqlNumericConverterTest, IntegerTextTakesTheScaleAndTheConnectionFlags)
    {
        KeepLeadingZeroFlags flags;
        m_converters.AssociateConversionFlagsSource(flags);
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_VARCHAR);
        column->SetLength(100);
        const vireo_int16 value = -5;
        Converted converted = Convert(SQL_C_SSHORT, value, 2, *column, 1);
        EXPECT_EQ("", converted.m_result);
        EXPECT_EQ("-0.5", Text(*converted.m_value));
    }

    TEST_F(CToSqlNumericConverterTest, IntegerTextIntoAShortColumnIsOutOfRange)
    {
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_CHAR);
        column->SetLength(2);
        const vireo_int32 value = 100;
        EXPECT_EQ("NumericValOutOfRange", Convert(SQL_C_SLONG, value, 4, *column).m_result);
    }

    TEST_F(CToSqlNumericConverterTest, WideIntegerTextIsSizedInBytes)
    {
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_WVARCHAR);
        column->SetLength(100);
        const vireo_int64 value = std::numeric_limits<vireo_int64>::min();
        Converted converted = Convert(SQL_C_SBIGINT, value, 8, *column);
        EXPECT_EQ("", converted.m_result);
        const vireo_uint32 width = CToSqlCodeUnitWidth(column->GetEncoding());
        EXPECT_EQ(20 * width, converted.m_value->GetConvertedLength());
    }

    TEST_F(CToSqlNumericConverterTest, NumericStructTakesTheDescriptorScaleAndTheColumn)
    {
        std::unique_ptr<SqlTypeMetadata> column = Create(SQL_NUMERIC);
        column->SetPrecision(4);
        column->SetScale(1);
        SQL_NUMERIC_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.sign = 1;
        value.val[0] = 0x34; // 12340, 123.40 at the descriptor's scale 2
        value.val[1] = 0x30;
        Converted kept = Convert(SQL_C_NUMERIC, value, 19, *column, 2, 10);
        EXPECT_EQ("", kept.m_result);
        EXPECT_EQ("123.4",
                  static_cast<ZUZExactNumericType*>(kept.m_value->GetBuffer())->ToString(true));
        value.val[0] = 0x35; // 123.41: a digit the column cannot keep
        EXPECT_EQ("NumericValOutOfRange", Convert(SQL_C_NUMERIC, value, 19, *column, 2, 10).m_result);
    }

    TEST_F(CToSqlNumericConverterTest, TextIntoIntegersAndIntervalsReportsThroughTheConverter)
    {
        std::unique_ptr<SqlTypeMetadata> integer = Create(SQL_INTEGER);
        const std::string whole = " 12 ";
        Converted converted = Convert(SQL_C_CHAR, whole[0], 4, *integer);
        EXPECT_EQ("", converted.m_result);
        vireo_int32 stored = 0;
        std::memcpy(&stored, converted.m_value->GetBuffer(), sizeof(stored));
        EXPECT_EQ(12, stored);
        const std::string fraction = "12.5";
        EXPECT_EQ("StrRightTruncErr", Convert(SQL_C_CHAR, fraction[0], 4, *integer).m_result);

        std::unique_ptr<SqlTypeMetadata> seconds = Create(SQL_INTERVAL_SECOND);
        seconds->SetIntervalPrecision(2);
        const vireo_int32 tooMany = 100;
        EXPECT_EQ("IntervalFieldOverflow", Convert(SQL_C_SLONG, tooMany, 4, *seconds).m_result);
    }
}
