#include "ODBC/Statement.h"

#include <atomic>
#include <string>

#include <sqlext.h>

#include "ODBC/Attributes.h"
#include "ODBC/Connection.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IConnection.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"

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

    // Least forms for the attribute and cursor-name exports.
    SQLRETURN Statement::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                         SQLINTEGER /* in_bufferLength */,
                                         SQLINTEGER* out_stringLength)
    {
        m_diagMgr.Clear();
        if (SQL_ATTR_ASYNC_ENABLE != in_attribute)
        {
            m_diagMgr.PostError(ErrorException(
                DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                std::vector<vireo_wstring>{ vireo_wstring(std::to_string(in_attribute)) }));
            return SQL_ERROR;
        }
        const SQLULEN value = IsAsyncEnabled() ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF;
        if (nullptr != out_value)
        {
            *static_cast<SQLULEN*>(out_value) = value;
        }
        if (nullptr != out_stringLength)
        {
            *out_stringLength = static_cast<SQLINTEGER>(sizeof(value));
        }
        return SQL_SUCCESS;
    }

    SQLRETURN Statement::SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                           SQLSMALLINT* out_nameLength)
    {
        m_diagMgr.Clear();
        try
        {
            VireoWStringHelper::ExtractWStringForODBCReturnValue(
                GetCursorName(), true, reinterpret_cast<wchar_t*>(out_name), in_bufferLength,
                out_nameLength, &m_diagMgr, nullptr);
            return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        catch (const ErrorException& e)
        {
            m_diagMgr.PostError(e);
            return SQL_ERROR;
        }
    }

    SQLRETURN Statement::SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength)
    {
        m_diagMgr.Clear();
        try
        {
            vireo_wstring name;
            Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                reinterpret_cast<const unsigned char*>(in_name), in_nameLength, false, name, false);
            m_connection->SetCursorNameForStatement(name, *this);
            return SQL_SUCCESS;
        }
        catch (const ErrorException& e)
        {
            m_diagMgr.PostError(e);
            return SQL_ERROR;
        }
    }

    bool Statement::IsSpecialAttrToSetOnStmt(SQLINTEGER in_attribute)
    {
        switch (in_attribute)
        {
            case SQL_ATTR_CURSOR_TYPE:
            case SQL_ATTR_CONCURRENCY:
            case SQL_ATTR_SIMULATE_CURSOR:
            case SQL_ATTR_USE_BOOKMARKS:
            case SQL_ATTR_CURSOR_SCROLLABLE:
            case SQL_ATTR_CURSOR_SENSITIVITY:
                return true;
            default:
                return false;
        }
    }
}
}
