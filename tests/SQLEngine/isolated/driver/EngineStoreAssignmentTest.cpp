// What a created column takes through a bound parameter: a DECIMAL beyond
// the column's precision fails with 22003 like a NUMERIC, and in a parameter
// array only that set fails, its status saying so, while the sets before
// and after it are stored. A bound value cast to DECIMAL or NUMERIC is held
// to the cast's precision the same way, and a cast's cut warns with the
// fetch of each row it cut, wherever the cast stands below the result. Wide
// text takes a text column by its characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "EngineDriverTest.h"

namespace
{
    class EngineStoreAssignmentTest : public EngineDriverTests::EngineDriverTest
    {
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

    // A cast below the result's own columns, in a derived table, a branch of
    // a UNION ALL (a long cast, whose column is long) or a derived table
    // joined, warns with the fetch of each row it cut (01004 for text, 01S07
    // for a fraction), and SQLGetData of a value that fits its buffer
    // answers SQL_SUCCESS, as for a cast the result computes itself. Each
    // row reads as its id, its value and the states of its fetch's records,
    // each once.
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
        const struct
        {
            const char* m_name;
            const char* m_sql;
            std::vector<std::string> m_rows;
        } cases[] = {
            { "a derived table's text", "SELECT d.id, d.c FROM (SELECT id, CAST(s AS VARCHAR(2)) AS c FROM cb) d",
              { "1 \xC3\xA9t 01004", "2 ab", "3 q", "4 xy 01004" } },
            { "a derived table's decimal", "SELECT d.id, d.c FROM (SELECT id, CAST(x AS DECIMAL(7,1)) AS c FROM cb) d",
              { "1 -9.9 01S07", "2 1.2 01S07", "3 2.5", "4 3.3 01S07" } },
            { "a long cast under UNION ALL", "SELECT id, CAST(t AS VARCHAR(300)) FROM cb UNION ALL SELECT 9, 'x'",
              { "1 " + a300 + " 01004", "2 short", "3 NULL", "4 " + e300, "9 x" } },
            { "a derived table joined",
              "SELECT cb.id, d.c FROM cb JOIN (SELECT id, CAST(s AS VARCHAR(1)) AS c FROM cb) d ON cb.id = d.id",
              { "1 \xC3\xA9 01004", "2 a 01004", "3 q", "4 x 01004" } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            SQLHSTMT query = NewStatement();
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(query, c.m_sql))) << FirstRecord(SQL_HANDLE_STMT, query).m_message;
            std::vector<std::string> rows;
            while (SQL_SUCCEEDED(SQLFetch(query)))
            {
                std::set<std::string> states;
                for (const EngineDriverTests::DiagRecord& record : Records(SQL_HANDLE_STMT, query))
                {
                    states.insert(record.m_state);
                }
                SQLINTEGER id = 0;
                SQLLEN indicator = 0;
                EXPECT_EQ(SQL_SUCCESS, SQLGetData(query, 1, SQL_C_SLONG, &id, 0, &indicator));
                char text[1024] = {};
                EXPECT_EQ(SQL_SUCCESS, SQLGetData(query, 2, SQL_C_CHAR, text, sizeof(text), &indicator))
                    << "row " << id << ": " << FirstRecord(SQL_HANDLE_STMT, query).m_state;
                std::string row = std::to_string(id) + " " + ((SQL_NULL_DATA == indicator) ? "NULL" : text);
                for (const std::string& state : states)
                {
                    row += " " + state;
                }
                rows.push_back(row);
            }
            std::sort(rows.begin(), rows.end());
            EXPECT_EQ(c.m_rows, rows);
            SQLFreeHandle(SQL_HANDLE_STMT, query);
        }
        Run("DROP TABLE cb");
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
