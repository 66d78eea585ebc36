#ifndef VIREO_SUPPORT_SIGNALHANDLERSINGLETON_H
#define VIREO_SUPPORT_SIGNALHANDLERSINGLETON_H

#include <map>

namespace Vireo
{
namespace Support
{
    class ISignalAction;

    // Reference-counted actions attached to POSIX signals, dispatched from one
    // static handler. The singleton owns every attached action and deletes it
    // once it is attached to no signal (or with the singleton).
    //
    // Takes no lock: configure it from one thread while none of its signals
    // can arrive. HandleSignal runs in signal context.
    class SignalHandlerSingleton
    {
    public:
        static void InitializeInstance();
        static SignalHandlerSingleton* GetInstance();
        static void DestroyInstance();

        // With in_override false, a signal that already has a non-default
        // disposition is left alone. A null action leaves the signal ignored.
        void SetSignalAction(int in_signal, ISignalAction* in_action, bool in_override);

        // Restores the default disposition; the action stays counted until the
        // singleton goes.
        void UnSetSignalAction(int in_signal);

        void HandleSignal(int in_signal);

        static void StaticHandler(int in_signal);

    private:
        SignalHandlerSingleton() = default;
        ~SignalHandlerSingleton();
        SignalHandlerSingleton(const SignalHandlerSingleton&) = delete;
        SignalHandlerSingleton& operator=(const SignalHandlerSingleton&) = delete;

        // Takes one from the action's count, deleting it at 0.
        void Release(ISignalAction* in_action);

        std::map<int, ISignalAction*> m_registrations;
        std::map<ISignalAction*, unsigned> m_counts;
    };
}
}

#endif
