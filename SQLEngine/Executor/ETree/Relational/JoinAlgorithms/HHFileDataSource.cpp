#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const HH_FILE_SOURCE_FILE = "Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource";
        const vireo_int32 HH_FILE_RETRIEVE_ALL = RUR::IResult::RETRIEVE_ALL_DATA;
    }

    HHFileDataSource::HHFileDataSource(IHHDataSource* in_source, vireo_uint64 in_partitionNum) :
        AbstractHHDataSource(HH_FILE_SOURCE_FILE, in_source->GetIsInfoStale(), in_source->GetNeededDataMap(),
                             in_source->GetNumNeededCols(), in_source->GetLongDataCache(),
                             in_source->GetPartitionFile()),
        m_partitionNum(in_partitionNum),
        m_hasMoreBlocks(true),
        m_currentRow(-1),
        m_columns(in_source->GetColumns()),
        m_rowCount(0),
        m_isWriting(true)
    {
        m_longDataFlags = in_source->GetLongDataFlags();
        std::vector<DataRequest> requests;
        std::vector<const SqlTypeMetadata*> types(m_numNeededCols, HashRowView::GetMetadata());
        std::vector<vireo_int32> sizes(m_numNeededCols, HH_FILE_RETRIEVE_ALL);
        const size_t infoEntry = m_dataNeeded.size() - 1;
        for (size_t i = 0; i < infoEntry; ++i)
        {
            const vireo_int16 p = m_dataNeeded[i];
            if (-1 == p)
            {
                continue;
            }
            VIREO_ASSERT(p >= 0 && vireo_uint32(p) < types.size() && vireo_uint32(p) < m_longDataFlags.size());
            const size_t position = static_cast<size_t>(p);
            if (m_longDataFlags[position])
            {
                VIREO_ASSERT(m_longDataCache);
                types[position] = GetMarkerType();
                sizes[position] = m_longDataCache->GetRetrieveSize();
            }
            else
            {
                types[position] = m_columns->GetColumn(static_cast<vireo_uint16>(i))->GetMetadata();
            }
        }
        const vireo_int16 infoPosition = m_dataNeeded[infoEntry];
        VIREO_ASSERT_MSG(infoPosition >= 0, "%s", "m_dataNeeded[i] >= 0");
        VIREO_ASSERT(vireo_uint32(infoPosition) < types.size());
        types[static_cast<size_t>(infoPosition)] = HashRowView::GetMetadata();
        sizes[static_cast<size_t>(infoPosition)] = HH_FILE_RETRIEVE_ALL;
        requests.reserve(types.size());
        for (size_t p = 0; p < types.size(); ++p)
        {
            requests.push_back(MakeRequest(*types[p], sizes[p]));
        }
        m_dataRequests.swap(requests);
    }

    HHFileDataSource::HHFileDataSource(const HHFileDataSource& in_other) :
        AbstractHHDataSource(in_other),
        m_partitionNum(in_other.m_partitionNum),
        m_hasMoreBlocks(in_other.m_hasMoreBlocks),
        m_currentRow(in_other.m_currentRow),
        m_columns(in_other.m_columns),
        m_rowCount(in_other.m_rowCount),
        m_isWriting(in_other.m_isWriting)
    {
    }

    HHFileDataSource::~HHFileDataSource()
    {
    }

    const void* HHFileDataSource::GetColumn(vireo_uint32& out_length, vireo_uint16 in_columnNum)
    {
        if (nullptr == m_memblock)
        {
            Refuse("GetColumn");
        }
        VIREO_ASSERT(in_columnNum < m_dataNeeded.size());
        VIREO_ASSERT(m_dataNeeded[in_columnNum] >= 0);
        VIREO_ASSERT(m_currentRow >= 0);
        return ReadBlockCell(m_dataNeeded[in_columnNum], static_cast<vireo_uint32>(m_currentRow), out_length);
    }

    RUR::IColumn* HHFileDataSource::GetColumn(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column < GetColumnCount());
        return m_columns->GetColumn(in_column);
    }

    void HHFileDataSource::UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length)
    {
        VIREO_ASSERT(m_currentRow >= 0);
        const vireo_int16 mappedCol = m_dataNeeded[GetColumnCount()];
        VIREO_ASSERT(mappedCol >= 0);
        VIREO_ASSERT(m_memblock);
        m_memblock->UpdateColumn(in_bytes, in_length, static_cast<vireo_uint32>(mappedCol),
                                 static_cast<vireo_uint32>(m_currentRow));
    }

    bool HHFileDataSource::LoadBlock(MemBlock& io_block)
    {
        return m_partitionFile->LoadPartition(m_partitionNum, io_block);
    }

    void HHFileDataSource::LoadBlock()
    {
        VIREO_ASSERT(m_memblock);
        m_memblock->Clear();
        m_hasMoreBlocks = m_partitionFile->LoadPartition(m_partitionNum, *m_memblock);
    }

    void HHFileDataSource::WriteBlock(MemBlock& in_block)
    {
        VIREO_ASSERT(m_isWriting);
        const vireo_uint32 rows = in_block.GetNumRows();
        m_partitionFile->WriteBlock(m_partitionNum, in_block);
        // Counted once the block is in the file, so a failed write counts
        // nothing.
        m_rowCount += rows;
    }

    void HHFileDataSource::Destroy()
    {
    }

    bool HHFileDataSource::IsFileDataSource() const
    {
        return true;
    }

    vireo_uint16 HHFileDataSource::GetColumnCount()
    {
        return m_columns->GetColumnCount();
    }

    RUR::IColumns* HHFileDataSource::GetColumns()
    {
        return m_columns;
    }

    bool HHFileDataSource::GetRowCount(vireo_uint64& out_rowCount)
    {
        if (m_isWriting)
        {
            return false;
        }
        out_rowCount = m_rowCount;
        return true;
    }

    bool HHFileDataSource::IsOffsetSupported()
    {
        return false;
    }

    void HHFileDataSource::Open(const Context&)
    {
        m_isOpen = true;
        m_currentRow = -1;
        m_hasMoreBlocks = true;
    }

    bool HHFileDataSource::MarkCell(vireo_uint16)
    {
        return false;
    }

    bool HHFileDataSource::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT(in_column < m_dataNeeded.size());
        const vireo_int16 mappedCol = m_dataNeeded[in_column];
        VIREO_ASSERT(m_dataNeeded[in_column] >= 0);
        VIREO_ASSERT(m_memblock);
        VIREO_ASSERT(m_currentRow >= 0);
        const vireo_uint16 cell = static_cast<vireo_uint16>(mappedCol);
        const vireo_uint32 row = static_cast<vireo_uint32>(m_currentRow);
        if (!m_longDataFlags[cell])
        {
            return m_memblock->RetrieveData(cell, row, io_request.GetSqlData(), io_request.GetOffset(),
                                            io_request.GetMaxSize());
        }
        SqlData* fileMarker = m_dataRequests[cell].GetSqlData();
        ClearValue(fileMarker);
        // The marker is read whole: nothing of it may remain.
        VIREO_ASSERT_MSG(!m_memblock->RetrieveData(cell, row, fileMarker, 0, HH_FILE_RETRIEVE_ALL), "%s",
                         "!m_memblock->RetrieveData( mappedCol, m_currentRow, fileMarker, 0, RETRIEVE_ALL_DATA)");
        if (fileMarker->IsNull())
        {
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        return m_longDataCache->RetrieveData(fileMarker, io_request);
    }

    void HHFileDataSource::Reset()
    {
        m_partitionFile->Reset(m_partitionNum);
        m_currentRow = -1;
        m_hasMoreBlocks = true;
        m_isWriting = false;
    }

    void HHFileDataSource::Close()
    {
    }

    vireo_wstring HHFileDataSource::GetLogString() const
    {
        return vireo_wstring(L"HHFileDataSource");
    }

    bool HHFileDataSource::DoMove(const ETMoveRequest&)
    {
        VIREO_ASSERT(m_memblock);
        SetIsInfoStale(true);
        m_isWriting = false;
        const bool isFirst = (-1 == m_currentRow);
        ++m_currentRow;
        if (isFirst)
        {
            LoadBlock();
        }
        // Blocks without rows are passed over.
        while (vireo_uint32(m_currentRow) >= m_memblock->GetNumRows())
        {
            m_currentRow = -1;
            if (!m_hasMoreBlocks)
            {
                return false;
            }
            m_currentRow = 0;
            LoadBlock();
        }
        return true;
    }
}
}
