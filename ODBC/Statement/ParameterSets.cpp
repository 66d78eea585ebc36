#include "ODBC/ParameterSets.h"

#include <algorithm>

#include <sqlext.h>
#include <sys/types.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/DescriptorHelper.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The data-store number of a row that belongs to no set that ran.
        const vireo_signed_native ROW_NUMBER_UNKNOWN = -2;
    }

    ParameterSets::ParameterSets(vireo_uint32 in_numSets, const vireo_uint16* in_operations,
                                 bool in_hasParameters) :
        m_totalNumSets(in_hasParameters ? in_numSets : 1),
        m_numSetsToRun(0),
        m_cachedChunk(0)
    {
        CreateChunks(in_numSets, in_operations, in_hasParameters);
        if (!m_chunks.empty())
        {
            m_numSetsToRun = m_chunks.back().RUROffset + m_chunks.back().NumSets;
        }
    }

    ParameterSets::ParameterSets(const AppDescriptor& in_apd, bool in_hasParameters) :
        ParameterSets(CheckedArraySize(in_apd, in_hasParameters), in_apd.GetHeader().GetArrayStatusPtr(),
                      in_hasParameters)
    {
    }

    vireo_uint32 ParameterSets::CheckedArraySize(const AppDescriptor& in_apd, bool in_hasParameters)
    {
        // The attribute refuses a count of no set or past 32 bits; the
        // descriptor field is set apart and met here. A statement without
        // parameters runs once whatever the field says.
        const SQLULEN size = in_apd.GetHeader().GetArraySize();
        if (in_hasParameters)
        {
            DescriptorHelper::CheckParamsetSize("SQL_DESC_ARRAY_SIZE", size);
        }
        return in_hasParameters ? static_cast<vireo_uint32>(size) : 1;
    }

    ParameterSets::ParameterSets(const ParameterSets& in_other) :
        m_chunks(in_other.m_chunks),
        m_totalNumSets(in_other.m_totalNumSets),
        m_numSetsToRun(in_other.m_numSetsToRun),
        m_cachedChunk(0)
    {
    }

    ParameterSets& ParameterSets::operator=(const ParameterSets& in_other)
    {
        m_chunks = in_other.m_chunks;
        m_totalNumSets = in_other.m_totalNumSets;
        m_numSetsToRun = in_other.m_numSetsToRun;
        m_cachedChunk = 0;
        return *this;
    }

    void ParameterSets::CreateChunks(vireo_uint32 in_numSets, const vireo_uint16* in_operations,
                                     bool in_hasParameters)
    {
        if (!in_hasParameters)
        {
            m_chunks.push_back(ParamSetChunk{ 0, 1, 0 });
            return;
        }
        if (0 == in_numSets)
        {
            return;
        }
        if (nullptr == in_operations)
        {
            m_chunks.push_back(ParamSetChunk{ 0, in_numSets, 0 });
            return;
        }
        vireo_uint32 numRun = 0;
        bool isOpen = false;
        ParamSetChunk chunk = { 0, 0, 0 };
        for (vireo_uint32 i = 0; i < in_numSets; ++i)
        {
            if (SQL_PARAM_IGNORE == in_operations[i])
            {
                if (isOpen)
                {
                    VIREO_ASSERT(i > chunk.StartOffset);
                    chunk.NumSets = i - chunk.StartOffset;
                    chunk.RUROffset = numRun;
                    m_chunks.push_back(chunk);
                    numRun += chunk.NumSets;
                    isOpen = false;
                }
            }
            else if (!isOpen)
            {
                chunk.StartOffset = i;
                isOpen = true;
            }
        }
        if (isOpen)
        {
            chunk.NumSets = in_numSets - chunk.StartOffset;
            chunk.RUROffset = numRun;
            m_chunks.push_back(chunk);
        }
    }

    vireo_signed_native ParameterSets::MapRURParameterSetToApplicationParameterSet(
        vireo_signed_native in_rurParamSet) const
    {
        if (in_rurParamSet < 1)
        {
            return in_rurParamSet;
        }
        if (static_cast<vireo_unsigned_native>(in_rurParamSet) > m_numSetsToRun)
        {
            VIREO_TRACE(1, "Invalid RUR paramset %zd, only %zu non-ignored paramsets in total.",
                        static_cast<ssize_t>(in_rurParamSet),
                        static_cast<vireo_size_t>(m_numSetsToRun));
            return ROW_NUMBER_UNKNOWN;
        }
        // From here the number fits the chunks' 32-bit counts.
        const vireo_uint32 setNumber = static_cast<vireo_uint32>(in_rurParamSet);
        const ParamSetChunk* chunk = &m_chunks[m_cachedChunk];
        if (!((chunk->RUROffset < setNumber) && (setNumber <= chunk->RUROffset + chunk->NumSets)))
        {
            // The last chunk whose first set is at or before the number.
            const auto found = std::upper_bound(
                m_chunks.begin(), m_chunks.end(), setNumber - 1,
                [](vireo_uint32 in_value, const ParamSetChunk& in_chunk)
                { return in_value < in_chunk.RUROffset; });
            m_cachedChunk = static_cast<vireo_size_t>(found - m_chunks.begin()) - 1;
            chunk = &m_chunks[m_cachedChunk];
        }
        return static_cast<vireo_signed_native>(setNumber + chunk->StartOffset - chunk->RUROffset);
    }

    vireo_uint32 ParameterSets::MapRURParameterSetToApplicationParameterSetStrict(
        vireo_uint32 in_rurParamSet) const
    {
        VIREO_ASSERT_MSG((1 <= in_rurParamSet) && (in_rurParamSet <= m_numSetsToRun),
                         "Invalid row %zu passed in (must be in [1, %zu])",
                         static_cast<vireo_size_t>(in_rurParamSet), static_cast<vireo_size_t>(m_numSetsToRun));
        return static_cast<vireo_uint32>(
            MapRURParameterSetToApplicationParameterSet(static_cast<vireo_signed_native>(in_rurParamSet)));
    }

    vireo_uint32 ParameterSets::MapApplicationParameterSetToRURParameterSet(vireo_uint32 in_physicalIndex) const
    {
        VIREO_ASSERT_MSG(in_physicalIndex < GetTotalNumParameterSets(),
                         "in_physicalIndex < GetTotalNumParameterSets()");
        const ParamSetChunk probe = { in_physicalIndex, 0, 0 };
        // The last chunk that starts at or before the index.
        const auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), probe, ComparePhysicalIndices);
        const bool ignored = (m_chunks.begin() == after) ||
                             (in_physicalIndex - (after - 1)->StartOffset >= (after - 1)->NumSets);
        VIREO_ASSERT_MSG(!ignored, "Ignored parameter set index %zu passed in.",
                         static_cast<vireo_size_t>(in_physicalIndex));
        const ParamSetChunk& chunk = *(after - 1);
        return in_physicalIndex - chunk.StartOffset + chunk.RUROffset + 1;
    }

    ParameterSets::Iterator::Iterator(const ParameterSets& in_sets, bool in_positionOnFirst) :
        m_numSets(in_sets.GetNumParameterSets()),
        m_end(in_sets.m_chunks.end()),
        m_current(in_sets.m_chunks.begin()),
        m_position(0)
    {
        if (in_positionOnFirst)
        {
            const bool hasFirst = Next();
            VIREO_ASSERT_MSG(hasFirst, "GetNextParameterSet(unused)");
        }
    }

    bool ParameterSets::Iterator::Next()
    {
        if (m_end == m_current)
        {
            return false;
        }
        const vireo_uint32 oldPosition = m_position++;
        if (oldPosition < m_current->NumSets)
        {
            return true;
        }
        for (++m_current; m_end != m_current; ++m_current)
        {
            if (m_current->NumSets > 0)
            {
                m_position = 1;
                return true;
            }
        }
        m_position = 0;
        return false;
    }
}
}
