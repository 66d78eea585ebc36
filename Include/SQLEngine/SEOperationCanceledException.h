#ifndef VIREO_SQLENGINE_SEOPERATIONCANCELEDEXCEPTION_H
#define VIREO_SQLENGINE_SEOPERATIONCANCELEDEXCEPTION_H

#include <atomic>

namespace Vireo
{
namespace SQLEngine
{
    // Raises the engine's cancellation: SESqlEngineException with
    // DIAG_OPER_CANCELED (HY008) and "OperationCanceled", row and column -1.
    [[noreturn]] void ThrowOperationCanceled();

    // Raises the cancellation when the flag is set. The flag belongs to the
    // executor context; another thread sets it, so it is read here and only
    // here, without a lock.
    inline void CheckAndThrowIfCanceled(const std::atomic<bool>& in_cancelFlag)
    {
        if (__builtin_expect(in_cancelFlag.load(std::memory_order_relaxed), 0))
        {
            ThrowOperationCanceled();
        }
    }

    // The same for the swap store's sorted tables, which keep their flag as
    // a plain volatile bool.
    inline void CheckAndThrowIfCanceled(const volatile bool& in_cancelFlag)
    {
        if (__builtin_expect(in_cancelFlag, 0))
        {
            ThrowOperationCanceled();
        }
    }
}
}

#endif
