#ifndef VIREO_SUPPORT_THREADSAFELAZY_H
#define VIREO_SUPPORT_THREADSAFELAZY_H

#include <atomic>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // The deallocator of a holder that never deletes its instance, so that
    // the holder's destruction at unload leaves a live instance alone.
    template <typename T>
    class NonDeleter
    {
    public:
        static void Free(T* /* in_instance */) {}
    };

    // A process-wide instance created on first use. A concrete holder derives
    // from it and overrides the creation slot it uses.
    template <typename T, typename TConcreteCreator, typename TDeallocator, typename TFactory>
    class ThreadSafeLazy
    {
    public:
        ThreadSafeLazy() : m_instance(nullptr) {}

        // Deletes an instance still held, at unload.
        virtual ~ThreadSafeLazy()
        {
            TDeallocator::Free(m_instance.load(std::memory_order_relaxed));
        }

        T* GetInstance()
        {
            return GetOrCreate(nullptr, false);
        }

        T* GetInstance(const TFactory* in_factory)
        {
            return GetOrCreate(in_factory, true);
        }

        // Deleted outside the lock.
        bool HasInstance() const
        {
            return nullptr != m_instance.load(std::memory_order_acquire);
        }

        // The instance, which must exist (assertion "result"); never creates.
        T* GetInstanceUnlocked() const
        {
            T* result = m_instance.load(std::memory_order_acquire);
            VIREO_ASSERT(result);
            return result;
        }

        // Hands the instance over to the caller under the holder's lock; one
        // must exist (assertion "HasInstance()"). The holder is empty after.
        T* TakeInstance()
        {
            CriticalSectionLock lock(m_lock);
            VIREO_ASSERT(HasInstance());
            return m_instance.exchange(nullptr, std::memory_order_seq_cst);
        }

        void DestroyInstance()
        {
            T* taken;
            {
                CriticalSectionLock lock(m_lock);
                taken = m_instance.exchange(nullptr);
            }
            TDeallocator::Free(taken);
        }

    protected:
        virtual T* DoCreateInstance(const ThreadSafeLazy& /* in_self */)
        {
            return DoCreateInstance();
        }

        virtual T* DoCreateInstance(const ThreadSafeLazy& /* in_self */,
                                    const TFactory* in_factory)
        {
            return DoCreateInstance(in_factory);
        }

        virtual T* DoCreateInstance()
        {
            VIREO_ASSERT_MSG(false, "Implement DoCreateInstance() in your ThreadSafeLazy subclass");
            return nullptr;
        }

        virtual T* DoCreateInstance(const TFactory* /* in_factory */)
        {
            VIREO_ASSERT_MSG(false, "Implement DoCreateInstance(const TConcreteCreator*) in your "
                                    "ThreadSafeLazy subclass");
            return nullptr;
        }

    private:
        ThreadSafeLazy(const ThreadSafeLazy&) = delete;
        ThreadSafeLazy& operator=(const ThreadSafeLazy&) = delete;

        T* GetOrCreate(const TFactory* in_factory, bool in_withFactory)
        {
            T* result = m_instance.load(std::memory_order_acquire);
            if (nullptr != result)
            {
                return result;
            }
            CriticalSectionLock lock(m_lock);
            result = m_instance.load(std::memory_order_acquire);
            if (nullptr == result)
            {
                result = in_withFactory ? DoCreateInstance(*this, in_factory)
                                        : DoCreateInstance(*this);
                VIREO_ASSERT(result);
                m_instance.store(result, std::memory_order_release);
            }
            return result;
        }

        CriticalSection m_lock;
        std::atomic<T*> m_instance;
    };
}
}

#endif
