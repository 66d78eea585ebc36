#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AEQueryBuildFixture;
using Vireo::TestSqlEngine::TestStatementCorpus;

namespace
{
    struct GroupingRow
    {
        const char* m_sql;
        vireo_uint32 m_groupingCount;
        AEAggregate::OrdinalReferenceMap m_ordinals;
    };

    // Grouped queries and correlated sub-queries built from SQL text, as
    // the statement builder builds them.
    class AEGroupingCompositionTest : public AEQueryBuildFixture
    {
    protected:
        // The grouping list of each row's aggregate has the row's length,
        // every grouping expression stands in the aggregation list, and the
        // ordinal map records positional items at their grouping position.
        template <size_t N>
        void ExpectGroupings(const GroupingRow (&in_rows)[N])
        {
            for (const GroupingRow& row : in_rows)
            {
                SCOPED_TRACE(row.m_sql);
                AutoPtr<AERelationalExpr> query = BuildQuery(row.m_sql);
                const AEAggregate* aggregate = query->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
                ASSERT_NE(nullptr, aggregate);
                ASSERT_NE(nullptr, aggregate->GetGroupingList());
                EXPECT_EQ(row.m_groupingCount, aggregate->GetGroupingList()->GetChildCount());
                EXPECT_EQ(row.m_groupingCount, aggregate->GetAggregationList()->GetChildCount());
                EXPECT_EQ(row.m_ordinals, aggregate->GetGroupingListOrdinalReferenceMap());
            }
        }

        void ExpectCorpusOutcomes(const std::vector<TestStatementCorpus::Entry>& in_entries)
        {
            for (const TestStatementCorpus::Entry& entry : in_entries)
            {
                SCOPED_TRACE(entry.m_sql);
                EXPECT_EQ(entry.m_outcome, Outcome(entry.m_sql));
            }
        }
    };
}

TEST_F(AEGroupingCompositionTest, GroupByLists)
{
    ExpectCorpusOutcomes(TestStatementCorpus::GroupByLists());
}

TEST_F(AEGroupingCompositionTest, ComposedSelectLists)
{
    ExpectCorpusOutcomes(TestStatementCorpus::ComposedSelectLists());
}

TEST_F(AEGroupingCompositionTest, CorrelatedSubQueries)
{
    ExpectCorpusOutcomes(TestStatementCorpus::CorrelatedSubQueries());
}

TEST_F(AEGroupingCompositionTest, GroupingListsAndOrdinalMapsReachTheAggregate)
{
    // Under the default data-engine property 5 ("Y") a repeat is coalesced.
    const GroupingRow rows[] = {
        { "SELECT a, c + 1 FROM T GROUP BY 2, a", 2, { { 0u, 1u } } },
        { "SELECT c, b FROM T GROUP BY c, +2", 2, { { 1u, 1u } } },
        { "SELECT a FROM T GROUP BY a, a", 1, {} },
        { "SELECT a FROM T GROUP BY a, 1", 1, {} },
    };
    ExpectGroupings(rows);
}

TEST_F(AEGroupingCompositionTest, RepeatsStayWhenTheDataEngineKeepsThem)
{
    m_engine.SetDataEngineProperty(5, "N");
    const GroupingRow rows[] = {
        { "SELECT a FROM T GROUP BY a, a", 2, {} },
        { "SELECT a FROM T GROUP BY 1, a, 1", 3, { { 0u, 0u }, { 2u, 0u } } },
    };
    ExpectGroupings(rows);
}

TEST_F(AEGroupingCompositionTest, GroupedStatementDump)
{
    // HAVING registers SUM(c) first; both select items reuse its entry, and
    // the sub-query reads T.a through T's grouping.
    AutoPtr<AERelationalExpr> query = BuildQuery(
        "SELECT a, SUM(c), SUM(c) FROM T GROUP BY a HAVING SUM(c) > (SELECT MAX(x) FROM U WHERE U.a = T.a)");
    const char* const expected = "AEProject\n"
                                 "    AESelect\n"
                                 "        AEAggregate\n"
                                 "            AETable: T\n"
                                 "            AEValueList\n"
                                 "                AEColumn: \"T\".\"a\"\n"
                                 "                AEAggrFunction: SUM ALL\n"
                                 "                    AEColumn: \"T\".\"c\"\n"
                                 "            AEValueList\n"
                                 "                AEProxyColumn: T.a\n"
                                 "        AEComparison: GT\n"
                                 "            AEValueList\n"
                                 "                AEProxyColumn: AEAggregate - column #1\n"
                                 "            AEValueList\n"
                                 "                AEValueSubQuery\n"
                                 "                    AEProject\n"
                                 "                        AEAggregate\n"
                                 "                            AESelect\n"
                                 "                                AETable: U\n"
                                 "                                AEComparison: EQ\n"
                                 "                                    AEValueList\n"
                                 "                                        AEColumn: \"U\".\"a\"\n"
                                 "                                    AEValueList\n"
                                 "                                        AEProxyColumn: T.a\n"
                                 "                            AEValueList\n"
                                 "                                AEAggrFunction: MAX ALL\n"
                                 "                                    AEColumn: \"U\".\"x\"\n"
                                 "                        AEValueList\n"
                                 "                            AERename: EXPR_1\n"
                                 "                                AEProxyColumn: AEAggregate - column #0\n"
                                 "    AEValueList\n"
                                 "        AEProxyColumn: T.a\n"
                                 "        AERename: EXPR_1\n"
                                 "            AEProxyColumn: AEAggregate - column #1\n"
                                 "        AERename: EXPR_2\n"
                                 "            AEProxyColumn: AEAggregate - column #1";
    EXPECT_EQ(expected, AETreeLog::DumpToString(query.Get()).GetAsUTF8());
}
