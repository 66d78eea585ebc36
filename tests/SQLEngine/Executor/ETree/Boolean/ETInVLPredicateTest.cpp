#include <gtest/gtest.h>

#include <sql.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RUR/RURBinaryCollation.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLSetPredicateT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNot.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"
#include "support/TestSqlDataEngine/TestStorageTakingValue.h"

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

namespace
{
    typedef SharedPtr<TestETScriptedValue> Scripted;

    // One list over one type: the set node and, as its reference, the OR
    // chain of the equalities the materializer builds without it, both over
    // the same scripted items and one left operand that each row re-scripts.
    struct ListUnderTest
    {
        Scripted m_left = TestETScriptedValue::Null();
        std::vector<Scripted> m_items;
        AutoPtr<ETBooleanExpr> m_set;
        AutoPtr<ETBooleanExpr> m_chain;

        AutoPtr<ETValueList> List() const
        {
            AutoPtr<ETValueList> list(new ETValueList());
            for (const Scripted& item : m_items)
            {
                list->AddNode(InVLAsValue(item));
            }
            return list;
        }

        template <typename MakeEquality>
        void Chain(MakeEquality in_equality)
        {
            for (const Scripted& item : m_items)
            {
                AutoPtr<ETBooleanExpr> equal(in_equality(InVLAsValue(m_left), InVLAsValue(item)));
                m_chain = m_chain.IsNull() ? std::move(equal)
                                           : AutoPtr<ETBooleanExpr>(new ETOr(std::move(m_chain), std::move(equal)));
            }
        }

        int Retrievals() const
        {
            int retrievals = 0;
            for (const Scripted& item : m_items)
            {
                retrievals += item->m_retrievals;
            }
            return retrievals;
        }

        // Each row's answer on both, the set's retrievals counted apart.
        void ExpectRowsAsTheChain(const std::vector<Scripted>& in_rows)
        {
            int setRetrievals = 0;
            for (size_t row = 0; row < in_rows.size(); ++row)
            {
                SCOPED_TRACE("row " + std::to_string(row));
                m_left->Becomes(*in_rows[row]);
                const int before = Retrievals();
                const ETBoolean answer = m_set->Evaluate();
                setRetrievals += Retrievals() - before;
                EXPECT_STREQ(InVLText(m_chain->Evaluate()), InVLText(answer));
            }
            // Each item is read once at most, however many rows ask.
            EXPECT_GE(static_cast<int>(m_items.size()), setRetrievals);
        }
    };

    // Whether the evaluation raised the scripted failure; TRUE otherwise.
    bool Fails(ETBooleanExpr& io_predicate)
    {
        try
        {
            EXPECT_EQ(ET_TRUE, static_cast<ETBooleanValue>(io_predicate.Evaluate()));
            return false;
        }
        catch (const std::runtime_error&)
        {
            return true;
        }
    }

    class ETInVLSetPredicateTest : public ETArithmeticFixture
    {
    protected:
        template <typename T>
        void Typed(ListUnderTest& io_list, const SqlTypeMetadata& in_type)
        {
            io_list.m_set.Reset(new ETInVLSetPredicateT<ETTypedValueSetT<T>>(in_type, InVLAsValue(io_list.m_left),
                                                                             io_list.List(), nullptr));
            io_list.Chain([&](SharedPtr<ETValueExpr> in_left, SharedPtr<ETValueExpr> in_item) {
                return new ETComparisonT<ETEQFunctorT<T>>(SE_COMP_EQ, in_type, in_left, in_item);
            });
        }

        template <typename T>
        static std::vector<Scripted> Values(const std::vector<T>& in_values)
        {
            std::vector<Scripted> values;
            for (const T& value : in_values)
            {
                values.push_back(TestETScriptedValue::Of(value));
            }
            return values;
        }

        AutoPtr<SqlTypeMetadata> m_integer = Type(SQL_INTEGER);
        AutoPtr<SqlTypeMetadata> m_double = Type(SQL_DOUBLE);
    };
}

