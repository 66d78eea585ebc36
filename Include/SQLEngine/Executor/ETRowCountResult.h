#ifndef VIREO_SQLENGINE_ETROWCOUNTRESULT_H
#define VIREO_SQLENGINE_ETROWCOUNTRESULT_H

#include <utility>
#include <vector>

#include "RUR/IResults.h"
#include "SQLEngine/Executor/ETResult.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class ExecutedSQLInfo;
}

namespace SQLEngine
{
    // The row counts of one execution of a row-count statement: at once the
    // collection of results and every result in it, the collection's cursor
    // choosing whose count the result reports. Counts are collected one per
    // parameter set, then the result is frozen and only read: one count per
    // set that has an outcome, or (aggregated) one summed count.
    class ETRowCountResult : public ETResult, public RUR::IResults
    {
    public:
        enum State
        {
            // Not executed, failed, or erased.
            UNKNOWN = 0,
            HAS_ROW_COUNT = 1,
            // Executed, but the statement tells no count.
            NO_ROW_COUNT = 2
        };

        // in_numParamSets records, each UNKNOWN. The information is not
        // owned and must outlive the result.
        ETRowCountResult(vireo_uint32 in_numParamSets, bool in_aggregateRowCounts,
                         const RUR::ExecutedSQLInfo& in_executedSQLInfo);

        ~ETRowCountResult() override;

        // Records set in_parameterSet's (from 0) count, or that it has none.
        // Frozen: SEInvalidOperationException "AddRowCount".
        void AddRowCount(vireo_uint32 in_parameterSet, vireo_uint64 in_rowCount, bool in_hasRowCount);

        // Forgets set in_parameterSet's outcome (a set that failed). Frozen:
        // SEInvalidOperationException "EraseRowCount".
        void EraseRowCount(vireo_uint32 in_parameterSet);

        // Ends the collecting phase: sums the counts when aggregating (no
        // count when a set has none or the sum overflows 64 bits), else
        // moves the cursor onto the first set with an outcome. Once only.
        void Freeze();

        // Nothing to close.
        void CloseCursor() override;

        // A count has no cells: these raise SEInvalidOperationException
        // naming themselves.
        using RUR::IResult::RetrieveData;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        void MarkCell(vireo_uint16 in_column) override;
        void SetCursorType(RUR::RURCursorType in_cursorType) override;
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        // ROW_COUNT.
        RUR::ResultType GetResultType() override;

        // Whether the current result has a count, and the count; out is
        // untouched without one.
        using RUR::IResult::GetRowCount;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool HasRowCount() override;

        // No columns: null.
        RUR::IColumns* GetSelectColumns() override;

        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        ETRowCountResult* GetAsRowCountResult() override;

        // This object while the cursor is on a result, else null.
        RUR::IResult* GetCurrentResult() override;

        // Per set: the current set's number (from 1). Aggregated: false.
        bool GetSourceParameterSet(vireo_uint32& out_paramSet) const override;

        // Aggregated 1, else the sets with an outcome. Not frozen yet:
        // SEInvalidOperationException "GetResultsCount".
        vireo_uint16 GetResultsCount() override;

        // Not frozen yet: SEInvalidOperationException "Next".
        bool Next() override;

        // Back to the first result, in either phase.
        void Reset() override;

    private:
        typedef std::pair<State, vireo_uint64> Record;

        ETRowCountResult(const ETRowCountResult&) = delete;
        ETRowCountResult& operator=(const ETRowCountResult&) = delete;

        // Moves the cursor forward onto the first record with an outcome,
        // or to the end; never backwards.
        void SkipUnknownRecords();

        const RUR::ExecutedSQLInfo& m_executedSQLInfo;
        const bool m_aggregateRowCounts;
        std::vector<Record> m_rowCounts;
        vireo_uint32 m_currentResult;
        vireo_uint64 m_totalRowCount;
        vireo_int64 m_resultsCount;
        bool m_hasTotalRowCount;
        bool m_isFrozen;
    };
}
}

#endif
