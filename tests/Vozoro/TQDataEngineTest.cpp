// Statement preparation's text work: escapes, trimming, comments, the one
// final semicolon, and the kind of statement with the three flags the
// executor is built with.

#include <gtest/gtest.h>

#include <string>

#include "Support/vireo_wstring.h"
#include "Vozoro/TQDataEngine.h"
#include "Vozoro/TQExecutionOutput.h"
#include "Vozoro/TQQueryExecutor.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;

namespace
{
    // Checks how a statement's text is prepared before it runs, as pure functions from text to
    // text or kind, with no connection or service. CleanAndClassify is the whole path, covering
    // escapes, comments, the final semicolon, the kind and the flags, and this row type holds one
    // input with its full expected result. The other tests take single steps apart: Classify,
    // MayChangeData, MakeDescribeText and MakeProbeText. Rows fill the fields by position, so a
    // change in the field order must be carried into the whole table.
    struct PrepareRow
    {
        const char* m_name;
        const char* m_sql;
        // What the caller asks for. The result may differ: PREPARE and DEALLOCATE are given false
        // here and still come out as direct.
        bool m_direct;
        const char* m_text;
        TQDataEngine::StatementKind m_kind;
        // This flag and the next are never both true in the table. Both are false for SHOW and
        // EXECUTE, whose kinds are neither a plain query nor a plain row count.
        bool m_isQuery;
        bool m_isRowCount;
        bool m_isDirect;
        bool m_hasParameters;
        // Checked apart from m_hasParameters because the two can disagree: a direct "select '?'
        // from t" expects the flag to be true and the count to be 0.
        vireo_int32 m_numParameters;
    };

    TEST(TQDataEngineTest, PrepareCleansAndClassifiesTheText)
    {
        const TQDataEngine::StatementKind Q = TQDataEngine::KIND_QUERY;
        const TQDataEngine::StatementKind RC = TQDataEngine::KIND_ROW_COUNT;
        const PrepareRow rows[] = {
            { "one trailing semicolon", "  select a from t; ", true, "select a from t", Q, true, false, true, false, 0 },
            { "two semicolons keep one", "select a from t;;", true, "select a from t;", Q, true, false, true, false, 0 },
            // A query in parentheses is a query, and stays as written:
            // without its first group's parentheses the text would be
            // another query, or one the service refuses.
            { "one whole group is a query", "(select a from t)", false, "(select a from t)", Q, true, false, false,
              false, 0 },
            { "first group of a union stays", "(select 1) UNION (select 2)", false, "(select 1) UNION (select 2)", Q,
              true, false, false, false, 0 },
            { "a group before ORDER BY stays", "( (select 1 limit 2)) order by 1", false,
              "( (select 1 limit 2)) order by 1", Q, true, false, false, false, 0 },
            { "a group that holds no query", "(x)", false, "(x)", RC, false, true, false, false, 0 },
            { "first-line line comment", "-- top\r\n  \nselect 1", false, "select 1", Q, true, false, false, false,
              0 },
            // The final semicolon goes also before the comments after it.
            { "semicolon before a final line comment", "select ?; -- end", false, "select ? -- end", Q, true, false,
              false, true, 1 },
            { "semicolon before comments", "select 1 ;\n-- one\n /* two */ -- three", false, "select 1 \n-- three", Q,
              true, false, false, false, 0 },
            { "block comment before SHOW", "/* one\ntwo */\nSHOW TABLES", false, "SHOW TABLES",
              TQDataEngine::KIND_OTHER_WITH_ROWS, false, false, false, false, 0 },
            { "not trimmed after comments", "select 1; /* c */", false, "select 1 ", Q, true, false, false, false,
              0 },
            { "a semicolon in a literal stays", "select ';' -- x", false, "select ';' -- x", Q, true, false, false,
              false, 0 },
            { "an open block comment is text", "select 1; /* open", false, "select 1; /* open", Q, true, false,
              false, false, 0 },
            { "explain in lower case", "explain select 1", false, "explain select 1", Q, true, false, false, false,
              0 },
            { "a word beginning with SHOW", "SHOWS x", true, "SHOWS x", TQDataEngine::KIND_OTHER_WITH_ROWS, false,
              false, true, false, 0 },
            { "PREPARE with a marker is direct", "PREPARE p FROM select ?", false, "PREPARE p FROM select ?",
              TQDataEngine::KIND_SERVER_PREPARATION, false, true, true, true, 1 },
            { "DEALLOCATE is direct", "deallocate prepare p", false, "deallocate prepare p",
              TQDataEngine::KIND_SERVER_PREPARATION, false, true, true, false, 0 },
            { "EXECUTE keeps its road", "EXECUTE p USING 1", true, "EXECUTE p USING 1",
              TQDataEngine::KIND_EXECUTION, false, false, true, false, 0 },
            { "EXECUTE prepared", "EXECUTE p USING 1", false, "EXECUTE p USING 1", TQDataEngine::KIND_EXECUTION,
              false, false, false, false, 0 },
            // A direct execution with markers stays direct: its executor
            // creates the server-side statement once the values are written.
            { "marker in a literal stays direct", "select '?' from t", true, "select '?' from t", Q, true,
              false, true, true, 0 },
            { "markers counted", "insert into t values (?, {fn UCASE(?)})", true,
              "insert into t values (?, UPPER(?))", TQDataEngine::KIND_DATA_CHANGE, false, true, true, true, 2 },
            { "a prepared query with a marker", "select ? from t", false, "select ? from t", Q, true, false, false,
              true, 1 },
            { "comment markers in literals", "select '--x', 'a/*b', '*/' from t", false,
              "select '--x', 'a/*b', '*/' from t", Q, true, false, false, false, 0 },
            { "parenthesis in a literal", "('(') union (x)", false, "('(') union (x)", RC, false, true, false, false,
              0 },
            { "doubled quote inside a literal", "select 'it''s -- no\n' from t", false,
              "select 'it''s -- no\n' from t", Q, true, false, false, false, 0 },
        };
        for (const PrepareRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The third argument is the row's own request for direct execution; the others apart
            // from the text are the same for all rows.
            const TQDataEngine::PreparedText out =
                TQDataEngine::CleanAndClassify(vireo_wstring::CreateFromUTF8(row.m_sql), 255, row.m_direct, NULL);
            EXPECT_EQ(row.m_text, out.m_text);
            EXPECT_EQ(row.m_kind, out.m_kind);
            EXPECT_EQ(row.m_isQuery, out.m_isQuery);
            EXPECT_EQ(row.m_isRowCount, out.m_isRowCount);
            EXPECT_EQ(row.m_isDirect, out.m_isDirectExecution);
            EXPECT_EQ(row.m_hasParameters, out.m_hasParameters);
            EXPECT_EQ(row.m_numParameters, out.m_numParameters);
        }
    }

