#ifndef VIREO_SQLENGINE_AETREESEARCHER_H
#define VIREO_SQLENGINE_AETREESEARCHER_H

namespace Vireo
{
namespace SQLEngine
{
    class AENode;
    class AERelationalExpr;

    // Searches of an algebraic tree. Only the search the index extraction
    // needs stands yet.
    class AETreeSearcher
    {
    public:
        // Whether a column reference of the sub-tree (the node itself
        // first) reads the relation: a column bound to it or a proxy column
        // over it. No relational node counts.
        static bool IsRelationReferencedInSubTree(AERelationalExpr* in_relationalExpr, AENode* in_subtree);
    };
}
}

#endif
