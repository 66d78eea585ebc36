/*
 * Drives ETRowCountResult through its two phases: counts are recorded and erased per parameter
 * set, then Freeze turns the object into a collection that is walked with GetCurrentResult and
 * Next. Frozen builds such a result from a list of outcomes, and Walk renders what it reports as
 * strings, so the table test can compare whole walks. The other tests step the cursor by hand,
 * call methods in the wrong phase or past the end, and check which cell and cursor operations are
 * refused.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETRowCountResult.h"
#include "Support/SqlData.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;

namespace
{
    // One outcome of a parameter set as the factory records it.
    struct Outcome
    {
        enum Kind
        {
            COUNT,
            NO_COUNT,
            FAILED,
            // Recorded, then erased for its error status.
            ERASED
        };

        Kind m_kind;
        vireo_uint64 m_count;
    };

    Outcome Count(vireo_uint64 in_count)
    {
        return Outcome{ Outcome::COUNT, in_count };
    }

    const Outcome NO_COUNT = { Outcome::NO_COUNT, 0 };
    const Outcome FAILED = { Outcome::FAILED, 0 };
    // The 7 is recorded before it is erased, so a count that survived would show: { FAILED,
    // Count(2), ERASED } would sum to 9 instead of 2.
    const Outcome ERASED = { Outcome::ERASED, 7 };

    class ETRowCountResultTest : public ::testing::Test
    {
    protected:
        // A frozen result over the outcomes, as GetResults leaves it.
        std::unique_ptr<ETRowCountResult> Frozen(const std::vector<Outcome>& in_outcomes, bool in_aggregate)
        {
            std::unique_ptr<ETRowCountResult> result(new ETRowCountResult(
                static_cast<vireo_uint32>(in_outcomes.size()), in_aggregate, m_info));
            for (vireo_uint32 i = 0; i < in_outcomes.size(); ++i)
            {
                const Outcome& outcome = in_outcomes[i];
                // A failed set gets no call at all, so its record stays as the constructor left
                // it.
                if (Outcome::FAILED != outcome.m_kind)
                {
                    result->AddRowCount(i, outcome.m_count, Outcome::NO_COUNT != outcome.m_kind);
                }
            }
            // Erases only after every count is in. The index is i - 1 because an unsigned i tested
            // with i >= 0 would never end the loop; three outcomes are visited as 2, 1, 0.
            for (vireo_uint32 i = static_cast<vireo_uint32>(in_outcomes.size()); 0 < i; --i)
            {
                if (Outcome::ERASED == in_outcomes[i - 1].m_kind)
                {
                    result->EraseRowCount(i - 1);
                }
            }
            // Has to come last: once frozen, the result refuses AddRowCount and EraseRowCount.
            result->Freeze();
            return result;
        }

        // Every result the collection walks from a reset: "set <n> count
        // <c>", "set <n> no count", and for an aggregate "all count <c>" or
        // "all no count".
        static std::vector<std::string> Walk(ETRowCountResult& io_result)
        {
            std::vector<std::string> seen;
            io_result.Reset();
            // After Reset the first result is already current, so it is read before the first
            // Next; calling Next first would skip it.
            do
            {
                Vireo::RUR::IResult* current = io_result.GetCurrentResult();
                // Reached at once when no set has a result to report, which gives an empty walk.
                if (nullptr == current)
                {
                    break;
                }
                // The collection hands out itself as the current result, so moving its cursor
                // changes what an earlier returned pointer reports.
                EXPECT_EQ(&io_result, current);
                vireo_uint32 set = 0;
                // An aggregate belongs to no single set and returns false here. Set numbers start
                // at 1, while AddRowCount takes indexes from 0.
                const std::string who =
                    io_result.GetSourceParameterSet(set) ? "set " + std::to_string(set) : std::string("all");
                // Starts far from the usual counts, so a GetRowCount that returned true without
                // writing would not pass for a 0.
                vireo_uint64 count = UINT64_MAX;
                const bool hasCount = current->GetRowCount(count);
                EXPECT_EQ(hasCount, current->HasRowCount());
                seen.push_back(who + (hasCount ? " count " + std::to_string(count) : " no count"));
            } while (io_result.Next());
            return seen;
        }

        // Each result gives back this very object from GetExecutedSQLInfo, so it must outlive the
        // results.
        Vireo::RUR::ExecutedSQLInfo m_info;
    };
}

TEST_F(ETRowCountResultTest, ReportsPerSetOrSummedCounts)
{
    struct Case
    {
        const char* m_name;
        std::vector<Outcome> m_outcomes;
        bool m_aggregate;
        std::vector<std::string> m_walk;
        // An aggregate is one result even if all its sets failed. Per set, only sets with a record
        // left are counted: { ERASED, Count(4), NO_COUNT } gives 2.
        vireo_uint16 m_resultsCount;
    };
    // One set without a count makes the whole sum unknown, whereas failed and erased sets are just
    // left out. The overflow rows sit on either side of the limit: UINT64_MAX - 1 plus 1 still
    // fits, and one more turns the sum into no count.
    const std::vector<Case> cases = {
        { "sum", { Count(3), Count(0), Count(5) }, true, { "all count 8" }, 1 },
        { "sum with a set without count", { Count(3), NO_COUNT, Count(5) }, true, { "all no count" }, 1 },
        { "sum overflowing 64 bits", { Count(UINT64_MAX - 1), Count(1), Count(1) }, true, { "all no count" }, 1 },
        { "sum reaching the largest value", { Count(UINT64_MAX - 1), Count(1) }, true,
          { "all count " + std::to_string(UINT64_MAX) }, 1 },
        { "sum over failed sets only", { FAILED, ERASED }, true, { "all count 0" }, 1 },
        { "sum leaves out failed and erased sets", { FAILED, Count(2), ERASED }, true, { "all count 2" }, 1 },
        { "per set, the second failed", { Count(1), FAILED, Count(1) }, false, { "set 1 count 1", "set 3 count 1" },
          2 },
        { "per set, an erased count is not reported", { ERASED, Count(4), NO_COUNT }, false,
          { "set 2 count 4", "set 3 no count" }, 2 },
        { "per set, every set failed", { FAILED, ERASED }, false, {}, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<ETRowCountResult> result = Frozen(c.m_outcomes, c.m_aggregate);
        EXPECT_EQ(c.m_resultsCount, result->GetResultsCount());
        EXPECT_EQ(c.m_walk, Walk(*result));
        EXPECT_EQ(Vireo::RUR::ROW_COUNT, result->GetResultType());
        EXPECT_EQ(nullptr, result->GetSelectColumns());
        EXPECT_EQ(result.get(), result->GetAsRowCountResult());
        EXPECT_EQ(&m_info, &result->GetExecutedSQLInfo());
    }
}

TEST_F(ETRowCountResultTest, NextStopsOnTheLastResultAndAnAggregateEndsAfterOne)
{
    std::unique_ptr<ETRowCountResult> perSet = Frozen({ Count(1), FAILED, Count(3) }, false);
    vireo_uint32 set = 0;
    ASSERT_TRUE(perSet->GetSourceParameterSet(set));
    EXPECT_EQ(1u, set);
    EXPECT_TRUE(perSet->Next());
    EXPECT_FALSE(perSet->Next());
    ASSERT_TRUE(perSet->GetSourceParameterSet(set));
    EXPECT_EQ(3u, set) << "a further Next leaves the cursor on the last result";
    EXPECT_EQ(perSet.get(), perSet->GetCurrentResult());

    // Unlike the per-set cursor, which stays on its last result, the aggregate's moves past its
    // only one, leaving no current result until Reset.
    std::unique_ptr<ETRowCountResult> sum = Frozen({ Count(3), Count(0), Count(5) }, true);
    EXPECT_FALSE(sum->GetSourceParameterSet(set));
    EXPECT_FALSE(sum->Next());
    EXPECT_EQ(nullptr, sum->GetCurrentResult());
    sum->Reset();
    EXPECT_EQ(sum.get(), sum->GetCurrentResult());
}

TEST_F(ETRowCountResultTest, CollectingAndReadingPhasesRefuseEachOther)
{
    ETRowCountResult result(2, false, m_info);
    ExpectInvalidOperation([&] { result.GetResultsCount(); }, "GetResultsCount");
    ExpectInvalidOperation([&] { result.Next(); }, "Next");
    // With two sets the valid indexes are 0 and 1, so 2 is the first one refused.
    ExpectAssertion([&] { result.AddRowCount(2, 1, true); }, "in_parameterSet < m_rowCounts.size()");
    ExpectAssertion([&] { result.EraseRowCount(2); }, "in_parameterSet < m_rowCounts.size()");
    vireo_uint64 count = 0;
    // The cursor starts on the first set, for which nothing has been recorded yet.
    ExpectAssertion([&] { result.GetRowCount(count); }, "State::UNKNOWN == record.first");
    result.AddRowCount(1, 6, true);
    result.Reset();
    EXPECT_TRUE(result.GetRowCount(count)) << "Reset skips the unknown first set in either phase";
    EXPECT_EQ(6u, count);

    result.Freeze();
    // A second Freeze is accepted and changes nothing.
    result.Freeze();
    EXPECT_EQ(1u, result.GetResultsCount());
    ExpectInvalidOperation([&] { result.AddRowCount(0, 1, true); }, "AddRowCount");
    ExpectInvalidOperation([&] { result.EraseRowCount(1); }, "EraseRowCount");
    EXPECT_FALSE(result.Next());

    std::unique_ptr<ETRowCountResult> failed = Frozen({ FAILED }, false);
    EXPECT_EQ(nullptr, failed->GetCurrentResult());
    // With its only set failed, the cursor already stands past the end, so there is no record to
    // read.
    ExpectAssertion([&] { failed->GetRowCount(count); }, "m_currentResult < m_rowCounts.size()");
}

TEST_F(ETRowCountResultTest, HasNoCellsOrCursor)
{
    std::unique_ptr<ETRowCountResult> result = Frozen({ Count(1) }, false);
    Vireo::RUR::IResult& asResult = *result;
    ExpectInvalidOperation([&] { asResult.MarkCell(0); }, "MarkCell");
    ExpectInvalidOperation([&] { asResult.Move(Vireo::RUR::RUR_DIR_NEXT, 1); }, "Move");
    ExpectInvalidOperation([&] { asResult.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY); }, "SetCursorType");
    ExpectInvalidOperation([&] { asResult.RetrieveData(0, nullptr, 0, -1); }, "RetrieveData");
    // Closing is the one cursor call here that is accepted, and it does nothing the test could
    // observe.
    asResult.CloseCursor();

    std::unique_ptr<ETRowCountResult> sum = Frozen({ Count(1) }, true);
    // Moves the aggregate's cursor off 0, which is the only position its count can be read from.
    EXPECT_FALSE(sum->Next());
    vireo_uint64 count = 0;
    ExpectAssertion([&] { sum->GetRowCount(count); }, "0 == m_currentResult");
}
