#include "ODBC/ConnectionState2.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/ConnectionSettings.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCConnectionSettingsRequest.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURDriverPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/SQLState.h"

using namespace Vireo::Support;

#define C2_ENTRANCE(connection, fn)                                                              \
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS((connection).GetLog(), "Vireo::ODBC", "ConnectionState2", fn)

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The RUR connection rejected an attribute of the connection string.
        const char* const OPTION_VALUE_CHANGED = "01S00";

        void CheckConnectionString(const SQLWCHAR* in_connStr)
        {
            if (nullptr == in_connStr)
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidConnStr")));
            }
        }

        // The attributes whose get in C2 may answer SQL_NO_DATA.
        bool MayHaveNoValueBeforeConnecting(SQLINTEGER in_attribute)
        {
            return (SQL_ATTR_ACCESS_MODE == in_attribute) || (SQL_ATTR_AUTOCOMMIT == in_attribute) ||
                   (SQL_ATTR_LOGIN_TIMEOUT == in_attribute) || (SQL_ATTR_TRACE == in_attribute) ||
                   (SQL_ATTR_TRACEFILE == in_attribute) || (SQL_ATTR_ODBC_CURSORS == in_attribute);
        }

        // The negotiation switch of SQLConnect and a SQL_DRIVER_NOPROMPT
        // SQLDriverConnect.
        bool CallUpdateConnectionSettings(Connection& in_connection)
        {
            const AttributeData* value = in_connection.GetRURConnection()
                                             ->GetParentEnvironment()
                                             ->GetParentDriver()
                                             ->GetProperty(RUR::RUR_DRIVER_CALL_UPDATE_CONNECTION_SETTINGS);
            return (nullptr != value) && (0 != value->GetUInt32Value());
        }

        // 08001 naming the required settings still missing.
        ErrorException MissingSettingsError(const ConnectionSettings& in_settings)
        {
            return ConnectionSettings::MissingKeysError(DIAG_CLIENT_CANT_CONNECT, L"UnableToEstConnSetting",
                                                        L"UnableToEstConn", in_settings.GetMissingRequiredSettings());
        }

        // 08001 with the missing keys, after posting 28000 when credentials
        // are among them.
        ErrorException GetAndPostErrorsOnCannotConnect(ConnectionSettings& in_settings,
                                                       Connection& in_connection)
        {
            const std::vector<vireo_wstring> credentials = in_settings.GetMissingCredentials(in_connection);
            if (!credentials.empty())
            {
                in_connection.GetDiagManager().PostError(ConnectionSettings::MissingKeysError(
                    DIAG_INVALID_AUTH_SPEC, L"CredentialMissing", L"CredentialsMissing", credentials));
            }
            return MissingSettingsError(in_settings);
        }

        [[noreturn]] void RefuseDialog(ConnectionSettings& in_settings, Connection& in_connection)
        {
            if (!in_settings.IsRequiredUnknownSettingsEmpty())
            {
                in_connection.GetDiagManager().PostError(
                    GetAndPostErrorsOnCannotConnect(in_settings, in_connection));
            }
            VIREO_THROW(ErrorException(DIAG_DIALOG_FAILED, ODBC_ERROR,
                                       vireo_wstring(L"UnableToOpenPromptDialog")));
        }

        bool CanPrompt(ConnectionSettings& in_settings, Connection& in_connection)
        {
            AutoPtr<ODBCConnectionSettingsRequest> request(in_settings.GetConnectionSettingRequest());
            return in_connection.GetRURConnection()->CanPrompt(*request);
        }

        // Completions outside the four standard ones behave as
        // SQL_DRIVER_COMPLETE.
        SQLUSMALLINT NormalizeCompletion(SQLUSMALLINT in_completion)
        {
            return (SQL_DRIVER_COMPLETE_REQUIRED < in_completion) ? SQL_DRIVER_COMPLETE : in_completion;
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
        RUR::IConnection* rurConnection = in_connection.GetRURConnection();
        ConnectionSettings::GetODBCSemantics().NotifyConnectionMethod(*rurConnection,
                                                  RUR::ODBCSemantics::CONNECTION_METHOD_BROWSE_CONNECT);
        const vireo_wstring connStr = ConvertConnectionString(in_connStr, in_length);
        rurConnection->SetAppDialogInfo(false, nullptr);
        AutoPtr<ConnectionSettings> settings(new ConnectionSettings(connStr, in_connection));
        settings->UpdateSettings(&in_connection);
        wchar_t* out = reinterpret_cast<wchar_t*>(out_connStr);
        bool truncated = false;
        if (in_connection.GetDiagManager().HasRecordWithODBC3xState(SQLState(OPTION_VALUE_CHANGED)))
        {
            settings->RemoveExceptDSNOrDriver();
            settings->UpdateSettings(&in_connection);
            settings->GetResultConnectionString(in_connection, truncated, out, in_bufferLength,
                                                out_length);
            PostTruncation(in_connection, truncated);
            in_connection.SetSettings(settings);
            return SQL_NEED_DATA;
        }
        const bool complete = settings->GetResultConnectionString(in_connection, truncated, out,
                                                                  in_bufferLength, out_length);
        if (complete && !truncated)
        {
            try
            {
                in_connection.CompleteConnection(*settings);
                return ConnectResult(in_connection);
            }
            catch (const ErrorException& e)
            {
                if (DIAG_INVALID_AUTH_SPEC != e.GetStateKey())
                {
                    throw;
                }
                in_connection.GetDiagManager().PostError(e);
            }
            settings->RemoveUidPwdSettings();
            settings->UpdateSettings(&in_connection);
            settings->GetResultConnectionString(in_connection, truncated, out, in_bufferLength,
                                                out_length);
        }
        PostTruncation(in_connection, truncated);
        in_connection.SetSettings(settings);
        return SQL_NEED_DATA;
    }

    SQLRETURN ConnectionState2::SQLConnectW(Connection& in_connection, SQLWCHAR* in_serverName,
                                            SQLSMALLINT in_serverNameLength, SQLWCHAR* in_userName,
                                            SQLSMALLINT in_userNameLength,
                                            SQLWCHAR* in_authentication,
                                            SQLSMALLINT in_authenticationLength)
    {
        C2_ENTRANCE(in_connection, "SQLConnectW");
        RUR::IConnection* rurConnection = in_connection.GetRURConnection();
        ConnectionSettings::GetODBCSemantics().NotifyConnectionMethod(*rurConnection,
                                                  RUR::ODBCSemantics::CONNECTION_METHOD_CONNECT);
        const vireo_wstring dsn = ConvertText(in_serverName, in_serverNameLength);
        if (dsn.IsNull() || dsn.IsEmpty())
        {
            VIREO_THROW(ErrorException(SQLState("IM002"), ODBC_ERROR,
                                       vireo_wstring(L"InvalidDSN")));
        }
        const vireo_wstring uid = ConvertText(in_userName, in_userNameLength);
        const vireo_wstring pwd = ConvertText(in_authentication, in_authenticationLength);
        rurConnection->SetAppDialogInfo(false, nullptr);
        ConnectionSettings settings(dsn, uid, pwd, in_connection);
        if (CallUpdateConnectionSettings(in_connection))
        {
            settings.UpdateSettings(&in_connection);
            if (!settings.IsRequiredUnknownSettingsEmpty())
            {
                VIREO_THROW(MissingSettingsError(settings));
            }
        }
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
        RUR::IConnection* rurConnection = in_connection.GetRURConnection();
        ConnectionSettings::GetODBCSemantics().NotifyConnectionMethod(
            *rurConnection, RUR::ODBCSemantics::CONNECTION_METHOD_DRIVER_CONNECT);
        rurConnection->SetAppDialogInfo(SQL_DRIVER_NOPROMPT != in_driverCompletion, in_windowHandle);
        const SQLUSMALLINT completion = NormalizeCompletion(in_driverCompletion);
        ConnectionSettings settings(ConvertConnectionString(in_connStr, in_length), in_connection);
        bool promptRefused = false;
        bool showDialog = false;
        if (SQL_DRIVER_PROMPT == completion)
        {
            showDialog = CanPrompt(settings, in_connection);
            promptRefused = !showDialog;
        }
        if (!showDialog &&
            ((SQL_DRIVER_NOPROMPT != completion) || CallUpdateConnectionSettings(in_connection)))
        {
            settings.UpdateSettings(&in_connection);
            if (!settings.IsRequiredUnknownSettingsEmpty())
            {
                if (SQL_DRIVER_NOPROMPT == completion)
                {
                    VIREO_THROW(GetAndPostErrorsOnCannotConnect(settings, in_connection));
                }
                if (promptRefused || !CanPrompt(settings, in_connection))
                {
                    RefuseDialog(settings, in_connection);
                }
                showDialog = true;
            }
        }
        if (showDialog &&
            (SQL_NO_DATA == settings.UpdateSettingsWithDialog(&in_connection, in_windowHandle, completion)))
        {
            return SQL_NO_DATA;
        }
        // Written before connecting: a failed connect still leaves the string.
        bool truncated = false;
        settings.GetResultConnectionString(in_connection, truncated,
                                           reinterpret_cast<wchar_t*>(out_connStr), in_bufferLength,
                                           out_length);
        in_connection.CompleteConnection(settings);
        PostTruncation(in_connection, truncated);
        if (in_connection.GetDiagManager().HasError())
        {
            return SQL_ERROR;
        }
        return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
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
