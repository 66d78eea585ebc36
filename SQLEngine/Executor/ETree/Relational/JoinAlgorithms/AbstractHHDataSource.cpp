#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/AbstractHHDataSource.h"

#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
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
        // The long-data cache's marker: two unsigned 32-bit fields.
        const vireo_uint32 HH_MARKER_LENGTH = 8;
    }

    AbstractHHDataSource::AbstractHHDataSource(const char* in_sourceFile, bool in_isInfoStale,
                                               const std::vector<vireo_int16>& in_dataNeeded,
                                               vireo_uint16 in_numNeededCols, JoinLongDataCache* in_longDataCache,
                                               const SharedPtr<PartitionFile>& in_partitionFile) :
        m_isInfoStale(in_isInfoStale),
        m_infoValue(0),
        m_dataNeeded(in_dataNeeded),
        m_numNeededCols(in_numNeededCols),
        m_longDataCache(in_longDataCache),
        m_isOpen(false),
        m_partitionFile(in_partitionFile),
        m_memblock(nullptr),
        m_sourceFile(in_sourceFile)
    {
        VIREO_ASSERT(!m_dataNeeded.empty());
    }

    AbstractHHDataSource::AbstractHHDataSource(const AbstractHHDataSource& in_other) :
        IHHDataSource(),
        m_isInfoStale(in_other.m_isInfoStale),
        m_infoValue(in_other.m_infoValue),
        m_dataRequests(in_other.m_dataRequests),
        m_dataNeeded(in_other.m_dataNeeded),
        m_numNeededCols(in_other.m_numNeededCols),
        m_longDataCache(in_other.m_longDataCache),
        m_longDataFlags(in_other.m_longDataFlags),
        m_isOpen(in_other.m_isOpen),
        m_partitionFile(in_other.m_partitionFile),
        m_memblock(in_other.m_memblock),
        m_sourceFile(in_other.m_sourceFile)
    {
        if (in_other.m_longDataMetadata.IsNull())
        {
            return;
        }
        m_longDataMetadata.Reset(in_other.m_longDataMetadata->Clone());
        // The copied marker requests still point at the other source's type,
        // which may go first.
        for (DataRequest& request : m_dataRequests)
        {
            if (request.GetSqlData()->GetMetadata() == in_other.m_longDataMetadata.Get())
            {
                request = MakeRequest(*m_longDataMetadata, request.GetMaxSize());
            }
        }
    }

    AbstractHHDataSource::~AbstractHHDataSource()
    {
        // The requests refer to the marker type: free them first.
        m_dataRequests.clear();
    }

    vireo_uint64 AbstractHHDataSource::ReadInfoColumn()
    {
        if (!m_isInfoStale)
        {
            return m_infoValue;
        }
        return ReadStoredInfo(static_cast<vireo_uint16>(m_dataNeeded.size() - 1));
    }

    void AbstractHHDataSource::UpdateInfoColumn(vireo_uint64 in_value)
    {
        m_infoValue = in_value;
    }

    void AbstractHHDataSource::SetIsInfoStale(bool in_isStale)
    {
        m_isInfoStale = in_isStale;
    }

    bool AbstractHHDataSource::GetIsInfoStale() const
    {
        return m_isInfoStale;
    }

    const std::vector<vireo_int16>& AbstractHHDataSource::GetNeededDataMap() const
    {
        return m_dataNeeded;
    }

    vireo_uint16 AbstractHHDataSource::GetNumNeededCols() const
    {
        return m_numNeededCols;
    }

    const std::vector<bool>& AbstractHHDataSource::GetLongDataFlags() const
    {
        return m_longDataFlags;
    }

    void AbstractHHDataSource::SetCache(MemBlock* in_block)
    {
        if (nullptr != m_memblock)
        {
            Refuse("SetCache");
        }
        m_memblock = in_block;
    }

    MemBlock* AbstractHHDataSource::ReleaseCache()
    {
        MemBlock* block = m_memblock;
        if (nullptr != block)
        {
            block->Clear();
            m_memblock = nullptr;
        }
        return block;
    }

    JoinLongDataCache* AbstractHHDataSource::GetLongDataCache() const
    {
        return m_longDataCache;
    }

    std::vector<DataRequest>& AbstractHHDataSource::GetDataRequests()
    {
        return m_dataRequests;
    }

    SharedPtr<PartitionFile>& AbstractHHDataSource::GetPartitionFile()
    {
        return m_partitionFile;
    }

    bool AbstractHHDataSource::GetDataNeeded(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column <= GetColumnCount());
        return m_dataNeeded[in_column] >= 0;
    }

    bool AbstractHHDataSource::IsOpen() const
    {
        return m_isOpen;
    }

    vireo_uint32 AbstractHHDataSource::GetChildCount() const
    {
        return 0;
    }

    void AbstractHHDataSource::AcceptVisitor(ETNodeVisitor*)
    {
        Refuse("AcceptVisitor");
    }

    ETNode* AbstractHHDataSource::GetChild(vireo_uint32)
    {
        Refuse("GetChild");
    }

    ETNodeType AbstractHHDataSource::GetNodeType() const
    {
        Refuse("GetNodeType");
    }

    void AbstractHHDataSource::GetBookmark(unsigned char*)
    {
        Refuse("GetBookmark");
    }

    bool AbstractHHDataSource::GotoBookmark(const unsigned char*)
    {
        Refuse("GotoBookmark");
    }

    vireo_uint16 AbstractHHDataSource::GetBookmarkSize()
    {
        Refuse("GetBookmarkSize");
    }

    const SqlTypeMetadata* AbstractHHDataSource::GetMarkerType()
    {
        if (m_longDataMetadata.IsNull())
        {
            AutoPtr<SqlTypeMetadata> type(
                SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(SQL_BINARY, false,
                                                                                                   ZUZ_BUFFER_OWNED));
            type->SetColumnSize(HH_MARKER_LENGTH);
            type->SetOctetLength(HH_MARKER_LENGTH);
            m_longDataMetadata.Reset(type.Relinquish());
        }
        return m_longDataMetadata.Get();
    }

    const void* AbstractHHDataSource::ReadBlockCell(vireo_int16 in_position, vireo_uint32 in_row,
                                                    vireo_uint32& out_length)
    {
        DataRequest& request = m_dataRequests[static_cast<size_t>(in_position)];
        SqlData* value = request.GetSqlData();
        ClearValue(value);
        m_memblock->RetrieveData(static_cast<vireo_uint16>(in_position), in_row, value, request.GetOffset(),
                                 request.GetMaxSize());
        // A fixed-size holder keeps its length for NULL.
        out_length = value->IsNull() ? 0 : value->GetLength();
        return value->IsNull() ? nullptr : value->GetBuffer();
    }

    void AbstractHHDataSource::Refuse(const char* in_operation) const
    {
        SE_THROW_INVALID_OPR(in_operation, m_sourceFile);
    }

    void AbstractHHDataSource::ClearValue(SqlData* io_value)
    {
        io_value->SetNull(false);
        io_value->SetLength(0);
        io_value->SetConvertedLength(0);
    }

    DataRequest AbstractHHDataSource::MakeRequest(const SqlTypeMetadata& in_metadata, vireo_int32 in_maxSize)
    {
        DataRequest request(in_metadata, false);
        request.SetMaxSize(in_maxSize);
        return request;
    }
}
}
