#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/DummySlaveUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETJoinedUnitWrapper.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/FallBackAgentImpl.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBFallBackJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace HybridHashJoinTests;

namespace HybridHashJoinUnitTests
{
    const std::string HU_HASH_FILE = "Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm";
    const std::string HU_WRAPPER_FILE = "Executor/ETree/Relational/JoinAlgorithms/ETJoinedUnitWrapper";

    // A unit whose current row is one INTEGER.
    class HuIntegerUnit : public IJoinUnit
    {
    public:
        explicit HuIntegerUnit(vireo_int32 in_value) : m_value(in_value)
        {
        }

        bool RetrieveData(vireo_uint16 in_column, Vireo::Support::DataRequest& io_request) override
        {
            m_lastColumn = in_column;
            io_request.GetSqlData()->SetNull(false);
            *static_cast<vireo_int32*>(io_request.GetSqlData()->GetBuffer()) = m_value;
            return false;
        }

        void Close() override
        {
        }

        bool MoveToNextRow() override
        {
            return false;
        }

        void Match() override
        {
        }

        vireo_int32 m_value;
        vireo_int32 m_lastColumn = -1;
    };

    vireo_int32 HuRead(ETRelationalExpr& io_relation, vireo_uint16 in_column)
    {
        Vireo::Support::DataRequest request(SQL_INTEGER, false);
        request.SetMaxSize(-1);
        io_relation.RetrieveData(in_column, request);
        return *static_cast<vireo_int32*>(request.GetSqlData()->GetBuffer());
    }

    class HybridHashJoinUnitsTest : public ::testing::Test
    {
    protected:
        HhjHarness m_harness;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch{ 1 };
    };
}

using namespace HybridHashJoinUnitTests;

// Every row of the decision table under every join type: the action and the
// slave side, with the outer joins' and the unsplittable side's tie-breaks.
TEST_F(HybridHashJoinUnitsTest, DecisionTableGivesActionAndSlaveSide)
{
    typedef HybridHashJoinAlgorithm H;
    const struct
    {
        bool m_fitL, m_fitR, m_canL, m_canR;
        vireo_uint64 m_sizeL, m_sizeR;
        // Per join type (inner, left, right, full): action and slave left.
        H::PairAction m_action[4];
        bool m_slaveLeft[4];
    } rows[] = {
        { true, false, true, true, 3, 9, { H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY },
          { true, true, true, true } },
        { false, true, false, false, 9, 3, { H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY },
          { false, false, false, false } },
        { true, true, true, true, 4, 4, { H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY },
          { true, true, true, true } },
        { true, true, true, true, 3, 4, { H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY, H::PAIR_IN_MEMORY },
          { false, false, false, false } },
        { false, false, false, true, 90, 10,
          { H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION },
          { false, false, false, false } },
        { false, false, false, false, 90, 10, { H::PAIR_FALL_BACK, H::PAIR_FALL_BACK, H::PAIR_FALL_BACK, H::PAIR_FALL_BACK },
          { false, false, false, false } },
        { false, false, true, false, 10, 90,
          { H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION },
          { true, true, true, true } },
        // Both can split: RIGHT keeps R the master before sizes count, then
        // the larger side is the slave, then LEFT keeps L the master.
        { false, false, true, true, 10, 90,
          { H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION },
          { false, false, true, false } },
        { false, false, true, true, 90, 10,
          { H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION },
          { true, false, true, true } },
        { false, false, true, true, 50, 50,
          { H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION, H::PAIR_REPARTITION },
          { true, false, true, true } },
    };
    const AEJoinType types[] = { AE_INNER_JOIN, AE_LEFT_OUTER_JOIN, AE_RIGHT_OUTER_JOIN, AE_FULL_OUTER_JOIN };
    for (size_t r = 0; r < sizeof(rows) / sizeof(rows[0]); ++r)
    {
        for (size_t t = 0; t < 4; ++t)
        {
            SCOPED_TRACE("row " + std::to_string(r) + " type " + std::to_string(t));
            const H::PairDecision decision = H::DecidePair(rows[r].m_fitL, rows[r].m_fitR, rows[r].m_canL,
                                                           rows[r].m_canR, rows[r].m_sizeL, rows[r].m_sizeR, types[t]);
            EXPECT_EQ(rows[r].m_action[t], decision.m_action);
            if (H::PAIR_FALL_BACK != decision.m_action)
            {
                EXPECT_EQ(rows[r].m_slaveLeft[t], decision.m_isSlaveLeft);
            }
        }
    }
}

