/*
 * Lets a join scan one relation repeatedly and, for a full outer join, remember which of its rows
 * have found a match. Other joins read straight from the relation. For a full outer join,
 * OpenRelation copies the needed columns into a temporary table, and scans and reads then use that
 * table. m_rowIndex numbers the rows as MoveToNextRow passes them and is the key into m_tracker,
 * so the scan order must be the same on each pass. ResetRelation starts another pass and keeps the
 * matches, while Reset clears them too.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RelationWrapperJoinUnit.h"

#include <algorithm>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IStatement.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/FileRowTracker.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const RELATION_WRAPPER_JOIN_UNIT_FILE =
            "Executor/ETree/Relational/JoinAlgorithms/RelationWrapperJoinUnit";
        // The tracker's one page in memory: 32,768 rows.
        const vireo_uint64 RW_TRACKER_PAGE_SIZE = 4096;
        // The master table's creation values, as the nested block join has
        // always passed them.
        const vireo_uint32 RW_TABLE_BLOCK_SIZE = 8192;
        const vireo_uint32 RW_TABLE_BLOCK_COUNT_HINT = 16;
        const vireo_uint32 RW_TABLE_MIN_BLOCK_COUNT = 3;
        const bool RW_TABLE_FLAG = true;
        const vireo_int32 RW_FIRST_MOVE_OFFSET = 0;
        const vireo_int32 RW_NEXT_MOVE_OFFSET = 1;
    }

    RelationWrapperJoinUnit::RelationWrapperJoinUnit(const RUR::IMemoryContext& in_memoryContext,
                                                     RURExtDataEngineContext& in_dataEngineContext,
                                                     ETRelationalExpr& in_relation, bool in_isFullOuter,
                                                     const std::atomic<bool>& in_isCanceled) :
        m_memoryContext(in_memoryContext),
        m_dataEngineContext(in_dataEngineContext),
        m_relation(in_relation),
        m_rowIndex(-1),
        m_isFullOuter(in_isFullOuter),
        m_isReset(true),
        m_assignedMemory(0),
        m_requiredMemory(0),
        m_isCanceled(in_isCanceled)
    {
        // Without match tracking there is no table and no tracker, so the required memory stays 0
        // and AssignMemory accepts nothing.
        if (!m_isFullOuter)
        {
            return;
        }
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        const vireo_uint16 columnCount = m_relation.GetColumnCount();
        for (vireo_uint16 i = 0; i < columnCount; ++i)
        {
            if (m_relation.GetDataNeeded(i))
            {
                // Taken before the column is added, so the count is the index the column is about
                // to get. If only columns 1 and 4 are needed, the map is 1 to 0 and 4 to 1.
                m_columnIndexMap[i] = columns->GetColumnCount();
                columns->AddColumn(AutoPtr<RUR::IColumn>(new AEColumnHolder(m_relation.GetColumn(i))));
            }
        }
        m_columns.Reset(columns.Relinquish());
        // The tracker's page is the only memory this unit asks for.
        m_requiredMemory = RW_TRACKER_PAGE_SIZE;
    }

    RelationWrapperJoinUnit::~RelationWrapperJoinUnit()
    {
        // The table reads the column list while it goes.
        m_tempTable.Reset(nullptr);
        m_tracker.Reset(nullptr);
    }

    // A full outer join that needs no column of this relation has nothing to store. It scans the
    // relation itself and still tracks matches by row number.
    bool RelationWrapperJoinUnit::IsTableMode() const
    {
        return m_isFullOuter && !m_columnIndexMap.empty();
    }

    bool RelationWrapperJoinUnit::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if (!m_isFullOuter)
        {
            return m_relation.RetrieveData(in_column, io_request);
        }
        // No column was asked for, so any request gets null.
        if (m_columnIndexMap.empty())
        {
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        const std::map<vireo_uint16, vireo_uint16>::const_iterator it = m_columnIndexMap.find(in_column);
        // Only columns marked as needed at construction have a place in the table.
        VIREO_ASSERT(it != m_columnIndexMap.end());
        return m_tempTable->RetrieveData(it->second, io_request.GetSqlData(), io_request.GetOffset(),
                                         io_request.GetMaxSize());
    }

    // Does nothing, as the relation, tracker and table are released by CloseRelation.
    void RelationWrapperJoinUnit::Close()
    {
    }

    bool RelationWrapperJoinUnit::MoveRelation(vireo_int32 in_offset)
    {
        return m_relation.Move(ETMoveRequest(RUR::RUR_DIR_NEXT, in_offset));
    }

    // Moves to the first row after a reset and to the following one otherwise. The flag is cleared
    // even if the move fails.
    bool RelationWrapperJoinUnit::MoveToNextRow()
    {
        const bool isFirst = m_isReset;
        m_isReset = false;
        bool moved = false;
        if (IsTableMode())
        {
            VIREO_ASSERT(!m_tempTable.IsNull());
            // DIR_FIRST also rewinds the table, which is why ResetRelation does not touch it. The
            // constant belongs to ITemporaryTable, hence the cast.
            moved = isFirst ? m_tempTable->Move(static_cast<RUR::RURDirection>(RUR::ITemporaryTable::DIR_FIRST), 0)
                            : m_tempTable->Move(RUR::RUR_DIR_NEXT, 1);
        }
        else
        {
            VIREO_ASSERT(m_relation.IsOpen());
            moved = MoveRelation(isFirst ? RW_FIRST_MOVE_OFFSET : RW_NEXT_MOVE_OFFSET);
        }
        // Counted only on success: from -1 the first row becomes 0, and running off the end leaves
        // the index at the last row.
        if (moved)
        {
            ++m_rowIndex;
        }
        return moved;
    }

    // Needs a current row, because an index of -1 would turn into a huge unsigned number. Without
    // a tracker the call has no effect.
    void RelationWrapperJoinUnit::Match()
    {
        if (!m_tracker.IsNull())
        {
            m_tracker->Set(static_cast<vireo_uint64>(m_rowIndex));
        }
    }

    IRowView* RelationWrapperJoinUnit::GetRow()
    {
        // There is no row view here; values are read through RetrieveData.
        return nullptr;
    }

    void RelationWrapperJoinUnit::OpenRelation()
    {
        m_relation.Open(ETRelationalExpr::Context());
        if (m_isFullOuter)
        {
            // A tracker left from an earlier opening is closed before a new one replaces it.
            if (!m_tracker.IsNull())
            {
                m_tracker->Close();
            }
            m_tracker.Reset(new FileRowTracker(RW_TRACKER_PAGE_SIZE));
            if (0 < m_columns->GetColumnCount())
            {
                RUR::IConnection& connection = *m_dataEngineContext.GetStatement()->GetParentConnection();
                const bool compress =
                    0 != m_dataEngineContext.GetProperty(RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
                // Held locally until the column mapping is complete, so an exception on the way
                // frees the table.
                AutoPtr<ETTemporaryTable> table = ETRelationalRetriever::CreateTable(
                    connection, m_memoryContext, *m_columns, m_relation, compress, m_isCanceled, RW_TABLE_BLOCK_SIZE,
                    RW_TABLE_BLOCK_COUNT_HINT, RW_TABLE_MIN_BLOCK_COUNT, RW_TABLE_FLAG);
                // The table holds the needed columns only: a long value's
                // rest is read from its own column of the relation, not from
                // the one at its place in the table.
                for (const std::pair<const vireo_uint16, vireo_uint16>& entry : m_columnIndexMap)
                {
                    table->SetMappedIndex(entry.second, entry.first);
                }
                m_tempTable.Reset(nullptr);
                m_tempTable.Reset(table.Relinquish());
                // Reads the relation through to its end, so later passes must come from the table.
                WriteDataToTempTable();
                m_tempTable->SetCursorType(RUR::RUR_FORWARD_ONLY);
            }
        }
        m_isReset = true;
    }

    // Copies the needed columns of the remaining rows. One request per table column is created up
    // front and reused for each row.
    void RelationWrapperJoinUnit::WriteDataToTempTable()
    {
        std::vector<DataRequest> requests;
        requests.reserve(m_columns->GetColumnCount());
        for (vireo_uint16 j = 0; j < m_columns->GetColumnCount(); ++j)
        {
            requests.emplace_back(*m_columns->GetColumn(j)->GetMetadata(), true);
        }
        ETRelationalRetriever::InitDataRequests(*m_columns, requests);
        for (;;)
        {
            // Before each row copied: a large master is the long step here.
            CheckAndThrowIfCanceled(m_isCanceled);
            if (!MoveRelation(RW_NEXT_MOVE_OFFSET))
            {
                return;
            }
            m_tempTable->AppendRow();
            for (const std::pair<const vireo_uint16, vireo_uint16>& entry : m_columnIndexMap)
            {
                // The map's second value is the place in the table and its first the relation's
                // column. With 4 mapped to 1, column 4 is read into request 1 and written to table
                // column 1.
                DataRequest& request = requests[entry.second];
                // The request still carries the state of the row before, so a null from there has
                // to be cleared.
                request.GetSqlData()->SetNull(false);
                m_relation.RetrieveData(entry.first, request);
                m_tempTable->WriteData(entry.second, request.GetSqlData(),
                                       VIREO_NUMBER_CAST(vireo_uint32, request.GetOffset()));
            }
        }
    }

    // Prepares another pass over the same rows without touching the tracker, so matches from
    // earlier blocks still count.
    void RelationWrapperJoinUnit::ResetRelation()
    {
        // In table mode the relation has been read out already, and the next MoveToNextRow rewinds
        // the table.
        if (!IsTableMode())
        {
            VIREO_ASSERT(m_relation.IsOpen());
            m_relation.Reset();
        }
        m_rowIndex = -1;
        m_isReset = true;
    }

    // Starts over with no row matched. In table mode the rows copied by OpenRelation are used
    // again, not read anew.
    void RelationWrapperJoinUnit::Reset()
    {
        ResetRelation();
        if (m_isFullOuter)
        {
            VIREO_ASSERT(!m_tracker.IsNull());
            m_tracker->Reset();
        }
    }

    // Tests each part before releasing it, so it also works after an opening that got only partway
    // and when called twice.
    void RelationWrapperJoinUnit::CloseRelation()
    {
        if (m_relation.IsOpen())
        {
            m_relation.Close();
        }
        if (!m_tracker.IsNull())
        {
            m_tracker->Close();
            m_tracker.Reset(nullptr);
        }
        if (!m_tempTable.IsNull())
        {
            m_tempTable->CloseCursor();
            m_tempTable.Reset(nullptr);
        }
    }

    // Valid for a full outer join with a current row; other joins have no tracker to ask, so they
    // get an exception.
    bool RelationWrapperJoinUnit::IsCurRowUnmatched() const
    {
        if (!m_isFullOuter)
        {
            SE_THROW_INVALID_ARG(RELATION_WRAPPER_JOIN_UNIT_FILE);
        }
        return !m_tracker->IsSet(static_cast<vireo_uint64>(m_rowIndex));
    }

    vireo_uint64 RelationWrapperJoinUnit::GetRequiredMemory() const
    {
        return m_requiredMemory;
    }

    // Takes no more than is still lacking and returns the amount taken. With 4096 required, two
    // grants of 3000 return 3000 and 1096, and a third returns 0.
    vireo_uint64 RelationWrapperJoinUnit::AssignMemory(vireo_uint64 in_bytes)
    {
        // Also keeps the unsigned subtraction below from wrapping.
        if (m_assignedMemory >= m_requiredMemory)
        {
            return 0;
        }
        const vireo_uint64 accepted = std::min(in_bytes, m_requiredMemory - m_assignedMemory);
        m_assignedMemory += accepted;
        return accepted;
    }
}
}
