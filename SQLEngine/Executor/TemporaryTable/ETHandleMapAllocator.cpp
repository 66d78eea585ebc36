/*
 * Hands out byte buffers under numeric handles and keeps a running total of their sizes. Growth is
 * checked against a limit before any memory is taken, and a listener is asked to raise the limit
 * when it would be passed. Until a listener is set there is no limit.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHandleMapAllocator.h"

#include <limits>
#include <new>

#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETHandleMapAllocator::ETHandleMapAllocator() :
        m_nextHandle(1), m_allocated(0), m_listener(nullptr), m_limit(0)
    {
    }

    ETHandleMapAllocator::~ETHandleMapAllocator()
    {
    }

    void ETHandleMapAllocator::SetAllocationListener(IAllocationListener& in_listener, vireo_uint64 in_limit)
    {
        m_listener = &in_listener;
        m_limit = in_limit;
    }

    // The handle counter and the total change only after the buffer exists, so a throw leaves both
    // as they were. Handles start at 1.
    vireo_uint64 ETHandleMapAllocator::Create(vireo_uint64 in_size)
    {
        Reserve(in_size);
        const vireo_uint64 handle = m_nextHandle;
        m_allocations.emplace(handle, std::vector<unsigned char>(ToSize(in_size)));
        ++m_nextHandle;
        m_allocated += in_size;
        return handle;
    }

    void ETHandleMapAllocator::Free(vireo_uint64 in_handle)
    {
        const std::map<vireo_uint64, std::vector<unsigned char>>::iterator found = m_allocations.find(in_handle);
        if (m_allocations.end() != found)
        {
            m_allocated -= found->second.size();
            m_allocations.erase(found);
        }
    }

    // Only the growth is reserved; shrinking needs no room. The vector may move, so pointers from
    // GetAllocation do not survive this call.
    void ETHandleMapAllocator::Resize(vireo_uint64 in_handle, vireo_uint64 in_size)
    {
        std::vector<unsigned char>& allocation = Find(in_handle);
        const vireo_uint64 current = allocation.size();
        if (in_size > current)
        {
            Reserve(in_size - current);
        }
        allocation.resize(ToSize(in_size));
        m_allocated = m_allocated - current + in_size;
    }

    void* ETHandleMapAllocator::GetAllocation(vireo_uint64 in_handle)
    {
        return Find(in_handle).data();
    }

    vireo_uint64 ETHandleMapAllocator::GetAllocationSize(vireo_uint64 in_handle)
    {
        return Find(in_handle).size();
    }

    // The handle counter is not restarted, so a handle from before does not name a later buffer.
    void ETHandleMapAllocator::Clear()
    {
        m_allocations.clear();
        m_allocated = 0;
    }

    std::vector<unsigned char>& ETHandleMapAllocator::Find(vireo_uint64 in_handle)
    {
        const std::map<vireo_uint64, std::vector<unsigned char>>::iterator found = m_allocations.find(in_handle);
        VIREO_ASSERT(m_allocations.end() != found);
        return found->second;
    }

    void ETHandleMapAllocator::Reserve(vireo_uint64 in_growth)
    {
        if ((nullptr == m_listener) || Fits(in_growth))
        {
            return;
        }
        // Keeps the sum passed to the listener from wrapping.
        if (in_growth > std::numeric_limits<vireo_uint64>::max() - m_allocated)
        {
            throw std::bad_alloc();
        }
        m_listener->IncreaseAllocationLimit(m_allocated + in_growth);
        // Asked again, because the listener may have raised the limit during the call.
        if (!Fits(in_growth))
        {
            throw std::bad_alloc();
        }
    }

    // Subtracts rather than adds, so nothing overflows. With a limit of 100 and 80 allocated, 20
    // fits and 21 does not. Buffers made before a limit was set can already exceed it, hence the
    // first test.
    bool ETHandleMapAllocator::Fits(vireo_uint64 in_growth) const
    {
        return (m_allocated <= m_limit) && (in_growth <= m_limit - m_allocated);
    }

    std::vector<unsigned char>::size_type ETHandleMapAllocator::ToSize(vireo_uint64 in_size)
    {
        // A 64-bit size that the process cannot hold (on i386 most of them)
        // is memory it cannot have.
        if (in_size > std::vector<unsigned char>().max_size())
        {
            throw std::bad_alloc();
        }
        return static_cast<std::vector<unsigned char>::size_type>(in_size);
    }
}
}
