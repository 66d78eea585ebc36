#include "ODBC/FPExceptionDisabler.h"

#include <errno.h>

#include "ODBC/CInterfaceFrame.h"
#include "vireotrace.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const int GUARD_ENABLED_LINE = 214;
        const int HOLD_FAILED_LINE = 290;
        const int CLEAR_FAILED_LINE = 299;
        const int UPDATE_FAILED_LINE = 304;

        // The i386 runtime's all-exceptions mask (the x87 denormal flag 0x02 is
        // not part of it); the x86_64 runtime agrees.
        const int ALL_EXCEPTIONS_MASK = 0x3D;
        static_assert(FE_ALL_EXCEPT == ALL_EXCEPTIONS_MASK, "FE_ALL_EXCEPT is 61 on both targets");
    }

    std::atomic<bool> g_enableFPExceptionDisabler(true);

    std::atomic<bool> FPExceptionDisabler::s_behaviourLogged(false);

    FPExceptionDisabler::FPExceptionDisabler() :
        m_savedEnvironment(),
        m_enabled(g_enableFPExceptionDisabler.load(std::memory_order_relaxed)),
        m_disabled(false)
    {
        if (!m_enabled || (0 == fetestexcept(FE_ALL_EXCEPT)))
        {
            // Holding the environment would change the caller's traps.
            return;
        }
        DisableFPExceptions();
        if (!s_behaviourLogged.load(std::memory_order_relaxed))
        {
            s_behaviourLogged.store(true, std::memory_order_relaxed);
            if (Impl::IsTraceOn())
            {
                vireo_trace(1, "FPExceptionDisabler", Impl::FRAME_FILE_NAME, GUARD_ENABLED_LINE,
                            "FPExceptionDisabler enabled.");
            }
        }
    }

    FPExceptionDisabler::~FPExceptionDisabler()
    {
        if (m_enabled && m_disabled)
        {
            RestoreFPExceptions();
        }
    }

    void FPExceptionDisabler::DisableFPExceptions()
    {
        errno = 0;
        m_disabled = (0 == feholdexcept(&m_savedEnvironment));
        if (!m_disabled && Impl::IsTraceOn())
        {
            vireo_trace(1, "DisableFPExceptions", Impl::FRAME_FILE_NAME, HOLD_FAILED_LINE,
                        "feholdexcept failed:");
        }
    }

    void FPExceptionDisabler::RestoreFPExceptions()
    {
        errno = 0;
        if ((0 != feclearexcept(FE_ALL_EXCEPT)) && Impl::IsTraceOn())
        {
            vireo_trace(1, "RestoreFPExceptions", Impl::FRAME_FILE_NAME, CLEAR_FAILED_LINE,
                        "feclearexcept(FE_ALL_EXCEPT) failed:");
        }
        errno = 0;
        if ((0 != feupdateenv(&m_savedEnvironment)) && Impl::IsTraceOn())
        {
            vireo_trace(1, "RestoreFPExceptions", Impl::FRAME_FILE_NAME, UPDATE_FAILED_LINE,
                        "feupdateenv() failed:");
        }
    }
}
}
