/*
 * Tells whether a failed request may be tried again and how long to wait first, with a wait that
 * doubles at each retry. The caller keeps the count of retries and passes it to both methods.
 */
#include <aws/core/client/DefaultRetryStrategy.h>

#include <cstdint>
#include <limits>

namespace Aws
{
namespace Client
{
    DefaultRetryStrategy::DefaultRetryStrategy(long in_maxRetries, long in_scaleFactor)
        : m_maxRetries(in_maxRetries), m_scaleFactor(in_scaleFactor)
    {
    }

    bool DefaultRetryStrategy::ShouldRetry(const AWSError<CoreErrors>& in_error, long in_attemptedRetries) const
    {
        return in_attemptedRetries < m_maxRetries && in_error.ShouldRetry();
    }

    long DefaultRetryStrategy::CalculateDelayBeforeNextRetry(const AWSError<CoreErrors>&,
                                                             long in_attemptedRetries) const
    {
        // Settings come from outside: a huge retry number or scale must give the
        // longest wait, never an overflowed (negative or short) one.
        constexpr long LONGEST = std::numeric_limits<long>::max();
        if (in_attemptedRetries <= 0 || m_scaleFactor <= 0)
        {
            return 0;
        }
        // Shifting a 1 into or past the sign bit must not happen, so the power of two is formed
        // only below this bound.
        if (in_attemptedRetries >= std::numeric_limits<long>::digits)
        {
            return LONGEST;
        }
        const long factor = 1L << in_attemptedRetries;
        if (m_scaleFactor > LONGEST / factor)
        {
            return LONGEST;
        }
        // Retry 3 with scale 25 waits 8 * 25 = 200.
        return factor * m_scaleFactor;
    }
}
}
