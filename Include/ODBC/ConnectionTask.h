#ifndef VIREO_ODBC_CONNECTIONTASK_H
#define VIREO_ODBC_CONNECTIONTASK_H

#include "ODBC/ODBCTask.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // The base of the task classes of connection functions.
    template <class TaskT>
    class ConnectionTask : public ODBCTask<Connection, TaskT>
    {
    public:
        explicit ConnectionTask(Connection& in_handle) : ODBCTask<Connection, TaskT>(in_handle)
        {
        }
    };
}
}

#endif
