#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETQueryResult.h"
#include "SQLEngine/Executor/ETResultFixture.h"
#include "SQLEngine/Executor/ETResultSet.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace ETResultTestHelpers;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using Vireo::RUR::IResult;

namespace
{
    const char* const QUERY_RESULT_SITE = "Executor/ETQueryResult";

    class ETQueryResultTest : public ETResultFixture
    {
    protected:
        // One result set per entry, for parameter sets 1, 2, ..., each over
        // a relation "s<set>" of its values.
        void AddSets(ETQueryResult& io_result, const std::vector<std::vector<vireo_int32>>& in_sets,
                     std::vector<RowsRelation*>* out_roots = nullptr)
        {
            for (size_t i = 0; i < in_sets.size(); ++i)
            {
                RowsRelation* root = nullptr;
                SharedPtr<ETQuery> query = Query("s" + std::to_string(i + 1), in_sets[i], &root);
                AutoPtr<ETResultSet> resultSet = ResultSet(query);
                io_result.AddResult(std::move(resultSet), static_cast<vireo_uint32>(i + 1));
                if (nullptr != out_roots)
                {
                    out_roots->push_back(root);
                }
            }
        }

        static std::vector<vireo_uint32> SourceSetsWhileWalking(ETQueryResult& io_result)
        {
            std::vector<vireo_uint32> sets;
            io_result.Reset();
            do
            {
                vireo_uint32 set = 0;
                if (io_result.GetSourceParameterSet(set))
                {
                    sets.push_back(set);
                }
            } while (io_result.Next());
            return sets;
        }
    };
}

TEST_F(ETQueryResultTest, NoResultIsNoResultInEitherMode)
{
    for (bool coalesce : { false, true })
    {
        SCOPED_TRACE(coalesce);
        ETQueryResult result(coalesce);
        vireo_uint32 set = 7;
        EXPECT_EQ(0, result.GetResultsCount());
        EXPECT_EQ(nullptr, result.GetCurrentResult());
        EXPECT_FALSE(result.Next());
        EXPECT_FALSE(result.GetSourceParameterSet(set));
        EXPECT_EQ(7u, set);
        ExpectInvalidArgumentAt([&] { result.AddResult(AutoPtr<ETResultSet>(), 1); }, QUERY_RESULT_SITE);
    }
}

