/*
 * Drives a result set over a scripted in-memory relation and checks what reaches that relation and
 * what comes back. SetCursorType opens the root, Move steps it, RetrieveData reads the current row
 * and CloseCursor closes it, so the tests keep to that order except where they provoke a refusal.
 * The relation writes its calls to the fixture's journal, which some tests compare whole, so an
 * extra or missing call fails them as surely as a wrong one. The last test needs no engine: it
 * fills a results collection with stubs and checks counting, stepping and deletion.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumns.h"
#include "RUR/RURException.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETResultFixture.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETResults.h"
#include "Support/LocalizableDiagnostic.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace ETResultTestHelpers;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidOperationAt;
using Vireo::RUR::IResult;
using Vireo::RUR::IResults;

namespace
{
    const char* const RESULT_SET_SITE = "Executor/ETResultSet";

    class ETResultSetTest : public ETResultFixture
    {
    };

    // Adds nothing to the base class, whose own invalid flag the test clears and reads back.
    class ResultSetListener : public ETCacheInvalidationListener
    {
    };

    // A collection of a fixed number of results that tells when it dies.
    class CountedResults : public IResults
    {
    public:
        CountedResults(vireo_uint16 in_count, int& io_destroyed) : m_count(in_count), m_destroyed(io_destroyed)
        {
        }

        ~CountedResults() override
        {
            // The counter belongs to the test and is held by reference, so it has to outlive every
            // stub.
            ++m_destroyed;
        }

        IResult* GetCurrentResult() override
        {
            return nullptr;
        }

        vireo_uint16 GetResultsCount() override
        {
            // The count is merely claimed, with no results behind it, so a test can come close to
            // the 16-bit limit at no cost.
            return m_count;
        }

        bool Next() override
        {
            // Having no further result of its own, a stub makes the owning collection go on to the
            // next stub.
            return false;
        }

        void Reset() override
        {
        }

    private:
        vireo_uint16 m_count;
        int& m_destroyed;
    };
}

TEST_F(ETResultSetTest, RowsComeForwardFromTheRoot)
{
    // Points into the tree that the result set keeps alive through its query, so it is valid only
    // as long as the result set is.
    RowsRelation* root = nullptr;
    AutoPtr<ETResultSet> resultSet = ResultSet(Query("r", { 7, 8 }, &root), { "a", "b" });
    EXPECT_EQ(2, resultSet->GetSelectColumns()->GetColumnCount());
    EXPECT_EQ(Vireo::RUR::RESULT_SET, resultSet->GetResultType());
    EXPECT_EQ(85, resultSet->GetExecutedSQLInfo().m_dynamicFunctionCode);
    EXPECT_EQ("SELECT CURSOR", U8(resultSet->GetExecutedSQLInfo().m_dynamicFunction));
    EXPECT_EQ(resultSet.Get(), resultSet->GetAsResultSet());
    EXPECT_TRUE(resultSet->GetDataNeeded(1));

    // The cursor type reaches the root's open context as it is.
    resultSet->SetCursorType(static_cast<Vireo::RUR::RURCursorType>(1));
    IntegerCell cell = MakeIntegerCell();
    // The offset 1 is passed on, but the relation steps one row whatever the offset, so this lands
    // on the first value, 7.
    EXPECT_TRUE(resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 1));
    // The relation answers true only for a nonzero offset: false here with offset 0, true below
    // with offset 3. Both answers must come back unchanged.
    EXPECT_FALSE(resultSet->RetrieveData(1, cell.m_data.Get(), 0, -1));
    EXPECT_EQ(7, cell.Value());
    EXPECT_EQ(cell.m_data.Get(), root->m_lastRequest.m_data);
    EXPECT_EQ(1, root->m_lastRequest.m_column);
    EXPECT_EQ(-1, root->m_lastRequest.m_maxSize);
    EXPECT_TRUE(resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
    // The relation ignores the column number when it picks a value, so column 0 of the second row
    // gives 8.
    EXPECT_TRUE(resultSet->RetrieveData(0, cell.m_data.Get(), 3, 2));
    EXPECT_EQ(8, cell.Value());
    EXPECT_EQ(3, root->m_lastRequest.m_offset);
    EXPECT_EQ(2, root->m_lastRequest.m_maxSize);
    resultSet->MarkCell(1);
    EXPECT_FALSE(resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
    resultSet->CloseCursor();
    // Compared while the result set is still alive; its destruction would add further entries.
    EXPECT_EQ((Journal{ "r open 1", "r move 2 1", "r move 2 0", "r mark 1", "r move 2 0", "r close" }), m_journal);
}

TEST_F(ETResultSetTest, MovingNeedsAnOpenCursorAndTheNextRow)
{
    AutoPtr<ETResultSet> resultSet = ResultSet(Query("r", { 1 }));
    ExpectInvalidOperationAt([&] { resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0); }, "Move", RESULT_SET_SITE);
    resultSet->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    // First, last, prior, absolute and relative.
    for (vireo_int32 direction : { 0, 1, 3, 4, 6 })
    {
        SCOPED_TRACE(direction);
        // The cursor is open here, so the refusal is due to the direction alone, whose number is
        // the message's parameter.
        ExpectError<Vireo::RUR::RURException>(
            [&] { resultSet->Move(static_cast<Vireo::RUR::RURDirection>(direction), 0); },
            { "HY000", RUR_ERROR, "ResultSetTraverseDirNotSupported", { std::to_string(direction) } });
    }
    EXPECT_TRUE(resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
    resultSet->CloseCursor();
    ExpectInvalidOperationAt([&] { resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0); }, "Move", RESULT_SET_SITE);
    // A single move is journalled: the five refused directions and the moves before opening and
    // after closing never got to the root.
    EXPECT_EQ((Journal{ "r open 0", "r move 2 0", "r close" }), m_journal);
}

// The root's listeners hear of every move, the one past the end too.
TEST_F(ETResultSetTest, AMoveTellsTheRootsListeners)
{
    RowsRelation* root = nullptr;
    AutoPtr<ETResultSet> resultSet = ResultSet(Query("r", { 1 }, &root));
    ResultSetListener listener;
    root->RegisterCacheInvalidationListener(&listener);
    resultSet->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    for (bool expected : { true, false })
    {
        // Cleared on each pass, so that a set flag can only come from the move that follows.
        listener.SetCacheInvalid(false);
        EXPECT_EQ(expected, resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
        EXPECT_TRUE(listener.IsCacheInvalid());
    }
    resultSet->CloseCursor();
}

TEST_F(ETResultSetTest, TheRowCountIsTheRoots)
{
    RowsRelation* root = nullptr;
    AutoPtr<ETResultSet> resultSet = ResultSet(Query("r", {}, &root));
    // A marker value: an unknown row count must leave the caller's variable untouched.
    vireo_uint64 rowCount = 99;
    EXPECT_FALSE(resultSet->HasRowCount());
    EXPECT_FALSE(resultSet->GetRowCount(rowCount));
    EXPECT_EQ(99u, rowCount);
    root->m_knowsRowCount = true;
    // Too large for 32 bits, so a narrowing on the way would show.
    root->m_rowCount = 5000000000ull;
    EXPECT_TRUE(resultSet->HasRowCount());
    EXPECT_TRUE(resultSet->GetRowCount(rowCount));
    EXPECT_EQ(5000000000ull, rowCount);
}

TEST_F(ETResultSetTest, TheBaseRefusesWhatAResultSetDoesNotOffer)
{
    AutoPtr<ETResultSet> resultSet = ResultSet(Query("r", {}));
    // Called through the base type; the expected site is ETResult, which shows that the base does
    // the refusing.
    ETResult& result = *resultSet;
    std::set<vireo_uint32> columns = { 0 };
    EXPECT_FALSE(result.IsBulkFetchSupported(columns));
    ExpectInvalidOperationAt([&] { result.BulkFetch(1, {}); }, "BulkFetch", "Executor/ETResult");
    ExpectInvalidOperationAt([&] { result.GetAsProcedureResult(); }, "GetAsProcedureResult", "Executor/ETResult");
    ExpectInvalidOperationAt([&] { result.GetAsRowCountResult(); }, "GetAsRowCountResult", "Executor/ETResult");
}

// Without Free a second Allocate is refused, so reopening shows that a
// failed open or close gave the memory back.
TEST_F(ETResultSetTest, AFailedOpenOrCloseFreesTheMemory)
{
    // Declared before the result set so that it outlives the memory manager, which is given its
    // bare address.
    SmallConsumer consumer;
    RowsRelation* root = nullptr;
    AutoPtr<ETResultSet> resultSet = ResultSet(Query("r", { 1 }, &root, { &consumer }));
    root->m_failOpen = true;
    EXPECT_THROW(resultSet->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY), std::runtime_error);
    // The failed open must also leave the cursor closed, so moving is refused as if it had never
    // been opened.
    ExpectInvalidOperationAt([&] { resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0); }, "Move", RESULT_SET_SITE);
    root->m_failOpen = false;
    resultSet->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    // The memory is still held by the successful open above, so opening again without a close
    // fails in Allocate.
    ExpectInvalidOperationAt([&] { resultSet->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY); }, "Allocate",
                             "Executor/ETree/MemManager/ETMemoryManager");

    root->m_failClose = true;
    EXPECT_THROW(resultSet->CloseCursor(), std::runtime_error);
    // A failed close gives back the memory yet leaves the cursor open: the move still reaches the
    // single row.
    EXPECT_TRUE(resultSet->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
    root->m_failClose = false;
    resultSet->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    resultSet->CloseCursor();
}

// An owned query goes with the result set, also when construction fails;
// the fixture's end finds no table node left.
TEST_F(ETResultSetTest, ConstructionNeedsAQueryAndATree)
{
    SharedPtr<ETQuery> query = Query("r", {});
    ExpectAssertion([&] { ETResultSet resultSet(nullptr, true, query); }, "in_aeQuery");
    ExpectAssertion([&] { ETResultSet resultSet(AlgebraicQuery().Relinquish(), true, SharedPtr<ETQuery>()); },
                    "!m_etQuery.IsNull()");

    AutoPtr<AEQuery> borrowed = AlgebraicQuery();
    {
        // Two result sets borrow the same algebraic query; had either deleted it, the use after
        // this block would touch freed memory.
        ETResultSet first(borrowed.Get(), false, query);
        ETResultSet second(borrowed.Get(), false, query);
        EXPECT_EQ(1, first.GetSelectColumns()->GetColumnCount());
    }
    EXPECT_EQ("AEQuery", U8(borrowed->GetLogString()));
}

// D26.4: the cached count never passes 65535; a collection that would take
// it there is refused and deleted.
TEST(ETResultsTest, AddingKeepsTheCountWithinTheLimit)
{
    int destroyed = 0;
    ETResults results;
    EXPECT_EQ(nullptr, results.GetCurrentResult());
    EXPECT_FALSE(results.Next());
    results.AddResults(AutoPtr<IResults>(new CountedResults(65534, destroyed)));
    results.AddResults(AutoPtr<IResults>(new CountedResults(1, destroyed)));
    EXPECT_EQ(65535, results.GetResultsCount());
    // 65534 + 1 fills the limit exactly; one more would make 65536. The refused stub is deleted at
    // once, hence one destroyed, and the count stays at 65535.
    ExpectAssertion([&] { results.AddResults(AutoPtr<IResults>(new CountedResults(1, destroyed))); },
                    "m_numResults + in_results->GetResultsCount() <= VIREO_UINT16_MAX");
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(65535, results.GetResultsCount());
    // Two collections were accepted, so there is one step from the first to the second and then no
    // more.
    EXPECT_TRUE(results.Next());
    EXPECT_FALSE(results.Next());
    results.Clear();
    // The refused stub plus the two that Clear deletes.
    EXPECT_EQ(3, destroyed);
}
