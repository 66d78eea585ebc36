// Joins over long values: every join kind (inner, LEFT, RIGHT, FULL) with
// ON conditions that choose each join algorithm (an equality of plain
// columns, of the long columns, an inequality, a constant, a function of
// the long values), plain tables or a derived table (a projection, a WITH
// table, a DISTINCT, a GROUP BY or a UNION) on either side, reads
// each column of each side as that column: a LONG VARCHAR of 255, 256, 300
// and 20,000 bytes beside unselected DECIMAL, DOUBLE and VARCHAR columns
// comes back whole in the select list, in the ON and in a correlated
// sub-query, read in one piece and in pieces. The answers are those of a
// plain nested loop over the same rows here; each runs with push-down and
// without in memory, and without push-down over sides that spill under the
// memory manager's smallest budget (each in an entry of its own).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"
#include "EnginePiecesTest.h"
#include "EngineSwapFiles.h"

namespace
{
    using Text = std::optional<std::string>;

    struct FixtureRow
    {
        int m_id;
        int m_v;
        Text m_t;
    };

    // The text as the statements write it: REPEAT for a long run of one
    // letter.
    std::string SqlOf(const Text& in_text)
    {
        if (!in_text)
        {
            return "NULL";
        }
        const std::string& text = *in_text;
        if ((text.size() > 10) && (std::string::npos == text.find_first_not_of(text[0])))
        {
            return "REPEAT('" + text.substr(0, 1) + "', " + std::to_string(text.size()) + ")";
        }
        return "'" + text + "'";
    }

    // A text short enough for a failure message: a run of one letter as the
    // letter and its length.
    std::string Describe(const Text& in_text)
    {
        if (!in_text)
        {
            return "NULL";
        }
        const std::string& text = *in_text;
        if ((text.size() > 10) && (std::string::npos == text.find_first_not_of(text[0])))
        {
            return text.substr(0, 1) + "*" + std::to_string(text.size());
        }
        return (text.size() > 40) ? ("'" + text.substr(0, 40) + "...' (" + std::to_string(text.size()) + ")")
                                  : ("'" + text + "'");
    }

    std::string Describe(const std::optional<int>& in_number)
    {
        return in_number ? std::to_string(*in_number) : std::string("NULL");
    }

    // 255 bytes stay in a kept row, 256 and more go to its long-data cache.
    const std::vector<FixtureRow> LEFT_ROWS = {
        { 1, 1, std::string(255, 'a') }, { 2, 2, std::string(256, 'b') }, { 3, 3, std::string(20000, 'c') },
        { 4, 4, std::string("short") },  { 5, 5, std::nullopt },
    };
    const std::vector<FixtureRow> RIGHT_ROWS = {
        { 10, 1, std::string(256, 'b') }, { 20, 3, std::string(20000, 'c') }, { 30, 6, std::string(255, 'a') },
        { 40, 2, std::string(300, 'd') }, { 50, 0, std::string() },
    };

    using Condition = std::function<bool(const FixtureRow&, const FixtureRow&)>;

    bool BothKnown(const FixtureRow& in_left, const FixtureRow& in_right)
    {
        return in_left.m_t.has_value() && in_right.m_t.has_value();
    }

    struct OnShape
    {
        const char* m_name;
        const char* m_sql;
        Condition m_holds;
    };

    const OnShape ON_SHAPES[] = {
        { "plain equality", "r.v = l.v", [](const FixtureRow& l, const FixtureRow& r) { return r.m_v == l.m_v; } },
        { "long equality", "r.t = l.t",
          [](const FixtureRow& l, const FixtureRow& r) { return BothKnown(l, r) && (*r.m_t == *l.m_t); } },
        { "long inequality", "r.t <> l.t",
          [](const FixtureRow& l, const FixtureRow& r) { return BothKnown(l, r) && (*r.m_t != *l.m_t); } },
        { "inequality", "r.v < l.v", [](const FixtureRow& l, const FixtureRow& r) { return r.m_v < l.m_v; } },
        { "constant", "1 = 1", [](const FixtureRow&, const FixtureRow&) { return true; } },
        { "function", "LENGTH(r.t) > LENGTH(l.t)",
          [](const FixtureRow& l, const FixtureRow& r) { return BothKnown(l, r) && (r.m_t->size() > l.m_t->size()); } },
    };

