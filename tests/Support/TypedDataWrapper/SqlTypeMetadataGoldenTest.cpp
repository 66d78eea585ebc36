/*
 * Pins down the complete default description of each supported SQL type code in one table and
 * compares both the metadata factory and the type utilities with it. One test checks the table
 * itself for its size and for repeated codes, the next walks the rows and queries a new metadata
 * object and the utilities for each, and the last covers a code that has no row. FlagsOf condenses
 * the type predicates of a metadata object into a short string, so that a row can state them all
 * at once. The tests share only the constant table.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SupportException.h"

using namespace Vireo::Support;

// Every SQL type code with the description the factory gives it (signed,
// owned buffer, UTF-8 narrow and UTF-16LE wide characters) and what the type
// utilities say of the same code. Written out by hand from the type tables,
// not from the code.
namespace
{
    // The fields up to m_intervalCode describe the metadata object; those from m_zuzSigned on hold
    // answers of the utilities. The rows are positional initializers, so a field added or moved
    // here has to be added or moved in each row as well.
    struct GoldenRow
    {
        // Used only to label failures; it is not compared with any result.
        const char* m_name;
        vireo_int16 m_sqlType;
        // Several codes can share one value: 9 and 91 both map to ZUZ_SQL_TYPE_DATE, so it cannot
        // serve as the key of a row.
        ZUZType m_zuzType;
        vireo_uint64 m_columnSize;
        vireo_uint64 m_displaySize;
        // Not always the size of a binary value: INTEGER has 4, but BIGINT has 20, the same as its
        // display size.
        vireo_uint64 m_octetLength;
        vireo_int16 m_precision;
        vireo_int32 m_radix;
        // 1 for the character and binary types and for the unknown code, 19 for BIGINT and 0 in
        // the other rows.
        vireo_uint64 m_length;
        // Compared with GetIntervalPrecision(); 2 for the interval types and 0 elsewhere.
        vireo_int32 m_leadingPrecision;
        // C character, W wide character, B binary, L long data, E exact
        // numeric, I integer, A approximate numeric, D date/time, T time or
        // timestamp, V interval.
        const char* m_flags;
        // The two names differ only for the integer types, where the local one also carries the
        // sign: TINYINT against STINYINT.
        const char* m_typeName;
        const char* m_localTypeName;
        const char* m_literalPrefix;
        const char* m_literalSuffix;
        // True for each type that is not a number, and also for BIT, although the objects are
        // created with the unsigned flag false.
        bool m_isUnsigned;
        // 9 for the date and time types and 10 for the intervals; in the other rows it repeats the
        // type code.
        vireo_int16 m_verboseType;
        // Tells apart the types that share a verbose type. For intervals it is the code less 100,
        // so 110 gives 10; dates, times and timestamps give 1, 2 and 3 under their older and newer
        // codes alike.
        vireo_int16 m_intervalCode;
        // The type utilities on the same code.
        ZUZType m_zuzSigned;
        // Differs from the signed value in the four integer rows only, and the same goes for the
        // pair of DBTYPE fields below.
        ZUZType m_zuzUnsigned;
        vireo_uint16 m_dbTypeSigned;
        vireo_uint16 m_dbTypeUnsigned;
        // Can differ from m_columnSize, since the utilities report 0 where the factory has a
        // default: 0 against 26 for a timestamp, and 0 against 15 for FLOAT, though DOUBLE has 15
        // in both.
        vireo_uint64 m_utilityColumnSize; // the unsigned flag false
        // Unique in each row, even where two codes share a ZUZ type, which is what lets the name
        // lead back to the code.
        const char* m_sqlTypeName;
    };

    // Interval column sizes add up from their parts. DAY_TO_SECOND has 2 digits of days, 9
    // characters for a space and hh:mm:ss, and 7 for the point and six digits, 18 in all. The
    // display size of an interval is always one more, here 19.
    const GoldenRow GOLDEN[] = {
        { "unknown", 0, ZUZ_SQL_NOTYPE, 0, 0, 0, 1, 0, 1, 0, "", "", "", "", "", true, 0, 0, ZUZ_SQL_NOTYPE, ZUZ_SQL_NOTYPE, 0, 0, 0, "UNKNOWN" },
        { "CHAR", 1, ZUZ_SQL_CHAR, 1, 1, 1, 0, 0, 1, 0, "C", "CHAR", "CHAR", "'", "'", true, 1, 0, ZUZ_SQL_CHAR, ZUZ_SQL_CHAR, 129, 129, 0, "SQL_CHAR" },
        { "VARCHAR", 12, ZUZ_SQL_VARCHAR, 1, 1, 1, 0, 0, 1, 0, "C", "VARCHAR", "VARCHAR", "'", "'", true, 12, 0, ZUZ_SQL_VARCHAR, ZUZ_SQL_VARCHAR, 129, 129, 0, "SQL_VARCHAR" },
        { "LONGVARCHAR", -1, ZUZ_SQL_LONGVARCHAR, 1, 1, 1, 0, 0, 1, 0, "CL", "LONGVARCHAR", "LONGVARCHAR", "'", "'", true, -1, 0, ZUZ_SQL_LONGVARCHAR, ZUZ_SQL_LONGVARCHAR, 129, 129, 0, "SQL_LONGVARCHAR" },
        { "WCHAR", -8, ZUZ_SQL_WCHAR, 1, 1, 2, 0, 0, 1, 0, "W", "WCHAR", "WCHAR", "'", "'", true, -8, 0, ZUZ_SQL_WCHAR, ZUZ_SQL_WCHAR, 130, 130, 0, "SQL_WCHAR" },
        { "WVARCHAR", -9, ZUZ_SQL_WVARCHAR, 1, 1, 2, 0, 0, 1, 0, "W", "WVARCHAR", "WVARCHAR", "'", "'", true, -9, 0, ZUZ_SQL_WVARCHAR, ZUZ_SQL_WVARCHAR, 130, 130, 0, "SQL_WVARCHAR" },
        { "WLONGVARCHAR", -10, ZUZ_SQL_WLONGVARCHAR, 1, 1, 2, 0, 0, 1, 0, "WL", "WLONGVARCHAR", "WLONGVARCHAR", "'", "'", true, -10, 0, ZUZ_SQL_WLONGVARCHAR, ZUZ_SQL_WLONGVARCHAR, 130, 130, 0, "SQL_WLONGVARCHAR" },
        { "BIT", -7, ZUZ_SQL_BIT, 1, 1, 1, 1, 0, 0, 0, "", "BIT", "BIT", "", "", true, -7, 0, ZUZ_SQL_BIT, ZUZ_SQL_BIT, 11, 11, 1, "SQL_BIT" },
        { "BINARY", -2, ZUZ_SQL_BINARY, 1, 2, 1, 0, 0, 1, 0, "B", "BINARY", "BINARY", "0x", "", true, -2, 0, ZUZ_SQL_BINARY, ZUZ_SQL_BINARY, 128, 128, 0, "SQL_BINARY" },
        { "VARBINARY", -3, ZUZ_SQL_VARBINARY, 1, 2, 1, 0, 0, 1, 0, "B", "VARBINARY", "VARBINARY", "0x", "", true, -3, 0, ZUZ_SQL_VARBINARY, ZUZ_SQL_VARBINARY, 128, 128, 0, "SQL_VARBINARY" },
        { "LONGVARBINARY", -4, ZUZ_SQL_LONGVARBINARY, 1, 2, 1, 0, 0, 1, 0, "BL", "LONGVARBINARY", "LONGVARBINARY", "0x", "", true, -4, 0, ZUZ_SQL_LONGVARBINARY, ZUZ_SQL_LONGVARBINARY, 128, 128, 0, "SQL_LONGVARBINARY" },
        { "NUMERIC", 2, ZUZ_SQL_NUMERIC, 38, 40, 40, 38, 10, 0, 0, "E", "NUMERIC", "NUMERIC", "", "", false, 2, 0, ZUZ_SQL_NUMERIC, ZUZ_SQL_NUMERIC, 131, 131, 0, "SQL_NUMERIC" },
        { "DECIMAL", 3, ZUZ_SQL_DECIMAL, 38, 136, 136, 38, 10, 0, 0, "E", "DECIMAL", "DECIMAL", "", "", false, 3, 0, ZUZ_SQL_DECIMAL, ZUZ_SQL_DECIMAL, 14, 14, 0, "SQL_DECIMAL" },
        { "TINYINT", -6, ZUZ_SQL_STINYINT, 3, 4, 1, 3, 10, 0, 0, "I", "TINYINT", "STINYINT", "", "", false, -6, 0, ZUZ_SQL_STINYINT, ZUZ_SQL_UTINYINT, 16, 17, 3, "SQL_TINYINT" },
        { "SMALLINT", 5, ZUZ_SQL_SSMALLINT, 5, 6, 2, 5, 10, 0, 0, "I", "SMALLINT", "SSMALLINT", "", "", false, 5, 0, ZUZ_SQL_SSMALLINT, ZUZ_SQL_USMALLINT, 2, 18, 5, "SQL_SMALLINT" },
        { "INTEGER", 4, ZUZ_SQL_SINTEGER, 10, 11, 4, 10, 10, 0, 0, "I", "INTEGER", "SINTEGER", "", "", false, 4, 0, ZUZ_SQL_SINTEGER, ZUZ_SQL_UINTEGER, 3, 19, 10, "SQL_INTEGER" },
        { "BIGINT", -5, ZUZ_SQL_SBIGINT, 19, 20, 20, 19, 10, 19, 0, "I", "BIGINT", "SBIGINT", "", "", false, -5, 0, ZUZ_SQL_SBIGINT, ZUZ_SQL_UBIGINT, 20, 21, 19, "SQL_BIGINT" },
        { "REAL", 7, ZUZ_SQL_REAL, 7, 14, 4, 24, 2, 0, 0, "A", "REAL", "REAL", "", "", false, 7, 0, ZUZ_SQL_REAL, ZUZ_SQL_REAL, 4, 4, 7, "SQL_REAL" },
        { "FLOAT", 6, ZUZ_SQL_FLOAT, 15, 24, 8, 53, 2, 0, 0, "A", "FLOAT", "FLOAT", "", "", false, 6, 0, ZUZ_SQL_FLOAT, ZUZ_SQL_FLOAT, 4, 4, 0, "SQL_FLOAT" },
        { "DOUBLE", 8, ZUZ_SQL_DOUBLE, 15, 24, 8, 53, 2, 0, 0, "A", "DOUBLE", "DOUBLE", "", "", false, 8, 0, ZUZ_SQL_DOUBLE, ZUZ_SQL_DOUBLE, 5, 5, 15, "SQL_DOUBLE" },
        { "DATE", 9, ZUZ_SQL_TYPE_DATE, 10, 10, 6, 0, 0, 0, 0, "D", "DATE", "DATE", "'", "'", true, 9, 1, ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_DATE, 133, 133, 10, "SQL_DATE" },
        { "TYPE_DATE", 91, ZUZ_SQL_TYPE_DATE, 10, 10, 6, 0, 0, 0, 0, "D", "TYPE_DATE", "TYPE_DATE", "'", "'", true, 9, 1, ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_DATE, 133, 133, 10, "SQL_TYPE_DATE" },
        { "TIME", 10, ZUZ_SQL_TYPE_TIME, 8, 8, 6, 0, 0, 0, 0, "DT", "TIME", "TIME", "'", "'", true, 9, 2, ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIME, 134, 134, 0, "SQL_TIME" },
        { "TYPE_TIME", 92, ZUZ_SQL_TYPE_TIME, 8, 8, 6, 0, 0, 0, 0, "DT", "TYPE_TIME", "TYPE_TIME", "'", "'", true, 9, 2, ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIME, 134, 134, 0, "SQL_TYPE_TIME" },
        { "TIMESTAMP", 11, ZUZ_SQL_TYPE_TIMESTAMP, 26, 26, 16, 6, 0, 0, 0, "DT", "TIMESTAMP", "TIMESTAMP", "'", "'", true, 9, 3, ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP, 135, 135, 0, "SQL_TIMESTAMP" },
        { "TYPE_TIMESTAMP", 93, ZUZ_SQL_TYPE_TIMESTAMP, 26, 26, 16, 6, 0, 0, 0, "DT", "TYPE_TIMESTAMP", "TYPE_TIMESTAMP", "'", "'", true, 9, 3, ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP, 135, 135, 0, "SQL_TYPE_TIMESTAMP" },
        { "GUID", -11, ZUZ_SQL_GUID, 36, 36, 16, 0, 0, 0, 0, "", "GUID", "GUID", "", "", true, -11, 0, ZUZ_SQL_GUID, ZUZ_SQL_GUID, 72, 72, 36, "SQL_GUID" },
        { "INTERVAL_YEAR", 101, ZUZ_SQL_INTERVAL_YEAR, 2, 3, 34, 0, 0, 0, 2, "V", "INTERVAL_YEAR", "INTERVAL_YEAR", "", "", true, 10, 1, ZUZ_SQL_INTERVAL_YEAR, ZUZ_SQL_INTERVAL_YEAR, 3, 3, 2, "SQL_INTERVAL_YEAR" },
        { "INTERVAL_MONTH", 102, ZUZ_SQL_INTERVAL_MONTH, 2, 3, 34, 0, 0, 0, 2, "V", "INTERVAL_MONTH", "INTERVAL_MONTH", "", "", true, 10, 2, ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_MONTH, 3, 3, 2, "SQL_INTERVAL_MONTH" },
        { "INTERVAL_DAY", 103, ZUZ_SQL_INTERVAL_DAY, 2, 3, 34, 0, 0, 0, 2, "V", "INTERVAL_DAY", "INTERVAL_DAY", "", "", true, 10, 3, ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_DAY, 3, 3, 2, "SQL_INTERVAL_DAY" },
        { "INTERVAL_HOUR", 104, ZUZ_SQL_INTERVAL_HOUR, 2, 3, 34, 0, 0, 0, 2, "V", "INTERVAL_HOUR", "INTERVAL_HOUR", "", "", true, 10, 4, ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_HOUR, 3, 3, 2, "SQL_INTERVAL_HOUR" },
        { "INTERVAL_MINUTE", 105, ZUZ_SQL_INTERVAL_MINUTE, 2, 3, 34, 0, 0, 0, 2, "V", "INTERVAL_MINUTE", "INTERVAL_MINUTE", "", "", true, 10, 5, ZUZ_SQL_INTERVAL_MINUTE, ZUZ_SQL_INTERVAL_MINUTE, 3, 3, 2, "SQL_INTERVAL_MINUTE" },
        { "INTERVAL_SECOND", 106, ZUZ_SQL_INTERVAL_SECOND, 9, 10, 34, 6, 0, 0, 2, "V", "INTERVAL_SECOND", "INTERVAL_SECOND", "", "", true, 10, 6, ZUZ_SQL_INTERVAL_SECOND, ZUZ_SQL_INTERVAL_SECOND, 129, 129, 9, "SQL_INTERVAL_SECOND" },
        { "INTERVAL_YEAR_TO_MONTH", 107, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 5, 6, 34, 0, 0, 0, 2, "V", "INTERVAL_YEAR_TO_MONTH", "INTERVAL_YEAR_TO_MONTH", "", "", true, 10, 7, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 129, 129, 5, "SQL_INTERVAL_YEAR_TO_MONTH" },
        { "INTERVAL_DAY_TO_HOUR", 108, ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 5, 6, 34, 0, 0, 0, 2, "V", "INTERVAL_DAY_TO_HOUR", "INTERVAL_DAY_TO_HOUR", "", "", true, 10, 8, ZUZ_SQL_INTERVAL_DAY_TO_HOUR, ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 129, 129, 5, "SQL_INTERVAL_DAY_TO_HOUR" },
        { "INTERVAL_DAY_TO_MINUTE", 109, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, 8, 9, 34, 0, 0, 0, 2, "V", "INTERVAL_DAY_TO_MINUTE", "INTERVAL_DAY_TO_MINUTE", "", "", true, 10, 9, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, 129, 129, 8, "SQL_INTERVAL_DAY_TO_MINUTE" },
        { "INTERVAL_DAY_TO_SECOND", 110, ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 18, 19, 34, 6, 0, 0, 2, "V", "INTERVAL_DAY_TO_SECOND", "INTERVAL_DAY_TO_SECOND", "", "", true, 10, 10, ZUZ_SQL_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 129, 129, 18, "SQL_INTERVAL_DAY_TO_SECOND" },
        { "INTERVAL_HOUR_TO_MINUTE", 111, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, 5, 6, 34, 0, 0, 0, 2, "V", "INTERVAL_HOUR_TO_MINUTE", "INTERVAL_HOUR_TO_MINUTE", "", "", true, 10, 11, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, 129, 129, 5, "SQL_INTERVAL_HOUR_TO_MINUTE" },
        { "INTERVAL_HOUR_TO_SECOND", 112, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, 15, 16, 34, 6, 0, 0, 2, "V", "INTERVAL_HOUR_TO_SECOND", "INTERVAL_HOUR_TO_SECOND", "", "", true, 10, 12, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, 129, 129, 15, "SQL_INTERVAL_HOUR_TO_SECOND" },
        { "INTERVAL_MINUTE_TO_SECOND", 113, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, 12, 13, 34, 6, 0, 0, 2, "V", "INTERVAL_MINUTE_TO_SECOND", "INTERVAL_MINUTE_TO_SECOND", "", "", true, 10, 13, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, 129, 129, 12, "SQL_INTERVAL_MINUTE_TO_SECOND" },
    };

    // The order of the tests fixes the order of the letters, and rows are compared as whole
    // strings, so a long wide type must read WL and a time DT. A type that answers yes to no
    // predicate, such as BIT or GUID, gives an empty string.
    std::string FlagsOf(const SqlTypeMetadata& in_metadata)
    {
        std::string flags;
        // Narrow types only: WCHAR has W without C in the table, so this predicate must answer
        // false for wide types.
        if (in_metadata.IsCharacterType()) flags += 'C';
        if (in_metadata.IsWideCharacterType()) flags += 'W';
        if (in_metadata.IsBinaryType()) flags += 'B';
        if (in_metadata.IsLOBType()) flags += 'L';
        if (in_metadata.IsExactNumericType()) flags += 'E';
        if (in_metadata.IsIntegerType()) flags += 'I';
        if (in_metadata.IsApproximateNumericType()) flags += 'A';
        if (in_metadata.IsDatetimeType()) flags += 'D';
        if (in_metadata.IsTimeType()) flags += 'T';
        if (in_metadata.IsIntervalType()) flags += 'V';
        return flags;
    }
}

// Guards the table, since a code entered twice in place of another would leave the count right and
// a type untested.
TEST(SqlTypeMetadataGolden, EveryCodeHasOneRowAndTheRowsAreDistinct)
{
    // 39 named codes and the unknown code.
    ASSERT_EQ(40u, sizeof(GOLDEN) / sizeof(GOLDEN[0]));
    for (std::size_t i = 0; i < sizeof(GOLDEN) / sizeof(GOLDEN[0]); ++i)
    {
        // Starting at i + 1 compares each pair once and never a row with itself.
        for (std::size_t j = i + 1; j < sizeof(GOLDEN) / sizeof(GOLDEN[0]); ++j)
        {
            EXPECT_NE(GOLDEN[i].m_sqlType, GOLDEN[j].m_sqlType) << GOLDEN[i].m_name;
        }
    }
}

// A failed EXPECT lets the remaining rows run, so one pass shows every row that disagrees.
TEST(SqlTypeMetadataGolden, FactoryAndUtilitiesAgreeWithTheTable)
{
    // Declared before the factory, which is given its address, so that it is destroyed after it.
    SqlDataTypeUtilities utilities;
    SqlTypeMetadataFactory factory(&utilities, ENC_UTF8, ENC_UTF16_LE);
    for (const GoldenRow& row : GOLDEN)
    {
        // Adds the row's name to each failure reported in this iteration; without it the shared
        // EXPECT lines would not tell which code failed.
        SCOPED_TRACE(row.m_name);
        // The call hands back a raw pointer; the unique_ptr takes it over and frees it at the end
        // of the iteration, while the factory is still alive.
        const std::unique_ptr<SqlTypeMetadata> m(
            factory.CreateNewSqlTypeMetadata(row.m_sqlType, false, ZUZ_BUFFER_OWNED));
        // A null pointer ends the whole test here, before the checks below could dereference it.
        ASSERT_TRUE(m);
        EXPECT_EQ(row.m_sqlType, m->GetSqlType());
        EXPECT_EQ(row.m_zuzType, m->GetZUZType());
        EXPECT_EQ(row.m_columnSize, m->GetColumnSize());
        EXPECT_EQ(row.m_displaySize, m->GetDisplaySize());
        EXPECT_EQ(row.m_octetLength, m->GetOctetLength());
        EXPECT_EQ(row.m_precision, m->GetPrecision());
        // Scale has no column in the table because it is 0 for each code; user data type and fixed
        // precision scale are likewise checked against constants.
        EXPECT_EQ(0, m->GetScale());
        EXPECT_EQ(row.m_radix, m->GetNumPrecRadix());
        EXPECT_EQ(row.m_length, m->GetLength());
        EXPECT_EQ(row.m_leadingPrecision, m->GetIntervalPrecision());
        EXPECT_EQ(row.m_flags, FlagsOf(*m));
        EXPECT_EQ(row.m_typeName, m->GetTypeName().GetAsUTF8());
        EXPECT_EQ(row.m_localTypeName, m->GetLocalTypeName().GetAsUTF8());
        EXPECT_EQ(row.m_literalPrefix, m->GetLiteralPrefix().GetAsUTF8());
        EXPECT_EQ(row.m_literalSuffix, m->GetLiteralSuffix().GetAsUTF8());
        // Even types whose prefix is "" must hold an empty string and not a null one.
        EXPECT_FALSE(m->GetLiteralPrefix().IsNull());
        EXPECT_EQ(row.m_isUnsigned, m->IsUnsigned());
        EXPECT_EQ(row.m_verboseType, m->GetVerboseType());
        EXPECT_EQ(row.m_intervalCode, m->GetIntervalCode());
        EXPECT_EQ(0, m->GetUserDataType());
        EXPECT_FALSE(m->IsFixedPrecScale());
        EXPECT_EQ(ZUZ_BUFFER_OWNED, m->GetBufferOwnership());
        // Derived from the flags so that the row need not repeat it. Types without characters,
        // such as INTEGER, report the narrow encoding.
        const bool isWide = (std::string::npos != std::string(row.m_flags).find('W'));
        EXPECT_EQ(isWide, m->IsWideType());
        EXPECT_EQ(isWide ? ENC_UTF16_LE : ENC_UTF8, m->GetEncoding());
        EXPECT_NO_THROW(m->CheckValidity());

        // Here true asks for the signed type, the reverse of the flag passed to the factory above:
        // for BIGINT, true gives ZUZ_SQL_SBIGINT.
        EXPECT_EQ(row.m_zuzSigned, utilities.GetZUZTypeForSQLType(row.m_sqlType, true));
        EXPECT_EQ(row.m_zuzUnsigned, utilities.GetZUZTypeForSQLType(row.m_sqlType, false));
        EXPECT_EQ(row.m_dbTypeSigned, utilities.GetDBTYPEForSQLType(row.m_sqlType, true));
        EXPECT_EQ(row.m_dbTypeUnsigned, utilities.GetDBTYPEForSQLType(row.m_sqlType, false));
        // In this call false means signed, so BIGINT is expected to give 19 and not the 20 of the
        // unsigned type.
        EXPECT_EQ(row.m_utilityColumnSize, utilities.GetColumnSizeForSqlType(row.m_sqlType, false));
        EXPECT_EQ(row.m_sqlTypeName, utilities.GetStringForSqlType(row.m_sqlType).GetAsUTF8());
        // Names round-trip; the unknown name is not in the map.
        EXPECT_EQ((0 == row.m_sqlType) ? 0 : row.m_sqlType,
                  utilities.GetTypeForSqlTypeString(utilities.GetStringForSqlType(row.m_sqlType)));
    }
}

TEST(SqlTypeMetadataGolden, UnsupportedCodeIsRefusedByBothClasses)
{
    SqlDataTypeUtilities utilities;
    SqlTypeMetadataFactory factory(&utilities, ENC_UTF8, ENC_UTF16_LE);
    // The utilities do not throw for a code they do not know: each query has a neutral answer, and
    // a caller has to check for it. The factory turns the same code into an exception.
    EXPECT_EQ(ZUZ_SQL_NOTYPE, utilities.GetZUZTypeForSQLType(14, true));
    EXPECT_EQ(0, utilities.GetDBTYPEForSQLType(14, true));
    EXPECT_EQ(0u, utilities.GetColumnSizeForSqlType(14, true));
    EXPECT_EQ("UNKNOWN", utilities.GetStringForSqlType(14).GetAsUTF8());

    // Declared outside the try block so that it can still be examined after the catch.
    SqlTypeMetadata* created = nullptr;
    try
    {
        created = factory.CreateNewSqlTypeMetadata(14, false, ZUZ_BUFFER_OWNED);
        FAIL() << "accepted";
    }
    catch (const SupportException& e)
    {
        // State and component are checked as well as the text, because they are separate parts of
        // the exception.
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        EXPECT_EQ("SQLTypeNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
        // Refers into the exception object, so it is usable only within this handler.
        const std::vector<vireo_wstring>& params = e.GetMessageParams();
        ASSERT_EQ(2u, params.size());
        EXPECT_EQ("UNKNOWN", params[0].GetAsUTF8());
        EXPECT_EQ("14", params[1].GetAsUTF8());
    }
    // The assignment is skipped when the call throws, so the pointer keeps its initial null and
    // there is nothing to free.
    EXPECT_EQ(nullptr, created);
}
