/*
 * Checks scalar, sort-based and hash aggregation nodes over small in-memory inputs, comparing
 * their output as text with a bar between columns. The fixture builds the trees. In the sort-based
 * one a distinct sits between the rows and the aggregation and feeds it through a row listener;
 * the hash one reads a table scan directly. A tree owns its input, while the fixture keeps plain
 * pointers to the latest one built, so that a test can inspect moves and open state. The
 * aggregations share one atomic flag, which a test sets to cancel them. Open comes before the
 * first Move, and Reset starts over.
 */
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETAggregationTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/Executor/ETree/Relational/ETHashAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperFixedLengState.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperVarLengState.h"
#include "SQLEngine/SESqlEngineException.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    // A value item whose first Open fails, and whose Update can run a hook.
    class ScriptedItem : public ETValueExpr
    {
    public:
        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            return ET_NT_LITERAL;
        }

        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return Vireo::Support::vireo_wstring(L"ScriptedItem");
        }

        // Counts down before throwing, so with m_failingOpens at 1 the first call throws and
        // leaves the item closed, and the second one opens it.
        void Open() override
        {
            if (0 < m_failingOpens)
            {
                --m_failingOpens;
                throw std::runtime_error("item refuses to open");
            }
            m_isOpen = true;
        }

        void Close() override
        {
            m_isOpen = false;
        }

        bool IsOpen() const override
        {
            return m_isOpen;
        }

        // The value is NULL for every row, which is enough for tests that look only at opening,
        // updating and cancelling.
        bool RetrieveData(Vireo::Support::DataRequest& io_request) override
        {
            io_request.GetSqlData()->SetNull(true);
            return false;
        }

        // The hook gets the number of updates including the current one, so the first call passes
        // 1. It runs inside the aggregation's Move, which lets a test change state between two
        // input rows.
        void Update() override
        {
            ++m_updates;
            if (m_onUpdate)
            {
                m_onUpdate(m_updates);
            }
        }

        // How many of the coming Open calls still fail; 0 makes the item open normally.
        int m_failingOpens = 0;
        int m_updates = 0;
        // May stay empty; Update tests it before the call, since calling an empty std::function
        // throws.
        std::function<void(int)> m_onUpdate;

    private:
        bool m_isOpen = false;
    };

    // Forwards to the aggregation's listener, counting.
    class CountingListener : public ETRowListener
    {
    public:
        // Keeps a reference and owns nothing, so the aggregation behind the target has to live as
        // long as rows are forwarded.
        explicit CountingListener(ETRowListener& in_target) : m_target(in_target)
        {
        }

        void OnNewRow() override
        {
            // Counted before forwarding, so that a call whose target throws is counted too.
            ++m_calls;
            m_target.OnNewRow();
        }

        ETRowListener& m_target;
        int m_calls = 0;
    };

    // Requires the full diagnosis of a cancelled statement, with state HY008 and no message
    // parameters, and not merely that something was thrown.
    void ExpectCanceled(const std::function<void()>& in_action)
    {
        ExpectError<SESqlEngineException>(in_action,
                                          { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} });
    }

    class ETAggregationTest : public ::testing::Test
    {
    protected:
        ETAggregationTest() : m_cancel(false)
        {
        }

        // The hash aggregate of kind in_fold over the relation's column.
        SharedPtr<ETValueExpr> Aggregate(ETRelationalExpr& in_relation, vireo_uint16 in_column,
                                         TestHashAggrFn::Fold in_fold)
        {
            // The function is described by the metadata of the very column that the wrapper reads
            // as its argument, so the two cannot disagree on the type.
            AutoPtr<ETHashAggregateFn> function(
                new TestHashAggrFn(in_relation.GetColumn(in_column)->GetMetadata(), in_fold));
            return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                std::move(function), SharedPtr<ETValueExpr>(new ETColumnRef(in_relation, in_column, false))));
        }

        static AutoPtr<ETValueList> List(const std::vector<SharedPtr<ETValueExpr>>& in_items)
        {
            AutoPtr<ETValueList> list(new ETValueList());
            for (const SharedPtr<ETValueExpr>& item : in_items)
            {
                // The items are shared, so a test may keep its own pointer to one and inspect it
                // while the list is in use.
                list->AddNode(item);
            }
            return list;
        }

        // SELECT g, COUNT(*), SUM(v) over (g VARCHAR, v INTEGER) rows sorted
        // on g, grouped by a distinct on g whose listener is counted.
        AutoPtr<ETAggregation> MakeSortGrouping(const std::vector<std::vector<TestCell>>& in_rows)
        {
            // The distinct takes ownership below; m_rows stays usable only while the returned
            // aggregation lives, and the next call points it at another relation.
            m_rows = new ETRowsRelation({ TypedColumn("g", SQL_VARCHAR), TypedColumn("v", SQL_INTEGER) }, in_rows);
            // The plain pointer is kept because the column reference and the listener need the
            // distinct after its ownership has passed to the input.
            ETDistinctMove* distinct = new ETDistinctMove(
                AutoPtr<ETRelationalExpr>(m_rows),
                AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", "S", { TypedColumn("g", SQL_VARCHAR) }).release()),
                { 0 }, m_engine.GetContext(), false);
            AutoPtr<ETRelationalExpr> input(distinct);
            // The group value comes from the distinct, which describes g alone. The sum therefore
            // reads v from the relation underneath, at the row that is current there when the
            // listener is called.
            const std::vector<SharedPtr<ETValueExpr>> items = { SharedPtr<ETValueExpr>(new ETColumnRef(*distinct, 0, false)),
                                                                SharedPtr<ETValueExpr>(new ETCountStarAggrFn()),
                                                                Aggregate(*m_rows, 1, TestHashAggrFn::SUM_INTEGER) };
            AutoPtr<ETAggregation> aggregation(new ETAggregation(
                std::move(input), List(items), Described({ SQL_VARCHAR, SQL_BIGINT, SQL_INTEGER }), m_cancel, true));
            // The aggregation has to exist first, as it supplies the listener to wrap. A further
            // call destroys this counting listener, to which the distinct of the earlier tree
            // still points, so finish moving one sort-based tree before building the next.
            m_listener.reset(new CountingListener(*aggregation->GetRowListener()));
            distinct->SetRowListener(m_listener.get());
            return aggregation;
        }

        // A hash aggregation over t(g VARCHAR, s VARCHAR, n INTEGER) grouped
        // by g, with the given aggregates of the scan.
        AutoPtr<ETHashAggregation> MakeHashGrouping(
            const std::function<std::vector<SharedPtr<ETValueExpr>>(ETTable&)>& in_aggregates,
            const std::vector<vireo_int16>& in_types, const SharedPtr<ETValueExpr>& in_groupItem = SharedPtr<ETValueExpr>())
        {
            // Has to come first: MakeScan sets m_scan, which the group item and the aggregates
            // below refer to.
            AutoPtr<ETRelationalExpr> input(MakeScan());
            // A null in_groupItem stands for the scan's column g; a test passes its own item to
            // control how the list opens.
            std::vector<SharedPtr<ETValueExpr>> items = { in_groupItem.IsNull()
                                                              ? SharedPtr<ETValueExpr>(new ETColumnRef(*m_scan, 0, false))
                                                              : in_groupItem };
            for (const SharedPtr<ETValueExpr>& aggregate : in_aggregates(*m_scan))
            {
                items.push_back(aggregate);
            }
            // The group column is described first and always as VARCHAR, so in_types lists the
            // aggregates only, one type for each and in the same order.
            std::vector<vireo_int16> types = { SQL_VARCHAR };
            types.insert(types.end(), in_types.begin(), in_types.end());
            return AutoPtr<ETHashAggregation>(new ETHashAggregation(
                std::move(input), List(items), Described(types),
                AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", "t", TableSpecs()).release()), m_cancel,
                m_engine.GetContext(), 1));
        }

        static std::vector<TestColumnSpec> TableSpecs()
        {
            // The hash store groups by sort keys, which the byte-wise
            // collation's keys allow.
            TestColumnSpec group = TypedColumn("g", SQL_VARCHAR);
            group.m_collation = COLLATION_BINARY;
            return { group, TypedColumn("s", SQL_VARCHAR), TypedColumn("n", SQL_INTEGER) };
        }

        // The scan of t(g, s, n): groups x (3 rows), y and NULL.
        ETTable* MakeScan()
        {
            // The rows of x are apart and hold b/2, a/1 and c/3 in that order. Their minimum is
            // neither the first nor the last value, so a store that merely kept one of those would
            // give x|b or x|c and not x|a.
            m_table = RowTablePtr(new TestRowTable("t", TableSpecs(),
                                                   { { TextCell("x"), TextCell("b"), IntCell(2) },
                                                     { TextCell("y"), TextCell("q"), IntCell(5) },
                                                     { TextCell("x"), TextCell("a"), IntCell(1) },
                                                     { NullCell(), TextCell("z"), IntCell(7) },
                                                     { TextCell("x"), TextCell("c"), IntCell(3) } },
                                                   false));
            // The caller takes ownership of the scan; m_scan is only for looking at it and for
            // building column references.
            m_scan = new ETTable(SharedPtr<RURExtResultSet>(m_table.Get()), false);
            return m_scan;
        }

        // A new algebraic list describing output columns of these types; it
        // lives as long as the test.
        AEValueList& Described(const std::vector<vireo_int16>& in_types)
        {
            // Each list has its own heap allocation, so references returned earlier stay valid
            // when the vector grows.
            m_aeLists.emplace_back(new AEValueList());
            DescribeColumns(*m_aeLists.back(), in_types);
            return *m_aeLists.back();
        }

        // Declared first, so the memory manager is in place before the engine is built and is
        // destroyed after all the members below.
        TestMemoryManagerScope m_memory;
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        // The aggregations see later changes of this flag, so a test can raise it after building a
        // tree and lower it again to go on.
        std::atomic<bool> m_cancel;
        std::vector<std::unique_ptr<AEValueList>> m_aeLists;
        // Not owned: the tree built last on these rows deletes them.
        ETRowsRelation* m_rows = nullptr;
        std::unique_ptr<CountingListener> m_listener;
        RowTablePtr m_table;
        ETTable* m_scan = nullptr;
    };
}

