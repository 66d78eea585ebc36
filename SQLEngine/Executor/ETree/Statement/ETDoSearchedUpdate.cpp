/*
 * Runs a searched update, or an upsert, one parameter set at a time, inside a batch that coalesced
 * sets share. For a set the target is scanned and the set clauses are evaluated on qualifying
 * rows. The rows are either changed while the scan goes on, or their keys and new values are
 * gathered first and written in a second walk. Both ways share the data requests and store
 * assignments built in the constructor, which are indexed by target column, not by clause. An
 * upsert whose set changed no row appends one.
 */
#include "SQLEngine/Executor/ETree/Statement/ETDoSearchedUpdate.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDirection.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/AttributeData.h"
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

        // The collected values' table, sized as the relational cache's.
        const vireo_uint32 COLLECTED_BLOCK_SIZE_HINT = 16384;
        const vireo_uint32 COLLECTED_BLOCK_COUNT_HINT = 4;
        const vireo_uint32 COLLECTED_MIN_BLOCKS = 1;

        // The values of a set: dropped on every path out of it.
        struct CollectedValuesCloser
        {
            ~CollectedValuesCloser()
            {
                m_values.CloseCursor();
            }

            ETTemporaryTable& m_values;
        };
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
        m_isUpsert(io_params.m_isUpsert),
        m_collectFirst(io_params.m_reading.m_collectFirst),
        m_valuesReadRow(io_params.m_reading.m_valuesReadRow),
        m_context(io_params.m_reading.m_context)
    {
        // The context is required just for collecting first, because MakeValuesTable reads the
        // engine, connection and memory context through it.
        if (m_target.IsNull() || m_setClauses.IsNull() || m_updateCond.IsNull() || m_memoryManager.IsNull() ||
            io_params.m_targetColumns.IsNull() || (m_collectFirst && (nullptr == m_context)))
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

    // Fills the vectors that are indexed by target column and finds the columns no clause assigns.
    // With four columns and clauses for columns 2 and 0, requests stand at 0 and 2, slots 1 and 3
    // stay null, and m_defaultColumns becomes {1, 3}.
    void ETDoSearchedUpdate::BuildDataRequests(const RUR::IColumns& in_columns)
    {
        const vireo_uint16 colCount = in_columns.GetColumnCount();
        VIREO_ASSERT(colCount);
        m_dataRequests.resize(colCount);
        m_assignments.resize(colCount);
        const vireo_uint32 numClauses = m_setClauses->GetChildCount();
        for (vireo_uint32 k = 0; k < numClauses; ++k)
        {
            const vireo_uint16 column = m_setClauses->GetColumnIndex(static_cast<vireo_uint16>(k));
            // The index comes from the clause list and the count from the column descriptions;
            // they must agree before the index is used on the vectors below.
            if (column >= colCount)
            {
                SE_THROW_INVALID_ARG(DO_SEARCHED_UPDATE_FILE);
            }
            // A copy of its own: the descriptions stay with the parameters.
            const SqlTypeMetadata& metadata = *in_columns.GetColumn(column)->GetMetadata();
            m_dataRequests[column].Reset(new DataRequest(metadata, true));
            // A long value that reads the row is held whole before the row
            // changes, and a collected one goes into the values table whole
            // at once; one that does neither may be written as it is read.
            m_dataRequests[column]->SetMaxSize(
                ETDMLBatch::MaxPieceSize(metadata.IsLOBType() && !m_valuesReadRow && !m_collectFirst));
            m_assignments[column] = ETStoreAssignment(*in_columns.GetColumn(column));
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
        // Stays false if Begin throws, which keeps DoEndExecution from finishing a batch that did
        // not open.
        m_hasBegun = true;
    }

    AutoPtr<RUR::IResult> ETDoSearchedUpdate::DoExecuteCurrentParamSet()
    {
        // The count belongs to one set. Left over from an earlier set, it would keep an upsert
        // from appending its row.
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
                    // The clauses are opened anew for each set, so they have to be closed on
                    // failure too; the error itself is passed on unchanged.
                    m_setClauses->Close();
                    throw;
                }
                m_setClauses->Close();
            });
    }

    void ETDoSearchedUpdate::UpdateRows()
    {
        if (m_collectFirst)
        {
            CollectThenUpdateRows();
        }
        else
        {
            ETDMLBatch::ForEachQualifyingRow(*m_target, m_hasCondition ? m_updateCond.Get() : nullptr, [this] {
            m_target->OnStartRowUpdate();
            UpdateCurrentRow();
            m_target->OnFinishRowUpdate();
            ++m_rowCount;
        });
        }
        // The count holds rows really written, whichever way the scan was done, so zero means
        // there was nothing to update.
        if (m_isUpsert && (0 == m_rowCount))
        {
            // Appending takes the place of OnStartRowUpdate here. The defaults must be written
            // before OnFinishRowUpdate, which ends the row.
            m_target->AppendRow();
            UpdateCurrentRow();
            WriteDefaultValuesForUpsert();
            m_target->OnFinishRowUpdate();
            m_rowCount = 1;
        }
    }

    // Evaluates the clauses against the current row and writes the results in two passes. The
    // maximum size of a request decides its path: RETRIEVE_ALL_DATA means the value is read in the
    // first pass and written in the second, any other size means it is read and written piece by
    // piece in the second. For SET a = b, b = a with whole values, both old values are read before
    // either column is written, so the two are swapped.
    void ETDoSearchedUpdate::UpdateCurrentRow()
    {
        const vireo_uint16 numClauses = static_cast<vireo_uint16>(m_setClauses->GetChildCount());
        ETSetClauseList& clauses = *m_setClauses;
        // Every value held whole is read before the row changes: a later
        // clause reads the row, not what an earlier one wrote.
        for (vireo_uint16 clause = 0; clause < numClauses; ++clause)
        {
            const vireo_uint16 column = m_setClauses->GetColumnIndex(clause);
            DataRequest& request = *m_dataRequests[column];
            if (RUR::IResult::RETRIEVE_ALL_DATA == request.GetMaxSize())
            {
                ETDMLBatch::FillWhole(request, m_assignments[column], ROW_NUMBER_UNKNOWN, clause + 1,
                                      [&clauses, clause](DataRequest& io_request) {
                                          return clauses.RetrieveData(clause, io_request);
                                      });
            }
        }
        for (vireo_uint16 clause = 0; clause < numClauses; ++clause)
        {
            const vireo_uint16 column = m_setClauses->GetColumnIndex(clause);
            DataRequest& request = *m_dataRequests[column];
            bool written = false;
            if (RUR::IResult::RETRIEVE_ALL_DATA == request.GetMaxSize())
            {
                written = ETDMLBatch::WriteWhole(*m_target, column, request);
            }
            else
            {
                // The mark of a DEFAULT is cleared before every value, so
                // that a parameter that was DEFAULT in one set leaves none in
                // the next.
                const ETStoreAssignment& assignment = m_assignments[column];
                written = ETDMLBatch::WriteValue(
                    *m_target, column, request, [&clauses, &assignment, clause](DataRequest& io_request) {
                        const bool hasMore = clauses.RetrieveData(clause, io_request);
                        // Whether a value is null is settled with its first piece, so later
                        // offsets are not checked again. A DEFAULT carries no value to check.
                        if ((0 == io_request.GetOffset()) && !io_request.IsDefault())
                        {
                            assignment.CheckNull(*io_request.GetSqlData(), ROW_NUMBER_UNKNOWN, clause + 1);
                        }
                        return hasMore;
                    });
            }
            // False means the value did not fit, the opposite sense of the target's own WriteData.
            // The error names the clause, counted from one, not the target column.
            if (!written)
            {
                ETDMLBatch::ThrowTruncation(ROW_NUMBER_UNKNOWN, clause + 1);
            }
        }
    }

    // Gathers keys and new values for the qualifying rows, then walks the keys and writes. The two
    // stores are tied by position alone: the nth row of the values table belongs to the nth key,
    // so the callback of Collect must append exactly one values row per call.
    void ETDoSearchedUpdate::CollectThenUpdateRows()
    {
        // The table is made when the first set needs it and is then kept for later sets; between
        // sets its cursor is closed.
        if (m_values.IsNull())
        {
            MakeValuesTable();
        }
        CollectedValuesCloser closer = { *m_values };
        // There is one mark per clause for the whole set, not one per row. Clearing them here
        // keeps a DEFAULT of one parameter set from being applied in the next.
        m_clauseIsDefault.assign(m_setClauses->GetChildCount(), 0);
        m_rowKeys.Collect(*m_target, m_hasCondition ? m_updateCond.Get() : nullptr, [this] { CollectCurrentValues(); });
        bool isFirst = true;
        m_rowKeys.Revisit(*m_target, [this, &isFirst](bool in_isThere) {
            const vireo_int32 direction = isFirst ? RUR::ITemporaryTable::DIR_FIRST : RUR::RUR_DIR_NEXT;
            isFirst = false;
            // The cursor moves before the row is known to be there, so a missing row still uses up
            // its values. With keys A, B, C and B gone, the moves are first, next, next, and C
            // gets the third values row; moving just for rows that are there would give C the
            // values of B.
            m_values->Move(static_cast<RUR::RURDirection>(direction), 0);
            if (in_isThere)
            {
                m_target->OnStartRowUpdate();
                WriteCollectedValues();
                m_target->OnFinishRowUpdate();
                ++m_rowCount;
            }
        });
    }

    // Creates the table with one column per clause, in clause order, so its columns are addressed
    // by clause number. Clauses for target columns 2 and 0 give values columns 0 and 1.
    void ETDoSearchedUpdate::MakeValuesTable()
    {
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        const vireo_uint16 numClauses = static_cast<vireo_uint16>(m_setClauses->GetChildCount());
        for (vireo_uint16 clause = 0; clause < numClauses; ++clause)
        {
            // The type is that of the target column's request, so a value is held in the form in
            // which it will be written.
            const SqlTypeMetadata& metadata =
                *m_dataRequests[m_setClauses->GetColumnIndex(clause)]->GetSqlData()->GetMetadata();
            // No collation: the column takes the default one.
            columns->AddColumn(AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(
                AutoPtr<SqlTypeMetadata>(metadata.Clone()),
                AutoPtr<RUR::RURColumnMetadata>(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>())))));
        }
        RURExtDataEngineContext& engine = *m_context->GetDataEngineContext();
        const bool compress = 0 != engine.GetProperty(RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
        m_values = ETRelationalRetriever::CreateTableToFill(*m_context->GetConnection(), *m_context->GetMemoryContext(),
                                                           *columns, compress, COLLECTED_BLOCK_SIZE_HINT,
                                                           COLLECTED_BLOCK_COUNT_HINT, COLLECTED_MIN_BLOCKS);
        // The descriptions move into a member so that they outlive this method along with the
        // table made from them. The move comes last because the creation above still reads them
        // through the local pointer.
        m_valueColumns = std::move(columns);
    }

    // Appends one values row for the target row the scan stands on. Nothing is written to the
    // target here, so each clause reads the row as it was.
    void ETDoSearchedUpdate::CollectCurrentValues()
    {
        m_values->AppendRow();
        const vireo_uint16 numClauses = static_cast<vireo_uint16>(m_setClauses->GetChildCount());
        for (vireo_uint16 clause = 0; clause < numClauses; ++clause)
        {
            const vireo_uint16 column = m_setClauses->GetColumnIndex(clause);
            DataRequest& request = *m_dataRequests[column];
            const ETStoreAssignment& assignment = m_assignments[column];
            ETTemporaryTable& values = *m_values;
            const bool isValue = ETDMLBatch::ForEachPiece(
                request,
                [this, clause](DataRequest& io_request) { return m_setClauses->RetrieveData(clause, io_request); },
                [&assignment, &values, clause](SqlData& io_data, vireo_int32 in_offset, bool in_hasMore) {
                    // Offset 0 with nothing to follow is a complete value and gets the full store
                    // assignment. Offset 0 with more to come gets just the null check, and later
                    // pieces are written as they are.
                    if ((0 == in_offset) && !in_hasMore)
                    {
                        assignment.Assign(io_data, ROW_NUMBER_UNKNOWN, clause + 1);
                    }
                    else if (0 == in_offset)
                    {
                        // A long value, written in pieces: its column is unbounded.
                        assignment.CheckNull(io_data, ROW_NUMBER_UNKNOWN, clause + 1);
                    }
                    values.WriteData(clause, &io_data, static_cast<vireo_uint32>(in_offset));
                    return true;
                });
            // No value means the clause gave DEFAULT. A null fills its place in the values row,
            // and the mark tells WriteCollectedValues to ask the target for the default instead of
            // storing that null.
            if (!isValue)
            {
                m_clauseIsDefault[clause] = 1;
                SqlData& data = *request.GetSqlData();
                data.SetNull(true);
                values.WriteData(clause, &data, 0);
            }
        }
    }

    // Writes the current values row into the current target row. The store assignments were
    // applied during collection and are not repeated here.
    void ETDoSearchedUpdate::WriteCollectedValues()
    {
        const vireo_uint16 numClauses = static_cast<vireo_uint16>(m_setClauses->GetChildCount());
        ETTemporaryTable& values = *m_values;
        for (vireo_uint16 clause = 0; clause < numClauses; ++clause)
        {
            const vireo_uint16 column = m_setClauses->GetColumnIndex(clause);
            if (0 != m_clauseIsDefault[clause])
            {
                m_target->WriteData(column, nullptr, 0, true);
                continue;
            }
            // The requests that served as buffers during collection are used again for reading
            // back, which works because collection has ended by then. The values column is the
            // clause number, while the write goes to the target column.
            const auto fill = [&values, clause](DataRequest& io_request) {
                return values.RetrieveData(clause, io_request.GetSqlData(), io_request.GetOffset(),
                                           io_request.GetMaxSize());
            };
            if (!ETDMLBatch::WriteValue(*m_target, column, *m_dataRequests[column], fill))
            {
                ETDMLBatch::ThrowTruncation(ROW_NUMBER_UNKNOWN, clause + 1);
            }
        }
    }

    // Needed for an appended row alone: an existing row keeps what it holds in the columns no
    // clause assigns.
    void ETDoSearchedUpdate::WriteDefaultValuesForUpsert()
    {
        for (vireo_uint16 column : m_defaultColumns)
        {
            m_target->WriteData(column, nullptr, 0, true);
        }
    }

    AutoPtr<RUR::IResult> ETDoSearchedUpdate::DoEndExecution()
    {
        // Both conditions count: an uncoalesced run has no shared batch left to finish, and a run
        // that did not begin has none at all. Clearing the flag before End keeps a repeated call
        // from finishing twice.
        const bool finishBatch = m_hasBegun && m_coalesceParameterSets;
        m_hasBegun = false;
        return ETDMLBatch::End(*m_target, finishBatch, m_requestedColumns);
    }

    // The order is fixed as target, set clauses, condition. The node keeps ownership of the child
    // it returns, and an index above 2 throws.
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
