/*
 * Pins the result type that AESqlTypesLookupTable gives for a pair of SQL operand types under each
 * of eight operation codes. The first test walks all pairs of known types and counts the defined
 * ones. The next looks up chosen cells and expects an IncompatibleBinaryOperandTypes error where a
 * pair has no result. The later tests cover the widening that precedes a lookup when one operand
 * is unsigned and the other signed, the form that takes metadata objects, and the rejection of
 * unknown types and codes. Lookups are static calls, so the tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectError;

namespace
{
    // The 36 types the tables know.
    const vireo_int16 KNOWN_TYPES[] = {
        SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR, SQL_BIT,
        SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT, SQL_FLOAT, SQL_REAL, SQL_DOUBLE, SQL_DECIMAL,
        SQL_NUMERIC, SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY, SQL_TYPE_DATE, SQL_TYPE_TIME,
        SQL_TYPE_TIMESTAMP, SQL_GUID, SQL_INTERVAL_YEAR, SQL_INTERVAL_MONTH, SQL_INTERVAL_YEAR_TO_MONTH,
        SQL_INTERVAL_DAY, SQL_INTERVAL_HOUR, SQL_INTERVAL_MINUTE, SQL_INTERVAL_SECOND,
        SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND,
        SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND,
    };

    // Marks a row whose pair has no result. It cannot be mistaken for a real expectation, since a
    // lookup that succeeds must not return 0.
    const vireo_int16 NONE = 0;

    // Takes the expected message parameter from the utility's own type names, so the tests depend
    // on which type is reported and not on how its name is spelled. It is also called with codes
    // that are not SQL types, such as -99.
    std::string Name(vireo_int16 in_type)
    {
        return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_type).GetAsUTF8();
    }

    // googletest builds a new fixture for each test, so an engine exists before the body starts
    // and goes away after it ends. The bodies here do not refer to it; it is held for its lifetime
    // alone.
    class AESqlTypesLookupTableTest : public testing::Test
    {
    protected:
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
    };
}

// Visits 36 * 36 = 1296 ordered pairs for each code. A pair and its mirror are separate cells, so
// both directions are counted.
TEST_F(AESqlTypesLookupTableTest, EachTableDefinesItsNumberOfPairs)
{
    const struct
    {
        AELookupTableCode m_code;
        // How many of the 1296 ordered pairs have a result. For PLUS that is 299, so the other 997
        // must throw. Adding or removing one cell of a table changes its number here.
        int m_defined;
    } tables[] = {
        { AE_LTC_PLUS, 299 },     { AE_LTC_MINUS, 246 }, { AE_LTC_MULTIPLY, 360 }, { AE_LTC_DIVIDE, 229 },
        { AE_LTC_BOOLEAN, 551 }, { AE_LTC_UNION, 253 }, { AE_LTC_EXCEPT, 253 },   { AE_LTC_INTERSECT, 253 },
    };
    for (const auto& table : tables)
    {
        SCOPED_TRACE(AESqlTypesLookupTable::GetStringForLUTCode(table.m_code).GetAsUTF8());
        int defined = 0;
        for (vireo_int16 left : KNOWN_TYPES)
        {
            for (vireo_int16 right : KNOWN_TYPES)
            {
                // A pair without a result is reported by an exception and not by a return value,
                // so a throw is a normal outcome here and the loop goes on with the next pair.
                try
                {
                    const vireo_int16 result =
                        AESqlTypesLookupTable::GetEntry(table.m_code, left, false, right, false);
                    EXPECT_NE(0, result);
                    // Reached only when the lookup returned, so a throwing pair is not counted.
                    ++defined;
                }
                catch (const SESqlErrorException& e)
                {
                    // Checking the key keeps another SQL error, such as InvalidSqlDataType for a
                    // type the tables do not know, from passing as an undefined pair.
                    EXPECT_EQ("IncompatibleBinaryOperandTypes",
                              e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
                }
            }
        }
        // The total shows that a table changed size but not where; the rows of the next test pin
        // single cells.
        EXPECT_EQ(table.m_defined, defined);
    }
}

// Both operands are passed as signed, so nothing is widened and each result is that of the types
// as written in the row.
TEST_F(AESqlTypesLookupTableTest, CellsOfTheRules)
{
    // Operand order is part of a rule. INTEGER + NUMERIC gives NUMERIC while NUMERIC + INTEGER
    // gives DECIMAL, and VARCHAR + DECIMAL has no result although DECIMAL + VARCHAR gives DECIMAL.
    // A row therefore says nothing about its mirror.
    const struct
    {
        // Used only in the failure trace; the lookup goes by m_code. Some rows labelled UNION look
        // up EXCEPT or INTERSECT instead.
        const char* m_case;
        AELookupTableCode m_code;
        vireo_int16 m_left;
        vireo_int16 m_right;
        vireo_int16 m_result;
    } rows[] = {
        { "integers add as DOUBLE", AE_LTC_PLUS, SQL_INTEGER, SQL_INTEGER, SQL_DOUBLE },
        { "DECIMAL + INTEGER", AE_LTC_PLUS, SQL_DECIMAL, SQL_INTEGER, SQL_DECIMAL },
        { "NUMERIC + INTEGER", AE_LTC_PLUS, SQL_NUMERIC, SQL_INTEGER, SQL_DECIMAL },
        { "INTEGER + NUMERIC", AE_LTC_PLUS, SQL_INTEGER, SQL_NUMERIC, SQL_NUMERIC },
        { "FLOAT + DECIMAL", AE_LTC_PLUS, SQL_FLOAT, SQL_DECIMAL, SQL_FLOAT },
        { "FLOAT + FLOAT", AE_LTC_PLUS, SQL_FLOAT, SQL_FLOAT, SQL_DOUBLE },
        { "CHAR + VARCHAR", AE_LTC_PLUS, SQL_CHAR, SQL_VARCHAR, SQL_CHAR },
        { "VARCHAR + CHAR", AE_LTC_PLUS, SQL_VARCHAR, SQL_CHAR, SQL_VARCHAR },
        { "CHAR + WVARCHAR", AE_LTC_PLUS, SQL_CHAR, SQL_WVARCHAR, SQL_WCHAR },
        { "VARCHAR + WLONGVARCHAR", AE_LTC_PLUS, SQL_VARCHAR, SQL_WLONGVARCHAR, SQL_WLONGVARCHAR },
        { "DECIMAL + VARCHAR", AE_LTC_PLUS, SQL_DECIMAL, SQL_VARCHAR, SQL_DECIMAL },
        { "NUMERIC + VARCHAR", AE_LTC_PLUS, SQL_NUMERIC, SQL_VARCHAR, SQL_DECIMAL },
        { "VARCHAR + DECIMAL", AE_LTC_PLUS, SQL_VARCHAR, SQL_DECIMAL, NONE },
        { "INTEGER + DATE", AE_LTC_PLUS, SQL_INTEGER, SQL_TYPE_DATE, SQL_TYPE_DATE },
        { "DATE + BIT", AE_LTC_PLUS, SQL_TYPE_DATE, SQL_BIT, NONE },
        { "DATE + DATE", AE_LTC_PLUS, SQL_TYPE_DATE, SQL_TYPE_DATE, NONE },
        { "INTERVAL HOUR + TIMESTAMP", AE_LTC_PLUS, SQL_INTERVAL_HOUR, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP },
        { "DATE + INTERVAL MONTH", AE_LTC_PLUS, SQL_TYPE_DATE, SQL_INTERVAL_MONTH, SQL_TYPE_DATE },
        { "INTERVAL MONTH + DATE", AE_LTC_PLUS, SQL_INTERVAL_MONTH, SQL_TYPE_DATE, NONE },
        { "TIME + INTERVAL MINUTE TO SECOND", AE_LTC_PLUS, SQL_TIME, SQL_INTERVAL_MINUTE_TO_SECOND, SQL_TYPE_TIME },
        { "SECOND + MINUTE", AE_LTC_PLUS, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND },
        { "MINUTE + SECOND", AE_LTC_PLUS, SQL_INTERVAL_MINUTE, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND },
        { "DAY TO HOUR + MINUTE", AE_LTC_PLUS, SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_MINUTE,
          SQL_INTERVAL_DAY_TO_MINUTE },
        { "YEAR + MONTH", AE_LTC_PLUS, SQL_INTERVAL_YEAR, SQL_INTERVAL_MONTH, SQL_INTERVAL_YEAR_TO_MONTH },
        { "DAY + MONTH", AE_LTC_PLUS, SQL_INTERVAL_DAY, SQL_INTERVAL_MONTH, NONE },
        { "DATE - DATE", AE_LTC_MINUS, SQL_TYPE_DATE, SQL_TYPE_DATE, SQL_DOUBLE },
        { "VARCHAR - TIMESTAMP", AE_LTC_MINUS, SQL_VARCHAR, SQL_TYPE_TIMESTAMP, SQL_INTEGER },
        { "TIMESTAMP - CHAR", AE_LTC_MINUS, SQL_TYPE_TIMESTAMP, SQL_CHAR, SQL_DOUBLE },
        { "CHAR - TIMESTAMP", AE_LTC_MINUS, SQL_CHAR, SQL_TYPE_TIMESTAMP, NONE },
        { "SECOND - MINUTE TO SECOND", AE_LTC_MINUS, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND,
          SQL_INTERVAL_HOUR_TO_SECOND },
        { "INTEGER * INTERVAL DAY", AE_LTC_MULTIPLY, SQL_INTEGER, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY },
        { "INTERVAL DAY * INTEGER", AE_LTC_MULTIPLY, SQL_INTERVAL_DAY, SQL_INTEGER, SQL_INTERVAL_DAY },
        { "DOUBLE * BIT", AE_LTC_MULTIPLY, SQL_DOUBLE, SQL_BIT, SQL_DOUBLE },
        { "INTERVAL DAY / INTEGER", AE_LTC_DIVIDE, SQL_INTERVAL_DAY, SQL_INTEGER, SQL_INTERVAL_DAY },
        { "DOUBLE / BIT", AE_LTC_DIVIDE, SQL_DOUBLE, SQL_BIT, NONE },
        { "BIT / DOUBLE", AE_LTC_DIVIDE, SQL_BIT, SQL_DOUBLE, SQL_DOUBLE },
        { "VARCHAR = INTEGER", AE_LTC_BOOLEAN, SQL_VARCHAR, SQL_INTEGER, SQL_INTEGER },
        { "FLOAT = DOUBLE", AE_LTC_BOOLEAN, SQL_FLOAT, SQL_DOUBLE, SQL_FLOAT },
        { "DATE = TIME", AE_LTC_BOOLEAN, SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_DATE },
        { "LONGVARCHAR = WVARCHAR", AE_LTC_BOOLEAN, SQL_LONGVARCHAR, SQL_WVARCHAR, SQL_LONGVARCHAR },
        { "TIMESTAMP = DOUBLE", AE_LTC_BOOLEAN, SQL_TYPE_TIMESTAMP, SQL_DOUBLE, SQL_TYPE_TIMESTAMP },
        { "TIMESTAMP = INTEGER", AE_LTC_BOOLEAN, SQL_TYPE_TIMESTAMP, SQL_INTEGER, NONE },
        { "INTEGER = TIMESTAMP", AE_LTC_BOOLEAN, SQL_INTEGER, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP },
        { "FLOAT = TIMESTAMP", AE_LTC_BOOLEAN, SQL_FLOAT, SQL_TYPE_TIMESTAMP, NONE },
        { "CHAR = INTERVAL DAY", AE_LTC_BOOLEAN, SQL_CHAR, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY },
        { "INTERVAL DAY = CHAR", AE_LTC_BOOLEAN, SQL_INTERVAL_DAY, SQL_CHAR, NONE },
        { "GUID = WCHAR", AE_LTC_BOOLEAN, SQL_GUID, SQL_WCHAR, SQL_GUID },
        { "GUID = INTEGER", AE_LTC_BOOLEAN, SQL_GUID, SQL_INTEGER, NONE },
        { "CHAR UNION CHAR", AE_LTC_UNION, SQL_CHAR, SQL_CHAR, SQL_VARCHAR },
        { "CHAR UNION WLONGVARCHAR", AE_LTC_EXCEPT, SQL_CHAR, SQL_WLONGVARCHAR, SQL_WLONGVARCHAR },
        { "VARBINARY UNION BINARY", AE_LTC_UNION, SQL_VARBINARY, SQL_BINARY, SQL_VARBINARY },
        { "INTEGER UNION BIT", AE_LTC_UNION, SQL_INTEGER, SQL_BIT, SQL_INTEGER },
        { "REAL UNION BIT", AE_LTC_UNION, SQL_REAL, SQL_BIT, SQL_DOUBLE },
        { "BIT UNION INTEGER", AE_LTC_UNION, SQL_BIT, SQL_INTEGER, NONE },
        { "SMALLINT UNION BIGINT", AE_LTC_INTERSECT, SQL_SMALLINT, SQL_BIGINT, SQL_BIGINT },
        { "REAL UNION DECIMAL", AE_LTC_UNION, SQL_REAL, SQL_DECIMAL, SQL_DOUBLE },
        { "FLOAT UNION NUMERIC", AE_LTC_UNION, SQL_FLOAT, SQL_NUMERIC, SQL_FLOAT },
        { "FLOAT UNION REAL", AE_LTC_UNION, SQL_FLOAT, SQL_REAL, SQL_DOUBLE },
        { "NUMERIC UNION DECIMAL", AE_LTC_UNION, SQL_NUMERIC, SQL_DECIMAL, SQL_DECIMAL },
        { "TIME UNION TIMESTAMP", AE_LTC_UNION, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP },
        { "DATE UNION TIME", AE_LTC_UNION, SQL_TYPE_DATE, SQL_TYPE_TIME, NONE },
        { "GUID UNION GUID", AE_LTC_UNION, SQL_GUID, SQL_GUID, SQL_GUID },
        // The ODBC 2 codes count as the ODBC 3 ones; results carry the latter.
        { "ODBC 2 DATE + INTEGER", AE_LTC_PLUS, SQL_DATE, SQL_INTEGER, SQL_TYPE_DATE },
        { "ODBC 2 TIMESTAMP - ODBC 2 DATE", AE_LTC_MINUS, SQL_TIMESTAMP, SQL_DATE, SQL_DOUBLE },
        { "ODBC 2 TIME UNION TIME", AE_LTC_UNION, SQL_TIME, SQL_TYPE_TIME, SQL_TYPE_TIME },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        if (NONE == row.m_result)
        {
            // The parameters are the left type, the right type and the operation text, in that
            // order. For VARCHAR + DECIMAL they are the names of those two types and "binary
            // plus". The names come from the row's codes as written, and the NONE rows all use
            // ODBC 3 codes.
            ExpectError<SESqlErrorException>(
                [&] { AESqlTypesLookupTable::GetEntry(row.m_code, row.m_left, false, row.m_right, false); },
                { "42000", SQL_ENGINE_ERROR, "IncompatibleBinaryOperandTypes",
                  { Name(row.m_left), Name(row.m_right),
                    AESqlTypesLookupTable::GetStringForLUTCode(row.m_code).GetAsUTF8() } });
            // Without this the lookup below would throw again for a NONE row, and the escaping
            // exception would end the test before the remaining rows.
            continue;
        }
        EXPECT_EQ(row.m_result, AESqlTypesLookupTable::GetEntry(row.m_code, row.m_left, false, row.m_right, false));
    }
}

// Widening comes before the lookup and needs operands of different sign. Unsigned INTEGER with
// signed INTEGER is looked up as BIGINT with INTEGER, and the UNION cell of that pair is BIGINT.
TEST_F(AESqlTypesLookupTableTest, AnUnsignedOperandAgainstASignedOneIsWidened)
{
    const struct
    {
        const char* m_case;
        vireo_int16 m_left;
        bool m_leftUnsigned;
        vireo_int16 m_right;
        bool m_rightUnsigned;
        // Two unsigned INTEGERs agree in sign and stay INTEGER. An unsigned BIGINT has no larger
        // integer type to move to, so its pair with INTEGER ends as DECIMAL.
        vireo_int16 m_result;
    } rows[] = {
        { "unsigned INTEGER with INTEGER", SQL_INTEGER, true, SQL_INTEGER, false, SQL_BIGINT },
        { "INTEGER with unsigned INTEGER", SQL_INTEGER, false, SQL_INTEGER, true, SQL_BIGINT },
        { "unsigned BIGINT with INTEGER", SQL_BIGINT, true, SQL_INTEGER, false, SQL_DECIMAL },
        { "unsigned TINYINT with TINYINT", SQL_TINYINT, true, SQL_TINYINT, false, SQL_SMALLINT },
        { "two unsigned INTEGERs", SQL_INTEGER, true, SQL_INTEGER, true, SQL_INTEGER },
        // Only integer types change.
        { "unsigned VARCHAR with CHAR", SQL_VARCHAR, true, SQL_CHAR, false, SQL_VARCHAR },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // UNION keeps integer results, which makes the widening visible. PLUS would hide it, as it
        // already answers DOUBLE for two signed INTEGERs.
        EXPECT_EQ(row.m_result, AESqlTypesLookupTable::GetEntry(AE_LTC_UNION, row.m_left, row.m_leftUnsigned,
                                                                row.m_right, row.m_rightUnsigned));
    }

    // The error names the widened types.
    ExpectError<SESqlErrorException>(
        [&] { AESqlTypesLookupTable::GetEntry(AE_LTC_DIVIDE, SQL_INTEGER, true, SQL_INTERVAL_DAY, false); },
        { "42000", SQL_ENGINE_ERROR, "IncompatibleBinaryOperandTypes",
          { Name(SQL_BIGINT), Name(SQL_INTERVAL_DAY), "divide" } });

    // The metadata form reads type and sign. The factory describes
    // intervals and character types as unsigned: against an unsigned
    // INTEGER nothing widens, and against a signed INTEGER only integer
    // types would change.
    SqlTypeMetadataFactory& factory = *SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance();
    AutoPtr<SqlTypeMetadata> unsignedInteger(factory.CreateNewSqlTypeMetadata(SQL_INTEGER, true, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlTypeMetadata> integer(factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    // The false passed for the interval, and for the VARCHAR below, does not make them signed; the
    // factory decides the sign of such types itself.
    AutoPtr<SqlTypeMetadata> day(factory.CreateNewSqlTypeMetadata(SQL_INTERVAL_DAY, false, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlTypeMetadata> text(factory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
    // Both operands count as unsigned, so INTEGER enters the lookup unchanged, and INTEGER times
    // INTERVAL DAY gives INTERVAL DAY.
    EXPECT_EQ(SQL_INTERVAL_DAY, AESqlTypesLookupTable::GetEntry(AE_LTC_MULTIPLY, *unsignedInteger, *day));
    EXPECT_EQ(SQL_INTEGER, AESqlTypesLookupTable::GetEntry(AE_LTC_UNION, *unsignedInteger, *unsignedInteger));
    // The one metadata pair here that widens: both sides are integers and their signs differ, as
    // in the first row of the table above.
    EXPECT_EQ(SQL_BIGINT, AESqlTypesLookupTable::GetEntry(AE_LTC_UNION, *unsignedInteger, *integer));
    // The message names INTEGER, while the same division with explicit flags named BIGINT. There
    // the interval was passed as signed; here its metadata says unsigned, so the signs agree and
    // nothing is widened before the error.
    ExpectError<SESqlErrorException>(
        [&] { AESqlTypesLookupTable::GetEntry(AE_LTC_DIVIDE, *unsignedInteger, *day); },
        { "42000", SQL_ENGINE_ERROR, "IncompatibleBinaryOperandTypes",
          { Name(SQL_INTEGER), Name(SQL_INTERVAL_DAY), "divide" } });
    // The signs differ and VARCHAR is the unsigned side, but only integer types widen. The pair
    // stays VARCHAR with INTEGER, whose BOOLEAN cell is INTEGER.
    EXPECT_EQ(SQL_INTEGER, AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, *text, *integer));
}

// An unknown type is a SQL error that carries a state and a message key; an unknown operation code
// is an invalid argument exception.
TEST_F(AESqlTypesLookupTableTest, UnknownTypesAndCodes)
{
    // SQL_UNKNOWN_TYPE is 0 in ODBC, so the second value is 1000. Together the three try zero, a
    // large positive and a negative code.
    for (vireo_int16 type : { vireo_int16(0), vireo_int16(SQL_UNKNOWN_TYPE + 1000), vireo_int16(-99) })
    {
        SCOPED_TRACE(type);
        // One bad operand is enough, even beside a valid INTEGER. The state is HY004, not the
        // 42000 given to two known types that do not fit together.
        ExpectError<SESqlErrorException>(
            [&] { AESqlTypesLookupTable::GetEntry(AE_LTC_PLUS, SQL_INTEGER, false, type, false); },
            { "HY004", SQL_ENGINE_ERROR, "InvalidSqlDataType",
              { Name(type), "AETree/AESqlTypesLookupTable", "*" } });
    }
    // Lies outside the eight codes of the first test. The lookup, the text and the operator
    // conversion must each reject it themselves, as each can be called alone.
    const AELookupTableCode beyond = static_cast<AELookupTableCode>(8);
    EXPECT_THROW(AESqlTypesLookupTable::GetEntry(beyond, SQL_INTEGER, false, SQL_INTEGER, false),
                 SEInvalidArgumentException);
    EXPECT_THROW(AESqlTypesLookupTable::GetStringForLUTCode(beyond), SEInvalidArgumentException);
    EXPECT_THROW(AESqlTypesLookupTable::LUTCodeToOperatorID(beyond), SEInvalidArgumentException);
    // BOOLEAN is a valid code for a lookup and for the text, but it has no operator ID to convert
    // to.
    EXPECT_THROW(AESqlTypesLookupTable::LUTCodeToOperatorID(AE_LTC_BOOLEAN), SEInvalidArgumentException);

    // Two orders: DIVIDE is 2 here and 3 as an operator.
    const struct
    {
        AELookupTableCode m_code;
        SEOperatorID m_operator;
        const char* m_text;
    } codes[] = {
        { AE_LTC_PLUS, SE_OP_ADD, "binary plus" },         { AE_LTC_MINUS, SE_OP_SUBTRACT, "binary minus" },
        { AE_LTC_DIVIDE, SE_OP_DIVIDE, "divide" },         { AE_LTC_MULTIPLY, SE_OP_MULTIPLY, "multiply" },
        { AE_LTC_UNION, SE_OP_UNION, "union" },            { AE_LTC_EXCEPT, SE_OP_EXCEPT, "except" },
        { AE_LTC_INTERSECT, SE_OP_INTERSECT, "intersect" },
    };
    for (const auto& row : codes)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_operator, AESqlTypesLookupTable::LUTCodeToOperatorID(row.m_code));
        // One side is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(row.m_text, AESqlTypesLookupTable::GetStringForLUTCode(row.m_code).GetAsUTF8());
    }
    // A plain cast from one enum to the other would carry the 2 over and miss SE_OP_DIVIDE. If the
    // two values ever became equal, the divide row above could no longer tell a real mapping from
    // a cast.
    EXPECT_EQ(3, SE_OP_DIVIDE);
    EXPECT_EQ(2, AE_LTC_DIVIDE);
    // Checked apart from the rows above because each of those also needs an operator ID, which
    // BOOLEAN lacks.
    EXPECT_EQ("boolean operation", AESqlTypesLookupTable::GetStringForLUTCode(AE_LTC_BOOLEAN).GetAsUTF8());
}
