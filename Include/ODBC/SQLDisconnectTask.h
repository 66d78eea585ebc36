#ifndef VIREO_ODBC_SQLDISCONNECTTASK_H
#define VIREO_ODBC_SQLDISCONNECTTASK_H

#include <sql.h>

#include "ODBC/ConnectionTask.h"
#include "ODBC/ODBCTaskDescription.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // SQLDisconnect, to Connection::SQLDisconnect. Never runs on the pool.
    template <class ConnectionT = Connection>
    class SQLDisconnectTask : public ConnectionTask<SQLDisconnectTask<ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_DISCONNECT;

        struct TaskParameters
        {
        };

        SQLDisconnectTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLDisconnectTask, ConnectionT>(in_connection),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(ConnectionT& io_connection, const TaskParameters&)
        {
            return io_connection.SQLDisconnect();
        }

        TaskParameters m_parameters;
    };
}
}

#endif