// The wrapper answers metadata from the relation and data from the unit it
// was last pointed at, and refuses every move, visit, child and bookmark.
TEST_F(HybridHashJoinUnitsTest, JoinedUnitWrapperReadsTheCurrentUnitAndRefusesTheRest)
{
    Vireo::Support::AutoPtr<TestJoinRelation> relation = MakeJoinRelation(JoinTable::B, {});
    ETJoinedUnitWrapper wrapper(*relation);
    EXPECT_TRUE(wrapper.IsOpen());
    wrapper.Close();
    EXPECT_TRUE(wrapper.IsOpen());
    EXPECT_EQ(0u, wrapper.GetChildCount());
    EXPECT_EQ("ETJoinedUnitWrapper", U8(wrapper.GetLogString()));
    EXPECT_EQ(relation->GetNodeType(), wrapper.GetNodeType());
    EXPECT_EQ(relation->GetColumnCount(), wrapper.GetColumnCount());
    EXPECT_EQ(relation->GetColumn(1), wrapper.GetColumn(1));
    EXPECT_EQ(relation->GetColumns(), wrapper.GetColumns());
    vireo_uint64 count = 0;
    EXPECT_FALSE(wrapper.GetRowCount(count));
    EXPECT_FALSE(wrapper.IsOffsetSupported());
    HuIntegerUnit first(11);
    HuIntegerUnit second(22);
    wrapper.SetJoinUnit(&first);
    EXPECT_EQ(11, HuRead(wrapper, 1));
    EXPECT_EQ(1, first.m_lastColumn);
    wrapper.SetJoinUnit(&second);
    EXPECT_EQ(22, HuRead(wrapper, 2));
    EXPECT_FALSE(wrapper.MarkCell(2));
    const std::vector<std::pair<const char*, std::function<void()>>> refusals = {
        { "GetChild", [&] { wrapper.GetChild(0); } },
        { "DoMove", [&] { wrapper.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)); } },
        { "AcceptVisitor", [&] { wrapper.AcceptVisitor(nullptr); } },
        { "GetBookmarkSize", [&] { wrapper.GetBookmarkSize(); } },
        { "GetBookmark", [&] { unsigned char bookmark[8]; wrapper.GetBookmark(bookmark); } },
        { "GotoBookmark", [&] { const unsigned char bookmark[8] = {}; wrapper.GotoBookmark(bookmark); } },
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(refusal.first);
        ExpectError<SEInvalidOperationException>(
            refusal.second, { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
                              { refusal.first, HU_WRAPPER_FILE, "*" } });
    }
}

