#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestMemoryScopeDriver.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using namespace EngineTestHelpers;

// The conditioned join's state machine over a scripted algorithm: which
// algorithm calls each DoMove makes, which unit answers each column in each
// state, and the misuse and cancellation rules.
namespace ConditionedJoinStateTests
{
    const char* const JOIN_FILE = "Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin";

    // A unit that answers INTEGER id * 1000 + row * 10 + column, where its
    // row is the count of moves the algorithm reported for it.
    class ScriptedUnit : public IJoinUnit
    {
    public:
        ScriptedUnit(const std::string& in_name, vireo_int32 in_id, std::vector<std::string>& io_journal) :
            m_name(in_name), m_id(in_id), m_journal(io_journal)
        {
        }

        bool RetrieveData(vireo_uint16 in_column, DataRequest& io_request) override
        {
            const vireo_int32 value = m_id * 1000 + m_row * 10 + in_column;
            io_request.GetSqlData()->SetNull(false);
            std::memcpy(io_request.GetSqlData()->GetBuffer(), &value, sizeof(value));
            return false;
        }

        bool MarkCell(vireo_uint16) override
        {
            m_journal.push_back(m_name + ".MarkCell");
            return true;
        }

        void Close() override
        {
            m_journal.push_back(m_name + ".Close");
        }

        bool MoveToNextRow() override
        {
            throw std::logic_error("the join moved a unit itself");
        }

        void Match() override
        {
            throw std::logic_error("the join matched a unit itself");
        }

        std::string m_name;
        vireo_int32 m_id;
        vireo_int32 m_row = 0;
        std::vector<std::string>& m_journal;
    };

    // The answer to one LoadNextJoinUnit, MoveMaster or MoveSlave call, and
    // what IsOuterRow says afterwards.
    struct Answer
    {
        std::string m_call;
        bool m_result;
        bool m_outer;
    };

    // An algorithm that follows a script of answers and journals every call
    // but the questions the join asks per value (IsOuterRow,
    // IsMasterJoinUnitOnLeft). Its units are L (left) and R (right); a
    // successful move of the master or the slave advances that unit's row
    // (not for a master outer row, which stays on its row).
    class ScriptedAlgorithm : public IJoinAlgorithmAdapter
    {
    public:
        ScriptedAlgorithm(std::vector<std::string>& io_journal, bool in_masterOnLeft) :
            m_journal(io_journal),
            m_left("L", 1, io_journal),
            m_right("R", 2, io_journal),
            m_masterOnLeft(in_masterOnLeft)
        {
        }

        ~ScriptedAlgorithm() override
        {
            m_journal.push_back("algorithm deleted");
        }

        void RegisterManagerAgent(IMemManagerAgent* in_agent) override
        {
            m_journal.push_back(nullptr == in_agent ? "RegisterManagerAgent null" : "RegisterManagerAgent");
        }

        vireo_uint64 Assign(vireo_uint64 in_bytes) override
        {
            m_journal.push_back("Assign " + std::to_string(in_bytes));
            const vireo_uint64 taken = std::min(in_bytes, m_capacity - m_assigned);
            m_assigned += taken;
            return taken;
        }

        vireo_uint64 GetRequiredMemory() const override
        {
            return m_required;
        }

        bool LoadNextJoinUnit(JoinUnitPair& io_units) override
        {
            const bool loaded = Next("LoadNextJoinUnit");
            if (loaded)
            {
                EXPECT_EQ(nullptr, io_units.first);
                EXPECT_EQ(nullptr, io_units.second);
                m_left.m_row = 0;
                m_right.m_row = 0;
                io_units = JoinUnitPair(&m_left, &m_right);
            }
            return loaded;
        }

        bool IsMasterJoinUnitOnLeft() const override
        {
            return m_masterOnLeft;
        }

        void Match() override
        {
            m_journal.push_back("Match");
        }

        bool IsOuterRow() const override
        {
            return m_outer;
        }

