#ifndef VIREO_RUR_COLUMNSMETADATAADAPTER_H
#define VIREO_RUR_COLUMNSMETADATAADAPTER_H

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "Support/AutoPtr.h"
#include "Support/AutoValueMap.h"

namespace Vireo
{
namespace RUR
{
    // The column list of an adapted catalog result: the wrapped result's
    // list, with some columns replaced. Replacements never change the count.
    class ColumnsMetadataAdapter : public IColumns
    {
    public:
        // The wrapped list is not owned and must outlive this one.
        explicit ColumnsMetadataAdapter(IColumns* in_columns);

        // Deletes the replacement columns only.
        ~ColumnsMetadataAdapter() override;

        // The replacement for the number when there is one, else the wrapped
        // list's column (which refuses a number out of range).
        IColumn* GetColumn(vireo_uint16 in_column) const override;

        vireo_uint16 GetColumnCount() const override;

        // Logs the replacement columns in ascending number.
        void LogColumns(Support::ILogger* in_log) const override;

        // Takes the column over; one registered before for the number is
        // deleted.
        virtual void AddMappedColumn(vireo_uint16 in_column, Support::AutoPtr<IColumn> in_mapped);

    private:
        ColumnsMetadataAdapter(const ColumnsMetadataAdapter&) = delete;
        ColumnsMetadataAdapter& operator=(const ColumnsMetadataAdapter&) = delete;

        IColumns* m_columns;

        Support::AutoValueMap<vireo_uint16, IColumn> m_mappedColumns;
    };
}
}

#endif
