/*
 * Checks the rules for C type codes: their names, their families, which of them need a precision,
 * and when a C buffer decides whether a value counts as signed. The utilities work on plain codes,
 * except for ChangeSignedness, which compares the metadata of both sides and writes its answer to
 * a flag passed by the caller. SQL metadata comes from a factory, while C metadata is built
 * directly from a code and so carries no factory defaults.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Support/BadPrecisionException.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

TEST(SqlCDataTypeUtilities, NamesAndNumbers)
{
    const SqlCDataTypeUtilities utilities;
    const struct
    {
        vireo_int16 m_cType;
        // A code without a name of its own comes back as its decimal number. That includes valid
        // codes such as SQL_C_GUID, which gives -11, and it works down to the smallest 16-bit
        // value.
        const char* m_text;
    } cases[] = {
        { SQL_C_CHAR, "SQL_C_CHAR" },           { SQL_C_WCHAR, "SQL_C_WCHAR" },
        { SQL_C_TINYINT, "SQL_C_TINYINT" },     { SQL_C_SBIGINT, "SQL_C_SBIGINT" },
        { SQL_C_DATE, "SQL_C_DATE" },           { SQL_C_TYPE_TIMESTAMP, "SQL_C_TYPE_TIMESTAMP" },
        { SQL_C_INTERVAL_YEAR, "SQL_C_INTERVAL_YEAR" },
        { SQL_C_INTERVAL_MINUTE_TO_SECOND, "SQL_C_INTERVAL_MINUTE_TO_SECOND" },
        { SQL_C_GUID, "-11" },                  { SQL_C_DEFAULT, "99" },
        { 0, "0" },                             { -32768, "-32768" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(c.m_text, utilities.GetStringForCType(c.m_cType).GetAsUTF8());
    }
}

TEST(SqlCDataTypeUtilities, FamiliesDifferFromTheSqlSide)
{
    const SqlCDataTypeUtilities c;
    const SqlDataTypeUtilities sql;
    // SQL_C_DATE is defined as SQL_DATE, so the same number gets opposite answers from the two
    // classes. Callers must pick the utilities by the side the code belongs to.
    EXPECT_FALSE(c.IsDatetimeType(SQL_C_DATE));
    EXPECT_TRUE(sql.IsDatetimeType(SQL_DATE));
    EXPECT_TRUE(c.IsDatetimeType(SQL_C_TYPE_DATE));
    EXPECT_TRUE(c.IsDatetimeType(SQL_C_TIMESTAMP));
    EXPECT_FALSE(c.IsIntegerType(SQL_C_BIT));
    EXPECT_TRUE(c.IsIntegerType(SQL_C_UBIGINT));
    EXPECT_TRUE(c.IsCharacterOrBinaryType(SQL_C_BINARY));
    EXPECT_FALSE(c.IsCharacterOrBinaryType(SQL_C_GUID));
    EXPECT_TRUE(c.IsIntervalType(SQL_C_INTERVAL_DAY_TO_SECOND));
    // The interval codes start at 101 with the year interval, so 100 lies just below them.
    EXPECT_FALSE(c.IsIntervalType(100));
    EXPECT_TRUE(c.IsUnsigned(SQL_C_USHORT));
    // The generic code, which names no sign, counts as signed.
    EXPECT_FALSE(c.IsUnsigned(SQL_C_TINYINT));
    EXPECT_FALSE(c.IsSupportedCustomType(16384));
    EXPECT_EQ(ATTR_UINT32, c.GetCustomMetadataFieldType(1));

    const struct
    {
        vireo_int16 m_cType;
        // An unknown code such as 12345 also requires a precision, so true is the answer for
        // whatever is not exempt. Note that SQL_C_TIME requires one while SQL_C_DATE does not.
        bool m_requires;
    } precision[] = {
        { SQL_C_BIT, true },      { SQL_C_NUMERIC, true },   { SQL_C_DOUBLE, true },
        { SQL_C_TIME, true },     { SQL_C_GUID, true },      { 12345, true },
        { SQL_C_CHAR, false },    { SQL_C_WCHAR, false },    { SQL_C_BINARY, false },
        { SQL_C_SHORT, false },   { SQL_C_UBIGINT, false },  { SQL_C_DATE, false },
        { SQL_C_TYPE_DATE, false }, { SQL_C_DEFAULT, false },
    };
    for (const auto& p : precision)
    {
        EXPECT_EQ(p.m_requires, c.RequiresPrecision(p.m_cType)) << p.m_cType;
    }
}

// An unsigned C code applies whatever the SQL type is, even SQL_VARCHAR. A signed one applies only
// if the SQL integer is at least as wide: the 4-byte SQL_C_SLONG applies to SQL_INTEGER and
// SQL_BIGINT but not to the 2-byte SQL_SMALLINT. Character and floating-point C codes do not
// apply.
TEST(SqlCDataTypeUtilities, ChangeSignednessByBufferType)
{
    SqlDataTypeUtilities sqlUtilities;
    SqlTypeMetadataFactory factory(&sqlUtilities, ENC_UTF8, ENC_UTF16_LE);
    const SqlCDataTypeUtilities utilities;
    const struct
    {
        vireo_int16 m_cType;
        vireo_int16 m_sqlType;
        bool m_applies;
        // Has a meaning only where m_applies is true; in the other cases the caller's flag must be
        // left alone.
        bool m_isUnsigned;
    } cases[] = {
        { SQL_C_ULONG, SQL_SMALLINT, true, true },     { SQL_C_UTINYINT, SQL_VARCHAR, true, true },
        { SQL_C_STINYINT, SQL_BIGINT, true, false },   { SQL_C_SBIGINT, SQL_BIGINT, true, false },
        { SQL_C_SBIGINT, SQL_INTEGER, false, false },  { SQL_C_SLONG, SQL_INTEGER, true, false },
        { SQL_C_SLONG, SQL_BIGINT, true, false },      { SQL_C_SLONG, SQL_SMALLINT, false, false },
        { SQL_C_SSHORT, SQL_TINYINT, false, false },   { SQL_C_SSHORT, SQL_INTEGER, true, false },
        { SQL_C_TINYINT, SQL_TINYINT, true, false },   { SQL_C_LONG, SQL_BIGINT, true, false },
        { SQL_C_LONG, SQL_TINYINT, false, false },     { SQL_C_SHORT, SQL_TINYINT, false, false },
        { SQL_C_SHORT, SQL_BIGINT, true, false },      { SQL_C_CHAR, SQL_INTEGER, false, false },
        { SQL_C_DOUBLE, SQL_DOUBLE, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_cType) + " against " + std::to_string(c.m_sqlType));
        const SqlCTypeMetadata cMetadata(c.m_cType);
        // The factory returns a plain pointer that the caller has to delete.
        const std::unique_ptr<SqlTypeMetadata> sqlMetadata(
            factory.CreateNewSqlTypeMetadata(c.m_sqlType, false, ZUZ_BUFFER_OWNED));
        // The flag starts as the opposite of any answer, so an untouched flag
        // shows.
        for (const bool initial : { false, true })
        {
            bool isUnsigned = initial;
            EXPECT_EQ(c.m_applies, utilities.ChangeSignedness(cMetadata, *sqlMetadata, isUnsigned));
            // SQL_C_SLONG against SQL_INTEGER must end in false from both starting values, while
            // SQL_C_CHAR must end with the value it started from, false and then true.
            EXPECT_EQ(c.m_applies ? c.m_isUnsigned : initial, isUnsigned);
        }
    }
}

// The base class refuses SQL_C_SHORT against SQL_TINYINT, because a signed 2-byte buffer is wider
// than the column. Once an override calls the code unsigned, the width no longer matters, so
// ChangeSignedness has to go through the virtual IsUnsigned.
TEST(SqlCDataTypeUtilities, DerivedSignednessReachesTheGenericIntegerCodes)
{
    struct UnsignedShorts : SqlCDataTypeUtilities
    {
        bool IsUnsigned(vireo_int16 in_cType) const override
        {
            return (SQL_C_SHORT == in_cType) || SqlCDataTypeUtilities::IsUnsigned(in_cType);
        }
    } utilities;
    SqlDataTypeUtilities sqlUtilities;
    SqlTypeMetadataFactory factory(&sqlUtilities, ENC_UTF8, ENC_UTF16_LE);
    const std::unique_ptr<SqlTypeMetadata> tinyint(
        factory.CreateNewSqlTypeMetadata(SQL_TINYINT, false, ZUZ_BUFFER_OWNED));
    // Starts as false, so a true afterwards must have been written by the call.
    bool isUnsigned = false;
    EXPECT_TRUE(utilities.ChangeSignedness(SqlCTypeMetadata(SQL_C_SHORT), *tinyint, isUnsigned));
    EXPECT_TRUE(isUnsigned);
}

// The metadata is built without a factory, so its ZUZ type is still ZUZ_C_NOTYPE. The precision
// check therefore has to recognise a numeric without relying on ZUZ_C_NUMERIC.
TEST(SqlCTypeMetadata, OnlyANumericBufferChecksItsPrecision)
{
    SqlCTypeMetadata numeric(SQL_C_NUMERIC);
    EXPECT_EQ(ZUZ_C_NOTYPE, numeric.GetZUZType());
    EXPECT_EQ(SQL_C_NUMERIC, numeric.GetCType());
    EXPECT_NO_THROW(numeric.CheckValidity());
    numeric.SetPrecision(-1);
    EXPECT_THROW(numeric.CheckValidity(), BadPrecisionException);
    SqlCTypeMetadata character(SQL_C_CHAR);
    // The same bad value is accepted here, because precision is not checked for a character
    // buffer.
    character.SetPrecision(-1);
    EXPECT_NO_THROW(character.CheckValidity());
}
