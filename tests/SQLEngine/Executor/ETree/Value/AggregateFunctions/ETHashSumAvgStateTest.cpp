/*
 * Drives the SUM and AVG hash aggregates through the life of their states: construct, update,
 * spill, merge, read, reset and destroy. An AggrOverColumn supplies a scan, an operand and the
 * wrapper node; rows are folded either into the wrapper's own state or, through a
 * TestAggrStateDriver, into several states named by index. An update reads the row the scan or
 * scripted value stands on, so the position must be set before it. Results and errors are compared
 * as text, with "-" for NULL. Further tests cover the two allocators, the sort-based aggregate
 * base, the wrapper's checks and the wide totals that interval sums use.
 */
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETExtremeCharAllocator.h"
#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SupportException.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;
using namespace Vireo::Support;

namespace
{
    const std::string EXTREME_ALLOCATOR_FILE = "Executor/ETree/Value/ETExtremeCharAllocator";

    // Being called at all is the failure here: the test hands it to an allocator that must refuse
    // it, and so must never ask it for room.
    class RefusedListener : public IAllocationListener
    {
    public:
        vireo_uint64 IncreaseAllocationLimit(vireo_uint64) override
        {
            ADD_FAILURE() << "asked for room";
            return 0;
        }
    };

    std::string AllocationText(ETExtremeCharAllocator& io_allocator)
    {
        // The length comes from the allocation and not from a terminator, so zero bytes inside the
        // block take part in the comparison.
        return std::string(static_cast<const char*>(io_allocator.GetAllocation(1)),
                           static_cast<size_t>(io_allocator.GetAllocationSize(1)));
    }

    class ETHashSumAvgStateTest : public ::testing::Test
    {
    protected:
        // Moves the scan over T row by row and folds row i into the state
        // in_targets[i] names (none for -1).
        static void FeedRows(AggrOverColumn& io_aggregate, TestAggrStateDriver& io_driver,
                             const std::vector<int>& in_targets)
        {
            // Starting from the first row makes the indexes in in_targets row numbers. Targets 0,
            // 0, 1 send the first two rows to state 0 and the third to state 1.
            io_aggregate.m_scan->Reset();
            for (int target : in_targets)
            {
                // More targets than rows end the feeding here with a failure. The assertion
                // returns from this helper only, and the calling test runs on.
                ASSERT_TRUE(io_aggregate.m_scan->Move(NEXT_ROW));
                // The scan has already moved, so a target of -1 consumes its row without folding
                // it.
                if (0 <= target)
                {
                    io_driver.Update(static_cast<size_t>(target));
                }
            }
        }

        static std::string StateText(TestAggrStateDriver& io_driver, size_t in_state, DataRequest& io_result)
        {
            // AggrReadText also turns an SQL error thrown by the read into text, which lets a test
            // expect "error 22003 ..." the same way as a value.
            return AggrReadText(io_result, [&](DataRequest& io_r) { return io_driver.Read(in_state, io_r); });
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };
}

TEST(ETExtremeCharAllocatorTest, OneAllocationWhoseBufferOutlivesIt)
{
    ETExtremeCharAllocator allocator;
    ExpectAssertion([&] { allocator.GetAllocation(1); }, "m_handleAllocated");
    // This stops the test on failure, since the copy below writes through handle 1.
    ASSERT_EQ(1u, allocator.Create(3));
    std::memcpy(allocator.GetAllocation(1), "abc", 3);
    EXPECT_EQ(3u, allocator.GetAllocationSize(1));
    // A second Create is refused while the first allocation lives, as the one handle is already
    // taken.
    ExpectAssertion([&] { allocator.Create(1); }, "!m_handleAllocated");
    ExpectAssertion([&] { allocator.GetAllocation(2); }, "1 == in_source");
    ExpectAssertion([&] { allocator.GetAllocationSize(2); }, "1 == in_source");
    ExpectAssertion([&] { allocator.Resize(2, 8); }, "1 == in_hndle");

    RefusedListener listener;
    ExpectInvalidOperationAt([&] { allocator.SetAllocationListener(listener, 1); }, "SetAllocationListener",
                             EXTREME_ALLOCATOR_FILE);
    EXPECT_EQ("abc", AllocationText(allocator)) << "a refused listener changes nothing";

    // Freed, the buffer keeps its bytes for the next allocation; added
    // bytes are zero.
    allocator.Free(1);
    ExpectAssertion([&] { allocator.GetAllocationSize(1); }, "m_handleAllocated");
    ExpectAssertion([&] { allocator.Resize(1, 2); }, "m_handleAllocated");
    // Two bytes of the kept "abc" become visible again, which shows that Create neither clears nor
    // replaces the buffer.
    ASSERT_EQ(1u, allocator.Create(2));
    EXPECT_EQ("ab", AllocationText(allocator));
    // Growing from 2 to 4 bytes must clear the new ones even though the buffer once held "abc":
    // the third byte has to read as zero and not as the old c.
    allocator.Resize(1, 4);
    // The explicit length keeps the two zero bytes; without it the literal would end after "ab".
    EXPECT_EQ(std::string("ab\0\0", 4), AllocationText(allocator));

    // A size no buffer can hold is refused before anything changes.
    EXPECT_THROW(allocator.Resize(1, std::numeric_limits<vireo_uint64>::max()), std::bad_alloc);
    EXPECT_EQ(std::string("ab\0\0", 4), AllocationText(allocator));
    allocator.Free(1);
    // The size is refused while no allocation exists, so the handle must not be marked as taken
    // before the buffer has grown. Otherwise the Create that follows would fail its assertion.
    EXPECT_THROW(allocator.Create(std::numeric_limits<vireo_uint64>::max()), std::bad_alloc);
    EXPECT_EQ(1u, allocator.Create(1)) << "the refused Create left no allocation behind";
}

namespace
{
    // Raises the limit to what it is asked for, once.
    class OnceRaisingListener : public IAllocationListener
    {
    public:
        explicit OnceRaisingListener(ETAllocator& io_allocator) : m_allocator(io_allocator)
        {
        }

        vireo_uint64 IncreaseAllocationLimit(vireo_uint64 in_requested) override
        {
            m_requests.push_back(in_requested);
            // The request is recorded before the count is tested, so the first call sees a size of
            // 1 and is granted. Later calls return 0, which raises nothing.
            return (1 == m_requests.size()) ? in_requested : 0;
        }

