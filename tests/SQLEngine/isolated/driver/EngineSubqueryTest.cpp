// Sub-queries through the driver: a filter, an index read's screening among
// them, evaluates its conjuncts that run a sub-query after the others and
// stops at its first FALSE or UNKNOWN conjunct, where an AND under NOT or in
// a value keeps UNKNOWN AND FALSE apart from UNKNOWN; a correlated scalar
// sub-query, EXISTS, IN and quantified comparison keeps what it gave by
// every outer value it reads, for one execution only, so that each
// execution and each parameter set sees the parameters and the rows it was
// given.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineDriverTest.h"

namespace
{
    class EngineSubqueryTest : public EngineDriverTests::EngineDriverTest
    {
    };

    // sq_g holds two rows of k = 1: the scalar sub-query over it fails with
    // 21000 for a row of k = 1, so a statement that answers evaluated it for
    // no such row.
    TEST_F(EngineSubqueryTest, AFilterLeavesWhatItsFalseOrUnknownConjunctsDecideAndAValueDoesNot)
    {
        Run("CREATE TABLE sq_f (id INTEGER, k INTEGER, b VARCHAR(4))");
        Run("INSERT INTO sq_f VALUES (1, 1, 'y'), (2, NULL, 'y'), (3, 2, NULL), (4, 1, NULL)");
        Run("CREATE TABLE sq_g (k INTEGER, v INTEGER)");
        Run("INSERT INTO sq_g VALUES (1, 10), (1, 11), (2, 20)");
        const std::string value = "(SELECT v FROM sq_g WHERE sq_g.k = sq_f.k)";
        const struct
        {
            std::string m_sql;
            const char* m_rows;
        } cases[] = {
            // Written first, the sub-query runs after id = 3, for row 3 only.
            { "SELECT id FROM sq_f WHERE " + value + " = 20 AND id = 3", "3" },
            { "SELECT id FROM sq_f WHERE id > 0 AND " + value + " = 20 AND id = 3", "3" },
            // b = 'z' is FALSE on rows 1 and 2, UNKNOWN on 3 and 4.
            { "SELECT id FROM sq_f WHERE b = 'z' AND " + value + " = 10", "" },
            { "SELECT id FROM sq_f WHERE b = 'z' AND id > 0 AND " + value + " = 10", "" },
            // UNKNOWN AND FALSE is FALSE under NOT, in a CASE and in an OR.
            { "SELECT id FROM sq_f WHERE NOT (b = 'z' AND id > 3)", "1,2,3" },
            { "SELECT id, CASE WHEN NOT (b = 'z' AND id > 3) THEN 'T' ELSE 'F' END FROM sq_f", "1|T,2|T,3|T,4|F" },
            { "SELECT id FROM sq_f WHERE NOT (b = 'z' AND id > 3) OR id = 4", "1,2,3,4" },
            { "SELECT id FROM sq_f WHERE (b = 'z' AND id > 3) OR id = 3", "3" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            EXPECT_EQ(c.m_rows, Rows(c.m_sql));
        }
        Run("DROP TABLE sq_g");
        Run("DROP TABLE sq_f");
    }

    // The rows an index read finds are screened by the conjuncts on the
    // index's columns: the one that runs a sub-query comes last wherever it
    // is written, so that 10 / (b - 2) is computed for no row of b = 2.
    TEST_F(EngineSubqueryTest, AnIndexReadScreensItsRowsBeforeItsSubQueries)
    {
        Run("CREATE TABLE sq_x (a INTEGER, b INTEGER, c VARCHAR(4), d INTEGER)");
        Run("INSERT INTO sq_x VALUES (1, 1, 'x', 1), (1, 2, 'y', 2), (2, 1, 'x', 3), (3, 2, 'x', 4)");
        Run("CREATE INDEX sq_x_abc ON sq_x (a, b, c)");
        const std::string quotient = "(SELECT 10 / (sq_x.b - 2))";
        const std::string cases[] = {
            "SELECT d FROM sq_x WHERE a > 0 AND a > " + quotient + " AND b = 1",
            "SELECT d FROM sq_x WHERE a > 0 AND " + quotient + " < a AND c = 'x' AND b = 1",
            "SELECT d FROM sq_x WHERE a > 0 AND b = 1 AND a > " + quotient,
        };
        for (const char* keys : { "PushDown=Y", "PushDown=N" })
        {
            ASSERT_TRUE(Connect(keys));
            for (const std::string& sql : cases)
            {
                SCOPED_TRACE(std::string(keys) + ": " + sql);
                EXPECT_EQ("1,3", Rows(sql));
            }
        }
        Run("DROP TABLE sq_x");
    }

    // Each key against its twin that nothing is kept for (a CAST in the
    // sub-query), as a value and under each predicate: outer rows that
    // agree on the first column read but not on the others, NULL beside ''
    // and beside 0, and texts whose concatenations agree ('ab' + 'c' and
    // 'a' + 'bc') each get their own value, also where a text holds the byte
    // that marks a value in the key ('a\1' + 'b' and 'a' + '\1b'). Both
    // orders of each pair are among the rows.
    TEST_F(EngineSubqueryTest, ACorrelatedValueIsKeptByEveryOuterValueItReads)
    {
        Run("CREATE TABLE sq_ka (id INTEGER, k INTEGER, m INTEGER, s VARCHAR(4), t VARCHAR(4), d DOUBLE)");
        Run("INSERT INTO sq_ka VALUES (1, 1, 1, 'ab', 'c', 0.5), (2, 1, 2, 'a', 'bc', 0.5), "
            "(3, 1, 1, NULL, 'c', 1.5), (4, 1, 1, '', 'c', 0.5), (5, NULL, 1, 'ab', 'c', 0.5), "
            "(6, 0, 1, 'ab', 'c', 0.5), (7, 1, 1, '', 'c', NULL), (8, 1, NULL, 'ab', 'c', 0.5), "
            "(9, 0, 0, NULL, NULL, 0.0), (10, 1, 1, 'a', 'bc', 1.5), (11, NULL, 2, '', '', 0.5), "
            "(12, 1, 1, 'a' || CHAR(1), 'b', 0.5), (13, 1, 1, 'a', CHAR(1) || 'b', 0.5)");
        Run("CREATE TABLE sq_kb (k INTEGER, m INTEGER, s VARCHAR(4), t VARCHAR(4), d DOUBLE, v INTEGER)");
        Run("INSERT INTO sq_kb VALUES (1, 1, 'ab', 'c', 0.5, 10), (1, 2, 'a', 'bc', 0.5, 20), "
            "(1, 1, '', 'c', 0.5, 30), (1, 1, '', 'c', 1.5, 40), (0, 1, 'ab', 'c', 0.5, 50), "
            "(NULL, NULL, NULL, NULL, NULL, 60), (0, 0, '', '', 0.0, 70), (1, 1, 'a', 'bc', 1.5, 80), "
            "(1, 1, 'a' || CHAR(1), 'b', 0.5, 90)");
        const struct
        {
            const char* m_name;
            const char* m_value;
            const char* m_where;
        } keys[] = {
            { "two INTEGER columns", "MAX(v)", "sq_kb.k = sq_ka.k AND sq_kb.m = sq_ka.m" },
            { "an INTEGER and a VARCHAR", "MAX(v)", "sq_kb.k = sq_ka.k AND sq_kb.s = sq_ka.s" },
            { "an INTEGER, a VARCHAR and a DOUBLE", "MAX(v)",
              "sq_kb.k = sq_ka.k AND sq_kb.s = sq_ka.s AND sq_kb.d = sq_ka.d" },
            { "NULL and ''", "COUNT(*)", "sq_kb.s = sq_ka.s OR (sq_kb.s IS NULL AND sq_ka.s IS NULL)" },
            { "NULL and 0", "COUNT(*)", "sq_kb.k = sq_ka.k OR (sq_kb.k IS NULL AND sq_ka.k IS NULL)" },
            { "texts whose concatenations agree", "MIN(v)", "sq_kb.s = sq_ka.s AND sq_kb.t = sq_ka.t" },
            { "outer values in expressions", "SUM(v)", "sq_kb.v > sq_ka.m * 10 + COALESCE(sq_ka.d, 7)" },
        };
        // The predicates over the same rows, each read as TRUE, FALSE or
        // UNKNOWN; their left values differ among the rows of a key, and v
        // is NULL past 75, so that the rows kept up to the one that decided
        // meet left values they do not decide.
        const char* const predicates[] = {
            "EXISTS (SELECT 1",
            "NOT EXISTS (SELECT 1",
            "sq_ka.id * 10 IN (SELECT CASE WHEN v > 75 THEN NULL ELSE v END",
            "sq_ka.id * 10 NOT IN (SELECT CASE WHEN v > 75 THEN NULL ELSE v END",
            "sq_ka.id * 10 = ANY (SELECT CASE WHEN v > 75 THEN NULL ELSE v END",
            "sq_ka.id * 10 < ANY (SELECT CASE WHEN v > 75 THEN NULL ELSE v END",
            "sq_ka.id * 10 >= ALL (SELECT CASE WHEN v > 75 THEN NULL ELSE v END",
            "sq_ka.s = ANY (SELECT t",
            "EXISTS (SELECT 1 FROM sq_kb k2 WHERE k2.v > sq_ka.id * 10 AND EXISTS (SELECT 1",
        };
        for (const auto& key : keys)
        {
            SCOPED_TRACE(key.m_name);
            const std::string value = std::string("(SELECT ") + key.m_value + " FROM sq_kb WHERE (" + key.m_where + ")";
            const std::string twin = value + " AND CAST(1 AS INTEGER) = 1)";
            EXPECT_EQ(Rows("SELECT id, " + twin + " FROM sq_ka"), Rows("SELECT id, " + value + ") FROM sq_ka"));
            EXPECT_EQ(Rows("SELECT id FROM sq_ka WHERE " + twin + " > 1"),
                      Rows("SELECT id FROM sq_ka WHERE " + value + ") > 1"));
            for (const char* predicate : predicates)
            {
                SCOPED_TRACE(predicate);
                const bool nested = (nullptr != strstr(predicate, "k2"));
                const std::string body = predicate + std::string(" FROM sq_kb WHERE (") + key.m_where + ")";
                // The inner one reads the middle one's row too.
                const std::string close = nested ? " AND sq_kb.v < k2.v))" : ")";
                const std::string kept = body + close;
                const std::string computed = body + " AND CAST(1 AS INTEGER) = 1" + close;
                const auto answers = [](const std::string& in_predicate) {
                    return "SELECT id, CASE WHEN " + in_predicate + " THEN 'T' WHEN NOT (" + in_predicate +
                           ") THEN 'F' ELSE 'U' END FROM sq_ka";
                };
                EXPECT_EQ(Rows(answers(computed)), Rows(answers(kept)));
            }
        }
        Run("DROP TABLE sq_kb");
        Run("DROP TABLE sq_ka");
    }

    // A statement prepared once: its kept values are those of one
    // execution, whatever was changed or bound before the next; so are a
    // predicate's, and the rows and value of a sub-query that reads no outer
    // value inside a correlated one, computed once for all its outer rows.
    TEST_F(EngineSubqueryTest, ACorrelatedValueFollowsEachExecutionsRowsAndParameters)
    {
        Run("CREATE TABLE sq_o (id INTEGER, k INTEGER)");
        Run("INSERT INTO sq_o VALUES (1, 1), (2, 1), (3, NULL), (4, 2), (5, 2)");
        Run("CREATE TABLE sq_i (k INTEGER, v INTEGER)");
        const char* const changes[] = { "", "INSERT INTO sq_i VALUES (2, 40), (NULL, 50)", "",
                                        "DELETE FROM sq_i WHERE v = 10" };
        const SQLINTEGER bounds[] = { 100, 100, 25, 25 };
        const struct
        {
            const char* m_sql;
            const char* m_rows[4];
        } statements[] = {
            { "SELECT id, (SELECT MAX(v) FROM sq_i WHERE sq_i.k = sq_o.k AND sq_i.v < ?) FROM sq_o ORDER BY id",
              { "1|30,2|30,3|NULL,4|20,5|20", "1|30,2|30,3|NULL,4|40,5|40", "1|10,2|10,3|NULL,4|20,5|20",
                "1|NULL,2|NULL,3|NULL,4|20,5|20" } },
            { "SELECT id FROM sq_o WHERE EXISTS (SELECT 1 FROM sq_i WHERE sq_i.k = sq_o.k AND sq_i.v < ?) ORDER BY id",
              { "1,2,4,5", "1,2,4,5", "1,2,4,5", "4,5" } },
            { "SELECT id FROM sq_o WHERE id * 10 = ANY (SELECT v FROM sq_i WHERE sq_i.k = sq_o.k AND sq_i.v < ?) "
              "ORDER BY id",
              { "1", "1,4", "1", "" } },
            { "SELECT id FROM sq_o WHERE EXISTS (SELECT 1 FROM sq_i WHERE sq_i.k = sq_o.k AND sq_i.v = "
              "(SELECT MAX(s.v) FROM sq_i s WHERE s.v < ?)) ORDER BY id",
              { "1,2", "", "4,5", "4,5" } },
            { "SELECT id FROM sq_o WHERE EXISTS (SELECT 1 FROM sq_i WHERE sq_i.k = sq_o.k AND sq_i.v NOT IN "
              "(SELECT s.v FROM sq_i s WHERE s.v < ? GROUP BY s.v HAVING COUNT(*) = 1)) ORDER BY id",
              { "", "", "1,2,4,5", "1,2,4,5" } },
        };
        for (const auto& statement : statements)
        {
            SCOPED_TRACE(statement.m_sql);
            // Each statement from the same rows.
            Run("DELETE FROM sq_i");
            Run("INSERT INTO sq_i VALUES (1, 10), (1, 30), (2, 20)");
            SQLHSTMT query = Prepared(statement.m_sql);
            SQLINTEGER bound = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(query, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &bound, 0, nullptr)));
            for (size_t e = 0; e < 4; ++e)
            {
                SCOPED_TRACE(std::string(changes[e]) + ", ? = " + std::to_string(bounds[e]));
                if ('\0' != *changes[e])
                {
                    Run(changes[e]);
                }
                bound = bounds[e];
                ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(query))) << FirstRecord(SQL_HANDLE_STMT, query).m_message;
                EXPECT_EQ(statement.m_rows[e], FetchAll(query));
                SQLFreeStmt(query, SQL_CLOSE);
            }
            SQLFreeHandle(SQL_HANDLE_STMT, query);
        }
        Run("DROP TABLE sq_i");
        Run("DROP TABLE sq_o");
    }

    // Each parameter set of one UPDATE reads the rows the sets before it
    // wrote: the values and answers a set computed are not the next set's.
    TEST_F(EngineSubqueryTest, EachParameterSetOfAChangeReadsTheRowsTheSetsBeforeItWrote)
    {
        Run("CREATE TABLE sq_u (id INTEGER, k INTEGER, c INTEGER)");
        const struct
        {
            const char* m_sql;
            const char* m_rows;
        } changes[] = {
            { "UPDATE sq_u SET c = (SELECT MAX(s.c) FROM sq_u s WHERE s.k = sq_u.k) + 1 WHERE id = ?", "1|21,2|22,3|6" },
            // Row 2 finds the 21 the first set wrote for k = 1.
            { "UPDATE sq_u SET c = 21 WHERE id = ? AND NOT EXISTS (SELECT 1 FROM sq_u s WHERE s.k = sq_u.k AND s.c = 21)",
              "1|21,2|20,3|21" },
            { "UPDATE sq_u SET c = 21 WHERE id = ? AND 21 <> ALL (SELECT s.c FROM sq_u s WHERE s.k = sq_u.k)",
              "1|21,2|20,3|21" },
            // The third set finds the greatest c the first two left, 5.
            { "UPDATE sq_u SET c = 0 WHERE id = ? AND EXISTS (SELECT 1 FROM sq_u s WHERE s.k = sq_u.k AND "
              "s.c = (SELECT MAX(t.c) FROM sq_u t))",
              "1|0,2|0,3|0" },
        };
        for (const auto& change : changes)
        {
            SCOPED_TRACE(change.m_sql);
            Run("DELETE FROM sq_u");
            Run("INSERT INTO sq_u VALUES (1, 1, 10), (2, 1, 20), (3, 2, 5)");
            SQLHSTMT update = Prepared(change.m_sql);
            std::vector<SQLINTEGER> ids = { 1, 2, 3 };
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(update, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids.data(), 0, nullptr)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                update, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(ids.size())), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(update))) << FirstRecord(SQL_HANDLE_STMT, update).m_message;
            SQLFreeHandle(SQL_HANDLE_STMT, update);
            EXPECT_EQ(change.m_rows, Rows("SELECT id, c FROM sq_u ORDER BY id"));
        }
        Run("DROP TABLE sq_u");
    }
}
