// The shared bodies through the factory: values whose C type has their own
// in-memory form are copied byte for byte, and numbers into C intervals of
// several fields are refused value by value.

#include <sql.h>
#include <sqlext.h>

#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "SqlToCThroughFactory.h"

namespace CommonCellCases
{
using namespace SqlToCThroughFactoryTest;

namespace
{
    struct SqlType
    {
        vireo_int16 m_code;
        bool m_isUnsigned;
    };

    struct IdentityCase
    {
        SqlType m_sql;
        vireo_int16 m_cType;
        const char* m_bytes; // hex, as the value holds them
    };

    class CommonToCCellsTest : public SqlToCThroughFactory
    {
    };

    TEST_F(CommonToCCellsTest, IdentityPairsCopyTheValueBytes)
    {
        const IdentityCase cases[] = {
            {{SQL_BIT, false}, SQL_C_BIT, "01"},
            {{SQL_TINYINT, false}, SQL_C_STINYINT, "80"},
            {{SQL_TINYINT, true}, SQL_C_UTINYINT, "C8"},
            {{SQL_TINYINT, true}, SQL_C_TINYINT, "7F"},
            {{SQL_SMALLINT, false}, SQL_C_SSHORT, "00 80"},
            {{SQL_SMALLINT, false}, SQL_C_SHORT, "FF FF"},
            {{SQL_SMALLINT, true}, SQL_C_USHORT, "FF FF"},
            {{SQL_INTEGER, false}, SQL_C_SLONG, "FF FF FF FF"},
            {{SQL_INTEGER, false}, SQL_C_LONG, "FF FF FF FF"},
            {{SQL_INTEGER, true}, SQL_C_ULONG, "FF FF FF FF"},
            {{SQL_BIGINT, false}, SQL_C_SBIGINT, "00 00 00 00 00 00 00 80"},
            {{SQL_BIGINT, true}, SQL_C_UBIGINT, "FF FF FF FF FF FF FF FF"},
            // NaNs keep their payload; a negative zero its sign.
            {{SQL_REAL, false}, SQL_C_FLOAT, "01 00 C0 7F"},
            {{SQL_FLOAT, false}, SQL_C_DOUBLE, "01 00 00 00 00 00 F8 7F"},
            {{SQL_DOUBLE, false}, SQL_C_DOUBLE, "00 00 00 00 00 00 00 80"},
            // 2024-02-29; a date that does not exist is refused
            // (SqlToCRefusedValuesTest).
            {{SQL_TYPE_DATE, false}, SQL_C_TYPE_DATE, "E8 07 02 00 1D 00"},
        };
        for (const IdentityCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_sql.m_code << (c.m_sql.m_isUnsigned ? "u" : "")
                                            << " into " << c.m_cType);
            const VireoTest::Bytes bytes = VireoTest::Hex(c.m_bytes);
            AutoPtr<SqlData> value = Value(c.m_sql.m_code, bytes.data(), bytes.size(), c.m_sql.m_isUnsigned);
            // The capacity is not examined either.
            const Delivery delivery = Convert(*value, WithCapacity(CType(c.m_cType), 0));
            EXPECT_EQ("", delivery.m_posted);
            EXPECT_EQ(static_cast<SQLLEN>(bytes.size()), delivery.m_length);
            EXPECT_TRUE(delivery.Wrote(bytes));

            Target none = CType(c.m_cType);
            none.m_hasBuffer = false;
            const Delivery lengthOnly = Convert(*value, none);
            EXPECT_EQ("", lengthOnly.m_posted);
            EXPECT_EQ(static_cast<SQLLEN>(bytes.size()), lengthOnly.m_length);
            EXPECT_TRUE(lengthOnly.WroteNothing());
        }
    }

    // 14 sources by 7 targets, less the one pair without a cell.
    TEST_F(CommonToCCellsTest, NumbersIntoIntervalsOfSeveralFieldsAreRefusedValueByValue)
    {
        const SqlType sources[] = {
            {SQL_BIT, false},      {SQL_NUMERIC, false},  {SQL_DECIMAL, false}, {SQL_TINYINT, false},
            {SQL_TINYINT, true},   {SQL_SMALLINT, false}, {SQL_SMALLINT, true}, {SQL_INTEGER, false},
            {SQL_INTEGER, true},   {SQL_BIGINT, false},   {SQL_BIGINT, true},   {SQL_REAL, false},
            {SQL_FLOAT, false},    {SQL_DOUBLE, false}};
        const vireo_int16 targets[] = {
            SQL_C_INTERVAL_DAY_TO_HOUR,    SQL_C_INTERVAL_DAY_TO_MINUTE,
            SQL_C_INTERVAL_DAY_TO_SECOND,  SQL_C_INTERVAL_HOUR_TO_MINUTE,
            SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE_TO_SECOND,
            SQL_C_INTERVAL_YEAR_TO_MONTH};
        const VireoTest::Bytes zero(8, '\0');
        int refused = 0;
        for (const SqlType& source : sources)
        {
            for (vireo_int16 target : targets)
            {
                SCOPED_TRACE(testing::Message() << source.m_code << (source.m_isUnsigned ? "u" : "")
                                                << " into " << target);
                if ((SQL_INTEGER == source.m_code) && !source.m_isUnsigned &&
                    (SQL_C_INTERVAL_MINUTE_TO_SECOND == target))
                {
                    continue;
                }
                const bool isExact = (SQL_NUMERIC == source.m_code) || (SQL_DECIMAL == source.m_code);
                AutoPtr<SqlData> value =
                    Value(source.m_code, zero.data(), isExact ? 0 : 1, source.m_isUnsigned);
                const Delivery delivery = Convert(*value, CType(target));
                EXPECT_EQ(FIELD_REFUSAL, delivery.m_posted);
                // The length is the capacity the caller passed in.
                EXPECT_EQ(28, delivery.m_length);
                EXPECT_TRUE(delivery.WroteNothing());
                ++refused;
            }
        }
        EXPECT_EQ(97, refused);

        AutoPtr<SqlData> real = ValueOf(SQL_DOUBLE, 2.0);
        const Delivery odd = Convert(*real, WithCapacity(CType(SQL_C_INTERVAL_YEAR_TO_MONTH), 5));
        EXPECT_EQ(FIELD_REFUSAL, odd.m_posted);
        EXPECT_EQ(5, odd.m_length);
    }

    TEST_F(CommonToCCellsTest, SignedIntegerIntoMinuteToSecondHasNoConverter)
    {
        AutoPtr<SqlData> value = ValueOf(SQL_INTEGER, vireo_int32(0));
        std::unique_ptr<SqlCData> buffer = Buffer(CType(SQL_C_INTERVAL_MINUTE_TO_SECOND));
        try
        {
            m_converters.CreateNewSqlToCConverter(*value, *buffer, &m_listener);
            ADD_FAILURE() << "a converter was built";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("DataConvAlgorithmNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
        }
    }
}
}
