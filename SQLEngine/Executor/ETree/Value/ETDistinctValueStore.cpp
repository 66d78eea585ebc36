/*
 * Collects the values of one group in a one-column temporary table and reads them back sorted,
 * each different value once. AppendCell and WriteData fill the table, the first MoveNext after an
 * append sorts it, and RetrieveValue reads the current row. The phase enforces that order, and
 * Reset returns to idle for the next group. IsHeld lets a caller drop a repeated value before it
 * costs a row.
 */
#include "SQLEngine/Executor/ETree/Value/ETDistinctValueStore.h"

#include <vector>

#include "RUR/IConnection.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDirection.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/Executor/TemporaryTable/ETSeenRows.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

namespace
{
    const char* const DISTINCT_VALUE_STORE_FILE = "Executor/ETree/Value/ETDistinctValueStore";
}

namespace Vireo
{
namespace SQLEngine
{
    ETDistinctValueStore::ETDistinctValueStore(const Support::SqlTypeMetadata& in_metadata,
                                               vireo_uint32 in_blockSizeHint, vireo_uint32 in_sortBlockCount,
                                               const std::atomic<bool>& in_isCanceled,
                                               RURExtExecutorContext& in_context) :
        m_columns(new RUR::RURResultSetColumns(true)),
        m_heldValues(new ETSeenRows(in_context)),
        m_isCanceled(in_isCanceled),
        m_phase(PHASE_IDLE),
        m_isSorted(false)
    {
        // No collation: the column takes the default one.
        m_columns->AddColumn(Support::AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(
            Support::AutoPtr<Support::SqlTypeMetadata>(in_metadata.Clone()),
            Support::AutoPtr<RUR::RURColumnMetadata>(
                new RUR::RURColumnMetadata(Support::SharedPtr<RUR::ICollation>())))));
        RURExtDataEngineContext* const engineContext = in_context.GetDataEngineContext();
        VIREO_ASSERT(engineContext);
        const bool compress = 0 != engineContext->GetProperty(RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
        RUR::IConnection* const connection = in_context.GetConnection();
        VIREO_ASSERT(connection);
        RURExtCustomBehaviorProvider* const provider = engineContext->GetCustomBehaviorProvider();
        VIREO_ASSERT(provider);
        // The table description is built over m_columns, which therefore has to be complete by now
        // and is released after the table in the destructor.
        Support::AutoPtr<RUR::TemporaryTableInfo> info(
            new ETTemporaryTableInfo(*connection, in_context, compress, *m_columns));
        // The single key is column 0, the only column, so the sort brings equal values next to
        // each other.
        const std::vector<SESortSpec> keys = { { 0, true } };
        m_valuesTable.Reset(new ETSortedTemporaryTable(
            in_context, keys, std::move(info), nullptr, in_blockSizeHint, in_sortBlockCount, m_isCanceled, *provider,
            engineContext->GetProperty(RUR::RUR_CONN_NULL_COLLATION)->GetUInt32Value(), compress));
        // WriteData does not check for repeats itself, so the distinct result rests on this move
        // mode: a 5 appended twice is still read once.
        m_valuesTable->SetMoveMode(ET_MOVE_DISTINCT);
    }

    ETDistinctValueStore::~ETDistinctValueStore()
    {
        m_valuesTable.Reset(nullptr);
        m_columns.Reset(nullptr);
    }

    bool ETDistinctValueStore::IsHeld(Support::SqlData& in_data)
    {
        // Not a pure test: the value is entered as a row of one column before the question is
        // answered, so ask once for each incoming value.
        m_heldValues->BeginRow();
        m_heldValues->AddValue(in_data);
        return m_heldValues->IsRepeated();
    }

    void ETDistinctValueStore::AppendCell()
    {
        VIREO_ASSERT(!m_valuesTable.IsNull());
        // A new row makes an earlier sort stale; the next MoveNext sorts again.
        m_isSorted = false;
        m_valuesTable->AppendRow();
        // Set after AppendRow, so a failed append does not open the way for a write from the idle
        // or reading phase.
        m_phase = PHASE_APPENDING;
    }

    bool ETDistinctValueStore::WriteData(Support::SqlData& in_data, vireo_uint32 in_offset)
    {
        if (PHASE_APPENDING != m_phase)
        {
            SE_THROW_INVALID_OPR("WriteData", DISTINCT_VALUE_STORE_FILE);
        }
        // A long value is kept whole from the one write of it.
        if (0 != in_offset)
        {
            SE_THROW_INVALID_ARG(DISTINCT_VALUE_STORE_FILE);
        }
        return m_valuesTable->WriteData(0, &in_data, in_offset);
    }

    bool ETDistinctValueStore::MoveNext()
    {
        // Checked before the sort, which may be long, and again on every step of the walk.
        CheckAndThrowIfCanceled(m_isCanceled);
        if (!m_isSorted)
        {
            m_valuesTable->Sort();
            // Marked after Sort returns, so a sort that throws is tried again rather than taken as
            // done.
            m_isSorted = true;
        }
        // The phase becomes reading even when Move finds no row. The return value, not the phase,
        // tells the caller whether there is a value to retrieve.
        m_phase = PHASE_READING;
        return m_valuesTable->Move(RUR::RUR_DIR_NEXT, 0);
    }

    bool ETDistinctValueStore::RetrieveValue(Support::DataRequest& io_request)
    {
        if (PHASE_READING != m_phase)
        {
            SE_THROW_INVALID_OPR("RetrieveValue", DISTINCT_VALUE_STORE_FILE);
        }
        // Offset and size limit come from the request, so the caller decides which part of a value
        // is read.
        return m_valuesTable->RetrieveData(0, io_request.GetSqlData(), io_request.GetOffset(),
                                           io_request.GetMaxSize());
    }

    void ETDistinctValueStore::Reset()
    {
        // Going idle first means that reads and writes are refused until MoveNext or AppendCell is
        // called again.
        m_phase = PHASE_IDLE;
        m_valuesTable->CloseCursor();
        // Without this, a 5 seen in one group would count as held in the next, and that group
        // would lose its own 5.
        m_heldValues->Clear();
        m_isSorted = false;
    }
}
}
