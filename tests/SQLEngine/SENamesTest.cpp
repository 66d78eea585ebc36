// Also run in a process of its own under a Turkish locale (isolated.cmake):
// the engine's SQL words match ignoring case the same way in every locale.

#include <gtest/gtest.h>

#include <string>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEStrings.h"
#include "SQLEngine/SETypeNameMaps.h"
#include "SQLEngine/SEUtils.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::vireo_wstring;

namespace
{
    // The tables below hold plain narrow literals, and this turns them into the engine's wide
    // strings, so a row can be printed by SCOPED_TRACE and looked up from the same text.
    vireo_wstring W(const char* in_text)
    {
        return vireo_wstring::CreateFromUTF8(in_text);
    }
}

TEST(SENamesTest, TypeNameMapsIgnoreCaseAndKeepTheirOwnNames)
{
    // Each name goes through both maps, and 0 is what a map gives for a name it does not hold. The
    // rows so show that the maps do not share names: "sql_integer" gives SQL_INTEGER from the
    // first and 0 from the second, while "int" gives 0 and then SQL_INTEGER. "SQL_INTEGERS" misses
    // in both, so a match on a leading part of a name is not enough.
    const struct
    {
        const char* m_name;
        vireo_int16 m_odbcType;
        vireo_int16 m_sql92Type;
    } rows[] = {
        { "sql_integer", SQL_INTEGER, 0 },
        { "SQL_Type_Date", SQL_TYPE_DATE, 0 },
        // The ODBC 2 names give the ODBC 3 codes.
        { "SQL_DATE", SQL_TYPE_DATE, 0 },
        { "SQL_TIME", SQL_TYPE_TIME, 0 },
        { "sql_timestamp", SQL_TYPE_TIMESTAMP, 0 },
        { "sql_interval_minute_to_second", SQL_INTERVAL_MINUTE_TO_SECOND, 0 },
        { "SQL_WLONGVARCHAR", SQL_WLONGVARCHAR, 0 },
        { "INTEGER", 0, SQL_INTEGER },
        { "int", 0, SQL_INTEGER },
        { "national char varying", 0, SQL_WVARCHAR },
        { "Interval Day To Second", 0, SQL_INTERVAL_DAY_TO_SECOND },
        { "double precision", 0, SQL_DOUBLE },
        { "TIME", 0, SQL_TYPE_TIME },
        { "dec", 0, SQL_DECIMAL },
        // A known name that maps to no type, and no names at all.
        { "BIT VARYING", 0, 0 },
        { "", 0, 0 },
        { "SQL_INTEGERS", 0, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_odbcType, SETypeNameMaps::TypeNameToSQLType(W(row.m_name)));
        EXPECT_EQ(row.m_sql92Type, SETypeNameMaps::SQL92TypeNameToSQLType(W(row.m_name)));
    }
    EXPECT_EQ(0, SETypeNameMaps::TypeNameToSQLType(vireo_wstring()));
}

