#ifndef VIREO_SQLENGINE_ETDOSEARCHEDUPDATE_H
#define VIREO_SQLENGINE_ETDOSEARCHEDUPDATE_H

#include <vector>

#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/Executor/ETree/Statement/ETStoreAssignment.h"
#include "SQLEngine/Executor/ETree/Statement/ETTargetRowKeys.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IResult;
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class ETBooleanExpr;
    class ETMemoryManager;
    class ETNode;
    class ETSetClauseList;
    class ETTemporaryTable;
    class ETUpdatableRelationalExpr;

    // A searched UPDATE: every parameter set scans the target from its first
    // row and writes the SET values into the rows whose condition is TRUE.
    // Every SET value of a row is computed from the row as it was: all are
    // read before the first is written. Where the condition or the values
    // read the target table, or a value may not fit its column
    // (m_reading.m_collectFirst), the qualifying rows and their new values
    // are all collected first (the values in a temporary table that spills)
    // and then written, so that nothing reads a changed row and an overlong
    // value fails the statement before any row changes. An upsert that
    // changed no row appends one with the SET values and the other columns'
    // defaults.
    class ETDoSearchedUpdate
    {
    public:
        struct Params
        {
            Params() : m_isUpsert(false), m_coalesceParameterSets(false)
            {
            }

            Support::AutoPtr<ETUpdatableRelationalExpr> m_target;
            // Read while the operation is built; stays here.
            Support::AutoPtr<RUR::IColumns> m_targetColumns;
            Support::AutoPtr<ETSetClauseList> m_setClauses;
            Support::AutoPtr<ETBooleanExpr> m_condition;
            Support::AutoPtr<ETMemoryManager> m_memoryManager;
            bool m_isUpsert;
            bool m_coalesceParameterSets;
            std::vector<vireo_uint16> m_requestedColumns;
            ETDMLBatch::TargetReading m_reading;
        };

        // Takes the owned parts (not the column descriptions) out of the
        // parameters and builds one request per assigned column. A missing
        // part, a requested column out of range or a clause naming a column
        // the target does not have raises SEInvalidArgumentException.
        explicit ETDoSearchedUpdate(Params& io_params);

        ~ETDoSearchedUpdate();

        // Opens the target and, when coalescing, the batch.
        void DoBeginExecution(vireo_uint32 in_numParamSets);

        // A SET value longer than its bounded character or binary column, or
        // one the store reports truncated, raises SE_ERR_RIGHT_DATA_TRUNCATION
        // with ROW_NUMBER_UNKNOWN and the clause's 1-based position in the
        // SET list; a row's values are all checked before it is written.
        Support::AutoPtr<RUR::IResult> DoExecuteCurrentParamSet();

        // The target must be open (assertion "in_relationalExpr.IsOpen()").
        Support::AutoPtr<RUR::IResult> DoEndExecution();

        // The rows the last set changed, or 1 for an upsert that appended.
        vireo_uint64 GetRowCount() const
        {
            return m_rowCount;
        }

        // 0 the target, 1 the SET clause list, 2 the condition; another
        // index raises SEInvalidArgumentException.
        vireo_uint32 GetChildCount() const
        {
            return 3;
        }

        ETNode* GetChild(vireo_uint32 in_index);

        ETBooleanExpr* GetUpdateCond() const
        {
            return m_updateCond.Get();
        }

    private:
        ETDoSearchedUpdate(const ETDoSearchedUpdate&) = delete;
        ETDoSearchedUpdate& operator=(const ETDoSearchedUpdate&) = delete;

        void BuildDataRequests(const RUR::IColumns& in_columns);

        // The qualifying rows of the reset target, then the upsert's row.
        void UpdateRows();

        // The SET values into the current row: those held whole are read
        // first, then everything is written.
        void UpdateCurrentRow();

        // The qualifying rows' keys and values first, then the changes.
        void CollectThenUpdateRows();

        // Appends the current row's SET values to m_values.
        void CollectCurrentValues();

        // The values m_values stands on into the current row.
        void WriteCollectedValues();

        // m_values and its columns, made for the first set that collects.
        void MakeValuesTable();

        // The defaults of the columns no clause assigns.
        void WriteDefaultValuesForUpsert();

        Support::AutoPtr<ETUpdatableRelationalExpr> m_target;
        Support::AutoPtr<ETSetClauseList> m_setClauses;
        Support::AutoPtr<ETBooleanExpr> m_updateCond;
        Support::AutoPtr<ETMemoryManager> m_memoryManager;
        const bool m_coalesceParameterSets;
        const std::vector<vireo_uint16> m_requestedColumns;
        bool m_hasCondition;
        // One slot per target column; a request only where a clause assigns.
        std::vector<Support::AutoPtr<Support::DataRequest>> m_dataRequests;
        vireo_uint64 m_rowCount;
        bool m_hasBegun;
        const bool m_isUpsert;
        std::vector<vireo_uint16> m_defaultColumns;
        // Per target column: what it takes of a value.
        std::vector<ETStoreAssignment> m_assignments;
        const bool m_collectFirst;
        const bool m_valuesReadRow;
        const RURExtExecutorContext* m_context;
        ETTargetRowKeys m_rowKeys;
        // Collecting: one column per clause, in the assigned column's type.
        Support::AutoPtr<RUR::RURResultSetColumns> m_valueColumns;
        Support::AutoPtr<ETTemporaryTable> m_values;
        // Collecting: per clause, whether its value was DEFAULT, which a
        // keyword or a parameter is for every row of a set alike.
        std::vector<char> m_clauseIsDefault;
    };
}
}

#endif
