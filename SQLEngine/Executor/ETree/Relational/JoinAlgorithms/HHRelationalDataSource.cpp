#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource.h"

#include "RUR/IColumn.h"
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
        const char* const HH_RELATIONAL_SOURCE_FILE = "Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource";
    }

    HHRelationalDataSource::HHRelationalDataSource(ETRelationalExpr& in_relation, JoinLongDataCache* in_longDataCache,
                                                   const std::vector<vireo_int16>& in_dataNeeded,
                                                   vireo_uint16 in_numNeededCols,
                                                   const SharedPtr<PartitionFile>& in_partitionFile,
                                                   const std::vector<vireo_uint16>& in_nullAsEmptyPositions) :
        AbstractHHDataSource(HH_RELATIONAL_SOURCE_FILE, false, in_dataNeeded, in_numNeededCols, in_longDataCache,
                             in_partitionFile),
        m_relation(in_relation),
        m_nullAsEmpty(in_numNeededCols, false)
    {
        for (const vireo_uint16 position : in_nullAsEmptyPositions)
        {
            VIREO_ASSERT(position < m_nullAsEmpty.size());
            m_nullAsEmpty[position] = true;
        }
        // Requests are placed by position; each position is named once.
        std::vector<const SqlTypeMetadata*> types(in_numNeededCols, HashRowView::GetMetadata());
        std::vector<bool> longDataFlags(in_numNeededCols, false);
        const size_t infoEntry = m_dataNeeded.size() - 1;
        for (size_t c = 0; c < infoEntry; ++c)
        {
            const vireo_int16 position = m_dataNeeded[c];
            if (position < 0)
            {
                continue;
            }
            VIREO_ASSERT(vireo_uint32(position) < types.size());
            const vireo_uint16 column = static_cast<vireo_uint16>(c);
            const SqlTypeMetadata* metadata = m_relation.GetColumn(column)->GetMetadata();
            if (metadata->IsLOBType())
            {
                longDataFlags[static_cast<size_t>(position)] = true;
                VIREO_ASSERT(m_longDataCache);
                types[static_cast<size_t>(position)] = GetMarkerType();
                if (m_longDataRequests.end() == m_longDataRequests.find(column))
                {
                    m_longDataRequests.emplace(column,
                                               MakeRequest(*metadata, m_longDataCache->GetRetrieveSize()));
                }
            }
            else
            {
                types[static_cast<size_t>(position)] = metadata;
            }
        }
        m_longDataFlags.swap(longDataFlags);
        const vireo_int16 infoPosition = m_dataNeeded[infoEntry];
        VIREO_ASSERT(infoPosition >= 0 && vireo_uint32(infoPosition) < types.size());
        types[static_cast<size_t>(infoPosition)] = HashRowView::GetMetadata();
        m_dataRequests.reserve(types.size());
        for (const SqlTypeMetadata* type : types)
        {
            m_dataRequests.push_back(MakeRequest(*type, RUR::IResult::RETRIEVE_ALL_DATA));
        }
        if (nullptr != m_longDataCache)
        {
            // The cache copies each long value from the input it was read from.
            m_longDataCache->SetSourceRelationalExpr(m_relation);
        }
    }

    HHRelationalDataSource::HHRelationalDataSource(const HHRelationalDataSource& in_other) :
        AbstractHHDataSource(in_other),
        m_relation(in_other.m_relation),
        m_longDataRequests(in_other.m_longDataRequests),
        m_nullAsEmpty(in_other.m_nullAsEmpty)
    {
    }

    HHRelationalDataSource::~HHRelationalDataSource()
    {
    }

    const void* HHRelationalDataSource::GetColumn(vireo_uint32& out_length, vireo_uint16 in_columnNum)
    {
        VIREO_ASSERT(in_columnNum < m_dataNeeded.size());
        VIREO_ASSERT(m_dataNeeded[in_columnNum] >= 0 && m_memblock);
        return ReadBlockCell(m_dataNeeded[in_columnNum], 0, out_length);
    }

    RUR::IColumn* HHRelationalDataSource::GetColumn(vireo_uint16 in_column)
    {
        return m_relation.GetColumn(in_column);
    }

    void HHRelationalDataSource::UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length)
    {
        VIREO_ASSERT(m_memblock);
        m_memblock->UpdateColumn(in_bytes, in_length, static_cast<vireo_uint32>(m_dataNeeded.back()), 0);
    }

    bool HHRelationalDataSource::LoadBlock(MemBlock&)
    {
        Refuse("LoadBlock");
    }

    void HHRelationalDataSource::WriteBlock(MemBlock&)
    {
        Refuse("WriteBlock");
    }

    void HHRelationalDataSource::Destroy()
    {
        Close();
    }

    bool HHRelationalDataSource::IsFileDataSource() const
    {
        return false;
    }

    vireo_uint16 HHRelationalDataSource::GetColumnCount()
    {
        return m_relation.GetColumnCount();
    }

    RUR::IColumns* HHRelationalDataSource::GetColumns()
    {
        return m_relation.GetColumns();
    }

    bool HHRelationalDataSource::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_relation.GetRowCount(out_rowCount);
    }

    bool HHRelationalDataSource::IsOffsetSupported()
    {
        return m_relation.IsOffsetSupported();
    }

    void HHRelationalDataSource::Open(const Context&)
    {
        m_isOpen = true;
    }

    bool HHRelationalDataSource::MarkCell(vireo_uint16 in_column)
    {
        return m_relation.MarkCell(in_column);
    }

    bool HHRelationalDataSource::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return m_relation.RetrieveData(in_column, io_request);
    }

    void HHRelationalDataSource::Reset()
    {
        m_relation.Reset();
    }

    void HHRelationalDataSource::Close()
    {
        m_isOpen = false;
    }

    vireo_wstring HHRelationalDataSource::GetLogString() const
    {
        return vireo_wstring(L"HHRelationalDataSource");
    }

    bool HHRelationalDataSource::DoMove(const ETMoveRequest& in_request)
    {
        const bool moved = m_relation.Move(in_request);
        m_isInfoStale = true;
        if (!moved)
        {
            return false;
        }
        VIREO_ASSERT(m_memblock);
        m_memblock->Clear();
        VIREO_ASSERT(m_memblock->CanAppendRow(true));
        const size_t infoEntry = m_dataNeeded.size() - 1;
        for (size_t c = 0; c < infoEntry; ++c)
        {
            const vireo_int16 position = m_dataNeeded[c];
            if (position < 0)
            {
                continue;
            }
            const vireo_uint16 column = static_cast<vireo_uint16>(c);
            const bool isLong = m_longDataFlags[static_cast<size_t>(position)];
            DataRequest& request =
                isLong ? m_longDataRequests.find(column)->second : m_dataRequests[static_cast<size_t>(position)];
            ClearValue(request.GetSqlData());
            m_relation.RetrieveData(column, request);
            SqlData* value = request.GetSqlData();
            if (isLong && !value->IsNull())
            {
                m_memblock->WriteData(m_longDataCache->WriteData(column, value));
            }
            else if (value->IsNull() && m_nullAsEmpty[static_cast<size_t>(position)])
            {
                m_memblock->WriteData("", 0);
            }
            else
            {
                m_memblock->WriteData(value);
            }
        }
        DataRequest& info = m_dataRequests[static_cast<size_t>(m_dataNeeded[infoEntry])];
        ClearValue(info.GetSqlData());
        m_memblock->WriteData(info.GetSqlData());
        return true;
    }
}
}
