/*
 * Wraps POSIX sigaction(): it installs a plain handler, puts the default back, and tells whether a
 * signal's disposition differs from the default.
 */
#include "Support/SignalHandlerImpl.h"

#include <signal.h>

namespace Vireo
{
namespace Support
{
    SignalHandlerImpl::Handler SignalHandlerImpl::SetSignalHandler(int in_signal,
                                                                   Handler in_handler)
    {
        struct sigaction action = {};
        struct sigaction previous = {};
        action.sa_handler = in_handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        if (0 != sigaction(in_signal, &action, &previous))
        {
            return SIG_ERR;
        }
        return previous.sa_handler;
    }

    void SignalHandlerImpl::UnSetSignalHandler(int in_signal)
    {
        SetSignalHandler(in_signal, SIG_DFL);
    }

    bool SignalHandlerImpl::IsHandlerSet(int in_signal)
    {
        struct sigaction current = {};
        if (0 != sigaction(in_signal, nullptr, &current))
        {
            return false;
        }
        // With SA_SIGINFO the handler is kept in sa_sigaction, so the flag alone counts as set.
        // SIG_IGN differs from SIG_DFL and counts as set too.
        return (0 != (current.sa_flags & SA_SIGINFO)) || (SIG_DFL != current.sa_handler);
    }
}
}
