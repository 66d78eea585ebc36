#include <gtest/gtest.h>

#include <sql.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNot.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/ErrorException.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestComparisonFunctor;
using Vireo::TestSqlEngine::TestComparisonRecord;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    typedef std::optional<vireo_int32> InVLValue;

    const std::string IN_VL_BINARY_FILE = "Include/SQLEngine/Executor/ETree/ETBinaryExprT";

    SharedPtr<TestETScriptedValue> InVLOperand(const InVLValue& in_value)
    {
        return in_value ? TestETScriptedValue::Of(*in_value) : TestETScriptedValue::Null();
    }

    SharedPtr<ETValueExpr> InVLAsValue(const SharedPtr<TestETScriptedValue>& in_node)
    {
        return SharedPtr<ETValueExpr>(in_node.Get());
    }

    // The computing spy equality of INTEGER, with its pairs answered UNKNOWN.
    std::shared_ptr<TestComparisonRecord> InVLEquality(const std::vector<std::pair<vireo_int32, vireo_int32>>& in_unknown)
    {
        std::shared_ptr<TestComparisonRecord> record(new TestComparisonRecord());
        record->m_op = SE_COMP_EQ;
        record->m_sqlType = SQL_INTEGER;
        record->m_unknownPairs = in_unknown;
        return record;
    }

    const char* InVLText(ETBoolean in_value)
    {
        switch (static_cast<ETBooleanValue>(in_value))
        {
            case ET_TRUE:
                return "TRUE";
            case ET_FALSE:
                return "FALSE";
            default:
                return "UNKNOWN";
        }
    }

    struct InVLVisitRecorder : public ETNodeVisitor
    {
        void VisitInVLPredicate(ETInVLPredicate*) override
        {
            ++m_visits;
        }

        int m_visits = 0;
    };

    class ETInVLPredicateTest : public ETArithmeticFixture
    {
    protected:
        // Items for the values, each counted, into a new list.
        AutoPtr<ETValueList> List(const std::vector<InVLValue>& in_values,
                                  std::vector<SharedPtr<TestETScriptedValue>>& out_items)
        {
            AutoPtr<ETValueList> list(new ETValueList());
            for (const InVLValue& value : in_values)
            {
                out_items.push_back(InVLOperand(value));
                list->AddNode(InVLAsValue(out_items.back()));
            }
            return list;
        }

        // The OR chain of typed equalities the materializer builds without a
        // functor, over the same operands.
        AutoPtr<ETBooleanExpr> Chain(const SharedPtr<TestETScriptedValue>& in_left,
                                     const std::vector<SharedPtr<TestETScriptedValue>>& in_items)
        {
            AutoPtr<ETBooleanExpr> chain;
            for (const SharedPtr<TestETScriptedValue>& item : in_items)
            {
                AutoPtr<ETBooleanExpr> equal(new ETComparisonT<ETEQFunctorT<int>>(SE_COMP_EQ, *m_integer,
                                                                                 InVLAsValue(in_left), InVLAsValue(item)));
                chain = chain.IsNull() ? std::move(equal) : AutoPtr<ETBooleanExpr>(new ETOr(std::move(chain), std::move(equal)));
            }
            return chain;
        }

        AutoPtr<SqlTypeMetadata> m_integer = Type(SQL_INTEGER);
    };
}

