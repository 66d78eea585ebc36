#ifndef VIREO_SQLENGINE_ETUNPIVOTNONULL_H
#define VIREO_SQLENGINE_ETUNPIVOTNONULL_H

#include <memory>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETUnpivot.h"

namespace Vireo
{
namespace SQLEngine
{
    // UNPIVOT EXCLUDE NULLS: a row whose value column reads NULL is dropped.
    // Each row is read into a cached row to be tested; cached (not long)
    // columns are answered from it, long ones are read from the input again.
    class ETUnpivotNoNull : public ETUnpivot
    {
    public:
        ETUnpivotNoNull(Support::AutoPtr<ETRelationalExpr> in_input,
                        Support::AutoPtr<ETUnpivotGroupDefinitionList> in_groups, AEUnpivot& in_unpivot);

        ~ETUnpivotNoNull() override;

        // Unknown: rows are dropped as they are read.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool MarkCell(vireo_uint16 in_column) override;

        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // Moves on until a row is kept or the rows run out.
        bool DoMove(const ETMoveRequest& in_request) override;

    private:
        // Reads the row into the cached row; false when a value column is NULL.
        bool ShouldKeepRow();

        std::vector<std::unique_ptr<Support::DataRequest>> m_cachedRow;
        std::vector<vireo_uint8> m_isCellCachedFlags;
    };
}
}

#endif