    struct JoinKind
    {
        const char* m_sql;
        bool m_keepsLeft;
        bool m_keepsRight;
    };

    const JoinKind JOIN_KINDS[] = {
        { " JOIN ", false, false },
        { " LEFT JOIN ", true, false },
        { " RIGHT JOIN ", false, true },
        { " FULL JOIN ", true, true },
    };

    // The sides as tables and as derived tables of the table's rows whose
    // columns stand in another order than the table's: a projection, a WITH
    // table (which the engine keeps in a cache of its own), a DISTINCT, a
    // GROUP BY and a UNION, each relation of its own kind (bookmarks, kept
    // rows) under the join.
    const struct
    {
        const char* m_name;
        // Before the SELECT: a WITH clause the sides name.
        const char* m_with;
        const char* m_left;
        const char* m_right;
        // Run over the spilling sides too; the others compute their rows
        // as they do over the small ones.
        bool m_spills;
    } SOURCES[] = {
        { "tables", "", "jl_l l", "jl_r r", true },
        { "derived right", "", "jl_l l", "(SELECT v, t, id FROM jl_r) r", true },
        { "derived left", "", "(SELECT t, id, v FROM jl_l) l", "jl_r r", true },
        { "WITH right", "WITH r AS (SELECT v, t, id FROM jl_r) ", "jl_l l", "r", true },
        { "WITH left", "WITH l AS (SELECT t, id, v FROM jl_l) ", "l", "jl_r r", true },
        { "DISTINCT right", "", "jl_l l", "(SELECT DISTINCT v, t, id FROM jl_r) r", false },
        { "DISTINCT left", "", "(SELECT DISTINCT t, id, v FROM jl_l) l", "jl_r r", false },
        { "GROUP BY right", "", "jl_l l", "(SELECT v, t, id FROM jl_r GROUP BY id, t, v) r", false },
        { "GROUP BY left", "", "(SELECT t, id, v FROM jl_l GROUP BY v, id, t) l", "jl_r r", false },
        { "UNION right", "", "jl_l l",
          "(SELECT v, t, id FROM jl_r WHERE id < 30 UNION SELECT v, t, id FROM jl_r WHERE id >= 30) r", false },
        { "UNION left", "",
          "(SELECT t, id, v FROM jl_l WHERE id <> 3 UNION SELECT t, id, v FROM jl_l WHERE id = 3) l", "jl_r r",
          false },
    };

    // A buffer that takes every value here whole, and one of pieces of 100
    // bytes.
    const SQLLEN WHOLE_BUFFER = 32768;
    const SQLLEN PIECE_BUFFER = 101;

    // l.id, r.id, l.t, r.t and, with the sub-query, the count of left rows
    // whose text is r.t.
    const char* const SELECT_LIST = "SELECT l.id, r.id, l.t, r.t";
    const char* const COUNT_OF_RIGHT_TEXT = ", (SELECT COUNT(*) FROM jl_l x WHERE x.t = r.t)";

    // The count of in_counted's rows whose text is the right one's follows,
    // unless in_counted is null.
    std::string RowOf(const FixtureRow* in_left, const FixtureRow* in_right,
                      const std::vector<FixtureRow>* in_counted)
    {
        const Text rightText = (nullptr == in_right) ? Text() : in_right->m_t;
        std::string row = Describe((nullptr == in_left) ? std::optional<int>() : in_left->m_id) + "|" +
                          Describe((nullptr == in_right) ? std::optional<int>() : in_right->m_id) + "|" +
                          Describe((nullptr == in_left) ? Text() : in_left->m_t) + "|" + Describe(rightText);
        if (nullptr != in_counted)
        {
            int count = 0;
            for (const FixtureRow& left : *in_counted)
            {
                count += (rightText && left.m_t && (*left.m_t == *rightText)) ? 1 : 0;
            }
            row += "|" + std::to_string(count);
        }
        return row;
    }

