// SQL text with numeric scalar functions taken to rows: prepared through the
// harness engine (parse, build, optimize, then the test materializer builds
// the function nodes) and executed, the result set read.

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SQLState.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/EncodingInfo.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestNumericTables.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // Turns SQL statements into rows of text that can be compared with literals. A statement is
    // prepared by the engine, the executor is run, the cursor is moved row by row, and each cell
    // is fetched into a holder of its column's type and formatted. Engine errors met while reading
    // become the last string of the result, so failing statements fit the same tables as
    // successful ones. During a test the global data factory is replaced by the fixture's own.
    class ETScalarFnSqlTest : public ::testing::Test
    {
    protected:
        ETScalarFnSqlTest() : m_saved(SingletonWrapperT<SqlDataFactory>::s_instance)
        {
            // The old pointer was already saved in the initializer list, so it can be overwritten
            // here.
            SingletonWrapperT<SqlDataFactory>::s_instance = &m_factory;
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeNumericTableNum());
            m_engine.AddTable(MakeOneRowTableOne());
        }

        ~ETScalarFnSqlTest() override
        {
            // Runs before the members are destroyed, so the global pointer does not outlive the
            // factory it points to.
            SingletonWrapperT<SqlDataFactory>::s_instance = m_saved;
        }

        // The rows of one execution, cells joined by "|": integers in
        // decimal, a DOUBLE or REAL as "%.17g" writes it, an exact number
        // as its own text (its own scale), NULL as "-"; an engine error ends
        // the rows with "<SQLSTATE> <key>".
        std::vector<std::string> Rows(Vireo::RUR::IQueryExecutor& io_executor)
        {
            // The same executor may be run more than once, as the RAND test does, so a cancel left
            // from before is cleared first.
            io_executor.ClearCancel();
            ExecutionRun run(1);
            run.Execute(io_executor);
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                // A posted record fails the test but does not stop it, so the rows are still read
                // and compared.
                ADD_FAILURE() << "posted " << record.m_key;
            }
            Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                // ADD_FAILURE does not leave the function, so this return keeps the null result
                // from being used below.
                return {};
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            Vireo::RUR::IColumns* columns = result->GetSelectColumns();
            std::vector<std::string> rows;
            // Declared outside the try block so that the handler can still see the cells finished
            // before the error.
            std::string row;
            try
            {
                while (result->Move(Vireo::RUR::RUR_DIR_NEXT, 1))
                {
                    row.clear();
                    for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                    {
                        // The right side is complete before anything is appended, so a cell that
                        // throws leaves no dangling "|" in the row.
                        row += ((0 == i) ? "" : "|") + Cell(*result, i, *columns->GetColumn(i)->GetMetadata());
                    }
                    rows.push_back(row);
                }
            }
            catch (const Vireo::SQLEngine::SESqlErrorException& e)
            {
                // An error in the first cell of the first row gives just "22012 DivisionByZero";
                // after a finished cell 1 it would read "1|22012 DivisionByZero". Other exception
                // types are not caught and go on to the test framework.
                rows.push_back(row + (row.empty() ? "" : "|") + SQLState(e.GetStateKey()).c_str() + " " +
                               e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            }
            // Reached after a normal end and after a caught error alike, so the executor can be
            // run again with its cursor closed.
            result->CloseCursor();
            return rows;
        }

        // The executor lives only for this call. The rows are copies and stay valid after it.
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            return Rows(*executor);
        }

        std::string Cell(Vireo::RUR::IResult& io_result, vireo_uint16 in_column, const SqlTypeMetadata& in_type)
        {
            // The holder is created from the column's own metadata, which is what makes the casts
            // below match the buffer. A wrong column type would make them read the wrong width.
            AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(in_type);
            io_result.RetrieveData(in_column, cell.Get(), 0, -1);
            // Tested before the buffer is touched, so a null cell is not formatted as a value.
            if (cell->IsNull())
            {
                return "-";
            }
            const void* bytes = cell->GetBuffer();
            // Large enough for the longest "%.17g" text: sign, 17 digits, point and an exponent
            // such as e-308 come to 24 characters plus the terminator.
            char text[40];
            switch (in_type.GetSqlType())
            {
                case SQL_DOUBLE:
                // In ODBC SQL_FLOAT is double precision like SQL_DOUBLE, while SQL_REAL is the
                // single precision type. Seventeen digits are enough to tell any two doubles
                // apart.
                case SQL_FLOAT:
                    std::snprintf(text, sizeof(text), "%.17g", *static_cast<const double*>(bytes));
                    return text;
                case SQL_REAL:
                    // Nine digits identify a single precision value; more would only show the
                    // noise of its conversion to double.
                    std::snprintf(text, sizeof(text), "%.9g", *static_cast<const float*>(bytes));
                    return text;
                case SQL_NUMERIC:
                case SQL_DECIMAL:
                    return static_cast<const ZUZExactNumericType*>(bytes)->ToString(true);
                case SQL_TINYINT:
                    // The sign matters for the same bits: the byte for 200 would read as -56 if
                    // taken as signed. Both byte types are promoted to int, so a number is written
                    // and not a character.
                    return in_type.IsUnsigned() ? std::to_string(*static_cast<const vireo_uint8*>(bytes))
                                                : std::to_string(*static_cast<const vireo_int8*>(bytes));
                case SQL_SMALLINT:
                    return in_type.IsUnsigned() ? std::to_string(*static_cast<const vireo_uint16*>(bytes))
                                                : std::to_string(*static_cast<const vireo_int16*>(bytes));
                case SQL_INTEGER:
                    return in_type.IsUnsigned() ? std::to_string(*static_cast<const vireo_uint32*>(bytes))
                                                : std::to_string(*static_cast<const vireo_int32*>(bytes));
                case SQL_BIGINT:
                    return in_type.IsUnsigned() ? std::to_string(*static_cast<const vireo_uint64*>(bytes))
                                                : std::to_string(*static_cast<const vireo_int64*>(bytes));
                case SQL_WCHAR:
                case SQL_WVARCHAR:
                case SQL_WLONGVARCHAR:
                    // The bytes are read in the column's encoding and turned into UTF-8, so they
                    // can be compared with narrow literals.
                    return vireo_wstring(bytes, static_cast<vireo_int32>(cell->GetLength()), in_type.GetEncoding())
                        .GetAsAnsiString(ENC_UTF8);
                default:
                    // Types not listed above are taken as character bytes. The explicit length
                    // means that no terminator is needed.
                    return std::string(static_cast<const char*>(bytes), cell->GetLength());
            }
        }

        // Declared before the engine, so it is destroyed after it and is still there while the
        // engine is torn down.
        SqlDataFactory m_factory;
        SqlDataFactory* m_saved;
        ExecutionEngine m_engine;
    };
}

