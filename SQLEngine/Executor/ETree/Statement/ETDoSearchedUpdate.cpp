#include "SQLEngine/Executor/ETree/Statement/ETDoSearchedUpdate.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ErrorException.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const DO_SEARCHED_UPDATE_FILE = "Executor/ETree/Statement/ETDoSearchedUpdate";
    }

    ETDoSearchedUpdate::ETDoSearchedUpdate(Params& io_params) :
        m_target(std::move(io_params.m_target)),
        m_setClauses(std::move(io_params.m_setClauses)),
        m_updateCond(std::move(io_params.m_condition)),
        m_memoryManager(std::move(io_params.m_memoryManager)),
        m_coalesceParameterSets(io_params.m_coalesceParameterSets),
        m_requestedColumns(io_params.m_requestedColumns),
        m_hasCondition(false),
        m_rowCount(0),
        m_hasBegun(false),
        m_isUpsert(io_params.m_isUpsert)
    {
        if (m_target.IsNull() || m_setClauses.IsNull() || m_updateCond.IsNull() || m_memoryManager.IsNull() ||
            io_params.m_targetColumns.IsNull())
        {
            SE_THROW_INVALID_ARG(DO_SEARCHED_UPDATE_FILE);
        }
        m_hasCondition = (ET_NT_BOOLEAN_TRUE != m_updateCond->GetNodeType());
        ETDMLBatch::CheckRequestedColumns(*m_target, m_requestedColumns, DO_SEARCHED_UPDATE_FILE);
        BuildDataRequests(*io_params.m_targetColumns);
    }

    ETDoSearchedUpdate::~ETDoSearchedUpdate()
    {
    }

    void ETDoSearchedUpdate::BuildDataRequests(const RUR::IColumns& in_columns)
    {
        const vireo_uint16 colCount = in_columns.GetColumnCount();
        VIREO_ASSERT(colCount);
        m_dataRequests.resize(colCount);
        const vireo_uint32 numClauses = m_setClauses->GetChildCount();
        for (vireo_uint32 k = 0; k < numClauses; ++k)
        {
            const vireo_uint16 column = m_setClauses->GetColumnIndex(static_cast<vireo_uint16>(k));
            if (column >= colCount)
            {
                SE_THROW_INVALID_ARG(DO_SEARCHED_UPDATE_FILE);
            }
            // A copy of its own: the descriptions stay with the parameters.
            const SqlTypeMetadata& metadata = *in_columns.GetColumn(column)->GetMetadata();
            m_dataRequests[column].Reset(new DataRequest(metadata, true));
            m_dataRequests[column]->SetMaxSize(ETDMLBatch::MaxPieceSize(metadata.IsLOBType()));
        }
        for (vireo_uint16 column = 0; column < colCount; ++column)
        {
            if (m_dataRequests[column].IsNull())
            {
                m_defaultColumns.push_back(column);
            }
        }
    }

    void ETDoSearchedUpdate::DoBeginExecution(vireo_uint32)
    {
        ETDMLBatch::Begin(*m_target, m_coalesceParameterSets,
                          m_isUpsert ? RURExtResultSet::DML_UPSERT : RURExtResultSet::DML_UPDATE,
                          ETDMLBatch::NO_EXPECTED_ROW_COUNT, m_requestedColumns);
        m_hasBegun = true;
    }

    AutoPtr<RUR::IResult> ETDoSearchedUpdate::DoExecuteCurrentParamSet()
    {
        m_rowCount = 0;
        // Every set scans the target from its first row again.
        m_target->Reset();
        return ETDMLBatch::RunParameterSet(
            *m_memoryManager, *m_target, m_coalesceParameterSets,
            m_isUpsert ? RURExtResultSet::DML_UPSERT : RURExtResultSet::DML_UPDATE, ETDMLBatch::NO_EXPECTED_ROW_COUNT,
            m_requestedColumns, [this] {
                m_setClauses->Open();
                try
                {
                    UpdateRows();
                }
                catch (...)
                {
                    m_setClauses->Close();
                    throw;
                }
                m_setClauses->Close();
            });
    }

    void ETDoSearchedUpdate::UpdateRows()
    {
        ETDMLBatch::ForEachQualifyingRow(*m_target, m_hasCondition ? m_updateCond.Get() : nullptr, [this] {
            m_target->OnStartRowUpdate();
            UpdateCurrentRow();
            m_target->OnFinishRowUpdate();
            ++m_rowCount;
        });
        if (m_isUpsert && (0 == m_rowCount))
        {
            m_target->AppendRow();
            UpdateCurrentRow();
            WriteDefaultValuesForUpsert();
            m_target->OnFinishRowUpdate();
            m_rowCount = 1;
        }
    }

    void ETDoSearchedUpdate::UpdateCurrentRow()
    {
        const vireo_uint16 numClauses = static_cast<vireo_uint16>(m_setClauses->GetChildCount());
        for (vireo_uint16 clause = 0; clause < numClauses; ++clause)
        {
            const vireo_uint16 column = m_setClauses->GetColumnIndex(clause);
            // The mark of a DEFAULT is cleared before every value, so that a
            // parameter that was DEFAULT in one set leaves none in the next.
            ETSetClauseList& clauses = *m_setClauses;
            const auto fill = [&clauses, clause](DataRequest& io_request) {
                return clauses.RetrieveData(clause, io_request);
            };
            if (!ETDMLBatch::WriteValue(*m_target, column, *m_dataRequests[column], fill))
            {
                ETDMLBatch::ThrowTruncation(ROW_NUMBER_UNKNOWN, clause + 1);
            }
        }
    }

    void ETDoSearchedUpdate::WriteDefaultValuesForUpsert()
    {
        for (vireo_uint16 column : m_defaultColumns)
        {
            m_target->WriteData(column, nullptr, 0, true);
        }
    }

    AutoPtr<RUR::IResult> ETDoSearchedUpdate::DoEndExecution()
    {
        const bool finishBatch = m_hasBegun && m_coalesceParameterSets;
        m_hasBegun = false;
        return ETDMLBatch::End(*m_target, finishBatch, m_requestedColumns);
    }

    ETNode* ETDoSearchedUpdate::GetChild(vireo_uint32 in_index)
    {
        switch (in_index)
        {
            case 0:
                return m_target.Get();
            case 1:
                return m_setClauses.Get();
            case 2:
                return m_updateCond.Get();
            default:
                SE_THROW_INVALID_ARG(DO_SEARCHED_UPDATE_FILE);
        }
    }
}
}
