// What correlated sub-queries cost under the default materializer, counted
// in the rows their scans of q read: a filter's conjuncts that run a
// sub-query after the cheap ones, a filter's AND stopping at UNKNOWN, and a
// correlated scalar sub-query, EXISTS, IN and quantified comparison computed
// once for each outer value within an execution. Over p(a INTEGER, k
// INTEGER, b VARCHAR) and q(k INTEGER, c INTEGER), four rows of q.

#include <string>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;

namespace
{
    const int Q_ROWS = 4;

    class ETVireoSubQueryCostSqlTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoSubQueryCostSqlTest() :
            m_q(new TestRowTable("q", { TypedColumn("k", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                                 { { IntCell(1), IntCell(10) }, { IntCell(1), IntCell(11) },
                                   { IntCell(0), IntCell(20) }, { NullCell(), IntCell(30) } },
                                 false))
        {
            // k repeats (1 three times, NULL twice) and holds 0, which a
            // NULL must not be taken for; a's are distinct.
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "p", { TypedColumn("a", SQL_INTEGER), TypedColumn("k", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                { { IntCell(1), IntCell(1), TextCell("x") },
                  { IntCell(2), IntCell(1), TextCell("y") },
                  { IntCell(3), NullCell(), NullCell() },
                  { IntCell(4), IntCell(0), TextCell("y") },
                  { IntCell(5), IntCell(1), TextCell("x") },
                  { IntCell(6), NullCell(), TextCell("y") },
                  { IntCell(7), IntCell(2), NullCell() } },
                false)));
            m_engine.AddTable(m_q);
            // Two texts too long to be a key and two short ones, each twice.
            const std::string longText(5000, 'w');
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "w", { TypedColumn("t", SQL_VARCHAR) },
                { { TextCell(longText) }, { TextCell(longText) }, { TextCell("s") }, { TextCell("s") } }, false)));
        }

        struct CostCase
        {
            const char* m_sql;
            const char* m_rows;
            // The runs of a sub-query over q: each reads all of q.
            int m_runs;
        };

        template <size_t N>
        void Check(const CostCase (&in_cases)[N])
        {
            for (const CostCase& c : in_cases)
            {
                CheckScans(c.m_sql, c.m_rows, c.m_runs * Q_ROWS);
            }
        }

        // The rows, and the rows of q that computing them read.
        void CheckScans(const char* in_sql, const char* in_rows, int in_scanned)
        {
            SCOPED_TRACE(in_sql);
            const int before = *m_q->m_scannedRows;
            EXPECT_EQ(in_rows, Rows(in_sql));
            EXPECT_EQ(in_scanned, *m_q->m_scannedRows - before);
        }

        RowTablePtr m_q;
    };
}

// The conjunct that runs a sub-query is evaluated after the cheap ones,
// wherever it was written, and only for the rows they pass; an UNKNOWN
// conjunct rejects the row without the rest, as FALSE does. Under NOT and in
// the select list an AND meets UNKNOWN AND FALSE whole: FALSE, not UNKNOWN.
TEST_F(ETVireoSubQueryCostSqlTest, AFilterRunsItsSubQueriesLastAndStopsAtUnknown)
{
    const CostCase cases[] = {
        // a = 2 passes one row: one run, before or after the sub-query.
        { "SELECT a FROM p WHERE (SELECT MAX(c) FROM q WHERE q.k > p.a) IS NULL AND a = 2 AND a > 0", "2", 1 },
        { "SELECT a FROM p WHERE a = 2 AND (SELECT MAX(c) FROM q WHERE q.k > p.a) IS NULL AND a > 0", "2", 1 },
        { "SELECT a FROM p WHERE a > 0 AND a = 2 AND (SELECT MAX(c) FROM q WHERE q.k > p.a) IS NULL", "2", 1 },
        // b is NULL on rows 3 and 7: UNKNOWN, no run; 'y' on 2, 4 and 6.
        { "SELECT a FROM p WHERE b = 'y' AND (SELECT MAX(c) FROM q WHERE q.k > p.a) IS NULL", "2|4|6", 3 },
        { "SELECT a FROM p WHERE (SELECT MAX(c) FROM q WHERE q.k > p.a) IS NULL AND b = 'y'", "2|4|6", 3 },
        // NOT (UNKNOWN AND FALSE) is TRUE: rows 3 and 7 are taken.
        { "SELECT a FROM p WHERE NOT (b = 'y' AND a > 7) AND a > 2", "3|4|5|6|7", 0 },
        { "SELECT a, CASE WHEN NOT (b = 'y' AND a > 7) THEN 'T' ELSE 'F' END FROM p WHERE a = 3", "3|T", 0 },
    };
    Check(cases);
}

