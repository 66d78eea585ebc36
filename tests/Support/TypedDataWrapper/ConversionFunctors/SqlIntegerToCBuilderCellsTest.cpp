#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"

using namespace Vireo::Support;

namespace SqlIntegerToCBuilderCellsTests
{
    // Builders of the integer rows, through the factory as the cursor will
    // ask for them.
    class SqlIntegerToCBuilderCellsTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        SqlIntegerToCBuilderCellsTest() : m_cFactory(&m_cUtilities)
        {
            Platform::InitializePlatform();
            std::memset(m_buffer, 0xAA, sizeof(m_buffer));
        }

        ~SqlIntegerToCBuilderCellsTest() override { Platform::UninitializePlatform(); }

        AutoPtr<SqlData> Value(vireo_int16 in_sqlType, bool in_isUnsigned, vireo_int32 in_value)
        {
            m_metadata.push_back(Create(in_sqlType, in_isUnsigned));
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            std::memcpy(value->GetBuffer(), &in_value, sizeof(in_value));
            return value;
        }

        std::unique_ptr<SqlCData> Buffer(vireo_int16 in_cType, vireo_uint32 in_length)
        {
            std::unique_ptr<SqlCData> buffer(new SqlCData(m_cFactory, in_cType));
            buffer->SetBuffer(m_buffer);
            buffer->GetMetadata()->SetOctetLength(in_length);
            return buffer;
        }

        // Builds the converter for the pair and converts the value once.
        std::unique_ptr<ConversionResult> Convert(SqlData& io_value, SqlCData& io_buffer)
        {
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(io_value, io_buffer, &m_listener);
            return std::unique_ptr<ConversionResult>(converter->Convert(io_value, io_buffer));
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        unsigned char m_buffer[32];
    };

    TEST_F(SqlIntegerToCBuilderCellsTest, EveryIntegerRowFillsItsColumns)
    {
        const int columns[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                               22, 23, 24, 26, 27, 29, 33};
        for (int row = ZUZ_SQL_STINYINT; row <= ZUZ_SQL_UBIGINT; ++row)
        {
            for (int column : columns)
            {
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
                const bool expected = !((ZUZ_SQL_SINTEGER == row) &&
                                        (ZUZ_C_INTERVAL_MINUTE_TO_SECOND == column));
                EXPECT_EQ(expected, nullptr != m_converters.GetSqlToCBuilder(
                                                   static_cast<ZUZType>(row),
                                                   static_cast<ZUZType>(column)));
            }
        }
    }

    TEST_F(SqlIntegerToCBuilderCellsTest, TextBuffersConvertWithTheirLengthAndEncoding)
    {
        AutoPtr<SqlData> value = Value(SQL_INTEGER, false, -42);
        std::unique_ptr<SqlCData> text = Buffer(SQL_C_CHAR, 10);
        EXPECT_EQ(nullptr, Convert(*value, *text));
        EXPECT_EQ(3, text->GetLength());
        EXPECT_STREQ("-42", reinterpret_cast<const char*>(m_buffer));

        std::memset(m_buffer, 0xAA, sizeof(m_buffer));
        std::unique_ptr<SqlCData> wide = Buffer(SQL_C_WCHAR, 16);
        wide->GetMetadata()->SetEncoding(ENC_UTF32_BE);
        EXPECT_EQ(nullptr, Convert(*value, *wide));
        EXPECT_EQ(12, wide->GetLength());
        const unsigned char expected[] = {0, 0, 0, '-', 0, 0, 0, '4', 0, 0, 0, '2'};
        EXPECT_EQ(0, std::memcmp(expected, m_buffer, sizeof(expected)));
        // No room for the terminator unit.
        wide->GetMetadata()->SetOctetLength(12);
        EXPECT_NE(nullptr, Convert(*value, *wide));
    }

    TEST_F(SqlIntegerToCBuilderCellsTest, NumericTakesTheBufferPrecisionAndScale)
    {
        AutoPtr<SqlData> value = Value(SQL_INTEGER, false, 5);
        std::unique_ptr<SqlCData> numeric = Buffer(SQL_C_NUMERIC, 0);
        numeric->GetMetadata()->SetPrecision(10);
        numeric->GetMetadata()->SetScale(2);
        EXPECT_EQ(nullptr, Convert(*value, *numeric));
        EXPECT_EQ(19, numeric->GetLength());
        const unsigned char expected[] = {10, 2, 1, 0xF4, 0x01, 0};
        EXPECT_EQ(0, std::memcmp(expected, m_buffer, sizeof(expected)));
    }

    TEST_F(SqlIntegerToCBuilderCellsTest, IntervalsOfSeveralFieldsRefuseIntegers)
    {
        AutoPtr<SqlData> value = Value(SQL_INTEGER, true, 0);
        std::unique_ptr<SqlCData> interval = Buffer(SQL_C_INTERVAL_MINUTE_TO_SECOND, 0);
        std::unique_ptr<ConversionResult> result = Convert(*value, *interval);
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_INTERVAL_FIELD_OVERFLOW, result->GetConversionState());
        EXPECT_EQ(28, interval->GetLength()); // the capacity, left as it came
        EXPECT_EQ(0xAA, m_buffer[0]);
    }
}