    // The join's rows by a nested loop, NULL-extended as the kind keeps
    // them, sorted.
    std::vector<std::string> ExpectedRows(const std::vector<FixtureRow>& in_lefts,
                                          const std::vector<FixtureRow>& in_rights, const OnShape& in_on,
                                          const JoinKind& in_kind, bool in_counts)
    {
        const std::vector<FixtureRow>* counted = in_counts ? &in_lefts : nullptr;
        std::vector<std::string> rows;
        std::vector<bool> rightMatched(in_rights.size(), false);
        for (const FixtureRow& left : in_lefts)
        {
            bool matched = false;
            for (std::size_t r = 0; r < in_rights.size(); ++r)
            {
                if (in_on.m_holds(left, in_rights[r]))
                {
                    rows.push_back(RowOf(&left, &in_rights[r], counted));
                    matched = true;
                    rightMatched[r] = true;
                }
            }
            if (!matched && in_kind.m_keepsLeft)
            {
                rows.push_back(RowOf(&left, nullptr, counted));
            }
        }
        for (std::size_t r = 0; in_kind.m_keepsRight && (r < in_rights.size()); ++r)
        {
            if (!rightMatched[r])
            {
                rows.push_back(RowOf(nullptr, &in_rights[r], counted));
            }
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    class EngineJoinLongColumnsTest : public EngineDriverTests::EnginePiecesTest
    {
    protected:
        // Both tables with unselected columns before and after the long
        // one, a DECIMAL and a DOUBLE among them, and indexes push-down can
        // seek through.
        void CreateFixture()
        {
            Run("CREATE TABLE jl_l (id INTEGER, pre DECIMAL(8,2), t LONG VARCHAR, post DOUBLE, v INTEGER)");
            Run("CREATE TABLE jl_r (id INTEGER, pre DOUBLE, s VARCHAR(10), t LONG VARCHAR, post DECIMAL(8,2), "
                "v INTEGER)");
            for (const FixtureRow& row : LEFT_ROWS)
            {
                const std::string id = std::to_string(row.m_id);
                Run("INSERT INTO jl_l VALUES (" + id + ", " + id + ".5, " + SqlOf(row.m_t) + ", " + id + ".25, " +
                    std::to_string(row.m_v) + ")");
            }
            for (const FixtureRow& row : RIGHT_ROWS)
            {
                const std::string id = std::to_string(row.m_id);
                Run("INSERT INTO jl_r VALUES (" + id + ", " + id + ".75, 's" + id + "', " + SqlOf(row.m_t) + ", " +
                    id + ".5, " + std::to_string(row.m_v) + ")");
            }
            Run("CREATE INDEX jl_l_v ON jl_l (v)");
            Run("CREATE INDEX jl_r_v ON jl_r (v)");
        }

        void DropFixture()
        {
            Run("DROP TABLE jl_r");
            Run("DROP TABLE jl_l");
        }

        static std::optional<int> ReadNumber(SQLHSTMT in_statement, SQLUSMALLINT in_column)
        {
            SQLINTEGER value = 0;
            SQLLEN indicator = 0;
            EXPECT_EQ(SQL_SUCCESS, SQLGetData(in_statement, in_column, SQL_C_SLONG, &value, 0, &indicator));
            return (SQL_NULL_DATA == indicator) ? std::optional<int>() : std::optional<int>(value);
        }

        // The text column of the current row in pieces of in_bufferLength
        // bytes, each piece checked.
        static Text ReadText(SQLHSTMT in_statement, SQLUSMALLINT in_column, SQLLEN in_bufferLength)
        {
            const std::vector<EngineDriverTests::Piece> pieces =
                ReadPieces(in_statement, in_column, SQL_C_CHAR, in_bufferLength);
            const std::string value = CheckPieces(pieces, static_cast<std::size_t>(in_bufferLength - 1));
            const bool isNull = (2 == pieces.size()) && (SQL_NULL_DATA == pieces.front().m_indicator);
            return isNull ? Text() : Text(value);
        }

        // The statement's rows as ExpectedRows writes them, the texts read
        // in pieces of in_bufferLength bytes; empty after a failure, which
        // is recorded.
        std::vector<std::string> EngineRows(const std::string& in_sql, SQLLEN in_bufferLength)
        {
            std::vector<std::string> rows;
            const SQLRETURN executed = ExecDirect(m_stmt, in_sql);
            if (!SQL_SUCCEEDED(executed))
            {
                ADD_FAILURE() << StatementDiagnostic();
                return rows;
            }
            SQLSMALLINT columns = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns)));
            SQLRETURN rc;
            while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
            {
                const std::optional<int> left = ReadNumber(m_stmt, 1);
                const std::optional<int> right = ReadNumber(m_stmt, 2);
                const Text leftText = ReadText(m_stmt, 3, in_bufferLength);
                const Text rightText = ReadText(m_stmt, 4, in_bufferLength);
                std::string row =
                    Describe(left) + "|" + Describe(right) + "|" + Describe(leftText) + "|" + Describe(rightText);
                if (5 == columns)
                {
                    row += "|" + Describe(ReadNumber(m_stmt, 5));
                }
                rows.push_back(row);
            }
            EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            std::sort(rows.begin(), rows.end());
            return rows;
        }

