#ifndef VIREO_SQLENGINE_RUREXTCOLUMNREF_H
#define VIREO_SQLENGINE_RUREXTCOLUMNREF_H

#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEDefs.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace SQLEngine
{
    class AENode;

    // One column of a data-source table, as the pass-down handlers name the
    // columns they are offered. A default reference names no column.
    class RURExtColumnRef
    {
    public:
        RURExtColumnRef() : m_columnIndex(SE_INVALID_COLUMN_NUMBER)
        {
        }

        // A null table or SE_INVALID_COLUMN_NUMBER fails the assertion.
        RURExtColumnRef(const Support::SharedPtr<RURExtResultSet>& in_table, vireo_uint16 in_columnIndex);

        const Support::SharedPtr<RURExtResultSet>& GetTable() const
        {
            return m_table;
        }

        // The position among the table's select columns.
        vireo_uint16 GetColumnIndex() const
        {
            return m_columnIndex;
        }

    private:
        Support::SharedPtr<RURExtResultSet> m_table;
        vireo_uint16 m_columnIndex;
    };

    // True when the node is a column read straight from a data-source table
    // (not through a derived table, a join or an outer query); out_ref then
    // names it. Otherwise false, and out_ref stays as it was. A null node, a
    // column node that is not an AEColumn or a column without a relation
    // fails the assertion.
    bool GetTableColRef(const AENode* in_node, RURExtColumnRef& out_ref);

    // The table's select column at the reference's index; not owned.
    RUR::IColumn* GetColumn(RURExtColumnRef& in_ref);
}
}

#endif
