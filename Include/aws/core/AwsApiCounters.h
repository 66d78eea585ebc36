#pragma once

// For tests: how often InitAPI and ShutdownAPI ran in this process.
#include <cstdint>

namespace Aws
{
namespace Testing
{
    std::uint64_t InitApiCalls();
    std::uint64_t ShutdownApiCalls();
}
}
