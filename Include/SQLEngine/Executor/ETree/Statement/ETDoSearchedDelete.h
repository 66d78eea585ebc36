#ifndef VIREO_SQLENGINE_ETDOSEARCHEDDELETE_H
#define VIREO_SQLENGINE_ETDOSEARCHEDDELETE_H

#include <vector>

#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/Executor/ETree/Statement/ETTargetRowKeys.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IResult;
}

namespace SQLEngine
{
    class ETBooleanExpr;
    class ETMemoryManager;
    class ETNode;
    class ETUpdatableRelationalExpr;

    // A searched DELETE: every parameter set scans the target from its first
    // row and deletes the rows whose condition is TRUE (FALSE and UNKNOWN
    // keep the row). Without WHERE (the condition ETBooleanTrue) it deletes
    // every row and never opens the condition. A condition that reads the
    // target table (m_reading.m_collectFirst) is evaluated for every row
    // before the first is deleted, so that it sees the table as it was.
    class ETDoSearchedDelete
    {
    public:
        struct Params
        {
            Params() : m_coalesceParameterSets(false)
            {
            }

            Support::AutoPtr<ETUpdatableRelationalExpr> m_target;
            Support::AutoPtr<ETBooleanExpr> m_condition;
            Support::AutoPtr<ETMemoryManager> m_memoryManager;
            bool m_coalesceParameterSets;
            std::vector<vireo_uint16> m_requestedColumns;
            ETDMLBatch::TargetReading m_reading;
        };

        // Takes the owned parts out of the parameters. A missing part or a
        // requested column out of range raises SEInvalidArgumentException.
        explicit ETDoSearchedDelete(Params& io_params);

        ~ETDoSearchedDelete();

        // Opens the target and, when coalescing, the batch.
        void DoBeginExecution(vireo_uint32 in_numParamSets);

        Support::AutoPtr<RUR::IResult> DoExecuteCurrentParamSet();

        // The target must be open (assertion "in_relationalExpr.IsOpen()").
        Support::AutoPtr<RUR::IResult> DoEndExecution();

        // The rows the last set deleted.
        vireo_uint64 GetRowCount() const
        {
            return m_rowCount;
        }

        // 0 the target, 1 the condition; another index raises
        // SEInvalidArgumentException.
        vireo_uint32 GetChildCount() const
        {
            return 2;
        }

        ETNode* GetChild(vireo_uint32 in_index);

        ETBooleanExpr* GetDeleteCond() const
        {
            return m_deleteCond.Get();
        }

    private:
        ETDoSearchedDelete(const ETDoSearchedDelete&) = delete;
        ETDoSearchedDelete& operator=(const ETDoSearchedDelete&) = delete;

        // Deletes the qualifying rows of the reset target.
        void DeleteRows();

        Support::AutoPtr<ETUpdatableRelationalExpr> m_target;
        Support::AutoPtr<ETBooleanExpr> m_deleteCond;
        Support::AutoPtr<ETMemoryManager> m_memoryManager;
        const bool m_coalesceParameterSets;
        const std::vector<vireo_uint16> m_requestedColumns;
        bool m_hasCondition;
        vireo_uint64 m_rowCount;
        bool m_hasBegun;
        const bool m_collectFirst;
        ETTargetRowKeys m_rowKeys;
    };
}
}

#endif
