#include "ODBC/Statement.h"

#include <atomic>
#include <string>

#include <sqlext.h>

#include "ODBC/Attributes.h"
#include "ODBC/Connection.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Generated cursor names are unique in the process.
        std::atomic<vireo_uint32> s_cursorNumber(0);

        vireo_wstring MakeCursorName()
        {
            return vireo_wstring(
                "SQL_CUR" + std::to_string(s_cursorNumber.fetch_add(1, std::memory_order_relaxed)));
        }
    }

    Statement::Statement(Connection* in_connection) :
        m_connection(in_connection),
        m_messageSource(in_connection->GetRURConnection()->GetMessageSource()),
        m_diagMgr(*m_messageSource, vireo_wstring(L""), vireo_wstring(L"")),
        m_cursorName(MakeCursorName()),
        m_hasCursor(false)
    {
        m_diagMgr.SetLocale(in_connection->GetDiagManager().GetLocale());
        if (in_connection->GetStatementExecutionMode())
        {
            SetExecutionModeAtomic(true);
        }
    }

    Statement::~Statement()
    {
        try
        {
            CriticalSectionLock lock(GetCondition());
            if (nullptr != GetTask())
            {
                SetTask(nullptr);
            }
        }
        catch (...)
        {
            Impl::TraceCurrentException("~Statement", __FILE__, __LINE__);
        }
    }

    Support::ILogger* Statement::GetLog() const
    {
        return m_connection->GetLog();
    }

    void Statement::OnTaskStarted()
    {
        m_connection->OnChildStatementStartAsync();
    }

    void Statement::OnTaskFinished()
    {
        m_connection->OnChildStatementFinishAsync();
    }

    bool Statement::HasCursor() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_hasCursor;
    }

    SQLRETURN Statement::OpenCursor()
    {
        CriticalSectionLock lock(m_criticalSection);
        if (!m_hasCursor)
        {
            m_connection->NotifyCursorOpened();
            m_hasCursor = true;
        }
        return SQL_SUCCESS;
    }

    void Statement::CloseCursor()
    {
        CriticalSectionLock lock(m_criticalSection);
        if (m_hasCursor)
        {
            m_hasCursor = false;
            m_connection->NotifyCursorClosed();
        }
    }

    SQLRETURN Statement::SQLCloseCursor()
    {
        CriticalSectionLock lock(m_connection->GetCriticalSection());
        m_diagMgr.Clear();
        CloseCursor();
        return SQL_SUCCESS;
    }

    void Statement::EndTransaction(SQLSMALLINT in_completionType, bool /* in_keepExecutedState */)
    {
        if ((SQL_COMMIT != in_completionType) && (SQL_ROLLBACK != in_completionType))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidTransType")));
        }
        AttributeData* behaviour = m_connection->GetInfo(
            (SQL_COMMIT == in_completionType) ? SQL_CURSOR_COMMIT_BEHAVIOR
                                              : SQL_CURSOR_ROLLBACK_BEHAVIOR);
        if ((nullptr != behaviour) && (SQL_CB_PRESERVE == behaviour->GetUInt16Value()))
        {
            return;
        }
        CloseCursor();
    }

    SQLRETURN Statement::SQLExecute()
    {
        return OpenCursor();
    }

    SQLRETURN Statement::SQLExecDirectW(SQLWCHAR* /* in_statementText */,
                                        SQLINTEGER /* in_textLength */)
    {
        return OpenCursor();
    }

    SQLRETURN Statement::ExecuteCatalogFunction(CatalogFunctionId /* in_id */,
                                                const std::vector<Variant>& /* in_arguments */)
    {
        return OpenCursor();
    }

    vireo_wstring Statement::GetCursorName() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_cursorName;
    }

    void Statement::SetCursorName(const vireo_wstring& in_cursorName)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_cursorName = in_cursorName;
    }

    SQLRETURN Statement::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                         SQLINTEGER /* in_length */)
    {
        m_diagMgr.Clear();
        try
        {
            if (SQL_ATTR_ASYNC_ENABLE != in_attribute)
            {
                VIREO_THROW(ErrorException(
                    DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                    std::vector<vireo_wstring>{ vireo_wstring(std::to_string(in_attribute)) }));
            }
            SetExecutionModeAtomic(SQL_ASYNC_ENABLE_ON == reinterpret_cast<SQLULEN>(in_value));
            return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        catch (const ErrorException& e)
        {
            m_diagMgr.PostError(e);
            return SQL_ERROR;
        }
    }

    // Least forms of preparation, cancellation and fetch: nothing is
    // prepared, bound or fetched yet.
    namespace
    {
        SQLRETURN PostCursorError(DiagManager& io_diagnostics, DiagState in_state,
                                  const wchar_t* in_key)
        {
            io_diagnostics.PostError(in_state, ODBC_ERROR, vireo_wstring(in_key), -1, -1);
            return SQL_ERROR;
        }
    }

    SQLRETURN Statement::SQLPrepareW(SQLWCHAR* /* in_statementText */,
                                     SQLINTEGER /* in_textLength */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return SQL_SUCCESS;
    }

    SQLRETURN Statement::SQLCancel()
    {
        bool isAsync = false;
        {
            CriticalSectionLock lock(GetCondition());
            isAsync = IsAsyncEnabled();
        }
        if (!isAsync)
        {
            m_diagMgr.Clear();
        }
        return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }

    SQLRETURN Statement::SQLBindCol(SQLUSMALLINT /* in_columnNumber */,
                                    SQLSMALLINT /* in_targetType */,
                                    SQLPOINTER /* in_targetValue */,
                                    SQLLEN /* in_bufferLength */, SQLLEN* /* in_strLenOrInd */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return SQL_SUCCESS;
    }

    SQLRETURN Statement::SQLFetch()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return m_hasCursor ? SQL_NO_DATA
                           : PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_STATE,
                                             L"InvalidCursorState");
    }

    SQLRETURN Statement::SQLFetchScroll(SQLSMALLINT /* in_fetchOrientation */,
                                        SQLLEN /* in_fetchOffset */)
    {
        return SQLFetch();
    }

    SQLRETURN Statement::SQLExtendedFetch(SQLUSMALLINT /* in_fetchOrientation */,
                                          SQLLEN /* in_fetchOffset */, SQLULEN* out_rowCount,
                                          SQLUSMALLINT* /* out_rowStatus */)
    {
        if (nullptr != out_rowCount)
        {
            *out_rowCount = 0;
        }
        return SQLFetch();
    }

    SQLRETURN Statement::SQLGetData(SQLUSMALLINT /* in_columnNumber */,
                                    SQLSMALLINT /* in_targetType */,
                                    SQLPOINTER /* out_targetValue */,
                                    SQLLEN /* in_bufferLength */, SQLLEN* /* out_strLenOrInd */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    SQLRETURN Statement::SQLSetPos(SQLSETPOSIROW /* in_rowNumber */,
                                   SQLUSMALLINT /* in_operation */, SQLUSMALLINT /* in_lockType */)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_diagMgr.Clear();
        return m_hasCursor
                   ? PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_POS, L"InvalidCursorPos")
                   : PostCursorError(m_diagMgr, DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }
}
}
