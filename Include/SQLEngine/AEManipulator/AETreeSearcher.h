#ifndef VIREO_SQLENGINE_AETREESEARCHER_H
#define VIREO_SQLENGINE_AETREESEARCHER_H

#include <set>

#include "SQLEngine/AETree/AENodeType.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENode;
    class AERelationalExpr;

    // Read-only questions about a sub-tree, each answered by one pre-order
    // walk that starts at the sub-tree's root and enters every kind of
    // child, sub-queries included. Nodes are compared by identity.
    class AETreeSearcher
    {
    public:
        // in_node when it is in_root or lies below it, else null.
        static AENode* FindSubtree(AENode* in_root, AENode* in_node);

        // Whether a node of the sub-tree, the root included, has the type.
        static bool FindNodeTypeInTree(AENodeType in_type, AENode* in_root);

        // The same, without entering the descendants of a node whose type is
        // a stop type; such a node itself still matches.
        static bool FindNodeTypeInTreeBeforeNodes(AENodeType in_type, const std::set<AENodeType>& in_stopTypes,
                                                  AENode* in_root);

        // The first node of the type in pre-order, the root included; null
        // when none.
        static AENode* FindSubTreeOfType(AENode* in_root, AENodeType in_type);

        // Whether a column reference of the sub-tree reads the relation: a
        // column bound to it or a proxy column over it. No relational node
        // counts. Null arguments fail the assertion.
        static bool IsRelationReferencedInSubTree(AERelationalExpr* in_relationalExpr, AENode* in_subtree);

        // Every relational node of the sub-tree, the root included. A null
        // root fails the assertion.
        static std::set<AERelationalExpr*> GetAllRelationsInSubtree(AERelationalExpr* in_root);

        // Whether a column reference of the sub-tree reads any of the relations.
        static bool AreRelationsReferencedInSubTree(const std::set<AERelationalExpr*>& in_relations,
                                                    AENode* in_subtree);

    private:
        AETreeSearcher() = delete;
    };
}
}

#endif
