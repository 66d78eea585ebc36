#include "ODBC/StatementStateAllocated.h"

#include "ODBC/Statement.h"
#include "ODBC/StatementState5.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const ALLOCATED_LOG_FILE = "Statement/StatementStateAllocated";
        const char* const ALLOCATED_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const ALLOCATED_LOG_CLASS = "StatementStateAllocated";
    }

    StatementStateAllocated::StatementStateAllocated(Statement& in_statement) :
        StatementState(in_statement, false)
    {
        m_statement.SetPreparedBySQLPrepare(false);
        m_statement.ReplaceQueryManager(nullptr);
    }

    StatementStateResult StatementStateAllocated::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT,
                                                                   SQLPOINTER, SQLSMALLINT,
                                                                   SQLSMALLINT*, SQLLEN*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStateAllocated::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT,
                                                  SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                                                  SQLSMALLINT*, SQLSMALLINT*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStateAllocated::EndTransaction(SQLSMALLINT, bool)
    {
        return { nullptr, SQL_SUCCESS };
    }

    StatementStateResult StatementStateAllocated::SQLExecDirectW(SQLWCHAR* in_statementText,
                                                                 SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), ALLOCATED_LOG_NAMESPACE, ALLOCATED_LOG_CLASS,
                                        "SQLExecDirectW");
        try
        {
            const SQLRETURN code = DoExecDirect(in_statementText, in_textLength);
            if (SQL_ERROR == code)
            {
                return { nullptr, SQL_ERROR };
            }
            return { MakeStateAfterDirectExecution(code), code };
        }
        catch (...)
        {
            EXCEPTION_LOG_SWALLOW_EXCEPTIONS(
                m_statement.GetLog(), ALLOCATED_LOG_NAMESPACE, ALLOCATED_LOG_CLASS, "SQLExecDirectW",
                ErrorException::LogCurrentException(m_statement.GetLog(), ALLOCATED_LOG_FILE, ALLOCATED_LOG_NAMESPACE,
                                                    ALLOCATED_LOG_CLASS, "SQLExecDirectW", __LINE__));
            m_statement.ReplaceQueryManager(nullptr);
            throw;
        }
    }

    StatementStateResult StatementStateAllocated::SQLExecute()
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStateAllocated::SQLFetch()
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStateAllocated::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStateAllocated::SQLGetData(SQLUSMALLINT, SQLSMALLINT,
                                                             SQLPOINTER, SQLLEN, SQLLEN*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStateAllocated::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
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

    StatementStateResult StatementStateAllocated::SQLMoreResults()
    {
        return { nullptr, SQL_NO_DATA };
    }

    void StatementStateAllocated::SQLNumParams(SQLSMALLINT*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStateAllocated::SQLNumResultCols(SQLSMALLINT*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementStateAllocated::SQLRowCount(SQLLEN*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStateAllocated::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT,
                                                            SQLUSMALLINT)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStateAllocated::ExecuteCatalogFunction(
        CatalogFunctionId in_id, const std::vector<Variant>& in_arguments)
    {
        DoExecuteCatalogFunction(in_id, in_arguments);
        return { new StatementState5(m_statement), SQL_SUCCESS };
    }
}
}
