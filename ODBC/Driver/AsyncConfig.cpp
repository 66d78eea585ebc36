/*
 * Fills one entry per function: FOLLOW_HANDLE up to and including ASYNC_SQL_TABLES, 0 for those
 * after it.
 */
#include "ODBC/AsyncConfig.h"

namespace Vireo
{
namespace ODBC
{
    const AsyncConfig AsyncConfig::s_asyncConfig;

    AsyncConfig::AsyncConfig()
    {
        for (vireo_int32 function = 0; function < ASYNC_FUNCTION_COUNT; ++function)
        {
            m_entries[function] = (function <= ASYNC_SQL_TABLES) ? FOLLOW_HANDLE : 0;
        }
    }
}
}