TEST_F(ETQueryResultTest, SeparateResultsComeOnePerSet)
{
    ETQueryResult result(false);
    AddSets(result, { { 1 }, { 2 }, { 3 } });
    EXPECT_EQ(3, result.GetResultsCount());
    EXPECT_EQ((std::vector<vireo_uint32>{ 1, 2, 3 }), SourceSetsWhileWalking(result));
    EXPECT_EQ(nullptr, result.GetCurrentResult());
    EXPECT_FALSE(result.Next());

    result.Reset();
    for (vireo_int32 expected : { 1, 2, 3 })
    {
        IResult* current = result.GetCurrentResult();
        ASSERT_NE(nullptr, current);
        current->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        ASSERT_TRUE(current->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
        IntegerCell cell = MakeIntegerCell();
        current->RetrieveData(0, cell.m_data.Get(), 0, -1);
        EXPECT_EQ(expected, cell.Value());
        current->CloseCursor();
        result.Next();
    }
}

// Rows of every set in turn, each set's cursor closed as its rows run out.
TEST_F(ETQueryResultTest, CoalescedResultsAreOneResultOverEverySet)
{
    ETQueryResult result(true);
    AddSets(result, { { 10, 11 }, {}, { 30 } });
    EXPECT_EQ(1, result.GetResultsCount());
    vireo_uint32 set = 0;
    EXPECT_FALSE(result.GetSourceParameterSet(set));
    IResult* coalesced = result.GetCurrentResult();
    ASSERT_NE(nullptr, coalesced);
    EXPECT_EQ(1, coalesced->GetSelectColumns()->GetColumnCount());
    EXPECT_EQ(Vireo::RUR::RESULT_SET, coalesced->GetResultType());
    EXPECT_EQ(85, coalesced->GetExecutedSQLInfo().m_dynamicFunctionCode);

    coalesced->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    std::vector<vireo_int32> rows;
    IntegerCell cell = MakeIntegerCell();
    while (coalesced->Move(Vireo::RUR::RUR_DIR_NEXT, 0))
    {
        coalesced->RetrieveData(0, cell.m_data.Get(), 0, -1);
        rows.push_back(cell.Value());
        m_journal.push_back("row " + std::to_string(rows.back()));
    }
    EXPECT_EQ((std::vector<vireo_int32>{ 10, 11, 30 }), rows);
    EXPECT_FALSE(coalesced->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
    EXPECT_EQ((Journal{ "s1 open 0", "s1 move 2 0", "row 10", "s1 move 2 0", "row 11", "s1 move 2 0", "s1 close",
                        "s2 open 0", "s2 move 2 0", "s2 close", "s3 open 0", "s3 move 2 0", "row 30", "s3 move 2 0",
                        "s3 close" }),
              m_journal);
    // Past the end the coalesced result is no longer current.
    EXPECT_EQ(nullptr, result.GetCurrentResult());
    EXPECT_FALSE(result.Next());

    ExpectAssertion([&] { coalesced->Move(static_cast<Vireo::RUR::RURDirection>(0), 0); },
                    "RUR_DIR_NEXT == in_direction");
    ExpectAssertion([&] { coalesced->SetCursorType(static_cast<Vireo::RUR::RURCursorType>(1)); },
                    "RUR_FORWARD_ONLY == in_cursorType");
    ExpectInvalidOperationAt([&] { coalesced->BulkFetch(1, {}); }, "BulkFetch", QUERY_RESULT_SITE);
}

// Closing reaches every set, also those not opened yet.
TEST_F(ETQueryResultTest, ClosingTheCoalescedResultClosesEverySet)
{
    ETQueryResult result(true);
    AddSets(result, { { 1 }, { 2 } });
    IResult* coalesced = result.GetCurrentResult();
    coalesced->SetFetchRowsetSize(10);
    coalesced->SetDataNeeded(0, false);
    EXPECT_TRUE(coalesced->GetDataNeeded(0));
    coalesced->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    EXPECT_TRUE(coalesced->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
    coalesced->MarkCell(0);
    coalesced->CloseCursor();
    EXPECT_EQ((Journal{ "s1 open 0", "s1 move 2 0", "s1 mark 0", "s1 close", "s2 close" }), m_journal);
}

TEST_F(ETQueryResultTest, ACoalescedSingleResultKeepsItsSet)
{
    ETQueryResult result(true);
    AddSets(result, { { 1 } });
    EXPECT_EQ((std::vector<vireo_uint32>{ 1 }), SourceSetsWhileWalking(result));
}

// The sum must fit the 32-bit count the RUR layer reports.
TEST_F(ETQueryResultTest, TheCoalescedRowCountIsTheSumWithinThirtyTwoBits)
{
    const vireo_uint64 NONE = ~0ull;
    const struct
    {
        std::vector<vireo_uint64> m_counts;
        bool m_known;
        vireo_uint64 m_sum;
    } cases[] = {
        { { 10, 20 }, true, 30 },
        { { 4294967295ull, 1 }, false, 0 },
        { { 4294967294ull, 1 }, true, 4294967295ull },
        { { 5, NONE }, false, 0 },
        { { 0 }, true, 0 },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(testing::PrintToString(row.m_counts));
        ETQueryResult result(true);
        std::vector<RowsRelation*> roots;
        AddSets(result, std::vector<std::vector<vireo_int32>>(row.m_counts.size()), &roots);
        for (size_t i = 0; i < roots.size(); ++i)
        {
            roots[i]->m_knowsRowCount = (NONE != row.m_counts[i]);
            roots[i]->m_rowCount = row.m_counts[i];
        }
        IResult* coalesced = result.GetCurrentResult();
        vireo_uint64 sum = 12345;
        EXPECT_EQ(row.m_known, coalesced->GetRowCount(sum));
        EXPECT_EQ(row.m_known ? row.m_sum : 12345u, sum);
    }
}

TEST_F(ETQueryResultTest, ResultSetsOfOtherColumnsAreRefused)
{
    for (bool coalesce : { false, true })
    {
        SCOPED_TRACE(coalesce);
        ETQueryResult result(coalesce);
        AddSets(result, { {} });
        ExpectInvalidArgumentAt([&] { result.AddResult(ResultSet(Query("wide", {}), { "a", "b" }), 2); },
                                QUERY_RESULT_SITE);
        AutoPtr<AEQuery> text = AlgebraicQuery({ Vireo::TestSqlEngine::TypedColumn("a", 12 /* SQL_VARCHAR */) });
        AutoPtr<ETResultSet> textResult(new ETResultSet(text.Relinquish(), true, Query("text", {})));
        ExpectInvalidArgumentAt([&] { result.AddResult(std::move(textResult), 2); }, QUERY_RESULT_SITE);
        AddSets(result, { {} });
        EXPECT_EQ(coalesce ? 1 : 2, result.GetResultsCount());
    }
}

// 65,534 results at most, so that the count stays below 65,535.
TEST_F(ETQueryResultTest, TheResultAfterTheLimitIsRefused)
{
    ETQueryResult result(false);
    AutoPtr<AEQuery> shared = AlgebraicQuery();
    SharedPtr<ETQuery> tree = Query("r", {});
    for (vireo_uint32 set = 1; set <= 65534; ++set)
    {
        result.AddResult(AutoPtr<ETResultSet>(new ETResultSet(shared.Get(), false, tree)), set);
    }
    EXPECT_EQ(65534, result.GetResultsCount());
    ExpectInvalidOperationAt(
        [&] { result.AddResult(AutoPtr<ETResultSet>(new ETResultSet(shared.Get(), false, tree)), 65535); },
        "AddResult", QUERY_RESULT_SITE);
    EXPECT_EQ(65534, result.GetResultsCount());
}
