#include "Support/TrackedMallocWrapper.h"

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
        for (const BlockHandle& block : m_allocatedBlocks)
        {
            // Asked per line: a trace switched off meanwhile stops the report.
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "%p leaked", block.get());
            }
        }
        // The handles free the blocks.
    }

    void* TrackedMallocWrapper::Malloc(vireo_size_t in_size)
    {
        BlockHandle block(malloc(in_size));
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

        void* const address = block.get();
        CriticalSectionLock lock(m_criticalSection);
        // Should the list fail to grow, the handle still frees the block.
        m_allocatedBlocks.push_back(std::move(block));
        return address;
    }

    void* TrackedMallocWrapper::Realloc(void* io_block, vireo_size_t in_size)
    {
        if (!io_block)
        {
            return Malloc(in_size);
        }

        CriticalSectionLock lock(m_criticalSection);
        BlockHandle old = FindAndRemoveAllocation(io_block);
        void* block = realloc(io_block, in_size);
        if (!block)
        {
            if (0 == in_size)
            {
                // The heap has freed the block.
                old.release();
                return nullptr;
            }
            // The old block is still ours; the slot just freed takes it back
            // without growing the list, so this cannot throw.
            m_allocatedBlocks.push_back(std::move(old));
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "realloc(%p, %zu) failed", io_block,
                            in_size);
            }
            VIREO_THROW_BAD_ALLOC();
        }
        // The heap has moved or kept the block: the old handle must not free it.
        old.release();
        m_allocatedBlocks.push_back(BlockHandle(block));
        return block;
    }

    void TrackedMallocWrapper::Free(void* in_block)
    {
        if (!in_block)
        {
            return;
        }
        BlockHandle block;
        {
            CriticalSectionLock lock(m_criticalSection);
            block = FindAndRemoveAllocation(in_block);
        }
        // The handle frees the block outside the lock.
    }

    vireo_size_t TrackedMallocWrapper::GetAllocatedBlockCount() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_allocatedBlocks.size();
    }

    TrackedMallocWrapper::BlockHandle TrackedMallocWrapper::FindAndRemoveAllocation(
        const void* in_block)
    {
        std::vector<BlockHandle>::iterator it = m_allocatedBlocks.begin();
        while ((it != m_allocatedBlocks.end()) && (it->get() != in_block))
        {
            ++it;
        }
        VIREO_ABORT_ASSERT(it != m_allocatedBlocks.end());
        BlockHandle block(std::move(*it));
        m_allocatedBlocks.erase(it);
        return block;
    }
}
}
