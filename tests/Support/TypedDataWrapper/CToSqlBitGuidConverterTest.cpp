// Bit and GUID parameters through the converter factory: a bit byte taken as
// true or false into text and BIT and by its value into the numbers, a GUID into GUID and into its 36-character
// text, which is never cut.

#include <cstring>
#include <string>

#include "CToSqlDateTimeFixture.h"
#include "PostCountingListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CBitToSqlFunctor.h"

namespace CToSqlBitGuidTests
{
    using namespace CToSqlFixedSourceTest;

    typedef CToSqlFixedSourceConverterTest CToSqlBitGuidConverterTest;

    const char* const OUT_OF_RANGE = "NumericValOutOfRange";

    SQLGUID Guid(SQLUINTEGER in_data1, SQLUSMALLINT in_data2, SQLUSMALLINT in_data3,
                 const unsigned char (&in_data4)[8])
    {
        SQLGUID value;
        value.Data1 = in_data1;
        value.Data2 = in_data2;
        value.Data3 = in_data3;
        std::memcpy(value.Data4, in_data4, sizeof(value.Data4));
        return value;
    }

    const unsigned char DATA4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const char* const GUID_TEXT = "12345678-9ABC-DEF0-0123-456789ABCDEF";

TEST_F(CToSqlBitGuidConverterTest, ABitByteIsTakenAsTrueOrByItsValue)
{
    struct Case
    {
        unsigned char m_bit;
        Column m_column;
        const char* m_value;
        vireo_uint32 m_convertedLength;
    };
    const Case cases[] = {
        {0, Col(SQL_CHAR, 10), "0", 1},
        {1, Col(SQL_VARCHAR, 10), "1", 1},
        {2, Col(SQL_LONGVARCHAR, 10), "1", 1},
        {1, Col(SQL_WCHAR, 10), "1", 2},
        {0, Col(SQL_BIT), "0", 1},
        {2, Col(SQL_BIT), "1", 1},
        {255, Unsigned(Col(SQL_TINYINT)), "255", 1},
        {255, Col(SQL_TINYINT), "-1", 1},
        {255, Col(SQL_SMALLINT), "255", 2},
        {255, Unsigned(Col(SQL_INTEGER)), "255", 4},
        {1, Col(SQL_BIGINT), "1", 8},
        {255, Col(SQL_DOUBLE), "255", 8},
        {1, Col(SQL_REAL), "1", 4},
        {255, Col(SQL_NUMERIC, 0, 2, 0), "255", static_cast<vireo_uint32>(sizeof(ZUZExactNumericType))},
        {2, Col(SQL_INTERVAL_MONTH), "2", 8},
        {1, Col(SQL_INTERVAL_SECOND), "1.0", 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_bit) + " into " + std::to_string(c.m_column.m_sqlType));
        const ConvertedValue outcome = ConvertValue(SQL_C_BIT, c.m_bit, c.m_column);
        EXPECT_EQ("", outcome.m_result);
        EXPECT_EQ(c.m_value, outcome.m_value);
        EXPECT_EQ(c.m_convertedLength, outcome.m_convertedLength);
    }
}

// The data source takes a BIT as true only when it holds 1: every non-zero
// byte is sent as 1, over whatever the target held.
TEST_F(CToSqlBitGuidConverterTest, ABitSentAsBitIsZeroOrOne)
{
    const struct
    {
        unsigned char m_bit;
        vireo_uint8 m_stored;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {255, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.m_bit));
        CToSqlFunctor<ZUZ_C_BIT, ZUZ_SQL_BIT> functor;
        TypedDataTestFakes::PostCountingListener listener;
        vireo_uint8 target = 9;
        vireo_int32 length = 99;
        functor(&c.m_bit, 1, &target, length, listener);
        EXPECT_EQ(c.m_stored, target);
        EXPECT_EQ(1, length);
        EXPECT_EQ(0, listener.m_count);
    }
}

TEST_F(CToSqlBitGuidConverterTest, AWideBitIsOneCodeUnitOfTheColumnsEncoding)
{
    struct Case
    {
        EncodingType m_encoding;
        Bytes m_bytes;
    };
    const Case cases[] = {
        {ENC_UTF16_LE, {0x31, 0}},
        {ENC_UTF16_BE, {0, 0x31}},
        {ENC_UTF32_LE, {0x31, 0, 0, 0}},
        {ENC_UTF32_BE, {0, 0, 0, 0x31}},
        {ENC_UTF8, {0x31}},
    };
    const unsigned char one = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_encoding);
        EXPECT_EQ(c.m_bytes,
                  ConvertValue(SQL_C_BIT, one, Encoded(Col(SQL_WVARCHAR, 5), c.m_encoding)).m_bytes);
    }
}

TEST_F(CToSqlBitGuidConverterTest, AGuidBecomesItsTextWholeOrNotAtAll)
{
    struct Case
    {
        const char* m_name;
        SQLGUID m_guid;
        Column m_column;
        const char* m_result;
        const char* m_value;
        vireo_uint32 m_convertedLength;
    };
    const unsigned char zeros[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"text", Guid(0x12345678, 0x9ABC, 0xDEF0, DATA4), Col(SQL_VARCHAR, 36), "", GUID_TEXT, 36},
        {"zero", Guid(0, 0, 0, zeros), Col(SQL_CHAR, 36), "", "00000000-0000-0000-0000-000000000000", 36},
        {"long column", Guid(0x12345678, 0x9ABC, 0xDEF0, DATA4), Col(SQL_LONGVARCHAR, 2147483647),
         "", GUID_TEXT, 36},
        {"35 characters", Guid(0x12345678, 0x9ABC, 0xDEF0, DATA4), Col(SQL_CHAR, 35), OUT_OF_RANGE,
         nullptr, 35},
        {"wide", Guid(0x12345678, 0x9ABC, 0xDEF0, DATA4), Col(SQL_WCHAR, 36), "", GUID_TEXT, 72},
        {"wide 20 characters", Guid(0x12345678, 0x9ABC, 0xDEF0, DATA4), Col(SQL_WCHAR, 20),
         OUT_OF_RANGE, nullptr, 40},
        {"GUID", Guid(0x12345678, 0x9ABC, 0xDEF0, DATA4), Col(SQL_GUID), "", GUID_TEXT,
         static_cast<vireo_uint32>(sizeof(ZUZGuid))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const ConvertedValue outcome = ConvertValue(SQL_C_GUID, c.m_guid, c.m_column);
        EXPECT_EQ(c.m_result, outcome.m_result);
        EXPECT_EQ(c.m_convertedLength, outcome.m_convertedLength);
        if (nullptr != c.m_value)
        {
            EXPECT_EQ(c.m_value, outcome.m_value);
        }
    }
    const ConvertedValue big = ConvertValue(SQL_C_GUID, Guid(0x12345678, 0x9ABC, 0xDEF0, DATA4),
                                     Encoded(Col(SQL_WCHAR, 36), ENC_UTF16_BE));
    ASSERT_EQ(72u, big.m_bytes.size());
    EXPECT_EQ(Bytes({0, '1', 0, '2'}), Bytes(big.m_bytes.begin(), big.m_bytes.begin() + 4));
}
}
