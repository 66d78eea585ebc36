/*
 * Checks the row counting, flag keeping and refusals of the simple result set, the known and
 * unknown states of a row count, and the walking and ownership rules of a results list.
 * FakeResultSet scripts what the fetch hooks answer and exposes the row number and started flag
 * kept by its base class, so the tests see how Move, BulkFetch and CloseCursor change them.
 * NamedCount holds a shared counter up while it lives, which shows when the list frees its
 * results. Refused operations are matched as errors through ExpectError, broken preconditions as
 * text through AssertionText.
 */
#include <sql.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ErrorExpectations.h"
#include "RUR/IColumns.h"
#include "RUR/RURResults.h"
#include "RUR/RURSimpleResultSet.h"
#include "RUR/RURSimpleRowCountResult.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::AssertionText;
using RURTestHelpers::ExpectError;
using RURTestHelpers::ExpectedError;

namespace
{
    // The SQL state and component are fixed here, so a test states just the message key and
    // parameters it expects.
    ExpectedError Refusal(const char* in_key, std::vector<std::string> in_params = {})
    {
        return { "HY000", RUR_ERROR, in_key, in_params };
    }

    // Columns that only have a count.
    class CountedColumns : public IColumns
    {
    public:
        explicit CountedColumns(vireo_uint16 in_count) : m_count(in_count)
        {
        }
        IColumn* GetColumn(vireo_uint16) const override
        {
            return nullptr;
        }
        vireo_uint16 GetColumnCount() const override
        {
            return m_count;
        }
        void LogColumns(ILogger*) const override
        {
        }

        // Public so that a test can change the count after the result set is built, as the
        // data-needed test does when it goes from 5 columns to 2.
        vireo_uint16 m_count;
    };

    // A row set of m_rows rows that delivers bulk fetches as scripted.
    class FakeResultSet : public RURSimpleResultSet
    {
    public:
        explicit FakeResultSet(vireo_uint16 in_columns) : m_columns(in_columns)
        {
        }

        bool RetrieveData(vireo_uint16, SqlData*, vireo_int32, vireo_int32) override
        {
            return false;
        }
        bool HasRowCount() override
        {
            return false;
        }
        // Hands out the address of a member: the fake keeps ownership, and the pointer is valid no
        // longer than the fake.
        IColumns* GetSelectColumns() override
        {
            return &m_columns;
        }

        vireo_uint32 CurrentRow() const
        {
            return m_currentRow;
        }

        bool Started() const
        {
            return m_hasStartedFetch;
        }

        // One answer is used up per accepted bulk fetch, front first. A test must script at least
        // as many as it fetches, since front() on an empty vector is undefined.
        std::vector<vireo_uint32> m_bulkAnswers;
        vireo_uint32 m_rows = 0;
        // Counts the calls to MoveToNextRow, including those past the last row, until the cursor
        // is closed.
        vireo_uint32 m_moves = 0;
        int m_closes = 0;
        bool m_refuseBulk = false;
        CountedColumns m_columns;

    protected:
        void DoCloseCursor() override
        {
            ++m_closes;
            // Rewinds the script, so that a Move after CloseCursor finds the rows again.
            m_moves = 0;
        }

        vireo_uint32 DoBulkFetch(vireo_uint32 in_rowsetSize,
                                 const std::vector<IBulkProcessor*>& in_processors) override
        {
            // Hands over to the base class's own implementation, from which the bulk test expects
            // a FuncNotSupported error.
            if (m_refuseBulk)
            {
                return RURSimpleResultSet::DoBulkFetch(in_rowsetSize, in_processors);
            }
            const vireo_uint32 answer = m_bulkAnswers.front();
            m_bulkAnswers.erase(m_bulkAnswers.begin());
            return answer;
        }

        bool MoveToNextRow() override
        {
            // With m_rows at 2 the counter gives 1, 2, 3, so the answers are true, true, false,
            // and further calls stay false.
            return ++m_moves <= m_rows;
        }
    };

    // Knows its name for the walks over a results list.
    class NamedCount : public RURSimpleRowCountResult
    {
    public:
        NamedCount(const char* in_name, int* io_alive) :
            RURSimpleRowCountResult(0U),
            m_name(in_name),
            m_alive(io_alive)
        {
            ++*m_alive;
        }
        ~NamedCount() override
        {
            --*m_alive;
        }