        ETAllocator& m_allocator;
        std::vector<vireo_uint64> m_requests;
    };
}

// The harness's store allocator moves what it resizes, so that a state that
// kept an address reads garbage, and fails on purpose past its limit.
TEST(TestMovingAllocatorTest, ResizeMovesAndTheLimitAsksTheListener)
{
    TestMovingAllocator allocator;
    OnceRaisingListener listener(allocator);
    // The limit of 8 is traced through the steps below: 8 bytes just fit, the resize leaves 4 in
    // use, and 6 more make 10. The listener is asked for that total of 10, not for the 2 bytes
    // over the limit, and grants it. One further byte makes 11, the listener gives 0, and Create
    // throws.
    allocator.SetAllocationListener(listener, 8);
    const vireo_uint64 first = allocator.Create(8);
    EXPECT_NE(0u, first);
    const unsigned char* kept = static_cast<const unsigned char*>(allocator.GetAllocation(first));
    allocator.Resize(first, 4);
    // The old address serves only for the comparison and must not be read, because the resize has
    // given the block up.
    EXPECT_NE(kept, allocator.GetAllocation(first)) << "a resize moves the block";
    EXPECT_EQ(4u, allocator.GetAllocationSize(first));
    const vireo_uint64 second = allocator.Create(6);
    EXPECT_EQ((std::vector<vireo_uint64>{ 10 }), listener.m_requests);
    EXPECT_THROW(allocator.Create(1), std::bad_alloc);
    EXPECT_NE(first, second);
    allocator.Free(first);
    allocator.Free(second);
    // Neither the resize nor the refused Create is counted, so creates and frees balance at two
    // each.
    EXPECT_EQ(2, allocator.m_creates);
    EXPECT_EQ(2, allocator.m_frees);
}

TEST(ETExtremeCharAllocatorDeathTest, FreeNeverThrowsButAbortsOnMisuse)
{
    // Free ends the process instead of throwing, so each misuse runs in GoogleTest's child process
    // and the parent compares the message it printed. The DeathTest suffix makes GoogleTest run
    // these tests ahead of the others.
    EXPECT_DEATH(
        {
            ETExtremeCharAllocator allocator;
            allocator.Free(1);
        },
        "Assertion Failed: m_handleAllocated");
    // The block exists here, so the allocation check is satisfied and the wrong handle is the one
    // thing left to refuse.
    EXPECT_DEATH(
        {
            ETExtremeCharAllocator allocator;
            allocator.Create(1);
            allocator.Free(2);
        },
        "Assertion Failed: 1 == in_hndle");
}

namespace
{
    // A sort-based aggregate that journals its own Reset.
    class JournaledSortAggregate : public ETAggregateFn
    {
    public:
        JournaledSortAggregate(SharedPtr<ETValueExpr> in_operand, const SqlTypeMetadata& in_metadata,
                               std::vector<std::string>& io_journal) :
            ETAggregateFn(in_operand, in_metadata, SE_FUNCT_MAX, SE_SET_QUANTIFIER_DISTINCT), m_journal(io_journal)
        {
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"JournaledSortAggregate");
        }

        bool RetrieveData(DataRequest&) override
        {
            return false;
        }

        void Reset() override
        {
            // The operand writes to the same journal, so the order of events between the two
            // objects can be compared in one list.
            m_journal.push_back("aggregate Reset");
        }

        // This and Metadata() open the base class's protected members to the test, by address, so
        // that it can tell a shared object from a copy.
        const DataRequest& Request() const
        {
            return m_request;
        }

        const SqlTypeMetadata* Metadata() const
        {
            return m_metadata;
        }

    private:
        // Held by reference, so the vector must outlive the aggregate; the test declares it first
        // and it is destroyed last.
        std::vector<std::string>& m_journal;
    };

    // Each overload leaves its own word, so the list shows which visit method a node chose and how
    // often.
    class AggregateVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitAggregateFn(ETAggregateFn*) override
        {
            m_visits.push_back("aggregate");
        }

        void VisitHashAggrFnWrapper(ETHashAggrFnWrapper*) override
        {
            m_visits.push_back("wrapper");
        }

        void VisitHashAggregateFn(ETHashAggregateFn*) override
        {
            m_visits.push_back("hash aggregate");
        }

        std::vector<std::string> m_visits;
    };
}

TEST_F(ETHashSumAvgStateTest, SortBasedAggregateBaseClosesItsOperandBeforeItResets)
{
    std::vector<std::string> journal;
    // The shared pointer below owns the value; the raw pointer stays valid as long as the operand
    // does and serves to set up the journal.
    TestScriptedValue* value = new TestScriptedValue("x");
    value->m_journal = &journal;
    SharedPtr<ETValueExpr> operand(value);
    AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_INTEGER);
    JournaledSortAggregate aggregate(operand, *type, journal);
    EXPECT_EQ(ET_NT_AGGREGATE_FN, aggregate.GetNodeType());
    // The number is pinned next to the name, so an enumerator inserted before this one would be
    // noticed here.
    EXPECT_EQ(16, static_cast<int>(aggregate.GetNodeType()));
    EXPECT_EQ(SE_FUNCT_MAX, aggregate.GetAggregationType());
    EXPECT_EQ(SE_SET_QUANTIFIER_DISTINCT, aggregate.GetQuantifierType());
    // The aggregate keeps the caller's metadata by address, so the metadata must live at least as
    // long as the aggregate.
    EXPECT_EQ(type.Get(), aggregate.Metadata());
    EXPECT_NE(type.Get(), aggregate.Request().GetSqlData()->GetMetadata()) << "the request holds its own copy";
    EXPECT_EQ(SQL_INTEGER, aggregate.Request().GetSqlData()->GetMetadata()->GetSqlType());
    EXPECT_EQ(Vireo::RUR::IResult::RETRIEVE_ALL_DATA, aggregate.Request().GetMaxSize());

    aggregate.Open();
    EXPECT_TRUE(aggregate.IsOpen());
    aggregate.Close();
    EXPECT_FALSE(aggregate.IsOpen());
    // Open touches only the operand. Close first closes the operand and then resets the aggregate,
    // and that order is what the journal fixes.
    EXPECT_EQ((std::vector<std::string>{ "x Open", "x Close", "aggregate Reset" }), journal);

    AggregateVisitRecorder visitor;
    aggregate.AcceptVisitor(&visitor);
    EXPECT_EQ((std::vector<std::string>{ "aggregate" }), visitor.m_visits);
    // A null operand is refused in the constructor, before there is an object that could be
    // opened.
    ExpectInvalidArgument([&] { JournaledSortAggregate(SharedPtr<ETValueExpr>(), *type, journal); });
}

