// The interval arithmetic nodes under an allocator that fails: every failed
// allocation reaches the caller as std::bad_alloc, the operands' counts are
// back, and nothing stays allocated. The program counts, and on demand
// fails, every allocation through its own operator new.

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticExprFactory.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDaySecondInterval.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

namespace
{
    // The allocation that fails, counted from 1 while armed; 0 is disarmed.
    std::atomic<long> g_arithAllocationsToFailAt(0);
    // Blocks handed out by operator new and not yet given back. A run is judged by comparing this
    // count before and after it, not by its absolute value, since the test framework holds blocks
    // too.
    std::atomic<long> g_arithLive(0);
}

// Replaces the global operator for the whole program, so the framework's own allocations are
// counted and can be made to fail as well. The armed stretch must therefore hold nothing but the
// call under test.
void* operator new(std::size_t in_size)
{
    // With 3 armed, two allocations lower the counter to 2 and 1 and succeed, and the third lowers
    // it to 0 and throws. The first half of the test then keeps the counter at 0, so later
    // allocations, such as those made while unwinding, succeed again.
    if ((0 < g_arithAllocationsToFailAt) && (0 == --g_arithAllocationsToFailAt))
    {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for a failure here; operator new has to give a
    // real block even for size 0.
    void* memory = std::malloc((0 == in_size) ? 1 : in_size);
    if (nullptr == memory)
    {
        throw std::bad_alloc();
    }
    ++g_arithLive;
    return memory;
}

void operator delete(void* in_memory) noexcept
{
    // Deleting null is legal and had no matching allocation, so it must not lower the count.
    if (nullptr != in_memory)
    {
        --g_arithLive;
    }
    std::free(in_memory);
}

void operator delete(void* in_memory, std::size_t) noexcept
{
    // Forwards to the unsized form, so a block is counted down once whichever form the compiler
    // calls.
    operator delete(in_memory);
}

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using Vireo::TestSqlEngine::TestETScriptedValue;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    AutoPtr<SqlTypeMetadata> MakeArithType(TestSqlDataEngine& io_engine, vireo_int16 in_sqlType)
    {
        AutoPtr<SqlTypeMetadata> type(
            io_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
        if (SQL_INTERVAL_DAY_TO_SECOND == in_sqlType)
        {
            type->SetIntervalPrecision(9);
            type->SetPrecision(6);
        }
        return type;
    }

    // Builds the operation with its first, second, third ... allocation
    // failing until it builds; counts the runs that failed.
    int FailEachArithAllocation(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result,
                                const SqlTypeMetadata& in_left, const SharedPtr<TestETScriptedValue>& in_l,
                                const SqlTypeMetadata& in_right, const SharedPtr<TestETScriptedValue>& in_r)
    {
        int failures = 0;
        // The bound ends the loop if the build never gets through. A build of 5 allocations fails
        // for failAt 1 to 5, succeeds at 6 and returns 5.
        for (long failAt = 1; failAt < 200; ++failAt)
        {
            const long liveBefore = g_arithLive;
            ETValueExpr* node = nullptr;
            bool threw = false;
            g_arithAllocationsToFailAt = failAt;
            try
            {
                // Each run wraps the same two operands in new shared pointers. That works because
                // the count lives in the operand itself, and it lets a lost or doubled release
                // show in RefCount.
                node = ETArithmeticExprFactory::MakeNewExpr(in_op, in_result, in_left,
                                                            SharedPtr<ETValueExpr>(in_l.Get()), &in_right,
                                                            SharedPtr<ETValueExpr>(in_r.Get()));
            }
            catch (const std::bad_alloc&)
            {
                threw = true;
            }
            catch (const std::exception& e)
            {
                // Disarmed before the failure message is built, because that message allocates
                // too.
                g_arithAllocationsToFailAt = 0;
                ADD_FAILURE() << "allocation " << failAt << " gave " << typeid(e).name() << ": " << e.what();
                return failures;
            }
            // Read before disarming: 0 means the chosen allocation was reached, while a positive
            // rest means the build needed fewer allocations than failAt.
            const bool failed = (0 == g_arithAllocationsToFailAt);
            g_arithAllocationsToFailAt = 0;
            // Catches both mismatches: a failed allocation that was swallowed on the way, and a
            // bad_alloc that did not come from the armed counter.
            EXPECT_EQ(failed, threw) << "allocation " << failAt;
            if (!failed)
            {
                EXPECT_NE(nullptr, node);
                {
                    // The inner scope destroys the node before the counts are checked again; while
                    // it lives, each operand is held by the node and by the caller.
                    AutoPtr<ETValueExpr> owned(node);
                    EXPECT_EQ(2u, in_l->RefCount());
                    EXPECT_EQ(2u, in_r->RefCount());
                }
                EXPECT_EQ(1u, in_l->RefCount());
                EXPECT_EQ(1u, in_r->RefCount());
                EXPECT_EQ(liveBefore, g_arithLive);
                return failures;
            }
            EXPECT_EQ(nullptr, node) << "allocation " << failAt;
            EXPECT_EQ(1u, in_l->RefCount()) << "allocation " << failAt;
            EXPECT_EQ(1u, in_r->RefCount()) << "allocation " << failAt;
            EXPECT_EQ(liveBefore, g_arithLive) << "allocation " << failAt;
            ++failures;
        }
        ADD_FAILURE() << "the operation was never built";
        return failures;
    }
}

TEST(ETArithmeticIntervalOutOfMemoryTest, AFailedAllocationLeavesNothingAndTheCountsAsTheyWere)
{
    TestSqlDataEngine engine;
    EngineTestHelpers::LentDataFactory dataFactory;
    AutoPtr<SqlTypeMetadata> ds = MakeArithType(engine, SQL_INTERVAL_DAY_TO_SECOND);
    AutoPtr<SqlTypeMetadata> integer = MakeArithType(engine, SQL_INTEGER);
    SharedPtr<TestETScriptedValue> interval = TestETScriptedValue::Of(ZUZDaySecondInterval(1, 2, 3, 4, 0, false));
    SharedPtr<TestETScriptedValue> number = TestETScriptedValue::Of(2);
    {
        SCOPED_TRACE("SELECT ds * 2 FROM T");
        // At least one failed run is required, so the case cannot pass without having exercised a
        // failure. The operands are shared by the three cases, each of which expects to find their
        // counts at 1.
        EXPECT_LE(1, FailEachArithAllocation(SE_ARITH_MULTIPLICATION, *ds, *ds, interval, *integer, number));
    }
    {
        SCOPED_TRACE("SELECT 2 * ds FROM T");
        EXPECT_LE(1, FailEachArithAllocation(SE_ARITH_MULTIPLICATION, *ds, *integer, number, *ds, interval));
    }
    {
        SCOPED_TRACE("SELECT ds / 2 FROM T");
        EXPECT_LE(1, FailEachArithAllocation(SE_ARITH_DIVISION, *ds, *ds, interval, *integer, number));
    }
}
