#ifndef VIREO_SQLENGINE_ETQUERYRESULT_H
#define VIREO_SQLENGINE_ETQUERYRESULT_H

#include <vector>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETResultSet;

    // The result sets of a query run once per parameter set, handed over
    // either as one result per set (separate) or as one result whose rows
    // are those of every set in turn (coalesced). In the coalesced mode the
    // object itself is that result; its IResult face serves only that mode
    // and asserts it. All result sets have equal columns.
    class ETQueryResult : public RUR::IResults, private RUR::IResult
    {
    public:
        explicit ETQueryResult(bool in_coalesceResultsets);

        // Destroys the result sets in the order they were added.
        ~ETQueryResult() override;

        // Takes the result set of parameter set in_paramSet (from 1; 0 for
        // none) over. A null one, or one whose columns differ from the first
        // one's, raises SEInvalidArgumentException; the 65,535th raises
        // SEInvalidOperationException "AddResult". Unchanged on failure.
        void AddResult(Support::AutoPtr<ETResultSet> in_resultSet, vireo_uint32 in_paramSet);

        // Separate: the result set at the position. Coalesced: this object's
        // result at position 0. Null past the end and with no result.
        RUR::IResult* GetCurrentResult() override;

        // Separate: the current result's set. Coalesced: the one result's
        // set, false with two or more. False for set number 0.
        bool GetSourceParameterSet(vireo_uint32& out_paramSet) const override;

        // 0 with no result; 1 coalesced; else one per result.
        vireo_uint16 GetResultsCount() override;

        bool Next() override;

        void Reset() override;

    private:
        // One parameter set that ran; its result set may have no rows.
        struct Result
        {
            // A null result set raises SEInvalidArgumentException.
            Result(Support::AutoPtr<ETResultSet> in_resultSet, vireo_uint32 in_paramSet);

            Support::AutoPtr<ETResultSet> m_resultSet;
            vireo_uint32 m_paramSet;
        };

        ETQueryResult(const ETQueryResult&) = delete;
        ETQueryResult& operator=(const ETQueryResult&) = delete;

        // The coalesced result.
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<RUR::IBulkProcessor*>& in_bulkProcessors) override;
        void CloseCursor() override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        using RUR::IResult::RetrieveData;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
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
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        // Column count, then each column's type, against the first result.
        void ValidateMetadataEqual(ETResultSet& in_resultSet) const;

        std::vector<Result> m_results;
        vireo_uint32 m_index;
        const bool m_coalesceResultsets;
    };
}
}

#endif
