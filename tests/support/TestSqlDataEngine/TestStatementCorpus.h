#ifndef VIREO_TESTS_TESTSTATEMENTCORPUS_H
#define VIREO_TESTS_TESTSTATEMENTCORPUS_H

#include <utility>
#include <vector>

#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // Statements the engine tests build, kept in one place so that tests of
    // later stages (optimizer, execution) can run the same text again. The
    // tables are T(a INTEGER NOT NULL, b VARCHAR(10), c DECIMAL(10,2)),
    // U(x, a, c, d) and V(v) of INTEGER. Each statement comes with what
    // building it gives: the statement in brief (the notation of the query
    // build tests: proxy columns as "AEProxyColumn: T.a" or
    // "AEProxyColumn: AEAggregate - column #n"), or "error Key(params)".
    class TestStatementCorpus
    {
    public:
        struct Entry
        {
            const char* m_sql;
            const char* m_outcome;
        };

        // Subquery predicates over p(a INTEGER) with the rows 1, 3, 5 and
        // NULL and q(b INTEGER) with 1, 2 and NULL: the outcome is the rows
        // returned, "|" between rows. NOT IN is asked as <> ALL, which it
        // means.
        static const std::vector<Entry>& SubqueryPredicates()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a FROM p WHERE a > ALL (SELECT b FROM q)", "" },
                { "SELECT a FROM p WHERE a > ALL (SELECT b FROM q WHERE b > 10)", "1|3|5|-" },
                { "SELECT a FROM p WHERE a <> ALL (SELECT b FROM q)", "" },
                { "SELECT a FROM p WHERE a IN (SELECT b FROM q)", "1" },
                { "SELECT a FROM p WHERE a = ANY (SELECT b FROM q)", "1" },
                { "SELECT a FROM p WHERE a = ANY (SELECT b FROM q WHERE b > 1)", "" },
                { "SELECT a FROM p WHERE a < ALL (SELECT b FROM q WHERE b > 1)", "1" },
                { "SELECT a FROM p WHERE a NOT IN (SELECT b FROM q)", "" },
                { "SELECT a FROM p WHERE a NOT IN (SELECT b FROM q WHERE b > 1)", "1|3|5" },
            };
            return entries;
        }

        // Date-time arithmetic over T(d DATE, t TIME, ts TIMESTAMP, u
        // unsigned TINYINT) with the row (2000-01-31, 23:30:00, 2000-12-31
        // 23:59:59.9, 200) and a row of NULLs: the outcome is the rows, cells
        // joined by "|" and rows by " ; ", NULL as "-"; an error ends the
        // rows after the cells read before it, as "<SQLSTATE> <key>", or is
        // "refused <SQLSTATE> <key>" before any row.
        static const std::vector<Entry>& DateTimeArithmetic()
        {
            static const std::vector<Entry> entries = {
                { "SELECT d + INTERVAL '1' MONTH, d - INTERVAL '1' DAY, t + INTERVAL '1' HOUR FROM T",
                  "2000-02-29|2000-01-30|00:30:00 ; -|-|-" },
                { "SELECT d + u, u + d, d - u FROM T", "2000-08-18|2000-08-18|1999-07-15 ; -|-|-" },
                { "SELECT ts + INTERVAL '0.2' SECOND, ts - INTERVAL '1' YEAR, t - INTERVAL '-0.5' SECOND FROM T",
                  "2001-01-01 00:00:00.1|1999-12-31 23:59:59.9|23:30:00.5 ; -|-|-" },
                { "SELECT ts - d, d - ts FROM T", "335|-335 ; -|-" },
                { "SELECT -d FROM T", "-2000-01-31 ; -" },
                { "SELECT -t FROM T", "refused 42000 InvalidArithmeticOperandType" },
            };
            return entries;
        }

        // The same statements' edges over T with the row (9999-12-31,
        // 00:00:00, 9999-12-31 23:30:00, 255) and a row of NULLs.
        static const std::vector<Entry>& DateTimeArithmeticAtTheEnd()
        {
            static const std::vector<Entry> entries = {
                { "SELECT d - INTERVAL '1' DAY, d + INTERVAL '1' YEAR FROM T",
                  "9999-12-30|22008 DatetimeFieldOverflow" },
                { "SELECT d + INTERVAL '1' MONTH, d - INTERVAL '1' DAY, t + INTERVAL '1' HOUR FROM T",
                  "22008 DatetimeFieldOverflow" },
                { "SELECT t - INTERVAL '10' SECOND, d + u FROM T", "23:59:50|22007 InvalidDateValue" },
                { "SELECT ts + INTERVAL '30' MINUTE FROM T", "22007 InvalidDateValue" },
            };
            return entries;
        }

        // Conjunctions over the table t(a INTEGER, b VARCHAR(10)) with the
        // rows (1,'x'), (2,'y') and (3,NULL): the outcome is the rows
        // returned, "|" between rows. Row 3 is dropped on UNKNOWN.
        static const std::vector<Entry>& Conjunctions()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a FROM t WHERE a > 1 AND b = 'y'", "2" },
                { "SELECT a FROM t WHERE b = 'y' AND a > 1", "2" },
            };
            return entries;
        }

        // IN over a list of values on t(a INTEGER) with the rows 1, 2 and 3:
        // the rows returned, "|" between rows. Plain integers, so SQLite
        // gives the same rows.
        static const std::vector<Entry>& InValueLists()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a FROM t WHERE a IN (1, 3, NULL)", "1|3" },
                { "SELECT a FROM t WHERE NOT (a IN (1, 3, NULL))", "" },
                { "SELECT a FROM t WHERE a IN (2, 5)", "2" },
                { "SELECT a FROM t WHERE NOT (a IN (2, 5))", "1|3" },
            };
            return entries;
        }

        // NOT, OR, IS NULL and LIKE, each statement over one table: t(a
        // INTEGER, b VARCHAR) with (1,'x'), (2,'y'), (3,NULL); te, the same
        // with (4,''); s(c VARCHAR(20)) with 'a_1', 'ab', 'b', '' and NULL.
        // The outcome is the rows returned, "|" between rows, NULL as "-";
        // an error is "error <SQLSTATE> <key> <parameter>". LIKE rows are
        // case-exact. Engine-specific rows are this engine's own policy
        // (empty strings as NULL, its escape refusal), not SQL's.
        struct PredicateEntry
        {
            const char* m_sql;
            const char* m_outcome;
            bool m_emptyStringIsNull;
            bool m_engineSpecific;
        };

        static const std::vector<PredicateEntry>& NotOrNullLike()
        {
            static const std::vector<PredicateEntry> entries = {
                { "SELECT a FROM t WHERE NOT (b LIKE 'x%') OR b IS NULL", "2|3", false, false },
                { "SELECT a FROM t WHERE b IS NULL", "3", false, false },
                { "SELECT a FROM te WHERE b IS NULL", "3", false, false },
                { "SELECT a FROM te WHERE b IS NULL", "3|4", true, true },
                { "SELECT a FROM t WHERE a = 1 OR b = 'y'", "1|2", false, false },
                { "SELECT a FROM t WHERE NOT (a = 1 OR b = 'y')", "", false, false },
                { "SELECT c FROM s WHERE c LIKE 'a!_%' ESCAPE '!'", "a_1", false, false },
                { "SELECT c FROM s WHERE c LIKE 'a%'", "a_1|ab", false, false },
                { "SELECT c FROM s WHERE c LIKE 'a_'", "ab", false, false },
                { "SELECT c FROM s WHERE NOT (c LIKE 'a%')", "b|", false, false },
                { "SELECT c FROM s WHERE c LIKE '' OR c = 'b'", "b|", false, false },
                { "SELECT c FROM s WHERE c LIKE '' OR c = 'b'", "b||-", true, true },
                { "SELECT c FROM s WHERE c LIKE 'a%' ESCAPE 'ab'", "error 22019 InvalidEscapeChar ab", false, true },
                { "SELECT c FROM s WHERE c LIKE 'a%' ESCAPE '%'", "error 22019 InvalidEscapeChar %", false, true },
            };
            return entries;
        }

        // GROUP BY lists: positions, repeats and refused items.
        static const std::vector<Entry>& GroupByLists()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a, c + 1 FROM T GROUP BY 2, a",
                  "AEProject(AEAggregate(AETable: T,AEValueList(AEAdd(T.c,1),T.a),AEValueList(AEProxyColumn: "
                  "AEAggregate - column #0,AEProxyColumn: T.a)),AEValueList(AEProxyColumn: T.a,AERename(AEProxyColumn: "
                  "AEAggregate - column #0)))" },
                // A unary plus leaves the bare literal: a position.
                { "SELECT c, b FROM T GROUP BY +2, c",
                  "AEProject(AEAggregate(AETable: T,AEValueList(T.b,T.c),AEValueList(AEProxyColumn: T.b,AEProxyColumn: "
                  "T.c)),AEValueList(AEProxyColumn: T.c,AEProxyColumn: T.b))" },
                { "SELECT a FROM T GROUP BY a, 1",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEProxyColumn: T.a)" },
                { "SELECT a, b FROM T GROUP BY 0", "error GroupByPositionNumberOutOfRange()" },
                { "SELECT * FROM T GROUP BY 0", "error GroupByPositionNumberOutOfRange()" },
                { "SELECT a, b FROM T GROUP BY 3", "error GroupByPositionNumberOutOfRange()" },
                { "SELECT a, b FROM T GROUP BY 70000", "error GroupByPositionNumberOutOfRange()" },
                { "SELECT * FROM T GROUP BY 1", "error GroupByPositionNumberWithStar()" },
                { "SELECT a, * FROM T GROUP BY 1", "error GroupByPositionNumberWithStar()" },
                { "SELECT ? + a FROM T GROUP BY 1", "error DynParamNotAllowed(GROUP BY)" },
                // The first failing item decides.
                { "SELECT a, b FROM T GROUP BY 1, 'x', 5", "error ExprInGroupByNotRowBased()" },
                { "SELECT a, b FROM T GROUP BY 1.5", "error ExprInGroupByNotRowBased()" },
                { "SELECT a, b FROM T GROUP BY -2", "error ExprInGroupByNotRowBased()" },
                { "SELECT COUNT(*) FROM T GROUP BY 1", "error AggrFnAndSubQueryInGroupBy()" },
                { "SELECT a FROM T GROUP BY (SELECT x FROM U)", "error AggrFnAndSubQueryInGroupBy()" },
                // A sub-query groups only by its own rows: its GROUP BY does not
                // see the enclosing block's columns at all.
                { "SELECT a FROM T WHERE a IN (SELECT x FROM U GROUP BY T.b)", "error MultiPartColNameNotBound(T.b)" },
            };
            return entries;
        }

        // Select lists of grouped or aggregated blocks.
        static const std::vector<Entry>& ComposedSelectLists()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a + 1 FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AERename(AEAdd(AEProxyColumn: T.a,1)))" },
                { "SELECT a + c FROM T GROUP BY a", "error NonGroupingColInSelList(T.c)" },
                // Left before right: a is reported, not c.
                { "SELECT a + c FROM T GROUP BY b", "error NonGroupingColInSelList(T.a)" },
                { "SELECT (a + c) * 2 FROM T GROUP BY a + c",
                  "AEProject(AEAggregate(AETable: T,AEAdd(T.a,T.c),AEProxyColumn: AEAggregate - column #0),"
                  "AERename(AEMultiply(AEProxyColumn: AEAggregate - column #0,2)))" },
                { "SELECT a AS z FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AERename(AEProxyColumn: T.a))" },
                { "SELECT SUM(c), SUM(c) FROM T",
                  "AEProject(AEAggregate(AETable: T,AEAggrFunction(T.c)),AEValueList(AERename(AEProxyColumn: "
                  "AEAggregate - column #0),AERename(AEProxyColumn: AEAggregate - column #0)))" },
                { "SELECT COUNT(*) + SUM(c) + COUNT(*) FROM T",
                  "AEProject(AEAggregate(AETable: T,AEValueList(AECountStarAggrFunction,AEAggrFunction(T.c))),"
                  "AERename(AEAdd(AEAdd(AEProxyColumn: AEAggregate - column #0,AEProxyColumn: AEAggregate - column "
                  "#1),AEProxyColumn: AEAggregate - column #0)))" },
                { "SELECT 1 + 2, SUM(c) FROM T",
                  "AEProject(AEAggregate(AETable: T,AEAggrFunction(T.c)),AEValueList(AERename(AEAdd(1,2)),AERename("
                  "AEProxyColumn: AEAggregate - column #0)))" },
                { "SELECT CASE WHEN a > 1 THEN SUM(c) ELSE a END FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,AEValueList(T.a,AEAggrFunction(T.c)),AEProxyColumn: T.a),"
                  "AERename(AESearchedCase(AESearchedWhenClause(AEProxyColumn: T.a GT 1,AEProxyColumn: AEAggregate - "
                  "column #1),AEProxyColumn: T.a)))" },
                { "SELECT CASE a WHEN 1 THEN MAX(c) END FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,AEValueList(T.a,AEAggrFunction(T.c)),AEProxyColumn: T.a),"
                  "AERename(AESimpleCase(AEProxyColumn: T.a,AESimpleWhenClause(1,AEProxyColumn: AEAggregate - column "
                  "#1))))" },
                { "SELECT CASE WHEN c > 1 THEN 1 END FROM T GROUP BY a", "error NonGroupingColInSelList(T.c)" },
                { "SELECT CASE a WHEN 1 THEN 2 ELSE c END FROM T GROUP BY a", "error NonGroupingColInSelList(T.c)" },
                // A function call is tried whole before its argument.
                { "SELECT UPPER(b) FROM T GROUP BY UPPER(b)",
                  "AEProject(AEAggregate(AETable: T,AEScalarFn(T.b),AEProxyColumn: AEAggregate - column #0),"
                  "AERename(AEProxyColumn: AEAggregate - column #0))" },
                { "SELECT UPPER(b) || LOWER(b) FROM T GROUP BY UPPER(b)", "error NonGroupingColInSelList(T.b)" },
                { "SELECT CAST(c AS INTEGER) FROM T GROUP BY CAST(c AS INTEGER)",
                  "AEProject(AEAggregate(AETable: T,AECastFn(AEValueList(T.c,INTEGER)),AEProxyColumn: AEAggregate - "
                  "column #0),AERename(AEProxyColumn: AEAggregate - column #0))" },
                // A scalar sub-query is not entered.
                { "SELECT a, (SELECT MAX(x) FROM U) FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEValueList(AEProxyColumn: T.a,"
                  "AEValueSubQuery(AEProject(AEAggregate(AETable: U,AEAggrFunction(U.x)),AERename(AEProxyColumn: "
                  "AEAggregate - column #0)))))" },
            };
            return entries;
        }

        // Correlated sub-queries whose outer references and aggregates
        // belong to an enclosing block.
        static const std::vector<Entry>& CorrelatedSubQueries()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a, (SELECT MAX(U.x) FROM U WHERE U.x = T.a) FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEValueList(AEProxyColumn: T.a,"
                  "AEValueSubQuery(AEProject(AEAggregate(AESelect(AETable: U,U.x EQ AEProxyColumn: T.a),"
                  "AEAggrFunction(U.x)),AERename(AEProxyColumn: AEAggregate - column #0)))))" },
                { "SELECT a, (SELECT MAX(U.x) FROM U WHERE U.x = T.c) FROM T GROUP BY a",
                  "error NonGroupingColInSelList(T.c)" },
                // HAVING needs grouping even without an aggregate in sight.
                { "SELECT b FROM T HAVING (SELECT MAX(U.x) FROM U WHERE U.c = T.c) > 1",
                  "error NonGroupingColInSelList(T.c)" },
                { "SELECT MAX(T.a), (SELECT U.x FROM U WHERE U.x = T.c) FROM T", "error NonGroupingColInSelList(T.c)" },
                { "SELECT (SELECT MAX(T.a) FROM U) FROM T",
                  "AEProject(AEAggregate(AETable: T,AEAggrFunction(T.a)),AEValueSubQuery(AEProject(AETable: U,"
                  "AERename(AEProxyColumn: AEAggregate - column #0))))" },
                { "SELECT (SELECT MAX(T.a + U.x) FROM U) FROM T", "error MultiColumnsInAggrFn()" },
                { "SELECT (SELECT T.a + T.c FROM U) FROM T GROUP BY a + c",
                  "AEProject(AEAggregate(AETable: T,AEAdd(T.a,T.c),AEProxyColumn: AEAggregate - column #0),"
                  "AEValueSubQuery(AEProject(AETable: U,AERename(AEProxyColumn: AEAggregate - column #0))))" },
                { "SELECT (SELECT COUNT(*) FROM U WHERE U.x = T.a) FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEValueSubQuery(AEProject(AEAggregate("
                  "AESelect(AETable: U,U.x EQ AEProxyColumn: T.a),AECountStarAggrFunction),AERename(AEProxyColumn: "
                  "AEAggregate - column #0))))" },
                { "SELECT b FROM T GROUP BY b HAVING (SELECT MAX(T.c) FROM U) > 1",
                  "AEProject(AESelect(AEAggregate(AETable: T,AEValueList(T.b,AEAggrFunction(T.c)),AEProxyColumn: T.b),"
                  "AEValueSubQuery(AEProject(AETable: U,AERename(AEProxyColumn: AEAggregate - column #1))) GT 1),"
                  "AEProxyColumn: T.b)" },
                // Outer columns in the enclosing WHERE stay.
                { "SELECT a FROM T WHERE a IN (SELECT MAX(U.x) FROM U WHERE U.c = T.c)",
                  "AEProject(AESelect(AETable: T,AEInPredicate(T.a,AESubQuery(AEProject(AEAggregate(AESelect(AETable: "
                  "U,U.c EQ T.c),AEAggrFunction(U.x)),AERename(AEProxyColumn: AEAggregate - column #0))))),T.a)" },
                // Two blocks out, the resolving block's clause decides.
                { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT x FROM U WHERE EXISTS (SELECT v FROM V WHERE "
                  "V.v = T.a))",
                  "AEProject(AESelect(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEExistsPredicate(AESubQuery("
                  "AEProject(AESelect(AETable: U,AEExistsPredicate(AESubQuery(AEProject(AESelect(AETable: V,V.v EQ "
                  "AEProxyColumn: T.a),V.v)))),U.x)))),AEProxyColumn: T.a)" },
                { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT x FROM U WHERE EXISTS (SELECT v FROM V WHERE "
                  "V.v = T.c))",
                  "error NonGroupingColInSelList(T.c)" },
                // CASE parts of a sub-query reach the enclosing grouping.
                { "SELECT a, (SELECT CASE WHEN T.a > U.x THEN 1 END FROM U) FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEValueList(AEProxyColumn: T.a,"
                  "AEValueSubQuery(AEProject(AETable: U,AERename(AESearchedCase(AESearchedWhenClause(AEProxyColumn: "
                  "T.a GT U.x,1)))))))" },
                { "SELECT a, (SELECT CASE WHEN T.c > U.x THEN 1 END FROM U) FROM T GROUP BY a",
                  "error NonGroupingColInSelList(T.c)" },
                { "SELECT a, (SELECT CASE T.a WHEN U.x THEN T.a + 1 ELSE 0 END FROM U) FROM T GROUP BY a",
                  "AEProject(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEValueList(AEProxyColumn: T.a,"
                  "AEValueSubQuery(AEProject(AETable: U,AERename(AESimpleCase(AEProxyColumn: T.a,AESimpleWhenClause("
                  "U.x,AEAdd(AEProxyColumn: T.a,1)),0))))))" },
            };
            return entries;
        }

        // Statements that once left the build with an assertion or an
        // internal error, or with a wrong type or name: the SQL error each
        // raises, "error STATE Key(params)", or its result columns, each
        // "name TYPE" with "(precision,scale)" for an exact numeric and
        // "(length)" for a string, " unsigned" for an unsigned integer and
        // " null" for a NULL expression, joined by ", ".
        static const std::vector<Entry>& ErrorsAndResultColumns()
        {
            static const std::vector<Entry> entries = {
                // A set operation, a VALUES list or a sorted sub-query has
                // no TOP of its own to go with the ORDER BY of a sub-query.
                { "SELECT s.a FROM (SELECT a FROM T UNION SELECT x FROM U ORDER BY 1) s",
                  "error 42000 OrderByInSubQueryWithoutTop()" },
                { "SELECT * FROM (VALUES (1), (2) ORDER BY 1) s", "error 42000 OrderByInSubQueryWithoutTop()" },
                { "SELECT * FROM ((SELECT TOP 1 a FROM T ORDER BY a) ORDER BY 1) s",
                  "error 42000 OrderByInSubQueryWithoutTop()" },
                { "SELECT a FROM T WHERE a IN (SELECT x FROM U EXCEPT SELECT v FROM V ORDER BY 1)",
                  "error 42000 OrderByInSubQueryWithoutTop()" },
                { "SELECT (SELECT v FROM V INTERSECT ALL SELECT x FROM U ORDER BY 1) FROM T",
                  "error 42000 OrderByInSubQueryWithoutTop()" },
                { "SELECT a FROM T UNION SELECT x FROM U ORDER BY 1", "a SQL_INTEGER" },
                // At the top only a query specification resolves the keys.
                { "VALUES (1), (2) ORDER BY 1", "error 42000 InvalidOrderByExpression()" },
                { "VALUES (1) UNION SELECT a FROM T ORDER BY 1", "error 42000 InvalidOrderByExpression()" },
                { "(SELECT TOP 1 a FROM T ORDER BY a) ORDER BY 1", "error 42000 InvalidOrderByExpression()" },
                { "SELECT -NULL", "EXPR_1 SQL_WCHAR(1) null" },
                { "SELECT -NULL + a FROM T", "EXPR_1 SQL_INTEGER null" },
                // A sign makes a literal signed; the bare one is unsigned.
                { "SELECT +7, 7, -7, +200, 200, +b FROM T",
                  "EXPR_1 SQL_SMALLINT, EXPR_2 SQL_SMALLINT unsigned, EXPR_3 SQL_SMALLINT, EXPR_4 SQL_INTEGER, "
                  "EXPR_5 SQL_SMALLINT unsigned, b SQL_VARCHAR(10)" },
                { "SELECT a FROM T WHERE a = +7 AND c < 1 + +2.5", "a SQL_INTEGER" },
                { "SELECT CAST(c AS DECIMAL(40,2)) FROM T", "error 22003 MaxPrecisionExceeded(40,38)" },
                { "SELECT CAST(c AS NUMERIC(39)) FROM T", "error 22003 MaxPrecisionExceeded(39,38)" },
                { "SELECT CONVERT(c, SQL_DECIMAL(40, 2)) FROM T", "error 22003 MaxPrecisionExceeded(40,38)" },
                { "SELECT CAST(c AS DECIMAL(38,2)), CAST(a AS NUMERIC(38)) FROM T",
                  "EXPR_1 SQL_DECIMAL(38,2), EXPR_2 SQL_NUMERIC(38,0)" },
                // A correlation column list of the wrong length names the
                // correlation name, the column count and the name count.
                { "SELECT * FROM T x (p, q)", "error 42000 CorrelationSpecInvalidNumColumns(x,3,2)" },
                { "SELECT * FROM V AS w (p, q)", "error 42000 CorrelationSpecInvalidNumColumns(w,1,2)" },
                { "SELECT * FROM (SELECT a, b FROM T) s (p)", "error 42000 CorrelationSpecInvalidNumColumns(s,2,1)" },
                { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y)",
                  "error 42000 CorrelationSpecInvalidNumColumns(p,3,2)" },
                // Column names need a correlation name, after a PIVOT too.
                { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) (x, y, z)",
                  "error 42000 ParsingFailure([Vireo][SQLEngine] (4015) the value here is not allowed,SELECT * FROM T "
                  "PIVOT (SUM(c) FOR a IN (1, 2)) (x, y, z)<<< ??? >>>)" },
                // A PIVOT's correlation column list names its columns.
                { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y, z)",
                  "x SQL_VARCHAR(10), y SQL_DECIMAL(134,2), z SQL_DECIMAL(134,2)" },
                { "SELECT p.z, y FROM T PIVOT (SUM(c) FOR a IN (1, 2)) AS p (x, y, z)",
                  "z SQL_DECIMAL(134,2), y SQL_DECIMAL(134,2)" },
                { "SELECT p.\"1\" FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y, z)",
                  "error 42S22 MultiPartColNameNotBound(p.1)" },
                // The negation of an unsigned integer is signed and one size
                // wider, so that every negated value fits; that of a signed
                // one keeps its type.
                { "SELECT -ABS(1), -MOD(5, 3), -ABS(300), -ABS(70000), -ABS(a), -(5) FROM T",
                  "EXPR_1 SQL_INTEGER, EXPR_2 SQL_INTEGER, EXPR_3 SQL_BIGINT, EXPR_4 SQL_DECIMAL(20,0), "
                  "EXPR_5 SQL_INTEGER, EXPR_6 SQL_SMALLINT" },
                // A conversion's scale may not exceed its precision, nor a
                // date-time's fraction 9 digits, whether written or taken
                // from the operand.
                { "SELECT CAST(c AS DECIMAL(38,40)) FROM T", "error 22003 MaxPrecisionExceeded(40,38)" },
                { "SELECT CAST(c AS NUMERIC(10, 11)) FROM T", "error 22003 MaxPrecisionExceeded(11,10)" },
                { "SELECT CONVERT(c, SQL_DECIMAL(5, 6)) FROM T", "error 22003 MaxPrecisionExceeded(6,5)" },
                { "SELECT CAST('1.25' AS DECIMAL(1)) FROM T", "error 22003 MaxPrecisionExceeded(2,1)" },
                { "SELECT CAST('10:00:00' AS TIME(10)) FROM T", "error 22003 MaxPrecisionExceeded(10,9)" },
                { "SELECT CAST(b AS TIMESTAMP(12)) FROM T", "error 22003 MaxPrecisionExceeded(12,9)" },
                { "SELECT CONVERT(b, SQL_TYPE_TIME(10)) FROM T", "error 22003 MaxPrecisionExceeded(10,9)" },
                { "SELECT CAST('10:00:00.1234567890' AS TIME) FROM T", "error 22003 MaxPrecisionExceeded(10,9)" },
                { "SELECT CAST(c AS DECIMAL(38,38)), CAST(c AS NUMERIC(2, 2)), CAST('1.25' AS DECIMAL(3)) FROM T",
                  "EXPR_1 SQL_DECIMAL(38,38), EXPR_2 SQL_NUMERIC(2,2), EXPR_3 SQL_DECIMAL(3,2)" },
            };
            return entries;
        }

        // Data-modifying statements that build, whose execution later
        // stages must carry out or refuse cleanly: aggregates among SET
        // values and VALUES rows (they belong to no clause when built), and
        // an UPSERT whose SET value reads its target.
        static const std::vector<Entry>& ModifyingStatements()
        {
            static const std::vector<Entry> entries = {
                { "UPDATE T SET a = MAX(b) WHERE a > 1",
                  "AESearchedUpdate(AETable: T,AESetClauseList(AESetClause(T.a,AEAggrFunction(T.b))),T.a GT 1)" },
                { "INSERT INTO T (a) VALUES (MAX(1))", "AEInsert(AETable: T,AEInsertionTable(AEAggrFunction(1)),T.a)" },
                { "UPSERT T SET a = a + 1",
                  "AESearchedUpsert(AETable: T,AESetClauseList(AESetClause(T.a,AEAdd(T.a,1))),AEBooleanTrue)" },
                { "UPDATE T SET a = 1 WHERE MAX(b) > 1", "error AggrFunctionInWhere()" },
            };
            return entries;
        }

        // Markers of the conditional forms, over the tables with rows
        // t(a INTEGER, b VARCHAR(10)) and u(a, c INTEGER) (TestRowTable.h):
        // the types the prepared statement describes, in marker order, as
        // "VARCHAR(10), INTEGER" (a decimal as DECIMAL(p,s)). COALESCE and
        // NULLIF build each operand twice; both copies of a marker are typed
        // as the one described.
        static const std::vector<Entry>& ConditionalFormMarkers()
        {
            static const std::vector<Entry> entries = {
                { "SELECT COALESCE(?, b) FROM t", "VARCHAR(10)" },
                { "SELECT COALESCE(b, ?, ?) FROM t", "VARCHAR(10), VARCHAR(10)" },
                { "SELECT COALESCE(?, ?) FROM t", "INTEGER, INTEGER" },
                { "SELECT COALESCE(-?, 1.5) FROM t", "DECIMAL(38,1)" },
                { "SELECT a FROM t WHERE COALESCE(?, b) = 'x'", "VARCHAR(10)" },
                { "SELECT NULLIF(?, b) FROM t", "VARCHAR(10)" },
                { "SELECT NULLIF(a, ?) FROM t", "INTEGER" },
                { "SELECT NULLIF(?, ?) FROM t", "INTEGER, INTEGER" },
                // Four copies of one marker.
                { "SELECT COALESCE(NULLIF(?, b), b) FROM t", "VARCHAR(10)" },
                { "SELECT IF(a > ?, ?, b) FROM t", "INTEGER, VARCHAR(10)" },
                { "SELECT CASE ? WHEN b THEN 1 END FROM t", "VARCHAR(10)" },
                { "SELECT CASE a WHEN ? THEN b ELSE ? END FROM t", "INTEGER, VARCHAR(10)" },
                { "SELECT CASE WHEN a > 1 THEN ? ELSE b END FROM t", "VARCHAR(10)" },
            };
            return entries;
        }

        // A statement of every kind the statement builders make, most with
        // parameter markers, over the tables above, W(i INTEGER, f DOUBLE),
        // the procedure p(a INTEGER, b VARCHAR) and a writable store that
        // takes every DDL statement and RETURN escape (a pass-through query
        // describes its own columns). Each comes with the kind of statement
        // it builds: the root's class, and for a RETURN escape the class of
        // the statement it wraps after it.
        static const std::vector<Entry>& StatementKinds()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a > ?, b IS NULL, NOT (c = ?) FROM T WHERE b LIKE ?", "AEQuery" },
                { "SELECT TOP ? a FROM T WHERE a IN (?, 2) ORDER BY a DESC", "AEQuery" },
                { "SELECT DISTINCT a FROM T WHERE a > ? UNION SELECT x FROM U WHERE x < ?", "AEQuery" },
                { "SELECT a FROM T EXCEPT SELECT x FROM U INTERSECT SELECT v FROM V WHERE v = ?", "AEQuery" },
                { "SELECT T.a, U.x FROM T LEFT OUTER JOIN U ON T.a = U.a AND U.x = ?, V WHERE V.v = T.a", "AEQuery" },
                { "WITH w AS (SELECT a FROM T WHERE b = ?) SELECT a FROM w WHERE a > ?", "AEQuery" },
                { "SELECT s.a FROM (SELECT a, c FROM T WHERE c > ?) s WHERE s.a IN (SELECT x FROM U WHERE U.a = s.a)",
                  "AEQuery" },
                { "SELECT CASE WHEN a > ? THEN b ELSE 'z' END, CASE a WHEN ? THEN 1 ELSE 0 END, COALESCE(b, ?) FROM T",
                  "AEQuery" },
                { "SELECT CAST(? AS INTEGER) + a, -a, a * 2 / 3 - 1, UPPER(b), INTERVAL '1' DAY FROM T", "AEQuery" },
                { "SELECT b, MAX(a), COUNT(*) FROM T GROUP BY b HAVING SUM(c) > ?", "AEQuery" },
                { "SELECT (SELECT MAX(x) FROM U WHERE U.a = T.a) FROM T WHERE a > ALL (SELECT x FROM U WHERE d = ?) "
                  "AND EXISTS (SELECT * FROM V WHERE v = ?)",
                  "AEQuery" },
                { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p WHERE b = ?", "AEQuery" },
                { "SELECT w.v, k FROM U UNPIVOT (v FOR k IN (x, d)) w WHERE w.v > ?", "AEQuery" },
                { "VALUES (1, 'x'), (2, 'y')", "AEQuery" },
                { "{NATIVE 'q(?)' PASSING (? : SMALLINT AS p) COLUMNS (n INTEGER)}", "AEQuery" },
                { "INSERT INTO T (a, b) VALUES (?, ?)", "AEInsert" },
                { "INSERT INTO T (a) SELECT x FROM U WHERE d = ?", "AEInsert" },
                { "INSERT INTO T DEFAULT VALUES", "AEInsertDefaults" },
                { "UPDATE T SET b = ? WHERE a = ?", "AESearchedUpdate" },
                { "DELETE FROM T WHERE a IN (SELECT x FROM U WHERE d = ?)", "AESearchedDelete" },
                { "UPSERT T SET b = ? WHERE a = ?", "AESearchedUpsert" },
                { "MERGE INTO T USING U ON T.a = U.a WHEN MATCHED THEN UPDATE SET b = ? WHEN NOT MATCHED THEN INSERT "
                  "(a, b) VALUES (U.x, ?)",
                  "AEMerge" },
                { "MERGE INTO T AS t1 USING (SELECT x, a FROM U) s ON t1.a = s.a WHEN NOT MATCHED THEN INSERT VALUES "
                  "(s.x, 'x', 1.5)",
                  "AEMerge" },
                { "{RETURN a, b FROM 'INSERT INTO T (a, b) VALUES (?, ?)'}", "AEModifiedRows AEInsert" },
                { "{RETURN a FROM 'INSERT INTO T DEFAULT VALUES'}", "AEModifiedRows AEInsertDefaults" },
                { "{RETURN c, b FROM 'UPDATE T SET b = ? WHERE a = ?'}", "AEModifiedRows AESearchedUpdate" },
                { "{RETURN b FROM 'DELETE FROM T WHERE a = ?'}", "AEModifiedRows AESearchedDelete" },
                { "{CALL p(?, 'x')}", "AEProcedureCall" },
                { "CREATE TABLE n (a INTEGER, b VARCHAR(10), PRIMARY KEY (a))", "AECreateTable" },
                { "CREATE TABLE n (p, q) AS SELECT a, b FROM T WHERE c > 1", "AECreateTableAsSelect" },
                { "CREATE UNIQUE INDEX i ON T (a DESC, b)", "AECreateIndex" },
                { "DROP INDEX i ON T", "AEDropIndex" },
                { "DROP TABLE T", "AEDropTable" },
            };
            return entries;
        }

        // Statements of the optimizer's rewrites, also over W(i INTEGER,
        // f DOUBLE). Each comes with its query after the one pass the list
        // is named for, below the select list's projection, in the picture
        // of the rewrite tests (AERewriteFixture::Shape: Select[cond](...),
        // JoinI|L|R|F[cond](...), Cross(...), Sub(...), a table by its name
        // or correlation name).
        static const std::vector<Entry>& NotPushDown()
        {
            static const std::vector<Entry> entries = {
                { "SELECT T.a FROM T WHERE NOT (NOT (NOT (T.a = 1)))", "Select[T.a <> 1](T)" },
                { "SELECT T.a FROM T WHERE NOT (T.a = 1 AND (T.c < 2 OR NOT T.b LIKE 'x%'))",
                  "Select[(T.a <> 1 OR (T.c >= 2 AND T.b LIKE x%))](T)" },
                // Compared as DOUBLE: the opposite operator would be wrong for NaN.
                { "SELECT W.i FROM W WHERE NOT (W.f > 1.5)", "Select[NOT W.f > 1.5](W)" },
                { "SELECT W.i FROM W WHERE NOT (W.i > 1)", "Select[W.i <= 1](W)" },
                { "SELECT T.a FROM T WHERE NOT (T.a IS NULL) AND NOT (T.a IN (1, 2))",
                  "Select[(NOT T.a IS NULL AND NOT T.a IN (1, 2))](T)" },
                { "SELECT T.a FROM T WHERE NOT EXISTS (SELECT * FROM V)",
                  "Select[NOT EXISTS Sub(Project(V, V.v))](T)" },
            };
            return entries;
        }

        // After filter optimization.
        static const std::vector<Entry>& FilterPlacement()
        {
            static const std::vector<Entry> entries = {
                { "SELECT T.a FROM T, U WHERE T.a = 1 AND U.x = 2", "Cross(Select[T.a = 1](T), Select[U.x = 2](U))" },
                { "SELECT T.a FROM T, U WHERE T.a = U.a AND U.x = 2", "JoinI[T.a = U.a](T, Select[U.x = 2](U))" },
                { "SELECT T.a FROM T INNER JOIN U ON T.a = U.a WHERE T.c = 1",
                  "JoinI[T.a = U.a](Select[T.c = 1](T), U)" },
                { "SELECT T.a FROM T LEFT OUTER JOIN U ON T.a = U.a AND U.x = 1 WHERE U.d = 2 AND T.c = 3",
                  "Select[U.d = 2](JoinL[T.a = U.a](Select[T.c = 3](T), Select[U.x = 1](U)))" },
                { "SELECT T.a FROM T RIGHT OUTER JOIN U ON T.a = U.a WHERE T.c = 3 AND U.d = 2",
                  "Select[T.c = 3](JoinR[T.a = U.a](T, Select[U.d = 2](U)))" },
                { "SELECT T.a FROM T FULL OUTER JOIN U ON T.a = U.a AND U.x = 1 WHERE T.c = 3",
                  "Select[T.c = 3](JoinF[(T.a = U.a AND U.x = 1)](T, U))" },
                // Without columns: the leftmost table.
                { "SELECT T.a FROM T, U WHERE 1 = 1 AND T.a = U.a", "JoinI[T.a = U.a](Select[1 = 1](T), U)" },
                { "SELECT T.a FROM T, U WHERE T.a IN (SELECT v FROM V) AND U.x IN (1, 2)",
                  "JoinI[T.a IN Sub(Project(V, V.v))](T, Select[U.x IN (1, 2)](U))" },
                // The correlated conjunct stays; the sub-query's own moves in it.
                { "SELECT T.a FROM T WHERE EXISTS (SELECT * FROM U, V WHERE U.a = T.a AND V.v = 1)",
                  "Select[EXISTS Sub(Project(JoinI[U.a = T.a](U, Select[V.v = 1](V)), U.x, U.a, U.c, U.d, V.v))](T)" },
                // A scalar sub-query's own tables are among the comparison's.
                { "SELECT T.a FROM T, U WHERE T.a = (SELECT v FROM V)",
                  "JoinI[T.a = AEValueSubQuery(Project(V, V.v))](T, U)" },
                // A HAVING conjunct never leaves its aggregation's block.
                { "SELECT COUNT(*) FROM T, U HAVING 1 = 0", "Select[1 = 0](Aggregate(Cross(T, U), COUNT(*)))" },
                { "SELECT COUNT(*) FROM T, U HAVING ? = 1", "Select[? = 1](Aggregate(Cross(T, U), COUNT(*)))" },
                // A condition over a proxy column stays; one that is part of
                // a value moves only with the predicate that holds it.
                { "SELECT T.b FROM T, U WHERE T.a = U.a GROUP BY T.b HAVING MAX(T.c) > 1",
                  "Select[AEProxyColumn: AEAggregate - column #1() > 1](Aggregate(JoinI[T.a = U.a](T, U), T.b, "
                  "MAX(T.c), AEProxyColumn: T.b()))" },
                { "SELECT T.a FROM T, U WHERE T.a = U.a AND CASE WHEN U.x = 1 THEN 1 ELSE 0 END = 1",
                  "JoinI[T.a = U.a](T, Select[AESearchedCase(AESearchedWhenClause(U.x = 1, 1), 0) = 1](U))" },
            };
            return entries;
        }

        // After relation reordering.
        static const std::vector<Entry>& Reordering()
        {
            static const std::vector<Entry> entries = {
                { "SELECT t1.a FROM T t1, U t2, V t3, T t4 WHERE t3.v = t4.a",
                  "Select[t3.v = t4.a](Cross(Cross(Cross(t3, t4), t1), t2))" },
                { "SELECT t1.a FROM T t1, U t2, V t3, W t4 WHERE t1.a = t4.i AND t2.x = t3.v",
                  "Select[(t1.a = t4.i AND t2.x = t3.v)](Cross(Cross(Cross(t1, t4), t2), t3))" },
                { "SELECT T.a FROM T, U WHERE T.a = U.a", "Select[T.a = U.a](Cross(T, U))" },
                { "SELECT T.a FROM T, U, V WHERE V.v = 1 AND T.a = T.c",
                  "Select[(V.v = 1 AND T.a = T.c)](Cross(Cross(T, U), V))" },
                { "SELECT T.a FROM T, U INNER JOIN V ON U.x = V.v, W WHERE T.a = W.i",
                  "Select[T.a = W.i](Cross(Cross(T, JoinI[U.x = V.v](U, V)), W))" },
                // A PIVOT is a leaf of the list; the table under it is none,
                // and the walk ends in the PIVOT's lists.
                { "SELECT t1.a FROM T t1, U PIVOT (SUM(c) FOR a IN (1, 2)) p, V t3 WHERE t1.a = t3.v",
                  "Select[t1.a = t3.v](Cross(Cross(t1, Pivot(U, SUM(U.c), U.a, PivotColumnList(PivotColumn(1), "
                  "PivotColumn(2)))), t3))" },
                { "SELECT t1.a FROM T t1, V t3, U PIVOT (SUM(c) FOR a IN (1, 2)) p WHERE p.x = t3.v",
                  "Select[p.x = t3.v](Cross(Cross(Pivot(U, SUM(U.c), U.a, PivotColumnList(PivotColumn(1), "
                  "PivotColumn(2))), t3), t1))" },
            };
            return entries;
        }

        // A statement over the tables with rows t(a, b) and u(a, c)
        // (TestRowTable.h) optimized with the harness store's handlers: the
        // rows the store gives when it takes the whole statement, and the
        // statement's picture with every handler, with no factory, and with
        // one kind of handler off where that changes the picture. A CTE
        // scope is pictured without its number.
        struct PassdownEntry
        {
            const char* m_sql;
            std::vector<const char*> m_rows;
            const char* m_withAll;
            const char* m_withNone;
            std::vector<std::pair<TestHandlerKind, const char*>> m_without;
        };

        static const std::vector<PassdownEntry>& PassdownStatements()
        {
            const TestHandlerKind FILTER = TestHandlerKind::FILTER;
            const TestHandlerKind JOIN = TestHandlerKind::JOIN;
            const TestHandlerKind PROJECTION = TestHandlerKind::PROJECTION;
            static const std::vector<PassdownEntry> entries = {
                { "SELECT a FROM t WHERE b = 'x'", { "1" }, "Query(projection)", "Query(Project(Select[t.b = x](t), t.a))",
                  { { FILTER, "Query(Project(Select[t.b = x](t), t.a))" }, { PROJECTION, "Query(Project(t, t.a))" } } },
                { "SELECT t.a FROM t, u WHERE t.a = u.a AND u.c = 2", { "1" }, "Query(projection)",
                  "Query(Project(JoinI[t.a = u.a](t, Select[u.c = 2](u)), t.a))",
                  { { FILTER, "Query(Project(JoinI[t.a = u.a](t, Select[u.c = 2](u)), t.a))" },
                    { JOIN, "Query(Project(JoinI[t.a = u.a](t, u), t.a))" },
                    { PROJECTION, "Query(Project(join, join.a))" } } },
                { "SELECT t.a, u.c FROM t INNER JOIN u ON t.a = u.a", { "1|1", "1|2" }, "Query(projection)",
                  "Query(Project(JoinI[t.a = u.a](t, u), t.a, u.c))",
                  { { JOIN, "Query(Project(JoinI[t.a = u.a](t, u), t.a, u.c))" },
                    { PROJECTION, "Query(Project(join, join.a, join.c))" } } },
                { "SELECT t.a, u.c FROM t LEFT OUTER JOIN u ON t.a = u.a", { "1|1", "1|2", "2|-", "3|-" },
                  "Query(projection)", "Query(Project(JoinL[t.a = u.a](t, u), t.a, u.c))",
                  { { JOIN, "Query(Project(JoinL[t.a = u.a](t, u), t.a, u.c))" },
                    { PROJECTION, "Query(Project(join, join.a, join.c))" } } },
                { "SELECT a, COUNT(*) FROM u GROUP BY a", { "1|2", "4|1" }, "Query(projection)",
                  "Query(Project(Aggregate(u, u.a, COUNT(*), AEProxyColumn: u.a()), AEProxyColumn: u.a(), AERename: "
                  "EXPR_1(AEProxyColumn: AEAggregate - column #1())))",
                  { { TestHandlerKind::AGGREGATION,
                      "Query(Project(Aggregate(u, u.a, COUNT(*), AEProxyColumn: u.a()), AEProxyColumn: u.a(), AERename: "
                      "EXPR_1(AEProxyColumn: AEAggregate - column #1())))" },
                    { PROJECTION, "Query(Project(aggregation, aggregation.a, AERename: EXPR_1(aggregation.COUNT(*))))" } } },
                { "SELECT DISTINCT a FROM u", { "1", "4" }, "Query(distinct)", "Query(Distinct(Project(u, u.a)))",
                  { { PROJECTION, "Query(Distinct(Project(u, u.a)))" },
                    { TestHandlerKind::DISTINCT, "Query(Distinct(projection))" } } },
                { "SELECT TOP 2 a FROM t ORDER BY a DESC", { "3", "2" }, "Query(top)", "Query(TopNSort(Project(t, t.a), 2))",
                  { { PROJECTION, "Query(TopNSort(Project(t, t.a), 2))" },
                    { TestHandlerKind::TOP, "Query(Top(sort))" },
                    { TestHandlerKind::SORT, "Query(TopNSort(projection, 2))" } } },
                { "SELECT a FROM t UNION SELECT a FROM u", { "1", "2", "3", "4" }, "Query(union)",
                  "Query(Union(Project(t, t.a), Project(u, u.a)))",
                  { { PROJECTION, "Query(Union(Project(t, t.a), Project(u, u.a)))" },
                    { TestHandlerKind::UNION, "Query(Union(projection, projection))" } } },
                // The sub-query becomes the store's table; the filter handler
                // takes no IN over a table.
                { "SELECT a FROM t WHERE a IN (SELECT a FROM u)", {}, "Query(Project(Select[t.a IN projection](t), t.a))",
                  "Query(Project(Select[t.a IN Sub(Project(u, u.a))](t), t.a))",
                  { { PROJECTION, "Query(Project(Select[t.a IN Sub(Project(u, u.a))](t), t.a))" } } },
                // Nothing inside a correlated sub-query is offered.
                { "SELECT a FROM t WHERE EXISTS (SELECT * FROM u WHERE u.a = t.a)", {},
                  "Query(Project(Select[EXISTS Sub(Project(Select[u.a = t.a](u), u.a, u.c))](t), t.a))",
                  "Query(Project(Select[EXISTS Sub(Project(Select[u.a = t.a](u), u.a, u.c))](t), t.a))", {} },
                // A derived table over the store's table collapses onto it.
                { "SELECT s.a FROM (SELECT a FROM u WHERE c = 1) s", { "1", "4" }, "Query(s)",
                  "Query(Project(Sub(Project(Select[u.c = 1](u), u.a)), s.a))",
                  { { FILTER, "Query(Project(Sub(Project(Select[u.c = 1](u), u.a)), s.a))" },
                    { PROJECTION, "Query(Project(Sub(Project(u, u.a)), s.a))" } } },
                // A CTE definition stands in no FROM clause, so nothing in it
                // is offered; its reference expands to a copy.
                { "WITH w AS (SELECT a FROM u) SELECT a FROM w", {},
                  "Query(CommonTableExprScope(WithClause(Sub(Project(u, u.a))), Project(Sub(Project(u, u.a)), w.a)))",
                  "Query(CommonTableExprScope(WithClause(Sub(Project(u, u.a))), Project(Sub(Project(u, u.a)), w.a)))",
                  {} },
                // The rows of a DML statement are its target's, filtered.
                { "DELETE FROM t WHERE b = 'x'", { "1|x" }, "SearchedDelete(t, TRUE)", "SearchedDelete(t, t.b = x)",
                  { { FILTER, "SearchedDelete(t, t.b = x)" } } },
                { "UPDATE t SET b = 'z' WHERE a = 2", { "2|y" }, "SearchedUpdate(t, SetClauseList(SetClause(t.b, z)), TRUE)",
                  "SearchedUpdate(t, SetClauseList(SetClause(t.b, z)), t.a = 2)",
                  { { FILTER, "SearchedUpdate(t, SetClauseList(SetClause(t.b, z)), t.a = 2)" } } },
            };
            return entries;
        }

        // After COUNT simplification.
        static const std::vector<Entry>& CountSimplification()
        {
            static const std::vector<Entry> entries = {
                { "SELECT COUNT(1), COUNT('x'), COUNT(T.a), COUNT(DISTINCT 1), SUM(1) FROM T",
                  "Aggregate(T, COUNT(*), COUNT(*), COUNT(T.a), COUNT(DISTINCT 1), SUM(1))" },
                { "SELECT COUNT(NULL), COUNT(T.a + 1) FROM T", "Aggregate(T, COUNT(NULL), COUNT(AEAdd(T.a, 1)))" },
            };
            return entries;
        }

        // Interval arithmetic over the arithmetic table T of
        // TestArithmeticValues.h (ym 1-2 then NULL, ds 3.5 then NULL): the
        // outcome is the rows, " / " between them and "|" between cells, NULL
        // as "-".
        static const std::vector<Entry>& IntervalArithmetic()
        {
            static const std::vector<Entry> entries = {
                { "SELECT ym + ym, ym - ym, -ym FROM T", "2-04|0-00|-1-02 / -|-|-" },
                { "SELECT ds - ds, -ds, ds + ds FROM T", "0.000000|-3.500000|7.000000 / -|-|-" },
            };
            return entries;
        }

        // Interval quotients, products and negations over T(ym INTERVAL
        // YEAR(2) TO MONTH, ds INTERVAL SECOND(2,6)) with the row (1-01,
        // 10.000001) and a row of NULLs, in that order or (AtTheEnd
        // the NULLs first: the rows' cells, rows joined by " / ", an
        // engine error ending them with "<SQLSTATE> <key>".
        static const std::vector<Entry>& IntervalQuotients()
        {
            static const std::vector<Entry> entries = {
                { "SELECT ym / 2, 2 * ym, ds / 3, -ds FROM T", "0-06|2-02|3.333333|-10.000001 / -|-|-|-" },
                { "SELECT ym / 0 FROM T", "22012 DivisionByZero" },
                { "SELECT ds * 2, 2 * ds, ds / 4, -ds FROM T", "20.000002|20.000002|2.500000|-10.000001 / -|-|-|-" },
            };
            return entries;
        }

        static const std::vector<Entry>& IntervalQuotientsNullFirst()
        {
            static const std::vector<Entry> entries = {
                { "SELECT ym / 0 FROM T", "- / 22012 DivisionByZero" },
                { "SELECT ds / -2, ym * 3 FROM T", "-|- / -5.000000|3-03" },
            };
            return entries;
        }

        // Joins with an ON condition over the join tables A(id, k, s, t) and
        // B(id, k, s) of TestJoinTables.h: the outcome is the join type.
        static const std::vector<Entry>& ConditionedJoins()
        {
            static const std::vector<Entry> entries = {
                { "SELECT * FROM A INNER JOIN B ON A.k = B.k", "INNER" },
                { "SELECT * FROM A LEFT OUTER JOIN B ON A.k = B.k", "LEFT OUTER" },
                { "SELECT * FROM A RIGHT OUTER JOIN B ON A.k = B.k", "RIGHT OUTER" },
                { "SELECT * FROM A FULL OUTER JOIN B ON A.k = B.k", "FULL OUTER" },
            };
            return entries;
        }

        // Outer joins of A and B projected to their ids; the outcome names
        // the join type.
        static const std::vector<Entry>& ProjectedOuterJoins()
        {
            static const std::vector<Entry> entries = {
                { "SELECT A.id, B.id FROM A LEFT OUTER JOIN B ON A.k = B.k", "LEFT OUTER" },
                { "SELECT A.id, B.id FROM A FULL OUTER JOIN B ON A.k = B.k", "FULL OUTER" },
            };
            return entries;
        }
    };
}
}

#endif
