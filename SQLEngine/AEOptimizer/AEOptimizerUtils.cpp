/*
 * Helpers for swapping a relation in the tree for another one and for reaching the table operands
 * of a binary node. The two column functions share one walk over the query around the old relation
 * and redirect what refers to it, so the old relation must still be in its place when they run.
 * The operand functions come in left and right pairs that read a table, read its result set or
 * take the table out of the tree.
 */
#include "SQLEngine/AEOptimizer/AEOptimizerUtils.h"

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Every node of in_oldRelation's query in pre-order, without the
    // relation's own sub-tree, handed to in_visit.
    template <typename Visit>
    void ForEachNodeOutsideRelation(AERelationalExpr* in_oldRelation, Visit in_visit)
    {
        // The search for the root starts at the parent because a relation that is itself a
        // sub-query would be its own root. The walk would then skip it at the first node and visit
        // nothing, which is also what happens for a relation without a parent.
        AENode* start = (nullptr == in_oldRelation->GetParent()) ? in_oldRelation : in_oldRelation->GetParent();
        AETreeWalker walker(AEFindQueryRoot(start));
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (node == in_oldRelation)
            {
                walker.SkipCurSubTree();
                continue;
            }
            in_visit(node);
        }
    }
}

    // Climbs to the nearest enclosing sub-query or, if there is none, to the top of the tree.
    // in_node itself counts: given a sub-query, it returns that same node.
    AENode* AEFindQueryRoot(AENode* in_node)
    {
        VIREO_ASSERT(in_node);
        AENode* node = in_node;
        for (;;)
        {
            const AENodeType type = node->GetNodeType();
            if ((AE_NT_RX_SUBQUERY == type) || (AE_NT_VX_SUBQUERY == type) || (nullptr == node->GetParent()))
            {
                return node;
            }
            node = node->GetParent();
        }
    }

    // Columns inside the old relation are left alone. Nested sub-queries elsewhere in the query
    // are walked too, so correlated columns there follow to the new relation.
    void AEUpdateColumns(AENamedRelationalExpr* in_oldRelation, AENamedRelationalExpr* in_newRelation)
    {
        VIREO_ASSERT(in_oldRelation);
        VIREO_ASSERT(in_newRelation);
        ForEachNodeOutsideRelation(in_oldRelation, [in_oldRelation, in_newRelation](AENode* in_node) {
            if (AE_NT_VX_COLUMN != in_node->GetNodeType())
            {
                return;
            }
            AEColumn* column = in_node->GetAsValueExpr()->GetAsColumn();
            if (column->GetNamedRelationalExpr() == in_oldRelation)
            {
                column->SetNamedRelationalExpr(in_newRelation);
            }
        });
    }

    // The column number is carried over unchanged: a proxy for column 2 of the old relation
    // becomes column 2 of the new one. The new relation must therefore offer its columns at the
    // same positions.
    void AEReplaceProxyColumns(AERelationalExpr* in_oldRelation, AENamedRelationalExpr* in_newRelation)
    {
        VIREO_ASSERT(in_oldRelation);
        VIREO_ASSERT(in_newRelation);
        // The walk must not stand on a node it replaces: the proxies are
        // collected first, then replaced.
        std::vector<AEProxyColumn*> proxies;
        ForEachNodeOutsideRelation(in_oldRelation, [in_oldRelation, &proxies](AENode* in_node) {
            if ((AE_NT_VX_PROXYCOLUMN == in_node->GetNodeType()) &&
                (in_node->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr() == in_oldRelation))
            {
                proxies.push_back(in_node->GetAsValueExpr()->GetAsProxyColumn());
            }
        });
        for (AEProxyColumn* proxy : proxies)
        {
            SharedPtr<AEValueExpr> replaced = AETreeManipulator::ReplaceValueExpr(
                proxy, AutoPtr<AEValueExpr>(new AEColumn(in_newRelation, proxy->GetColumnNum())));
        }
    }

    AETable* AEGetLeftOperandAsTable(AEBinaryRelationalExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        return AEGetAsTable(in_node->GetLeftOperand());
    }

    AETable* AEGetRightOperandAsTable(AEBinaryRelationalExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        return AEGetAsTable(in_node->GetRightOperand());
    }

    // The left operand must be a table node, as its result set is read directly from it.
    SharedPtr<RURExtResultSet> AEGetLeftTableOperand(AEBinaryRelationalExpr* in_node)
    {
        return AEGetLeftOperandAsTable(in_node)->GetTable();
    }

    SharedPtr<RURExtResultSet> AEGetRightTableOperand(AEBinaryRelationalExpr* in_node)
    {
        return AEGetRightOperandAsTable(in_node)->GetTable();
    }

    AutoPtr<AETable> AETakeLeftTableOperand(AEBinaryRelationalExpr* in_node)
    {
        // The typed pointer is fetched while the operand is still in its slot. Relinquish then
        // gives up ownership through the base type, so that the returned pointer is the table's
        // only owner; without it the temporary would delete the table.
        AETable* table = AEGetLeftOperandAsTable(in_node);
        in_node->TakeLeftOperand().Relinquish();
        return AutoPtr<AETable>(table);
    }

    AutoPtr<AETable> AETakeRightTableOperand(AEBinaryRelationalExpr* in_node)
    {
        AETable* table = AEGetRightOperandAsTable(in_node);
        in_node->TakeRightOperand().Relinquish();
        return AutoPtr<AETable>(table);
    }
}
}
