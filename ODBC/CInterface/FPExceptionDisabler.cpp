#include "ODBC/FPExceptionDisabler.h"

#include <errno.h>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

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

#if defined(__x86_64__)
        // The exception flags of the x87 status word and of MXCSR, the x87
        // control word's and MXCSR's exception masks (a set bit: no trap).
        const unsigned int X87_FLAGS = 0x3F;
        const unsigned short X87_MASKS = 0x3F;
        const unsigned int SSE_FLAGS = 0x3F;
        const unsigned int SSE_MASKS = 0x1F80;

        unsigned short X87Status()
        {
            unsigned short status = 0;
            __asm__ volatile("fnstsw %0" : "=am"(status));
            return status;
        }

        unsigned short X87Control()
        {
            unsigned short control = 0;
            __asm__ volatile("fnstcw %0" : "=m"(control));
            return control;
        }
#endif
    }

    std::atomic<bool> g_enableFPExceptionDisabler(true);

    std::atomic<bool> FPExceptionDisabler::s_behaviourLogged(false);

    // m_savedEnvironment is filled by the hold and read only after a hold
    // succeeded: it is not cleared on every call.
    FPExceptionDisabler::FPExceptionDisabler() :
        m_enabled(g_enableFPExceptionDisabler.load(std::memory_order_relaxed)),
        m_disabled(false),
        m_isSseOnly(false),
        m_x87Control(0),
        m_mxcsr(0)
    {
        if (!m_enabled)
        {
            return;
        }
#if defined(__x86_64__)
        // The flags read once here serve both the test and the hold: each read
        // of the status registers costs more than the rest of the guard.
        const unsigned int mxcsr = _mm_getcsr();
        const unsigned short status = X87Status();
        if (0 == ((mxcsr | status) & ALL_EXCEPTIONS_MASK))
        {
            // Holding the environment would change the caller's traps.
            return;
        }
        if (!HoldSseOnly(status, mxcsr))
#else
        if (0 == fetestexcept(FE_ALL_EXCEPT))
        {
            // Holding the environment would change the caller's traps.
            return;
        }
        if (!HoldSseOnly(0, 0))
#endif
        {
            DisableFPExceptions();
        }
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
            if (m_isSseOnly)
            {
                RestoreSseOnly();
            }
            else
            {
                RestoreFPExceptions();
            }
        }
    }

    bool FPExceptionDisabler::HoldSseOnly([[maybe_unused]] unsigned short in_x87Status,
                                          [[maybe_unused]] unsigned int in_mxcsr)
    {
#if defined(__x86_64__)
        const unsigned short control = X87Control();
        if ((0 != (in_x87Status & X87_FLAGS)) || (X87_MASKS != (control & X87_MASKS)))
        {
            return false;
        }
        errno = 0;
        m_x87Control = control;
        m_mxcsr = in_mxcsr;
        _mm_setcsr((m_mxcsr | SSE_MASKS) & ~SSE_FLAGS);
        m_isSseOnly = true;
        m_disabled = true;
        return true;
#else
        return false;
#endif
    }

    void FPExceptionDisabler::RestoreSseOnly()
    {
#if defined(__x86_64__)
        // The caller's x87 unit had no flag raised: whatever the call raised
        // there is dropped, and its control word comes back as it was.
        if (0 != (X87Status() & X87_FLAGS))
        {
            __asm__ volatile("fnclex");
        }
        if (X87Control() != m_x87Control)
        {
            __asm__ volatile("fldcw %0" : : "m"(m_x87Control));
        }
        errno = 0;
        _mm_setcsr(m_mxcsr);
#endif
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
