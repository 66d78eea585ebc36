/*
 * Builds small conditions from SQL text and checks the contract that the boolean nodes of the
 * algebra tree share: kind, log string, down-casts, visiting, children, ownership, copying and
 * equivalence. Two tables drive the broadest test, one giving the expected answers of each node
 * class and one giving each down-cast in callable form, and they are joined by method name. A
 * recording visitor shows which operation a node dispatches to. The remaining tests either walk a
 * table of SQL rows or follow one node through a fixed order of calls.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AECatalogFixture;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectInvalidOperation;

namespace
{
    // One condition of each boolean class, keyed by its SQL.
    struct BooleanKind
    {
        // Parsed into the node under test, and also printed as the trace when a check on this row
        // fails.
        const char* m_sql;
        AENodeType m_type;
        // The whole text that GetLogString must return. The two comparison classes append their
        // operator to it, as in "AEComparison: EQ".
        const char* m_logString;
        // Name of the one class-specific down-cast that must succeed. The expected visitor
        // operation is derived from it, so it has to begin with "GetAs".
        const char* m_visit;
        // False for AND, OR, NOT and TRUE, which combine or stand for conditions rather than test
        // values or rows.
        bool m_isPredicate;
        // Set for AND and OR alone. It also decides whether GetAsBinaryBooleanExpr has to answer.
        bool m_isBinary;
        // Concerns GetColumnMetadata, not GetMetadata: IS NULL has false here although it does
        // answer a type.
        bool m_hasMetadata;
    };

    // Each row has a different m_visit, so a class-specific down-cast is answered by exactly one
    // row. A new node class needs a row here, an entry in DOWN_CASTS and a recording method in
    // BooleanVisitor.
    const BooleanKind KINDS[] = {
        { "(T.id IS NULL) AND (T.name IS NULL)", AE_NT_BX_AND, "AEAnd", "GetAsAnd", false, true, false },
        { "TRUE", AE_NT_BX_BOOLEANTRUE, "AEBooleanTrue", "GetAsBooleanTrue", false, false, false },
        { "T.id = 1", AE_NT_BX_COMPARISON, "AEComparison: EQ", "GetAsComparison", true, false, true },
        { "EXISTS (SELECT id, name FROM U)", AE_NT_BX_EXISTS, "AEExistsPredicate", "GetAsExistsPredicate", true,
          false, false },
        { "T.id IN (1, 2)", AE_NT_BX_IN, "AEInPredicate", "GetAsInPredicate", true, false, true },
        { "T.name LIKE 'a%'", AE_NT_BX_LIKE, "AELikePredicate", "GetAsLikePredicate", true, false, true },
        { "NOT (T.id IS NULL)", AE_NT_BX_NOT, "AENot", "GetAsNot", false, false, false },
        { "T.id IS NULL", AE_NT_BX_NULL, "AENullPredicate", "GetAsNullPredicate", true, false, false },
        { "(T.id IS NULL) OR (T.name IS NULL)", AE_NT_BX_OR, "AEOr", "GetAsOr", false, true, false },
        { "T.id >= ALL (SELECT id FROM U)", AE_NT_BX_QUANTIFIEDCOMPARISON, "AEQuantifiedComparison: GE",
          "GetAsQuantifiedComparison", true, false, true },
    };

    // Each down-cast in both forms; null when it refused.
    struct DownCast
    {
        // Matched against BooleanKind::m_visit, and handed to ExpectInvalidOperation when the cast
        // has to refuse.
        const char* m_name;
        // The result is reduced to an untyped address, which lets casts returning different
        // classes share one signature.
        std::function<const void*(AEBooleanExpr&)> m_modifiable;
        // The const parameter makes the call choose the const overload, which is separate code
        // from the modifiable one.
        std::function<const void*(const AEBooleanExpr&)> m_readOnly;
    };

// Takes the method name once and uses it both as text and as the call, so the two can't drift
// apart. For GetAsNot it yields the string "GetAsNot" and two lambdas calling in_node.GetAsNot().
#define AE_TEST_DOWN_CAST(in_name)                                                               \
    {                                                                                            \
        #in_name, [](AEBooleanExpr& in_node) -> const void* { return in_node.in_name(); },         \
            [](const AEBooleanExpr& in_node) -> const void* { return in_node.in_name(); }          \
    }

    // GetAsBinaryBooleanExpr is the odd one out: it names a shared base, so two kinds answer it
    // instead of one.
    const DownCast DOWN_CASTS[] = {
        AE_TEST_DOWN_CAST(GetAsAnd),         AE_TEST_DOWN_CAST(GetAsBooleanTrue),
        AE_TEST_DOWN_CAST(GetAsComparison),  AE_TEST_DOWN_CAST(GetAsExistsPredicate),
        AE_TEST_DOWN_CAST(GetAsInPredicate), AE_TEST_DOWN_CAST(GetAsLikePredicate),
        AE_TEST_DOWN_CAST(GetAsNot),         AE_TEST_DOWN_CAST(GetAsNullPredicate),
        AE_TEST_DOWN_CAST(GetAsOr),          AE_TEST_DOWN_CAST(GetAsQuantifiedComparison),
        AE_TEST_DOWN_CAST(GetAsBinaryBooleanExpr),
    };

    // Records which operation each node was handed to.
    class BooleanVisitor : public AENodeVisitor
    {
    public:
// Defines one override that appends "operation:log string", for example "VisitNot:AENot". Because
// of the override keyword, a changed signature in AENodeVisitor stops the build instead of leaving
// a method that is not called.
#define AE_TEST_RECORD(in_visit, in_class)                                                       \
    void in_visit(in_class* in_node) override                                                    \
    {                                                                                            \
        m_visits.push_back(std::string(#in_visit) + ":" + in_node->GetLogString().GetAsUTF8());  \
    }
        AE_TEST_RECORD(VisitAnd, AEAnd)
        AE_TEST_RECORD(VisitBooleanTrue, AEBooleanTrue)
        AE_TEST_RECORD(VisitComparison, AEComparison)
        AE_TEST_RECORD(VisitExistsPredicate, AEExistsPredicate)
        AE_TEST_RECORD(VisitInPredicate, AEInPredicate)
        AE_TEST_RECORD(VisitLikePredicate, AELikePredicate)
        AE_TEST_RECORD(VisitNot, AENot)
        AE_TEST_RECORD(VisitNullPredicate, AENullPredicate)
        AE_TEST_RECORD(VisitOr, AEOr)
        AE_TEST_RECORD(VisitQuantifiedComparison, AEQuantifiedComparison)

        std::vector<std::string> m_visits;
    };

    // Adds nothing to the catalog fixture; it gives these tests a suite name of their own.
    class AEBooleanNodesTest : public AECatalogFixture
    {
    };

    // Tries all 10 kinds against all 11 down-casts, in both forms. Of the 110 pairs 12 must
    // answer: one for each kind, plus GetAsBinaryBooleanExpr for AND and OR. The other 98 must
    // raise an invalid operation.
    TEST_F(AEBooleanNodesTest, EachClassAnswersItsKindAndRefusesEveryOtherDownCast)
    {
        for (const BooleanKind& kind : KINDS)
        {
            SCOPED_TRACE(kind.m_sql);
            AutoPtr<AEBooleanExpr> node = Condition(kind.m_sql);
            // A const view of the same node, needed to reach the const overloads.
            const AEBooleanExpr& readOnly = *node;
            EXPECT_EQ(kind.m_type, node->GetNodeType());
            EXPECT_EQ(kind.m_logString, node->GetLogString().GetAsUTF8());
            EXPECT_EQ(kind.m_isPredicate, node->IsPredicate());
            EXPECT_EQ(kind.m_isBinary, node->IsBinaryBooleanExpr());
            EXPECT_TRUE(node->IsBooleanExpr());
            EXPECT_EQ(node.Get(), node->GetAsBooleanExpr());
            // Only presence is compared here; the content of the column attributes is not looked
            // at.
            EXPECT_EQ(kind.m_hasMetadata, nullptr != node->GetColumnMetadata());
            EXPECT_EQ(kind.m_hasMetadata, nullptr != readOnly.GetColumnMetadata());
            // A newly built node starts with the optimized flag clear and without an execution
            // form.
            EXPECT_FALSE(node->HasBeenOptimized());
            EXPECT_EQ(nullptr, node->GetMaterializedExpr());
            for (const DownCast& cast : DOWN_CASTS)
            {
                // For the AND row this holds for GetAsAnd and GetAsBinaryBooleanExpr; for the NOT
                // row it holds for GetAsNot alone.
                const bool answers =
                    (std::string(kind.m_visit) == cast.m_name) ||
                    (kind.m_isBinary && (std::string("GetAsBinaryBooleanExpr") == cast.m_name));
                if (answers)
                {
                    // Untyped addresses are compared without any adjustment, so this also requires
                    // the AEBooleanExpr part to sit at the very start of each node object.
                    EXPECT_EQ(static_cast<const void*>(node.Get()), cast.m_modifiable(*node)) << cast.m_name;
                    EXPECT_EQ(static_cast<const void*>(node.Get()), cast.m_readOnly(readOnly)) << cast.m_name;
                    continue;
                }
                // A refusal is an exception, not a null result, so callers have to check the kind
                // before casting.
                ExpectInvalidOperation([&] { cast.m_modifiable(*node); }, cast.m_name);
                ExpectInvalidOperation([&] { cast.m_readOnly(readOnly); }, cast.m_name);
            }
            BooleanVisitor visitor;
            node->AcceptVisitor(visitor);
            // Replaces the five letters of "GetAs", which turns "GetAsAnd" into "VisitAnd".
            const std::string visit = std::string(kind.m_visit).replace(0, 5, "Visit");
            // Comparing with a one-element list shows that AcceptVisitor makes a single call and
            // does not descend: the two IS NULL operands of the AND row must leave no entries.
            EXPECT_EQ(std::vector<std::string>{ visit + ":" + kind.m_logString }, visitor.m_visits);
            // The child count is the first index out of range. For TRUE, which has no children,
            // this is GetChild(0).
            ExpectInvalidArgument([&] { node->GetChild(node->GetChildCount()); });
        }
    }

    // Fixes what each child index means. Comparisons, IN and IS NULL wrap even a single value in a
    // value list, while LIKE holds its values directly.
    TEST_F(AEBooleanNodesTest, ChildrenAndDependenciesFollowTheOperandOrder)
    {
        const struct
        {
            const char* m_sql;
            // Expected node types in index order; empty for a leaf such as TRUE.
            std::vector<AENodeType> m_children;
        } ROWS[] = {
            { "(T.id IS NULL) AND (T.id = 1)", { AE_NT_BX_NULL, AE_NT_BX_COMPARISON } },
            { "NOT (T.id = 1)", { AE_NT_BX_COMPARISON } },
            { "TRUE", {} },
            { "T.id = 1", { AE_NT_VALUELIST, AE_NT_VALUELIST } },
            { "T.id IN (SELECT id FROM U)", { AE_NT_VALUELIST, AE_NT_RX_SUBQUERY } },
            { "T.id = ANY (SELECT id FROM U)", { AE_NT_VALUELIST, AE_NT_RX_SUBQUERY } },
            { "T.name LIKE 'a%'", { AE_NT_VX_COLUMN, AE_NT_VX_LITERAL } },
            { "T.name LIKE 'a!%' ESCAPE '!'", { AE_NT_VX_COLUMN, AE_NT_VX_LITERAL, AE_NT_VX_LITERAL } },
            { "EXISTS (SELECT id FROM U)", { AE_NT_RX_SUBQUERY } },
            { "T.id IS NULL", { AE_NT_VALUELIST } },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_sql);
            AutoPtr<AEBooleanExpr> node = Condition(row.m_sql);
            std::vector<AENodeType> children;
            for (vireo_uint32 i = 0; i < node->GetChildCount(); ++i)
            {
                children.push_back(node->GetChild(i)->GetNodeType());
                // Every child has to point back at the node that lists it, or walks up the tree
                // would go astray.
                EXPECT_EQ(node.Get(), node->GetChild(i)->GetParent());
            }
            EXPECT_EQ(row.m_children, children);
            // The escape character is not a dependency.
            std::vector<AENode*> dependencies;
            node->GetDirectDependencies(dependencies);
            // LIKE with ESCAPE has three children but two dependencies; with two children or fewer
            // the counts agree, so TRUE gives 0. The explicit size_t is needed because the literal
            // 2 is an int.
            EXPECT_EQ(std::min<size_t>(children.size(), 2), dependencies.size());
        }
    }

    // The constructors take over their operands even when they refuse them. Each case passes a
    // null operand, most of them beside a valid one, and the live count at the end shows whether
    // the valid ones were freed.
    TEST_F(AEBooleanNodesTest, ANullOperandFreesWhatWasGiven)
    {
        // Taken before any operand exists, so the closing check compares against a clean starting
        // figure.
        const int liveValues = Vireo::TestSqlEngine::TestValue::Live();
        // Builds a fresh "v IS NULL" on each call, since a constructor consumes what it is given.
        // The TestValue inside is what makes the operand countable.
        const auto tested = [] {
            AutoPtr<AEValueList> row(new AEValueList());
            row->AddNode(SharedPtr<AEValueExpr>(new Vireo::TestSqlEngine::TestValue("v", AE_NT_VX_COLUMN)));
            return AutoPtr<AEBooleanExpr>(new AENullPredicate(std::move(row)));
        };
        RURExtDataEngineContext* context = &m_engine.GetContext();
        // Here the valid operand comes first and the null second; the OR case below reverses them,
        // so both positions are covered.
        ExpectInvalidArgument([&] { AEAnd{ tested(), AutoPtr<AEBooleanExpr>() }; });
        ExpectInvalidArgument([&] { AEOr{ AutoPtr<AEBooleanExpr>(), tested() }; });
        ExpectInvalidArgument([&] { AENot{ AutoPtr<AEBooleanExpr>() }; });
        ExpectInvalidArgument([&] { AENullPredicate{ AutoPtr<AEValueList>() }; });
        ExpectInvalidArgument([&] { AEExistsPredicate{ AutoPtr<AERelationalExpr>() }; });
        ExpectInvalidArgument([&] { AEComparison{ context, SE_COMP_EQ, Row({ "T.id" }), AutoPtr<AEValueList>() }; });
        // Row returns a value list, but the candidates are taken as a plain AENode. Relinquish
        // gives up the list's ownership so that a pointer of the base type can take it.
        ExpectInvalidArgument([&] {
            AEInPredicate{ *context, AutoPtr<AEValueList>(), AutoPtr<AENode>(Row({ "1" }).Relinquish()) };
        });
        ExpectInvalidArgument([&] {
            AEQuantifiedComparison{ context, SE_COMP_EQ, SE_QUANTIFIER_ALL, Row({ "T.id" }),
                                    AutoPtr<AERelationalExpr>() };
        });
        // The pattern is the null operand here. An escape character may be absent, so a null in
        // the last position would not be refused.
        ExpectInvalidArgument(
            [&] { AELikePredicate{ context, Value("T.name"), SharedPtr<AEValueExpr>(), Value("'!'") }; });
        // Equal only if each TestValue made above was destroyed while its constructor failed.
        EXPECT_EQ(liveValues, Vireo::TestSqlEngine::TestValue::Live());
    }

    TEST_F(AEBooleanNodesTest, ACopyIsANewTreeWithTheFlagsAndTypesButNoExecutionForm)
    {
        // Holds six boolean nodes: the OR, the AND, the equality, the LIKE, the NOT and the IS
        // NULL. The value nodes below them are walked too, but not recorded.
        AutoPtr<AEBooleanExpr> source = Condition("((T.id = 1) AND (T.name LIKE 'a%')) OR (NOT (T.id IS NULL))");
        // Its address serves as a non-null execution form. The test compares that pointer with
        // null and does not read through it.
        int materialized = 0;
        // Borrowed pointers in walking order; source owns the nodes and has to outlive this list.
        std::vector<AEBooleanExpr*> sourceNodes;
        AETreeWalker sourceWalker(source.Get());
        while (sourceWalker.HasMore())
        {
            AENode* node = sourceWalker.GetNext();
            if (node->IsBooleanExpr())
            {
                AEBooleanExpr* condition = node->GetAsBooleanExpr();
                // The flag alternates by position: nodes 0, 2 and 4 get true, nodes 1, 3 and 5 get
                // false. A copy that gave every node the same flag would fail.
                condition->SetHasBeenOptimized(0 == (sourceNodes.size() % 2));
                condition->SetMaterializedExpr(reinterpret_cast<ETBooleanExpr*>(&materialized));
                sourceNodes.push_back(condition);
            }
        }
        // Clone returns an owning raw pointer, which the AutoPtr takes over. GetAsBooleanExpr only
        // changes the pointer's type.
        AutoPtr<AEBooleanExpr> copy(source->Clone()->GetAsBooleanExpr());
        EXPECT_EQ(nullptr, copy->GetParent());
        EXPECT_TRUE(copy->IsEquivalent(source.Get()));
        // Pairs the n-th boolean node of the copy with the n-th of the source, which works because
        // both walks visit equal trees in the same order.
        size_t index = 0;
        AETreeWalker copyWalker(copy.Get());
        while (copyWalker.HasMore())
        {
            AENode* node = copyWalker.GetNext();
            // The copy's own root is excluded, as it has no parent. All other nodes must lead up
            // to the new root; a node still linked to the source would report the source's.
            if (node != copy.Get())
            {
                EXPECT_NE(nullptr, node->GetParent());
                EXPECT_EQ(copy.Get(), node->GetRoot());
            }
            if (!node->IsBooleanExpr())
            {
                continue;
            }
            // Guards the indexing below: a copy with additional boolean nodes stops here instead
            // of reading past the end.
            ASSERT_LT(index, sourceNodes.size());
            const AEBooleanExpr* original = sourceNodes[index++];
            const AEBooleanExpr* condition = node->GetAsBooleanExpr();
            SCOPED_TRACE(condition->GetLogString().GetAsUTF8());
            EXPECT_NE(original, condition);
            EXPECT_EQ(original->GetNodeType(), condition->GetNodeType());
            EXPECT_EQ(original->HasBeenOptimized(), condition->HasBeenOptimized());
            // Every source node was given a non-null form above, so null here means that the copy
            // left it behind.
            EXPECT_EQ(nullptr, condition->GetMaterializedExpr());
            ASSERT_EQ(nullptr == original->GetMetadata(), nullptr == condition->GetMetadata());
            // A predicate that compares owns its types; IS NULL answers its
            // value's.
            if (nullptr != original->GetColumnMetadata())
            {
                // Different addresses with the same SQL type mean that the copy has its own type
                // object and does not depend on the source's lifetime.
                EXPECT_NE(original->GetMetadata(), condition->GetMetadata());
                EXPECT_EQ(original->GetMetadata()->GetSqlType(), condition->GetMetadata()->GetSqlType());
                EXPECT_NE(original->GetColumnMetadata(), condition->GetColumnMetadata());
            }
        }
        // Together with the bound check in the loop this proves equal counts, so a copy that lost
        // a node fails too.
        EXPECT_EQ(sourceNodes.size(), index);
    }

    // A comparison matches its mirror image: "T.id < T.small" equals "T.small > T.id", but not
    // "T.small >= T.id". Nothing else may be reordered, so swapped AND operands or swapped IN
    // candidates count as different even though they mean the same.
    TEST_F(AEBooleanNodesTest, EquivalenceFollowsTheOperatorsAndTheOperandOrder)
    {
        const struct
        {
            const char* m_left;
            const char* m_right;
            bool m_equivalent;
        } ROWS[] = {
            { "T.id < T.small", "T.small > T.id", true },
            { "T.id <= T.small", "T.small >= T.id", true },
            { "T.id > T.small", "T.small < T.id", true },
            { "T.id >= T.small", "T.small <= T.id", true },
            { "T.id = T.small", "T.small = T.id", true },
            { "T.id <> T.small", "T.small <> T.id", true },
            { "T.id < T.small", "T.id < T.small", true },
            { "T.id < T.small", "T.small < T.id", false },
            { "T.id < T.small", "T.id > T.small", false },
            { "T.id < T.small", "T.small >= T.id", false },
            { "T.id = T.small", "T.small <> T.id", false },
            { "T.id = T.small", "T.id = T.uid", false },
            { "(T.id, T.small) = (1, 2)", "(1, 2) = (T.id, T.small)", true },
            { "(T.id IS NULL) AND (T.small IS NULL)", "(T.id IS NULL) AND (T.small IS NULL)", true },
            { "(T.id IS NULL) AND (T.small IS NULL)", "(T.small IS NULL) AND (T.id IS NULL)", false },
            { "(T.id IS NULL) AND (T.small IS NULL)", "(T.id IS NULL) OR (T.small IS NULL)", false },
            { "NOT (T.id = 1)", "NOT (1 = T.id)", true },
            { "TRUE", "TRUE", true },
            { "T.id IN (1, 2)", "T.id IN (1, 2)", true },
            { "T.id IN (1, 2)", "T.id IN (2, 1)", false },
            { "T.id IN (SELECT id FROM U)", "T.id IN (SELECT id FROM U)", true },
            { "T.name LIKE 'a%'", "T.name LIKE 'a%'", true },
            { "T.name LIKE 'a%'", "T.name LIKE 'a%' ESCAPE '!'", false },
            { "T.name LIKE 'a%' ESCAPE '!'", "T.name LIKE 'a%' ESCAPE '!'", true },
            { "T.name LIKE 'a%' ESCAPE '!'", "T.name LIKE 'a%' ESCAPE '#'", false },
            { "EXISTS (SELECT id FROM U)", "EXISTS (SELECT id FROM U)", true },
            { "T.id > ALL (SELECT id FROM U)", "T.id > ALL (SELECT id FROM U)", true },
            { "T.id > ALL (SELECT id FROM U)", "T.id = ANY (SELECT id FROM U)", false },
            { "T.id > ALL (SELECT id FROM U)", "T.id > ANY (SELECT id FROM U)", false },
            { "T.id > ALL (SELECT id FROM U)", "T.id < ALL (SELECT id FROM U)", false },
            { "T.id = ANY (SELECT id FROM U)", "T.id = ANY (SELECT id FROM U)", true },
            { "T.id IS NULL", "T.id = 1", false },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(std::string(row.m_left) + " against " + row.m_right);
            AutoPtr<AEBooleanExpr> left = Condition(row.m_left);
            AutoPtr<AEBooleanExpr> right = Condition(row.m_right);
            EXPECT_EQ(row.m_equivalent, left->IsEquivalent(right.Get()));
            // Asked in the other direction as well, since the result must not depend on which node
            // does the comparing.
            EXPECT_EQ(row.m_equivalent, right->IsEquivalent(left.Get()));
        }
    }

    // Negation gives the logical opposite, not the mirrored operator: ">" becomes LE, where
    // swapping the operands would have given "<".
    TEST_F(AEBooleanNodesTest, NegationIsItsOwnInverseAndKeepsTheType)
    {
        const struct
        {
            const char* m_sql;
            const char* m_negated;
        } ROWS[] = {
            { "T.id = 1", "NE" }, { "T.id <> 1", "EQ" }, { "T.id > 1", "LE" },
            { "T.id >= 1", "LT" }, { "T.id < 1", "GE" }, { "T.id <= 1", "GT" },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_sql);
            AutoPtr<AEBooleanExpr> node = Condition(row.m_sql);
            AEComparison* comparison = node->GetAsComparison();
            const SEComparisonType original = comparison->GetComparisonOp();
            // Kept as an address so that the check after Negate can tell the same type object from
            // an equal one derived anew.
            const SqlTypeMetadata* type = comparison->GetMetadata();
            comparison->Negate();
            EXPECT_EQ(std::string("AEComparison: ") + row.m_negated, comparison->GetLogString().GetAsUTF8());
            EXPECT_EQ(type, comparison->GetMetadata());
            // The second call has to restore the operator: GT goes to LE and back to GT.
            comparison->Negate();
            EXPECT_EQ(original, comparison->GetComparisonOp());
        }
    }

    // Follows one LIKE node through refuse, take, refuse and set. The order matters, as each step
    // relies on the state left by the one before.
    TEST_F(AEBooleanNodesTest, TheLikeEscapeCharacterIsTakenAndGivenWithoutDerivingAgain)
    {
        AutoPtr<AEBooleanExpr> node = Condition("T.name LIKE 'a!%' ESCAPE '!'");
        AELikePredicate* like = node->GetAsLikePredicate();
        const SqlTypeMetadata* type = like->GetMetadata();
        // Borrowed, for identity checks only; the node still owns the escape character.
        AEValueExpr* escape = like->GetEscapeCharacter();
        // A present escape character is not replaced silently. It must be taken out first, and a
        // refused call leaves it in place.
        ExpectInvalidOperation([&] { like->SetEscapeCharacter(Value("'#'")); }, "SetEscapeCharacter");
        EXPECT_EQ(escape, like->GetEscapeCharacter());
        // An escape character is still present here, yet the error is about the argument, so null
        // is checked before occupancy.
        ExpectInvalidArgument([&] { like->SetEscapeCharacter(SharedPtr<AEValueExpr>()); });
        // Moves the escape character out to the caller, and the child count drops from 3 to 2.
        SharedPtr<AEValueExpr> taken = like->TakeEscapeCharacter();
        EXPECT_EQ(escape, taken.Get());
        EXPECT_FALSE(like->HasEscapeCharacter());
        EXPECT_EQ(2u, like->GetChildCount());
        ExpectInvalidArgument([&] { like->GetChild(2); });
        ExpectInvalidOperation([&] { like->TakeEscapeCharacter(); }, "TakeEscapeCharacter");
        like->SetEscapeCharacter(Value("'#'"));
        EXPECT_EQ(3u, like->GetChildCount());
        // Setting an escape character has to link it to its new parent, just as construction does.
        EXPECT_EQ(like, like->GetChild(2)->GetParent());
        // The same address as at the start: neither taking nor setting the escape character
        // derived a new type.
        EXPECT_EQ(type, like->GetMetadata());
        ExpectInvalidArgument([&] { like->GetChild(3); });
    }
}
