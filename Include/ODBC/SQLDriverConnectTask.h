#ifndef VIREO_ODBC_SQLDRIVERCONNECTTASK_H
#define VIREO_ODBC_SQLDRIVERCONNECTTASK_H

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

    // SQLDriverConnect (WIDE false) and SQLDriverConnectW (WIDE true), to
    // Connection::SQLDriverConnectW with lengths in code units. Never runs on
    // the pool; the asynchronous members stand for the dispatcher's sake.
    template <bool WIDE, class ConnectionT = Connection>
    class SQLDriverConnectTask;

    template <class ConnectionT>
    class SQLDriverConnectTask<false, ConnectionT>
        : public ConnectionTask<SQLDriverConnectTask<false, ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_DRIVER_CONNECT;

        struct TaskParameters
        {
            SQLHWND m_windowHandle;
            SQLCHAR* m_inConnectionString;
            SQLSMALLINT m_inLength;
            SQLCHAR* m_outConnectionString;
            SQLSMALLINT m_bufferLength;
            SQLSMALLINT* m_outLength;
            SQLUSMALLINT m_driverCompletion;
        };

        // The texts are read when the task runs.
        SQLDriverConnectTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLDriverConnectTask, ConnectionT>(in_connection),
            m_parameters(in_parameters)
        {
        }

        // A negative buffer length is refused before anything else, through
        // the frame, so that the call leaves that one record.
        static SQLRETURN DoSynchronously(ConnectionT& io_connection,
                                         const TaskParameters& in_parameters)
        {
            if ((0 > in_parameters.m_bufferLength) &&
                ((nullptr != in_parameters.m_inConnectionString) ||
                 (nullptr != in_parameters.m_outConnectionString)))
            {
                CInterfaceUtilities::ThrowInvalidBufferLength();
            }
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
            SQLRETURN result = io_connection.SQLDriverConnectW(
                in_parameters.m_windowHandle, input, inputLength, output, capacity,
                in_parameters.m_outLength, in_parameters.m_driverCompletion);
            if (((SQL_SUCCESS == result) || (SQL_SUCCESS_WITH_INFO == result)) &&
                CInterfaceUtilities::FinishOutputBuffer<SQLSMALLINT>(
                    output, in_parameters.m_outConnectionString, in_parameters.m_bufferLength,
                    in_parameters.m_outLength, GetSqlCCharEncodingOf(io_connection),
                    *HandleObjectTraits<ConnectionT>::GetDiagManager(io_connection)))
            {
                result = SQL_SUCCESS_WITH_INFO;
            }
            return result;
        }

        TaskParameters m_parameters;
    };

    template <class ConnectionT>
    class SQLDriverConnectTask<true, ConnectionT>
        : public ConnectionTask<SQLDriverConnectTask<true, ConnectionT>, ConnectionT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_DRIVER_CONNECT;

        struct TaskParameters
        {
            SQLHWND m_windowHandle;
            SQLWCHAR* m_inConnectionString;
            SQLSMALLINT m_inLength;
            SQLWCHAR* m_outConnectionString;
            SQLSMALLINT m_bufferLength;
            SQLSMALLINT* m_outLength;
            SQLUSMALLINT m_driverCompletion;
        };

        // Copies the input and writes into an output of its own: the task
        // runs after the export returned.
        SQLDriverConnectTask(ConnectionT& in_connection, const TaskParameters& in_parameters) :
            ConnectionTask<SQLDriverConnectTask, ConnectionT>(in_connection),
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
            return io_connection.SQLDriverConnectW(
                in_parameters.m_windowHandle, in_parameters.m_inConnectionString,
                in_parameters.m_inLength, in_parameters.m_outConnectionString,
                in_parameters.m_bufferLength, in_parameters.m_outLength,
                in_parameters.m_driverCompletion);
        }

        SQLRETURN GetResults(TaskParameters& io_parameters)
        {
            const SQLRETURN result =
                ConnectionTask<SQLDriverConnectTask, ConnectionT>::GetResults(io_parameters);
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
