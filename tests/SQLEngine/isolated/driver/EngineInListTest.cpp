// IN lists of literals and of markers through the driver, each beside its
// twin over a table of the list's values (IN (SELECT ...)), which compares
// the rows one by one: the same rows over NULLs in the list and in the
// column, DOUBLE zeros of both signs and a sum one rounding from its
// literal, numeric literals of three types, character values with trailing
// blanks, NOT IN, a list longer than a few dozen items whose rows come in
// its own order, a list inside a correlated sub-query, and markers given new
// values between executions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDriverTest.h"

namespace
{
    class EngineInListTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        void SetUp() override
        {
            EngineDriverTests::EngineDriverTest::SetUp();
            Run("CREATE TABLE il_t (id INTEGER, i INTEGER, d DOUBLE, n NUMERIC(6,2), s VARCHAR(8))");
            Run("INSERT INTO il_t VALUES (1, 1, 0.0E0, 1.00, 'ab'), (2, 2, -0.0E0, 2.50, 'ab  '), "
                "(3, 3, 1.5E0, NULL, 'c'), (4, NULL, NULL, 3.00, NULL), (5, 5, 2.0E0, -0.01, ' c'), "
                "(6, -2, 0.1E0 + 0.2E0, 0, '')");
            // The lists' values, a group per list.
            Run("CREATE TABLE il_l (g INTEGER, i INTEGER, d DOUBLE, n NUMERIC(6,2), s VARCHAR(8))");
            Run("INSERT INTO il_l VALUES (1, 1, NULL, NULL, NULL), (1, 3, NULL, NULL, NULL), "
                "(1, 5, NULL, NULL, NULL), (2, 1, NULL, NULL, NULL), (2, NULL, NULL, NULL, NULL), "
                "(2, 3, NULL, NULL, NULL), (3, NULL, 0, NULL, NULL), (3, NULL, 1.5, NULL, NULL), "
                "(3, NULL, 3, NULL, NULL), (4, NULL, -0.0E0, NULL, NULL), (5, NULL, 0.3E0, NULL, NULL), "
                "(6, NULL, NULL, 1, NULL), (6, NULL, NULL, 2.5, NULL), (6, NULL, NULL, -0.01, NULL), "
                "(7, NULL, NULL, NULL, 'ab '), (7, NULL, NULL, NULL, 'c'), (8, NULL, NULL, NULL, ''), "
                "(8, NULL, NULL, NULL, 'x'), (9, NULL, NULL, NULL, 'ab'), (9, NULL, NULL, NULL, NULL)");
        }

