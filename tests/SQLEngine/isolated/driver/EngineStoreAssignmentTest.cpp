// What a created column takes through a bound parameter: a DECIMAL beyond
// the column's precision fails with 22003 like a NUMERIC, and in a parameter
// array only that set fails, its status saying so, while the sets before
// and after it are stored. A bound value cast to DECIMAL or NUMERIC is held
// to the cast's precision the same way, and a cast's cut warns with the
// fetch of each row it cut, wherever the cast stands below the result. Wide
// text takes a text column by its characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EngineDriverTest.h"
#include "EngineSwapFiles.h"

namespace
{
    class EngineStoreAssignmentTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        // Each row of the query, sorted: its columns read as text ("NULL"
        // for NULL) and the states of its fetch's records, every one; the
        // execution's records first, as "execute" and their states, when it
        // has any. Each read of a value that fits its buffer must answer
        // SQL_SUCCESS.
        std::vector<std::string> CutRows(const std::string& in_sql)
        {
            std::vector<std::string> rows;
            SQLHSTMT query = NewStatement();
            const SQLRETURN rc = ExecDirect(query, in_sql);
            EXPECT_TRUE(SQL_SUCCEEDED(rc)) << FirstRecord(SQL_HANDLE_STMT, query).m_message;
            std::string execute = "execute";
            for (const EngineDriverTests::DiagRecord& record : Records(SQL_HANDLE_STMT, query))
            {
                execute += " " + record.m_state;
            }
            SQLSMALLINT columns = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(query, &columns)));
            while (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLFetch(query)))
            {
                std::vector<std::string> states;
                for (const EngineDriverTests::DiagRecord& record : Records(SQL_HANDLE_STMT, query))
                {
                    states.push_back(record.m_state);
                }
                std::sort(states.begin(), states.end());
                std::string row;
                for (SQLSMALLINT column = 1; column <= columns; ++column)
                {
                    char text[1024] = {};
                    SQLLEN indicator = 0;
                    EXPECT_EQ(SQL_SUCCESS, SQLGetData(query, column, SQL_C_CHAR, text, sizeof(text), &indicator))
                        << "column " << column << ": " << FirstRecord(SQL_HANDLE_STMT, query).m_state;
                    row += std::string(row.empty() ? "" : " ") + ((SQL_NULL_DATA == indicator) ? "NULL" : text);
                }
                for (const std::string& state : states)
                {
                    row += " " + state;
                }
                rows.push_back(row);
            }
            std::sort(rows.begin(), rows.end());
            if ("execute" != execute)
            {
                rows.insert(rows.begin(), execute);
            }
            SQLFreeHandle(SQL_HANDLE_STMT, query);
            return rows;
        }
    };

    TEST_F(EngineStoreAssignmentTest, ABoundDecimalBeyondItsColumnFailsOnlyItsSet)
    {
        for (const char* column : { "d", "n" })
        {
            SCOPED_TRACE(column);
            Run("CREATE TABLE assign_d (k INTEGER, d DECIMAL(6,2), n NUMERIC(6,2))");
            constexpr SQLULEN SETS = 3;
            constexpr SQLLEN TEXT_ROOM = 16;
            SQLINTEGER keys[SETS] = { 1, 2, 3 };
            char decimals[SETS][TEXT_ROOM] = { "9999.99", "99999.99", "1.5" };
            SQLLEN lengths[SETS] = { SQL_NTS, SQL_NTS, SQL_NTS };
            SQLUSMALLINT statuses[SETS] = {};
            SQLULEN processed = 0;
            SQLHSTMT insert = NewStatement();
            const std::string sql = std::string("INSERT INTO assign_d (k, ") + column + ") VALUES (?, ?)";
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLPrepare(insert, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS)));
            ASSERT_TRUE(
                SQL_SUCCEEDED(SQLSetStmtAttr(insert, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SETS), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(insert, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(insert, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(insert, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, keys, 0, nullptr)));
            const SQLSMALLINT type = ('d' == column[0]) ? SQL_DECIMAL : SQL_NUMERIC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert, 2, SQL_PARAM_INPUT, SQL_C_CHAR, type, 6, 2, decimals,
                                                       TEXT_ROOM, lengths)));
            const SQLRETURN rc = SQLExecute(insert);
            EXPECT_TRUE((SQL_SUCCESS_WITH_INFO == rc) || (SQL_ERROR == rc)) << rc;
            EXPECT_EQ("22003", FirstRecord(SQL_HANDLE_STMT, insert).m_state);
            EXPECT_EQ(SETS, processed);
            EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[0]);
            EXPECT_EQ(SQL_PARAM_ERROR, statuses[1]);
            EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[2]);
            SQLFreeHandle(SQL_HANDLE_STMT, insert);
            EXPECT_EQ("1|9999.99,3|1.50", Rows(std::string("SELECT k, ") + column + " FROM assign_d ORDER BY k"));
            Run("DROP TABLE assign_d");
        }
    }
    // A bound value cast to DECIMAL(6,2) or NUMERIC(6,2), read as text: the
    // value, if it was read, then the state of each record of the fetch (or
    // of the call that failed). A value beyond
    // six digits fails with 22003, also after its scale cut it, and then
    // without the cut's 01S07.
    TEST_F(EngineStoreAssignmentTest, ABoundValueCastBeyondItsPrecisionFailsItsRead)
    {
        const struct
        {
            const char* m_value;
            SQLSMALLINT m_type;
            SQLULEN m_size;
            SQLSMALLINT m_scale;
            const char* m_outcome;
        } cases[] = {
            { "9999.99", SQL_DECIMAL, 10, 2, "9999.99" },
            { "99999.99", SQL_DECIMAL, 10, 2, "22003" },
            { "-10000", SQL_INTEGER, 0, 0, "22003" },
            { "12345.5", SQL_VARCHAR, 16, 0, "22003" },
            { "1234.567", SQL_NUMERIC, 10, 3, "1234.56 01S07" },
            { "-9999.999", SQL_DECIMAL, 10, 3, "-9999.99 01S07" },
            { "12345.678", SQL_DECIMAL, 10, 3, "22003" },
        };
        for (const char* target : { "DECIMAL(6,2)", "NUMERIC(6,2)" })
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE(std::string(target) + " from " + c.m_value);
                char value[32] = {};
                std::strncpy(value, c.m_value, sizeof(value) - 1);
                SQLLEN length = SQL_NTS;
                SQLHSTMT cast = NewStatement();
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(cast, 1, SQL_PARAM_INPUT, SQL_C_CHAR, c.m_type, c.m_size,
                                                           c.m_scale, value, sizeof(value), &length)));
                SQLRETURN rc = ExecDirect(cast, std::string("SELECT CAST(? AS ") + target + ")");
                if (SQL_SUCCEEDED(rc))
                {
                    rc = SQLFetch(cast);
                }
                // The cast's own records come with the fetch, which computes
                // the value; SQLGetData of a value that fits its buffer warns
                // of nothing.
                std::vector<EngineDriverTests::DiagRecord> records = Records(SQL_HANDLE_STMT, cast);
                char text[64] = {};
                SQLLEN indicator = 0;
                if (SQL_SUCCEEDED(rc))
                {
                    rc = SQLGetData(cast, 1, SQL_C_CHAR, text, sizeof(text), &indicator);
                    EXPECT_EQ(SQL_SUCCESS, rc);
                }
                std::string outcome = SQL_SUCCEEDED(rc) ? std::string(text) : std::string();
                if (!SQL_SUCCEEDED(rc))
                {
                    records = Records(SQL_HANDLE_STMT, cast);
                }
                for (const EngineDriverTests::DiagRecord& record : records)
                {
                    outcome += (outcome.empty() ? "" : " ") + record.m_state;
                }
                EXPECT_EQ(c.m_outcome, outcome);
                SQLFreeHandle(SQL_HANDLE_STMT, cast);
            }
        }
    }

    // A cast below the result's own columns warns with the fetch of each row
    // it cut (01004 for text, 01S07 for a fraction), each warning once, and
    // SQLGetData of a value that fits its buffer answers SQL_SUCCESS, as for
    // a cast the result computes itself: in a derived table, a branch of a
    // UNION ALL (a long cast, whose column is long), and below an operator
    // that keeps rows (both sides of a hash join, a block join, a sort,
    // DISTINCT, UNION, GROUP BY by hash or by sort), which computes them all
    // before the first fetch. A row that stands for several (a group, a run
    // of duplicates) warns of what any of them warned of; one that nothing
    // cut warns of nothing. Each row reads as its values and the states of
    // its fetch's records.
    TEST_F(EngineStoreAssignmentTest, ACastBelowTheResultWarnsWithTheFetchOfEachRowItCut)
    {
        Run("CREATE TABLE cb (id INTEGER, s VARCHAR(10), x DECIMAL(8,2), t LONG VARCHAR)");
        Run("INSERT INTO cb VALUES (1, '\xC3\xA9t\xC3\xA9', -9.99, REPEAT('a', 400)), (2, 'ab', 1.25, 'short'), "
            "(3, 'q', 2.5, NULL), (4, 'xyz', 3.33, REPEAT('\xC3\xA9', 300))");
        const std::string a300(300, 'a');
        std::string e300;
        for (int i = 0; i < 300; ++i)
        {
            e300 += "\xC3\xA9";
        }
        // Each row's s cut to one character: all but 'q' are cut.
        const std::string cut = "(SELECT id, CAST(s AS VARCHAR(1)) AS c FROM cb) d";
        // The same with a row 'a' that nothing cut, equal to row 2's cut.
        const std::string withA = "(SELECT id, CAST(s AS VARCHAR(1)) AS c FROM cb UNION ALL SELECT 7, 'a') u";
        const std::vector<std::string> byId = { "1 \xC3\xA9 01004", "2 a 01004", "3 q", "4 x 01004" };
        const std::vector<std::string> pairs = { "1 2 a 01004", "1 3 q",       "1 4 x 01004",
                                                 "2 3 q",       "2 4 x 01004", "3 4 x 01004" };
        const std::vector<std::string> groups = { "a 2 01004", "q 1", "x 1 01004", "\xC3\xA9 1 01004" };
        const struct
        {
            const char* m_name;
            std::string m_sql;
            std::vector<std::string> m_rows;
        } cases[] = {
            { "a derived table's text", "SELECT d.id, d.c FROM (SELECT id, CAST(s AS VARCHAR(2)) AS c FROM cb) d",
              { "1 \xC3\xA9t 01004", "2 ab", "3 q", "4 xy 01004" } },
            { "a derived table's decimal", "SELECT d.id, d.c FROM (SELECT id, CAST(x AS DECIMAL(7,1)) AS c FROM cb) d",
              { "1 -9.9 01S07", "2 1.2 01S07", "3 2.5", "4 3.3 01S07" } },
            { "a long cast under UNION ALL", "SELECT id, CAST(t AS VARCHAR(300)) FROM cb UNION ALL SELECT 9, 'x'",
              { "1 " + a300 + " 01004", "2 short", "3 NULL", "4 " + e300, "9 x" } },
            { "a hash join's right side", "SELECT cb.id, d.c FROM cb JOIN " + cut + " ON cb.id = d.id", byId },
            { "a hash join's left side", "SELECT d.id, d.c FROM " + cut + " JOIN cb ON cb.id = d.id", byId },
            { "a hash join on the cut value",
              "SELECT d.id, d.c FROM cb JOIN " + cut + " ON SUBSTRING(cb.s, 1, 1) = d.c", byId },
            { "a hash join's unmatched row", "SELECT d.id, cb.id, d.c FROM " + cut + " LEFT JOIN cb ON cb.id = d.id + 1",
              { "1 2 \xC3\xA9 01004", "2 3 a 01004", "3 4 q", "4 NULL x 01004" } },
            { "a hash join's rows of both sides without a match",
              "SELECT d.id, cb.id, d.c FROM " + cut + " FULL JOIN cb ON cb.id = d.id + 1",
              { "1 2 \xC3\xA9 01004", "2 3 a 01004", "3 4 q", "4 NULL x 01004", "NULL 1 NULL" } },
            { "a block join's right side", "SELECT cb.id, d.id, d.c FROM cb, " + cut + " WHERE cb.id < d.id", pairs },
            { "a block join's left side", "SELECT cb.id, d.id, d.c FROM " + cut + ", cb WHERE cb.id < d.id", pairs },
            { "a block outer join", "SELECT d.id, cb.id, d.c FROM " + cut + " LEFT JOIN cb ON cb.id < d.id",
              { "1 NULL \xC3\xA9 01004", "2 1 a 01004", "3 1 q", "3 2 q", "4 1 x 01004", "4 2 x 01004",
                "4 3 x 01004" } },
            { "a sort", "SELECT d.id, d.c FROM " + cut + " ORDER BY d.id DESC", byId },
            { "a sort of the result's own cast", "SELECT id, CAST(s AS VARCHAR(1)) FROM cb ORDER BY 2", byId },
            { "a sort on a decimal cast",
              "SELECT d.id, d.c FROM (SELECT id, CAST(x AS DECIMAL(7,1)) AS c FROM cb) d ORDER BY d.c",
              { "1 -9.9 01S07", "2 1.2 01S07", "3 2.5", "4 3.3 01S07" } },
            { "a sort of a long cast under UNION ALL",
              "SELECT u.id, u.c FROM (SELECT id, CAST(t AS VARCHAR(300)) AS c FROM cb UNION ALL SELECT 9, 'x') u "
              "ORDER BY u.id DESC",
              { "1 " + a300 + " 01004", "2 short", "3 NULL", "4 " + e300, "9 x" } },
            { "a sort over a block join",
              "SELECT cb.id, d.id, d.c FROM cb, " + cut + " WHERE cb.id < d.id ORDER BY 2, 1", pairs },
            { "DISTINCT", "SELECT DISTINCT u.c FROM " + withA, { "a 01004", "q", "x 01004", "\xC3\xA9 01004" } },
            { "UNION", "SELECT id, CAST(s AS VARCHAR(1)) FROM cb UNION SELECT 9, 'x'",
              { "1 \xC3\xA9 01004", "2 a 01004", "3 q", "4 x 01004", "9 x" } },
            { "a hash join over DISTINCT",
              "SELECT cb.id, d.c FROM cb JOIN (SELECT DISTINCT id, CAST(s AS VARCHAR(1)) AS c FROM cb) d "
              "ON cb.id = d.id",
              byId },
            { "GROUP BY by hash", "SELECT u.c, COUNT(*) FROM " + withA + " GROUP BY u.c", groups },
            { "GROUP BY by sort", "SELECT u.c, COUNT(DISTINCT u.id) FROM " + withA + " GROUP BY u.c", groups },
            { "UNION ALL of DISTINCTs",
              "SELECT DISTINCT CAST(s AS VARCHAR(1)) FROM cb UNION ALL SELECT DISTINCT CAST(s AS VARCHAR(2)) FROM cb",
              { "a 01004", "ab", "q", "q", "x 01004", "xy 01004", "\xC3\xA9 01004", "\xC3\xA9t 01004" } },
            { "an aggregate of every row", "SELECT MAX(CAST(s AS VARCHAR(1))), COUNT(*) FROM cb",
              { "\xC3\xA9 4 01004" } },
            { "an aggregate of every row of a DISTINCT",
              "SELECT MAX(d.c), COUNT(*) FROM (SELECT DISTINCT id, CAST(s AS VARCHAR(1)) AS c FROM cb) d",
              { "\xC3\xA9 4 01004" } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_rows, CutRows(c.m_sql));
        }
        Run("DROP TABLE cb");
    }

    // Kept rows warn with their own fetch also where the store spills: run
    // under "MemoryManagerMemoryLimit" 8 alone (tests/isolated.cmake), over
    // rows enough that each store here writes its swap file before the first
    // fetch. The names have 64 characters and the id: cast to 67 characters,
    // the name of each id from 1000 on is cut, and exactly its row's fetch
    // warns, once.
    class EngineKeptRowWarningsTest : public EngineDriverTests::EngineDriverTest
    {
    };

    TEST_F(EngineKeptRowWarningsTest, AKeptRowWarnsWithItsFetchWhenItsStoreSpills)
    {
        constexpr std::int32_t ROWS = 30000;
        constexpr std::int32_t FIRST_CUT = 1000;
        constexpr std::int32_t WIDE_ROWS = 2000;
        Run("CREATE TABLE kept (id INTEGER, k INTEGER, name VARCHAR(100))");
        InsertRows("kept", ROWS, 10, "VireoKeptRowWarnings-0123456789abcdefghijklmnopqrstuvwxyzABCDEFG");
        // Rows of 2 KB, few enough for a block join to pair them all.
        Run("CREATE TABLE kept_w (id INTEGER, w VARCHAR(3000))");
        Run("INSERT INTO kept_w SELECT id, REPEAT('w', 2000) || name FROM kept WHERE id < " +
            std::to_string(WIDE_ROWS));
        const std::string cut = "(SELECT id, CAST(name AS VARCHAR(67)) AS c FROM kept) d";
        const struct
        {
            const char* m_name;
            std::string m_sql;
            std::int32_t m_rows;
            std::int32_t m_cutRows;
        } cases[] = {
            { "a sort", "SELECT d.id, d.c FROM " + cut + " ORDER BY d.id DESC", ROWS, ROWS - FIRST_CUT },
            { "a hash join", "SELECT d.id, d.c FROM " + cut + " JOIN kept ON kept.id = d.id", ROWS, ROWS - FIRST_CUT },
            { "GROUP BY by hash", "SELECT d.id, MAX(d.c) FROM " + cut + " GROUP BY d.id", ROWS, ROWS - FIRST_CUT },
            { "DISTINCT", "SELECT DISTINCT d.id, d.c FROM " + cut, ROWS, ROWS - FIRST_CUT },
            // Ids 1 to 1999, each paired with the one before.
            { "a block join",
              "SELECT d.id, LENGTH(d.c) FROM kept_w, (SELECT id, CAST(w AS VARCHAR(2067)) AS c FROM kept_w) d "
              "WHERE kept_w.id < d.id AND d.id < kept_w.id + 2",
              WIDE_ROWS - 1, WIDE_ROWS - FIRST_CUT },
        };
        [[maybe_unused]] const bool tight = ("8" == EngineDriverTests::EngineDriverFolder::Setting("MemoryManagerMemoryLimit"));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            SQLHSTMT query = NewStatement();
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(query, c.m_sql))) << FirstRecord(SQL_HANDLE_STMT, query).m_message;
            std::int32_t rows = 0;
            std::int32_t warned = 0;
            SQLRETURN rc;
            while (SQL_SUCCEEDED(rc = SQLFetch(query)))
            {
#if VIREO_ENGINE_TEST_OWN_DESCRIPTORS
                if ((0 == rows) && tight)
                {
                    bool spilled = false;
                    for (const EngineDriverTests::OpenSwapFile& file : EngineDriverTests::OpenSwapFiles())
                    {
                        spilled = spilled || !file.m_bytes.empty();
                    }
                    EXPECT_TRUE(spilled) << "the store did not spill";
                }
#endif
                std::string states;
                for (const EngineDriverTests::DiagRecord& record : Records(SQL_HANDLE_STMT, query))
                {
                    states += (states.empty() ? "" : " ") + record.m_state;
                }
                SQLINTEGER id = 0;
                SQLLEN indicator = 0;
                EXPECT_EQ(SQL_SUCCESS, SQLGetData(query, 1, SQL_C_SLONG, &id, 0, &indicator));
                char value[128] = {};
                EXPECT_EQ(SQL_SUCCESS, SQLGetData(query, 2, SQL_C_CHAR, value, sizeof(value), &indicator));
                if (states != ((id >= FIRST_CUT) ? "01004" : ""))
                {
                    ADD_FAILURE() << "row " << id << " warns of '" << states << "'";
                    break;
                }
                warned += states.empty() ? 0 : 1;
                ++rows;
            }
            EXPECT_EQ(SQL_NO_DATA, rc) << FirstRecord(SQL_HANDLE_STMT, query).m_message;
            EXPECT_EQ(c.m_rows, rows);
            EXPECT_EQ(c.m_cutRows, warned);
            SQLFreeHandle(SQL_HANDLE_STMT, query);
        }
        Run("DROP TABLE kept_w");
        Run("DROP TABLE kept");
    }

    // A declared length counts characters on the wide road too: statement
    // text of SQLExecDirectW and a bound SQL_C_WCHAR value, of characters
    // beyond the Basic Multilingual Plane (a surrogate pair each, four bytes
    // of UTF-8), take a VARCHAR(4) or CHAR(2) column by their characters;
    // one character more fails with 22001 and stores nothing.
    TEST_F(EngineStoreAssignmentTest, AWideTextTakesItsColumnByItsCharacters)
    {
        Run("CREATE TABLE assign_w (k INTEGER, s VARCHAR(4), c CHAR(2))");
        const struct
        {
            const char16_t* m_sql;
            const char* m_state;
        } statements[] = {
            { u"INSERT INTO assign_w VALUES (1, '😀a', '😀')", "" },
            { u"INSERT INTO assign_w VALUES (2, '😀😀😀😀', '😀😀')", "" },
            { u"INSERT INTO assign_w VALUES (3, '😀😀😀😀😀', NULL)", "22001" },
            { u"INSERT INTO assign_w VALUES (4, NULL, '😀😀😀')", "22001" },
            { u"UPDATE assign_w SET s = '😀😀😀😀😀' WHERE k = 1", "22001" },
        };
        for (const auto& statement : statements)
        {
            SCOPED_TRACE(statement.m_state);
            const SQLRETURN rc =
                SQLExecDirectW(m_stmt, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(statement.m_sql)), SQL_NTS);
            EXPECT_EQ(statement.m_state,
                      SQL_SUCCEEDED(rc) ? std::string() : FirstRecord(SQL_HANDLE_STMT, m_stmt).m_state);
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        // Bound as an application of the wide API binds text: its size in
        // UTF-16 units.
        const struct
        {
            SQLINTEGER m_key;
            const char16_t* m_text;
            const char* m_state;
        } parameters[] = {
            { 5, u"😀😀😀😀", "" },
            { 6, u"😀😀😀😀😀", "22001" },
        };
        for (const auto& parameter : parameters)
        {
            SCOPED_TRACE(parameter.m_key);
            SQLINTEGER key = parameter.m_key;
            const std::u16string text(parameter.m_text);
            SQLLEN length = static_cast<SQLLEN>(text.size() * sizeof(char16_t));
            SQLHSTMT insert = NewStatement();
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(insert, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &key, 0, nullptr)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                                       text.size(), 0, const_cast<char16_t*>(text.data()), length,
                                                       &length)));
            const SQLRETURN rc = ExecDirect(insert, "INSERT INTO assign_w (k, s) VALUES (?, ?)");
            EXPECT_EQ(parameter.m_state,
                      SQL_SUCCEEDED(rc) ? std::string() : FirstRecord(SQL_HANDLE_STMT, insert).m_state);
            SQLFreeHandle(SQL_HANDLE_STMT, insert);
        }
        EXPECT_EQ("1|😀a|😀,2|😀😀😀😀|😀😀,5|😀😀😀😀|NULL", Rows("SELECT k, s, c FROM assign_w ORDER BY k"));
        Run("DROP TABLE assign_w");
    }
}
