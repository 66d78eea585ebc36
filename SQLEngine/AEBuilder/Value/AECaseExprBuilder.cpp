/*
 * Builds value expressions for CASE, IF, NULLIF and COALESCE. Simple CASE keeps a node type of its
 * own, while the other forms all end up as an AESearchedCase, so later stages need no special
 * handling for IF, NULLIF or COALESCE. Operands are built by other builders on the same query
 * scope. Where a rewritten form needs one operand twice, an AECaseSharedValue refers to the single
 * built copy.
 */
#include "SQLEngine/AEBuilder/Value/AECaseExprBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEWhenClauseListBuilder.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Value/AECaseSharedValue.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const CASE_EXPR_BUILDER_FILE = "AEBuilder/Value/AECaseExprBuilder";

    // A null engine is turned into a null context, so the one assertion covers both a missing
    // engine and a missing context.
    Vireo::SQLEngine::RURExtDataEngineContext* CaseBuilderContext(const SharedPtr<Vireo::SQLEngine::AEQueryScope>& in_scope)
    {
        Vireo::SQLEngine::RURExtSqlDataEngine* engine = in_scope->GetDataEngine();
        Vireo::SQLEngine::RURExtDataEngineContext* context = (nullptr == engine) ? nullptr : engine->GetContext();
        VIREO_ASSERT(context);
        return context;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AECaseExprBuilder::AECaseExprBuilder(const SharedPtr<AEQueryScope>& in_queryScope) : AEBuilderBaseT(in_queryScope)
    {
    }

    AECaseExprBuilder::~AECaseExprBuilder()
    {
    }

    void AECaseExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        // The local reference keeps the scope alive until the visit ends.
        SharedPtr<AEQueryScope> queryScope = m_queryScope;
        VIREO_ASSERT(!queryScope.IsNull());
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_SIMPLE_CASE:
                m_nodePtr = BuildSimpleCase(in_node);
                break;
            case PS_NT_SEARCHED_CASE:
                m_nodePtr = BuildSearchedCase(in_node);
                break;
            case PS_NT_IF:
                m_nodePtr = BuildIf(in_node);
                break;
            case PS_NT_NULLIF:
                m_nodePtr = BuildNullIf(in_node);
                break;
            case PS_NT_COALESCE:
                m_nodePtr = BuildCoalesce(in_node);
                break;
            default:
                SE_THROW_INVALID_PT(CASE_EXPR_BUILDER_FILE);
        }
    }

    // For CASE x WHEN 1 THEN 'a' ELSE 'b' END, child 0 is x, child 1 is the WHEN list and child 2
    // is the ELSE part, which may be absent.
    SharedPtr<AEValueExpr> AECaseExprBuilder::BuildSimpleCase(PSNonTerminalParseNode* in_node)
    {
        SharedPtr<AEValueExpr> operand = BuildValue(in_node->GetChild(0));
        AEWhenClauseListBuilder whenListBuilder(m_queryScope);
        AutoPtr<AEValueList> whenList = whenListBuilder.Build(in_node->GetChild(1));
        SharedPtr<AEValueExpr> elseResult = BuildElse(in_node->GetChild(2));
        return SharedPtr<AEValueExpr>(
            new AESimpleCase(operand, std::move(whenList), elseResult, GetCoercionHandler()));
    }

    // With no operand to compare, the WHEN list is child 0 and the ELSE part is child 1, one
    // position lower than in the simple form.
    SharedPtr<AEValueExpr> AECaseExprBuilder::BuildSearchedCase(PSNonTerminalParseNode* in_node)
    {
        AEWhenClauseListBuilder whenListBuilder(m_queryScope);
        AutoPtr<AEValueList> whenList = whenListBuilder.Build(in_node->GetChild(0));
        SharedPtr<AEValueExpr> elseResult = BuildElse(in_node->GetChild(1));
        return SharedPtr<AEValueExpr>(new AESearchedCase(std::move(whenList), elseResult, GetCoercionHandler()));
    }

    // Rewrites IF(c, a, b) as CASE WHEN c THEN a ELSE b END, using a WHEN list with one clause.
    SharedPtr<AEValueExpr> AECaseExprBuilder::BuildIf(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(3 == in_node->GetChildCount());
        AEBooleanExprBuilder conditionBuilder(m_queryScope);
        AutoPtr<AEBooleanExpr> condition = conditionBuilder.Build(in_node->GetChild(0));
        SharedPtr<AEValueExpr> whenTrue = BuildValue(in_node->GetChild(1));
        AutoPtr<AEValueList> whenList(new AEValueList());
        whenList->AddNode(SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(condition), whenTrue)));
        // The third argument is a plain value, not an ELSE clause node, so it goes through
        // BuildValue; BuildElse would reject it.
        SharedPtr<AEValueExpr> otherwise = BuildValue(in_node->GetChild(2));
        return SharedPtr<AEValueExpr>(new AESearchedCase(std::move(whenList), otherwise, GetCoercionHandler()));
    }

    // Rewrites NULLIF(a, b) as CASE WHEN a = b THEN NULL ELSE a END. NULLIF(5, 5) gives NULL and
    // NULLIF(5, 3) gives 5. If either operand is NULL the comparison is not true, so the result is
    // a.
    SharedPtr<AEValueExpr> AECaseExprBuilder::BuildNullIf(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(2 == in_node->GetChildCount());
        VIREO_ASSERT(PS_NT_ROW_VALUE_LIST == in_node->GetChild(0)->GetNonTerminalType());
        VIREO_ASSERT(PS_NT_ROW_VALUE_LIST == in_node->GetChild(1)->GetNonTerminalType());
        // The comparison takes value lists on both sides, so the operands are built as rows and
        // not as single values.
        AutoPtr<AEValueList> left = BuildRow(in_node->GetChild(0));
        AutoPtr<AEValueList> right = BuildRow(in_node->GetChild(1));
        RURExtDataEngineContext* context = CaseBuilderContext(m_queryScope);
        AutoPtr<AEValueList> whenList(new AEValueList());
        // Both lists are moved into the comparison, so left and right must not be used after this
        // line. The ELSE result therefore has to refer to the first operand indirectly.
        AutoPtr<AEBooleanExpr> equal(new AEComparison(context, SE_COMP_EQ, std::move(left), std::move(right)));
        whenList->AddNode(
            SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(equal), SharedPtr<AEValueExpr>(new AENull()))));
        // The ELSE is the first operand the comparison holds, built once: a
        // marker there takes the type of its comparison with the second
        // operand, and nested NULLIFs hold each operand once.
        SharedPtr<AEValueExpr> elseResult(new AECaseSharedValue(AECaseSharedValue::COMPARED_OPERAND));
        return SharedPtr<AEValueExpr>(new AESearchedCase(std::move(whenList), elseResult, GetCoercionHandler()));
    }

    // Rewrites COALESCE(a, b) as CASE WHEN a IS NOT NULL THEN a WHEN b IS NOT NULL THEN b END. For
    // COALESCE(NULL, 7, 9) the first test fails and the second clause returns 7, so the 9 is not
    // reached. The order of the clauses must match the order of the arguments.
    SharedPtr<AEValueExpr> AECaseExprBuilder::BuildCoalesce(PSNonTerminalParseNode* in_node)
    {
        PSParseNode* coalesceList = in_node->GetChild(0);
        VIREO_ASSERT(PS_NT_COALESCE_LIST == coalesceList->GetNonTerminalType());
        VIREO_ASSERT(2 <= coalesceList->GetChildCount());
        AutoPtr<AEValueList> whenList(new AEValueList());
        for (vireo_uint32 i = 0; i < coalesceList->GetChildCount(); ++i)
        {
            VIREO_ASSERT(PS_NT_ROW_VALUE_LIST == coalesceList->GetChild(i)->GetNonTerminalType());
            // Each argument built once, as the result its test reads: a
            // marker there is typed from the other results, and nested
            // COALESCEs hold each argument once.
            SharedPtr<AEValueExpr> result = BuildValue(coalesceList->GetChild(i)->GetChild(0));
            AutoPtr<AEValueList> tested(new AEValueList());
            // CLAUSE_RESULT stands for the THEN value of the clause that holds this test, unlike
            // COMPARED_OPERAND in BuildNullIf, which stands for an operand of the comparison.
            tested->AddNode(SharedPtr<AEValueExpr>(new AECaseSharedValue(AECaseSharedValue::CLAUSE_RESULT)));
            AutoPtr<AEBooleanExpr> isNull(new AENullPredicate(std::move(tested)));
            // A null test is either true or false, never unknown, so wrapping it in NOT gives
            // exactly IS NOT NULL.
            AutoPtr<AEBooleanExpr> isNotNull(new AENot(std::move(isNull)));
            whenList->AddNode(SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(isNotNull), result)));
        }
        // The last argument has a clause too, so no ELSE is needed: when every argument is NULL,
        // no clause matches and a CASE without ELSE yields NULL.
        return SharedPtr<AEValueExpr>(
            new AESearchedCase(std::move(whenList), SharedPtr<AEValueExpr>(), GetCoercionHandler()));
    }

    // Returns an empty pointer when there is no ELSE part, the same value BuildCoalesce passes for
    // its missing ELSE. Both CASE forms hand it on unchanged, so an empty pointer here is a normal
    // result and not an error.
    SharedPtr<AEValueExpr> AECaseExprBuilder::BuildElse(PSParseNode* in_node)
    {
        if (IsNull(in_node))
        {
            return SharedPtr<AEValueExpr>();
        }
        // The absent case has already returned, so what is left must be a real ELSE clause holding
        // exactly one value.
        if ((PS_NT_ELSE_CLAUSE != in_node->GetNonTerminalType()) || (1 != in_node->GetChildCount()))
        {
            SE_THROW_INVALID_PT(CASE_EXPR_BUILDER_FILE);
        }
        return BuildValue(in_node->GetChild(0));
    }

    // Uses a new builder on the same scope for each value, so names inside a nested expression are
    // looked up in the same query as the surrounding CASE.
    SharedPtr<AEValueExpr> AECaseExprBuilder::BuildValue(PSParseNode* in_node)
    {
        AEValueExprBuilder valueBuilder(m_queryScope);
        return valueBuilder.Build(in_node);
    }

    // Builds a whole row as a value list, the form AEComparison needs, where BuildValue gives a
    // single expression.
    AutoPtr<AEValueList> AECaseExprBuilder::BuildRow(PSParseNode* in_node)
    {
        AERowValueListBuilder rowBuilder(m_queryScope);
        return rowBuilder.Build(in_node);
    }

    // Fetches the handler through the engine's context each time instead of caching it. The
    // context is asserted to exist, but the behavior provider is dereferenced directly and so must
    // be set before any CASE form is built.
    ICoercionHandler* AECaseExprBuilder::GetCoercionHandler() const
    {
        return CaseBuilderContext(m_queryScope)->GetCustomBehaviorProvider()->GetCoercionHandler();
    }
}
}
