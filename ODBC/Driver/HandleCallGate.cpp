#include "ODBC/HandleCallGate.h"

#include <cstddef>
#include <cstdint>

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

        // Gates this thread has closed and not yet opened.
        thread_local unsigned int t_closedDepth = 0;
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
        return 0 != t_closedDepth;
    }

    HandleCallGate::Closed::Closed() : m_isOutermost(0 == t_closedDepth)
    {
        if (m_isOutermost)
        {
            for (Stripe& stripe : s_stripes)
            {
                stripe.m_mutex.lock();
            }
        }
        ++t_closedDepth;
    }

    HandleCallGate::Closed::~Closed()
    {
        --t_closedDepth;
        if (m_isOutermost)
        {
            for (std::size_t stripe = STRIPES; stripe > 0; --stripe)
            {
                s_stripes[stripe - 1].m_mutex.unlock();
            }
        }
    }
}
}
