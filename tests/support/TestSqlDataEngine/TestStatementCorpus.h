#ifndef VIREO_TESTS_TESTSTATEMENTCORPUS_H
#define VIREO_TESTS_TESTSTATEMENTCORPUS_H

#include <vector>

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
    };
}
}

#endif
