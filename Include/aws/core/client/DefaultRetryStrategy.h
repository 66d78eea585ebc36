#pragma once

#include <aws/core/client/RetryStrategy.h>

namespace Aws
{
namespace Client
{
    // Retries a retryable error while fewer than maxRetries retries were made;
    // waits 0 ms before the first retry, then 2^k x scaleFactor ms, saturated.
    class DefaultRetryStrategy : public RetryStrategy
    {
    public:
        explicit DefaultRetryStrategy(long in_maxRetries = 10, long in_scaleFactor = 25);

        bool ShouldRetry(const AWSError<CoreErrors>& in_error, long in_attemptedRetries) const override;

        long CalculateDelayBeforeNextRetry(const AWSError<CoreErrors>& in_error,
                                           long in_attemptedRetries) const override;

    private:
        long m_maxRetries;
        long m_scaleFactor;
    };
}
}
