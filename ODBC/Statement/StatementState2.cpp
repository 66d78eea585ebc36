#include "ODBC/StatementState2.h"

#include "ODBC/Statement.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    StatementState2::StatementState2(Statement& in_statement) : StatementStatePrepared(in_statement)
    {
    }

    StatementStateResult StatementState2::SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                                           SQLUSMALLINT in_fieldIdentifier,
                                                           SQLPOINTER, SQLSMALLINT,
                                                           SQLSMALLINT* out_stringLength,
                                                           SQLLEN* out_numericAttribute)
    {
        if (SQL_DESC_COUNT != in_fieldIdentifier)
        {
            Refuse(DIAG_PREPD_STMT_NOT_CURSOR_SPEC, L"PreparedStmtNotCursorSpec");
        }
        return DoColAttributeOnlyCount(in_columnNumber, out_stringLength, out_numericAttribute);
    }

    void StatementState2::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                          SQLSMALLINT*, SQLULEN*, SQLSMALLINT*, SQLSMALLINT*)
    {
        Refuse(DIAG_PREPD_STMT_NOT_CURSOR_SPEC, L"PreparedStmtNotCursorSpec");
    }

    StatementStateResult StatementState2::SQLExecute()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", "StatementState2",
                                        "SQLExecute");
        const SQLRETURN code = DoExecute();
        switch (code)
        {
            case SQL_ERROR:
                return { nullptr, SQL_ERROR };
            case SQL_SUCCESS:
            case SQL_SUCCESS_WITH_INFO:
            {
                if (IsStateFromExecutedResult() && IsResultSetCurrent())
                {
                    return { new StatementState5(m_statement), code };
                }
                return { new StatementState4(m_statement), code };
            }
            case SQL_NEED_DATA:
                return { new StatementState8(m_statement, NEED_DATA_SOURCE_EXECUTE), code };
            case SQL_NO_DATA:
                return { new StatementState4(m_statement), code };
            default:
                VIREO_ASSERT_MSG(false, "Unexpected result %d", static_cast<int>(code));
                return { nullptr, SQL_ERROR };
        }
    }
}
}