TEST(SENamesTest, EnumerationTexts)
{
    // Parsing ignores case and reports an unknown word by returning SE_EXTRACT_INVALID, unlike the
    // text getters further down, which throw.
    EXPECT_EQ(SE_EXTRACT_DAYOFWEEK, SEGetExtractTypeTypeFromString(W("dayofweek")));
    EXPECT_EQ(SE_EXTRACT_YEAR, SEGetExtractTypeTypeFromString(W("Year")));
    EXPECT_EQ(SE_EXTRACT_QUARTER, SEGetExtractTypeTypeFromString(W("quarter")));
    // WEEK_ISO is the text of a scalar function in the table below, yet it is no field that
    // EXTRACT accepts.
    EXPECT_EQ(SE_EXTRACT_INVALID, SEGetExtractTypeTypeFromString(W("WEEK_ISO")));
    EXPECT_EQ(SE_EXTRACT_INVALID, SEGetExtractTypeTypeFromString(vireo_wstring()));

    // The texts keep the digit of the enumerator: SE_FN_LOCATE2 reads "LOCATE2", not "LOCATE", so
    // they tell apart forms that share a base name.
    const struct
    {
        SEScalarFnID m_function;
        const char* m_text;
    } functions[] = {
        { SE_FN_ASCII, "ASCII" },        { SE_FN_CHAR, "CHAR" },          { SE_FN_INSERT, "INSERT" },
        { SE_FN_LOCATE2, "LOCATE2" },    { SE_FN_LOCATE3, "LOCATE3" },    { SE_FN_SUBSTRING3, "SUBSTRING3" },
        { SE_FN_SUBSTRING2, "SUBSTRING2" }, { SE_FN_CURRENT_TIME1, "CURRENT_TIME1" },
        { SE_FN_CURRENT_TIMESTAMP, "CURRENT_TIMESTAMP" }, { SE_FN_WEEK_ISO, "WEEK_ISO" },
        { SE_FN_RAND0, "RAND0" },        { SE_FN_RAND1, "RAND1" },        { SE_FN_NULL, "NULL" },
        { SE_FN_CAST, "CAST" },          { SE_FN_UPPER, "UPPER" },
    };
    for (const auto& row : functions)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_text, SEGetStringForScalarFn(row.m_function).GetAsUTF8());
    }
    // Pins the end of the enumeration. An enumerator added ahead of this one without a value of
    // its own moves the number and fails here, a prompt to give the new function its text as well.
    EXPECT_EQ(76, SE_FN_UNKNOWN);

    EXPECT_EQ("VAR", SEGetStringForAggrFn(SE_FUNCT_VAR).GetAsUTF8());
    EXPECT_EQ("STDDEV_POP", SEGetStringForAggrFn(SE_FUNCT_STDDEV_POP).GetAsUTF8());
    // Arithmetic texts are words in lower case. Comparisons have two texts each, from separate
    // functions: SE_COMP_NE is "<>" as an operator and "NE" as a name.
    EXPECT_EQ("negation", SEGetStringForArithmeticFn(SE_ARITH_NEGATION).GetAsUTF8());
    EXPECT_EQ("<>", SEGetOperatorStringForComparisonType(SE_COMP_NE).GetAsUTF8());
    EXPECT_EQ("NE", SEGetStringForComparisonType(SE_COMP_NE).GetAsUTF8());
    EXPECT_EQ("<=", SEGetOperatorStringForComparisonType(SE_COMP_LE).GetAsUTF8());
    EXPECT_EQ("GE", SEGetStringForComparisonType(SE_COMP_GE).GetAsUTF8());

    // Values without a text, or outside their enumeration.
    EXPECT_THROW(SEGetStringForScalarFn(SE_FN_EXTRACT), SEInvalidArgumentException);
    EXPECT_THROW(SEGetStringForScalarFn(SE_FN_UNKNOWN), SEInvalidArgumentException);
    // A value below the first enumerator must be refused like one past the last, so a lookup that
    // checks the upper bound alone is not enough.
    EXPECT_THROW(SEGetStringForScalarFn(static_cast<SEScalarFnID>(-1)), SEInvalidArgumentException);
    EXPECT_THROW(SEGetStringForAggrFn(SE_FUNCT_COUNT_STAR), SEInvalidArgumentException);
    EXPECT_THROW(SEGetStringForAggrFn(static_cast<SEAggrFunctionID>(10)), SEInvalidArgumentException);
    EXPECT_THROW(SEGetStringForArithmeticFn(static_cast<SEArithmeticExprType>(5)), SEInvalidArgumentException);
    EXPECT_THROW(SEGetStringForComparisonType(static_cast<SEComparisonType>(6)), SEInvalidArgumentException);
    EXPECT_THROW(SEGetOperatorStringForComparisonType(static_cast<SEComparisonType>(-1)),
                 SEInvalidArgumentException);
}

TEST(SENamesTest, ConstantsAndQualifiedNames)
{
    // With the flag true, empty parts still leave their separators: "" and "." and "" and "." and
    // "T" give "..T".
    EXPECT_EQ("..T", GetSchemaQualifiedNameForEntity(true, W(""), W(""), W("T"), W(".")).GetAsUTF8());
    EXPECT_EQ("c:s:T", GetSchemaQualifiedNameForEntity(true, W("c"), W("s"), W("T"), W(":")).GetAsUTF8());
    // With the flag false, the catalog, the schema and both separators are dropped, even though
    // the parts are filled.
    EXPECT_EQ("T", GetSchemaQualifiedNameForEntity(false, W("c"), W("s"), W("T"), W(".")).GetAsUTF8());

    EXPECT_EQ(65534, SE_MAX_COLUMN_NUMBER);
    // The invalid number is the largest 16-bit unsigned value, one above the highest valid column,
    // so it can't collide with a real column number.
    EXPECT_EQ(65535, SE_INVALID_COLUMN_NUMBER);
    // The comparison covers the order of the characters as well as the set.
    EXPECT_EQ(std::wstring(L" \r\f\n\t"), SE_WHITESPACE);
    // Several constants have names close to each other but different texts, such as
    // "multiplication" for SE_ARITH_MULTIPLY_STR and "multiply" for SE_MULTIPLY_STR. Swapping one
    // for the other compiles and changes what is printed.
    const struct
    {
        // Held by reference, so a row reads the constant itself and not a copy of it.
        const vireo_wstring& m_constant;
        const char* m_text;
    } rows[] = {
        { Q_NAME_SEPARATOR, "." },        { SE_CHARFN_STR, "CHAR" },
        { SE_INSERT_SCALAR_STR, "INSERT" }, { SE_WEEK_ISO_STR, "WEEK_ISO" },
        { SE_ARITH_MULTIPLY_STR, "multiplication" }, { SE_MULTIPLY_STR, "multiply" },
        { SE_BOOLEAN_STR, "boolean operation" }, { SE_UPSERT_STR, "UPSERT" },
        { SE_VARIANCE_POP_STR, "VAR_POP" }, { SE_SCALAR_INTERVAL_FRACTION, "SQL_TSI_FRAC_SECOND" },
        { SE_SCALAR_EXTRACT_DAYOFWEEK_STRING, "DAYOFWEEK" }, { SE_TYPETIMESTAMP_STR, "SQL_TYPE_TIMESTAMP" },
        { SE_SQL92_BIT_VARYING_STR, "BIT VARYING" }, { SE_SQL92_NCHAR_VARYING_STR, "NCHAR VARYING" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_text, row.m_constant.GetAsUTF8());
    }
}