        // The shapes in every kind and from every source, under each of the
        // connection keys, read in pieces of each buffer length given
        // (WHOLE_BUFFER reads each value whole); with the sub-query that
        // reads r.t when in_counts; from the sources that spill only when
        // in_spilled.
        void ExpectEveryJoinAsTheLoop(const std::vector<FixtureRow>& in_rights, const std::vector<size_t>& in_shapes,
                                      bool in_counts, const std::vector<SQLLEN>& in_bufferLengths,
                                      const std::vector<const char*>& in_keys, bool in_spilled)
        {
            for (const char* keys : in_keys)
            {
                ASSERT_TRUE(Connect(keys));
                for (const size_t shape : in_shapes)
                {
                    const OnShape& on = ON_SHAPES[shape];
                    for (const JoinKind& kind : JOIN_KINDS)
                    {
                        const std::vector<std::string> expected = ExpectedRows(LEFT_ROWS, in_rights, on, kind, in_counts);
                        for (const auto& source : SOURCES)
                        {
                            if (in_spilled && !source.m_spills)
                            {
                                continue;
                            }
                            const std::string sql = std::string(source.m_with) + SELECT_LIST +
                                                    (in_counts ? COUNT_OF_RIGHT_TEXT : "") + " FROM " + source.m_left +
                                                    kind.m_sql + source.m_right + " ON " + on.m_sql;
                            for (const SQLLEN bufferLength : in_bufferLengths)
                            {
                                SCOPED_TRACE(std::string(keys) + ", " + on.m_name + ", " + source.m_name + ", " +
                                             ((WHOLE_BUFFER == bufferLength) ? "whole" : "in pieces") + ": " + sql);
                                EXPECT_EQ(expected, EngineRows(sql, bufferLength));
                            }
                        }
                    }
                }
            }
        }
    };

    TEST_F(EngineJoinLongColumnsTest, EveryJoinReadsEachLongColumnAsThatColumn)
    {
        CreateFixture();
        std::vector<size_t> shapes;
        for (size_t shape = 0; shape < sizeof(ON_SHAPES) / sizeof(ON_SHAPES[0]); ++shape)
        {
            shapes.push_back(shape);
        }
        ExpectEveryJoinAsTheLoop(RIGHT_ROWS, shapes, true, { WHOLE_BUFFER, PIECE_BUFFER }, { "PushDown=N", "PushDown=Y" },
                                 false);
        DropFixture();
    }

    // The right side with 1,000 rows more, of 300 bytes each, that none of
    // the conditions here pairs: the full join's copy of the right side
    // spills (under the 8 MB entry, into a swap file beside the left side's
    // long-data cache), a RIGHT join's blocks hold it, and each value is
    // read back from where it went, in pieces, without push-down, from
    // tables, projections and WITH tables. The shapes that pair every added
    // row with many, the index reads and the sides that compute their rows
    // are left to the small fixture.
    // Run by the 8 MB entry alone (tests/isolated.cmake).
    class EngineJoinLongColumnsSpilledTest : public EngineJoinLongColumnsTest
    {
    };

    TEST_F(EngineJoinLongColumnsSpilledTest, EachSideReadsItsLongColumnsAsThemselvesWhereItSpills)
    {
        constexpr int FILLER_ROWS = 1000;
        constexpr int FIRST_FILLER = 1000;
        CreateFixture();
        Run("CREATE TABLE jl_n (i INTEGER)");
        std::string numbers;
        std::vector<FixtureRow> rights = RIGHT_ROWS;
        for (int i = 0; i < FILLER_ROWS; ++i)
        {
            numbers += (0 == i ? "(" : ", (") + std::to_string(i) + ")";
            rights.push_back({ FIRST_FILLER + i, FIRST_FILLER + i, std::string(300, 'e') });
        }
        Run("INSERT INTO jl_n VALUES " + numbers);
        Run("INSERT INTO jl_r SELECT " + std::to_string(FIRST_FILLER) + " + i, 0.5, 'e', REPEAT('e', 300), 0.5, " +
            std::to_string(FIRST_FILLER) + " + i FROM jl_n");
        Run("DROP TABLE jl_n");
#if VIREO_ENGINE_TEST_OWN_DESCRIPTORS
        {
            // The left side's cache holds its long values; beyond them the
            // right side's rows went to a swap file.
            std::size_t leftLongBytes = 0;
            for (const FixtureRow& row : LEFT_ROWS)
            {
                leftLongBytes += (row.m_t && (row.m_t->size() > 255)) ? row.m_t->size() : 0;
            }
            SQLHSTMT query = NewStatement();
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(query, "SELECT l.id, r.t FROM jl_l l FULL JOIN jl_r r ON r.v < l.v")));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(query)));
            std::size_t swapped = 0;
            for (const EngineDriverTests::OpenSwapFile& file : EngineDriverTests::OpenSwapFiles())
            {
                swapped += file.m_bytes.size();
            }
            EXPECT_LT(leftLongBytes, swapped) << "the right side did not spill";
            SQLFreeHandle(SQL_HANDLE_STMT, query);
        }