        bool MoveMaster() override
        {
            if (m_onMoveMaster)
            {
                m_onMoveMaster();
            }
            const bool moved = Next("MoveMaster");
            if (moved && !m_outer)
            {
                ++Master().m_row;
            }
            return moved;
        }

        bool MoveSlave() override
        {
            const bool moved = Next("MoveSlave");
            if (moved)
            {
                ++Slave().m_row;
            }
            return moved;
        }

        bool SeekSlave() override
        {
            m_journal.push_back("SeekSlave");
            return false;
        }

        void CloseRelations() override
        {
            m_journal.push_back("CloseRelations");
        }

        void Open(Vireo::RUR::RURCursorType in_cursorType) override
        {
            m_journal.push_back("Open " + std::to_string(static_cast<int>(in_cursorType)));
        }

        void Reset() override
        {
            m_journal.push_back("Reset");
        }

        ScriptedUnit& Master()
        {
            return m_masterOnLeft ? m_left : m_right;
        }

        ScriptedUnit& Slave()
        {
            return m_masterOnLeft ? m_right : m_left;
        }

        std::deque<Answer> m_script;
        std::function<void()> m_onMoveMaster;
        vireo_uint64 m_required = 40;
        vireo_uint64 m_capacity = 70;
        vireo_uint64 m_assigned = 0;

    private:
        bool Next(const std::string& in_call)
        {
            m_journal.push_back(in_call);
            if (m_script.empty() || (m_script.front().m_call != in_call))
            {
                throw std::logic_error("unscripted " + in_call);
            }
            const Answer answer = m_script.front();
            m_script.pop_front();
            m_outer = answer.m_outer;
            return answer.m_result;
        }

        std::vector<std::string>& m_journal;
        ScriptedUnit m_left;
        ScriptedUnit m_right;
        bool m_masterOnLeft;
        bool m_outer = false;
    };

    class ChangeListener : public ETCacheInvalidationListener
    {
    };

    class ConditionedJoinVisitor : public ETNodeVisitor
    {
    public:
        void VisitConditionedJoin(ETConditionedJoin* in_node) override
        {
            m_visited = in_node;
        }

        ETConditionedJoin* m_visited = nullptr;
    };

    // A two-column INTEGER input; the join never touches it.
    AutoPtr<ETRelationalExpr> Input(const std::string& in_name)
    {
        return AutoPtr<ETRelationalExpr>(new TestGeneratedRelation(
            in_name, { TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_INTEGER) }, 0,
            [](vireo_uint64, vireo_uint16) -> TestCell { throw std::logic_error("the join read an input"); }));
    }

    class ETConditionedJoinStateTest : public ::testing::Test
    {
    protected:
        // A join over the scripted algorithm; with in_answers, a condition
        // that gives them in turn (and records that the listeners were
        // notified right before each evaluation).
        void Build(bool in_masterOnLeft, const std::vector<ETBooleanValue>& in_answers, bool in_withCondition = true)
        {
            m_algorithm = new ScriptedAlgorithm(m_journal, in_masterOnLeft);
            AutoPtr<ETBooleanExpr> condition;
            if (in_withCondition)
            {
                m_condition = new TestETBoolean([this, in_answers]() -> ETBoolean {
                    m_journal.push_back(m_listener.IsCacheInvalid() ? "Evaluate after notice" : "Evaluate");
                    m_listener.SetCacheInvalid(false);
                    return in_answers.at(static_cast<size_t>(m_condition->m_evaluations - 1));
                });
                m_condition->m_journal = &m_journal;
                m_condition->m_name = "condition";
                condition.Reset(m_condition);
            }
            AutoPtr<ETRelationalExpr> left = Input("l");
            AutoPtr<ETRelationalExpr> right = Input("r");
            AutoPtr<IJoinAlgorithmAdapter> algorithm(m_algorithm);
            m_join.reset(new ETConditionedJoin(condition, left, right, algorithm, m_cancel));
            m_join->RegisterCacheInvalidationListener(&m_listener);
        }

        void Script(const std::vector<Answer>& in_answers)
        {
            m_algorithm->m_script.assign(in_answers.begin(), in_answers.end());
        }

        // The current row, all four columns.
        std::string Row()
        {
            std::string row;
            for (vireo_uint16 i = 0; i < 4; ++i)
            {
                row += ((0 == i) ? "" : "|") + ReadJoinCell(*m_join, i);
            }
            return row;
        }

        // The journal since the last call.
        std::vector<std::string> Calls()
        {
            std::vector<std::string> calls;
            calls.swap(m_journal);
            return calls;
        }

        ETDataFactories m_factories;
        std::atomic<bool> m_cancel{ false };
        std::vector<std::string> m_journal;
        ChangeListener m_listener;
        ScriptedAlgorithm* m_algorithm = nullptr;
        TestETBoolean* m_condition = nullptr;
        std::unique_ptr<ETConditionedJoin> m_join;
    };

    const std::vector<Answer> ONE_PAIR_WITH_EVERY_STATE = {
        { "LoadNextJoinUnit", true, false },
        { "MoveMaster", true, false },
        { "MoveSlave", true, false },
        { "MoveSlave", true, false },
        { "MoveSlave", true, false },
        { "MoveSlave", false, false },
        { "MoveMaster", true, true },
        { "MoveMaster", false, true },
        { "MoveSlave", true, true },
        { "MoveSlave", false, true },
        { "LoadNextJoinUnit", false, false },
        { "LoadNextJoinUnit", false, false },
    };


