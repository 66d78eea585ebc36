/*
 * Builds UNION, EXCEPT and INTERSECT nodes, with or without ALL, from a parse node with two
 * operands. Each operand goes through AERelationalExprBuilder, which returns here when the operand
 * is itself a set operation, so nested operations recurse between the two classes. The select
 * lists are validated against each other before both operands are moved into the new node. The
 * result is correlated if either operand is.
 */
#include "SQLEngine/AEBuilder/Relational/AESetOperationBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSSqlSyntax.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const SET_OPERATION_BUILDER_FILE = "AEBuilder/Relational/AESetOperationBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    // The node must not be null, since it is read without a check. These kinds must match the ones
    // handled in the visit method below, where an unlisted kind would end up as INTERSECT.
    bool IsSetOperationNode(PSNonTerminalParseNode* in_node)
    {
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_UNION:
            case PS_NT_UNION_ALL:
            case PS_NT_EXCEPT:
            case PS_NT_EXCEPT_ALL:
            case PS_NT_INTERSECT:
            case PS_NT_INTERSECT_ALL:
                return true;
            default:
                return false;
        }
    }

    AESetOperationBuilder::AESetOperationBuilder(const SharedPtr<AEQueryScope>& in_queryScope, bool in_needsOwnScope) :
        AEBuilderBaseT(in_queryScope), m_needsOwnScope(in_needsOwnScope), m_isQueryCorrelated(false)
    {
    }

    AESetOperationBuilder::~AESetOperationBuilder()
    {
    }

    void AESetOperationBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(IsSetOperationNode(in_node));
        RequirePresentChildren(*in_node, 2, SET_OPERATION_BUILDER_FILE);
        // The left operand inherits the scope choice, while the right one always gets a new scope.
        // For (A UNION B) UNION C built without an own scope, A uses m_queryScope itself, and B
        // and C each get a child of it.
        AERelationalExprBuilder leftBuilder(m_queryScope, m_needsOwnScope);
        AutoPtr<AERelationalExpr> left = leftBuilder.Build(in_node->GetChild(0));
        AERelationalExprBuilder rightBuilder(m_queryScope, true);
        AutoPtr<AERelationalExpr> right = rightBuilder.Build(in_node->GetChild(1));
        m_isQueryCorrelated = leftBuilder.IsQueryCorrelated() || rightBuilder.IsQueryCorrelated();

        RURExtCustomBehaviorProvider* provider = GetScopeContext(*m_queryScope)->GetCustomBehaviorProvider();
        const PSNonTerminalType kind = in_node->GetNonTerminalType();
        const bool isAll =
            (PS_NT_UNION_ALL == kind) || (PS_NT_EXCEPT_ALL == kind) || (PS_NT_INTERSECT_ALL == kind);
        const vireo_wstring* name = nullptr;
        switch (kind)
        {
            case PS_NT_UNION:
            case PS_NT_UNION_ALL:
                name = &PS_UNION_STR;
                break;
            case PS_NT_EXCEPT:
            case PS_NT_EXCEPT_ALL:
                name = &PS_EXCEPT_STR;
                break;
            // Given the check on entry, just the two INTERSECT kinds are left for this branch.
            default:
                name = &PS_INTERSECT_STR;
                break;
        }
        // Validation needs both operands intact, so it comes before the moves below. The name
        // tells it which operation is being checked.
        AESemantics::ValidateSetOpSelLists(*provider->GetSupportedConversions(), *left, *right, *name);
        ICoercionHandler* handler = provider->GetCoercionHandler();
        // The comparison is by address, not by text, which works because name was set from these
        // same objects.
        if (&PS_UNION_STR == name)
        {
            m_nodePtr.Reset(new AEUnion(handler, std::move(left), std::move(right), isAll));
        }
        else if (&PS_EXCEPT_STR == name)
        {
            m_nodePtr.Reset(new AEExcept(handler, std::move(left), std::move(right), isAll));
        }
        else
        {
            // AEIntersect takes the handler by reference, so it must be present before it is
            // dereferenced; the other two take the pointer.
            VIREO_ASSERT(handler);
            m_nodePtr.Reset(new AEIntersect(*handler, std::move(left), std::move(right), isAll));
        }
    }
}
}
