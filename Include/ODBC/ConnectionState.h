#ifndef VIREO_ODBC_CONNECTIONSTATE_H
#define VIREO_ODBC_CONNECTIONSTATE_H

#include <vector>

#include <sql.h>

#include "ODBC/CatalogFunctionId.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;
    class Statement;

    // The base of the connection states C2 to C6. A state holds no data:
    // everything lives in the connection, its state manager and its
    // transaction manager, so one instance of each state serves every
    // connection of the process. The entry methods of the connection call
    // the operations with its locks taken and its diagnostics cleared; a
    // refused call throws and changes nothing.
    class ConnectionState
    {
    public:
        ConnectionState() = default;

        virtual ~ConnectionState();

        // A statement or an explicit application descriptor.
        virtual SQLRETURN SQLAllocHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                         SQLHANDLE in_inputHandle, SQLHANDLE* out_handle);

        virtual SQLRETURN SQLBrowseConnectW(Connection& in_connection, SQLWCHAR* in_connStr,
                                            SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                            SQLSMALLINT in_bufferLength,
                                            SQLSMALLINT* out_length) = 0;

        // Reaches the RUR connection only while a cancelable call runs.
        virtual SQLRETURN SQLCancelHandle(Connection& in_connection);

        virtual SQLRETURN SQLConnectW(Connection& in_connection, SQLWCHAR* in_serverName,
                                      SQLSMALLINT in_serverNameLength, SQLWCHAR* in_userName,
                                      SQLSMALLINT in_userNameLength, SQLWCHAR* in_authentication,
                                      SQLSMALLINT in_authenticationLength) = 0;

        virtual SQLRETURN SQLDisconnect(Connection& in_connection) = 0;

        virtual SQLRETURN SQLDriverConnectW(Connection& in_connection, SQLHWND in_windowHandle,
                                            SQLWCHAR* in_connStr, SQLSMALLINT in_length,
                                            SQLWCHAR* out_connStr, SQLSMALLINT in_bufferLength,
                                            SQLSMALLINT* out_length,
                                            SQLUSMALLINT in_driverCompletion) = 0;

        // Nothing to end: SQL_SUCCESS.
        virtual SQLRETURN SQLEndTran(Connection& in_connection, SQLSMALLINT in_originHandleType,
                                     SQLSMALLINT in_completionType);

        // The execution inside the transaction rules.
        virtual SQLRETURN SQLExecute(Connection& in_connection, Statement& in_statement);

        virtual SQLRETURN SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                         SQLWCHAR* in_statementText, SQLINTEGER in_textLength);

        // Failure is reported by throwing.
        virtual void SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                   SQLHANDLE in_handle);

        virtual SQLRETURN SQLGetFunctions(Connection& in_connection, SQLUSMALLINT in_functionId,
                                          SQLUSMALLINT* out_supported);

        virtual SQLRETURN SQLGetInfoW(Connection& in_connection, SQLUSMALLINT in_infoType,
                                      SQLPOINTER out_value, SQLSMALLINT in_bufferLength,
                                      SQLSMALLINT* out_stringLength);

        virtual void SQLNativeSqlW(Connection& in_connection, SQLWCHAR* in_text,
                                   SQLINTEGER in_textLength, SQLWCHAR* out_text,
                                   SQLINTEGER in_bufferLength, SQLINTEGER* out_textLength);

        virtual void SQLGetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                       SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                       SQLINTEGER* out_stringLength);

        virtual void SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                       SQLPOINTER in_value, SQLINTEGER in_stringLength);

        virtual SQLRETURN ExecuteCatalogFunction(
            Connection& in_connection, Statement& in_statement, CatalogFunctionId in_id,
            const std::vector<Support::Variant>& in_arguments) = 0;

        // What a state without a connection answers an allocation: 08003 for
        // a statement or descriptor, the internal error for any other type.
        [[noreturn]] static void RefuseAllocationWithoutConnection(SQLSMALLINT in_handleType);

    protected:
        // The answers of the states without statements.
        static void FreeHandleWithoutStatements(Connection& in_connection,
                                                SQLSMALLINT in_handleType, SQLHANDLE in_handle);

        // Frees the explicit application descriptor of the handle.
        static void FreeExplicitDescriptor(Connection& in_connection, SQLHANDLE in_handle);

        // Disconnects the RUR connection and forgets its connection string.
        static SQLRETURN Disconnect(Connection& in_connection);

        // Commits or rolls back; any other type is HY012.
        static void EndTransaction(Connection& in_connection, SQLSMALLINT in_completionType);

        // Application text in the driver-manager encoding (a length in
        // characters or SQL_NTS); null gives the null string. Both texts
        // name the data source and carry credentials, which would reach the
        // service or a credential provider as other characters where the
        // text is not well formed (an unpaired surrogate): HY000
        // "InputStringToUnicodeConvErr" then.
        static Support::vireo_wstring ConvertText(SQLWCHAR* in_text, SQLINTEGER in_length);

        // A connection string with its length: a NUL inside is kept, for the
        // parser to refuse, never taken for the end of the text (which
        // dropped the rest without a word).
        static Support::vireo_wstring ConvertConnectionString(SQLWCHAR* in_text, SQLINTEGER in_length);

        // SQL_ERROR when an error was posted during the call.
        static SQLRETURN ConnectResult(Connection& in_connection);

        // 01004 when the output connection string was cut.
        static void PostTruncation(Connection& in_connection, bool in_truncated);

        [[noreturn]] static void ThrowNoEstablishedConnection();
        [[noreturn]] static void ThrowConnectionAlreadyEstablished();
        [[noreturn]] static void ThrowFunctionSequenceError();
        [[noreturn]] static void ThrowAttributeCannotBeSetNow();

    private:
        ConnectionState(const ConnectionState&) = delete;
        ConnectionState& operator=(const ConnectionState&) = delete;

        void SetAutocommit(Connection& in_connection, SQLPOINTER in_value,
                           SQLINTEGER in_stringLength);
        SQLRETURN DoExecution(Connection& in_connection, Statement& in_statement,
                              SQLWCHAR* in_statementText, SQLINTEGER in_textLength,
                              bool in_isDirect);
        void AllocateStatement(Connection& in_connection, SQLHANDLE* out_handle);
        void AllocateDescriptor(Connection& in_connection, SQLHANDLE* out_handle);
    };
}
}

#endif
