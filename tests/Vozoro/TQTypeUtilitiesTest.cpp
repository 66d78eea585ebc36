// Type names the service prints, to ODBC type codes and back.

#include <gtest/gtest.h>

#include <string>

#include "RUR/ErrorExpectations.h"
#include "Vozoro/TQTypeUtilities.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using RURTestHelpers::ExpectError;

namespace
{
    TEST(TQTypeUtilitiesTest, ColumnTypeNamesMapToSqlTypeCodes)
    {
        // Case does not matter, text from the first bracket on is ignored, and an unknown name
        // becomes character data. So timestamp(3) with time zone is a time stamp, while timestamp
        // with time zone, which has no bracket to cut at, matches no known name and gives 12.
        const struct
        {
            const char* m_name;
            // Moves the character codes alone: 12 becomes -9 and 1 becomes -8, while integer stays
            // 4.
            bool m_unicode;
            // Moves date from 91 to 9 and time stamp from 93 to 11.
            bool m_odbc2;
            vireo_int16 m_code;
        } rows[] = {
            {"decimal(10,2)", false, false, 3},
            {"boolean", false, false, -7},
            {"BIGINT", false, false, -5},
            {"int", false, false, 4},
            {"real", false, false, 7},
            {"float", false, false, 7},
            {"double", false, false, 8},
            {"varbinary", false, false, -3},
            {"timestamp", false, false, 93},
            {"timestamp", false, true, 11},
            {"timestamp(3)", false, false, 93},
            {"timestamp(3) with time zone", false, true, 11},
            {"date", false, false, 91},
            {"date", false, true, 9},
            // Names with no row are character data.
            {"timestamp with time zone", false, false, 12},
            {"row(a integer, b varchar)", false, false, 12},
            {"json", false, false, 12},
            {"time", false, false, 12},
            {"interval day to second", false, false, 12},
            {"char(3)", false, false, 1},
            {"array<int>", false, false, 12},
            {"json", true, false, -9},
            {"char(3)", true, false, -8},
            {"varchar", true, false, -9},
            {"array<int>", true, false, -9},
            {"integer", true, false, 4},
            {"date", true, false, 91},
        };
        VozoroSettings settings(nullptr, "");
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(row.m_name) + (row.m_unicode ? " unicode" : "") +
                         (row.m_odbc2 ? " odbc2" : ""));
            // Both flags are set for each row because the settings object is shared; a flag left
            // from the row before would change the code that comes out.
            settings.m_useSqlUnicodeTypes = row.m_unicode;
            settings.m_odbc2Behaviour = row.m_odbc2;
            EXPECT_EQ(row.m_code, TQTypeUtilities::MapVozoroTypeNameToSqlType(row.m_name, settings));
        }
    }

    TEST(TQTypeUtilitiesTest, SqlTypeNamesMapToCastTargets)
    {
        // The SQL_ and TYPE_ prefixes, the W of the wide types, the case and a length in
        // parentheses all drop out: SQL_WVARCHAR and VARCHAR(10) both give varchar.
        const struct
        {
            const char* m_name;
            const char* m_target;
        } rows[] = {
            {"SQL_WVARCHAR", "varchar"}, {"wvarchar", "varchar"}, {"VARCHAR(10)", "varchar"},
            {"sql_bit", "boolean"},      {"BIT", "boolean"},      {"SQL_TYPE_DATE", "date"},
            {"SQL_WCHAR", "char"},       {"TYPE_TIMESTAMP", "timestamp"},
            {"SQL_DECIMAL(10,2)", "decimal"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_target, TQTypeUtilities::MapSqlTypeNameToVozoroTypeName(row.m_name));
        }
        // The refusal names the type as the caller wrote it.
        for (const char* refused : {"SQL_NUMERIC", "SQL_TIME", "SQL_VARCHAR (20)", "SQL_INTEGER ",
                                    "SQL_GUID", "SQL_LONGVARCHAR", "row", "SQL_BINARY(4)"})
        {
            SCOPED_TRACE(refused);
            // Blanks are not trimmed: SQL_INTEGER with a blank at its end is refused, and the
            // error's parameter must carry that blank. The call sits in a lambda so that the
            // exception is raised inside ExpectError.
            ExpectError([&] { TQTypeUtilities::MapSqlTypeNameToVozoroTypeName(refused); },
                        {"HY004", 101, "TQInvalidSqlType", {refused}});
        }
    }

    TEST(TQTypeUtilitiesTest, NamesAreCutAndRectified)
    {
        // The cut is made at the first ( or <, whatever follows, and nothing else changes: Varchar
        // (3) with a blank in front keeps its capital and both blanks.
        const struct
        {
            const char* m_name;
            const char* m_canonical;
        } cuts[] = {
            {"array<row(a int)>", "array"}, {"decimal(10,2)", "decimal"}, {"map<varchar(3),int>", "map"},
            {"timestamp(3) with time zone", "timestamp"}, {" Varchar (3)", " Varchar "}, {"json", "json"},
            {"", ""},
        };
        for (const auto& cut : cuts)
        {
            SCOPED_TRACE(cut.m_name);
            EXPECT_EQ(cut.m_canonical, TQTypeUtilities::CanonicalizeTypeName(cut.m_name));
        }

        EXPECT_EQ("integer", TQTypeUtilities::RectifyTypeName("INT"));
        EXPECT_EQ("varbinary", TQTypeUtilities::RectifyTypeName("binary"));
        EXPECT_EQ("struct", TQTypeUtilities::RectifyTypeName("row"));
        // A name that needs no replacement comes back in the case it was given.
        EXPECT_EQ("Integer", TQTypeUtilities::RectifyTypeName("Integer"));
        // Above 65535 a varchar is reported as string; 65535 itself is still a varchar. The rule
        // does not touch char, which keeps its name at 70000, and a negative length does not count
        // as too long.
        EXPECT_EQ("string", TQTypeUtilities::RectifyTypeName("varchar", 70000));
        EXPECT_EQ("string", TQTypeUtilities::RectifyTypeName("VARCHAR", 70000));
        EXPECT_EQ("varchar", TQTypeUtilities::RectifyTypeName("varchar", 65535));
        EXPECT_EQ("char", TQTypeUtilities::RectifyTypeName("char", 70000));
        EXPECT_EQ("varchar", TQTypeUtilities::RectifyTypeName("varchar", -70000));
    }

    TEST(TQTypeUtilitiesTest, CharacterAndComplexTypesAreRecognised)
    {
        for (const char* name : {"char", "WCHAR", "varchar", "wvarchar", "sql_char", "SQL_WCHAR",
                                 "SQL_VARCHAR", "SQL_WVARCHAR"})
        {
            SCOPED_TRACE(name);
            EXPECT_TRUE(TQTypeUtilities::IsCharacterType(name));
            EXPECT_FALSE(TQTypeUtilities::IsComplexType(name));
        }
        // A name must be cut to its bare form before it is asked about, since varchar(3) is not
        // recognised. The name string is no character type in this sense either.
        for (const char* name : {"string", "varchar(3)", "json", ""})
        {
            SCOPED_TRACE(name);
            EXPECT_FALSE(TQTypeUtilities::IsCharacterType(name));
        }
        for (const char* name : {"array", "MAP", "struct", "row"})
        {
            SCOPED_TRACE(name);
            EXPECT_TRUE(TQTypeUtilities::IsComplexType(name));
        }
        // Here too the element type has to be cut off before asking.
        EXPECT_FALSE(TQTypeUtilities::IsComplexType("array<int>"));
        EXPECT_EQ(1, TQTypeUtilities::GetDefaultCharacterLength("SQL_WCHAR"));
        EXPECT_EQ(65535, TQTypeUtilities::GetDefaultCharacterLength("varchar"));
        // A name that is no character type gets the varchar default as well, so the result does
        // not tell whether the type is one.
        EXPECT_EQ(65535, TQTypeUtilities::GetDefaultCharacterLength("integer"));
    }

    TEST(TQTypeUtilitiesTest, DeclaredLengthsPrecisionsAndScalesAreRead)
    {
        // A length that cannot be read gives the type's default, and a name that is no character
        // type gives -1. Unreadable are letters, an empty or unclosed pair of parentheses, a blank
        // before the digits and a number too large for 32 bits: SQL_CHAR(99999999999) falls back
        // to 1.
        const struct
        {
            const char* m_name;
            vireo_int32 m_length;
        } lengths[] = {
            {"varchar(20)", 20}, {"char", 1},     {"varchar", 65535}, {"varchar(abc)", 65535},
            {"varchar(20", 65535}, {"integer", -1}, {"CHAR(10)", 10},  {"varchar()", 65535},
            {"varchar( 20)", 65535}, {"SQL_CHAR(99999999999)", 1},
        };
        for (const auto& row : lengths)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_length, TQTypeUtilities::ExtractCharacterColMaxLen(row.m_name));
        }

        const struct
        {
            const char* m_name;
            vireo_int16 m_precision;
            vireo_int16 m_scale;
        } decimals[] = {
            {"decimal", 38, 0},         {"decimal(10)", 38, 0},   {"DECIMAL(12,4)", 12, 4},
            {"decimal(10,2)", 10, 2},   {"SQL_DECIMAL(5,1)", 5, 1},
            // The precision is kept when only the scale fails to parse.
            {"decimal(10, 2)", 10, 0},  {"decimal(x,2)", 38, 0},  {"integer(10,2)", 38, 0},
            {"decimal(10,2", 38, 0},
        };
        for (const auto& row : decimals)
        {
            SCOPED_TRACE(row.m_name);
            // Set before the call, because a name without a readable pair has to end with these
            // defaults: decimal(10) gives 38, not 10. In decimal(10, 2) the 10 is stored, then the
            // blank stops the scale, which stays 0.
            vireo_int16 precision = 38;
            vireo_int16 scale = 0;
            TQTypeUtilities::ExtractDecimalPrecisionAndScale(row.m_name, precision, scale);
            EXPECT_EQ(row.m_precision, precision);
            EXPECT_EQ(row.m_scale, scale);
        }
    }

    TEST(TQTypeUtilitiesTest, UserDefinedTypeCodesComeFromCaseSensitivePrefixes)
    {
        // Only the start of the name counts, and its case does too: rowid is taken for a row and
        // gives 16388, while ARRAY in capitals gives 0, the answer for a name with none of the
        // prefixes.
        const struct
        {
            const wchar_t* m_name;
            vireo_int16 m_code;
        } rows[] = {
            {L"array<int>", 16385}, {L"map<varchar,int>", 16386}, {L"struct<a:int>", 16387},
            {L"rowid", 16388},      {L"row(a integer)", 16388},   {L"ARRAY<int>", 0},
            {L"varchar", 0},        {L"", 0},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(vireo_wstring(row.m_name).GetAsUTF8());
            EXPECT_EQ(row.m_code, TQTypeUtilities::GetUserDefinedDataType(vireo_wstring(row.m_name)));
        }
    }
}

