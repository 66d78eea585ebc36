#include "ODBC/StatementState4.h"

#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState3.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"
#include "ODBC/StatementStateQueryServices.h"
#include "RUR/ResultType.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    StatementState4::StatementState4(Statement& in_statement) : StatementStateExecuted(in_statement)
    {
    }

    StatementStateResult StatementState4::SQLExecDirectW(SQLWCHAR* in_statementText,
                                                         SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", "StatementState4",
                                        "SQLExecDirectW");
        return ExecDirectPostingErrors(in_statementText, in_textLength);
    }

    StatementStateResult StatementState4::SQLExecute()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", "StatementState4",
                                        "SQLExecute");
        m_statement.GetDiagManager().Clear();
        if (!m_statement.GetPreparedBySQLPrepare())
        {
            Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
        }
        SQLRETURN code = SQL_ERROR;
        try
        {
            code = DoExecute();
        }
        catch (...)
        {
            PostCurrentException("SQLExecute");
            code = SQL_ERROR;
        }
        if (SQL_NEED_DATA == code)
        {
            return { new StatementState8(m_statement, NEED_DATA_SOURCE_EXECUTE), code };
        }
        if (SQL_ERROR == code)
        {
            // Back to the prepared statement, by what it was prepared as.
            QueryManager* const queryManager = m_statement.GetQueryManager();
            if ((nullptr != queryManager) &&
                (RUR::RESULT_SET ==
                 StatementStateQueryServices::Get().GetFirstResultType(*queryManager)))
            {
                return { new StatementState3(m_statement), SQL_ERROR };
            }
            return { new StatementState2(m_statement), SQL_ERROR };
        }
        if (IsResultSetCurrent())
        {
            return { new StatementState5(m_statement), code };
        }
        return { nullptr, code };
    }

    StatementStateResult StatementState4::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*,
                                                           SQLUSMALLINT*)
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    StatementStateResult StatementState4::SQLFetch()
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    StatementStateResult StatementState4::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    StatementStateResult StatementState4::SQLPrepareW(SQLWCHAR* in_statementText,
                                                      SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", "StatementState4",
                                        "SQLPrepareW");
        return RePrepare(in_statementText, in_textLength, false);
    }
}
}