// Without grouping exactly one row, also over no input, then false.
TEST_F(ETAggregationTest, ScalarCountOverAnEmptyInputIsOneRowOfZero)
{
    m_rows = new ETRowsRelation({ TypedColumn("a", SQL_INTEGER) }, {});
    ETAggregation aggregation(AutoPtr<ETRelationalExpr>(m_rows), List({ SharedPtr<ETValueExpr>(new ETCountStarAggrFn()) }),
                              Described({ SQL_BIGINT }), m_cancel, false);
    aggregation.Open(ETRelationalExpr::Context());
    EXPECT_EQ((std::vector<std::string>{ "0" }), AggregateRows(aggregation));
    EXPECT_FALSE(aggregation.Move(NEXT_ROW));
    // The input was asked for a row just once, although the aggregation was moved past its end:
    // after the single row it answers false without touching the input again.
    EXPECT_EQ((std::vector<std::string>{ "next" }), m_rows->Moves());

    // Reset gives the row again, counted afresh.
    aggregation.Reset();
    EXPECT_EQ((std::vector<std::string>{ "0" }), AggregateRows(aggregation));

    // The list has one item, so column 0 is the only valid index and 1 is the first one beyond it.
    ExpectInvalidArgument([&] { aggregation.GetColumn(1); });
    ExpectInvalidArgument([&] { aggregation.Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(6), 1)); });
}