    // Classify looks at how the text begins, not at whole words: "executex" counts as an
    // execution. It doesn't trim either, so " select 1" with its leading blank falls through to
    // the row count kind, which is also the answer for an empty text. Its callers must therefore
    // clean the text first.
    TEST(TQDataEngineTest, KeywordsAreTestedInOrderAsPrefixes)
    {
        // After opening parentheses, blanks and line breaks are passed over and a shorter list of
        // keywords applies: "((\n Values (1)))" is still a query, while "(explain select 1)"
        // isn't, though the same text without parentheses is. CREATE TABLE ... AS is a row count
        // and not a data change.
        const struct
        {
            const char* m_text;
            TQDataEngine::StatementKind m_kind;
        } rows[] = {
            { "WITH x AS (select 1) select * from x", TQDataEngine::KIND_QUERY },
            { "using", TQDataEngine::KIND_QUERY },
            { "Values (1)", TQDataEngine::KIND_QUERY },
            { "describe t", TQDataEngine::KIND_OTHER_WITH_ROWS },
            { "executex", TQDataEngine::KIND_EXECUTION },
            { " select 1", TQDataEngine::KIND_ROW_COUNT },
            { "((\n Values (1))) UNION select 2", TQDataEngine::KIND_QUERY },
            { "(with x AS (select 1) select * from x)", TQDataEngine::KIND_QUERY },
            { "(explain select 1)", TQDataEngine::KIND_ROW_COUNT },
            { "(", TQDataEngine::KIND_ROW_COUNT },
            { "Insert into t values (1)", TQDataEngine::KIND_DATA_CHANGE },
            { "update t set a = 1", TQDataEngine::KIND_DATA_CHANGE },
            { "DELETE FROM t", TQDataEngine::KIND_DATA_CHANGE },
            { "merge into t using s on t.a = s.a when matched then delete", TQDataEngine::KIND_DATA_CHANGE },
            { "CREATE TABLE t AS select 1", TQDataEngine::KIND_ROW_COUNT },
            { "ALTER TABLE t ADD COLUMNS (b int)", TQDataEngine::KIND_ROW_COUNT },
            { "", TQDataEngine::KIND_ROW_COUNT },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            EXPECT_EQ(row.m_kind, TQDataEngine::Classify(row.m_text));
        }
    }

