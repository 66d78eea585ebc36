#include "SQLEngine/Executor/ETree/Statement/ETDoInsert.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEOperationCanceledException.h"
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
        const char* const DO_INSERT_FILE = "Executor/ETree/Statement/ETDoInsert";

        const ETMoveRequest NEXT_ROW(RUR::RUR_DIR_NEXT, 1);
    }

    ETDoInsert::ETDoInsert(Params& io_params) :
        m_tableOperand(std::move(io_params.m_table)),
        m_tableColumns(std::move(io_params.m_tableColumns)),
        m_insertColumns(std::move(io_params.m_insertColumns)),
        m_relExprOperand(std::move(io_params.m_source)),
        m_memoryManager(std::move(io_params.m_memoryManager)),
        m_coalesceParameterSets(io_params.m_coalesceParameterSets),
        m_requestedColumns(io_params.m_requestedColumns),
        m_rowCount(0),
        m_hasBegun(false),
        m_isCanceled(io_params.m_isCanceled),
        m_checksFirst(io_params.m_checksFirst)
    {
        if (m_tableOperand.IsNull() || m_tableColumns.IsNull() || m_relExprOperand.IsNull() ||
            m_memoryManager.IsNull())
        {
            SE_THROW_INVALID_ARG(DO_INSERT_FILE);
        }
        ETDMLBatch::CheckRequestedColumns(*m_tableOperand, m_requestedColumns, DO_INSERT_FILE);
        BuildDataRequests();
    }

    ETDoInsert::~ETDoInsert()
    {
    }

    void ETDoInsert::BuildDataRequests()
    {
        const vireo_uint16 numTableColumns = m_tableColumns->GetColumnCount();
        m_dataRequests.resize(numTableColumns);
        const bool hasList = !m_insertColumns.IsNull() && (0 != m_insertColumns->GetChildCount());
        const vireo_uint32 numTargets = hasList ? m_insertColumns->GetChildCount() : numTableColumns;
        VIREO_ASSERT_MSG(numTargets <= numTableColumns, "%s", "m_insertColumns->GetChildCount() <= numTableColumns");
        for (vireo_uint32 i = 0; i < numTargets; ++i)
        {
            const vireo_uint16 target = hasList
                                            ? m_insertColumns->GetItem(i)->GetAsColumnRef()->GetColumnNum()
                                            : static_cast<vireo_uint16>(i);
            if (target >= numTableColumns)
            {
                SE_THROW_INVALID_ARG(DO_INSERT_FILE);
            }
            // The metadata lives in m_tableColumns, which outlives the request.
            const SqlTypeMetadata& metadata = *m_tableColumns->GetColumn(target)->GetMetadata();
            Slot& slot = m_dataRequests[target];
            slot.m_request.Reset(new DataRequest(metadata, false));
            slot.m_request->SetMaxSize(ETDMLBatch::MaxPieceSize(metadata.IsLOBType()));
            slot.m_sourceColumn = static_cast<vireo_uint16>(i);
            slot.m_assignment = ETStoreAssignment(*m_tableColumns->GetColumn(target));
        }
    }

    void ETDoInsert::DoBeginExecution(vireo_uint32 in_numParamSets)
    {
        if (!m_insertColumns.IsNull())
        {
            m_insertColumns->Open();
        }
        try
        {
            ETDMLBatch::Begin(*m_tableOperand, m_coalesceParameterSets, RURExtResultSet::DML_INSERT,
                              GetNumRowsToBeInserted(in_numParamSets), m_requestedColumns);
            m_hasBegun = true;
        }
        catch (...)
        {
            if (!m_insertColumns.IsNull())
            {
                m_insertColumns->Close();
            }
            throw;
        }
    }

    AutoPtr<RUR::IResult> ETDoInsert::DoExecuteCurrentParamSet()
    {
        return ETDMLBatch::RunParameterSet(*m_memoryManager, *m_tableOperand, m_coalesceParameterSets,
                                           RURExtResultSet::DML_INSERT,
                                           m_coalesceParameterSets ? 0 : GetNumRowsToBeInserted(1),
                                           m_requestedColumns, [this] {
                                               m_relExprOperand->Open(ETRelationalExpr::Context());
                                               ETRelationalExpr::Closer closer(*m_relExprOperand);
                                               if (m_checksFirst)
                                               {
                                                   CheckValues();
                                               }
                                               Insert();
                                           });
    }

    AutoPtr<RUR::IResult> ETDoInsert::DoEndExecution()
    {
        struct ListCloser
        {
            ~ListCloser()
            {
                if (nullptr != m_list)
                {
                    m_list->Close();
                }
            }

            ETValueList* m_list;
        } listCloser = { m_insertColumns.Get() };
        const bool finishBatch = m_hasBegun && m_coalesceParameterSets;
        m_hasBegun = false;
        return ETDMLBatch::End(*m_tableOperand, finishBatch, m_requestedColumns);
    }

    vireo_uint32 ETDoInsert::GetChildCount() const
    {
        return m_insertColumns.IsNull() ? 2 : 3;
    }

    ETNode* ETDoInsert::GetChild(vireo_uint32 in_index)
    {
        switch (in_index)
        {
            case 0:
                return m_tableOperand.Get();
            case 1:
                return m_relExprOperand.Get();
            case 2:
                if (!m_insertColumns.IsNull())
                {
                    return m_insertColumns.Get();
                }
                break;
            default:
                break;
        }
        SE_THROW_INVALID_ARG(DO_INSERT_FILE);
    }

    vireo_uint32 ETDoInsert::GetNumRowsToBeInserted(vireo_uint32 in_multiplier)
    {
        vireo_uint64 sourceRows = 0;
        if ((0 != in_multiplier) && m_relExprOperand->GetRowCount(sourceRows) &&
            (sourceRows <= ETDMLBatch::NO_EXPECTED_ROW_COUNT / in_multiplier))
        {
            return static_cast<vireo_uint32>(sourceRows * in_multiplier);
        }
        return ETDMLBatch::NO_EXPECTED_ROW_COUNT;
    }

    void ETDoInsert::Insert()
    {
        VIREO_ASSERT_MSG(m_relExprOperand->IsOpen(), "%s", "m_relExprOperand->IsOpen()");
        VIREO_ASSERT_MSG(m_dataRequests.size() == m_tableOperand->GetColumnCount(), "%s",
                         "m_dataRequests.size() == m_tableOperand->GetColumnCount()");
        m_rowCount = 0;
        const vireo_uint16 numColumns = static_cast<vireo_uint16>(m_dataRequests.size());
        while (!m_isCanceled.load(std::memory_order_relaxed))
        {
            // Move, not DoMove: the listeners over the source hear of it.
            if (!m_relExprOperand->Move(NEXT_ROW))
            {
                return;
            }
            ReadWholeValues();
            m_tableOperand->AppendRow();
            for (vireo_uint16 column = 0; column < numColumns; ++column)
            {
                WriteColumn(column);
            }
            m_tableOperand->OnFinishRowUpdate();
            ++m_rowCount;
        }
        ThrowOperationCanceled();
    }

    void ETDoInsert::CheckValues()
    {
        while (!m_isCanceled.load(std::memory_order_relaxed) && m_relExprOperand->Move(NEXT_ROW))
        {
            ReadWholeValues();
            for (Slot& slot : m_dataRequests)
            {
                if (!slot.m_request.IsNull() && (RUR::IResult::RETRIEVE_ALL_DATA != slot.m_request->GetMaxSize()))
                {
                    ReadLongValue(slot);
                }
            }
        }
        m_relExprOperand->Reset();
    }

    void ETDoInsert::ReadLongValue(Slot& io_slot)
    {
        ETRelationalExpr& sourceRelation = *m_relExprOperand;
        const vireo_uint16 source = io_slot.m_sourceColumn;
        const ETStoreAssignment& assignment = io_slot.m_assignment;
        ETDMLBatch::ForEachPiece(
            *io_slot.m_request,
            [&sourceRelation, source](DataRequest& io_request) {
                return sourceRelation.RetrieveData(source, io_request);
            },
            [&assignment, source](SqlData& in_data, vireo_int32 in_offset, bool) {
                if (0 == in_offset)
                {
                    assignment.CheckNull(in_data, NO_ROW_NUMBER, source + 1);
                }
                return true;
            });
    }

    void ETDoInsert::ReadWholeValues()
    {
        ETRelationalExpr& sourceRelation = *m_relExprOperand;
        for (Slot& slot : m_dataRequests)
        {
            if (slot.m_request.IsNull() || (RUR::IResult::RETRIEVE_ALL_DATA != slot.m_request->GetMaxSize()))
            {
                continue;
            }
            const vireo_uint16 source = slot.m_sourceColumn;
            ETDMLBatch::FillWhole(*slot.m_request, slot.m_assignment, NO_ROW_NUMBER, source + 1,
                                  [&sourceRelation, source](DataRequest& io_request) {
                                      return sourceRelation.RetrieveData(source, io_request);
                                  });
        }
    }

    void ETDoInsert::WriteColumn(vireo_uint16 in_column)
    {
        Slot& slot = m_dataRequests[in_column];
        if (slot.m_request.IsNull())
        {
            // The store's own default: whether it fit is not the INSERT's
            // concern.
            m_tableOperand->WriteData(in_column, nullptr, 0, true);
            return;
        }
        const vireo_uint16 source = slot.m_sourceColumn;
        if (RUR::IResult::RETRIEVE_ALL_DATA == slot.m_request->GetMaxSize())
        {
            if (!ETDMLBatch::WriteWhole(*m_tableOperand, in_column, *slot.m_request))
            {
                ETDMLBatch::ThrowTruncation(NO_ROW_NUMBER, source + 1);
            }
            return;
        }
        ETRelationalExpr& sourceRelation = *m_relExprOperand;
        const ETStoreAssignment& assignment = slot.m_assignment;
        const auto fill = [&sourceRelation, &assignment, source](DataRequest& io_request) {
            const bool hasMore = sourceRelation.RetrieveData(source, io_request);
            if ((0 == io_request.GetOffset()) && !io_request.IsDefault())
            {
                assignment.CheckNull(*io_request.GetSqlData(), NO_ROW_NUMBER, source + 1);
            }
            return hasMore;
        };
        if (!ETDMLBatch::WriteValue(*m_tableOperand, in_column, *slot.m_request, fill))
        {
            ETDMLBatch::ThrowTruncation(NO_ROW_NUMBER, source + 1);
        }
    }
}
}