// Over the harness's t(a, b) = (1,'x'), (2,'y'), (3,NULL) and the numeric
// table num (a row of values, then a row of NULLs).
TEST_F(ETScalarFnSqlTest, StatementsGiveTheirRows)
{
    // For a = 1 the first statement gives ABS(-1) = 1, MOD(1, 2) = 1, SIGN(-1) = -1, POWER(1, 2) =
    // 1 and FLOOR(PI()) = 3. MOD(a, a - 1) and SQRT(a - 2) fail on that same row, with a divisor
    // of 0 and a root of -1, so the error is their only string.
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT a, ABS(a - 2), MOD(a, 2), SIGN(a - 2), POWER(a, 2), FLOOR(PI()) FROM t",
          { "1|1|1|-1|1|3", "2|0|0|0|4|3", "3|1|1|1|9|3" } },
        { "SELECT MOD(a, a - 1) FROM t", { "22012 DivisionByZero" } },
        { "SELECT SQRT(a - 1), DEGREES(PI()), LOG10(a * 50) FROM t WHERE a = 2",
          { "1|180|2" } },
        { "SELECT SQRT(a - 2) FROM t", { "22003 ScalarFnDomainError" } },
        { "SELECT ABS(st), ABS(ut), SIGN(ut), SIGN(ui), MOD(ub, 10), ABS(d), SIGN(r) FROM num",
          { "5|200|1|1|5|2.5|-1", "-|-|-|-|-|-|-" } },
        // The exact results are read at their own scale: CEILING and FLOOR
        // at 0, TRUNCATE at its place count, ROUND at the declared scale.
        { "SELECT CEILING(n), FLOOR(n), TRUNCATE(n, 1), ROUND(n, 1), ROUND(d42, 1) FROM num",
          { "124|123|123.4|123.500|100.00", "-|-|-|-|-" } },
        // ROUND's type has room for the carry: NUMERIC(4,2) gives NUMERIC(5,2).
        { "SELECT ROUND(n42, 1) FROM num", { "100.00", "-" } },
        { "SELECT ROUND(si, -1), TRUNCATE(d, 0), ROUND(r, 0) FROM num", { "-10|-2|-1", "-|-|-" } },
        { "SELECT RAND(7), RAND(-1) FROM one", { "0.22733907496470684|0.11160666544400902" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        // Compares the number and order of the rows as well as their text, so the expected rows
        // must be listed in scan order.
        EXPECT_EQ(row.m_rows, Rows(row.m_sql));
    }
}

