#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Environment
{
    // The variable's value; empty when unset.
    Aws::String GetEnv(const char* in_name);
}
}
