/*
 * Deletes the rows of a target that meet a condition, once per parameter set. The rows go either
 * during the scan or, when collecting first is asked for, in a second walk over keys gathered
 * beforehand. ETDMLBatch drives the batch and calls back into DeleteRows, which keeps the row
 * count of the current set.
 */
#include "SQLEngine/Executor/ETree/Statement/ETDoSearchedDelete.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const DO_SEARCHED_DELETE_FILE = "Executor/ETree/Statement/ETDoSearchedDelete";
    }

    ETDoSearchedDelete::ETDoSearchedDelete(Params& io_params) :
        m_target(std::move(io_params.m_target)),
        m_deleteCond(std::move(io_params.m_condition)),
        m_memoryManager(std::move(io_params.m_memoryManager)),
        m_coalesceParameterSets(io_params.m_coalesceParameterSets),
        m_requestedColumns(io_params.m_requestedColumns),
        m_hasCondition(false),
        m_rowCount(0),
        m_hasBegun(false),
        m_collectFirst(io_params.m_reading.m_collectFirst)
    {
        if (m_target.IsNull() || m_deleteCond.IsNull() || m_memoryManager.IsNull())
        {
            SE_THROW_INVALID_ARG(DO_SEARCHED_DELETE_FILE);
        }
        // A condition that is the constant TRUE node is remembered as no condition, and DeleteRows
        // then passes null in place of an expression.
        m_hasCondition = (ET_NT_BOOLEAN_TRUE != m_deleteCond->GetNodeType());
        ETDMLBatch::CheckRequestedColumns(*m_target, m_requestedColumns, DO_SEARCHED_DELETE_FILE);
    }

    ETDoSearchedDelete::~ETDoSearchedDelete()
    {
    }

    void ETDoSearchedDelete::DoBeginExecution(vireo_uint32)
    {
        ETDMLBatch::Begin(*m_target, m_coalesceParameterSets, RURExtResultSet::DML_DELETE,
                          ETDMLBatch::NO_EXPECTED_ROW_COUNT, m_requestedColumns);
        // Set after Begin has returned, so that if Begin throws, DoEndExecution does not ask for a
        // batch to be finished that was never opened.
        m_hasBegun = true;
    }

    AutoPtr<RUR::IResult> ETDoSearchedDelete::DoExecuteCurrentParamSet()
    {
        // Every set scans the target from its first row again.
        m_target->Reset();
        return ETDMLBatch::RunParameterSet(*m_memoryManager, *m_target, m_coalesceParameterSets,
                                           RURExtResultSet::DML_DELETE, ETDMLBatch::NO_EXPECTED_ROW_COUNT,
                                           m_requestedColumns, [this] { DeleteRows(); });
    }

    void ETDoSearchedDelete::DeleteRows()
    {
        m_rowCount = 0;
        ETBooleanExpr* condition = m_hasCondition ? m_deleteCond.Get() : nullptr;
        if (m_collectFirst)
        {
            // The scan runs to its end before the first row is deleted, so the deletions cannot
            // alter which rows it finds.
            m_rowKeys.Collect(*m_target, condition, [] {});
            m_rowKeys.Revisit(*m_target, [this](bool in_isThere) {
                // A collected row may be gone by the time it is revisited; it is then skipped and
                // not counted. With three keys and one row missing, the count ends at 2.
                if (in_isThere)
                {
                    m_target->DeleteRow();
                    ++m_rowCount;
                }
            });
            return;
        }
        ETDMLBatch::ForEachQualifyingRow(*m_target, condition, [this] {
            m_target->DeleteRow();
            ++m_rowCount;
        });
    }

    AutoPtr<RUR::IResult> ETDoSearchedDelete::DoEndExecution()
    {
        // The flag is read and then cleared before End runs, so a second call, even after End has
        // thrown, does not finish the same batch twice.
        const bool finishBatch = m_hasBegun && m_coalesceParameterSets;
        m_hasBegun = false;
        return ETDMLBatch::End(*m_target, finishBatch, m_requestedColumns);
    }

    ETNode* ETDoSearchedDelete::GetChild(vireo_uint32 in_index)
    {
        switch (in_index)
        {
            case 0:
                return m_target.Get();
            case 1:
                return m_deleteCond.Get();
            default:
                SE_THROW_INVALID_ARG(DO_SEARCHED_DELETE_FILE);
        }
    }
}
}
