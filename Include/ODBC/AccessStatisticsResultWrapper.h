#ifndef VIREO_ODBC_ACCESSSTATISTICSRESULTWRAPPER_H
#define VIREO_ODBC_ACCESSSTATISTICSRESULTWRAPPER_H

#include <set>
#include <vector>

#include "RUR/IResult.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace ODBC
{
    // A result in the ODBC 3 SQLStatistics layout whose ASC_OR_DESC column
    // (the tenth, index 9) reads NULL on every row; everything else is the
    // wrapped result's. Owns the wrapped result alone and deletes it with
    // itself. Not part of the catalog flow: a building block for drivers
    // whose statistics cannot tell the sort order.
    class AccessStatisticsResultWrapper : public RUR::IResult
    {
    public:
        // Takes the result over; the holder passed in is left empty. A null
        // result is an assertion failure.
        explicit AccessStatisticsResultWrapper(Support::AutoPtr<RUR::IResult> in_result);

        ~AccessStatisticsResultWrapper() override;

        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<RUR::IBulkProcessor*>& in_bulkProcessors) override;

        void CloseCursor() override;

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        // Index 9 is marked NULL with nothing more to read, without asking
        // the wrapped result. The 64-bit form keeps its default, which comes
        // here.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxSize) override;
        using RUR::IResult::RetrieveData;

        void MarkCell(vireo_uint16 in_column) override;

        RUR::ResultType GetResultType() override;

        bool HasRowCount() override;

        using RUR::IResult::GetRowCount;
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        RUR::IColumns* GetSelectColumns() override;

        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;

        void SetCursorType(RUR::RURCursorType in_cursorType) override;

        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;

        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        Support::AutoPtr<RUR::IResult> m_result;

        AccessStatisticsResultWrapper(const AccessStatisticsResultWrapper&) = delete;
        AccessStatisticsResultWrapper& operator=(const AccessStatisticsResultWrapper&) = delete;
    };
}
}

#endif