// Without groups the wrapper is a value node over its own state: NULL
// before any row, the sum after them, and after Close as newly built.
TEST_F(ETHashSumAvgStateTest, WrapperIsAValueNodeThatCloseEmpties)
{
    // SELECT SUM(x) FROM T over INTEGER 1, NULL, 2.
    AggrOverColumn sum(SE_FUNCT_SUM, AggrColumn(SQL_INTEGER), { "1", nullptr, "2" });
    ETHashAggrFnWrapper& wrapper = *sum.m_wrapper;
    AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_DOUBLE);
    // The sum of an INTEGER column is kept and read as a double, so the request has the result's
    // type and not the argument's.
    DataRequest result(*type, true);
    // The wrapper can be read before Open and before a first row; a SUM over nothing is NULL, not
    // 0.
    EXPECT_EQ("-", sum.WrapperResult(result));
    wrapper.Open();
    EXPECT_EQ("", sum.FoldAll());
    EXPECT_EQ(AggrDoubleText(3.0), sum.WrapperResult(result));
    EXPECT_EQ(AggrDoubleText(3.0), sum.WrapperResult(result)) << "reading changes nothing";
    wrapper.Close();
    EXPECT_EQ("-", sum.WrapperResult(result));
    sum.m_scan->Reset();
    // The same three rows are folded once more. The answer 3.0 instead of 6.0 proves that Close
    // dropped the earlier sum.
    EXPECT_EQ("", sum.FoldAll());
    EXPECT_EQ(AggrDoubleText(3.0), sum.WrapperResult(result));
    // Reset alone empties the state as well, without a Close.
    wrapper.Reset();
    EXPECT_EQ("-", sum.WrapperResult(result));

    EXPECT_EQ(ET_NT_HASH_AGGR_FN_WRAPPER, wrapper.GetNodeType());
    EXPECT_EQ(27, static_cast<int>(wrapper.GetNodeType()));
    EXPECT_EQ(81, static_cast<int>(wrapper.GetAggrFn().GetNodeType()));
    // The wrapper answers with the name of the aggregate it holds, which is how other tests here
    // tell the families apart.
    EXPECT_EQ("ETSumHashAggrFn", wrapper.GetLogString().GetAsUTF8());
    EXPECT_EQ(SE_FUNCT_SUM, wrapper.GetAggregationType());
    EXPECT_EQ(SE_SET_QUANTIFIER_ALL, wrapper.GetQuantifierType());
    // The held pointer is of the base type, so both the const and the non-const conversion have to
    // lead back to the same wrapper object.
    EXPECT_EQ(&wrapper, sum.m_held->GetAsHashAggrFnWrapper());
    const ETValueExpr& constHeld = *sum.m_held;
    EXPECT_EQ(&wrapper, constHeld.GetAsHashAggrFnWrapper());
    EXPECT_EQ(1u, wrapper.GetChildCount());
    // The operand is the wrapper's only child. The aggregate is reached through GetAggrFn and not
    // counted, so code that walks the children does not meet it.
    EXPECT_EQ(sum.m_operand.Get(), wrapper.GetChild(0));
    ExpectInvalidArgumentAt([&] { wrapper.GetChild(1); }, "Executor/ETree/Value/ETHashAggrFnWrapper");
    EXPECT_EQ(0u, wrapper.GetAggrFn().GetChildCount());
    // A node without children treats the call itself as invalid, whereas the wrapper above
    // complains about the index.
    ExpectInvalidOperationAt([&] { wrapper.GetAggrFn().GetChild(0); }, "GetChild",
                             "Executor/ETree/Value/ETHashAggregateFn");
    EXPECT_FALSE(wrapper.GetAggrFn().IsValueExpr());
    EXPECT_FALSE(wrapper.GetAggrFn().IsRelationalExpr());

    AggregateVisitRecorder visitor;
    // Accepting a visitor does not pass it on to the aggregate: each of the two calls leaves one
    // entry, and the aggregate has to be visited on its own.
    wrapper.AcceptVisitor(&visitor);
    wrapper.GetAggrFn().AcceptVisitor(&visitor);
    EXPECT_EQ((std::vector<std::string>{ "wrapper", "hash aggregate" }), visitor.m_visits);
}

namespace
{
    // SUM over INTEGER whose manager or updater can be withheld; counts the
    // parts alive, so that a refused wrapper shows it released them.
    class WithholdingSum : public ETSumHashAggrFn<double, int>
    {
    public:
        WithholdingSum(const SqlTypeMetadata& in_metadata, bool in_withManager, bool in_withUpdater, int& io_alive) :
            ETSumHashAggrFn<double, int>(in_metadata, SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL),
            m_withManager(in_withManager),
            m_withUpdater(in_withUpdater),
            m_alive(io_alive)
        {
            // The counter belongs to the test and is held by reference, so it can still be read
            // after the aggregate is gone.
            ++m_alive;
        }

        ~WithholdingSum() override
        {
            --m_alive;
        }

        AutoPtr<AggrFnStateManager> CreateStateManager() override
        {
            // A withheld part is an empty pointer, which is what the wrapper's constructor must
            // detect; otherwise the real member's part is passed through.
            return m_withManager ? ETSumHashAggrFn<double, int>::CreateStateManager() : AutoPtr<AggrFnStateManager>();
        }

        AutoPtr<AggrFnStateUpdater> CreateStateUpdater(SharedPtr<ETValueExpr> in_operand) override
        {
            return m_withUpdater ? ETSumHashAggrFn<double, int>::CreateStateUpdater(in_operand)
                                 : AutoPtr<AggrFnStateUpdater>();
        }

    private:
        bool m_withManager;
        bool m_withUpdater;
        int& m_alive;
    };
}

TEST_F(ETHashSumAvgStateTest, AWrapperWithoutUpdaterOrManagerIsRefusedAndReleasesWhatItHeld)
{
    AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_INTEGER);
    TestScriptedValue* value = new TestScriptedValue("x");
    SharedPtr<ETValueExpr> operand(value);
    // The first case withholds both parts and expects the updater's message, which fixes the order
    // of the checks: updater first, then manager.
    const struct
    {
        bool m_withManager;
        bool m_withUpdater;
        const char* m_failure;
    } cases[] = {
        { false, false, "!m_stateUpdater.IsNull()" },
        { true, false, "!m_stateUpdater.IsNull()" },
        { false, true, "!m_stateManager.IsNull()" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_failure);
        int alive = 0;
        ExpectAssertion(
            [&] {
                // The constructor throws, so the wrapper's own destructor never runs. The
                // aggregate is released by the members and arguments already built, and the count
                // falls back to 0 only if one of them owned it.
                ETHashAggrFnWrapper wrapper(
                    AutoPtr<ETHashAggregateFn>(new WithholdingSum(*type, c.m_withManager, c.m_withUpdater, alive)),
                    operand);
            },
            c.m_failure);
        EXPECT_EQ(0, alive) << "the aggregate was released";
    }
}

// Every state operation tests its pointers first, naming the parameter; a
// merge tests left, right, then result. DestroyState must not throw.
TEST_F(ETHashSumAvgStateTest, NullStatePointersAreNamed)
{
    // The argument type picks the member class: for AVG, an INTERVAL DAY leads to the general
    // family and an INTERVAL SECOND to the one that also carries a fractional precision.
    const struct
    {
        const char* m_family;
        SEAggrFunctionID m_kind;
        TestColumnSpec m_argument;
    } families[] = {
        { "ETSumHashAggrFn", SE_FUNCT_SUM, AggrColumn(SQL_DECIMAL, false, 2, 10, 2) },
        { "ETAvgHashAggrFn", SE_FUNCT_AVG, AggrColumn(SQL_INTERVAL_DAY) },
        { "ETAvgIntervalSecondHashAggrFn", SE_FUNCT_AVG, AggrColumn(SQL_INTERVAL_SECOND, false, 2, 6) },
    };
    for (const auto& family : families)
    {
        SCOPED_TRACE(family.m_family);
        // The NULL row is never folded; the column is there to supply types and the wrapper.
        AggrOverColumn aggregate(family.m_kind, family.m_argument, { nullptr });
        ETHashAggrFnWrapper& wrapper = *aggregate.m_wrapper;
        EXPECT_EQ(family.m_family, wrapper.GetLogString().GetAsUTF8());
        ETHashAggregateFn::AggrFnStateManager& manager = wrapper.GetStateManager();
        ETExtremeCharAllocator allocator;
        // A state is constructed in this buffer further down, so its 16 words, 128 bytes, must be
        // large enough and suitably aligned for each of the three State types. A member with a
        // bigger state needs a bigger buffer here.
        std::vector<vireo_uint64> state(16);
        void* const some = state.data();
        DataRequest result(*aggregate.m_scan->GetColumn(0)->GetMetadata(), true);
        ExpectAssertion([&] { manager.ConstructState(nullptr); }, "io_state");
        ExpectAssertion([&] { manager.ResetState(allocator, nullptr); }, "io_state");
        ExpectAssertion([&] { wrapper.GetStateUpdater().UpdateState(allocator, nullptr); }, "io_state");
        ExpectAssertion([&] { manager.RetrieveDataFromState(allocator, result, nullptr); }, "in_state");
        // With three null pointers the left one is named. The next two calls fill in one pointer
        // each, so the message moves on to the right state and then to the result. No state has
        // been constructed in the buffer yet, so the checks must come before anything is read from
        // it.
        ExpectAssertion([&] { manager.MergeState(allocator, nullptr, allocator, nullptr, allocator, nullptr); },
                        "in_leftState");
        ExpectAssertion([&] { manager.MergeState(allocator, some, allocator, nullptr, allocator, nullptr); },
                        "in_rightState");
        ExpectAssertion([&] { manager.MergeState(allocator, some, allocator, some, allocator, nullptr); },
                        "io_resultState");
        // DestroyState ends the process on a null pointer instead of throwing, so it needs a death
        // test, unlike the operations above.
        EXPECT_DEATH(manager.DestroyState(allocator, nullptr), "Assertion Failed: io_state");
        // The state must be constructed before it is destroyed, as members may hold objects that
        // are not plain data.
        manager.ConstructState(some);
        EXPECT_NO_THROW(manager.DestroyState(allocator, some));
    }
}

