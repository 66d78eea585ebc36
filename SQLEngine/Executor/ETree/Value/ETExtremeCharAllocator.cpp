/*
 * Lends out one growable byte buffer through a handle interface. At most one allocation is live at
 * a time and its handle is always 1, so Create and Free just flip a flag around the same vector.
 * Free keeps the memory, which lets the next Create reuse it.
 */
#include "SQLEngine/Executor/ETree/Value/ETExtremeCharAllocator.h"

#include <cstdint>
#include <new>

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const EXTREME_CHAR_ALLOCATOR_FILE = "Executor/ETree/Value/ETExtremeCharAllocator";

    // A 64-bit size as the buffer's size type; a size beyond what a buffer
    // can hold (on a 32-bit process, beyond SIZE_MAX) is refused rather than
    // truncated.
    std::vector<unsigned char>::size_type ExtremeCharBufferSize(const std::vector<unsigned char>& in_buffer,
                                                                vireo_uint64 in_size)
    {
        // The SIZE_MAX test must come first, as it makes the cast after it lossless. With a 32-bit
        // size type, 4294967297 would otherwise become 1 and pass the max_size test.
        if ((in_size > static_cast<vireo_uint64>(SIZE_MAX)) ||
            (static_cast<std::vector<unsigned char>::size_type>(in_size) > in_buffer.max_size()))
        {
            throw std::bad_alloc();
        }
        return static_cast<std::vector<unsigned char>::size_type>(in_size);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETExtremeCharAllocator::ETExtremeCharAllocator() : m_handleAllocated(false)
    {
    }

    ETExtremeCharAllocator::~ETExtremeCharAllocator()
    {
    }

    void ETExtremeCharAllocator::SetAllocationListener(IAllocationListener&, vireo_uint64)
    {
        SE_THROW_INVALID_OPR("SetAllocationListener", EXTREME_CHAR_ALLOCATOR_FILE);
    }

    vireo_uint64 ETExtremeCharAllocator::Create(vireo_uint64 in_size)
    {
        VIREO_ASSERT(!m_handleAllocated);
        // The zero fill reaches just the bytes that resize adds; bytes already in the buffer keep
        // their content.
        m_buffer.resize(ExtremeCharBufferSize(m_buffer, in_size), 0);
        // Set after the resize, so a failed allocation leaves no live handle.
        m_handleAllocated = true;
        return 1;
    }

    void ETExtremeCharAllocator::Free(vireo_uint64 in_hndle) noexcept
    {
        VIREO_ABORT_ASSERT(m_handleAllocated);
        VIREO_ABORT_ASSERT(1 == in_hndle);
        m_handleAllocated = false;
    }

    void ETExtremeCharAllocator::Resize(vireo_uint64 in_hndle, vireo_uint64 in_size)
    {
        VIREO_ASSERT(m_handleAllocated);
        VIREO_ASSERT(1 == in_hndle);
        // Growth may move the buffer, so a pointer from GetAllocation must be fetched again after
        // this.
        m_buffer.resize(ExtremeCharBufferSize(m_buffer, in_size), 0);
    }

    void* ETExtremeCharAllocator::GetAllocation(vireo_uint64 in_source)
    {
        VIREO_ASSERT(m_handleAllocated);
        VIREO_ASSERT(1 == in_source);
        return m_buffer.data();
    }

    vireo_uint64 ETExtremeCharAllocator::GetAllocationSize(vireo_uint64 in_source)
    {
        VIREO_ASSERT(m_handleAllocated);
        VIREO_ASSERT(1 == in_source);
        return static_cast<vireo_uint64>(m_buffer.size());
    }
}
}
