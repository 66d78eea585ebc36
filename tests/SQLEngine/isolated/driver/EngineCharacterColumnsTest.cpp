// Character columns of CREATE TABLE compare by their bytes, trailing blanks
// aside, in every operator: grouping, sorting, comparison and MIN/MAX, and
// so do computed values in DISTINCT and the DISTINCT aggregates. A LIKE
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

    // DISTINCT, UNION and the DISTINCT aggregates over computed values
    // described thousands of characters wide (REPLACE, REPEAT) and over long
    // computed keys, each value repeated many times: values equal but for
    // trailing blanks are one value, delivered as the greatest of their
    // bytes, values equal in every other way are not, and NULL is one value
    // of DISTINCT and none of COUNT(DISTINCT).
    TEST_F(EngineCharacterColumnsTest, DistinctOverWideComputedValuesKeepsTheComparisonRules)
    {
        Run("CREATE TABLE wide_t (id INTEGER, s VARCHAR(10), t LONG VARCHAR)");
        Run("INSERT INTO wide_t VALUES (1, 'ab', REPEAT('a', 300) || 'x'), (2, 'ab ', REPEAT('a', 300) || 'x  '), "
            "(3, 'AB', REPEAT('a', 300) || 'y'), (4, 'a%b', REPEAT('a', 300) || 'X'), "
            "(5, 'aQb', REPEAT('a', 300) || 'y'), (6, NULL, NULL), (7, NULL, REPEAT('a', 300) || 'x')");
        // Each row 343 times: more rows than a sort keeps in memory at the
        // width REPLACE is described with.
        const std::string rows = " FROM wide_t, wide_t w2, wide_t w3, (SELECT id FROM wide_t) w4 WHERE w4.id <= 7";
        // The same values, 'ab ' last, after every 'ab'.
        Run("CREATE TABLE repeats_t (s VARCHAR(10))");
        Run("INSERT INTO repeats_t SELECT wide_t.s" + rows + " AND wide_t.id <> 2");
        Run("INSERT INTO repeats_t VALUES ('ab ')");
        const struct
        {
            const char* m_name;
            std::string m_sql;
            const char* m_expected;
        } cases[] = {
            { "DISTINCT of REPLACE", "SELECT DISTINCT REPLACE(s, '%', 'Q') AS c FROM repeats_t ORDER BY c",
              "NULL,AB,aQb,ab " },
            { "DISTINCT of REPLACE over a join",
              "SELECT DISTINCT REPLACE(wide_t.s, '%', 'Q') AS c" + rows + " ORDER BY c", "NULL,AB,aQb,ab " },
            { "COUNT(*) of DISTINCT REPEAT",
              "SELECT COUNT(*) FROM (SELECT DISTINCT REPEAT(wide_t.s, 2) AS c" + rows + ") z", "6" },
            { "UNION of REPLACE",
              "SELECT REPLACE(s, '%', 'Q') AS c FROM repeats_t UNION SELECT REPLACE(s, 'b', 'b') FROM repeats_t "
              "ORDER BY c",
              "NULL,AB,a%b,aQb,ab " },
            { "COUNT(DISTINCT) of REPLACE and REPEAT",
              "SELECT COUNT(DISTINCT REPLACE(wide_t.s, '%', 'Q')), COUNT(DISTINCT REPEAT(wide_t.s, 2)), COUNT(*)" +
                  rows,
              "3|5|2401" },
            { "COUNT(DISTINCT) of REPLACE by group",
              "SELECT wide_t.id, COUNT(DISTINCT REPLACE(w2.s, '%', 'Q'))" + rows + " GROUP BY wide_t.id ORDER BY 1",
              "1|3,2|3,3|3,4|3,5|3,6|3,7|3" },
            { "DISTINCT of a long computed value and a short one",
              "SELECT RIGHT(u, 3), LENGTH(u), c FROM (SELECT DISTINCT UCASE(wide_t.t) AS u, REPLACE(w2.s, '%', 'Q') "
              "AS c" + rows + " AND wide_t.id IN (1, 2, 6) AND w2.id IN (1, 2, 4, 5)) z ORDER BY 1, 3",
              "NULL|NULL|aQb,NULL|NULL|ab ,X  |301|aQb,X  |301|ab " },
            // Values of 1.2 MB fill the room DISTINCT holds before it sorts
            // after three; values of 4.5 MB are more than it holds. LENGTH
            // leaves out the trailing blanks of the 'x  ' value.
            { "DISTINCT of values that fill the room",
              "SELECT COUNT(*), SUM(LENGTH(u)) FROM (SELECT DISTINCT REPEAT(wide_t.t, 4000) AS u FROM wide_t, wide_t w2) z",
              "5|4823998" },
            { "DISTINCT of values longer than the room",
              "SELECT COUNT(*), SUM(LENGTH(u)) FROM (SELECT DISTINCT REPEAT(wide_t.t, 15000) AS u FROM wide_t, wide_t w2) "
              "z",
              "5|18089998" },
            { "groups of a long computed key",
              "SELECT RIGHT(RTRIM(u), 2), LENGTH(u), n FROM (SELECT UCASE(wide_t.t) AS u, "
              "COUNT(DISTINCT wide_t.s) AS n" + rows + " GROUP BY UCASE(wide_t.t)) z ORDER BY 1",
              "NULL|NULL|0,AX|301|2,AY|301|2" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_expected, Rows(c.m_sql));
        }
        Run("DROP TABLE repeats_t");
        Run("DROP TABLE wide_t");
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
