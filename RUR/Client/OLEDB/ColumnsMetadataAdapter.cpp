/*
 * Overlays a column list with replacement descriptions. GetColumn looks for a replacement under
 * the index first and otherwise asks the wrapped list, which must stay alive as long as this
 * object is used.
 */
#include "RUR/ColumnsMetadataAdapter.h"

#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    ColumnsMetadataAdapter::ColumnsMetadataAdapter(IColumns* in_columns) : m_columns(in_columns)
    {
        VIREO_ASSERT(in_columns);
    }

    ColumnsMetadataAdapter::~ColumnsMetadataAdapter()
    {
    }

    IColumn* ColumnsMetadataAdapter::GetColumn(vireo_uint16 in_column) const
    {
        const Support::AutoValueMap<vireo_uint16, IColumn>::const_iterator mapped =
            m_mappedColumns.find(in_column);
        if (m_mappedColumns.end() != mapped)
        {
            return mapped->second;
        }
        return m_columns->GetColumn(in_column);
    }

    // Replacements stand in for existing columns, so they do not add to the count.
    vireo_uint16 ColumnsMetadataAdapter::GetColumnCount() const
    {
        return m_columns->GetColumnCount();
    }

    void ColumnsMetadataAdapter::LogColumns(Support::ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_log, "Vireo::RUR", "ColumnsMetadataAdapter", "LogColumns");
        // Covers the replaced columns only, not the forwarded ones.
        for (const auto& entry : m_mappedColumns)
        {
            entry.second->LogColumn(in_log);
        }
    }

    // Takes the column over from the caller; Relinquish passes its ownership to the map.
    void ColumnsMetadataAdapter::AddMappedColumn(vireo_uint16 in_column,
                                                 Support::AutoPtr<IColumn> in_mapped)
    {
        // The map frees the column should it fail to store it.
        m_mappedColumns.TakeOwnership(in_column, in_mapped.Relinquish());
    }
}
}
