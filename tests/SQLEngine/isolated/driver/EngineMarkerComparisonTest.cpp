// Markers beside integer columns bound to values past the column's type:
// each statement answers the rows of its literal form, and both the rows
// the comparison worked out over the table's values gives. The six
// operators with the marker on either side, BETWEEN, IN and NOT IN lists of
// markers, ANY and ALL, NULL; values just past each integer type's range on
// both sides, at BIGINT's extremes and half-way between two integers, bound
// as INTEGER and BIGINT, or NUMERIC and DOUBLE with a fraction (NUMERIC
// past INTEGER too); with index seeks too. A marker typed from its
// sibling narrowed the bound value to the column's type: 22003 at the
// first row, or a fraction dropped and the wrong rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "EngineDriverTest.h"

namespace
{
    const std::int64_t BIG_MAX = std::numeric_limits<std::int64_t>::max();
    const std::int64_t BIG_MIN = std::numeric_limits<std::int64_t>::min();
    const std::int64_t TWO_40 = INT64_C(1) << 40;

    // m_whole, plus one half when m_half; NULL when m_null.
    struct Value
    {
        std::int64_t m_whole;
        bool m_half;
        bool m_null;
    };

    Value Whole(std::int64_t in_value)
    {
        return Value{ in_value, false, false };
    }

    Value Half(std::int64_t in_whole)
    {
        return Value{ in_whole, true, false };
    }

    const Value NULL_VALUE{ 0, false, true };

    std::string TextOf(const Value& in_value)
    {
        if (in_value.m_null)
        {
            return "NULL";
        }
        if (!in_value.m_half)
        {
            return std::to_string(in_value.m_whole);
        }
        // w + 0.5 for a negative w is -(|w| - 1).5.
        return (in_value.m_whole < 0) ? ("-" + std::to_string(-(in_value.m_whole + 1)) + ".5")
                                      : (std::to_string(in_value.m_whole) + ".5");
    }

    // The sign of in_row - in_value.
    int Compare(std::int64_t in_row, const Value& in_value)
    {
        if (in_row != in_value.m_whole)
        {
            return (in_row < in_value.m_whole) ? -1 : 1;
        }
        return in_value.m_half ? -1 : 0;
    }

    // The SQL type a marker is bound as.
    enum class Binding
    {
        INTEGER,
        BIGINT,
        DOUBLE,
        NUMERIC
    };

    const char* const BINDING_NAMES[] = { "INTEGER", "BIGINT", "DOUBLE", "NUMERIC" };

    bool Holds(Binding in_binding, const Value& in_value)
    {
        switch (in_binding)
        {
            case Binding::INTEGER:
                return !in_value.m_half && (in_value.m_whole >= std::numeric_limits<std::int32_t>::min()) &&
                       (in_value.m_whole <= std::numeric_limits<std::int32_t>::max());
            case Binding::BIGINT:
                return !in_value.m_half;
            case Binding::DOUBLE:
                return in_value.m_half && (in_value.m_whole > -(INT64_C(1) << 52)) &&
                       (in_value.m_whole < (INT64_C(1) << 52));
            default:
                // Whole values past INTEGER as NUMERIC too.
                return in_value.m_half || !Holds(Binding::INTEGER, in_value);
        }
    }

    struct Column
    {
        const char* m_name;
        std::int64_t m_min;
        std::int64_t m_max;
    };

    const Column COLUMNS[] = {
        { "i", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max() },
        { "s", std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max() },
        { "t", std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max() },
        { "b", BIG_MIN, BIG_MAX },
    };

    struct Operator
    {
        const char* m_text;
        // Whether it holds for row - value below, at and above 0.
        bool m_holds[3];
        // The operator with the operands swapped.
        const char* m_swapped;
    };

