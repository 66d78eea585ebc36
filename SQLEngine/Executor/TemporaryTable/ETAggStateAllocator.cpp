#include "SQLEngine/Executor/TemporaryTable/ETAggStateAllocator.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    ETAggStateAllocator::ETAggStateAllocator() :
        m_nextHandle(0), m_listener(nullptr), m_allocationLimit(0), m_allocatedSize(0)
    {
    }

    ETAggStateAllocator::~ETAggStateAllocator()
    {
        FreeAll();
    }

    void ETAggStateAllocator::SetAllocationListener(IAllocationListener& in_listener, vireo_uint64 in_limit)
    {
        m_listener = &in_listener;
        m_allocationLimit = in_limit;
        FreeAll();
    }

    vireo_uint64 ETAggStateAllocator::Create(vireo_uint64 in_size)
    {
        void* memory = AllocateMemory(in_size);
        try
        {
            m_allocations.emplace(m_nextHandle + 1, AllocationInfo{ memory, in_size });
        }
        catch (...)
        {
            FreeMemory(memory, in_size);
            throw;
        }
        return ++m_nextHandle;
    }

    void ETAggStateAllocator::Free(vireo_uint64 in_handle)
    {
        try
        {
            AllocationInfo& info = ValidateHandle(in_handle);
            FreeMemory(info.m_memory, info.m_size);
            m_allocations.erase(in_handle);
        }
        catch (...)
        {
            // A foreign handle means the states are mixed up beyond repair.
            vireo_abort(__func__, __FILE__, __LINE__, "Unexpected exception occurred: %s",
                        ::vireo_getCurrentExceptionMessageNoFail());
        }
    }

    void ETAggStateAllocator::Resize(vireo_uint64 in_handle, vireo_uint64 in_size)
    {
        AllocationInfo& info = ValidateHandle(in_handle);
        if (in_size == info.m_size)
        {
            return;
        }
        // The old block's bytes no longer count against the limit, and the
        // caller rewrites the whole value, so nothing is copied.
        m_allocatedSize -= info.m_size;
        void* memory = nullptr;
        try
        {
            memory = AllocateMemory(in_size);
        }
        catch (...)
        {
            m_allocatedSize += info.m_size;
            throw;
        }
        free(info.m_memory);
        info.m_memory = memory;
        info.m_size = in_size;
    }

    void* ETAggStateAllocator::GetAllocation(vireo_uint64 in_handle)
    {
        return ValidateHandle(in_handle).m_memory;
    }

    vireo_uint64 ETAggStateAllocator::GetAllocationSize(vireo_uint64 in_handle)
    {
        return static_cast<vireo_uint32>(ValidateHandle(in_handle).m_size);
    }

    void* ETAggStateAllocator::AllocateMemory(vireo_uint64 in_size)
    {
        const vireo_uint64 needed = m_allocatedSize + in_size;
        if ((needed > m_allocationLimit) && (nullptr != m_listener))
        {
            m_allocationLimit = m_listener->IncreaseAllocationLimit(needed - m_allocationLimit);
        }
        // malloc(0) may answer null: a zero-size block is a valid one.
        void* memory = nullptr;
        if (in_size <= std::numeric_limits<size_t>::max())
        {
            memory = malloc((0 == in_size) ? 1 : static_cast<size_t>(in_size));
        }
        if (nullptr == memory)
        {
            VIREO_TRACE(1, "malloc of %llu bytes failed", static_cast<unsigned long long>(in_size));
            throw "Out of Memory in ETAggStateAllocator";
        }
        m_allocatedSize += in_size;
        return memory;
    }

    void ETAggStateAllocator::FreeMemory(void* in_memory, vireo_uint64 in_size)
    {
        free(in_memory);
        m_allocatedSize -= in_size;
    }

    ETAggStateAllocator::AllocationInfo& ETAggStateAllocator::ValidateHandle(vireo_uint64 in_handle)
    {
        const std::map<vireo_uint64, AllocationInfo>::iterator found = m_allocations.find(in_handle);
        if (m_allocations.end() == found)
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_ALLOCATION_HANDLE, -1, -1),
                                        std::vector<Support::vireo_wstring>{
                                            Support::NumberConverter::ConvertUInt64ToWString(in_handle) }));
        }
        return found->second;
    }

    void ETAggStateAllocator::FreeAll()
    {
        for (std::pair<const vireo_uint64, AllocationInfo>& allocation : m_allocations)
        {
            free(allocation.second.m_memory);
        }
        m_allocations.clear();
        m_allocatedSize = 0;
    }
}
}
