#include "ODBC/StatementState5.h"

#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState6.h"
#include "ODBC/StatementState7.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const S5_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const S5_LOG_CLASS = "StatementState5";
    }

    StatementState5::StatementState5(Statement& in_statement) :
        StatementStateCursor(in_statement, false)
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if ((nullptr == queryManager) || (nullptr == queryManager->GetCurrentResult()))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"NoAvailableResultSet")));
        }
        queryManager->InitializeCursor();
    }

    StatementStateResult StatementState5::SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation,
                                                           SQLLEN in_fetchOffset,
                                                           SQLULEN* out_rowCount,
                                                           SQLUSMALLINT* out_rowStatus)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), S5_LOG_NAMESPACE, S5_LOG_CLASS,
                                        "SQLExtendedFetch");
        const SQLRETURN rc =
            DoExtendedFetch(in_fetchOrientation, in_fetchOffset, out_rowCount, out_rowStatus);
        return MoveOnAfterFetch(new StatementState7(m_statement), rc);
    }

    StatementStateResult StatementState5::SQLFetch()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), S5_LOG_NAMESPACE, S5_LOG_CLASS,
                                        "SQLFetch");
        const SQLRETURN rc = DoFetchScroll(SQL_FETCH_NEXT, 0);
        CheckFetchCode(rc);
        return MoveOnAfterFetch(new StatementState6(m_statement), rc);
    }

    StatementStateResult StatementState5::SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                                         SQLLEN in_fetchOffset)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), S5_LOG_NAMESPACE, S5_LOG_CLASS,
                                        "SQLFetchScroll");
        const SQLRETURN rc = DoFetchScroll(in_fetchOrientation, in_fetchOffset);
        CheckFetchCode(rc);
        // S6 whatever the fetch answered: the family is decided.
        return MoveOnAfterFetch(new StatementState6(m_statement), rc);
    }

    void StatementState5::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                          SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), S5_LOG_NAMESPACE, S5_LOG_CLASS,
                                        "SQLGetStmtAttrW");
        if (SQL_ATTR_ROW_NUMBER == in_attribute)
        {
            Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
        }
        StatementState::SQLGetStmtAttrW(in_attribute, out_value, in_bufferLength,
                                        out_stringLength);
    }

    StatementStateResult StatementState5::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), S5_LOG_NAMESPACE, S5_LOG_CLASS,
                                        "SQLSetPos");
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }
}
}
