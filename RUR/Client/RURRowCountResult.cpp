/*
 * Answers the result interface for a statement that yields a number of rows instead of rows. Calls
 * that need a cursor, columns or cell data end in ResultErrors::ThrowRefusal, while the three
 * questions about the result itself get plain answers: ROW_COUNT, a null column list and no bulk
 * fetch. A caller is therefore expected to ask GetResultType first and to leave the cursor calls
 * alone when it gets ROW_COUNT.
 */
#include "RUR/RURRowCountResult.h"

#include "ResultErrors.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const wchar_t* const NOT_ON_ROW_COUNT =
            L"CannotPerformCursorOrDataRetrievalOperationOnRowCountResult";
    }

    RURRowCountResult::RURRowCountResult()
    {
    }

    RURRowCountResult::~RURRowCountResult()
    {
    }

    vireo_uint32 RURRowCountResult::BulkFetch(
        vireo_uint32 /* in_rowsetSize */,
        const std::vector<IBulkProcessor*>& /* in_bulkProcessors */)
    {
        ResultErrors::ThrowRefusal(L"FuncNotSupported");
    }

    void RURRowCountResult::CloseCursor()
    {
        // Closing is refused like the other cursor calls, so clean-up code shared with result sets
        // has to look at the result type first.
        ResultErrors::ThrowRefusal(NOT_ON_ROW_COUNT);
    }

    void RURRowCountResult::SetDataNeeded(vireo_uint16 /* in_column */, bool /* in_dataNeeded */)
    {
        ResultErrors::ThrowRefusal(NOT_ON_ROW_COUNT);
    }

    bool RURRowCountResult::GetDataNeeded(vireo_uint16 /* in_column */)
    {
        // No return follows in the bool methods: they count on ThrowRefusal leaving by exception.
        ResultErrors::ThrowRefusal(NOT_ON_ROW_COUNT);
    }

    bool RURRowCountResult::RetrieveData(vireo_uint16 /* in_column */,
                                         Support::SqlData* /* io_data */,
                                         vireo_int32 /* in_offset */, vireo_int32 /* in_maxSize */)
    {
        ResultErrors::ThrowRefusal(NOT_ON_ROW_COUNT);
    }

    void RURRowCountResult::MarkCell(vireo_uint16 /* in_column */)
    {
        ResultErrors::ThrowRefusal(L"CellmarkingNotSupported");
    }

    ResultType RURRowCountResult::GetResultType()
    {
        return ROW_COUNT;
    }

    IColumns* RURRowCountResult::GetSelectColumns()
    {
        // Null means that there are no columns, so callers must test the pointer before they use
        // it.
        return nullptr;
    }

    bool RURRowCountResult::IsBulkFetchSupported(std::set<vireo_uint32>& /* io_columns */)
    {
        return false;
    }

    void RURRowCountResult::SetCursorType(RURCursorType /* in_cursorType */)
    {
        ResultErrors::ThrowRefusal(NOT_ON_ROW_COUNT);
    }

    void RURRowCountResult::SetFetchRowsetSize(vireo_uint32 /* in_rowsetSize */)
    {
        ResultErrors::ThrowRefusal(NOT_ON_ROW_COUNT);
    }

    bool RURRowCountResult::Move(RURDirection /* in_direction */, vireo_int32 /* in_offset */)
    {
        ResultErrors::ThrowRefusal(NOT_ON_ROW_COUNT);
    }
}
}
