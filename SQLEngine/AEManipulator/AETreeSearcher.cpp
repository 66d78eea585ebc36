#include "SQLEngine/AEManipulator/AETreeSearcher.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The relation a column reference reads; null for every other node.
    AERelationalExpr* SearcherReferencedRelation(AENode* in_node)
    {
        switch (in_node->GetNodeType())
        {
            case AE_NT_VX_COLUMN:
                return in_node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
            case AE_NT_VX_PROXYCOLUMN:
                return in_node->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr();
            default:
                return nullptr;
        }
    }
}

    AENode* AETreeSearcher::FindSubtree(AENode* in_root, AENode* in_node)
    {
        AETreeWalker walker(in_root);
        while (walker.HasMore())
        {
            if (in_node == walker.GetNext())
            {
                return in_node;
            }
        }
        return nullptr;
    }

    bool AETreeSearcher::FindNodeTypeInTree(AENodeType in_type, AENode* in_root)
    {
        return nullptr != FindSubTreeOfType(in_root, in_type);
    }

    bool AETreeSearcher::FindNodeTypeInTreeBeforeNodes(AENodeType in_type, const std::set<AENodeType>& in_stopTypes,
                                                       AENode* in_root)
    {
        AETreeWalker walker(in_root);
        while (walker.HasMore())
        {
            const AENodeType type = walker.GetNext()->GetNodeType();
            if (in_type == type)
            {
                return true;
            }
            if (0 != in_stopTypes.count(type))
            {
                walker.SkipCurSubTree();
            }
        }
        return false;
    }

    AENode* AETreeSearcher::FindSubTreeOfType(AENode* in_root, AENodeType in_type)
    {
        return AEUtils::FindNextAENodeOfType(in_root, in_type);
    }

    bool AETreeSearcher::IsRelationReferencedInSubTree(AERelationalExpr* in_relationalExpr, AENode* in_subtree)
    {
        VIREO_ASSERT(in_relationalExpr);
        VIREO_ASSERT(in_subtree);
        AETreeWalker walker(in_subtree);
        while (walker.HasMore())
        {
            if (in_relationalExpr == SearcherReferencedRelation(walker.GetNext()))
            {
                return true;
            }
        }
        return false;
    }

    std::set<AERelationalExpr*> AETreeSearcher::GetAllRelationsInSubtree(AERelationalExpr* in_root)
    {
        VIREO_ASSERT(in_root);
        std::set<AERelationalExpr*> relations;
        AETreeWalker walker(in_root);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (node->IsRelationalExpr())
            {
                relations.insert(node->GetAsRelationalExpr());
            }
        }
        return relations;
    }

    bool AETreeSearcher::AreRelationsReferencedInSubTree(const std::set<AERelationalExpr*>& in_relations,
                                                         AENode* in_subtree)
    {
        AETreeWalker walker(in_subtree);
        while (walker.HasMore())
        {
            AERelationalExpr* relation = SearcherReferencedRelation(walker.GetNext());
            if ((nullptr != relation) && (0 != in_relations.count(relation)))
            {
                return true;
            }
        }
        return false;
    }
}
}