namespace
{
    template <typename F>
    void ExpectStateLayout(const SqlTypeMetadata& in_type, const char* in_logString)
    {
        // The AVG members are built with SE_FUNCT_SUM too, because the layout and the name tested
        // here do not depend on the function identifier.
        F aggregate(in_type, SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL);
        EXPECT_EQ(static_cast<vireo_uint32>(alignof(typename F::State)), aggregate.GetStateAlignment())
            << typeid(F).name();
        EXPECT_EQ(static_cast<vireo_uint32>(sizeof(typename F::State)), aggregate.GetStateSize()) << typeid(F).name();
        EXPECT_EQ(in_logString, aggregate.GetLogString().GetAsUTF8());
        EXPECT_FALSE(aggregate.HasVarLengState());
        // The member returns the very metadata it was given and makes no copy, so the caller has
        // to keep it alive.
        EXPECT_EQ(&in_type, aggregate.GetMetadata());
    }

    // Takes the family as a template of two types, the total's and the argument's. Numeric
    // arguments are totalled as double, while exact numerics and intervals are totalled in their
    // own type.
    template <template <typename, typename> class F>
    void ExpectFamilyLayout(const SqlTypeMetadata& in_type, const char* in_logString)
    {
        ExpectStateLayout<F<double, signed char>>(in_type, in_logString);
        ExpectStateLayout<F<double, unsigned char>>(in_type, in_logString);
        ExpectStateLayout<F<double, short>>(in_type, in_logString);
        ExpectStateLayout<F<double, unsigned short>>(in_type, in_logString);
        ExpectStateLayout<F<double, int>>(in_type, in_logString);
        ExpectStateLayout<F<double, unsigned int>>(in_type, in_logString);
        ExpectStateLayout<F<double, long long>>(in_type, in_logString);
        ExpectStateLayout<F<double, unsigned long long>>(in_type, in_logString);
        ExpectStateLayout<F<double, float>>(in_type, in_logString);
        ExpectStateLayout<F<double, double>>(in_type, in_logString);
        ExpectStateLayout<F<ZUZExactNumericType, ZUZExactNumericType>>(in_type, in_logString);
        ExpectStateLayout<F<ZUZSingleFieldInterval, ZUZSingleFieldInterval>>(in_type, in_logString);
        ExpectStateLayout<F<ZUZYearMonthInterval, ZUZYearMonthInterval>>(in_type, in_logString);
        ExpectStateLayout<F<ZUZDayHourInterval, ZUZDayHourInterval>>(in_type, in_logString);
        ExpectStateLayout<F<ZUZDayMinuteInterval, ZUZDayMinuteInterval>>(in_type, in_logString);
        ExpectStateLayout<F<ZUZHourMinuteInterval, ZUZHourMinuteInterval>>(in_type, in_logString);
    }

    // This family has a single type parameter, so it does not fit ExpectFamilyLayout and its four
    // members are listed one by one.
    template <typename T>
    using AvgSecondsOf = ETAvgIntervalSecondHashAggrFn<T>;
}

// Size and alignment are those of the member's State, whatever the width
// of the build.
TEST_F(ETHashSumAvgStateTest, EveryMemberReportsItsStateLayout)
{
    // One INTEGER type serves for all the members, since construction only stores it and no value
    // is read.
    AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_INTEGER);
    ExpectFamilyLayout<ETSumHashAggrFn>(*type, "ETSumHashAggrFn");
    ExpectFamilyLayout<ETAvgHashAggrFn>(*type, "ETAvgHashAggrFn");
    ExpectStateLayout<AvgSecondsOf<ZUZDaySecondInterval>>(*type, "ETAvgIntervalSecondHashAggrFn");
    ExpectStateLayout<AvgSecondsOf<ZUZHourSecondInterval>>(*type, "ETAvgIntervalSecondHashAggrFn");
    ExpectStateLayout<AvgSecondsOf<ZUZMinuteSecondInterval>>(*type, "ETAvgIntervalSecondHashAggrFn");
    ExpectStateLayout<AvgSecondsOf<ZUZSecondInterval>>(*type, "ETAvgIntervalSecondHashAggrFn");
    // A spill copies a state as bytes, which the language allows for trivially copyable types.
    // Checking this at compile time stops a later field with its own copy logic from slipping into
    // these states.
    static_assert(std::is_trivially_copyable<ETSumHashAggrFn<ZUZDayHourInterval, ZUZDayHourInterval>::State>::value,
                  "interval totals are plain data");
    static_assert(std::is_trivially_copyable<ETAvgIntervalSecondHashAggrFn<ZUZSecondInterval>::State>::value,
                  "second totals are plain data");
}