// Rows of INTEGER values against lists with NULLs, repeats and a value
// none equals, each answered as the OR of the equalities answers it; a
// NULL left value reads no item, as the equality reads no right operand
// after a NULL left one.
TEST_F(ETInVLSetPredicateTest, IntegerRowsAnswerAsTheOrOfTheEqualities)
{
    const std::vector<std::vector<std::optional<int>>> lists = {
        { 5, std::nullopt, 3, 9, 3 },
        { 7 },
        { std::nullopt },
        { 2, 4, 6 },
    };
    for (const auto& values : lists)
    {
        ListUnderTest list;
        for (const std::optional<int>& value : values)
        {
            list.m_items.push_back(value ? TestETScriptedValue::Of(*value) : TestETScriptedValue::Null());
        }
        Typed<int>(list, *m_integer);
        std::vector<Scripted> rows = Values<int>({ 3, 9, 4, 7, 5, 10, 3 });
        rows.insert(rows.begin() + 2, TestETScriptedValue::Null());
        const int before = list.Retrievals();
        ETBoolean first = list.m_set->Evaluate();
        EXPECT_EQ(ET_UNKNOWN, static_cast<ETBooleanValue>(first)) << "the left value is NULL";
        EXPECT_EQ(before, list.Retrievals());
        list.ExpectRowsAsTheChain(rows);
    }
}

// DOUBLE values in the engine's one floating order, whose equality allows
// a tolerance of one epsilon: -0.0 is 0.0, NaN is NaN, a value one step
// from an item is that item, infinities are themselves; over more items
// than the set keeps unsorted, read in any order.
TEST_F(ETInVLSetPredicateTest, FloatingRowsAnswerAsTheOrOfTheEqualities)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> items = { 0.0, nan, 1.0, 1e300, -inf, 0.1 + 0.2, -2.5 };
    for (int i = 0; i < 80; ++i)
    {
        items.push_back(((i * 37) % 80) * 0.75 - 20.0);
    }
    std::vector<double> rows = { -0.0,
                                 -nan,
                                 std::nextafter(1.0, 2.0),
                                 std::nextafter(1.0, 0.0),
                                 1.0 + 8 * std::numeric_limits<double>::epsilon(),
                                 0.3,
                                 1e300 * (1 + std::numeric_limits<double>::epsilon()),
                                 -inf,
                                 inf,
                                 std::nextafter(-2.5, 0.0),
                                 std::numeric_limits<double>::denorm_min(),
                                 -20.0,
                                 39.25,
                                 39.5,
                                 1000.0 };
    for (int i = 0; i < 80; ++i)
    {
        rows.push_back(i * 0.75 - 20.0);
    }
    ListUnderTest list;
    list.m_items = Values(items);
    Typed<double>(list, *m_double);
    list.ExpectRowsAsTheChain(Values(rows));
}

// Rows that equal the items in list order read one item more each; an item
// that fails is read again until it gives a value, and fails exactly the
// rows the OR of the equalities fails: those that equal no item before it.
TEST_F(ETInVLSetPredicateTest, ItemsAreReadInOrderAsRowsNeedThemAndAFailingOneFailsWhereTheChainFails)
{
    ListUnderTest list;
    for (int i = 0; i < 100; ++i)
    {
        list.m_items.push_back((40 == i) ? TestETScriptedValue::Throwing() : TestETScriptedValue::Of(i));
    }
    Typed<int>(list, *m_integer);
    for (int row = 0; row < 40; ++row)
    {
        list.m_left->Becomes(*TestETScriptedValue::Of(row));
        EXPECT_EQ(ET_TRUE, static_cast<ETBooleanValue>(list.m_set->Evaluate()));
        EXPECT_EQ(row + 1, list.Retrievals()) << "up to the equal item";
    }
    for (int row : { 40, 99, 7, 41 })
    {
        SCOPED_TRACE(row);
        list.m_left->Becomes(*TestETScriptedValue::Of(row));
        EXPECT_EQ(row >= 40, Fails(*list.m_set));
        EXPECT_EQ(row >= 40, Fails(*list.m_chain));
    }
    list.m_items[40]->Becomes(*TestETScriptedValue::Of(1000));
    list.ExpectRowsAsTheChain(Values<int>({ 41, 1000, 99, 100, 3 }));
}