#endif
        ExpectEveryJoinAsTheLoop(rights, { 0, 1, 3 }, false, { PIECE_BUFFER }, { "PushDown=N" }, true);
        DropFixture();
    }

    // The statements of the report, with the column before the long one a
    // VARCHAR, a DECIMAL and a DOUBLE: the long value is read as itself,
    // never from the column before it.
    TEST_F(EngineJoinLongColumnsTest, AFullJoinReadsTheSecondTablesLongValueAsItself)
    {
        Run("CREATE TABLE m1 (id INTEGER, t LONG VARCHAR)");
        Run("CREATE TABLE m2 (id INTEGER, s VARCHAR(10), t LONG VARCHAR)");
        Run("INSERT INTO m1 VALUES (1, REPEAT('q', 300)), (2, 'short')");
        Run("INSERT INTO m2 VALUES (10, 'x', REPEAT('q', 300)), (20, 'y', 'short')");
        EXPECT_EQ("1|10,2|20", Rows("SELECT m1.id, m2.id FROM m1 FULL JOIN m2 ON m2.t = m1.t ORDER BY m1.id"));
        Run("DROP TABLE m2");
        Run("DROP TABLE m1");
        Run("CREATE TABLE k1a (v INTEGER)");
        Run("INSERT INTO k1a VALUES (0), (5)");
        for (const char* before : { "VARCHAR(10)", "DECIMAL(5,2)", "DOUBLE" })
        {
            SCOPED_TRACE(before);
            Run(std::string("CREATE TABLE k1b (s ") + before + ", t LONG VARCHAR, v INTEGER)");
            Run("INSERT INTO k1b VALUES ('1', REPEAT('q', 300), 1), ('22', 'short', 2)");
            const struct
            {
                const char* m_sql;
                const char* m_rows;
            } cases[] = {
                { "SELECT k1a.v, LENGTH(k1b.t) FROM k1a FULL JOIN k1b ON k1b.v < k1a.v ORDER BY 1, 2",
                  "0|NULL,5|5,5|300" },
                { "SELECT k1a.v, LENGTH(d.t) FROM k1a FULL JOIN (SELECT t, v FROM k1b) d ON d.v < k1a.v "
                  "ORDER BY 1, 2",
                  "0|NULL,5|5,5|300" },
                { "WITH d AS (SELECT t, v FROM k1b) SELECT k1a.v, LENGTH(d.t) FROM k1a FULL JOIN d ON d.v < k1a.v "
                  "ORDER BY 1, 2",
                  "0|NULL,5|5,5|300" },
                { "SELECT k1a.v, LENGTH(k1b.t) FROM k1a FULL JOIN k1b ON 1 = 1 ORDER BY 1, 2",
                  "0|5,0|300,5|5,5|300" },
            };
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.m_sql);
                EXPECT_EQ(c.m_rows, Rows(c.m_sql));
            }
            Run("DROP TABLE k1b");
        }
        Run("DROP TABLE k1a");
    }
}
