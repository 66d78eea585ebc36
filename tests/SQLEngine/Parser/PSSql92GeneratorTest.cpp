/*
 * Checks the SQL text that PSSql92Generator prints from a parse tree, and the errors it raises for
 * trees it can't print. Most statements go in as text: TestSqlDataEngine parses them, the
 * generator walks the tree, and the result is compared with fixed text or parsed and printed once
 * more. Shapes the parser is not asked for are built with TestParseTreeBuilder and handed to the
 * generator's entry points or to PSParseTreeSqlVisitor. The tests are mostly tables of rows looped
 * over under a trace that names the row. The statements of the round trips are shared by two
 * tests, so a new one must hold under both TOP and LIMIT printing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeSqlVisitor.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/Parser/PSSqlSyntax.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/ParseTreePrinter.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace EngineTestHelpers;
using namespace Vireo::SQLEngine;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::ParseTreePrinter;
using Vireo::TestSqlEngine::TestParseTreeBuilder;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Used where the statement parses but has no printed form here. Both the exception type and
    // the diagnostic are pinned: SQLSTATE HYC00, the message key, and an empty parameter list, so
    // adding a parameter to the message breaks these tests.
    void ExpectNotSupported(const std::function<void()>& in_action)
    {
        ExpectError<SESqlErrorException>(
            in_action, { "HYC00", Vireo::Support::SQL_ENGINE_ERROR, "FeatureNotSupported", {} });
    }

    // Used for a tree whose shape is wrong for its kind, such as a WITH clause that lacks a child.
    // It expects a different exception class and the general SQLSTATE HY000, so it can't be
    // satisfied by the error for an unsupported feature.
    void ExpectInvalidParseTree(const std::function<void()>& in_action)
    {
        ExpectError<SEInvalidParseTreeException>(
            in_action, { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidParseTree", { "*", "*" } });
    }

    // The statements of the round trips: each prints, reads back as the same
    // tree and prints the same again. Left out: what the printed form reads
    // back differently by design (|| prints as +, IF as CASE, a FROM list as
    // a chain of cross joins).
    const char* const s_roundTripCorpus[] = {
        "SELECT a, b",
        "SELECT DISTINCT a AS x, t.b FROM t WHERE a = 1 GROUP BY a, t.b HAVING COUNT(*) > 1",
        "SELECT ALL * FROM c..t WHERE c..t.a <> 2",
        "SELECT \"select\", \"a\"\"b\", \"\", t.* FROM \"s\".\"t\"",
        "SELECT TOP 10 a FROM t",
        "SELECT a FROM t LIMIT 5, 10",
        "SELECT a FROM t ORDER BY a DESC, 2 LIMIT 10",
        "SELECT TOP ? a FROM t ORDER BY a ASC",
        "SELECT a FROM t WHERE x = 1 AND (y = 2 OR z = 3) AND NOT x = 1",
        "SELECT (a + b) * c / 2 - -d, - (-x), -x, +x, 1 + +2, +(-x), -(+x), +(+x) FROM t",
        "SELECT 'it''s', 1.5e3, 1.5, 10, NULL, ?, USER FROM t",
        "SELECT INTERVAL '1' YEAR, INTERVAL '1-2' YEAR(3) TO MONTH, INTERVAL '1' MONTH, "
        "INTERVAL '1' DAY(4), INTERVAL '1 2' DAY TO HOUR, INTERVAL '1 2:3' DAY TO MINUTE, "
        "INTERVAL '1 02:03:04.5' DAY TO SECOND(3), INTERVAL '1' HOUR, INTERVAL '1:2' HOUR TO MINUTE, "
        "INTERVAL '1:2:3' HOUR TO SECOND, INTERVAL '1' MINUTE, INTERVAL '1:2' MINUTE TO SECOND, "
        "INTERVAL '5.5' SECOND(2, 3), INTERVAL -'1' DAY FROM t",
        "SELECT DATE '2024-01-31', {d '2024-01-31'}, TIME '10:00:00', {ts '2024-01-01 00:00:00'} FROM t",
        "SELECT CASE x WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE 'c' END, CASE WHEN x = 1 THEN 2 END FROM t",
        "SELECT NULLIF(a, b), COALESCE(a, b, c) FROM t",
        "SELECT COUNT(*), COUNT(DISTINCT x), AVG(ALL x), MIN(x), MAX(x), SUM(x), STDDEV(x), "
        "STDDEV_POP(x), VAR(x), VAR_POP(x), myagg(DISTINCT x) FROM t",
        "SELECT foo(), Bar(1, 2), {fn UCASE(x)}, CURRENT_TIMESTAMP FROM t",
        "SELECT EXTRACT(YEAR FROM d), CAST(x AS VARCHAR(10)), CAST(x AS DECIMAL(10, 2)), "
        "CAST(x AS \"my type\"), CAST(x AS VARCHAR(20) FORMAT 'X'), CONVERT(x, INTEGER), "
        "{fn CONVERT(x, SQL_VARCHAR(10))} FROM t",
        "{CALL p(1, 2)}",
        "{CALL c.s.p}",
        "{? = CALL p(?)}",
        "SELECT a FROM t WHERE (a, b) = (1, 2) AND a IN (1) AND a NOT IN (1, 2)",
        "SELECT a FROM t WHERE a = ANY (SELECT b FROM u) AND a >= ALL (SELECT b FROM u)",
        "SELECT a FROM t WHERE a IS NULL AND b IS NOT NULL AND a NOT LIKE 'x%' ESCAPE '!' AND a LIKE 'y'",
        "SELECT a FROM t WHERE EXISTS (SELECT 1 FROM u) AND a NOT BETWEEN 1 AND 5 AND a BETWEEN 2 AND 3",
        "SELECT x FROM t WHERE x = (SELECT y FROM u ORDER BY y LIMIT 5, 10) AND x IN (SELECT y FROM u LIMIT 1, 2)",
        "SELECT a FROM x INNER JOIN y ON x.a = y.a LEFT OUTER JOIN z ON y.b = z.b",
        "SELECT a FROM t FULL OUTER JOIN u ON 1 = 1 RIGHT OUTER JOIN v ON 1 = 1 CROSS JOIN w",
        "SELECT a FROM {oj x LEFT OUTER JOIN y ON x.a = y.a}",
        "SELECT a FROM t AS x(a, b) CROSS JOIN (SELECT a FROM u) AS d",
        "SELECT a FROM t UNION ALL SELECT a FROM u",
        "SELECT a FROM t EXCEPT (SELECT a FROM u EXCEPT SELECT a FROM v)",
        "SELECT a FROM t INTERSECT (SELECT a FROM u EXCEPT ALL SELECT a FROM v) UNION SELECT 1",
        "SELECT a FROM t EXCEPT ALL SELECT a FROM u INTERSECT ALL SELECT a FROM v",
        "SELECT a FROM t UNION SELECT a FROM u ORDER BY a",
        "WITH r AS (SELECT 1 AS x) SELECT x FROM r",
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
        "SEARCH DEPTH FIRST BY n SET s CYCLE n SET m TO 1 DEFAULT 0 USING p, "
        "q AS (SELECT 2) SEARCH BREADTH FIRST BY a DESC SET o SELECT n FROM r",
        "SELECT x FROM t WHERE EXISTS (WITH r AS (SELECT 1 AS x) SELECT x FROM r)",
        "CREATE TABLE s.t (a int NOT NULL, b varchar(10) NULL, c decimal(10, 2), d DOUBLE PRECISION, "
        "e \"my \"\"type\", PRIMARY KEY (a), UNIQUE (b, c))",
    };

    // One statement with the exact text it must print, spaces included. Two tests use this type,
    // and the one for table definitions never reads the flag, so its rows all carry false.
    struct GoldenRow
    {
        const char* m_sql;
        // Decides where a plain row limit goes: LIMIT 10 prints as TOP 10 after SELECT when false
        // and as LIMIT 10 at the end when true. A limit with an offset, LIMIT 5, 10, prints as
        // LIMIT in both modes.
        bool m_useLimitSyntax;
        const char* m_text;
    };
}

// Guards against the nodes keeping their own copies of the keywords. Each row pairs a node kind or
// flag with the constant it must hand out and with the literal text, so both a stray copy and a
// changed constant are caught.
TEST(PSSql92GeneratorTest, ParseNodesReportTheVocabularysOwnConstants)
{
    // One definition: a node's text is the constant itself, not a copy.
    const struct
    {
        PSNonTerminalType m_type;
        const vireo_wstring* m_constant;
        const char* m_text;
    } nodeRows[] = {
        { PS_NT_INNER_JOIN, &PS_INNERJOIN_STR, "INNER JOIN" },
        { PS_NT_VAR, &PS_VARIANCE_STR, "VAR" },
        { PS_NT_CONCAT_SIGN, &PS_CONCAT_STR, "+" },
        { PS_NT_NOT_EQUALS_OP, &PS_NOTEQUALS_STR, "!=" },
        { PS_NT_DATE_LITERAL, &PS_DATELITERAL_STR, "d" },
        { PS_NT_PROCEDURE_CALL, &PS_PROCEDURECALL_STR, "CALL" },
        { PS_NT_PRIVILEGES, &PS_PRIVILEGES_STR, "ALL PRIVILEGES" },
    };
    for (const auto& row : nodeRows)
    {
        SCOPED_TRACE(row.m_text);
        PSNonTerminalParseNode node(row.m_type);
        // The two sides are addresses, so equal text is not enough: ToString must return a
        // reference to the very constant in the row. The line after it checks the content.
        EXPECT_EQ(row.m_constant, &node.ToString());
        EXPECT_EQ(row.m_text, U8(node.ToString()));
    }
    const struct
    {
        PSFlagValue m_value;
        const vireo_wstring* m_constant;
        const char* m_text;
    } flagRows[] = {
        { PS_FLAG_STAR, &PS_STAR_STR, "*" },
        { PS_FLAG_RETURN_VALUE, &PS_RETURNVAL_STR, "? = " },
        { PS_FLAG_BREADTH_FIRST, &PS_BREADTH_FIRST_STR, "BREADTH FIRST" },
        { PS_FLAG_NOT_NULL, &PS_NOTNULL_STR, "NOT NULL" },
    };
    for (const auto& row : flagRows)
    {
        SCOPED_TRACE(row.m_text);
        // The node kind is the same for every row, so the text can only come from the flag value.
        PSFlagParseNode node(PS_NT_VALUE, row.m_value);
        EXPECT_EQ(row.m_constant, &node.ToString());
        EXPECT_EQ(row.m_text, U8(node.ToString()));
    }
    // Rows of the vocabulary the nodes do not report.
    EXPECT_EQ("int", U8(PS_INTEGER_STR));
    // The text is not what the constant's name suggests: LONGVARCHAR has the text "text", just as
    // INTEGER has "int".
    EXPECT_EQ("text", U8(PS_LONGVARCHAR_STR));
    EXPECT_EQ("\"\"", U8(PS_TWO_DOUBLEQUOTES_STR));
    // Empty and null are different states of this string type. The word-joining test below relies
    // on it: it appends this constant to a null string and expects a string that is no longer
    // null.
    EXPECT_FALSE(PS_EMPTY_STR.IsNull());
    EXPECT_EQ(0, PS_EMPTY_STR.GetLength());
}

// Two properties are checked per statement: printing the printed text changes nothing, and the
// printed text parses to the same tree as the source. The first alone would miss a generator that
// drops a clause, because the shortened text would also print the same again.
TEST(PSSql92GeneratorTest, CorpusReadsBackAsTheSameTreeAndText)
{
    for (const char* sql : s_roundTripCorpus)
    {
        SCOPED_TRACE(sql);
        // A new engine for each statement keeps one row's state from reaching the next.
        TestSqlDataEngine engine;
        try
        {
            // The first printing normalises the source, for example a becomes "a" and INTERVAL '1'
            // YEAR becomes YEAR(2). That is why the result is compared with a second printing and
            // not with the source.
            const std::string first = engine.Generate(sql);
            EXPECT_EQ(first, engine.Generate(first));
            // Names that were bare in the source come out quoted, so the two trees may differ in
            // that respect alone. PrintQuotingAside is used so that this difference does not
            // count. The printed text is added to the failure message because the trace shows just
            // the source.
            EXPECT_EQ(ParseTreePrinter::PrintQuotingAside(engine.Parse(sql).get()),
                      ParseTreePrinter::PrintQuotingAside(engine.Parse(first).get()))
                << first;
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            // An engine error is recorded as a failure of this row by its message key, and the
            // loop goes on to the remaining statements. Without the catch the first bad row would
            // end the test.
            ADD_FAILURE() << U8(e.GetLocalizableDiagnostic().GetMessageKey());
        }
    }
}

// The same statements with LIMIT printing switched on. Trees are not compared here, only the text:
// a statement written with TOP must come out without it, and the result must print unchanged a
// second time.
TEST(PSSql92GeneratorTest, CorpusUnderLimitSyntaxIsAFixedPoint)
{
    for (const char* sql : s_roundTripCorpus)
    {
        SCOPED_TRACE(sql);
        TestSqlDataEngine engine;
        try
        {
            // The third argument selects LIMIT syntax. The second printing below must pass the
            // same value, or a plain LIMIT 10 would turn back into TOP 10 and the texts would
            // differ.
            const std::string first = engine.Generate(sql, true, true);
            // This searches the whole text, nested queries and literals included. A statement
            // added to the shared list with these four characters inside a string or a name would
            // fail here although its limit printed correctly.
            EXPECT_EQ(std::string::npos, first.find("TOP ")) << first;
            EXPECT_EQ(first, engine.Generate(first, true, true));
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            ADD_FAILURE() << U8(e.GetLocalizableDiagnostic().GetMessageKey());
        }
    }
}

// Pins exact output, odd spacing included. COUNT(*) prints as COUNT(* ), and the returning call
// prints two spaces before CALL: the flag's own text "? = " already ends in a space and a
// separator follows it. Anyone tidying the separators in the generator has to change these rows as
// well.
TEST(PSSql92GeneratorTest, PrintsTheGoldenTexts)
{
    // Grouping is written out and not left to precedence. Arithmetic, AND, OR and NOT get
    // parentheses while comparisons don't: a - b / 2 gives ("a" - ("b" / 2)), and NOT x = 1 gives
    // (NOT "x" = 1). Set operations are wrapped too, which matters because t EXCEPT (u EXCEPT v)
    // is not the same query as (t EXCEPT u) EXCEPT v. Interval precisions the source omits are
    // filled in: SECOND becomes SECOND(2, 6) and DAY becomes DAY(2). A sign before an interval
    // string moves inside the quotes, so -'7' prints as '-7'.
    const GoldenRow rows[] = {
        // Queries and row limits.
        { "SELECT a, b", false, "SELECT \"a\", \"b\"" },
        { "SELECT DISTINCT a FROM t WHERE a = 1", false, "SELECT DISTINCT \"a\" FROM \"t\" WHERE \"a\" = 1" },
        { "SELECT a x, b AS y FROM t", false, "SELECT \"a\" AS \"x\", \"b\" AS \"y\" FROM \"t\"" },
        { "SELECT TOP 10 a FROM t", false, "SELECT TOP 10 \"a\" FROM \"t\"" },
        { "SELECT TOP 10 a FROM t", true, "SELECT \"a\" FROM \"t\" LIMIT 10" },
        { "SELECT a FROM t LIMIT 10", false, "SELECT TOP 10 \"a\" FROM \"t\"" },
        { "SELECT a FROM t ORDER BY a DESC LIMIT 10", true,
          "SELECT \"a\" FROM \"t\" ORDER BY \"a\" DESC LIMIT 10" },
        { "SELECT a FROM t ORDER BY a DESC LIMIT 10", false,
          "SELECT TOP 10 \"a\" FROM \"t\" ORDER BY \"a\" DESC" },
        { "SELECT a FROM t LIMIT 5, 10", false, "SELECT \"a\" FROM \"t\" LIMIT 5, 10" },
        { "SELECT a FROM t ORDER BY a LIMIT 5, 10", true, "SELECT \"a\" FROM \"t\" ORDER BY \"a\" LIMIT 5, 10" },
        { "SELECT a FROM t UNION SELECT a FROM u ORDER BY 1", false,
          "((SELECT \"a\" FROM \"t\") UNION (SELECT \"a\" FROM \"u\")) ORDER BY 1" },
        { "SELECT x FROM t WHERE x = (SELECT y FROM u ORDER BY y LIMIT 10)", true,
          "SELECT \"x\" FROM \"t\" WHERE \"x\" = (SELECT \"y\" FROM \"u\" ORDER BY \"y\" LIMIT 10)" },
        { "SELECT x FROM t WHERE x IN (SELECT y FROM u LIMIT 5, 10)", false,
          "SELECT \"x\" FROM \"t\" WHERE \"x\" IN (SELECT \"y\" FROM \"u\" LIMIT 5, 10)" },
        { "SELECT a IN (1), (a, b) = (1, 2)", false, "SELECT \"a\" IN (1), (\"a\", \"b\") = (1, 2)" },
        { "SELECT a FROM t ORDER BY a ASC, b", false, "SELECT \"a\" FROM \"t\" ORDER BY \"a\" ASC, \"b\"" },
        { "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SEARCH DEPTH FIRST BY n SET s "
          "CYCLE n, k SET m TO 1 DEFAULT 0 USING p SELECT n FROM r",
          false,
          "WITH RECURSIVE \"r\"(\"n\") AS ((SELECT 1) UNION ALL (SELECT (\"n\" + 1) FROM \"r\")) SEARCH "
          "DEPTH FIRST BY \"n\" SET \"s\" CYCLE \"n\", \"k\" SET \"m\" TO 1 DEFAULT 0 USING \"p\" "
          "(SELECT \"n\" FROM \"r\")" },
        { "WITH r AS (SELECT 1) SELECT 2", false, "WITH \"r\" AS (SELECT 1) (SELECT 2)" },
        // Operators and conditionals.
        { "SELECT x <> 2, a || b, x >= 1, x < 2, x <= 3, x > 4", false,
          "SELECT \"x\" != 2, \"a\" + \"b\", \"x\" >= 1, \"x\" < 2, \"x\" <= 3, \"x\" > 4" },
        { "SELECT a FROM t WHERE x = 1 AND (y = 2 OR z = 3)", false,
          "SELECT \"a\" FROM \"t\" WHERE (\"x\" = 1 AND (\"y\" = 2 OR \"z\" = 3))" },
        { "SELECT (a + b) * c, a - b / 2, NOT x = 1", false,
          "SELECT ((\"a\" + \"b\") * \"c\"), (\"a\" - (\"b\" / 2)), (NOT \"x\" = 1)" },
        { "SELECT -x, - (-x), 1 - -2, -5", false, "SELECT -\"x\", -(-\"x\"), (1 - -2), -5" },
        { "SELECT CASE x WHEN 1 THEN a ELSE b END, CASE x WHEN 1 THEN a END", false,
          "SELECT CASE \"x\" WHEN 1 THEN \"a\" ELSE \"b\" END, CASE \"x\" WHEN 1 THEN \"a\" END" },
        { "SELECT CASE WHEN a = 1 THEN 2 ELSE 3 END, IF(c = 1, a, b)", false,
          "SELECT CASE WHEN \"a\" = 1 THEN 2 ELSE 3 END, CASE WHEN \"c\" = 1 THEN \"a\" ELSE \"b\" END" },
        { "SELECT NULLIF(a, b), COALESCE(a, b, c)", false, "SELECT NULLIF(\"a\", \"b\"), COALESCE(\"a\", \"b\", \"c\")" },
        // Functions and calls.
        { "SELECT SUM(x), COUNT(DISTINCT x), COUNT(*), VAR(x), AVG(ALL x)", false,
          "SELECT SUM(\"x\"), COUNT(DISTINCT \"x\"), COUNT(* ), VAR(\"x\"), AVG(ALL \"x\")" },
        { "SELECT foo(), Bar(1, 2), myagg(DISTINCT x)", false, "SELECT foo(), Bar(1, 2), myagg(DISTINCT \"x\")" },
        { "SELECT EXTRACT(YEAR FROM d), CAST(x AS VARCHAR(10)), CAST(x AS DECIMAL(10,2))", false,
          "SELECT EXTRACT (YEAR FROM \"d\"), CAST(\"x\" AS VARCHAR(10)), CAST(\"x\" AS DECIMAL(10, 2))" },
        { "SELECT CAST(x AS \"my \"\"type\"), CAST(x AS VARCHAR(20) FORMAT 'X'), CONVERT(x, INTEGER)", false,
          "SELECT CAST(\"x\" AS \"my \"\"type\"), CAST(\"x\" AS VARCHAR(20) FORMAT 'X'), CONVERT(\"x\", INTEGER)" },
        { "{CALL p(1, 2)}", false, "{CALL \"p\" (1, 2) }" },
        { "{CALL p}", false, "{CALL \"p\" }" },
        { "{? = CALL c..p}", false, "{? =  CALL \"c\"..\"p\" }" },
        // Names and literals.
        { "SELECT c..t.x, c.s.t.x, t.*, \"select\", \"a\"\"b\", \"\" FROM c..t", false,
          "SELECT \"c\"..\"t\".\"x\", \"c\".\"s\".\"t\".\"x\", \"t\".*, \"select\", \"a\"\"b\", \"\" FROM \"c\"..\"t\"" },
        { "SELECT 'it''s', 1.5e3, 0.50, ?, NULL", false, "SELECT 'it''s', 1.5e3, 0.50, ?, NULL" },
        { "SELECT DATE '2024-01-31', {t '10:00:00'}, {ts '2024-01-01 00:00:00'}", false,
          "SELECT DATE '2024-01-31', TIME '10:00:00', TIMESTAMP '2024-01-01 00:00:00'" },
        { "SELECT INTERVAL '1 02:03:04.5' DAY TO SECOND, INTERVAL '1-2' YEAR(3) TO MONTH, INTERVAL '5.5' SECOND",
          false,
          "SELECT INTERVAL '1 02:03:04.5' DAY(2) TO SECOND(6), INTERVAL '1-2' YEAR(3) TO MONTH, "
          "INTERVAL '5.5' SECOND(2, 6)" },
        { "SELECT INTERVAL '1' YEAR, INTERVAL '1' MONTH(4), INTERVAL '1' DAY, INTERVAL '1 2' DAY TO HOUR, "
          "INTERVAL '1 2:3' DAY(5) TO MINUTE, INTERVAL '1' HOUR, INTERVAL '1:2' HOUR TO MINUTE, "
          "INTERVAL '1:2:3' HOUR(3) TO SECOND(1), INTERVAL '1' MINUTE, INTERVAL '1:2' MINUTE TO SECOND(0), "
          "INTERVAL -'7' SECOND(9, 9)",
          false,
          "SELECT INTERVAL '1' YEAR(2), INTERVAL '1' MONTH(4), INTERVAL '1' DAY(2), INTERVAL '1 2' DAY(2) TO HOUR, "
          "INTERVAL '1 2:3' DAY(5) TO MINUTE, INTERVAL '1' HOUR(2), INTERVAL '1:2' HOUR(2) TO MINUTE, "
          "INTERVAL '1:2:3' HOUR(3) TO SECOND(1), INTERVAL '1' MINUTE(2), INTERVAL '1:2' MINUTE(2) TO SECOND(0), "
          "INTERVAL '-7' SECOND(9, 9)" },
        // FROM, joins and set operations.
        { "SELECT a FROM x, y, z", false, "SELECT \"a\" FROM \"x\" CROSS JOIN \"y\" CROSS JOIN \"z\"" },
        { "SELECT a FROM x INNER JOIN y ON x.a = y.a", false,
          "SELECT \"a\" FROM (\"x\" INNER JOIN \"y\" ON \"x\".\"a\" = \"y\".\"a\" )" },
        { "SELECT a FROM x INNER JOIN y ON 1 = 1 LEFT OUTER JOIN z ON 2 = 2 CROSS JOIN w", false,
          "SELECT \"a\" FROM (((\"x\" INNER JOIN \"y\" ON 1 = 1 ) LEFT OUTER JOIN \"z\" ON 2 = 2 ) CROSS JOIN \"w\")" },
        { "SELECT a FROM t AS x(a, b), u y", false,
          "SELECT \"a\" FROM \"t\" AS \"x\"(\"a\", \"b\") CROSS JOIN \"u\" AS \"y\"" },
        { "SELECT a FROM {oj x LEFT OUTER JOIN y ON x.a = y.a}", false,
          "SELECT \"a\" FROM {OJ \"x\" LEFT OUTER JOIN \"y\" ON \"x\".\"a\" = \"y\".\"a\" }" },
        { "SELECT a FROM t UNION ALL SELECT a FROM u", false,
          "((SELECT \"a\" FROM \"t\") UNION ALL (SELECT \"a\" FROM \"u\"))" },
        { "SELECT a FROM t EXCEPT (SELECT a FROM u EXCEPT SELECT a FROM v)", false,
          "((SELECT \"a\" FROM \"t\") EXCEPT ((SELECT \"a\" FROM \"u\") EXCEPT (SELECT \"a\" FROM \"v\")))" },
        { "(SELECT a FROM t EXCEPT SELECT a FROM u) INTERSECT ALL SELECT a FROM v", false,
          "(((SELECT \"a\" FROM \"t\") EXCEPT (SELECT \"a\" FROM \"u\")) INTERSECT ALL (SELECT \"a\" FROM \"v\"))" },
        // Predicates.
        { "SELECT a = ANY (SELECT b FROM u), a >= ALL (SELECT b FROM u)", false,
          "SELECT \"a\" = ANY (SELECT \"b\" FROM \"u\"), \"a\" >= ALL (SELECT \"b\" FROM \"u\")" },
        { "SELECT a FROM t WHERE a IS NULL OR a IS NOT NULL", false,
          "SELECT \"a\" FROM \"t\" WHERE (\"a\" IS NULL OR \"a\" IS NOT NULL)" },
        { "SELECT a FROM t WHERE a NOT LIKE 'x%' ESCAPE '!' OR a NOT IN (1, 2) OR EXISTS (SELECT 1)", false,
          "SELECT \"a\" FROM \"t\" WHERE ((\"a\" NOT LIKE 'x%' ESCAPE '!' OR \"a\" NOT IN (1, 2)) OR EXISTS (SELECT 1))" },
        { "SELECT a FROM t WHERE a NOT BETWEEN 1 AND 5", false, "SELECT \"a\" FROM \"t\" WHERE \"a\" NOT BETWEEN 1 AND 5" },
    };
    for (const GoldenRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestSqlDataEngine engine;
        try
        {
            // The middle argument stays true for all rows, so within the table only the limit
            // syntax varies. The check after the loop covers the other value.
            EXPECT_EQ(row.m_text, engine.Generate(row.m_sql, true, row.m_useLimitSyntax));
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            ADD_FAILURE() << U8(e.GetLocalizableDiagnostic().GetMessageKey());
        }
    }
    // The reserved flag is kept and prints nothing different.
    TestSqlDataEngine engine;
    EXPECT_EQ("SELECT TOP 1 \"a\" FROM \"t\"", engine.Generate("SELECT TOP 1 a FROM t", false, false));
}

// These statements all parse, so the refusal has to come from the generator. Each one is tried
// through both entries, the whole statement and the fragment, since they reach the refusal
// separately.
TEST(PSSql92GeneratorTest, UnsupportedStatementsAreRefused)
{
    const char* const statements[] = {
        "INSERT INTO t VALUES (1)",
        "UPDATE t SET a = 1",
        "DELETE FROM t",
        "MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN UPDATE SET a = 1",
        "UPSERT t SET a = 1",
        "ALTER TABLE t ADD COLUMN c int",
        "CREATE INDEX i ON t (a)",
        "CREATE VIEW v AS SELECT a FROM t",
        "CREATE TABLE t2 AS SELECT a FROM t",
        "DROP TABLE t",
        "DROP INDEX i ON t",
        "DROP VIEW v CASCADE",
        "GRANT SELECT ON t TO u",
        "REVOKE SELECT ON t FROM u CASCADE",
        "SET CATALOG 'c'",
        "SET SCHEMA ?",
        "{RETURN a FROM 'INSERT INTO t VALUES (1)'}",
    };
    for (const char* sql : statements)
    {
        SCOPED_TRACE(sql);
        TestSqlDataEngine engine;
        engine.SetReturnEscapeClause(0x155);
        std::unique_ptr<PSRootParseNode> root = engine.Parse(sql);
        PSSql92Generator generator(true, false);
        // The generator remembers this node for the call without arguments, while the unique_ptr
        // keeps ownership. The tree is declared before the generator and therefore outlives it.
        generator.SetRootNode(root.get());
        ExpectNotSupported([&] { generator.GenerateSqlStatement(); });
        // The fragment entry refuses them the same way, but for the return
        // escape, which no entry prints.
        if ('{' == sql[0])
        {
            // The first character picks the expected error. Only the last row starts with a brace;
            // a new row that starts with one would also have to be refused here with an invalid
            // argument.
            ExpectInvalidArgument([&] { generator.GenerateSqlFragment(root->GetRootNode()); });
        }
        else
        {
            ExpectNotSupported([&] { generator.GenerateSqlFragment(root->GetRootNode()); });
        }
    }
}

// One tree is printed by two generators that differ only in the limit flag. Refusing is the only
// faithful result under LIMIT syntax: printing LIMIT 10 would turn ten percent of the rows into
// ten rows.
TEST(PSSql92GeneratorTest, PercentLimitPrintsAsTopAndIsRefusedUnderLimitSyntax)
{
    // The parser builds no PERCENT marker; the generator prints one it is given.
    TestSqlDataEngine engine;
    TestParseTreeBuilder builder;
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT TOP 10 a FROM t");
    // The second child of the limit node holds the percent marker. Putting one there turns the
    // parsed TOP 10 into TOP 10 PERCENT and leaves the count in the first child as it was.
    TestParseTreeBuilder::FindFirst(root->GetRootNode(), PS_NT_SELECT_LIMIT)
        ->SetChild(1, builder.Node(PS_NT_TOP_PERCENT_OPT));
    PSSql92Generator top(true, false);
    top.SetRootNode(root.get());
    EXPECT_EQ("SELECT TOP 10 PERCENT \"a\" FROM \"t\"", U8(top.GenerateSqlStatement()));
    PSSql92Generator limit(true, true);
    limit.SetRootNode(root.get());
    ExpectNotSupported([&] { limit.GenerateSqlStatement(); });
}

// Covers what the entry points do with no tree or a null one, that a tree can be printed
// repeatedly, and how the small static helpers join words.
TEST(PSSql92GeneratorTest, EntryPointsAndWordJoining)
{
    TestSqlDataEngine engine;
    PSSql92Generator generator(true, false);
    // This must run before SetRootNode is called below, because it checks the call without
    // arguments while no root has been set. It raises an invalid argument, the same as an explicit
    // null.
    ExpectInvalidArgument([&] { generator.GenerateSqlStatement(); });
    ExpectInvalidArgument([&] { generator.GenerateSqlStatement(nullptr); });
    ExpectInvalidArgument([&] { generator.GenerateSqlFragment(nullptr); });
    // Unlike the generating calls, the setter treats null as a broken precondition and fails an
    // assertion that mentions its parameter.
    ExpectAssertion([&] { generator.SetRootNode(nullptr); }, "in_root");
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT 1");
    generator.SetRootNode(root.get());
    EXPECT_EQ("SELECT 1", U8(generator.GenerateSqlStatement()));
    // The second call shows that generating does not use up the root or add to earlier output.
    EXPECT_EQ("SELECT 1", U8(generator.GenerateSqlStatement()));

    // An empty word still gets its separator; a null text takes the word.
    const struct
    {
        // A plain function pointer suffices because the helpers are static members. The first
        // parameter is the text that is extended in place, the second the word to add.
        void (*m_add)(vireo_wstring&, const vireo_wstring&);
        const char* m_withEmpty;
    } adders[] = {
        { &PSSql92Generator::AddWord, "x" },
        { &PSSql92Generator::AddWordWithSpace, "x " },
        { &PSSql92Generator::AddWordWithComma, "x, " },
        { &PSSql92Generator::AddWordWithPeriod, "x." },
    };
    for (const auto& adder : adders)
    {
        SCOPED_TRACE(adder.m_withEmpty);
        vireo_wstring text(L"x");
        // The separator goes between the old text and the new word, so with an empty word it ends
        // up last: "x" becomes "x, " with the comma helper. AddWord has no separator and leaves
        // "x" as it is.
        adder.m_add(text, PS_EMPTY_STR);
        EXPECT_EQ(adder.m_withEmpty, U8(text));
        // A default-constructed string is null. Only its null state is checked afterwards, not its
        // content, so the test leaves open whether a separator is written when there was no text
        // before.
        vireo_wstring fromNull;
        adder.m_add(fromNull, PS_EMPTY_STR);
        EXPECT_FALSE(fromNull.IsNull());
    }
}

// Prints single nodes taken out of a parsed statement. The node kind passed with the statement
// says which part is printed, so "SELECT 1 + 2" with the plus sign gives just (1 + 2).
TEST(PSSql92GeneratorTest, FragmentsAsThePivotNamingPrintsThem)
{
    TestSqlDataEngine engine;
    EXPECT_EQ("(1 + 2)", engine.GenerateFragment("SELECT 1 + 2", PS_NT_BINARY_PLUS_SIGN));
    // A query that is itself the fragment has no parentheses around it.
    EXPECT_EQ("SELECT \"a\" FROM \"t\" LIMIT 5, 10",
              engine.GenerateFragment("SELECT a FROM t LIMIT 5, 10", PS_NT_SELECT_STATEMENT));
    // The same query met inside a tree is parenthesised.
    EXPECT_EQ("\"a\" IN (SELECT \"a\" FROM \"t\")",
              engine.GenerateFragment("SELECT a IN (SELECT a FROM t)", PS_NT_IN));
    // Here the query is nested in the statement but asked for directly, and it prints bare. The
    // parentheses depend on the query being reached from a parent during the walk, not on where it
    // sits in the source.
    EXPECT_EQ("SELECT \"y\" FROM \"u\" ORDER BY \"y\" LIMIT 5, 10",
              engine.GenerateFragment("SELECT x FROM t WHERE x = (SELECT y FROM u ORDER BY y LIMIT 5, 10)",
                                      PS_NT_SORTED_SELECT_STATEMENT));
    EXPECT_EQ("DISTINCT", engine.GenerateFragment("SELECT DISTINCT a", PS_NT_SET_QUANTIFIER));
    // A set operation keeps its outer parentheses even as the fragment itself, unlike a plain
    // query.
    EXPECT_EQ("((SELECT 1) UNION (SELECT 2))", engine.GenerateFragment("SELECT 1 UNION SELECT 2", PS_NT_UNION));
    EXPECT_EQ("\"t\"", engine.GenerateFragment("SELECT a FROM t", PS_NT_TABLE_REFERENCE));

    TestParseTreeBuilder builder;
    // No root is set on this generator. The entries that take a node work without one.
    PSSql92Generator generator(true, false);
    // Literals and identifiers are leaves without a non-terminal type, so the fragment entry fails
    // as soon as it asks for one. Tests that want to print a leaf have to put it inside a
    // non-terminal node.
    ExpectInvalidOperation([&] { generator.GenerateSqlFragment(builder.Literal(PS_LITERAL_USINT, "1")); },
                           "GetNonTerminalType");
    ExpectInvalidOperation([&] { generator.GenerateSqlFragment(builder.Identifier("a")); },
                           "GetNonTerminalType");
    // A select list can be printed as a fragment but is no statement. The statement entry refuses
    // it and names itself as the operation.
    ExpectInvalidOperation([&] { generator.GenerateSqlStatement(builder.Node(PS_NT_SELECT_LIST)); },
                           "GenerateSqlStatement");
}

// Feeds the generator small trees that need not come from the parser, to fix how it quotes,
// parenthesises and skips children. No root is set, and one generator serves all rows, so a row
// must not depend on what was printed before it.
TEST(PSSql92GeneratorTest, HandMadeLeavesPrintQuotedAgain)
{
    TestParseTreeBuilder b;
    PSSql92Generator generator(true, false);
    // Quoting works on the content between the outer quotes. The date value 'x' OR '1' loses its
    // outer pair, leaving x' OR '1; the inner quotes are doubled and the pair is put back, giving
    // 'x'' OR ''1'. An interval value is held without outer quotes, so 1' OR '1 is doubled
    // directly and then enclosed. Omitting the doubling would let the text after the first inner
    // quote be read as SQL.
    const struct
    {
        const char* m_name;
        // Leaves such as an identifier or an interval are wrapped in a derived column whose second
        // child is null, because the fragment entry accepts non-terminal nodes only. With no alias
        // the wrapper adds nothing to the text.
        PSParseNode* m_node;
        // CAST and CONVERT print their second argument as a bare type name and gather the numbers
        // after it, skipping nulls: 10, null, 2 gives DECIMAL(10, 2), and nulls alone give no
        // parentheses. A format literal goes behind the type as FORMAT. The function name has to
        // match exactly, so "Cast" prints as an ordinary call with "INTEGER" quoted like a column.
        const char* m_text;
    } rows[] = {
        // The scanner reduced doubled quotes to one: they are doubled again,
        // so a value cannot close its string and go on as SQL.
        { "date with a quote", b.Node(PS_NT_DATE_LITERAL, { b.Literal(PS_LITERAL_DATE, "'x' OR '1'") }),
          "DATE 'x'' OR ''1'" },
        { "time", b.Node(PS_NT_TIME_LITERAL, { b.Literal(PS_LITERAL_TIME, "'a'b'") }), "TIME 'a''b'" },
        { "interval with a quote",
          b.Node(PS_NT_DERIVED_COLUMN, { b.IntervalLiteral(PS_LITERAL_INTERVAL_DAY, "1' OR '1", 2, 0), b.Null() }),
          "INTERVAL '1'' OR ''1' DAY(2)" },
        { "string of kind 6, no prefix",
          b.Node(PS_NT_DERIVED_COLUMN, { b.Literal(PS_LITERAL_FORMAT, "'x'"), b.Null() }), "'x'" },
        { "empty identifier", b.Node(PS_NT_DERIVED_COLUMN, { b.Identifier(""), b.Null() }), "\"\"" },
        { "unary plus", b.Node(PS_NT_UNARY_PLUS_SIGN, { b.Identifier("x") }), "+\"x\"" },
        { "signed operand under plus",
          b.Node(PS_NT_UNARY_PLUS_SIGN, { b.Node(PS_NT_UNARY_MINUS_SIGN, { b.Identifier("x") }) }), "+(-\"x\")" },
        { "signed operand under minus",
          b.Node(PS_NT_UNARY_MINUS_SIGN, { b.Node(PS_NT_UNARY_PLUS_SIGN, { b.Identifier("x") }) }), "-(+\"x\")" },
        { "unary minus reads its first child only",
          b.Node(PS_NT_UNARY_MINUS_SIGN, { b.Identifier("x"), b.Null() }), "-\"x\"" },
        { "negative literal under minus",
          b.Node(PS_NT_UNARY_MINUS_SIGN, { b.Literal(PS_LITERAL_DECIMAL, "-1") }), "-(-1)" },
        { "name compared exactly",
          b.Node(PS_NT_SCALAR_OR_AGGR_FN,
                 { b.Node(PS_NT_FUNC, { b.FunctionName("Cast"),
                                        b.Node(PS_NT_PARAMETER_LIST, { b.Identifier("x"), b.Identifier("INTEGER") }) }) }),
          "Cast(\"x\", \"INTEGER\")" },
        { "CAST format without type parameters",
          b.Node(PS_NT_SCALAR_OR_AGGR_FN,
                 { b.Node(PS_NT_FUNC, { b.FunctionName("CAST"),
                                        b.Node(PS_NT_PARAMETER_LIST,
                                               { b.Identifier("d"), b.Identifier("DATE"),
                                                 b.Literal(PS_LITERAL_FORMAT, "'YYYY'") }) }) }),
          "CAST(\"d\" AS DATE FORMAT 'YYYY')" },
        { "CAST parameters 10, null, 2",
          b.Node(PS_NT_SCALAR_OR_AGGR_FN,
                 { b.Node(PS_NT_FUNC, { b.FunctionName("CAST"),
                                        b.Node(PS_NT_PARAMETER_LIST,
                                               { b.Identifier("x"), b.Identifier("DECIMAL"),
                                                 b.Literal(PS_LITERAL_USINT, "10"), b.Null(),
                                                 b.Literal(PS_LITERAL_USINT, "2") }) }) }),
          "CAST(\"x\" AS DECIMAL(10, 2))" },
        { "CONVERT with null parameters only",
          b.Node(PS_NT_SCALAR_OR_AGGR_FN,
                 { b.Node(PS_NT_FUNC, { b.FunctionName("CONVERT"),
                                        b.Node(PS_NT_PARAMETER_LIST,
                                               { b.Identifier("x"), b.Identifier("INTEGER"), b.Null() }) }) }),
          "CONVERT(\"x\", INTEGER)" },
        { "set function with its quantifier only", b.Node(PS_NT_SUM, { b.Flag(PS_NT_SET_QUANTIFIER, PS_FLAG_ALL) }),
          "SUM(ALL )" },
        { "qualified join without condition in the escape",
          b.Node(PS_NT_OUTER_JOIN_VT,
                 { b.Node(PS_NT_RIGHT_OUTER_JOIN, { b.Identifier("a"), b.Identifier("b"), b.Null() }) }),
          "{OJ \"a\" RIGHT OUTER JOIN \"b\"}" },
        { "table reference without correlation ignores its columns",
          b.Node(PS_NT_TABLE_REFERENCE,
                 { b.Identifier("t"), b.Null(), b.Node(PS_NT_COLUMN_NAME_LIST, { b.Identifier("a") }) }),
          "\"t\"" },
        { "catalog and column alone",
          b.Node(PS_NT_COLUMN_REFERENCE, { b.Identifier("c"), b.Null(), b.Null(), b.Identifier("x") }),
          "\"c\"...\"x\"" },
        { "any other negation flag is NOT NULL",
          b.Node(PS_NT_NULL, { b.Identifier("a"), b.Flag(PS_NT_IS_OR_IS_NOT, PS_FLAG_ALL) }),
          "\"a\" IS NOT NULL" },
    };
    // The sign rows show why a signed operand is parenthesised. Minus over the literal -1 prints
    // -(-1); written without parentheses it would be --1, which starts a comment in SQL and would
    // swallow the rest of the line.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        try
        {
            EXPECT_EQ(row.m_text, U8(generator.GenerateSqlFragment(row.m_node)));
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            ADD_FAILURE() << U8(e.GetLocalizableDiagnostic().GetMessageKey());
        }
    }
    // An empty list gives the null string.
    EXPECT_TRUE(generator.GenerateSelectList(b.Node(PS_NT_SELECT_LIST)).IsNull());
}

// Each row is a tree with one thing wrong, visited directly and not through the generator's
// entries. Two things are checked: which of three kinds of error is raised, and that the visitor
// still holds the text of its last successful visit afterwards.
TEST(PSSql92GeneratorTest, MalformedTreesRaiseAndKeepTheVisitorsText)
{
    // Selects the helper that checks a row: invalid argument, invalid parse tree or invalid
    // operation. The three are different errors to a caller, so moving a check in the generator
    // from one to another fails the row.
    enum Expected
    {
        ARGUMENT,
        PARSE_TREE,
        OPERATION
    };
    TestParseTreeBuilder b;
    // A lambda and not a single node, so that a parent with several operands, such as the
    // comparison of three, gets separate children.
    const auto one = [&] { return b.Literal(PS_LITERAL_USINT, "1"); };
    // The smallest complete query. A select statement has seven child positions and a null marks
    // an absent clause; the select list is the third and the WHERE clause the fifth, which the
    // last row of the table fills with an empty condition.
    const auto select = [&] {
        return b.Node(PS_NT_SELECT_STATEMENT,
                      { b.Null(), b.Null(), b.Node(PS_NT_SELECT_LIST, { one() }), b.Null(), b.Null(), b.Null(), b.Null() });
    };
    // Builds the nesting the function rows share. The argument node is taken as given, so a row
    // can pass null or a list of the wrong kind.
    const auto function = [&](const char* in_name, PSParseNode* in_arguments) {
        return b.Node(PS_NT_SCALAR_OR_AGGR_FN, { b.Node(PS_NT_FUNC, { b.FunctionName(in_name), in_arguments }) });
    };
    // Only the fourth child varies. The query and the name are valid, so an error can be put down
    // to the search or cycle clause.
    const auto cte = [&](PSParseNode* in_searchOrCycle) {
        return b.Node(PS_NT_COMMON_TABLE_EXPRESSION, { select(), b.Identifier("r"), b.Null(), in_searchOrCycle });
    };
    // The error follows from what is wrong. An unprintable kind or a wrong number of operands
    // gives an invalid argument, as with NOT over two children. A badly formed WITH, sorted query,
    // CAST, CONVERT or EXTRACT gives an invalid parse tree. A null where a node is needed gives an
    // invalid operation named after the call that met it, such as GetFlagValue for a missing
    // negation flag. The lone quote fails because one character can't be both the opening and the
    // closing quote.
    const struct
    {
        const char* m_name;
        PSParseNode* m_node;
        Expected m_expected;
        // Read only for rows that expect an invalid operation, where the error names the failing
        // call. The other rows leave it null.
        const char* m_operation;
    } rows[] = {
        { "binary literal", b.Literal(PS_LITERAL_BINARY, "X'AB'"), ARGUMENT, nullptr },
        { "date literal met directly", b.Literal(PS_LITERAL_DATE, "'2024-01-01'"), ARGUMENT, nullptr },
        { "interval kind met as a literal", b.Literal(PS_LITERAL_INTERVAL_DAY, "1"), ARGUMENT, nullptr },
        { "GUID literal", b.Node(PS_NT_GUID_LITERAL, { b.Literal(PS_LITERAL_GUID, "'x'") }), ARGUMENT, nullptr },
        { "WHERE clause met directly", b.Node(PS_NT_WHERE_CLAUSE, { one() }), ARGUMENT, nullptr },
        { "return escape", b.Node(PS_NT_RETURN_ESCAPE), ARGUMENT, nullptr },
        { "lone quote", b.Literal(PS_LITERAL_CHARSTR, "'"), ARGUMENT, nullptr },
        { "date without quotes", b.Node(PS_NT_DATE_LITERAL, { b.Literal(PS_LITERAL_DATE, "2024") }), ARGUMENT, nullptr },
        { "comparison of three", b.Node(PS_NT_EQUALS_OP, { one(), one(), one() }), ARGUMENT, nullptr },
        { "NOT of two", b.Node(PS_NT_NOT, { one(), one() }), ARGUMENT, nullptr },
        { "union of one", b.Node(PS_NT_UNION, { select() }), ARGUMENT, nullptr },
        { "join of two", b.Node(PS_NT_INNER_JOIN, { b.Identifier("a"), b.Identifier("b") }), ARGUMENT, nullptr },
        { "cross join in the escape",
          b.Node(PS_NT_OUTER_JOIN_VT, { b.Node(PS_NT_CROSS_JOIN, { b.Identifier("a"), b.Identifier("b") }) }),
          ARGUMENT, nullptr },
        { "empty CASE", b.Node(PS_NT_SIMPLE_CASE, { one(), b.Node(PS_NT_SIMPLE_WHEN_CLAUSE_LIST), b.Null() }),
          ARGUMENT, nullptr },
        { "COALESCE without its list", b.Node(PS_NT_COALESCE, { b.Node(PS_NT_SELECT_LIST, { one() }) }), ARGUMENT,
          nullptr },
        { "star flag other than star",
          b.Node(PS_NT_COLUMN_REFERENCE, { b.Null(), b.Null(), b.Null(), b.Flag(PS_NT_VALUE, PS_FLAG_DEFAULT) }),
          ARGUMENT, nullptr },
        { "sorted query over a value list",
          b.Node(PS_NT_SORTED_SELECT_STATEMENT, { b.Node(PS_NT_VALUE_LIST), b.Node(PS_NT_ORDER_BY) }), PARSE_TREE,
          nullptr },
        { "sorted query without ORDER BY", b.Node(PS_NT_SORTED_SELECT_STATEMENT, { select(), b.Node(PS_NT_WHERE_CLAUSE) }),
          PARSE_TREE, nullptr },
        { "sort specification of three", b.Node(PS_NT_SORT_SPECIFICATION, { one(), b.Null(), b.Null() }),
          PARSE_TREE, nullptr },
        { "WITH of two", b.Node(PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE, { b.Node(PS_NT_WITH_CLAUSE_LIST), select() }),
          PARSE_TREE, nullptr },
        { "WITH with another flag",
          b.Node(PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE,
                 { b.Node(PS_NT_WITH_CLAUSE_LIST, { cte(b.Null()) }), select(),
                   b.Flag(PS_NT_WITH_CLAUSE_TYPE, PS_FLAG_DISTINCT) }),
          PARSE_TREE, nullptr },
        { "WITH list empty",
          b.Node(PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE, { b.Node(PS_NT_WITH_CLAUSE_LIST), select(), b.Null() }),
          PARSE_TREE, nullptr },
        { "search and cycle both null", cte(b.Node(PS_NT_SEARCH_OR_CYCLE_CLAUSE, { b.Null(), b.Null() })),
          PARSE_TREE, nullptr },
        { "search order ASC",
          cte(b.Node(PS_NT_SEARCH_OR_CYCLE_CLAUSE,
                     { b.Node(PS_NT_SEARCH_CLAUSE, { b.Flag(PS_NT_SEARCH_CLAUSE_TYPE, PS_FLAG_ASC),
                                                     b.Node(PS_NT_SORT_SPECIFICATION_LIST), b.Identifier("s") }),
                       b.Null() })),
          PARSE_TREE, nullptr },
        { "common table expression named by a literal",
          b.Node(PS_NT_COMMON_TABLE_EXPRESSION, { select(), one(), b.Null(), b.Null() }), PARSE_TREE, nullptr },
        { "EXTRACT of three", function("EXTRACT", b.Node(PS_NT_PARAMETER_LIST, { one(), one(), one() })), PARSE_TREE,
          nullptr },
        { "CAST without arguments", function("CAST", b.Null()), PARSE_TREE, nullptr },
        { "CONVERT over a select list", function("CONVERT", b.Node(PS_NT_SELECT_LIST, { one(), one() })),
          PARSE_TREE, nullptr },
        { "CAST to a literal type", function("CAST", b.Node(PS_NT_PARAMETER_LIST, { one(), one() })), PARSE_TREE,
          nullptr },
        { "BETWEEN over a flag range",
          b.Node(PS_NT_BETWEEN, { one(), b.Flag(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), b.Flag(PS_NT_VALUE, PS_FLAG_USER) }),
          PARSE_TREE, nullptr },
        { "negation child null", b.Node(PS_NT_IN, { one(), b.Null(), b.Node(PS_NT_VALUE_LIST, { one() }) }),
          OPERATION, "GetFlagValue" },
        { "BETWEEN negation null", b.Node(PS_NT_BETWEEN, { one(), b.Null(), b.Node(PS_NT_AND, { one(), one() }) }),
          OPERATION, "GetFlagValue" },
        { "placeholder in a list", b.Node(PS_NT_VALUE_LIST, { one(), b.Null() }), OPERATION, "VisitNullParseNode" },
        { "interval of another kind", b.IntervalLiteral(PS_LITERAL_CHARSTR, "1", 2, 0), OPERATION,
          "GenerateIntervalLiteral" },
        { "WHERE without condition",
          b.Node(PS_NT_SELECT_STATEMENT, { b.Null(), b.Null(), b.Node(PS_NT_SELECT_LIST, { one() }), b.Null(),
                                           b.Node(PS_NT_WHERE_CLAUSE, { b.Null() }), b.Null(), b.Null() }),
          OPERATION, "VisitNullParseNode" },
    };
    PSSql92Generator generator(true, false);
    // The visitor works through this generator, so the generator is declared first and outlives
    // it.
    PSParseTreeSqlVisitor visitor(generator);
    PSParseNode* first = one();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Puts the known text "1" into the visitor before each row. Without it the check after the
        // switch would have nothing definite to compare with.
        first->AcceptVisitor(visitor);
        // The visit is only wrapped here; it runs inside the helper, which has to catch the
        // exception.
        const auto visit = [&] { row.m_node->AcceptVisitor(visitor); };
        switch (row.m_expected)
        {
            case ARGUMENT:
                ExpectInvalidArgument(visit);
                break;
            case PARSE_TREE:
                ExpectInvalidParseTree(visit);
                break;
            case OPERATION:
                ExpectInvalidOperation(visit, row.m_operation);
                break;
        }
        // A failed visit must not leave partial output. Several rows fail after some children have
        // already been visited, for example the value list whose first entry is valid, so the
        // result may be stored only once the whole node has succeeded.
        EXPECT_EQ("1", U8(visitor.GetString()));
    }
    // ProcessList refuses any other kind.
    ExpectInvalidArgument([&] { generator.GenerateGroupingColumnList(b.Node(PS_NT_AND, { one(), one() })); });
    // The cast selects the constructor that takes a pointer; the visitor above was built from the
    // generator object itself.
    ExpectInvalidArgument([] { PSParseTreeSqlVisitor(static_cast<PSSql92Generator*>(nullptr)); });
    ExpectInvalidArgument([&] { visitor.VisitNonTerminalParseNode(nullptr); });
    ExpectInvalidOperation([&] { b.Null()->AcceptVisitor(visitor); }, "VisitNullParseNode");
    // The two failed visits just above have not touched the text either.
    EXPECT_EQ("1", U8(visitor.GetString()));
    // A successful visit replaces the text and does not append to it: the result is "?" and not
    // "1?".
    b.Parameter()->AcceptVisitor(visitor);
    EXPECT_EQ("?", U8(visitor.GetString()));

    // The parser gives an interval target type as a data-type literal, which
    // the type text refuses.
    TestSqlDataEngine engine;
    // Both conversions are covered because each takes a target type. The statements parse, and it
    // is the printing that fails.
    for (const char* sql : { "SELECT CAST(x AS INTERVAL DAY(3) TO SECOND(2))", "SELECT CONVERT(x, INTERVAL DAY)" })
    {
        SCOPED_TRACE(sql);
        ExpectInvalidParseTree([&] { engine.Generate(sql); });
    }
}

// Covers CREATE TABLE: the exact text, the children a definition can't do without, and the errors
// for an incomplete statement.
TEST(PSSql92GeneratorTest, PrintsTableDefinitions)
{
    // Each definition is followed by a space before the comma or the closing parenthesis, so a
    // single column prints as ("a" int ). Column names are always quoted, while a type name is
    // quoted only if the source quoted it: int stays int, which keeps it readable as a built-in
    // type.
    const GoldenRow rows[] = {
        { "CREATE TABLE t (a int, b varchar(10) NOT NULL, PRIMARY KEY (a))", false,
          "CREATE TABLE \"t\" (\"a\" int , \"b\" varchar(10) NOT NULL , PRIMARY KEY (\"a\") )" },
        { "CREATE TABLE c..t (a decimal(10,2) NULL, b decimal, c DOUBLE PRECISION)", false,
          "CREATE TABLE \"c\"..\"t\" (\"a\" decimal(10, 2) NULL , \"b\" decimal , \"c\" DOUBLE PRECISION )" },
        { "CREATE TABLE t (a int, UNIQUE (a), UNIQUE (a, b))", false,
          "CREATE TABLE \"t\" (\"a\" int , UNIQUE (\"a\") , UNIQUE (\"a\", \"b\") )" },
        // A type name quoted in the statement stays quoted: bare, its text
        // would stand in the statement as SQL.
        { "CREATE TABLE t (a \"int) , x int\", b \"\")", false,
          "CREATE TABLE \"t\" (\"a\" \"int) , x int\" , \"b\" \"\" )" },
    };
    for (const GoldenRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestSqlDataEngine engine;
        EXPECT_EQ(row.m_text, engine.Generate(row.m_sql));
    }

    // The required children fail the throwing assertion with the operation.
    TestParseTreeBuilder b;
    PSSql92Generator generator(true, false);
    // Builds a separate int type for each use. The null second child means no length or precision,
    // so nothing follows the name.
    const auto dataType = [&] { return b.Node(PS_NT_DATA_TYPE, { b.Identifier("int"), b.Null() }); };
    const struct
    {
        const char* m_name;
        PSParseNode* m_node;
        // Text expected in the assertion's message: either the checked expression or the function
        // with its source file. Renaming that function, the file or the child variable in the
        // generator means changing it here.
        const char* m_assertion;
    } assertions[] = {
        { "column name", b.Node(PS_NT_COLUMN_DEFINITION, { b.Null(), dataType(), b.Null() }),
          "GenerateColumnDefinition:PSSql92Generator.cpp" },
        { "column type", b.Node(PS_NT_COLUMN_DEFINITION, { b.Identifier("a"), b.Null(), b.Null() }),
          "PS_IS_NOT_NULL_TYPE(child1)" },
        { "nullability", b.Node(PS_NT_COLUMN_CONSTRAINT_DEFINITION, { b.Null() }), "PS_IS_NOT_NULL_TYPE(child0)" },
        { "constraint kind",
          b.Node(PS_NT_TABLE_CONSTRAINT_DEFINITION, { b.Null(), b.Node(PS_NT_COLUMN_NAME_LIST, { b.Identifier("a") }) }),
          "PS_IS_NOT_NULL_TYPE(child0)" },
        { "constraint columns",
          b.Node(PS_NT_TABLE_CONSTRAINT_DEFINITION, { b.Flag(PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_UNIQUE), b.Null() }),
          "GenerateTableConstraintDefinition:PSSql92Generator.cpp" },
        { "type name", b.Node(PS_NT_DATA_TYPE, { b.Null(), b.Null() }), "PS_IS_NOT_NULL_TYPE(child0)" },
    };
    for (const auto& row : assertions)
    {
        SCOPED_TRACE(row.m_name);
        // The assertion throws and does not end the process, so the same generator can go on to
        // the next row.
        ExpectAssertion([&] { generator.GenerateSqlFragment(row.m_node); }, row.m_assertion);
    }
    // This column list and the table name below are each used in one failing statement and again
    // in the final one. They must therefore still be usable after a failed call.
    PSParseNode* columns = b.Node(PS_NT_COLUMN_DEFINITION_LIST, { b.Node(PS_NT_COLUMN_DEFINITION,
                                                                         { b.Identifier("a"), dataType(), b.Null() }) });
    PSParseNode* name = b.Node(PS_NT_TABLE_NAME, { b.Null(), b.Identifier("t") });
    // A statement of another kind, a missing column list, a missing name.
    ExpectInvalidArgument([&] { generator.GenerateCreateTable(b.Node(PS_NT_SELECT_LIST)); });
    // The missing column list is noticed when the child is requested as a non-terminal, whereas
    // the missing name in the next check is noticed only when the null child is visited. The
    // operation names tell the two apart.
    ExpectInvalidOperation(
        [&] { generator.GenerateSqlStatement(b.Node(PS_NT_CREATE_TABLE_STATEMENT, { name, b.Null(), b.Null() })); },
        "GetAsNonTerminalParseNode");
    ExpectInvalidOperation(
        [&] { generator.GenerateSqlStatement(b.Node(PS_NT_CREATE_TABLE_STATEMENT, { b.Null(), columns, b.Null() })); },
        "VisitNullParseNode");
    // With both parts present the statement prints, using the generator that has just failed
    // several times. Errors must leave nothing behind in it that would show up in later output.
    EXPECT_EQ("CREATE TABLE \"t\" (\"a\" int )",
              U8(generator.GenerateSqlStatement(b.Node(PS_NT_CREATE_TABLE_STATEMENT, { name, columns, b.Null() }))));
}