// SELECT * FROM A FULL OUTER JOIN B ON A.k = B.k, one pair scripted through
// every state: FALSE and UNKNOWN reject a pair, the matched pair reads both
// units, the master outer row pads the slave side, the slave outer row the
// master side; with the master on either side.
TEST_F(ETConditionedJoinStateTest, EveryStateReadsTheRightUnitAndPadsTheAbsentSide)
{
    struct Case
    {
        bool m_masterOnLeft;
        const char* m_matched;
        const char* m_masterOuter;
        const char* m_slaveOuter;
    };
    const Case cases[] = {
        { true, "1010|1011|2030|2031", "1010|1011|-|-", "-|-|2040|2041" },
        { false, "1030|1031|2010|2011", "-|-|2010|2011", "1040|1041|-|-" },
    };
    ASSERT_EQ(std::string("FULL OUTER"), TestStatementCorpus::ConditionedJoins()[3].m_outcome);
    SCOPED_TRACE(TestStatementCorpus::ConditionedJoins()[3].m_sql);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_masterOnLeft ? "master on the left" : "master on the right");
        Build(c.m_masterOnLeft, { ET_FALSE, ET_UNKNOWN, ET_TRUE });
        Script(ONE_PAIR_WITH_EVERY_STATE);
        ExpectInvalidArgumentAt([&] { Row(); }, JOIN_FILE);
        m_join->Open(ETRelationalExpr::Context());
        ExpectInvalidArgumentAt([&] { Row(); }, JOIN_FILE);
        // Inside the first MoveMaster the pair is loaded but no row stands.
        m_algorithm->m_onMoveMaster = [this] {
            m_algorithm->m_onMoveMaster = nullptr;
            EXPECT_EQ(ETConditionedJoin::MOVE_MASTER, m_join->GetState());
            ExpectInvalidOperationAt([&] { Row(); }, "RetrieveData", JOIN_FILE);
        };
        Calls();

        ASSERT_TRUE(m_join->Move(NEXT_ROW));
        EXPECT_EQ(ETConditionedJoin::MATCH_SLAVE, m_join->GetState());
        EXPECT_EQ(c.m_matched, Row());
        EXPECT_EQ((std::vector<std::string>{ "LoadNextJoinUnit", "MoveMaster", "SeekSlave", "MoveSlave",
                                             "Evaluate after notice", "MoveSlave", "Evaluate after notice",
                                             "MoveSlave", "Evaluate after notice", "Match" }),
                  Calls());

        ASSERT_TRUE(m_join->Move(NEXT_ROW));
        EXPECT_EQ(ETConditionedJoin::MASTER_OUTER, m_join->GetState());
        EXPECT_EQ(c.m_masterOuter, Row());
        ASSERT_TRUE(m_join->Move(NEXT_ROW));
        EXPECT_EQ(ETConditionedJoin::SLAVE_OUTER, m_join->GetState());
        EXPECT_EQ(c.m_slaveOuter, Row());
        EXPECT_EQ((std::vector<std::string>{ "MoveSlave", "MoveMaster", "MoveMaster", "MoveSlave" }), Calls());

        EXPECT_FALSE(m_join->Move(NEXT_ROW));
        EXPECT_EQ((std::vector<std::string>{ "MoveSlave", "L.Close", "R.Close", "LoadNextJoinUnit" }), Calls());
        EXPECT_EQ(ETConditionedJoin::LOAD_UNITS, m_join->GetState());
        ExpectInvalidArgumentAt([&] { Row(); }, JOIN_FILE);
        // After the end the algorithm is asked again, and again says no.
        EXPECT_FALSE(m_join->Move(NEXT_ROW));
        EXPECT_EQ((std::vector<std::string>{ "LoadNextJoinUnit" }), Calls());
        EXPECT_TRUE(m_algorithm->m_script.empty());
        m_join->Close();
        m_join.reset();
    }
}

