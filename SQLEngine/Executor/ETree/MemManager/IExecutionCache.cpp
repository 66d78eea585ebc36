#include "SQLEngine/Executor/ETree/MemManager/IExecutionCache.h"

namespace Vireo
{
namespace SQLEngine
{
    IExecutionCache::~IExecutionCache()
    {
    }
}
}
