#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapper.h"

#include <algorithm>
#include <cstring>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETStoredValue.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const Vireo::SQLEngine::ETMoveRequest HASH_STORE_NEXT_ROW(Vireo::RUR::RUR_DIR_NEXT, 0);

    size_t AlignStateOffset(size_t in_offset, size_t in_alignment)
    {
        return (0 == in_alignment) ? in_offset : ((in_offset + in_alignment - 1) / in_alignment) * in_alignment;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETHashAggWrapper::ETHashAggWrapper(vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount,
                                       RUR::IColumns& in_columns, RURExtDataEngineContext&,
                                       ETRelationalExpr& in_input,
                                       const std::vector<ETHashAggrFnWrapper*>& in_wrappers) :
        m_groupingCount(in_groupingCount),
        m_aggregateCount(in_aggregateCount),
        m_columns(in_columns),
        m_input(in_input),
        m_wrappers(in_wrappers),
        m_stateWords(0),
        m_isFilled(false),
        m_isOnRow(false),
        m_next(0),
        m_current(0)
    {
        VIREO_ASSERT(m_wrappers.size() == m_aggregateCount);
        VIREO_ASSERT(m_groupingCount <= m_columns.GetColumnCount());
        for (vireo_uint32 i = 0; i < m_groupingCount; ++i)
        {
            Support::DataRequest request(*m_columns.GetColumn(VIREO_NUMBER_CAST(vireo_uint16, i))->GetMetadata(),
                                         true);
            m_keyRequests.push_back(std::move(request));
        }
        m_rowKeys.resize(m_groupingCount);
        LayOutStates();
    }

    ETHashAggWrapper::~ETHashAggWrapper()
    {
    }

    bool ETHashAggWrapper::MoveToNextRow()
    {
        if (!m_isFilled)
        {
            Fill();
            m_isFilled = true;
            m_next = 0;
        }
        m_isOnRow = m_next < m_groups.size();
        if (m_isOnRow)
        {
            m_current = m_next;
            ++m_next;
        }
        return m_isOnRow;
    }

    bool ETHashAggWrapper::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        VIREO_ASSERT(in_column < m_groupingCount + m_aggregateCount);
        VIREO_ASSERT(m_isOnRow);
        Group& group = m_groups[m_current];
        if (in_column < m_groupingCount)
        {
            const KeyCell& cell = group.m_keys[in_column];
            return DeliverStoredValue(cell.m_isNull, cell.m_bytes.data(), cell.m_bytes.size(), io_request);
        }
        const size_t aggregate = in_column - m_groupingCount;
        return m_wrappers[aggregate]->GetStateManager().RetrieveDataFromState(m_allocator, io_request,
                                                                              StateOf(group, aggregate));
    }

    void ETHashAggWrapper::Reset()
    {
        m_groups.clear();
        m_groupIndex.clear();
        m_allocator.Clear();
        m_isFilled = false;
        m_isOnRow = false;
        m_next = 0;
        m_current = 0;
    }

    void ETHashAggWrapper::LayOutStates()
    {
        size_t offset = 0;
        for (const ETHashAggrFnWrapper* wrapper : m_wrappers)
        {
            const vireo_uint32 alignment = wrapper->GetAggrFn().GetStateAlignment();
            // The group's states start on an 8-byte boundary, so alignments
            // beyond that cannot be promised.
            VIREO_ASSERT((0 < alignment) && (alignment <= sizeof(vireo_uint64)));
            offset = AlignStateOffset(offset, alignment);
            m_stateOffsets.push_back(offset);
            offset += wrapper->GetStateSize();
        }
        m_stateWords = AlignStateOffset(offset, sizeof(vireo_uint64)) / sizeof(vireo_uint64);
    }

    void ETHashAggWrapper::Fill()
    {
        while (m_input.Move(HASH_STORE_NEXT_ROW))
        {
            ReadRowKeys();
            Group& group = FindOrAddGroup();
            for (size_t aggregate = 0; aggregate < m_wrappers.size(); ++aggregate)
            {
                m_wrappers[aggregate]->GetStateUpdater().UpdateState(m_allocator, StateOf(group, aggregate));
            }
        }
    }

    void ETHashAggWrapper::ReadRowKeys()
    {
        m_rowKey.clear();
        for (vireo_uint32 i = 0; i < m_groupingCount; ++i)
        {
            KeyCell& cell = m_rowKeys[i];
            cell.m_isNull = !ReadWholeValue(m_input, VIREO_NUMBER_CAST(vireo_uint16, i), m_keyRequests[i],
                                            cell.m_bytes);
            // The lookup form: per key a NULL mark, the length, the bytes, so
            // that no two different key rows meet.
            const vireo_uint64 length = cell.m_bytes.size();
            m_rowKey.push_back(cell.m_isNull ? '\0' : '\1');
            m_rowKey.append(reinterpret_cast<const char*>(&length), sizeof(length));
            m_rowKey.append(cell.m_bytes);
        }
    }

    ETHashAggWrapper::Group& ETHashAggWrapper::FindOrAddGroup()
    {
        const std::unordered_map<std::string, size_t>::const_iterator found = m_groupIndex.find(m_rowKey);
        if (m_groupIndex.end() != found)
        {
            return m_groups[found->second];
        }
        Group group;
        group.m_keys = m_rowKeys;
        group.m_states.assign(m_stateWords, 0);
        unsigned char* const states = reinterpret_cast<unsigned char*>(group.m_states.data());
        for (size_t aggregate = 0; aggregate < m_wrappers.size(); ++aggregate)
        {
            std::memcpy(states + m_stateOffsets[aggregate], m_wrappers[aggregate]->GetState(),
                        m_wrappers[aggregate]->GetStateSize());
        }
        m_groups.push_back(std::move(group));
        m_groupIndex.emplace(m_rowKey, m_groups.size() - 1);
        return m_groups.back();
    }

    unsigned char* ETHashAggWrapper::StateOf(Group& io_group, size_t in_aggregate)
    {
        return reinterpret_cast<unsigned char*>(io_group.m_states.data()) + m_stateOffsets[in_aggregate];
    }
}
}
