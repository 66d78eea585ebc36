#include "ODBC/HandleCallGate.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Calls of threads that work on handles of their own seldom share a
        // stripe; a release takes all of them, which only releases do.
        constexpr unsigned int STRIPE_BITS = 6;
        constexpr std::size_t STRIPES = std::size_t(1) << STRIPE_BITS;

        // A cache line each: stripes taken on different threads do not
        // share one.
        struct alignas(64) Stripe
        {
            std::mutex m_mutex;
        };

        Stripe s_stripes[STRIPES];

        // The thread that holds every stripe, or none. Only that thread
        // stores its own id here, so a thread reads its own id only while it
        // holds the gate. Not a thread-local: the driver is loaded and
        // unloaded by the driver manager, and a library's dynamic TLS
        // outlives its unloading in the leak checker's bookkeeping.
        std::atomic<std::thread::id> s_closer{std::thread::id()};
    }

    std::mutex& HandleCallGate::StripeOf(const void* in_handle)
    {
        // Addresses and generated handle values alike spread over the
        // stripes by their middle bits.
        std::uint64_t key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(in_handle));
        key ^= key >> 17;
        key *= 0x9E3779B97F4A7C15ULL;
        return s_stripes[key >> (64 - STRIPE_BITS)].m_mutex;
    }

    bool HandleCallGate::IsClosedByThisThread()
    {
        return s_closer.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

    HandleCallGate::Closed::Closed() : m_isOutermost(!IsClosedByThisThread())
    {
        if (m_isOutermost)
        {
            for (Stripe& stripe : s_stripes)
            {
                stripe.m_mutex.lock();
            }
            s_closer.store(std::this_thread::get_id(), std::memory_order_relaxed);
        }
    }

    HandleCallGate::Closed::~Closed()
    {
        if (m_isOutermost)
        {
            s_closer.store(std::thread::id(), std::memory_order_relaxed);
            for (std::size_t stripe = STRIPES; stripe > 0; --stripe)
            {
                s_stripes[stripe - 1].m_mutex.unlock();
            }
        }
    }
}
}