// Merges as the store does them, the left state also the result.
TEST_F(ETHashSumAvgStateTest, MergesReadBothInputsBeforeWritingTheLeftOne)
{
    AutoPtr<SqlTypeMetadata> doubleType = AggrResultType(SQL_DOUBLE);
    DataRequest doubleResult(*doubleType, true);
    {
        // SELECT SUM(x) FROM T: left 10, right 5; an empty left; two empty.
        AggrOverColumn sum(SE_FUNCT_SUM, AggrColumn(SQL_INTEGER), { "10", "5", "5" });
        TestAggrStateDriver driver(*sum.m_wrapper);
        // Six states form three pairs for the merges: 0 with 1, 2 with 3, and 4 with 5.
        for (int i = 0; i < 6; ++i)
        {
            driver.NewState();
        }
        // The rows 10, 5 and 5 go to states 0, 1 and 3, so states 2, 4 and 5 never see a row.
        FeedRows(sum, driver, { 0, 1, 3 });
        driver.MergeInPlace(0, 1);
        EXPECT_EQ(AggrDoubleText(15.0), StateText(driver, 0, doubleResult));
        driver.MergeInPlace(2, 3);
        EXPECT_EQ(AggrDoubleText(5.0), StateText(driver, 2, doubleResult));
        // Nothing merged with nothing must stay NULL; a merge that marked the result as filled
        // would read as 0.
        driver.MergeInPlace(4, 5);
        EXPECT_EQ("-", StateText(driver, 4, doubleResult));
    }
    {
        // SELECT AVG(x) FROM T: count 2 and sum 3.0 with count 1 and sum 6.0,
        // in place and apart.
        AggrOverColumn avg(SE_FUNCT_AVG, AggrColumn(SQL_INTEGER), { "1", "2", "6" });
        TestAggrStateDriver driver(*avg.m_wrapper);
        for (int i = 0; i < 3; ++i)
        {
            driver.NewState();
        }
        // State 0 gets 1 and 2, state 1 gets 6. Merging counts and sums gives 9 / 3 = 3.0, whereas
        // averaging the two averages would give (1.5 + 6) / 2 = 3.75.
        FeedRows(avg, driver, { 0, 0, 1 });
        // The merge into the separate state goes first, because the merge in place overwrites
        // state 0, which both of them read.
        driver.MergeApart(0, 1, 2);
        driver.MergeInPlace(0, 1);
        EXPECT_EQ(AggrDoubleText(3.0), StateText(driver, 0, doubleResult));
        EXPECT_EQ(AggrDoubleText(3.0), StateText(driver, 2, doubleResult));
        EXPECT_EQ(AggrDoubleText(6.0), StateText(driver, 1, doubleResult)) << "the right state is not changed";
    }
    {
        // SELECT AVG(x) FROM T over INTERVAL SECOND(2,2): 1.5 and 2.0.
        AggrOverColumn avg(SE_FUNCT_AVG, AggrColumn(SQL_INTERVAL_SECOND, false, 2, 2), { "1.5", "2.0" });
        TestAggrStateDriver driver(*avg.m_wrapper);
        driver.NewState();
        driver.NewState();
        FeedRows(avg, driver, { 0, 1 });
        // The right state is spilled before it is read. The total is 1.5 + 2.0 = 3.5, and half of
        // it is 1.75, which just fits the two fractional digits.
        driver.Spill(1);
        driver.MergeInPlace(0, 1);
        DataRequest result(*avg.m_scan->GetColumn(0)->GetMetadata(), true);
        EXPECT_EQ("1.75", StateText(driver, 0, result));
        typedef ETAvgIntervalSecondHashAggrFn<ZUZSecondInterval>::State SecondState;
        // The precision is the column's and not part of the total. Later additions need it to
        // interpret the fraction, so a reset must clear the value and leave the precision.
        EXPECT_EQ(2, static_cast<SecondState*>(driver.At(0))->m_precision);
        avg.m_wrapper->GetStateManager().ResetState(driver.m_allocator, driver.At(0));
        EXPECT_EQ(2, static_cast<SecondState*>(driver.At(0))->m_precision) << "a reset keeps p";
        EXPECT_EQ("-", StateText(driver, 0, result));
    }
}

namespace
{
    // One member under the partition test: its argument column, a random
    // value of it as text, and the result type it is read in.
    struct PartitionedMember
    {
        const char* m_sql;
        SEAggrFunctionID m_kind;
        TestColumnSpec m_argument;
        // Writes one random value in the text form the column parses; the generator is passed by
        // reference, so each call advances the shared sequence.
        std::string (*m_value)(std::mt19937& io_random);
        vireo_int16 m_resultType;
        // Goes to AggrResultType as the scale; the DOUBLE results pass -1 there.
        vireo_int16 m_resultScale;
    };

    int RandomIn(std::mt19937& io_random, int in_low, int in_high)
    {
        // Both bounds can be drawn. The standard leaves the distribution's algorithm to the
        // library, so a seed may give other rows with another standard library.
        return std::uniform_int_distribution<int>(in_low, in_high)(io_random);
    }

    std::string RandomSign(std::mt19937& io_random)
    {
        // One draw in three is negative. The sign is chosen apart from the digits, so a negative
        // zero such as "-0" occurs as input too.
        return (0 == RandomIn(io_random, 0, 2)) ? "-" : "";
    }

    std::string Two(int in_value)
    {
        // Pads to two digits, 7 becoming "07"; it is meant for 0 to 99, which all its callers keep
        // to.
        return ((in_value < 10) ? "0" : "") + std::to_string(in_value);
    }

    std::string RandomBit(std::mt19937& io_random)
    {
        return std::to_string(RandomIn(io_random, 0, 1));
    }

    std::string RandomSmall(std::mt19937& io_random)
    {
        // The range stays within a signed TINYINT's -128 to 127, so the SMALLINT column can share
        // it.
        return std::to_string(RandomIn(io_random, -120, 120));
    }

    std::string RandomUnsignedSmall(std::mt19937& io_random)
    {
        // The range passes 127 but not 255, so it reaches unsigned TINYINT values whose top bit is
        // set.
        return std::to_string(RandomIn(io_random, 0, 250));
    }

    std::string RandomInteger(std::mt19937& io_random)
    {
        return std::to_string(RandomIn(io_random, -1000000, 1000000));
    }

    std::string RandomBig(std::mt19937& io_random)
    {
        // The cast comes before the multiplication, as the product reaches about 10^12 and would
        // overflow an int. Twenty-four such values stay near 2.4 * 10^13, far below 2^53, so their
        // double sum is exact in whatever order they are added.
        return std::to_string(static_cast<long long>(RandomIn(io_random, -1000000, 1000000)) * 1000003);
    }

    std::string RandomUnsignedBig(std::mt19937& io_random)
    {
        return std::to_string(static_cast<unsigned long long>(RandomIn(io_random, 0, 1000000)) * 1000003u);
    }

    // Multiples of 1/8: exact in binary, so every order of addition agrees.
    std::string RandomEighths(std::mt19937& io_random)
    {
        // std::to_string prints six decimals and an eighth needs three, such as 0.125, so the text
        // loses nothing.
        return std::to_string(RandomIn(io_random, -8000, 8000) / 8.0);
    }

    std::string RandomDecimal(std::mt19937& io_random)
    {
        // Five digits before the point and two after it fill DECIMAL(7,2) without passing it.
        return RandomSign(io_random) + std::to_string(RandomIn(io_random, 0, 99999)) + "." +
               Two(RandomIn(io_random, 0, 99));
    }

    std::string RandomDays(std::mt19937& io_random)
    {
        // At most four digits, to match the leading precision of 4 that the columns are declared
        // with.
        return RandomSign(io_random) + std::to_string(RandomIn(io_random, 0, 9999));
    }

    std::string RandomYearMonth(std::mt19937& io_random)
    {
        // Months stop at 11, as twelve would be a full year and not a valid month field.
        return RandomSign(io_random) + std::to_string(RandomIn(io_random, 0, 9999)) + "-" +
               std::to_string(RandomIn(io_random, 0, 11));
    }

    std::string RandomDayHour(std::mt19937& io_random)
    {
        return RandomSign(io_random) + std::to_string(RandomIn(io_random, 0, 9999)) + " " +
               Two(RandomIn(io_random, 0, 23));
    }

    std::string RandomDayMinute(std::mt19937& io_random)
    {
        // Builds on the day and hour text, so the sign is drawn once and stands in front of the
        // whole interval.
        return RandomDayHour(io_random) + ":" + Two(RandomIn(io_random, 0, 59));
    }

    std::string RandomHourMinute(std::mt19937& io_random)
    {
        return RandomSign(io_random) + std::to_string(RandomIn(io_random, 0, 9999)) + ":" +
               Two(RandomIn(io_random, 0, 59));
    }

    std::string RandomFraction(std::mt19937& io_random)
    {
        // Starting at 100 always gives three digits without padding, which matches the fractional
        // precision of 3.
        return "." + std::to_string(RandomIn(io_random, 100, 999));
    }

    std::string RandomSeconds(std::mt19937& io_random)
    {
        return RandomSign(io_random) + std::to_string(RandomIn(io_random, 0, 99999)) + RandomFraction(io_random);
    }

    std::string RandomDaySeconds(std::mt19937& io_random)
    {
        return RandomDayMinute(io_random) + ":" + Two(RandomIn(io_random, 0, 59)) + RandomFraction(io_random);
    }

