#ifndef VIREO_TESTS_SUPPORT_SHAREDOBJECTS_COUNTEDPROBE_H
#define VIREO_TESTS_SUPPORT_SHAREDOBJECTS_COUNTEDPROBE_H

#include <atomic>

#include "Support/SharedPtr.h"
#include "Support/ThreadSafeSharedObject.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/UnsafeSharedObjectT.h"
#include "Support/VireoTypes.h"

namespace VireoTest
{
// An existing polymorphic class, as the execution tree's nodes are, into
// which UnsafeSharedObjectT mixes its count. The pointer-wide payload leaves
// no padding, so the mix-in's exact cost shows in sizeof.
class PolymorphicNode
{
public:
    virtual ~PolymorphicNode()
    {
    }

    void* m_payload = nullptr;
};

// A second, unrelated polymorphic base that comes before the counted one.
class OtherInterface
{
public:
    virtual ~OtherInterface()
    {
    }

    virtual int Answer() const
    {
        return 42;
    }
};

template <typename CountedBase>
class CountedSecond : public OtherInterface, public CountedBase
{
};

// An instrumented counted object over any of the bases: counts its own
// destructions, exposes the count, and can preset it to reach the limits.
template <typename Base>
class CountedProbe : public Base
{
public:
    explicit CountedProbe(int* io_destroyed) : m_destroyed(io_destroyed)
    {
    }

    CountedProbe(const CountedProbe&) = default;
    CountedProbe& operator=(const CountedProbe&) = default;

    ~CountedProbe() override
    {
        ++*m_destroyed;
    }

    vireo_size_t Count() const
    {
        return Read(this->m_refCount);
    }

    void Preset(vireo_size_t in_count)
    {
        this->m_refCount = in_count;
    }

    int* m_destroyed;

    // Lets one probe keep another alive, for re-entrant releases.
    Vireo::Support::SharedPtr<CountedProbe> m_child;

private:
    template <typename U>
    static vireo_size_t Read(const std::atomic<U>& in_count)
    {
        return in_count.load();
    }

    static vireo_size_t Read(vireo_size_t in_count)
    {
        return in_count;
    }
};

typedef CountedProbe<Vireo::Support::ThreadSafeSharedObject> ThreadSafeProbe;
typedef CountedProbe<Vireo::Support::UnsafeSharedObject> UnsafeProbe;
typedef CountedProbe<Vireo::Support::UnsafeSharedObjectT<PolymorphicNode> > UnsafeTProbe;
typedef CountedProbe<CountedSecond<Vireo::Support::ThreadSafeSharedObject> > ThreadSafeSecondProbe;
typedef CountedProbe<CountedSecond<Vireo::Support::UnsafeSharedObject> > UnsafeSecondProbe;
}

#endif
