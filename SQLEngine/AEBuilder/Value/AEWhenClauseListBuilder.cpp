/*
 * Builds the list of WHEN clauses of a CASE expression from its parse tree, for both the simple
 * form (WHEN value) and the searched form (WHEN condition). The visit method picks the form from
 * the list node's type, and BuildClauseList checks and walks the children for both, calling the
 * matching item method for each. The clauses are collected in m_nodePtr in source order. A parse
 * tree of the wrong shape raises an invalid parse tree exception.
 */
#include "SQLEngine/AEBuilder/Value/AEWhenClauseListBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const WHEN_CLAUSE_LIST_BUILDER_FILE = "AEBuilder/Value/AEWhenClauseListBuilder";

    bool IsWhenClauseOfKind(Vireo::SQLEngine::PSParseNode* in_node, Vireo::SQLEngine::PSNonTerminalType in_kind)
    {
        // The order of the tests matters: the null check guards the calls after it, and the
        // non-terminal type is asked only of a node known to be a non-terminal.
        return (nullptr != in_node) && (Vireo::SQLEngine::PS_DT_PARENT == in_node->GetDataType()) &&
               (in_kind == in_node->GetNonTerminalType());
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEWhenClauseListBuilder::AEWhenClauseListBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEWhenClauseListBuilder::~AEWhenClauseListBuilder()
    {
    }

    void AEWhenClauseListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_SEARCHED_WHEN_CLAUSE_LIST:
                BuildSearchedWhenClauseList(in_node);
                break;
            case PS_NT_SIMPLE_WHEN_CLAUSE_LIST:
                BuildSimpleWhenClauseList(in_node);
                break;
            default:
                // The two list types above are the only entry points; a single WHEN clause node is
                // refused as well.
                SE_THROW_INVALID_PT(WHEN_CLAUSE_LIST_BUILDER_FILE);
        }
    }

    void AEWhenClauseListBuilder::BuildSimpleWhenClauseList(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_SIMPLE_WHEN_CLAUSE_LIST == in_node->GetNonTerminalType());
        // The expected clause type and the item method must belong together, because the item
        // method asserts that same type.
        BuildClauseList(*in_node, PS_NT_SIMPLE_WHEN_CLAUSE, &AEWhenClauseListBuilder::BuildSimpleWhenClauseListItem);
    }

    void AEWhenClauseListBuilder::BuildSearchedWhenClauseList(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_SEARCHED_WHEN_CLAUSE_LIST == in_node->GetNonTerminalType());
        BuildClauseList(*in_node, PS_NT_SEARCHED_WHEN_CLAUSE,
                        &AEWhenClauseListBuilder::BuildSearchedWhenClauseListItem);
    }

    void AEWhenClauseListBuilder::BuildClauseList(PSNonTerminalParseNode& in_node, PSNonTerminalType in_clauseKind,
                                                  void (AEWhenClauseListBuilder::*in_buildItem)(PSParseNode*))
    {
        // The grammar never gives an empty list; refusing it here keeps a
        // hand-made tree from reaching the CASE node's own invariant.
        if (0 == in_node.GetChildCount())
        {
            SE_THROW_INVALID_PT(WHEN_CLAUSE_LIST_BUILDER_FILE);
        }
        // The list is created before the loop since the item methods append to it. If a later
        // clause throws, m_nodePtr still holds the clauses built so far.
        m_nodePtr.Reset(new AEValueList());
        for (vireo_uint32 i = 0; i < in_node.GetChildCount(); ++i)
        {
            PSParseNode* clause = in_node.GetChild(i);
            // Checked per child, so a searched clause inside a simple list is refused before its
            // item method runs.
            if (!IsWhenClauseOfKind(clause, in_clauseKind))
            {
                SE_THROW_INVALID_PT(WHEN_CLAUSE_LIST_BUILDER_FILE);
            }
            (this->*in_buildItem)(clause);
        }
    }

    void AEWhenClauseListBuilder::BuildSimpleWhenClauseListItem(PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_SIMPLE_WHEN_CLAUSE == in_node->GetNonTerminalType());
        // Child 0 is the WHEN value and child 1 the THEN result; any other count is malformed.
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(WHEN_CLAUSE_LIST_BUILDER_FILE);
        }
        AEValueExprBuilder whenBuilder(m_queryScope);
        SharedPtr<AEValueExpr> whenValue = whenBuilder.Build(in_node->GetChild(0));
        AEValueExprBuilder thenBuilder(m_queryScope);
        SharedPtr<AEValueExpr> thenResult = thenBuilder.Build(in_node->GetChild(1));
        // For CASE x WHEN 1 THEN 10 WHEN 2 THEN 20 the list ends up with two nodes, (1, 10) and
        // (2, 20). The operand x is not part of it.
        m_nodePtr->AddNode(SharedPtr<AEValueExpr>(new AESimpleWhenClause(whenValue, thenResult)));
    }

    void AEWhenClauseListBuilder::BuildSearchedWhenClauseListItem(PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_SEARCHED_WHEN_CLAUSE == in_node->GetNonTerminalType());
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(WHEN_CLAUSE_LIST_BUILDER_FILE);
        }
        // Unlike the simple form, child 0 is a condition such as x > 5 and needs the boolean
        // builder.
        AEBooleanExprBuilder conditionBuilder(m_queryScope);
        // The AutoPtr owns the condition until the clause is made, so it is released if building
        // the THEN result throws.
        AutoPtr<AEBooleanExpr> condition = conditionBuilder.Build(in_node->GetChild(0));
        AEValueExprBuilder thenBuilder(m_queryScope);
        SharedPtr<AEValueExpr> thenResult = thenBuilder.Build(in_node->GetChild(1));
        // Ownership of the condition passes to the new clause, and the local must not be used
        // after this.
        m_nodePtr->AddNode(SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(condition), thenResult)));
    }
}
}
