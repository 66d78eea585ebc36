#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"

namespace Vireo
{
namespace SQLEngine
{
    ETCacheInvalidationListener::ETCacheInvalidationListener() : m_isCacheInvalid(true)
    {
    }

    ETCacheInvalidationListener::~ETCacheInvalidationListener()
    {
    }
}
}
