#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IndexRowView.h"

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // A long-data cell holds the cache's marker: two unsigned 32-bit fields.
        const vireo_uint32 INDEX_VIEW_MARKER_LENGTH = 8;
    }

    IndexRowView::IndexRowView(const std::vector<MemBlock*>& in_blocks, RUR::IColumns* in_columnMeta,
                               const std::vector<vireo_int16>& in_dataNeeded, vireo_uint16 in_numBlockColumns) :
        m_isInfoStale(false),
        m_infoValue(0),
        m_memBlocks(in_blocks),
        m_dataNeeded(in_dataNeeded),
        m_currentRow(-1),
        m_currentBlock(-1),
        m_columnMeta(in_columnMeta)
    {
        InitializeDataRequests(in_numBlockColumns);
    }

    IndexRowView::IndexRowView(MemBlock* in_block, RUR::IColumns* in_columnMeta,
                               const std::vector<vireo_int16>& in_dataNeeded, vireo_uint16 in_numBlockColumns) :
        m_isInfoStale(false),
        m_infoValue(0),
        m_memBlocks(1, in_block),
        m_dataNeeded(in_dataNeeded),
        m_currentRow(-1),
        m_currentBlock(-1),
        m_columnMeta(in_columnMeta)
    {
        InitializeDataRequests(in_numBlockColumns);
    }

    IndexRowView::~IndexRowView()
    {
        // The requests refer to the marker type: free them first.
        m_dataRequests.clear();
    }

    void IndexRowView::InitializeDataRequests(vireo_uint16 in_numBlockColumns)
    {
        VIREO_ASSERT(!m_dataNeeded.empty());
        // A block column that no entry names is never read; it gets the info
        // type so that every position has a request.
        std::vector<const SqlTypeMetadata*> types(in_numBlockColumns, HashRowView::GetMetadata());
        const size_t infoEntry = m_dataNeeded.size() - 1;
        for (size_t i = 0; i < infoEntry; ++i)
        {
            const vireo_int16 position = m_dataNeeded[i];
            if (position < 0)
            {
                continue;
            }
            VIREO_ASSERT(vireo_uint32(position) < types.size());
            const SqlTypeMetadata* metadata = m_columnMeta->GetColumn(static_cast<vireo_uint16>(i))->GetMetadata();
            if (metadata->IsLOBType())
            {
                metadata = &MarkerType();
            }
            types[static_cast<size_t>(position)] = metadata;
        }
        const vireo_int16 infoPosition = m_dataNeeded[infoEntry];
        VIREO_ASSERT_MSG(infoPosition >= 0, "%s", "m_dataNeeded[i] >= 0");
        VIREO_ASSERT(vireo_uint32(infoPosition) < types.size());
        // Read as 8 bytes of binary rather than as the BIGINT it holds: a
        // fixed-size holder would report 8 for a cell of any length, and the
        // length check would never see a bad cell.
        types[static_cast<size_t>(infoPosition)] = &MarkerType();
        std::vector<DataRequest> requests;
        requests.reserve(types.size());
        for (const SqlTypeMetadata* type : types)
        {
            requests.emplace_back(*type, false);
            requests.back().SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        }
        m_dataRequests.swap(requests);
    }

    const SqlTypeMetadata& IndexRowView::MarkerType()
    {
        if (m_longDataMetadata.IsNull())
        {
            m_longDataMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                SQL_BINARY, false, ZUZ_BUFFER_OWNED));
            m_longDataMetadata->SetColumnSize(INDEX_VIEW_MARKER_LENGTH);
            m_longDataMetadata->SetOctetLength(INDEX_VIEW_MARKER_LENGTH);
        }
        return *m_longDataMetadata;
    }

    const void* IndexRowView::GetColumn(vireo_uint32& out_length, vireo_uint16 in_columnNum)
    {
        VIREO_ASSERT(in_columnNum < m_dataNeeded.size());
        const vireo_int16 mappedCol = m_dataNeeded[in_columnNum];
        VIREO_ASSERT(m_dataNeeded[in_columnNum] >= 0);
        VIREO_ASSERT(m_currentBlock >= 0 && vireo_uint32(m_currentBlock) < vireo_uint32(m_memBlocks.size()));
        const MemBlock* block = m_memBlocks[static_cast<size_t>(m_currentBlock)];
        VIREO_ASSERT(mappedCol < block->GetNumCols() && m_currentRow >=0 &&
                     vireo_uint32(m_currentRow) < block->GetNumRows());
        DataRequest& request = m_dataRequests[static_cast<size_t>(mappedCol)];
        SqlData* value = request.GetSqlData();
        value->SetNull(false);
        value->SetLength(0);
        value->SetConvertedLength(0);
        block->RetrieveData(static_cast<vireo_uint16>(mappedCol), static_cast<vireo_uint32>(m_currentRow), value,
                            request.GetOffset(), request.GetMaxSize());
        // A fixed-size holder keeps its length for NULL.
        out_length = value->IsNull() ? 0 : value->GetLength();
        return value->IsNull() ? nullptr : value->GetBuffer();
    }

    RUR::IColumn* IndexRowView::GetColumn(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column < m_dataNeeded.size());
        VIREO_ASSERT(m_dataNeeded[in_column] >= 0 && in_column < m_columnMeta->GetColumnCount());
        return m_columnMeta->GetColumn(in_column);
    }

    vireo_uint64 IndexRowView::ReadInfoColumn()
    {
        if (!m_isInfoStale)
        {
            return m_infoValue;
        }
        return ReadStoredInfo(static_cast<vireo_uint16>(m_dataNeeded.size() - 1));
    }

    void IndexRowView::UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length)
    {
        MemBlock* block = m_memBlocks.at(static_cast<size_t>(m_currentBlock));
        const vireo_int16 infoPosition = m_dataNeeded.back();
        block->UpdateColumn(in_bytes, in_length, static_cast<vireo_uint32>(infoPosition),
                            static_cast<vireo_uint32>(m_currentRow));
    }

    void IndexRowView::UpdateInfoColumn(vireo_uint64 in_value)
    {
        m_infoValue = in_value;
    }

    void IndexRowView::SetIsInfoStale(bool in_isStale)
    {
        m_isInfoStale = in_isStale;
    }

    bool IndexRowView::GetIsInfoStale() const
    {
        return m_isInfoStale;
    }

    void IndexRowView::SetRowNum(vireo_uint32 in_blockNum, vireo_uint32 in_rowNum)
    {
        VIREO_ASSERT(in_blockNum < m_memBlocks.size());
        m_currentBlock = static_cast<vireo_int32>(in_blockNum);
        m_currentRow = static_cast<vireo_int32>(in_rowNum);
    }

    void IndexRowView::Reset(const std::vector<MemBlock*>& in_blocks)
    {
        m_memBlocks = in_blocks;
        m_currentRow = -1;
        m_currentBlock = -1;
    }

    void IndexRowView::Reset(MemBlock* in_block)
    {
        m_memBlocks.assign(1, in_block);
        m_currentRow = -1;
        m_currentBlock = -1;
    }
}
}
