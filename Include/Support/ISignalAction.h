#ifndef VIREO_SUPPORT_ISIGNALACTION_H
#define VIREO_SUPPORT_ISIGNALACTION_H

namespace Vireo
{
namespace Support
{
    // What a component does when a signal arrives. Both operations run in
    // signal context: only async-signal-safe work, no locks, no allocation.
    class ISignalAction
    {
    public:
        virtual ~ISignalAction() = default;

        virtual void OnSignal(int in_signal) = 0;

        // Asked right after OnSignal: false detaches the action.
        virtual bool ShouldRemainSet(int in_signal) = 0;
    };
}
}

#endif
