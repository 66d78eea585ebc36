/*
 * Builds relational nodes for the joins of a FROM clause. The visitor picks a path by node kind: a
 * cross join needs two operands, a conditional join two operands and an ON condition, and the VT
 * form merely wraps another join. Operands are built in the same query scope as the condition and
 * before it, so that the condition can refer to their tables. While the condition is built, the
 * scope also points at the join it belongs to.
 */
#include "SQLEngine/AEBuilder/Relational/AEJoinedTableBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const JOINED_TABLE_BUILDER_FILE = "AEBuilder/Relational/AEJoinedTableBuilder";

    // Covers the four kinds that carry a condition. A cross join has its own node class, so
    // passing that kind here raises an invalid argument error.
    Vireo::SQLEngine::AEJoinType TranslateJoinType(Vireo::SQLEngine::PSNonTerminalType in_kind)
    {
        using namespace Vireo::SQLEngine;
        switch (in_kind)
        {
            case PS_NT_INNER_JOIN:
                return AE_INNER_JOIN;
            case PS_NT_LEFT_OUTER_JOIN:
                return AE_LEFT_OUTER_JOIN;
            case PS_NT_RIGHT_OUTER_JOIN:
                return AE_RIGHT_OUTER_JOIN;
            case PS_NT_FULL_OUTER_JOIN:
                return AE_FULL_OUTER_JOIN;
            default:
                SE_THROW_INVALID_ARG(JOINED_TABLE_BUILDER_FILE);
        }
    }

    // The ON condition sees the join alone only while it is built, however
    // that ends.
    class CurrentJoinGuard
    {
    public:
        CurrentJoinGuard(Vireo::SQLEngine::AEQueryScope& io_scope, Vireo::SQLEngine::AEJoin* in_join) :
            m_scope(io_scope)
        {
            m_scope.SetCurrentJoinExpr(in_join);
        }

        ~CurrentJoinGuard()
        {
            // The pointer goes back to null, not to an earlier join, so two guards must not be
            // nested on one scope. BuildJoin keeps to this by finishing both operands, with any
            // joins inside them, before it opens its guard.
            m_scope.SetCurrentJoinExpr(nullptr);
        }

    private:
        // A copy would clear the scope's join when it died, while the first guard was still in
        // use.
        CurrentJoinGuard(const CurrentJoinGuard&) = delete;
        CurrentJoinGuard& operator=(const CurrentJoinGuard&) = delete;

        Vireo::SQLEngine::AEQueryScope& m_scope;
    };
}

namespace Vireo
{
namespace SQLEngine
{
    AEJoinedTableBuilder::AEJoinedTableBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEJoinedTableBuilder::~AEJoinedTableBuilder()
    {
    }

    void AEJoinedTableBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        const PSNonTerminalType kind = in_node->GetNonTerminalType();
        switch (kind)
        {
            case PS_NT_CROSS_JOIN:
                BuildCrossJoin(in_node);
                break;
            case PS_NT_INNER_JOIN:
            case PS_NT_LEFT_OUTER_JOIN:
            case PS_NT_RIGHT_OUTER_JOIN:
            case PS_NT_FULL_OUTER_JOIN:
                BuildJoin(kind, in_node);
                break;
            case PS_NT_OUTER_JOIN_VT:
                BuildVSOuterJoin(in_node);
                break;
            default:
                SE_THROW_INVALID_PT(JOINED_TABLE_BUILDER_FILE);
        }
    }

    void AEJoinedTableBuilder::BuildCrossJoin(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(PS_NT_CROSS_JOIN == in_node->GetNonTerminalType());
        RequirePresentChildren(*in_node, 2, JOINED_TABLE_BUILDER_FILE);
        AETableRefBuilder sideBuilder(m_queryScope);
        AutoPtr<AERelationalExpr> left = sideBuilder.Build(in_node->GetChild(0));
        AutoPtr<AERelationalExpr> right = sideBuilder.Build(in_node->GetChild(1));
        m_nodePtr.Reset(new AECrossJoin(std::move(left), std::move(right)));
    }

    void AEJoinedTableBuilder::BuildJoin(PSNonTerminalType in_kind, PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        RequirePresentChildren(*in_node, 3, JOINED_TABLE_BUILDER_FILE);
        // Any kind but the inner join marks both operands, not just the side that can be filled
        // with nulls: for a left outer join the left operand is marked too.
        const bool isOuter = (PS_NT_INNER_JOIN != in_kind);
        AETableRefBuilder sideBuilder(m_queryScope);
        AutoPtr<AERelationalExpr> left = sideBuilder.Build(in_node->GetChild(0));
        left->SetIsOuterJoinExpr(isOuter);
        AutoPtr<AERelationalExpr> right = sideBuilder.Build(in_node->GetChild(1));
        right->SetIsOuterJoinExpr(isOuter);
        // The join must exist before its condition, because the guard hands its address to the
        // scope. The condition is attached afterwards through SetJoinCond.
        AutoPtr<AEJoin> join(new AEJoin(TranslateJoinType(in_kind), std::move(left), std::move(right)));
        AutoPtr<AEBooleanExpr> condition;
        {
            CurrentJoinGuard guard(*m_queryScope, join.Get());
            condition = AEBooleanExprBuilder(m_queryScope).Build(in_node->GetChild(2));
        }
        // A topmost query has no enclosing query to refer to, so the pass over outer references is
        // run for nested scopes alone.
        if (!m_queryScope->IsTopMost())
        {
            AEBooleanExprOuterRefProcessor::Process(*condition, m_queryScope);
        }
        join->SetJoinCond(std::move(condition));
        m_nodePtr.Reset(join.Relinquish());
    }

    void AEJoinedTableBuilder::BuildVSOuterJoin(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        RequirePresentChildren(*in_node, 1, JOINED_TABLE_BUILDER_FILE);
        // The wrapped child goes through a new builder and so through the same dispatch, which
        // refuses it if it is not a join kind.
        m_nodePtr = AEJoinedTableBuilder(m_queryScope).Build(in_node->GetChild(0));
    }
}
}
