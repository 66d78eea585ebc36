// Character columns of CREATE TABLE compare by their bytes, trailing blanks
// aside, in every operator: grouping, sorting, comparison and MIN/MAX. A LIKE
// escape is one character on every road.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "EngineDriverTest.h"

namespace
{
    class EngineCharacterColumnsTest : public EngineDriverTests::EngineDriverTest
    {
    };

    TEST_F(EngineCharacterColumnsTest, CreatedColumnsCompareByTheirBytes)
    {
        Run("CREATE TABLE bytes_t (name VARCHAR(10))");
        for (const char* name : { "alpha", "Bravo", "Alpha", "alpha  " })
        {
            Run(std::string("INSERT INTO bytes_t VALUES ('") + name + "')");
        }
        // Equal values ("alpha" and "alpha  ") come in no fixed order, so
        // the checks keep them apart.
        EXPECT_EQ("Bravo,Alpha", Rows("SELECT name FROM bytes_t WHERE name < 'alpha' ORDER BY name DESC"));
        EXPECT_EQ("1,1,2", Rows("SELECT COUNT(*) FROM bytes_t GROUP BY name ORDER BY 1"));
        EXPECT_EQ("Alpha|Bravo", Rows("SELECT MIN(name), MAX(name) FROM bytes_t WHERE name <> 'alpha'"));
        EXPECT_EQ("2", Rows("SELECT COUNT(*) FROM bytes_t WHERE name < 'a'"));
        EXPECT_EQ("0", Rows("SELECT COUNT(*) FROM bytes_t WHERE name = 'ALPHA'"));
        EXPECT_EQ("2", Rows("SELECT COUNT(*) FROM bytes_t WHERE name = 'alpha'"));
        Run("DROP TABLE bytes_t");
    }

    // An escape beyond the Basic Multilingual Plane is one character, as
    // the string functions count it: the matcher takes it as the index
    // range does, with and without an index under push-down, over a narrow
    // column and its wide cast, through SQLExecDirect and SQLExecDirectW.
    TEST_F(EngineCharacterColumnsTest, AnEscapeOfOneCharacterIsOneOnEveryRoad)
    {
        const struct
        {
            const char* m_condition;
            const char* m_rows;
        } cases[] = {
            { "s LIKE '\xF0\x9F\x98\x80_%' ESCAPE '\xF0\x9F\x98\x80'", "1" },
            { "s LIKE '\xF0\x9F\x98\x80\xF0\x9F\x98\x80%' ESCAPE '\xF0\x9F\x98\x80'", "2,4" },
            { "s LIKE '%\xF0\x9F\x98\x80%%' ESCAPE '\xF0\x9F\x98\x80'", "5" },
            { "CAST(s AS WVARCHAR(20)) LIKE '\xF0\x9F\x98\x80_%' ESCAPE '\xF0\x9F\x98\x80'", "1" },
            { "s LIKE '\xC3\xA9_%' ESCAPE '\xC3\xA9'", "1" },
            { "s LIKE 'a\xF0\x9F\x98\x80' ESCAPE '\xF0\x9F\x98\x80'", "22025" },
            { "s LIKE 'a%' ESCAPE '\xF0\x9F\x98\x80\xF0\x9F\x98\x80'", "22019" },
        };
        for (const char* keys : { "PushDown=Y", "PushDown=N" })
        {
            ASSERT_TRUE(Connect(keys));
            for (const bool indexed : { false, true })
            {
                Run("CREATE TABLE esc_t (id INTEGER, s VARCHAR(20))");
                Run("INSERT INTO esc_t VALUES (1, '_x'), (2, '\xF0\x9F\x98\x80_x'), (3, 'a'), "
                    "(4, '\xF0\x9F\x98\x80\xF0\x9F\x98\x80'), (5, '%y')");
                if (indexed)
                {
                    Run("CREATE INDEX esc_ts ON esc_t (s)");
                }
                for (const auto& c : cases)
                {
                    for (const bool wide : { false, true })
                    {
                        SCOPED_TRACE(std::string(keys) + (indexed ? ", indexed, " : ", no index, ") +
                                     (wide ? "wide: " : "narrow: ") + c.m_condition);
                        const std::string sql = std::string("SELECT id FROM esc_t WHERE ") + c.m_condition;
                        SQLRETURN rc = wide ? ExecDirectW(m_stmt, sql) : ExecDirect(m_stmt, sql);
                        std::string outcome;
                        if (SQL_SUCCEEDED(rc))
                        {
                            SQLSMALLINT columns = 0;
                            SQLNumResultCols(m_stmt, &columns);
                            std::vector<int> ids;
                            while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
                            {
                                SQLINTEGER id = 0;
                                SQLLEN indicator = 0;
                                SQLGetData(m_stmt, 1, SQL_C_SLONG, &id, 0, &indicator);
                                ids.push_back(id);
                            }
                            std::sort(ids.begin(), ids.end());
                            for (int id : ids)
                            {
                                outcome += (outcome.empty() ? "" : ",") + std::to_string(id);
                            }
                        }
                        if ((SQL_ERROR == rc) && outcome.empty())
                        {
                            outcome = FirstRecord(SQL_HANDLE_STMT, m_stmt).m_state;
                        }
                        EXPECT_EQ(c.m_rows, outcome);
                        SQLFreeStmt(m_stmt, SQL_CLOSE);
                    }
                }
                Run("DROP TABLE esc_t");
            }
        }
    }
}
