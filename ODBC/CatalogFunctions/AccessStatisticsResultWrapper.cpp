/*
 * Wraps the result of a statistics query and passes nearly every call straight to it, so cursor
 * state, row counts and column metadata are those of the wrapped result. The exception is
 * RetrieveData, which answers ASC_OR_DESC with null by itself and does not ask the wrapped result
 * for that column. The wrapper keeps no state but the pointer to that result.
 */
#include "ODBC/AccessStatisticsResultWrapper.h"

#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
namespace
{
    // ASC_OR_DESC, 0-based, in the ODBC 3 SQLStatistics result.
    const vireo_uint16 ASC_OR_DESC_COLUMN = 9;
}

    // The wrapped result is held in m_result for as long as the wrapper lives. It must not be
    // null, because the methods below dereference it without a check of their own.
    AccessStatisticsResultWrapper::AccessStatisticsResultWrapper(
        Support::AutoPtr<RUR::IResult> in_result) :
        m_result(in_result)
    {
        VIREO_ASSERT(!m_result.IsNull());
    }

    AccessStatisticsResultWrapper::~AccessStatisticsResultWrapper()
    {
    }

    vireo_uint32 AccessStatisticsResultWrapper::BulkFetch(
        vireo_uint32 in_rowsetSize, const std::vector<RUR::IBulkProcessor*>& in_bulkProcessors)
    {
        return m_result->BulkFetch(in_rowsetSize, in_bulkProcessors);
    }

    void AccessStatisticsResultWrapper::CloseCursor()
    {
        m_result->CloseCursor();
    }

    void AccessStatisticsResultWrapper::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_result->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool AccessStatisticsResultWrapper::GetDataNeeded(vireo_uint16 in_column)
    {
        return m_result->GetDataNeeded(in_column);
    }

    // Column numbers count from 0 here, so 9 is the tenth column of SQLStatistics. For it the cell
    // is set to null and false is returned at once; in_offset and in_maxSize play no part, as a
    // null has no data to cut into pieces. Columns such as 8 or 10 go to the wrapped result with
    // the arguments unchanged.
    bool AccessStatisticsResultWrapper::RetrieveData(vireo_uint16 in_column,
                                                     Support::SqlData* io_data,
                                                     vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (ASC_OR_DESC_COLUMN == in_column)
        {
            io_data->SetNull(true);
            return false;
        }
        return m_result->RetrieveData(in_column, io_data, in_offset, in_maxSize);
    }

    void AccessStatisticsResultWrapper::MarkCell(vireo_uint16 in_column)
    {
        m_result->MarkCell(in_column);
    }

    RUR::ResultType AccessStatisticsResultWrapper::GetResultType()
    {
        return m_result->GetResultType();
    }

    bool AccessStatisticsResultWrapper::HasRowCount()
    {
        return m_result->HasRowCount();
    }

    bool AccessStatisticsResultWrapper::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_result->GetRowCount(out_rowCount);
    }

    RUR::IColumns* AccessStatisticsResultWrapper::GetSelectColumns()
    {
        return m_result->GetSelectColumns();
    }

    bool AccessStatisticsResultWrapper::IsBulkFetchSupported(std::set<vireo_uint32>& io_columns)
    {
        return m_result->IsBulkFetchSupported(io_columns);
    }

    void AccessStatisticsResultWrapper::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        m_result->SetCursorType(in_cursorType);
    }

    void AccessStatisticsResultWrapper::SetFetchRowsetSize(vireo_uint32 in_rowsetSize)
    {
        m_result->SetFetchRowsetSize(in_rowsetSize);
    }

    bool AccessStatisticsResultWrapper::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        return m_result->Move(in_direction, in_offset);
    }
}
}
