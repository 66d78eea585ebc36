#ifndef VIREO_ODBC_FPEXCEPTIONDISABLER_H
#define VIREO_ODBC_FPEXCEPTIONDISABLER_H

#include <atomic>
#include <cfenv>

namespace Vireo
{
namespace ODBC
{
    // Whether the guard may act at all: true from load until the first
    // environment allocation applies "SkipFPExceptionDisable". Read by every
    // export without a lock.
    extern std::atomic<bool> g_enableFPExceptionDisabler;

    // Holds the caller's floating-point environment for the length of an
    // export, but only when the caller arrives with an exception flag raised:
    // then the driver runs with the flags cleared and nothing trapping, and the
    // caller gets back exactly the flags and traps it came with. With no flag
    // raised the environment is left alone, so a flag the driver raises stays
    // raised.
    //
    // A flag the application leaves raised (an inexact result is the usual
    // one) makes every later call hold: on x86-64, while the x87 unit is
    // clean and traps nothing, the hold and the restore touch only the SSE
    // control register, a few cycles instead of a full environment save.
    class FPExceptionDisabler
    {
    public:
        FPExceptionDisabler();

        ~FPExceptionDisabler();

        void DisableFPExceptions();

        void RestoreFPExceptions();

        // Set once the one-time trace line has been written.
        static std::atomic<bool> s_behaviourLogged;

    private:
        FPExceptionDisabler(const FPExceptionDisabler&) = delete;
        FPExceptionDisabler& operator=(const FPExceptionDisabler&) = delete;

        // The hold of the common case, given the x87 status word and MXCSR as
        // the caller left them; false when the x87 unit had a flag raised or a
        // trap on. True on success.
        bool HoldSseOnly(unsigned short in_x87Status, unsigned int in_mxcsr);

        void RestoreSseOnly();

        std::fenv_t m_savedEnvironment;
        const bool m_enabled;
        bool m_disabled;
        // The hold was HoldSseOnly's: the x87 control word and the SSE
        // control register as the caller had them (x86-64 only, hence unused
        // on other targets).
        bool m_isSseOnly;
        [[maybe_unused]] unsigned short m_x87Control;
        [[maybe_unused]] unsigned int m_mxcsr;
    };
}
}

#endif
