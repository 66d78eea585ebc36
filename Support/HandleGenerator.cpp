#include "Support/HandleGenerator.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "Support/CriticalSectionLock.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    template <typename HandleT>
    HandleGenerator<HandleT>::HandleGenerator(std::uint64_t in_largestHandle) :
        m_inputVec(&m_firstVec),
        m_outputVec(&m_secondVec),
        m_largestHandle(in_largestHandle),
        m_nextHandle(1)
    {
    }

    template <typename HandleT>
    HandleT HandleGenerator<HandleT>::GenerateHandle()
    {
        std::uintptr_t result = 0;
        {
            CriticalSectionLock lock(m_criticalSection);
            if (m_inputVec->empty() && m_outputVec->empty())
            {
                if (m_nextHandle > m_largestHandle)
                {
                    VIREO_THROW(ErrorException(DIAG_TOO_MANY_HANDLES, ODBC_ERROR,
                                               vireo_wstring(L"TooManyHandles")));
                }
                result = static_cast<std::uintptr_t>(m_nextHandle);
                ++m_nextHandle;
            }
            else
            {
                if (m_outputVec->empty())
                {
                    VIREO_ASSERT(!m_inputVec->empty());
                    std::swap(m_inputVec, m_outputVec);
                    std::reverse(m_outputVec->begin(), m_outputVec->end());
                }
                result = m_outputVec->back();
                m_outputVec->pop_back();
                VIREO_ASSERT(result);
            }
        }
        return reinterpret_cast<HandleT>(result);
    }

    template <typename HandleT>
    void HandleGenerator<HandleT>::FreeHandle(HandleT in_handle)
    {
        const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(in_handle);
        CriticalSectionLock lock(m_criticalSection);
        if (value >= m_nextHandle)
        {
            char text[32];
            snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(value));
            Impl::abort_helper scope(__func__, __FILE__, __LINE__,
                                     "Freeing handle %s that was never generated");
            scope.OutputAbortMessage("Freeing handle %s that was never generated", text);
        }
        try
        {
            m_inputVec->push_back(value);
        }
        catch (const std::bad_alloc&)
        {
            // The value is lost for reuse; the others stay usable.
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }

    template class HandleGenerator<void*>;
}
}