    // A rollback on the service, which has no transactions, has nothing to
    // undo only after statements that read.
    TEST(TQDataEngineTest, OnlyQueriesDescribeAndShowLeaveDataAsItWas)
    {
        // The answer is true unless the text is known to read, so an empty text and EXECUTE, whose
        // named statement could do anything, both count as changes. EXPLAIN alone plans a
        // statement, but EXPLAIN ANALYZE runs it and so gives true even before a SELECT. The two
        // words may be parted by any of the blanks shown, a line break included, and in either
        // case.
        const struct
        {
            const char* m_text;
            bool m_mayChange;
        } rows[] = {
            { "SELECT * FROM t", false },
            { "with x AS (select 1) select * from x", false },
            { "VALUES (1)", false },
            { "EXPLAIN SELECT 1", false },
            { "explain (TYPE DISTRIBUTED) SELECT 1", false },
            { "DESCRIBE t", false },
            { "SHOW TABLES", false },
            { "EXPLAIN ANALYZE INSERT INTO t VALUES (1)", true },
            { "explain\n  analyze SELECT 1", true },
            { "INSERT INTO t VALUES (1)", true },
            { "CREATE TABLE t AS SELECT 1 AS n", true },
            { "DROP TABLE t", true },
            { "EXECUTE p USING 1", true },
            { "PREPARE p FROM SELECT 1", true },
            { "", true },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            // This is not the same division as Classify makes: CREATE TABLE has the row count kind
            // there and still counts as a change here.
            EXPECT_EQ(row.m_mayChange, TQDataEngine::MayChangeData(row.m_text));
        }
    }

    // A prepared EXECUTE is described by the name it gives, as written;
    // a text that gives none sends nothing.
    TEST(TQDataEngineTest, AnExecuteIsDescribedByTheStatementItNames)
    {
        // The name must be followed by a blank or the end of the text, so "s(1)" gives nothing. A
        // quoted name runs to its closing quote, with a doubled quote as part of it, and keeps its
        // quotes in the result. An unclosed quote gives nothing. The keyword must be a whole word
        // here, so "EXECUTEX s" is turned away although Classify accepts such a prefix.
        const struct
        {
            const char* m_text;
            const char* m_describe;
        } rows[] = {
            { "EXECUTE s1", "DESCRIBE OUTPUT s1" },
            { "execute\n  MyStmt USING 1, 'a'", "DESCRIBE OUTPUT MyStmt" },
            { "EXECUTE \"my \"\" s\" USING 2", "DESCRIBE OUTPUT \"my \"\" s\"" },
            { "EXECUTE `b`", "DESCRIBE OUTPUT `b`" },
            { "EXECUTE", "" },
            { "EXECUTE ", "" },
            { "EXECUTEX s", "" },
            { "EXECUTE \"open", "" },
            { "EXECUTE s(1)", "" },
            { "EXECUTE 'text'", "" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            // An empty result is the signal that there is nothing to ask the service.
            EXPECT_EQ(row.m_describe, TQExecutionOutput::MakeDescribeText(row.m_text));
        }
    }

    // The probe finds a query's columns without its rows: LIMIT 0 around the query as a derived
    // table returns the column description alone. A marker has no value at that point, so NULL
    // stands in its place.
    TEST(TQDataEngineTest, ProbeNullsTheMarkersAndWrapsAllButExplain)
    {
        // NULL is written with a blank on both sides so that it can't run into its neighbours.
        // That gives the two blanks after the equals sign.
        EXPECT_EQ("SELECT * FROM (SELECT a FROM t WHERE a =  NULL ) T LIMIT 0",
                  TQQueryExecutor::MakeProbeText(vireo_wstring(L"SELECT a FROM t WHERE a = ?"), 255));
        // An EXPLAIN can't stand inside FROM (...), so it is sent unwrapped, with its own spelling
        // kept and its marker still replaced.
        EXPECT_EQ("Explain select  NULL ", TQQueryExecutor::MakeProbeText(vireo_wstring(L"Explain select ?"), 255));
    }
}
