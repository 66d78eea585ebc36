#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IColumn.h"
#include "RUR/RURException.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"
#include "SQLEngine/AETree/AEDataSourceFakes.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidAetAt;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLogicErrorAt;
using EngineTestHelpers::TestNativeResultSet;
using EngineTestHelpers::TestParameterSpec;
using EngineTestHelpers::TestProcedure;

namespace
{
    typedef SharedPtr<AEValueExpr> ValuePtr;

    const Vireo::RUR::RURParameterType IN = Vireo::RUR::RUR_PARAM_INPUT;
    const Vireo::RUR::RURParameterType OUT = Vireo::RUR::RUR_PARAM_OUTPUT;
    const Vireo::RUR::RURParameterType RET = Vireo::RUR::RUR_PARAM_RETURN_VALUE;

    const char* const NATIVE_FILE = "AETree/Relational/AENativeRelationalExpr";

    class AEDataSourceRelationsTest : public AERelationalFixture
    {
    protected:
        // "1" a literal, "?" a parameter marker, "?d" one that asks for the
        // parameter's default.
        AutoPtr<AEValueList> Arguments(const std::vector<std::string>& in_arguments)
        {
            AutoPtr<AEValueList> list(new AEValueList());
            for (const std::string& argument : in_arguments)
            {
                if ('?' == argument[0])
                {
                    ValuePtr marker = m_engine.MakeParameter();
                    marker->GetAsParameter()->SetUseDefaultValue("?d" == argument);
                    list->AddNode(marker);
                }
                else
                {
                    list->AddNode(ValuePtr(new AELiteral(PS_LITERAL_USINT, W(argument.c_str()), false, true)));
                }
            }
            return list;
        }

        static SharedPtr<TestProcedure> Procedure(const std::vector<TestParameterSpec>* in_parameters,
                                                  TestProcedure::Results in_results = TestProcedure::RESULT_SET)
        {
            return SharedPtr<TestProcedure>(new TestProcedure("p", in_parameters, in_results));
        }

        // A pass-through query over the result set, with in_parameters
        // literal parameters p1, p2, ... typed INTEGER unless untyped, and
        // the defined columns.
        AutoPtr<AENativeRelationalExpr> Native(const SharedPtr<TestNativeResultSet>& in_resultSet, size_t in_parameters,
                                               const std::vector<TestColumnSpec>& in_defined = {},
                                               bool in_untyped = false)
        {
            AutoVector<SqlTypeMetadata> types;
            std::vector<vireo_wstring> names;
            std::vector<std::string> values;
            for (size_t i = 0; i < in_parameters; ++i)
            {
                types.push_back(in_untyped ? nullptr : Type(SQL_INTEGER).Relinquish());
                names.push_back(W(("p" + std::to_string(i + 1)).c_str()));
                values.push_back("1");
            }
            AutoPtr<Vireo::RUR::RURResultSetColumns> defined(MakeTestColumns("", "", "q", in_defined).release());
            AutoPtr<AENativeRelationalExpr> node(new AENativeRelationalExpr(
                SharedPtr<RURExtNativeResultSet>(in_resultSet.Get()), Arguments(values), types, names, std::move(defined)));
            EXPECT_TRUE(types.empty());
            return node;
        }

        static AutoPtr<SqlTypeMetadata> Type(vireo_int16 in_type)
        {
            return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_type, false, ZUZ_BUFFER_OWNED));
        }
    };
}

