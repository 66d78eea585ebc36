#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/InMemJoinUnit.h"

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/DummyMemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const IN_MEM_JOIN_UNIT_FILE = "Executor/ETree/Relational/JoinAlgorithms/InMemJoinUnit";
        // What a long-data column adds to the largest row: its marker and
        // slack, as the temporary tables count it.
        const vireo_uint32 UNIT_LONG_DATA_WIDTH = 256;
        // The cache's reference: two unsigned 32-bit fields.
        const vireo_uint32 UNIT_FILE_MARKER_LENGTH = 8;
        const vireo_int32 UNIT_RETRIEVE_ALL = RUR::IResult::RETRIEVE_ALL_DATA;
    }

    InMemJoinUnit::InMemJoinUnit(ETRelationalExpr& in_relation, RUR::IConnection& in_connection) :
        m_connection(in_connection),
        m_currentRow(-1),
        m_memoryBalance(0),
        m_numOfRows(0)
    {
        vireo_uint64 maxRowSize = 0;
        const vireo_uint16 columnCount = in_relation.GetColumnCount();
        for (vireo_uint16 i = 0; i < columnCount; ++i)
        {
            if (!in_relation.GetDataNeeded(i))
            {
                continue;
            }
            RUR::IColumn* column = in_relation.GetColumn(i);
            const SqlTypeMetadata& metadata = *column->GetMetadata();
            DataRequest request(metadata, true);
            if (metadata.IsLOBType())
            {
                m_longDataFlags.push_back(true);
                if (m_longDataCache.IsNull())
                {
                    CreateLongDataCache();
                }
                request.SetMaxSize(m_longDataCache->GetRetrieveSize());
            }
            else
            {
                m_longDataFlags.push_back(false);
                request.SetMaxSize(UNIT_RETRIEVE_ALL);
            }
            maxRowSize += RUR::RowProperties::GetMaxColumnWidth(column, UNIT_LONG_DATA_WIDTH);
            m_columnIndexMap[i] = static_cast<vireo_uint16>(m_dataRequests.size());
            m_dataRequests.push_back(std::move(request));
        }
        if (m_dataRequests.empty())
        {
            m_memBlock.Reset(new DummyMemBlock(columnCount));
        }
        else
        {
            m_memBlock.Reset(new MemBlock(static_cast<vireo_uint16>(m_dataRequests.size()), maxRowSize));
        }
        if (!m_longDataCache.IsNull())
        {
            m_memoryBalance = -vireo_int64(m_longDataCache->GetRetrieveSize());
        }
    }

    InMemJoinUnit::~InMemJoinUnit()
    {
        m_fileMarkerData.Reset(nullptr);
        m_longDataMetadata.Reset(nullptr);
        m_longDataCache.Reset(nullptr);
        m_dataRequests.clear();
        m_memBlock.Reset(nullptr);
    }

    bool InMemJoinUnit::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT(m_currentRow >= 0 && m_currentRow < vireo_int64(m_numOfRows));
        const vireo_uint32 row = static_cast<vireo_uint32>(m_currentRow);
        if (m_columnIndexMap.empty())
        {
            return m_memBlock->RetrieveData(in_column, row, io_request.GetSqlData(), io_request.GetOffset(),
                                            io_request.GetMaxSize());
        }
        const std::map<vireo_uint16, vireo_uint16>::const_iterator iter = m_columnIndexMap.find(in_column);
        VIREO_ASSERT(m_columnIndexMap.find(in_column) != m_columnIndexMap.end());
        if (!m_longDataFlags[iter->second])
        {
            return m_memBlock->RetrieveData(iter->second, row, io_request.GetSqlData(), io_request.GetOffset(),
                                            io_request.GetMaxSize());
        }
        ResetSqlData(m_fileMarkerData.Get());
        // The marker is read whole: nothing of it may remain.
        VIREO_ASSERT_MSG(!m_memBlock->RetrieveData(iter->second, row, m_fileMarkerData.Get(), 0, UNIT_RETRIEVE_ALL), "%s",
                         "!m_memBlock->RetrieveData( iter->second, m_currentRow, m_fileMarkerData.Get(), 0, "
                         "RETRIEVE_ALL_DATA)");
        if (m_fileMarkerData->IsNull())
        {
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        return m_longDataCache->RetrieveData(m_fileMarkerData.Get(), io_request);
    }

    void InMemJoinUnit::Close()
    {
        m_numOfRows = 0;
        m_memBlock->Clear();
    }

    bool InMemJoinUnit::MoveToNextRow()
    {
        if (vireo_int64(m_currentRow) < vireo_int64(m_numOfRows) - 1)
        {
            ++m_currentRow;
            return true;
        }
        return false;
    }

    void InMemJoinUnit::Match()
    {
        VIREO_ASSERT(m_currentRow >= 0);
        const size_t row = static_cast<size_t>(m_currentRow);
        if (m_matched.size() <= row)
        {
            m_matched.resize(row + 1, false);
        }
        m_matched[row] = true;
    }

    bool InMemJoinUnit::Seek(IRowView*)
    {
        m_currentRow = -1;
        return true;
    }

    bool InMemJoinUnit::MoveOuter()
    {
        m_currentRow = VIREO_NUMBER_CAST(vireo_int32, NextUnmatchedRow(static_cast<vireo_uint32>(m_currentRow + 1)));
        return vireo_uint64(m_currentRow) < m_numOfRows;
    }

    void InMemJoinUnit::SetOutputOuter()
    {
        m_currentRow = -1;
    }

    bool InMemJoinUnit::HasOuterRows() const
    {
        return vireo_uint64(NextUnmatchedRow(0)) < m_numOfRows;
    }

    void InMemJoinUnit::AppendRow(ETRelationalExpr& in_relation)
    {
        if (!m_memBlock->CanAppendRow(false))
        {
            SE_THROW_INVALID_OPR("AppendRow", IN_MEM_JOIN_UNIT_FILE);
        }
        ++m_numOfRows;
        if (m_columnIndexMap.empty())
        {
            const vireo_uint16 columnCount = in_relation.GetColumnCount();
            for (vireo_uint16 i = 0; i < columnCount; ++i)
            {
                m_memBlock->WriteData(nullptr);
            }
            return;
        }
        if (!m_longDataCache.IsNull())
        {
            m_longDataCache->SetSourceRelationalExpr(in_relation);
        }
        ResetDataRequests();
        for (const std::pair<const vireo_uint16, vireo_uint16>& entry : m_columnIndexMap)
        {
            DataRequest& request = m_dataRequests[entry.second];
            in_relation.RetrieveData(entry.first, request);
            SqlData* value = request.GetSqlData();
            if (m_longDataFlags[entry.second] && !value->IsNull())
            {
                // The reference is the cache's and changes with its next
                // call: into the block at once.
                m_memBlock->WriteData(m_longDataCache->WriteData(entry.first, value));
            }
            else
            {
                m_memBlock->WriteData(value);
            }
        }
    }

    bool InMemJoinUnit::CanAppendRow() const
    {
        return m_memBlock->CanAppendRow(false);
    }

    vireo_uint64 InMemJoinUnit::GetRequiredMemory() const
    {
        vireo_uint64 required = m_memBlock->GetRequiredMemory();
        if (!m_longDataCache.IsNull())
        {
            required += vireo_uint64(m_longDataCache->GetRetrieveSize());
        }
        return required;
    }

    void InMemJoinUnit::AssignMemory(vireo_uint64 in_bytes)
    {
        if (m_memoryBalance < 0)
        {
            // In unsigned arithmetic: an offer may exceed any signed sum.
            const vireo_uint64 owed = vireo_uint64(-m_memoryBalance);
            if (in_bytes > owed)
            {
                m_memoryBalance = 0;
                m_memBlock->IncreaseMemLimit(in_bytes - owed);
            }
            else
            {
                m_memoryBalance += vireo_int64(in_bytes);
            }
        }
        else if (0 != in_bytes)
        {
            m_memBlock->IncreaseMemLimit(in_bytes);
        }
    }

    vireo_int64 InMemJoinUnit::ReduceMemoryUsage()
    {
        return m_memBlock->ReduceMemoryUsage();
    }

    void InMemJoinUnit::RecycleMemory()
    {
        m_memBlock->RecycleMemory();
    }

    void InMemJoinUnit::Reset()
    {
        m_currentRow = -1;
        m_numOfRows = 0;
        m_matched.clear();
        m_memBlock->Reset();
        if (!m_longDataCache.IsNull())
        {
            m_longDataCache.Reset(nullptr);
            VIREO_ASSERT(m_memoryBalance >= 0);
            CreateLongDataCache();
        }
    }

    void InMemJoinUnit::CreateLongDataCache()
    {
        m_longDataCache.Reset(nullptr);
        m_longDataCache.Reset(new JoinLongDataCache(m_connection));
        if (m_longDataMetadata.IsNull() || m_fileMarkerData.IsNull())
        {
            m_fileMarkerData.Reset(nullptr);
            m_longDataMetadata.Reset(m_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                SQL_BINARY, false, ZUZ_BUFFER_OWNED));
            m_longDataMetadata->SetColumnSize(UNIT_FILE_MARKER_LENGTH);
            m_longDataMetadata->SetOctetLength(UNIT_FILE_MARKER_LENGTH);
            m_fileMarkerData = m_connection.GetSqlDataFactory()->CreateNewSqlData(*m_longDataMetadata);
        }
    }

    vireo_uint32 InMemJoinUnit::NextUnmatchedRow(vireo_uint32 in_start) const
    {
        const size_t size = m_matched.size();
        for (size_t row = in_start; row < size; ++row)
        {
            if (!m_matched[row])
            {
                return static_cast<vireo_uint32>(row);
            }
        }
        return (in_start >= size) ? in_start : static_cast<vireo_uint32>(size);
    }

    void InMemJoinUnit::ResetSqlData(SqlData* io_sqlData)
    {
        VIREO_ASSERT(io_sqlData);
        io_sqlData->SetNull(false);
        io_sqlData->SetLength(0);
        io_sqlData->SetConvertedLength(0);
    }

    void InMemJoinUnit::ResetDataRequests()
    {
        for (DataRequest& request : m_dataRequests)
        {
            ResetSqlData(request.GetSqlData());
        }
    }
}
}