    const Operator OPERATORS[] = {
        { "=", { false, true, false }, "=" },  { "<>", { true, false, true }, "<>" },
        { "<", { true, false, false }, ">" },  { "<=", { true, true, false }, ">=" },
        { ">", { false, false, true }, "<" },  { ">=", { false, true, true }, "<=" },
    };

    // The ids of the rows 1, -5, the column's largest and smallest value
    // (ids 1 to 4; 5 is NULL) for which the operator holds.
    std::string ExpectedRows(const Column& in_column, const Operator& in_operator, const Value& in_value)
    {
        const std::int64_t values[] = { 1, -5, in_column.m_max, in_column.m_min };
        std::string rows;
        for (int id = 1; id <= 4; ++id)
        {
            if (in_operator.m_holds[Compare(values[id - 1], in_value) + 1])
            {
                rows += (rows.empty() ? "" : ",") + std::to_string(id);
            }
        }
        return rows;
    }

    class EngineMarkerComparisonTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        void SetUp() override
        {
            EngineDriverTests::EngineDriverTest::SetUp();
            CreateTable();
        }

        void TearDown() override
        {
            Run("DROP TABLE mc_t");
            EngineDriverTest::TearDown();
        }

        void CreateTable()
        {
            Run("CREATE TABLE mc_t (id INTEGER, i INTEGER, s SMALLINT, t TINYINT, b BIGINT)");
            Run("INSERT INTO mc_t VALUES (1, 1, 1, 1, 1), (2, -5, -5, -5, -5), "
                "(3, 2147483647, 32767, 127, 9223372036854775807), "
                "(4, -2147483648, -32768, -128, -9223372036854775807 - 1), (5, NULL, NULL, NULL, NULL)");
        }

