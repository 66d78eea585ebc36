#include "ODBC/ConnectionState3.h"

#include "ODBC/Connection.h"
#include "ODBC/ConnectionSettings.h"
#include "RUR/IConnection.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    ConnectionState3::~ConnectionState3()
    {
    }

    SQLRETURN ConnectionState3::SQLAllocHandle(Connection& /* in_connection */,
                                    SQLSMALLINT in_handleType, SQLHANDLE /* in_inputHandle */,
                                    SQLHANDLE* /* out_handle */)
    {
        RefuseAllocationWithoutConnection(in_handleType);
    }

    SQLRETURN ConnectionState3::SQLBrowseConnectW(Connection& in_connection, SQLWCHAR* in_connStr,
                                                  SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                                  SQLSMALLINT in_bufferLength,
                                                  SQLSMALLINT* out_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState3",
                                        "SQLBrowseConnectW");
        in_connection.GetRURConnection()->SetAppDialogInfo(false, nullptr);
        // No null check here: the parse refuses the null string.
        const vireo_wstring connStr = ConvertConnectionString(in_connStr, in_length);
        ConnectionSettings* settings = in_connection.GetSettings();
        VIREO_ASSERT(settings);
        VIREO_ASSERT(!settings->IsSettingClear());
        // Restored when the data source refuses the credentials.
        const AutoPtr<ConnectionSettings> before(settings->Clone());
        wchar_t* out = reinterpret_cast<wchar_t*>(out_connStr);
        bool truncated = false;
        if (!settings->AddAdditionalSettings(&in_connection, connStr))
        {
            settings->GetResultConnectionString(in_connection, truncated, out, in_bufferLength,
                                                out_length);
            return SQL_NEED_DATA;
        }
        settings->UpdateSettings(&in_connection);
        if (!settings->GetResultConnectionString(in_connection, truncated, out, in_bufferLength,
                                                 out_length))
        {
            PostTruncation(in_connection, truncated);
            return SQL_NEED_DATA;
        }
        try
        {
            in_connection.CompleteConnection(*settings);
        }
        catch (const ErrorException& e)
        {
            if (DIAG_INVALID_AUTH_SPEC != e.GetStateKey())
            {
                throw;
            }
            *settings = *before;
            settings->GetResultConnectionString(in_connection, truncated, out, in_bufferLength,
                                                out_length);
            in_connection.GetDiagManager().PostError(e);
            PostTruncation(in_connection, truncated);
            return SQL_NEED_DATA;
        }
        if (truncated)
        {
            PostTruncation(in_connection, truncated);
            return SQL_SUCCESS_WITH_INFO;
        }
        return ConnectResult(in_connection);
    }

    SQLRETURN ConnectionState3::SQLDisconnect(Connection& in_connection)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState3",
                                        "SQLDisconnect");
        return Disconnect(in_connection);
    }

    SQLRETURN ConnectionState3::SQLExecute(Connection& /* in_connection */,
                                           Statement& /* in_statement */)
    {
        return SQL_INVALID_HANDLE;
    }

    SQLRETURN ConnectionState3::SQLExecDirectW(Connection& /* in_connection */,
                                               Statement& /* in_statement */,
                                               SQLWCHAR* /* in_statementText */,
                                               SQLINTEGER /* in_textLength */)
    {
        return SQL_INVALID_HANDLE;
    }

    void ConnectionState3::SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                         SQLHANDLE in_handle)
    {
        FreeHandleWithoutStatements(in_connection, in_handleType, in_handle);
    }

    SQLRETURN ConnectionState3::SQLGetFunctions(Connection& /* in_connection */,
                                                SQLUSMALLINT /* in_functionId */,
                                                SQLUSMALLINT* /* out_supported */)
    {
        ThrowFunctionSequenceError();
    }

    void ConnectionState3::SQLNativeSqlW(Connection& /* in_connection */, SQLWCHAR* /* in_text */,
                                         SQLINTEGER /* in_textLength */, SQLWCHAR* /* out_text */,
                                         SQLINTEGER /* in_bufferLength */,
                                         SQLINTEGER* /* out_textLength */)
    {
        ThrowNoEstablishedConnection();
    }

    void ConnectionState3::SQLGetConnectAttr(Connection& /* in_connection */,
                                             SQLINTEGER /* in_attribute */,
                                             SQLPOINTER /* out_value */,
                                             SQLINTEGER /* in_bufferLength */,
                                             SQLINTEGER* /* out_stringLength */)
    {
        ThrowFunctionSequenceError();
    }

    void ConnectionState3::SQLSetConnectAttr(Connection& /* in_connection */,
                                             SQLINTEGER /* in_attribute */,
                                             SQLPOINTER /* in_value */,
                                             SQLINTEGER /* in_stringLength */)
    {
        ThrowFunctionSequenceError();
    }
}
}
