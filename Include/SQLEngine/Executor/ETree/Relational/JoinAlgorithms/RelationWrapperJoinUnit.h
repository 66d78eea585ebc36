#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_RELATIONWRAPPERJOINUNIT_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_RELATIONWRAPPERJOINUNIT_H

#include <atomic>
#include <map>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IMasterJoinUnit.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IMemoryContext;
    class ITemporaryTable;
}
namespace SQLEngine
{
    class ETRelationalExpr;
    class FileRowTracker;
    class RURExtDataEngineContext;

    // The master unit of the nested block join: the master relation read
    // row by row, once per block (a pass). For a full outer join the rows'
    // matches are kept across passes in a FileRowTracker by row number, and
    // the relation's needed columns are copied once per OpenRelation into a
    // temporary table that every pass reads, so that row numbers stay the
    // same; with no needed column there is no table, the relation is rewound
    // each pass and its columns read as NULL. The relation is borrowed.
    class RelationWrapperJoinUnit : public IMasterJoinUnit
    {
    public:
        RelationWrapperJoinUnit(const RUR::IMemoryContext& in_memoryContext,
                                RURExtDataEngineContext& in_dataEngineContext, ETRelationalExpr& in_relation,
                                bool in_isFullOuter, const std::atomic<bool>& in_isCanceled);

        ~RelationWrapperJoinUnit() override;

        // From the relation, or in a full outer join from the table
        // (assertion "it != m_columnIndexMap.end()" for a column not needed).
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // Nothing: the unit lives across passes.
        void Close() override;

        bool MoveToNextRow() override;

        // The current row's bit, in a full outer join.
        void Match() override;

        // Null: the block unit offers every row.
        IRowView* GetRow() override;

        // Opens the relation; in a full outer join a new tracker and the
        // table, filled while the cancel flag stays clear ("OperationCanceled"
        // before a row otherwise).
        void OpenRelation();

        // The start of a new pass; the tracker keeps its bits.
        void ResetRelation();

        // A new pass with every row unmatched again.
        void Reset();

        // Closes the relation and deletes the tracker and the table.
        void CloseRelation();

        // In a full outer join, whether the current row never matched;
        // otherwise SEInvalidArgumentException.
        bool IsCurRowUnmatched() const;

        // 4096 (the tracker's page) for a full outer join, else 0.
        vireo_uint64 GetRequiredMemory() const;

        // Takes what is still missing of the requirement, once.
        vireo_uint64 AssignMemory(vireo_uint64 in_bytes);

        // The current row's number within the pass; -1 before the first.
        vireo_int64 GetRowIndex() const
        {
            return m_rowIndex;
        }

    private:
        bool IsTableMode() const;

        void WriteDataToTempTable();

        bool MoveRelation(vireo_int32 in_offset);

        const RUR::IMemoryContext& m_memoryContext;
        RURExtDataEngineContext& m_dataEngineContext;
        ETRelationalExpr& m_relation;
        vireo_int64 m_rowIndex;
        Support::AutoPtr<FileRowTracker> m_tracker;
        bool m_isFullOuter;
        bool m_isReset;
        vireo_uint64 m_assignedMemory;
        vireo_uint64 m_requiredMemory;
        Support::AutoPtr<RUR::ITemporaryTable> m_tempTable;
        Support::AutoPtr<RUR::IColumns> m_columns;
        const std::atomic<bool>& m_isCanceled;
        std::map<vireo_uint16, vireo_uint16> m_columnIndexMap;
    };
}
}

#endif
