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
    protected:
        // The ids the query answers, in order and joined by ",", or the
        // first record's state when it fails; through SQLExecDirectW when
        // in_wide, with the one marker, if any, bound to in_parameter as
        // SQL_C_WCHAR text then, else as SQL_C_CHAR.
        std::string Ids(const std::string& in_sql, bool in_wide, const char* in_parameter = nullptr)
        {
            std::u16string wideParameter;
            std::string narrowParameter;
            SQLLEN length = 0;
            if (nullptr != in_parameter)
            {
                narrowParameter = in_parameter;
                wideParameter = EngineDriverTests::Utf16Of(narrowParameter);
                length = static_cast<SQLLEN>(in_wide ? wideParameter.size() * 2 : narrowParameter.size());
                const SQLRETURN bound =
                    in_wide ? SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                               wideParameter.size(), 0, &wideParameter[0], 0, &length)
                            : SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                               narrowParameter.size(), 0, &narrowParameter[0], 0, &length);
                EXPECT_TRUE(SQL_SUCCEEDED(bound)) << StatementDiagnostic();
            }
            SQLRETURN rc = in_wide ? ExecDirectW(m_stmt, in_sql) : ExecDirect(m_stmt, in_sql);
            std::string outcome;
            if (SQL_SUCCEEDED(rc))
            {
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
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
            return outcome;
        }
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
                        EXPECT_EQ(c.m_rows, Ids(std::string("SELECT id FROM esc_t WHERE ") + c.m_condition, wide));
                    }
                }
                Run("DROP TABLE esc_t");
            }
        }
    }
    // An escaped escape of several bytes is that one character of the
    // pattern, never another (the control character U+0001 in row 4 and 6):
    // over a long column, whose values the matcher reads as UTF-8, and a
    // VARCHAR one, with the pattern written or a parameter bound narrow or
    // wide, under push-down with an index and without.
    TEST_F(EngineCharacterColumnsTest, AnEscapedEscapeOfSeveralBytesIsThatOneCharacter)
    {
        const std::string e = "\xC3\xA9";
        const std::string smiley = "\xF0\x9F\x98\x80";
        const struct
        {
            std::string m_condition;
            const char* m_parameter;
            const char* m_rows;
        } cases[] = {
            { "LIKE '%" + e + e + "%' ESCAPE '" + e + "'", nullptr, "1,3,7" },
            { "LIKE ? ESCAPE '" + e + "'", "%\xC3\xA9\xC3\xA9%", "1,3,7" },
            { "LIKE '" + smiley + smiley + "%' ESCAPE '" + smiley + "'", nullptr, "5" },
            { "LIKE ? ESCAPE '" + smiley + "'", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80%", "5" },
            { "LIKE 'a" + e + e + "' ESCAPE '" + e + "'", nullptr, "7" },
            { "NOT LIKE '%" + e + e + "%' ESCAPE '" + e + "'", nullptr, "2,4,5,6" },
        };
        for (const char* keys : { "PushDown=Y", "PushDown=N" })
        {
            ASSERT_TRUE(Connect(keys));
            Run("CREATE TABLE j1 (id INTEGER, t LONG VARCHAR, s VARCHAR(20))");
            Run("INSERT INTO j1 VALUES (1, 'a" + e + "b', 'a" + e + "b'), (2, 'x', 'x'), (3, '" + e + "', '" + e +
                "'), (4, '\x01', '\x01'), (5, '" + smiley + "x', '" + smiley + "x'), (6, '\x01x', '\x01x'), "
                "(7, 'a" + e + "', 'a" + e + "')");
            Run("CREATE INDEX j1s ON j1 (s)");
            for (const char* column : { "t", "s" })
            {
                for (const auto& c : cases)
                {
                    for (const bool wide : { false, true })
                    {
                        SCOPED_TRACE(std::string(keys) + (wide ? ", wide: " : ", narrow: ") + column + " " +
                                     c.m_condition);
                        EXPECT_EQ(c.m_rows,
                                  Ids(std::string("SELECT id FROM j1 WHERE ") + column + " " + c.m_condition, wide,
                                      c.m_parameter));
                    }
                }
            }
            Run("DROP TABLE j1");
        }
    }
}
