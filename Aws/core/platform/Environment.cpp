/*
 * Reads an environment variable, giving an empty string when it is unset.
 */
#include <aws/core/platform/Environment.h>

#include <cstdlib>

namespace Aws
{
namespace Environment
{
    Aws::String GetEnv(const char* in_name)
    {
        const char* value = std::getenv(in_name);
        return value != nullptr ? Aws::String(value) : Aws::String();
    }
}
}
