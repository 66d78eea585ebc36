#include "SQLEngine/AETree/AENode.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const NODE_FILE = "AETree/AENode";
}

// Every down-cast of the base refuses, naming itself.
#define AE_NODE_REFUSED_DOWN_CAST(in_class, in_name)                                             \
    in_class* AENode::in_name()                                                                  \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, NODE_FILE);                                             \
    }                                                                                            \
    const in_class* AENode::in_name() const                                                      \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, NODE_FILE);                                             \
    }

namespace Vireo
{
namespace SQLEngine
{
    AENode::~AENode()
    {
    }

    void AENode::Validate()
    {
        AENodeIterator children(this);
        while (children.HasMore())
        {
            AENode* child = children.GetNext();
            if (nullptr != child)
            {
                child->Validate();
            }
        }
    }

    bool AENode::IsEquivalent(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (!IsEqual(in_another))
        {
            return false;
        }
        const vireo_uint32 count = GetChildCount();
        if (count != in_another->GetChildCount())
        {
            return false;
        }
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            const AENode* mine = GetChild(i);
            const AENode* theirs = in_another->GetChild(i);
            // A child taken out of a node is absent on both sides or not at all.
            if ((nullptr == mine) || (nullptr == theirs))
            {
                if (mine != theirs)
                {
                    return false;
                }
                continue;
            }
            if (!mine->IsEquivalent(theirs))
            {
                return false;
            }
        }
        return true;
    }

    bool AENode::IsBooleanExpr() const
    {
        return false;
    }

    bool AENode::IsQueryOperation() const
    {
        return false;
    }

    bool AENode::IsRelationalExpr() const
    {
        return false;
    }

    bool AENode::IsStatement() const
    {
        return false;
    }

    bool AENode::IsValueExpr() const
    {
        return false;
    }

    AE_NODE_REFUSED_DOWN_CAST(AEBooleanExpr, GetAsBooleanExpr)
    AE_NODE_REFUSED_DOWN_CAST(AEQueryOperation, GetAsQueryOperation)
    AE_NODE_REFUSED_DOWN_CAST(AERelationalExpr, GetAsRelationalExpr)
    AE_NODE_REFUSED_DOWN_CAST(AESetClause, GetAsSetClause)
    AE_NODE_REFUSED_DOWN_CAST(AESetClauseList, GetAsSetClauseList)
    AE_NODE_REFUSED_DOWN_CAST(AEStatement, GetAsStatement)
    AE_NODE_REFUSED_DOWN_CAST(AEUnpivotGroupDefinition, GetAsUnpivotGroupDefinition)
    AE_NODE_REFUSED_DOWN_CAST(AEValueExpr, GetAsValueExpr)
    AE_NODE_REFUSED_DOWN_CAST(AEValueList, GetAsValueList)
    AE_NODE_REFUSED_DOWN_CAST(AEWithClause, GetAsWithClause)

    void AENode::GetDirectDependencies(std::vector<AENode*>&)
    {
    }

    bool AENode::UpdateMetadata(RURExtDataEngineContext* in_context)
    {
        UpdateMetadata(*in_context);
        return true;
    }

    void AENode::UpdateMetadata(RURExtDataEngineContext&)
    {
    }

    bool AENode::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        return GetNodeType() == in_another->GetNodeType();
    }

    AENode* AENode::GetRoot()
    {
        AENode* node = this;
        while (nullptr != node->m_parent)
        {
            node = node->m_parent;
        }
        return node;
    }

    AENodeIterator AENode::GetChildren()
    {
        return AENodeIterator(this);
    }
}
}
