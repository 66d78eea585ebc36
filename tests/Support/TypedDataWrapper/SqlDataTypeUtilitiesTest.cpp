/*
 * Pins down the lookup tables and predicates of SqlDataTypeUtilities and the text constants that
 * go with them. Most tests run a table of ODBC type codes or names through a default-constructed
 * utilities object and compare the answers, including the fallback given for unknown input.
 * PredicatesOf condenses the predicates into one string per code, so a single comparison also
 * catches a predicate that is wrongly true. One test derives from the class to check that
 * composite predicates respect overrides.
 */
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
        // Support does not depend on the four families beside it: SQL_NUMERIC and the interval
        // code belong to none of them and are supported, while SQL_BIT belongs to none and is not.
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
    // The flag means signed here, the reverse of the one given to CreateNewSqlTypeMetadata, where
    // true asks for unsigned. SQL_FLOAT has no unsigned variant and gives ZUZ_SQL_FLOAT even with
    // false.
    EXPECT_EQ(ZUZ_SQL_SINTEGER, utilities.GetZUZTypeForSQLType(SQL_INTEGER, true));
    EXPECT_EQ(ZUZ_SQL_UINTEGER, utilities.GetZUZTypeForSQLType(SQL_INTEGER, false));
    EXPECT_EQ(ZUZ_SQL_FLOAT, utilities.GetZUZTypeForSQLType(SQL_FLOAT, false));
    EXPECT_EQ(ZUZ_SQL_NOTYPE, utilities.GetZUZTypeForSQLType(0, true));
    EXPECT_EQ(ZUZ_SQL_NOTYPE, utilities.GetZUZTypeForSQLType(200, true));

    EXPECT_EQ("SQL_GUID", utilities.GetStringForSqlType(SQL_GUID).GetAsUTF8());
    EXPECT_EQ("SQL_DATE", utilities.GetStringForSqlType(SQL_DATE).GetAsUTF8());
    EXPECT_EQ("SQL_TYPE_DATE", utilities.GetStringForSqlType(SQL_TYPE_DATE).GetAsUTF8());
    EXPECT_EQ("UNKNOWN", utilities.GetStringForSqlType(0).GetAsUTF8());

    // Date/time and interval codes fold into a general code, and SQL_VARCHAR comes back unchanged.
    // SQL_TYPE_TIME is 92 and gives SQL_DATETIME, 9; SQL_INTERVAL_DAY is 103 and gives
    // SQL_INTERVAL, 10. The subcode recovers what folding drops: 113 gives 13, and the older
    // SQL_TIMESTAMP code, 11, gives 3. A type without a subcode gives 0.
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
    // Narrow and wide constants are separate objects, so a change to one spelling has to be made
    // in both.
    EXPECT_EQ(POS_INF_STR, POS_INF_WSTR.GetAsUTF8());
    EXPECT_EQ(NEG_INF_STR, NEG_INF_WSTR.GetAsUTF8());
    EXPECT_EQ(NAN_STR, NAN_WSTR.GetAsUTF8());
    EXPECT_FALSE(EMPTY_WSTR.IsNull());
    EXPECT_EQ("SQL_INTERVAL_YEAR_TO_MONTH", TN_INTERVAL_YEAR_TO_MONTH.GetAsUTF8());
    EXPECT_EQ("WVARCHAR", LTN_WVARCHAR.GetAsUTF8());
}

namespace
{
    // The predicates that hold for a code, one letter each: c character,
    // w wide character, a any character, b binary, o character or binary,
    // l long data, e exact numeric, x approximate numeric, i integer,
    // n numeric, t time, d date/time, v interval, g GUID, s supported.
    std::string PredicatesOf(const SqlDataTypeUtilities& in_utilities, vireo_int16 in_sqlType)
    {
        // The letters are appended in this fixed order, and expected strings have to follow it: a
        // long character type is caols, not calos.
        std::string letters;
        if (in_utilities.IsCharacterType(in_sqlType)) letters += 'c';
        if (in_utilities.IsWideCharacterType(in_sqlType)) letters += 'w';
        if (in_utilities.IsAnyCharacterType(in_sqlType)) letters += 'a';
        if (in_utilities.IsBinaryType(in_sqlType)) letters += 'b';
        if (in_utilities.IsCharacterOrBinaryType(in_sqlType)) letters += 'o';
        if (in_utilities.IsLOBType(in_sqlType)) letters += 'l';
        if (in_utilities.IsExactNumericType(in_sqlType)) letters += 'e';
        if (in_utilities.IsApproximateNumericType(in_sqlType)) letters += 'x';
        if (in_utilities.IsIntegerType(in_sqlType)) letters += 'i';
        if (in_utilities.IsNumericType(in_sqlType)) letters += 'n';
        if (in_utilities.IsTimeType(in_sqlType)) letters += 't';
        if (in_utilities.IsDatetimeType(in_sqlType)) letters += 'd';
        if (in_utilities.IsIntervalType(in_sqlType)) letters += 'v';
        if (in_utilities.IsGUIDType(in_sqlType)) letters += 'g';
        if (in_utilities.IsSupportedType(in_sqlType)) letters += 's';
        return letters;
    }
}

