#ifndef VIREO_RUR_FILTEREDMETADATARESULT_H
#define VIREO_RUR_FILTEREDMETADATARESULT_H

#include <vector>

#include "RUR/IResult.h"
#include "RUR/RURCustomMetadataColumn.h"
#include "RUR/RURDerivedMetadataColumnID.h"
#include "RUR/RURMetadataColumns.h"
#include "RUR/RURMetadataFilter.h"
#include "RUR/RURMetadataSource.h"
#include "RUR/RUROutputMetadataColumn.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace RUR
{
    // A catalog result over a driver's metadata source: each output column
    // reads the source's value of its tag (or a value the result derives),
    // the source's custom columns follow the output columns, and while
    // filtering is on only the rows that pass every remaining filter are
    // shown. Owns the source (from the first line of construction, also
    // when construction fails), the columns and the remaining filters; the
    // filters the source takes in PassdownFilters are the source's.
    class FilteredMetadataResult : public IResult
    {
    public:
        // Without a source: "MetadataSourceNotFound". With filtering on, the
        // source is offered the filters first; the result then takes the
        // columns and the filters left, and both vectors are empty. On a
        // refusal before that the vectors are as given.
        FilteredMetadataResult(RURMetadataSource* in_source,
                               std::vector<RUROutputMetadataColumn*>& io_outputColumns,
                               std::vector<RURMetadataFilter*>& io_filters, Support::ILogger* in_log,
                               bool in_isFiltering);

        FilteredMetadataResult(Support::AutoPtr<RURMetadataSource> in_source,
                               std::vector<RUROutputMetadataColumn*>& io_outputColumns,
                               std::vector<RURMetadataFilter*>& io_filters, Support::ILogger* in_log,
                               bool in_isFiltering);

        ~FilteredMetadataResult() override;

        using IResult::GetRowCount;
        using IResult::RetrieveData;

        // The statistics result has no sort direction to show: its column 9
        // then reads NULL.
        void SetIsSqlStatistics(bool in_isSqlStatistics);

        // "FuncNotSupported".
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<IBulkProcessor*>& in_bulkProcessors) override;

        void CloseCursor() override;

        // A column beyond the flags grows them to the column plus one.
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        // A number at or past the column count: BadColumnException
        // "InvalidColumnNum" with the number.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;

        // "CellmarkingNotSupported".
        void MarkCell(vireo_uint16 in_column) override;

        ResultType GetResultType() override;

        bool HasRowCount() override;

        // Unknown while a filter remains; else the source's count.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        IColumns* GetSelectColumns() override;

        // False; the set is left alone.
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;

        // RUR_FORWARD_ONLY only ("CursorTypeNotSupported").
        void SetCursorType(RURCursorType in_cursorType) override;

        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;

        // The direction and offset go to the source unchanged.
        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;

        // The value of a column the result derives itself: MDD_NULL is
        // NULL; any other ID fails an assertion.
        virtual bool GetDerivedMetadata(RURDerivedMetadataColumnID in_derivedColumnID,
                                        Support::SqlData* io_data, vireo_int32 in_offset,
                                        vireo_int32 in_maxSize);

    protected:
        // Sets the holder's NULL flag; false.
        static bool WriteNull(Support::SqlData* io_data);

    private:
        FilteredMetadataResult(const FilteredMetadataResult&) = delete;
        FilteredMetadataResult& operator=(const FilteredMetadataResult&) = delete;

        // Every remaining filter, in order, until the first refusal.
        bool PassesFilters();

        // First, so that it is destroyed whatever construction leaves undone.
        Support::AutoPtr<RURMetadataSource> m_rawData;
        Support::AutoVector<RUROutputMetadataColumn> m_outputColumns;
        Support::AutoVector<RURCustomMetadataColumn> m_customColumns;
        Support::AutoVector<RURMetadataFilter> m_filters;
        [[maybe_unused]] Support::ILogger* m_log;
        std::vector<vireo_uint8> m_dataNeeded;
        RURMetadataColumns m_selectColumns;
        bool m_isSqlStatistics;
        bool m_isFiltering;
    };
}
}

#endif
