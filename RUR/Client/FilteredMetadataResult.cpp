/*
 * Presents the rows of a metadata source as a forward-only result set, filtered here if asked for.
 * The constructor takes over the source, the output columns and the filters. Move then advances
 * the source until a row passes the filters, and RetrieveData reads single columns of that row.
 * The row position is held by the source alone, so whatever moves the source also changes what
 * RetrieveData returns. Derived columns go through GetDerivedMetadata, where a subclass can supply
 * its own answer.
 */
#include "RUR/FilteredMetadataResult.h"

#include "ColumnErrors.h"
#include "ResultErrors.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The sort-direction column of the statistics result.
        const vireo_uint16 STATISTICS_ASC_OR_DESC_COLUMN = 9;
    }

    // Wraps the raw pointer at once, so the source has an owner before anything can throw.
    FilteredMetadataResult::FilteredMetadataResult(
        RURMetadataSource* in_source, std::vector<RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RURMetadataFilter*>& io_filters, Support::ILogger* in_log, bool in_isFiltering) :
        FilteredMetadataResult(Support::AutoPtr<RURMetadataSource>(in_source), io_outputColumns,
                               io_filters, in_log, in_isFiltering)
    {
    }

    FilteredMetadataResult::FilteredMetadataResult(
        Support::AutoPtr<RURMetadataSource> in_source,
        std::vector<RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RURMetadataFilter*>& io_filters, Support::ILogger* in_log, bool in_isFiltering) :
        m_rawData(in_source),
        m_log(in_log),
        m_selectColumns(&m_outputColumns, &m_customColumns),
        m_isSqlStatistics(false),
        m_isFiltering(in_isFiltering)
    {
        try
        {
            // Checked before the swaps, so on this refusal both lists are still as the caller
            // passed them.
            if (m_rawData.IsNull())
            {
                ResultErrors::ThrowRefusal(L"MetadataSourceNotFound");
            }
            if (m_isFiltering)
            {
                // Has to precede the swap below, which takes the filters out of io_filters. The
                // source only gets to see them; Move still applies each filter itself.
                m_rawData->PassdownFilters(io_filters);
            }
            // Swapping cannot throw, so no pointer is ever owned twice or by
            // nobody.
            static_cast<std::vector<RUROutputMetadataColumn*>&>(m_outputColumns)
                .swap(io_outputColumns);
            static_cast<std::vector<RURMetadataFilter*>&>(m_filters).swap(io_filters);
            m_rawData->GetCustomColumns(m_customColumns);
        }
        catch (...)
        {
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
    }

    FilteredMetadataResult::~FilteredMetadataResult()
    {
    }

    void FilteredMetadataResult::SetIsSqlStatistics(bool in_isSqlStatistics)
    {
        m_isSqlStatistics = in_isSqlStatistics;
    }

    vireo_uint32 FilteredMetadataResult::BulkFetch(
        vireo_uint32 /* in_rowsetSize */, const std::vector<IBulkProcessor*>& /* in_bulkProcessors */)
    {
        ResultErrors::ThrowRefusal(L"FuncNotSupported");
    }

    void FilteredMetadataResult::CloseCursor()
    {
        m_rawData->CloseCursor();
    }

    void FilteredMetadataResult::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        if (in_column >= m_dataNeeded.size())
        {
            // Grows on demand: a first call for column 4 makes five entries, with columns 0 to 3
            // not needed.
            m_dataNeeded.resize(static_cast<std::size_t>(in_column) + 1, 0);
        }
        m_dataNeeded[in_column] = in_dataNeeded ? 1 : 0;
    }

    bool FilteredMetadataResult::GetDataNeeded(vireo_uint16 in_column)
    {
        // A column that was never set lies past the end or holds 0, and counts as not needed in
        // both cases.
        return (in_column < m_dataNeeded.size()) && (0 != m_dataNeeded[in_column]);
    }

    bool FilteredMetadataResult::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                                              vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT_MSG(!m_rawData.IsNull(), "m_rawData");
        // Tested before the column lists, so for statistics this column is null whatever the
        // source holds. Indexes start at 0, which makes it the tenth column.
        if (m_isSqlStatistics && (STATISTICS_ASC_OR_DESC_COLUMN == in_column))
        {
            return WriteNull(io_data);
        }
        const std::size_t outputCount = m_outputColumns.size();
        if (in_column < outputCount)
        {
            const RUROutputMetadataColumn& column = *m_outputColumns[in_column];
            if (MDD_NONE == column.m_derivedColumnID)
            {
                return m_rawData->GetMetadata(column.m_columnTag, io_data, in_offset, in_maxSize);
            }
            return GetDerivedMetadata(column.m_derivedColumnID, io_data, in_offset, in_maxSize);
        }
        // Custom columns are numbered on from the output columns. With 5 output and 2 custom
        // columns, index 4 is the last output column, 6 is custom column 1, and 7 is refused.
        const std::size_t custom = in_column - outputCount;
        if (custom < m_customColumns.size())
        {
            return m_rawData->GetCustomMetadata(m_customColumns[custom]->m_customColumnID, io_data,
                                                in_offset, in_maxSize);
        }
        ColumnErrors::ThrowInvalidColumnNum(in_column);
    }

    void FilteredMetadataResult::MarkCell(vireo_uint16 /* in_column */)
    {
        ResultErrors::ThrowRefusal(L"CellmarkingNotSupported");
    }

    ResultType FilteredMetadataResult::GetResultType()
    {
        return RESULT_SET;
    }

    bool FilteredMetadataResult::HasRowCount()
    {
        vireo_uint64 discarded = 0;
        return GetRowCount(discarded);
    }

    bool FilteredMetadataResult::GetRowCount(vireo_uint64& out_rowCount)
    {
        // The source counts its rows before the filters here drop some, so its number could be too
        // high.
        if (m_isFiltering && !m_filters.empty())
        {
            return false;
        }
        const vireo_int32 count = m_rawData->GetRowCount();
        // Written even when the source answers -1 for an unknown count, which then appears as the
        // largest 64-bit value. Callers may use it only when the method returns true.
        out_rowCount = static_cast<vireo_uint64>(static_cast<vireo_int64>(count));
        return -1 != count;
    }

    IColumns* FilteredMetadataResult::GetSelectColumns()
    {
        return &m_selectColumns;
    }

    bool FilteredMetadataResult::IsBulkFetchSupported(std::set<vireo_uint32>& /* io_columns */)
    {
        // Matches BulkFetch, which refuses every call.
        return false;
    }

    void FilteredMetadataResult::SetCursorType(RURCursorType in_cursorType)
    {
        if (RUR_FORWARD_ONLY != in_cursorType)
        {
            ResultErrors::ThrowRefusal(L"CursorTypeNotSupported",
                                       static_cast<vireo_int32>(in_cursorType));
        }
    }

    void FilteredMetadataResult::SetFetchRowsetSize(vireo_uint32 /* in_rowsetSize */)
    {
    }

    bool FilteredMetadataResult::Move(RURDirection in_direction, vireo_int32 in_offset)
    {
        if (!m_isFiltering)
        {
            return m_rawData->Move(in_direction, in_offset);
        }
        // Repeats the same move for each rejected row. Stepping forward over three rows of which
        // only the third passes takes three moves of the source within one call.
        while (m_rawData->Move(in_direction, in_offset))
        {
            if (PassesFilters())
            {
                return true;
            }
        }
        return false;
    }

    bool FilteredMetadataResult::GetDerivedMetadata(RURDerivedMetadataColumnID in_derivedColumnID,
                                                    Support::SqlData* io_data,
                                                    vireo_int32 /* in_offset */,
                                                    vireo_int32 /* in_maxSize */)
    {
        // The only derived ID known at this level is MDD_NULL; others need a subclass that
        // overrides this method.
        VIREO_ASSERT_MSG(MDD_NULL == in_derivedColumnID, "Invalid enum value %lld",
                         static_cast<long long>(in_derivedColumnID));
        return WriteNull(io_data);
    }

    bool FilteredMetadataResult::WriteNull(Support::SqlData* io_data)
    {
        VIREO_ASSERT(io_data);
        io_data->SetNull(true);
        return false;
    }

    bool FilteredMetadataResult::PassesFilters()
    {
        for (RURMetadataFilter* filter : m_filters)
        {
            // Loads the value into the filter's own buffer, which must happen before Filter judges
            // it. The whole value is fetched, so the test never sees a truncated one.
            m_rawData->GetMetadata(filter->GetTag(), filter->GetSqlData(), 0,
                                   IResult::RETRIEVE_ALL_DATA);
            // The filters are joined by AND, and the first refusal skips the rest. With no filters
            // every row passes.
            if (!filter->Filter())
            {
                return false;
            }
        }
        return true;
    }
}
}