// The three-valued table of x IN (list), each row the condition of
// SELECT a FROM t WHERE a IN (...) on one row: the value is read once, the
// items lazily up to the first match; an UNKNOWN answer counts like a NULL.
TEST_F(ETInVLPredicateTest, TheListIsScannedToTheFirstMatchInThreeValuedLogic)
{
    const struct
    {
        const char* m_sql;
        InVLValue m_left;
        std::vector<InVLValue> m_items;
        std::vector<std::pair<vireo_int32, vireo_int32>> m_unknown;
        ETBooleanValue m_result;
        int m_retrieved;
        int m_calls;
    } rows[] = {
        { "2 IN (1, 2, 3)", 2, { 1, 2, 3 }, {}, ET_TRUE, 2, 2 },
        { "5 IN (1, 2, 3)", 5, { 1, 2, 3 }, {}, ET_FALSE, 3, 3 },
        { "2 IN (NULL, 2)", 2, { std::nullopt, 2 }, {}, ET_TRUE, 2, 1 },
        { "5 IN (NULL, 2)", 5, { std::nullopt, 2 }, {}, ET_UNKNOWN, 2, 1 },
        { "NULL IN (1, 2)", std::nullopt, { 1, 2 }, {}, ET_UNKNOWN, 2, 0 },
        { "5 IN ()", 5, {}, {}, ET_FALSE, 0, 0 },
        { "NULL IN ()", std::nullopt, {}, {}, ET_FALSE, 0, 0 },
        { "5 IN (7, 8), 5 = 7 UNKNOWN", 5, { 7, 8 }, { { 5, 7 } }, ET_UNKNOWN, 2, 2 },
        { "5 IN (7, 5), 5 = 7 UNKNOWN", 5, { 7, 5 }, { { 5, 7 } }, ET_TRUE, 2, 2 },
        // A NULL item before a value: the flag is cleared for every item.
        { "5 IN (NULL, 5)", 5, { std::nullopt, 5 }, {}, ET_TRUE, 2, 1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        SharedPtr<TestETScriptedValue> left = InVLOperand(row.m_left);
        std::vector<SharedPtr<TestETScriptedValue>> items;
        const std::shared_ptr<TestComparisonRecord> record = InVLEquality(row.m_unknown);
        TestComparisonFunctor* functor = new TestComparisonFunctor(record);
        ETInVLPredicate in(*m_integer, InVLAsValue(left), List(row.m_items, items), functor);
        EXPECT_STREQ(InVLText(row.m_result), InVLText(in.Evaluate()));
        EXPECT_EQ(1, left->m_retrievals);
        int retrieved = 0;
        for (const SharedPtr<TestETScriptedValue>& item : items)
        {
            retrieved += item->m_retrievals;
        }
        EXPECT_EQ(row.m_retrieved, retrieved);
        EXPECT_EQ(row.m_calls, record->m_evaluations);
        // The functor reads the node's own two buffers, never a NULL one.
        for (const std::pair<bool, bool>& nulls : functor->m_nulls)
        {
            EXPECT_EQ(std::make_pair(false, false), nulls);
        }
        // The same row again: nothing of the last one is kept.
        EXPECT_STREQ(InVLText(row.m_result), InVLText(in.Evaluate()));

        if (row.m_items.empty() || !row.m_unknown.empty())
        {
            continue;
        }
        AutoPtr<ETBooleanExpr> chain = Chain(left, items);
        EXPECT_STREQ(InVLText(row.m_result), InVLText(chain->Evaluate())) << "the OR chain";
        ETNot notChain(std::move(chain));
        ETNot notIn(AutoPtr<ETBooleanExpr>(new ETInVLPredicate(*m_integer, InVLAsValue(left),
                                                                List(row.m_items, items),
                                                                new TestComparisonFunctor(InVLEquality({})))));
        EXPECT_STREQ(InVLText(!row.m_result), InVLText(notIn.Evaluate()));
        EXPECT_STREQ(InVLText(notIn.Evaluate()), InVLText(notChain.Evaluate()));
    }
}

// Node identity and the lifecycle: open, reset and close reach the left
// operand and then every item; IsOpen asks the left operand only.
TEST_F(ETInVLPredicateTest, TheNodeNamesItselfAndDrivesItsOperandsLeftFirst)
{
    std::vector<std::string> journal;
    SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(vireo_int32(1));
    left->JournalAs("L", journal);
    std::vector<SharedPtr<TestETScriptedValue>> items;
    AutoPtr<ETValueList> list = List({ 1, 2 }, items);
    items[0]->JournalAs("I0", journal);
    items[1]->JournalAs("I1", journal);
    ETValueList* rawList = list.Get();
    ETInVLPredicate in(*m_integer, InVLAsValue(left), std::move(list), nullptr);
    EXPECT_EQ(8, static_cast<int>(in.GetNodeType()));
    EXPECT_EQ("ETInVLPredicate", in.GetLogString().GetAsUTF8());
    EXPECT_EQ(2u, in.GetChildCount());
    EXPECT_EQ(left.Get(), in.GetChild(0));
    EXPECT_EQ(rawList, in.GetChild(1));
    ExpectInvalidArgumentAt([&] { in.GetChild(2); }, IN_VL_BINARY_FILE);
    EXPECT_FALSE(in.IsRelationalExpr());
    EXPECT_FALSE(in.IsValueExpr());
    in.Open();
    EXPECT_TRUE(in.IsOpen());
    in.Reset();
    in.Close();
    const std::vector<std::string> expected = { "L Open",  "I0 Open",  "I1 Open",  "L IsOpen", "L Reset",
                                                "I0 Reset", "I1 Reset", "L Close", "I0 IsOpen", "I0 Close",
                                                "I1 IsOpen", "I1 Close" };
    EXPECT_EQ(expected, journal);

    InVLVisitRecorder visitor;
    in.AcceptVisitor(&visitor);
    EXPECT_EQ(1, visitor.m_visits);
    ExpectAssertion([&] { in.AcceptVisitor(nullptr); }, "in_visitor");
    // Without a functor a pair of values fails; a NULL left still answers.
    ExpectAssertion([&] { in.Evaluate(); }, "!m_functor.IsNull()");
    std::vector<SharedPtr<TestETScriptedValue>> more;
    ETInVLPredicate nullLeft(*m_integer, InVLAsValue(TestETScriptedValue::Null()), List({ 1 }, more), nullptr);
    EXPECT_EQ(ET_UNKNOWN, static_cast<ETBooleanValue>(nullLeft.Evaluate()));
}

// Whatever fails at construction, the node frees what it was handed: the
// functor once, the list with its items, and the left reference.
TEST_F(ETInVLPredicateTest, AFailedConstructionReleasesWhatItWasHanded)
{
    SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(vireo_int32(1));
    const int functorsBefore = TestComparisonFunctor::Live();
    ExpectInvalidArgumentAt(
        [&] {
            ETInVLPredicate(*m_integer, InVLAsValue(left), AutoPtr<ETValueList>(),
                            new TestComparisonFunctor(InVLEquality({})));
        },
        IN_VL_BINARY_FILE);
    EXPECT_EQ(functorsBefore, TestComparisonFunctor::Live());
    EXPECT_EQ(1u, left->RefCount());
    std::vector<SharedPtr<TestETScriptedValue>> items;
    ExpectInvalidArgumentAt(
        [&] {
            ETInVLPredicate(*m_integer, SharedPtr<ETValueExpr>(), List({ 1 }, items),
                            new TestComparisonFunctor(InVLEquality({})));
        },
        IN_VL_BINARY_FILE);
    EXPECT_EQ(functorsBefore, TestComparisonFunctor::Live());
    EXPECT_EQ(1u, items[0]->RefCount());

    // Metadata the data factory cannot make a holder for.
    AutoPtr<SqlTypeMetadata> unmakeable = Type(SQL_INTEGER);
    unmakeable->SetZUZType(ZUZ_SQL_CUSTOM);
    items.clear();
    const int valuesBefore = TestETScriptedValue::Live();
    AutoPtr<ETValueList> list = List({ 1, 2 }, items);
    items.clear();
    EXPECT_THROW(ETInVLPredicate(*unmakeable, InVLAsValue(left), std::move(list),
                                 new TestComparisonFunctor(InVLEquality({}))),
                 ErrorException);
    EXPECT_EQ(functorsBefore, TestComparisonFunctor::Live());
    EXPECT_EQ(valuesBefore, TestETScriptedValue::Live()) << "the list and its items are gone";
    EXPECT_EQ(1u, left->RefCount());

    // A node that lives deletes the same at its end.
    {
        ETInVLPredicate in(*m_integer, InVLAsValue(left), List({ 1 }, items),
                           new TestComparisonFunctor(InVLEquality({})));
        EXPECT_EQ(2u, left->RefCount());
        EXPECT_EQ(functorsBefore + 1, TestComparisonFunctor::Live());
    }
    EXPECT_EQ(functorsBefore, TestComparisonFunctor::Live());
    EXPECT_EQ(1u, left->RefCount());
    EXPECT_EQ(1u, items[0]->RefCount());
}

// The value list's own delete: null is nothing; an item held elsewhere
// survives with one reference fewer, an item held only by the list goes.
TEST_F(ETInVLPredicateTest, DeletingAValueListReleasesEachItemOnce)
{
    vireo_checked_delete(static_cast<const ETValueList*>(nullptr));
    const int before = TestETScriptedValue::Live();
    SharedPtr<TestETScriptedValue> kept = TestETScriptedValue::Of(vireo_int32(1));
    ETValueList* list = new ETValueList();
    list->AddNode(InVLAsValue(kept));
    list->AddNode(InVLAsValue(TestETScriptedValue::Of(vireo_int32(2))));
    list->AddNode(InVLAsValue(kept));
    EXPECT_EQ(3u, kept->RefCount());
    EXPECT_EQ(3u, list->GetChildCount());
    ExpectAssertion([&] { list->GetChild(3); }, "in_index < m_nodes.size()");
    EXPECT_EQ(kept.Get(), list->GetChild(2));
    vireo_checked_delete(static_cast<const ETValueList*>(list));
    EXPECT_EQ(1u, kept->RefCount());
    EXPECT_EQ(before + 1, TestETScriptedValue::Live());
    // The same through the default holder of a list.
    {
        AutoPtr<ETValueList> held(new ETValueList());
        held->AddNode(InVLAsValue(kept));
        EXPECT_EQ(2u, kept->RefCount());
    }
    EXPECT_EQ(1u, kept->RefCount());
}