// The character-string functions from SQL text, over t: NULL in, NULL out.
TEST_F(ETScalarFnSqlTest, StringFunctionsGiveTheirRows)
{
    // In the row where b is NULL only SUBSTRING('abcdef', 3, 2) has a value, "cd", as it does not
    // use b. LOCATE('b', 'abcb', 3) gives 4 because the position counts from the start of the
    // string, not from the search start. The REPEAT case would need 3 * 1431655766 = 4294967298
    // characters, which wraps to 2 in 32 bits, so the range check must not rely on such a product.
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT UCASE(b), LENGTH(b), CONCAT(b, 'z'), REPEAT(b, a), LOCATE('y', b), SUBSTRING('abcdef', a, 2) FROM t",
          { "X|1|xz|x|0|ab", "Y|1|yz|yy|1|bc", "-|-|-|-|-|cd" } },
        { "SELECT SOUNDEX('Robert'), LTRIM('  a'), RTRIM('a  '), LEFT('abc', a), RIGHT('abc', a) FROM t WHERE a = 2",
          { "R163|a|a|ab|bc" } },
        { "SELECT INSERT('abcdef', a, 2, 'XY'), REPLACE('aaaa', 'aa', b), LOCATE('b', 'abcb', a + 1) FROM t "
          "WHERE a = 2",
          { "aXYdef|yy|4" } },
        { "SELECT REPEAT('abc', 1431655766) FROM t WHERE a = 1", { "22003 ScalarFnRangeError" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_rows, Rows(row.m_sql));
    }
}

// SELECT RAND() FROM num: one value on every row of an execution, in [0, 1),
// and a new one when the statement runs again.
TEST_F(ETScalarFnSqlTest, RandWithoutSeedIsOneValuePerExecution)
{
    // Prepared once and run twice, so a different second value must come from the execution and
    // not from preparing again.
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("SELECT RAND() FROM num");
    const std::vector<std::string> first = Rows(*executor);
    // An ASSERT, because the lines after it index both rows. The row of NULLs counts too, since
    // RAND() reads no column.
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(first[0], first[1]);
    // The text has 17 significant digits, so it converts back to the same double and the upper
    // bound is not blurred by rounding.
    const double value = std::stod(first[0]);
    EXPECT_LE(0.0, value);
    EXPECT_LT(value, 1.0);
    const std::vector<std::string> second = Rows(*executor);
    ASSERT_EQ(2u, second.size());
    EXPECT_EQ(second[0], second[1]);
    // Compares two random values, so it relies on the generator not giving the same number twice
    // in a row.
    EXPECT_NE(first[0], second[0]);
}
