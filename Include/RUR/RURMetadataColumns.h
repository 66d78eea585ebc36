#ifndef VIREO_RUR_RURMETADATACOLUMNS_H
#define VIREO_RUR_RURMETADATACOLUMNS_H

#include <vector>

#include "RUR/IColumns.h"
#include "RUR/RURCustomMetadataColumn.h"
#include "RUR/RUROutputMetadataColumn.h"

namespace Vireo
{
namespace RUR
{
    // The columns of a catalog result: its catalog columns, then its custom
    // columns. Owns neither the vectors nor the columns.
    class RURMetadataColumns : public IColumns
    {
    public:
        RURMetadataColumns(const std::vector<RUROutputMetadataColumn*>* in_outputColumns,
                           const std::vector<RURCustomMetadataColumn*>* in_customColumns);

        ~RURMetadataColumns() override;

        IColumn* GetColumn(vireo_uint16 in_column) const override;
        vireo_uint16 GetColumnCount() const override;
        void LogColumns(Support::ILogger* in_log) const override;

    private:
        const std::vector<RUROutputMetadataColumn*>* m_outputColumns;
        const std::vector<RURCustomMetadataColumn*>* m_customColumns;
    };
}
}

#endif
