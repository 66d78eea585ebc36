#ifndef VIREO_ODBC_STATEMENT_H
#define VIREO_ODBC_STATEMENT_H

#include <vector>

#include <sql.h>

#include "ODBC/CatalogFunctionId.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ObjectWithHandle.h"
#include "Support/CriticalSection.h"
#include "Support/SharedPtr.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IMessageSource;
}

namespace ODBC
{
    class Connection;

    // The object behind a statement handle. So far it holds what its
    // connection uses of it: its diagnostics, its cursor and cursor name, the
    // end of a transaction and the asynchronous-enable attribute. An
    // execution runs nothing yet; it opens the statement's result cursor.
    class Statement : public ObjectWithHandle, public ODBCTaskContainer
    {
    public:
        // Not owned. Takes the connection's statement execution mode.
        explicit Statement(Connection* in_connection);

        // A remaining task is removed with its notification.
        ~Statement() override;

        Connection* GetParentConnection() const { return m_connection; }

        DiagManager& GetDiagManager() { return m_diagMgr; }

        // Its connection's log.
        Support::ILogger* GetLog() const override;

        // The connection counts the statement's asynchronous tasks.
        void OnTaskStarted() override;
        void OnTaskFinished() override;

        // Under the statement's lock.
        bool HasCursor() const;

        // Closes an open cursor under the connection lock.
        SQLRETURN SQLCloseCursor();

        // SQL_COMMIT or SQL_ROLLBACK, else general error "InvalidTransType".
        // The cursor is closed unless the data source preserves cursors over
        // that end.
        void EndTransaction(SQLSMALLINT in_completionType, bool in_keepExecutedState);

        SQLRETURN SQLExecute();
        SQLRETURN SQLExecDirectW(SQLWCHAR* in_statementText, SQLINTEGER in_textLength);
        SQLRETURN ExecuteCatalogFunction(CatalogFunctionId in_id,
                                         const std::vector<Support::Variant>& in_arguments);

        // A generated "SQL_CUR" name until one is set.
        Support::vireo_wstring GetCursorName() const;
        void SetCursorName(const Support::vireo_wstring& in_cursorName);

        // Only SQL_ATTR_ASYNC_ENABLE so far.
        SQLRETURN SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                  SQLINTEGER in_length);

    private:
        SQLRETURN OpenCursor();
        void CloseCursor();

        Connection* m_connection;
        // Keeps the message source alive as long as the diagnostics.
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        DiagManager m_diagMgr;
        Support::CriticalSection m_criticalSection;
        Support::vireo_wstring m_cursorName;
        bool m_hasCursor;

    public:
        // Least forms for the attribute and cursor-name exports, until the
        // statement's states answer them.
        SQLRETURN SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                  SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength);
        SQLRETURN SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                    SQLSMALLINT* out_nameLength);
        SQLRETURN SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength);
        // The attributes that change the cursor.
        static bool IsSpecialAttrToSetOnStmt(SQLINTEGER in_attribute);
        // Nothing is prepared yet.
        bool GetPreparedBySQLPrepare() const { return false; }
    };
}
}

#endif
