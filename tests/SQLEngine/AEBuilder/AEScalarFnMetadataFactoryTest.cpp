/*
 * Checks which result type, column metadata and argument types AEScalarFnMetadataFactory gives for
 * a scalar function call, and which errors it raises. Most tests are tables of rows: the fixture
 * turns a short argument text into an expression list, runs the factory over it, and the outputs
 * are printed as strings to compare with the row. Tests that inspect or alter the argument
 * expressions, or need columns of their own, build the list first and pass it in directly. The
 * string encodings belong to a process-wide factory, so a scope object sets them for a test and
 * puts them back. The last test calls the argument check of POWER directly, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <vector>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "Support/BadPrecisionException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SupportException.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "support/TestSqlDataEngine/TestCountedTypeMetadata.h"
#include "support/TestSqlDataEngine/TestFunctionArguments.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;
using EngineTestHelpers::ExpectCarries;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectSqlError;
using EngineTestHelpers::U8;
using EngineTestHelpers::W;

namespace
{
    // A type as the rows below write it: the ODBC name without "SQL_" and
    // "TYPE_", then what the type family carries (length; fraction;
    // precision and scale; leading precision and fraction).
    std::string DescribeFnType(const SqlTypeMetadata* in_type)
    {
        // A missing type becomes text, so a row that expected a type fails with a readable
        // difference instead of a null dereference.
        if (nullptr == in_type)
        {
            return "null";
        }
        std::string name = U8(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(
            in_type->GetSqlType()));
        // The order of the two prefixes matters, because each is looked for only at the start of
        // what is left. SQL_TYPE_TIMESTAMP loses "SQL_" and then "TYPE_" and ends as TIMESTAMP;
        // tried the other way round, "TYPE_" would not be found at the start and TYPE_TIMESTAMP
        // would remain.
        for (const std::string prefix : { "SQL_", "TYPE_" })
        {
            if (0 == name.compare(0, prefix.size(), prefix))
            {
                name.erase(0, prefix.size());
            }
        }
        if (in_type->IsCharacterOrBinaryType())
        {
            return name + "(" + std::to_string(in_type->GetLength()) + ")";
        }
        // For times and timestamps the precision is the number of fraction digits, as in
        // TIMESTAMP(6). DATE is expected without parentheses in the rows, so it has to fall
        // through to the bare name at the end.
        if (in_type->IsTimeType())
        {
            return name + "(" + std::to_string(in_type->GetPrecision()) + ")";
        }
        if (in_type->IsExactNumericType())
        {
            return name + "(" + std::to_string(in_type->GetPrecision()) + "," + std::to_string(in_type->GetScale()) +
                   ")";
        }
        // An interval has two precisions: GetIntervalPrecision is that of the leading field and
        // GetPrecision that of the fractional seconds. INTERVAL_DAY_TO_SECOND(2,3) has a two-digit
        // day and three fraction digits. Swapping the two calls would still give plausible text,
        // so keep the order in step with the rows.
        if (in_type->IsIntervalType())
        {
            return name + "(" + std::to_string(in_type->GetIntervalPrecision()) + "," +
                   std::to_string(in_type->GetPrecision()) + ")";
        }
        // Types with no length or precision worth comparing, such as INTEGER, DOUBLE and DATE, end
        // here with their name alone.
        return name;
    }

    // "none"; "copy:<name>" for a copy of a named column's; "new:<n>" for
    // unnamed metadata of coercibility n.
    std::string DescribeFnColumn(const Vireo::RUR::RURColumnMetadata* in_column)
    {
        // No column metadata is a regular outcome, not a failure: functions that return numbers or
        // dates give none, and IFNULL gives none even for strings.
        if (nullptr == in_column)
        {
            return "none";
        }
        // The name is the only thing that tells a copy from new metadata. The test columns are
        // named after their type, so LEFT(v10, 2) prints "copy:v10", while CONCAT, whose result
        // belongs to no single column, prints "new:2".
        if (!in_column->m_name.IsEmpty())
        {
            return "copy:" + U8(in_column->m_name);
        }
        return "new:" + std::to_string(static_cast<int>(in_column->m_collatingCoercibility));
    }

    // The three outputs of one call, owned.
    struct ScalarFnTypes
    {
        // The three members own what the factory creates and free it when the object goes out of
        // scope. The factory asserts that all three are empty on entry, so declare a fresh object
        // for each successful call; only a call that threw leaves one that can be used again.
        AutoPtr<SqlTypeMetadata> m_result;
        AutoPtr<Vireo::RUR::RURColumnMetadata> m_column;
        AutoVector<SqlTypeMetadata> m_args;

        // Keeps the order of the arguments, so the result can be compared with a row's vector as a
        // whole; a difference in count or in position fails as well as one in type.
        std::vector<std::string> DescribeArgs() const
        {
            std::vector<std::string> described;
            for (const SqlTypeMetadata* type : m_args)
            {
                described.push_back(DescribeFnType(type));
            }
            return described;
        }
    };

    // Joins the engine of the base fixture with a builder for argument texts, and gives the tests
    // one call for both steps. Tests reach the factory through Make when the text is enough and
    // through MakeFrom when they need the list itself.
    class AEScalarFnMetadataFactoryTest : public AEBuilderFixture
    {
    protected:
        void SetUp() override
        {
            // Adds a type name known only to the data store. ConversionTargetsAndOperands casts to
            // "string" and expects VARCHAR, which depends on this row and on the name being
            // matched without regard to case.
            m_engine.TypeInfoRows().push_back({ "STRING", SQL_VARCHAR });
            m_arguments.reset(new TestFunctionArguments(m_engine));
        }

        void TearDown() override
        {
            // The builder was constructed over m_engine, so it goes before the base fixture is
            // torn down.
            m_arguments.reset();
            AEBuilderFixture::TearDown();
        }

        // The types of a call over "SELECT <in_arguments> FROM F"; no
        // argument list for null.
        void Make(SEScalarFnID in_id, const char* in_name, const char* in_arguments, ScalarFnTypes& out_types)
        {
            // A null text passes a null list, which is not the same as an empty one: it is how
            // CURDATE, PI or USER are called, and how a call with its arguments left out
            // altogether is tested.
            MakeFrom(in_id, in_name, (nullptr == in_arguments) ? nullptr : m_arguments->Build(in_arguments), out_types);
        }

        // Neither frees nor replaces in_arguments, so a test can look at the expressions after the
        // call. That matters for CAST, which may change the type of a literal inside the list.
        void MakeFrom(SEScalarFnID in_id, const char* in_name, AEValueList* in_arguments, ScalarFnTypes& out_types)
        {
            // The id selects the function, while the name is only text that some errors repeat;
            // the two need not agree, and several tests pass "F" as the name. The outputs are
            // filled in place, and a call that throws leaves them empty.
            AEScalarFnMetadataFactory::MakeNewMetadata(&m_engine.GetContext(), W(in_name), in_id, in_arguments,
                                                       out_types.m_result, out_types.m_column, out_types.m_args);
        }

        std::unique_ptr<TestFunctionArguments> m_arguments;
    };

    // One call and its three expected outputs, written exactly as DescribeFnType and
    // DescribeFnColumn print them. A change to the format of either function has to be carried
    // into the rows.
    struct ScalarFnTypingRow
    {
        SEScalarFnID m_id;
        const char* m_name;
        // Null: the call has no argument list.
        const char* m_arguments;
        // These plain pointers are compared with a std::string in EXPECT_EQ, so the characters are
        // compared and not the addresses.
        const char* m_result;
        const char* m_column;
        std::vector<std::string> m_args;
    };

    // The type a number gets where a function wants characters, as in ASCII(i) or LENGTH(i).
    const char* const SCALAR_FN_WVARCHAR_256 = "WVARCHAR(256)";
}

// Each row is one call. The argument texts use test columns whose types show in the rows: v10 is
// VARCHAR(10), w5 is WVARCHAR(5), dec is DECIMAL(10,2), num is NUMERIC(6,4), ts6 is TIMESTAMP(6),
// isec is INTERVAL_SECOND(5,3) and "?" is a parameter. The argument types listed are those after
// coercion, not those of the columns: LOCATE(v5, w5, 2) makes both strings wide, and YEAR(v10)
// turns its string into a timestamp.
TEST_F(AEScalarFnMetadataFactoryTest, TypesOfEveryKindOfFunction)
{
    // Some sums behind the rows. MOD(dec, num): dec has 8 integer digits and num has 2, the larger
    // scale is 4, so 8 + 4 gives DECIMAL(12,4). CEILING(dec): 8 integer digits and one for the
    // carry give DECIMAL(9,0). REPEAT(v10, 409) needs 4090 characters and stays short, while 410
    // needs 4100 and turns long; for a number, 23 * 11 = 253 fits in 256 and 24 * 11 = 264 does
    // not. REPLACE(v97, v5, v50) may reach 97 * 50 = 4850. SECOND of isec has 5 leading and 3
    // fraction digits, hence NUMERIC(8,3).
    const ScalarFnTypingRow rows[] = {
        { SE_FN_ASCII, "ASCII", "i", "INTEGER", "none", { SCALAR_FN_WVARCHAR_256 } },
        { SE_FN_CHAR, "CHAR", "i", "CHAR(1)", "none", { "INTEGER" } },
        // 4097 is still short; the long variant starts one above.
        { SE_FN_CONCAT, "CONCAT", "v4000, v97", "VARCHAR(4097)", "new:2", { "VARCHAR(4000)", "VARCHAR(97)" } },
        { SE_FN_CONCAT, "CONCAT", "v4000, v98", "LONGVARCHAR(4098)", "new:2", { "VARCHAR(4000)", "VARCHAR(98)" } },
        // A number counts with the characters of its text form.
        { SE_FN_CONCAT, "CONCAT", "i, v10", "VARCHAR(21)", "new:2", { "VARCHAR(11)", "VARCHAR(10)" } },
        { SE_FN_CONCAT, "CONCAT", "w5, v5", "WVARCHAR(10)", "new:2", { "WVARCHAR(5)", "WVARCHAR(5)" } },
        { SE_FN_INSERT, "INSERT", "v10, 1, 2, v30", "VARCHAR(40)", "new:2",
          { "VARCHAR(10)", "INTEGER", "INTEGER", "VARCHAR(30)" } },
        // The argument keeps its length; the result holds three characters
        // for each of it, the most a case mapping makes of one.
        { SE_FN_LCASE, "LCASE", "v1000", "VARCHAR(3000)", "copy:v1000", { "VARCHAR(1000)" } },
        { SE_FN_LOWER, "LOWER", "v1000", "VARCHAR(3000)", "copy:v1000", { "VARCHAR(1000)" } },
        { SE_FN_LOWER, "LOWER", "?", "VARCHAR(765)", "new:0", { "VARCHAR(255)" } },
        // The variant is the operand's.
        { SE_FN_LCASE, "LCASE", "v4000", "VARCHAR(12000)", "copy:v4000", { "VARCHAR(4000)" } },
        { SE_FN_LCASE, "LCASE", "v5000", "LONGVARCHAR(15000)", "copy:v5000", { "LONGVARCHAR(5000)" } },
        { SE_FN_LCASE, "LCASE", "i", "WVARCHAR(256)", "copy:i", { SCALAR_FN_WVARCHAR_256 } },
        { SE_FN_LEFT, "LEFT", "v10, 2", "VARCHAR(10)", "copy:v10", { "VARCHAR(10)", "INTEGER" } },
        { SE_FN_RIGHT, "RIGHT", "w5, 2", "WVARCHAR(5)", "copy:w5", { "WVARCHAR(5)", "INTEGER" } },
        { SE_FN_LENGTH, "LENGTH", "i", "INTEGER", "none", { SCALAR_FN_WVARCHAR_256 } },
        { SE_FN_LOCATE2, "LOCATE", "v5, v10", "INTEGER", "none", { "VARCHAR(5)", "VARCHAR(10)" } },
        { SE_FN_LOCATE3, "LOCATE", "v5, w5, 2", "INTEGER", "none", { "WVARCHAR(5)", "WVARCHAR(5)", "INTEGER" } },
        { SE_FN_LTRIM, "LTRIM", "v30", "VARCHAR(30)", "copy:v30", { "VARCHAR(30)" } },
        { SE_FN_RTRIM, "RTRIM", "v30", "VARCHAR(30)", "copy:v30", { "VARCHAR(30)" } },
        { SE_FN_REPEAT, "REPEAT", "v10, 3", "VARCHAR(4096)", "copy:v10", { "VARCHAR(10)", "INTEGER" } },
        { SE_FN_REPEAT, "REPEAT", "v5000, 3", "LONGVARCHAR(2147483647)", "copy:v5000",
          { "LONGVARCHAR(5000)", "INTEGER" } },
        // A value that may be longer than 4096 characters, by its literal
        // count or by a count only the row gives, is long.
        { SE_FN_REPEAT, "REPEAT", "v10, 410", "LONGVARCHAR(2147483647)", "copy:v10", { "VARCHAR(10)", "INTEGER" } },
        { SE_FN_REPEAT, "REPEAT", "v10, 409", "VARCHAR(4096)", "copy:v10", { "VARCHAR(10)", "INTEGER" } },
        { SE_FN_REPEAT, "REPEAT", "v10, -410", "VARCHAR(4096)", "copy:v10", { "VARCHAR(10)", "INTEGER" } },
        { SE_FN_REPEAT, "REPEAT", "v10, i", "LONGVARCHAR(2147483647)", "copy:v10", { "VARCHAR(10)", "INTEGER" } },
        { SE_FN_REPEAT, "REPEAT", "w5, '2'", "WVARCHAR(4096)", "copy:w5", { "WVARCHAR(5)", "INTEGER" } },
        // A number's text form has 11 characters at most.
        { SE_FN_REPEAT, "REPEAT", "i, 23", "WVARCHAR(256)", "copy:i", { SCALAR_FN_WVARCHAR_256, "INTEGER" } },
        { SE_FN_REPEAT, "REPEAT", "i, 24", "WLONGVARCHAR(2147483647)", "copy:i",
          { SCALAR_FN_WVARCHAR_256, "INTEGER" } },
        { SE_FN_REPLACE, "REPLACE", "v10, v5, v30", "VARCHAR(4096)", "new:2",
          { "VARCHAR(10)", "VARCHAR(5)", "VARCHAR(30)" } },
        { SE_FN_REPLACE, "REPLACE", "v10, v5, v5000", "LONGVARCHAR(2147483647)", "new:2",
          { "VARCHAR(10)", "VARCHAR(5)", "LONGVARCHAR(5000)" } },
        // Each character of the first may become all of the third.
        { SE_FN_REPLACE, "REPLACE", "v97, v5, v50", "LONGVARCHAR(2147483647)", "new:2",
          { "VARCHAR(97)", "VARCHAR(5)", "VARCHAR(50)" } },
        { SE_FN_REPLACE, "REPLACE", "v1000, v5, ''", "WVARCHAR(4096)", "new:2",
          { "WVARCHAR(1000)", "WVARCHAR(5)", "WVARCHAR(0)" } },
        { SE_FN_SOUNDEX, "SOUNDEX", "i", "VARCHAR(4)", "copy:i", { SCALAR_FN_WVARCHAR_256 } },
        { SE_FN_SPACE, "SPACE", "3", "WVARCHAR(256)", "new:0", { "INTEGER" } },
        { SE_FN_SUBSTRING3, "SUBSTRING", "v10, 1, 2", "VARCHAR(10)", "copy:v10",
          { "VARCHAR(10)", "INTEGER", "INTEGER" } },
        { SE_FN_SUBSTRING2, "SUBSTRING", "v10, 1", "VARCHAR(10)", "copy:v10", { "VARCHAR(10)", "INTEGER" } },
        { SE_FN_UPPER, "UPPER", "v1000", "VARCHAR(3000)", "copy:v1000", { "VARCHAR(1000)" } },
        { SE_FN_UCASE, "UCASE", "w5", "WVARCHAR(15)", "copy:w5", { "WVARCHAR(5)" } },
        // A parameter's own column metadata coerces like a literal's.
        { SE_FN_UCASE, "UCASE", "?", "VARCHAR(765)", "new:0", { "VARCHAR(255)" } },
        { SE_FN_CURDATE, "CURDATE", nullptr, "DATE", "none", {} },
        { SE_FN_CURRENT_DATE, "CURRENT_DATE", nullptr, "DATE", "none", {} },
        { SE_FN_CURTIME, "CURTIME", nullptr, "TIME(0)", "none", {} },
        { SE_FN_CURRENT_TIME, "CURRENT_TIME", nullptr, "TIME(0)", "none", {} },
        { SE_FN_CURRENT_TIME1, "CURRENT_TIME", "3", "TIME(3)", "none", { "INTEGER" } },
        { SE_FN_CURRENT_TIMESTAMP, "CURRENT_TIMESTAMP", nullptr, "TIMESTAMP(6)", "none", {} },
        { SE_FN_NOW, "NOW", nullptr, "TIMESTAMP(6)", "none", {} },
        { SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", "3", "TIMESTAMP(3)", "none", { "INTEGER" } },
        { SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", "-0", "TIMESTAMP(0)", "none", { "INTEGER" } },
        { SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", "i", "TIMESTAMP(9)", "none", { "INTEGER" } },
        { SE_FN_DAYNAME, "DAYNAME", "d", "WVARCHAR(64)", "new:0", { "TIMESTAMP(6)" } },
        { SE_FN_MONTHNAME, "MONTHNAME", "v10", "WVARCHAR(64)", "new:0", { "TIMESTAMP(6)" } },
        { SE_FN_YEAR, "YEAR", "v10", "INTEGER", "none", { "TIMESTAMP(6)" } },
        { SE_FN_WEEK_ISO, "WEEK_ISO", "d", "INTEGER", "none", { "TIMESTAMP(6)" } },
        { SE_FN_ABS, "ABS", "si", "SMALLINT", "none", { "SMALLINT" } },
        { SE_FN_ABS, "ABS", "v10", "DOUBLE", "none", { "DOUBLE" } },
        { SE_FN_ABS, "ABS", "?", "DOUBLE", "none", { "DOUBLE" } },
        { SE_FN_CEILING, "CEILING", "-dbl", "DOUBLE", "none", { "DOUBLE" } },
        { SE_FN_FLOOR, "FLOOR", "-si", "SMALLINT", "none", { "SMALLINT" } },
        // An exact type holds every value its function gives: CEILING and
        // FLOOR a whole number, one digit longer where the fraction carries;
        // ROUND its carry unless a literal place count rounds nothing; SIGN
        // -1, 0 or 1.
        { SE_FN_CEILING, "CEILING", "dec", "DECIMAL(9,0)", "none", { "DECIMAL(10,2)" } },
        { SE_FN_FLOOR, "FLOOR", "num", "NUMERIC(3,0)", "none", { "NUMERIC(6,4)" } },
        { SE_FN_ABS, "ABS", "num", "NUMERIC(6,4)", "none", { "NUMERIC(6,4)" } },
        { SE_FN_ROUND, "ROUND", "dec, 1", "DECIMAL(11,2)", "none", { "DECIMAL(10,2)", "INTEGER" } },
        { SE_FN_ROUND, "ROUND", "num, -1", "NUMERIC(7,4)", "none", { "NUMERIC(6,4)", "INTEGER" } },
        { SE_FN_ROUND, "ROUND", "dec, i", "DECIMAL(11,2)", "none", { "DECIMAL(10,2)", "INTEGER" } },
        { SE_FN_ROUND, "ROUND", "num, 4", "NUMERIC(6,4)", "none", { "NUMERIC(6,4)", "INTEGER" } },
        { SE_FN_TRUNCATE, "TRUNCATE", "dec, -1", "DECIMAL(10,2)", "none", { "DECIMAL(10,2)", "INTEGER" } },
        { SE_FN_SIGN, "SIGN", "num", "NUMERIC(1,0)", "none", { "NUMERIC(6,4)" } },
        { SE_FN_ACOS, "ACOS", "i", "DOUBLE", "none", { "DOUBLE" } },
        { SE_FN_ATAN2, "ATAN2", "i, si", "DOUBLE", "none", { "DOUBLE", "DOUBLE" } },
        { SE_FN_MOD, "MOD", "?, ?", "BIGINT", "none", { "BIGINT", "BIGINT" } },
        { SE_FN_MOD, "MOD", "si, i", "INTEGER", "none", { "INTEGER", "INTEGER" } },
        // Exact operands: the larger scale and the larger integer part.
        { SE_FN_MOD, "MOD", "dec, num", "DECIMAL(12,4)", "none", { "DECIMAL(12,4)", "DECIMAL(12,4)" } },
        { SE_FN_MOD, "MOD", "v10, ts6", "DOUBLE", "none", { "DOUBLE", "DOUBLE" } },
        { SE_FN_PI, "PI", nullptr, "DOUBLE", "none", {} },
        { SE_FN_RAND0, "RAND", nullptr, "DOUBLE", "none", {} },
        { SE_FN_RAND1, "RAND", "5", "DOUBLE", "none", { "INTEGER" } },
        { SE_FN_POWER, "POWER", "dbl, 2", "DOUBLE", "none", { "DOUBLE", "INTEGER" } },
        { SE_FN_ROUND, "ROUND", "si, 1", "SMALLINT", "none", { "SMALLINT", "INTEGER" } },
        { SE_FN_TRUNCATE, "TRUNCATE", "?, 1", "DOUBLE", "none", { "DOUBLE", "INTEGER" } },
        // The parameter's own type gives the result, SQL_DOUBLE the argument.
        { SE_FN_SIGN, "SIGN", "?", "INTEGER", "none", { "DOUBLE" } },
        { SE_FN_IFNULL, "IFNULL", "v10, v30", "VARCHAR(30)", "none", { "VARCHAR(30)", "VARCHAR(30)" } },
        { SE_FN_IFNULL, "IFNULL", "i, dbl", "INTEGER", "none", { "INTEGER", "INTEGER" } },
        { SE_FN_USER, "USER", nullptr, "WVARCHAR(128)", "new:0", {} },
        // Conversions: the length of a string operand, the fraction or scale
        // of a character literal, the explicit parameters over both.
        { SE_FN_CAST, "CAST", "v50, 'VARCHAR', 20", "VARCHAR(20)", "copy:v50", { "VARCHAR(20)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "'12.345', 'DECIMAL'", "DECIMAL(38,3)", "none", { "DECIMAL(38,3)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "'12.345', 'DECIMAL', 10, 2", "DECIMAL(10,2)", "none",
          { "DECIMAL(10,2)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "dec, 'NUMERIC', 38", "NUMERIC(38,2)", "none", { "NUMERIC(38,2)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "'10:11:12.25', 'TIME'", "TIME(2)", "none", { "TIME(2)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "v10, 'TIMESTAMP'", "TIMESTAMP(9)", "none", { "TIMESTAMP(9)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "v10, 'TIME', 3", "TIME(3)", "none", { "TIME(3)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "i, 'SQL_INTERVAL_DAY'", "INTERVAL_DAY(9,0)", "none",
          { "INTERVAL_DAY(9,0)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "ts6, 'INTERVAL DAY TO SECOND'", "INTERVAL_DAY_TO_SECOND(9,9)", "none",
          { "INTERVAL_DAY_TO_SECOND(9,9)", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "si, 'DOUBLE PRECISION'", "DOUBLE", "none", { "DOUBLE", "VARCHAR(256)" } },
        { SE_FN_CAST, "CAST", "bin, 'VARBINARY'", "VARBINARY(16)", "none", { "VARBINARY(16)", "VARCHAR(256)" } },
        { SE_FN_CONVERT, "CONVERT", "v10, 'SQL_WVARCHAR'", "WVARCHAR(10)", "copy:v10",
          { "WVARCHAR(10)", "VARCHAR(256)" } },
        // Date parts: SECOND is exact, with the source's fraction.
        { SE_FN_EXTRACT, "EXTRACT", "'YEAR', d", "INTEGER", "none", { "VARCHAR(256)", "DATE" } },
        { SE_FN_EXTRACT, "EXTRACT", "'second', ts6", "NUMERIC(8,6)", "none", { "VARCHAR(256)", "TIMESTAMP(6)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'SECOND', t", "NUMERIC(2,0)", "none", { "VARCHAR(256)", "TIME(0)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'SECOND', isec", "NUMERIC(8,3)", "none",
          { "VARCHAR(256)", "INTERVAL_SECOND(5,3)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'SECOND', ids", "NUMERIC(5,3)", "none",
          { "VARCHAR(256)", "INTERVAL_DAY_TO_SECOND(2,3)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'DAY', ids", "INTEGER", "none", { "VARCHAR(256)", "INTERVAL_DAY_TO_SECOND(2,3)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'SECOND', '2024-01-02 03:04:05.123'", "NUMERIC(5,3)", "none",
          { "VARCHAR(256)", "TIMESTAMP(3)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'SECOND', '03:04:05'", "NUMERIC(2,0)", "none",
          { "VARCHAR(256)", "TIMESTAMP(0)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'SECOND', v10", "NUMERIC(11,9)", "none", { "VARCHAR(256)", "TIMESTAMP(9)" } },
        { SE_FN_EXTRACT, "EXTRACT", "'MONTH', v10", "INTEGER", "none", { "VARCHAR(256)", "TIMESTAMP(9)" } },
        { SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'SQL_TSI_DAY', 1, '2024-01-01 00:00:00.12'", "TIMESTAMP(2)", "none",
          { "VARCHAR(256)", "BIGINT", "TIMESTAMP(2)" } },
        { SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'sql_tsi_day', 1, ts6", "TIMESTAMP(6)", "none",
          { "VARCHAR(256)", "BIGINT", "TIMESTAMP(6)" } },
        { SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'SQL_TSI_FRAC_SECOND', 1, ts6", "TIMESTAMP(9)", "none",
          { "VARCHAR(256)", "BIGINT", "TIMESTAMP(6)" } },
        { SE_FN_TIMESTAMPDIFF, "TIMESTAMPDIFF", "'Sql_Tsi_Minute', d, ts6", "BIGINT", "none",
          { "VARCHAR(256)", "TIMESTAMP(9)", "TIMESTAMP(9)" } },
    };
    for (const ScalarFnTypingRow& row : rows)
    {
        // Names the call in the failure output, since a failure in the loop would otherwise point
        // at the same source line for every row. The null check is needed because a std::string
        // cannot be built from a null pointer.
        SCOPED_TRACE(std::string(row.m_name) + "(" + (row.m_arguments ? row.m_arguments : "") + ")");
        ScalarFnTypes types;
        // An exception ends the test at this row, because the outputs would be empty and the
        // checks below would add only noise; the rows after it are then not run.
        ASSERT_NO_THROW(Make(row.m_id, row.m_name, row.m_arguments, types));
        EXPECT_EQ(row.m_result, DescribeFnType(types.m_result.Get()));
        EXPECT_EQ(row.m_column, DescribeFnColumn(types.m_column.Get()));
        EXPECT_EQ(row.m_args, types.DescribeArgs());
        // Every type is an object of its own.
        for (const SqlTypeMetadata* arg : types.m_args)
        {
            // The result and the argument vector each free what they hold, so one object placed in
            // both would be deleted twice. Equal types, as in ABS(si), must therefore still be
            // separate objects.
            EXPECT_NE(types.m_result.Get(), arg);
        }
    }
}

namespace
{
    // The process-wide type factory's wide encoding, and its narrow one
    // unless ENC_INVALID, for one test.
    class ScalarFnWideEncodingScope
    {
    public:
        // Reads both encodings before it changes either. The members are initialised in the order
        // they are declared, and the two saved values are read through m_factory, so the reference
        // has to stay the first member.
        explicit ScalarFnWideEncodingScope(EncodingType in_encoding, EncodingType in_narrowEncoding = ENC_INVALID) :
            m_factory(*SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()),
            m_previous(m_factory.GetSqlWCharEncoding()),
            m_previousNarrow(m_factory.GetSqlCharEncoding())
        {
            m_factory.SetSqlWCharEncoding(in_encoding);
            // With the default argument the narrow encoding is left as it is, which is what a test
            // that is only about wide strings wants.
            if (ENC_INVALID != in_narrowEncoding)
            {
                m_factory.SetSqlCharEncoding(in_narrowEncoding);
            }
        }

        // Runs on every way out of the scope, also when an ASSERT macro returns early or an
        // exception passes, so that later tests in the same process see the old encodings. The
        // narrow one is written back even when it was not changed, which does no more than store
        // the same value.
        ~ScalarFnWideEncodingScope()
        {
            m_factory.SetSqlWCharEncoding(m_previous);
            m_factory.SetSqlCharEncoding(m_previousNarrow);
        }

    private:
        // A reference to the shared factory, not a copy: while a scope is alive its encodings
        // apply to every type created in the process. Scopes in the same process must nest, or the
        // saved values are put back in the wrong order.
        SqlTypeMetadataFactory& m_factory;
        EncodingType m_previous;
        EncodingType m_previousNarrow;
    };
}

// A string result of n characters keeps room for them at their longest in
// its encoding, so that it is stored whole: four bytes each of UTF-8, two
// code units of UTF-16, one byte of latin1.
TEST_F(AEScalarFnMetadataFactoryTest, StringResultsKeepRoomForTheirCharacters)
{
    // Octets are the result's characters times the longest character. LEFT(v10, 2) is VARCHAR(10),
    // so 10 * 4 = 40 in UTF-8 and 10 in latin1; the count of 2 plays no part. UCASE(v10) has 30
    // characters and needs 120. RIGHT(w5, 2) needs 5 characters of two 2-byte units, 20. For
    // IFNULL the larger need wins: LEFT(v5, 1) needs 20 and v30 needs 120, so 120; UCASE(v30)
    // needs 90 * 4 = 360, which the shorter v5 must not reduce.
    const struct
    {
        EncodingType m_narrow;
        SEScalarFnID m_id;
        const char* m_name;
        const char* m_arguments;
        vireo_uint64 m_octetLength;
    } rows[] = {
        { ENC_UTF8, SE_FN_LEFT, "LEFT", "v10, 2", 40 },
        { ENC_UTF8, SE_FN_SUBSTRING3, "SUBSTRING", "v10, 1, 2", 40 },
        { ENC_UTF8, SE_FN_LTRIM, "LTRIM", "v30", 120 },
        { ENC_UTF8, SE_FN_CONCAT, "CONCAT", "v5, v10", 60 },
        { ENC_UTF8, SE_FN_INSERT, "INSERT", "v10, 1, 2, v5", 60 },
        { ENC_UTF8, SE_FN_REPEAT, "REPEAT", "v10, 3", 4096 * 4 },
        { ENC_UTF8, SE_FN_UCASE, "UCASE", "v10", 120 },
        { ENC_UTF8, SE_FN_SOUNDEX, "SOUNDEX", "v10", 16 },
        { ENC_UTF8, SE_FN_CHAR, "CHAR", "i", 4 },
        { ENC_UTF8, SE_FN_RIGHT, "RIGHT", "w5, 2", 20 },
        // The first type's room and the second's length's.
        { ENC_UTF8, SE_FN_IFNULL, "IFNULL", "LEFT(v5, 1), v30", 120 },
        { ENC_UTF8, SE_FN_IFNULL, "IFNULL", "UCASE(v30), v5", 360 },
        { ENC_LATIN1, SE_FN_LEFT, "LEFT", "v10, 2", 10 },
        { ENC_LATIN1, SE_FN_IFNULL, "IFNULL", "LEFT(v5, 1), v30", 30 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_name) + "(" + row.m_arguments + ") over " + std::to_string(row.m_narrow));
        // Has to be in force before Make, since the argument expressions and the result are typed
        // during that call. The wide encoding is the same for all rows; only the narrow one
        // varies. The object must have a name, because an unnamed temporary would restore the
        // encodings at the end of its own statement.
        const ScalarFnWideEncodingScope encodings(ENC_UTF16_LE, row.m_narrow);
        ScalarFnTypes types;
        ASSERT_NO_THROW(Make(row.m_id, row.m_name, row.m_arguments, types));
        EXPECT_EQ(row.m_octetLength, types.m_result->GetOctetLength());
    }
}

// One wide operand makes the whole CONCAT wide, so the check covers the argument made from the
// narrow v5 as well as the result.
TEST_F(AEScalarFnMetadataFactoryTest, WideStringsAreUtf16)
{
    ScalarFnTypes types;
    Make(SE_FN_CONCAT, "CONCAT", "w5, v5", types);
    EXPECT_EQ(ENC_UTF16_LE, types.m_result->GetEncoding());
    for (const SqlTypeMetadata* arg : types.m_args)
    {
        EXPECT_EQ(ENC_UTF16_LE, arg->GetEncoding());
    }
}

// NULL() is one wide character whose octets are one code unit's.
TEST_F(AEScalarFnMetadataFactoryTest, NullIsOneCodeUnit)
{
    // Both byte orders are tried because the octet length must depend on the size of the code unit
    // and not on one particular encoding value.
    for (const EncodingType encoding : { ENC_UTF16_LE, ENC_UTF16_BE })
    {
        SCOPED_TRACE(encoding);
        const ScalarFnWideEncodingScope utf16(encoding);
        ScalarFnTypes null;
        Make(SE_FN_NULL, "NULL", nullptr, null);
        ASSERT_EQ("WCHAR(1)", DescribeFnType(null.m_result.Get()));
        // Unlike the string results above, which reserve two code units for each UTF-16 character,
        // this one reserves a single unit: 2 octets and not 4.
        EXPECT_EQ(2u, null.m_result->GetOctetLength());
        EXPECT_EQ("new:0", DescribeFnColumn(null.m_column.Get()));
        EXPECT_TRUE(null.m_args.empty());
    }
}

// UCASE and LCASE hold what ICU's full case mapping makes of any character,
// alone and before a combining accent (which a Lithuanian mapping reads), in
// the locales that tailor it: the result's length over the operand's is at
// least the most characters the mapping gives for one.
TEST_F(AEScalarFnMetadataFactoryTest, CaseMappingsFitTheirResultLength)
{
    // U+0301 is a single UTF-16 code unit, so it takes exactly one place in the source buffer
    // below.
    const UChar COMBINING_ACUTE = 0x0301;
    for (const SEScalarFnID id : { SE_FN_UCASE, SE_FN_LCASE })
    {
        ScalarFnTypes types;
        Make(id, (SE_FN_UCASE == id) ? "UCASE" : "LCASE", "v5", types);
        // The result for v5 is three times as long, so 15 / 5 gives a growth of 3. Reading the
        // factor from the result ties this test to what the factory really does: if the factor
        // there were lowered, the comparison with ICU would fail.
        const vireo_uint64 growth = types.m_result->GetLength() / 5;
        // Some character grows, so that the mapping is full.
        int32_t mostAnywhere = 0;
        // tr, lt and el have case rules of their own in ICU. The default locale of the process is
        // added to the list, so the set tried can differ from one machine to another.
        for (const char* locale : { "", "tr", "lt", "el", uloc_getDefault() })
        {
            SCOPED_TRACE(std::string((SE_FN_UCASE == id) ? "UCASE in " : "LCASE in ") + locale);
            int32_t most = 0;
            // Goes through the whole Unicode range, not just the basic plane, since supplementary
            // characters have case mappings too.
            for (UChar32 c = 0; c <= 0x10FFFF; ++c)
            {
                // A character that no case mapping changes stays one character and cannot raise
                // the maximum. Skipping it here spares two ICU calls for most of the range, in
                // each locale.
                if (!u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_CASEMAPPED))
                {
                    continue;
                }
                // Room for the longest source: a surrogate pair and one accent.
                UChar source[3];
                int32_t sourceLength = 0;
                // Writes one or two units and advances sourceLength by as many. The macro checks
                // no bounds, so it relies on the size of the array and on c being a valid code
                // point.
                U16_APPEND_UNSAFE(source, sourceLength, c);
                // The accent is written behind the character but not counted in sourceLength. The
                // loop below passes sourceLength + 0 to map the character alone and sourceLength +
                // 1 to include the accent.
                source[sourceLength] = COMBINING_ACUTE;
                for (const int32_t accents : { 0, 1 })
                {
                    // If a mapping needed more than 32 units, ICU would report a buffer overflow
                    // in status, and the assertion after the call would stop the test instead of
                    // letting a cut-off length be counted.
                    UChar mapped[32];
                    UErrorCode status = U_ZERO_ERROR;
                    const int32_t length =
                        (SE_FN_UCASE == id) ? u_strToUpper(mapped, 32, source, sourceLength + accents, locale, &status)
                                            : u_strToLower(mapped, 32, source, sourceLength + accents, locale, &status);
                    ASSERT_TRUE(U_SUCCESS(status)) << c;
                    // Counts code points and not UTF-16 units, because the lengths of the types
                    // are in characters; a surrogate pair counts once. The accent is taken off
                    // again, so only the growth of the character itself is measured: U+00DF, the
                    // sharp s, becomes "SS" and counts 2 with or without the accent.
                    most = std::max(most, u_countChar32(mapped, length) - accents);
                }
            }
            // Checked for each locale on its own, so that a failure names the locale through the
            // trace above.
            EXPECT_LE(static_cast<vireo_uint64>(most), growth);
            mostAnywhere = std::max(mostAnywhere, most);
        }
        // Guards against a test that passes for nothing: were the mappings one to one, the limit
        // above would hold for a growth of 1. Upper casing grows U+00DF into two letters, and
        // lower casing grows U+0130 into i and a combining dot outside Turkish.
        EXPECT_LT(1, mostAnywhere);
    }
}

namespace
{
    // One refused call and the error it must raise: the SQLSTATE, the message key and the
    // parameters put into the message.
    struct ScalarFnErrorRow
    {
        SEScalarFnID m_id;
        const char* m_name;
        const char* m_arguments;
        const char* m_sqlState;
        const char* m_key;
        std::vector<std::string> m_params;
    };
}

TEST_F(AEScalarFnMetadataFactoryTest, RefusedCallsLeaveNothingBehind)
{
    // The parameters show what each error reports. A precision error gives the precision asked for
    // and then the limit, "40" and "38". An EXTRACT error gives the type of the source and the
    // field as it was written, "Foo" included. For 'YEAR', i the "2" is the place of the offending
    // argument, counted from one. CAST takes two to four arguments, so one and five are refused
    // here while the typing table covers the counts between. The id of -1 checks that a value
    // below the enumeration is refused like an unknown function.
    const ScalarFnErrorRow rows[] = {
        // Counts name the function as the statement wrote it only for the
        // four case functions.
        { SE_FN_LOWER, "lower", "v10, v5", "42000", "InvalidScalarFnArgCount", { "lower" } },
        { SE_FN_UCASE, "Ucase", nullptr, "42000", "InvalidScalarFnArgCount", { "Ucase" } },
        { SE_FN_LTRIM, "ltrim", "v10, v5", "42000", "InvalidScalarFnArgCount", { "LTRIM" } },
        { SE_FN_LOCATE3, "locate", "v10, v5", "42000", "InvalidScalarFnArgCount", { "LOCATE" } },
        { SE_FN_INSERT, "insert", "v10, 1, 2", "42000", "InvalidScalarFnArgCount", { "INSERT" } },
        { SE_FN_CONCAT, "concat", nullptr, "42000", "InvalidScalarFnArgCount", { "CONCAT" } },
        { SE_FN_UNKNOWN, "NoSuchFn", "v10", "42000", "InvalidScalarFnName", { "NoSuchFn" } },
        { static_cast<SEScalarFnID>(-1), "Minus", nullptr, "42000", "InvalidScalarFnName", { "Minus" } },
        { SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", "'abc'", "22018", "ScalarFnIntegerLiteralConvError",
          { "abc" } },
        // The digits after a sign must fit by themselves.
        { SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", "-2147483648", "22018", "ScalarFnIntegerLiteralConvError",
          { "2147483648" } },
        { SE_FN_REPLACE, "REPLACE", "v10, bin, v5", "42000", "IncompatibleBinaryOperandTypes", { "*", "*", "*" } },
        { SE_FN_LOCATE2, "LOCATE", "v10, bin", "42000", "IncompatibleBinaryOperandTypes", { "*", "*", "*" } },
        { SE_FN_INSERT, "INSERT", "bin, 1, 2, d", "42000", "IncompatibleBinaryOperandTypes", { "*", "*", "*" } },
        { SE_FN_CAST, "CAST", "v10", "42000", "InvalidScalarFnArgCount", { "CAST" } },
        { SE_FN_CAST, "CAST", "v10, 'VARCHAR', 1, 2, 3", "42000", "InvalidScalarFnArgCount", { "CAST" } },
        { SE_FN_CONVERT, "CONVERT", "v10", "42000", "InvalidScalarFnArgCount", { "CONVERT" } },
        { SE_FN_CAST, "CAST", "v10, 'NoSuchType'", "42000", "InvalidSqlDataTypeSpecified", { "NoSuchType" } },
        // An exact numeric type holds 38 digits at most.
        { SE_FN_CAST, "CAST", "dec, 'DECIMAL', 40, 2", "22003", "MaxPrecisionExceeded", { "40", "38" } },
        { SE_FN_CAST, "CAST", "'1', 'NUMERIC', 39", "22003", "MaxPrecisionExceeded", { "39", "38" } },
        { SE_FN_CONVERT, "CONVERT", "i, 'SQL_DECIMAL', 135", "22003", "MaxPrecisionExceeded", { "135", "38" } },
        { SE_FN_CONVERT, "CONVERT", "v10, 'VARCHAR'", "42000", "InvalidSecondArgForConvertFn", {} },
        { SE_FN_EXTRACT, "EXTRACT", "'YEAR'", "42000", "InvalidScalarFnArgCount", { "EXTRACT" } },
        { SE_FN_EXTRACT, "EXTRACT", "'HOUR', d", "42000", "InvalidExtractType", { "SQL_TYPE_DATE", "HOUR" } },
        // SECOND of a date is refused by the field check.
        { SE_FN_EXTRACT, "EXTRACT", "'SECOND', d", "42000", "InvalidExtractType", { "SQL_TYPE_DATE", "SECOND" } },
        { SE_FN_EXTRACT, "EXTRACT", "'Foo', ts6", "42000", "InvalidExtractType", { "SQL_TYPE_TIMESTAMP", "Foo" } },
        { SE_FN_EXTRACT, "EXTRACT", "'Foo', v10", "42000", "InvalidExtractType", { "SQL_VARCHAR", "Foo" } },
        { SE_FN_EXTRACT, "EXTRACT", "'MONTH', isec", "42000", "InvalidExtractType",
          { "SQL_INTERVAL_SECOND", "MONTH" } },
        { SE_FN_EXTRACT, "EXTRACT", "'YEAR', i", "22018", "IncompatibleArgTypeForScalarFn",
          { "SQL_INTEGER", "2", "EXTRACT" } },
        { SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'SQL_TSI_CENTURY', 1, ts6", "42000", "InvalidFirstArgForTSAddFn", {} },
        { SE_FN_TIMESTAMPDIFF, "TIMESTAMPDIFF", "'SQL_TSI_CENTURY', ts6, ts6", "42000", "InvalidFirstArgForTSDiffFn",
          {} },
        { SE_FN_TIMESTAMPDIFF, "TIMESTAMPDIFF", "'SQL_TSI_DAY', ts6", "42000", "InvalidScalarFnArgCount",
          { "TIMESTAMPDIFF" } },
    };
    for (const ScalarFnErrorRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_name) + "(" + (row.m_arguments ? row.m_arguments : "") + ")");
        ScalarFnTypes types;
        ExpectSqlError([&]() { Make(row.m_id, row.m_name, row.m_arguments, types); }, row.m_sqlState, row.m_key,
                       row.m_params);
        // The outputs are looked at after the exception, so a type built before the error was
        // found must not have been handed out. A caller that catches the error holds nothing half
        // filled and can pass the same outputs again without tripping the assertions on entry.
        EXPECT_TRUE(types.m_result.IsNull());
        EXPECT_TRUE(types.m_column.IsNull());
        EXPECT_TRUE(types.m_args.empty());
    }
}

// The builder always writes type, field and interval names as literals: a
// name of another kind is an internal error.
TEST_F(AEScalarFnMetadataFactoryTest, KeywordArgumentsMustBeLiterals)
{
    // Each row puts something other than a literal where the keyword belongs: the second argument
    // for CAST and CONVERT, the first for the other three. The kinds tried are a column, a negated
    // number and a parameter. CONVERT with -1 shows that a literal under a minus sign does not
    // count as a literal.
    const std::pair<SEScalarFnID, const char*> calls[] = {
        { SE_FN_CAST, "v10, v10" },           { SE_FN_CONVERT, "v10, -1" },
        { SE_FN_EXTRACT, "v10, ts6" },        { SE_FN_TIMESTAMPADD, "?, 1, ts6" },
        { SE_FN_TIMESTAMPDIFF, "i, ts6, ts6" },
    };
    for (const auto& call : calls)
    {
        SCOPED_TRACE(call.second);
        ScalarFnTypes types;
        EngineTestHelpers::ExpectInvalidArgument([&]() { Make(call.first, "F", call.second, types); });
    }
}

// The texts are valid integers, so the conversion of the literal succeeds and the refusal comes
// later, when the type is given its precision. That is why the exception here is
// BadPrecisionException and not the SQL error of the table above. 10 is one above the largest
// fraction of 9, and 70000 does not fit in a 16-bit integer either.
TEST_F(AEScalarFnMetadataFactoryTest, PrecisionsOutsideTheTypesRangeAreRefusedByTheType)
{
    for (const char* precision : { "10", "-1", "70000" })
    {
        SCOPED_TRACE(precision);
        ScalarFnTypes types;
        try
        {
            // Reaching the next statement means that nothing was thrown, which is recorded as a
            // failure. An exception of another type is not caught here and fails the test by
            // itself.
            Make(SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", precision, types);
            ADD_FAILURE() << "accepted";
        }
        catch (const BadPrecisionException&)
        {
        }
        // The type refused its precision while it was being set up, so it must not have been
        // handed out already.
        EXPECT_TRUE(types.m_result.IsNull());
    }
}

// Fills one output at a time and keeps the other two empty, because the expected text names the
// condition that failed. The first PI call fills only the result, since that function has no
// column metadata and no arguments.
TEST_F(AEScalarFnMetadataFactoryTest, OutputsMustBeEmptyOnEntry)
{
    ScalarFnTypes types;
    Make(SE_FN_PI, "PI", nullptr, types);
    EngineTestHelpers::ExpectAssertion([&]() { Make(SE_FN_PI, "PI", nullptr, types); }, "out_scalarMetadata.IsNull()");
    // The result has to be emptied again, or the assertion on it would fire first and the one on
    // the column metadata would never be reached.
    types.m_result.Reset(nullptr);
    types.m_column.Reset(new Vireo::RUR::RURColumnMetadata(SharedPtr<Vireo::RUR::ICollation>()));
    EngineTestHelpers::ExpectAssertion([&]() { Make(SE_FN_PI, "PI", nullptr, types); }, "out_columnMetadata.IsNull()");
    types.m_column.Reset(nullptr);
    // A null entry is enough here, because the condition tests the size of the vector and not its
    // contents.
    types.m_args.push_back(nullptr);
    EngineTestHelpers::ExpectAssertion([&]() { Make(SE_FN_PI, "PI", nullptr, types); },
                                       "out_argsMetadata.size() <= 0");
}

// Target names from the data store, the SQL-92 and the ODBC names, against
// the operand kinds a conversion tells apart.
TEST_F(AEScalarFnMetadataFactoryTest, ConversionTargetsAndOperands)
{
    struct Operand
    {
        const char* m_text;
        const char* m_result;
        const char* m_column;
    };
    // Where the length of the result comes from: a string column gives its own, a character
    // literal its number of characters ('12.345' has 6), and a number, signed or not, gets 256.
    // Only the column has metadata to copy.
    const Operand operands[] = {
        { "v50", "VARCHAR(50)", "copy:v50" },
        { "i", "VARCHAR(256)", "new:0" },
        { "'12.345'", "VARCHAR(6)", "new:0" },
        { "12", "VARCHAR(256)", "new:0" },
        { "-12", "VARCHAR(256)", "new:0" },
    };
    // The names that CAST accepts are matched in any mix of upper and lower case. "string" is
    // found through the type row added in SetUp; NOSUCHTYPE is in none of the lists and has to be
    // refused for every kind of operand.
    for (const char* target : { "VARCHAR", "Character Varying", "SQL_VARCHAR", "string", "NOSUCHTYPE" })
    {
        for (const Operand& operand : operands)
        {
            const std::string arguments = std::string(operand.m_text) + ", '" + target + "'";
            SCOPED_TRACE(arguments);
            ScalarFnTypes cast;
            if (0 == std::string(target).compare("NOSUCHTYPE"))
            {
                ExpectSqlError([&]() { Make(SE_FN_CAST, "CAST", arguments.c_str(), cast); }, "42000",
                               "InvalidSqlDataTypeSpecified", { target });
            }
            else
            {
                Make(SE_FN_CAST, "CAST", arguments.c_str(), cast);
                EXPECT_EQ(operand.m_result, DescribeFnType(cast.m_result.Get()));
                EXPECT_EQ(operand.m_column, DescribeFnColumn(cast.m_column.Get()));
                // The first argument is converted to the type of the result itself, and the
                // literal with the type's name is typed as VARCHAR(256) whatever its text.
                EXPECT_EQ((std::vector<std::string>{ operand.m_result, "VARCHAR(256)" }), cast.DescribeArgs());
            }
            // CONVERT knows the ODBC names only.
            ScalarFnTypes convert;
            // Of the accepted names only the one with the SQL_ prefix passes CONVERT; VARCHAR,
            // which CAST takes, is refused. The error is also a different one and, unlike that of
            // CAST, is expected here without the name.
            if (0 == std::string(target).compare("SQL_VARCHAR"))
            {
                Make(SE_FN_CONVERT, "CONVERT", arguments.c_str(), convert);
                EXPECT_EQ(operand.m_result, DescribeFnType(convert.m_result.Get()));
            }
            else
            {
                ExpectSqlError([&]() { Make(SE_FN_CONVERT, "CONVERT", arguments.c_str(), convert); }, "42000",
                               "InvalidSecondArgForConvertFn");
            }
        }
    }
}

// The call has an effect on its input: when a numeric literal is cast to DECIMAL, the type of the
// expression in the list changes too. The list is therefore built first and kept, so that the
// expression can be read after MakeFrom.
TEST_F(AEScalarFnMetadataFactoryTest, ConversionToAnExactTypeRetypesANumericLiteral)
{
    for (const char* operand : { "12", "-12" })
    {
        SCOPED_TRACE(operand);
        AEValueList* args = m_arguments->Build(std::string(operand) + ", 'DECIMAL'");
        ScalarFnTypes types;
        MakeFrom(SE_FN_CAST, "CAST", args, types);
        // For "-12" the expression at this place is the negation, so the new type of the literal
        // has to show through it as well.
        EXPECT_EQ(SQL_DECIMAL, args->GetValueExpr(0)->GetMetadata()->GetSqlType());
        EXPECT_EQ(SQL_DECIMAL, types.m_result->GetSqlType());
        EXPECT_EQ(0, types.m_result->GetScale());
        EXPECT_TRUE(types.m_column.IsNull());
    }
    // Not to an approximate type: no scale, no column metadata, the literal
    // as it was.
    for (const char* target : { "FLOAT", "SQL_DOUBLE" })
    {
        SCOPED_TRACE(target);
        AEValueList* args = m_arguments->Build(std::string("12.5, '") + target + "'");
        // Taken before the call, since the call is what might change it.
        const vireo_int16 literalType = args->GetValueExpr(0)->GetMetadata()->GetSqlType();
        ScalarFnTypes types;
        MakeFrom(SE_FN_CAST, "CAST", args, types);
        EXPECT_EQ(literalType, args->GetValueExpr(0)->GetMetadata()->GetSqlType());
        EXPECT_EQ(0, types.m_result->GetScale());
        EXPECT_TRUE(types.m_column.IsNull());
        EXPECT_EQ(2u, types.m_args.size());
    }
}

TEST_F(AEScalarFnMetadataFactoryTest, CoercionHandlerAnswers)
{
    // The test handler replaces the usual coercion, so that each row can script the answers and
    // see which questions the factory asked.
    m_engine.UseTestCoercionHandler();
    // The returned context is not used; the call is made before the loop first asks the engine for
    // its handler.
    m_engine.GetContext();
    struct ScalarFnHandlerRow
    {
        SEScalarFnID m_id;
        const char* m_arguments;
        // One SQL type for each time the factory asks for a common type, in order; 0 means that
        // the handler gives no type. The list must be exactly as long as the number of questions,
        // because the loop checks that nothing is left over.
        std::vector<vireo_int16> m_answers;
        // Empty: the call fails.
        const char* m_result;
        std::vector<std::string> m_args;
        // The handler methods expected to be called, in order. This pins down how often the
        // factory asks as well as what it does with the answer.
        std::vector<std::string> m_calls;
    };
    // CONCAT(v10, v5) shows what is dropped from an answer: SQL_WLONGVARCHAR makes the strings
    // wide, but the length of 10 + 5 = 15 then selects the short WVARCHAR. For REPLACE the second
    // answer wins when there is one, so wide followed by SQL_CHAR ends narrow; when the second is
    // 0 the first stands, which for SQL_VARBINARY leaves operands that cannot be used.
    const ScalarFnHandlerRow rows[] = {
        // CONCAT and INSERT keep only the SQL type of the answer.
        { SE_FN_CONCAT, "v10, v5", { SQL_WLONGVARCHAR }, "WVARCHAR(15)", { "WVARCHAR(10)", "WVARCHAR(5)" },
          { "CoerceOtherType", "CoerceOtherColumnMetadata" } },
        { SE_FN_INSERT, "v10, 1, 2, v5", { SQL_WCHAR }, "WVARCHAR(15)",
          { "WVARCHAR(10)", "INTEGER", "INTEGER", "WVARCHAR(5)" }, { "CoerceOtherType", "CoerceOtherColumnMetadata" } },
        { SE_FN_LOCATE2, "v10, v5", { SQL_WVARCHAR }, "INTEGER", { "WVARCHAR(10)", "WVARCHAR(5)" },
          { "CoerceOtherType" } },
        // REPLACE asks twice when the first answer is a type.
        { SE_FN_REPLACE, "v10, v5, v30", { SQL_WVARCHAR, SQL_CHAR }, "VARCHAR(4096)",
          { "VARCHAR(10)", "VARCHAR(5)", "VARCHAR(30)" },
          { "CoerceOtherType", "CoerceOtherColumnMetadata", "CoerceOtherType" } },
        { SE_FN_REPLACE, "v10, v5, v30", { SQL_WVARCHAR, 0 }, "WVARCHAR(4096)",
          { "WVARCHAR(10)", "WVARCHAR(5)", "WVARCHAR(30)" },
          { "CoerceOtherType", "CoerceOtherColumnMetadata", "CoerceOtherType" } },
        { SE_FN_REPLACE, "v10, v5, v30", { 0 }, "VARCHAR(4096)", { "VARCHAR(10)", "VARCHAR(5)", "VARCHAR(30)" },
          { "CoerceOtherType" } },
        { SE_FN_REPLACE, "v10, v5, v30", { SQL_VARBINARY, 0 }, nullptr, {},
          { "CoerceOtherType", "CoerceOtherColumnMetadata", "CoerceOtherType" } },
        { SE_FN_MOD, "si, i", { SQL_DOUBLE }, "DOUBLE", { "DOUBLE", "DOUBLE" }, { "CoerceOtherType" } },
    };
    for (const ScalarFnHandlerRow& row : rows)
    {
        SCOPED_TRACE(row.m_arguments);
        TestCoercionHandler& handler = *m_engine.GetTestCoercionHandler();
        // One handler serves all rows, so the calls recorded for the row before have to be cleared
        // first.
        handler.m_calls.clear();
        handler.m_otherTypeAnswers.assign(row.m_answers.begin(), row.m_answers.end());
        // The counters are running totals for the process. Only their growth since this point says
        // something about the row, so both are read before the call.
        const int created = TestCountedTypeMetadata::Created();
        const int deleted = TestCountedTypeMetadata::Deleted();
        {
            // Declared in a block of its own: the types are freed at its end, and the comparison
            // of created with deleted after the block depends on that.
            ScalarFnTypes types;
            if (nullptr == row.m_result)
            {
                ExpectSqlError([&]() { Make(row.m_id, "F", row.m_arguments, types); }, "42000",
                               "IncompatibleBinaryOperandTypes", { "*", "*", "*" });
            }
            else
            {
                Make(row.m_id, "F", row.m_arguments, types);
                EXPECT_EQ(row.m_result, DescribeFnType(types.m_result.Get()));
                EXPECT_EQ(row.m_args, types.DescribeArgs());
                // MOD hands the answer itself out; the others keep nothing.
                const bool keptAnswer = (nullptr != dynamic_cast<TestCountedTypeMetadata*>(types.m_result.Get()));
                EXPECT_EQ(SE_FN_MOD == row.m_id, keptAnswer);
                // Counts the handler's types still alive while the outputs exist. For MOD that is
                // 1, the result; for the others it is 0, so an answer that was only consulted must
                // already be freed when the call returns.
                EXPECT_EQ(keptAnswer ? 1 : 0,
                          (TestCountedTypeMetadata::Created() - created) - (TestCountedTypeMetadata::Deleted() - deleted));
            }
            EXPECT_EQ(row.m_calls, handler.m_calls);
            // An answer left in the queue means that the factory asked less often than the row
            // says.
            EXPECT_TRUE(handler.m_otherTypeAnswers.empty());
        }
        // Each answer other than 0 is expected to create exactly one type, and a 0 creates none:
        // the row { SQL_WVARCHAR, 0 } counts 1.
        EXPECT_EQ(static_cast<int>(std::count_if(row.m_answers.begin(), row.m_answers.end(),
                                                 [](vireo_int16 in_answer) { return 0 != in_answer; })),
                  TestCountedTypeMetadata::Created() - created);
        // By now the outputs are gone as well, so every type created must have been deleted. This
        // also holds for the row that throws, where the factory has to free the answers on its way
        // out.
        EXPECT_EQ(TestCountedTypeMetadata::Created() - created, TestCountedTypeMetadata::Deleted() - deleted);
    }
}

TEST_F(AEScalarFnMetadataFactoryTest, ParameterOperandsOfConcat)
{
    struct ScalarFnParameterRow
    {
        vireo_int16 m_parameterType;
        const char* m_result;
        std::vector<std::string> m_args;
    };
    // A string or binary parameter counts as 255 characters, any other with
    // its text form's (11 for an integer); either way a narrow string.
    const ScalarFnParameterRow rows[] = {
        { SQL_WVARCHAR, "VARCHAR(265)", { "VARCHAR(255)", "VARCHAR(10)" } },
        { SQL_VARBINARY, "VARCHAR(265)", { "VARCHAR(255)", "VARCHAR(10)" } },
        { SQL_INTEGER, "VARCHAR(21)", { "VARCHAR(11)", "VARCHAR(10)" } },
    };
    // Each result is the parameter's count plus the 10 of v10: 255 + 10 = 265 and 11 + 10 = 21.
    // SQL_WVARCHAR still gives a narrow VARCHAR, so the parameter's own type decides the length
    // but not the width.
    for (const ScalarFnParameterRow& row : rows)
    {
        SCOPED_TRACE(row.m_parameterType);
        AEValueList* args = m_arguments->Build("?, v10");
        // Gives the parameter its type before the factory runs, as the factory reads the type from
        // the expression. Ownership of the new type goes to the parameter through the AutoPtr.
        args->GetValueExpr(0)->GetAsParameter()->SetMetadata(AutoPtr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                row.m_parameterType, false, ZUZ_BUFFER_OWNED)));
        ScalarFnTypes types;
        MakeFrom(SE_FN_CONCAT, "CONCAT", args, types);
        EXPECT_EQ(row.m_result, DescribeFnType(types.m_result.Get()));
        EXPECT_EQ(row.m_args, types.DescribeArgs());
    }
}

TEST_F(AEScalarFnMetadataFactoryTest, LengthSumsPastTheLongestString)
{
    // Half of the 64-bit range, 2^63. The two columns below have 2^63 and 2^63 + 5 characters, so
    // a plain sum would wrap around to 5 and give a short string with no sign of an error.
    const vireo_uint64 half = (std::numeric_limits<vireo_uint64>::max() / 2) + 1;
    const std::vector<TestColumnSpec> columns = TestFunctionArguments::Columns();
    // Starts from an existing column so that only the name and the length have to be set. The
    // result is dereferenced at once, so v5 has to remain among the columns of
    // TestFunctionArguments.
    TestColumnSpec left = *std::find_if(columns.begin(), columns.end(),
                                        [](const TestColumnSpec& in_column) { return "v5" == in_column.m_name; });
    TestColumnSpec right = left;
    left.m_name = "h1";
    left.m_length = half;
    right.m_name = "h2";
    right.m_length = half + 5;
    TestTable table("H", { left, right });
    const ScopePtr scope = TopScope();
    // Wraps the reference to a column in the pointer type that List takes. The lambda captures the
    // table and the scope by reference, so it can be used only while both are alive.
    auto column = [&](const char* in_name) { return SharedPtr<AEValueExpr>(MakeColumnRef(table, in_name, scope).Get()); };
    // CONCAT caps at the longest string; INSERT keeps the longest length.
    ScalarFnTypes concat;
    // The list is a temporary that lives until the end of this full statement, which covers the
    // call. Do not keep the pointer from Get() for a later statement.
    MakeFrom(SE_FN_CONCAT, "CONCAT",
         List({ column("h1"), column("h2") }).Get(), concat);
    EXPECT_EQ("LONGVARCHAR(2147483647)", DescribeFnType(concat.m_result.Get()));
    ScalarFnTypes insert;
    MakeFrom(SE_FN_INSERT, "INSERT",
         List({ column("h1"), Integer("1"), Integer("2"), column("h2") })
             .Get(),
         insert);
    // The largest 64-bit value is the upper bound for INSERT when the sum overflows, while the
    // same two lengths in CONCAT stop at 2147483647.
    EXPECT_EQ("LONGVARCHAR(" + std::to_string(std::numeric_limits<vireo_uint64>::max()) + ")",
              DescribeFnType(insert.m_result.Get()));

    // Without an overflow CONCAT still caps its sum, and INSERT does not.
    TestColumnSpec longest = left;
    longest.m_name = "l1";
    longest.m_length = 2147483647;
    TestColumnSpec ten = left;
    ten.m_name = "l2";
    ten.m_length = 10;
    TestTable longTable("L", { longest, ten });
    auto longColumn = [&](const char* in_name) {
        return SharedPtr<AEValueExpr>(MakeColumnRef(longTable, in_name, scope).Get());
    };
    ScalarFnTypes cappedConcat;
    MakeFrom(SE_FN_CONCAT, "CONCAT", List({ longColumn("l1"), longColumn("l2") }).Get(), cappedConcat);
    EXPECT_EQ("LONGVARCHAR(2147483647)", DescribeFnType(cappedConcat.m_result.Get()));
    // The cap applies to the result only. The arguments keep their own lengths, and each gets its
    // own variant: the long one for l1, the short one for l2.
    EXPECT_EQ((std::vector<std::string>{ "LONGVARCHAR(2147483647)", "VARCHAR(10)" }), cappedConcat.DescribeArgs());
    ScalarFnTypes uncappedInsert;
    MakeFrom(SE_FN_INSERT, "INSERT",
             List({ longColumn("l1"), Integer("1"), Integer("2"), longColumn("l2") }).Get(), uncappedInsert);
    // 2147483647 + 10 = 2147483657: the sum fits in 64 bits, so INSERT reports it as it is, past
    // the longest string.
    EXPECT_EQ("LONGVARCHAR(2147483657)", DescribeFnType(uncappedInsert.m_result.Get()));
}

// The fields EXTRACT takes from each kind of source; any other field of a
// source it accepts is "InvalidExtractType".
TEST_F(AEScalarFnMetadataFactoryTest, ExtractFieldsPerSourceType)
{
    // The position of a field here is its position in the letter strings below, so a field that is
    // added or moved needs the same change in all of those strings.
    const char* const fields[] = { "YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "WEEK", "QUARTER", "DAYOFWEEK" };
    struct ScalarFnExtractSource
    {
        vireo_int16 m_sqlType;
        // One letter per field above: y taken, - refused.
        const char* m_taken;
    };
    // An interval gives only the fields between its leading and its trailing one, so DAY TO MINUTE
    // has day, hour and minute. Dates and timestamps also give the fields computed from a date:
    // week, quarter and day of the week. Character sources take every field, since their text may
    // hold a full timestamp.
    const ScalarFnExtractSource sources[] = {
        { SQL_TYPE_DATE, "yyy---yyy" },
        { SQL_TYPE_TIME, "---yyy---" },
        { SQL_TYPE_TIMESTAMP, "yyyyyyyyy" },
        { SQL_INTERVAL_YEAR, "y--------" },
        { SQL_INTERVAL_MONTH, "-y-------" },
        { SQL_INTERVAL_YEAR_TO_MONTH, "yy-------" },
        { SQL_INTERVAL_DAY, "--y------" },
        { SQL_INTERVAL_DAY_TO_HOUR, "--yy-----" },
        { SQL_INTERVAL_DAY_TO_MINUTE, "--yyy----" },
        { SQL_INTERVAL_DAY_TO_SECOND, "--yyyy---" },
        { SQL_INTERVAL_HOUR, "---y-----" },
        { SQL_INTERVAL_HOUR_TO_MINUTE, "---yy----" },
        { SQL_INTERVAL_HOUR_TO_SECOND, "---yyy---" },
        { SQL_INTERVAL_MINUTE, "----y----" },
        { SQL_INTERVAL_MINUTE_TO_SECOND, "----yy---" },
        { SQL_INTERVAL_SECOND, "-----y---" },
        { SQL_CHAR, "yyyyyyyyy" },
        { SQL_WLONGVARCHAR, "yyyyyyyyy" },
    };
    std::vector<TestColumnSpec> specs;
    for (const ScalarFnExtractSource& source : sources)
    {
        TestColumnSpec spec = TestFunctionArguments::Columns().front();
        // The name is made from the number of columns added so far, which gives c0, c1 and so on
        // without duplicates. As one column is added for each source, specs[i] and sources[i] stay
        // in step, and the loop below relies on that.
        spec.m_name = "c" + std::to_string(specs.size());
        spec.m_sqlType = source.m_sqlType;
        spec.m_length = 2;
        specs.push_back(spec);
    }
    TestTable table("X", specs);
    const ScopePtr scope = TopScope();
    for (size_t i = 0; i < specs.size(); ++i)
    {
        // The full name with its prefixes, such as SQL_TYPE_DATE, because that is how the error
        // message writes the type.
        const std::string typeName =
            U8(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(sources[i].m_sqlType));
        for (size_t f = 0; f < sizeof(fields) / sizeof(fields[0]); ++f)
        {
            SCOPED_TRACE(typeName + " " + fields[f]);
            // Held in a variable, unlike the lists passed straight to MakeFrom elsewhere, because
            // either branch may use it, one of them from inside a lambda.
            AutoPtr<AEValueList> args =
                List({ Text(fields[f]), SharedPtr<AEValueExpr>(MakeColumnRef(table, specs[i].m_name, scope).Get()) });
            ScalarFnTypes types;
            if ('y' == sources[i].m_taken[f])
            {
                MakeFrom(SE_FN_EXTRACT, "EXTRACT", args.Get(), types);
                // SECOND can have a fraction and is therefore an exact numeric; the other fields
                // are whole numbers.
                EXPECT_EQ((0 == std::string(fields[f]).compare("SECOND")) ? SQL_NUMERIC : SQL_INTEGER,
                          types.m_result->GetSqlType());
            }
            else
            {
                ExpectSqlError([&]() { MakeFrom(SE_FN_EXTRACT, "EXTRACT", args.Get(), types); }, "42000",
                               "InvalidExtractType", { typeName, fields[f] });
            }
        }
    }
}

// The fraction of the result is read from the text of the literal, so the factory has to parse the
// timestamp while it works out the type, and bad text fails already here.
TEST_F(AEScalarFnMetadataFactoryTest, TimestampLiteralsOfTimestampAdd)
{
    // A negated timestamp reads as if it had no sign when it is one.
    AutoPtr<AEValueList> valid =
        List({ Text("SQL_TSI_DAY"), Integer("1"),
               SharedPtr<AEValueExpr>(new AENegate(Text("2024-01-01 00:00:00.1234"))) });
    ScalarFnTypes types;
    MakeFrom(SE_FN_TIMESTAMPADD, "TIMESTAMPADD", valid.Get(), types);
    EXPECT_EQ("TIMESTAMP(4)", DescribeFnType(types.m_result.Get()));

    AutoPtr<AEValueList> invalid =
        List({ Text("SQL_TSI_DAY"), Integer("1"), SharedPtr<AEValueExpr>(new AENegate(Text("no time"))) });
    // Shared by the three failing calls below. That works only because a call that throws leaves
    // its outputs empty, which the last line confirms.
    ScalarFnTypes refused;
    // When the text is no timestamp even without its sign, the message shows it with the sign put
    // back, "-no time".
    ExpectError<SupportException>([&]() { MakeFrom(SE_FN_TIMESTAMPADD, "TIMESTAMPADD", invalid.Get(), refused); },
                                  { "22007", SUPPORT_ERROR, "InvalidTimestampFormat", { "-no time" } });
    // Unsigned text keeps the timestamp type's own refusals.
    ExpectError<SupportException>(
        [&]() { Make(SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'SQL_TSI_DAY', 1, 'no time'", refused); },
        { "22007", SUPPORT_ERROR, "InvalidTimestampFormat", { "no time" } });
    // The text has the right form but names a day that does not exist, so the key is
    // InvalidTimestampValue and not InvalidTimestampFormat.
    ExpectError<SupportException>(
        [&]() { Make(SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'SQL_TSI_DAY', 1, '2024-02-30 00:00:00'", refused); },
        { "22007", SUPPORT_ERROR, "InvalidTimestampValue", { "2024-02-30 00:00:00" } });
    EXPECT_TRUE(refused.m_result.IsNull());
}

TEST_F(AEScalarFnMetadataFactoryTest, PowerExponentFollowsTheDataEngine)
{
    // With this property set to "y" the exponent is coerced to DOUBLE. In the typing table the
    // same call, made without it, gives INTEGER. The property has to be set before the call that
    // reads it.
    m_engine.SetDataEngineProperty(RUREXT_DATAENGINE_POWER_REAL_EXPONENT, "y");
    ScalarFnTypes types;
    Make(SE_FN_POWER, "POWER", "dbl, 2", types);
    EXPECT_EQ((std::vector<std::string>{ "DOUBLE", "DOUBLE" }), types.DescribeArgs());
}

namespace
{
    // A connection's longest catalog name, and the type DATABASE() gets.
    class AEScalarFnDatabaseTest :
        public AEScalarFnMetadataFactoryTest,
        public testing::WithParamInterface<std::pair<vireo_uint32, const char*>>
    {
    };
}

// Each parameter pairs the connection's limit with the expected type. A limit of 300 is used as
// the length, 5000 also switches to the long variant, and 0 falls back to 128 instead of giving a
// string of no length.
TEST_P(AEScalarFnDatabaseTest, NameLengthFollowsTheConnection)
{
    m_engine.SetLimit(Vireo::RUR::RUR_CONN_MAX_CATALOG_NAME_LEN, GetParam().first);
    ScalarFnTypes types;
    Make(SE_FN_DATABASE, "DATABASE", nullptr, types);
    EXPECT_EQ(GetParam().second, DescribeFnType(types.m_result.Get()));
    EXPECT_EQ("new:0", DescribeFnColumn(types.m_column.Get()));
    EXPECT_TRUE(types.m_args.empty());
}

// 0 means no limit is known.
INSTANTIATE_TEST_SUITE_P(Limits, AEScalarFnDatabaseTest,
                         testing::Values(std::make_pair(0u, "WVARCHAR(128)"), std::make_pair(300u, "WVARCHAR(300)"),
                                         std::make_pair(5000u, "WLONGVARCHAR(5000)")));

// Needs no fixture, as ValidatePowerArgs is static and takes only numbers. It is a template on the
// type of the exponent, so each row is tried as int, where that is possible, and as double.
TEST(AEScalarFnPowerDomainTest, ZeroToANegativeAndNegativeToAFraction)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct ScalarFnPowerRow
    {
        double m_base;
        double m_exponent;
        // -1: not an integer exponent.
        int m_integerRefused;
        bool m_realRefused;
    };
    // Two cases are refused: zero to a negative power, where -0.0 counts as zero, and a negative
    // base with an exponent that is not whole. -8 to the power of 2 or 3 is fine. Infinity as an
    // exponent passes and NaN does not, although neither is an ordinary fraction. A base of NaN
    // passes, being neither zero nor negative.
    const ScalarFnPowerRow rows[] = {
        { 0.0, -1.0, 1, true },   { -0.0, -1.0, 1, true }, { -8.0, 0.5, -1, true }, { -8.0, 2.0, 0, false },
        { -8.0, 3.0, 0, false },  { 0.0, 0.0, 0, false },  { nan, -1.0, 0, false }, { -8.0, infinity, -1, false },
        { -8.0, nan, -1, true },  { 8.0, 0.5, -1, false },
    };
    for (const ScalarFnPowerRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_base) + " ^ " + std::to_string(row.m_exponent));
        const EngineTestHelpers::ExpectedError expected = { "22003", SQL_ENGINE_ERROR, "ScalarFnDomainError", { "POWER" } };
        // Keeps 0.5, infinity and NaN away from the cast below. Converting infinity or NaN to int
        // is undefined in C++, and 0.5 would become 0 and test another case than the row names.
        if (0 <= row.m_integerRefused)
        {
            const int exponent = static_cast<int>(row.m_exponent);
            if (1 == row.m_integerRefused)
            {
                ExpectError<SESqlErrorException>(
                    [&]() { AEScalarFnMetadataFactory::ValidatePowerArgs<int>(row.m_base, exponent); }, expected);
            }
            else
            {
                EXPECT_NO_THROW(AEScalarFnMetadataFactory::ValidatePowerArgs<int>(row.m_base, exponent));
            }
        }
        // The double form is checked for every row, also for whole exponents, so both forms have
        // to agree wherever a row covers the two.
        if (row.m_realRefused)
        {
            ExpectError<SESqlErrorException>(
                [&]() { AEScalarFnMetadataFactory::ValidatePowerArgs<double>(row.m_base, row.m_exponent); },
                expected);
        }
        else
        {
            EXPECT_NO_THROW(AEScalarFnMetadataFactory::ValidatePowerArgs<double>(row.m_base, row.m_exponent));
        }
    }
}