// One run per distinct outer value, NULL one of them and apart from 0,
// whatever the order the rows come in; an outer value that is never
// repeated runs every time, and so do one too long to be a key (4 KB) and a
// sub-query whose value may change for the same outer value (RAND) or that
// casts (a cut warns with each value).
TEST_F(ETVireoSubQueryCostSqlTest, ACorrelatedScalarSubQueryRunsOncePerOuterValue)
{
    const CostCase cases[] = {
        { "SELECT a, (SELECT MAX(c) FROM q WHERE q.k = p.k) FROM p ORDER BY a",
          "1|11|2|11|3|-|4|20|5|11|6|-|7|-", 4 },
        { "SELECT a, CAST((SELECT COUNT(*) FROM q WHERE q.k = p.k OR p.k IS NULL) AS INTEGER) FROM p ORDER BY a",
          "1|2|2|2|3|4|4|1|5|2|6|4|7|0", 4 },
        { "SELECT a, (SELECT MIN(c) FROM q WHERE q.k < p.a) FROM p ORDER BY a", "1|20|2|10|3|10|4|10|5|10|6|10|7|10",
          7 },
        { "SELECT a, (SELECT MAX(c) FROM q WHERE q.k = p.k AND q.k = p.k) FROM p WHERE b = 'x' ORDER BY a",
          "1|11|5|11", 1 },
        { "SELECT a, (SELECT MAX(c) FROM q WHERE q.k = p.k AND RAND() < 2) FROM p WHERE b = 'x' ORDER BY a",
          "1|11|5|11", 2 },
        { "SELECT a, (SELECT CAST(MAX(c) AS VARCHAR(5)) FROM q WHERE q.k = p.k) FROM p WHERE b = 'x' ORDER BY a",
          "1|11|5|11", 2 },
        { "SELECT (SELECT MAX(c) FROM q WHERE LENGTH(w.t) > 1) FROM w", "30|30|-|-", 3 },
    };
    Check(cases);
}

// EXISTS, NOT EXISTS, IN, ANY, ALL and an EXISTS inside an EXISTS run once
// per distinct outer value (p.k: 1, NULL, 0 and 2), each stopping at the row
// that decides as before; RAND keeps nothing. q's rows are (1, 10), (1, 11),
// (0, 20), (NULL, 30): an EXISTS over q.k = p.k reads 1, 4, 3 and 4 rows for
// the four values, where every one of p's seven rows ran it (18 rows). The
// rows kept up to the one that decided answer a later left value they
// decide; another runs the sub-query again.
TEST_F(ETVireoSubQueryCostSqlTest, ACorrelatedPredicateRunsOncePerOuterValue)
{
    const struct
    {
        const char* m_sql;
        const char* m_rows;
        int m_scanned;
    } cases[] = {
        { "SELECT a FROM p WHERE EXISTS (SELECT 1 FROM q WHERE q.k = p.k) ORDER BY a", "1|2|4|5", 12 },
        { "SELECT a FROM p WHERE NOT EXISTS (SELECT 1 FROM q WHERE q.k = p.k) ORDER BY a", "3|6|7", 12 },
        // The left value follows p.k: 2 rows for 1 (11 is the second), 4
        // for each other value, where p's rows read 22.
        { "SELECT a FROM p WHERE k + 10 IN (SELECT c FROM q WHERE q.k = p.k) ORDER BY a", "1|2|5", 14 },
        // It does not: a = 1 stops at q's first row, a = 2 at the second,
        // a = 5 reads all of q's rows of k = 1; 4 for each other value.
        { "SELECT a FROM p WHERE a = ANY (SELECT c - 9 FROM q WHERE q.k = p.k) ORDER BY a", "1|2", 1 + 2 + 4 * Q_ROWS },
        // FALSE decides: at q's first row for a = 1, its second for a = 2,
        // its third for a = 4.
        { "SELECT a FROM p WHERE a > ALL (SELECT c - 9 FROM q WHERE q.k = p.k) ORDER BY a", "3|5|6|7",
          1 + 2 + 3 + 3 * Q_ROWS },
        // The inner one is kept by q.c (10, then 20): 1 + 2, 4, 3 + 4 and 4
        // rows, where every row of p ran both (28).
        { "SELECT a FROM p WHERE EXISTS (SELECT 1 FROM q WHERE q.k = p.k AND EXISTS (SELECT 1 FROM q q2 WHERE q2.c > "
          "q.c)) ORDER BY a",
          "1|2|4|5", 18 },
        { "SELECT a FROM p WHERE EXISTS (SELECT 1 FROM q WHERE q.k = p.k AND RAND() < 2) ORDER BY a", "1|2|4|5", 18 },
        { "SELECT a FROM p WHERE k + 10 IN (SELECT c FROM q WHERE q.k = p.k AND RAND() < 2) ORDER BY a", "1|2|5", 22 },
    };
    for (const auto& c : cases)
    {
        CheckScans(c.m_sql, c.m_rows, c.m_scanned);
    }
}

// The kept values take their room from the memory manager and give it back
// as the execution ends; where it grants none, every row runs the
// sub-query, with the same rows.
TEST_F(ETVireoSubQueryCostSqlTest, TheKeptValuesLiveInTheMemoryManagersRoomForOneExecution)
{
    const char* const sql = "SELECT a, (SELECT MAX(c) FROM q WHERE q.k = p.k) FROM p";
    const char* const rows = "1|11|2|11|3|-|4|20|5|11|6|-|7|-";
    {
        TestMemoryManagerScope roomy;
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(sql);
        for (int execution = 1; execution <= 2; ++execution)
        {
            SCOPED_TRACE("execution " + std::to_string(execution));
            const int before = *m_q->m_scannedRows;
            EXPECT_EQ(rows, EngineTestHelpers::SqlRunRowsOf(m_engine, *executor));
            EXPECT_EQ(4 * Q_ROWS, *m_q->m_scannedRows - before);
            // The statement and its tree stand; their values are gone.
            EXPECT_EQ(0u, roomy.Get().GetAllocatedMemorySize());
        }
    }
    {
        // Less than the first piece of room a cache asks for.
        TestMemoryManagerScope tight(16384);
        const CostCase computed[] = { { sql, rows, 7 } };
        Check(computed);
        // Each row of p stops at its equal row: 1, 2, then reads all of q.
        CheckScans("SELECT a FROM p WHERE a IN (SELECT c - 9 FROM q WHERE q.k = p.k)", "1|2",
                   1 + 2 + 5 * Q_ROWS);
        EXPECT_EQ(0u, tight.Get().GetAllocatedMemorySize());
    }
}
