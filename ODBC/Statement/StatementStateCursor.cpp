#include "ODBC/StatementStateCursor.h"

#include "ODBC/AppDescriptor.h"
#include "ODBC/Cursor.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState3.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    StatementStateCursor::StatementStateCursor(Statement& in_statement, bool in_isOnRow) :
        StatementState(in_statement, true),
        m_isOnRow(in_isOnRow)
    {
    }

    SQLRETURN StatementStateCursor::GetData(SQLUSMALLINT in_columnNumber,
                                            SQLSMALLINT in_targetType, SQLPOINTER out_targetValue,
                                            SQLLEN in_bufferLength, SQLLEN* out_strLenOrInd)
    {
        if (!m_isOnRow)
        {
            Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
        }
        return m_statement.GetQueryManager()->GetCursor().GetData(
            *m_statement.GetARD(), in_columnNumber, in_targetType, out_targetValue,
            in_bufferLength, out_strLenOrInd);
    }

    StatementState* StatementStateCursor::SQLCloseCursor()
    {
        return CloseCursor();
    }

    StatementStateResult StatementStateCursor::EndTransaction(SQLSMALLINT in_completionType, bool)
    {
        if (SQL_CB_PRESERVE == ReadCursorBehaviour(in_completionType))
        {
            return { nullptr, SQL_SUCCESS };
        }
        return { CloseCursor(), SQL_SUCCESS };
    }

    StatementStateResult StatementStateCursor::SQLGetData(SQLUSMALLINT in_columnNumber,
                                                          SQLSMALLINT in_targetType,
                                                          SQLPOINTER out_targetValue,
                                                          SQLLEN in_bufferLength,
                                                          SQLLEN* out_strLenOrInd)
    {
        return { nullptr, GetData(in_columnNumber, in_targetType, out_targetValue, in_bufferLength,
                                  out_strLenOrInd) };
    }

    StatementState* StatementStateCursor::SQLFreeStmt(SQLUSMALLINT in_option)
    {
        if (SQL_CLOSE == in_option)
        {
            return CloseCursor();
        }
        return StatementState::SQLFreeStmt(in_option);
    }

    StatementStateResult StatementStateCursor::SQLExtendedFetch(SQLUSMALLINT, SQLLEN,
                                                                SQLULEN* out_rowCount,
                                                                SQLUSMALLINT*)
    {
        if (nullptr != out_rowCount)
        {
            *out_rowCount = 0;
        }
        return SQLFetch();
    }

    StatementStateResult StatementStateCursor::SQLFetch()
    {
        m_isOnRow = false;
        return { nullptr, SQL_NO_DATA };
    }

    StatementStateResult StatementStateCursor::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        return SQLFetch();
    }

    StatementStateResult StatementStateCursor::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
    {
        Refuse(DIAG_INVALID_CURSOR_POS, L"InvalidCursorPos");
    }

    StatementState* StatementStateCursor::CloseCursor()
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr != queryManager)
        {
            queryManager->CloseCursor();
            queryManager->NotifyDoneWithResults();
        }
        if (m_statement.GetPreparedBySQLPrepare())
        {
            return new StatementState3(m_statement);
        }
        return new StatementState1(m_statement);
    }
}
}
