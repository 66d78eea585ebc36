/*
 * Routes signals to ISignalAction objects through one process-wide instance. SetSignalAction()
 * records the action for a signal and installs StaticHandler, which finds the instance and passes
 * the signal to HandleSignal(). m_registrations maps a signal to its action, while m_counts holds
 * how many registrations share an action, so that it is deleted once, with the last of them.
 * InitializeInstance() has to run first, as GetInstance() returns null until then and again after
 * DestroyInstance().
 */
#include "Support/SignalHandlerSingleton.h"

#include <signal.h>

#include "Support/ISignalAction.h"
#include "Support/SignalHandlerImpl.h"

namespace Vireo
{
namespace Support
{
namespace
{
    SignalHandlerSingleton* s_signalHandlerInstance = nullptr;
}

// The handler is entered from a signal frame, aligned as the kernel or an
// emulator makes it (qemu's i386 user mode leaves it 4 bytes off the ABI's
// 16); 32-bit x86 code may keep 16-byte SSE values on the stack, so there the
// handler aligns its own frame.
#if defined(__i386__)
#define VIREO_SIGNAL_ENTRY __attribute__((force_align_arg_pointer))
#else
#define VIREO_SIGNAL_ENTRY
#endif

    void SignalHandlerSingleton::InitializeInstance()
    {
        if (nullptr == s_signalHandlerInstance)
        {
            s_signalHandlerInstance = new SignalHandlerSingleton();
        }
    }

    SignalHandlerSingleton* SignalHandlerSingleton::GetInstance()
    {
        return s_signalHandlerInstance;
    }

    void SignalHandlerSingleton::DestroyInstance()
    {
        // The pointer is cleared before the delete, so a signal arriving during destruction finds
        // no instance and StaticHandler does nothing.
        SignalHandlerSingleton* const instance = s_signalHandlerInstance;
        s_signalHandlerInstance = nullptr;
        delete instance;
    }

    SignalHandlerSingleton::~SignalHandlerSingleton()
    {
        // Default dispositions come back first, so that no signal is still routed here while the
        // actions are deleted.
        for (const auto& registration : m_registrations)
        {
            SignalHandlerImpl::UnSetSignalHandler(registration.first);
        }
        m_registrations.clear();
        // Deleting by m_counts rather than m_registrations frees an action once even if it serves
        // several signals.
        for (const auto& count : m_counts)
        {
            delete count.first;
        }
        m_counts.clear();
    }

    // Drops one registration's share. An action set for two signals has count 2: the first call
    // leaves 1, the second erases the entry and deletes it. An unknown action is left alone.
    void SignalHandlerSingleton::Release(ISignalAction* in_action)
    {
        const auto found = m_counts.find(in_action);
        if (m_counts.end() == found)
        {
            return;
        }
        if (0 == --found->second)
        {
            m_counts.erase(found);
            delete in_action;
        }
    }

    void SignalHandlerSingleton::SetSignalAction(int in_signal, ISignalAction* in_action,
                                                 bool in_override)
    {
        // Without override, an ignored signal is also left as it is, since IsHandlerSet() reports
        // SIG_IGN as set.
        if (!in_override && SignalHandlerImpl::IsHandlerSet(in_signal))
        {
            return;
        }
        const auto registered = m_registrations.find(in_signal);
        if (m_registrations.end() != registered)
        {
            // Setting the same action again must not raise its count, as there is still just one
            // registration for the signal.
            if (registered->second == in_action)
            {
                return;
            }
            ISignalAction* const old = registered->second;
            if (nullptr == in_action)
            {
                // A null action means ignore the signal, not restore its default. The handler is
                // replaced before the old action can be deleted.
                SignalHandlerImpl::SetSignalHandler(in_signal, SIG_IGN);
                m_registrations.erase(registered);
                Release(old);
                return;
            }
            Release(old);
        }
        else if (nullptr == in_action)
        {
            SignalHandlerImpl::SetSignalHandler(in_signal, SIG_IGN);
            return;
        }
        // Counted before the handler can run it.
        ++m_counts[in_action];
        m_registrations[in_signal] = in_action;
        SignalHandlerImpl::SetSignalHandler(in_signal, &SignalHandlerSingleton::StaticHandler);
    }

    void SignalHandlerSingleton::UnSetSignalAction(int in_signal)
    {
        const auto registered = m_registrations.find(in_signal);
        if (m_registrations.end() != registered)
        {
            SignalHandlerImpl::UnSetSignalHandler(in_signal);
            m_registrations.erase(registered);
        }
    }

    void SignalHandlerSingleton::HandleSignal(int in_signal)
    {
        const auto registered = m_registrations.find(in_signal);
        if (m_registrations.end() == registered)
        {
            return;
        }
        ISignalAction* const action = registered->second;
        action->OnSignal(in_signal);
        // Asked after OnSignal(), so the action can decide by what it has just done. If it
        // declines, the default returns before the registration and its share go.
        if (action->ShouldRemainSet(in_signal))
        {
            SignalHandlerImpl::SetSignalHandler(in_signal, &SignalHandlerSingleton::StaticHandler);
            return;
        }
        SignalHandlerImpl::UnSetSignalHandler(in_signal);
        m_registrations.erase(registered);
        Release(action);
    }

    VIREO_SIGNAL_ENTRY void SignalHandlerSingleton::StaticHandler(int in_signal)
    {
        SignalHandlerSingleton* const instance = s_signalHandlerInstance;
        if (nullptr != instance)
        {
            instance->HandleSignal(in_signal);
        }
    }
}
}