// Without a condition every pair offered matches; the inner join whose
// master unit is empty goes straight to the next pair.
TEST_F(ETConditionedJoinStateTest, WithoutConditionEveryOfferedPairMatches)
{
    Build(true, {}, false);
    Script({ { "LoadNextJoinUnit", true, false },
             { "MoveMaster", false, false },
             { "LoadNextJoinUnit", true, false },
             { "MoveMaster", true, false },
             { "MoveSlave", true, false },
             { "MoveSlave", true, false },
             { "MoveSlave", false, false },
             { "MoveMaster", false, false },
             { "LoadNextJoinUnit", false, false } });
    m_join->Open(ETRelationalExpr::Context());
    Calls();
    EXPECT_EQ((std::vector<std::string>{ "1010|1011|2010|2011", "1010|1011|2020|2021" }), ReadJoinRows(*m_join));
    EXPECT_EQ((std::vector<std::string>{ "LoadNextJoinUnit", "MoveMaster", "L.Close", "R.Close", "LoadNextJoinUnit",
                                         "MoveMaster", "SeekSlave", "MoveSlave", "Match", "MoveSlave", "Match",
                                         "MoveSlave", "MoveMaster", "L.Close", "R.Close", "LoadNextJoinUnit" }),
              Calls());
}

// The flag set in the middle of a pair is noticed only when the next pair is
// due: the pair's rows still come, then HY008 before the algorithm is asked.
TEST_F(ETConditionedJoinStateTest, CancelIsNoticedAtTheNextPair)
{
    Build(true, {}, false);
    Script({ { "LoadNextJoinUnit", true, false },
             { "MoveMaster", true, false },
             { "MoveSlave", true, false },
             { "MoveSlave", true, false },
             { "MoveSlave", false, false },
             { "MoveMaster", false, false } });
    m_join->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(m_join->Move(NEXT_ROW));
    m_cancel = true;
    ASSERT_TRUE(m_join->Move(NEXT_ROW));
    EXPECT_EQ("1010|1011|2020|2021", Row());
    Calls();
    ExpectError<SESqlEngineException>([&] { m_join->Move(NEXT_ROW); },
                                      { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} });
    EXPECT_EQ((std::vector<std::string>{ "MoveSlave", "MoveMaster", "L.Close", "R.Close" }), Calls());
    EXPECT_TRUE(m_algorithm->m_script.empty());

    // Set before the first pair, it stops the first DoMove at once.
    m_join->Close();
    m_join->Open(ETRelationalExpr::Context());
    Calls();
    ExpectError<SESqlEngineException>([&] { m_join->Move(NEXT_ROW); },
                                      { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} });
    EXPECT_TRUE(Calls().empty());
}

