#include "Support/TrackedMallocWrapper.h"

#include <algorithm>
#include <cstdlib>

#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    TrackedMallocWrapper::TrackedMallocWrapper()
    {
    }

    TrackedMallocWrapper::~TrackedMallocWrapper()
    {
        for (void* block : m_allocatedBlocks)
        {
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "%p leaked", block);
            }
            free(block);
        }
    }

    void* TrackedMallocWrapper::Malloc(vireo_size_t in_size)
    {
        void* block = malloc(in_size);
        if (!block)
        {
            if (0 == in_size)
            {
                return nullptr;
            }
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "malloc(%zu) failed", in_size);
            }
            VIREO_THROW_BAD_ALLOC();
        }

        try
        {
            CriticalSectionLock lock(m_criticalSection);
            m_allocatedBlocks.push_back(block);
        }
        catch (...)
        {
            // Not recorded, so nobody else would ever free it.
            free(block);
            throw;
        }
        return block;
    }

    void* TrackedMallocWrapper::Realloc(void* io_block, vireo_size_t in_size)
    {
        if (!io_block)
        {
            return Malloc(in_size);
        }

        CriticalSectionLock lock(m_criticalSection);
        FindAndRemoveAllocation(io_block);
        void* block = realloc(io_block, in_size);
        if (!block)
        {
            if (0 == in_size)
            {
                // The heap has freed the block.
                return nullptr;
            }
            // The old block is still ours; the slot just freed takes it back
            // without growing the list, so this cannot throw.
            m_allocatedBlocks.push_back(io_block);
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "realloc(%p, %zu) failed", io_block,
                            in_size);
            }
            VIREO_THROW_BAD_ALLOC();
        }
        m_allocatedBlocks.push_back(block);
        return block;
    }

    void TrackedMallocWrapper::Free(void* in_block)
    {
        if (!in_block)
        {
            return;
        }
        {
            CriticalSectionLock lock(m_criticalSection);
            FindAndRemoveAllocation(in_block);
        }
        free(in_block);
    }

    vireo_size_t TrackedMallocWrapper::GetAllocatedBlockCount() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_allocatedBlocks.size();
    }

    void TrackedMallocWrapper::FindAndRemoveAllocation(const void* in_block)
    {
        std::vector<void*>::iterator it =
            std::find(m_allocatedBlocks.begin(), m_allocatedBlocks.end(), in_block);
        VIREO_ABORT_ASSERT(it != m_allocatedBlocks.end());
        m_allocatedBlocks.erase(it);
    }
}
}