TEST(SqlDataTypeUtilities, PredicatesOfEveryCode)
{
    const SqlDataTypeUtilities utilities;
    const struct
    {
        vireo_int16 m_sqlType;
        // Integer types carry i and n but not e, which is kept for SQL_NUMERIC and SQL_DECIMAL.
        // Times and timestamps have t beside d, while dates have d without t. SQL_BIT has no
        // letter at all, although SqlDataFactory makes a one-byte holder for it. Codes 100 and 114
        // sit just outside the interval range, 101 to 113.
        const char* m_letters;
    } cases[] = {
        { SQL_CHAR, "caos" },        { SQL_VARCHAR, "caos" },       { SQL_LONGVARCHAR, "caols" },
        { SQL_WCHAR, "waos" },       { SQL_WVARCHAR, "waos" },      { SQL_WLONGVARCHAR, "waols" },
        { SQL_BINARY, "bos" },       { SQL_VARBINARY, "bos" },      { SQL_LONGVARBINARY, "bols" },
        { SQL_BIT, "" },             { SQL_NUMERIC, "ens" },        { SQL_DECIMAL, "ens" },
        { SQL_TINYINT, "ins" },      { SQL_SMALLINT, "ins" },       { SQL_INTEGER, "ins" },
        { SQL_BIGINT, "ins" },       { SQL_REAL, "xns" },           { SQL_FLOAT, "xns" },
        { SQL_DOUBLE, "xns" },       { SQL_DATE, "ds" },            { SQL_TYPE_DATE, "ds" },
        { SQL_TIME, "tds" },         { SQL_TYPE_TIME, "tds" },      { SQL_TIMESTAMP, "tds" },
        { SQL_TYPE_TIMESTAMP, "tds" }, { SQL_GUID, "gs" },          { 101, "vs" },
        { 106, "vs" },               { 113, "vs" },                 { 100, "" },
        { 114, "" },                 { 0, "" },                     { 14, "" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_letters, PredicatesOf(utilities, c.m_sqlType)) << c.m_sqlType;
    }
    EXPECT_FALSE(utilities.IsSupportedCustomMetadataField(SQL_INTEGER, 1));
    // A field type comes back even though the field was just reported as unsupported, so the type
    // alone is no sign of support.
    EXPECT_EQ(ATTR_UINT32, utilities.GetCustomMetadataFieldType(1));
}

TEST(SqlDataTypeUtilities, CompositePredicatesFollowOverrides)
{
    // A driver type 500 that is a character type, and 501 a custom type.
    struct DriverUtilities : SqlDataTypeUtilities
    {
        // Overriding this one predicate must also give 500 the letters a, o and s, which works
        // only if the composite predicates call it virtually. The qualified call to the base class
        // avoids endless recursion and keeps SQL_CHAR a character type.
        bool IsCharacterType(vireo_int16 in_sqlType) const override
        {
            return (500 == in_sqlType) || SqlDataTypeUtilities::IsCharacterType(in_sqlType);
        }

        // Grants support without a family, so 501 gets the letter s and nothing else.
        bool IsSupportedCustomType(vireo_int16 in_sqlType) const override
        {
            return 501 == in_sqlType;
        }
    } utilities;
    EXPECT_EQ("caos", PredicatesOf(utilities, 500));
    EXPECT_EQ("s", PredicatesOf(utilities, 501));
    EXPECT_EQ("caos", PredicatesOf(utilities, SQL_CHAR));
}

TEST(SqlDataTypeUtilities, InternalTypeNames)
{
    const SqlDataTypeUtilities utilities;
    const struct
    {
        // Plain numbers pin the values of the enum, so an enumerator inserted in the middle fails
        // here. The values 0, 37 and 38 fall back to the name ZUZ_SQL_NOTYPE, so that name does
        // not prove the value was 79.
        int m_code;
        const char* m_name;
    } cases[] = {
        { 39, "ZUZ_SQL_CHAR" },        { 44, "ZUZ_SQL_WLONGVARCHAR" }, { 52, "ZUZ_SQL_UTINYINT" },
        { 58, "ZUZ_SQL_UBIGINT" },     { 64, "ZUZ_SQL_TYPE_TIMESTAMP" }, { 65, "ZUZ_SQL_INTERVAL_DAY" },
        { 72, "ZUZ_SQL_INTERVAL_MINUTE" }, { 77, "ZUZ_SQL_INTERVAL_YEAR_TO_MONTH" },
        { 78, "ZUZ_SQL_GUID" },        { 79, "ZUZ_SQL_NOTYPE" },       { 80, "ZUZ_SQL_CUSTOM" },
        { 0, "ZUZ_SQL_NOTYPE" },       { 37, "ZUZ_SQL_NOTYPE" },       { 38, "ZUZ_SQL_NOTYPE" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_name, utilities.GetStringForZUZType(static_cast<ZUZType>(c.m_code)).GetAsUTF8())
            << c.m_code;
    }
}

