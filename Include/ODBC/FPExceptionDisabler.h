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

        std::fenv_t m_savedEnvironment;
        const bool m_enabled;
        bool m_disabled;
    };
}
}

#endif
