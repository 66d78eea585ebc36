#include "ODBC/ConnectionState6.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/ConnectionTransactionManager.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"
#include "Support/VoidPtrConverter.h"

using namespace Vireo::Support;

#define C6_ENTRANCE(connection, fn)                                                              \
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS((connection).GetLog(), "Vireo::ODBC", "ConnectionState6", fn)

namespace Vireo
{
namespace ODBC
{
    ConnectionState6::~ConnectionState6()
    {
    }

    SQLRETURN ConnectionState6::SQLDisconnect(Connection& /* in_connection */)
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_TRANSACTION_STATE, ODBC_ERROR,
                                   vireo_wstring(L"InvalidTransState")));
    }

    SQLRETURN ConnectionState6::SQLEndTran(Connection& in_connection,
                                           SQLSMALLINT in_originHandleType,
                                           SQLSMALLINT in_completionType)
    {
        C6_ENTRANCE(in_connection, "SQLEndTran");
        VIREO_ASSERT((SQL_HANDLE_ENV == in_originHandleType) ||
                     (SQL_HANDLE_DBC == in_originHandleType));
        EndTransaction(in_connection, in_completionType);
        if (SQL_HANDLE_ENV != in_originHandleType)
        {
            return SQL_SUCCESS;
        }
        // An environment-wide end keeps a preserving data source's
        // statements inside a transaction.
        AttributeData* behaviour = in_connection.GetInfo(
            (SQL_COMMIT == in_completionType) ? SQL_CURSOR_COMMIT_BEHAVIOR
                                              : SQL_CURSOR_ROLLBACK_BEHAVIOR);
        if ((nullptr != behaviour) && (SQL_CB_PRESERVE == behaviour->GetUInt16Value()) &&
            in_connection.HasStatements())
        {
            return in_connection.BeginTransaction(nullptr) ? SQL_SUCCESS : SQL_ERROR;
        }
        return SQL_SUCCESS;
    }

    SQLRETURN ConnectionState6::SQLExecute(Connection& in_connection, Statement& in_statement)
    {
        C6_ENTRANCE(in_connection, "SQLExecute");
        return ConnectionState::SQLExecute(in_connection, in_statement);
    }

    SQLRETURN ConnectionState6::SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                               SQLWCHAR* in_statementText, SQLINTEGER in_textLength)
    {
        C6_ENTRANCE(in_connection, "SQLExecDirectW");
        return ConnectionState::SQLExecDirectW(in_connection, in_statement, in_statementText,
                                               in_textLength);
    }

    void ConnectionState6::SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                             SQLPOINTER in_value, SQLINTEGER in_stringLength)
    {
        if ((SQL_ATTR_TXN_ISOLATION == in_attribute) || (SQL_ATTR_PACKET_SIZE == in_attribute))
        {
            ThrowAttributeCannotBeSetNow();
        }
        if ((SQL_ATTR_AUTOCOMMIT == in_attribute) &&
            (SQL_AUTOCOMMIT_ON == VoidPtrConverter::GetUInt32FromVoidPtr(in_value)))
        {
            in_connection.GetTransactionManager().DoEndTransaction(
                [&in_connection]() { in_connection.CommitAllTransactions(false); });
        }
        ConnectionState::SQLSetConnectAttr(in_connection, in_attribute, in_value, in_stringLength);
    }
}
}