// The empty slave never yields a row and refuses reads; the fall-back's
// agent grants nothing and takes nothing back.
TEST_F(HybridHashJoinUnitsTest, DummySlaveUnitAndFallBackAgent)
{
    DummySlaveUnit unit;
    EXPECT_FALSE(unit.MoveToNextRow());
    EXPECT_FALSE(unit.MoveOuter());
    EXPECT_FALSE(unit.HasOuterRows());
    EXPECT_FALSE(unit.MarkCell(0));
    unit.Seek(nullptr);
    unit.SetOutputOuter();
    unit.Match();
    EXPECT_FALSE(unit.MoveToNextRow());
    Vireo::Support::DataRequest request(SQL_INTEGER, false);
    ExpectError<SEInvalidOperationException>(
        [&] { unit.RetrieveData(0, request); },
        { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation", { "RetrieveData", HU_HASH_FILE, "*" } });
    FallBackAgentImpl agent;
    for (const vireo_uint64 bytes : { 0ull, 1ull, 1ull << 40 })
    {
        EXPECT_EQ(0u, agent.Require(bytes));
        agent.RecycleMemory(bytes);
    }
}

namespace HybridHashJoinUnitTests
{
    const std::vector<vireo_int16> HU_MAP = { 0, 1, 2, 3 };
    const vireo_uint32 HU_BLOCK = 8180;

    // A fall-back over two live relational sources on B's rows, hashed on k.
    class NBFallBackTest : public HybridHashJoinUnitsTest
    {
    protected:
        NBFallBackTest() :
            m_left(MakeJoinRelation(JoinTable::B, GenerateJoinRows(JoinTable::B, 501, 20, 4))),
            m_right(MakeJoinRelation(JoinTable::B, GenerateJoinRows(JoinTable::B, 502, 20, 4))),
            m_file(new PartitionFile()),
            m_leftSource(*m_left, nullptr, HU_MAP, 4, m_file),
            m_rightSource(*m_right, nullptr, HU_MAP, 4, m_file)
        {
            m_left->Open(ETRelationalExpr::Context());
            m_right->Open(ETRelationalExpr::Context());
        }

        std::unique_ptr<NBFallBackJoinAlgorithm> Make(AEJoinType in_type)
        {
            RURExtDataEngineContext& context = m_harness.m_engine.GetContext();
            return std::unique_ptr<NBFallBackJoinAlgorithm>(new NBFallBackJoinAlgorithm(
                context, m_leftSource, m_rightSource, in_type, 80, 80, HU_BLOCK, context,
                *context.GetCustomBehaviorProvider()->GetFunctorFactory(), m_harness.m_cancel));
        }

        // The joined (left id, right id) pairs and outer rows ("-" for the
        // absent side), driven as the conditioned join drives an algorithm
        // without a condition of its own.
        static std::vector<std::string> Drive(NBFallBackJoinAlgorithm& io_fallBack)
        {
            std::vector<std::string> rows;
            JoinUnitPair units(nullptr, nullptr);
            while (io_fallBack.LoadNextJoinUnit(units))
            {
                IJoinUnit* master = io_fallBack.IsMasterJoinUnitOnLeft() ? units.first : units.second;
                IJoinUnit* slave = io_fallBack.IsMasterJoinUnitOnLeft() ? units.second : units.first;
                while (io_fallBack.MoveMaster())
                {
                    if (io_fallBack.IsOuterRow())
                    {
                        rows.push_back(Row(units, master, nullptr, io_fallBack.IsMasterJoinUnitOnLeft()));
                        continue;
                    }
                    io_fallBack.SeekSlave();
                    while (io_fallBack.MoveSlave())
                    {
                        if (io_fallBack.IsOuterRow())
                        {
                            rows.push_back(Row(units, nullptr, slave, io_fallBack.IsMasterJoinUnitOnLeft()));
                            continue;
                        }
                        io_fallBack.Match();
                        rows.push_back(Row(units, master, slave, io_fallBack.IsMasterJoinUnitOnLeft()));
                    }
                }
                while (io_fallBack.MoveSlave())
                {
                    rows.push_back(Row(units, nullptr, slave, io_fallBack.IsMasterJoinUnitOnLeft()));
                }
            }
            return SortedJoinRows(rows);
        }

        static std::string Id(IJoinUnit* in_unit)
        {
            if (nullptr == in_unit)
            {
                return "-";
            }
            Vireo::Support::DataRequest request(SQL_INTEGER, false);
            request.SetMaxSize(-1);
            in_unit->RetrieveData(0, request);
            return std::to_string(*static_cast<vireo_int32*>(request.GetSqlData()->GetBuffer()));
        }

        static std::string Row(const JoinUnitPair&, IJoinUnit* in_master, IJoinUnit* in_slave, bool in_masterOnLeft)
        {
            IJoinUnit* left = in_masterOnLeft ? in_master : in_slave;
            IJoinUnit* right = in_masterOnLeft ? in_slave : in_master;
            return Id(left) + "|" + Id(right);
        }

        // The same pairs from the rows: k equal and not NULL.
        std::vector<std::string> Expected(AEJoinType in_type) const
        {
            const TestJoinSide left = { JoinTableColumns(JoinTable::B), m_left->Rows() };
            const TestJoinSide right = { JoinTableColumns(JoinTable::B), m_right->Rows() };
            return ReferenceJoin(left, right, in_type, EqualIntegerKeys(1, 1), { 0, 3 });
        }

        Vireo::Support::AutoPtr<TestJoinRelation> m_left;
        Vireo::Support::AutoPtr<TestJoinRelation> m_right;
        Vireo::Support::SharedPtr<PartitionFile> m_file;
        HHRelationalDataSource m_leftSource;
        HHRelationalDataSource m_rightSource;
    };
}

// The fall-back's own memory: two blocks above the block join's, set aside
// by the first offer that holds them and never again; without them Open
// fails.
TEST_F(NBFallBackTest, TwoCacheBlocksAreSetAsideOnce)
{
    std::unique_ptr<NBFallBackJoinAlgorithm> fallBack = Make(AE_INNER_JOIN);
    RURExtDataEngineContext& context = m_harness.m_engine.GetContext();
    NBJoinAlgorithm plain(context, context, m_leftSource, m_rightSource, AE_INNER_JOIN, m_harness.m_cancel);
    EXPECT_EQ(plain.GetRequiredMemory() + 2ull * HU_BLOCK, fallBack->GetRequiredMemory());
    fallBack->Assign(2ull * HU_BLOCK - 1);
    ExpectAssertion([&] { fallBack->Open(Vireo::RUR::RUR_FORWARD_ONLY); }, "2 == m_numBlocksAvailable");

    std::unique_ptr<NBFallBackJoinAlgorithm> funded = Make(AE_INNER_JOIN);
    const vireo_uint64 offer = funded->GetRequiredMemory() + (1u << 20);
    EXPECT_EQ(offer - 2ull * HU_BLOCK, funded->Assign(offer));
    // Later offers go to the block join whole.
    EXPECT_EQ(plain.Assign(4096), funded->Assign(4096));
}

// The filters keep the candidates with equal keys; outer rows pass
// unfiltered; Open after CloseRelations makes new cache blocks without a new
// Assign; an operator other than = is refused.
TEST_F(NBFallBackTest, FiltersJoinEqualKeysAndPassOuterRows)
{
    for (const AEJoinType type : { AE_INNER_JOIN, AE_LEFT_OUTER_JOIN, AE_RIGHT_OUTER_JOIN, AE_FULL_OUTER_JOIN })
    {
        SCOPED_TRACE(static_cast<int>(type));
        std::unique_ptr<NBFallBackJoinAlgorithm> fallBack = Make(type);
        fallBack->AddFilter(1, 1, SE_COMP_EQ);
        FallBackAgentImpl agent;
        fallBack->RegisterManagerAgent(&agent);
        fallBack->Assign(fallBack->GetRequiredMemory() + (1u << 20));
        for (int pass = 0; pass < 2; ++pass)
        {
            fallBack->Open(Vireo::RUR::RUR_FORWARD_ONLY);
            EXPECT_EQ(Expected(type), Drive(*fallBack));
            fallBack->CloseRelations();
            m_left->Reset();
            m_right->Reset();
        }
    }
    std::unique_ptr<NBFallBackJoinAlgorithm> fallBack = Make(AE_INNER_JOIN);
    ExpectError<SEInvalidArgumentException>(
        [&] { fallBack->AddFilter(1, 1, SE_COMP_LT); },
        { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument",
          { "Executor/ETree/Relational/JoinAlgorithms/NBFallBackJoinAlgorithm", "*" } });
    EXPECT_TRUE(fallBack->Evaluate());
}

// A block join that fails to open leaves no data source holding a cache
// block of the fall-back's.
TEST_F(NBFallBackTest, AFailedOpenTakesTheCachesBack)
{
    std::unique_ptr<NBFallBackJoinAlgorithm> fallBack = Make(AE_INNER_JOIN);
    fallBack->Assign(fallBack->GetRequiredMemory() + (1u << 20));
    m_left->m_throwOnMove = 1;
    EXPECT_THROW(fallBack->Open(Vireo::RUR::RUR_FORWARD_ONLY), std::runtime_error);
    EXPECT_EQ(nullptr, m_leftSource.ReleaseCache());
    EXPECT_EQ(nullptr, m_rightSource.ReleaseCache());
}
