#include "SQLEngine/RURExt/RURExtSortedResultSet.h"

#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURDirection.h"
#include "RUR/RURException.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/ThrowRURExtRefusal.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoVector.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SORTED_RESULT_SET_FILE = "RURExt/RURExtSortedResultSet";

        // The sorter's block size hint and the blocks it merges at once.
        const vireo_uint32 SORT_BLOCK_SIZE_HINT = 1048576;
        const vireo_uint32 SORT_MERGE_BLOCKS = 8;

        // Every value in one piece.
        const vireo_int32 WHOLE_VALUE = -1;

        AutoPtr<RUR::IResult> CheckedSortSource(AutoPtr<RUR::IResult> in_source)
        {
            if (in_source.IsNull())
            {
                SE_THROW_INVALID_ARG(SORTED_RESULT_SET_FILE);
            }
            return in_source;
        }
    }

    RURExtSortedResultSet::RURExtSortedResultSet(RUR::IStatement& in_statement,
                                                 const RUR::IMemoryContext& in_memoryContext,
                                                 AutoPtr<RUR::IResult> in_source,
                                                 const std::vector<SESortSpec>& in_sortSpecs,
                                                 RURExtCustomBehaviorProvider* in_provider,
                                                 vireo_uint32 in_nullCollation, bool in_compress) :
        m_statement(in_statement),
        m_memoryContext(in_memoryContext),
        m_source(CheckedSortSource(std::move(in_source))),
        m_isFirstMoveDone(false),
        m_cancel(false)
    {
        if (nullptr == in_provider)
        {
            SE_THROW_INVALID_ARG(SORTED_RESULT_SET_FILE);
        }
        ReadAndSort(in_sortSpecs, *in_provider, in_nullCollation, in_compress);
    }

    RURExtSortedResultSet::~RURExtSortedResultSet()
    {
        m_source.Reset(nullptr);
        m_sortedTable.Reset(nullptr);
    }

    void RURExtSortedResultSet::ReadAndSort(const std::vector<SESortSpec>& in_sortSpecs,
                                            RURExtCustomBehaviorProvider& in_provider, vireo_uint32 in_nullCollation,
                                            bool in_compress)
    {
        RUR::IColumns* columns = m_source->GetSelectColumns();
        RUR::IConnection* connection = m_statement.GetParentConnection();
        AutoPtr<RUR::TemporaryTableInfo> info(
            new ETTemporaryTableInfo(*connection, m_memoryContext, in_compress, *columns, *m_source));
        m_sortedTable.Reset(new ETSortedTemporaryTable(m_memoryContext, in_sortSpecs, std::move(info), nullptr,
                                                       SORT_BLOCK_SIZE_HINT, SORT_MERGE_BLOCKS, m_cancel, in_provider,
                                                       in_nullCollation, in_compress));

        const vireo_uint16 columnCount = columns->GetColumnCount();
        AutoVector<SqlData> buffers;
        buffers.reserve(columnCount);
        for (vireo_uint16 i = 0; i < columnCount; ++i)
        {
            m_source->SetDataNeeded(i, true);
            buffers.push_back(
                connection->GetSqlDataFactory()->CreateNewSqlData(*columns->GetColumn(i)->GetMetadata()).Relinquish());
        }
        try
        {
            while (m_source->Move(RUR::RUR_DIR_NEXT, 1))
            {
                m_sortedTable->AppendRow();
                for (vireo_uint16 i = 0; i < columnCount; ++i)
                {
                    buffers[i]->SetNull(false);
                    m_source->RetrieveData(i, buffers[i], 0, WHOLE_VALUE);
                    m_sortedTable->WriteData(i, buffers[i], 0);
                }
            }
        }
        catch (...)
        {
            // The source's cursor is released before the source goes, as on
            // success.
            try
            {
                m_source->CloseCursor();
            }
            catch (...)
            {
                VIREO_TRACE(1, "%s", "Ignoring an error of CloseCursor after a failed read");
            }
            throw;
        }
        m_source->CloseCursor();
        m_sortedTable->Sort();
    }

    vireo_uint32 RURExtSortedResultSet::BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&)
    {
        VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"FuncNotSupported"), -1, -1));
    }

    void RURExtSortedResultSet::CloseCursor()
    {
        m_sortedTable->CloseCursor();
    }

    void RURExtSortedResultSet::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_sortedTable->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool RURExtSortedResultSet::GetDataNeeded(vireo_uint16 in_column)
    {
        return m_sortedTable->GetDataNeeded(in_column);
    }

    bool RURExtSortedResultSet::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                             vireo_int32 in_maxSize)
    {
        return m_sortedTable->RetrieveData(in_column, io_data, in_offset, in_maxSize);
    }

    void RURExtSortedResultSet::MarkCell(vireo_uint16)
    {
    }

    RUR::ResultType RURExtSortedResultSet::GetResultType()
    {
        return RUR::RESULT_SET;
    }

    bool RURExtSortedResultSet::HasRowCount()
    {
        return m_sortedTable->HasRowCount();
    }

    bool RURExtSortedResultSet::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_sortedTable->GetRowCount(out_rowCount);
    }

    RUR::IColumns* RURExtSortedResultSet::GetSelectColumns()
    {
        return m_source->GetSelectColumns();
    }

    bool RURExtSortedResultSet::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        return false;
    }

    void RURExtSortedResultSet::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        if (RUR::RUR_FORWARD_ONLY != in_cursorType)
        {
            ThrowRURExtRefusal(L"CursorTypeNotSupported", static_cast<vireo_int64>(in_cursorType));
        }
    }

    void RURExtSortedResultSet::SetFetchRowsetSize(vireo_uint32)
    {
    }

    bool RURExtSortedResultSet::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        if (!m_isFirstMoveDone)
        {
            m_isFirstMoveDone = true;
            return m_sortedTable->Move(static_cast<RUR::RURDirection>(0), 0);
        }
        return m_sortedTable->Move(in_direction, in_offset);
    }
}
}
