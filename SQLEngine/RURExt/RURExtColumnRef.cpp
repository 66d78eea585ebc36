#include "SQLEngine/RURExt/RURExtColumnRef.h"

#include "RUR/IColumns.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtColumnRef::RURExtColumnRef(const SharedPtr<RURExtResultSet>& in_table, vireo_uint16 in_columnIndex) :
        m_table(in_table), m_columnIndex(in_columnIndex)
    {
        VIREO_ASSERT(!in_table.IsNull());
        VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != in_columnIndex);
    }

    bool GetTableColRef(const AENode* in_node, RURExtColumnRef& out_ref)
    {
        VIREO_ASSERT(in_node);
        if (AE_NT_VX_COLUMN != in_node->GetNodeType())
        {
            return false;
        }
        const AEColumn* column = dynamic_cast<const AEColumn*>(in_node);
        VIREO_ASSERT(column);
        AENamedRelationalExpr* relation = column->GetNamedRelationalExpr();
        VIREO_ASSERT(relation);
        if (AE_NT_RX_TABLE != relation->GetNodeType())
        {
            return false;
        }
        out_ref = RURExtColumnRef(relation->GetAsTable()->GetTable(), column->GetColumnNum());
        return true;
    }

    RUR::IColumn* GetColumn(RURExtColumnRef& in_ref)
    {
        return in_ref.GetTable()->GetSelectColumns()->GetColumn(in_ref.GetColumnIndex());
    }
}
}
