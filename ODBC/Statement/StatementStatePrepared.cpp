#include "ODBC/StatementStatePrepared.h"

#include "ODBC/Descriptor.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/IStatement.h"
#include "RUR/RURDriverPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ILogger.h"
#include "Support/SqlDataTypeUtilities.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    StatementStatePrepared::StatementStatePrepared(Statement& in_statement) :
        StatementState(in_statement, false)
    {
        m_statement.SetPreparedBySQLPrepare(true);
    }

    void StatementStatePrepared::SQLDescribeParam(SQLUSMALLINT in_parameterNumber,
                                                  SQLSMALLINT* out_dataType,
                                                  SQLULEN* out_parameterSize,
                                                  SQLSMALLINT* out_decimalDigits,
                                                  SQLSMALLINT* out_nullable)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStatePrepared", "SQLDescribeParam");
        DescribeParamFromIpd(in_parameterNumber, out_dataType, out_parameterSize, out_decimalDigits,
                             out_nullable);
    }

    StatementStateResult StatementStatePrepared::EndTransaction(SQLSMALLINT in_completionType,
                                                                bool)
    {
        if (SQL_CB_DELETE == ReadCursorBehaviour(in_completionType))
        {
            return { new StatementState1(m_statement), SQL_SUCCESS };
        }
        return { nullptr, SQL_SUCCESS };
    }

    StatementStateResult StatementStatePrepared::SQLExecDirectW(SQLWCHAR* in_statementText,
                                                                SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStatePrepared", "SQLExecDirectW");
        return ExecDirectPostingErrors(in_statementText, in_textLength);
    }

    StatementStateResult StatementStatePrepared::SQLFetch()
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStatePrepared::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStatePrepared::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER,
                                                            SQLLEN, SQLLEN*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStatePrepared::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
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

    StatementStateResult StatementStatePrepared::SQLMoreResults()
    {
        return { nullptr, SQL_NO_DATA };
    }

    StatementStateResult StatementStatePrepared::SQLPrepareW(SQLWCHAR* in_statementText,
                                                             SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC",
                                        "StatementStatePrepared", "SQLPrepareW");
        return RePrepare(in_statementText, in_textLength, true);
    }

    void StatementStatePrepared::SQLRowCount(SQLLEN*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStatePrepared::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT,
                                                           SQLUSMALLINT)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStatePrepared::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                                 SQLINTEGER in_stringLength)
    {
        if (Statement::IsSpecialAttrToSetOnStmt(in_attribute))
        {
            Refuse(DIAG_ATTR_CANT_BE_SET, L"AttrCantBeSetNow");
        }
        StatementState::SQLSetStmtAttrW(in_attribute, in_value, in_stringLength);
    }

    StatementStateResult StatementStatePrepared::ExecuteCatalogFunction(
        CatalogFunctionId in_id, const std::vector<Variant>& in_arguments)
    {
        return CatalogFunctionPostingErrors(in_id, in_arguments);
    }
}
}
