#include <sql.h>
#include <sqlext.h>

#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/TypeConversionInfo.h"

using namespace Vireo::Support;

namespace
{
    class CToSqlTypeCodesTest : public testing::Test
    {
    protected:
        CToSqlTypeCodesTest() : m_info(&m_cUtilities, &m_sqlUtilities, nullptr) {}

        SqlCDataTypeUtilities m_cUtilities;
        SqlDataTypeUtilities m_sqlUtilities;
        TypeConversionInfo m_info;
    };
}

// Rows taken from the ODBC code tables: the codes whose type differs from
// their name, and the codes that are no type.
TEST_F(CToSqlTypeCodesTest, OdbcCodesThatNameAnotherTypeOrNone)
{
    const struct
    {
        vireo_int16 m_code;
        bool m_cSupported;
        bool m_sqlSupported;
    } cases[] = {
        {SQL_C_TINYINT, true, true}, // -6: unsigned on both sides
        {SQL_C_DEFAULT, true, false},
        {-29, false, false},
        {114, false, false},
        {SQL_C_UTINYINT, true, false}, // -28 is a C code only
        {0, false, false},
        {SQL_C_SHORT, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_code);
        EXPECT_EQ(c.m_cSupported, m_info.IsSupportedCType(c.m_code));
        EXPECT_EQ(c.m_sqlSupported, m_info.IsSupportedSQLType(c.m_code));
    }
}

TEST_F(CToSqlTypeCodesTest, TheCodeOfEachInternalType)
{
    const struct
    {
        ZUZType m_type;
        vireo_int16 m_code;
    } cases[] = {
        {ZUZ_C_TINYINT, SQL_C_TINYINT}, {ZUZ_C_SHORT, SQL_C_SHORT},
        {ZUZ_C_LONG, SQL_C_LONG},       {ZUZ_C_UTINYINT, SQL_C_UTINYINT},
        {ZUZ_SQL_UTINYINT, SQL_TINYINT}, {ZUZ_SQL_STINYINT, SQL_TINYINT},
        {ZUZ_SQL_UBIGINT, SQL_BIGINT},  {ZUZ_C_INTERVAL_DAY, SQL_C_INTERVAL_DAY},
        {ZUZ_C_GUID, SQL_C_GUID},       {ZUZ_SQL_GUID, SQL_GUID},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_type);
        EXPECT_EQ(c.m_code, m_info.GetSqlTypeForZUZType(c.m_type));
    }
}

TEST_F(CToSqlTypeCodesTest, EverySqlTypeHasADefaultCTypeOfItsOwnFamily)
{
    const struct
    {
        ZUZType m_sqlType;
        ZUZType m_cType;
    } cases[] = {
        {ZUZ_SQL_CHAR, ZUZ_C_CHAR},
        {ZUZ_SQL_WVARCHAR, ZUZ_C_WCHAR},
        {ZUZ_SQL_BIT, ZUZ_C_BIT},
        {ZUZ_SQL_LONGVARBINARY, ZUZ_C_BINARY},
        {ZUZ_SQL_DECIMAL, ZUZ_C_CHAR},
        {ZUZ_SQL_STINYINT, ZUZ_C_STINYINT},
        {ZUZ_SQL_USMALLINT, ZUZ_C_USHORT},
        {ZUZ_SQL_SSMALLINT, ZUZ_C_SSHORT},
        {ZUZ_SQL_UINTEGER, ZUZ_C_ULONG},
        {ZUZ_SQL_SBIGINT, ZUZ_C_SBIGINT},
        {ZUZ_SQL_REAL, ZUZ_C_FLOAT},
        {ZUZ_SQL_DOUBLE, ZUZ_C_DOUBLE},
        {ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME},
        {ZUZ_SQL_INTERVAL_DAY, ZUZ_C_INTERVAL_DAY},
        {ZUZ_SQL_INTERVAL_DAY_TO_HOUR, ZUZ_C_INTERVAL_DAY_TO_HOUR},
        {ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, ZUZ_C_INTERVAL_YEAR_TO_MONTH},
        {ZUZ_SQL_GUID, ZUZ_C_GUID},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sqlType);
        EXPECT_EQ(c.m_cType, m_info.GetCDefaultType(c.m_sqlType));
    }
    EXPECT_THROW(m_info.GetCDefaultType(ZUZ_C_CHAR), ErrorException);
}

TEST_F(CToSqlTypeCodesTest, SqlTypesBeginAfterTheCSidesNoType)
{
    const struct
    {
        ZUZType m_type;
        bool m_isSql;
    } cases[] = {
        {ZUZ_C_CHAR, false}, {ZUZ_C_NOTYPE, false}, {ZUZ_SQL_CHAR, true}, {ZUZ_SQL_CUSTOM, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_type);
        EXPECT_EQ(c.m_isSql, TypeConversionInfo::IsSqlType(c.m_type));
    }
    // What the implementation row descriptor asserts of every default C type.
    for (int type = ZUZ_SQL_CHAR; type <= ZUZ_SQL_CUSTOM; ++type)
    {
        if (ZUZ_SQL_NOTYPE != type)
        {
            SCOPED_TRACE(type);
            EXPECT_FALSE(m_info.IsSqlType(m_info.GetCDefaultType(static_cast<ZUZType>(type))));
        }
    }
}