// Characters under the byte-wise collation: trailing blanks do not count,
// other bytes do, and a NULL left value still reads every item, as the
// character equality reads both operands.
TEST_F(ETInVLSetPredicateTest, CharacterRowsAnswerAsTheOrOfTheEqualities)
{
    AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
        SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
    type->SetEncoding(ENC_UTF8);
    Vireo::RUR::RURBinaryCollation collation;
    ListUnderTest list;
    for (const char* text : { "ab", "c  ", "", "ab ", "b\x01", "zz" })
    {
        list.m_items.push_back(TestETScriptedValue::Text(text));
    }
    list.m_items.insert(list.m_items.begin() + 2, TestETScriptedValue::Null());
    list.m_set.Reset(new ETInVLSetPredicateT<ETCharValueSet>(*type, InVLAsValue(list.m_left), list.List(), nullptr,
                                                             collation.CreateCollator(ENC_UTF8)));
    list.Chain([&](SharedPtr<ETValueExpr> in_left, SharedPtr<ETValueExpr> in_item) {
        return new ETCharComparisonT<ETEQCharFunctorT<false>>(SE_COMP_EQ, *type, in_left, in_item,
                                                              collation.CreateCollator(ENC_UTF8));
    });
    EXPECT_EQ(ET_UNKNOWN, static_cast<ETBooleanValue>(list.m_set->Evaluate()));
    EXPECT_EQ(static_cast<int>(list.m_items.size()), list.Retrievals()) << "a NULL left value read every item";
    std::vector<Scripted> rows;
    for (const char* text : { "ab", "ab    ", "c", " c", "", "   ", "b\x01 ", "b", "zz", "zzz", "a" })
    {
        rows.push_back(TestETScriptedValue::Text(text));
    }
    list.ExpectRowsAsTheChain(rows);
}

// Under SQL's NULL rule a present character value without storage, on the
// left or among the items, is a broken producer: the set fails the
// assertion that names the missing bytes, as the equality fails its own.
TEST_F(ETInVLSetPredicateTest, ACharacterValueWithoutStorageFailsTheAssertion)
{
    AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
        SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
    type->SetEncoding(ENC_UTF8);
    Vireo::RUR::RURBinaryCollation collation;
    const std::string site =
        "Assertion Failed at BytesOf:Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharValueSet:";
    const std::string condition = ": nullptr != bytes";
    for (bool onTheLeft : { true, false })
    {
        SCOPED_TRACE(onTheLeft ? "left" : "item");
        SharedPtr<ETValueExpr> bare(new Vireo::TestSqlEngine::TestStorageTakingValue(
            Vireo::TestSqlEngine::TestETConstant::Text("")));
        SharedPtr<ETValueExpr> x(Vireo::TestSqlEngine::TestETConstant::Text("x").Get());
        AutoPtr<ETValueList> items(new ETValueList());
        items->AddNode(onTheLeft ? x : bare);
        ETInVLSetPredicateT<ETCharValueSet> set(*type, onTheLeft ? bare : x, std::move(items), nullptr,
                                                collation.CreateCollator(ENC_UTF8));
        std::string text = "no assertion";
        try
        {
            set.Evaluate();
        }
        catch (const std::runtime_error& e)
        {
            text = e.what();
        }
        EXPECT_EQ(0u, text.find(site)) << text;
        ASSERT_LE(condition.size(), text.size()) << text;
        EXPECT_EQ(condition, text.substr(text.size() - condition.size())) << text;
    }
}

// The node is an IN-list predicate to a visitor and names its kind; an
// empty list is FALSE, also for a NULL left value.
TEST_F(ETInVLSetPredicateTest, TheNodeNamesItselfAndAnEmptyListIsFalse)
{
    ListUnderTest list;
    Typed<int>(list, *m_integer);
    EXPECT_EQ("ETInVLSetPredicate", list.m_set->GetLogString().GetAsUTF8());
    EXPECT_EQ(8, static_cast<int>(list.m_set->GetNodeType()));
    InVLVisitRecorder visitor;
    list.m_set->AcceptVisitor(&visitor);
    EXPECT_EQ(1, visitor.m_visits);
    EXPECT_EQ(ET_FALSE, static_cast<ETBooleanValue>(list.m_set->Evaluate()));
    list.m_left->Becomes(*TestETScriptedValue::Of(1));
    EXPECT_EQ(ET_FALSE, static_cast<ETBooleanValue>(list.m_set->Evaluate()));
}