namespace
{
    std::string Described(const TQTypeUtilities::ColumnType& in_type)
    {
        // Precision and scale are added for decimal (3) alone, so the table does not check them
        // for other types. A decimal(18,4) reads 3 decimal -1 18,4, and text without a length
        // reads 12 string 300 unbounded.
        return std::to_string(in_type.m_sqlType) + " " + in_type.m_typeName + " " + std::to_string(in_type.m_length) +
               (in_type.m_isUnbounded ? " unbounded" : "") +
               ((3 == in_type.m_sqlType)
                    ? " " + std::to_string(in_type.m_precision) + "," + std::to_string(in_type.m_scale)
                    : "");
    }

    // A column is described alike wherever it is met: from its type text in
    // a catalog, and as a result column of that type, which the service
    // writes either bare with a precision and scale (varchar, 30) or as the
    // catalog did. Text of no length, and a name the driver does not know,
    // is text of StringColumnLength characters, never of a length below 1.
    TEST(TQTypeUtilitiesTest, AColumnIsDescribedAlikeInCatalogsAndResults)
    {
        VozoroSettings settings(nullptr, "");
        // The three settings differ, so the length in a description tells which one it came from:
        // 300 for text and unknown names, 2000 for array, map and row, 4000 for binary.
        settings.m_stringColumnLength = 300;
        settings.m_complexTypeColumnLength = 2000;
        settings.m_binaryColumnLength = 4000;
        const struct
        {
            // Blanks are allowed here, unlike in ExtractDecimalPrecisionAndScale as tested above:
            // numeric( 18 , 4 ) and decimal(10, 2) give both of their numbers.
            const char* m_catalogText;
            const char* m_resultType;
            // A varchar without a length arrives with 2147483647, the largest 32-bit value. With 0
            // the numbers in the type text still count: character varying(20) gives 20 and
            // numeric(10,2) gives 10,2.
            vireo_int32 m_resultPrecision;
            vireo_int32 m_resultScale;
            // The length is -1 where the type has none. varchar(70000) becomes string but keeps
            // its length and is not unbounded, whereas varchar(0) counts as having no length and
            // char(0) is raised to 1. For time, precision 3 gives 12 characters and precision 6
            // gives 15, one more for each further digit.
            const char* m_described;
        } rows[] = {
            { "varchar", "varchar", 2147483647, 0, "12 string 300 unbounded" },
            { "string", "varchar", 2147483647, 0, "12 string 300 unbounded" },
            { "string", "string", 2147483647, 0, "12 string 300 unbounded" },
            { "varchar(30)", "varchar", 30, 0, "12 varchar 30" },
            { "varchar(30)", "varchar(30)", 30, 0, "12 varchar 30" },
            { "varchar(65535)", "varchar", 65535, 0, "12 varchar 65535" },
            { "varchar(70000)", "varchar", 70000, 0, "12 string 70000" },
            { "char(5)", "char", 5, 0, "1 char 5" },
            { "char", "char", 1, 0, "1 char 1" },
            { "varchar(0)", "varchar", 0, 0, "12 string 300 unbounded" },
            { "char(0)", "char", 0, 0, "1 char 1" },
            { "decimal(18,4)", "decimal", 18, 4, "3 decimal -1 18,4" },
            { "decimal(18,4)", "decimal(18,4)", 18, 4, "3 decimal -1 18,4" },
            { "decimal", "decimal", 38, 0, "3 decimal -1 38,0" },
            { "array<int>", "array", 0, 0, "12 array 2000 unbounded" },
            { "array<int>", "array<int>", 0, 0, "12 array 2000 unbounded" },
            { "map<string,int>", "map", 0, 0, "12 map 2000 unbounded" },
            { "row(a int)", "row", 0, 0, "12 struct 2000 unbounded" },
            { "varbinary", "varbinary", 0, 0, "-3 varbinary 4000 unbounded" },
            { "binary", "varbinary", 2147483647, 0, "-3 varbinary 4000 unbounded" },
            { "int", "integer", 10, 0, "4 integer -1" },
            { "real", "real", 17, 0, "7 real -1" },
            { "timestamp", "timestamp", 3, 0, "93 timestamp -1" },
            { "time", "time", 3, 0, "12 time 12" },
            { "time(6)", "time", 6, 0, "12 time 15" },
            { "timestamp with time zone", "timestamp with time zone", 3, 0, "12 timestamp with time zone 27" },
            // The standard spellings the service keeps as they were
            // written are the types they name, with or without a
            // precision of the service's.
            { "double precision", "double precision", 0, 0, "8 double -1" },
            { "double precision", "double precision", 17, 0, "8 double -1" },
            { "DOUBLE  PRECISION", "Double Precision", 0, 0, "8 double -1" },
            { "text", "text", 0, 0, "12 string 300 unbounded" },
            { "TEXT", "text", 2147483647, 0, "12 string 300 unbounded" },
            { "numeric(10,2)", "numeric(10,2)", 10, 2, "3 decimal -1 10,2" },
            { "numeric(10,2)", "numeric(10,2)", 0, 0, "3 decimal -1 10,2" },
            { "numeric( 18 , 4 )", "numeric(18,4)", 0, 0, "3 decimal -1 18,4" },
            { "numeric", "numeric", 0, 0, "3 decimal -1 38,0" },
            { "decimal(10, 2)", "decimal(10, 2)", 0, 0, "3 decimal -1 10,2" },
            { "decimal(10, 2)", "decimal", 10, 2, "3 decimal -1 10,2" },
            { "integer", "integer", 10, 0, "4 integer -1" },
            { "character varying(20)", "character varying(20)", 20, 0, "12 varchar 20" },
            { "character varying(20)", "character varying(20)", 0, 0, "12 varchar 20" },
            { "character varying ( 20 )", "varchar", 20, 0, "12 varchar 20" },
            { "character varying", "character varying", 0, 0, "12 string 300 unbounded" },
            { "character(3)", "character(3)", 3, 0, "1 char 3" },
            { "character", "character", 0, 0, "1 char 1" },
            { "bit", "bit", 0, 0, "-7 boolean -1" },
            // Names the driver does not know.
            { "ipaddress", "ipaddress", 7, 0, "12 ipaddress 300 unbounded" },
            { "text(5)", "text(5)", 0, 0, "12 text 300 unbounded" },
            { "double", "double", 0, 0, "8 double -1" },
            { "doubleprecision", "doubleprecision", 0, 0, "12 doubleprecision 300 unbounded" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(row.m_catalogText) + " against " + row.m_resultType);
            // NO_PRECISION leaves the type text as the one source of numbers, so varchar(30) has
            // to yield its 30 by itself.
            EXPECT_EQ(row.m_described,
                      Described(TQTypeUtilities::DescribeColumnType(row.m_catalogText, TQTypeUtilities::NO_PRECISION,
                                                                    0, settings)));
            // The same description has to come out when the numbers arrive apart from the name, as
            // with varchar and 30.
            EXPECT_EQ(row.m_described,
                      Described(TQTypeUtilities::DescribeColumnType(row.m_resultType, row.m_resultPrecision,
                                                                    row.m_resultScale, settings)));
        }

        // Unicode types: the codes change, nothing else.
        settings.m_useSqlUnicodeTypes = true;
        // Name, length and the unbounded mark are those of the varchar row above; only 12 has
        // become -9.
        EXPECT_EQ("-9 string 300 unbounded",
                  Described(TQTypeUtilities::DescribeColumnType("varchar", TQTypeUtilities::NO_PRECISION, 0, settings)));
        EXPECT_EQ("-8 char 5", Described(TQTypeUtilities::DescribeColumnType("char", 5, 0, settings)));
        EXPECT_EQ("-9 string 300 unbounded",
                  Described(TQTypeUtilities::DescribeColumnType("text", TQTypeUtilities::NO_PRECISION, 0, settings)));
        // A standard spelling takes the code of the type it names: character(3) is a char of
        // length 3 and so gets -8, not -9.
        EXPECT_EQ("-8 char 3",
                  Described(TQTypeUtilities::DescribeColumnType("character(3)", TQTypeUtilities::NO_PRECISION, 0,
                                                                settings)));
    }
}