TEST_F(AEDataSourceRelationsTest, ProcedureMatchesArgumentsWithParameters)
{
    const std::vector<TestParameterSpec> inAInB = { { IN, 0, false, SQL_INTEGER }, { IN, 1, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> retInA = { { RET, 0, false, SQL_INTEGER }, { IN, 1, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> inA = { { IN, 0, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> outA = { { OUT, 0, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> retOutA = { { RET, 0, false, SQL_INTEGER }, { OUT, 1, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> inAInBDefault = { { IN, 0, false, SQL_INTEGER }, { IN, 1, true, SQL_INTEGER } };
    const std::vector<TestParameterSpec> twiceZero = { { IN, 0, false, SQL_INTEGER }, { IN, 0, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> beyond = { { IN, 1, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> retOne = { { IN, 0, false, SQL_INTEGER }, { RET, 1, false, SQL_INTEGER } };
    const std::vector<TestParameterSpec> outDefault = { { OUT, 7, true, SQL_INTEGER } };
    const struct
    {
        const char* m_case;
        const std::vector<TestParameterSpec>* m_parameters;
        bool m_target;
        std::vector<std::string> m_arguments;
        TestProcedure::Results m_results;
        const char* m_sqlState; // null: accepted
        const char* m_key;
        std::vector<std::string> m_params;
    } rows[] = {
        { "(in a, in b) given three", &inAInB, false, { "1", "2", "3" }, TestProcedure::RESULT_SET, "HY000",
          "InvalidNumberProcedureParameters", { "p", "2", "3" } },
        { "(return, in a) given one", &retInA, false, { "1" }, TestProcedure::RESULT_SET, nullptr, nullptr, {} },
        { "(return, in a) given a target and one", &retInA, true, { "?", "1" }, TestProcedure::RESULT_SET, nullptr,
          nullptr, {} },
        { "(return, in a) given a target alone", &retInA, true, { "?" }, TestProcedure::RESULT_SET, "HY000",
          "InvalidNumberProcedureParameters", { "p", "1", "0" } },
        { "(in a) given a target and one", &inA, true, { "?", "1" }, TestProcedure::RESULT_SET, nullptr, nullptr, {} },
        { "no parameter list, no arguments", nullptr, false, {}, TestProcedure::RESULT_SET, nullptr, nullptr, {} },
        { "no parameter list, a target alone", nullptr, true, { "?" }, TestProcedure::RESULT_SET, nullptr, nullptr, {} },
        { "no parameter list, one argument", nullptr, false, { "1" }, TestProcedure::RESULT_SET, "HY000",
          "InvalidNumberProcedureParameters", { "p", "0", "1" } },
        { "(out a) given a literal", &outA, false, { "1" }, TestProcedure::RESULT_SET, "HY105", "InvalidOutputParameter",
          { "0" } },
        { "(return, out a) given a target and a literal", &retOutA, true, { "?", "1" }, TestProcedure::RESULT_SET, "HY105",
          "InvalidOutputParameter", { "1" } },
        { "(return, out a) given a literal target", &retOutA, true, { "1", "?" }, TestProcedure::RESULT_SET, "HY105",
          "InvalidOutputParameter", { "0" } },
        { "(in a, in b) with b's missing default asked", &inAInB, false, { "?", "?d" }, TestProcedure::RESULT_SET,
          "HY000", "DefaultSpecForNonDefaultParam", { "2" } },
        { "(in a, in b default) with b's default asked", &inAInBDefault, false, { "1", "?d" },
          TestProcedure::RESULT_SET, nullptr, nullptr, {} },
        { "numbers 0 and 0", &twiceZero, false, { "1", "2" }, TestProcedure::RESULT_SET, "HY000",
          "DuplicateParameterIndex", { "0" } },
        { "number 1 of one parameter", &beyond, false, { "1" }, TestProcedure::RESULT_SET, "HY000",
          "InvalidParameterIndex", { "1" } },
        { "return value numbered 1", &retOne, false, { "1" }, TestProcedure::RESULT_SET, "HY000",
          "InvalidReturnValueIndex", {} },
        { "output with a default, numbered beyond", &outDefault, false, { "?" }, TestProcedure::RESULT_SET, "HY000",
          "InvalidDefaultParam", { "7" } },
        { "two results", &inA, false, { "1" }, TestProcedure::TWO_RESULTS, "HY000",
          "InvalidNumberStoredProcedureResults", {} },
        { "no results of its own", &inA, false, { "1" }, TestProcedure::NO_RESULTS, nullptr, nullptr, {} },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        SharedPtr<TestProcedure> procedure = Procedure(row.m_parameters, row.m_results);
        const auto build = [&] {
            return AutoPtr<AEProcedure>(new AEProcedure(SharedPtr<RURExtProcedure>(procedure.Get()),
                                                        Arguments(row.m_arguments), row.m_target));
        };
        if (nullptr != row.m_sqlState)
        {
            ExpectEngineSqlError([&] { build(); }, row.m_sqlState, row.m_key, row.m_params);
        }
        else
        {
            AutoPtr<AEProcedure> node = build();
            EXPECT_EQ(row.m_target, node->HasReturnValue());
            EXPECT_EQ(!row.m_arguments.empty(), node->HasArguments());
        }
        procedure = SharedPtr<TestProcedure>();
        EXPECT_EQ(0, TestProcedure::Live());
        EXPECT_EQ(0, LiveTestNodes());
    }
}

TEST_F(AEDataSourceRelationsTest, ProcedureKeepsTypesByNumberAndColumnsOfItsResult)
{
    // Listed out of number order: b VARCHAR is number 1, a INTEGER number 0.
    const std::vector<TestParameterSpec> parameters = { { IN, 1, false, SQL_VARCHAR }, { IN, 0, false, SQL_INTEGER } };
    SharedPtr<TestProcedure> procedure = Procedure(&parameters);
    AEProcedure node(SharedPtr<RURExtProcedure>(procedure.Get()), Arguments({ "1", "2" }), false);
    const Span<const SqlTypeMetadata* const> expected = node.GetExpectedArgMetadata();
    ASSERT_EQ(2u, expected.size());
    EXPECT_EQ(SQL_INTEGER, expected.data()[0]->GetSqlType());
    EXPECT_EQ(SQL_VARCHAR, expected.data()[1]->GetSqlType());
    ASSERT_EQ(2, node.GetColumnCount());
    EXPECT_EQ("y", NameOf(*node.GetColumn(1)));
    EXPECT_EQ("AEProcedure: ", U8(node.GetLogString()));
    EXPECT_EQ(1u, node.GetChildCount());
    ExpectInvalidArgumentAt([&] { node.GetChild(1); }, "AETree/Relational/AEProcedure");
    std::vector<AENode*> dependencies;
    node.GetDirectDependencies(dependencies);
    EXPECT_EQ(std::vector<AENode*>{ node.GetArguments() }, dependencies);
    ExpectInvalidOperationAt([&] { node.SetArguments(Arguments({ "3" })); }, "SetArguments",
                             "AETree/Relational/AEProcedure");
    ExpectInvalidArgumentAt([&] { node.SetArguments(AutoPtr<AEValueList>()); }, "AETree/Relational/AEProcedure");
    node.SetDataNeeded(7, true);

    // A copy is not validated: it shares the procedure, whatever its
    // results have become, and owns new arguments and types.
    procedure->SetResults(TestProcedure::TWO_RESULTS);
    AutoPtr<AEProcedure> copy(node.Clone());
    EXPECT_EQ(node.GetProcedure().Get(), copy->GetProcedure().Get());
    EXPECT_NE(node.GetArguments(), copy->GetArguments());
    EXPECT_EQ(copy.Get(), copy->GetArguments()->GetParent());
    EXPECT_EQ(2u, copy->GetArguments()->GetChildCount());
    EXPECT_NE(expected.data()[0], copy->GetExpectedArgMetadata().data()[0]);
    EXPECT_EQ(SQL_VARCHAR, copy->GetExpectedArgMetadata().data()[1]->GetSqlType());
    EXPECT_TRUE(node.IsEqual(copy.Get()));

    AutoPtr<AEValueList> taken = node.TakeArguments();
    EXPECT_EQ(0u, node.GetChildCount());
    ExpectInvalidOperationAt([&] { node.GetChild(0); }, "GetChild", "AETree/Relational/AEProcedure");
    ExpectInvalidOperationAt([&] { node.GetArguments(); }, "GetArguments", "AETree/Relational/AEProcedure");
    ExpectInvalidOperationAt([&] { node.TakeArguments(); }, "TakeArguments", "AETree/Relational/AEProcedure");
    node.SetArguments(std::move(taken));

    // A row-count result has no columns.
    const std::vector<TestParameterSpec> none;
    AEProcedure counted(SharedPtr<RURExtProcedure>(Procedure(&none, TestProcedure::ROW_COUNT).Get()), Arguments({}),
                        false);
    EXPECT_EQ(1u, counted.GetChildCount());
    EXPECT_FALSE(counted.HasArguments());
    ExpectInvalidAetAt([&] { counted.GetColumnCount(); }, "AETree/Relational/AEProcedure");
    ExpectInvalidAetAt([&] { counted.GetColumn(0); }, "AETree/Relational/AEProcedure");
    counted.SetArguments(Arguments({}));
}

TEST_F(AEDataSourceRelationsTest, CallStatementHoldsItsProcedure)
{
    // CALL p(?, 1).
    const std::vector<TestParameterSpec> parameters = { { IN, 0, false, SQL_INTEGER }, { IN, 1, false, SQL_INTEGER } };
    SharedPtr<TestProcedure> procedure = Procedure(&parameters);
    const auto make = [&] {
        return AutoPtr<AEProcedure>(
            new AEProcedure(SharedPtr<RURExtProcedure>(procedure.Get()), Arguments({ "?", "1" }), false));
    };
    AEProcedureCall call(make());
    EXPECT_EQ("AEProcedureCall", U8(call.GetLogString()));
    EXPECT_EQ(AE_NT_STMT_PROCEDURECALL, call.GetNodeType());
    EXPECT_EQ(7, call.GetExecutedSQLInfo().m_dynamicFunctionCode);
    EXPECT_EQ("CALL", U8(call.GetExecutedSQLInfo().m_dynamicFunction));
    EXPECT_EQ(&call, call.GetAsProcedureCall());
    EXPECT_EQ(1u, call.GetChildCount());
    ExpectInvalidArgumentAt([&] { call.GetChild(1); }, "Include/SQLEngine/AETree/AEUnaryExprT");
    ExpectInvalidOperationAt([&] { call.SetOperand(make()); }, "SetOperand", "Include/SQLEngine/AETree/AEUnaryExprT");
    AutoPtr<AEProcedure> taken = call.TakeOperand();
    call.SetOperand(make());
    EXPECT_EQ(&call, call.GetOperand()->GetParent());
    call.Validate();
    ExpectInvalidArgumentAt([&] { AEProcedureCall none((AutoPtr<AEProcedure>())); },
                            "Include/SQLEngine/AETree/AEUnaryExprT");
}

TEST_F(AEDataSourceRelationsTest, PassThroughColumnsComeFromTheClauseOrTheStore)
{
    // Without a column-definition clause: the store's columns, one clear
    // flag each.
    {
        SharedPtr<TestNativeResultSet> store(new TestNativeResultSet());
        store->m_columns = { TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_VARCHAR) };
        AutoPtr<AENativeRelationalExpr> node = Native(store, 1);
        ASSERT_EQ(2, node->GetColumnCount());
        EXPECT_EQ("y", NameOf(*node->GetColumn(1)));
        EXPECT_EQ((std::vector<vireo_uint8>{ 0, 0 }), node->GetDataNeededColumns());
        node->SetDataNeeded(1, true);
        EXPECT_EQ((std::vector<vireo_uint8>{ 0, 1 }), node->GetDataNeededColumns());
        ExpectAssertion([&] { node->SetDataNeeded(2, true); }, "in_column < m_dataNeededCols.size()");

        // A refresh with other types and as many columns is accepted; with
        // another count it is a logic error.
        store->m_columns = { TypedColumn("x", SQL_DOUBLE), TypedColumn("y", SQL_VARCHAR) };
        store->m_refreshType = SQL_BIGINT;
        node->UpdateParameterMetadata();
        EXPECT_EQ(SQL_DOUBLE, node->GetColumn(0)->GetMetadata()->GetSqlType());
        EXPECT_EQ(SQL_BIGINT, node->GetParamMetadata().data()[0]->GetSqlType());
        EXPECT_EQ(std::vector<bool>{ false }, store->m_buildTimeFlags);
        store->m_columns.pop_back();
        ExpectLogicErrorAt([&] { node->UpdateParameterMetadata(); }, NATIVE_FILE);
    }
    // With one: the store is never asked for columns.
    {
        SharedPtr<TestNativeResultSet> store(new TestNativeResultSet());
        AutoPtr<AENativeRelationalExpr> node = Native(store, 0, { TypedColumn("d", SQL_DOUBLE) });
        node->UpdateParameterMetadata();
        EXPECT_EQ(0, store->m_columnRequests);
        ASSERT_EQ(1, node->GetColumnCount());
        EXPECT_EQ("d", NameOf(*node->GetColumn(0)));
        EXPECT_EQ(std::vector<bool>{ false }, store->m_buildTimeFlags);
        EXPECT_EQ(1u, node->GetChildCount());
        node->Validate();
    }
    // A first derivation of no columns accepts any count later, and keeps
    // no flags.
    {
        SharedPtr<TestNativeResultSet> store(new TestNativeResultSet());
        AutoPtr<AENativeRelationalExpr> node = Native(store, 0);
        EXPECT_EQ(0, node->GetColumnCount());
        store->m_columns = { TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_INTEGER), TypedColumn("z", SQL_INTEGER) };
        node->UpdateParameterMetadata();
        EXPECT_EQ(3, node->GetColumnCount());
        EXPECT_TRUE(node->GetDataNeededColumns().empty());
        ExpectAssertion([&] { node->SetDataNeeded(0, true); }, "in_column < m_dataNeededCols.size()");
    }
    // A store that does not describe its native queries refuses one
    // without a column-definition clause.
    {
        AutoVector<SqlTypeMetadata> types;
        ExpectError<Vireo::RUR::RURException>(
            [&] {
                AENativeRelationalExpr node(SharedPtr<RURExtNativeResultSet>(new Vireo::TestSqlEngine::TestNativeQuery()),
                                            AutoPtr<AEValueList>(new AEValueList()), types, {},
                                            AutoPtr<Vireo::RUR::RURResultSetColumns>(new Vireo::RUR::RURResultSetColumns(true)));
            },
            { "HY000", Vireo::Support::RUR_ERROR, "EmptyColumnsClauseError", {} });
    }
    // A store that reports no column list at all.
    {
        SharedPtr<TestNativeResultSet> store(new TestNativeResultSet());
        store->m_reportColumns = false;
        ExpectLogicErrorAt([&] { Native(store, 1); }, NATIVE_FILE);
        store = SharedPtr<TestNativeResultSet>();
        EXPECT_EQ(0, TestNativeResultSet::Live());
    }
}

TEST_F(AEDataSourceRelationsTest, PassThroughParametersAndCopies)
{
    SharedPtr<TestNativeResultSet> store(new TestNativeResultSet());
    store->m_columns = { TypedColumn("x", SQL_INTEGER) };
    AutoPtr<AENativeRelationalExpr> node = Native(store, 2);
    EXPECT_EQ("AENativeRelationalExpr", U8(node->GetLogString()));
    EXPECT_EQ(AE_NT_RX_NATIVE, node->GetNodeType());
    ASSERT_EQ(1u, node->GetChildCount());
    EXPECT_EQ(node->GetParamList(), node->GetChild(0));
    ExpectInvalidArgumentAt([&] { node->GetChild(1); }, NATIVE_FILE);
    EXPECT_EQ((std::vector<std::string>{ "p1", "p2" }),
              (std::vector<std::string>{ U8(node->GetParamNames()[0]), U8(node->GetParamNames()[1]) }));
    node->Validate();
    node->SetDataNeeded(0, true);

    AutoPtr<AENativeRelationalExpr> copy(node->Clone());
    EXPECT_EQ(node->GetNativeResultSet().Get(), copy->GetNativeResultSet().Get());
    EXPECT_NE(node->GetParamList(), copy->GetParamList());
    EXPECT_EQ(copy.Get(), copy->GetParamList()->GetParent());
    EXPECT_NE(node->GetParamMetadata().data()[1], copy->GetParamMetadata().data()[1]);
    EXPECT_EQ(SQL_INTEGER, copy->GetParamMetadata().data()[1]->GetSqlType());
    EXPECT_NE(node->GetColumn(0), copy->GetColumn(0));
    EXPECT_EQ("x", NameOf(*copy->GetColumn(0)));
    EXPECT_EQ(node->GetDataNeededColumns(), copy->GetDataNeededColumns());
    EXPECT_EQ(node->GetParamNames(), copy->GetParamNames());
    EXPECT_TRUE(node->IsEqual(copy.Get()));
    EXPECT_TRUE(node->IsEquivalent(copy.Get()));
    EXPECT_EQ(1, store->m_columnRequests);

    // A parameter the store left untyped.
    AutoPtr<AENativeRelationalExpr> untyped = Native(store, 1, {}, true);
    ExpectEngineSqlError([&] { untyped->Validate(); }, "42000", "InvalidSqlDataTypeSpecified", { "NULL" });
}
