#ifndef VIREO_ODBC_SQLSETCONNECTATTRTASK_H
#define VIREO_ODBC_SQLSETCONNECTATTRTASK_H

#include <sql.h>

#include "ODBC/AttributeFunctions.h"
#include "ODBC/ODBCTask.h"
#include "ODBC/ODBCTaskDescription.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // SQLSetConnectAttr (IS_WIDE false) and SQLSetConnectAttrW through the
    // dispatcher, which serialises it with the connection's other calls. It
    // has no entry in the asynchronous configuration, so the dispatcher
    // always runs DoSynchronously on the calling thread and never makes a
    // task object; the constructor only serves the task interface.
    // ConnectionT is the connection object type (a double in the tests).
    template <bool IS_WIDE, class ConnectionT = Connection>
    class SQLSetConnectAttrTask
        : public ODBCTask<ConnectionT, SQLSetConnectAttrTask<IS_WIDE, ConnectionT>>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_SET_CONNECT_ATTR;

        struct TaskParameters
        {
            SQLINTEGER m_attribute;
            // Text for a string attribute, the value itself otherwise.
            SQLPOINTER m_value;
            // Bytes of a text value, or SQL_NTS.
            SQLINTEGER m_stringLength;
        };

        SQLSetConnectAttrTask(ConnectionT& in_handle, const TaskParameters& in_parameters) :
            ODBCTask<ConnectionT, SQLSetConnectAttrTask<IS_WIDE, ConnectionT>>(in_handle),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(ConnectionT& io_connection, const TaskParameters& in_parameters)
        {
            if (IS_WIDE)
            {
                return io_connection.SQLSetConnectAttr(in_parameters.m_attribute, in_parameters.m_value,
                                                       in_parameters.m_stringLength);
            }
            return AttributeFunctions::SetConnectAttrFromAnsi(io_connection, in_parameters.m_attribute,
                                                              in_parameters.m_value,
                                                              in_parameters.m_stringLength);
        }

        TaskParameters m_parameters;
    };
}
}

#endif
