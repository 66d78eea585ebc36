#ifndef VIREO_ODBC_SQLCONNECTTASK_H
#define VIREO_ODBC_SQLCONNECTTASK_H

#include <sql.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/ConnectionTask.h"
#include "ODBC/ODBCTaskDescription.h"
#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // SQLConnect (WIDE false) and SQLConnectW (WIDE true): the server name,
    // user name and authentication string to Connection::SQLConnectW, with
    // lengths in code units. Never runs on the pool; the asynchronous members
    // stand for the dispatcher's sake.
    template <bool WIDE, class ConnectionT = Connection>
    class SQLConnectTask;

    template <class ConnectionT>
    class SQLConnectTask<false, ConnectionT>
        : public ConnectionTask<SQLConnectTask<false, ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_CONNECT;

        struct TaskParameters
        {
            SQLCHAR* m_serverName;
            SQLSMALLINT m_serverNameLength;
            SQLCHAR* m_userName;
            SQLSMALLINT m_userNameLength;
            SQLCHAR* m_authentication;
            SQLSMALLINT m_authenticationLength;
        };

        // The texts are read when the task runs.
        SQLConnectTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLConnectTask, ConnectionT>(in_connection),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(ConnectionT& io_connection,
                                         const TaskParameters& in_parameters)
        {
            Support::AutoArrayPtr<wchar_t> serverBuffer;
            Support::AutoArrayPtr<wchar_t> userBuffer;
            Support::AutoArrayPtr<wchar_t> authenticationBuffer;
            SQLWCHAR* serverName = nullptr;
            SQLWCHAR* userName = nullptr;
            SQLWCHAR* authentication = nullptr;
            const SQLSMALLINT serverNameLength = CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                in_parameters.m_serverName, in_parameters.m_serverNameLength, serverBuffer,
                serverName, "ServerName");
            const SQLSMALLINT userNameLength = CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                in_parameters.m_userName, in_parameters.m_userNameLength, userBuffer, userName,
                "UserName");
            const SQLSMALLINT authenticationLength =
                CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                    in_parameters.m_authentication, in_parameters.m_authenticationLength,
                    authenticationBuffer, authentication, "Authentication");
            return io_connection.SQLConnectW(serverName, serverNameLength, userName, userNameLength,
                                             authentication, authenticationLength);
        }

        TaskParameters m_parameters;
    };

    template <class ConnectionT>
    class SQLConnectTask<true, ConnectionT>
        : public ConnectionTask<SQLConnectTask<true, ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_CONNECT;

        struct TaskParameters
        {
            SQLWCHAR* m_serverName;
            SQLSMALLINT m_serverNameLength;
            SQLWCHAR* m_userName;
            SQLSMALLINT m_userNameLength;
            SQLWCHAR* m_authentication;
            SQLSMALLINT m_authenticationLength;
        };

        // Copies the texts: the task runs after the export returned.
        SQLConnectTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLConnectTask, ConnectionT>(in_connection),
            m_parameters(in_parameters)
        {
            CInterfaceUtilities::CopyTaskInput(m_parameters.m_serverName,
                                               m_parameters.m_serverNameLength, m_serverName);
            CInterfaceUtilities::CopyTaskInput(m_parameters.m_userName,
                                               m_parameters.m_userNameLength, m_userName);
            CInterfaceUtilities::CopyTaskInput(m_parameters.m_authentication,
                                               m_parameters.m_authenticationLength,
                                               m_authentication);
        }

        static SQLRETURN DoSynchronously(ConnectionT& io_connection,
                                         const TaskParameters& in_parameters)
        {
            return io_connection.SQLConnectW(in_parameters.m_serverName,
                                             in_parameters.m_serverNameLength,
                                             in_parameters.m_userName,
                                             in_parameters.m_userNameLength,
                                             in_parameters.m_authentication,
                                             in_parameters.m_authenticationLength);
        }

        TaskParameters m_parameters;

    private:
        Support::AutoArrayPtr<unsigned char> m_serverName;
        Support::AutoArrayPtr<unsigned char> m_userName;
        Support::AutoArrayPtr<unsigned char> m_authentication;
    };
}
}

#endif
