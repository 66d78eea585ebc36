#include <sql.h>
#include <sqlext.h>

#include <string>

#include <gtest/gtest.h>

#include "Support/SqlDataTypeUtilities.h"
#include "Support/TypedDataConstants.h"

using namespace Vireo::Support;

TEST(SqlDataTypeUtilities, FamiliesOfTypeCodes)
{
    const SqlDataTypeUtilities utilities;
    const struct
    {
        vireo_int16 m_sqlType;
        bool m_integer;
        bool m_approximate;
        bool m_anyCharacter;
        bool m_datetime;
        bool m_supported;
    } cases[] = {
        { SQL_TINYINT, true, false, false, false, true },  { SQL_SMALLINT, true, false, false, false, true },
        { SQL_INTEGER, true, false, false, false, true },  { SQL_BIGINT, true, false, false, false, true },
        { SQL_BIT, false, false, false, false, false },    { SQL_FLOAT, false, true, false, false, true },
        { SQL_REAL, false, true, false, false, true },     { SQL_DOUBLE, false, true, false, false, true },
        { SQL_NUMERIC, false, false, false, false, true }, { SQL_WVARCHAR, false, false, true, false, true },
        { SQL_LONGVARCHAR, false, false, true, false, true }, { SQL_DATE, false, false, false, true, true },
        { SQL_TYPE_TIMESTAMP, false, false, false, true, true }, { 0, false, false, false, false, false },
        { SQL_INTERVAL_MINUTE_TO_SECOND, false, false, false, false, true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_integer, utilities.IsIntegerType(c.m_sqlType)) << c.m_sqlType;
        EXPECT_EQ(c.m_approximate, utilities.IsApproximateNumericType(c.m_sqlType)) << c.m_sqlType;
        EXPECT_EQ(c.m_anyCharacter, utilities.IsAnyCharacterType(c.m_sqlType)) << c.m_sqlType;
        EXPECT_EQ(c.m_datetime, utilities.IsDatetimeType(c.m_sqlType)) << c.m_sqlType;
        EXPECT_EQ(c.m_supported, utilities.IsSupportedType(c.m_sqlType)) << c.m_sqlType;
    }
}

TEST(SqlDataTypeUtilities, CodesNamesAndSubcodes)
{
    const SqlDataTypeUtilities utilities;
    EXPECT_EQ(ZUZ_SQL_SINTEGER, utilities.GetZUZTypeForSQLType(SQL_INTEGER, true));
    EXPECT_EQ(ZUZ_SQL_UINTEGER, utilities.GetZUZTypeForSQLType(SQL_INTEGER, false));
    EXPECT_EQ(ZUZ_SQL_FLOAT, utilities.GetZUZTypeForSQLType(SQL_FLOAT, false));
    EXPECT_EQ(ZUZ_SQL_NOTYPE, utilities.GetZUZTypeForSQLType(0, true));
    EXPECT_EQ(ZUZ_SQL_NOTYPE, utilities.GetZUZTypeForSQLType(200, true));

    EXPECT_EQ("SQL_GUID", utilities.GetStringForSqlType(SQL_GUID).GetAsUTF8());
    EXPECT_EQ("SQL_DATE", utilities.GetStringForSqlType(SQL_DATE).GetAsUTF8());
    EXPECT_EQ("SQL_TYPE_DATE", utilities.GetStringForSqlType(SQL_TYPE_DATE).GetAsUTF8());
    EXPECT_EQ("UNKNOWN", utilities.GetStringForSqlType(0).GetAsUTF8());

    EXPECT_EQ(SQL_DATETIME, utilities.GetVerboseTypeFromConciseType(SQL_TYPE_TIME));
    EXPECT_EQ(SQL_INTERVAL, utilities.GetVerboseTypeFromConciseType(SQL_INTERVAL_DAY));
    EXPECT_EQ(SQL_VARCHAR, utilities.GetVerboseTypeFromConciseType(SQL_VARCHAR));
    EXPECT_EQ(3, utilities.GetIntervalCodeFromConciseType(SQL_TIMESTAMP));
    EXPECT_EQ(13, utilities.GetIntervalCodeFromConciseType(SQL_INTERVAL_MINUTE_TO_SECOND));
    EXPECT_EQ(0, utilities.GetIntervalCodeFromConciseType(SQL_CHAR));
}

TEST(TypedDataConstants, SpecialFloatingPointTexts)
{
    EXPECT_EQ("INFINITY", POS_INF_STR);
    EXPECT_EQ("-INFINITY", NEG_INF_STR);
    EXPECT_EQ("NaN", NAN_STR);
    EXPECT_EQ(POS_INF_STR, POS_INF_WSTR.GetAsUTF8());
    EXPECT_EQ(NEG_INF_STR, NEG_INF_WSTR.GetAsUTF8());
    EXPECT_EQ(NAN_STR, NAN_WSTR.GetAsUTF8());
    EXPECT_FALSE(EMPTY_WSTR.IsNull());
    EXPECT_EQ("SQL_INTERVAL_YEAR_TO_MONTH", TN_INTERVAL_YEAR_TO_MONTH.GetAsUTF8());
    EXPECT_EQ("WVARCHAR", LTN_WVARCHAR.GetAsUTF8());
}
