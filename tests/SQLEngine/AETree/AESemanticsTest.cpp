/*
 * Drives the rule functions of AESemantics directly on small hand-made trees: where an aggregate
 * may stand, what may be a sort key, where dynamic parameters and sub-queries are refused, which
 * operand types a predicate takes, and when two select lists can be combined. Nodes come from the
 * helpers below, from the catalog fixture or, for the ORDER BY parameter check, from parsed SQL.
 * The rules report a refusal by throwing, so a legal case is often a bare call that passes by
 * returning. In the row tables a null error key marks such a legal case. Scopes and the engine
 * hold state that the rules read, so tests set it before the call it is meant for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SESqlErrorException.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AECatalogFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectSqlError;

namespace
{
    // Values expected from DetermineExprType. An expression with neither an aggregate nor a column
    // of the current query, such as 1 + 2, yields 0.
    const vireo_int32 AGGREGATE = 1;
    const vireo_int32 COLUMN = -1;

    class AESemanticsTest : public AECatalogFixture
    {
    protected:
        // Builds a bare tree node of the given type. Without operands it is a leaf, which is
        // enough for rules that look only at the node type, such as the one for a parameter
        // marker.
        SharedPtr<AEValueExpr> Node(const std::string& in_name, AENodeType in_type,
                                    const std::vector<ValuePtr>& in_operands = {})
        {
            return SharedPtr<AEValueExpr>(new TestValue(in_name, in_type, in_operands));
        }

        SharedPtr<AEValueExpr> Sum(const ValuePtr& in_argument)
        {
            return Node("SUM", AE_NT_VX_AGGR_FN, { in_argument });
        }

        SharedPtr<AEValueExpr> Plus(const ValuePtr& in_left, const ValuePtr& in_right)
        {
            return Node("+", AE_NT_VX_ADD, { in_left, in_right });
        }

        // The literal is typed as an unsigned integer, and that matters in SortKeys: there such a
        // literal is a select list position, not a constant.
        SharedPtr<AEValueExpr> Number(const char* in_text)
        {
            return Literal(PS_LITERAL_USINT, in_text);
        }

        // A column of table T resolved in another scope.
        SharedPtr<AEValueExpr> ColumnIn(const SharedPtr<AEQueryScope>& in_scope, const char* in_name)
        {
            // The SharedPtr is made from the raw pointer of another smart pointer that still owns
            // the node, so this relies on the reference count being kept in the node itself.
            return SharedPtr<AEValueExpr>(MakeColumnRef(*m_t, in_name, in_scope).Get());
        }
    };
}

// Where an aggregate may stand, by the clause being built, for an argument
// of the current query, of an outer query (whose clause is given), or none.
TEST_F(AESemanticsTest, AggregatePlacement)
{
    // inner is nested in outer. All rows share the two scopes, so each row has to set both clauses
    // again before its check.
    SharedPtr<AEQueryScope> outer(new AEQueryScope());
    SharedPtr<AEQueryScope> inner(new AEQueryScope(outer));
    // The clause that counts is that of the query owning the argument's column. With inner in
    // WHERE and outer in HAVING, an outer column is legal, because the aggregate belongs to outer.
    // If outer is in WHERE the aggregate is refused, and the key then follows inner's clause:
    // select list, WHERE and ON each give a different one. GROUP BY refuses even an outer column
    // whose query is at its select list. For "own" and "none" rows m_outerClause is only a filler.
    const struct
    {
        const char* m_case;
        AEQSClauseType m_clause;
        const char* m_argument; // "own", "outer", "none"
        AEQSClauseType m_outerClause;
        const char* m_key;      // nullptr: legal
    } rows[] = {
        { "own in WHERE", AE_QS_WHERE, "own", AE_QS_FROM, "AggrFunctionInWhere" },
        { "own in GROUP BY", AE_QS_GROUP_BY, "own", AE_QS_FROM, "AggrFnAndSubQueryInGroupBy" },
        { "outer in GROUP BY", AE_QS_GROUP_BY, "outer", AE_QS_SELECT_LIST, "AggrFnAndSubQueryInGroupBy" },
        { "own in a join condition", AE_QS_FROM, "own", AE_QS_FROM, "AggrFunctionInOn" },
        { "own in the select list", AE_QS_SELECT_LIST, "own", AE_QS_FROM, nullptr },
        { "own in HAVING", AE_QS_HAVING, "own", AE_QS_FROM, nullptr },
        { "no column in WHERE", AE_QS_WHERE, "none", AE_QS_FROM, "AggrFunctionInWhere" },
        { "no column in the select list", AE_QS_SELECT_LIST, "none", AE_QS_FROM, nullptr },
        { "outer while it builds its select list", AE_QS_SELECT_LIST, "outer", AE_QS_SELECT_LIST, nullptr },
        { "outer while it builds HAVING", AE_QS_WHERE, "outer", AE_QS_HAVING, nullptr },
        { "outer in PIVOT", AE_QS_PIVOT, "outer", AE_QS_WHERE, nullptr },
        { "outer while it builds WHERE, in the select list", AE_QS_SELECT_LIST, "outer", AE_QS_WHERE,
          "AggrFunctionNotInSelListOrHaving" },
        { "outer while it builds WHERE, in WHERE", AE_QS_WHERE, "outer", AE_QS_WHERE, "AggrFunctionInWhere" },
        { "outer while it builds WHERE, in ON", AE_QS_FROM, "outer", AE_QS_WHERE, "AggrFunctionInOn" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        inner->SetCurrentClause(row.m_clause);
        outer->SetCurrentClause(row.m_outerClause);
        const std::string argument = row.m_argument;
        // The rule receives the argument of the aggregate, not a SUM node around it.
        SharedPtr<AEValueExpr> value = ("none" == argument) ? Number("1")
                                                             : ColumnIn(("own" == argument) ? inner : outer, "id");
        if (nullptr != row.m_key)
        {
            ExpectSqlError([&] { AESemantics::CheckAggrFnColRefs(*value, *inner); }, "42000", row.m_key);
            continue;
        }
        // On success the result is the scope the aggregate belongs to: inner for its own column,
        // outer for an outer one, and null when the argument has no column to decide it.
        SharedPtr<AEQueryScope> scope = AESemantics::CheckAggrFnColRefs(*value, *inner);
        EXPECT_EQ(("none" == argument) ? nullptr : ("own" == argument ? inner.Get() : outer.Get()), scope.Get());
    }

    // Columns of two scopes meet; columns inside a sub-query take no part.
    SharedPtr<AEValueExpr> mixed = Plus(ColumnIn(inner, "id"), ColumnIn(outer, "small"));
    // The flag decides what a mix of scopes does: true throws, false returns a null scope.
    // CheckAggrFnColRefs refuses the same mix.
    ExpectSqlError([&] { AESemantics::FindUniqueQueryScope(*mixed, true); }, "42000", "MultiColumnsInAggrFn");
    EXPECT_TRUE(AESemantics::FindUniqueQueryScope(*mixed, false).IsNull());
    ExpectSqlError([&] { AESemantics::CheckAggrFnColRefs(*mixed, *inner); }, "42000", "MultiColumnsInAggrFn");
    // The sub-query holds a column of outer, yet the answer is inner. If the search went into the
    // sub-query, this would be a mix and would throw.
    SharedPtr<AEValueExpr> withSubQuery = Plus(ColumnIn(inner, "id"), Node("sub", AE_NT_VX_SUBQUERY, { ColumnIn(outer, "id") }));
    EXPECT_EQ(inner.Get(), AESemantics::FindUniqueQueryScope(*withSubQuery, true).Get());

    // The search covers the root as well as nodes below it: SUM is found as the root, COUNT(*) as
    // the right operand of a sum. A null expression is allowed and holds nothing.
    EXPECT_TRUE(AESemantics::FindSetFnsAndSubQueries(Sum(Number("1")).Get()));
    EXPECT_TRUE(AESemantics::FindSetFnsAndSubQueries(Plus(Number("1"), Node("count", AE_NT_VX_COUNTSTAR)).Get()));
    EXPECT_TRUE(AESemantics::FindSetFnsAndSubQueries(Node("custom", AE_NT_VX_CUSTOM_AGGR_FN).Get()));
    EXPECT_FALSE(AESemantics::FindSetFnsAndSubQueries(Plus(Number("1"), Col("T.id").Get()).Get()));
    EXPECT_FALSE(AESemantics::FindSetFnsAndSubQueries(nullptr));
}

// A column inside an aggregate's argument does not count as a bare column, so SUM(a) + 1 is an
// aggregate expression. A column of another scope does not count either, which is why SUM(a) plus
// an outer column raises no error.
TEST_F(AESemanticsTest, ExpressionTypesNextToAggregates)
{
    SharedPtr<AEQueryScope> outer(new AEQueryScope());
    const struct
    {
        const char* m_case;
        std::function<SharedPtr<AEValueExpr>()> m_expr;
        vireo_int32 m_type;
    } rows[] = {
        { "SUM(a) + 1", [&] { return Plus(Sum(Value("T.amount")), Number("1")); }, AGGREGATE },
        { "b + 1", [&] { return Plus(Value("T.id"), Number("1")); }, COLUMN },
        { "1 + 2", [&] { return Plus(Number("1"), Number("2")); }, 0 },
        { "SUM(a) + c of an outer query", [&] { return Plus(Sum(Value("T.amount")), ColumnIn(outer, "id")); },
          AGGREGATE },
        { "COUNT(*) + SUM(a)", [&] { return Plus(Node("count", AE_NT_VX_COUNTSTAR), Sum(Value("T.id"))); }, AGGREGATE },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // Starts as null for each row, so nothing left by an earlier expression can reach this
        // call.
        AEColumn* column = nullptr;
        SharedPtr<AEValueExpr> expr = row.m_expr();
        EXPECT_EQ(row.m_type, AESemantics::DetermineExprType(*expr, *m_scope, column));
    }
    AEColumn* column = nullptr;
    // An aggregate beside a bare column of the same query is refused. The error names the bare
    // column T.id, not T.amount, which is inside SUM.
    SharedPtr<AEValueExpr> mix = Plus(Sum(Value("T.amount")), Value("T.id"));
    ExpectSqlError([&] { AESemantics::DetermineExprType(*mix, *m_scope, column); }, "42000", "NonGroupingColInSelList",
                   { "cat..T.id" });
    // The same mix with the operands swapped, since the result must not depend on which side is
    // visited first.
    mix = Plus(Value("T.id"), Sum(Value("T.amount")));
    ExpectSqlError([&] { AESemantics::DetermineExprType(*mix, *m_scope, column); }, "42000", "NonGroupingColInSelList",
                   { "cat..T.id" });
}

// An unsigned integer key is a 1-based position in the select list. With two items, 0 and 3 are
// out of range and 1 and 2 are looked up.
TEST_F(AESemanticsTest, SortKeys)
{
    // The two items differ on purpose: position 1 leads to a sortable column, position 2 to one
    // that is not, so a position is checked by the item it points at.
    SharedPtr<AEValueList> select(new AEValueList());
    select->AddNode(Value("T.id"));
    select->AddNode(Value("T.blob"));
    // TestValue lets the test switch sortability off, which gives an unsortable key that is not a
    // column.
    SharedPtr<TestValue> unsortable(new TestValue("f", AE_NT_VX_SCALAR_FN));
    unsortable->SetSortable(false);
    // An unsortable column is reported by name as InvalidOrderByColumn; other refused expressions
    // get InvalidOrderByExpression without parameters. One rename is looked through to the column
    // under it, but a rename of a rename is refused. A character literal is neither a position nor
    // an error.
    const struct
    {
        const char* m_case;
        std::function<SharedPtr<AEValueExpr>()> m_key;
        const char* m_key_error;
        std::vector<std::string> m_params;
    } rows[] = {
        { "position 0", [&] { return Number("0"); }, "OrderByPositionNumberOutOfRange", {} },
        { "position 3 of 2", [&] { return Number("3"); }, "OrderByPositionNumberOutOfRange", {} },
        { "position 1", [&] { return Number("1"); }, nullptr, {} },
        { "position 2, an unsortable column", [&] { return Number("2"); }, "InvalidOrderByColumn", { "cat..T.blob" } },
        { "a parameter", [&] { return Node("?", AE_NT_VX_PARAMETER); }, "InvalidOrderByExpression", {} },
        { "DEFAULT", [&] { return Node("d", AE_NT_VX_DEFAULT); }, "InvalidOrderByExpression", {} },
        { "a rename of a sortable column", [&] { return Node("r", AE_NT_VX_RENAME, { Value("T.id") }); }, nullptr, {} },
        { "a rename of a rename", [&] { return Node("r", AE_NT_VX_RENAME, { Node("s", AE_NT_VX_RENAME, { Value("T.id") }) }); },
          "InvalidOrderByExpression", {} },
        { "an unsortable function", [&] { return SharedPtr<AEValueExpr>(unsortable.Get()); }, "InvalidOrderByExpression", {} },
        { "a sortable function", [&] { return Plus(Value("T.id"), Number("1")); }, nullptr, {} },
        { "a character literal", [&] { return Literal(PS_LITERAL_CHARSTR, "'x'"); }, nullptr, {} },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        SharedPtr<AEValueExpr> key = row.m_key();
        if (nullptr == row.m_key_error)
        {
            // Nothing to compare here: an exception from the call would fail the test.
            AESemantics::CheckSortKey(select.Get(), key);
            continue;
        }
        ExpectSqlError([&] { AESemantics::CheckSortKey(select.Get(), key); }, "42000", row.m_key_error, row.m_params);
    }

    // Long binary data is no key; long character data is.
    ExpectSqlError([&] { AESemantics::RejectLongVarBinInValExpr(Value("T.blob").Get()); }, "22018",
                   "LOBInOrderByOrGroupBy");
    // The node gets its type by hand. It is also a long type, so the call shows that length alone
    // is no reason to refuse.
    SharedPtr<TestValue> text(new TestValue("t", AE_NT_VX_SCALAR_FN));
    text->SetType(*Type(SQL_LONGVARCHAR));
    AESemantics::RejectLongVarBinInValExpr(text.Get());
}

TEST_F(AESemanticsTest, DynamicParametersOperandsAndSubQueries)
{
    // Only identifiers spelled "?" count; real markers are refused later.
    const std::vector<std::pair<const char*, bool>> lists = {
        { "SELECT a FROM t ORDER BY \"?\"", true },
        { "SELECT a FROM t ORDER BY a + \"?\", b", true },
        { "SELECT a FROM t ORDER BY ?", false },
        { "SELECT a FROM t ORDER BY a", false },
    };
    for (const auto& list : lists)
    {
        SCOPED_TRACE(list.first);
        std::unique_ptr<PSRootParseNode> root = m_engine.Parse(list.first);
        // In the parse tree the ORDER BY list is the second child of the root node. The pointer is
        // borrowed and stays valid only while root lives, so root is kept in this loop body.
        PSParseNode* orderBy = root->GetRootNode()->GetChild(1);
        if (list.second)
        {
            // The clause name is passed in only for the message and comes back as the error's
            // parameter.
            ExpectSqlError([&] { AESemantics::RejectDynParamsInList(orderBy, vireo_wstring(L"ORDER BY")); }, "42000",
                           "DynParamNotAllowed", { "ORDER BY" });
        }
        else
        {
            AESemantics::RejectDynParamsInList(orderBy, vireo_wstring(L"ORDER BY"));
        }
    }

    // A parameter as an aggregation item is refused; one inside is not.
    AEAggregate::OrdinalReferenceMap map;
    for (bool nested : { false, true })
    {
        SCOPED_TRACE(nested);
        // Each pass needs a new list, because the AutoPtr itself is handed to the aggregate.
        AutoPtr<AEValueList> items(new AEValueList());
        items->AddNode(nested ? Plus(Value("T.id"), Node("?", AE_NT_VX_PARAMETER)) : Node("?", AE_NT_VX_PARAMETER));
        // The check runs in the AEAggregate constructor, so building the object is the whole test
        // and the object can be dropped at once.
        std::function<void()> build = [&] {
            AEAggregate aggregate(AutoPtr<AERelationalExpr>(m_u->Clone()), AutoPtr<AEValueList>(), map, items, m_scope);
        };
        if (nested)
        {
            build();
        }
        else
        {
            ExpectSqlError(build, "42000", "DynParamNotAllowed", { "GROUP BY" });
        }
    }

    // The predicate selects the rule. LIKE wants character types on both sides, so integer fails
    // on either side and a pair of binary types fails too, with the LIKE key. For the other
    // predicates listed, binary operands are refused, even when only one side is binary, while
    // integer against varchar passes.
    const struct
    {
        vireo_int16 m_left;
        vireo_int16 m_right;
        PSNonTerminalType m_predicate;
        const char* m_key;
    } operands[] = {
        { SQL_VARCHAR, SQL_WCHAR, PS_NT_LIKE, nullptr },
        { SQL_INTEGER, SQL_VARCHAR, PS_NT_LIKE, "LikePredicateRequiresCharTypes" },
        { SQL_VARCHAR, SQL_INTEGER, PS_NT_LIKE, "LikePredicateRequiresCharTypes" },
        { SQL_BINARY, SQL_VARBINARY, PS_NT_LIKE, "LikePredicateRequiresCharTypes" },
        { SQL_BINARY, SQL_VARBINARY, AE_ANY_PREDICATE, "CompareBinaryTypesNotSupported" },
        { SQL_INTEGER, SQL_LONGVARBINARY, PS_NT_IN, "CompareBinaryTypesNotSupported" },
        { SQL_INTEGER, SQL_VARCHAR, AE_ANY_PREDICATE, nullptr },
    };
    for (const auto& row : operands)
    {
        SCOPED_TRACE(row.m_predicate);
        if (nullptr == row.m_key)
        {
            AESemantics::ValidatePredicateOperands(row.m_left, row.m_right, row.m_predicate);
            continue;
        }
        // Type errors of operands carry SQLSTATE 22018, unlike the 42000 of the sub-query errors
        // below.
        ExpectSqlError([&] { AESemantics::ValidatePredicateOperands(row.m_left, row.m_right, row.m_predicate); },
                       "22018", row.m_key);
    }

    // A sub-query used as a value yields one column.
    TestTable one("one", { CatalogColumns("T")[0] }, AE_NT_RX_SUBQUERY);
    // CatalogColumns returns column descriptions, so the tables can be put together from any of
    // them. The sub-query node type is needed, since the rule refuses a plain table such as m_t as
    // an invalid argument.
    TestTable two("two", { CatalogColumns("T")[0], CatalogColumns("T")[1] }, AE_NT_RX_SUBQUERY);
    AESemantics::RejectSQWithMultiExprs(&one);
    ExpectSqlError([&] { AESemantics::RejectSQWithMultiExprs(&two); }, "42000", "MultiExprsInSubQuery");
    // The value sub-query takes over its operand through an AutoPtr, so it gets a heap copy; one
    // and two are on the stack. The rule accepts both forms, the relation itself and the value
    // around it.
    TestValueSubQuery scalarOne(AutoPtr<AERelationalExpr>(one.Clone()));
    TestValueSubQuery scalarTwo(AutoPtr<AERelationalExpr>(two.Clone()));
    AESemantics::RejectSQWithMultiExprs(&scalarOne);
    ExpectSqlError([&] { AESemantics::RejectSQWithMultiExprs(&scalarTwo); }, "42000", "MultiExprsInSubQuery");
    ExpectInvalidArgument([&] { AESemantics::RejectSQWithMultiExprs(m_t.get()); });
    // Null is treated as a broken precondition and asserts, whereas a node of the wrong kind is an
    // invalid argument.
    ExpectAssertion([] { AESemantics::RejectSQWithMultiExprs(nullptr); }, "in_sqNode");
}

// Select lists are matched by position: the column counts must agree, and each left type must
// convert to the right type beside it.
TEST_F(AESemanticsTest, SetOperationSelectLists)
{
    // This reference is fetched once, yet later changes made through m_engine show in its answers,
    // so the calls below see each switched-off conversion.
    ISupportedConversions& conversions = *m_engine.GetContext().GetCustomBehaviorProvider()->GetSupportedConversions();
    TestTable left("l", { CatalogColumns("T")[0], CatalogColumns("T")[10] });
    TestTable right("r", { CatalogColumns("T")[6], CatalogColumns("T")[11] });
    TestTable narrow("n", { CatalogColumns("T")[0] });
    // Two columns against one fails on the count. The operator text is used only in the message.
    ExpectSqlError([&] { AESemantics::ValidateSetOpSelLists(conversions, left, narrow, vireo_wstring(L"UNION")); },
                   "42000", "InvalidNumberColumnsSet", { "UNION" });
    AESemantics::ValidateSetOpSelLists(conversions, left, right, vireo_wstring(L"UNION"));
    // Only the left-to-right direction is asked.
    m_engine.SetSupportedConversion(SQL_VARCHAR, SQL_INTEGER, false);
    AESemantics::ValidateSetOpSelLists(conversions, left, right, vireo_wstring(L"EXCEPT"));
    // Date to timestamp is the left-to-right direction of the second pair, so switching it off
    // must cause the failure. The error lists the operator, then the left type, then the right
    // type.
    m_engine.SetSupportedConversion(SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, false);
    ExpectSqlError([&] { AESemantics::ValidateSetOpSelLists(conversions, left, right, vireo_wstring(L"INTERSECT")); },
                   "42000", "IncompatibleSetColumnTypes", { "INTERSECT", TypeName(SQL_TYPE_DATE), TypeName(SQL_TYPE_TIMESTAMP) });
}