        std::string m_name;
        // Points to a counter owned by the test. It must outlive this object because the
        // destructor writes to it, so the tests declare it outside the block that holds the list.
        int* m_alive;
    };

    // dynamic_cast passes a null pointer through, so an empty list and a position past the end
    // both read as "null".
    std::string Current(RURResults& in_results)
    {
        NamedCount* current = dynamic_cast<NamedCount*>(in_results.GetCurrentResult());
        return (nullptr == current) ? "null" : current->m_name;
    }
}

TEST(RURSimpleResultSet, MoveCountsRowsAndRefusesOtherDirections)
{
    FakeResultSet result(3);
    result.m_rows = 2;
    EXPECT_EQ(RESULT_SET, result.GetResultType());
    EXPECT_TRUE(result.Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ(0U, result.CurrentRow());
    // The offset has no effect on a move to the next row: 99 still advances by one.
    EXPECT_TRUE(result.Move(RUR_DIR_NEXT, 99));
    EXPECT_FALSE(result.Move(RUR_DIR_NEXT, 0));
    EXPECT_FALSE(result.Move(RUR_DIR_NEXT, 0));
    // The four moves gave rows 0, 1, 2 and 3. The two that found no row advanced the number as
    // well, so it is not held at the last row.
    EXPECT_EQ(3U, result.CurrentRow());

    ExpectError([&] { result.Move(static_cast<RURDirection>(1), 0); },
                Refusal("ResultSetTraverseDirNotSupported", { "1" }));
    ExpectError([&] { result.Move(static_cast<RURDirection>(-3), 0); },
                Refusal("ResultSetTraverseDirNotSupported", { "-3" }));
    // A refused direction leaves the row number as it was.
    EXPECT_EQ(3U, result.CurrentRow());

    result.CloseCursor();
    EXPECT_EQ(1, result.m_closes);
    EXPECT_FALSE(result.Started());
    EXPECT_EQ(0U, result.CurrentRow());
    // The first move after a close lands on row 0 again instead of adding one, because closing
    // also cleared the started flag.
    EXPECT_TRUE(result.Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ(0U, result.CurrentRow());
}

TEST(RURSimpleResultSet, BulkFetchEndsOnTheLastRowDelivered)
{
    FakeResultSet result(3);
    result.m_bulkAnswers = { 10, 10, 0 };
    const std::vector<IBulkProcessor*> processors;
    // Row numbers start at 0, so 10 rows end on row 9 and 10 more on row 19. The fetch that
    // delivers nothing still steps one past the last row, to 20.
    const vireo_uint32 expectedRows[] = { 9, 19, 20 };
    for (vireo_uint32 expected : expectedRows)
    {
        result.BulkFetch(10, processors);
        EXPECT_EQ(expected, result.CurrentRow());
    }

    FakeResultSet refusing(3);
    refusing.m_refuseBulk = true;
    ExpectError([&] { refusing.BulkFetch(10, processors); }, Refusal("FuncNotSupported"));
    // The fetch counts as started although it threw.
    EXPECT_TRUE(refusing.Started());
    std::set<vireo_uint32> columns = { 1, 2 };
    EXPECT_FALSE(refusing.IsBulkFetchSupported(columns));
    // The refusal must not remove columns from the caller's set.
    EXPECT_EQ(2U, columns.size());
}

TEST(RURSimpleResultSet, RowNumberIsThirtyTwoBits)
{
    FakeResultSet result(1);
    // Starting at row 0, 0xFFFFFFFF rows end on row 0xFFFFFFFE, and one more row reaches the
    // largest 32-bit value without wrapping.
    result.m_bulkAnswers = { 0xFFFFFFFFU, 1 };
    const std::vector<IBulkProcessor*> processors;
    result.BulkFetch(0xFFFFFFFFU, processors);
    EXPECT_EQ(0xFFFFFFFEU, result.CurrentRow());
    result.BulkFetch(1, processors);
    EXPECT_EQ(0xFFFFFFFFU, result.CurrentRow());
}

TEST(RURSimpleResultSet, CursorTypeAndCellMarking)
{
    FakeResultSet result(1);
    result.SetCursorType(RUR_FORWARD_ONLY);
    result.SetCursorType(RUR_FORWARD_ONLY);
    ExpectError([&] { result.SetCursorType(static_cast<RURCursorType>(2)); },
                Refusal("CursorTypeNotSupported", { "2" }));
    ExpectError([&] { result.MarkCell(0); }, Refusal("CellmarkingNotSupported"));
    result.SetFetchRowsetSize(50);
}

TEST(RURSimpleResultSet, DataNeededFlagsFollowTheColumnCount)
{
    FakeResultSet result(5);
    EXPECT_FALSE(result.GetDataNeeded(2));
    result.SetDataNeeded(2, true);
    // Runs two past the five columns: reading flags 5 and 6 answers false, whereas setting flag 5
    // below asserts.
    for (vireo_uint16 column = 0; column < 7; ++column)
    {
        SCOPED_TRACE(column);
        EXPECT_EQ(2 == column, result.GetDataNeeded(column));
    }
    result.SetDataNeeded(4, true);
    result.SetDataNeeded(2, false);
    EXPECT_FALSE(result.GetDataNeeded(2));
    EXPECT_TRUE(result.GetDataNeeded(4));
    EXPECT_NE(std::string::npos, AssertionText([&] { result.SetDataNeeded(5, true); })
                                     .find("m_dataNeededColumns.size() > in_column"));
    // Shrunk columns drop the flags beyond them.
    result.m_columns.m_count = 2;
    EXPECT_NE("no assertion", AssertionText([&] { result.SetDataNeeded(6, true); }));
    // Column 4 was flagged while there were five columns. With two left it reads false and does
    // not assert.
    EXPECT_FALSE(result.GetDataNeeded(4));
}

TEST(RURRowCountResult, RefusesEveryCursorOperation)
{
    RURSimpleRowCountResult result(5U);
    const ExpectedError notOnCount =
        Refusal("CannotPerformCursorOrDataRetrievalOperationOnRowCountResult");
    ExpectError([&] { result.CloseCursor(); }, notOnCount);
    ExpectError([&] { result.SetDataNeeded(0, true); }, notOnCount);
    ExpectError([&] { result.GetDataNeeded(0); }, notOnCount);
    ExpectError([&] { result.RetrieveData(0, nullptr, 0, -1); }, notOnCount);
    ExpectError([&] { result.SetCursorType(RUR_FORWARD_ONLY); }, notOnCount);
    ExpectError([&] { result.SetFetchRowsetSize(1); }, notOnCount);
    ExpectError([&] { result.Move(RUR_DIR_NEXT, 0); }, notOnCount);
    // Cell marking and bulk fetching are refused with keys of their own, not with the row count
    // message.
    ExpectError([&] { result.MarkCell(0); }, Refusal("CellmarkingNotSupported"));
    ExpectError([&] { result.BulkFetch(1, std::vector<IBulkProcessor*>()); },
                Refusal("FuncNotSupported"));
    EXPECT_EQ(ROW_COUNT, result.GetResultType());
    EXPECT_EQ(nullptr, result.GetSelectColumns());
    std::set<vireo_uint32> columns;
    EXPECT_FALSE(result.IsBulkFetchSupported(columns));
}

TEST(RURSimpleRowCountResult, AllBitsSetIsUnknown)
{
    const struct
    {
        const char* m_name;
        vireo_uint32 m_count;
        bool m_known;
    } cases[] = { { "unknown", 0xFFFFFFFFU, false },
                  { "zero", 0, true },
                  { "largest known", 0xFFFFFFFEU, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        RURSimpleRowCountResult result(c.m_count);
        EXPECT_EQ(c.m_known, result.HasRowCount());
        // 77 is a marker: an unknown count must return false and leave the caller's variable
        // untouched.
        vireo_uint64 count = 77;
        EXPECT_EQ(c.m_known, result.GetRowCount(count));
        EXPECT_EQ(c.m_known ? c.m_count : 77U, count);
    }
    // One more than 32 bits can hold; a count cut to 32 bits would come back as 0.
    RURSimpleRowCountResult wide(0x100000000ULL, true);
    vireo_uint64 count = 0;
    EXPECT_TRUE(wide.GetRowCount(count));
    EXPECT_EQ(0x100000000ULL, count);
    // The flag decides, not the number: a count of 3 marked as not known is reported as missing.
    wide.SetRowCount(3, false);
    EXPECT_FALSE(wide.HasRowCount());
}

TEST(RURResults, WalkEraseAndReset)
{
    int alive = 0;
    {
        // The list takes ownership of the pointers and empties the vector, so the caller has
        // nothing left to delete.
        std::vector<IResult*> three = { new NamedCount("A", &alive), new NamedCount("B", &alive),
                                        new NamedCount("C", &alive) };
        RURResults results(three);
        EXPECT_TRUE(three.empty());
        EXPECT_EQ(3, results.GetResultsCount());
        EXPECT_EQ("A", Current(results));
        EXPECT_TRUE(results.Next());
        // The walk stands on B at index 1. Erasing A moves B to index 0 and C to index 1, and the
        // position stays at 1, so C becomes current and B is passed over.
        results.EraseResult(0);
        EXPECT_EQ(2, alive);
        EXPECT_EQ("C", Current(results));
        // An index beyond the two remaining results is accepted without an error.
        results.EraseResult(7);
        EXPECT_FALSE(results.Next());
        EXPECT_EQ("null", Current(results));
        // Past the end there is no result to ask, so the marker 9 must survive the call.
        vireo_uint32 paramSet = 9;
        EXPECT_FALSE(results.GetSourceParameterSet(paramSet));
        EXPECT_EQ(9U, paramSet);
        EXPECT_FALSE(results.Next());
        results.Reset();
        // Reset goes back to index 0, which is B now that A is erased.
        EXPECT_EQ("B", Current(results));
        EXPECT_TRUE(results.Next());
        EXPECT_FALSE(results.Next());
        EXPECT_FALSE(results.Next());
    }
    EXPECT_EQ(0, alive);
}

TEST(RURResults, ParameterSetsAndAdding)
{
    int alive = 0;
    {
        // The constructor argument creates no results: the list starts without a current one.
        RURResults results(4U);
        vireo_uint32 paramSet = 9;
        EXPECT_EQ("null", Current(results));
        EXPECT_FALSE(results.Next());
        EXPECT_FALSE(results.GetSourceParameterSet(paramSet));

        results.AddResult(new NamedCount("zero", &alive));
        results.AddResult(AutoPtr<IResult>(new NamedCount("five", &alive)), 5);
        std::vector<RURResults::Record*> records = { new RURResults::Record(
            AutoPtr<IResult>(new NamedCount("six", &alive)), 6) };
        results.AddResults(records);
        EXPECT_TRUE(records.empty());

        // Here a result is current, so the output is written: 9 becomes 0. The answer is still
        // false, as this result was added without a parameter set.
        EXPECT_FALSE(results.GetSourceParameterSet(paramSet));
        EXPECT_EQ(0U, paramSet);
        results.Next();
        EXPECT_TRUE(results.GetSourceParameterSet(paramSet));
        EXPECT_EQ(5U, paramSet);
        results.Next();
        EXPECT_TRUE(results.GetSourceParameterSet(paramSet));
        EXPECT_EQ(6U, paramSet);

        // A null result is refused, and the list still owns what it had.
        EXPECT_NE(std::string::npos,
                  AssertionText([&] { results.AddResult(AutoPtr<IResult>(), 1); })
                      .find("!Result.IsNull()"));
        std::vector<IResult*> withNull = { new NamedCount("x", &alive), nullptr,
                                           new NamedCount("y", &alive) };
        // The null in the middle refuses the whole batch. Five counts are alive before the call
        // and three after it, so both x and y are freed and neither joins the list.
        EXPECT_NE("no assertion", AssertionText([&] { results.AddResults(withNull); }));
        EXPECT_EQ(3, alive);
        EXPECT_EQ(3, results.GetResultsCount());

        results.Clear();
        EXPECT_EQ(0, alive);
        EXPECT_EQ(0, results.GetResultsCount());
        EXPECT_EQ("null", Current(results));
    }
    // Clear has already freed the results; a second deletion by the destructor would push the
    // counter below zero.
    EXPECT_EQ(0, alive);
}