// A condition whose Open throws: the algorithm's relations are closed again
// and the join stays closed, so that a later Open succeeds.
TEST_F(ETConditionedJoinStateTest, ConditionOpenFailureClosesTheRelations)
{
    Build(true, { ET_TRUE });
    m_condition->m_throwOnOpen = true;
    EXPECT_THROW(m_join->Open(ETRelationalExpr::Context()), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{ "Open 0", "condition Open", "CloseRelations" }), Calls());
    EXPECT_FALSE(m_join->IsOpen());
    m_condition->m_throwOnOpen = false;
    m_join->Open(ETRelationalExpr::Context());
    EXPECT_TRUE(m_join->IsOpen());
    EXPECT_EQ((std::vector<std::string>{ "Open 0", "condition Open" }), Calls());
}

// Close forgets the units that CloseRelations may have freed: a
// RetrieveData afterwards is refused; Reset rewinds an open join likewise.
TEST_F(ETConditionedJoinStateTest, CloseAndResetForgetTheUnits)
{
    Build(true, { ET_TRUE, ET_TRUE });
    Script({ { "LoadNextJoinUnit", true, false },
             { "MoveMaster", true, false },
             { "MoveSlave", true, false },
             { "LoadNextJoinUnit", true, false },
             { "MoveMaster", true, false },
             { "MoveSlave", true, false } });
    m_join->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(m_join->Move(NEXT_ROW));
    Calls();
    m_join->Close();
    EXPECT_EQ((std::vector<std::string>{ "CloseRelations", "condition Close" }), Calls());
    EXPECT_FALSE(m_join->IsOpen());
    EXPECT_EQ(ETConditionedJoin::LOAD_UNITS, m_join->GetState());
    ExpectInvalidArgumentAt([&] { Row(); }, JOIN_FILE);
    m_join->Close();
    EXPECT_TRUE(Calls().empty()) << "closing a closed join does nothing";
    ExpectAssertion([&] { m_join->Reset(); }, "m_isOpen");

    m_join->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(m_join->Move(NEXT_ROW));
    Calls();
    m_join->Reset();
    EXPECT_EQ((std::vector<std::string>{ "Reset" }), Calls());
    EXPECT_EQ(1, m_condition->m_resets);
    EXPECT_EQ(ETConditionedJoin::LOAD_UNITS, m_join->GetState());
    ExpectInvalidArgumentAt([&] { Row(); }, JOIN_FILE);
    m_join->Close();
}

TEST_F(ETConditionedJoinStateTest, MisuseIsRefused)
{
    Build(true, { ET_TRUE });
    ExpectInvalidArgumentAt([&] { m_join->Open(ETRelationalExpr::Context(Vireo::RUR::RURCursorType(1), 0)); },
                            JOIN_FILE);
    EXPECT_TRUE(Calls().empty()) << "nothing opened for a refused cursor type";
    m_join->Open(ETRelationalExpr::Context());
    ExpectAssertion([&] { m_join->Open(ETRelationalExpr::Context()); }, "!m_isOpen");
    for (const Vireo::RUR::RURDirection direction : { Vireo::RUR::RURDirection(0), Vireo::RUR::RURDirection(1) })
    {
        ExpectInvalidArgumentAt([&] { m_join->Move(ETMoveRequest(direction, 1)); }, JOIN_FILE);
    }
    // A slave row in SLAVE_OUTER that the algorithm does not call outer.
    Script({ { "LoadNextJoinUnit", true, false }, { "MoveMaster", false, true }, { "MoveSlave", true, false } });
    ExpectAssertion([&] { m_join->Move(NEXT_ROW); }, "m_joinAlgorithm->IsOuterRow()");
    // Errors of the algorithm pass through unchanged.
    EXPECT_THROW(m_join->Move(NEXT_ROW), std::logic_error);
    m_join->Close();
}