    std::string RandomHourSeconds(std::mt19937& io_random)
    {
        return RandomHourMinute(io_random) + ":" + Two(RandomIn(io_random, 0, 59)) + RandomFraction(io_random);
    }

    std::string RandomMinuteSeconds(std::mt19937& io_random)
    {
        // The minutes lead here and may have four digits, while the seconds are an inner field and
        // stay below 60.
        return RandomSign(io_random) + std::to_string(RandomIn(io_random, 0, 9999)) + ":" +
               Two(RandomIn(io_random, 0, 59)) + RandomFraction(io_random);
    }

    std::vector<PartitionedMember> PartitionedMembers()
    {
        std::vector<PartitionedMember> members;
        const struct
        {
            const char* m_type;
            TestColumnSpec m_argument;
            std::string (*m_value)(std::mt19937&);
        } numeric[] = {
            { "BIT", AggrColumn(SQL_BIT), RandomBit },
            { "TINYINT", AggrColumn(SQL_TINYINT), RandomSmall },
            { "TINYINT UNSIGNED", AggrColumn(SQL_TINYINT, true), RandomUnsignedSmall },
            { "SMALLINT", AggrColumn(SQL_SMALLINT), RandomSmall },
            { "SMALLINT UNSIGNED", AggrColumn(SQL_SMALLINT, true), RandomUnsignedSmall },
            { "INTEGER", AggrColumn(SQL_INTEGER), RandomInteger },
            { "INTEGER UNSIGNED", AggrColumn(SQL_INTEGER, true), RandomUnsignedSmall },
            { "BIGINT", AggrColumn(SQL_BIGINT), RandomBig },
            { "BIGINT UNSIGNED", AggrColumn(SQL_BIGINT, true), RandomUnsignedBig },
            { "REAL", AggrColumn(SQL_REAL), RandomEighths },
            { "DOUBLE", AggrColumn(SQL_DOUBLE), RandomEighths },
        };
        // Each of the eleven numeric types is tested with both functions, and both results are
        // read as DOUBLE.
        for (const auto& n : numeric)
        {
            members.push_back({ n.m_type, SE_FUNCT_SUM, n.m_argument, n.m_value, SQL_DOUBLE, -1 });
            members.push_back({ n.m_type, SE_FUNCT_AVG, n.m_argument, n.m_value, SQL_DOUBLE, -1 });
        }
        const struct
        {
            const char* m_type;
            TestColumnSpec m_argument;
            std::string (*m_value)(std::mt19937&);
            bool m_hasSum;
        } others[] = {
            { "DECIMAL(7,2)", AggrColumn(SQL_DECIMAL, false, 2, 7, 2), RandomDecimal, true },
            { "INTERVAL DAY(4)", AggrColumn(SQL_INTERVAL_DAY, false, 4), RandomDays, true },
            { "INTERVAL YEAR(4) TO MONTH", AggrColumn(SQL_INTERVAL_YEAR_TO_MONTH, false, 4), RandomYearMonth, true },
            { "INTERVAL DAY(4) TO HOUR", AggrColumn(SQL_INTERVAL_DAY_TO_HOUR, false, 4), RandomDayHour, true },
            { "INTERVAL DAY(4) TO MINUTE", AggrColumn(SQL_INTERVAL_DAY_TO_MINUTE, false, 4), RandomDayMinute, true },
            { "INTERVAL HOUR(4) TO MINUTE", AggrColumn(SQL_INTERVAL_HOUR_TO_MINUTE, false, 4), RandomHourMinute, true },
            { "INTERVAL SECOND(5,3)", AggrColumn(SQL_INTERVAL_SECOND, false, 5, 3), RandomSeconds, false },
            { "INTERVAL DAY(4) TO SECOND(3)", AggrColumn(SQL_INTERVAL_DAY_TO_SECOND, false, 4, 3), RandomDaySeconds,
              false },
            { "INTERVAL HOUR(4) TO SECOND(3)", AggrColumn(SQL_INTERVAL_HOUR_TO_SECOND, false, 4, 3), RandomHourSeconds,
              false },
            { "INTERVAL MINUTE(4) TO SECOND(3)", AggrColumn(SQL_INTERVAL_MINUTE_TO_SECOND, false, 4, 3),
              RandomMinuteSeconds, false },
        };
        for (const auto& o : others)
        {
            // Intervals with a seconds field take part with AVG only, which is what the flag in
            // the table says.
            if (o.m_hasSum)
            {
                members.push_back({ o.m_type, SE_FUNCT_SUM, o.m_argument, o.m_value, o.m_argument.m_sqlType, 2 });
            }
            // The average is read with scale 4, more fractional digits than the arguments have, so
            // digits produced by the division are compared as well.
            members.push_back({ o.m_type, SE_FUNCT_AVG, o.m_argument, o.m_value, o.m_argument.m_sqlType, 4 });
        }
        return members;
    }
}

// Folding every row into one state gives what random partitions of the rows
// give once merged in place, some spilled and read back between merges;
// empty and all-NULL partitions merge as nothing.
TEST_F(ETHashSumAvgStateTest, PartitionsMergedGiveTheWholeFold)
{
    for (const PartitionedMember& member : PartitionedMembers())
    {
        // Fixed seeds make a failure repeatable, and the trace names the one to run. The 38
        // members with 20 seeds each make 760 rounds.
        for (unsigned int seed = 1; seed <= 20; ++seed)
        {
            SCOPED_TRACE(std::string((SE_FUNCT_SUM == member.m_kind) ? "SUM " : "AVG ") + member.m_sql + ", seed " +
                         std::to_string(seed));
            std::mt19937 random(seed);
            std::vector<std::string> texts;
            std::vector<const char*> rows;
            // Zero rows are a valid draw, and the result must then be NULL.
            const int count = RandomIn(random, 0, 24);
            texts.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
            {
                texts.push_back(member.m_value(random));
            }
            // The pointers are taken in a second loop, once texts has stopped growing, because a
            // string that moves may take its characters with it. texts must also outlive the
            // aggregate that is built over these pointers.
            for (int i = 0; i < count; ++i)
            {
                // About one row in seven is NULL.
                rows.push_back((0 == RandomIn(random, 0, 6)) ? nullptr : texts[static_cast<size_t>(i)].c_str());
            }
            AggrOverColumn aggregate(member.m_kind, member.m_argument, rows);
            TestAggrStateDriver driver(*aggregate.m_wrapper);
            const size_t whole = driver.NewState();
            // With a single partition there is no merge, and its state must match the whole fold
            // directly.
            const int partitions = RandomIn(random, 1, 4);
            std::vector<size_t> parts;
            for (int p = 0; p < partitions; ++p)
            {
                parts.push_back(driver.NewState());
            }
            aggregate.m_scan->Reset();
            while (aggregate.m_scan->Move(NEXT_ROW))
            {
                // Each row is folded twice from the same scan position: into the state for the
                // whole and into one randomly chosen partition. A partition may stay empty.
                driver.Update(whole);
                driver.Update(parts[static_cast<size_t>(RandomIn(random, 0, partitions - 1))]);
                if (0 == RandomIn(random, 0, 5))
                {
                    driver.Spill(parts[static_cast<size_t>(RandomIn(random, 0, partitions - 1))]);
                }
            }
            // States are named by index and not by address, so adding one here leaves the entries
            // of parts valid.
            const size_t apart = driver.NewState();
            if (1 < partitions)
            {
                // This has to run before the loop below, which changes parts[0], the left input of
                // this merge.
                driver.MergeApart(parts[0], parts[1], apart);
            }
            // The first partition collects the others one after the other, so after the last pass
            // it stands for all the rows.
            for (int p = 1; p < partitions; ++p)
            {
                if (0 == RandomIn(random, 0, 2))
                {
                    driver.Spill(parts[0]);
                }
                driver.MergeInPlace(parts[0], parts[static_cast<size_t>(p)]);
                // Only after the first merge in place does parts[0] cover the same rows as the
                // separate state; later passes add more partitions to it.
                if (1 == p)
                {
                    AutoPtr<SqlTypeMetadata> type = AggrResultType(member.m_resultType, 9, member.m_argument.m_precision,
                                                                   member.m_resultScale);
                    // Each side has its own request, so a value left behind by one read cannot
                    // make the two texts agree.
                    DataRequest inPlace(*type, true);
                    DataRequest separate(*type, true);
                    EXPECT_EQ(StateText(driver, apart, separate), StateText(driver, parts[0], inPlace))
                        << "a merge into the left state is a merge into a separate one";
                }
            }
            // The 9 is wider than the columns' leading precision of 4 or 5 because a sum outgrows
            // its arguments: 24 values of 9999 days make 239976, six digits.
            AutoPtr<SqlTypeMetadata> type =
                AggrResultType(member.m_resultType, 9, member.m_argument.m_precision, member.m_resultScale);
            DataRequest wholeResult(*type, true);
            DataRequest mergedResult(*type, true);
            const std::string expected = StateText(driver, whole, wholeResult);
            EXPECT_EQ(expected, StateText(driver, parts[0], mergedResult));
            EXPECT_EQ(expected, aggregate.FoldAll() + aggregate.WrapperResult(wholeResult))
                << "the wrapper's own state folds alike";
            // The states could also agree on a wrong NULL, so the rows themselves decide: the
            // answer is "-" exactly when no row had a value.
            bool hasValue = false;
            for (const char* row : rows)
            {
                hasValue = hasValue || (nullptr != row);
            }
            EXPECT_EQ(!hasValue, "-" == expected);
        }
    }
}

