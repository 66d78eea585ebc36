#include "ODBC/ConnectionState.h"

#include <string>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/Attributes.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/ConnectionSettings.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/ODBCFunctionsHelper.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RUREnvPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/DMCharacteristics.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/VoidPtrConverter.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

#define STATE_ENTRANCE(connection, fn)                                                           \
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS((connection).GetLog(), "Vireo::ODBC", "ConnectionState", fn)

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // SQL_DRIVER_AWARE_POOLING_SUPPORTED and SQL_ASYNC_NOTIFICATION: 32-bit
        // answers that no property holds.
        const SQLUSMALLINT INFO_DRIVER_AWARE_POOLING_SUPPORTED = 10024;
        const SQLUSMALLINT INFO_ASYNC_NOTIFICATION = 10025;

        // Attributes of one driver manager that this driver does not keep.
        const SQLINTEGER DIRIGO_ONLY_ATTRIBUTE_1 = 1041;
        const SQLINTEGER DIRIGO_ONLY_ATTRIBUTE_2 = 1042;

        const wchar_t* const READ_ONLY_DATA_SOURCE = L"Y";

        void WriteUInt32Answer(vireo_uint32 in_value, SQLPOINTER out_value,
                               SQLSMALLINT* out_stringLength)
        {
            if (nullptr != out_value)
            {
                *static_cast<SQLUINTEGER*>(out_value) = in_value;
            }
            if (nullptr != out_stringLength)
            {
                *out_stringLength = static_cast<SQLSMALLINT>(sizeof(SQLUINTEGER));
            }
        }

        // The current catalog goes with every query to the data source: a
        // name with an unpaired surrogate would reach it as another name.
        void RefuseIllFormedCatalog(SQLPOINTER in_value, SQLINTEGER in_lengthInBytes)
        {
            vireo_wstring catalog;
            if (!Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                    static_cast<const unsigned char*>(in_value), in_lengthInBytes, true, catalog,
                    false))
            {
                CInterfaceUtilities::ThrowConversionError();
            }
        }

        bool IsDriverPropertyOne(RUR::RURDriverPropertyKey in_key, Connection& in_connection)
        {
            AttributeData* value =
                in_connection.GetRURConnection()->GetParentEnvironment()->GetParentDriver()->GetProperty(
                    in_key);
            return (nullptr != value) && (1 == value->GetUInt32Value());
        }
    }

    ConnectionState::~ConnectionState()
    {
    }

    [[noreturn]] void ConnectionState::ThrowNoEstablishedConnection()
    {
        VIREO_THROW(ErrorException(DIAG_CONN_DOES_NOT_EXIST, ODBC_ERROR, vireo_wstring(L"NoEstConn")));
    }

    [[noreturn]] void ConnectionState::RefuseAllocationWithoutConnection(SQLSMALLINT in_handleType)
    {
        if ((SQL_HANDLE_STMT == in_handleType) || (SQL_HANDLE_DESC == in_handleType))
        {
            ThrowNoEstablishedConnection();
        }
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"AllocNonStmtDescInConn")));
    }

    [[noreturn]] void ConnectionState::ThrowConnectionAlreadyEstablished()
    {
        VIREO_THROW(
            ErrorException(DIAG_CONN_NAME_IN_USE, ODBC_ERROR, vireo_wstring(L"ConnAlreadyEst")));
    }

    [[noreturn]] void ConnectionState::ThrowFunctionSequenceError()
    {
        VIREO_THROW(ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr")));
    }

    [[noreturn]] void ConnectionState::ThrowAttributeCannotBeSetNow()
    {
        VIREO_THROW(
            ErrorException(DIAG_ATTR_CANT_BE_SET, ODBC_ERROR, vireo_wstring(L"AttrCantBeSetNow")));
    }

    vireo_wstring ConnectionState::ConvertText(SQLWCHAR* in_text, SQLINTEGER in_length)
    {
        vireo_wstring text;
        if (!Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                reinterpret_cast<const unsigned char*>(in_text), in_length, false, text, false))
        {
            CInterfaceUtilities::ThrowConversionError();
        }
        return text;
    }

    vireo_wstring ConnectionState::ConvertConnectionString(SQLWCHAR* in_text, SQLINTEGER in_length)
    {
        vireo_wstring text;
        if (!Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                reinterpret_cast<const unsigned char*>(in_text), in_length, false, text, true))
        {
            CInterfaceUtilities::ThrowConversionError();
        }
        return text;
    }

    SQLRETURN ConnectionState::ConnectResult(Connection& in_connection)
    {
        return in_connection.GetDiagManager().HasError() ? SQL_ERROR : SQL_SUCCESS;
    }

    void ConnectionState::PostTruncation(Connection& in_connection, bool in_truncated)
    {
        if (in_truncated)
        {
            in_connection.GetDiagManager().PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                                       vireo_wstring(L"StrRightTruncWarn"), -1, -1);
        }
    }

    SQLRETURN ConnectionState::SQLAllocHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                              SQLHANDLE /* in_inputHandle */, SQLHANDLE* out_handle)
    {
        STATE_ENTRANCE(in_connection, "SQLAllocHandle");
        VIREO_ASSERT_MSG(nullptr != out_handle, "%s", "OutputHandlePtr");
        switch (in_handleType)
        {
            case SQL_HANDLE_STMT:
                AllocateStatement(in_connection, out_handle);
                break;
            case SQL_HANDLE_DESC:
                AllocateDescriptor(in_connection, out_handle);
                break;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"AllocNonStmtDescInConn")));
        }
        return SQL_SUCCESS;
    }

    void ConnectionState::AllocateStatement(Connection& in_connection, SQLHANDLE* out_handle)
    {
        AutoPtr<Statement> statement(new Statement(&in_connection));
        Driver* driver = Driver::GetDriverUnchecked();
        const SQLHANDLE handle = driver->RegisterStatement(statement.Get());
        *out_handle = handle;
        try
        {
            in_connection.AddStatement(statement.Get());
        }
        catch (...)
        {
            driver->UnregisterStatement(handle);
            throw;
        }
        statement.Relinquish();
    }

    void ConnectionState::AllocateDescriptor(Connection& in_connection, SQLHANDLE* out_handle)
    {
        AutoPtr<AppDescriptor> descriptor(new ExplicitAppDescriptor(
            &in_connection.GetDiagManager().GetMessageSource(), in_connection.GetLog(), &in_connection));
        Driver* driver = Driver::GetDriverUnchecked();
        const SQLHANDLE handle = driver->RegisterAppDescriptor(descriptor.Get());
        *out_handle = handle;
        try
        {
            in_connection.AddExplicitAppDescriptor(descriptor.Get());
        }
        catch (...)
        {
            driver->UnregisterAppDescriptor(handle);
            throw;
        }
        descriptor.Relinquish();
    }

    SQLRETURN ConnectionState::SQLCancelHandle(Connection& in_connection)
    {
        STATE_ENTRANCE(in_connection, "SQLCancelHandle");
        if (in_connection.IsInCancelableFunction())
        {
            in_connection.GetRURConnection()->OnCancel();
        }
        return SQL_SUCCESS;
    }

    SQLRETURN ConnectionState::SQLEndTran(Connection& in_connection,
                                          SQLSMALLINT /* in_originHandleType */,
                                          SQLSMALLINT /* in_completionType */)
    {
        STATE_ENTRANCE(in_connection, "SQLEndTran");
        return SQL_SUCCESS;
    }

    SQLRETURN ConnectionState::SQLExecute(Connection& in_connection, Statement& in_statement)
    {
        STATE_ENTRANCE(in_connection, "SQLExecute");
        return DoExecution(in_connection, in_statement, nullptr, 0, false);
    }

    SQLRETURN ConnectionState::SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                              SQLWCHAR* in_statementText, SQLINTEGER in_textLength)
    {
        STATE_ENTRANCE(in_connection, "SQLExecDirectW");
        return DoExecution(in_connection, in_statement, in_statementText, in_textLength, true);
    }

    SQLRETURN ConnectionState::DoExecution(Connection& in_connection, Statement& in_statement,
                                           SQLWCHAR* in_statementText, SQLINTEGER in_textLength,
                                           bool in_isDirect)
    {
        ConnectionTransactionManager::NotifyExecuting executing(
            in_connection.GetTransactionManager());
        if (!in_connection.BeginTransaction(&in_statement))
        {
            return SQL_ERROR;
        }
        SQLRETURN result = SQL_ERROR;
        try
        {
            result = in_isDirect ? in_statement.SQLExecDirectW(in_statementText, in_textLength)
                                 : in_statement.SQLExecute();
        }
        catch (...)
        {
            in_connection.CompleteStatementTransactions();
            throw;
        }
        if (!in_connection.IsTransactionInProgress())
        {
            in_connection.CompleteStatementTransactions();
        }
        return result;
    }

    void ConnectionState::SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                        SQLHANDLE in_handle)
    {
        STATE_ENTRANCE(in_connection, "SQLFreeHandle");
        switch (in_handleType)
        {
            case SQL_HANDLE_STMT:
            {
                Driver* driver = Driver::GetDriverUnchecked();
                Statement* statement = driver->GetStatement(in_handle);
                if (nullptr == statement)
                {
                    VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidStmt")));
                }
                in_connection.DeleteStatement(statement);
                break;
            }
            case SQL_HANDLE_DESC:
                FreeExplicitDescriptor(in_connection, in_handle);
                break;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"FreeNonStmtDescInConn")));
        }
    }

    void ConnectionState::FreeHandleWithoutStatements(Connection& in_connection,
                                                      SQLSMALLINT in_handleType,
                                                      SQLHANDLE in_handle)
    {
        switch (in_handleType)
        {
            case SQL_HANDLE_STMT:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"FreeStmtWithoutAllocStmt")));
            case SQL_HANDLE_DESC:
                FreeExplicitDescriptor(in_connection, in_handle);
                break;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"FreeNonStmtDescInConn")));
        }
    }

    void ConnectionState::FreeExplicitDescriptor(Connection& in_connection, SQLHANDLE in_handle)
    {
        Driver* driver = Driver::GetDriverUnchecked();
        AppDescriptor* descriptor = driver->GetAppDescriptor(in_handle);
        if (nullptr == descriptor)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidAppDesc")));
        }
        if (!in_connection.HasExplicitAppDescriptor(descriptor))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_USE_AUTO_DSCPTR_HANDLE, ODBC_ERROR,
                                       vireo_wstring(L"FreeImplicitAppDesc")));
        }
        in_connection.DeleteExplicitAppDescriptor(descriptor);
    }

    SQLRETURN ConnectionState::Disconnect(Connection& in_connection)
    {
        in_connection.GetRURConnection()->Disconnect();
        in_connection.ClearConnectionStrings();
        return SQL_SUCCESS;
    }

    void ConnectionState::EndTransaction(Connection& in_connection, SQLSMALLINT in_completionType)
    {
        switch (in_completionType)
        {
            case SQL_COMMIT:
                in_connection.CommitAllTransactions(false);
                break;
            case SQL_ROLLBACK:
                in_connection.RollbackAllTransactions(false);
                break;
            default:
                ConnectionTransactionManager::CheckCompletionType(in_completionType);
        }
    }

    SQLRETURN ConnectionState::SQLGetFunctions(Connection& in_connection,
                                               SQLUSMALLINT in_functionId,
                                               SQLUSMALLINT* out_supported)
    {
        STATE_ENTRANCE(in_connection, "SQLGetFunctions");
        switch (in_functionId)
        {
            case SQL_API_ODBC3_ALL_FUNCTIONS:
                ODBCFunctionsHelper::GetFunctionsODBC3(out_supported);
                break;
            case SQL_API_ALL_FUNCTIONS:
                ODBCFunctionsHelper::GetFunctionsODBC2(out_supported);
                break;
            default:
            {
                const vireo_int32 odbcVersion = in_connection.GetParentEnvironment()
                                                    ->GetRUREnvironment()
                                                    ->GetProperty(RUR::RUR_ENV_ODBC_VERSION)
                                                    ->GetInt32Value();
                ODBCFunctionsHelper::FunctionIsSupported(in_functionId, out_supported, odbcVersion);
                break;
            }
        }
        return SQL_SUCCESS;
    }

    SQLRETURN ConnectionState::SQLGetInfoW(Connection& in_connection, SQLUSMALLINT in_infoType,
                                           SQLPOINTER out_value, SQLSMALLINT in_bufferLength,
                                           SQLSMALLINT* out_stringLength)
    {
        if ((INFO_DRIVER_AWARE_POOLING_SUPPORTED == in_infoType) ||
            (INFO_ASYNC_NOTIFICATION == in_infoType))
        {
            WriteUInt32Answer(0, out_value, out_stringLength);
            return SQL_SUCCESS;
        }
        DiagManager& diagnostics = in_connection.GetDiagManager();
        if (SQL_DTC_TRANSITION_COST == in_infoType)
        {
            WARNING_LOG(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState", "SQLGetInfoW",
                        "Optional field not supported: SQL_DTC_TRANSITION_COST (%hu)",
                        static_cast<unsigned short>(in_infoType));
            diagnostics.PostError(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                                 vireo_wstring(L"DTCNotSupported")));
            return SQL_ERROR;
        }
        AttributeData* answer = in_connection.GetInfo(in_infoType);
        if (nullptr == answer)
        {
            WARNING_LOG(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState", "SQLGetInfoW",
                        "Unknown property %u", static_cast<unsigned int>(in_infoType));
            diagnostics.PostError(ErrorException(
                DIAG_INVALID_INFO_TYPE, ODBC_ERROR, vireo_wstring(L"GetInfoPropNotFound"),
                std::vector<vireo_wstring>{ vireo_wstring(std::to_string(in_infoType)) }));
            return SQL_ERROR;
        }
        if (SQL_CURSOR_SENSITIVITY == in_infoType)
        {
            // The property is native-wide (the SQL engine reads it so); ODBC
            // answers it in 32 bits.
            WriteUInt32Answer(VIREO_NUMBER_CAST(vireo_uint32, answer->GetUIntNativeValue()), out_value,
                              out_stringLength);
            return SQL_SUCCESS;
        }
        // Raises "InvalidGetInfoField" for a type outside the value-type
        // table, as the ANSI form does before it asks.
        CInterfaceUtilities::GetInfoSqlType(in_infoType);
        SQLINTEGER length = 0;
        Attributes::ExtractAttrData(&diagnostics, answer, in_bufferLength, out_value, &length);
        if (nullptr != out_stringLength)
        {
            *out_stringLength = VIREO_NUMBER_CAST(SQLSMALLINT, length);
        }
        return SQL_SUCCESS;
    }

    void ConnectionState::SQLNativeSqlW(Connection& in_connection, SQLWCHAR* in_text,
                                        SQLINTEGER in_textLength, SQLWCHAR* out_text,
                                        SQLINTEGER in_bufferLength, SQLINTEGER* out_textLength)
    {
        STATE_ENTRANCE(in_connection, "SQLNativeSqlW");
        vireo_wstring query;
        Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
            reinterpret_cast<const unsigned char*>(in_text), in_textLength, false, query, false);
        DEBUG_LOG(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState", "SQLNativeSqlW",
                  "Query Before: %s", query.GetAsUTF8().c_str());
        vireo_wstring nativeQuery;
        in_connection.GetRURConnection()->ToNativeSQL(query, nativeQuery);
        DEBUG_LOG(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState", "SQLNativeSqlW",
                  "Query After: %s", nativeQuery.GetAsUTF8().c_str());
        // SQLINTEGER is long on some targets.
        vireo_int32 length = 0;
        VireoWStringHelper::ExtractWStringForODBCReturnValue(
            nativeQuery, true, reinterpret_cast<wchar_t*>(out_text), in_bufferLength, &length,
            &in_connection.GetDiagManager(), nullptr);
        if (nullptr != out_textLength)
        {
            *out_textLength = length;
        }
    }

    void ConnectionState::SQLGetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                            SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                            SQLINTEGER* out_stringLength)
    {
        STATE_ENTRANCE(in_connection, "SQLGetConnectAttr");
        in_connection.GetAttributes()->GetAttribute(in_attribute, out_value, in_bufferLength,
                                                    out_stringLength);
    }

    void ConnectionState::SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                            SQLPOINTER in_value, SQLINTEGER in_stringLength)
    {
        STATE_ENTRANCE(in_connection, "SQLSetConnectAttr");
        switch (in_attribute)
        {
            case SQL_ATTR_AUTOCOMMIT:
                SetAutocommit(in_connection, in_value, in_stringLength);
                return;
            case SQL_ATTR_CURRENT_CATALOG:
                if (in_connection.HasOpenCursors())
                {
                    VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR,
                                               vireo_wstring(L"InvalidCursorStateSetCatalog")));
                }
                RefuseIllFormedCatalog(in_value, in_stringLength);
                break;
            case SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE:
                if (!in_connection.GetDiagManager().IsAtLeastODBCVersion(SQL_OV_ODBC3_80))
                {
                    VIREO_THROW(ErrorException(
                        DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                        std::vector<vireo_wstring>{
                            vireo_wstring(L"SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE") }));
                }
                break;
            case DIRIGO_ONLY_ATTRIBUTE_1:
            case DIRIGO_ONLY_ATTRIBUTE_2:
                if (DDDM_NAME == DMCharacteristicsSingleton::GetInstance()->GetName())
                {
                    return;
                }
                break;
            default:
                break;
        }
        in_connection.GetAttributes()->SetAttribute(in_attribute, in_value, in_stringLength);
    }

    void ConnectionState::SetAutocommit(Connection& in_connection, SQLPOINTER in_value,
                                        SQLINTEGER in_stringLength)
    {
        if ((SQL_AUTOCOMMIT_OFF != VoidPtrConverter::GetUInt32FromVoidPtr(in_value)) ||
            in_connection.IsTransactionsSupported())
        {
            in_connection.GetTransactionManager().SetManualWithoutTransactions(false);
            ConnectionAttributes* attributes = in_connection.GetAttributes();
            attributes->SetAttribute(SQL_ATTR_AUTOCOMMIT, in_value, in_stringLength);
            AttributeData* stored = attributes->GetAttribute(SQL_ATTR_AUTOCOMMIT);
            in_connection.SetAutocommitEnabled((nullptr != stored) &&
                                               (SQL_AUTOCOMMIT_ON == stored->GetUInt32Value()));
            return;
        }
        if (in_connection.IsConnected())
        {
            AttributeData* readOnlyAttrData = in_connection.GetInfo(SQL_DATA_SOURCE_READ_ONLY);
            VIREO_ASSERT(readOnlyAttrData);
            if ((readOnlyAttrData->GetWStringValue() == vireo_wstring(READ_ONLY_DATA_SOURCE)) ||
                Driver::GetDriverUnchecked()->GetODBCSemantics()->AllowFakeTransactions(
                    *in_connection.GetRURConnection()))
            {
                // Kept, so that the application reads back what it set;
                // statements still take effect as they run, so the manager's
                // flag stays on.
                in_connection.GetAttributes()->SetAttribute(SQL_ATTR_AUTOCOMMIT, in_value, in_stringLength);
                in_connection.GetTransactionManager().SetManualWithoutTransactions(true);
                return;
            }
        }
        else if (!IsDriverPropertyOne(RUR::RUR_DRIVER_NO_DELAYED_AUTOCOMMIT_OFF, in_connection))
        {
            in_connection.SetDelayedAutocommitOff(true);
        }
        VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                   vireo_wstring(L"TransNotSupported")));
    }
}
}
