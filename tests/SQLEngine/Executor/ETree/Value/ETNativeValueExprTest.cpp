/*
 * Exercises the executor node for a native value against a store that records what it is handed.
 * The tests follow one value through its life: Open opens the parameters and then asks the store
 * for a value, RetrieveData copies it out, Close leaves it readable, and the next Open or the end
 * of the node frees it. The fixture shares the store with the node, so runs and frees can still be
 * counted once the node is gone. Further tests cover an Open that fails halfway and the arguments
 * the constructor refuses.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETNativeValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "Support/AutoVector.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestNativeValue.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectLeafAssertion;
using EngineTestHelpers::LeafOutcome;
using EngineTestHelpers::LeafOutcomeOf;
using Vireo::TestSqlEngine::TestETConstant;
using Vireo::TestSqlEngine::TestNativeValue;

namespace
{
    const char* const NATIVE_FILE = "Executor/ETree/Value/ETNativeValueExpr";

    // Sees the node through its own visit.
    class NativeVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitNativeValueExpr(ETNativeValueExpr* in_node) override
        {
            m_visited = in_node;
        }

        ETNativeValueExpr* m_visited = nullptr;
    };

    // {NATIVE 'f(:p, :q)' PASSING (7 AS p, 'x' AS q) RETURNING INTEGER}, or
    // without PASSING; the store is the harness's recording native value.
    class ETNativeValueExprTest : public EngineTestHelpers::ValueLeafTest
    {
    protected:
        // Tests that set no result of their own expect to read back this 42.
        ETNativeValueExprTest() : m_native(new TestNativeValue())
        {
            m_native->SetResult(42);
        }

        // in_params: the constants, typed INTEGER for an integer, else
        // VARCHAR(10); named after in_names.
        SharedPtr<ETNativeValueExpr> Make(const std::vector<SharedPtr<TestETConstant>>& in_params,
                                          const std::vector<std::string>& in_names)
        {
            // Call Make once per test: m_types keeps growing and the span below covers all of it,
            // so a second call after one with parameters would pass more types than names.
            AutoPtr<ETValueList> list(new ETValueList());
            std::vector<vireo_wstring> names;
            for (size_t i = 0; i < in_params.size(); ++i)
            {
                // The list shares the constant with the caller, which is how a test can read
                // m_opens and m_closes while the node uses it.
                list->AddNode(SharedPtr<ETValueExpr>(in_params[i].Get()));
                names.push_back(vireo_wstring::CreateFromUTF8(in_names[i]));
                // The type goes by position, not by the constant itself, so an integer has to come
                // first and text after it.
                AutoPtr<SqlTypeMetadata> type = LeafType((0 == i) ? SQL_INTEGER : SQL_VARCHAR);
                type->SetLength(10);
                m_types.push_back(type.Relinquish());
            }
            // Taken after the loop, because a push_back can move the array the span points into.
            const Span<const SqlTypeMetadata* const> types(m_types.data(), m_types.size());
            return SharedPtr<ETNativeValueExpr>(new ETNativeValueExpr(
                SharedPtr<RURExtNativeValueExpression>(m_native.Get()), types, names, list));
        }

        static vireo_int32 Read(ETNativeValueExpr& io_node)
        {
            AutoPtr<SqlTypeMetadata> integer = LeafType(SQL_INTEGER);
            DataRequest request(*integer, true);
            // RetrieveData returns whether more data is left; an INTEGER arrives in one piece, so
            // false is expected.
            EXPECT_FALSE(io_node.RetrieveData(request));
            vireo_int32 value = 0;
            std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof(value));
            return value;
        }

        SharedPtr<TestNativeValue> m_native;
        AutoVector<SqlTypeMetadata> m_types;
    };
}

// Without PASSING: no children, an empty hand-over, the store's value.
TEST_F(ETNativeValueExprTest, WithoutParametersTheStoreGetsAnEmptyListAndItsValueIsRead)
{
    SharedPtr<ETNativeValueExpr> node = Make({}, {});
    EXPECT_EQ(ET_NT_NATIVE_VALUE_EXPR, node->GetNodeType());
    // Pins the number as well as the name, so an enumerator inserted ahead of this one shows up
    // here.
    EXPECT_EQ(30, static_cast<int>(node->GetNodeType()));
    EXPECT_EQ("ETNativeValueExpr", node->GetLogString().GetAsUTF8());
    EXPECT_EQ(node.Get(), node->GetAsNativeValueExpr());
    EXPECT_EQ(node.Get(), static_cast<const ETNativeValueExpr&>(*node).GetAsNativeValueExpr());
    EXPECT_EQ(0u, node->GetChildCount());
    NativeVisitRecorder visitor;
    node->AcceptVisitor(&visitor);
    EXPECT_EQ(node.Get(), visitor.m_visited);

    EXPECT_FALSE(node->IsOpen());
    node->Open();
    EXPECT_TRUE(node->IsOpen());
    // Stops the test when there was no run, since the next line indexes the first one.
    ASSERT_EQ(1u, m_native->GetRuns().size());
    EXPECT_TRUE(m_native->GetRuns()[0].empty());
    EXPECT_EQ(42, Read(*node));
}

// With PASSING: each opening hands the parameters by name, type and value;
// the store reads them through their values.
TEST_F(ETNativeValueExprTest, EachOpeningHandsTheNamedParametersAndFreesTheEarlierValue)
{
    SharedPtr<TestETConstant> seven = TestETConstant::Integer(7);
    SharedPtr<TestETConstant> text = TestETConstant::Text("x");
    SharedPtr<ETNativeValueExpr> node = Make({ seven, text }, { "p", "q" });
    ASSERT_EQ(2u, node->GetChildCount());
    EXPECT_EQ(static_cast<ETNode*>(text.Get()), node->GetChild(1));
    EXPECT_EQ(node->GetParams(), node->GetParams());

    node->Open();
    EXPECT_EQ(1, seven->m_opens);
    EXPECT_EQ(1, text->m_opens);
    // One run with one "name=value" entry per parameter, in PASSING order.
    EXPECT_EQ(std::vector<std::vector<std::string>>({ { "p=7", "q=x" } }), m_native->GetRuns());
    EXPECT_EQ(std::vector<std::vector<vireo_int16>>({ { SQL_INTEGER, SQL_VARCHAR } }), m_native->GetRunTypes());
    EXPECT_EQ(42, Read(*node));

    node->Close();
    EXPECT_FALSE(node->IsOpen());
    EXPECT_EQ(1, seven->m_closes);
    EXPECT_EQ(42, Read(*node)) << "the value stays until the next opening";
    // Close reaches the parameters but not the value, so the count of frees is still 0.
    EXPECT_EQ(0, m_native->GetFrees());

    // A result different from 42 shows whether a read gives the new value or the old one.
    m_native->SetResult(43);
    node->Open();
    EXPECT_EQ(2u, m_native->GetRuns().size());
    EXPECT_EQ(1, m_native->GetFrees()) << "the first value is freed once the second exists";
    EXPECT_EQ(43, Read(*node));

    // A second opening without Close changes nothing.
    const LeafOutcome twice = LeafOutcomeOf([&] { node->Open(); });
    // The refusal comes before any work: the store still has two runs, the parameter two opens,
    // and 43 can still be read.
    EXPECT_EQ("LogicError", twice.m_key);
    EXPECT_TRUE(node->IsOpen());
    EXPECT_EQ(2u, m_native->GetRuns().size());
    EXPECT_EQ(2, seven->m_opens);
    EXPECT_EQ(43, Read(*node));

    node->Reset();
    node->Close();
    // Drops the last reference to the node. The count then goes from 1 to 2: 42 was freed by the
    // second Open, 43 here.
    node = SharedPtr<ETNativeValueExpr>();
    EXPECT_EQ(2, m_native->GetFrees()) << "the last value goes with the node";
}

// A parameter that fails to open: no value is asked for, the node stays
// closed and the parameters opened before it are closed again.
TEST_F(ETNativeValueExprTest, AParameterThatFailsToOpenLeavesTheNodeClosed)
{
    SharedPtr<TestETConstant> first = TestETConstant::Integer(7);
    SharedPtr<TestETConstant> second = TestETConstant::Text("x");
    second->m_throwOnOpen = true;
    SharedPtr<ETNativeValueExpr> node = Make({ first, second }, { "p", "q" });
    EXPECT_THROW(node->Open(), std::runtime_error);
    EXPECT_FALSE(node->IsOpen());
    // The store is asked only after the parameters have opened, so a failure among them leaves no
    // run behind.
    EXPECT_TRUE(m_native->GetRuns().empty());
    EXPECT_EQ(1, first->m_opens);
    EXPECT_EQ(1, first->m_closes);

    // Never opened: there is no value to read.
    ExpectLeafAssertion(LeafOutcomeOf([&] { Read(*node); }), "RetrieveData", "m_nativeValue");
}

// What the node refuses to be built from, and the store's answer on types.
TEST_F(ETNativeValueExprTest, ConstructionNeedsTheStoreTheListAndOneNamePerType)
{
    AutoPtr<SqlTypeMetadata> integer = LeafType(SQL_INTEGER);
    const SqlTypeMetadata* one[] = { integer.Get() };
    // The span only points at the local array, so both the array and the metadata have to outlive
    // the three cases below.
    const Span<const SqlTypeMetadata* const> oneType(one, 1);
    {
        AutoPtr<ETValueList> list(new ETValueList());
        ExpectInvalidArgumentAt(
            [&] { ETNativeValueExpr(SharedPtr<RURExtNativeValueExpression>(), oneType, { vireo_wstring(L"p") }, list); },
            NATIVE_FILE);
    }
    {
        // A default AutoPtr holds null, which stands for the missing list.
        AutoPtr<ETValueList> none;
        ExpectInvalidArgumentAt(
            [&] {
                ETNativeValueExpr(SharedPtr<RURExtNativeValueExpression>(m_native.Get()), oneType,
                                  { vireo_wstring(L"p") }, none);
            },
            NATIVE_FILE);
    }
    {
        AutoPtr<ETValueList> list(new ETValueList());
        // List and types agree at one entry each, so the empty name list is the only mismatch.
        list->AddNode(SharedPtr<ETValueExpr>(TestETConstant::Integer(1).Get()));
        ExpectInvalidArgumentAt(
            [&] { ETNativeValueExpr(SharedPtr<RURExtNativeValueExpression>(m_native.Get()), oneType, {}, list); },
            NATIVE_FILE);
    }

    SharedPtr<ETNativeValueExpr> node = Make({}, {});
    // Null until UpdateReturningMetadata is called; afterwards it reports the type that was asked
    // for.
    EXPECT_EQ(nullptr, node->GetExpectedReturningMetadata());
    AutoPtr<SqlTypeMetadata> wanted = LeafType(SQL_BIGINT);
    EXPECT_TRUE(node->UpdateReturningMetadata(*wanted));
    ASSERT_NE(nullptr, node->GetExpectedReturningMetadata());
    EXPECT_EQ(SQL_BIGINT, node->GetExpectedReturningMetadata()->GetSqlType());
}