        void TearDown() override
        {
            Run("DROP TABLE il_l");
            Run("DROP TABLE il_t");
            EngineDriverTests::EngineDriverTest::TearDown();
        }
    };

    TEST_F(EngineInListTest, AListGivesTheRowsOfItsSubQueryTwin)
    {
        const struct
        {
            const char* m_column;
            const char* m_list;
            int m_group;
            const char* m_rows;
            const char* m_notInRows;
        } cases[] = {
            { "i", "1, 3, 5", 1, "1,3,5", "2,6" },
            // No row is NOT IN a list that holds NULL, and a NULL is IN none.
            { "i", "1, NULL, 3", 2, "1,3", "" },
            // INTEGER, NUMERIC and DOUBLE literals; -0.0 is 0.0.
            { "d", "0, 1.5, 3E0", 3, "1,2,3", "5,6" },
            { "d", "-0.0E0", 4, "1,2", "3,5,6" },
            // 0.1 + 0.2 is one rounding from 0.3, which the engine's DOUBLE
            // equality allows.
            { "d", "0.3E0", 5, "6", "1,2,3,5" },
            { "n", "1, 2.5, -0.01", 6, "1,2,5", "4,6" },
            // Trailing blanks do not count; leading ones do.
            { "s", "'ab ', 'c'", 7, "1,2,3", "5,6" },
            { "s", "'', 'x'", 8, "6", "1,2,3,5" },
            { "s", "'ab', NULL", 9, "1,2", "" },
        };
        for (const auto& c : cases)
        {
            const std::string in = std::string(" IN (") + c.m_list + ")";
            const std::string twin =
                std::string(" IN (SELECT ") + c.m_column + " FROM il_l WHERE g = " + std::to_string(c.m_group) + ")";
            for (const char* negation : { "", " NOT" })
            {
                const std::string head = std::string("SELECT id FROM il_t WHERE ") + c.m_column + negation;
                SCOPED_TRACE(head + in);
                const char* const rows = ('\0' == *negation) ? c.m_rows : c.m_notInRows;
                EXPECT_EQ(rows, Rows(head + in + " ORDER BY id"));
                EXPECT_EQ(rows, Rows(head + twin + " ORDER BY id")) << "the twin";
            }
        }
    }

    // 300 items, the first 200 rows in list order (each reading one item
    // more), then rows of which one in seven equals one.
    TEST_F(EngineInListTest, ALongListGivesTheRowsOfItsTwin)
    {
        Run("CREATE TABLE il_big (id INTEGER, v INTEGER)");
        Run("CREATE TABLE il_items (v INTEGER)");
        std::string rows;
        std::string items;
        std::string list;
        for (int id = 0; id < 300; ++id)
        {
            rows += std::string(rows.empty() ? "" : ", ") + "(" + std::to_string(id) + ", " +
                    std::to_string((id < 200) ? 7 * id : id) + ")";
            items += std::string(items.empty() ? "" : ", ") + "(" + std::to_string(7 * id) + ")";
            list += std::string(list.empty() ? "" : ", ") + std::to_string(7 * id);
        }
        Run("INSERT INTO il_big VALUES " + rows);
        Run("INSERT INTO il_items VALUES " + items);
        for (const char* negation : { "", " NOT" })
        {
            SCOPED_TRACE(negation);
            const std::string head = std::string("SELECT COUNT(*), SUM(id) FROM il_big WHERE v") + negation;
            const std::string expected = Rows(head + " IN (SELECT v FROM il_items)");
            EXPECT_EQ(('\0' == *negation) ? "214|23379" : "86|21471", expected);
            EXPECT_EQ(expected, Rows(head + " IN (" + list + ")"));
        }
        Run("DROP TABLE il_items");
        Run("DROP TABLE il_big");
    }

    // The list's set is the items' for the whole statement, however often
    // the correlated sub-query around it runs again.
    TEST_F(EngineInListTest, AListInsideACorrelatedSubQueryAnswersEveryOuterRow)
    {
        EXPECT_EQ("1,3,5", Rows("SELECT id FROM il_t t WHERE EXISTS (SELECT 1 FROM il_l l WHERE l.i = t.i AND "
                                "l.g IN (1, 7, 9)) ORDER BY id"));
        EXPECT_EQ("1,3,5", Rows("SELECT id FROM il_t t WHERE EXISTS (SELECT 1 FROM il_l l WHERE l.i = t.i AND "
                                "l.g IN (SELECT g FROM il_l WHERE g = 1 OR g > 6)) ORDER BY id"));
    }

    // One prepared list of markers executed with three sets of values, the
    // second with a NULL among them: each execution compares with its own.
    TEST_F(EngineInListTest, MarkersGivenNewValuesAreComparedWithThem)
    {
        for (const char* negation : { "", " NOT" })
        {
            SCOPED_TRACE(negation);
            SQLHSTMT statement =
                Prepared(std::string("SELECT id FROM il_t WHERE i") + negation + " IN (?, ?, ?) ORDER BY id");
            SQLINTEGER values[3] = {};
            SQLLEN indicators[3] = {};
            for (SQLUSMALLINT marker = 0; marker < 3; ++marker)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement, marker + 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                           SQL_INTEGER, 0, 0, &values[marker], 0,
                                                           &indicators[marker])));
            }
            const struct
            {
                SQLINTEGER m_values[3];
                bool m_secondIsNull;
                const char* m_rows;
                const char* m_notInRows;
            } executions[] = {
                { { 1, 2, 3 }, false, "1,2,3", "5,6" },
                { { 5, 0, -2 }, true, "5,6", "" },
                { { 3, 3, 3 }, false, "3", "1,2,5,6" },
            };
            for (const auto& execution : executions)
            {
                for (int marker = 0; marker < 3; ++marker)
                {
                    values[marker] = execution.m_values[marker];
                    indicators[marker] = ((1 == marker) && execution.m_secondIsNull) ? SQL_NULL_DATA : 0;
                }
                ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement))) << FirstRecord(SQL_HANDLE_STMT, statement).m_message;
                EXPECT_EQ(('\0' == *negation) ? execution.m_rows : execution.m_notInRows, FetchAll(statement));
                SQLFreeStmt(statement, SQL_CLOSE);
            }
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
        }
    }

    // One execution over two parameter sets: the second set's values, not
    // the first's, choose the rows it changes.
    TEST_F(EngineInListTest, EachParameterSetComparesWithItsOwnMarkers)
    {
        SQLHSTMT update = Prepared("UPDATE il_t SET n = 9 WHERE i IN (?, ?)");
        SQLINTEGER firsts[2] = { 1, 5 };
        SQLINTEGER seconds[2] = { 2, 5 };
        SQLLEN secondIndicators[2] = { SQL_NULL_DATA, 0 };
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(update, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, firsts, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(update, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, seconds,
                                                   0, secondIndicators)));
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLSetStmtAttr(update, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(2), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(update))) << FirstRecord(SQL_HANDLE_STMT, update).m_message;
        SQLFreeHandle(SQL_HANDLE_STMT, update);
        EXPECT_EQ("1,5", Rows("SELECT id FROM il_t WHERE n = 9 ORDER BY id"));
    }
}
