#ifndef VIREO_ODBC_STATEMENT_H
#define VIREO_ODBC_STATEMENT_H

#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CatalogFunctionId.h"
#include "ODBC/DiagManager.h"
#include "ODBC/IDescriptorListener.h"
#include "ODBC/IDescriptorParentStatement.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ObjectWithHandle.h"
#include "Support/AutoPtr.h"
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

namespace RUR
{
    class IStatement;
}

namespace ODBC
{
    class AppDescriptor;
    class Connection;
    class Descriptor;
    class ImplRowDescriptor;
    class ImplicitAppDescriptor;
    class StatementAttributes;

    // The object behind a statement handle, over one RUR statement, which it
    // owns together with its attribute store and its own descriptors (the
    // implementation row descriptor and the implicit application row and
    // parameter descriptors, all locked by the statement's lock). So far
    // it holds what its connection and its attribute store use of it: its
    // diagnostics, its descriptors, its cursor and cursor name and the end of
    // a transaction. An execution runs nothing yet; it opens the statement's
    // result cursor.
    //
    // The current application descriptors are never null; the statement
    // listens to the current ones exactly when they are explicit.
    class Statement : public IDescriptorListener,
                      public ODBCTaskContainer,
                      public ObjectWithHandle,
                      public IDescriptorParentStatement
    {
    public:
        // Not owned. Takes its RUR statement from the connection's RUR
        // connection and the connection's statement execution mode. Its
        // descriptors are registered with the driver when the statement is.
        explicit Statement(Connection* in_connection);

        // A remaining task is removed with its notification; the statement
        // stops listening to explicit descriptors and gives its own
        // descriptors' handles back.
        ~Statement() override;

        Connection* GetParentConnection() const override { return m_connection; }

        RUR::IStatement* GetRURStatement() const { return m_rurStatement.Get(); }

        StatementAttributes* GetAttributes() const { return m_attributes.Get(); }

        // The current descriptors. The implementation parameter descriptor
        // is null: statements have none yet.
        AppDescriptor* GetARD() const { return m_currentARD; }
        AppDescriptor* GetAPD() const { return m_currentAPD; }
        Descriptor* GetIRD() const;
        Descriptor* GetIPD() const { return nullptr; }

        // The implicit descriptors allocated with the statement.
        AppDescriptor* GetImplicitARD() const;
        AppDescriptor* GetImplicitAPD() const;

        // Makes the descriptor (never null: the implicit one to return to
        // it) the current ARD or APD, listening to it when it is explicit.
        void SetARDExplicitDescriptor(AppDescriptor* in_descriptor);
        void SetAPDExplicitDescriptor(AppDescriptor* in_descriptor);

        // Whether the descriptor is the implicit one allocated with this
        // statement for that role.
        bool IsOriginalImplicitARD(const AppDescriptor* in_descriptor) const;
        bool IsOriginalImplicitAPD(const AppDescriptor* in_descriptor) const;

        // An explicit descriptor in use is being freed: the roles it held
        // return to the implicit descriptors.
        void DropDescriptor(Descriptor* in_descriptor) override;

        // The statement lock, shared with its own descriptors.
        Support::CriticalSection& GetCriticalSection() const override { return m_criticalSection; }

        vireo_uint32 GetApplicationODBCVersion() const override;

        bool IsUsingBookmarks() const override;

        Support::EncodingType GetApplicationCharEncoding() const override;

        DiagManager& GetDiagManager() { return m_diagMgr; }

        // Its connection's log.
        Support::ILogger* GetLog() const override;

        // The connection counts the statement's asynchronous tasks.
        void OnTaskStarted() override;
        void OnTaskFinished() override;

        // Under the cancel lock, which no other lock is taken under.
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

        // Through the attribute store.
        SQLRETURN SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                  SQLINTEGER in_length);

        // The entry methods of preparation, cancellation and fetch, in least
        // form: nothing is prepared, bound or fetched yet. Each clears the
        // diagnostics; a fetch without a cursor is 24000 "InvalidCursorState",
        // with one it finds no row (SQL_NO_DATA); SQLGetData has no current
        // row; SQLSetPos refuses (HY109 "InvalidCursorPos" on a cursor).
        // SQLCancel never waits behind a running call: with nothing to
        // cancel it succeeds.
        SQLRETURN SQLPrepareW(SQLWCHAR* in_statementText, SQLINTEGER in_textLength);
        SQLRETURN SQLCancel();
        SQLRETURN SQLBindCol(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                             SQLPOINTER in_targetValue, SQLLEN in_bufferLength,
                             SQLLEN* in_strLenOrInd);
        SQLRETURN SQLFetch();
        SQLRETURN SQLFetchScroll(SQLSMALLINT in_fetchOrientation, SQLLEN in_fetchOffset);
        SQLRETURN SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation, SQLLEN in_fetchOffset,
                                   SQLULEN* out_rowCount, SQLUSMALLINT* out_rowStatus);
        SQLRETURN SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                             SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                             SQLLEN* out_strLenOrInd);
        SQLRETURN SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                            SQLUSMALLINT in_lockType);

    private:
        SQLRETURN OpenCursor();

        // Restores the attribute values replaced while the cursor was open.
        void CloseCursor();

        // Builds the implicit descriptors and the IRD.
        void InitializeDescriptors(Support::IMessageSource& in_messageSource);

        // Registers the statement's own descriptors with the driver.
        void OnHandleSet() override;

        // Gives the handles of the statement's own descriptors back.
        void UnregisterDescriptors() noexcept;

        // Stops listening to an explicit current descriptor and listens to
        // a new explicit one.
        void SwitchAppDescriptor(AppDescriptor*& io_current, AppDescriptor* in_descriptor);

        Connection* m_connection;
        // Keeps the message source alive as long as the diagnostics.
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        DiagManager m_diagMgr;
        mutable Support::CriticalSection m_criticalSection;
        // Innermost: guards the cursor flag, which the attribute store reads
        // while it holds its own lock (and the connection store's).
        Support::CriticalSection m_cancelCriticalSection;
        Support::AutoPtr<RUR::IStatement> m_rurStatement;
        Support::AutoPtr<ImplRowDescriptor> m_ird;
        Support::AutoPtr<ImplicitAppDescriptor> m_implicitAPD;
        Support::AutoPtr<ImplicitAppDescriptor> m_implicitARD;
        AppDescriptor* m_currentARD;
        AppDescriptor* m_currentAPD;
        // Built last: it reads the RUR statement and the descriptors.
        Support::AutoPtr<StatementAttributes> m_attributes;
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
