#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Utils
{
    class UUID
    {
    public:
        // A version-4 random UUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
        // safe from any thread. Empty if the random source fails.
        static Aws::String PseudoRandomUUID();
    };
}
}
