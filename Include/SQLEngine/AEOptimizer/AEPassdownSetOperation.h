#ifndef VIREO_SQLENGINE_AEPASSDOWNSETOPERATION_H
#define VIREO_SQLENGINE_AEPASSDOWNSETOPERATION_H

#include "SQLEngine/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SESortInfo.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // The offer shared by UNION, EXCEPT and INTERSECT over two tables:
    // in_createHandler gives the store's handler (null: none). A taken
    // operation becomes a table named after its left operand, without sort
    // columns; null when the node stays.
    template <typename NodeT, typename CreateHandler>
    Support::AutoPtr<AETable> AEPassdownSetOperation(NodeT& in_node, CreateHandler in_createHandler)
    {
        VIREO_ASSERT(in_node.GetLeftOperand());
        VIREO_ASSERT(in_node.GetRightOperand());
        VIREO_ASSERT(AE_NT_RX_TABLE == in_node.GetLeftOperand()->GetNodeType());
        VIREO_ASSERT(AE_NT_RX_TABLE == in_node.GetRightOperand()->GetNodeType());

        auto handler = in_createHandler();
        if (handler.IsNull())
        {
            return Support::AutoPtr<AETable>();
        }
        const Support::SharedPtr<RURExtResultSet> result = handler->Passdown(&in_node);
        if (result.IsNull())
        {
            return Support::AutoPtr<AETable>();
        }
        return Support::AutoPtr<AETable>(new AETable(result, AEGetLeftOperandAsTable(&in_node), SESortInfo()));
    }
}
}

#endif