        // The rows of the statement with its markers bound in turn to the
        // values, each as in_binding; a record after them.
        std::string MarkerRows(const std::string& in_sql, const std::vector<Value>& in_values, Binding in_binding)
        {
            SQLHSTMT statement = Prepared(in_sql);
            const size_t count = in_values.size();
            std::vector<SQLINTEGER> integers(count);
            std::vector<SQLBIGINT> bigints(count);
            std::vector<double> doubles(count);
            std::vector<std::string> texts(count);
            std::vector<SQLLEN> indicators(count);
            for (size_t k = 0; k < count; ++k)
            {
                const Value& value = in_values[k];
                const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(k + 1);
                indicators[k] = value.m_null ? SQL_NULL_DATA : 0;
                SQLRETURN rc = SQL_ERROR;
                switch (in_binding)
                {
                    case Binding::INTEGER:
                        integers[k] = static_cast<SQLINTEGER>(value.m_whole);
                        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                              &integers[k], 0, &indicators[k]);
                        break;
                    case Binding::BIGINT:
                        bigints[k] = value.m_whole;
                        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                              &bigints[k], 0, &indicators[k]);
                        break;
                    case Binding::DOUBLE:
                        doubles[k] = static_cast<double>(value.m_whole) + (value.m_half ? 0.5 : 0.0);
                        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                              &doubles[k], 0, &indicators[k]);
                        break;
                    case Binding::NUMERIC:
                        texts[k] = TextOf(value);
                        indicators[k] = value.m_null ? SQL_NULL_DATA : static_cast<SQLLEN>(texts[k].size());
                        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_NUMERIC, 20, 1,
                                              &texts[k][0], 0, &indicators[k]);
                        break;
                }
                EXPECT_TRUE(SQL_SUCCEEDED(rc)) << FirstRecord(SQL_HANDLE_STMT, statement).m_message;
            }
            std::string rows;
            if (SQL_SUCCEEDED(SQLExecute(statement)))
            {
                rows = FetchAll(statement);
            }
            const EngineDriverTests::DiagRecord record = FirstRecord(SQL_HANDLE_STMT, statement);
            if (!record.m_state.empty())
            {
                rows += " [" + record.m_state + " " + record.m_message + "]";
            }
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            return rows;
        }

        // in_sql with each marker replaced by the text of its value.
        std::string LiteralRows(const std::string& in_sql, const std::vector<Value>& in_values)
        {
            std::string sql;
            size_t next = 0;
            for (const char c : in_sql)
            {
                sql += ('?' == c) ? TextOf(in_values[next++]) : std::string(1, c);
            }
            const SQLRETURN rc = ExecDirect(m_stmt, sql);
            const std::string rows = SQL_SUCCEEDED(rc) ? FetchAll(m_stmt) : ("[" + StatementDiagnostic() + "]");
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return rows;
        }

        // The statement's rows through markers of every binding that holds
        // all the values, and through literals unless told otherwise, are
        // in_expected.
        void ExpectRows(const std::string& in_sql, const std::vector<Value>& in_values, const std::string& in_expected,
                        bool in_literalsToo = true)
        {
            std::string trace = in_sql;
            for (const Value& value : in_values)
            {
                trace += " " + TextOf(value);
            }
            SCOPED_TRACE(trace);
            if (in_literalsToo)
            {
                EXPECT_EQ(in_expected, LiteralRows(in_sql, in_values)) << "literals";
            }
            for (const Binding binding : { Binding::INTEGER, Binding::BIGINT, Binding::DOUBLE, Binding::NUMERIC })
            {
                if (std::all_of(in_values.begin(), in_values.end(),
                                [binding](const Value& in_value) { return Holds(binding, in_value); }))
                {
                    EXPECT_EQ(in_expected, MarkerRows(in_sql, in_values, binding))
                        << BINDING_NAMES[static_cast<int>(binding)];
                }
            }
        }

        // The column and the value compared by the operator, the marker on
        // the right and, when in_bothSides, also on the left (whose literal
        // form says the same).
        void ExpectComparison(const Column& in_column, const Operator& in_operator, const Value& in_value,
                              bool in_bothSides)
        {
            const std::string expected = ExpectedRows(in_column, in_operator, in_value);
            const std::string name(in_column.m_name);
            ExpectRows("SELECT id FROM mc_t WHERE " + name + " " + in_operator.m_text + " ? ORDER BY id",
                       { in_value }, expected);
            if (in_bothSides)
            {
                ExpectRows("SELECT id FROM mc_t WHERE ? " + std::string(in_operator.m_swapped) + " " + name +
                               " ORDER BY id",
                           { in_value }, expected, false);
            }
        }

        // BETWEEN, IN and NOT IN lists of markers (one beside a literal),
        // NULL among them, ANY and ALL sub-queries, a sum with a marker and
        // a marker inside a correlated sub-query.
        void ExpectListsAndRanges()
        {
            const struct
            {
                const char* m_condition;
                std::vector<Value> m_values;
                const char* m_rows;
            } cases[] = {
                { "i BETWEEN ? AND ?", { Whole(-TWO_40), Whole(TWO_40) }, "1,2,3,4" },
                { "i BETWEEN ? AND ?", { Whole(2147483648), Whole(TWO_40) }, "" },
                { "i BETWEEN ? AND ?", { Whole(-2147483649), Whole(0) }, "2,4" },
                { "i BETWEEN ? AND ?", { Half(0), Half(1) }, "1" },
                { "i BETWEEN ? AND ?", { Whole(-2147483649), NULL_VALUE }, "" },
                { "i NOT BETWEEN ? AND ?", { Whole(-2147483649), Whole(2147483648) }, "" },
                { "i NOT BETWEEN ? AND ?", { Half(1), Whole(2147483648) }, "1,2,4" },
                { "s BETWEEN ? AND ?", { Whole(-32769), Whole(32768) }, "1,2,3,4" },
                { "t NOT BETWEEN ? AND ?", { Whole(-129), Whole(1) }, "3" },
                { "b BETWEEN ? AND ?", { Whole(BIG_MIN), Whole(BIG_MAX) }, "1,2,3,4" },
                { "i IN (?, ?)", { Whole(TWO_40), Whole(1) }, "1" },
                { "i IN (?, ?)", { Whole(2147483648), Whole(-2147483649) }, "" },
                { "i IN (?, ?)", { Half(1), Whole(-5) }, "2" },
                { "i IN (?, ?)", { NULL_VALUE, Whole(1) }, "1" },
                { "i IN (?, 2147483647, ?)", { Whole(2147483648), Whole(-5) }, "2,3" },
                { "i NOT IN (?, ?)", { Whole(TWO_40), Whole(1) }, "2,3,4" },
                { "i NOT IN (?, ?)", { Half(1), Whole(2147483648) }, "1,2,3,4" },
                { "i NOT IN (?, ?)", { NULL_VALUE, Whole(1) }, "" },
                { "s IN (?, ?)", { Whole(32768), Whole(-5) }, "2" },
                { "t NOT IN (?, ?)", { Whole(128), Whole(1) }, "2,3,4" },
                { "b IN (?, ?)", { Whole(BIG_MAX), Whole(BIG_MIN) }, "3,4" },
                { "i < ?", { NULL_VALUE }, "" },
                { "i <> ?", { NULL_VALUE }, "" },
                { "? > ALL (SELECT i FROM mc_t WHERE i IS NOT NULL)", { Whole(2147483648) }, "1,2,3,4,5" },
                { "? > ALL (SELECT i FROM mc_t WHERE i IS NOT NULL)", { Whole(2147483647) }, "" },
                { "? > ALL (SELECT t FROM mc_t WHERE t IS NOT NULL)", { Half(127) }, "1,2,3,4,5" },
                { "? = ANY (SELECT t FROM mc_t)", { Half(1) }, "" },
                { "i + ? > 2147483647", { Half(2147483646) }, "1,3" },
                { "EXISTS (SELECT 1 FROM mc_t x WHERE x.id = mc_t.id AND x.i < ?)", { Whole(2147483648) },
                  "1,2,3,4" },
            };
            for (const auto& c : cases)
            {
                ExpectRows(std::string("SELECT id FROM mc_t WHERE ") + c.m_condition + " ORDER BY id", c.m_values,
                           c.m_rows);
            }
        }
    };

    // Each column beside its own type's extremes, the values just past
    // them and half-way past them, and a fraction among the rows; INTEGER's
    // also beside values past it on the left, and beside 2^40 and BIGINT's
    // extremes.
    TEST_F(EngineMarkerComparisonTest, AComparisonAnswersAsItsLiteralForm)
    {
        for (const Column& column : COLUMNS)
        {
            const bool isBigint = (BIG_MAX == column.m_max);
            std::vector<Value> values = { Whole(column.m_max), Whole(column.m_min), Half(1) };
            std::vector<Value> beyond;
            if (isBigint)
            {
                values.insert(values.end(), { Half(column.m_max - 1), Half(column.m_min), Half(-2) });
            }
            else
            {
                beyond = { Whole(column.m_max + 1), Whole(column.m_min - 1), Half(column.m_max),
                           Half(column.m_min - 1) };
            }
            const bool isInteger = (&column == &COLUMNS[0]);
            if (isInteger)
            {
                beyond.insert(beyond.end(), { Whole(TWO_40), Whole(-TWO_40), Whole(BIG_MAX), Whole(BIG_MIN) });
            }
            for (const Operator& op : OPERATORS)
            {
                for (const Value& value : values)
                {
                    ExpectComparison(column, op, value, false);
                }
                for (const Value& value : beyond)
                {
                    ExpectComparison(column, op, value, isInteger);
                }
            }
        }
    }

    TEST_F(EngineMarkerComparisonTest, ListsRangesAndNullAnswerAsTheirLiteralForms)
    {
        ExpectListsAndRanges();
    }

    // Filters pushed into the table, which seeks on an index of each column
    // with the bounds and lists.
    TEST_F(EngineMarkerComparisonTest, IndexSeeksAnswerAsTheirLiteralForms)
    {
        Run("DROP TABLE mc_t");
        ASSERT_TRUE(Connect("PushDown=Y"));
        CreateTable();
        for (const Column& column : COLUMNS)
        {
            Run(std::string("CREATE INDEX mc_t_") + column.m_name + " ON mc_t (" + column.m_name + ")");
        }
        ExpectListsAndRanges();
        for (const Operator& op : OPERATORS)
        {
            ExpectComparison(COLUMNS[0], op, Whole(TWO_40), false);
            ExpectComparison(COLUMNS[0], op, Half(-2147483649), false);
            ExpectComparison(COLUMNS[1], op, Whole(-32769), false);
            ExpectComparison(COLUMNS[2], op, Half(127), false);
            ExpectComparison(COLUMNS[3], op, Half(-2), false);
        }
    }

    // One prepared comparison bound in turn as BIGINT, as character data
    // (compared in the column's type, as a character literal is), as
    // DOUBLE, as INTEGER and as BIGINT again: each execution compares in
    // the type of its own binding.
    TEST_F(EngineMarkerComparisonTest, EachBindingComparesInItsOwnType)
    {
        SQLHSTMT statement = Prepared("SELECT id FROM mc_t WHERE i < ? ORDER BY id");
        SQLBIGINT bigint = 0;
        char text[16] = {};
        double number = 0.0;
        SQLINTEGER integer = 0;
        const struct
        {
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            SQLPOINTER m_buffer;
            const char* m_value;
            const char* m_rows;
        } executions[] = {
            { SQL_C_SBIGINT, SQL_BIGINT, &bigint, "1099511627776", "1,2,3,4" },
            { SQL_C_CHAR, SQL_VARCHAR, text, "2", "1,2,4" },
            { SQL_C_DOUBLE, SQL_DOUBLE, &number, "1.5", "1,2,4" },
            { SQL_C_SLONG, SQL_INTEGER, &integer, "1", "2,4" },
            { SQL_C_SBIGINT, SQL_BIGINT, &bigint, "-2147483649", "" },
            { SQL_C_SBIGINT, SQL_BIGINT, &bigint, "2147483648", "1,2,3,4" },
        };
        for (const auto& execution : executions)
        {
            SCOPED_TRACE(execution.m_value);
            const std::string value(execution.m_value);
            bigint = std::stoll(value);
            integer = static_cast<SQLINTEGER>(bigint);
            number = std::stod(value);
            text[value.copy(text, sizeof(text) - 1)] = '\0';
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, execution.m_cType,
                                                       execution.m_sqlType, sizeof(text) - 1, 0, execution.m_buffer,
                                                       sizeof(text), nullptr)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement))) << FirstRecord(SQL_HANDLE_STMT, statement).m_message;
            EXPECT_EQ(execution.m_rows, FetchAll(statement));
            SQLFreeStmt(statement, SQL_CLOSE);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }

    // Two parameter sets share one tree: each set's values past INTEGER
    // choose its own rows.
    TEST_F(EngineMarkerComparisonTest, EachParameterSetComparesItsOwnValues)
    {
        SQLHSTMT update = Prepared("UPDATE mc_t SET t = 0 WHERE i > ? OR i < ?");
        SQLBIGINT above[2] = { 2147483646, TWO_40 };
        SQLBIGINT below[2] = { -2147483649, -2147483647 };
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(update, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, above, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(update, 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, below, 0, nullptr)));
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLSetStmtAttr(update, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(2), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(update))) << FirstRecord(SQL_HANDLE_STMT, update).m_message;
        SQLFreeHandle(SQL_HANDLE_STMT, update);
        EXPECT_EQ("3,4", Rows("SELECT id FROM mc_t WHERE t = 0 ORDER BY id"));
    }
}
