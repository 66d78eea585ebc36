#ifndef VIREO_SQLENGINE_AEOPTIMIZERUTILS_H
#define VIREO_SQLENGINE_AEOPTIMIZERUTILS_H

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

// What the pass-down code needs whenever it replaces part of the relational
// tree: the root of a node's query, re-binding the column references of a
// replaced relation, and the data-source tables of a binary node's operands.
namespace Vireo
{
namespace SQLEngine
{
    class AEBinaryRelationalExpr;
    class AENamedRelationalExpr;
    class AENode;
    class AETable;
    class RURExtResultSet;

    // The operand as a table; null fails the assertion, another kind raises
    // SEInvalidArgumentException.
    inline AETable* AEGetAsTable(AERelationalExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        if (AE_NT_RX_TABLE != in_node->GetNodeType())
        {
            SE_THROW_INVALID_ARG("AEOptimizer/AEOptimizerUtils");
        }
        return in_node->GetAsTable();
    }

    // Climbing from in_node (itself included): the first sub-query or value
    // sub-query, else the topmost node.
    AENode* AEFindQueryRoot(AENode* in_node);

    // Binds to in_newRelation every column of in_oldRelation's query bound
    // to in_oldRelation; the columns inside in_oldRelation stay.
    void AEUpdateColumns(AENamedRelationalExpr* in_oldRelation, AENamedRelationalExpr* in_newRelation);

    // Replaces every proxy column of in_oldRelation's query that stands for
    // a column of in_oldRelation by a column of in_newRelation with the
    // same number; those inside in_oldRelation stay.
    void AEReplaceProxyColumns(AERelationalExpr* in_oldRelation, AENamedRelationalExpr* in_newRelation);

    AETable* AEGetLeftOperandAsTable(AEBinaryRelationalExpr* in_node);
    AETable* AEGetRightOperandAsTable(AEBinaryRelationalExpr* in_node);

    Support::SharedPtr<RURExtResultSet> AEGetLeftTableOperand(AEBinaryRelationalExpr* in_node);
    Support::SharedPtr<RURExtResultSet> AEGetRightTableOperand(AEBinaryRelationalExpr* in_node);

    // The table operand, taken out of in_node; its slot is left empty.
    Support::AutoPtr<AETable> AETakeLeftTableOperand(AEBinaryRelationalExpr* in_node);
    Support::AutoPtr<AETable> AETakeRightTableOperand(AEBinaryRelationalExpr* in_node);
}
}

#endif
