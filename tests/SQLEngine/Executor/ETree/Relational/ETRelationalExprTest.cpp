/*
 * Tests the base class of the relational nodes, the retriever that copies an open relation into a
 * temporary table, and the invalidation of cached values by moves and by parameter input. Most
 * tests script an ETRelationalTestRelation, whose move and retrieve functions stand for a data
 * source, and then look at flags, counters or logs. In the retriever tests ScriptRows supplies the
 * rows, RetrieveAll pulls them through the relation, and RecordingTable keeps each write as text.
 * The order of those entries shows how far a copy got before it ended or failed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "RUR/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/IMessageSource.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::ETDataFactories;
using EngineTestHelpers::ETRelationalTestRelation;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectSqlError;
using Vireo::RUR::ITemporaryTable;
using Vireo::Support::DataRequest;
using Vireo::Support::SqlData;
using Vireo::TestSqlEngine::TestETParameter;
using Vireo::TestSqlEngine::TypedColumn;

namespace
{
    // Adds nothing to the base class, so the tests see the base's own flag handling.
    class TestListener : public ETCacheInvalidationListener
    {
    };

    const char* const RELATIONAL_FILE = "Executor/ETree/Relational/ETRelationalExpr";

    // A temporary table that records what is written into it: "append" and
    // "c<column>=<value>" per cell (NULL or the INTEGER), offset 0 only.
    class RecordingTable : public ITemporaryTable
    {
    public:
        void AppendRow() override
        {
            m_calls.push_back("append");
        }

        bool WriteData(vireo_uint16 in_column, SqlData* in_sqlData, vireo_uint32 in_offset) override
        {
            std::string text = "c" + std::to_string(in_column) + "=";
            // NULL is asked first because the buffer holds no value to print in that case.
            if (in_sqlData->IsNull())
            {
                text += "NULL";
            }
            else if (SQL_INTEGER == in_sqlData->GetMetadata()->GetSqlType())
            {
                // The buffer is read as a 32-bit integer, which is only right for INTEGER; other
                // types log their length instead.
                text += std::to_string(*static_cast<const vireo_int32*>(in_sqlData->GetBuffer()));
            }
            else
            {
                text += std::to_string(in_sqlData->GetLength()) + " bytes";
            }
            // A write at another offset changes the text, for example "c0=10 at 4", so it cannot
            // pass for a plain write in a comparison.
            if (0 != in_offset)
            {
                text += " at " + std::to_string(in_offset);
            }
            // The call is logged before the answer, so a write reported as truncated still appears
            // in the list.
            m_calls.push_back(text);
            return m_truncates;
        }

        // The overrides from here on only complete the interface: they do nothing or give a fixed
        // answer, and leave no entry in m_calls.
        vireo_uint32 BulkFetch(vireo_uint32, const std::vector<Vireo::RUR::IBulkProcessor*>&) override
        {
            return 0;
        }
        void CloseCursor() override
        {
        }
        void SetDataNeeded(vireo_uint16, bool) override
        {
        }
        bool GetDataNeeded(vireo_uint16) override
        {
            return true;
        }
        void MarkCell(vireo_uint16) override
        {
        }
        Vireo::RUR::ResultType GetResultType() override
        {
            return Vireo::RUR::ResultType();
        }
        bool HasRowCount() override
        {
            return false;
        }
        Vireo::RUR::IColumns* GetSelectColumns() override
        {
            return nullptr;
        }
        bool IsBulkFetchSupported(std::set<vireo_uint32>&) override
        {
            return false;
        }
        void SetCursorType(Vireo::RUR::RURCursorType) override
        {
        }
        void SetFetchRowsetSize(vireo_uint32) override
        {
        }
        bool Move(Vireo::RUR::RURDirection, vireo_int32) override
        {
            return false;
        }

        std::vector<std::string> m_calls;
        // The answer of every WriteData; true tells the caller that the value did not fit.
        bool m_truncates = false;
    };

    // Over two INTEGER columns: in_rows rows, cell (r, c) = 10 r + c, with
    // (1, 1) NULL; the moves it was given are counted by the relation.
    void ScriptRows(ETRelationalTestRelation& io_relation, int in_rows, std::vector<std::string>& out_moves)
    {
        // Both functions outlive this call and have to agree on the current row, so they share one
        // counter on the heap.
        auto row = std::make_shared<int>(0);
        io_relation.m_move = [row, in_rows, &out_moves](const ETMoveRequest& in_request) {
            // The log is captured by reference, so out_moves must live as long as the relation can
            // still be moved.
            out_moves.push_back(std::to_string(in_request.GetDirection()) + "/" +
                                std::to_string(in_request.GetOffset()));
            // The counter goes up before the test, so rows count from 1. With in_rows = 2 the
            // answers are true, true, false, and every further move also answers false.
            return ++*row <= in_rows;
        };
        io_relation.m_retrieve = [row](vireo_uint16 in_column, DataRequest& io_request) {
            SqlData& data = *io_request.GetSqlData();
            if ((1 == *row) && (1 == in_column))
            {
                // The script sets NULL but never clears it. Cell (2, 1) reads as 21 only if the
                // flag left by cell (1, 1) is cleared elsewhere before it is read.
                data.SetNull(true);
                return false;
            }
            *static_cast<vireo_int32*>(data.GetBuffer()) = 10 * *row + in_column;
            return false;
        };
    }
}

TEST(ETRelationalExprTest, AMoveMarksEveryListenerOnceWhateverItsAnswer)
{
    // Each registration is tried with a successful and a failed move, since a move that finds no
    // row must invalidate cached values as well.
    const struct
    {
        const char* m_name;
        int m_listeners;
        bool m_twice;
        bool m_moves;
    } rows[] = {
        { "none, true", 0, false, true },      { "none, false", 0, false, false },
        { "one, true", 1, false, true },       { "one, false", 1, false, false },
        { "two, true", 2, false, true },       { "two, false", 2, false, false },
        { "one twice, true", 1, true, true },  { "one twice, false", 1, true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ETRelationalTestRelation relation;
        const bool answer = row.m_moves;
        relation.m_move = [answer](const ETMoveRequest&) { return answer; };
        TestListener listeners[2];
        TestListener bystander;
        for (int i = 0; i < row.m_listeners; ++i)
        {
            relation.RegisterCacheInvalidationListener(&listeners[i]);
            if (row.m_twice)
            {
                // Registering the same listener again must be accepted and lead to the same result
                // as registering it once.
                relation.RegisterCacheInvalidationListener(&listeners[i]);
            }
        }
        // A listener starts invalid; the node clears it after computing.
        for (TestListener& listener : listeners)
        {
            EXPECT_TRUE(listener.IsCacheInvalid());
            listener.SetCacheInvalid(false);
        }
        // The bystander is never registered, so its flag must stay clear through the move.
        bystander.SetCacheInvalid(false);

        EXPECT_EQ(answer, relation.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)));
        EXPECT_EQ(1, relation.GetMoveCount());
        for (int i = 0; i < 2; ++i)
        {
            // The first m_listeners entries are the registered ones: with one, listener 0 is
            // marked and listener 1 is not.
            EXPECT_EQ(i < row.m_listeners, listeners[i].IsCacheInvalid()) << i;
        }
        EXPECT_FALSE(bystander.IsCacheInvalid());
    }
    // DoMove itself tells nobody.
    ETRelationalTestRelation relation;
    TestListener listener;
    relation.RegisterCacheInvalidationListener(&listener);
    listener.SetCacheInvalid(false);
    // The marking belongs to Move, which wraps DoMove. Code that calls DoMove directly leaves
    // dependent caches as they were.
    relation.DoMove(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1));
    EXPECT_FALSE(listener.IsCacheInvalid());
    ExpectInvalidArgumentAt([&] { relation.RegisterCacheInvalidationListener(nullptr); }, RELATIONAL_FILE);
}

TEST(ETRelationalExprTest, ReopeningIsGrantedToTheWholeSubtreeOnce)
{
    ETRelationalTestRelation leaf(L"leaf");
    ETRelationalTestRelation middle(L"middle");
    ETRelationalTestRelation root(L"root");
    ETRelationalTestRelation late(L"late");
    TestETParameter value(nullptr);
    // Children are added by address, so the tree is made of locals that all live until the test
    // ends.
    middle.AddChild(&leaf);
    root.AddChild(&middle);
    // A value expression among the children checks that the walk copes with a child that is not
    // relational.
    root.AddChild(&value);
    root.SetCanReopenAfterClose();
    EXPECT_TRUE(root.CanReopenAfterClose());
    EXPECT_TRUE(middle.CanReopenAfterClose());
    EXPECT_TRUE(leaf.CanReopenAfterClose());

    // A flagged node does not walk again, even over a child still clear.
    root.AddChild(&late);
    // The walk ends at root because its flag is already set, so late stays clear. A subtree has to
    // be complete before the flag is granted, or the new child needs its own call.
    root.SetCanReopenAfterClose();
    EXPECT_FALSE(late.CanReopenAfterClose());
    late.SetCanReopenAfterClose();
    EXPECT_TRUE(late.CanReopenAfterClose());
}

TEST(ETRelationalExprTest, DisablingCachesReachesTheRelationalChildrenOnly)
{
    ETRelationalTestRelation leaf(L"leaf");
    ETRelationalTestRelation middle(L"middle");
    ETRelationalTestRelation root(L"root");
    TestETParameter value(nullptr);
    middle.AddChild(&leaf);
    // The value expression comes first, so the walk has to go past it to reach middle.
    root.AddChild(&value);
    root.AddChild(&middle);
    root.DisableCacheSelectivelyInSubtree();
    // Each relation counts its calls: one apiece shows that the walk reaches the leaf and visits
    // no node twice.
    EXPECT_EQ(1, root.m_disables);
    EXPECT_EQ(1, middle.m_disables);
    EXPECT_EQ(1, leaf.m_disables);
}

TEST(ETRelationalExprTest, TheOpenContextAndTheBaseAnswers)
{
    // A default context has no row limit, and asking for the limit is then an error, so callers
    // must check HasRowLimit first.
    const ETRelationalExpr::Context none;
    EXPECT_EQ(Vireo::RUR::RUR_FORWARD_ONLY, none.GetCursorType());
    EXPECT_FALSE(none.HasRowLimit());
    ExpectInvalidOperationAt([&] { none.GetRowLimit(); }, "GetRowLimit",
                             "Include/SQLEngine/Executor/ETree/Relational/ETRelationalExpr");
    // A limit of 0 is a real limit and differs from having none.
    ETRelationalExpr::Context limited(Vireo::RUR::RUR_FORWARD_ONLY, 0);
    EXPECT_TRUE(limited.HasRowLimit());
    EXPECT_EQ(0u, limited.GetRowLimit());
    // This is the largest unsigned 64-bit value. It comes back as a limit like any other, so no
    // value is reserved to mean "unlimited".
    limited.SetRowLimit(18446744073709551615ULL);
    EXPECT_EQ(18446744073709551615ULL, limited.GetRowLimit());

    ETRelationalTestRelation relation;
    EXPECT_TRUE(relation.IsRelationalExpr());
    EXPECT_FALSE(relation.IsValueExpr());
    EXPECT_FALSE(relation.IsJoinExpr());
    EXPECT_FALSE(relation.IsUpdatableRelationalExpr());
    // The base answers that data is needed even for column 7 of a relation that was given no
    // columns.
    EXPECT_TRUE(relation.GetDataNeeded(7));
    // The conversions go with the type questions above: where the answer is false, asking for that
    // type raises an error instead of giving a null pointer.
    ExpectInvalidOperationAt([&] { relation.GetAsTable(); }, "GetAsTable", RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { relation.GetAsUpdatableRelationalExpr(); }, "GetAsUpdatableRelationalExpr",
                             RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { relation.GetAsJoin(); }, "GetAsJoin", RELATIONAL_FILE);

    // The request is a plain carrier: it keeps a direction made by a cast and a negative offset
    // just as given.
    const ETMoveRequest request(static_cast<Vireo::RUR::RURDirection>(6), -3);
    EXPECT_EQ(6, request.GetDirection());
    EXPECT_EQ(-3, request.GetOffset());
}

TEST(ETRelationalExprTest, TheCloserClosesAnOpenExpression)
{
    ETRelationalTestRelation relation;
    // The closer demands an open expression when it is built, so Open must come before it.
    ExpectAssertion([&] { ETRelationalExpr::Closer closer(relation); }, "in_relationalExpr.IsOpen()");
    relation.Open(ETRelationalExpr::Context());
    try
    {
        ETRelationalExpr::Closer closer(relation);
        EXPECT_TRUE(relation.IsOpen());
        // Leaving by an exception unwinds the closer, whose destructor closes the relation; no
        // Close is called by hand.
        throw std::runtime_error("leaving early");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_FALSE(relation.IsOpen());
}

namespace
{
    class ETRelationalRetrieverTest : public testing::Test
    {
    protected:
        // Gives the relation two INTEGER columns and opens it, as the retriever refuses a closed
        // one. Each test still has to script the rows before it retrieves.
        ETRelationalRetrieverTest() :
            m_columns(Vireo::TestSqlEngine::MakeTestColumns(
                "", "", "T", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) })),
            m_cancel(false)
        {
            // The relation only gets the address. The fixture owns the columns and declares them
            // before the relation, so they outlive it.
            m_relation.SetColumns(m_columns.get());
            m_relation.Open(ETRelationalExpr::Context());
        }

        ETDataFactories m_factories;
        std::unique_ptr<Vireo::RUR::RURResultSetColumns> m_columns;
        ETRelationalTestRelation m_relation;
        RecordingTable m_table;
        std::vector<std::string> m_moves;
        // Passed to RetrieveAll by reference, so that a change made while rows are being copied is
        // seen.
        std::atomic<bool> m_cancel;
    };
}

TEST_F(ETRelationalRetrieverTest, EveryRemainingRowIsCopiedCellByCell)
{
    ScriptRows(m_relation, 2, m_moves);
    ETRelationalRetriever::RetrieveAll(*m_columns, m_relation, m_table, m_cancel);
    // The NULL of the first row does not stay on the second.
    EXPECT_EQ((std::vector<std::string>{ "append", "c0=10", "c1=NULL", "append", "c0=20", "c1=21" }),
              m_table.m_calls);
    // Two rows take three moves, the last of which finds the end.
    EXPECT_EQ((std::vector<std::string>{ "2/1", "2/1", "2/1" }), m_moves);

    ETRelationalTestRelation closed;
    // The columns are set here too, so that being closed is the only thing wrong with this
    // relation.
    closed.SetColumns(m_columns.get());
    ExpectAssertion([&] { ETRelationalRetriever::RetrieveAll(*m_columns, closed, m_table, m_cancel); },
                    "in_relExpr.IsOpen()");
}

TEST_F(ETRelationalRetrieverTest, NoRowsAppendNothing)
{
    ScriptRows(m_relation, 0, m_moves);
    ETRelationalRetriever::RetrieveAll(*m_columns, m_relation, m_table, m_cancel);
    EXPECT_TRUE(m_table.m_calls.empty());
    // The end can only be found by moving, so even an empty relation is moved once.
    EXPECT_EQ(1u, m_moves.size());
}

TEST_F(ETRelationalRetrieverTest, ACancelStopsBeforeTheNextMoveWithTheEnginesText)
{
    ScriptRows(m_relation, 3, m_moves);
    // Set before the retrieval starts: the empty logs below show that the flag is read ahead of
    // the first move, not after it.
    m_cancel = true;
    const std::function<void()> retrieve = [&] {
        ETRelationalRetriever::RetrieveAll(*m_columns, m_relation, m_table, m_cancel);
    };
    ExpectError<SESqlEngineException>(retrieve, { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} });
    EXPECT_TRUE(m_moves.empty());
    EXPECT_TRUE(m_table.m_calls.empty());

    // The key has the engine's own text.
    try
    {
        retrieve();
    }
    catch (const SESqlEngineException& e)
    {
        Vireo::TestSqlEngine::TestSqlDataEngine engine;
        Vireo::Support::vireo_wstring text;
        // Starts at a value that the check below rejects, so the lookup has to have filled it in.
        vireo_int32 code = -1;
        engine.GetMessageSource()->LoadMessage("en-US", e.GetLocalizableDiagnostic().GetMessageKey(),
                                               Vireo::Support::SQL_ENGINE_ERROR, text, code);
        EXPECT_NE(-1, code);
        EXPECT_NE(std::string::npos, text.GetAsUTF8().find("The operation was canceled.")) << text.GetAsUTF8();
    }

    // Set while the rows run: the rows appended so far stay.
    m_cancel = false;
    std::vector<std::string> moves;
    // A new relation with its own log starts again at row 1. The table can be shared because
    // nothing has been appended to it so far.
    ETRelationalTestRelation relation;
    relation.SetColumns(m_columns.get());
    relation.Open(ETRelationalExpr::Context());
    ScriptRows(relation, 3, moves);
    // The script is copied out first, because the assignment below replaces it and the new
    // function calls the old one.
    ETRelationalTestRelation::MoveScript rows = relation.m_move;
    relation.m_move = [&](const ETMoveRequest& in_request) {
        // The flag goes up during the first move, which still delivers its row. That row is copied
        // in full, and the cancel takes effect before the second move.
        m_cancel = true;
        return rows(in_request);
    };
    ExpectError<SESqlEngineException>(
        [&] { ETRelationalRetriever::RetrieveAll(*m_columns, relation, m_table, m_cancel); },
        { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} });
    EXPECT_EQ(1u, moves.size());
    EXPECT_EQ((std::vector<std::string>{ "append", "c0=10", "c1=NULL" }), m_table.m_calls);
}

TEST_F(ETRelationalRetrieverTest, AValueThatDidNotFitIsARightTruncation)
{
    ScriptRows(m_relation, 2, m_moves);
    m_table.m_truncates = true;
    ExpectSqlError([&] { ETRelationalRetriever::RetrieveAll(*m_columns, m_relation, m_table, m_cancel); }, "22001",
                   "RightDataTruncation");
    // The first truncated cell ends the copy: c1 is never written, and the row already appended
    // stays in the table.
    EXPECT_EQ((std::vector<std::string>{ "append", "c0=10" }), m_table.m_calls);
}

TEST_F(ETRelationalRetrieverTest, LongDataRequestsAskForTheCachedPartOnly)
{
    std::unique_ptr<Vireo::RUR::RURResultSetColumns> columns(Vireo::TestSqlEngine::MakeTestColumns(
        "", "", "L",
        { TypedColumn("i", SQL_INTEGER), TypedColumn("lb", SQL_LONGVARBINARY), TypedColumn("v", SQL_VARCHAR),
          TypedColumn("lc", SQL_LONGVARCHAR) }));
    std::vector<DataRequest> requests;
    for (int i = 0; i < 4; ++i)
    {
        // All requests start as BIT, a type that none of the columns has, so the types checked
        // below can only come from InitDataRequests.
        requests.emplace_back(SQL_BIT, false);
    }
    ETRelationalRetriever::InitDataRequests(*columns, requests);
    const vireo_int32 cached = static_cast<vireo_int32>(Vireo::RUR::TemporaryTable::GetMaxCachedLOBSize());
    // Only the two LONG columns are capped at what the table caches of a long value; INTEGER and
    // VARCHAR have -1, no cap.
    const std::vector<vireo_int32> sizes = { -1, cached, -1, cached };
    const std::vector<vireo_int16> types = { SQL_INTEGER, SQL_LONGVARBINARY, SQL_VARCHAR, SQL_LONGVARCHAR };
    for (size_t i = 0; i < requests.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sizes[i], requests[i].GetMaxSize());
        EXPECT_EQ(types[i], requests[i].GetSqlData()->GetMetadata()->GetSqlType());
    }
    // Three requests against four columns break the rule of one request per column.
    requests.pop_back();
    ExpectAssertion([&] { ETRelationalRetriever::InitDataRequests(*columns, requests); },
                    "io_dataRequests.size() == in_columns.GetColumnCount()");
}

TEST(ETRelationalExprTest, AParameterMarksItsListenersWhenItsInputChanges)
{
    TestETParameter parameter(nullptr);
    TestListener listener;
    TestListener other;
    parameter.RegisterCacheInvalidationListener(&listener);
    parameter.RegisterCacheInvalidationListener(&listener);
    ExpectInvalidArgumentAt([&] { parameter.RegisterCacheInvalidationListener(nullptr); },
                            "Executor/ETree/Value/ETParameterData");
    ETParameterData& data = parameter.GetParameterData();
    const vireo_int32 five = 5;
    const vireo_int32 six = 6;
    const char abc[] = "abc";
    // The steps build on each other, as each input is compared with the one before it. Both length
    // and bytes count, and NULL differs from empty although both have length 0. Reordering the
    // rows would change the expected marks.
    const struct
    {
        const char* m_name;
        const void* m_bytes;
        size_t m_length;
        bool m_marks;
    } rows[] = {
        // The test parameter starts NULL.
        { "NULL again", nullptr, 0, false },
        { "NULL to 5", &five, sizeof(five), true },
        { "5 again", &five, sizeof(five), false },
        { "5 to 6", &six, sizeof(six), true },
        { "other length", abc, 3, true },
        { "same bytes", abc, 3, false },
        { "empty", abc, 0, true },
        { "empty again", abc, 0, false },
        { "to NULL", nullptr, 0, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Cleared before every step, so that a mark can only come from the input set next.
        listener.SetCacheInvalid(false);
        data.SetInputData(row.m_bytes, row.m_length);
        EXPECT_EQ(row.m_marks, listener.IsCacheInvalid());
    }
    EXPECT_TRUE(data.IsNull());
    // Makes 5 the current input, so that the step after the default flag offers identical bytes.
    data.SetInputData(&five, sizeof(five));
    EXPECT_EQ(sizeof(five), data.GetInputDataLength());

    // Leaving the default marks it, even with the same bytes.
    parameter.SetIsDefaultValue(true);
    EXPECT_TRUE(parameter.IsDefaultValue());
    listener.SetCacheInvalid(false);
    data.SetInputData(&five, sizeof(five));
    EXPECT_TRUE(listener.IsCacheInvalid());
    // Setting input also takes the default flag away; the caller does not have to clear it.
    EXPECT_FALSE(parameter.IsDefaultValue());
    // Not registered, not told.
    EXPECT_TRUE(other.IsCacheInvalid());
    other.SetCacheInvalid(false);
    // From 5 to 6 is a real change, so the clear flag below is due to the missing registration and
    // not to equal input.
    data.SetInputData(&six, sizeof(six));
    EXPECT_FALSE(other.IsCacheInvalid());
}