// A failing addition or a failing read leaves the state as it was; a sum
// beyond the exact type's digits is refused with 22003 as the arithmetic's
// is, and one beyond the output's precision is not read.
TEST_F(ETHashSumAvgStateTest, AFailedRowLeavesTheStateOfTheRowsBefore)
{
    // 134 nines are 10^134 - 1, the largest value of a DECIMAL(134,0).
    const std::string nines(134, '9');
    {
        // SELECT SUM(x) FROM T over DECIMAL(134,0): seven values of
        // 10^134 - 1 still fit the state, the eighth does not.
        AggrOverColumn sum(SE_FUNCT_SUM, AggrColumn(SQL_DECIMAL, false, 2, 134, 0),
                           std::vector<const char*>(8, nines.c_str()));
        TestAggrStateDriver driver(*sum.m_wrapper);
        driver.NewState();
        AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_DECIMAL, 2, 134, 0);
        DataRequest result(*type, true);
        typedef ETSumHashAggrFold<ZUZExactNumericType, ZUZExactNumericType>::State SumState;
        // Reads the total straight from the state, because a normal read fails once the total has
        // 135 digits. The address is fetched on each call and not kept across a spill.
        auto held = [&]() { return static_cast<const SumState*>(driver.At(0))->m_sum.ToString(false); };
        sum.m_scan->Reset();
        for (int i = 0; i < 7; ++i)
        {
            ASSERT_TRUE(sum.m_scan->Move(NEXT_ROW));
            driver.Update(0);
            driver.Spill(0);
        }
        // Seven times 10^134 - 1 is a 6, then 133 nines, then a 3, which makes 135 digits: the
        // state still holds the total, but a DECIMAL(134,0) result cannot.
        const std::string seven = held();
        // 7 * 10^134 - 7.
        EXPECT_EQ("6" + std::string(133, '9') + "3", seven) << "exact sums survive byte copies";
        EXPECT_EQ("error 22003 ArithmeticOverflowError(134,0,135)", StateText(driver, 0, result))
            << "135 digits are more than a DECIMAL holds";
        ASSERT_TRUE(sum.m_scan->Move(NEXT_ROW));
        try
        {
            driver.Update(0);
            ADD_FAILURE() << "the eighth value fitted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("error 22003 ArithmeticOverflowError(134,0,135)", AggrErrorText(e));
        }
        // The total is compared with the text taken before the failed row, so a partly written sum
        // would be seen.
        EXPECT_EQ(seven, held());
        driver.NewState();
        // The scan still stands on the eighth row, as a failed update does not move it. State 1
        // therefore holds the same value, and merging it asks for the same total of eight that the
        // update refused.
        driver.Update(1);
        ExpectError<SESqlErrorException>([&] { driver.MergeInPlace(0, 1); },
                                         { "22003", SQL_ENGINE_ERROR, "ArithmeticOverflowError", { "134", "0", "135" } });
        EXPECT_EQ(seven, held()) << "a failed merge leaves the left state";
    }
    for (SEAggrFunctionID kind : { SE_FUNCT_SUM, SE_FUNCT_AVG })
    {
        // SELECT SUM(x), AVG(x) FROM T over INTEGER 1, 2, 3 whose third read
        // fails.
        SCOPED_TRACE(kind);
        AutoPtr<SqlTypeMetadata> integer = AggrResultType(SQL_INTEGER);
        TestScriptedValue* value = new TestScriptedValue("x");
        for (vireo_int32 i = 1; i <= 3; ++i)
        {
            value->AddFixedRow(i);
        }
        // The third read of the operand throws. Each Update reads the operand once, so the third
        // row fails after two good ones, and each kind gets a new value with a new call count.
        value->m_throwOnCall = 3;
        SharedPtr<ETValueExpr> operand(value);
        SharedPtr<ETValueExpr> wrapper(new ETHashAggrFnWrapper(MakeTestHashSumOrAvg(kind, *integer), operand));
        for (size_t row = 0; row < 3; ++row)
        {
            // There is no scan here; the row number set on the scripted value decides what the
            // next Update reads.
            value->m_row = row;
            if (2 == row)
            {
                EXPECT_THROW(wrapper->Update(), std::runtime_error);
            }
            else
            {
                wrapper->Update();
            }
        }
        AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_DOUBLE);
        DataRequest result(*type, true);
        // The two good rows give the sum 3.0 and the average 1.5. Had the count gone up before the
        // read failed, the average would be 3 / 3 = 1.0.
        EXPECT_EQ(AggrDoubleText((SE_FUNCT_SUM == kind) ? 3.0 : 1.5),
                  AggrReadText(result, [&](DataRequest& io_r) { return wrapper->RetrieveData(io_r); }));
    }
}

// IEEE arithmetic without a check: infinities of both signs average to NaN.
TEST_F(ETHashSumAvgStateTest, InfinitiesOfBothSignsAverageToNaN)
{
    // SELECT AVG(x) FROM T over DOUBLE +inf, -inf.
    AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_DOUBLE);
    TestScriptedValue* value = new TestScriptedValue("x");
    value->AddFixedRow(std::numeric_limits<double>::infinity());
    value->AddFixedRow(-std::numeric_limits<double>::infinity());
    SharedPtr<ETValueExpr> operand(value);
    // Both wrappers share one operand, since the row is set by number and nothing has to be
    // rewound between them.
    for (SEAggrFunctionID kind : { SE_FUNCT_SUM, SE_FUNCT_AVG })
    {
        SharedPtr<ETValueExpr> wrapper(new ETHashAggrFnWrapper(MakeTestHashSumOrAvg(kind, *type), operand));
        for (size_t row = 0; row < 2; ++row)
        {
            value->m_row = row;
            wrapper->Update();
        }
        DataRequest result(*type, true);
        // Infinity plus minus infinity is already NaN in the total, and dividing that by the count
        // of 2 leaves NaN, so SUM and AVG expect the same text.
        EXPECT_EQ("nan", AggrReadText(result, [&](DataRequest& io_r) { return wrapper->RetrieveData(io_r); }));
    }
}