TEST(SqlDataTypeUtilities, TypeCodesFromNames)
{
    const SqlDataTypeUtilities utilities;
    const struct
    {
        // Spaces, tabs and newlines around a name are dropped, but the rest must match in full and
        // in case: a lower-case name, an extra letter or an inner space gives 0. UNKNOWN, which
        // GetStringForSqlType returns for codes it cannot name, leads back to 0 as well.
        const char* m_name;
        vireo_int16 m_sqlType;
    } cases[] = {
        { " SQL_INTEGER ", SQL_INTEGER }, { "\tSQL_GUID\n", SQL_GUID },
        { "SQL_TYPE_TIMESTAMP", SQL_TYPE_TIMESTAMP }, { "SQL_DATE", SQL_DATE },
        { "SQL_INTERVAL_MINUTE_TO_SECOND", SQL_INTERVAL_MINUTE_TO_SECOND },
        { "sql_integer", 0 },            { "SQL_INTEGERS", 0 },          { "SQL_ INTEGER", 0 },
        { "UNKNOWN", 0 },                { "", 0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_sqlType, utilities.GetTypeForSqlTypeString(vireo_wstring(c.m_name)))
            << c.m_name;
    }
    EXPECT_EQ(0, utilities.GetTypeForSqlTypeString(vireo_wstring()));
}

TEST(SqlDataTypeUtilities, CodesOutsideTheTables)
{
    const SqlDataTypeUtilities utilities;
    // The value -12 is one below SQL_GUID, and -32768 is the lowest 16-bit number, whose negation
    // does not fit in 16 bits. The fallbacks differ by lookup: the verbose type echoes the code,
    // while the interval code, DBTYPE and column size are 0.
    for (vireo_int16 code : { 0, 14, 100, 114, 200, -12, -32768 })
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(code, utilities.GetVerboseTypeFromConciseType(code));
        EXPECT_EQ(0, utilities.GetIntervalCodeFromConciseType(code));
        EXPECT_EQ(ZUZ_SQL_NOTYPE, utilities.GetZUZTypeForSQLType(code, false));
        EXPECT_EQ(0, utilities.GetDBTYPEForSQLType(code, false));
        EXPECT_EQ(0u, utilities.GetColumnSizeForSqlType(code, true));
        EXPECT_EQ("UNKNOWN", utilities.GetStringForSqlType(code).GetAsUTF8());
    }
    EXPECT_EQ(20u, utilities.GetColumnSizeForSqlType(SQL_BIGINT, true));
    // A size of 0 does not by itself mark an unknown code, since SQL_FLOAT gives it too.
    EXPECT_EQ(0u, utilities.GetColumnSizeForSqlType(SQL_FLOAT, true));
}

TEST(TypedDataConstants, LiteralsLocalNamesAndCreateParams)
{
    EXPECT_TRUE(EMPTY_WSTR.GetAsUTF8().empty());
    EXPECT_EQ("'", SINGLE_QUOTE_WSTR.GetAsUTF8());
    EXPECT_EQ("0x", BINARY_LITERAL_PREFIX_WSTR.GetAsUTF8());
    EXPECT_EQ("UNKNOWN", TN_UNKNOWN.GetAsUTF8());
    // These integer names carry a sign letter, S or U, so the prefix rule at the end of this test
    // is not applied to them.
    EXPECT_EQ("SBIGINT", LTN_SBIGINT.GetAsUTF8());
    EXPECT_EQ("UINTEGER", LTN_UINTEGER.GetAsUTF8());
    EXPECT_EQ("TYPE_DATE", LTN_TYPE_DATE.GetAsUTF8());
    EXPECT_EQ("INTERVAL_DAY", LTN_INTERVAL_DAY.GetAsUTF8());
    EXPECT_EQ("length", CP_LENGTH.GetAsUTF8());
    EXPECT_EQ("max length", CP_MAX_LENGTH.GetAsUTF8());
    EXPECT_EQ("precision,scale", CP_PREC_SCALE.GetAsUTF8());
    EXPECT_EQ("precision", CP_PRECISION.GetAsUTF8());

    // Each local name of an unsigned-agnostic type is its type name without
    // the prefix.
    const vireo_wstring* pairs[][2] = {
        { &TN_BINARY, &LTN_BINARY },       { &TN_DECIMAL, &LTN_DECIMAL },
        { &TN_TYPE_TIMESTAMP, &LTN_TYPE_TIMESTAMP }, { &TN_WLONGVARCHAR, &LTN_WLONGVARCHAR },
        { &TN_INTERVAL_MINUTE_TO_SECOND, &LTN_INTERVAL_MINUTE_TO_SECOND }, { &TN_GUID, &LTN_GUID },
    };
    for (const auto& pair : pairs)
    {
        // For the last pair, SQL_ plus GUID must give SQL_GUID.
        EXPECT_EQ("SQL_" + pair[1]->GetAsUTF8(), pair[0]->GetAsUTF8());
    }
}
