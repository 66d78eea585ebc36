#ifndef VIREO_ODBC_CONNECTIONTASK_H
#define VIREO_ODBC_CONNECTIONTASK_H

#include "ODBC/ODBCTask.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // The base of the task classes of connection functions. The handle type is
    // a parameter so that the tasks also run over test doubles.
    template <class TaskT, class HandleT = Connection>
    class ConnectionTask : public ODBCTask<HandleT, TaskT>
    {
    public:
        explicit ConnectionTask(HandleT& in_handle) : ODBCTask<HandleT, TaskT>(in_handle)
        {
        }
    };
}
}

#endif
