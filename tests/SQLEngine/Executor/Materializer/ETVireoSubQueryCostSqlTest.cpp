// What correlated sub-queries cost under the default materializer, counted
// in the rows their scans of q read: a filter's conjuncts that run a
// sub-query after the cheap ones, and a filter's AND stopping at UNKNOWN.
// Over p(a INTEGER, k INTEGER, b VARCHAR) and q(k INTEGER, c INTEGER), four
// rows of q.

#include <string>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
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
                SCOPED_TRACE(c.m_sql);
                const int before = *m_q->m_scannedRows;
                EXPECT_EQ(c.m_rows, Rows(c.m_sql));
                const int scanned = *m_q->m_scannedRows - before;
                EXPECT_EQ(c.m_runs * Q_ROWS, scanned);
            }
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