// Sort-based grouping: one row per group of the distinct input, whose rows
// all reach the functions, which start afresh for every group.
TEST_F(ETAggregationTest, SortBasedGroupingFeedsEveryRowOfAGroup)
{
    // Group a has the values 1 and 2, giving count 2 and sum 3; b has only 3, giving count 1 and
    // sum 3. Functions that kept their state between groups would give b|3|6 for the second row.
    AutoPtr<ETAggregation> aggregation =
        MakeSortGrouping({ { TextCell("a"), IntCell(1) }, { TextCell("a"), IntCell(2) }, { TextCell("b"), IntCell(3) } });
    aggregation->Open(ETRelationalExpr::Context());
    EXPECT_EQ((std::vector<std::string>{ "a|2|3", "b|1|3" }), AggregateRows(*aggregation));
    // Three calls for two groups: the second row of a is no new row of the distinct, yet it has to
    // reach the listener to be counted.
    EXPECT_EQ(3, m_listener->m_calls);
    EXPECT_EQ(m_rows->GetBookmarkSize(), aggregation->GetBookmarkSize());

    // With grouping, an empty input gives no row at all, unlike the scalar case with its single
    // row of zero.
    AutoPtr<ETAggregation> empty = MakeSortGrouping({});
    empty->Open(ETRelationalExpr::Context());
    EXPECT_TRUE(AggregateRows(*empty).empty());
    EXPECT_EQ(0, m_listener->m_calls);
}

