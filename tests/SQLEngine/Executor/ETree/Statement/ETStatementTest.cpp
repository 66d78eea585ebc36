/*
 * Checks the conversions that a statement offers to its concrete kinds, the parts of ETQuery with
 * their ownership and order of destruction, and the begin, run and end protocol of row-count
 * statements. Hooks and destructors write to a journal and the tests add entries for errors and
 * refusals, so comparing a whole journal proves the order as well as the calls.
 * JournalledRowCountStatement fails chosen sets to show that the base class ends the running batch
 * and begins another for the sets left.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/Executor/ETResultFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace ETResultTestHelpers;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    const char* const STATEMENT_SITE = "Executor/ETree/Statement/ETStatement";
    // Refusals carry this place as their second parameter, after the name of the refused method.
    const char* const ROW_COUNT_SITE = "Executor/ETree/Statement/ETRowCountStatement";

    // A row-count statement that journals its hooks and fails the sets
    // listed, counted from 1 over its whole life.
    class JournalledRowCountStatement : public ETRowCountStatement
    {
    public:
        JournalledRowCountStatement(Journal& io_journal, std::vector<int> in_failingSets = {}) :
            m_journal(io_journal), m_failingSets(std::move(in_failingSets))
        {
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            return ET_NT_INSERT;
        }

        ETNode* GetChild(vireo_uint32) override
        {
            throw std::logic_error("no child");
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"JournalledRowCountStatement");
        }

        bool GetRowCount(vireo_uint64& out_rowCount) override
        {
            // Failed sets are included, because the counter goes up before a set can throw.
            out_rowCount = static_cast<vireo_uint64>(m_setsRun);
            return true;
        }

    protected:
        void DoBeginExecution(vireo_uint32 in_numParamSets) override
        {
            // The number is that of the sets still to run, so a batch begun again after a failure
            // shows a smaller one.
            m_journal.push_back("begin " + std::to_string(in_numParamSets));
        }

        void DoExecuteCurrentParamSet() override
        {
            // Counting comes first, so the first call is set 1. The entry is also written before
            // the throw, which is why a failing set still leaves an "execute".
            ++m_setsRun;
            m_journal.push_back("execute");
            for (int failing : m_failingSets)
            {
                if (failing == m_setsRun)
                {
                    throw std::runtime_error("set " + std::to_string(m_setsRun) + " failed");
                }
            }
        }

        void DoEndExecution() override
        {
            m_journal.push_back("end");
        }

    private:
        Journal& m_journal;
        std::vector<int> m_failingSets;
        // Not reset when a batch begins. A listed set therefore fails once and does not fail again
        // in the batch that follows it.
        int m_setsRun = 0;
    };

    // Runs the set and journals how it ended.
    void ExecuteJournalled(ETRowCountStatement& io_statement, Journal& io_journal)
    {
        // Only the error thrown by the failing hook is caught here. A refusal by the base class
        // passes through to the caller, which journals it as "refused".
        try
        {
            io_statement.ExecuteCurrentParamSet();
        }
        catch (const std::runtime_error& e)
        {
            io_journal.push_back(std::string("error: ") + e.what());
        }
    }

    class QueryOnlyVisitor : public ETNodeVisitor
    {
    public:
        void VisitQuery(ETQuery* in_node) override
        {
            m_visited = in_node;
        }

        // Stays null when a node calls any other visit method.
        ETQuery* m_visited = nullptr;
    };

    class ETStatementTest : public ETResultFixture
    {
    };
}

TEST_F(ETStatementTest, AQueryIsNode96OverItsRoot)
{
    RowsRelation* root = nullptr;
    // root is borrowed and the query owns the relation, so the pointer may be used only while the
    // query lives.
    SharedPtr<ETQuery> query = Query("r", { 1 }, &root);
    EXPECT_EQ(96, static_cast<int>(query->GetNodeType()));
    EXPECT_EQ("ETQuery", U8(query->GetLogString()));
    EXPECT_EQ(1u, query->GetChildCount());
    // The cast makes both sides pointers to the same base type before they are compared.
    EXPECT_EQ(static_cast<ETNode*>(root), query->GetChild(0));
    EXPECT_EQ(root, query->GetRelationalExpr());
    EXPECT_NE(nullptr, query->GetMemoryManager());
    ExpectInvalidArgumentAt([&] { query->GetChild(1); }, "Executor/ETree/Statement/ETQuery");

    QueryOnlyVisitor visitor;
    query->AcceptVisitor(&visitor);
    EXPECT_EQ(query.Get(), visitor.m_visited);

    // The conversions are called through the base type, as by code that does not know the kind of
    // statement. Only the matching one succeeds, and the others throw.
    ETStatement& statement = *query;
    EXPECT_EQ(query.Get(), statement.GetAsQuery());
    ExpectInvalidOperationAt([&] { statement.GetAsModifiedRowsStatement(); }, "GetAsModifiedRowsStatement",
                             STATEMENT_SITE);
    ExpectInvalidOperationAt([&] { statement.GetAsProcedureCall(); }, "GetAsProcedureCall", STATEMENT_SITE);
    ExpectInvalidOperationAt([&] { statement.GetAsRowCountStatement(); }, "GetAsRowCountStatement", STATEMENT_SITE);

    Journal journal;
    // The opposite case: a row-count statement gives itself back and refuses to be a query.
    JournalledRowCountStatement rowCount(journal);
    ETStatement& other = rowCount;
    EXPECT_EQ(&rowCount, other.GetAsRowCountStatement());
    ExpectInvalidOperationAt([&] { other.GetAsQuery(); }, "GetAsQuery", STATEMENT_SITE);
}

// The memory manager's agents detach from the operators as it dies.
TEST_F(ETStatementTest, AQueryDestroysItsMemoryManagerBeforeItsTree)
{
    // The returned pointer is a temporary and dies at the end of this line, so both destructions
    // are in the journal before the comparison.
    Query("r", { 1 });
    EXPECT_EQ((Journal{ "memory manager destroyed", "r destroyed" }), m_journal);
}

// Each part is taken over also when the other one is missing.
TEST_F(ETStatementTest, AQueryRefusesAMissingPart)
{
    ExpectInvalidArgumentAt(
        [&] {
            // The constructor throws, yet the relation already handed over must be destroyed and
            // not leaked.
            ETQuery query(AutoPtr<ETRelationalExpr>(new RowsRelation("r", {}, m_journal)), AutoPtr<ETMemoryManager>());
        },
        "Executor/ETree/Statement/ETQuery");
    ExpectInvalidArgumentAt(
        [&] {
            AutoPtr<ETMemoryManager> memory(new JournalledMemoryManager(Context(), {}, m_journal));
            ETQuery query(AutoPtr<ETRelationalExpr>(), std::move(memory));
        },
        "Executor/ETree/Statement/ETQuery");
    // One entry comes from each attempt, in the order of the attempts. This says nothing about the
    // order within one complete query.
    EXPECT_EQ((Journal{ "r destroyed", "memory manager destroyed" }), m_journal);
}

TEST(ETRowCountStatementTest, TheProtocolRunsEachSetOnce)
{
    // When the first of three sets fails, the batch ends and "begin 2" follows for the 3 - 1 sets
    // left before the error reaches the caller. When the last one fails there is nothing left to
    // begin, so "end" stands alone and the next call is refused.
    const struct
    {
        const char* m_name;
        vireo_uint32 m_sets;
        std::vector<int> m_failing;
        // May be larger than the number of sets, to show what a call too many does.
        int m_calls;
        Journal m_expected;
    } cases[] = {
        { "two sets, a third refused", 2, {}, 3,
          { "begin 2", "execute", "execute", "refused", "end" } },
        { "the first of three fails", 3, { 1 }, 3,
          { "begin 3", "execute", "end", "begin 2", "error: set 1 failed", "execute", "execute", "end" } },
        { "the middle one of three fails", 3, { 2 }, 3,
          { "begin 3", "execute", "execute", "end", "begin 1", "error: set 2 failed", "execute", "end" } },
        { "the last one fails", 2, { 2 }, 3,
          { "begin 2", "execute", "execute", "end", "error: set 2 failed", "refused" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        Journal journal;
        JournalledRowCountStatement statement(journal, row.m_failing);
        statement.BeginExecution(row.m_sets);
        for (int call = 0; call < row.m_calls; ++call)
        {
            try
            {
                ExecuteJournalled(statement, journal);
            }
            catch (const SEInvalidOperationException& e)
            {
                EXPECT_EQ("ExecuteCurrentParamSet", EngineTestHelpers::ParamsOf(e).at(0));
                EXPECT_EQ(ROW_COUNT_SITE, EngineTestHelpers::ParamsOf(e).at(1));
                journal.push_back("refused");
            }
        }
        statement.EndExecution();
        // The second call must add nothing: a journal with two closing "end" entries would not
        // match. In the last case even the first call adds none, since the failure has already
        // ended the batch.
        statement.EndExecution();
        EXPECT_EQ(row.m_expected, journal);
    }
}

TEST(ETRowCountStatementTest, ZeroSetsOrNoExecutionAreRefused)
{
    Journal journal;
    JournalledRowCountStatement statement(journal);
    // Ending without an execution is allowed and calls no hook.
    statement.EndExecution();
    ExpectInvalidArgumentAt([&] { statement.BeginExecution(0); }, ROW_COUNT_SITE);
    ExpectInvalidOperationAt([&] { statement.ExecuteCurrentParamSet(); }, "ExecuteCurrentParamSet", ROW_COUNT_SITE);
    // The two refusals came before any hook, so nothing was begun that would have to be ended.
    EXPECT_TRUE(journal.empty());

    // A new execution ends the one running, and a refused one leaves it be.
    statement.BeginExecution(1);
    ExpectInvalidArgumentAt([&] { statement.BeginExecution(0); }, ROW_COUNT_SITE);
    // The running execution is ended first, although its one set was never executed, hence "end"
    // between the two begins.
    statement.BeginExecution(2);
    statement.ExecuteCurrentParamSet();
    statement.ExecuteCurrentParamSet();
    // There is no "end" after the last set: using up the sets does not close the execution, only
    // EndExecution or a new BeginExecution does.
    EXPECT_EQ((Journal{ "begin 1", "end", "begin 2", "execute", "execute" }), journal);
    vireo_uint64 rowCount = 0;
    EXPECT_TRUE(statement.GetRowCount(rowCount));
    EXPECT_EQ(2u, rowCount);
}
