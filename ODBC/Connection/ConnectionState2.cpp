#include "ODBC/ConnectionState2.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/ConnectionSettings.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "Support/AutoPtr.h"
#include "Support/ConnectionSettingParser.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

#define C2_ENTRANCE(connection, fn)                                                              \
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS((connection).GetLog(), "Vireo::ODBC", "ConnectionState2", fn)

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const wchar_t* const DSN_KEY = L"DSN";
        const wchar_t* const UID_KEY = L"UID";
        const wchar_t* const PWD_KEY = L"PWD";

        // The settings of a connection string; null is "InvalidConnStr".
        void CheckConnectionString(const SQLWCHAR* in_connStr)
        {
            if (nullptr == in_connStr)
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidConnStr")));
            }
        }

        AutoPtr<ConnectionSettings> ParseSettings(const vireo_wstring& in_connStr)
        {
            RUR::RURConnSettingRequestMap settings;
            RUR::RURConnSettingRequestMap rawValues;
            const bool driverFirst =
                ConnectionSettingParser::ParseConnectionString(in_connStr, settings, rawValues);
            return AutoPtr<ConnectionSettings>(new ConnectionSettings(settings, driverFirst));
        }

        // The attributes whose get in C2 may answer SQL_NO_DATA.
        bool MayHaveNoValueBeforeConnecting(SQLINTEGER in_attribute)
        {
            return (SQL_ATTR_ACCESS_MODE == in_attribute) || (SQL_ATTR_AUTOCOMMIT == in_attribute) ||
                   (SQL_ATTR_LOGIN_TIMEOUT == in_attribute) || (SQL_ATTR_TRACE == in_attribute) ||
                   (SQL_ATTR_TRACEFILE == in_attribute) || (SQL_ATTR_ODBC_CURSORS == in_attribute);
        }
    }

    ConnectionState2::~ConnectionState2()
    {
    }

    SQLRETURN ConnectionState2::SQLBrowseConnectW(Connection& in_connection, SQLWCHAR* in_connStr,
                                                  SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                                  SQLSMALLINT in_bufferLength,
                                                  SQLSMALLINT* out_length)
    {
        C2_ENTRANCE(in_connection, "SQLBrowseConnectW");
        CheckConnectionString(in_connStr);
        AutoPtr<ConnectionSettings> settings(ParseSettings(ConvertText(in_connStr, in_length)));
        in_connection.GetRURConnection()->SetAppDialogInfo(false, nullptr);
        const SQLRETURN result =
            BrowseStep(in_connection, *settings, out_connStr, in_bufferLength, out_length);
        if (SQL_NEED_DATA == result)
        {
            in_connection.SetSettings(settings);
        }
        return result;
    }

    SQLRETURN ConnectionState2::SQLConnectW(Connection& in_connection, SQLWCHAR* in_serverName,
                                            SQLSMALLINT in_serverNameLength, SQLWCHAR* in_userName,
                                            SQLSMALLINT in_userNameLength,
                                            SQLWCHAR* in_authentication,
                                            SQLSMALLINT in_authenticationLength)
    {
        C2_ENTRANCE(in_connection, "SQLConnectW");
        const vireo_wstring dsn = ConvertText(in_serverName, in_serverNameLength);
        if (dsn.IsNull() || dsn.IsEmpty())
        {
            VIREO_THROW(ErrorException(SQLState("IM002"), ODBC_ERROR,
                                       vireo_wstring(L"InvalidDSN")));
        }
        RUR::RURConnSettingRequestMap values;
        values[vireo_wstring(DSN_KEY)] = Variant(dsn);
        const vireo_wstring uid = ConvertText(in_userName, in_userNameLength);
        if (!uid.IsNull() && !uid.IsEmpty())
        {
            values[vireo_wstring(UID_KEY)] = Variant(uid);
        }
        const vireo_wstring pwd = ConvertText(in_authentication, in_authenticationLength);
        if (!pwd.IsNull() && !pwd.IsEmpty())
        {
            values[vireo_wstring(PWD_KEY)] = Variant(pwd);
        }
        in_connection.GetRURConnection()->SetAppDialogInfo(false, nullptr);
        ConnectionSettings settings(values, false);
        in_connection.CompleteConnection(settings);
        return ConnectResult(in_connection);
    }

    SQLRETURN ConnectionState2::SQLDriverConnectW(Connection& in_connection,
                                                  SQLHWND in_windowHandle, SQLWCHAR* in_connStr,
                                                  SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                                  SQLSMALLINT in_bufferLength,
                                                  SQLSMALLINT* out_length,
                                                  SQLUSMALLINT in_driverCompletion)
    {
        C2_ENTRANCE(in_connection, "SQLDriverConnectW");
        CheckConnectionString(in_connStr);
        AutoPtr<ConnectionSettings> settings(ParseSettings(ConvertText(in_connStr, in_length)));
        in_connection.GetRURConnection()->SetAppDialogInfo(SQL_DRIVER_NOPROMPT != in_driverCompletion,
                                                           in_windowHandle);
        // The output string is the complete one: the application asked for it.
        WriteConnectionString(in_connection, settings->GetResultConnectionString(in_connection),
                              out_connStr, in_bufferLength, out_length);
        in_connection.CompleteConnection(*settings);
        return ConnectResult(in_connection);
    }

    SQLRETURN ConnectionState2::SQLExecute(Connection& /* in_connection */,
                                           Statement& /* in_statement */)
    {
        return SQL_INVALID_HANDLE;
    }

    SQLRETURN ConnectionState2::SQLExecDirectW(Connection& /* in_connection */,
                                               Statement& /* in_statement */,
                                               SQLWCHAR* /* in_statementText */,
                                               SQLINTEGER /* in_textLength */)
    {
        return SQL_INVALID_HANDLE;
    }

    void ConnectionState2::SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                         SQLHANDLE in_handle)
    {
        C2_ENTRANCE(in_connection, "SQLFreeHandle");
        FreeHandleWithoutStatements(in_connection, in_handleType, in_handle);
    }

    SQLRETURN ConnectionState2::SQLGetFunctions(Connection& /* in_connection */,
                                                SQLUSMALLINT /* in_functionId */,
                                                SQLUSMALLINT* /* out_supported */)
    {
        ThrowFunctionSequenceError();
    }

    void ConnectionState2::SQLNativeSqlW(Connection& /* in_connection */, SQLWCHAR* /* in_text */,
                                         SQLINTEGER /* in_textLength */, SQLWCHAR* /* out_text */,
                                         SQLINTEGER /* in_bufferLength */,
                                         SQLINTEGER* /* out_textLength */)
    {
        ThrowNoEstablishedConnection();
    }

    void ConnectionState2::SQLGetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                             SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                             SQLINTEGER* out_stringLength)
    {
        C2_ENTRANCE(in_connection, "SQLGetConnectAttr");
        try
        {
            ConnectionState::SQLGetConnectAttr(in_connection, in_attribute, out_value,
                                               in_bufferLength, out_stringLength);
        }
        catch (const NoDataException&)
        {
            if (MayHaveNoValueBeforeConnecting(in_attribute))
            {
                throw;
            }
            ThrowNoEstablishedConnection();
        }
    }

    void ConnectionState2::SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                             SQLPOINTER in_value, SQLINTEGER in_stringLength)
    {
        if ((SQL_ATTR_TRANSLATE_LIB == in_attribute) || (SQL_ATTR_TRANSLATE_OPTION == in_attribute))
        {
            ThrowNoEstablishedConnection();
        }
        ConnectionState::SQLSetConnectAttr(in_connection, in_attribute, in_value, in_stringLength);
    }
}
}
