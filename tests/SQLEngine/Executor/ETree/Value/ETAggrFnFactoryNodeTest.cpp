/*
 * Builds nodes with both factories from the aggregates of real SELECT statements, then reads their
 * results or makes them fail. The fixture holds two small tables and one open scan. Operand opens
 * the scan and returns a reference to its column, and ReadTwice drives that same scan through the
 * node, so Operand has to come first and the latest call decides which rows are read. Two helper
 * classes report their destruction through a bool, which shows whether a failed build kept
 * anything alive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactoryTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;

// The factories' nodes driven directly over the aggregates of SQL text: the
// result scale they receive, and what they leave behind when building fails.
namespace
{
    class ETAggrFnFactoryNodeTest : public ::testing::Test
    {
    protected:
        ETAggrFnFactoryNodeTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            TestColumnSpec d = AggrColumn(SQL_DECIMAL, false, 2, 10, 2);
            d.m_name = "D";
            // The NULL and the second 1.50 make the wrong answers visible. The distinct average is
            // (1.50 + 2.25) / 2 = 1.875, while an average over all three values would be 1.75.
            m_t = RowTablePtr(new TestRowTable(
                "T", { d }, { { TextCell("1.50") }, { TextCell("2.25") }, { NullCell() }, { TextCell("1.50") } },
                false));
            m_engine.AddTable(m_t);
            TestColumnSpec n = AggrColumn(SQL_NUMERIC, false, 2, 10, 2);
            n.m_name = "N";
            // 1.0 and 1.00 differ as text but not as numbers. Counted once they give (1 + 2) / 2 =
            // 1.5, counted twice about 1.33.
            m_v = RowTablePtr(new TestRowTable("V", { n }, { { TextCell("1.0") }, { TextCell("1.00") }, { TextCell("2") } },
                                               false));
            m_engine.AddTable(m_v);
        }

        // Closes the scan before the members go. It is null in a test that never called Operand.
        ~ETAggrFnFactoryNodeTest() override
        {
            if (!m_scan.IsNull())
            {
                m_scan->Close();
            }
        }

        RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        // The operand: column 0 of in_table, scanned.
        SharedPtr<ETValueExpr> Operand(const RowTablePtr& in_table)
        {
            // One scan is open at a time. A node built over an earlier operand must not be read
            // after this, because its scan is closed and replaced here.
            if (!m_scan.IsNull())
            {
                m_scan->Close();
            }
            m_scan = AutoPtr<ETTable>(new ETTable(SharedPtr<RURExtResultSet>(in_table.Get()), false));
            m_scan->Open(ETRelationalExpr::Context());
            // The column reference works on the table held by m_scan, so the fixture has to keep
            // that table while the operand is in use.
            return SharedPtr<ETValueExpr>(new ETColumnRef(*m_scan, 0, false));
        }

        // One group of every row, read twice into the aggregate's own result
        // type: both reads as text.
        std::string ReadTwice(ETValueExpr& io_node, const SqlTypeMetadata& in_result)
        {
            // The node is opened and reset before the first Update, and the scan is rewound so
            // that it starts at the first row whatever was read before.
            io_node.Open();
            io_node.Reset();
            m_scan->Reset();
            while (m_scan->Move(NEXT_ROW))
            {
                io_node.Update();
            }
            // Each read has a request of its own, so the second text cannot be a leftover of the
            // first. Equal texts show that reading does not use up the result.
            DataRequest first(in_result, true);
            DataRequest second(in_result, true);
            const std::string text = AggrReadText(first, [&](DataRequest& io_r) { return io_node.RetrieveData(io_r); }) +
                                     " / " +
                                     AggrReadText(second, [&](DataRequest& io_r) { return io_node.RetrieveData(io_r); });
            io_node.Close();
            return text;
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
        // Kept beside the engine's registration so that a test can scan the rows directly through
        // Operand.
        RowTablePtr m_t;
        RowTablePtr m_v;
        // Declared last and so destroyed first, ahead of the tables and the engine.
        AutoPtr<ETTable> m_scan;
    };

    // An operand that tells when its last reference is gone.
    class FactoryWatchedOperand : public ETNull
    {
    public:
        // Clears the caller's flag and keeps a reference to it, so the bool must outlive the
        // operand. The tests declare it first.
        explicit FactoryWatchedOperand(bool& out_destroyed) : m_destroyed(out_destroyed)
        {
            m_destroyed = false;
        }

        ~FactoryWatchedOperand() override
        {
            m_destroyed = true;
        }

    private:
        bool& m_destroyed;
    };

    // A COUNT that makes no updater, and tells when it is deleted.
    class FactoryUpdaterlessCount : public ETCountHashAggrFn<SE_FUNCT_COUNT>
    {
    public:
        // A COUNT in everything but its updater. Like the watched operand it writes to a caller's
        // bool, which has to outlive it.
        FactoryUpdaterlessCount(const SqlTypeMetadata& in_type, bool& out_destroyed) :
            ETCountHashAggrFn<SE_FUNCT_COUNT>(&in_type, SE_FUNCT_COUNT, SE_SET_QUANTIFIER_ALL),
            m_destroyed(out_destroyed)
        {
            m_destroyed = false;
        }

        ~FactoryUpdaterlessCount() override
        {
            m_destroyed = true;
        }

        // Returns an empty pointer, which is what the wrapper's constructor asserts against.
        AutoPtr<AggrFnStateUpdater> CreateStateUpdater(SharedPtr<ETValueExpr>) override
        {
            return AutoPtr<AggrFnStateUpdater>();
        }

    private:
        bool& m_destroyed;
    };
}

// Each result is read as value and scale, twice. The last case tells rounding from cutting off:
// 1.5 at scale 0 becomes 2 and not 1.
TEST_F(ETAggrFnFactoryNodeTest, AvgDistinctRoundsToTheAggregatesOwnResultScale)
{
    const struct
    {
        const char* m_sql;
        vireo_int16 m_resultScale;
        const char* m_expected;
    } cases[] = {
        // D is DECIMAL(10, 2): the node rounds to the result's scale.
        { "SELECT AVG(DISTINCT D) FROM T", 6, "1.875000 s6 / 1.875000 s6" },
        // 1.0 and 1.00 are one value.
        { "SELECT AVG(DISTINCT N) FROM V", 1, "1.5 s1 / 1.5 s1" },
        { "SELECT AVG(DISTINCT N) FROM V", 0, "2 s0 / 2 s0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_sql) + " at result scale " + std::to_string(c.m_resultScale));
        TestStatementBuild build = TestStatementBuild::Run(m_engine, c.m_sql);
        AEAggrFunction* function = FactoryFirstAggrFn(build.GetStatement());
        ASSERT_NE(nullptr, function);
        // Has to come before the factory call, so that the node is built for this scale. The same
        // metadata then types the requests in ReadTwice.
        function->GetMetadata()->SetScale(c.m_resultScale);
        // Chooses the rows to scan to match the statement, since the node reads its operand and
        // not the FROM clause.
        const bool overT = std::string::npos != std::string(c.m_sql).find("FROM T");
        SharedPtr<ETValueExpr> node(
            ETAggrFnFactory::MakeNewAggrFn(*function, Operand(overT ? m_t : m_v), Context().IsCanceled(), Context()));
        EXPECT_EQ(c.m_expected, ReadTwice(*node, *function->GetMetadata()));
    }
}

// No row is ever fed in. The manager is asked for a result with a null state and must stop at its
// own check of in_state, before anything reads a variance from it.
TEST_F(ETAggrFnFactoryNodeTest, TheStdDevManagerTestsItsStateBeforeTheVarianceIsRead)
{
    TestStatementBuild build = TestStatementBuild::Run(m_engine, "SELECT STDDEV(D) FROM T");
    AEAggrFunction* function = FactoryFirstAggrFn(build.GetStatement());
    ASSERT_NE(nullptr, function);
    AutoPtr<ETHashAggrFnWrapper> wrapper(ETHashAggrFnFactory::MakeNewHashAggrFnWrapper(
        *function, Operand(m_t), Context().IsCanceled(), Context()));
    // The manager comes from the aggregate inside the wrapper. Declared later, it is destroyed
    // first.
    AutoPtr<ETHashAggregateFn::AggrFnStateManager> manager = wrapper->GetAggrFn().CreateStateManager();
    DataRequest result(*function->GetMetadata(), true);
    TestMovingAllocator allocator;
    EXPECT_EQ("assert RetrieveDataFromState: in_state",
              FactoryOutcome([&] { manager->RetrieveDataFromState(allocator, result, nullptr); }));
}

TEST_F(ETAggrFnFactoryNodeTest, AFailedBuildLeavesNeitherNodeNorOperandReference)
{
    // The wrapper refuses an aggregate without updater and deletes it.
    {
        // Both flags are declared before the objects that write to them, so they are still there
        // when the destructors run.
        bool aggregateDestroyed = false;
        bool operandDestroyed = false;
        SharedPtr<ETValueExpr> operand(new FactoryWatchedOperand(operandDestroyed));
        AutoPtr<SqlTypeMetadata> type = AggrResultType(SQL_INTEGER, 2, -1, -1);
        // The constructor fails inside the lambda, after the aggregate was handed over in an
        // AutoPtr. The operand is shared with the test, which keeps its own reference.
        EXPECT_EQ("assert ETHashAggrFnWrapper: !m_stateUpdater.IsNull()", FactoryOutcome([&] {
                      ETHashAggrFnWrapper wrapper(
                          AutoPtr<ETHashAggregateFn>(new FactoryUpdaterlessCount(*type, aggregateDestroyed)), operand);
                  }));
        EXPECT_TRUE(aggregateDestroyed);
        // Drops the test's reference. If the failed wrapper had left one behind, the operand would
        // live on and the flag would stay false.
        operand = SharedPtr<ETValueExpr>();
        EXPECT_TRUE(operandDestroyed) << "the operand's count is back where it was";
    }
    // A store of distinct values that cannot be built (NULL collation 3):
    // the sort factory's node is gone with its copy of the operand.
    {
        // Changes this test's own engine and must come before the statement is built and the
        // factory is called.
        m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, 3);
        TestStatementBuild build = TestStatementBuild::Run(m_engine, "SELECT STDDEV(DISTINCT D) FROM T");
        AEAggrFunction* function = FactoryFirstAggrFn(build.GetStatement());
        ASSERT_NE(nullptr, function);
        bool operandDestroyed = false;
        SharedPtr<ETValueExpr> operand(new FactoryWatchedOperand(operandDestroyed));
        ETAggregateFn* node = nullptr;
        // Any failure will do here, as the text is not fixed. The assignment is skipped when the
        // factory fails, so node keeps its null.
        EXPECT_NE("", FactoryOutcome([&] {
                      node = ETAggrFnFactory::MakeNewAggrFn(*function, operand, Context().IsCanceled(), Context());
                  }));
        EXPECT_EQ(nullptr, node);
        // The same count check as above, now for the reference that the half-built node had taken.
        operand = SharedPtr<ETValueExpr>();
        EXPECT_TRUE(operandDestroyed) << "the operand's count is back where it was";
    }
}
