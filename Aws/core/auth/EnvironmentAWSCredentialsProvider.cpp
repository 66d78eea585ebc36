/*
 * Reads a key pair and an optional session token from environment variables on each call, without
 * a cache, so a changed variable takes effect at the next call.
 */
#include <aws/core/auth/AWSCredentialsProvider.h>

#include <aws/core/platform/Environment.h>
#include <aws/core/utils/logging/LogMacros.h>

namespace Aws
{
namespace Auth
{
    AWSCredentials EnvironmentAWSCredentialsProvider::GetAWSCredentials()
    {
        AWSCredentials credentials(Environment::GetEnv("AWS_ACCESS_KEY_ID"), Environment::GetEnv("AWS_SECRET_ACCESS_KEY"),
                                   Environment::GetEnv("AWS_SESSION_TOKEN"));
        if (credentials.IsEmpty())
        {
            AWS_LOGSTREAM_DEBUG("EnvironmentAWSCredentialsProvider", "No key pair in the environment");
            // Drops a session token that came without keys.
            return AWSCredentials("", "");
        }
        return credentials;
    }
}
}
