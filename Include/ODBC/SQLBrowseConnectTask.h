#ifndef VIREO_ODBC_SQLBROWSECONNECTTASK_H
#define VIREO_ODBC_SQLBROWSECONNECTTASK_H

#include <sql.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/ConnectionTask.h"
#include "ODBC/DiagManager.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/TaskOutputString.h"
#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // SQLBrowseConnect (WIDE false) and SQLBrowseConnectW (WIDE true), to
    // Connection::SQLBrowseConnectW with lengths in code units. The browse
    // result of SQL_NEED_DATA is an output like a completed connection
    // string. Never runs on the pool; the asynchronous members stand for the
    // dispatcher's sake.
    template <bool WIDE, class ConnectionT = Connection>
    class SQLBrowseConnectTask;

    template <class ConnectionT>
    class SQLBrowseConnectTask<false, ConnectionT>
        : public ConnectionTask<SQLBrowseConnectTask<false, ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_BROWSE_CONNECT;

        struct TaskParameters
        {
            SQLCHAR* m_inConnectionString;
            SQLSMALLINT m_inLength;
            SQLCHAR* m_outConnectionString;
            SQLSMALLINT m_bufferLength;
            SQLSMALLINT* m_outLength;
        };

        // The texts are read when the task runs.
        SQLBrowseConnectTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLBrowseConnectTask, ConnectionT>(in_connection),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(ConnectionT& io_connection,
                                         const TaskParameters& in_parameters)
        {
            Support::AutoArrayPtr<wchar_t> inputBuffer;
            Support::AutoArrayPtr<wchar_t> outputBuffer;
            SQLWCHAR* input = nullptr;
            SQLWCHAR* output = nullptr;
            const SQLSMALLINT inputLength = CInterfaceUtilities::PrepareInputText<SQLSMALLINT>(
                in_parameters.m_inConnectionString, in_parameters.m_inLength, inputBuffer, input,
                "InConnectionString");
            const SQLSMALLINT capacity = CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(
                in_parameters.m_outConnectionString, in_parameters.m_bufferLength, outputBuffer,
                output);
            const SQLRETURN result = io_connection.SQLBrowseConnectW(
                input, inputLength, output, capacity, in_parameters.m_outLength);
            const bool isValid = (SQL_SUCCESS == result) || (SQL_SUCCESS_WITH_INFO == result) ||
                                 (SQL_NEED_DATA == result);
            // A cut turns only SQL_SUCCESS into SQL_SUCCESS_WITH_INFO.
            if (isValid &&
                CInterfaceUtilities::FinishOutputBuffer<SQLSMALLINT>(
                    output, in_parameters.m_outConnectionString, in_parameters.m_bufferLength,
                    in_parameters.m_outLength, GetSqlCCharEncodingOf(io_connection),
                    *HandleObjectTraits<ConnectionT>::GetDiagManager(io_connection)) &&
                (SQL_SUCCESS == result))
            {
                return SQL_SUCCESS_WITH_INFO;
            }
            return result;
        }

        TaskParameters m_parameters;
    };

    template <class ConnectionT>
    class SQLBrowseConnectTask<true, ConnectionT>
        : public ConnectionTask<SQLBrowseConnectTask<true, ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_BROWSE_CONNECT;

        struct TaskParameters
        {
            SQLWCHAR* m_inConnectionString;
            SQLSMALLINT m_inLength;
            SQLWCHAR* m_outConnectionString;
            SQLSMALLINT m_bufferLength;
            SQLSMALLINT* m_outLength;
        };

        // Copies the input and writes into an output of its own: the task
        // runs after the export returned.
        SQLBrowseConnectTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLBrowseConnectTask, ConnectionT>(in_connection),
            m_parameters(in_parameters)
        {
            CInterfaceUtilities::CopyTaskInput(m_parameters.m_inConnectionString,
                                               m_parameters.m_inLength, m_input);
            m_output.Redirect(m_parameters.m_outConnectionString, m_parameters.m_bufferLength,
                              m_parameters.m_outLength);
        }

        static SQLRETURN DoSynchronously(ConnectionT& io_connection,
                                         const TaskParameters& in_parameters)
        {
            return io_connection.SQLBrowseConnectW(
                in_parameters.m_inConnectionString, in_parameters.m_inLength,
                in_parameters.m_outConnectionString, in_parameters.m_bufferLength,
                in_parameters.m_outLength);
        }

        SQLRETURN GetResults(TaskParameters& io_parameters)
        {
            const SQLRETURN result =
                ConnectionTask<SQLBrowseConnectTask, ConnectionT>::GetResults(io_parameters);
            DiagManager& diagnostics =
                *HandleObjectTraits<ConnectionT>::GetDiagManager(this->m_handle);
            return m_output.Deliver(result, io_parameters.m_outConnectionString,
                                    io_parameters.m_bufferLength, io_parameters.m_outLength,
                                    diagnostics);
        }

        TaskParameters m_parameters;

    private:
        Support::AutoArrayPtr<unsigned char> m_input;
        TaskOutputString m_output;
    };
}
}

#endif
