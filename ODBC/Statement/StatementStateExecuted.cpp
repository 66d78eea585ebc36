#include "ODBC/StatementStateExecuted.h"

#include "ODBC/Connection.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState5.h"
#include "ODBC/ImplRowDescriptor.h"
#include "RUR/IResult.h"
#include "RUR/ResultType.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    StatementStateExecuted::StatementStateExecuted(Statement& in_statement) :
        StatementState(in_statement, false)
    {
    }

    void StatementStateExecuted::SQLDescribeParam(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                                                  SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                                                  SQLSMALLINT* out_nullable)
    {
        DescribeParamFromIpd(in_parameterNumber, out_dataType, out_parameterSize, out_decimalDigits,
                             out_nullable);
    }

    StatementStateResult StatementStateExecuted::SQLColAttributeW(SQLUSMALLINT in_columnNumber,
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

    void StatementStateExecuted::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT,
                                                 SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                                                 SQLSMALLINT*, SQLSMALLINT*)
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    StatementStateResult StatementStateExecuted::EndTransaction(SQLSMALLINT in_completionType,
                                                                bool in_keepExecutedState)
    {
        const vireo_uint16 behaviour = ReadCursorBehaviour(in_completionType);
        if (SQL_CB_DELETE == behaviour)
        {
            return { new StatementState1(m_statement), SQL_SUCCESS };
        }
        if ((SQL_CB_CLOSE == behaviour) && !in_keepExecutedState)
        {
            if (m_statement.GetPreparedBySQLPrepare())
            {
                return { MakePreparedState(), SQL_SUCCESS };
            }
            return { new StatementState1(m_statement), SQL_SUCCESS };
        }
        return { nullptr, SQL_SUCCESS };
    }

    StatementState* StatementStateExecuted::SQLFreeStmt(SQLUSMALLINT in_option)
    {
        if (SQL_CLOSE != in_option)
        {
            return StatementState::SQLFreeStmt(in_option);
        }
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStateExecuted", "SQLFreeStmt");
        RequireQueryManager().NotifyDoneWithResults();
        if (m_statement.GetPreparedBySQLPrepare())
        {
            return MakePreparedState();
        }
        m_statement.ReplaceQueryManager(nullptr);
        return new StatementState1(m_statement);
    }

    StatementStateResult StatementStateExecuted::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER,
                                                            SQLLEN, SQLLEN*)
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    void StatementStateExecuted::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                                 SQLINTEGER in_bufferLength,
                                                 SQLINTEGER* out_stringLength)
    {
        if (SQL_ATTR_ROW_NUMBER == in_attribute)
        {
            Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
        }
        StatementState::SQLGetStmtAttrW(in_attribute, out_value, in_bufferLength,
                                        out_stringLength);
    }

    StatementStateResult StatementStateExecuted::SQLMoreResults()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStateExecuted", "SQLMoreResults");
        switch (MoveToNextResult())
        {
            case NextResult::NO_TRANSACTION:
                return { nullptr, SQL_ERROR };
            case NextResult::NONE:
                if (m_statement.GetPreparedBySQLPrepare())
                {
                    // Back to what it was prepared as: a query whose first
                    // result is a result set opens a cursor when run again.
                    return { MakePreparedState(), SQL_NO_DATA };
                }
                return { new StatementState1(m_statement), SQL_NO_DATA };
            case NextResult::ROW_COUNT:
                return { nullptr, SQL_SUCCESS };
            case NextResult::RESULT_SET:
                break;
        }
        return { new StatementState5(m_statement), SQL_SUCCESS };
    }

    void StatementStateExecuted::SQLSetCursorNameW(SQLWCHAR*, SQLSMALLINT)
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    StatementStateResult StatementStateExecuted::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT,
                                                           SQLUSMALLINT)
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    void StatementStateExecuted::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                                 SQLINTEGER in_stringLength)
    {
        if (Statement::IsSpecialAttrToSetOnStmt(in_attribute))
        {
            Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
        }
        StatementState::SQLSetStmtAttrW(in_attribute, in_value, in_stringLength);
    }

    StatementStateResult StatementStateExecuted::ExecuteCatalogFunction(
        CatalogFunctionId in_id, const std::vector<Variant>& in_arguments)
    {
        return CatalogFunctionPostingErrors(in_id, in_arguments);
    }
}
}