TEST_F(ETConditionedJoinStateTest, NodeAnswers)
{
    Build(true, { ET_TRUE });
    EXPECT_EQ(ET_NT_CONDITIONED_JOIN, m_join->GetNodeType());
    EXPECT_EQ(50, static_cast<int>(m_join->GetNodeType()));
    EXPECT_EQ("ETConditionedJoin", m_join->GetLogString().GetAsUTF8());
    EXPECT_EQ(3u, m_join->GetChildCount());
    EXPECT_EQ(m_join->GetLeftOperand(), m_join->GetChild(0));
    EXPECT_EQ(m_join->GetRightOperand(), m_join->GetChild(1));
    EXPECT_EQ(m_condition, m_join->GetChild(2));
    ExpectInvalidArgumentAt([&] { m_join->GetChild(3); }, JOIN_FILE);
    EXPECT_EQ(4, m_join->GetColumnCount());

    ConditionedJoinVisitor visitor;
    m_join->AcceptVisitor(&visitor);
    EXPECT_EQ(m_join.get(), visitor.m_visited);

    EXPECT_EQ(0, m_join->GetBookmarkSize());
    unsigned char bookmark[8] = {};
    ExpectInvalidOperationAt([&] { m_join->GetBookmark(bookmark); }, "GetBookmark", JOIN_FILE);
    ExpectInvalidOperationAt([&] { m_join->GotoBookmark(bookmark); }, "GotoBookmark", JOIN_FILE);
    vireo_uint64 count = 7;
    EXPECT_FALSE(m_join->GetRowCount(count));
    EXPECT_FALSE(m_join->IsOffsetSupported());

    // The memory calls go to the algorithm, which takes 70 of a budget of 100.
    TestMemoryScopeDriver scope(100);
    EXPECT_EQ(70u, scope.Fund(*m_join));
    EXPECT_EQ((std::vector<vireo_uint64>{ 40, 60 }), scope.m_offers);
    EXPECT_EQ((std::vector<vireo_uint64>{ 40, 30 }), scope.m_taken);
    EXPECT_EQ(30u, scope.GetFree());
    scope.Detach(*m_join);
    EXPECT_EQ((std::vector<std::string>{ "RegisterManagerAgent", "Assign 40", "Assign 60", "RegisterManagerAgent null" }),
              Calls());

    // MarkCell stays with the join even on a row.
    Script({ { "LoadNextJoinUnit", true, false }, { "MoveMaster", true, false }, { "MoveSlave", true, false } });
    m_join->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(m_join->Move(NEXT_ROW));
    Calls();
    EXPECT_FALSE(m_join->MarkCell(0));
    EXPECT_FALSE(m_join->MarkCell(2));
    EXPECT_TRUE(Calls().empty());
    m_join->Close();
}

// The condition may be replaced (the old one deleted) or handed in again
// (kept); without one the join has two children. The join deletes the
// algorithm before the condition.
TEST_F(ETConditionedJoinStateTest, ConditionOwnershipAndChildren)
{
    Build(true, {}, false);
    EXPECT_EQ(2u, m_join->GetChildCount());
    ExpectInvalidArgumentAt([&] { m_join->GetChild(2); }, JOIN_FILE);

    TestETBoolean* first = new TestETBoolean([] { return ETBoolean(ET_TRUE); });
    first->m_journal = &m_journal;
    first->m_name = "first";
    m_join->SetJoinCondition(AutoPtr<ETBooleanExpr>(first));
    m_join->SetJoinCondition(AutoPtr<ETBooleanExpr>(first));
    EXPECT_TRUE(Calls().empty()) << "the condition held is not deleted";
    EXPECT_EQ(first, m_join->GetChild(2));

    TestETBoolean* second = new TestETBoolean([] { return ETBoolean(ET_TRUE); });
    second->m_journal = &m_journal;
    second->m_name = "second";
    m_join->SetJoinCondition(AutoPtr<ETBooleanExpr>(second));
    EXPECT_EQ((std::vector<std::string>{ "first deleted" }), Calls());
    EXPECT_EQ(3u, m_join->GetChildCount());
    m_join.reset();
    EXPECT_EQ((std::vector<std::string>{ "algorithm deleted", "second deleted" }), Calls());
}
}
