#ifndef VIREO_SUPPORT_HANDLEGENERATOR_H
#define VIREO_SUPPORT_HANDLEGENERATOR_H

#include <cstdint>
#include <vector>

#include "Support/CriticalSection.h"

namespace Vireo
{
namespace Support
{
    // Hands out small pointer-sized handle values, 1 first, and takes freed
    // ones back. Freed values are handed out again oldest first, so a handle
    // freed by mistake stays invalid as long as possible. 0 is never handed
    // out. Thread-safe.
    template <typename HandleT>
    class HandleGenerator
    {
    public:
        // The largest value handed out; values are 32-bit on every width.
        static const std::uint64_t DEFAULT_LARGEST_HANDLE = 0xFFFFFFFFu;

        // A smaller largest value lets tests reach exhaustion.
        explicit HandleGenerator(std::uint64_t in_largestHandle = DEFAULT_LARGEST_HANDLE);

        // A fresh or freed value. Raises ErrorException HY014
        // "TooManyHandles" when every value is in use.
        HandleT GenerateHandle();

        // Takes a value back for reuse. A value never handed out ends the
        // process; the caller must give a value back once only.
        void FreeHandle(HandleT in_handle);

    private:
        HandleGenerator(const HandleGenerator&) = delete;
        HandleGenerator& operator=(const HandleGenerator&) = delete;

        CriticalSection m_criticalSection;

        // A queue made of two stacks: freed values are appended to the input
        // vector and taken from the back of the output vector, which is the
        // input vector reversed once it ran dry.
        std::vector<std::uintptr_t> m_firstVec;
        std::vector<std::uintptr_t> m_secondVec;
        std::vector<std::uintptr_t>* m_inputVec;
        std::vector<std::uintptr_t>* m_outputVec;

        const std::uint64_t m_largestHandle;

        // 64-bit so that it cannot wrap to a valid value on a 32-bit build.
        std::uint64_t m_nextHandle;
    };
}
}

#endif