namespace
{
    // An updater without an operand's type, as COUNT(*)'s is.
    class TypelessUpdater : public ETHashAggregateFn::AggrFnStateUpdater
    {
    public:
        // Both the operand and the metadata are null, so the base class has no type from which it
        // could build a request.
        TypelessUpdater() : AggrFnStateUpdater(SharedPtr<ETValueExpr>(), nullptr)
        {
        }

        void UpdateState(ETAllocator&, void*) override
        {
        }
    };
}

TEST_F(ETHashSumAvgStateTest, AnUpdaterWithoutMetadataKeepsAnEmptyRequest)
{
    TypelessUpdater updater;
    EXPECT_EQ(nullptr, updater.GetOperand());
    // Asking for the request fails an assertion instead of handing out one that was never made.
    ExpectAssertion([&] { updater.GetRequest(); }, "m_request.has_value()");
}

// Interval addition takes fractional precisions 0 to 9 only; a state
// carrying another fails its assertion and keeps its value.
TEST_F(ETHashSumAvgStateTest, ASecondsStateOutsideThePrecisionRangeIsRefused)
{
    AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_INTERVAL_SECOND, 2, 6);
    TestScriptedValue* value = new TestScriptedValue("x");
    value->AddFixedRow(ZUZSecondInterval(1, 0, false));
    SharedPtr<ETValueExpr> operand(value);
    ETHashAggrFnWrapper wrapper(MakeTestHashSumOrAvg(SE_FUNCT_AVG, *type), operand);
    TestAggrStateDriver driver(wrapper);
    driver.NewState();
    typedef ETAvgIntervalSecondHashAggrFn<ZUZSecondInterval>::State SecondState;
    // The value is written into the state directly and only after NewState, which constructs it.
    // 10 is the first precision above the allowed range.
    static_cast<SecondState*>(driver.At(0))->m_precision = 10;
    ExpectAssertion([&] { driver.Update(0); },
                    "(0 <= in_precision) && (ZUZ_INTERVAL_MAX_FRACTION_PRECISION >= in_precision)");
    // The count stays 0, so the addition has to succeed before the row is counted.
    EXPECT_EQ(0u, static_cast<SecondState*>(driver.At(0))->m_count);
}

namespace
{
    std::string WideText(const ETWideSecondSum& in_sum)
    {
        // The fraction is printed as its raw number without leading zeros. At precision 3 a
        // fraction of 1 is a thousandth and prints as ".1", so the expected texts count units and
        // are not decimal numbers.
        return std::string(in_sum.m_isNegative ? "-" : "") + std::to_string(in_sum.m_seconds) + "." +
               std::to_string(in_sum.m_fraction);
    }
}

// The wide totals at their edges: sign rules, carries and borrows, the 64-bit
// limit refused without a change, and quotients whose products would pass
// 64 bits.
TEST(ETAggrUtilitiesTest, WideIntervalTotalsNeitherWrapNorLoseTheFraction)
{
    const vireo_uint64 top = std::numeric_limits<vireo_uint64>::max();
    // One below the 64-bit maximum, so adding 2 would wrap and must be refused with the total
    // kept, while adding 1 reaches the maximum exactly and is allowed.
    ETWideIntervalSum units{ top - 1, false };
    EXPECT_FALSE(AddToWideIntervalSum(units, 2, false));
    EXPECT_EQ(top - 1, units.m_units);
    EXPECT_TRUE(AddToWideIntervalSum(units, 1, false));
    EXPECT_EQ(top, units.m_units);
    // The total is a magnitude with a separate sign: -5 + 7 becomes 2 and turns positive, and
    // adding -2 gives 0, whose sign must not be negative.
    units = ETWideIntervalSum{ 5, true };
    EXPECT_TRUE(AddToWideIntervalSum(units, 7, false));
    EXPECT_EQ(2u, units.m_units);
    EXPECT_FALSE(units.m_isNegative);
    EXPECT_TRUE(AddToWideIntervalSum(units, 2, true));
    EXPECT_FALSE(units.m_isNegative) << "a zero total is not negative";
    // -1 / 2 is cut towards zero, and the sign is dropped along with the lost half.
    const ETWideIntervalSum quotient = DivideWideIntervalSum(ETWideIntervalSum{ 1, true }, 2);
    EXPECT_EQ(0u, quotient.m_units);
    EXPECT_FALSE(quotient.m_isNegative);

    // At precision 3 a second has 1000 units. 500 + 500 carries into one second, and 1 second
    // minus 1 unit borrows and leaves 999. -2 units plus 1.001 seconds changes sign and gives 999.
    // A fraction of 2500 is carried as 2 seconds and 500. At the top, the carry from 999 + 1 would
    // pass the 64-bit maximum and is refused; starting one second lower, the same carry just
    // reaches it.
    const struct
    {
        ETWideSecondSum m_sum;
        ETWideSecondSum m_value;
        std::string m_expected;
    } additions[] = {
        { { 0, 500, false }, { 0, 500, false }, "1.0" },
        { { 1, 0, false }, { 0, 1, true }, "0.999" },
        { { 0, 1, true }, { 0, 1, false }, "0.0" },
        { { 0, 2, true }, { 1, 1, false }, "0.999" },
        { { 0, 0, false }, { 0, 2500, false }, "2.500" },
        { { top, 999, false }, { 0, 1, false }, "refused" },
        { { top - 1, 999, true }, { 0, 1, true }, "-" + std::to_string(top) + ".0" },
    };
    for (const auto& a : additions)
    {
        SCOPED_TRACE(a.m_expected);
        // Works on a copy, so the original stays available to show that a refusal changed nothing.
        ETWideSecondSum sum = a.m_sum;
        const bool added = AddToWideSecondSum(sum, a.m_value, 3);
        EXPECT_EQ(a.m_expected, added ? WideText(sum) : "refused");
        if (!added)
        {
            EXPECT_EQ(WideText(a.m_sum), WideText(sum)) << "a refused addition changes nothing";
        }
    }
    // The true quotient lies so close to 1 that rounding would give 1, so nine nines show that it
    // is cut off. Scaling the remainder by 10^9 for those digits takes more than 64 bits.
    EXPECT_EQ("0.999999999", WideText(DivideWideSecondSum(ETWideSecondSum{ top - 1, 0, false }, top, 9)));
    // 4 / 3 is 1 with a remainder of 1, and 1000000 / 3 gives the fraction 333333.
    EXPECT_EQ("1.333333", WideText(DivideWideSecondSum(ETWideSecondSum{ 4, 0, false }, 3, 6)));
    EXPECT_EQ("0.0", WideText(DivideWideSecondSum(ETWideSecondSum{ 0, 1, true }, 2, 3)));
    // Half of -86401 seconds is -43200.5; precision 0 has no room for the half, so it is dropped
    // and the sign stays.
    EXPECT_EQ("-43200.0", WideText(DivideWideSecondSum(ETWideSecondSum{ 86401, 0, true }, 2, 0)));
}
