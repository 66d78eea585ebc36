// A prepared statement runs again after an execution whose bound value did
// not convert (22003) and after the application bound a marker as another
// SQL type: each execution reads its markers as the application bound them
// for it, in a select list, in WHERE (=, OR'ed equalities, an IN list,
// BETWEEN) and in an INSERT's VALUES, over one parameter set or an array of
// them, with a value or NULL. A re-binding that only an execution which
// failed before any set ran could see once read the new type's bytes as
// the old type's, which the marker refused with HY000 (578).

#include <gtest/gtest.h>

#include <string>

#include "EngineDriverTest.h"

namespace
{
    // The value of marker 1 at one execution: a value, NULL, or one that its
    // bound type cannot hold. A type other than 0 binds the marker as that
    // SQL type first.
    enum class Value
    {
        ONE,
        TWO,
        NONE,
        BEYOND
    };

    struct Step
    {
        SQLSMALLINT m_rebindAs;
        Value m_value;
    };

    // An INTEGER, then a SMALLINT, each refused a value beyond it, then an
    // INTEGER again whose first execution fails: every good execution after
    // a failed one or a re-binding.
    const Step STEPS[] = {
        { SQL_INTEGER, Value::ONE },     { SQL_SMALLINT, Value::TWO }, { 0, Value::BEYOND },
        { 0, Value::ONE },               { SQL_INTEGER, Value::BEYOND }, { 0, Value::TWO },
        { 0, Value::NONE },              { SQL_SMALLINT, Value::BEYOND }, { SQL_INTEGER, Value::ONE },
    };

    SQLBIGINT BeyondOf(SQLSMALLINT in_type)
    {
        return (SQL_SMALLINT == in_type) ? 100000 : (static_cast<SQLBIGINT>(1) << 40);
    }

    class EngineParameterRetryTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        void SetUp() override
        {
            EngineDriverTests::EngineDriverTest::SetUp();
            Run("CREATE TABLE pr_t (id INTEGER, i INTEGER)");
            Run("INSERT INTO pr_t VALUES (1, 1), (2, 2), (3, 3)");
            Run("CREATE TABLE pr_ins (a INTEGER, b INTEGER)");
        }

        void TearDown() override
        {
            Run("DROP TABLE pr_ins");
            Run("DROP TABLE pr_t");
            EngineDriverTests::EngineDriverTest::TearDown();
        }

