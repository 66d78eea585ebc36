#ifndef VIREO_ODBC_STATEMENTTASK_H
#define VIREO_ODBC_STATEMENTTASK_H

#include "ODBC/ODBCTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // The base of the task classes of statement functions. The handle type is
    // a parameter so that the tasks also run over test doubles.
    template <class TaskT, class HandleT = Statement>
    class StatementTask : public ODBCTask<HandleT, TaskT>
    {
    public:
        explicit StatementTask(HandleT& in_handle) : ODBCTask<HandleT, TaskT>(in_handle)
        {
        }
    };
}
}

#endif
