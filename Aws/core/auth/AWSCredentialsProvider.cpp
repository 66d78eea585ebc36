/*
 * Keeps the time of the last load for providers that cache; their own Reload calls this one to
 * restart the interval.
 */
#include <aws/core/auth/AWSCredentialsProvider.h>

namespace Aws
{
namespace Auth
{
    bool AWSCredentialsProvider::IsTimeToRefresh(long in_reloadFrequencyMs)
    {
        // The comparison is strict: with 1000, an age of 1000 ms is still fresh and 1001 is not.
        return Utils::DateTime::Now().Millis() - m_lastLoadedMs > in_reloadFrequencyMs;
    }

    void AWSCredentialsProvider::Reload()
    {
        m_lastLoadedMs = Utils::DateTime::Now().Millis();
    }
}
}
