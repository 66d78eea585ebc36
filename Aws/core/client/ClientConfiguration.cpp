#include <aws/core/client/ClientConfiguration.h>

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/core/platform/Environment.h>
#include <aws/core/utils/threading/Executor.h>

namespace Aws
{
namespace Client
{
    namespace
    {
        // Few and fast: a dead endpoint fails the call soon.
        constexpr long DEFAULT_MAX_RETRIES = 3;
        constexpr long DEFAULT_SCALE_FACTOR_MS = 25;

        Aws::String DefaultRegion()
        {
            for (const char* name : {"AWS_DEFAULT_REGION", "AWS_REGION"})
            {
                Aws::String value = Environment::GetEnv(name);
                if (!value.empty())
                {
                    return value;
                }
            }
            return "us-east-1";
        }
    }

    const char* DefaultUserAgent()
    {
        return "vireo-aws-core/1.0 (Linux)";
    }

    ClientConfiguration::ClientConfiguration()
        : region(DefaultRegion()),
          userAgent(DefaultUserAgent()),
          retryStrategy(std::make_shared<DefaultRetryStrategy>(DEFAULT_MAX_RETRIES, DEFAULT_SCALE_FACTOR_MS)),
          executor(std::make_shared<Utils::Threading::DefaultExecutor>())
    {
    }
}
}