// A cursor type other than the default one is refused before the input is opened or moved, so a
// refused Open leaves nothing to undo.
TEST_F(ETAggregationTest, OnlyForwardOnlyOpens)
{
    AutoPtr<ETAggregation> aggregation = MakeSortGrouping({ { TextCell("a"), IntCell(1) } });
    ExpectInvalidArgument(
        [&] { aggregation->Open(ETRelationalExpr::Context(static_cast<Vireo::RUR::RURCursorType>(1), 10)); });
    EXPECT_TRUE(m_rows->m_journal.empty()) << "the input was touched";
}

// The store keeps variable-length states for a function that has them, and
// for a character key under the byte-wise collation, whose group keeps its
// greatest value in one; NULL is a group of its own.
TEST_F(ETAggregationTest, HashStoreChoice)
{
    // The aggregates are given as a function because they refer to the scan, which
    // MakeHashGrouping creates anew for each case.
    struct Case
    {
        const char* m_name;
        std::function<std::vector<SharedPtr<ETValueExpr>>(ETTable&)> m_aggregates;
        std::vector<vireo_int16> m_types;
        bool m_isVariable;
        std::vector<std::string> m_rows;
    };
    // The key g alone is enough to call for variable-length states, which is why the INTEGER
    // minimum and the case without aggregates expect them as well. The expected rows show NULL as
    // a dash.
    const std::vector<Case> cases = {
        { "MIN over VARCHAR",
          [&](ETTable& in_scan) { return std::vector<SharedPtr<ETValueExpr>>{ Aggregate(in_scan, 1, TestHashAggrFn::MIN_CHARACTER) }; },
          { SQL_VARCHAR }, true, { "x|a", "y|q", "-|z" } },
        { "MIN over INTEGER",
          [&](ETTable& in_scan) { return std::vector<SharedPtr<ETValueExpr>>{ Aggregate(in_scan, 2, TestHashAggrFn::MIN_INTEGER) }; },
          { SQL_INTEGER }, true, { "x|1", "y|5", "-|7" } },
        { "grouping only", [](ETTable&) { return std::vector<SharedPtr<ETValueExpr>>{}; }, {}, true, { "x", "y", "-" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoPtr<ETHashAggregation> aggregation = MakeHashGrouping(c.m_aggregates, c.m_types);
        const ETHashAggWrapper& store = aggregation->GetHashAggWrapper();
        // The two casts check opposite outcomes, so a store of some third class fails as well.
        EXPECT_EQ(c.m_isVariable, nullptr != dynamic_cast<const ETHashAggWrapperVarLengState*>(&store));
        EXPECT_EQ(!c.m_isVariable, nullptr != dynamic_cast<const ETHashAggWrapperFixedLengState*>(&store));
        aggregation->Open(ETRelationalExpr::Context());
        // Groups come out in hash order.
        std::vector<std::string> expected = c.m_rows;
        // Both sides are sorted, so the comparison covers the set of rows and their number but not
        // their order.
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> rows = AggregateRows(*aggregation);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(expected, rows);
        EXPECT_EQ(0, aggregation->GetBookmarkSize());

        // Reset empties the store and reads the input again.
        aggregation->Reset();
        // Had the store kept its groups or the scan stayed at its end, this second pass would give
        // other rows than the first.
        rows = AggregateRows(*aggregation);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(expected, rows);
        aggregation->Close();
    }

    // A plain column reference in the place of an aggregate is refused while the node is being
    // built; no Open is needed to find the mistake.
    ExpectInvalidOperation(
        [&] {
            MakeHashGrouping(
                [](ETTable& in_scan) {
                    return std::vector<SharedPtr<ETValueExpr>>{ SharedPtr<ETValueExpr>(new ETColumnRef(in_scan, 2, false)) };
                },
                { SQL_INTEGER });
        },
        "GetAsHashAggrFnWrapper");
}

// A list that fails to open leaves the input closed, so that the next Open
// of the table works (it refuses to open twice).
TEST_F(ETAggregationTest, AFailedListOpenClosesTheInput)
{
    for (bool hashed : { true, false })
    {
        SCOPED_TRACE(hashed ? "hash" : "sort");
        // Owned by the shared pointer below; the plain pointer serves to set the failure count and
        // to check the item's state later.
        ScriptedItem* item = new ScriptedItem();
        item->m_failingOpens = 1;
        SharedPtr<ETValueExpr> failing(item);
        AutoPtr<ETRelationalExpr> aggregation;
        if (hashed)
        {
            // Relinquish passes ownership from the pointer to the derived class on to the one for
            // the base class, so both kinds go through the same checks below.
            aggregation.Reset(MakeHashGrouping([](ETTable&) { return std::vector<SharedPtr<ETValueExpr>>{}; }, {}, failing)
                                  .Relinquish());
        }
        else
        {
            // Built without grouping, so the scan can be the direct input, with no distinct and no
            // listener in between.
            aggregation.Reset(new ETAggregation(AutoPtr<ETRelationalExpr>(MakeScan()), List({ failing }),
                                                Described({ SQL_VARCHAR }), m_cancel, false));
        }
        // The item's own exception has to arrive unchanged, and the scan must be closed again by
        // the time it does.
        EXPECT_THROW(aggregation->Open(ETRelationalExpr::Context()), std::runtime_error);
        EXPECT_FALSE(m_scan->IsOpen());
        // The item's failure count is now 0, so this Open succeeds, provided that the scan was
        // really closed before.
        aggregation->Open(ETRelationalExpr::Context());
        EXPECT_TRUE(m_scan->IsOpen());
        EXPECT_TRUE(item->IsOpen());
        EXPECT_TRUE(aggregation->Move(NEXT_ROW));
        aggregation->Close();
    }
}

// The cancel flag is tested once per input row without grouping, once per
// group with it.
TEST_F(ETAggregationTest, CancelRaisesOperationCanceled)
{
    m_rows = new ETRowsRelation({ TypedColumn("a", SQL_INTEGER) }, { { IntCell(1) }, { IntCell(2) }, { IntCell(3) } });
    ScriptedItem* item = new ScriptedItem();
    // The flag goes up during the second update. The row loop goes: first row, update 1, flag
    // down; second row, update 2, flag up; then the test of the flag throws before a third row is
    // fetched.
    item->m_onUpdate = [this](int in_updates) { m_cancel = (2 == in_updates); };
    ETAggregation scalar(AutoPtr<ETRelationalExpr>(m_rows), List({ SharedPtr<ETValueExpr>(item) }),
                         Described({ SQL_INTEGER }), m_cancel, false);
    scalar.Open(ETRelationalExpr::Context());
    ExpectCanceled([&] { scalar.Move(NEXT_ROW); });
    EXPECT_EQ(2u, m_rows->Moves().size()) << "the flag was seen before the third row";
    m_cancel = false;
    scalar.Close();

    AutoPtr<ETAggregation> grouped =
        MakeSortGrouping({ { TextCell("a"), IntCell(1) }, { TextCell("b"), IntCell(2) }, { TextCell("c"), IntCell(3) } });
    grouped->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(grouped->Move(NEXT_ROW));
    // Taken after the first group, so that the comparison below shows whether the cancelled Move
    // touched the input.
    const size_t moves = m_rows->Moves().size();
    m_cancel = true;
    ExpectCanceled([&] { grouped->Move(NEXT_ROW); });
    EXPECT_EQ(moves, m_rows->Moves().size());
    m_cancel = false;
    // The cancelled Move lost nothing: once the flag is down, the same open aggregation continues
    // with b and c, each complete.
    EXPECT_EQ((std::vector<std::string>{ "b|1|2", "c|1|3" }), AggregateRows(*grouped));

    AutoPtr<ETHashAggregation> hashed = MakeHashGrouping([](ETTable&) { return std::vector<SharedPtr<ETValueExpr>>{}; }, {});
    hashed->Open(ETRelationalExpr::Context());
    m_cancel = true;
    // The flag is up before the first Move, so this covers cancelling before the hash aggregation
    // has given out any group.
    ExpectCanceled([&] { hashed->Move(NEXT_ROW); });
    m_cancel = false;
    // The groups x, y and NULL all come out after the cancelled attempt, without a Reset or a new
    // Open.
    EXPECT_EQ(3u, AggregateRows(*hashed).size());
}

// Both aggregations are visited as aggregations; their codes and log names
// tell them apart.
TEST_F(ETAggregationTest, NodeFacts)
{
    // Records which visit method a node chooses, together with its code and log name. The hash
    // aggregation has no method of its own here and has to arrive in VisitAggregation.
    class Visits : public ETNodeVisitor
    {
    public:
        void VisitAggregation(ETAggregation* in_node) override
        {
            m_seen.push_back("aggregation " + std::to_string(in_node->GetNodeType()) + " " +
                             in_node->GetLogString().GetAsUTF8());
        }

        void VisitDistinctMove(ETDistinctMove* in_node) override
        {
            m_seen.push_back("distinct " + std::to_string(in_node->GetNodeType()) + " " +
                             in_node->GetLogString().GetAsUTF8());
        }

        std::vector<std::string> m_seen;
    };
    Visits visits;
    AutoPtr<ETAggregation> sorted = MakeSortGrouping({});
    sorted->AcceptVisitor(&visits);
    // Child 0 of the sort-based aggregation is its input, the distinct.
    sorted->GetChild(0)->AcceptVisitor(&visits);
    MakeHashGrouping([](ETTable&) { return std::vector<SharedPtr<ETValueExpr>>{}; }, {})->AcceptVisitor(&visits);
    // The codes are compared as numbers, so renumbering the node types makes this fail even if the
    // names stay the same.
    EXPECT_EQ((std::vector<std::string>{ "aggregation 45 ETAggregation", "distinct 53 ETDistinctMove",
                                         "aggregation 47 ETHashAggregation" }),
              visits.m_seen);
    ExpectInvalidArgument([&] { sorted->GetChild(2); });
}
