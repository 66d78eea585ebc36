#ifndef VIREO_RUR_RURROWCOUNTRESULT_H
#define VIREO_RUR_RURROWCOUNTRESULT_H

#include "RUR/IResult.h"

namespace Vireo
{
namespace RUR
{
    // The base of results that carry only a row count: every cursor and
    // data operation is refused with a general-error RURException.
    class RURRowCountResult : public IResult
    {
    public:
        RURRowCountResult();

        ~RURRowCountResult() override;

        using IResult::GetRowCount;
        using IResult::RetrieveData;

        // "FuncNotSupported".
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<IBulkProcessor*>& in_bulkProcessors) override;

        void CloseCursor() override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;

        // "CellmarkingNotSupported".
        void MarkCell(vireo_uint16 in_column) override;

        ResultType GetResultType() override;

        // Null: a count has no columns.
        IColumns* GetSelectColumns() override;

        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;
        void SetCursorType(RURCursorType in_cursorType) override;
        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;
        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;
    };
}
}

#endif
