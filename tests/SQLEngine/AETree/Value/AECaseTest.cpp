/*
 * Exercises the two CASE nodes, the searched form and the simple form, and the WHEN clauses they
 * own. The fixture's Value turns short texts such as "12", "NULL" or "T.c" into bound nodes, the
 * helpers below assemble them into clause lists, and the tests read back the types the CASE
 * derived. A CASE types itself when it is built and again when a part is set, and a simple CASE
 * also keeps one comparison type per clause, which the clause points to. Parts follow a
 * take-then-set order: setting a filled slot or taking from an empty one is refused. Much of the
 * checking is therefore about addresses and not only about equal types.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    class AECaseTest : public AEValueFixture
    {
    protected:
        // WHEN TRUE THEN <result> for each result, as Value reads them.
        AutoPtr<AEValueList> SearchedClauses(const std::vector<std::string>& in_results)
        {
            // A clause list is itself one node. Each clause gets its own fresh condition, because
            // the clause takes ownership of both of its parts.
            AutoPtr<AEValueList> list(new AEValueList());
            for (const std::string& result : in_results)
            {
                list->AddNode(ValuePtr(new AESearchedWhenClause(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()),
                                                                Value(result))));
            }
            return list;
        }

        // WHEN <value> THEN <result> for each pair.
        AutoPtr<AEValueList> SimpleClauses(const std::vector<std::pair<std::string, std::string>>& in_pairs)
        {
            AutoPtr<AEValueList> list(new AEValueList());
            for (const auto& pair : in_pairs)
            {
                list->AddNode(ValuePtr(new AESimpleWhenClause(Value(pair.first), Value(pair.second))));
            }
            return list;
        }

        // A null in_else builds a CASE without an ELSE, while the text "NULL" builds one whose
        // ELSE is a NULL value. The two differ in child count and in the branches that are typed.
        AutoPtr<AESearchedCase> Searched(const std::vector<std::string>& in_results, const char* in_else)
        {
            return AutoPtr<AESearchedCase>(new AESearchedCase(
                SearchedClauses(in_results), (nullptr == in_else) ? ValuePtr() : Value(in_else), Handler()));
        }

        // Returns a reference to the entry the clause points at, so that callers can compare its
        // address with the one the CASE holds. The list must belong to a simple CASE that has been
        // typed, or GetComparisonMetadata throws.
        static const SqlTypeMetadata& ComparisonOf(AEValueList& in_list, vireo_uint32 in_index)
        {
            return in_list.GetValueExpr(in_index)->GetAsSimpleWhenClause()->GetComparisonMetadata();
        }
    };

    // One searched CASE and the type it should have. A null m_else means no ELSE. m_copiedBranch
    // counts the WHEN clauses first and the ELSE last, so with one result index 0 is the clause
    // and index 1 is the ELSE.
    struct CaseRow
    {
        const char* m_name;
        std::vector<std::string> m_results;
        const char* m_else;
        vireo_int16 m_sqlType;
        // Which branch's type a single remaining branch copies; -1 unified.
        int m_copiedBranch;
    };
}

TEST_F(AECaseTest, ResultTypeIsUnifiedOverTheResultsThatAreNotNull)
{
    // The expected type of 12 together with 2.5 is computed through the same coercion helper and
    // handler, so the rows do not fix a rule that belongs to the handler. The type is returned by
    // value because the metadata dies with the lambda.
    const vireo_int16 unionType = [&] {
        AutoPtr<SqlTypeMetadata> type;
        AutoPtr<RUR::RURColumnMetadata> column;
        const ValuePtr one = Value("12");
        const ValuePtr half = Value("2.5");
        AEMetadataUtils::CoerceMetadataForUnion(*Handler(), { one.Get(), half.Get() }, type, column);
        return type->GetSqlType();
    }();
    // NULL results drop out before the type is chosen. With NULL and ELSE 12 only the ELSE
    // remains, giving SMALLINT. With 12, NULL and ELSE 2.5 two branches remain and the answer
    // equals that of 12 and 2.5 alone. When every branch is NULL the first one is copied, which
    // gives the WCHAR type of a NULL.
    const CaseRow rows[] = {
        { "THEN NULL ELSE 1", { "NULL" }, "12", SQL_SMALLINT, 1 },
        { "every branch NULL", { "NULL", "NULL" }, "NULL", SQL_WCHAR, 0 },
        { "one branch", { "T.c" }, nullptr, SQL_DECIMAL, 0 },
        { "1 and 2.5", { "12", "2.5" }, nullptr, unionType, -1 },
        { "NULL among several", { "12", "NULL" }, "2.5", unionType, -1 },
    };
    for (const CaseRow& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        AutoPtr<AESearchedCase> node = Searched(row.m_results, row.m_else);
        EXPECT_EQ(row.m_sqlType, node->GetMetadata()->GetSqlType());
        EXPECT_TRUE(node->IsUnnamed());
        if (row.m_copiedBranch >= 0)
        {
            // For the first row m_results holds one entry and m_copiedBranch is 1, so the index is
            // past the clauses and the ELSE is the branch to compare with.
            const AEValueExpr* branch = (row.m_copiedBranch < static_cast<int>(row.m_results.size()))
                                            ? node->GetWhenClauseList()->GetValueExpr(row.m_copiedBranch)
                                            : node->GetElseClause();
            // Different addresses with equal precision show a copy: the CASE owns its metadata and
            // does not borrow that of a branch which may later be taken away.
            EXPECT_NE(branch->GetMetadata(), node->GetMetadata());
            EXPECT_EQ(branch->GetMetadata()->GetPrecision(), node->GetMetadata()->GetPrecision());
        }
    }
    // The error is raised while the node is being constructed, since the constructor already
    // unifies the branch types.
    ExpectEngineSqlError([&] { Searched({ "T.a" }, "V.g"); }, "42000", "IncompatibleColumnTypes", { "*" });
    // With a single branch the CASE keeps the precision of the column, here 10, and also answers
    // with its label, "c".
    AutoPtr<AESearchedCase> decimal = Searched({ "T.c" }, nullptr);
    EXPECT_EQ(10, decimal->GetMetadata()->GetPrecision());
    vireo_wstring label;
    decimal->GetLabel(label);
    EXPECT_EQ("c", U8(label));
}

TEST_F(AECaseTest, SimpleCaseComparesItsOperandWithEveryValue)
{
    // The second value is NULL on purpose: it has no type of its own to compare with, so that
    // entry must fall back to the operand's INTEGER.
    AESimpleCase node(Value("T.a"), SimpleClauses({ { "12", "T.b" }, { "NULL", "U.x" } }), ValuePtr(), Handler());
    const AutoVector<SqlTypeMetadata>& comparisons = node.GetComparisonMetadata();
    ASSERT_EQ(2u, comparisons.size());
    const ValuePtr integer = Value("T.a");
    const ValuePtr twelve = Value("12");
    // The operand goes first and the WHEN value second, the order in which the test expects the
    // node to ask for the comparison type.
    EXPECT_EQ(AEMetadataUtils::CoerceComparisonType(*integer, *twelve)->GetSqlType(), comparisons[0]->GetSqlType());
    EXPECT_EQ(SQL_INTEGER, comparisons[1]->GetSqlType());
    EXPECT_EQ(2u, node.GetComparisonColumnMetadata().size());
    // These compare addresses. A clause does not own a comparison type; it refers to the entry
    // with its own index in the vector of the CASE.
    EXPECT_EQ(comparisons[0], &ComparisonOf(*node.GetWhenClauseList(), 0));
    EXPECT_EQ(comparisons[1], &ComparisonOf(*node.GetWhenClauseList(), 1));

    // The handler's comparison type and its column hook, once per clause.
    TestCoercionHandler& handler = UseRecordingHandler();
    // The recording handler looks up its answer by method name, so DOUBLE below proves that the
    // node used the handler's answer. The handler has to be in place before the next node is
    // built, because Handler() is passed to the constructor.
    handler.m_types["CoerceComparisonType"] = SQL_DOUBLE;
    AESimpleCase handled(Value("T.a"), SimpleClauses({ { "12", "T.b" } }), ValuePtr(), Handler());
    EXPECT_EQ(SQL_DOUBLE, handled.GetComparisonMetadata()[0]->GetSqlType());
    // One clause, so exactly one call. A second one would mean that construction typed the clause
    // twice.
    EXPECT_EQ(1, std::count(handler.m_calls.begin(), handler.m_calls.end(), std::string("CoerceOtherColumnMetadata")));
}

// Every typing replaces the comparison entries and points the clauses of
// the current list at the new ones (run under the sanitizer).
TEST_F(AECaseTest, TakeAndSetKeepEveryClausePointingAtALiveComparison)
{
    AESimpleCase node(Value("T.a"), SimpleClauses({ { "12", "T.b" }, { "13", "T.b" } }), Value("U.x"), Handler());
    // Remembered before any list is taken, so that the later check can show the same object
    // surviving a change of list.
    const SqlTypeMetadata* whenValues = node.GetWhenClauseMetadata();
    // Fetches the list anew on each call, so it follows whichever list the node holds at that
    // time. It may only run while the list is in place, since it goes through GetWhenClauseList.
    const auto readAll = [&] {
        AEValueList& list = *node.GetWhenClauseList();
        for (vireo_uint32 i = 0; i < list.GetChildCount(); ++i)
        {
            EXPECT_EQ(node.GetComparisonMetadata()[i], &ComparisonOf(list, i));
            // Reading the type through the clause touches the entry's memory, so a clause left
            // pointing at a replaced entry shows up here under the sanitizer.
            EXPECT_NE(0, ComparisonOf(list, i).GetSqlType());
        }
    };
    readAll();

    // The old list stays alive in this variable while its replacement is typed, and is destroyed
    // further down. After the take the slot is empty, so a second take is refused.
    AutoPtr<AEValueList> old = node.TakeWhenClauseList();
    ExpectInvalidOperationAt([&] { node.TakeWhenClauseList(); }, "TakeWhenClauseList", "AETree/Value/AESimpleCase");
    // Going from two clauses to three forces the comparison entries to change in number as well as
    // in type. Entry 1 belongs to the NULL value and so takes the operand's INTEGER.
    node.SetWhenClauseList(SimpleClauses({ { "T.c", "T.b" }, { "NULL", "T.b" }, { "14", "T.b" } }));
    readAll();
    EXPECT_EQ(3u, node.GetComparisonMetadata().size());
    EXPECT_EQ(SQL_INTEGER, node.GetComparisonMetadata()[1]->GetSqlType());
    // A filled slot is not overwritten: the caller has to take the current list first.
    ExpectInvalidOperationAt([&] { node.SetWhenClauseList(SimpleClauses({ { "12", "T.b" } })); }, "SetWhenClauseList",
                             "AETree/Value/AESimpleCase");
    // Kept for the node's life, whatever the list.
    EXPECT_EQ(whenValues, node.GetWhenClauseMetadata());
    old = AutoPtr<AEValueList>();

    // An empty operand slot refuses reads, and a null replacement is reported as a bad argument
    // and not as a bad state.
    ValuePtr operand = node.TakeCaseOperand();
    ExpectInvalidOperationAt([&] { node.GetCaseOperand(); }, "GetCaseOperand", "AETree/Value/AESimpleCase");
    ExpectInvalidArgumentAt([&] { node.SetCaseOperand(ValuePtr()); }, "AETree/Value/AESimpleCase");
    // Setting the operand types all three comparisons again. Entry 1, still paired with NULL,
    // moves from INTEGER to DOUBLE with the new operand.
    node.SetCaseOperand(Value("W.dbl"));
    readAll();
    EXPECT_EQ(SQL_DOUBLE, node.GetComparisonMetadata()[1]->GetSqlType());
    ExpectInvalidOperationAt([&] { node.SetCaseOperand(operand); }, "SetCaseOperand", "AETree/Value/AESimpleCase");

    // A take leaves the types as they were; only the set types again.
    ValuePtr elseClause = node.TakeElseClause();
    // The operand and the clause list count as one child each and the ELSE is the third. Without
    // it the count drops from 3 to 2, which puts index 2 out of range.
    EXPECT_EQ(2u, node.GetChildCount());
    ExpectInvalidOperationAt([&] { node.GetElseClause(); }, "GetElseClause", "AETree/Value/AESimpleCase");
    ExpectInvalidArgumentAt([&] { node.GetChild(2); }, "AETree/Value/AESimpleCase");
    node.SetElseClause(Value("'zz'"));
    EXPECT_EQ(3u, node.GetChildCount());

    // A clone has comparison entries of its own, and its clauses must point at those. If they
    // still pointed into the original, they would dangle once that node was destroyed.
    AutoPtr<AESimpleCase> copy(node.Clone());
    EXPECT_NE(node.GetComparisonMetadata()[0], copy->GetComparisonMetadata()[0]);
    EXPECT_EQ(copy->GetComparisonMetadata()[0], &ComparisonOf(*copy->GetWhenClauseList(), 0));
    EXPECT_EQ(copy.Get(), copy->GetWhenClauseList()->GetParent());
    // An explicit update is one more typing, so the clauses have to follow the entries once again.
    node.UpdateMetadata(m_engine.GetContext());
    readAll();
}

TEST_F(AECaseTest, WhenValuesFoldIntoOneComparisonType)
{
    // The results are the numbers 12 and 13, so a character type can only come from the WHEN
    // values 'a' and 'bc'.
    AESimpleCase node(Value("T.b"), SimpleClauses({ { "'a'", "12" }, { "'bc'", "13" } }), ValuePtr(),
                      Handler());
    const SqlTypeMetadata* folded = node.GetWhenClauseMetadata();
    EXPECT_TRUE(folded->IsAnyCharacterType());
    // A repeated call returns the same object, so callers may hold on to the pointer while the
    // node lives.
    EXPECT_EQ(folded, node.GetWhenClauseMetadata());
}

TEST_F(AECaseTest, ChildrenAndDependencies)
{
    AutoPtr<AESearchedCase> withElse = Searched({ "12" }, "13");
    AutoPtr<AESearchedCase> withoutElse = Searched({ "12" }, nullptr);
    // The whole WHEN list is one child, however many clauses it has, and the ELSE is the second
    // one if present.
    EXPECT_EQ(2u, withElse->GetChildCount());
    EXPECT_EQ(1u, withoutElse->GetChildCount());
    // The searched form asserts on a bad index, whereas the simple form throws an invalid argument
    // error.
    ExpectAssertion([&] { withoutElse->GetChild(1); }, "in_index < (m_elseClause.IsNull() ? 1u : 2u)");
    std::vector<AENode*> dependencies;
    withElse->GetDirectDependencies(dependencies);
    EXPECT_EQ((std::vector<AENode*>{ withElse->GetChild(0), withElse->GetChild(1) }), dependencies);

    AESimpleCase simple(Value("T.a"), SimpleClauses({ { "12", "T.b" } }), ValuePtr(), Handler());
    EXPECT_EQ(2u, simple.GetChildCount());
    AENode* clause = simple.GetWhenClauseList()->GetChild(0);
    dependencies.clear();
    clause->GetDirectDependencies(dependencies);
    // A clause reports only its result, child 1, as a direct dependency. Its WHEN value or
    // condition, child 0, is left out, and the searched clause below behaves the same way.
    EXPECT_EQ((std::vector<AENode*>{ clause->GetChild(1) }), dependencies);
    AENode* searchedClause = withElse->GetWhenClauseList()->GetChild(0);
    dependencies.clear();
    searchedClause->GetDirectDependencies(dependencies);
    EXPECT_EQ((std::vector<AENode*>{ searchedClause->GetChild(1) }), dependencies);

    // The numeric values are pinned, so renumbering the node types makes these fail even where the
    // names still match.
    EXPECT_EQ(static_cast<AENodeType>(52), withElse->GetNodeType());
    EXPECT_EQ(static_cast<AENodeType>(53), searchedClause->GetNodeType());
    EXPECT_EQ(static_cast<AENodeType>(54), simple.GetNodeType());
    EXPECT_EQ(static_cast<AENodeType>(55), clause->GetNodeType());

    // A clause no CASE typed yet, and clauses without parts.
    AESimpleWhenClause loose(Value("12"), Value("T.b"));
    // The comparison type is supplied by the owning CASE, so a free-standing clause has none to
    // give. Its own type is that of its result, T.b, and needs no CASE.
    ExpectInvalidOperationAt([&] { loose.GetComparisonMetadata(); }, "GetComparisonMetadata",
                             "AETree/Value/AESimpleWhenClause");
    EXPECT_EQ(SQL_VARCHAR, loose.GetMetadata()->GetSqlType());
    // The right operand is the result. Once it is taken the clause has nothing to derive a type
    // from and refuses instead of returning an old answer.
    ValuePtr result = loose.TakeRightOperand();
    ExpectInvalidOperationAt([&] { loose.GetMetadata(); }, "GetMetadata", "AETree/Value/AESimpleWhenClause");
    ExpectInvalidArgumentAt([&] { AESimpleWhenClause(Value("12"), ValuePtr()); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");
    ExpectInvalidArgumentAt([&] { AESearchedWhenClause(AutoPtr<AEBooleanExpr>(), Value("12")); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");
}

TEST_F(AECaseTest, SearchedCaseTakeAndSet)
{
    AutoPtr<AESearchedCase> node = Searched({ "12" }, nullptr);
    EXPECT_EQ(SQL_SMALLINT, node->GetMetadata()->GetSqlType());
    // Filling the empty ELSE slot needs no take first, and it types the CASE again: 12 alone gave
    // SMALLINT, 12 with 2.5 no longer does.
    node->SetElseClause(Value("2.5"));
    EXPECT_NE(SQL_SMALLINT, node->GetMetadata()->GetSqlType());
    ExpectInvalidOperationAt([&] { node->SetElseClause(Value("12")); }, "SetElseClause", "AETree/Value/AESearchedCase");
    AutoPtr<AEValueList> list = node->TakeWhenClauseList();
    ValuePtr elseClause = node->TakeElseClause();
    ExpectInvalidOperationAt([&] { node->TakeElseClause(); }, "TakeElseClause", "AETree/Value/AESearchedCase");
    // The list is still out: setting the ELSE waits for it.
    node->SetElseClause(Value("T.c"));
    // Setting the list makes the node complete, so typing happens now. The only result is NULL,
    // which leaves the ELSE T.c and its DECIMAL.
    node->SetWhenClauseList(SearchedClauses({ "NULL" }));
    EXPECT_EQ(SQL_DECIMAL, node->GetMetadata()->GetSqlType());
    // The slot is filled here, yet the error is about the argument: the null check comes before
    // the check for a list already in place.
    ExpectInvalidArgumentAt([&] { node->SetWhenClauseList(AutoPtr<AEValueList>()); }, "AETree/Value/AESearchedCase");
}
