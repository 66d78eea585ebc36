#ifndef VIREO_ODBC_SQLENDTRANTASK_H
#define VIREO_ODBC_SQLENDTRANTASK_H

#include <sql.h>

#include "ODBC/ConnectionTask.h"
#include "ODBC/ODBCTaskDescription.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // SQLEndTran on a connection handle, to Connection::SQLEndTran with no
    // environment taking part: the records go to the connection. Never runs
    // on the pool.
    template <class ConnectionT = Connection>
    class SQLEndTranTask : public ConnectionTask<SQLEndTranTask<ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_END_TRAN;

        struct TaskParameters
        {
            SQLSMALLINT m_completionType;
        };

        SQLEndTranTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLEndTranTask, ConnectionT>(in_connection),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(ConnectionT& io_connection,
                                         const TaskParameters& in_parameters)
        {
            return io_connection.SQLEndTran(SQL_HANDLE_DBC, in_parameters.m_completionType,
                                            nullptr);
        }

        TaskParameters m_parameters;
    };
}
}

#endif
