#pragma once

#include <aws/core/client/AWSError.h>

namespace Aws
{
namespace Client
{
    class RetryStrategy
    {
    public:
        virtual ~RetryStrategy() = default;

        virtual bool ShouldRetry(const AWSError<CoreErrors>& in_error, long in_attemptedRetries) const = 0;

        // Milliseconds to wait before retry number in_attemptedRetries (0 first).
        virtual long CalculateDelayBeforeNextRetry(const AWSError<CoreErrors>& in_error,
                                                   long in_attemptedRetries) const = 0;
    };
}
}