        // The rows of pr_ins, which are then deleted.
        std::string TakeInserted()
        {
            const std::string rows = Rows("SELECT a, b FROM pr_ins ORDER BY b");
            Run("DELETE FROM pr_ins");
            return rows;
        }
    };

    // Marker 1 goes through the steps, marker 2 stays an INTEGER 3. A query
    // answers its rows; the INSERT's row is read back.
    TEST_F(EngineParameterRetryTest, EachExecutionReadsItsMarkersAsBound)
    {
        const struct
        {
            const char* m_sql;
            // For marker 1 as 1, 2 and NULL.
            const char* m_rows[3];
        } statements[] = {
            { "SELECT ?, id FROM pr_t WHERE i = ?", { "1|3", "2|3", "NULL|3" } },
            { "SELECT id FROM pr_t WHERE i = ? AND id <= ? ORDER BY id", { "1", "2", "" } },
            { "SELECT id FROM pr_t WHERE i = ? OR i = ? ORDER BY id", { "1,3", "2,3", "3" } },
            { "SELECT id FROM pr_t WHERE i IN (?, ?) ORDER BY id", { "1,3", "2,3", "3" } },
            { "SELECT id FROM pr_t WHERE i NOT IN (?, ?) ORDER BY id", { "2", "1", "" } },
            { "SELECT id FROM pr_t WHERE i BETWEEN ? AND ? ORDER BY id", { "1,2,3", "2,3", "" } },
            { "INSERT INTO pr_ins VALUES (?, ?)", { "1|3", "2|3", "NULL|3" } },
        };
        for (const auto& statement : statements)
        {
            SCOPED_TRACE(statement.m_sql);
            const bool isInsert = (0 == std::string(statement.m_sql).compare(0, 6, "INSERT"));
            SQLHSTMT handle = Prepared(statement.m_sql);
            SQLBIGINT value = 0;
            SQLLEN indicator = 0;
            SQLINTEGER second = 3;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(handle, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &second, 0, nullptr)));
            SQLSMALLINT boundAs = 0;
            int number = 0;
            for (const Step& step : STEPS)
            {
                SCOPED_TRACE("step " + std::to_string(++number));
                if (0 != step.m_rebindAs)
                {
                    boundAs = step.m_rebindAs;
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(handle, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, boundAs,
                                                               0, 0, &value, 0, &indicator)));
                }
                value = (Value::BEYOND == step.m_value) ? BeyondOf(boundAs) : ((Value::TWO == step.m_value) ? 2 : 1);
                indicator = (Value::NONE == step.m_value) ? SQL_NULL_DATA : 0;
                const SQLRETURN rc = SQLExecute(handle);
                if (Value::BEYOND == step.m_value)
                {
                    EXPECT_EQ(SQL_ERROR, rc);
                    EXPECT_EQ("22003", FirstRecord(SQL_HANDLE_STMT, handle).m_state);
                    SQLFreeStmt(handle, SQL_CLOSE);
                    continue;
                }
                ASSERT_TRUE(SQL_SUCCEEDED(rc)) << FirstRecord(SQL_HANDLE_STMT, handle).m_state << " "
                                               << FirstRecord(SQL_HANDLE_STMT, handle).m_message;
                const char* const expected = statement.m_rows[static_cast<int>(step.m_value)];
                if (isInsert)
                {
                    SQLFreeStmt(handle, SQL_CLOSE);
                    EXPECT_EQ(expected, TakeInserted());
                }
                else
                {
                    EXPECT_EQ(expected, FetchAll(handle));
                    SQLFreeStmt(handle, SQL_CLOSE);
                }
            }
            SQLFreeHandle(SQL_HANDLE_STMT, handle);
        }
    }

    // An array of two sets: one set refused stores the other; an array whose
    // sets are all refused after a re-binding stores none, and the next
    // array stores both of its sets, the second's NULL too.
    TEST_F(EngineParameterRetryTest, AnArrayRunsAgainAfterItsSetsFailed)
    {
        SQLHSTMT insert = Prepared("INSERT INTO pr_ins VALUES (?, ?)");
        constexpr SQLULEN SETS = 2;
        SQLBIGINT values[SETS] = {};
        SQLLEN indicators[SETS] = {};
        SQLINTEGER keys[SETS] = { 10, 20 };
        SQLUSMALLINT statuses[SETS] = {};
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLSetStmtAttr(insert, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SETS), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(insert, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(insert, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, keys, 0, nullptr)));
        const struct
        {
            SQLSMALLINT m_rebindAs;
            SQLBIGINT m_values[SETS];
            bool m_secondIsNull;
            SQLUSMALLINT m_statuses[SETS];
            const char* m_rows;
        } executions[] = {
            { SQL_INTEGER, { 1, 2 }, false, { SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS }, "1|10,2|20" },
            { SQL_SMALLINT, { 100000, 3 }, false, { SQL_PARAM_ERROR, SQL_PARAM_SUCCESS }, "3|20" },
            { SQL_INTEGER, { BeyondOf(SQL_INTEGER), BeyondOf(SQL_INTEGER) }, false,
              { SQL_PARAM_ERROR, SQL_PARAM_ERROR }, "" },
            { 0, { 4, 0 }, true, { SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS }, "4|10,NULL|20" },
            { SQL_SMALLINT, { BeyondOf(SQL_SMALLINT), BeyondOf(SQL_SMALLINT) }, false,
              { SQL_PARAM_ERROR, SQL_PARAM_ERROR }, "" },
            { 0, { 5, 6 }, false, { SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS }, "5|10,6|20" },
        };
        int number = 0;
        for (const auto& execution : executions)
        {
            SCOPED_TRACE("execution " + std::to_string(++number));
            if (0 != execution.m_rebindAs)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT,
                                                           execution.m_rebindAs, 0, 0, values, 0, indicators)));
            }
            for (SQLULEN set = 0; set < SETS; ++set)
            {
                values[set] = execution.m_values[set];
                indicators[set] = ((1 == set) && execution.m_secondIsNull) ? SQL_NULL_DATA : 0;
            }
            const SQLRETURN rc = SQLExecute(insert);
            const bool anyFailed = (SQL_PARAM_ERROR == execution.m_statuses[0]) ||
                                   (SQL_PARAM_ERROR == execution.m_statuses[1]);
            if (anyFailed)
            {
                EXPECT_TRUE((SQL_SUCCESS_WITH_INFO == rc) || (SQL_ERROR == rc)) << rc;
                EXPECT_EQ("22003", FirstRecord(SQL_HANDLE_STMT, insert).m_state);
            }
            else
            {
                EXPECT_EQ(SQL_SUCCESS, rc) << FirstRecord(SQL_HANDLE_STMT, insert).m_state << " "
                                           << FirstRecord(SQL_HANDLE_STMT, insert).m_message;
            }
            EXPECT_EQ(execution.m_statuses[0], statuses[0]);
            EXPECT_EQ(execution.m_statuses[1], statuses[1]);
            SQLFreeStmt(insert, SQL_CLOSE);
            EXPECT_EQ(execution.m_rows, TakeInserted());
        }
        SQLFreeHandle(SQL_HANDLE_STMT, insert);
    }
}
