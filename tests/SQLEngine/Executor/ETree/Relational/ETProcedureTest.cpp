/*
 * Tests what an ETProcedure relation passes to its declared procedure, when it runs it, and which
 * relations a call statement accepts. Declare fills the fixture's procedure and parameter types,
 * and Make then builds a node over both, so Declare has to come first. Opening the node runs the
 * procedure once and resetting it runs it again. Each run leaves its received arguments as text in
 * GetRuns, and the tests compare those lists.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/AutoVector.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::SharedPtr;
using Vireo::Support::SingletonWrapperT;
using Vireo::Support::Span;
using Vireo::Support::SqlData;
using Vireo::Support::SqlDataFactory;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::SqlTypeMetadataFactory;
using namespace EngineTestHelpers;

namespace
{
    const char* const PROCEDURE_SITE = "Executor/ETree/Relational/ETProcedure";

    void ExpectProcedureLogicError(const std::function<void()>& in_action)
    {
        ExpectRaisedAt<SELogicErrorException>(in_action, "LogicError", {}, PROCEDURE_SITE);
    }

    // A procedure relation over a declared procedure, its arguments and
    // parameter types made by the test.
    class ETProcedureTest : public ::testing::Test
    {
    protected:
        ETProcedureTest() : m_procedure(new TestDeclaredProcedure("p"))
        {
        }

        // Declares in_inParameters INTEGER inputs after a return value when
        // in_procedureReturns, and types in_metadataCount parameter
        // positions.
        void Declare(bool in_procedureReturns, size_t in_inParameters, size_t in_metadataCount)
        {
            // Every input is an unnamed INTEGER, so the tests can tell arguments apart only by
            // position.
            std::vector<TestDeclaredParameter> parameters(
                in_inParameters, TestDeclaredParameter{ "", Vireo::RUR::RUR_PARAM_INPUT, SQL_INTEGER, true, false });
            // A return type of 0 declares a procedure without a return value.
            m_procedure->Declare(parameters, in_procedureReturns ? SQL_INTEGER : 0);
            // The count covers the return-value position too, so it can be one more than
            // in_inParameters.
            for (size_t i = 0; i < in_metadataCount; ++i)
            {
                // The AutoPtr gives the type up here; without Relinquish it would delete what the
                // vector still points at.
                m_metadata.push_back(Integer().Relinquish());
            }
        }

        static AutoPtr<SqlTypeMetadata> Integer()
        {
            return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                SQL_INTEGER, false, Vireo::Support::ZUZ_BUFFER_OWNED));
        }

        AutoPtr<ETProcedure> Make(const std::vector<SharedPtr<ETValueExpr>>& in_arguments, bool in_callReturns)
        {
            // Argument order is parameter order: a return-value target, when the call has one,
            // must be first in in_arguments.
            AutoPtr<ETValueList> arguments(new ETValueList());
            for (const SharedPtr<ETValueExpr>& argument : in_arguments)
            {
                arguments->AddNode(argument);
            }
            // The node gets the address and size of m_metadata's storage as it is now. Types added
            // later could move that storage, so all of them must be there before this call.
            return AutoPtr<ETProcedure>(new ETProcedure(
                m_procedure.Get(), Span<const SqlTypeMetadata* const>(m_metadata.data(), m_metadata.size()),
                std::move(arguments), in_callReturns));
        }

        void ScriptRows()
        {
            // in_run counts from 0, so each run gives different rows: the first 10 and 11, the
            // second 20 and 21. A result left over from an earlier run therefore shows up in the
            // values.
            m_procedure->ScriptResultSet({ TypedColumn("a", SQL_INTEGER) }, [](size_t in_run) {
                return std::vector<std::vector<TestCell>>{ { IntCell(static_cast<vireo_int32>(10 * (in_run + 1))) },
                                                           { IntCell(static_cast<vireo_int32>(10 * (in_run + 1) + 1)) } };
            });
        }

        // Members are destroyed in reverse order, so the procedure reference and the types are
        // released before the data factory and the engine.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        AutoVector<SqlTypeMetadata> m_metadata;
        SharedPtr<TestDeclaredProcedure> m_procedure;
    };
}

TEST_F(ETProcedureTest, ReturnValueMatrixDecidesWhatTheProcedureReceives)
{
    struct Case
    {
        const char* m_name;
        bool m_callReturns;
        bool m_procedureReturns;
        // The arguments of the single run in parameter order, as the procedure logs them.
        std::vector<std::string> m_received;
    };
    // Arguments: the call's return-value target (when it has one), then 5.
    const std::vector<Case> cases = {
        { "both", true, true, { "NULL", "5" } },
        { "call only", true, false, { "5" } },
        { "procedure only", false, true, { "default", "5" } },
        { "neither", false, false, { "5" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        {
            // The last case's types go with it (clear would only forget them).
            AutoVector<SqlTypeMetadata> previous;
            // The previous iteration's node is already destroyed here, so the types can go. After
            // the swap m_metadata is empty and Declare fills it from position 0 again.
            m_metadata.swap(previous);
        }
        // A new procedure starts with no runs, which the check for exactly one run below relies
        // on.
        m_procedure = SharedPtr<TestDeclaredProcedure>(new TestDeclaredProcedure("p"));
        // One side returning a value is enough to need a type for that position. In "procedure
        // only" the call passes just 5 against two types, and the procedure gets "default" in the
        // first place.
        Declare(c.m_procedureReturns, 1, (c.m_callReturns || c.m_procedureReturns) ? 2 : 1);
        AutoPtr<SqlData> output(SingletonWrapperT<SqlDataFactory>::GetInstance()->CreateNewSqlData(*m_metadata[0]));
        // Starting from not NULL means that a NULL read at the end was set by the node.
        output->SetNull(false);
        std::vector<SharedPtr<ETValueExpr>> arguments;
        if (c.m_callReturns)
        {
            // The target goes in ahead of the 5, as its type is the first one.
            arguments.push_back(SharedPtr<ETValueExpr>(new TestETParameter(output.Get())));
        }
        arguments.push_back(SharedPtr<ETValueExpr>(TestETConstant::Integer(5).Get()));
        AutoPtr<ETProcedure> node = Make(arguments, c.m_callReturns);
        node->Open(ETRelationalExpr::Context());
        ASSERT_EQ(1u, m_procedure->GetRuns().size());
        EXPECT_EQ(c.m_received, m_procedure->GetRuns()[0]);
        // True for "call only" alone: a target is there but the procedure has nothing to put in
        // it. In the two cases without a target, output must stay untouched.
        EXPECT_EQ(c.m_callReturns && !c.m_procedureReturns, output->IsNull()) << "an unserved target reads NULL";
    }
}

TEST_F(ETProcedureTest, DefaultArgumentsReachTheProcedureFlagged)
{
    Declare(false, 3, 3);
    // Both ways to ask for a default are covered, the ETDefault expression and a parameter flagged
    // as default. The bound 8 shows that an ordinary value beside them still arrives as a value.
    SharedPtr<TestETParameter> marker(new TestETParameter(nullptr));
    marker->SetIsDefaultValue(true);
    SharedPtr<TestETParameter> bound(new TestETParameter(nullptr));
    bound->SetValue<vireo_int32>(8);
    AutoPtr<ETProcedure> node = Make({ SharedPtr<ETValueExpr>(new ETDefault()), SharedPtr<ETValueExpr>(marker.Get()),
                                       SharedPtr<ETValueExpr>(bound.Get()) },
                                     false);
    node->Open(ETRelationalExpr::Context());
    ASSERT_EQ(1u, m_procedure->GetRuns().size());
    EXPECT_EQ(std::vector<std::string>({ "default", "default", "8" }), m_procedure->GetRuns()[0]);
}

TEST_F(ETProcedureTest, OpenRunsOnceAndResetRunsAgainWithANewResult)
{
    Declare(false, 0, 0);
    ScriptRows();
    AutoPtr<ETProcedure> node = Make({}, false);
    // Before the first Open there is no result to ask, so each of these raises the logic error,
    // while Move raises an invalid operation instead.
    ExpectProcedureLogicError([&] { node->GetColumnCount(); });
    ExpectProcedureLogicError([&] { node->GetColumns(); });
    ExpectProcedureLogicError([&] { node->GetCurrentResult(); });
    vireo_uint64 count = 0;
    ExpectProcedureLogicError([&] { node->GetRowCount(count); });
    ExpectInvalidOperationAt([&] { node->Move(NEXT_ROW); }, "DoMove", PROCEDURE_SITE);

    node->Open(ETRelationalExpr::Context());
    node->Open(ETRelationalExpr::Context());
    EXPECT_EQ(1u, m_procedure->GetRuns().size()) << "a second Open does nothing";
    EXPECT_EQ(std::vector<std::string>({ "10", "11" }), RemainingRows(*node));
    // Kept only to compare addresses after the Reset; it is not dereferenced.
    Vireo::RUR::IResult* first = node->GetCurrentResult();

    // Reset works on the open node, with no Close before it, and runs the procedure at once rather
    // than at the next Move.
    node->Reset();
    EXPECT_EQ(2u, m_procedure->GetRuns().size());
    EXPECT_NE(first, node->GetCurrentResult());
    EXPECT_EQ(std::vector<std::string>({ "20", "21" }), RemainingRows(*node));

    node->Close();
    EXPECT_FALSE(node->IsOpen());
    // The one column comes from the second run's result, which Close does not drop.
    EXPECT_EQ(1, node->GetColumnCount()) << "the stale result still answers";
    // The node has no bookmarks: the size is 0 and going to one answers false, but taking one
    // raises an error.
    EXPECT_EQ(0, node->GetBookmarkSize());
    EXPECT_FALSE(node->GotoBookmark(nullptr));
    unsigned char bookmark[4] = {};
    ExpectInvalidOperationAt([&] { node->GetBookmark(bookmark); }, "GetBookmark", PROCEDURE_SITE);
    EXPECT_EQ(ET_NT_PROCEDURE, node->GetNodeType());
    EXPECT_EQ("ETProcedure: p", U8(node->GetLogString()));
}

TEST_F(ETProcedureTest, CallStatementTakesOnlyAProcedure)
{
    Declare(false, 0, 0);
    // The extra parentheses make this a variable built from an empty pointer; without them the
    // line would declare a function.
    ExpectInvalidArgumentAt([&] { ETProcedureCall call((AutoPtr<ETRelationalExpr>())); },
                            "Executor/ETree/Statement/ETProcedureCall");
    // The table relation goes with the refusal, and with it its only store.
    const int liveBefore = TestRowTable::Live();
    // An object whose constructor throws never has its destructor run, so the live count checks
    // that the relation already handed over is released all the same.
    ExpectInvalidArgumentAt(
        [&] {
            ETProcedureCall call(AutoPtr<ETRelationalExpr>(
                new ETTable(SharedPtr<RURExtResultSet>(MakeRowTableT().Get()), false)));
        },
        "Executor/ETree/Statement/ETProcedureCall");
    EXPECT_EQ(liveBefore, TestRowTable::Live());

    // Relinquish passes the node from an AutoPtr of the derived type to one of the base type,
    // leaving a single owner.
    SharedPtr<ETProcedureCall> call(new ETProcedureCall(AutoPtr<ETRelationalExpr>(Make({}, false).Relinquish())));
    EXPECT_EQ(ET_NT_PROCEDURE_CALL, call->GetNodeType());
    EXPECT_EQ("ETProcedureCall", U8(call->GetLogString()));
    // The procedure is the statement's only child, so index 0 gives it and index 1 is refused.
    EXPECT_EQ(call->GetProcedure(), call->GetChild(0));
    ExpectInvalidArgumentAt([&] { call->GetChild(1); }, "Executor/ETree/Statement/ETProcedureCall");
}
